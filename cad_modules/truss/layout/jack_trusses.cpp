// Jack trusses: the short trusses from a wall line of the block up to a hip line. Side jacks stand on
// a long side and run square to it, parallel to the end line; end jacks stand on the end line and run
// along the roof; a centre jack stands on the middle of the end line; a corner pair is two jacks at
// the "First Jack Rafter" distance from the corners of one end. Each family is told once on a
// description of its corner; the generators name the corner.
//
// The side pitch is end_pitch, the end pitch entered_pitch. A jack ends where the line through its
// start, in its direction, meets the hip line from its corner to the end's apex (unbounded lines).
#include <cmath>

#include "common/data_records.h"
#include "common/output/position_helpers.h"
#include "truss/layout/zt_full_detail.h"
#include "truss/plan/plan_helpers.h"

using namespace zelttruss;

struct zt_full_detail::side_jacks {
  const double* corner;
  const double* step_to;  // stepped along corner -> step_to
  const double* toward;   // running along corner -> toward
  bool left_end, right_handed, dutch_stop;
};

enum class jack_reach { hip_line, capped, diagonal };

struct zt_full_detail::end_jacks {
  const double* corner;
  const double* step_to;
  const double* far;  // running along corner -> far, the roof's length
  bool left_end, right_handed;
  jack_reach reach;
  bool toe_at_end_pitch, placed_at_end_pitch, records_offset;
};

enum class centre_length { apex, cap, roof_length };
enum class centre_gap { apex, half_span, half_span_magnitude };

struct zt_full_detail::centre_jack {
  bool left_end;
  centre_length length;
  centre_gap gap;
  bool toe_at_end_pitch, placed_at_end_pitch;
};

struct zt_full_detail::corner_jack {
  const double* corner;
  const double* step_to;
  const double* toward;
  bool left_end, at_end_pitch;
};

bool zt_full_detail::handed_jacks() const { return system_field(33) == "1"; }

namespace {

// The crossing of the line from the start in the direction from -> to with the corner's hip line;
// the end is left as it was for parallel lines.
void to_hip_line(const double* start, const double* from, const double* to, const double* corner, const sds_point apex,
                 sds_point end) {
  sds_point direction;
  move_along(start, from, to, 100, direction);
  machine_output::lines_cross(start, direction, corner, apex, end);
}

}  // namespace

void zt_full_detail::place_side_jacks(const side_jacks& run) {
  sds_point apex;
  run.left_end ? left_apex(apex) : right_apex(apex);
  const double u = units_per_mm, c = system_offset_30;
  move_along(run.corner, run.corner, run.step_to, job_number(12) * u, truss_start);
  to_hip_line(truss_start, run.corner, run.toward, run.corner, apex, truss_end);
  set_toe_text(end_pitch, 1);
  if (!jack_spacing()) return;
  const bool handed = handed_jacks();
  const char* type = !handed ? "JACK" : run.right_handed ? "RH-JACK" : "LH-JACK";
  for (;;) {
    const double d = sds_distance(run.corner, truss_start);
    if (!short_of(d, job_number(3) * u - 5 * c)) break;
    if (run.dutch_stop && !short_of(d, dutch_setback - 5 * c)) break;
    place_layout_truss(truss_kind::jack, type, end_pitch);
    if (handed) place_truss_marker(truss_start, "Truss_jack", "LH");
    move_along(truss_start, run.corner, run.step_to, truss_spacing, truss_start);
    to_hip_line(truss_start, run.corner, run.toward, run.corner, apex, truss_end);
  }
}

