// Radial, crown and boomerang trusses: the radial girder and half trusses of a radial end, the crown
// truss where a hip end reaches the ridge height of the main roof, and the fan of trusses round the
// corner of a boomerang end with the truss on the corner line (the fans told once for both layouts).
#include <cmath>
#include <numbers>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "truss/layout/zt_full_detail.h"
#include "truss/plan/plan_helpers.h"

using namespace zelttruss;

namespace {

using std::numbers::pi;

double rise_pitch(double p0, double width, double share, double length) {
  return atan_deg(tan_deg(p0) * width / (share * length));
}

}  // namespace

// ---- boomerang ends, both layouts

void zt_layout_state::lay_boomerang_fan(bool fan_on_bc, const sds_point kb, const sds_point ka, double width,
                                        double share, const std::function<void()>& place) {
  const double p0 = job_number(7) / 1000, s = truss_spacing;
  if (!spacing_set(s, 2, "Truss Spacing")) return;
  // The first square position one spacing from the corner line on the fan's side, and its foot on
  // the other side: the fan closes on the square truss T-F.
  sds_point t, f;
  sds_point flat_a = {roof_corner_a[0], roof_corner_a[1], 0}, flat_d = {roof_corner_d[0], roof_corner_d[1], 0},
            flat_b = {roof_corner_b[0], roof_corner_b[1], 0}, flat_c = {roof_corner_c[0], roof_corner_c[1], 0};
  if (fan_on_bc) {
    move_along(kb, kb, roof_corner_b, s, t);
    perpendicular_foot(t, flat_a, flat_d, f);
  } else {
    move_along(ka, ka, roof_corner_a, s, t);
    perpendicular_foot(t, flat_b, flat_c, f);
  }
  const double crowded = sds_distance(fan_on_bc ? ka : kb, f);
  const int n = bays_in(crowded, s);
  copy_point(t, fan_on_bc ? corner_copy_c : corner_copy_d);
  copy_point(f, fan_on_bc ? corner_copy_d : corner_copy_c);
  if (n > 0) {
    const double sa = fan_on_bc ? crowded / n : s / n, sb = fan_on_bc ? s / n : crowded / n;
    move_along(kb, roof_corner_c, roof_corner_b, sb, truss_start);
    move_along(ka, roof_corner_c, roof_corner_b, sa, truss_end);
    for (int i = 0; i < n; ++i) {
      end_pitch = rise_pitch(p0, width, share, sds_distance(truss_start, truss_end));
      place();
      move_along(truss_start, roof_corner_c, roof_corner_b, sb, truss_start);
      move_along(truss_end, roof_corner_c, roof_corner_b, sa, truss_end);
    }
  }
  end_pitch = p0;
}

void zt_layout_state::lay_boomerang_corner(const sds_point kb, const sds_point ka, double width, double share,
                                           const char* app, const std::function<void()>& place) {
  sds_point m, q1, q2;
  mid_point(kb, ka, m);
  const double across = sds_angle(kb, ka) + pi / 2;
  sds_polar(m, across, 20 * units_per_mm, q1);
  sds_polar(m, across + pi, 20 * units_per_mm, q2);
  owned_selection standing;
  if (standing.select("C", "LINE", app, q1, q2) != RTNORM && sds_distance(kb, ka) > 0) {
    copy_point(kb, truss_start);
    copy_point(ka, truss_end);
    end_pitch = rise_pitch(end_pitch, width, share, sds_distance(kb, ka));
    place();
  }
  end_pitch = job_number(7) / 1000;
}

void zt_full_detail::lay_boomerang_fan_b(const sds_point kb, const sds_point ka) {
  lay_boomerang_fan(true, kb, ka, half_span, 0.5, [this] { place_boomerang_truss(); });
}

void zt_full_detail::lay_boomerang_fan_a(const sds_point kb, const sds_point ka) {
  lay_boomerang_fan(false, kb, ka, half_span, 0.5, [this] { place_boomerang_truss(); });
}

void zt_full_detail::lay_boomerang_corner_truss(const sds_point kb, const sds_point ka) {
  lay_boomerang_corner(kb, ka, half_span, 0.5, "zt_std", [this] { place_boomerang_truss(); });
}

