#include "truss_points.h"

#include <algorithm>
#include <cmath>

#include "common/data_records.h"
#include "common/record_error.h"
#include "common/records/kept_records.h"
#include "common/text/number_text.h"

namespace {

// The crossing of the unbounded lines through a and b and through c and d (a for parallel lines).
truss_point line_crossing(truss_point a, truss_point b, truss_point c, truss_point d) {
  truss_point out = a;
  intersect_lines(a, b, c, d, out);
  return out;
}

// The vertical from (x, 0) upward by height against the segment a-b, strictly.
bool vertical_meets_segment(double x, double height, truss_point a, truss_point b, truss_point& out) {
  return intersect_segments({x, 0}, {x, height}, a, b, 1, out) == 1;
}

// An end's eave drop, the first word of its drop-off record (0 when it has none), read whole and
// refused as the eave's own reading refuses it.
double end_drop_of(const std::string& drop_off) {
  if (record_field_count(drop_off) == 0) return 0;
  const std::string word = kept_record_of(drop_off, "eave drop-off", "the eave").field(0, "drop");
  double value = 0;
  const std::string why = number_refusal(word, value);
  if (!why.empty())
    throw record_error("the eave drop-off record \"" + drop_off + "\" has a word 0 (\"" + word + "\") that" + why);
  return value;
}

}  // namespace

int truss_points::set_up_truss(truss_globals& t) {
  status = 0;
  t.bottom_left = {0, 0};
  if (t.truss_type == 6)
    frame_set_up(t);
  else
    standard_set_up(t);
  const truss_point a = t.bottom_left;
  for (truss_point* p : {&t.bottom_right, &t.heel_left, &t.heel_right, &t.apex, &t.bottom_apex, &t.plateau_left,
                         &t.plateau_right, &t.top_left_end, &t.top_right_end})
    *p = {p->x - a.x, p->y - a.y};
  t.bottom_left = {0, 0};
  if (t.truss_type == 2) {
    if (std::fabs(t.bottom_left.x - t.plateau_left.x) < 1) t.left_overhang = 0, t.top_left_end = t.plateau_left;
    if (std::fabs(t.bottom_right.x - t.plateau_right.x) < 1) t.right_overhang = 0, t.top_right_end = t.plateau_right;
  }
  const double d1 = end_drop_of(t.left_drop_off), d2 = end_drop_of(t.right_drop_off);
  const truss_point &A = t.bottom_left, &B = t.bottom_right, &G = t.top_left_end, &H = t.top_right_end;
  t.extents.x_min = std::min({A.x, B.x, G.x}) - 5;
  t.extents.y_min = std::min({A.y - d1, B.y - d2, G.y, H.y}) - 5;
  t.extents.x_max = std::max({A.x, B.x, H.x + 5});
  t.extents.y_max = std::max({A.y, t.plateau_left.y, t.plateau_right.y, G.y, H.y}) + 5;
  return status;
}

void truss_points::frame_set_up(truss_globals& t) {
  const double h = t.truss_height;
  t.bottom_right = {t.bottom_left.x + t.span, t.bottom_left.y};
  t.heel_left = {t.bottom_left.x, t.bottom_left.y + h};
  t.heel_right = {t.bottom_right.x, t.bottom_right.y + h};
  t.bottom_apex = mid_point_2d(t.bottom_left, t.bottom_right);
  t.plateau_left = t.top_left_end = t.heel_left;
  t.plateau_right = t.top_right_end = t.heel_right;
  status = 1;
}

void truss_points::standard_set_up(truss_globals& t) {
  truss_point &A = t.bottom_left, &B = t.bottom_right, &C = t.heel_left, &D = t.heel_right, &P = t.apex,
              &M = t.bottom_apex, &E = t.plateau_left, &F = t.plateau_right, &G = t.top_left_end, &H = t.top_right_end;
  const double left = degrees_to_radians(t.left_pitch), right = degrees_to_radians(180 - t.right_pitch);
  B = {A.x + t.span, A.y};
  C = {A.x, A.y + t.left_heel_height};
  D = {B.x, B.y + t.right_heel_height};
  P = t.left_pitch == 0 ? mid_point_2d(C, D)
                        : line_crossing(C, polar_point(C, left, 1000), D, polar_point(D, right, 1000));
  M = mid_point_2d(A, B);
  E = F = P;
  G = C;
  H = D;
  if (t.truss_type == 2) {
    const truss_point l{A.x, A.y + t.truss_height}, r{B.x, B.y + t.truss_height};
    E = line_crossing(l, r, C, P);
    F = line_crossing(l, r, D, P);
  }
  truss_point at;
  if (t.left_bottom_pitch != 0 &&
      intersect_segments(A, polar_point(A, degrees_to_radians(t.left_bottom_pitch), t.span), B,
                         polar_point(B, degrees_to_radians(180 - t.right_bottom_pitch), t.span), 1, at))
    M = at;
  const double x_left = t.left_truncation, x_right = t.span - t.right_truncation;
  if (t.left_truncation > 0) {
    if (vertical_meets_segment(x_left, P.y, A, M, at)) A = at;
    if (vertical_meets_segment(x_left, P.y, B, M, at)) M = A = at;
  }
  if (t.right_truncation > 0) {
    if (vertical_meets_segment(x_right, P.y, B, M, at)) B = at;
    if (vertical_meets_segment(x_right, P.y, A, M, at)) M = B = at;
  }
  if (t.left_truncation > 0) {
    if (vertical_meets_segment(x_left, P.y, C, E, at)) C = at;
    if (vertical_meets_segment(x_left, P.y, D, F, at)) F = E = C = at;
    if (vertical_meets_segment(x_left, P.y, E, F, at)) E = C = at;
  }
  if (t.right_truncation > 0) {
    if (vertical_meets_segment(x_right, P.y, D, F, at)) D = at;
    if (vertical_meets_segment(x_right, P.y, C, E, at)) F = E = D = at;
    if (vertical_meets_segment(x_right, P.y, E, F, at)) F = D = at;
  }
  if (t.left_overhang > 0) {
    double a = line_angle(E, C);
    if (distance_2d(C, E) < 1) a = distance_2d(E, F) >= 1 ? line_angle(F, E) : line_angle(D, F);
    G = polar_point(C, a, t.left_overhang / std::cos(degrees_to_radians(t.left_pitch)));
  }
  if (t.right_overhang > 0) {
    double b = line_angle(F, D);
    if (distance_2d(F, D) < 1) b = distance_2d(E, F) >= 1 ? line_angle(E, F) : line_angle(C, D);
    H = polar_point(D, b, t.right_overhang / std::cos(degrees_to_radians(t.right_pitch)));
  }
  if (t.left_overhang == 0) G = C;
  if (t.right_overhang == 0) H = D;
  status = 1;
}
