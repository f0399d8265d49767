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

// Both points of the truss moved `t` along from -> to.
void step_truss(zt_layout_state& l, const double* from, const double* to, double t) {
  move_along(l.truss_start, from, to, t, l.truss_start);
  move_along(l.truss_end, from, to, t, l.truss_end);
}

}  // namespace

// ---- the full roof: truncated runs

// What the runs of the two ends differ in: the end's corner on d-a (truss_end's side) and on b-c, the
// direction in from the end line, the run direction and the working corners of the end.
struct zt_full_detail::truncated_end {
  const double *corner, *other, *inward, *run_from, *run_to;
  double *at_end, *at_start;
};

zt_full_detail::truncated_end zt_full_detail::truncated_end_of(bool left) {
  if (left)
    return {roof_corner_a, roof_corner_b, roof_corner_d, roof_corner_b, roof_corner_c, corner_copy_a, corner_copy_b};
  return {roof_corner_c, roof_corner_d, roof_corner_b, roof_corner_c, roof_corner_b, corner_copy_c, corner_copy_d};
}

// The first truss job field 3 in, then the truncated spacing, while the distance from the end line
// and the margin stay short of the limit. A hip end's run records its first station and moves the
// working corners even when it lays nothing; a dutch end's run neither.
void zt_full_detail::place_truncated_trusses(const truncated_end& end, double limit, double margin, bool hip_end,
                                             double spacing_length, bool toe_each) {
  truss_spacing = job_number(3) * units_per_mm;
  set_truss_from(end.corner, end.other, end.corner, end.inward, truss_spacing);
  if (hip_end) keep_truss_ends(end.at_end, end.at_start);
  if (!spacing_set(job_number(4) * units_per_mm, 4, "Trunc Truss")) return;
  if (!toe_each) set_toe_text(end_pitch, 1);
  int counter = 0;
  while (short_of(sds_distance(end.corner, truss_end) + margin, limit)) {
    if (toe_each) set_toe_text(end_pitch, 1);
    set_saddle_truss_height(end.corner, truss_end);
    run_angle = sds_angle(end.run_from, end.run_to);
    place_layout_truss(truss_kind::truncated, "Trunc", end_pitch);
    if (hip_end) mark_first_station(counter);
    mark_truss();
    keep_truss_ends(end.at_end, end.at_start);
    if (!truncated_spacing(spacing_length, counter)) return;
    step_truss(*this, end.corner, end.inward, truss_spacing);
  }
}

void zt_full_detail::place_truncated_run_left() {
  const double limit = left_end_code == "L" ? roof_length : std::min(roof_length - system_offset_2, apex_distance());
  place_truncated_trusses(truncated_end_of(true), limit, system_offset_30, true, limit, true);
}

void zt_full_detail::place_truncated_run_right() {
  const double limit = std::min(roof_length - system_offset_2, apex_distance());
  place_truncated_trusses(truncated_end_of(false), limit, system_offset_30, true, limit, true);
}

// Short of the dutch truss, by a margin of 5 drawing units.
void zt_full_detail::place_dutch_truncated_run_left() {
  place_truncated_trusses(truncated_end_of(true), dutch_setback - 1.5 * system_offset_30, 5, false, dutch_setback,
                          false);
}

