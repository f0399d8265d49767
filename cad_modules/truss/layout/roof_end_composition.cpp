// The two passes of the full-roof layout and its roof-end handlers. Each pass tests the end codes in
// a fixed order; a handler asks its end's prompts, sets the pitch, spacing, toe text and run
// direction and runs the generator families in their order. The end generators move the working
// corners inwards as they lay the end trusses, and the commons of the second pass fill the gap.
#include <cmath>
#include <memory>
#include <numbers>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/module_frame.h"
#include "common/output/position_helpers.h"
#include "common/text/text_functions.h"
#include "truss/layout/zt_full_detail.h"
#include "truss/plan/plan_helpers.h"

using namespace zelttruss;

namespace {

using std::numbers::pi;

}  // namespace

void zt_full_detail::run_first_pass() {
  const std::string& left = left_end_code;
  const std::string& right = right_end_code;
  set_saddle_offset();
  if (left == "G") lay_left_gable_truss();
  if (right == "G") lay_right_gable_truss();
  if (left == "A") place_add_on_end_truss();
  if (left == "H") hip_end_handler_left();
  if (right == "H") hip_end_handler_right();
  if (left == "T") lay_left_end_truss();
  if (right == "T") lay_right_end_truss();
  if (left == "S") girder_and_saddles_handler();
  if (right == "S") place_girder_end_saddles_right();
  if (right == "AS") attached_saddle_handler_right();
  if (left == "AS") attached_saddle_handler_left();
  if (right == "DR") place_dropped_saddles();
  if (left == "A" || left == "DO") place_add_on_saddles();
  if (left == "S" || left == "SA") erase_foreign_end_eaves(1);
  if (left == "AS" || left == "DR") erase_foreign_end_eaves(1);
  if (right == "S" || right == "SA") erase_foreign_end_eaves(2);
  if (right == "AS" || right == "DR") erase_foreign_end_eaves(2);
  if (left == "S" || left == "AS") check_end_support(1);
  if (right == "S" || right == "AS") check_end_support(2);
  if (left == "TR") tapered_ridge_handler();
}

void zt_full_detail::run_second_pass() {
  const std::string& left = left_end_code;
  const std::string& right = right_end_code;
  if (left == "S" || left == "AS") {
    place_saddle_end_truss_left();
    place_saddle_end_girder_left();
  }
  if (right == "S" || right == "AS") {
    place_saddle_end_truss_right();
    place_saddle_end_girder_right();
  }
  if (left == "D") dutch_end_handler_left();
  if (right == "D") dutch_end_handler_right();
  if (left == "L") long_hip_handler();
  if (right == "R") equal_radial_handler();
  if (right == "U") unequal_radial_handler();
  if (right == "B") boomerang_handler();
  if (left == "DO") {
    place_double_saddles_outer();
    place_double_saddle_at_end();
  }
  common_trusses_mode_0();
  lay_commons_from_both_ends();
  lay_middle_common_truss();
  lay_ceiling_joists();
  if (left == "O") lay_outriggers();
  if (left == "GF") gable_frame_handler();
}

// ---- hip, dutch and long hip ends

// Every end starts its jack runs afresh: a centre jack reads the offset of its own end's run, even
// when that run laid nothing.
void zt_full_detail::hip_end_handler_left() {
  last_jack_offset = 0;
  ask_end_pitch(roof_corner_a, roof_corner_b);
  const std::string construction = job_field(13);
  if (construction == "1") {
    place_truncated_run_left();
    lay_left_crown_truss();
    place_hip_end_hips_left();
    place_hip_end_jacks_a();
    place_hip_end_jacks_b();
    place_hip_centre_jack_left();
    place_left_corner_jacks_lh();
    place_left_corner_jacks_rh();
    place_hip_side_jacks_b();
    place_hip_side_jacks_a();
    place_trimmers_left();
    lay_left_hip_ceiling_lines();
  } else if (construction == "0") {
    place_truncated_run_left();
    lay_left_crown_truss();
    place_hip_half_girders_left();
    place_hip_end_half_jacks_a();
    place_hip_end_half_jacks_b();
    place_hip_half_crown_left();
    place_left_corner_jacks_lh();
    place_left_corner_jacks_rh();
    place_hip_side_half_jacks_a();
    place_hip_side_half_jacks_b();
  } else if (construction == "2") {
    lay_left_radial_crown_truss();
  }
}

