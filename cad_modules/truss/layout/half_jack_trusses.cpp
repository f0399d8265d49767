// The half roof's jacks and the half trusses of its construction "0" ends. Its hips rise at 45
// degrees in plan from the eave corners b (first end) and c (second end), so every truss stepped
// from one of them is as long as its distance from the corner: it ends on the hip line. End runs
// stand on the end line and run along the roof, side runs stand on b-c and run across it; the first
// truss of a run is as long as its offset. Corner pairs are two jacks at "First Jack Rafter" from
// the corner. Construction "0" puts a half girder on the hip line and half trusses ("HALF") in place
// of the jacks, capped at "First Trunc" with an eave line on to the hip line or the dutch setback.
#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "truss/layout/zt_half_detail.h"
#include "truss/plan/plan_helpers.h"

using namespace zelttruss;

namespace {

constexpr double kUncapped = std::numeric_limits<double>::infinity();

enum class run_eave { none, to_hip_line, to_setback };

}  // namespace

struct zt_half_detail::stepped_run {
  const double* corner;
  const double* step_to;  // stepped along corner -> step_to
  const double* toward;   // running along corner -> toward
  double cap;             // the longest truss after the first
  double stop;            // a truss as far from the corner as this is not laid
  int kind;
  const char* type;
  const char* marker_layer;
  run_eave eave;
};

// Field 14, or field 2 below 10 mm; false, laying nothing, when that is not above 0.
bool zt_half_detail::half_run_spacing() {
  const bool own = job_number(14) * units_per_mm >= 10 * units_per_mm;
  truss_spacing = job_number(own ? 14 : 2) * units_per_mm;
  return spacing_set(truss_spacing, own ? 14 : 2, own ? "Jack Rafter Spacing" : "Truss Spacing");
}

void zt_half_detail::place_stepped_run(const stepped_run& run) {
  const double o = job_number(12) * units_per_mm;
  if (!half_run_spacing()) return;
  move_along(run.corner, run.corner, run.step_to, o, truss_start);
  move_along(truss_start, run.corner, run.toward, o, truss_end);
  set_toe_text(end_pitch, 1);
  for (;;) {
    const double d = sds_distance(run.corner, truss_start);
    if (!short_of(d, run.stop)) break;
    if (place_half_layout_truss(run.kind, run.type)) place_half_truss_marker(truss_start, run.marker_layer);
    const double length = sds_distance(truss_start, truss_end);
    sds_point on;
    if (run.eave == run_eave::to_hip_line && short_of(length, d)) {
      move_along(truss_start, run.corner, run.toward, d, on);
      place_half_eave_truss(truss_end, on);
    } else if (run.eave == run_eave::to_setback && short_of(length, d) && short_of(length, dutch_setback)) {
      move_along(truss_start, run.corner, run.toward, dutch_setback, on);
      place_half_eave_truss(truss_end, on);
    }
    move_along(truss_start, run.corner, run.step_to, truss_spacing, truss_start);
    move_along(truss_start, run.corner, run.toward, std::min(run.cap, sds_distance(run.corner, truss_start)),
               truss_end);
  }
}

namespace {

const char* jack_type(const zt_layout_state& l, bool right_handed) {
  if (l.system_field(33) != "1") return "JACK";
  return right_handed ? "RH-JACK" : "LH-JACK";
}

}  // namespace

// ---- jacks

void zt_half_detail::lay_half_right_hip_jacks() {
  place_stepped_run({roof_corner_c, roof_corner_d, roof_corner_b, kUncapped, span - 3 * system_offset_30,
                     truss_kind::jack, jack_type(*this, false), "Truss_jack", run_eave::none});
}

void zt_half_detail::place_half_hip_end_jacks_b() {
  place_stepped_run({roof_corner_b, roof_corner_a, roof_corner_c, kUncapped, span - 3 * system_offset_30,
                     truss_kind::jack, jack_type(*this, true), "Truss_jack", run_eave::none});
}

void zt_half_detail::place_half_dutch_end_jacks_b() {
  place_stepped_run({roof_corner_b, roof_corner_a, roof_corner_c, system_number(21) * units_per_mm + dutch_setback,
                     span - 3 * system_offset_30, truss_kind::jack, jack_type(*this, true), "Truss_jack",
                     run_eave::none});
}

