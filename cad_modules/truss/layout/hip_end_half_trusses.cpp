// The half trusses of a hip end of construction "0": no hip truss and no stepped jack; two half
// girders lie on the hip lines themselves, from the corners up towards the apex, and carry half
// trusses standing on the end line (end half-jacks, along the roof) and on the long sides (side
// half-jacks, across it), each up to the hip line, with a half crown on the middle of the end line.
// The runs of both end kinds (this and the dutch end's) are told once on a description of their
// corner. Trusses cut short of their hip line, and girders short of the apex, get an eave line on.
#include <algorithm>
#include <cmath>
#include <limits>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/output/position_helpers.h"
#include "truss/layout/zt_full_detail.h"
#include "truss/plan/plan_helpers.h"

using namespace zelttruss;

namespace {

constexpr double kNoCap = std::numeric_limits<double>::infinity();

// The crossing of the line from the start in the direction from -> to with the line corner-apex.
void meet_hip_line(const double* start, const double* from, const double* to, const double* corner,
                   const sds_point apex, sds_point at) {
  sds_point direction;
  move_along(start, from, to, 100, direction);
  if (!machine_output::lines_cross(start, direction, corner, apex, at)) copy_point(start, at);
}

}  // namespace

void zt_full_detail::place_half_jack_run(const half_jack_run& run) {
  const double u = units_per_mm, f3 = job_number(3) * u;
  const double k = system_number(21) * u + dutch_setback;
  sds_point apex;
  run.left_end ? left_apex(apex) : right_apex(apex);
  const bool spaced = run.spacing == half_spacing::averaged_side  ? jack_spacing()
                      : run.spacing == half_spacing::averaged_end ? jack_spacing_half_span()
                                                                  : own_jack_spacing();
  if (!spaced) return;
  // The truss at distance d from the corner: to the hip line, or as long as d (the 45-degree line),
  // at most the cap.
  sds_point hip;
  auto find_end = [&] {
    const double d = sds_distance(run.corner, truss_start);
    double length = d;
    if (run.reach_hip_line) {
      meet_hip_line(truss_start, run.corner, run.toward, run.corner, apex, hip);
      length = sds_distance(truss_start, hip);
    }
    move_along(truss_start, run.corner, run.toward, std::min(run.cap, length), truss_end);
  };
  const double o = job_number(12) * u;
  move_along(run.corner, run.corner, run.step_to, o, truss_start);
  find_end();
  set_toe_text(run.toe_at_end_pitch ? entered_pitch : end_pitch, 1);
  const double pitch = run.placed_at_end_pitch ? entered_pitch : end_pitch;
  for (;;) {
    const double d = sds_distance(run.corner, truss_start);
    if (!short_of(d, run.stop)) break;
    if (place_layout_truss(truss_kind::half, run.type, pitch)) {
      set_xdata_text(last_truss, "halfjack", run.halfjack);
      place_truss_marker(truss_start, run.marker_layer, run.marker_side);
    }
    if (run.records_offset) last_jack_offset = d;
    if (run.eave == half_eave::to_hip_line && f3 < sds_distance(truss_start, hip)) {
      place_eave_truss(truss_end, hip);
    } else if (run.eave == half_eave::to_dutch_cap && d > f3) {
      sds_point on;
      move_along(truss_start, run.corner, run.toward, std::min(k, d), on);
      place_eave_truss(truss_end, on);
    }
    move_along(truss_start, run.corner, run.step_to, truss_spacing, truss_start);
    find_end();
  }
}

// Field 14, or field 2 below 10 mm, unevened.
bool zt_full_detail::own_jack_spacing() {
  const bool own = job_number(14) >= 10;
  truss_spacing = job_number(own ? 14 : 2) * units_per_mm;
  return spacing_set(truss_spacing, own ? 14 : 2, own ? "Jack Rafter Spacing" : "Truss Spacing");
}

// ---- half girders

namespace {

double girder_saddle_allowance(const zt_layout_state& l) {
  return (l.system_number(2) + l.system_number(8)) * l.units_per_mm;
}

}  // namespace

// The cap of a hip end's girders and end half-jacks: `base`, or the roof less the saddle allowance
// when the other end is a saddle end (the left end reacts to a right "S" or "AS", the right to a
// left "S"), at most "First Trunc".
double zt_full_detail::hip_half_cap(bool left_end, double base) const {
  const bool saddle = left_end ? one_of(right_end_code, {"S", "AS"}) : left_end_code == "S";
  return std::min(saddle ? roof_length - girder_saddle_allowance(*this) : base, job_number(3) * units_per_mm);
}

void zt_full_detail::place_hip_half_girders(bool left_end) {
  const double* p = left_end ? roof_corner_a : roof_corner_c;
  const double* q = left_end ? roof_corner_b : roof_corner_d;
  const double* p_far = left_end ? roof_corner_d : roof_corner_b;
  const double* q_far = left_end ? roof_corner_c : roof_corner_a;
  const double v = hip_half_cap(left_end, half_span);
  sds_point apex, l1, l2;
  left_end ? left_apex(apex) : right_apex(apex);
  move_along(p, p, p_far, v, l1);
  move_along(q, q, q_far, v, l2);
  hip_pitch = atan_deg(half_span * tan_deg(end_pitch) / sds_distance(p, apex));
  set_toe_text(hip_pitch, 1);
  const double* corners[2] = {p, q};
  const char* types[2] = {"HALFGIRDER", "RHHALFGIRDER"};
  const char* hands[2] = {"LH", "RH"};
  for (int i = 0; i < 2; ++i) {
    copy_point(corners[i], truss_start);
    if (!machine_output::lines_cross(corners[i], apex, l1, l2, truss_end)) copy_point(apex, truss_end);
    if (place_layout_truss(truss_kind::half, types[i], hip_pitch)) {
      set_xdata_text(last_truss, "zt_decrease", system_field(16));
      set_xdata_text(last_truss, "halfhip", hands[i]);
    }
    place_eave_truss(truss_end, apex);
    erase_vertical_support_at(truss_start);
  }
  if (!left_end) end_pitch = job_number(7) / 1000;
}