void zt_full_detail::hip_end_handler_right() {
  last_jack_offset = 0;
  ask_end_pitch(roof_corner_c, roof_corner_d);
  const std::string construction = job_field(13);
  if (construction == "1") {
    place_truncated_run_right();
    lay_right_crown_truss();
    place_hip_end_hips_right();
    place_hip_end_jacks_d();
    place_hip_end_jacks_c();
    place_hip_centre_jack_right();
    place_right_corner_jacks_lh();
    place_right_corner_jacks_rh();
    place_hip_side_jacks_c();
    place_hip_side_jacks_d();
    place_trimmers_right();
    lay_right_hip_ceiling_lines();
  } else if (construction == "0") {
    place_truncated_run_right();
    lay_right_crown_truss();
    place_hip_half_girders_right();
    place_hip_end_half_jacks_c();
    place_hip_end_half_jacks_d();
    place_hip_half_crown_right();
    place_right_corner_jacks_lh();
    place_right_corner_jacks_rh();
    place_hip_side_half_jacks_d();
    place_hip_side_half_jacks_c();
  }
}

void zt_full_detail::dutch_end_handler_left() {
  last_jack_offset = 0;
  ask_end_pitch(roof_corner_a, roof_corner_b);
  ask_dutch_setback(roof_corner_a, roof_corner_b);
  truss_spacing = job_number(2) * units_per_mm;
  set_toe_text(end_pitch, 1);
  run_angle = sds_angle(roof_corner_a, roof_corner_d);
  place_dutch_truncated_run_left();
  lay_left_dutch_truss();
  const std::string construction = job_field(13);
  if (construction == "1") {
    place_dutch_hips_left();
    place_dutch_side_jacks_a();
    place_dutch_side_jacks_b();
    place_dutch_end_jacks_a();
    place_dutch_end_jacks_b();
    place_dutch_centre_jack_left();
    place_left_corner_jacks_lh();
    place_left_corner_jacks_rh();
    place_trimmers_left();
    lay_left_hip_ceiling_lines();
  } else if (construction == "0") {
    place_dutch_half_girders_left();
    place_dutch_end_half_jacks_a();
    place_dutch_end_half_jacks_b();
    place_dutch_half_centre_left();
    place_dutch_side_half_jacks_a();
    place_dutch_side_half_jacks_b();
    place_left_corner_jacks_lh();
    place_left_corner_jacks_rh();
  }
}

void zt_full_detail::dutch_end_handler_right() {
  last_jack_offset = 0;
  ask_end_pitch(roof_corner_c, roof_corner_d);
  ask_dutch_setback(roof_corner_c, roof_corner_d);
  truss_spacing = job_number(2) * units_per_mm;
  set_toe_text(end_pitch, 1);
  run_angle = sds_angle(roof_corner_d, roof_corner_a);
  place_dutch_truncated_run_right();
  lay_right_dutch_truss();
  const std::string construction = job_field(13);
  if (construction == "1") {
    place_dutch_hips_right();
    place_dutch_side_jacks_c();
    place_dutch_side_jacks_d();
    place_dutch_end_jacks_c();
    place_dutch_end_jacks_d();
    place_dutch_centre_jack_right();
    place_right_corner_jacks_lh();
    place_right_corner_jacks_rh();
    place_trimmers_right();
    lay_right_hip_ceiling_lines();
  } else if (construction == "0") {
    place_dutch_half_girders_right();
    place_dutch_side_half_jacks_d();
    place_dutch_side_half_jacks_c();
    place_dutch_end_half_jacks_d();
    place_dutch_end_half_jacks_c();
    place_dutch_half_centre_right();
    place_right_corner_jacks_lh();
    place_right_corner_jacks_rh();
  }
}