void zt_half_detail::place_half_dutch_end_jacks_c() {
  place_stepped_run({roof_corner_c, roof_corner_d, roof_corner_b, system_number(21) * units_per_mm + dutch_setback,
                     span - 3 * system_offset_30, truss_kind::jack, jack_type(*this, false), "Truss_jack",
                     run_eave::none});
}

namespace {

// The stop of a side run: before the first truncated truss, and at a dutch end before the setback
// too, each less 5 C.
double side_stop(const zt_half_detail& l, bool dutch) {
  const double c5 = 5 * l.system_offset_30, f3 = l.job_number(3) * l.units_per_mm - c5;
  return dutch ? std::min(f3, l.dutch_setback - c5) : f3;
}

}  // namespace

void zt_half_detail::place_half_hip_side_jacks_b() {
  place_stepped_run({roof_corner_b, roof_corner_c, roof_corner_a, kUncapped, side_stop(*this, false), truss_kind::jack,
                     jack_type(*this, false), "Truss_jack", run_eave::none});
}

void zt_half_detail::place_half_hip_side_jacks_c() {
  place_stepped_run({roof_corner_c, roof_corner_b, roof_corner_d, kUncapped, side_stop(*this, false), truss_kind::jack,
                     jack_type(*this, true), "Truss_jack", run_eave::none});
}

void zt_half_detail::place_half_dutch_side_jacks_b() {
  place_stepped_run({roof_corner_b, roof_corner_c, roof_corner_a, kUncapped, side_stop(*this, true), truss_kind::jack,
                     jack_type(*this, false), "Truss_jack", run_eave::none});
}

void zt_half_detail::place_half_dutch_side_jacks_c() {
  place_stepped_run({roof_corner_c, roof_corner_b, roof_corner_d, kUncapped, side_stop(*this, true), truss_kind::jack,
                     jack_type(*this, true), "Truss_jack", run_eave::none});
}

namespace {

// A jack "First Jack Rafter" from the corner towards step_to, running along corner -> toward.
void corner_jack(zt_half_detail& l, const double* corner, const double* step_to, const double* toward,
                 bool right_handed) {
  const double o = l.job_number(11) * l.units_per_mm;
  move_along(corner, corner, step_to, o, l.truss_start);
  move_along(l.truss_start, corner, toward, o, l.truss_end);
  l.place_half_layout_truss(truss_kind::jack, jack_type(l, right_handed));
}

}  // namespace

void zt_half_detail::place_half_corner_jacks_c() {
  set_toe_text(end_pitch, 1);
  corner_jack(*this, roof_corner_c, roof_corner_d, roof_corner_b, false);
  corner_jack(*this, roof_corner_c, roof_corner_b, roof_corner_d, true);
}

// Its jacks carry the toe text the end's runs before it left.
void zt_half_detail::place_half_corner_jacks_b() {
  corner_jack(*this, roof_corner_b, roof_corner_c, roof_corner_a, false);
  corner_jack(*this, roof_corner_b, roof_corner_a, roof_corner_c, true);
}

// ---- construction "0": girders

namespace {

// (system fields 2 + 8) x u when the other end is a saddle end.
double saddle_allowance(const zt_layout_state& l) { return (l.system_number(2) + l.system_number(8)) * l.units_per_mm; }

}  // namespace

