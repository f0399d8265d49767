// Truncated trusses and girders. Under a hip or dutch end the trusses nearest the end line cannot
// reach the ridge: truncated trusses stepped in from the end line, their cut height following the
// end face, and the running corners moved onto the last so that the commons start there. A saddle
// end gets a standard or truncated truss just inside its end line when support lines lie under it,
// else a girder carrying the saddles. Both layouts: the half roof's trusses run across its whole
// width.
#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "common/data_records.h"
#include "common/geometry/member_geometry.h"
#include "common/text/text_functions.h"
#include "truss/layout/zt_full_detail.h"
#include "truss/layout/zt_half_detail.h"
#include "truss/plan/plan_helpers.h"

using namespace zelttruss;

namespace {

using resbuf_owner = std::unique_ptr<sds_resbuf, int (*)(sds_resbuf*)>;

double tan_deg(double degrees) { return std::tan(degrees_to_radians(degrees)); }

// Both points of the truss moved `t` along from -> to.
void step_truss(zt_layout_state& l, const double* from, const double* to, double t) {
  move_along(l.truss_start, from, to, t, l.truss_start);
  move_along(l.truss_end, from, to, t, l.truss_end);
}

}  // namespace

// ---- the full roof: truncated runs

void zt_full_detail::place_truncated_run_left() {
  const double* a = roof_corner_a;
  const double* d = roof_corner_d;
  const double c = system_offset_30;
  truss_spacing = job_number(3) * units_per_mm;
  const double limit = left_end_code == "L" ? roof_length : std::min(roof_length - system_offset_2, apex_distance());
  move_along(a, a, d, truss_spacing, truss_end);
  move_along(roof_corner_b, a, d, truss_spacing, truss_start);
  copy_point(truss_end, corner_copy_a);
  copy_point(truss_start, corner_copy_b);
  if (!spacing_set(job_number(4) * units_per_mm, 4, "Trunc Truss")) return;
  int counter = 0;
  while (short_of(sds_distance(a, truss_end) + c, limit)) {
    set_toe_text(end_pitch, 1);
    set_saddle_truss_height(a, truss_end);
    run_angle = sds_angle(roof_corner_b, roof_corner_c);
    place_layout_truss(truss_kind::truncated, "Trunc", end_pitch);
    mark_first_station(counter);
    mark_truss();
    copy_point(truss_end, corner_copy_a);
    copy_point(truss_start, corner_copy_b);
    if (!truncated_spacing(limit, counter)) return;
    step_truss(*this, a, d, truss_spacing);
  }
}

void zt_full_detail::place_truncated_run_right() {
  const double* c = roof_corner_c;
  const double* b = roof_corner_b;
  truss_spacing = job_number(3) * units_per_mm;
  const double limit = std::min(roof_length - system_offset_2, apex_distance());
  move_along(c, c, b, truss_spacing, truss_end);
  move_along(roof_corner_d, c, b, truss_spacing, truss_start);
  copy_point(truss_end, corner_copy_c);
  copy_point(truss_start, corner_copy_d);
  if (!spacing_set(job_number(4) * units_per_mm, 4, "Trunc Truss")) return;
  int counter = 0;
  while (short_of(sds_distance(c, truss_end) + system_offset_30, limit)) {
    set_toe_text(end_pitch, 1);
    set_saddle_truss_height(c, truss_end);
    run_angle = sds_angle(c, b);
    place_layout_truss(truss_kind::truncated, "Trunc", end_pitch);
    mark_first_station(counter);
    mark_truss();
    copy_point(truss_end, corner_copy_c);
    copy_point(truss_start, corner_copy_d);
    if (!truncated_spacing(limit, counter)) return;
    step_truss(*this, c, b, truss_spacing);
  }
}

void zt_full_detail::place_dutch_truncated_run_left() {
  const double* a = roof_corner_a;
  const double* d = roof_corner_d;
  truss_spacing = job_number(3) * units_per_mm;
  const double limit = dutch_setback - 1.5 * system_offset_30;
  move_along(a, a, d, truss_spacing, truss_end);
  move_along(roof_corner_b, a, d, truss_spacing, truss_start);
  if (!spacing_set(job_number(4) * units_per_mm, 4, "Trunc Truss")) return;
  int counter = 0;
  set_toe_text(end_pitch, 1);
  while (short_of(sds_distance(a, truss_end) + 5, limit)) {
    set_saddle_truss_height(a, truss_end);
    run_angle = sds_angle(roof_corner_b, roof_corner_c);
    place_layout_truss(truss_kind::truncated, "Trunc", end_pitch);
    mark_truss();
    copy_point(truss_end, corner_copy_a);
    copy_point(truss_start, corner_copy_b);
    if (!truncated_spacing(dutch_setback, counter)) return;
    step_truss(*this, a, d, truss_spacing);
  }
}

