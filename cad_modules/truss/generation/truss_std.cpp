/*
 * Builds one truss into the shared truss_globals, in the order that generate sets. Each chord
 * method works out two lines, the face and a separate cutting segment, and hands both to
 * add_member together with end-cut flags. The methods for raked bottom chords and for top chords
 * also record that their chord was added. Later steps read those records to place the heel joints
 * and the fixing nodes, so bottom chords must come before top chords and the nodes after both.
 */
#include "truss_std.h"

#include <cmath>

#include "truss/generation/generator_helpers.h"

using namespace truss_gen;

namespace {

// The crossing of the unbounded lines a-b and c-d; `fallback` when they are parallel.
truss_point crossing_or(truss_point a, truss_point b, truss_point c, truss_point d, truss_point fallback) {
  truss_point out = fallback;
  intersect_lines(a, b, c, d, out);
  return out;
}

}  // namespace

// Reads the copy of field 29 that generate takes, so it means nothing before generate has run.
// Position 0 steers the bottom chord's heel, 1 its apex, 2 the top chords' apex and 3 their outer
// ends; position 3 also steers the upper end where the opposite slope has no run.
char truss_std::option(std::size_t n) const { return flag_at(chord_flags, n); }

// The underside of a top chord from its apex side to its outer end, taken on to the bottom
// chord's line from a to b where it stops short of it within the bottom chord's depth. Without an
// overhang the top chord's end sits on the bottom chord and is fixed to it, yet its underside ends
// above the bottom chord's line: the heel must still be a joint of the frame, at the point where
// the bottom chord's own cutting segment ends, or the top chords and webs stand on the bottom
// chord as an arch that nothing ties.
truss_point truss_std::heel_end(truss_point apex_side, truss_point end, truss_point a, truss_point b,
                                double bottom_depth) {
  truss_point meet;
  if (!intersect_lines(apex_side, end, a, b, meet)) return end;
  const double length = std::hypot(b.x - a.x, b.y - a.y);
  // Coinciding a and b would make the division below a division by zero; the negated test turns
  // away NaN as well.
  if (!(length > 0)) return end;
  // The cross product over the length gives the perpendicular distance of `end` from the line a-b.
  const double gap = std::fabs((b.x - a.x) * (end.y - a.y) - (b.y - a.y) * (end.x - a.x)) / length;
  // The chord is carried on only if the meeting point lies farther from the apex side than `end`
  // does. With apex side (2000, 1100), end (0, 100) and a-b along y = 0, the lines meet at (-200,
  // 0) and the gap is 100: a bottom depth of 150 returns the meeting point, one of 80 returns
  // `end`.
  if (distance_2d(apex_side, meet) <= distance_2d(apex_side, end) || gap > bottom_depth) return end;
  return meet;
}

void truss_std::generate(truss_globals& t) {
  chord_flags = t.geometry_field(29);
  // Cleared on each run, since a chord method that returns early leaves its flag alone and a value
  // from the previous truss would pass for this one's.
  left_top_added = right_top_added = left_bottom_added = right_bottom_added = 0;
  webs.build_webs(t);
  if (t.rail_height > 0) rail.add_rail(t);
  // The left bottom pitch alone decides between one straight chord and two raked ones;
  // bottom_line_added and bottom_line_end make the same test and must stay in step with it.
  if (t.left_bottom_pitch == 0) {
    straight_bottom_chord(t);
  } else {
    left_raked_bottom_chord(t);
    right_raked_bottom_chord(t);
  }
  // The top chords ask bottom_line_added whether there is a bottom chord to carry their heel on
  // to, so on a raked truss they depend on the flags set just above.
  left_top_chord(t);
  right_top_chord(t);
  rail.add_rail_below_plateau(t);
  soldier.build_soldiers(t);
  eave.generate(t);
  rail.add_spaced_rails(t);
  main_fixing_nodes(t);
  oncoming.mark_carried_trusses(t);
  add_labels(t);
}

// Being static, it can set no added flag, which is why bottom_line_added repeats its length test
// for a straight chord.
void truss_std::straight_bottom_chord(truss_globals& t) {
  const truss_point &A = t.bottom_left, &B = t.bottom_right, &C = t.heel_left, &D = t.heel_right, &E = t.plateau_left,
                    &F = t.plateau_right;
  if (!(distance_2d(A, B) > t.least_web_length)) return;
  // A chord's thickness measured vertically is its depth over the cosine of its pitch: a depth of
  // 100 at 60 degrees gives 200.
  const double dl = t.top_chord_depth / std::cos(radians(t.left_pitch));
  const double dr = t.top_chord_depth / std::cos(radians(t.right_pitch));
  // The lines are unbounded, so S falls outboard of C when the top chord's underside is still
  // above A-B at C, and inboard when it has already passed below.
  const truss_point S = crossing_or(A, B, down(C, dl), down(E, dl), A);
  const truss_point T = crossing_or(A, B, down(F, dr), down(D, dr), B);
  t.add_member(A, B, S, T, 0, 0, 0);
}