// The half girder on the hip line from b (first end) or c, reaching V from the end line: the width,
// the roof less the saddle allowance when the other end is "S", at most "First Trunc" and at a dutch
// end the setback; an eave line continues it along the hip line.
void zt_half_detail::place_half_girder(bool first_end, bool dutch) {
  const double u = units_per_mm;
  const double* corner = first_end ? roof_corner_b : roof_corner_c;
  sds_point high;  // where the 45-degree hip line meets the side d-a
  if (first_end)
    move_along(roof_corner_a, roof_corner_a, roof_corner_d, span, high);
  else
    move_along(roof_corner_d, roof_corner_d, roof_corner_a, span, high);
  double v = (first_end ? second_end_code : first_end_code) == "S" && (dutch || !first_end)
                 ? roof_length - saddle_allowance(*this)
                 : span;
  if (dutch) v = std::min(v, dutch_setback);
  v = std::min(v, job_number(3) * u);
  const double diagonal = 1 / std::cos(std::numbers::pi / 4);
  set_toe_text(hip_pitch, 1);
  end_pitch = hip_pitch;
  copy_point(corner, truss_start);
  move_along(corner, corner, high, v * diagonal, truss_end);
  if (place_half_layout_truss(truss_kind::half, "HALF")) set_xdata_text(last_truss, "zt_decrease", system_field(16));
  if (!dutch) {
    place_half_eave_truss(truss_end, high);
  } else {
    sds_point e;
    move_along(corner, corner, high, dutch_setback * diagonal, e);
    if (sds_distance(corner, e) > sds_distance(corner, truss_end)) place_half_eave_truss(truss_end, e);
  }
  end_pitch = job_number(7) / 1000;
}

void zt_half_detail::place_half_hip_girder_b() { place_half_girder(true, false); }

void zt_half_detail::place_half_hip_girder_c() { place_half_girder(false, false); }

void zt_half_detail::place_half_dutch_girder_b() { place_half_girder(true, true); }

void zt_half_detail::place_half_dutch_girder_c() { place_half_girder(false, true); }

// ---- construction "0": end and side trusses

namespace {

double end_cap(const zt_half_detail& l, const std::string& other_code) {
  const double f3 = l.job_number(3) * l.units_per_mm;
  return std::min(other_code == "S" ? l.roof_length - saddle_allowance(l) : l.roof_length, f3);
}

double dutch_cap(const zt_half_detail& l) { return std::min(l.job_number(3) * l.units_per_mm, l.dutch_setback); }

}  // namespace

void zt_half_detail::place_half_hip_end_trusses_b() {
  place_stepped_run({roof_corner_b, roof_corner_a, roof_corner_c, end_cap(*this, second_end_code),
                     span - 3 * system_offset_30, truss_kind::half, "HALF", "Truss", run_eave::to_hip_line});
}

void zt_half_detail::place_half_hip_end_trusses_c() {
  place_stepped_run({roof_corner_c, roof_corner_d, roof_corner_b, end_cap(*this, first_end_code),
                     span - 3 * system_offset_30, truss_kind::half, "HALF", "Truss", run_eave::to_hip_line});
}

void zt_half_detail::place_half_dutch_end_trusses_b() {
  place_stepped_run({roof_corner_b, roof_corner_a, roof_corner_c, dutch_cap(*this), span - 3 * system_offset_30,
                     truss_kind::half, "HALF", "Truss", run_eave::to_setback});
}

void zt_half_detail::place_half_dutch_end_trusses_c() {
  place_stepped_run({roof_corner_c, roof_corner_d, roof_corner_b, dutch_cap(*this), span - 3 * system_offset_30,
                     truss_kind::half, "HALF", "Truss", run_eave::to_setback});
}

void zt_half_detail::place_half_hip_side_trusses_b() {
  place_stepped_run({roof_corner_b, roof_corner_c, roof_corner_a, kUncapped, side_stop(*this, false), truss_kind::half,
                     "HALF", "Truss", run_eave::none});
}

void zt_half_detail::place_half_hip_side_trusses_c() {
  place_stepped_run({roof_corner_c, roof_corner_b, roof_corner_d, kUncapped, side_stop(*this, false), truss_kind::half,
                     "HALF", "Truss", run_eave::none});
}

void zt_half_detail::place_half_dutch_side_trusses_b() {
  place_stepped_run({roof_corner_b, roof_corner_c, roof_corner_a, kUncapped, side_stop(*this, true), truss_kind::half,
                     "HALF", "Truss", run_eave::none});
}

void zt_half_detail::place_half_dutch_side_trusses_c() {
  place_stepped_run({roof_corner_c, roof_corner_b, roof_corner_d, kUncapped, side_stop(*this, true), truss_kind::half,
                     "HALF", "Truss", run_eave::none});
}