void zt_full_detail::long_hip_handler() {
  last_jack_offset = 0;
  place_truncated_run_left();
  place_long_hip_far_truncated();
  if (job_field(13) != "1") return;
  place_long_hip_hips();
  place_long_hip_end_jacks_a();
  place_long_hip_end_jacks_b();
  place_long_hip_centre_jack();
  place_left_corner_jacks_lh();
  place_left_corner_jacks_rh();
  place_hip_side_jacks_b();
  place_hip_side_jacks_a();
  place_trimmers_left();
}

void zt_full_detail::tapered_ridge_handler() {
  ask_pitch_per_end = "1";
  const double p1 = ask_end_pitch(roof_corner_a, roof_corner_b);
  end_pitch = p1;
  left_end_code = right_end_code = "G";
  lay_left_gable_truss();
  const double p2 = ask_end_pitch(roof_corner_c, roof_corner_d);
  end_pitch = p2;
  lay_right_gable_truss();
  lay_tapered_commons_equally(p1, p2);
  lay_tapered_commons_from_both_ends(p1, p2);
}

// ---- saddle ends

// The saddles of a left "S" end, the right end's construction mirrored (saddle_trusses.cpp).
void zt_full_detail::girder_and_saddles_handler() { place_girder_end_saddles(true); }

void zt_full_detail::attached_saddle_handler_left() {
  attached_saddle_end(roof_corner_a, roof_corner_b, roof_corner_d, roof_corner_c, left_end_code, right_end_code);
}

void zt_full_detail::attached_saddle_handler_right() {
  attached_saddle_end(roof_corner_c, roof_corner_d, roof_corner_b, roof_corner_a, right_end_code, left_end_code);
}

// The end p-q, its long sides p-p_far and q-q_far; the saddles lie beyond the end, on the roof the
// block runs into, and run from the side of q to the side of p.
void zt_full_detail::attached_saddle_end(const double* p, const double* q, const double* p_far, const double* q_far,
                                         std::string& code, const std::string& other_code) {
  ask_end_pitch(p, q);
  set_truncated_height();
  const double kept = datum_level;
  sds_point m, r;
  mid_point(p, q, m);
  move_along(m, q_far, q, tan_deg(end_pitch) * half_span / tan_deg(entered_pitch), r);
  if (!collect_saddle_distances(m, r, code)) return;
  lay_vertical_support(m, p);
  lay_vertical_support(m, q);
  truss_spacing = job_number(2) * units_per_mm;
  set_toe_text(end_pitch, 2);
  run_angle = sds_angle(q_far, q);
  for (double s : saddle_distances) {
    sds_point at, probe;
    move_along(m, m, r, s, at);
    move_along(at, p, q, 200 * units_per_mm, probe);
    machine_output::lines_cross(at, probe, p, p_far, truss_end);
    machine_output::lines_cross(at, probe, q, q_far, truss_start);
    set_truss_datum(r, kept + toe_height());
    const sds_name before = {last_truss[0], last_truss[1]};
    place_attached_saddle(other_code);
    if (placed_since(before)) cut_jacks_at_truss();
  }
  datum_level = kept;
}

bool zt_full_detail::placed_since(const sds_name before) const { return !same_entity(before, last_truss); }

// ---- evenly spaced commons

void zt_full_detail::common_trusses_mode_0() {
  truss_spacing = job_number(2) * units_per_mm;
  if (spacing_flag(0) != '0' || one_of(left_end_code, {"O", "DO", "A", "GF", "L", "TR"})) return;
  if (!(sds_distance(corner_copy_b, corner_copy_c) > 2.1 * system_offset_30 + truss_spacing)) return;
  if (!spacing_set(truss_spacing, 2, "Truss Spacing")) return;
  lay_left_hip_ridge_truss();
  lay_dropped_saddle_end_truss();
  lay_right_hip_ridge_truss();
  const double gap = sds_distance(corner_copy_b, corner_copy_c);
  const int n = bays_in(gap, truss_spacing);
  truss_spacing = gap / n;
  set_toe_text(end_pitch, 1);
  run_angle = sds_angle(roof_corner_b, roof_corner_c);
  for (int i = 1; i < n; ++i) lay_left_common(end_pitch);
  truss_spacing = job_number(2) * units_per_mm;
}

