#include "truss_trunc.h"

#include <cmath>

#include "common/data_records.h"
#include "truss/generation/generator_helpers.h"
#include "truss/generation/truss_std.h"

using namespace truss_gen;

char truss_trunc::option(std::size_t n) const { return flag_at(chord_flags, n); }

void truss_trunc::generate(truss_globals& t) {
  chord_flags = t.geometry_field(29);
  left_top_added = right_top_added = 0;
  web_depth = t.material_depth(t.web_material);
  horizontal_chord(t);
  left_top_chord(t);
  right_top_chord(t);
  webs.build_webs(t);
  // The bottom chord's cutting segment reaches the top chords' undersides on both sides, as the
  // standard truss's does: stopped at A or B below a top chord, it would leave the heels to hang
  // on the first webs.
  truss_std::straight_bottom_chord(t);
  soldier.build_soldiers(t);
  main_fixing_nodes(t);
  add_bottom_labels(t);
  add_top_labels(t);
  truss_std::add_left_height_labels(t);
  truss_std::add_right_height_labels(t);
  oncoming.mark_carried_trusses(t);
}

namespace {

// An offset that a flat pitch leaves without a value (a division by its sine or tangent) is 0.
double finite_or_zero(double v) { return std::isfinite(v) ? v : 0; }

}  // namespace

double truss_trunc::plateau_offset(const truss_globals& t, double pitch_degrees) const {
  return finite_or_zero(plateau_offset_of(t, pitch_degrees));
}

double truss_trunc::slope_offset(const truss_globals& t, double pitch_degrees) const {
  return finite_or_zero(slope_offset_of(t, pitch_degrees));
}

// How far the horizontal chord's end stands off the plateau point.
double truss_trunc::plateau_offset_of(const truss_globals& t, double pitch_degrees) const {
  const double p = radians(pitch_degrees), d = t.top_chord_depth;
  switch (option(4)) {
    case '0':
    case '1':
    case '3': return std::tan(p / 2) * d;
    case '4': return d / std::sin(p);
    case '5': return std::tan(p / 2) * d + 5;
    case '7':
    case '8': return t.geometry_real(5) / std::sin(p) - t.geometry_real(6) / std::tan(p) - t.geometry_real(8);
    default: return 0;
  }
}

// How far a top chord's truncation end reaches beyond the plateau point.
double truss_trunc::slope_offset_of(const truss_globals& t, double pitch_degrees) const {
  const double p = radians(pitch_degrees), d = t.top_chord_depth;
  switch (option(4)) {
    case '0':
    case '2':
    case '4':
    case '5':
    case '7': return d / std::tan(p);
    case '1': return -(std::tan(p / 2) * d);
    case '3':
    case '8': return t.geometry_real(8) + t.geometry_real(5) / std::tan(p) - t.geometry_real(6) / std::sin(p);
    default: return 0;
  }
}

// From right to left along its top face.
void truss_trunc::horizontal_chord(truss_globals& t) {
  const truss_point &A = t.bottom_left, &B = t.bottom_right, &C = t.heel_left, &D = t.heel_right, &E = t.plateau_left,
                    &F = t.plateau_right;
  if (!(distance_2d(E, F) > t.least_web_length)) return;
  const truss_point L =
      distance_2d(C, E) >= web_depth ? polar_point(E, kRight, plateau_offset(t, t.left_pitch)) : truss_point{A.x, E.y};
  const truss_point R =
      distance_2d(D, F) >= web_depth ? polar_point(F, kLeft, plateau_offset(t, t.right_pitch)) : truss_point{B.x, F.y};
  t.add_member(R, L, plateau_joint(t, true), plateau_joint(t, false), 2, 0, 0);
}

// Where the horizontal chord's underside, its own depth below the plateau, meets a top chord's
// underside: the one joint of the two chords in the frame. Without a top chord on that side, the
// underside below the plateau point.
truss_point truss_trunc::plateau_joint(const truss_globals& t, bool left) {
  const truss_point &E = t.plateau_left, &F = t.plateau_right;
  const truss_point& heel = left ? t.heel_left : t.heel_right;
  const truss_point& plateau = left ? E : F;
  const double pitch = radians(left ? t.left_pitch : t.right_pitch);
  const truss_point below = down(plateau, t.top_chord_depth);
  if (!(distance_2d(E, F) > t.least_web_length) || !(std::fabs(heel.x - plateau.x) > t.least_web_length)) return below;
  const double slope_drop = t.top_chord_depth / std::cos(pitch);
  truss_point at = below;
  if (!intersect_lines(down(heel, slope_drop), down(plateau, slope_drop), down(E, t.top_chord_depth),
                       down(F, t.top_chord_depth), at))
    return below;
  return at;
}

// A top chord's underside ends where the horizontal chord's meets it, or, with no horizontal
// chord, below the plateau point, where the other top chord's does.
truss_point truss_trunc::plateau_end(const truss_globals& t, bool left) {
  const truss_point &E = t.plateau_left, &F = t.plateau_right;
  if (distance_2d(E, F) > t.least_web_length) return plateau_joint(t, left);
  const double drop = t.top_chord_depth / std::cos(radians(left ? t.left_pitch : t.right_pitch));
  return down(left ? E : F, drop);
}

