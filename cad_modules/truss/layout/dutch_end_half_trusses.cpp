// The half trusses of a dutch end of construction "0": half girders on the two 45-degree hip lines
// up to the dutch setback at most, end and side half-jacks each as long as its distance from its
// corner (so that it meets the 45-degree line), and a centre half truss on the middle of the end
// line. The runs are those of the hip end's half trusses (hip_end_half_trusses.cpp).
#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "truss/layout/zt_full_detail.h"
#include "truss/plan/plan_helpers.h"

using namespace zelttruss;

namespace {

constexpr double kNoStop = std::numeric_limits<double>::infinity();

// V: "First Trunc", the roof's length and the setback, the least of them.
double dutch_cap(const zt_full_detail& l) {
  return std::min({l.job_number(3) * l.units_per_mm, l.roof_length, l.dutch_setback});
}

double dutch_side_stop(const zt_full_detail& l) {
  const double c5 = 5 * l.system_offset_30;
  return std::min(l.job_number(3) * l.units_per_mm - c5, l.dutch_setback - c5);
}

}  // namespace

void zt_full_detail::place_dutch_half_girders(bool left_end) {
  const double* p = left_end ? roof_corner_a : roof_corner_c;
  const double* q = left_end ? roof_corner_b : roof_corner_d;
  const double* along = left_end ? roof_corner_b : roof_corner_d;
  const double* far = left_end ? roof_corner_d : roof_corner_b;
  const double diagonal = 1 / std::cos(std::numbers::pi / 4);
  const double g = dutch_cap(*this) * diagonal;
  // The 45-degree hip lines meet half a span in from the end line, on its middle.
  sds_point middle, top;
  move_along(p, p, along, half_span, middle);
  move_along(middle, p, far, half_span, top);
  set_toe_text(hip_pitch, 1);
  const double* corners[2] = {p, q};
  const char* types[2] = {"HALFGIRDER", "RHHALFGIRDER"};
  const char* hands[2] = {left_end ? "RH" : "LH", left_end ? "LH" : "RH"};
  for (int i = 0; i < 2; ++i) {
    sds_point e;
    copy_point(corners[i], truss_start);
    move_along(corners[i], corners[i], top, g, truss_end);
    move_along(corners[i], corners[i], top, dutch_setback * diagonal, e);
    if (place_layout_truss(truss_kind::half, types[i], hip_pitch)) {
      set_xdata_text(last_truss, "zt_decrease", system_field(16));
      set_xdata_text(last_truss, "halfhip", hands[i]);
    }
    if (sds_distance(corners[i], e) > sds_distance(corners[i], truss_end)) place_eave_truss(truss_end, e);
    erase_vertical_support_at(truss_start);
  }
  end_pitch = job_number(7) / 1000;
}

void zt_full_detail::place_dutch_half_girders_left() { place_dutch_half_girders(true); }

void zt_full_detail::place_dutch_half_girders_right() { place_dutch_half_girders(false); }

// ---- end half-jacks: along the roof, min(V, d) long, an eave line on past "First Trunc"

void zt_full_detail::place_dutch_end_half_jacks_a() {
  place_half_jack_run({roof_corner_a, roof_corner_b, roof_corner_d, true, false, dutch_cap(*this),
                       half_span - 3 * system_offset_30, half_spacing::averaged_end, "HALF", "LH", "Truss_jack", "LH",
                       true, false, true, half_eave::to_dutch_cap});
}

void zt_full_detail::place_dutch_end_half_jacks_b() {
  place_half_jack_run({roof_corner_b, roof_corner_a, roof_corner_c, true, false, dutch_cap(*this),
                       half_span - 3 * system_offset_30, half_spacing::averaged_end, "RHHALF", "RH", "Truss_jack", "RH",
                       false, false, true, half_eave::to_dutch_cap});
}

void zt_full_detail::place_dutch_end_half_jacks_c() {
  place_half_jack_run({roof_corner_c, roof_corner_d, roof_corner_b, false, false, dutch_cap(*this),
                       half_span - 3 * system_offset_30, half_spacing::averaged_end, "HALF", "RH", "Truss_jack", "LH",
                       true, false, true, half_eave::to_dutch_cap});
}

void zt_full_detail::place_dutch_end_half_jacks_d() {
  place_half_jack_run({roof_corner_d, roof_corner_c, roof_corner_a, false, false, dutch_cap(*this),
                       half_span - 3 * system_offset_30, half_spacing::averaged_end, "RHHALF", "LH", "Truss_jack", "RH",
                       true, false, true, half_eave::to_dutch_cap});
}

// ---- side half-jacks: across the roof, as long as their distance, never capped

void zt_full_detail::place_dutch_side_half_jacks_a() {
  place_half_jack_run({roof_corner_a, roof_corner_d, roof_corner_b, true, false, kNoStop, dutch_side_stop(*this),
                       half_spacing::own, "RHHALF", "RH", "Truss_jack", "RH", true, false, false, half_eave::none});
}

void zt_full_detail::place_dutch_side_half_jacks_b() {
  place_half_jack_run({roof_corner_b, roof_corner_c, roof_corner_a, true, false, kNoStop, dutch_side_stop(*this),
                       half_spacing::own, "HALF", "LH", "Truss_jack", "LH", false, false, false, half_eave::none});
}

void zt_full_detail::place_dutch_side_half_jacks_c() {
  place_half_jack_run({roof_corner_c, roof_corner_b, roof_corner_d, false, false, kNoStop, dutch_side_stop(*this),
                       half_spacing::own, "RHHALF", "RH", "Truss_jack", "RH", true, false, false, half_eave::none});
}

void zt_full_detail::place_dutch_side_half_jacks_d() {
  place_half_jack_run({roof_corner_d, roof_corner_a, roof_corner_c, false, false, kNoStop, dutch_side_stop(*this),
                       half_spacing::own, "HALF", "LH", "Truss_jack", "LH", false, false, false, half_eave::none});
}

// ---- the centre half truss

void zt_full_detail::place_dutch_half_centre(bool left_end) {
  const double u = units_per_mm;
  if (!(half_span - last_jack_offset > system_number(10) * u || spacing_flag(2) == '0')) return;
  const double* corner = left_end ? roof_corner_a : roof_corner_c;
  const double* along = left_end ? roof_corner_b : roof_corner_d;
  const double* far = left_end ? roof_corner_d : roof_corner_b;
  move_along(corner, corner, along, half_span, truss_start);
  move_along(truss_start, corner, far, dutch_cap(*this), truss_end);
  set_toe_text(end_pitch, 1);
  if (place_layout_truss(truss_kind::half, left_end ? "HALF" : "RHHALF", entered_pitch)) {
    set_xdata_text(last_truss, "halfjack", left_end ? "DU" : "LH");
    place_truss_marker(truss_start, "Truss_jack", "LH");
  }
  sds_point k;
  move_along(truss_start, corner, far, system_number(21) * u + dutch_setback, k);
  if (sds_distance(truss_start, k) > sds_distance(truss_start, truss_end)) place_eave_truss(truss_end, k);
}

void zt_full_detail::place_dutch_half_centre_left() { place_dutch_half_centre(true); }

void zt_full_detail::place_dutch_half_centre_right() { place_dutch_half_centre(false); }