// ---- gable frames

void zt_full_detail::gable_frame_handler() {
  const double* a = roof_corner_a;
  const double* c = roof_corner_c;
  sds_point pc = {c[0], c[1], c[2]}, pd = {roof_corner_d[0], roof_corner_d[1], roof_corner_d[2]},
            pa = {a[0], a[1], a[2]}, pb = {roof_corner_b[0], roof_corner_b[1], roof_corner_b[2]};
  resbuf_owner trace(sds_buildlist(RTDXF0, "TRACE", 8, "Outrigger", 62, 21, 10, pc, 11, pd, 12, pa, 13, pb, 0),
                     sds_relrb);
  end_pitch = job_number(7) / 1000;
  run_angle = sds_angle(pc, pd);
  truss_spacing = job_number(2) * units_per_mm;
  set_toe_text(end_pitch, 1);
  sds_name frame;
  if (sds_entmake(trace.get()) == RTNORM && sds_entlast(frame) == RTNORM)
    write_truss_record(frame, "GABLE_FRAME", format_real(end_pitch, 2, 3), format_real(run_angle, 2, 6), pc, pd);
  // The first gable truss across the frame's diagonal.
  sds_point f1, f2;
  move_along(a, a, c, 10 * units_per_mm, f1);
  move_along(c, c, a, 10 * units_per_mm, f2);
  resbuf_owner fence(sds_buildlist(RTPOINT, f1, RTPOINT, f2, 0), sds_relrb);
  owned_selection gables;
  sds_name line;
  sds_point s, e, x;
  if (gables.select("F", "LINE", "*gable", fence.get()) != RTNORM || !gables.at(0, line) ||
      get_member_end_points(line, s, e) != RTNORM || !machine_output::segments_cross(f1, f2, s, e, x))
    return;
  const std::string gable = describe_entity(line, "the gable truss line");
  const std::string type = read_kept_record(line, "zt_ty", gable, record_need::optional).text,
                    gshort = read_kept_record(line, "gshort", gable, record_need::optional).text;
  shorten_half_gable_start(line, type, gshort);
  shorten_gable_end(line, x, type, gshort);
  shorten_gable_start(line, x, type, gshort);
}

// ---- boomerang and radial ends

void zt_full_detail::boomerang_handler() {
  const double* a = roof_corner_a;
  const double* b = roof_corner_b;
  const double* c = roof_corner_c;
  sds_point kb, ka;
  if (!ask_boomerang_corner(kb, ka)) return;
  truss_spacing = job_number(2) * units_per_mm;
  set_toe_text(end_pitch, 1);
  run_angle = sds_angle(c, b);
  end_pitch = job_number(7) / 1000;
  if (sds_distance(a, ka) > sds_distance(b, kb))
    lay_boomerang_fan_b(kb, ka);
  else
    lay_boomerang_fan_a(kb, ka);
  lay_boomerang_corner_truss(kb, ka);
}