void zt_full_detail::place_dutch_truncated_run_right() {
  const double* c = roof_corner_c;
  const double* b = roof_corner_b;
  truss_spacing = job_number(3) * units_per_mm;
  const double limit = dutch_setback - 1.5 * system_offset_30;
  move_along(c, c, b, truss_spacing, truss_end);
  move_along(roof_corner_d, c, b, truss_spacing, truss_start);
  if (!spacing_set(job_number(4) * units_per_mm, 4, "Trunc Truss")) return;
  int counter = 0;
  while (short_of(sds_distance(c, truss_end) + 5, limit)) {
    set_toe_text(end_pitch, 1);
    set_saddle_truss_height(c, truss_end);
    run_angle = sds_angle(c, b);
    place_layout_truss(truss_kind::truncated, "Trunc", end_pitch);
    mark_truss();
    copy_point(truss_end, corner_copy_c);
    copy_point(truss_start, corner_copy_d);
    if (!truncated_spacing(dutch_setback, counter)) return;
    step_truss(*this, c, b, truss_spacing);
  }
}

void zt_full_detail::place_long_hip_far_truncated() {
  const double* c = roof_corner_c;
  const double* d = roof_corner_d;
  truss_spacing = job_number(4) * units_per_mm;
  copy_point(c, truss_start);
  copy_point(d, truss_end);
  sds_point m, w1, w2;
  mid_point(c, d, m);
  sds_polar(m, sds_angle(c, d) + std::numbers::pi / 2, 100 * units_per_mm, w1);
  sds_polar(m, sds_angle(c, d) + 3 * std::numbers::pi / 2, 100 * units_per_mm, w2);
  owned_selection standing;
  if (standing.select("C", "LINE", "zt_trunc", w1, w2) == RTNORM) return;
  set_toe_text(end_pitch, 1);
  sds_point q;
  move_along(truss_end, d, roof_corner_a, system_offset_30, q);
  set_saddle_truss_height(roof_corner_a, q);
  run_angle = sds_angle(roof_corner_b, c);
  place_layout_truss(truss_kind::truncated, "Trunc", end_pitch);
  mark_truss();
}

// ---- the full roof: the end truss of a saddle end

namespace {

double ridge_height(const zt_full_detail& l) { return tan_deg(l.end_pitch) * l.half_span; }

}  // namespace

void zt_full_detail::place_saddle_end_truss_left() {
  if (!left_end_supported) return;
  const double w = 100 * units_per_mm;
  move_along(roof_corner_a, roof_corner_a, roof_corner_d, w, truss_start);
  move_along(roof_corner_b, roof_corner_a, roof_corner_d, w, truss_end);
  truss_spacing = job_number(2) * units_per_mm;
  set_toe_text(end_pitch, 1);
  run_angle = sds_angle(roof_corner_b, roof_corner_c);
  truss_height = (sds_distance(roof_corner_b, roof_corner_c) - system_offset_2 - w) * tan_deg(entered_pitch);
  if (right_end_code == "H" && truss_height < ridge_height(*this))
    place_layout_truss(truss_kind::truncated, "Trunc", end_pitch);
  else
    place_layout_truss(truss_kind::standard, "Std", end_pitch);
  mark_truss();
}

void zt_full_detail::place_saddle_end_truss_right() {
  if (!right_end_supported) return;
  const double w = 100 * units_per_mm;
  move_along(roof_corner_c, roof_corner_d, roof_corner_a, w, truss_end);
  move_along(roof_corner_d, roof_corner_d, roof_corner_a, w, truss_start);
  truss_spacing = job_number(2) * units_per_mm;
  set_toe_text(end_pitch, 1);
  run_angle = sds_angle(roof_corner_c, roof_corner_b);
  truss_height = (sds_distance(roof_corner_b, roof_corner_c) - system_offset_2 - w) * tan_deg(entered_pitch);
  if (left_end_code == "H" && truss_height < ridge_height(*this))
    place_layout_truss(truss_kind::truncated, "Trunc", end_pitch);
  else
    place_layout_truss(truss_kind::standard, "Std", end_pitch);
  set_xdata_text(last_truss, "zt_nocross", "1");
  mark_truss();
}

