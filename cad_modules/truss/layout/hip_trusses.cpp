// Hip trusses: from a corner of the block along the hip line towards the ridge, stopping at the hip
// apex, where the end's dutch truss cuts the hip line, or (system field 9 "2" or "3") 100 mm beyond
// the first truncated truss. The full roof lays two at an H, D or L end and clears any vertical
// support starting at their corner; the half roof one at an H or D end, from its corner on b-c.
#include <cmath>
#include <numbers>

#include "common/geometry/member_geometry.h"
#include "common/output/position_helpers.h"
#include "truss/layout/zt_full_detail.h"
#include "truss/layout/zt_half_detail.h"
#include "truss/plan/plan_helpers.h"

using namespace zelttruss;

namespace {

double diagonal_pitch(double pitch) { return atan_deg(tan_deg(pitch) * std::cos(std::numbers::pi / 4)); }

// The point `along` from the corner towards `far`, then `across` towards `side`.
void corner_point(const double* corner, const double* far, const double* side, double along, double across,
                  sds_point out) {
  sds_point on_side;
  move_along(corner, corner, far, along, on_side);
  move_along(on_side, corner, side, across, out);
}

bool short_hips(const zt_layout_state& l) {
  const std::string f = l.system_field(9);
  return f == "2" || f == "3";
}

}  // namespace

// ---- the full roof

namespace {

// The two hips of an end from p and q (p towards far_p and q; q towards far_q and p), each reaching
// `along` the roof and `across` the end.
void place_end_hip_pair(zt_full_detail& l, const double* p, const double* q, const double* far_p, const double* far_q,
                        double along, double across) {
  copy_point(p, l.truss_start);
  corner_point(p, far_p, q, along, across, l.truss_end);
  l.place_layout_truss(truss_kind::hip, "HIP-LH", l.hip_pitch);
  l.erase_vertical_support_at(l.truss_start);
  copy_point(q, l.truss_start);
  corner_point(q, far_q, p, along, across, l.truss_end);
  l.place_layout_truss(truss_kind::hip, "HIP-RH", l.hip_pitch);
  l.erase_vertical_support_at(l.truss_start);
}

void place_hip_end_hips(zt_full_detail& l, const double* p, const double* q, const double* far_p, const double* far_q) {
  double w = l.half_span, d = l.apex_distance();
  copy_point(p, l.truss_start);
  corner_point(p, far_p, q, d, w, l.truss_end);
  l.end_pitch = l.job_number(7) / 1000;
  l.hip_pitch = atan_deg(tan_deg(l.end_pitch) * l.half_span / sds_distance(l.truss_start, l.truss_end));
  if (short_hips(l)) {
    w = (l.job_number(3) + 100) * l.units_per_mm;
    d = tan_deg(l.end_pitch) * w / tan_deg(l.entered_pitch);
  }
  l.set_toe_text(l.hip_pitch, 1);
  place_end_hip_pair(l, p, q, far_p, far_q, d, w);
}

// The dutch end's hips from p and q up their hip lines to the cut line k inside the end.
void place_dutch_hips(zt_full_detail& l, const double* p, const double* q, const double* far_p, const double* far_q,
                      const sds_point apex) {
  l.hip_pitch = atan_deg(tan_deg(l.end_pitch) * l.half_span / sds_distance(p, apex));
  double k = l.system_number(22) * l.units_per_mm + l.dutch_setback;
  if (short_hips(l)) k = (l.job_number(3) + 100) * l.units_per_mm;
  sds_point k1, k2;
  move_along(p, p, far_p, k, k1);
  move_along(q, q, far_q, k, k2);
  l.set_toe_text(l.hip_pitch, 1);
  copy_point(p, l.truss_start);
  machine_output::lines_cross(p, apex, k1, k2, l.truss_end);
  l.place_layout_truss(truss_kind::hip, "HIP-LH", l.hip_pitch);
  l.erase_vertical_support_at(l.truss_start);
  copy_point(q, l.truss_start);
  machine_output::lines_cross(q, apex, k1, k2, l.truss_end);
  l.place_layout_truss(truss_kind::hip, "HIP-RH", l.hip_pitch);
  l.erase_vertical_support_at(l.truss_start);
}

}  // namespace

void zt_full_detail::place_hip_end_hips_left() {
  place_hip_end_hips(*this, roof_corner_a, roof_corner_b, roof_corner_d, roof_corner_c);
}

void zt_full_detail::place_hip_end_hips_right() {
  place_hip_end_hips(*this, roof_corner_c, roof_corner_d, roof_corner_b, roof_corner_a);
}

void zt_full_detail::place_dutch_hips_left() {
  sds_point apex;
  left_apex(apex);
  place_dutch_hips(*this, roof_corner_a, roof_corner_b, roof_corner_d, roof_corner_c, apex);
}

void zt_full_detail::place_dutch_hips_right() {
  sds_point apex;
  right_apex(apex);
  place_dutch_hips(*this, roof_corner_c, roof_corner_d, roof_corner_b, roof_corner_a, apex);
  end_pitch = job_number(7) / 1000;
}

void zt_full_detail::place_long_hip_hips() {
  end_pitch = diagonal_pitch(end_pitch);
  double k = roof_length;
  if (short_hips(*this)) k = (job_number(3) + 100) * units_per_mm;
  set_toe_text(end_pitch, 1);
  place_end_hip_pair(*this, roof_corner_a, roof_corner_b, roof_corner_d, roof_corner_c, k, k);
  end_pitch = job_number(7) / 1000;
}

// ---- the half roof: one hip an end, from its corner on b-c, at 45 degrees in plan

namespace {

void place_half_hip(zt_half_detail& l, const double* corner, const double* far, const double* side, double k,
                    const char* type, double toe_pitch) {
  copy_point(corner, l.truss_start);
  corner_point(corner, far, side, k, k, l.truss_end);
  l.set_toe_text(toe_pitch, 1);
  l.place_half_layout_truss(truss_kind::hip, type);
}

double half_hip_reach(const zt_half_detail& l, double k) {
  return short_hips(l) ? (l.job_number(3) + 100) * l.units_per_mm : k;
}

}  // namespace

void zt_half_detail::place_half_hip_b() {
  place_half_hip(*this, roof_corner_b, roof_corner_c, roof_corner_a, half_hip_reach(*this, span), "HIP-RH", hip_pitch);
}

void zt_half_detail::place_half_hip_c() {
  place_half_hip(*this, roof_corner_c, roof_corner_b, roof_corner_d, half_hip_reach(*this, span), "HIP-LH", hip_pitch);
}

void zt_half_detail::place_half_dutch_hip_b() {
  end_pitch = diagonal_pitch(end_pitch);
  const double k = half_hip_reach(*this, system_number(22) * units_per_mm + dutch_setback);
  place_half_hip(*this, roof_corner_b, roof_corner_c, roof_corner_a, k, "HIP-RH", end_pitch);
  end_pitch = job_number(7) / 1000;
}

void zt_half_detail::place_half_dutch_hip_c() {
  end_pitch = diagonal_pitch(end_pitch);
  const double k = half_hip_reach(*this, system_number(22) * units_per_mm + dutch_setback);
  place_half_hip(*this, roof_corner_c, roof_corner_b, roof_corner_d, k, "HIP-LH", end_pitch);
  end_pitch = job_number(7) / 1000;
}
