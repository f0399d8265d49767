#include "truss_soldier.h"

#include <cmath>

#include "truss/generation/generator_helpers.h"

using namespace truss_gen;

void truss_soldier::build_soldiers(truss_globals& t) {
  soldier_height = t.geometry_real(25) - 2 * t.geometry_real(8);
  if (!(soldier_height > t.least_web_length)) return;
  if (t.left_truncation == 0) soldier(t, true);
  if (t.right_truncation == 0) soldier(t, false);
}

void truss_soldier::soldier(truss_globals& t, bool left) {
  const truss_point end = left ? t.bottom_left : t.bottom_right, heel = left ? t.heel_left : t.heel_right;
  const truss_point top = left ? t.plateau_left : t.plateau_right;
  const double b = t.geometry_real(4) / std::cos(radians(left ? t.left_bottom_pitch : t.right_bottom_pitch));
  const double d = t.geometry_real(5) / std::cos(radians(left ? t.left_pitch : t.right_pitch));
  truss_point x, bottom, upper;
  if (!intersect_segments(up(end, soldier_height + b), up(t.bottom_apex, soldier_height + b), down(heel, d),
                          down(top, d), 1, x))
    return;
  if (t.bottom_chord_inner_point_at_x(x, bottom) != truss_globals::kFound ||
      t.top_chord_inner_point_at_x(x, upper) != truss_globals::kFound)
    return;
  t.add_web_between_chords(bottom, upper, 1, 1);
  add_x_label(t, kBottomLabels, bottom.x, length_text(std::fabs(t.bottom_left.x - bottom.x)));
}
