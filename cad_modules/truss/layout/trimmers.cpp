// Trimmers: short members square to the end line of a hipped end, at evenly spaced points along it
// (bays of at most 2400 mm), each running the system's trimmer length inwards. An end no wider than
// 2400 mm gets none.
#include <cmath>

#include "truss/layout/zt_full_detail.h"
#include "truss/layout/zt_half_detail.h"
#include "truss/plan/plan_helpers.h"

using namespace zelttruss;

namespace {

// The trimmers along p -> q, each running inwards along `in_from` -> `in_to`; `place` lays one.
template <class Place>
void lay_trimmers(zt_layout_state& l, const double* p, const double* q, double width, const double* in_from,
                  const double* in_to, Place place) {
  const double u = l.units_per_mm;
  const int n = bays_in(width, 2400 * u);
  if (n <= 1) return;
  const double s = width / n, t = l.system_number(32) * u;
  copy_point(p, l.truss_start);
  for (int i = 1; i < n; ++i) {
    move_along(l.truss_start, p, q, s, l.truss_start);
    move_along(l.truss_start, in_from, in_to, t, l.truss_end);
    place();
  }
}

}  // namespace

void zt_full_detail::place_trimmers_left() {
  if (!(system_number(32) > 0 && job_number(4) < 0.9 * job_number(3))) return;
  lay_trimmers(*this, roof_corner_a, roof_corner_b, sds_distance(roof_corner_a, roof_corner_b), roof_corner_b,
               roof_corner_c, [this] { place_layout_truss(truss_kind::trimmer, "TRIMMER", end_pitch); });
}

void zt_full_detail::place_trimmers_right() {
  if (!(system_number(32) > 0 && job_number(4) < 0.9 * job_number(3))) return;
  lay_trimmers(*this, roof_corner_c, roof_corner_d, sds_distance(roof_corner_c, roof_corner_d), roof_corner_c,
               roof_corner_b, [this] { place_layout_truss(truss_kind::trimmer, "TRIMMER", end_pitch); });
}

// The half roof compares no truncated spacings, and both ends measure the width a-b.
void zt_half_detail::place_half_trimmers_first() {
  if (!(system_number(32) > 0)) return;
  lay_trimmers(*this, roof_corner_a, roof_corner_b, sds_distance(roof_corner_a, roof_corner_b), roof_corner_b,
               roof_corner_c, [this] { place_half_layout_truss(truss_kind::trimmer, "TRIMMER"); });
}

void zt_half_detail::place_half_trimmers_second() {
  if (!(system_number(32) > 0)) return;
  lay_trimmers(*this, roof_corner_c, roof_corner_d, sds_distance(roof_corner_a, roof_corner_b), roof_corner_c,
               roof_corner_b, [this] { place_half_layout_truss(truss_kind::trimmer, "TRIMMER"); });
}