void zt_full_detail::place_end_jacks(const end_jacks& run) {
  sds_point apex;
  run.left_end ? left_apex(apex) : right_apex(apex);
  const double u = units_per_mm, c = system_offset_30;
  const double cap = system_number(21) * u + dutch_setback;
  if (!jack_spacing_half_span()) return;
  auto find_end = [&](bool first) {
    const double d = sds_distance(run.corner, truss_start);
    if (run.reach == jack_reach::diagonal) {
      move_along(truss_start, run.corner, run.far, std::min(d, roof_length), truss_end);
      return;
    }
    to_hip_line(truss_start, run.corner, run.far, run.corner, apex, truss_end);
    const double length = sds_distance(truss_start, truss_end);
    if (run.reach == jack_reach::capped && (first ? cap < length : cap <= length))
      move_along(truss_start, run.corner, run.far, cap, truss_end);
  };
  move_along(run.corner, run.corner, run.step_to, job_number(12) * u, truss_start);
  find_end(true);
  set_toe_text(run.toe_at_end_pitch ? entered_pitch : end_pitch, 1);
  const double pitch = run.placed_at_end_pitch ? entered_pitch : end_pitch;
  const bool handed = handed_jacks();
  const char* type = !handed ? "JACK" : run.right_handed ? "RH-JACK" : "LH-JACK";
  for (;;) {
    const double d = sds_distance(run.corner, truss_start);
    if (!short_of(d, half_span - 3 * c)) break;
    place_layout_truss(truss_kind::jack, type, pitch);
    if (handed) place_truss_marker(truss_start, "Truss_jack", "LH");
    if (run.records_offset) last_jack_offset = d;
    move_along(truss_start, run.corner, run.step_to, truss_spacing, truss_start);
    find_end(false);
  }
}

void zt_full_detail::place_centre_jack(const centre_jack& jack) {
  const double u = units_per_mm;
  const double apex = apex_distance(), cap = system_number(21) * u + dutch_setback;
  const double gap = jack.gap == centre_gap::apex        ? apex - last_jack_offset
                     : jack.gap == centre_gap::half_span ? half_span - last_jack_offset
                                                         : std::abs(half_span - last_jack_offset);
  if (!(gap > system_number(10) * u || spacing_flag(2) == '0')) return;
  const double length = jack.length == centre_length::apex  ? apex
                        : jack.length == centre_length::cap ? cap
                                                            : roof_length;
  const double* corner = jack.left_end ? roof_corner_a : roof_corner_c;
  const double* along_end = jack.left_end ? roof_corner_b : roof_corner_d;
  const double* far = jack.left_end ? roof_corner_d : roof_corner_b;
  move_along(corner, corner, along_end, half_span, truss_start);
  move_along(truss_start, corner, far, length, truss_end);
  set_toe_text(jack.toe_at_end_pitch ? entered_pitch : end_pitch, 1);
  const bool handed = handed_jacks();
  place_layout_truss(truss_kind::second_jack, handed ? "LH-JACK" : "JACK",
                     jack.placed_at_end_pitch ? entered_pitch : end_pitch);
  if (handed) place_truss_marker(truss_start, "Truss_jack", "LH");
}

void zt_full_detail::place_corner_jack(const corner_jack& jack, const char* handed_type) {
  sds_point apex;
  jack.left_end ? left_apex(apex) : right_apex(apex);
  move_along(jack.corner, jack.corner, jack.step_to, job_number(11) * units_per_mm, truss_start);
  to_hip_line(truss_start, jack.corner, jack.toward, jack.corner, apex, truss_end);
  const double pitch = jack.at_end_pitch ? entered_pitch : end_pitch;
  set_toe_text(pitch, 1);
  place_layout_truss(truss_kind::jack, handed_jacks() ? handed_type : "JACK", pitch);
  if (system_field(9) == "2") set_xdata_text(last_truss, "HCNR", "HCNR");
}

// ---- side jacks

void zt_full_detail::place_hip_side_jacks_a() {
  place_side_jacks({roof_corner_a, roof_corner_d, roof_corner_b, true, true, false});
}
void zt_full_detail::place_hip_side_jacks_b() {
  place_side_jacks({roof_corner_b, roof_corner_c, roof_corner_a, true, false, false});
}
void zt_full_detail::place_hip_side_jacks_c() {
  place_side_jacks({roof_corner_c, roof_corner_b, roof_corner_d, false, true, false});
}
void zt_full_detail::place_hip_side_jacks_d() {
  place_side_jacks({roof_corner_d, roof_corner_a, roof_corner_c, false, false, false});
}
void zt_full_detail::place_dutch_side_jacks_a() {
  place_side_jacks({roof_corner_a, roof_corner_d, roof_corner_b, true, true, true});
}
void zt_full_detail::place_dutch_side_jacks_b() {
  place_side_jacks({roof_corner_b, roof_corner_c, roof_corner_a, true, false, true});
}
void zt_full_detail::place_dutch_side_jacks_c() {
  place_side_jacks({roof_corner_c, roof_corner_b, roof_corner_d, false, true, true});
}
void zt_full_detail::place_dutch_side_jacks_d() {
  place_side_jacks({roof_corner_d, roof_corner_a, roof_corner_c, false, false, true});
}

