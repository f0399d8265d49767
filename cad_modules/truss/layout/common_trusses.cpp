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

namespace {

bool one_of(const std::string& code, std::initializer_list<const char*> codes) {
  for (const char* c : codes)
    if (code == c) return true;
  return false;
}

double tan_deg(double degrees) { return std::tan(degrees_to_radians(degrees)); }

}  // namespace

// ---- gable and truss-end trusses

void zt_full_detail::lay_left_gable_truss() {
  const double s = system_number(4) * units_per_mm;
  truss_spacing = job_number(2) * units_per_mm;
  move_along(roof_corner_a, roof_corner_a, roof_corner_d, s, truss_end);
  move_along(roof_corner_b, roof_corner_a, roof_corner_d, s, truss_start);
  set_toe_text(end_pitch, 1);
  place_layout_truss(truss_kind::gable, "Gable", end_pitch);
  mark_truss();
  copy_point(truss_start, corner_copy_b);
  copy_point(truss_end, corner_copy_a);
}

void zt_full_detail::lay_right_gable_truss() {
  const double s = system_number(4) * units_per_mm;
  truss_spacing = job_number(2) * units_per_mm;
  move_along(roof_corner_c, roof_corner_d, roof_corner_a, s, truss_end);
  move_along(roof_corner_d, roof_corner_d, roof_corner_a, s, truss_start);
  set_toe_text(end_pitch, 1);
  place_layout_truss(truss_kind::gable, "Gable", end_pitch);
  mark_truss();
  copy_point(truss_end, corner_copy_c);
  copy_point(truss_start, corner_copy_d);
}

void zt_full_detail::lay_left_end_truss() {
  truss_spacing = job_number(2) * units_per_mm * 0.5;
  set_toe_text(end_pitch, 1);
  copy_point(roof_corner_b, truss_start);
  copy_point(roof_corner_a, truss_end);
  place_layout_truss(truss_kind::standard, "Std", end_pitch);
  mark_truss();
}

void zt_full_detail::lay_right_end_truss() {
  truss_spacing = job_number(2) * units_per_mm * 0.5;
  set_toe_text(end_pitch, 1);
  copy_point(roof_corner_d, truss_start);
  copy_point(roof_corner_c, truss_end);
  place_layout_truss(truss_kind::standard, "Std", end_pitch);
  mark_truss();
}

// ---- the end-fitting steps of the evenly spaced commons

namespace {

// Bays of equal width over the gap between the working corners.
void even_bays(zt_full_detail& layout) {
  const double gap = sds_distance(layout.corner_copy_b, layout.corner_copy_c);
  const int n = bays_in(gap, layout.truss_spacing);
  if (n > 0) layout.truss_spacing = gap / n;
}

}  // namespace

void zt_full_detail::lay_left_hip_ridge_truss() {
  if (left_end_code != "H") return;
  sds_point t;
  move_along(corner_copy_a, roof_corner_b, roof_corner_c, truss_spacing, t);
  if (!(sds_distance(roof_corner_a, t) < half_span)) return;
  const double h = half_span * tan_deg(end_pitch) / tan_deg(entered_pitch);
  move_along(roof_corner_a, roof_corner_b, roof_corner_c, h, truss_end);
  move_along(roof_corner_b, roof_corner_b, roof_corner_c, h, truss_start);
  place_layout_truss(truss_kind::standard, "Std", end_pitch);
  mark_truss();
  copy_point(truss_end, corner_copy_a);
  copy_point(truss_start, corner_copy_b);
  even_bays(*this);
}

void zt_full_detail::lay_right_hip_ridge_truss() {
  if (right_end_code != "H") return;
  sds_point t;
  move_along(corner_copy_c, roof_corner_c, roof_corner_b, truss_spacing, t);
  if (!(sds_distance(roof_corner_c, t) < half_span)) return;
  const double h = half_span * tan_deg(end_pitch) / tan_deg(entered_pitch);
  move_along(roof_corner_c, roof_corner_c, roof_corner_b, h, truss_end);
  move_along(roof_corner_d, roof_corner_c, roof_corner_b, h, truss_start);
  place_layout_truss(truss_kind::standard, "Std", end_pitch);
  mark_truss();
  copy_point(truss_end, corner_copy_c);
  copy_point(truss_start, corner_copy_d);
  even_bays(*this);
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
  even_bays(*this);
  place_layout_truss(truss_kind::standard, "Std", end_pitch);
  mark_truss();
}

