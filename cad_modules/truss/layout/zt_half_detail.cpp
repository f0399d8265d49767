// The half-roof layout command: the roof block picked and squared, the codes of its two ends, the
// settings, the block widened by the eave overhang, the single pass with its roof-end handlers and
// the half commons, and the eaves and outriggers of the trusses laid.
#include <cmath>
#include <numbers>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/module_frame.h"
#include "common/records/job_status.h"
#include "common/text/text_functions.h"
#include "truss/layout/zt_half_detail.h"
#include "truss/plan/plan_helpers.h"
#include "truss/plan/zt_truss_colour.h"
#include "truss/settings/truss_settings.h"

using namespace zelttruss;

void zt_half_detail::run() {
  get_drawing_units(units_per_mm, linear_units, linear_decimals);
  job_settings = read_job_truss_settings();
  if (!pick_roof_block(161) || !square_roof_block() || !ask_end_types()) return;
  clear_job_status_flags("1 2 3 4");
  widen_roof_block();
  // After the widening: the runs across the width reach the widened block's far side.
  load_settings();
  copy_corners();
  run_pass();
  finish_layout();
}

namespace {

// One end code; false for a cancel (a Return gives no code).
bool ask_half_end(const char* keywords, const char* prompt, std::string& code) {
  char answer[512] = "";
  sds_initget(0, keywords);
  const int status = cancel_fails(sds_getkword(prompt, answer));
  if (status != RTNORM && status != RTNONE) return false;
  code = status == RTNORM ? answer : "";
  return true;
}

}  // namespace

bool zt_half_detail::ask_end_types() {
  sds_redraw(nullptr, 1);
  sds_point middle;
  mid_point(roof_corner_a, roof_corner_b, middle);
  mark_point(middle, 2);
  if (!ask_half_end("H G T GI D S SA",
                    "\nSelect Roof Type...Dutch, Hip, Gable, GIrder Only, Saddle, SAddle Only, Truss Only...",
                    first_end_code)) {
    sds_redraw(nullptr, 1);
    return false;
  }
  mid_point(roof_corner_c, roof_corner_d, middle);
  mark_point(middle, 3);
  if (!ask_half_end(
          "H G T GI D S SA B",
          "\nSelect Roof Type...Boomerang, Dutch, Hip, Gable, GIrder Only, Saddle, SAddle Only, Truss Only...",
          second_end_code)) {
    sds_redraw(nullptr, 1);
    return false;
  }
  return true;
}

void zt_half_detail::load_settings() {
  get_sysvar_real("dimtxt", marker_size);
  layout_colour = read_layout_colour();
  system_layout_record = read_job_layout_line();
  end_pitch = job_number(7) / 1000;
  span = sds_distance(roof_corner_a, roof_corner_b);
  roof_length = sds_distance(roof_corner_a, roof_corner_d);
  system_offset_2 = system_number(2) * units_per_mm;
  system_offset_30 = std::abs(system_number(30)) * units_per_mm;
  hip_pitch = atan_deg(tan_deg(end_pitch) * std::cos(std::numbers::pi / 4));
  datum_level = job_number(15);
  truss_spacing = job_number(2) * units_per_mm;
}

void zt_half_detail::widen_roof_block() {
  auto along = [](const std::string& code, bool second) -> std::optional<int> {
    if (one_of(code, {"H", "D"}) || (second && code == "B")) return 1;
    if (one_of(code, {"S", "SA"})) return -1;
    if (one_of(code, {"G", "T"})) return 0;
    return std::nullopt;
  };
  widen_ends(along(first_end_code, false), along(second_end_code, true));
}

void zt_half_detail::run_pass() {
  const std::string& first = first_end_code;
  const std::string& second = second_end_code;
  set_saddle_offset();
  if (first == "G") lay_half_left_gable_truss();
  if (second == "G") lay_half_right_gable_truss();
  if (first == "T") lay_half_left_end_truss();
  if (second == "T") lay_half_right_end_truss();
  if (first == "H") hip_end_handler(true);
  if (second == "H") hip_end_handler(false);
  if (first == "D") dutch_end_handler(true);
  if (second == "D") dutch_end_handler(false);
  if (one_of(first, {"S", "SA"})) place_half_saddles_first();
  if (one_of(second, {"S", "SA"})) place_half_saddles_second();
  // The second end's girder reads its own end's support, so that end is looked at whenever it
  // carries a girder, whatever the first end is.
  const bool first_girder = one_of(first, {"S", "GI"}), second_girder = one_of(second, {"S", "GI"});
  if (first_girder) check_end_support(1);
  if (first_girder || second_girder) check_end_support(2);
  if (first_girder) place_half_saddle_end_girder_first();
  if (second_girder) place_half_saddle_end_girder_second();
  if (second == "B") boomerang_handler();
  lay_half_commons();
  lay_half_commons_from_both_ends();
  lay_half_middle_truss();
  lay_half_ceiling_joists();
}

