#include "truss_rafter.h"

#include <cmath>

#include "common/data_records.h"
#include "truss/generation/generator_helpers.h"

using namespace truss_gen;

void truss_rafter::generate(truss_globals& t) {
  chord_flags = t.geometry_field(29);
  add_left_rafter(t);
  add_right_rafter(t);
  add_left_bottom_piece(t);
  add_right_bottom_piece(t);
}

double truss_rafter::cut_rafter_end(const truss_globals& t, bool over_heel, double pitch_degrees, int& flag) const {
  const char third = flag_at(chord_flags, 2), fourth = flag_at(chord_flags, 3);
  const double p = radians(pitch_degrees);
  flag = 0;
  if ((third == '1' && !over_heel) || (fourth == '1' && over_heel))
    return t.material_depth(t.top_chord_material) * std::tan(p);
  if (third == '2' && !over_heel) return t.geometry_real(4) * std::tan(p) - t.geometry_real(8);
  if ((third == '3' && !over_heel) || (fourth == '3' && over_heel)) flag = 1;
  return 0;
}

void truss_rafter::add_left_rafter(truss_globals& t) {
  const truss_point &C = t.heel_left, &D = t.heel_right, &E = t.plateau_left, &F = t.plateau_right, &G = t.top_left_end,
                    &H = t.top_right_end;
  if (!(std::fabs(E.x - C.x) >= 1)) return;
  const bool over_heel = std::fabs(F.x - D.x) < 1;
  const truss_point U0 = over_heel ? H : E;
  int flag = 0;
  const double cut = cut_rafter_end(t, F.x == D.x, t.left_pitch, flag);
  const truss_point U = polar_point(U0, line_angle(U0, G), cut);
  const double drop = t.top_chord_depth / std::cos(radians(t.left_pitch));
  t.add_member(U, G, down(U0, drop), down(G, drop), 1, flag, flag);
  add_rafter_labels(t, true, G, U);
}

void truss_rafter::add_right_rafter(truss_globals& t) {
  const truss_point &C = t.heel_left, &D = t.heel_right, &E = t.plateau_left, &F = t.plateau_right, &G = t.top_left_end,
                    &H = t.top_right_end;
  if (!(std::fabs(F.x - D.x) >= 1)) return;
  const bool over_heel = std::fabs(E.x - C.x) < 1;
  const truss_point U0 = over_heel ? G : F;
  int flag = 0;
  const double cut = cut_rafter_end(t, E.x == C.x, t.right_pitch, flag);
  const truss_point U = polar_point(U0, line_angle(U0, H), cut);
  const double drop = t.top_chord_depth / std::cos(radians(t.right_pitch));
  t.add_member(H, U, down(U0, drop), down(H, drop), 1, flag, flag);
  add_rafter_labels(t, false, H, U);
}

void truss_rafter::add_rafter_labels(truss_globals& t, bool left, truss_point lower, truss_point upper) {
  const truss_point end = left ? t.bottom_left : t.bottom_right;
  for (int table : {kBottomLabels, kTopLabels}) {
    add_x_label(t, table, end.x, "0");
    add_x_label(t, table, upper.x, length_text(std::fabs(end.x - upper.x)));
    if (std::fabs(end.x - lower.x) > 1) add_x_label(t, table, lower.x, length_text(std::fabs(end.x - lower.x)));
  }
  for (int table : {kLeftHeights, kRightHeights}) {
    add_y_label(t, table, end.y, "0");
    if (std::fabs(end.x - lower.x) > 1) add_y_label(t, table, lower.y, length_text(std::fabs(end.y - lower.y)));
    add_y_label(t, table, upper.y, length_text(std::fabs(end.y - upper.y)));
  }
}

void truss_rafter::add_left_bottom_piece(truss_globals& t) {
  const double b = t.geometry_real(27);
  const truss_point& A = t.bottom_left;
  if (!(b > 0 && b > t.least_web_length && b <= std::fabs(t.plateau_left.x - t.heel_left.x))) return;
  const truss_point P = polar_point(A, kRight, b);
  t.add_member(A, P, A, P, 5, 0, 0);
  add_x_label(t, kBottomLabels, P.x, length_text(std::fabs(A.x - P.x)));
  add_heel_joint(t, true);
}

// Unlike the left piece, the right one is not held to the least web length.
void truss_rafter::add_right_bottom_piece(truss_globals& t) {
  const double b = t.geometry_real(27);
  const truss_point& B = t.bottom_right;
  if (!(b > 0 && b <= std::fabs(t.plateau_right.x - t.heel_right.x))) return;
  const truss_point P = polar_point(B, kLeft, b);
  t.add_member(P, B, B, P, 5, 0, 0);
  add_x_label(t, kBottomLabels, P.x, length_text(std::fabs(B.x - P.x)));
  add_heel_joint(t, false);
}

void truss_rafter::add_heel_joint(truss_globals& t, bool left) {
  std::string fixing;
  if (t.find_fixing("MAIN", 18, 13, fixing, 0) <= 1) return;
  const double r = t.geometry_real(9) / std::cos(radians(left ? t.left_bottom_pitch : t.right_bottom_pitch));
  const double d = t.geometry_real(10) / std::cos(radians(left ? t.left_pitch : t.right_pitch));
  if (r == 0 || d == 0) return;
  const truss_point end = left ? t.bottom_left : t.bottom_right, heel = left ? t.heel_left : t.heel_right;
  const truss_point top = left ? t.plateau_left : t.plateau_right;
  truss_point at;
  if (intersect_segments(up(end, r), up(t.bottom_apex, r), down(heel, d), down(top, d), 1, at))
    t.joint_nodes.add_node(at, fixing + "T");
}