void zt_full_detail::place_saddle_end_girder_left() {
  if (left_end_supported) return;
  const double g = system_number(8) * units_per_mm;
  move_along(roof_corner_a, roof_corner_a, roof_corner_d, g, truss_start);
  move_along(roof_corner_b, roof_corner_a, roof_corner_d, g, truss_end);
  truss_spacing = job_number(2) * units_per_mm;
  set_toe_text(end_pitch, 1);
  run_angle = sds_angle(roof_corner_b, roof_corner_c);
  sds_point q;
  move_along(roof_corner_a, roof_corner_a, roof_corner_d, g + system_offset_2, q);
  set_saddle_truss_height(roof_corner_d, q);
  if (right_end_code == "H" && truss_height < ridge_height(*this))
    place_layout_truss(truss_kind::truncated_girder, "Truncgirder", end_pitch);
  else
    place_layout_truss(truss_kind::girder, "Girder", end_pitch);
  set_xdata_text(last_truss, "zt_nocross", "1");
  copy_point(truss_start, corner_copy_a);
  copy_point(truss_end, corner_copy_b);
  mark_truss();
}

void zt_full_detail::place_saddle_end_girder_right() {
  if (right_end_supported) return;
  const double g = system_number(8) * units_per_mm;
  move_along(roof_corner_d, roof_corner_d, roof_corner_a, g, truss_start);
  move_along(roof_corner_c, roof_corner_d, roof_corner_a, g, truss_end);
  truss_spacing = job_number(2) * units_per_mm;
  set_toe_text(end_pitch, 1);
  run_angle = sds_angle(roof_corner_c, roof_corner_b);
  sds_point q;
  move_along(roof_corner_d, roof_corner_d, roof_corner_a, g + system_offset_2, q);
  set_saddle_truss_height(roof_corner_a, q);
  if (left_end_code == "H" && truss_height < ridge_height(*this))
    place_layout_truss(truss_kind::truncated_girder, "Truncgirder", end_pitch);
  else
    place_layout_truss(truss_kind::girder, "Girder", end_pitch);
  set_xdata_text(last_truss, "zt_nocross", "1");
  mark_truss();
  copy_point(truss_end, corner_copy_c);
  copy_point(truss_start, corner_copy_d);
}

// ---- the half roof

void zt_half_detail::place_half_truncated_run_first() {
  const double* a = roof_corner_a;
  const double* d = roof_corner_d;
  truss_spacing = job_number(3) * units_per_mm;
  const double limit = std::min(span, roof_length) - (1.5 * system_offset_30 + system_offset_2);
  move_along(a, a, d, truss_spacing, truss_end);
  move_along(roof_corner_b, a, d, truss_spacing, truss_start);
  copy_point(truss_end, corner_copy_a);
  copy_point(truss_start, corner_copy_b);
  const double next = job_number(4) * units_per_mm;
  if (!spacing_set(next, 4, "Trunc Truss")) return;
  for (int k = 0; short_of(sds_distance(a, truss_end), limit); ++k) {
    set_toe_text(end_pitch, 1);
    set_saddle_truss_height(a, truss_end);
    run_angle = sds_angle(roof_corner_b, roof_corner_c);
    place_half_layout_truss(truss_kind::truncated, "Halftrunc");
    mark_first_station(k);
    place_half_truss_marker(truss_start, "Truss");
    copy_point(truss_end, corner_copy_a);
    copy_point(truss_start, corner_copy_b);
    truss_spacing = next;
    step_truss(*this, a, d, truss_spacing);
  }
}

void zt_half_detail::place_half_truncated_run_second() {
  const double* c = roof_corner_c;
  const double* b = roof_corner_b;
  truss_spacing = job_number(3) * units_per_mm;
  const double limit = std::min(span, roof_length) - (1.5 * system_offset_30 + system_offset_2);
  move_along(c, c, b, truss_spacing, truss_start);
  move_along(roof_corner_d, c, b, truss_spacing, truss_end);
  copy_point(truss_start, corner_copy_c);
  copy_point(truss_end, corner_copy_d);
  const double next = job_number(4) * units_per_mm;
  if (!spacing_set(next, 4, "Trunc Truss")) return;
  for (int k = 0; short_of(sds_distance(c, truss_start), limit); ++k) {
    set_toe_text(end_pitch, 1);
    set_saddle_truss_height(roof_corner_d, truss_end);
    run_angle = sds_angle(c, b);
    place_half_layout_truss(truss_kind::truncated, "Halftrunc");
    mark_first_station(k);
    place_half_truss_marker(truss_start, "Truss");
    copy_point(truss_start, corner_copy_c);
    copy_point(truss_end, corner_copy_d);
    truss_spacing = next;
    step_truss(*this, c, b, truss_spacing);
  }
}