void truss_std::left_raked_bottom_chord(truss_globals& t) {
  const truss_point &A = t.bottom_left, &C = t.heel_left, &D = t.heel_right, &E = t.plateau_left, &F = t.plateau_right,
                    &G = t.top_left_end, &M = t.bottom_apex;
  if (!(distance_2d(A, M) > t.least_web_length)) return;
  const double dl = t.top_chord_depth / std::cos(radians(t.left_pitch));
  const double pitch = radians(t.left_bottom_pitch);
  const truss_point S = crossing_or(A, M, down(C, dl), down(E, dl), A);
  // An exact comparison: equal x values mean the right slope has no run. Options 1, 3 and 4
  // lengthen the chord past the apex only when that slope exists.
  const bool right_slope = F.x != D.x;
  double c = 0;
  int apex_flag = 0;
  const char o1 = option(1);
  if ((o1 == '1' || o1 == '3') && right_slope)
    c = std::tan(pitch) * t.bottom_chord_depth;
  else if (o1 == '4' && right_slope)
    c = std::tan(pitch) * t.geometry_real(4) + t.geometry_real(8);
  else if (o1 == '5')
    apex_flag = 1;
  // c runs on past M in the direction from A, so it lengthens the face only; the cutting segment
  // still ends at M. At 45 degrees with a depth of 100, option 1 gives c = 100.
  const truss_point M2 = polar_point(M, line_angle(A, M), c);
  truss_point A2 = A;
  int heel_flag = 0;
  // Heel option 1 pulls the face's start in towards the apex, and only without an overhang. With
  // an overhang it changes nothing, because the flag is raised for option 2 alone.
  if (option(0) == '1' && C.x == G.x)
    A2 = polar_point(A, line_angle(A, M2), std::tan(pitch) * t.bottom_chord_depth);
  else
    heel_flag = option(0) == '2' ? 1 : 0;
  t.add_member(A2, M2, S, M, 0, heel_flag, apex_flag);
  left_bottom_added = 1;
}

// Mirrors the left chord but is drawn from the apex to the heel, so the apex flag is passed before
// the heel flag.
void truss_std::right_raked_bottom_chord(truss_globals& t) {
  const truss_point &B = t.bottom_right, &C = t.heel_left, &D = t.heel_right, &E = t.plateau_left, &F = t.plateau_right,
                    &H = t.top_right_end, &M = t.bottom_apex;
  if (!(distance_2d(M, B) > t.least_web_length)) return;
  const double dr = t.top_chord_depth / std::cos(radians(t.right_pitch));
  const double pitch = radians(t.right_bottom_pitch);
  // The right top chord's underside, at the right slope's own thickness.
  const truss_point T = crossing_or(B, M, down(D, dr), down(F, dr), B);
  const bool left_slope = E.x != C.x;
  double c = 0;
  int apex_flag = 0;
  const char o1 = option(1);
  // The apex options are not symmetrical with the left chord's. Option 3 extends this side by the
  // full chord depth and the left by depth times the tangent: at 30 degrees and a depth of 100,
  // 100 here against 57.7 there. Option 2 extends this side alone.
  if (o1 == '1' && left_slope)
    c = std::tan(pitch) * t.bottom_chord_depth;
  else if ((o1 == '2' || o1 == '3') && left_slope)
    c = t.bottom_chord_depth;
  else if (o1 == '4' && left_slope)
    c = std::tan(pitch) * t.geometry_real(4) + t.geometry_real(8);
  else if (o1 == '5')
    apex_flag = 1;
  const truss_point M2 = polar_point(M, line_angle(B, M), c);
  truss_point B2 = B;
  int heel_flag = 0;
  if (option(0) == '1' && D.x == H.x)
    B2 = polar_point(B, line_angle(B, M2), std::tan(pitch) * t.bottom_chord_depth);
  else
    heel_flag = option(0) == '2' ? 1 : 0;
  t.add_member(M2, B2, M, T, 0, apex_flag, heel_flag);
  right_bottom_added = 1;
}

