// Saddle trusses: where the block runs into another roof, its ridge carries on over that roof to the
// valley apex R, and two valleys run from the end's corners to R; the saddles are small trusses laid
// on the other roof between the valleys, square to the run of the block, from near R back towards
// the end (girder-and-saddles, dropped, add-on, double and attached saddle ends, and the half roof's
// saddles beyond an S or SA end). Each run sets the datum of each saddle from the point its height
// is measured from and puts the run's datum back at the end; a spacing of 0 lays no saddle.
#include <cmath>
#include <numbers>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/output/position_helpers.h"
#include "common/text/text_functions.h"
#include "truss/layout/zt_full_detail.h"
#include "truss/layout/zt_half_detail.h"
#include "truss/plan/plan_helpers.h"

using namespace zelttruss;

namespace {

using std::numbers::pi;

void flat_foot(const double* p, const double* l1, const double* l2, sds_point out) {
  sds_point fp = {p[0], p[1], 0}, f1 = {l1[0], l1[1], 0}, f2 = {l2[0], l2[1], 0};
  perpendicular_foot(fp, f1, f2, out);
}

}  // namespace

void zt_layout_state::saddle_row(const sds_point p0, const double* from, const double* to, int n, const sds_point s1,
                                 const sds_point s2, const sds_point e1, const sds_point e2,
                                 const std::function<void()>& each) {
  sds_point p;
  copy_point(p0, p);
  for (int i = 0; i < n; ++i) {
    sds_point probe;
    move_along(p, roof_corner_a, roof_corner_b, 200 * units_per_mm, probe);
    machine_output::lines_cross(p, probe, s1, s2, truss_start);
    machine_output::lines_cross(p, probe, e1, e2, truss_end);
    // At the valleys' apex (a saddle offset of 0) the valleys leave no span for a saddle.
    if (sds_distance(truss_start, truss_end) > 1e-6 * units_per_mm) each();
    move_along(p, from, to, truss_spacing, p);
  }
}

// ---- girder-and-saddles ends

// The end p-q (p on side a-d, q on side b-c), `inward` along the roof from it: R lies D beyond the
// end's middle, the smallest saddle where a valley is the saddle offset from the ridge line, brought
// square onto it. A left end's saddles run from the valley R-q to R-p, a right end's the other way.
void zt_full_detail::place_girder_end_saddles(bool left_end) {
  const double u = units_per_mm;
  const double* p = left_end ? roof_corner_a : roof_corner_d;
  const double* q = left_end ? roof_corner_b : roof_corner_c;
  const double* in_from = left_end ? roof_corner_b : roof_corner_c;  // along the roof, into the block
  const double* in_to = left_end ? roof_corner_c : roof_corner_b;
  const std::string& other = left_end ? right_end_code : left_end_code;
  ask_end_pitch(p, q);
  set_toe_text(end_pitch, 1);
  const double kept = datum_level;
  datum_level = kept + toe_height();
  sds_point m, r, g, h, x1, x2, across;
  mid_point(p, q, m);
  move_along(m, in_to, in_from, half_span * tan_deg(end_pitch) / tan_deg(entered_pitch), r);
  move_along(r, roof_corner_b, roof_corner_a, saddle_offset, g);
  move_along(g, in_from, in_to, 100 * u, h);
  machine_output::lines_cross(r, p, g, h, x1);
  move_along(x1, p, q, 100 * u, across);
  machine_output::lines_cross(r, m, x1, across, x2);
  if (left_end) {
    lay_vertical_support(r, p);
    lay_vertical_support(r, q);
  } else {
    lay_vertical_support(r, q);
    lay_vertical_support(r, p);
  }
  truss_spacing = job_number(2) * u;
  set_toe_text(end_pitch, 2);
  run_angle = sds_angle(in_from, in_to);
  if (spacing_set(truss_spacing, 2, "Truss Spacing")) {
    const int n = bays_in(sds_distance(m, x2) - 5 * system_offset_30, truss_spacing);
    const double w = system_number(1) * u;
    const double* start_valley = left_end ? q : p;
    const double* end_valley = left_end ? p : q;
    saddle_row(x2, in_from, in_to, n, r, start_valley, r, end_valley, [&] {
      set_truss_datum(r, kept + toe_height());
      truss_height = (sds_distance(roof_corner_b, roof_corner_c) - w) * tan_deg(entered_pitch) -
                     saddle_start_offset() / cos_deg(entered_pitch);
      if (other == "H" && saddle_full_height(truss_start, truss_end) > truss_height)
        place_layout_truss(truss_kind::truncated_saddle, "Truncsaddle", end_pitch);
      else
        place_layout_truss(truss_kind::saddle, "Saddle", end_pitch);
      // A saddles-only far end starts its commons square below the last saddle.
      if (other == "SA") {
        const double* on_p = left_end ? truss_end : truss_start;
        const double* on_q = left_end ? truss_start : truss_end;
        flat_foot(on_p, roof_corner_a, roof_corner_d, left_end ? corner_copy_a : corner_copy_d);
        flat_foot(on_q, roof_corner_b, roof_corner_c, left_end ? corner_copy_b : corner_copy_c);
      }
    });
  }
  datum_level = kept;
}

