#include "truss_frame.h"

#include <cmath>

#include "common/data_records.h"
#include "truss/generation/generator_helpers.h"

using namespace truss_gen;

void truss_frame::generate(truss_globals& t) {
  end_offset = t.geometry_real(30);
  panel_length_max = t.shape_real(10);
  web_depth = t.material_depth(t.web_material);
  truss_point &A = t.bottom_left, &B = t.bottom_right, &C = t.heel_left, &D = t.heel_right;
  // Laid out flat: the sloped length less the bottom chord's end allowance. The far ends of the
  // top chord (F and H, which the chord lookups read) go with D, as the frame's set-up has them.
  const double pitch = radians(t.left_pitch);
  const double length = t.span / std::cos(pitch) - std::tan(pitch) * t.bottom_chord_depth;
  B = polar_point(A, kRight, length);
  D = polar_point(C, kRight, length);
  t.plateau_right = t.top_right_end = D;
  t.span = length;

  t.add_member(A, B, A, B, 0, 0, 0);
  add_label(t, kBottomLabels, {A.x, A.y - 200}, "0");
  add_label(t, kBottomLabels, {B.x, A.y - 200}, length_text(std::fabs(A.x - B.x)));
  // Along its top face from D to C; modelled, as every top chord is, on its underside, where the
  // webs meet it.
  t.add_member(D, C, down(D, t.top_chord_depth), down(C, t.top_chord_depth), 1, 0, 0);
  add_label(t, kLeftHeights, {A.x - 200, A.y}, "0");
  add_label(t, kLeftHeights, {A.x - 200, C.y}, length_text(std::fabs(A.y - C.y)));
  add_label(t, kRightHeights, {B.x + 200, D.y}, length_text(std::fabs(B.y - D.y)));
  add_label(t, kRightHeights, {B.x + 200, B.y}, "0");

  const double run = t.span - web_depth - end_offset;
  const int n = panel_count(run, panel_length_max);
  for (int k = 0; k <= n; ++k) {
    const double x = A.x + web_depth / 2 + end_offset + (n > 0 ? k * run / n : 0);
    t.add_web_between_chords({x, A.y}, {x, A.y}, 1, 1);
    const std::string text = length_text(std::fabs(A.x - x));
    add_x_label(t, kTopLabels, x, text);
    if (std::fabs(A.x - x) > web_depth && k < n) add_x_label(t, kBottomLabels, x, text);
  }

  // A frame has a rail only when it is given a rail height.
  if (!(t.rail_height > 0)) return;
  const truss_point r1 = down(C, t.rail_height), r2 = down(D, t.rail_height);
  t.rail_members.add_member(r2, r1, t.rail_material + " S", "", 0, 0);
  const std::string height = length_text(std::fabs(A.y - r1.y));
  add_label(t, kLeftHeights, {A.x - 200, r1.y}, height);
  add_label(t, kRightHeights, {B.x + 200, r1.y}, height);
  std::string fixing;
  const double g7 = t.geometry_real(7);
  if (t.find_fixing("SUB", 20, 15, fixing, 0) <= 1 || g7 == 0) return;
  for (int i = 0; i < t.web_members.count(); ++i) {
    truss_point s, e, at;
    t.web_members.get_line(i, s, e);
    const double side = line_angle(s, e) + kPi / 2;
    if (intersect_segments(down(r1, g7), down(r2, g7), polar_point(s, side, web_depth / 2),
                           polar_point(e, side, web_depth / 2), 1, at))
      t.joint_nodes.add_node(at, fixing + "T");
  }
}
