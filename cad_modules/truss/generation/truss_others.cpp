#include "truss_others.h"

#include <cmath>

#include "common/data_records.h"
#include "truss/generation/generator_helpers.h"

using namespace truss_gen;

void truss_others::generate(truss_globals& t) {
  if (t.truss_type == 7) single_member(t);
  if (t.truss_type == 5) member_with_post(t);
}

void truss_others::single_member(truss_globals& t) {
  const truss_point &A = t.bottom_left, &B = t.bottom_right;
  t.add_member(A, B, A, B, 0, 0, 0);
  const std::string length = length_text(std::fabs(A.x - B.x));
  add_label(t, kBottomLabels, {A.x, A.y - 200}, "0");
  add_label(t, kBottomLabels, {B.x, A.y - 200}, length);
  add_label(t, kTopLabels, {A.x, B.y + 240}, "0");
  add_label(t, kTopLabels, {B.x, B.y + 240}, length);
}

void truss_others::member_with_post(truss_globals& t) {
  const truss_point &A = t.bottom_left, &B = t.bottom_right;
  const truss_point P = polar_point(A, kLeft, t.left_overhang);
  t.add_member(P, B, A, B, 0, 0, 0);
  const std::string length = length_text(std::fabs(B.x - P.x));
  add_label(t, kBottomLabels, {P.x, A.y - 200}, "0");
  add_label(t, kBottomLabels, {B.x, A.y - 200}, length);
  add_label(t, kTopLabels, {P.x, B.y + 200}, "0");
  add_label(t, kTopLabels, {B.x, B.y + 200}, length);
  const double g = t.geometry_real(23);
  if (g == 0) return;
  const double d = t.material_depth(t.bottom_chord_material);
  if (d == 0 || !(d < g)) return;
  const truss_point x1{B.x, B.y + d}, x2{B.x, B.y - g};
  t.web_members.add_member(x2, x1, t.web_material, "", 0, 0);
  std::string fixing;
  const double h = t.geometry_real(4), w = t.material_depth(t.web_material);
  if (t.find_fixing("SUB", 20, 15, fixing, 0) > 1 && h != 0 && w != 0) {
    truss_point at;
    if (intersect_segments({A.x, A.y + h}, {B.x, B.y + h}, polar_point(x1, kLeft, w / 2), polar_point(x2, kLeft, w / 2),
                           1, at))
      t.joint_nodes.add_node(at, fixing);
  }
  add_label(t, kRightHeights, {t.extents.x_max + 200, B.y}, "0");
  add_label(t, kRightHeights, {t.extents.x_max + 200, A.y}, length_text(std::fabs(B.y - A.y)));
}