void zt_full_detail::place_girder_end_saddles_right() { place_girder_end_saddles(false); }

// ---- dropped saddles

void zt_full_detail::place_dropped_saddles() {
  const double* b = roof_corner_b;
  const double* c = roof_corner_c;
  const double* d = roof_corner_d;
  ask_end_pitch(c, d);
  const double kept = datum_level;
  sds_point m, p1, p2, md, r, g, h, x;
  mid_point(c, d, m);
  mark_point(m, 2);
  ask_drop_off();
  move_along(d, d, c, std::abs(drop_off), p1);
  move_along(c, c, d, std::abs(drop_off), p2);
  mid_point(p1, p2, md);
  const double reach = sds_distance(p1, p2) * 0.5 * tan_deg(end_pitch) / tan_deg(entered_pitch);
  move_along(m, roof_corner_a, d, reach, r);
  move_along(r, b, roof_corner_a, saddle_offset, g);
  move_along(g, c, b, 100, h);
  machine_output::lines_cross(r, p1, g, h, x);
  truss_spacing = job_number(2) * units_per_mm;
  set_toe_text(end_pitch, 2);
  run_angle = sds_angle(c, b);
  if (spacing_set(truss_spacing, 2, "Truss Spacing")) {
    const int n = bays_in(sds_distance(x, m) - 5 * system_offset_30, truss_spacing);
    saddle_row(x, c, b, n, r, p2, r, p1, [&] {
      truss_height = sds_distance(b, c) * tan_deg(end_pitch);
      set_truss_datum(md, kept + 450);
      if (left_end_code == "H" && sds_distance(truss_start, truss_end) / 2 * tan_deg(end_pitch) > truss_height &&
          sds_distance(b, c) > 200)
        place_layout_truss(truss_kind::truncated_saddle, "Truncsaddle", end_pitch);
      else
        place_layout_truss(truss_kind::saddle, "Saddle", end_pitch);
      flat_foot(truss_start, roof_corner_a, d, corner_copy_d);
      flat_foot(truss_end, b, c, corner_copy_c);
    });
  }
  datum_level = kept;
}

// ---- add-on and double saddle ends

void zt_full_detail::place_add_on_end_truss() {
  truss_spacing = job_number(2) * units_per_mm;
  copy_point(roof_corner_a, truss_start);
  copy_point(roof_corner_b, truss_end);
  set_toe_text(end_pitch, 1);
  run_angle = sds_angle(roof_corner_b, roof_corner_c);
  if (system_field(19) == "0")
    place_layout_truss(truss_kind::gable, "Gable", end_pitch);
  else
    place_layout_truss(truss_kind::saddle, "Saddle", end_pitch);
}

namespace {

// The add-on saddles' offset: a saddle offset under 10 mm is taken as 600 mm.
double add_on_offset(const zt_layout_state& l) {
  return l.saddle_offset < 10 * l.units_per_mm ? 600 * l.units_per_mm : l.saddle_offset;
}

}  // namespace

// Saddles between the valleys apex-a and apex-b from p0 stepped along from -> to, each on its datum
// from the middle of a-b; nothing below 5 C from it.
void zt_full_detail::place_valley_saddles(const sds_point apex, const sds_point p0, const double* from,
                                          const double* to, const double* start_corner, const double* end_corner,
                                          const double* run_from, const double* run_to) {
  const double kept = datum_level;
  sds_point m1;
  mid_point(roof_corner_a, roof_corner_b, m1);
  truss_spacing = job_number(2) * units_per_mm;
  set_toe_text(end_pitch, 2);
  run_angle = sds_angle(run_from, run_to);
  if (spacing_set(truss_spacing, 2, "Truss Spacing")) {
    const int n = bays_in(sds_distance(m1, p0) - 5 * system_offset_30, truss_spacing);
    saddle_row(p0, from, to, n, apex, start_corner, apex, end_corner, [&] {
      set_truss_datum(m1, kept);
      place_layout_truss(truss_kind::saddle, "Saddle", end_pitch);
    });
  }
  datum_level = kept;
}

// The block sits on another roof: the valleys run from a and b to the middle of c-d, and the
// saddles fill the triangle from there back to the end line a-b.
void zt_full_detail::place_add_on_saddles() {
  sds_point m2, p0;
  mid_point(roof_corner_c, roof_corner_d, m2);
  move_along(m2, roof_corner_c, roof_corner_b, add_on_offset(*this), p0);
  place_valley_saddles(m2, p0, roof_corner_c, roof_corner_b, roof_corner_b, roof_corner_a, roof_corner_b,
                       roof_corner_c);
}

