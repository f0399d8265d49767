// The block and the prompts both roof layouts ask: the three points of the roof block, its squaring
// and widening by the eave overhang, the dutch setback and the corner line of a boomerang end.
#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/module_frame.h"
#include "common/output/position_helpers.h"
#include "common/registry_key.h"
#include "common/settings/module_settings.h"
#include "common/text/text_functions.h"
#include "truss/layout/zt_layout_state.h"
#include "truss/plan/plan_helpers.h"
#include "truss/plan/zt_eaves.h"
#include "truss/plan/zt_outriggers.h"
#include "truss/settings/truss_settings.h"

using namespace zelttruss;

bool zt_layout_state::pick_roof_block(int later_osmode) {
  set_osmode(33);
  int status =
      cancel_fails(sds_getpoint(nullptr, "\nReturn for Setup or Select First Point of Roof Block...", roof_corner_a));
  if (status == RTNONE) {
    if (open_truss_settings) open_truss_settings();
    job_settings = read_job_truss_settings();
    set_osmode(33);
    status = cancel_fails(sds_getpoint(nullptr, "\nSelect First Point of Roof Block...", roof_corner_a));
  }
  if (status == RTNORM) {
    set_osmode(later_osmode);
    status = cancel_fails(sds_getpoint(roof_corner_a, "\nSelect Second Point of Roof Block...", roof_corner_b));
  }
  if (status == RTNORM) {
    sds_point middle;
    mid_point(roof_corner_a, roof_corner_b, middle);
    status = cancel_fails(sds_getpoint(middle, "\nSelect Other End of Roof Block...", other_end_point_));
  }
  set_osmode(0);
  return status == RTNORM;
}

bool zt_layout_state::square_roof_block() {
  flatten_point(roof_corner_a);
  flatten_point(roof_corner_b);
  flatten_point(other_end_point_);
  // Two equal points give no end line to square the block on.
  if (sds_distance(roof_corner_a, roof_corner_b) <= 0) {
    sds_prompt("\nThe two points of the roof block's end are the same: no roof block...\n");
    return false;
  }
  sds_point foot;
  perpendicular_foot(other_end_point_, roof_corner_a, roof_corner_b, foot);
  for (int k = 0; k < 3; ++k) {
    const double v = other_end_point_[k] - foot[k];
    roof_corner_d[k] = roof_corner_a[k] + v;
    roof_corner_c[k] = roof_corner_b[k] + v;
  }
  mid_point(roof_corner_a, roof_corner_b, corner_copy_a);
  mid_point(roof_corner_c, roof_corner_d, corner_copy_b);
  return true;
}

void zt_layout_state::widen_end(sds_point p, sds_point q, const sds_point p_far, const sds_point q_far,
                                int along_roof) {
  sds_point p0, q0, moved;
  copy_point(p, p0);
  copy_point(q, q0);
  const double o = overhang;
  move_along(p0, p_far, p0, along_roof * o, moved);
  move_along(moved, q0, p0, o, p);
  move_along(q0, q_far, q0, along_roof * o, moved);
  move_along(moved, p0, q0, o, q);
}

void zt_layout_state::widen_ends(std::optional<int> first_end, std::optional<int> second_end) {
  overhang = job_number(16) * units_per_mm;
  if (overhang == 0) return;
  sds_point a0, b0, c0, d0;
  copy_point(roof_corner_a, a0);
  copy_point(roof_corner_b, b0);
  copy_point(roof_corner_c, c0);
  copy_point(roof_corner_d, d0);
  if (first_end) widen_end(roof_corner_a, roof_corner_b, d0, c0, *first_end);
  if (second_end) widen_end(roof_corner_c, roof_corner_d, b0, a0, *second_end);
}

void zt_layout_state::ask_dutch_setback(const sds_point p, const sds_point q) {
  sds_point middle;
  mid_point(p, q, middle);
  mark_point(middle, 5);
  set_osmode(128);
  std::string stored = "2400";
  read_setting(kSettingsSection, "last dutch", stored);
  // The last setback is only what the prompt offers: one that is no number is told and the usual
  // 2400 offered, and the answer stored mends it.
  double last = 2400;
  if (const std::string why = number_refusal(stored, last, kNotNegative); !why.empty()) {
    sds_printf("\nThe last Dutch Gable setback (registry value \"last dutch\", \"%s\")%s: 2400 is offered...",
               stored.c_str(), why.c_str());
    last = 2400;
  }
  dutch_setback = last * units_per_mm;
  const std::string prompt = "\nEnter the Dutch Gable Truss Setback...< " +
                             format_real(dutch_setback, linear_units, linear_decimals) + " >...";
  double answer = 0;
  if (cancel_fails(sds_getdist(middle, prompt.c_str(), &answer)) == RTNORM) dutch_setback = answer;
  set_osmode(0);
  sds_redraw(nullptr, 1);
  write_setting(kSettingsSection, "last dutch", format_real(dutch_setback / units_per_mm, 2, 0));
}

bool zt_layout_state::ask_boomerang_corner(sds_point kb, sds_point ka) {
  sds_point p1, p2;
  set_osmode(1);
  int status = cancel_fails(sds_getpoint(roof_corner_b, "\nSelect First Point of Boomerang Corner...", p1));
  if (status == RTNORM) status = cancel_fails(sds_getpoint(p1, "\nSelect Second Point of Boomerang Corner...", p2));
  set_osmode(0);
  return status == RTNORM && machine_output::lines_cross(p1, p2, roof_corner_b, roof_corner_c, kb) &&
         machine_output::lines_cross(p1, p2, roof_corner_a, roof_corner_d, ka);
}

void zt_layout_state::copy_corners() {
  copy_point(roof_corner_a, corner_copy_a);
  copy_point(roof_corner_b, corner_copy_b);
  copy_point(roof_corner_c, corner_copy_c);
  copy_point(roof_corner_d, corner_copy_d);
}

void zt_layout_state::finish_layout() {
  zt_eaves::rebuild_eaves(placed_trusses.name());
  const std::string outriggers = job_field(10);
  if (outriggers == "0" || outriggers == "1")
    zt_outriggers().place_outriggers(gable_trusses.name(), job_settings, system_layout_record);
  placed_trusses.release();
  gable_trusses.release();
}