void zt_full_detail::place_boomerang_truss() {
  if (place_layout_truss(truss_kind::standard, "Std", end_pitch)) mark_truss();
}

// ---- radial ends

void zt_full_detail::lay_radial_girder() {
  move_along(roof_corner_c, roof_corner_c, roof_corner_b, half_span, truss_end);
  move_along(roof_corner_d, roof_corner_c, roof_corner_b, half_span, truss_start);
  if (place_layout_truss(truss_kind::radial_girder, "Radial", end_pitch)) mark_truss();
  keep_truss_ends(corner_copy_c, corner_copy_d);
}

void zt_full_detail::lay_radial_half_truss(const sds_point p, const sds_point q) {
  copy_point(p, truss_start);
  move_along(q, q, p, radial_half_length, truss_end);
  place_layout_truss(truss_kind::half, "Half", end_pitch);
}

// ---- crowns

// Where the hip end of the pitch entered reaches the ridge height of the main roof.
double zt_full_detail::hip_setback() const { return half_span * tan_deg(end_pitch) / tan_deg(entered_pitch); }

void zt_full_detail::lay_left_crown_truss() {
  const double u = units_per_mm, h = hip_setback();
  const double t = half_span + system_offset_2 + 1.5 * system_offset_30, s27 = system_number(27) * u;
  const double f = job_number(3) * u, l = sds_distance(roof_corner_a, roof_corner_d);
  if (!((l > t && spacing_flag(1) == '0') || h - system_offset_30 < f ||
        (h - sds_distance(roof_corner_a, corner_copy_a) > s27 && l > t)))
    return;
  truss_spacing = job_number(2) * u;
  set_truss_from(roof_corner_a, roof_corner_b, roof_corner_a, roof_corner_d, h);
  set_toe_text(end_pitch, 1);
  if (!place_layout_truss(truss_kind::standard, "Std", end_pitch)) return;
  set_xdata_text(last_truss, "zt_crown", "1");
  keep_truss_ends(corner_copy_a, corner_copy_b);
  mark_truss();
}

void zt_full_detail::lay_right_crown_truss() {
  const double u = units_per_mm, h = hip_setback();
  const double t = half_span + system_offset_2 + 1.5 * system_offset_30, s27 = system_number(27) * u;
  const double f = job_number(3) * u;
  if (!((sds_distance(roof_corner_b, roof_corner_c) > t && spacing_flag(1) == '0') || h - system_offset_30 < f ||
        (h - sds_distance(roof_corner_c, corner_copy_c) > s27 && sds_distance(roof_corner_a, roof_corner_d) > t)))
    return;
  truss_spacing = job_number(2) * u;
  set_truss_from(roof_corner_c, roof_corner_d, roof_corner_c, roof_corner_b, h);
  // The left end's crown on the same line (a block short enough) stands for both.
  owned_selection crowns;
  if (crown_crossing(truss_start, truss_end, crowns) == RTNORM) return;
  set_toe_text(end_pitch, 1);
  if (!place_layout_truss(truss_kind::standard, "Std", end_pitch)) return;
  set_xdata_text(last_truss, "zt_crown", "1");
  keep_truss_ends(corner_copy_c, corner_copy_d);
  mark_truss();
}

void zt_full_detail::lay_left_radial_crown_truss() {
  const double u = units_per_mm, h = hip_setback();
  if (!(sds_distance(roof_corner_a, roof_corner_d) > half_span - (system_offset_2 + 1.5 * system_offset_30))) return;
  truss_spacing = job_number(2) * u;
  // From side a-d to side b-c: this crown faces the hip end.
  set_truss_from(roof_corner_b, roof_corner_a, roof_corner_a, roof_corner_d, h);
  set_toe_text(end_pitch, 1);
  if (!place_layout_truss(truss_kind::standard, "Radial", end_pitch)) return;
  set_xdata_text(last_truss, "zt_crown", "1");
  mark_truss();
  keep_truss_ends(corner_copy_b, corner_copy_a);
}
