// Web patterns 3 to 6: a vertical at every panel point and one diagonal per panel. Pattern 3's
// diagonals fall towards the apex, pattern 4's towards the ends; patterns 5 and 6 are 3 and 4
// with alternating diagonals and an even panel split.
#include <algorithm>
#include <cmath>

#include "truss/generation/generator_helpers.h"
#include "truss/generation/truss_web.h"

using namespace truss_gen;

int truss_web_diagonal::build_webs(truss_globals& t) {
  start(t);
  end_verticals(t, true);
  if (t.truss_type == 1) king_post(t);
  if (t.truss_type == 2) truncation_verticals(t, false, true);
  slope_webs(t, true);
  slope_webs(t, false);
  if (t.truss_type == 2) plateau(t);
  return 1;
}

// Equal panels of at most the panel length; the alternating patterns want an even count.
int truss_web_diagonal::split(double length) const {
  int n = panel_count(length, panel_max);
  if (alternating_ && n % 2 == 1 && n > 2) ++n;
  return std::max(n, 1);
}

void truss_web_diagonal::king_post(truss_globals& t) {
  const truss_point &A = t.bottom_left, &B = t.bottom_right, &E = t.plateau_left, &F = t.plateau_right;
  if (!(std::fabs(E.x - A.x) > 2 * w && std::fabs(F.x - B.x) > 2 * w)) return;
  if (alternating_ && !(B.x - A.x > panel_max / 2)) return;
  const truss_point k = king_post_point(t);
  if (vertical(t, k.x, t.left_bottom_pitch == 0 ? 1 : 0, 0) == 1) top_label(t, k.x, E.x), bottom_label(t, k.x);
}

// The panel points of a slope as offsets from its end (A.x on the left, B.x on the right).
std::vector<double> truss_web_diagonal::slope_points(const truss_globals& t, bool left) const {
  const truss_point &A = t.bottom_left, &B = t.bottom_right, &M = t.bottom_apex, &E = t.plateau_left,
                    &F = t.plateau_right;
  std::vector<double> p;
  if (left)
    for (double x : supports_between(t, A.x + 4 * w, M.x - 8 * w)) p.push_back(x - A.x);
  else
    for (double x : supports_between(t, M.x + 4 * w, B.x - 8 * w)) p.push_back(B.x - x);
  const int end_vertical = left ? left_end_vertical : right_end_vertical;
  const double truncation = left ? t.left_truncation : t.right_truncation;
  p.push_back(w / 2 + (end_vertical == 1 && truncation > 0 ? clearance : 0));
  const bool field21 = reversed_ && t.geometry_real(21) > 0;
  double last;
  if (left) {
    if (std::fabs(E.x - B.x) < 1)
      last = left_limit.x - A.x - w / 2 - clearance;
    else if (t.truss_type == 2 && std::fabs(B.x - E.x) < 1.5 * w + clearance)
      last = B.x - A.x - w / 2 - clearance;
    else if (field21)
      last = E.x - A.x + w / 2;
    else
      last = left_limit.x - A.x;
  } else {
    if (std::fabs(F.x - A.x) < 1)
      last = B.x - left_limit.x - w / 2 - clearance;
    else if (t.truss_type == 2 && std::fabs(F.x - A.x) < 1.5 * w + clearance)
      last = E.x - A.x - w / 2 - clearance;
    else if (field21)
      last = B.x - F.x + w / 2;
    else
      last = B.x - right_limit.x;
  }
  p.push_back(last);
  std::sort(p.begin(), p.end());
  return p;
}