void zt_full_detail::place_hip_half_girders_left() { place_hip_half_girders(true); }

void zt_full_detail::place_hip_half_girders_right() { place_hip_half_girders(false); }

// ---- end and side half-jacks

void zt_full_detail::place_hip_end_half_jacks_a() {
  place_half_jack_run({roof_corner_a, roof_corner_b, roof_corner_d, true, true, hip_half_cap(true, roof_length),
                       half_span - 3 * system_offset_30, half_spacing::averaged_end, "HALF", "LH", "Truss_jack", "LH",
                       true, true, true, half_eave::to_hip_line});
}

void zt_full_detail::place_hip_end_half_jacks_b() {
  place_half_jack_run({roof_corner_b, roof_corner_a, roof_corner_c, true, true, hip_half_cap(true, roof_length),
                       half_span - 3 * system_offset_30, half_spacing::averaged_end, "RHHALF", "RH", "Truss", "RH",
                       false, true, true, half_eave::to_hip_line});
}

void zt_full_detail::place_hip_end_half_jacks_c() {
  place_half_jack_run({roof_corner_c, roof_corner_d, roof_corner_b, false, true, hip_half_cap(false, roof_length),
                       half_span - 3 * system_offset_30, half_spacing::averaged_end, "HALF", "LH", "Truss", "LH", true,
                       true, true, half_eave::to_hip_line});
}

void zt_full_detail::place_hip_end_half_jacks_d() {
  place_half_jack_run({roof_corner_d, roof_corner_c, roof_corner_a, false, true, hip_half_cap(false, roof_length),
                       half_span - 3 * system_offset_30, half_spacing::averaged_end, "RHHALF", "RH", "Truss", "RH",
                       false, true, true, half_eave::to_hip_line});
}

namespace {

double hip_side_stop(const zt_full_detail& l) { return l.job_number(3) * l.units_per_mm - 5 * l.system_offset_30; }

}  // namespace

void zt_full_detail::place_hip_side_half_jacks_a() {
  place_half_jack_run({roof_corner_a, roof_corner_d, roof_corner_b, true, true, kNoCap, hip_side_stop(*this),
                       half_spacing::averaged_side, "RHHALF", "LH", "Truss", "RH", false, false, false,
                       half_eave::none});
}

void zt_full_detail::place_hip_side_half_jacks_b() {
  place_half_jack_run({roof_corner_b, roof_corner_c, roof_corner_a, true, true, kNoCap, hip_side_stop(*this),
                       half_spacing::averaged_side, "HALF", "RH", "Truss", "LH", false, false, false, half_eave::none});
}

void zt_full_detail::place_hip_side_half_jacks_c() {
  place_half_jack_run({roof_corner_c, roof_corner_b, roof_corner_d, false, true, kNoCap, hip_side_stop(*this),
                       half_spacing::averaged_side, "RHHALF", "LH", "Truss", "RH", true, false, false,
                       half_eave::none});
}

void zt_full_detail::place_hip_side_half_jacks_d() {
  place_half_jack_run({roof_corner_d, roof_corner_a, roof_corner_c, false, true, kNoCap, hip_side_stop(*this),
                       half_spacing::averaged_side, "HALF", "RH", "Truss", "LH", false, false, false, half_eave::none});
}

// ---- the half crown

// On the middle of the end line, running towards the apex, no longer than the last end half-jack
// the run before it worked out; laid when the gap the end half-jacks left earns it (always in the
// averaged spacing mode). An eave line runs on to the apex.
void zt_full_detail::place_hip_half_crown(bool left_end) {
  const double u = units_per_mm;
  const double x = system_number(10) * u;
  const double v = std::min({roof_length, job_number(3) * u, sds_distance(truss_start, truss_end)});
  if (!(half_span - last_jack_offset > x || spacing_flag(2) == '0')) return;
  const double* corner = left_end ? roof_corner_a : roof_corner_c;
  const double* along = left_end ? roof_corner_b : roof_corner_d;
  const double* far = left_end ? roof_corner_d : roof_corner_b;
  move_along(corner, corner, along, half_span, truss_start);
  move_along(truss_start, corner, far, v, truss_end);
  sds_point apex;
  move_along(truss_start, corner, far, apex_distance(), apex);
  set_toe_text(entered_pitch, 1);
  if (place_layout_truss(truss_kind::half, left_end ? "HALF" : "RHHALF", entered_pitch)) {
    set_xdata_text(last_truss, "halfjack", "CR");
    set_xdata_text(last_truss, "halfcrown", "CR");
    place_truss_marker(truss_start, left_end ? "Truss_jack" : "Truss", left_end ? "LH" : "RH");
  }
  place_eave_truss(truss_end, apex);
}

void zt_full_detail::place_hip_half_crown_left() { place_hip_half_crown(true); }

void zt_full_detail::place_hip_half_crown_right() { place_hip_half_crown(false); }
