// The half trusses of the half roof's main body and ends: the gable truss of a gable end, the end
// truss of a "Truss Only" end, the ridge trusses of the hip ends before the evenly spaced commons,
// the commons in pairs from both ends with a middle one, the crowns of the hip ends and the boomerang
// fans. Every line runs from its side b-c end (truss_start) to its side a-d end, at the half roof's
// end pitch, with one marker at its start; where the full roof's hip end reaches the ridge at its
// apex the half roof's does so one width r from the end line.
#include "common/data_records.h"
#include "truss/layout/zt_half_detail.h"
#include "truss/plan/plan_helpers.h"

using namespace zelttruss;

namespace {

// The half truss just placed marked at its start.
void mark_half(zt_half_detail& l) { l.place_half_truss_marker(l.truss_start, "Truss"); }

}  // namespace

// ---- gable and end trusses

void zt_half_detail::lay_half_gable(bool first_end) {
  const double s = system_number(4) * units_per_mm;
  truss_spacing = job_number(2) * units_per_mm;
  if (first_end)
    set_truss_from(roof_corner_a, roof_corner_b, roof_corner_a, roof_corner_d, s);
  else
    set_truss_from(roof_corner_d, roof_corner_c, roof_corner_d, roof_corner_a, s);
  set_toe_text(end_pitch, 1);
  if (place_half_layout_truss(truss_kind::gable, first_end ? "Halfgable" : "RHhalfgable")) {
    // The second end's marker points the other way: into the roof from that end.
    if (first_end)
      mark_half(*this);
    else
      place_half_truss_marker_sided(truss_start, "Truss", "RH");
  }
  if (first_end)
    keep_truss_ends(corner_copy_a, corner_copy_b);
  else
    keep_truss_ends(corner_copy_d, corner_copy_c);
}

void zt_half_detail::lay_half_left_gable_truss() { lay_half_gable(true); }

void zt_half_detail::lay_half_right_gable_truss() { lay_half_gable(false); }

// On the end line, recording the whole spacing; the working corners stay at the corners.
void zt_half_detail::lay_half_end_truss(bool first_end) {
  truss_spacing = job_number(2) * units_per_mm;
  set_toe_text(end_pitch, 1);
  copy_point(first_end ? roof_corner_b : roof_corner_c, truss_start);
  copy_point(first_end ? roof_corner_a : roof_corner_d, truss_end);
  if (place_half_layout_truss(truss_kind::standard, "Half")) mark_half(*this);
}

void zt_half_detail::lay_half_left_end_truss() { lay_half_end_truss(true); }

void zt_half_detail::lay_half_right_end_truss() { lay_half_end_truss(false); }

// ---- commons

void zt_half_detail::even_half_bays() {
  const double gap = sds_distance(corner_copy_b, corner_copy_c);
  const int n = bays_in(gap, truss_spacing);
  if (n > 0) truss_spacing = gap / n;
}

// One spacing on from the working corners of an end, moving them onto it.
void zt_half_detail::lay_half_common_from(bool first_end) {
  if (first_end)
    set_truss_from(corner_copy_a, corner_copy_b, roof_corner_b, roof_corner_c, truss_spacing);
  else
    set_truss_from(corner_copy_d, corner_copy_c, roof_corner_c, roof_corner_b, truss_spacing);
  if (place_half_layout_truss(truss_kind::standard, "Half")) mark_half(*this);
  if (first_end)
    keep_truss_ends(corner_copy_a, corner_copy_b);
  else
    keep_truss_ends(corner_copy_d, corner_copy_c);
}

// A hip end whose next common would still stand under the hip gets one where the hip meets the
// high side: one width from the end line.
void zt_half_detail::lay_half_hip_ridge_truss(bool first_end) {
  if ((first_end ? first_end_code : second_end_code) != "H") return;
  const double* corner = first_end ? roof_corner_a : roof_corner_c;
  sds_point t;
  if (first_end)
    move_along(corner_copy_a, roof_corner_b, roof_corner_c, truss_spacing, t);
  else
    move_along(corner_copy_c, roof_corner_c, roof_corner_b, truss_spacing, t);
  if (!(sds_distance(corner, t) < span)) return;
  if (first_end)
    set_truss_from(roof_corner_a, roof_corner_b, roof_corner_b, roof_corner_c, span);
  else
    set_truss_from(roof_corner_d, roof_corner_c, roof_corner_c, roof_corner_b, span);
  if (place_half_layout_truss(truss_kind::standard, "Half")) mark_half(*this);
  if (first_end)
    keep_truss_ends(corner_copy_a, corner_copy_b);
  else
    keep_truss_ends(corner_copy_d, corner_copy_c);
  even_half_bays();
}

