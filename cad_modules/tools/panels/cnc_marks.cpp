#include "cnc_marks.h"

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/records/kept_records.h"
#include "tools/dialogs/tools_cnc.h"
#include "tools/panels/panel_trace.h"

namespace cnc_marks {

namespace {

constexpr const char* kMarkLayer = "tool_action";
constexpr int kMarkColour = 70;

const struct {
  const char* tool;
  const char* app;
} kApps[] = {{"Lip", "detail lip"},        {"Noggin", "detail noggin"}, {"LNotch", "detail lnotch"},
             {"RNotch", "detail rnotch"},  {"Mitre", "detail mitre"},   {"Service", "detail service"},
             {"Holddown", "detail hhole"}, {"Truss", "detail thole"},   {"Swage", "detail swage"}};

// The member crossed by the small square round the point, and the feet of the point on its edges.
bool find_member_section(const sds_point q, sds_point a, sds_point b) {
  sds_name member;
  panels::corners c;
  if (!panels::trace_near(q, 5, member, "TRACE,LWPOLYLINE") || !panels::read_corners(member, c)) return false;
  panels::foot(q, c.c10, c.c12, a);
  panels::foot(q, c.c11, c.c13, b);
  return true;
}

}  // namespace

std::string application_of(const std::string& tool) {
  for (const auto& a : kApps)
    if (tool == a.tool) return a.app;
  return {};
}

std::string label_of(const std::string& tool) {
  if (tool == "Lip") return "Li";
  if (tool == "Swage") return "Sw";
  return tool.substr(0, 1);
}

double view_text_height() {
  sds_point centre = {0, 0, 0};
  get_sysvar_point("viewctr", centre);
  for (int n = 1;; ++n) {
    sds_point ll, ur;
    sds_name view;
    if (get_view_record_extents(n, ll, ur, view) != RTNORM) break;
    if (!(centre[0] > ll[0] && centre[0] < ur[0] && centre[1] > ll[1] && centre[1] < ur[1])) continue;
    // A text height is read whole; a damaged one is refused naming the view.
    const std::string entity = describe_entity(view, "the view", std::to_string(n));
    for (const char* app : {"detail text", "text size"}) {
      bool present = false;
      const double h = read_kept_number(view, app, entity, record_need::optional, kNotNegative, &present);
      if (present) return h;
    }
  }
  double h = 2.5;
  get_sysvar_real("dimtxt", h);
  return h;
}

void draw_tool_action(const std::string& tool, const sds_point a0, const sds_point b0) {
  const double h = view_text_height();
  const std::string app = application_of(tool);
  sds_regapp(app.c_str());
  sds_point a, b, mid;
  panels::toward(a0, b0, -10, a);
  panels::toward(b0, a, -10, b);
  sds_resbuf* line =
      sds_buildlist(RTDXF0, "LINE", 8, kMarkLayer, 62, kMarkColour, 10, a, 11, b, -3, 1001, app.c_str(), 1000, "1", 0);
  sds_entmake(line);
  sds_relrb(line);
  mid_point(a, b, mid);
  const std::string label = label_of(tool);
  sds_resbuf* text = sds_buildlist(RTDXF0, "TEXT", 8, kMarkLayer, 62, kMarkColour, 10, mid, 11, mid, 40, h * 0.5, 1,
                                   label.c_str(), 72, 4, 73, 2, 0);
  sds_entmake(text);
  sds_relrb(text);
}

void place_tool_action(const std::string& tool) {
  int saved = 0;
  get_sysvar_integer("osmode", saved);
  set_osmode(512);
  sds_point q, a, b;
  if (sds_getpoint(nullptr, "\nSelect Location for Tool Action...", q) == RTNORM && find_member_section(q, a, b)) {
    set_osmode(0);
    draw_tool_action(tool, a, b);
  }
  set_osmode(saved);
}

void run_acnc() {
  sds_redraw(nullptr, 1);
  tools_cnc dialog;
  dialog.DoModal();
  sds_redraw(nullptr, 1);
  if (!dialog.chosen.empty()) place_tool_action(dialog.chosen);
}

}  // namespace cnc_marks
