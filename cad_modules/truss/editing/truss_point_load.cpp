#include "truss_point_load.h"

#include <algorithm>
#include <cmath>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/drawing/owned_selection.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/module_frame.h"
#include "common/records/kept_records.h"
#include "common/registry_key.h"
#include "common/text/number_text.h"
#include "common/text/text_functions.h"
#include "truss/editing/edit_helpers.h"
#include "truss/editing/truss_status_marks.h"

using namespace truss_edit;

std::string truss_point_load::read_load_record() {
  std::string record;
  if (!read_setting("Zelttruss", kSetting, record)) record = kDefaultLoads;
  return record;
}

bool truss_point_load::loads_are_numbers(const std::string& record) {
  if (record_field_count(record) != 4) return false;
  const kept_record loads = kept_record_of(record, kSetting, "the truss settings");
  for (int f = 0; f < 4; ++f) {
    double value = 0;
    if (read_number_text(loads.field(f, "load"), value) != number_reading::number) return false;
  }
  return true;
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
    if (!loads_are_numbers(load_record)) {
      sds_printf(
          "\nThe point load \"%s\" (the \"Add Point Load\" setting) is not four numbers, the dead, live, "
          "wind and snow loads in kN: no point load is placed.\n",
          load_record.c_str());
      fail_command();
      sds_redraw(nullptr, 1);
      return;
    }
    mark_engineering_failed();
    project();
    draw_load();
  }
  sds_redraw(nullptr, 1);
}

namespace {

// The distance of a point from the segment a-b, in the plane.
double distance_from_edge(const sds_point p, const sds_point a, const sds_point b) {
  const double dx = b[0] - a[0], dy = b[1] - a[1], l2 = dx * dx + dy * dy;
  double t = l2 > 0 ? ((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / l2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p[0] - a[0] - t * dx, p[1] - a[1] - t * dy);
}

// How far a point lies from a member's outline (corners in trace order, the outline 1, 2, 4, 3):
// 0 anywhere inside it, whatever its depth.
double distance_from_outline(const sds_point p, sds_point c[4]) {
  const double* ring[4] = {c[0], c[1], c[3], c[2]};
  double nearest = -1, turning = 0;
  bool inside = true;
  for (int i = 0; i < 4; ++i) {
    const double *a = ring[i], *b = ring[(i + 1) % 4];
    const double cross = (b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0]);
    if (cross != 0) {
      if (turning == 0) turning = cross;
      inside = inside && (cross > 0) == (turning > 0);
    }
    const double d = distance_from_edge(p, a, b);
    if (nearest < 0 || d < nearest) nearest = d;
  }
  return inside ? 0 : nearest;
}

}  // namespace

// A chord is found by the pick anywhere inside its outline, or within 30 millimetres of it, the
// nearest where two qualify: the load is placed on the member the designer pointed at, and the
// analysis finds it on that chord's edge.
bool truss_point_load::find_member() {
  owned_selection chords;
  const double reach = 30 * drawing_factor;
  double best = -1;
  if (chords.select("X", "LWPOLYLINE,TRACE",
                    "truss bchord,truss tchord,truss hchord,bottom_chord,top_chord,hor_chord") == RTNORM)
    for (long i = 0; i < chords.count(); ++i) {
      sds_name chord;
      sds_point c[4];
      if (!chords.at(i, chord) || get_entity_corners(chord, c[0], c[1], c[2], c[3]) != RTNORM) continue;
      const double d = distance_from_outline(pick, c);
      if (d > reach || (best >= 0 && d >= best)) continue;
      best = d;
      member[0] = chord[0];
      member[1] = chord[1];
    }
  if (best >= 0) return true;
  sds_prompt("\nSorry...No chord members found...\n");
  sds_printf("\nNo chord of a truss at %s,%s: no point load is placed.\n", format_real(pick[0], 2, 0).c_str(),
             format_real(pick[1], 2, 0).c_str());
  fail_command();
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