void truss_web_diagonal::slope_webs(truss_globals& t, bool left) {
  const truss_point &A = t.bottom_left, &B = t.bottom_right;
  const truss_point heel = left ? t.heel_left : t.heel_right, top = left ? t.plateau_left : t.plateau_right;
  const truss_point end = left ? A : B;
  const int end_vertical = left ? left_end_vertical : right_end_vertical;
  // The run of the slope: across for patterns 3 and 4, along the chord for 5 and 6.
  const double run = alternating_ ? distance_2d(heel, top) : std::fabs(top.x - heel.x);
  const bool high_heel = heel.y - end.y > 4 * w;
  std::vector<double> points = slope_points(t, left);
  const bool first_panel = end_vertical == 1 && high_heel && run > 4 * w;
  if (!first_panel && end_vertical == 1 && !high_heel && run > 4 * w) {
    points.push_back(4 * w);
    std::sort(points.begin(), points.end());
  }
  std::vector<double> p;
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    const int n = split(points[i + 1] - points[i]);
    for (int k = 0; k < n; ++k) p.push_back(points[i] + k * (points[i + 1] - points[i]) / n);
  }
  if (!points.empty()) p.push_back(points.back());
  const double sign = left ? 1 : -1, from = top.x, e = end_offset;
  const int count = static_cast<int>(p.size());
  for (int i = first_panel ? 0 : 1; i + 1 < count; ++i) {
    const double a = end.x + sign * p[static_cast<std::size_t>(i)];
    const double b = end.x + sign * p[static_cast<std::size_t>(i) + 1];
    if (std::fabs(a - end.x) > 1.5 * w && vertical(t, a) == 1) bottom_label(t, a), top_label(t, a, from);
    const double a2 = a + sign * e, b2 = b - sign * e;
    if (!(std::fabs(b2 - a2) > 2 * w)) continue;
    bool falling_to_apex = !reversed_;
    if (alternating_ && (count - i) % 2 == 1) falling_to_apex = !falling_to_apex;
    if (falling_to_apex)
      web(t, b2, a2);
    else
      web(t, a2, b2);
  }
}

void truss_web_diagonal::plateau(truss_globals& t) {
  const truss_point &A = t.bottom_left, &B = t.bottom_right, &E = t.plateau_left, &F = t.plateau_right;
  std::vector<double> points;
  if (reversed_ && !alternating_) {
    points.push_back(std::fabs(A.x - left_limit.x) < 1 ? left_limit.x + clearance + w / 2
                                                       : std::max(left_limit.x, E.x));
    points.push_back(std::fabs(B.x - right_limit.x) < 1 ? right_limit.x - clearance - w / 2
                                                        : std::min(right_limit.x, F.x));
  } else {
    points.push_back(left_limit.x + (std::fabs(A.x - left_limit.x) < 1 ? clearance + w / 2 : 0));
    points.push_back(right_limit.x - (std::fabs(B.x - right_limit.x) < 1 ? clearance + w / 2 : 0));
  }
  for (double x : supports_between(t, left_limit.x + 4 * w, right_limit.x - 4 * w)) points.push_back(x);
  std::sort(points.begin(), points.end());
  std::vector<double> p;
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    const int n = split(points[i + 1] - points[i]);
    for (int k = 0; k < n; ++k) p.push_back(points[i] + k * (points[i + 1] - points[i]) / n);
  }
  if (!points.empty()) p.push_back(points.back());
  for (std::size_t i = 1; i + 1 < p.size(); ++i)
    if (vertical(t, p[i]) == 1) bottom_label(t, p[i]), top_label(t, p[i], E.x);
  const double middle = (left_limit.x + right_limit.x) / 2, e = end_offset;
  for (std::size_t i = 0; i + 1 < p.size(); ++i) {
    const double a2 = p[i] + e, b2 = p[i + 1] - e;
    if (!(std::fabs(b2 - a2) > 3 * w)) continue;
    bool top_to_middle = !reversed_;
    if (alternating_ && i % 2 == 0) top_to_middle = !top_to_middle;
    const bool left_half = (a2 + b2) / 2 < middle;
    // The end of the panel nearer the middle, or nearer the plateau's end when reversed.
    const bool top_at_right = left_half == top_to_middle;
    if (top_at_right)
      web(t, a2, b2);
    else
      web(t, b2, a2);
  }
}
