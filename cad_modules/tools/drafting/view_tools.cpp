#include "view_tools.h"

#include <string>

#include "common/drawing/entity_helpers.h"
#include "common/host_sysvars.h"
#include "drafting_helpers.h"

namespace view_tools {

namespace {

// The plan view. The host takes no view direction of 0,0,0, which hosts of old read as the plan.
constexpr const char* kPlan = "0,0,1";

}  // namespace

// Every test reads the view direction as it was when the command started, so from a plan view
// two answers are sent and the view ends on the first corner.
void run_svv() {
  sds_point d = {0, 0, 1};
  get_sysvar_point("viewdir", d);
  const double x = d[0], y = d[1], z = d[2];
  auto vpoint = [](const char* answer) { sds_command(RTSTR, "vpoint", RTSTR, answer, 0); };
  if (z != 0.5) vpoint(kPlan);
  if (x == 0 && y == 0) vpoint("1,1,0.5");
  if (x == 1 && y == 1 && z == 0.5) vpoint("-1,1,0.5");
  if (x == -1 && y == 1 && z == 0.5) vpoint("-1,-1,0.5");
  if (x == -1 && y == -1 && z == 0.5) vpoint("1,-1,0.5");
  if (x == 1 && y == -1 && z == 0.5) vpoint(kPlan);
  sds_command(RTSTR, "zoom", RTSTR, "e", 0);
  sds_redraw(nullptr, 1);
}

void run_icd() {
  sds_name ss;
  if (drafting::select_of_type("X", "dimension", "", ss) != RTNORM) return;
  bool suspect = false;
  for (const auto& e : drafting::entities_of(ss)) {
    const sds_name ent = {e[0], e[1]};
    std::string text;
    get_entity_string(ent, text, 1);
    // "<>" stands for the measurement: the dimension shows what it measures.
    if (text.empty() || text == "<>") continue;
    sds_point at = {0, 0, 0};
    get_entity_point(ent, at, 11);
    mark_point(at, 1);
    sds_printf("\nDimension Integrity Suspect...\n");
    suspect = true;
  }
  if (!suspect) sds_printf("\nDimension Integrity Appears OK...\n");
  sds_ssfree(ss);
}

}  // namespace view_tools