// Down the slope from the apex end along the top face; the cutting segment is the underside.
void truss_std::left_top_chord(truss_globals& t) {
  const truss_point &C = t.heel_left, &D = t.heel_right, &E = t.plateau_left, &F = t.plateau_right, &G = t.top_left_end,
                    &H = t.top_right_end;
  if (!(std::fabs(E.x - C.x) >= 1)) return;
  // Where the right slope has no run, the chord goes on up to the right outer end instead of
  // stopping at the plateau point.
  const truss_point P = std::fabs(F.x - D.x) < 1 ? H : E;
  const bool right_slope = F.x != D.x;
  const double pitch = radians(t.left_pitch), dl = t.top_chord_depth / std::cos(pitch);
  double c = 0;
  int apex_flag = 0;
  // Here c is measured from P towards G, so a positive value shortens the face. Option 2 can come
  // out negative and then lengthens it: at 45 degrees, field values of 40 and 50 give -10.
  if ((option(2) == '1' && right_slope) || (option(3) == '1' && !right_slope))
    c = std::tan(pitch) * t.top_chord_depth;
  else if (option(2) == '2' && right_slope)
    c = std::tan(pitch) * t.geometry_real(4) - t.geometry_real(8);
  else if (option(2) == '3' && right_slope)
    apex_flag = 1;
  const truss_point P2 = polar_point(P, line_angle(P, G), c);
  left_top_added = 1;
  truss_point heel = down(G, dl);
  // Without a bottom chord on this side there is no line to join, and the underside keeps its own
  // end.
  if (bottom_line_added(t))
    heel = heel_end(down(E, dl), heel, t.bottom_left, bottom_line_end(t, t.bottom_right), t.bottom_chord_depth);
  t.add_member(P2, G, down(E, dl), heel, 1, apex_flag, option(3) == '2' ? 1 : 0);
}

// Up the slope from the outer end.
void truss_std::right_top_chord(truss_globals& t) {
  const truss_point &C = t.heel_left, &D = t.heel_right, &E = t.plateau_left, &F = t.plateau_right, &G = t.top_left_end,
                    &H = t.top_right_end;
  if (!(std::fabs(F.x - D.x) >= 1)) return;
  const truss_point P = std::fabs(E.x - C.x) < 1 ? G : F;
  const bool left_slope = E.x != C.x;
  const double pitch = radians(t.right_pitch), dr = t.top_chord_depth / std::cos(pitch);
  double c = 0;
  int apex_flag = 0;
  if ((option(2) == '1' && left_slope) || (option(3) == '1' && !left_slope))
    c = std::tan(pitch) * t.top_chord_depth;
  else if (option(2) == '2' && left_slope)
    c = std::tan(pitch) * t.geometry_real(4) - t.geometry_real(8);
  else if ((option(2) == '3' && left_slope) || (option(3) == '3' && !left_slope))
    apex_flag = 1;
  const truss_point P2 = polar_point(P, line_angle(P, H), c);
  right_top_added = 1;
  truss_point heel = down(H, dr);
  if (bottom_line_added(t, false))
    heel = heel_end(down(F, dr), heel, t.bottom_right, bottom_line_end(t, t.bottom_left), t.bottom_chord_depth);
  // The face starts at the outer end, so the heel flag comes before the apex flag, the reverse of
  // the left chord.
  t.add_member(H, P2, down(F, dr), heel, 1, option(3) == '2' ? 1 : 0, apex_flag);
}

// Whether the bottom chord on a side was added, and the far end of its line from that side's heel.
bool truss_std::bottom_line_added(const truss_globals& t, bool left) const {
  if (t.left_bottom_pitch == 0) return distance_2d(t.bottom_left, t.bottom_right) > t.least_web_length;
  return (left ? left_bottom_added : right_bottom_added) == 1;
}

// A straight chord's line runs from heel to heel, whereas a raked one turns at the apex, so each
// side must be measured against its own half.
truss_point truss_std::bottom_line_end(const truss_globals& t, truss_point other_heel) const {
  return t.left_bottom_pitch == 0 ? other_heel : t.bottom_apex;
}