void zt_half_detail::hip_end_handler(bool first_end) {
  const std::string construction = job_field(13);
  if (first_end) {
    place_half_truncated_run_first();
    lay_half_left_hip_crown_truss();
  } else {
    place_half_truncated_run_second();
    lay_half_right_hip_crown_truss();
  }
  if (construction == "1" && first_end) {
    place_half_hip_b();
    place_half_hip_end_jacks_b();
    place_half_corner_jacks_b();
    place_half_hip_side_jacks_b();
    place_half_trimmers_first();
    lay_half_left_hip_ceiling_lines();
  } else if (construction == "1") {
    place_half_hip_c();
    lay_half_right_hip_jacks();
    place_half_corner_jacks_c();
    place_half_hip_side_jacks_c();
    place_half_trimmers_second();
    lay_half_right_hip_ceiling_lines();
  } else if (construction == "0" && first_end) {
    place_half_hip_girder_b();
    place_half_hip_end_trusses_b();
    place_half_corner_jacks_b();
    place_half_hip_side_trusses_b();
  } else if (construction == "0") {
    place_half_hip_girder_c();
    place_half_hip_end_trusses_c();
    place_half_corner_jacks_c();
    place_half_hip_side_trusses_c();
  }
}

void zt_half_detail::dutch_end_handler(bool first_end) {
  if (first_end)
    ask_dutch_setback(roof_corner_a, roof_corner_b);
  else
    ask_dutch_setback(roof_corner_c, roof_corner_d);
  set_toe_text(end_pitch, 1);
  first_end ? place_half_dutch_truncated_run_first() : place_half_dutch_truncated_run_second();
  const std::string construction = job_field(13);
  if (construction == "1" && first_end) {
    place_half_dutch_hip_b();
    place_half_dutch_side_jacks_b();
    place_half_dutch_end_jacks_b();
    place_half_corner_jacks_b();
    place_half_trimmers_first();
    lay_half_left_hip_ceiling_lines();
  } else if (construction == "1") {
    place_half_dutch_hip_c();
    place_half_dutch_side_jacks_c();
    place_half_dutch_end_jacks_c();
    place_half_corner_jacks_c();
    place_half_trimmers_second();
    lay_half_right_hip_ceiling_lines();
  } else if (construction == "0" && first_end) {
    place_half_dutch_girder_b();
    place_half_dutch_side_trusses_b();
    place_half_dutch_end_trusses_b();
    place_half_corner_jacks_b();
  } else if (construction == "0") {
    place_half_dutch_girder_c();
    place_half_dutch_side_trusses_c();
    place_half_dutch_end_trusses_c();
    place_half_corner_jacks_c();
  }
  // The dutch truss at the setback, from b-c to a-d; the commons start from it.
  set_dutch_rise();
  if (first_end)
    set_truss_from(roof_corner_a, roof_corner_b, roof_corner_a, roof_corner_d, dutch_setback);
  else
    set_truss_from(roof_corner_d, roof_corner_c, roof_corner_d, roof_corner_a, dutch_setback);
  if (place_half_layout_truss(truss_kind::dutch, "Halfdutch")) place_half_truss_marker(truss_start, "Truss");
  if (first_end)
    keep_truss_ends(corner_copy_a, corner_copy_b);
  else
    keep_truss_ends(corner_copy_d, corner_copy_c);
}

void zt_half_detail::boomerang_handler() {
  sds_point kb, ka;
  if (!ask_boomerang_corner(kb, ka)) return;
  truss_spacing = job_number(2) * units_per_mm;
  set_toe_text(end_pitch, 1);
  end_pitch = job_number(7) / 1000;
  if (sds_distance(roof_corner_a, ka) > sds_distance(roof_corner_b, kb))
    lay_half_boomerang_fan_b(kb, ka);
  else
    lay_half_boomerang_fan_a(kb, ka);
  lay_half_boomerang_corner_truss(kb, ka);
}

// Evenly spaced half commons between the working corners of the two ends, the hip ends' ridge
// trusses first.
void zt_half_detail::lay_half_commons() {
  truss_spacing = job_number(2) * units_per_mm;
  if (spacing_flag(0) != '0' || !spacing_set(truss_spacing, 2, "Truss Spacing")) return;
  even_half_bays();
  set_toe_text(end_pitch, 1);
  run_angle = sds_angle(roof_corner_b, roof_corner_c);
  lay_half_left_hip_ridge_truss();
  lay_half_right_hip_ridge_truss();
  const int n = bays_in(sds_distance(corner_copy_b, corner_copy_c), truss_spacing);
  for (int i = 1; i < n; ++i) lay_half_common_from(true);
  truss_spacing = job_number(2) * units_per_mm;
}
