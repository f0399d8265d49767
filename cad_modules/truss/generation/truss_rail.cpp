#include "truss_rail.h"

#include <cmath>

#include "common/data_records.h"
#include "truss/generation/generator_helpers.h"

using namespace truss_gen;

namespace {

// The rail clears the plateau (at least one end of it) and the bottom chord apex by `room`.
bool rail_fits(const truss_globals& t, double y, double room) {
  return (t.plateau_left.y - room > y || y < t.plateau_right.y - room) && y > t.bottom_apex.y + room;
}

}  // namespace

void truss_rail::add_rail(truss_globals& t) {
  const double y0 = t.rail_height - std::tan(radians(t.left_bottom_pitch)) * t.left_truncation;
  rail_left = up(t.bottom_left, y0);
  if (t.geometry_field(34) == "1") return;
  if (!rail_fits(t, rail_left.y, t.rail_depth)) return;
  rail_right = up(t.bottom_right, y0);
  truss_point p1, p2;
  t.rail_left_end(rail_left, rail_right, p1);
  t.rail_right_end(rail_right, rail_left, p2);
  t.rail_members.add_member(rail_right, rail_left, t.web_material + " S", "", 0, 0);
  if (flag_at(t.geometry_field(24), 0) == '1') t.rail_segments.add_segment(p1, p2, t.web_material, 1);
  joints_and_labels(t);
}

void truss_rail::add_rail_below_plateau(truss_globals& t) {
  const double d = t.geometry_real(26);
  rail_left = rail_right = down(t.plateau_left, d);
  if (!(d > 0 && t.bottom_apex.y < rail_left.y)) return;
  rail_left.x = t.bottom_left.x;
  rail_right.x = t.bottom_right.x;
  truss_point p1, p2;
  t.rail_left_end(rail_left, rail_right, p1);
  t.rail_right_end(rail_right, rail_left, p2);
  t.add_member(rail_left, rail_right, p1, p2, 3, 0, 0);
  joints_and_labels(t);
}

void truss_rail::add_spaced_rails(truss_globals& t) {
  const double s = t.shape_real(12);
  const double top = t.plateau_right.y >= t.plateau_left.y ? t.plateau_right.y : t.plateau_left.y;
  const double height = top - t.bottom_left.y;
  // A spacing of 0 or less spaces no rails.
  const int n = panel_count(height, s);
  if (n <= 1) return;
  for (int k = 1; k < n; ++k) add_rail_at_height(t, k * height / n + 100);
}

void truss_rail::add_rail_at_height(truss_globals& t, double h) {
  rail_left = up(t.bottom_left, h);
  rail_right = up(t.bottom_right, h);
  if (!rail_fits(t, rail_left.y, t.material_depth(t.web_material))) return;
  truss_point p1, p2;
  t.rail_left_end(rail_left, rail_right, p1);
  t.rail_right_end(rail_right, rail_left, p2);
  t.add_member(rail_right, rail_left, p1, p2, 3, 0, 0);
  joints_and_labels(t);
}

void truss_rail::joints_and_labels(truss_globals& t) {
  add_web_rail_joints(t);
  add_left_rail_joint(t);
  add_right_rail_joint(t);
  add_rail_height_labels(t);
}

void truss_rail::add_web_rail_joints(truss_globals& t) {
  std::string fixing;
  if (t.find_fixing("SUB", 20, 15, fixing, 0) <= 1 || t.geometry_real(7) == 0) return;
  const truss_point j1 = down(down(rail_left, t.truss_height), t.geometry_real(7));
  const truss_point j2 = down(down(rail_right, t.truss_height), t.geometry_real(7));
  for (int i = 0; i < t.web_members.count(); ++i) {
    truss_point s, e, at;
    t.web_members.get_line(i, s, e);
    const double side = line_angle(s, e) + kPi / 2;
    if (intersect_segments(j1, j2, polar_point(s, side, t.rail_depth / 2), polar_point(e, side, t.rail_depth / 2), 1,
                           at))
      t.joint_nodes.add_node(at, fixing + "T");
  }
}

void truss_rail::add_left_rail_joint(truss_globals& t) {
  std::string fixing;
  if (t.find_fixing("SUB", 20, 15, fixing, 0) <= 1) return;
  const double d = t.geometry_real(5) / std::fabs(std::cos(radians(t.left_pitch))), g7 = t.geometry_real(7);
  if (d == 0 || g7 == 0) return;
  truss_point at;
  if (intersect_segments(down(t.heel_left, d), down(t.plateau_left, d), down(rail_left, g7), down(rail_right, g7), 1,
                         at))
    t.joint_nodes.add_node(at, fixing + "T");
}

void truss_rail::add_right_rail_joint(truss_globals& t) {
  std::string fixing;
  if (t.find_fixing("SUB", 20, 15, fixing, 0) <= 1) return;
  const double d = t.geometry_real(5) / std::fabs(std::cos(radians(t.right_pitch))), g7 = t.geometry_real(7);
  if (d == 0 || g7 == 0) return;
  truss_point at;
  if (intersect_segments(down(t.heel_right, d), down(t.plateau_right, d), down(rail_left, g7), down(rail_right, g7), 1,
                         at))
    t.joint_nodes.add_node(at, fixing + "T");
}

void truss_rail::add_rail_height_labels(truss_globals& t) {
  const std::string text = length_text(std::fabs(t.bottom_left.y - rail_right.y));
  add_y_label(t, kLeftHeights, rail_right.y, text);
  add_y_label(t, kRightHeights, rail_right.y, text);
}