void truss_std::main_fixing_nodes(truss_globals& t) {
  const truss_point &A = t.bottom_left, &B = t.bottom_right, &C = t.heel_left, &D = t.heel_right, &E = t.plateau_left,
                    &F = t.plateau_right, &M = t.bottom_apex;
  const double g9 = t.geometry_real(9), g10 = t.geometry_real(10);
  // The field values are offsets square to the chord; dividing by the cosine turns them into
  // vertical shifts. A value of 40 at 60 degrees becomes 80.
  const double top_left = g10 / std::cos(radians(t.left_pitch)), top_right = g10 / std::cos(radians(t.right_pitch));
  const double bottom_left = g9 / std::cos(radians(t.left_bottom_pitch));
  const double bottom_right = g9 / std::cos(radians(t.right_bottom_pitch));
  // A node where the two offset lines meet; an offset of 0 makes none.
  auto node = [&](int field, truss_point a1, truss_point a2, double o1, double dir1, truss_point b1, truss_point b2,
                  double o2, double dir2, const char* mark) {
    std::string fixing;
    if (t.find_fixing("MAIN", 18, field, fixing, 0) <= 1 || o1 == 0 || o2 == 0) return;
    truss_point at;
    // Both ends of a chord line get the same vertical shift, so the joint line stays parallel to
    // its chord.
    if (intersect_segments(polar_point(a1, dir1, o1), polar_point(a2, dir1, o1), polar_point(b1, dir2, o2),
                           polar_point(b2, dir2, o2), 1, at))
      t.joint_nodes.add_node(at, fixing + mark);
  };
  if (left_top_added == 1 && right_top_added == 1) node(14, C, E, top_left, kDown, D, F, top_right, kDown, "T");
  if (left_top_added == 1) node(13, A, M, bottom_left, kUp, C, E, top_left, kDown, "T");
  if (right_top_added == 1) node(13, B, M, bottom_right, kUp, D, F, top_right, kDown, "T");
  // Only the raked chord methods set these two flags, so a straight bottom chord gets no "B" node.
  if (left_bottom_added != 0 && right_bottom_added != 0) node(13, A, M, bottom_left, kUp, B, M, bottom_right, kUp, "B");
}

void truss_std::add_labels(truss_globals& t) {
  const truss_point &A = t.bottom_left, &B = t.bottom_right, &E = t.plateau_left, &F = t.plateau_right,
                    &G = t.top_left_end, &H = t.top_right_end, &M = t.bottom_apex;
  // The bottom row gives distances from the nearer heel for the overhangs and from A for the rest.
  // Taking G.x and M.x as they stand relies on A lying at x = 0. With B.x = 8000 and H.x = 8300,
  // the label at H reads 300.
  add_x_label(t, kBottomLabels, A.x, "0");
  add_x_label(t, kBottomLabels, B.x, length_text(std::fabs(B.x - A.x)));
  if (std::fabs(G.x) > 1) add_x_label(t, kBottomLabels, G.x, length_text(std::fabs(G.x)));
  if (std::fabs(B.x - H.x) > 1) add_x_label(t, kBottomLabels, H.x, length_text(std::fabs(B.x - H.x)));
  if (t.left_bottom_pitch != 0 && t.right_bottom_pitch != 0 && std::fabs(M.x - A.x) > 1 && std::fabs(M.x - B.x) > 1)
    add_x_label(t, kBottomLabels, M.x, length_text(M.x));
  // The top row measures from the plateau points, left-hand labels from E and right-hand ones from
  // F.
  if (std::fabs(A.x - E.x) > 1) add_x_label(t, kTopLabels, A.x, length_text(E.x - A.x));
  if (std::fabs(B.x - F.x) > 1) add_x_label(t, kTopLabels, B.x, length_text(std::fabs(B.x - F.x)));
  add_x_label(t, kTopLabels, E.x, "0");
  if (std::fabs(G.x) > 1) add_x_label(t, kTopLabels, G.x, length_text(std::fabs(E.x - G.x)));
  if (std::fabs(B.x - H.x) > 1) add_x_label(t, kTopLabels, H.x, length_text(std::fabs(F.x - H.x)));
  add_left_height_labels(t);
  add_right_height_labels(t);
}

void truss_std::add_left_height_labels(truss_globals& t) {
  const truss_point &A = t.bottom_left, &C = t.heel_left, &E = t.plateau_left;
  add_y_label(t, kLeftHeights, A.y, "0");
  // A slope without run gets no separate heel height; the plateau height is labelled in either
  // case.
  if (std::fabs(C.x - E.x) > 1) add_y_label(t, kLeftHeights, C.y, length_text(std::fabs(C.y - A.y)));
  add_y_label(t, kLeftHeights, E.y, length_text(std::fabs(E.y - A.y)));
}

void truss_std::add_right_height_labels(truss_globals& t) {
  const truss_point &B = t.bottom_right, &D = t.heel_right, &F = t.plateau_right;
  add_y_label(t, kRightHeights, B.y, "0");
  // On this side the plateau height is the one left out when the slope has no run, and the heel
  // height is always labelled.
  if (std::fabs(D.x - F.x) > 1) add_y_label(t, kRightHeights, F.y, length_text(std::fabs(F.y - B.y)));
  add_y_label(t, kRightHeights, D.y, length_text(std::fabs(D.y - B.y)));
}
