// The trusses of the main body of a full roof block: the gable truss of a gable end, the end truss
// of a "Truss End Only" end, the commons between the two ends (evenly spaced, or in pairs from both
// ends with a middle one), the commons of a tapered ridge and the shortening of gable trusses a gable
// frame meets. Trusses laid from the left end and the evenly spaced commons run from their b-c end
// to their a-d end; the others laid from the right end the other way.
#include <cmath>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "truss/layout/zt_full_detail.h"
#include "truss/plan/plan_helpers.h"

using namespace zelttruss;

// ---- gable and truss-end trusses

// A gable truss the system's setback in from its end line: truss_end on a-d's side from `end_corner`,
// truss_start from `start_corner`, the working corners of its end moved onto it.
void zt_full_detail::lay_gable_at(const double* end_corner, const double* start_corner, const double* from,
                                  const double* to, double* at_end, double* at_start) {
  truss_spacing = job_number(2) * units_per_mm;
  set_truss_from(end_corner, start_corner, from, to, system_number(4) * units_per_mm);
  set_toe_text(end_pitch, 1);
  place_layout_truss(truss_kind::gable, "Gable", end_pitch);
  mark_truss();
  keep_truss_ends(at_end, at_start);
}

void zt_full_detail::lay_left_gable_truss() {
  lay_gable_at(roof_corner_a, roof_corner_b, roof_corner_a, roof_corner_d, corner_copy_a, corner_copy_b);
}

void zt_full_detail::lay_right_gable_truss() {
  lay_gable_at(roof_corner_c, roof_corner_d, roof_corner_d, roof_corner_a, corner_copy_c, corner_copy_d);
}

// The end truss of a "Truss End Only" end lies on the end line and records half the spacing; the
// working corners stay at the corners, so that the commons begin one spacing in.
void zt_full_detail::lay_end_line_truss(const double* start, const double* end) {
  truss_spacing = job_number(2) * units_per_mm * 0.5;
  set_toe_text(end_pitch, 1);
  copy_point(start, truss_start);
  copy_point(end, truss_end);
  place_layout_truss(truss_kind::standard, "Std", end_pitch);
  mark_truss();
}

void zt_full_detail::lay_left_end_truss() { lay_end_line_truss(roof_corner_b, roof_corner_a); }

void zt_full_detail::lay_right_end_truss() { lay_end_line_truss(roof_corner_d, roof_corner_c); }

// ---- commons laid from the working corners

void zt_full_detail::lay_left_common(double pitch) {
  set_truss_from(corner_copy_a, corner_copy_b, roof_corner_b, roof_corner_c, truss_spacing);
  place_layout_truss(truss_kind::standard, "Std", pitch);
  mark_truss();
  keep_truss_ends(corner_copy_a, corner_copy_b);
}

void zt_full_detail::lay_right_common(double pitch) {
  set_truss_from(corner_copy_c, corner_copy_d, roof_corner_c, roof_corner_b, truss_spacing);
  place_layout_truss(truss_kind::standard, "Std", pitch);
  mark_truss();
  keep_truss_ends(corner_copy_c, corner_copy_d);
}

// ---- the end-fitting steps of the evenly spaced commons

void zt_full_detail::even_bays() {
  const double gap = sds_distance(corner_copy_b, corner_copy_c);
  const int n = bays_in(gap, truss_spacing);
  if (n > 0) truss_spacing = gap / n;
}

// A hip end whose next common would still stand under the hips gets a common where the end face
// reaches the ridge height of the main roof.
void zt_full_detail::lay_hip_ridge_truss(const double* corner, const double* other, const double* from,
                                         const double* to, double* at_end, double* at_start) {
  sds_point t;
  move_along(at_end, from, to, truss_spacing, t);
  if (!(sds_distance(corner, t) < half_span)) return;
  set_truss_from(corner, other, from, to, half_span * tan_deg(end_pitch) / tan_deg(entered_pitch));
  place_layout_truss(truss_kind::standard, "Std", end_pitch);
  mark_truss();
  keep_truss_ends(at_end, at_start);
  even_bays();
}

void zt_full_detail::lay_left_hip_ridge_truss() {
  if (left_end_code == "H")
    lay_hip_ridge_truss(roof_corner_a, roof_corner_b, roof_corner_b, roof_corner_c, corner_copy_a, corner_copy_b);
}

void zt_full_detail::lay_right_hip_ridge_truss() {
  if (right_end_code == "H")
    lay_hip_ridge_truss(roof_corner_c, roof_corner_d, roof_corner_c, roof_corner_b, corner_copy_c, corner_copy_d);
}

void zt_full_detail::lay_dropped_saddle_end_truss() {
  if (right_end_code != "DR" ||
      !(sds_distance(roof_corner_b, roof_corner_c) < sds_distance(corner_copy_c, roof_corner_b)))
    return;
  const double t = system_number(1) * units_per_mm;
  move_along(roof_corner_d, roof_corner_d, roof_corner_a, t, corner_copy_d);
  move_along(roof_corner_c, roof_corner_d, roof_corner_a, t, corner_copy_c);
  copy_point(corner_copy_c, truss_start);
  copy_point(corner_copy_d, truss_end);
  even_bays();
  place_layout_truss(truss_kind::standard, "Std", end_pitch);
  mark_truss();
}

// ---- commons in pairs from both ends

