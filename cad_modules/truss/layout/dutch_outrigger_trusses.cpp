// The dutch gable truss of a dutch end, the outriggers of an "Outriggers Only" end and the vertical
// support line a saddle end sets under a hip or half truss.
#include <cmath>

#include "common/geometry/member_geometry.h"
#include "truss/layout/zt_full_detail.h"
#include "truss/plan/plan_helpers.h"

using namespace zelttruss;

// The dutch truss `dutch_setback` in from its end line, its setback and rise recorded with it (it
// sets neither spacing nor toe text), the working corners of its end moved onto it.
void zt_full_detail::lay_dutch_at(const double* end_corner, const double* start_corner, const double* from,
                                  const double* to, double* at_end, double* at_start) {
  set_truss_from(end_corner, start_corner, from, to, dutch_setback);
  set_dutch_rise();
  place_layout_truss(truss_kind::dutch, "Dutch", end_pitch);
  mark_truss();
  keep_truss_ends(at_end, at_start);
}

void zt_full_detail::lay_left_dutch_truss() {
  lay_dutch_at(roof_corner_a, roof_corner_b, roof_corner_a, roof_corner_d, corner_copy_a, corner_copy_b);
}

void zt_full_detail::lay_right_dutch_truss() {
  lay_dutch_at(roof_corner_c, roof_corner_d, roof_corner_c, roof_corner_b, corner_copy_c, corner_copy_d);
}

void zt_full_detail::lay_outriggers() {
  const double u = units_per_mm;
  truss_spacing = job_number(2) * u;
  set_toe_text(end_pitch, 1);
  end_pitch = job_number(7) / 1000;
  const double e = job_number(12) * u * std::cos(degrees_to_radians(end_pitch));
  if (!spacing_set(e, 12, "Next Jack Rafter")) return;
  const double w = sds_distance(roof_corner_a, roof_corner_b) - 200 * u;
  const int n = bays_in(w, e);
  if (n < 0) return;
  const double s = n > 0 ? w / n : 0;
  move_along(roof_corner_a, roof_corner_a, roof_corner_b, 100 * u, truss_start);
  move_along(truss_start, roof_corner_a, roof_corner_d, 100 * u + truss_spacing, truss_end);
  for (int i = 0; i <= n; ++i) {
    place_layout_truss(truss_kind::outrigger, "Outrigger", end_pitch);
    move_along(truss_start, roof_corner_a, roof_corner_b, s, truss_start);
    move_along(truss_end, roof_corner_a, roof_corner_b, s, truss_end);
  }
}

void zt_full_detail::lay_vertical_support(const sds_point p, const sds_point q) {
  owned_selection found;
  if (system_field(38) != "1" || select_hip_or_half_at(q, p, found) != RTNORM) return;
  copy_point(p, truss_end);
  copy_point(q, truss_start);
  find_roof_line_crossing(truss_start, p);
  place_layout_truss(truss_kind::vertical_support, "VSUPPORT", end_pitch);
}
