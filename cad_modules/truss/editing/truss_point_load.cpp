#include "truss_point_load.h"

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/drawing/owned_selection.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/module_frame.h"
#include "common/registry_key.h"
#include "truss/editing/edit_helpers.h"
#include "truss/editing/truss_status_marks.h"

using namespace truss_edit;

std::string truss_point_load::read_load_record() {
  std::string record;
  if (!read_setting("Zelttruss", kSetting, record)) record = kDefaultLoads;
  return record;
}

void truss_point_load::run_tpl(const std::function<bool()>& show_setup) {
  get_drawing_units(drawing_factor, lunits, luprec);
  details.read_text_size();
  set_osmode(512);
  int picked = cancel_fails(sds_getpoint(nullptr, "\nReturn for Setup or Select Location for Point Load...", pick));
  if (picked != RTNORM && picked != RTCAN) {
    picked = RTCAN;
    if (show_setup && show_setup()) picked = sds_getpoint(nullptr, "\nSelect Location for Point Load...", pick);
  }
  set_osmode(0);
  if (picked == RTNORM && find_member()) {
    load_record = read_load_record();
    mark_engineering_failed();
    project();
    draw_load();
  }
  sds_redraw(nullptr, 1);
}

bool truss_point_load::find_member() {
  sds_point up, down;
  moved(pick, kQuarter, 30 * drawing_factor, up);
  moved(pick, 3 * kQuarter, 30 * drawing_factor, down);
  owned_selection chords;
  if (chords.select("C", "LWPOLYLINE,TRACE", "truss bchord,truss tchord,truss hchord,bottom_chord,top_chord,hor_chord",
                    up, down) == RTNORM &&
      chords.at(0, member))
    return true;
  sds_prompt("\nSorry...No chord members found...\n");
  return false;
}

void truss_point_load::project() {
  sds_point c1, c2, c3, c4, on_edge;
  if (get_entity_corners(member, c1, c2, c3, c4) != RTNORM) return;
  perpendicular_foot(pick, c1, c3, on_edge);
  perpendicular_foot(on_edge, c2, c4, far_point);
  copy_point(on_edge, pick);
  load_angle = sds_angle(far_point, pick);
}

void truss_point_load::draw_load() {
  const double s = details.text_size, a = load_angle;
  sds_point arrow[3], t, at;
  copy_point(pick, arrow[0]);
  moved(pick, a, 0.8 * s, t);
  moved(t, a + kQuarter, 0.4 * s, arrow[1]);
  moved(t, a - kQuarter, 0.4 * s, arrow[2]);
  sds_name made;
  if (!make_outline(arrow, 3, "truss_point", 50, made)) return;
  set_xdata_text(made, "zt_pload", load_record);
  moved(t, a, 0.75 * s, at);
  if (make_text(at, "PL", s, radians(readable_angle(a + kQuarter)), 4, 2, "truss_point", 50, made))
    set_xdata_text(made, "zt_pload_text", load_record);
}
