// Tool actions of the XML import file (service holes by rule, door notches and the detail marks
// crossing a member) and the mark text of each stick.
#include <cmath>
#include <numbers>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/text/text_functions.h"
#include "position_helpers.h"
#include "zf_morvanta.h"

using namespace machine_output;

namespace {

void moved(const sds_point from, double angle, double distance, sds_point out) {
  sds_point p;
  sds_polar(from, angle, distance, p);
  copy_xyz(p, out);
}

bool read_corners(const sds_name ent, sds_point c1, sds_point c2, sds_point c3, sds_point c4) {
  return get_entity_corners(ent, c1, c2, c3, c4) == RTNORM;
}

}  // namespace

void zf_morvanta::add_point_action(const sds_point p, double direction, const char* name) {
  sds_point start, end;
  sds_polar(p, direction, -10 * f_, start);
  sds_polar(p, direction, 10 * f_, end);
  pending_actions_.push_back(std::string(" <TOOL_ACTION Name=\"") + name + "\">");
  pending_actions_.push_back("    <START>" + model(start, 1) + " </START>");
  pending_actions_.push_back("    <END>" + model(end, 1) + " </END>");
  pending_actions_.push_back(" </TOOL_ACTION>");
}

void zf_morvanta::write_tool_action(const sds_name member, const char* app, const char* tool) {
  sds_point c1, c2, c3, c4;
  if (!read_corners(member, c1, c2, c3, c4)) return;
  sds_name mark;
  for (long i = 0; member_at(i, mark); ++i) {
    sds_point e1, e2, x, foot;
    if (!has_xdata(mark, app) || get_member_end_points(mark, e1, e2) != RTNORM) continue;
    if (!segments_cross(c1, c3, e1, e2, x)) continue;
    perpendicular_foot(x, c2, c4, foot);
    moved(x, sds_angle(c2, c1), 10 * f_, x);
    moved(foot, sds_angle(c1, c2), 10 * f_, foot);
    pending_actions_.push_back(std::string("<TOOL_ACTION Name=\"") + tool + "\">");
    pending_actions_.push_back("   <START>" + model(x, 1) + " </START>");
    pending_actions_.push_back("   <END>" + model(foot, 1) + " </END>");
    pending_actions_.push_back("</TOOL_ACTION>");
  }
}

void zf_morvanta::add_stud_services(const sds_name member) {
  sds_point c1, c2, c3, c4;
  if (!read_corners(member, c1, c2, c3, c4)) return;
  // The list ends at its first height of fewer than three characters ("0", "12"); each before it
  // is a number by the rule.
  const kept_record list = frame_record("detail cdata").group(11, "service heights");
  for (int i = 0; i < list.field_count(); ++i) {
    if (list.field(i, "service height").size() < 3) break;
    const double up = list.number(i, "service height", kNotNegative) * f_;
    sds_point l1 = {origin_[0], origin_[1] + up, 0}, l2 = {plates_right_, origin_[1] + up, 0}, x;
    if (!segments_cross(c1, c3, l1, l2, x)) continue;
    if (!(sds_distance(c1, x) > 150 * f_ && sds_distance(c3, x) > 150 * f_)) continue;
    // A jamb takes its holes as every stud does: the run goes on through the next stud.
    add_point_action(x, sds_angle(c1, c2), "Service");
  }
}

void zf_morvanta::add_jamb_services(const sds_name member) {
  std::vector<placed_point> points;
  {
    // Beside the jambs as the frame stands: a top plate under the line its studs end at.
    const frame_top_plates laid(member, member_shift_);
    jamb_service_points(*this, member, f_, field_of(material, 0) == "T_PLATE", points);
  }
  for (placed_point& p : points) {
    p.at[0] += member_shift_[0], p.at[1] += member_shift_[1];
    add_point_action(p.at, std::numbers::pi / 2, "Service");
  }
}

void zf_morvanta::add_door_notches(const sds_name member) {
  if (door_notch_flag_ != "1") return;
  sds_point c1, c2, c3, c4, a, b;
  if (!read_corners(member, c1, c2, c3, c4) || get_trace_end_midpoints(member, a, b) != RTNORM) return;
  std::vector<double> places;
  // The notch's whole width inside the doorway: half the roll-former's 45 notch and the 1.5 its
  // two punches stand either side of the place.
  doorway_notch_places(*this, member, 24 * f_, places);
  const double along = sds_angle(a, b), first = (c1[0] - a[0]) * std::cos(along) + (c1[1] - a[1]) * std::sin(along);
  for (double p : places) {
    sds_point x;
    sds_polar(c1, along, p - first, x);
    add_point_action(x, sds_angle(c2, c1), "Notch");
  }
}

void zf_morvanta::draw_stick_mark(const sds_name member, const std::string& pass_kind, const std::string& text) {
  sds_point c1, c2, c3, c4, m1, m2, at;
  if (!read_corners(member, c1, c2, c3, c4)) return;
  mid_point(c1, c2, m1);
  mid_point(c3, c4, m2);
  const double h = text_height;
  const char* justification = "ml";
  double rotation = 0;
  if (pass_kind == "T_PLATE" || pass_kind == "B_PLATE" || pass_kind == "N_NOGGIN" || pass_kind == "S_NOGGIN") {
    at[0] = std::max(m1[0], m2[0]) + h, at[1] = m1[1], at[2] = 0;
  } else if (pass_kind == "HEAD" || pass_kind == "SILL") {
    moved(c1, sds_angle(c2, c1), h, at);
    at[0] += h + 40;
  } else if (pass_kind == "KBRACE" || pass_kind == "BLOCK") {
    sds_point middle;
    mid_point(c1, c3, middle);
    moved(middle, sds_angle(c2, c1), h, at);
    rotation = readable_angle_between(c1, c3);
  } else if (pass_kind.find("STUD") != std::string::npos) {
    at[0] = m1[0], at[1] = std::max(m1[1], m2[1]) + h, at[2] = 0;
    rotation = 90;
  } else {
    mid_point(m1, m2, at);
    justification = "m";
  }
  draw_mark(justification, at, rotation, text);
  set_last_entity_properties("CNC_Mark", "Continuous", 41);
}