// A top chord's heel end on the bottom chord it sits on (the truncated truss's bottom chord is
// always straight, from A to B): the heel is the one joint both chords share, as a common truss's
// is, and not a cantilever standing on the bottom chord's end.
truss_point truss_trunc::heel(const truss_globals& t, truss_point apex_side, truss_point end) {
  if (!(distance_2d(t.bottom_left, t.bottom_right) > t.least_web_length)) return end;
  return truss_std::heel_end(apex_side, end, t.bottom_left, t.bottom_right, t.bottom_chord_depth);
}

void truss_trunc::left_top_chord(truss_globals& t) {
  const truss_point &C = t.heel_left, &E = t.plateau_left, &G = t.top_left_end;
  if (!(std::fabs(C.x - E.x) > t.least_web_length)) return;
  const truss_point P = polar_point(E, line_angle(G, E), slope_offset(t, t.left_pitch));
  left_top_added = 1;
  const double dl = t.top_chord_depth / std::cos(radians(t.left_pitch));
  t.add_member(P, G, heel(t, down(E, dl), down(G, dl)), plateau_end(t, true), 1, option(4) == '6' ? 1 : 0,
               option(3) == '3' ? 1 : 0);
}

void truss_trunc::right_top_chord(truss_globals& t) {
  const truss_point &D = t.heel_right, &F = t.plateau_right, &H = t.top_right_end;
  if (!(std::fabs(D.x - F.x) > t.least_web_length)) return;
  const truss_point P = polar_point(F, line_angle(H, F), slope_offset(t, t.right_pitch));
  right_top_added = 1;
  const double dr = t.top_chord_depth / std::cos(radians(t.right_pitch));
  t.add_member(H, P, plateau_end(t, false), heel(t, down(F, dr), down(H, dr)), 1, option(3) == '3' ? 1 : 0,
               option(4) == '6' ? 1 : 0);
}

void truss_trunc::main_fixing_nodes(truss_globals& t) {
  std::string fixing;
  if (t.find_fixing("MAIN", 18, 13, fixing, 0) <= 1) return;
  const truss_point &A = t.bottom_left, &B = t.bottom_right, &C = t.heel_left, &D = t.heel_right, &E = t.plateau_left,
                    &F = t.plateau_right, &M = t.bottom_apex;
  const double g9 = t.geometry_real(9), g10 = t.geometry_real(10), g11 = t.geometry_real(11);
  const double lp = radians(t.left_pitch), rp = radians(t.right_pitch);
  auto node = [&](truss_point a1, truss_point a2, truss_point b1, truss_point b2) {
    truss_point at;
    if (intersect_segments(a1, a2, b1, b2, 1, at)) t.joint_nodes.add_node(at, fixing + "T");
  };
  const double bl = g9 / std::cos(radians(t.left_bottom_pitch)), br = g9 / std::cos(radians(t.right_bottom_pitch));
  const double ol = g10 / std::cos(lp), orr = g10 / std::cos(rp);
  if (left_top_added == 1 && bl != 0 && ol != 0) node(up(A, bl), up(M, bl), down(C, ol), down(E, ol));
  if (right_top_added == 1 && br != 0 && orr != 0) node(up(B, br), up(M, br), down(D, orr), down(F, orr));
  if (left_top_added == 1 && ol != 0 && g11 != 0)
    node(down(C, ol), polar_point(down(E, ol), lp, 3 * ol), down(E, g11), down(F, g11));
  // The right side mirrors the left: the joint line runs on up the right slope past F, so that
  // it reaches the plateau's joint line as the left one does.
  if (right_top_added == 1 && orr != 0 && g11 != 0)
    node(down(D, orr), polar_point(down(F, orr), kPi - rp, 3 * orr), down(E, g11), down(F, g11));
}

void truss_trunc::add_bottom_labels(truss_globals& t) {
  const truss_point &A = t.bottom_left, &B = t.bottom_right, &G = t.top_left_end, &H = t.top_right_end;
  add_x_label(t, kBottomLabels, A.x, "0");
  add_x_label(t, kBottomLabels, B.x, length_text(std::fabs(B.x - A.x)));
  if (std::fabs(G.x) > 1) add_x_label(t, kBottomLabels, G.x, length_text(std::fabs(G.x)));
  if (std::fabs(B.x - H.x) > 1) add_x_label(t, kBottomLabels, H.x, length_text(std::fabs(B.x - H.x)));
}

void truss_trunc::add_top_labels(truss_globals& t) {
  const truss_point &A = t.bottom_left, &B = t.bottom_right, &E = t.plateau_left, &F = t.plateau_right,
                    &G = t.top_left_end, &H = t.top_right_end;
  add_x_label(t, kTopLabels, E.x, "0");
  if (std::fabs(A.x - E.x) > 1) add_x_label(t, kTopLabels, A.x, length_text(E.x - A.x));
  if (std::fabs(A.x - G.x) > 1) add_x_label(t, kTopLabels, G.x, length_text(std::fabs(E.x - G.x)));
  if (std::fabs(B.x - F.x) > 1) {
    add_x_label(t, kTopLabels, F.x, length_text(F.x - E.x));
    add_x_label(t, kTopLabels, B.x, length_text(std::fabs(B.x - F.x)));
    if (std::fabs(B.x - H.x) > 1) add_x_label(t, kTopLabels, H.x, length_text(std::fabs(F.x - H.x)));
  } else {
    add_x_label(t, kTopLabels, F.x, length_text(std::fabs(F.x - E.x)));
  }
}
