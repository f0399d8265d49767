#include "zf_rake_plane.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "command_helpers.h"
#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/module_frame.h"
#include "common/records/job_status.h"
#include "common/records/kept_records.h"
#include "common/settings/module_settings.h"
#include "common/text/text_functions.h"
#include "common/views/view_helpers.h"
#include "framing/regeneration/zf_update_noggin.h"
#include "framing/settings/panel_records.h"

namespace pr = panel_records;

namespace {

constexpr const char* kLastRake = "last rake";
constexpr int kSnapEndAndIntersection = 33;

// Which side of the line a-b the point lies on: 1 left, -1 right, 0 on it.
int side_of(const sds_point a, const sds_point b, const sds_point p) {
  double cross = (b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0]);
  return (cross > 0) - (cross < 0);
}

void copy_point(const sds_point from, sds_point to) { std::copy(from, from + 3, to); }

}  // namespace

void zf_rake_plane::run_prp() {
  sds_redraw(nullptr, 1);
  zf_rake_plane plane;
  plane.rake_walls();
}

void zf_rake_plane::rake_walls() {
  read_last_rake();
  if (select_walls() == RTNORM && pick_plane() == RTNORM && ask_rake_angle() != RTCAN) rake_selection();
  if (!walls_.empty()) zf_update_noggin().update_picked(walls_.name());
  clear_job_status_flags("2");
  walls_.release();
}

void zf_rake_plane::read_last_rake() {
  angle_ = 10;
  read_setting_real(pr::kRegistrySection, kLastRake, angle_);
  get_drawing_units(factor_, lunits_, luprec_);
}

int zf_rake_plane::select_walls() {
  sds_prompt("\nSelect Walls to Rake to a Plane...\n");
  return cancel_fails(walls_.select(nullptr, "trace", pr::kCode));
}

// The user's ORTHOMODE comes back once the direction is given; the snaps come back through the
// module frame, which restores them around every command.
int zf_rake_plane::pick_plane() {
  int orthomode = 0;
  get_sysvar_integer("ORTHOMODE", orthomode);
  set_osmode(kSnapEndAndIntersection);
  int rc = read_plane_points();
  set_osmode(0);
  set_sysvar_integer("ORTHOMODE", orthomode);
  if (rc != RTNORM) return rc;
  for (double* p : {&p1_[0], &p2_[0], &direction_[0]}) p[2] = 0;
  // Without a hinge line, or with the direction on it, the plane has no rising side.
  if (sds_distance(p1_, p2_) == 0 || side_of(p1_, p2_, direction_) == 0) {
    sds_prompt("\nThe Raking Plane Needs a Hinge Line and a Direction off It...\n");
    return RTCAN;
  }
  perpendicular_foot(direction_, p1_, p2_, foot_);
  return RTNORM;
}

int zf_rake_plane::read_plane_points() {
  int rc = cancel_fails(sds_getpoint(nullptr, "\nSelect First Point for Raking Plane...\n", p1_));
  if (rc == RTNORM) rc = cancel_fails(sds_getpoint(p1_, "\nSelect Second Point for Raking Plane...\n", p2_));
  if (rc != RTNORM) return rc;
  set_sysvar_integer("ORTHOMODE", 1);
  mid_point(p1_, p2_, foot_);
  set_osmode(0);
  return cancel_fails(sds_getpoint(foot_, "\nSelect Direction for Rake...", direction_));
}

int zf_rake_plane::ask_rake_angle() {
  double typed = 0;
  int rc = cancel_fails(
      sds_getreal(("\nEnter Required Raking Angle...< " + format_real(angle_, 2, 3) + " >...").c_str(), &typed));
  if (rc == RTNORM) {
    angle_ = typed;
    write_setting_real(pr::kRegistrySection, kLastRake, angle_);
  }
  return rc;
}

void zf_rake_plane::rake_selection() {
  for (long i = 0; i < walls_.count(); ++i) {
    sds_name wall;
    sds_point c1, c2, c3, c4;
    if (!walls_.at(i, wall) || get_entity_corners(wall, c1, c2, c3, c4) != RTNORM) continue;
    rake_start(wall);
    rake_end(wall);
    mark_mid_point(c1, c4, 4);
  }
}

// Each corner rises with its distance from the hinge line on the side of the direction point
// and falls on the other; the end takes the lower of its two corners.
double zf_rake_plane::plane_height_at(const sds_point a, const sds_point b) const {
  double slope = std::tan(degrees_to_radians(angle_));
  int rising = side_of(p1_, p2_, direction_);
  double lowest = HUGE_VAL;
  for (const double* corner : {a, b}) {
    sds_point p, line_a, line_b, foot;
    copy_point(corner, p);
    copy_point(p1_, line_a);
    copy_point(p2_, line_b);
    perpendicular_foot(p, line_a, line_b, foot);
    double sign = side_of(p1_, p2_, p) == rising ? 1 : -1;
    lowest = std::min(lowest, start_height_ + sign * sds_distance(p, foot) * slope);
  }
  return lowest;
}

void zf_rake_plane::rake_start(const sds_name wall) {
  const kept_record code = read_kept_record(wall, pr::kCode, describe_panel(wall));
  std::string record = code.text;
  start_height_ = code.number(pr::code::kStartHeight, "start height") * factor_;
  sds_point c1, c2, c3, c4;
  get_entity_corners(wall, c1, c2, c3, c4);
  start_plane_height_ = plane_height_at(c1, c2);
  set_record_field(record, format_real(start_plane_height_ / factor_, 2, 0), pr::code::kStartHeight);
  if (panel_record_is_valid(pr::kCode, record))
    set_xdata_text(wall, pr::kCode, record);
  else
    sds_alert("Error in Panel Code Data...");
}

// The rake angle follows the plane from end to end rather than the start height rounded to
// whole millimetres, so that a wall along the hinge line stays level.
void zf_rake_plane::rake_end(const sds_name wall) {
  std::string record;
  command_helpers::kept_text(wall, pr::kCode, "the panel", record);
  sds_point c1, c2, c3, c4;
  get_entity_corners(wall, c1, c2, c3, c4);
  double end = plane_height_at(c3, c4), length = get_member_length(wall);
  set_record_field(record, format_real(end / factor_, 2, 0), pr::code::kEndHeight);
  double angle = length > 0 ? radians_to_degrees(std::atan((end - start_plane_height_) / length)) : 0;
  set_record_field(record, format_real(angle, 2, 3), pr::code::kRakeAngle);
  if (panel_record_is_valid(pr::kCode, record))
    set_xdata_text(wall, pr::kCode, record);
  else
    sds_alert("Error in Panel Code Data...");
}