void zt_full_detail::place_dutch_truncated_run_right() {
  place_truncated_trusses(truncated_end_of(false), dutch_setback - 1.5 * system_offset_30, 5, false, dutch_setback,
                          true);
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

// What the two saddle ends differ in: the corner the truss starts from and the one it ends from (both
// sides run in from the start corner), the run direction, the far corner the girder's height is
// measured from, the other end's code and the end's working corners; the right end's standard or
// truncated truss is kept clear of eaves too.
struct zt_full_detail::saddle_end {
  const double *start_corner, *end_corner, *inward, *run_from, *run_to, *far;
  const std::string& other_code;
  bool no_eave_cross;
  double *at_end, *at_start;
};

zt_full_detail::saddle_end zt_full_detail::saddle_end_of(bool left) {
  if (left)
    return {roof_corner_a, roof_corner_b,  roof_corner_d, roof_corner_b, roof_corner_c,
            roof_corner_d, right_end_code, false,         corner_copy_b, corner_copy_a};
  return {roof_corner_d, roof_corner_c, roof_corner_a, roof_corner_c, roof_corner_b,
          roof_corner_a, left_end_code, true,          corner_copy_c, corner_copy_d};
}

// A supported end: a standard truss 100 mm in, truncated when the other end is a hip and the face of
// this end stays below the ridge there.
void zt_full_detail::place_saddle_end_truss(const saddle_end& end) {
  const double w = 100 * units_per_mm;
  set_truss_from(end.end_corner, end.start_corner, end.start_corner, end.inward, w);
  truss_spacing = job_number(2) * units_per_mm;
  set_toe_text(end_pitch, 1);
  run_angle = sds_angle(end.run_from, end.run_to);
  truss_height = (sds_distance(roof_corner_b, roof_corner_c) - system_offset_2 - w) * tan_deg(entered_pitch);
  if (end.other_code == "H" && truss_height < tan_deg(end_pitch) * half_span)
    place_layout_truss(truss_kind::truncated, "Trunc", end_pitch);
  else
    place_layout_truss(truss_kind::standard, "Std", end_pitch);
  if (end.no_eave_cross) set_xdata_text(last_truss, "zt_nocross", "1");
  mark_truss();
}

// An unsupported end: the girder system field 8 in, which carries the saddles and which no eave line
// crosses; the commons start from it.
void zt_full_detail::place_saddle_end_girder(const saddle_end& end) {
  const double g = system_number(8) * units_per_mm;
  set_truss_from(end.end_corner, end.start_corner, end.start_corner, end.inward, g);
  truss_spacing = job_number(2) * units_per_mm;
  set_toe_text(end_pitch, 1);
  run_angle = sds_angle(end.run_from, end.run_to);
  sds_point q;
  move_along(end.start_corner, end.start_corner, end.inward, g + system_offset_2, q);
  set_saddle_truss_height(end.far, q);
  if (end.other_code == "H" && truss_height < tan_deg(end_pitch) * half_span)
    place_layout_truss(truss_kind::truncated_girder, "Truncgirder", end_pitch);
  else
    place_layout_truss(truss_kind::girder, "Girder", end_pitch);
  set_xdata_text(last_truss, "zt_nocross", "1");
  keep_truss_ends(end.at_end, end.at_start);
  mark_truss();
}

void zt_full_detail::place_saddle_end_truss_left() {
  if (left_end_supported) place_saddle_end_truss(saddle_end_of(true));
}

void zt_full_detail::place_saddle_end_truss_right() {
  if (right_end_supported) place_saddle_end_truss(saddle_end_of(false));
}

void zt_full_detail::place_saddle_end_girder_left() {
  if (!left_end_supported) place_saddle_end_girder(saddle_end_of(true));
}

void zt_full_detail::place_saddle_end_girder_right() {
  if (!right_end_supported) place_saddle_end_girder(saddle_end_of(false));
}

// ---- the half roof

// The half roof's truncated trusses of an end, each from b-c to a-d, the first job field 3 in and
// the next job field 4 on, while short of the limit. A hip end's run records its first station,
// keeps the spacing of the next and moves the working corners before it lays one; a dutch end's
// records the first spacing with every truss.
void zt_half_detail::place_half_truncated_trusses(bool first_end, double limit, bool hip_end) {
  const double* ad = first_end ? roof_corner_a : roof_corner_d;
  const double* bc = first_end ? roof_corner_b : roof_corner_c;
  const double* inward = first_end ? roof_corner_d : roof_corner_a;
  double* at_ad = first_end ? corner_copy_a : corner_copy_d;
  double* at_bc = first_end ? corner_copy_b : corner_copy_c;
  const double next = job_number(4) * units_per_mm;
  truss_spacing = job_number(3) * units_per_mm;
  if (hip_end) {
    set_truss_from(ad, bc, ad, inward, truss_spacing);
    keep_truss_ends(at_ad, at_bc);
  }
  if (!spacing_set(next, 4, "Trunc Truss")) return;
  int k = 0;
  for (double at = truss_spacing; short_of(at, limit); at += next, ++k) {
    set_truss_from(ad, bc, ad, inward, at);
    set_toe_text(end_pitch, 1);
    set_saddle_truss_height(ad, truss_end);
    run_angle = first_end ? sds_angle(roof_corner_b, roof_corner_c) : sds_angle(roof_corner_c, roof_corner_b);
    place_half_layout_truss(truss_kind::truncated, "Halftrunc");
    if (hip_end) mark_first_station(k);
    place_half_truss_marker(truss_start, "Truss");
    keep_truss_ends(at_ad, at_bc);
    if (hip_end) truss_spacing = next;
  }
}

void zt_half_detail::place_half_truncated_run_first() {
  place_half_truncated_trusses(true, half_truncated_limit(), true);
}

void zt_half_detail::place_half_truncated_run_second() {
  place_half_truncated_trusses(false, half_truncated_limit(), true);
}

double zt_half_detail::half_truncated_limit() const {
  return std::min(span, roof_length) - (1.5 * system_offset_30 + system_offset_2);
}

void zt_half_detail::place_half_dutch_truncated_run_first() {
  place_half_truncated_trusses(true, dutch_setback - 1.5 * system_offset_30, false);
}

void zt_half_detail::place_half_dutch_truncated_run_second() {
  place_half_truncated_trusses(false, dutch_setback - 1.5 * system_offset_30, false);
}

// The half girder (or the half truss of a supported end) system field 8 inside the end line, from
// b-c to a-d, kept clear of eaves; truncated when the other end is a hip and its height there stays
// below the half truss's.
void zt_half_detail::place_half_saddle_end_truss(bool first_end) {
  const double g = system_number(8) * units_per_mm;
  if (first_end)
    set_truss_from(roof_corner_a, roof_corner_b, roof_corner_a, roof_corner_d, g);
  else
    set_truss_from(roof_corner_d, roof_corner_c, roof_corner_d, roof_corner_a, g);
  truss_spacing = job_number(2) * units_per_mm;
  set_toe_text(end_pitch, 1);
  run_angle = first_end ? sds_angle(roof_corner_b, roof_corner_c) : sds_angle(roof_corner_c, roof_corner_b);
  const double h = sds_distance(truss_start, truss_end) * 0.5 * tan_deg(end_pitch);
  truss_height = (sds_distance(roof_corner_b, roof_corner_c) - system_offset_2) * tan_deg(end_pitch);
  const bool truncated = (first_end ? second_end_code : first_end_code) == "H" && truss_height < h;
  if (first_end ? left_end_supported : right_end_supported)
    place_half_layout_truss(truncated ? truss_kind::truncated : truss_kind::standard, truncated ? "Halftrunc" : "Half");
  else
    place_half_layout_truss(truncated ? truss_kind::truncated_girder : truss_kind::girder,
                            truncated ? "Halftruncgirder" : "Halfgirder");
  set_xdata_text(last_truss, "zt_nocross", "1");
  place_half_truss_marker(truss_start, "Truss");
}

void zt_half_detail::place_half_saddle_end_girder_first() { place_half_saddle_end_truss(true); }

void zt_half_detail::place_half_saddle_end_girder_second() { place_half_saddle_end_truss(false); }