// The cycles of pairs: one while i < n / 2 (i from 1), n the bays of the gap.
int zt_full_detail::pair_cycles() const {
  const double n = bays_in(sds_distance(corner_copy_b, corner_copy_c), truss_spacing);
  int cycles = 0;
  if (n / 2 > 1)
    while (cycles + 1 < n / 2) ++cycles;
  return cycles;
}

void zt_full_detail::lay_commons_from_both_ends() {
  const double gap = sds_distance(corner_copy_b, corner_copy_c);
  if (spacing_flag(0) != '1' || !(2 * truss_spacing + 3 * system_offset_30 < gap) ||
      one_of(left_end_code, {"A", "DO", "L", "GF", "O", "TR"}))
    return;
  truss_spacing = job_number(2) * units_per_mm;
  if (!spacing_set(truss_spacing, 2, "Truss Spacing")) return;
  set_toe_text(end_pitch, 1);
  for (int i = pair_cycles(); i > 0; --i) {
    lay_left_common(end_pitch);
    lay_right_common(end_pitch);
  }
}

void zt_full_detail::lay_middle_common_truss() {
  truss_spacing = job_number(2) * units_per_mm;
  const double gap = sds_distance(corner_copy_b, corner_copy_c);
  if (spacing_flag(0) != '1' || one_of(left_end_code, {"O", "DO", "A", "GF", "L"}) ||
      !(gap > 2 * system_offset_30 + truss_spacing))
    return;
  truss_spacing = gap / 2;
  set_toe_text(end_pitch, 1);
  set_truss_from(corner_copy_a, corner_copy_b, roof_corner_b, roof_corner_c, gap / 2);
  place_layout_truss(truss_kind::standard, "Std", end_pitch);
  mark_truss();
}

// ---- tapered ridges

void zt_full_detail::lay_tapered_commons_equally(double p1, double p2) {
  truss_spacing = job_number(2) * units_per_mm;
  const double gap = sds_distance(corner_copy_b, corner_copy_c);
  if (spacing_flag(0) != '0' || !(gap > truss_spacing) || !spacing_set(truss_spacing, 2, "Truss Spacing")) return;
  const int n = bays_in(gap, truss_spacing);
  const double step = (p1 - p2) / n;
  truss_spacing = gap / n;
  for (int i = 1; i < n; ++i) {
    const double p = p1 - i * step;
    set_toe_text(p, 1);
    lay_left_common(p);
  }
}

// Each common of a pair at the pitch the roof has at its end on side a-d.
void zt_full_detail::lay_tapered_commons_from_both_ends(double p1, double p2) {
  if (spacing_flag(0) != '1') return;
  truss_spacing = job_number(2) * units_per_mm;
  if (!spacing_set(truss_spacing, 2, "Truss Spacing")) return;
  for (int i = pair_cycles(); i > 0; --i) {
    sds_point at;
    move_along(corner_copy_a, roof_corner_b, roof_corner_c, truss_spacing, at);
    double p = pitch_along_roof(p1, p2, at);
    set_toe_text(p, 1);
    lay_left_common(p);
    move_along(corner_copy_d, roof_corner_c, roof_corner_b, truss_spacing, at);
    p = pitch_along_roof(p1, p2, at);
    set_toe_text(p, 1);
    lay_right_common(p);
  }
}

// ---- gable trusses shortened at a gable frame

namespace {

// Shortens the start (10, "L") or the end (11, "R") of the line by the frame's cut-back.
void shorten_line_end(zt_full_detail& l, const sds_name line, bool start, const std::string& gshort) {
  sds_point s, e;
  if (get_member_end_points(line, s, e) != RTNORM) return;
  const double* at = start ? s : e;
  const double* other = start ? e : s;
  set_xdata_text(line, "gshort", gshort + (start ? "L" : "R"));
  l.erase_eave_at(at);
  sds_point moved;
  move_along(at, at, other, l.units_per_mm * l.system_number(6) / std::sin(degrees_to_radians(l.end_pitch)), moved);
  set_entity_point(line, moved, start ? 10 : 11);
  set_xdata_point(line, start ? "zt_p1" : "zt_p2", moved);
}

bool holds(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// Which end of a gable truss lies strictly nearer the frame's diagonal: -1 the start, 1 the end,
// 0 for neither or a line without its span points.
int nearer_end(const sds_name line, const sds_point x) {
  sds_point p1, p2;
  if (!get_xdata_point(line, p1, 1011, "zt_p1") || !get_xdata_point(line, p2, 1011, "zt_p2")) return 0;
  const double d1 = sds_distance(p1, x), d2 = sds_distance(p2, x);
  return d1 < d2 ? -1 : d2 < d1 ? 1 : 0;
}

}  // namespace

void zt_full_detail::shorten_half_gable_start(const sds_name line, const std::string& type, const std::string& gshort) {
  if (holds(type, "HALF") && !holds(gshort, "L")) shorten_line_end(*this, line, true, gshort);
}

void zt_full_detail::shorten_gable_start(const sds_name line, const sds_point x, const std::string& type,
                                         const std::string& gshort) {
  if (!holds(type, "HALF") && nearer_end(line, x) < 0 && !holds(gshort, "L"))
    shorten_line_end(*this, line, true, gshort);
}

void zt_full_detail::shorten_gable_end(const sds_name line, const sds_point x, const std::string& type,
                                       const std::string& gshort) {
  if (!holds(type, "HALF") && nearer_end(line, x) > 0 && !holds(gshort, "R"))
    shorten_line_end(*this, line, false, gshort);
}
