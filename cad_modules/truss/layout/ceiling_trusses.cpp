// Ceiling members as plan truss lines: joists along the roof under the bottom chords, when the
// job's loading lays its ceiling joists wider than 750 mm apart, and flat ceiling lines across the
// hip region of a hip or dutch end. Both layouts; the half roof's record its current pitch.
#include <cmath>

#include "common/data_records.h"
#include "truss/layout/zt_full_detail.h"
#include "truss/layout/zt_half_detail.h"
#include "truss/plan/plan_helpers.h"

using namespace zelttruss;

// The span a-b cut into r equal strips no wider than the joist spacing; a row of joists along each
// inner strip line from the end a-b to e, each row cut into k equal segments no longer than the
// longest joist.
void zt_layout_state::lay_joists(const sds_point e, const std::function<void()>& place) {
  const double u = units_per_mm;
  const double joist_spacing = read_loading_record().number(7, "ceiling joist spacing", kNotNegative);
  const double length = sds_distance(roof_corner_a, e), width = sds_distance(roof_corner_a, roof_corner_b);
  if (!(1.25 * job_number(2) < length / u && joist_spacing > 750 && system_number(35) > 0)) return;
  truss_spacing = joist_spacing * u;
  ceiling_joist_max_length = (system_number(41) > 4000 ? system_number(41) : system_number(35)) * u;
  const int rows = bays_in(width, truss_spacing), segments = bays_in(length, ceiling_joist_max_length);
  if (rows <= 1 || segments <= 0) return;
  const double across = width / rows, along = length / segments;
  for (int i = 1; i < rows; ++i) {
    sds_point row;
    move_along(roof_corner_a, roof_corner_a, roof_corner_b, i * across, row);
    for (int j = 0; j < segments; ++j) {
      move_along(row, roof_corner_a, e, j * along, truss_start);
      move_along(row, roof_corner_a, e, (j + 1) * along, truss_end);
      place();
    }
  }
}

// Field 28 of the system record holds the greatest spacing m of the lines and the distance o of the
// first from the end line: lines from o to short of "First Trunc" in equal steps.
void zt_layout_state::lay_hip_ceiling_lines(bool first_end, const std::function<void()>& place) {
  const std::string r = system_field(28);
  if (r.size() <= 4) return;
  const double u = units_per_mm;
  const double m = system_item_number(28, 0) * u, o = system_item_number(28, 1) * u;
  const double f = job_number(3) * u;
  if (m == 0 || o == 0 || f == 0 || !(f < sds_distance(roof_corner_a, roof_corner_d)) || !(f > m)) return;
  const double* from = first_end ? roof_corner_a : roof_corner_d;
  const double* to = first_end ? roof_corner_d : roof_corner_a;
  move_along(first_end ? roof_corner_a : roof_corner_c, from, to, o, truss_start);
  move_along(first_end ? roof_corner_b : roof_corner_d, from, to, o, truss_end);
  if (o > 0) place();
  const int n = bays_in(f, m);
  const double s = (f - o) / n;
  for (int i = 1; i < n; ++i) {
    move_along(truss_start, from, to, s, truss_start);
    move_along(truss_end, from, to, s, truss_end);
    place();
  }
}

// ---- the full roof

void zt_full_detail::lay_ceiling_joists() {
  if (one_of(left_end_code, {"A", "DO", "GF", "O"})) return;
  sds_point e;
  copy_point(roof_corner_d, e);
  // A radial end's joists stop half a span short of it.
  if (one_of(right_end_code, {"R", "U"})) move_along(roof_corner_d, roof_corner_c, roof_corner_b, half_span, e);
  lay_joists(e, [this] { place_layout_truss(truss_kind::ceiling, "Ceiling", end_pitch); });
}

void zt_full_detail::lay_left_hip_ceiling_lines() {
  lay_hip_ceiling_lines(true, [this] { place_layout_truss(truss_kind::ceiling, "Ceiling", 0); });
}

void zt_full_detail::lay_right_hip_ceiling_lines() {
  lay_hip_ceiling_lines(false, [this] { place_layout_truss(truss_kind::ceiling, "Ceiling", 0); });
}

// ---- the half roof

void zt_half_detail::lay_half_ceiling_joists() {
  lay_joists(roof_corner_d, [this] { place_half_layout_truss(truss_kind::ceiling, "Ceiling"); });
}

void zt_half_detail::lay_half_left_hip_ceiling_lines() {
  lay_hip_ceiling_lines(true, [this] { place_half_layout_truss(truss_kind::ceiling, "Ceiling"); });
}

void zt_half_detail::lay_half_right_hip_ceiling_lines() {
  lay_hip_ceiling_lines(false, [this] { place_half_layout_truss(truss_kind::ceiling, "Ceiling"); });
}