// ---- end jacks

void zt_full_detail::place_hip_end_jacks_a() {
  place_end_jacks({roof_corner_a, roof_corner_b, roof_corner_d, true, false, jack_reach::hip_line, true, true, true});
}
void zt_full_detail::place_hip_end_jacks_b() {
  place_end_jacks({roof_corner_b, roof_corner_a, roof_corner_c, true, true, jack_reach::hip_line, true, true, false});
}
void zt_full_detail::place_hip_end_jacks_c() {
  place_end_jacks({roof_corner_c, roof_corner_d, roof_corner_b, false, false, jack_reach::hip_line, false, true, true});
}
void zt_full_detail::place_hip_end_jacks_d() {
  place_end_jacks({roof_corner_d, roof_corner_c, roof_corner_a, false, true, jack_reach::hip_line, false, true, false});
}
void zt_full_detail::place_dutch_end_jacks_a() {
  place_end_jacks({roof_corner_a, roof_corner_b, roof_corner_d, true, false, jack_reach::capped, true, true, true});
}
void zt_full_detail::place_dutch_end_jacks_b() {
  place_end_jacks({roof_corner_b, roof_corner_a, roof_corner_c, true, true, jack_reach::capped, true, true, false});
}
void zt_full_detail::place_dutch_end_jacks_c() {
  place_end_jacks({roof_corner_c, roof_corner_d, roof_corner_b, false, false, jack_reach::capped, false, false, true});
}
void zt_full_detail::place_dutch_end_jacks_d() {
  place_end_jacks({roof_corner_d, roof_corner_c, roof_corner_a, false, true, jack_reach::capped, false, false, false});
}
void zt_full_detail::place_long_hip_end_jacks_a() {
  place_end_jacks({roof_corner_a, roof_corner_b, roof_corner_d, true, false, jack_reach::diagonal, false, false, true});
}
void zt_full_detail::place_long_hip_end_jacks_b() {
  place_end_jacks({roof_corner_b, roof_corner_a, roof_corner_c, true, true, jack_reach::diagonal, false, false, false});
}

// ---- centre jacks

void zt_full_detail::place_hip_centre_jack_left() {
  place_centre_jack({true, centre_length::apex, centre_gap::apex, true, true});
}
void zt_full_detail::place_hip_centre_jack_right() {
  place_centre_jack({false, centre_length::apex, centre_gap::apex, true, true});
}
void zt_full_detail::place_dutch_centre_jack_left() {
  place_centre_jack({true, centre_length::cap, centre_gap::half_span, false, true});
}
void zt_full_detail::place_dutch_centre_jack_right() {
  place_centre_jack({false, centre_length::cap, centre_gap::half_span_magnitude, false, true});
}
void zt_full_detail::place_long_hip_centre_jack() {
  place_centre_jack({true, centre_length::roof_length, centre_gap::half_span, false, false});
}

// ---- corner pairs

void zt_full_detail::place_left_corner_jacks_lh() {
  place_corner_jack({roof_corner_a, roof_corner_b, roof_corner_d, true, true}, "LH-JACK");
  place_corner_jack({roof_corner_b, roof_corner_c, roof_corner_a, true, false}, "LH-JACK");
}
void zt_full_detail::place_left_corner_jacks_rh() {
  place_corner_jack({roof_corner_a, roof_corner_d, roof_corner_b, true, false}, "RH-JACK");
  place_corner_jack({roof_corner_b, roof_corner_a, roof_corner_c, true, true}, "RH-JACK");
}
void zt_full_detail::place_right_corner_jacks_lh() {
  place_corner_jack({roof_corner_c, roof_corner_d, roof_corner_b, false, true}, "LH-JACK");
  place_corner_jack({roof_corner_d, roof_corner_a, roof_corner_c, false, false}, "LH-JACK");
}
void zt_full_detail::place_right_corner_jacks_rh() {
  place_corner_jack({roof_corner_c, roof_corner_b, roof_corner_d, false, false}, "RH-JACK");
  place_corner_jack({roof_corner_d, roof_corner_c, roof_corner_a, false, true}, "RH-JACK");
}
