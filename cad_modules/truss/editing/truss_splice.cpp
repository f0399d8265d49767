#include "truss_splice.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/data_records.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/module_frame.h"
#include "truss/editing/edit_helpers.h"
#include "truss/editing/truss_status_marks.h"
#include "truss/editing/zt_onpage_list.h"

using namespace truss_edit;

void truss_splice::splice_chord() {
  if (details.read_selected_truss() != RTNORM) return;
  // The plate and its fasteners are read before the chord is cut.
  half_plate();
  geometry_number(details, 36, "splice fastener spacing");
  if (pick_splice_point() != RTNORM || find_chords() != RTNORM) return;
  splice();
  chords.release();
  mark_engineering_failed();
  zt_onpage_list::run_tus();
}

int truss_splice::pick_splice_point() {
  set_osmode(512);
  const int status = cancel_fails(sds_getpoint(nullptr, "\nSelect Truss Member to Splice...", pick_point));
  set_osmode(0);
  pick_point[2] = 0;
  return status;
}

int truss_splice::find_chords() {
  sds_point up, down;
  moved(pick_point, kQuarter, details.text_size, up);
  moved(pick_point, 3 * kQuarter, details.text_size, down);
  const int status = chords.select("C", "LWPOLYLINE", "truss bchord,truss tchord,truss hchord", up, down);
  if (status != RTNORM) sds_prompt("\nSorry...No chord members found...");
  return status;
}

void truss_splice::cut_at(sds_point c1, sds_point c2, sds_point c3, sds_point c4) {
  sds_point on_edge;
  perpendicular_foot(pick_point, c1, c3, on_edge);
  copy_point(on_edge, pick_point);
  perpendicular_foot(pick_point, c2, c4, cut_point);
}

double truss_splice::half_plate() const {
  return std::max(500.0, geometry_number(details, 35, "splice plate length")) / 2 * details.unit_factor;
}

bool truss_splice::is_box_of(const sds_name chord, const sds_name box) const {
  if (member_state(box, member_record(box)) != "B" ||
      truss_details::member_layer(box) != truss_details::member_layer(chord))
    return false;
  sds_point o[4], b[4], centre;
  if (!outline_of(chord, o) || !outline_of(box, b)) return false;
  middle(b[0], b[2], centre);
  return inside_outline(o, centre);
}

// Only a box of the picked member makes the staggered cut: a neighbouring chord crossed by the
// same pick (a top chord meeting a horizontal chord) is left whole, and the first chord is spliced
// on its own.
void truss_splice::splice() {
  sds_name first, second;
  if (!chords.at(0, first)) return;
  if (chords.at(1, second) && is_box_of(first, second))
    splice_boxed_chord(first, second);
  else
    splice_plain_chord(first);
  draw_splice_fasteners();
}

void truss_splice::splice_plain_chord(const sds_name chord) {
  sds_point c1, c2, c3, c4;
  if (get_entity_corners(chord, c1, c2, c3, c4) != RTNORM) return;
  const int colour = colour_of(chord);
  const std::string app = truss_details::member_layer(chord), record = member_record(chord);
  const double h = half_plate();
  cut_at(c1, c2, c3, c4);
  details.make_member_polyline(c1, c2, pick_point, cut_point, app, record, colour);
  details.make_member_polyline(pick_point, cut_point, c3, c4, app, record, colour);
  sds_point a1, a2, b1, b2;
  moved(pick_point, sds_angle(c3, c1), h, a1);
  moved(cut_point, sds_angle(c4, c2), h, a2);
  moved(pick_point, sds_angle(c1, c3), h, b1);
  moved(cut_point, sds_angle(c2, c4), h, b2);
  std::string plate = record;
  set_record_field(plate, "P", 17);
  const bool made = details.make_member_polyline(a1, a2, b1, b2, app, plate, colour);
  sds_entdel(chord);
  if (made) details.hatch_boxed_member();
}

void truss_splice::splice_boxed_chord(const sds_name chord, const sds_name box) {
  sds_point c1, c2, c3, c4;
  if (get_entity_corners(chord, c1, c2, c3, c4) != RTNORM) return;
  const int colour = colour_of(chord);
  const std::string app = truss_details::member_layer(chord);
  std::string record = member_record(chord);
  const double h = half_plate();
  cut_at(c1, c2, c3, c4);
  sds_point x1, x2, y1, y2;
  moved(pick_point, sds_angle(c3, c1), h, x1);
  moved(cut_point, sds_angle(c4, c2), h, x2);
  details.make_member_polyline(c1, c2, x1, x2, app, record, colour);
  details.make_member_polyline(x1, x2, c3, c4, app, record, colour);
  moved(pick_point, sds_angle(c1, c3), h, y1);
  moved(cut_point, sds_angle(c2, c4), h, y2);
  set_record_field(record, "B", 17);
  details.make_member_polyline(c1, c2, y1, y2, app, record, colour);
  details.make_member_polyline(y1, y2, c3, c4, app, record, colour);
  sds_entdel(chord);
  sds_entdel(box);
  const double a = sds_angle(pick_point, cut_point), d = 0.75 * h;
  sds_point clear[4];
  moved(pick_point, a + kQuarter, d, clear[0]);
  moved(pick_point, a - kQuarter, d, clear[1]);
  moved(cut_point, a - kQuarter, d, clear[2]);
  moved(cut_point, a + kQuarter, d, clear[3]);
  erase_fixings_crossing(clear, "BOX");
}

void truss_splice::draw_splice_fasteners() {
  const bool centre_row = centre_row_fixings(details);
  details.select_fixing(centre_row ? 2 : 1, 22, 21, "BOX");
  if (details.fixing.size() < 6) return;
  const double h = half_plate(), a = sds_angle(pick_point, cut_point);
  sds_point e1, e2, e3, e4;
  moved(pick_point, a + kQuarter, h, e1);
  moved(pick_point, a - kQuarter, h, e2);
  moved(cut_point, a + kQuarter, h, e3);
  moved(cut_point, a - kQuarter, h, e4);
  if (!centre_row) {
    place_fastener_row(pick_point, e1);
    place_fastener_row(pick_point, e2);
    place_fastener_row(cut_point, e3);
    place_fastener_row(cut_point, e4);
    return;
  }
  sds_point m, m1, m2;
  middle(pick_point, cut_point, m);
  middle(e1, e3, m1);
  middle(e2, e4, m2);
  place_fastener_row(m1, m);
  place_fastener_row(m, m2);
}

// A missing or zero spacing gives fasteners at the two end distances only.
void truss_splice::place_fastener_row(const sds_point a, const sds_point b) {
  const double e = 30 * details.unit_factor,
               spacing = geometry_number(details, 36, "splice fastener spacing") * details.unit_factor;
  const double free = sds_distance(a, b) - 2 * e, angle = sds_angle(a, b);
  if (free < 3 * e) return;
  const int n = spacing > 0 ? std::max(1, static_cast<int>(std::ceil(free / spacing - 1e-9))) : 1;
  for (int k = 0; k <= n; ++k) {
    sds_point at;
    moved(a, angle, e + k * free / n, at);
    details.draw_fixing_at(at);
  }
}