void zt_half_detail::lay_half_left_hip_ridge_truss() { lay_half_hip_ridge_truss(true); }

void zt_half_detail::lay_half_right_hip_ridge_truss() { lay_half_hip_ridge_truss(false); }

void zt_half_detail::lay_half_commons_from_both_ends() {
  if (spacing_flag(0) != '1') return;
  truss_spacing = job_number(2) * units_per_mm;
  if (!spacing_set(truss_spacing, 2, "Truss Spacing")) return;
  const double n = bays_in(sds_distance(corner_copy_b, corner_copy_c), truss_spacing);
  set_toe_text(end_pitch, 1);
  for (int i = 1; i < n / 2; ++i) {
    lay_half_common_from(true);
    lay_half_common_from(false);
  }
}

void zt_half_detail::lay_half_middle_truss() {
  const double gap = sds_distance(corner_copy_b, corner_copy_c);
  if (spacing_flag(0) != '1' || !(gap > 2 * system_offset_30 + truss_spacing)) return;
  truss_spacing = gap / 2;
  set_toe_text(end_pitch, 1);
  set_truss_from(corner_copy_a, corner_copy_b, roof_corner_b, roof_corner_c, gap / 2);
  if (place_half_layout_truss(truss_kind::standard, "Half")) mark_half(*this);
}

// ---- hip crowns

void zt_half_detail::lay_half_hip_crown_truss(bool first_end) {
  const double t = span - (system_offset_2 + 1.5 * system_offset_30), s27 = system_number(27) * units_per_mm;
  const double reached =
      first_end ? sds_distance(roof_corner_a, corner_copy_a) : sds_distance(roof_corner_c, corner_copy_c);
  const double length =
      first_end ? sds_distance(roof_corner_a, roof_corner_d) : sds_distance(roof_corner_c, roof_corner_b);
  if (!(span - reached > s27 && length > t)) return;
  truss_spacing = job_number(2) * units_per_mm;
  if (first_end)
    set_truss_from(roof_corner_a, roof_corner_b, roof_corner_a, roof_corner_d, span);
  else
    set_truss_from(roof_corner_d, roof_corner_c, roof_corner_c, roof_corner_b, span);
  set_toe_text(end_pitch, 1);
  if (place_half_layout_truss(truss_kind::standard, "Half")) mark_half(*this);
  if (first_end)
    keep_truss_ends(corner_copy_a, corner_copy_b);
  else
    keep_truss_ends(corner_copy_d, corner_copy_c);
}

void zt_half_detail::lay_half_left_hip_crown_truss() { lay_half_hip_crown_truss(true); }

void zt_half_detail::lay_half_right_hip_crown_truss() { lay_half_hip_crown_truss(false); }

// ---- boomerang ends: a truss rises over the whole width at its far end

void zt_half_detail::lay_half_boomerang_fan_a(const sds_point kb, const sds_point ka) {
  lay_boomerang_fan(false, kb, ka, span, 1, [this] {
    if (place_half_layout_truss(truss_kind::standard, "Half")) mark_half(*this);
  });
}

void zt_half_detail::lay_half_boomerang_fan_b(const sds_point kb, const sds_point ka) {
  lay_boomerang_fan(true, kb, ka, span, 1, [this] {
    if (place_half_layout_truss(truss_kind::standard, "Half")) mark_half(*this);
  });
}

void zt_half_detail::lay_half_boomerang_corner_truss(const sds_point kb, const sds_point ka) {
  lay_boomerang_corner(kb, ka, span, 1, "zt_half", [this] {
    if (place_half_layout_truss(truss_kind::standard, "Half")) mark_half(*this);
  });
}