void zt_full_detail::equal_radial_handler() {
  const double* b = roof_corner_b;
  const double* c = roof_corner_c;
  const double* d = roof_corner_d;
  const double* a = roof_corner_a;
  set_toe_text(end_pitch, 1);
  radial_half_length = system_number(5) * units_per_mm;
  const double l = sds_distance(c, d) * std::tan(pi / 8) * std::cos(pi / 4);
  sds_point p1, p2, p3, p4, m, x, side_c, side_d;
  move_along(c, c, b, l, p1);
  move_along(c, c, d, l, p2);
  move_along(d, d, c, l, p3);
  move_along(d, d, a, l, p4);
  mid_point(c, d, m);
  move_along(m, c, b, half_span, x);
  lay_radial_girder();
  end_pitch = radians_to_degrees(std::atan(tan_deg(end_pitch) * std::cos(pi / 8)));
  for (const double* fan : {static_cast<const double*>(p1), static_cast<const double*>(p2),
                            static_cast<const double*>(p3), static_cast<const double*>(p4)})
    lay_radial_half_truss(fan, x);
  end_pitch = job_number(7) / 1000;
  radial_jack_run(p1, p2, x);
  radial_jack_run(p2, p3, x);
  radial_jack_run(p3, p4, x);
  move_along(c, c, b, half_span, side_c);
  move_along(d, d, a, half_span, side_d);
  radial_jack_run(side_c, p1, x);
  radial_jack_run(p4, side_d, x);
}

void zt_full_detail::unequal_radial_handler() {
  const char* prompts[] = {"Select First Point for Unequal Radial...", "Select Next Point for Unequal Radial...",
                           "Select Next Point for Unequal Radial...", "Select Next Point for Unequal Radial...",
                           "Select Apex Point for Unequal Radial..."};
  sds_point picked[5];
  set_osmode(33);
  int status = RTNORM;
  for (int i = 0; i < 5 && status == RTNORM; ++i)
    status = cancel_fails(sds_getpoint(i == 0 ? nullptr : picked[i - 1], prompts[i], picked[i]));
  set_osmode(0);
  if (status != RTNORM) return;
  const double* apex = picked[4];
  set_toe_text(end_pitch, 1);
  radial_half_length = system_number(5) * units_per_mm;
  lay_radial_girder();
  for (int i = 0; i < 4; ++i) radial_half_pair(picked[i], apex);
  for (int i = 0; i < 3; ++i) radial_jack_run_mid(picked[i], picked[i + 1], apex);
  end_pitch = job_number(7) / 1000;
  sds_point side_c, side_d;
  move_along(roof_corner_c, roof_corner_c, roof_corner_b, half_span, side_c);
  move_along(roof_corner_d, roof_corner_c, roof_corner_b, half_span, side_d);
  radial_jack_run(side_c, picked[0], apex);
  radial_jack_run(picked[3], side_d, apex);
}

void zt_full_detail::radial_jack_run(const sds_point p, const sds_point q, const sds_point x) {
  if (!spacing_set(truss_spacing, 2, "Truss Spacing")) return;
  const double length = sds_distance(p, q);
  const int n = bays_in(length, truss_spacing);
  if (n < 1) return;
  const double step = length / n;
  const double* far = sds_distance(q, x) < sds_distance(p, x) ? p : q;
  const double reach = sds_distance(far, x);
  sds_point at;
  copy_point(p, at);
  for (int i = 1; i < n; ++i) {
    radial_half_length = system_number(5) * units_per_mm;
    move_along(at, p, q, step, at);
    sds_point y, w;
    sds_polar(at, sds_angle(p, q) + pi / 2, reach, y);
    if (!machine_output::segments_cross(p, x, at, y, w) && !machine_output::segments_cross(q, x, at, y, w)) continue;
    if (sds_distance(x, w) > 100 * units_per_mm) radial_half_length = 0;
    const sds_name before = {last_truss[0], last_truss[1]};
    lay_radial_half_truss(at, w);
    if (placed_since(before)) place_truss_marker(truss_start, "Truss", "LH");
  }
}

void zt_full_detail::radial_half_pair(const sds_point v, const sds_point x) {
  end_pitch = radial_line_pitch(v, x);
  lay_radial_half_truss(v, x);
}

void zt_full_detail::radial_jack_run_mid(const sds_point p, const sds_point q, const sds_point x) {
  sds_point m;
  mid_point(p, q, m);
  end_pitch = radial_line_pitch(x, m);
  radial_jack_run(p, q, x);
}