// The add-on saddles mirrored about the end line a-b.
void zt_full_detail::place_double_saddles_outer() {
  sds_point m1, t, p0;
  mid_point(roof_corner_a, roof_corner_b, m1);
  move_along(m1, roof_corner_d, roof_corner_a, sds_distance(roof_corner_a, roof_corner_d), t);
  move_along(t, roof_corner_b, roof_corner_c, add_on_offset(*this), p0);
  place_valley_saddles(t, p0, roof_corner_b, roof_corner_c, roof_corner_a, roof_corner_b, roof_corner_d, roof_corner_a);
}

// One saddle just inside the end line a-b, unless a saddle already stands on its middle.
void zt_full_detail::place_double_saddle_at_end() {
  truss_spacing = job_number(2) * units_per_mm;
  if (!spacing_set(truss_spacing, 2, "Truss Spacing")) return;
  sds_point m1, w1, w2, m2, p;
  mid_point(roof_corner_a, roof_corner_b, m1);
  const double end_angle = sds_angle(roof_corner_a, roof_corner_b);
  sds_polar(m1, end_angle + pi / 2, 0.45 * truss_spacing, w1);
  sds_polar(m1, end_angle + 3 * pi / 2, 0.45 * truss_spacing, w2);
  owned_selection standing;
  if (standing.select("C", "LINE", "zt_saddle", w1, w2) == RTNORM) return;
  mid_point(roof_corner_c, roof_corner_d, m2);
  move_along(m1, roof_corner_a, roof_corner_d, system_offset_30, p);
  set_toe_text(end_pitch, 2);
  run_angle = sds_angle(roof_corner_d, roof_corner_a);
  saddle_row(p, roof_corner_a, roof_corner_d, 1, m2, roof_corner_a, m2, roof_corner_b,
             [&] { place_layout_truss(truss_kind::saddle, "Saddle", end_pitch); });
}

// ---- attached saddles

void zt_full_detail::place_attached_saddle(const std::string& code) {
  const double s = sds_distance(truss_start, truss_end);
  const bool truncated = code == "H" && tan_deg(end_pitch) * s / 2 > truss_height;
  if (!place_layout_truss(truncated ? truss_kind::truncated_saddle : truss_kind::saddle,
                          truncated ? "Truncsaddle" : "Saddle", end_pitch))
    return;
  set_line_style(last_truss, "Truss_Saddle", "Continuous", 62);
  set_xdata_text(last_truss, "zt_attached_saddle", "1");
}

// ---- the half roof: saddles beyond an S or SA end

// Between the line of side d-a carried on beyond the end and the valley from the eave corner: R one
// width beyond the end on that line, the smallest saddle the saddle offset back from R.
void zt_half_detail::place_half_saddles(bool first_end) {
  const double u = units_per_mm, o = saddle_offset, kept = datum_level;
  const double* e = first_end ? roof_corner_a : roof_corner_d;     // on side a-d
  const double* eave = first_end ? roof_corner_b : roof_corner_c;  // on side b-c
  const double* out_from = first_end ? roof_corner_c : roof_corner_b;
  const double* out_to = first_end ? roof_corner_b : roof_corner_c;
  const std::string& other = first_end ? second_end_code : first_end_code;
  sds_point r, p0;
  move_along(e, out_from, out_to, span, r);
  move_along(r, out_to, out_from, o, p0);
  truss_spacing = job_number(2) * u;
  set_toe_text(end_pitch, 2);
  run_angle = sds_angle(out_to, out_from);
  if (spacing_set(truss_spacing, 2, "Truss Spacing")) {
    const int n = bays_in(sds_distance(e, p0) - 5 * system_offset_30, truss_spacing);
    const double rise = system_number(1) * u, start_offset = system_item_number(0, 0) * u;
    saddle_row(p0, out_to, out_from, n, r, eave, r, e, [&] {
      truss_height =
          (sds_distance(roof_corner_b, roof_corner_c) - rise) * tan_deg(end_pitch) - start_offset / cos_deg(end_pitch);
      set_truss_datum(e, toe_height() + kept);
      if (other == "H" && sds_distance(truss_start, truss_end) / 2 * tan_deg(end_pitch) > truss_height &&
          sds_distance(roof_corner_b, roof_corner_c) > 200)
        place_half_layout_truss(truss_kind::truncated_saddle, "Halftruncsaddle");
      else
        place_half_layout_truss(truss_kind::saddle, "Halfsaddle");
    });
  }
  datum_level = kept;
}

void zt_half_detail::place_half_saddles_first() { place_half_saddles(true); }

void zt_half_detail::place_half_saddles_second() { place_half_saddles(false); }
