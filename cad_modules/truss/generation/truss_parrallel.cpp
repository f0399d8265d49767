#include "truss_parrallel.h"

#include <cmath>

#include "truss/generation/generator_helpers.h"
#include "truss/generation/truss_std.h"
#include "truss/generation/truss_trunc.h"

using namespace truss_gen;

void truss_parrallel::generate(truss_globals& t) {
  chord_flags = t.geometry_field(29);
  const truss_point &A = t.bottom_left, &B = t.bottom_right, &G = t.top_left_end, &H = t.top_right_end;
  if (distance_2d(A, B) > t.least_web_length) {
    const int flag = flag_at(chord_flags, 0) == '2' ? 1 : 0;
    t.add_member(A, B, A, B, 0, flag, flag);
  }
  if (distance_2d(G, H) > t.least_web_length) {
    // The member line is the underside: its depth, on the left going right, puts the top face
    // through G and H.
    const double drop = t.top_chord_depth / std::cos(radians(t.left_pitch));
    const int flag = flag_at(chord_flags, 3) == '3' ? 1 : 0;
    t.add_member(down(G, drop), down(H, drop), down(G, drop), down(H, drop), 1, flag, flag);
  }
  if (t.web_pattern >= 1 && t.web_pattern <= 8)
    webs.build_webs(t);
  else if (t.rail_height > 0)
    rail.add_rail(t);
  oncoming.mark_carried_trusses(t);
  truss_trunc::add_bottom_labels(t);
  add_top_labels(t);
  truss_std::add_left_height_labels(t);
  truss_std::add_right_height_labels(t);
}

void truss_parrallel::add_top_labels(truss_globals& t) {
  const truss_point &A = t.bottom_left, &B = t.bottom_right, &G = t.top_left_end, &H = t.top_right_end;
  add_x_label(t, kTopLabels, A.x, "0");
  add_x_label(t, kTopLabels, B.x, length_text(B.x - A.x));
  if (std::fabs(G.x - A.x) > 1) add_x_label(t, kTopLabels, G.x, length_text(std::fabs(A.x - G.x)));
  if (std::fabs(H.x - B.x) > 1) add_x_label(t, kTopLabels, H.x, length_text(std::fabs(A.x - H.x)));
}