// ---- commons in pairs from both ends

namespace {

// One common a spacing in from each end's working corners, each moving them to itself; the pitch of
// each from `pitch_of` its end point on side a-d.
template <class Pitch>
void lay_pair(zt_full_detail& l, Pitch pitch_of) {
  move_along(l.corner_copy_a, l.roof_corner_b, l.roof_corner_c, l.truss_spacing, l.truss_end);
  move_along(l.corner_copy_b, l.roof_corner_b, l.roof_corner_c, l.truss_spacing, l.truss_start);
  double p = pitch_of(l.truss_end);
  l.set_toe_text(p, 1);
  l.place_layout_truss(truss_kind::standard, "Std", p);
  l.mark_truss();
  copy_point(l.truss_end, l.corner_copy_a);
  copy_point(l.truss_start, l.corner_copy_b);
  move_along(l.corner_copy_c, l.roof_corner_c, l.roof_corner_b, l.truss_spacing, l.truss_end);
  move_along(l.corner_copy_d, l.roof_corner_c, l.roof_corner_b, l.truss_spacing, l.truss_start);
  p = pitch_of(l.truss_start);
  l.set_toe_text(p, 1);
  l.place_layout_truss(truss_kind::standard, "Std", p);
  l.mark_truss();
  copy_point(l.truss_end, l.corner_copy_c);
  copy_point(l.truss_start, l.corner_copy_d);
}

// The number of cycles of pairs: one each while i < n / 2, n the bays of the gap.
int pair_cycles(const zt_full_detail& l) {
  const double n = bays_in(sds_distance(l.corner_copy_b, l.corner_copy_c), l.truss_spacing);
  int cycles = 0;
  if (n / 2 > 1)
    while (cycles + 1 < n / 2) ++cycles;
  return cycles;
}

}  // namespace

void zt_full_detail::lay_commons_from_both_ends() {
  const double gap = sds_distance(corner_copy_b, corner_copy_c);
  if (spacing_flag(0) != '1' || !(2 * truss_spacing + 3 * system_offset_30 < gap) ||
      one_of(left_end_code, {"A", "DO", "L", "GF", "O", "TR"}))
    return;
  truss_spacing = job_number(2) * units_per_mm;
  if (!spacing_set(truss_spacing, 2, "Truss Spacing")) return;
  const int cycles = pair_cycles(*this);
  for (int i = 0; i < cycles; ++i) lay_pair(*this, [this](const sds_point) { return end_pitch; });
}

void zt_full_detail::lay_middle_common_truss() {
  truss_spacing = job_number(2) * units_per_mm;
  const double gap = sds_distance(corner_copy_b, corner_copy_c);
  if (spacing_flag(0) != '1' || one_of(left_end_code, {"O", "DO", "A", "GF", "L"}) ||
      !(gap > 2 * system_offset_30 + truss_spacing))
    return;
  truss_spacing = gap / 2;
  set_toe_text(end_pitch, 1);
  move_along(corner_copy_a, roof_corner_b, roof_corner_c, gap / 2, truss_end);
  move_along(corner_copy_b, roof_corner_b, roof_corner_c, gap / 2, truss_start);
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
    move_along(corner_copy_a, roof_corner_b, roof_corner_c, truss_spacing, truss_end);
    move_along(corner_copy_b, roof_corner_b, roof_corner_c, truss_spacing, truss_start);
    const double p = p1 - i * step;
    set_toe_text(p, 1);
    place_layout_truss(truss_kind::standard, "Std", p);
    mark_truss();
    copy_point(truss_end, corner_copy_a);
    copy_point(truss_start, corner_copy_b);
  }
}

void zt_full_detail::lay_tapered_commons_from_both_ends(double p1, double p2) {
  if (spacing_flag(0) != '1') return;
  truss_spacing = job_number(2) * units_per_mm;
  if (!spacing_set(truss_spacing, 2, "Truss Spacing")) return;
  const int cycles = pair_cycles(*this);
  for (int i = 0; i < cycles; ++i) lay_pair(*this, [&](const sds_point x) { return pitch_along_roof(p1, p2, x); });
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