void zt_half_detail::place_half_dutch_truncated_run_first() {
  const double* a = roof_corner_a;
  const double* d = roof_corner_d;
  const double limit = dutch_setback - 1.5 * system_offset_30;
  const double next = job_number(4) * units_per_mm;
  truss_spacing = job_number(3) * units_per_mm;
  if (!spacing_set(next, 4, "Trunc Truss")) return;
  for (double at = truss_spacing; short_of(at, limit); at += next) {
    move_along(a, a, d, at, truss_end);
    move_along(roof_corner_b, a, d, at, truss_start);
    set_toe_text(end_pitch, 1);
    set_saddle_truss_height(a, truss_end);
    run_angle = sds_angle(roof_corner_b, roof_corner_c);
    place_half_layout_truss(truss_kind::truncated, "Halftrunc");
    place_half_truss_marker(truss_start, "Truss");
    copy_point(truss_end, corner_copy_a);
    copy_point(truss_start, corner_copy_b);
  }
}

void zt_half_detail::place_half_dutch_truncated_run_second() {
  const double* c = roof_corner_c;
  const double* b = roof_corner_b;
  const double limit = dutch_setback - 1.5 * system_offset_30;
  const double next = job_number(4) * units_per_mm;
  truss_spacing = job_number(3) * units_per_mm;
  if (!spacing_set(next, 4, "Trunc Truss")) return;
  for (double at = truss_spacing; short_of(at, limit); at += next) {
    move_along(c, c, b, at, truss_start);
    move_along(roof_corner_d, c, b, at, truss_end);
    set_toe_text(end_pitch, 1);
    set_saddle_truss_height(c, truss_start);
    run_angle = sds_angle(c, b);
    place_half_layout_truss(truss_kind::truncated, "Halftrunc");
    place_half_truss_marker(truss_start, "Truss");
    copy_point(truss_start, corner_copy_c);
    copy_point(truss_end, corner_copy_d);
  }
}

namespace {

// The half girder (or half truss of a supported end) g inside the end line, the first end's from b
// to a's side, the second's from c to d's side.
void place_half_saddle_end_truss(zt_half_detail& l, bool supported, const std::string& other_code) {
  const double h = sds_distance(l.truss_start, l.truss_end) * 0.5 * tan_deg(l.end_pitch);
  l.truss_height = (sds_distance(l.roof_corner_b, l.roof_corner_c) - l.system_offset_2) * tan_deg(l.end_pitch);
  const bool truncated = other_code == "H" && l.truss_height < h;
  if (supported)
    l.place_half_layout_truss(truncated ? truss_kind::truncated : truss_kind::standard,
                              truncated ? "Halftrunc" : "Half");
  else
    l.place_half_layout_truss(truncated ? truss_kind::truncated_girder : truss_kind::girder,
                              truncated ? "Halftruncgirder" : "Halfgirder");
  set_xdata_text(l.last_truss, "zt_nocross", "1");
  l.place_half_truss_marker(l.truss_start, "Truss");
}

}  // namespace

void zt_half_detail::place_half_saddle_end_girder_first() {
  const double g = system_number(8) * units_per_mm;
  move_along(roof_corner_a, roof_corner_a, roof_corner_d, g, truss_end);
  move_along(roof_corner_b, roof_corner_a, roof_corner_d, g, truss_start);
  truss_spacing = job_number(2) * units_per_mm;
  set_toe_text(end_pitch, 1);
  run_angle = sds_angle(roof_corner_b, roof_corner_c);
  place_half_saddle_end_truss(*this, left_end_supported, second_end_code);
}

void zt_half_detail::place_half_saddle_end_girder_second() {
  const double g = system_number(8) * units_per_mm;
  move_along(roof_corner_c, roof_corner_d, roof_corner_a, g, truss_start);
  move_along(roof_corner_d, roof_corner_d, roof_corner_a, g, truss_end);
  truss_spacing = job_number(2) * units_per_mm;
  set_toe_text(end_pitch, 1);
  run_angle = sds_angle(roof_corner_c, roof_corner_b);
  place_half_saddle_end_truss(*this, right_end_supported, first_end_code);
}
