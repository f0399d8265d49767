#include "truss_restraint.h"

#include <string>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/drawing/owned_selection.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/module_frame.h"
#include "common/registry_key.h"
#include "gui/Dialogs.h"
#include "truss/editing/edit_helpers.h"
#include "truss/editing/truss_status_marks.h"

using namespace truss_edit;

namespace {

constexpr const char* kLayer = "Restraint_Point";
constexpr const char* kWarning =
    "You have just added a web restraint...Please make sure it is notated and clearly marked on the truss layout "
    "as this will be a structural requirement...\n\nFailure to do so could result in a STRUCTURAL FAILURE...";

}  // namespace

void truss_restraint::run_twr() {
  truss_restraint command;
  command.add_restraint();
  sds_redraw(nullptr, 1);
}

bool truss_restraint::find_web() {
  const double h = details.text_size;
  sds_point a, b;
  moved(point, 0, h, a);
  moved(point, kPi, h, b);
  owned_selection webs;
  sds_name web;
  if (webs.select("C", "trace,lwpolyline", "web,truss wchord", a, b) != RTNORM || !webs.at(0, web)) return false;
  sds_point c1, c2, c3, c4, e, f;
  if (get_entity_corners(web, c1, c2, c3, c4) != RTNORM) return false;
  perpendicular_foot(point, c2, c4, e);
  perpendicular_foot(e, c1, c3, f);
  copy_point(e, point);
  direction = sds_angle(f, e);
  return true;
}

void truss_restraint::add_restraint() {
  details.read_text_size();
  const double h = details.text_size;
  set_osmode(2);
  const int picked = cancel_fails(sds_getpoint(nullptr, "\nSelect a Point to Add a Web Restraint...", point));
  set_osmode(0);
  if (picked != RTNORM || !find_web()) return;
  sds_point arrow[3], t;
  copy_point(point, arrow[0]);
  moved(point, direction, 0.8 * h, t);
  moved(t, direction + kQuarter, 0.4 * h, arrow[1]);
  moved(t, direction - kQuarter, 0.4 * h, arrow[2]);
  sds_name made;
  if (!make_outline(arrow, 3, kLayer, 3, made)) return;
  set_xdata_text(made, "zt_restraint", "1");
  sds_ssadd(made, nullptr, marks);
  copy_point(t, point);
  sds_point at;
  moved(point, direction, 0.75 * h, at);
  if (make_text(at, "R", h, direction + 3 * kQuarter, 4, 2, kLayer, 3, made)) {
    set_xdata_text(made, "zt_restraint", "1");
    sds_ssadd(made, marks, marks);
  }
  mark_engineering_failed();
  group_selection(marks);
  warn_once();
}

void truss_restraint::warn_once() {
  std::string users1;
  get_sysvar_string("users1", users1);
  if (users1 == "R") return;
  gui::MessageBox(kWarning, get_dialog_title(),
                  gui::MB_OK | gui::MB_ICONSTOP | gui::MB_TOPMOST | gui::MB_SETFOREGROUND);
  set_sysvar_long("users1", std::string("R"));
}
