// Web pattern 1: a vertical at every interior panel point and a zig-zag of diagonals in every
// panel, a single diagonal where no zig-zag fits.
#include <algorithm>
#include <cmath>

#include "truss/generation/generator_helpers.h"
#include "truss/generation/truss_web.h"

using namespace truss_gen;

int truss_web1::build_webs(truss_globals& t) {
  start(t);
  end_verticals(t, true);
  if (t.truss_type == 1) king_post(t);
  if (t.truss_type == 2) truncation_verticals(t, true, false);
  slope_webs(t, left_slope_points(t), true);
  slope_webs(t, right_slope_points(t), false);
  if (t.truss_type == 2) plateau(t);
  return 1;
}

void truss_web1::king_post(truss_globals& t) {
  const truss_point &A = t.bottom_left, &B = t.bottom_right, &E = t.plateau_left, &F = t.plateau_right;
  if (!(E.x == F.x && std::fabs(E.x - A.x) > 2 * w && std::fabs(F.x - B.x) > 2 * w && B.x - A.x > 2 * w)) return;
  const std::string& flags = t.geometry_field(22);
  const bool wanted = !supports_between(t, E.x - 3 * w, E.x + 3 * w).empty() ||
                      (t.left_bottom_pitch > 0 && flag_at(flags, 2) != '1') || flag_at(flags, 1) == '1';
  if (!wanted) return;
  const truss_point k = king_post_point(t);
  if (vertical(t, k.x, t.left_bottom_pitch == 0 ? 1 : 0, 0) == 1) bottom_label(t, k.x);
}

// Offsets from A.x of the left slope's panel points.
std::vector<double> truss_web1::left_slope_points(const truss_globals& t) const {
  const truss_point &A = t.bottom_left, &B = t.bottom_right, &C = t.heel_left, &E = t.plateau_left;
  std::vector<double> p;
  for (double x : supports_between(t, A.x + 4 * w, E.x - 4 * w)) p.push_back(x - A.x);
  p.push_back(w / 2 + (left_end_vertical == 1 && t.left_truncation > 0 ? clearance : 0));
  double last;
  if (std::fabs(E.x - B.x) < 1)
    last = left_limit.x - A.x - w / 2 - clearance;
  else if (t.truss_type == 2 && std::fabs(B.x - E.x) < 1.5 * w + clearance)
    last = B.x - A.x - w / 2 - clearance;
  else if (t.geometry_real(21) > 0)
    last = E.x - A.x + w / 2;
  else
    last = left_limit.x - A.x;
  p.push_back(last);
  std::sort(p.begin(), p.end());
  if (left_end_vertical == 1 && C.y - A.y <= 4 * w && std::fabs(C.x - E.x) > 3 * w) {
    p.push_back(3 * w + clearance);
    std::sort(p.begin(), p.end());
  }
  return p;
}

// Offsets from B.x of the right slope's panel points.
std::vector<double> truss_web1::right_slope_points(const truss_globals& t) const {
  const truss_point &A = t.bottom_left, &B = t.bottom_right, &D = t.heel_right, &E = t.plateau_left,
                    &F = t.plateau_right;
  std::vector<double> p;
  for (double x : supports_between(t, F.x + 4 * w, B.x - 4 * w)) p.push_back(B.x - x);
  p.push_back(w / 2 + (right_end_vertical == 1 && t.right_truncation > 0 ? clearance : 0));
  double last;
  if (std::fabs(F.x - A.x) < 1)
    last = B.x - left_limit.x - w / 2 - clearance;
  else if (t.truss_type == 2 && std::fabs(F.x - A.x) < 1.5 * w + clearance)
    last = E.x - A.x - w / 2 - clearance;
  else if (t.geometry_real(21) > 0)
    last = B.x - F.x + w / 2;
  else
    last = B.x - right_limit.x;
  p.push_back(last);
  std::sort(p.begin(), p.end());
  if (right_end_vertical == 1 && D.y - B.y <= 4 * w && std::fabs(D.x - F.x) > 3 * w) {
    p.push_back(3 * w + clearance);
    std::sort(p.begin(), p.end());
  }
  return p;
}

void truss_web1::slope_webs(truss_globals& t, const std::vector<double>& offsets, bool left) {
  const double origin = left ? t.bottom_left.x : t.bottom_right.x, sign = left ? 1 : -1;
  const int end_vertical = left ? left_end_vertical : right_end_vertical;
  const int n = static_cast<int>(offsets.size());
  for (int i = 0; i + 1 < n; ++i) {
    const double a = origin + sign * offsets[static_cast<std::size_t>(i)];
    const double b = origin + sign * offsets[static_cast<std::size_t>(i) + 1];
    int v = i > 0 ? vertical(t, a) : 0;
    if (end_vertical == 1) v = 1;
    if (zig_zag(t, a, b, v, left)) continue;
    if (std::fabs(b - a) > 4 * w && (i > 0 || end_vertical == 1)) web(t, a + sign * end_offset, b - sign * end_offset);
  }
}

// The zig-zag of a slope panel from a (towards the end of the truss) to b (towards the apex):
// top chord panels of at most the panel length along the slope, an odd number of bottom chord
// panels; the walkers go from b back to a.
bool truss_web1::zig_zag(truss_globals& t, double a, double b, int v, bool left) {
  const double d = std::fabs(a - b), e = end_offset, sign = left ? 1 : -1;
  const double pitch = radians(left ? t.left_pitch : t.right_pitch);
  const int n_top = panel_count(d / std::cos(pitch), panel_max);
  int n_bot = panel_count(2 * d, panel_max);
  if (n_bot % 2 == 0) ++n_bot;
  if (!(d > 5 * w && n_top + n_bot > 2) || n_top == 0) return false;
  const double J = n_top + std::max(n_bot, 2) / 2.0 + v - 2;
  if (!(J > 0)) return false;
  const double from = left ? t.plateau_left.x : t.plateau_right.x;
  double bottom_walker = b + sign * d / n_bot, top_walker = b, g = 1;
  for (int k = 0; k < J; ++k) {
    const double f = v == 1 && k + 1 > J ? 1 : 0.5;
    if (k % 2 == 0) {
      bottom_walker -= sign * 2 * d / n_bot;
      const double xb = bottom_walker + sign * f * e;
      if (web(t, xb, top_walker - sign * g * e) == 1) bottom_label(t, xb - sign * e / 2);
    } else {
      top_walker -= sign * d / n_top;
      const double xt = top_walker + sign * f * e;
      if (web(t, bottom_walker - sign * g * e, xt) == 1) top_label(t, xt - sign * e / 2, from);
    }
    g = 0.5;
  }
  return true;
}

void truss_web1::plateau(truss_globals& t) {
  const truss_point &A = t.bottom_left, &B = t.bottom_right, &E = t.plateau_left, &F = t.plateau_right;
  std::vector<double> p;
  for (double x : supports_between(t, left_limit.x + 4 * w, right_limit.x - 4 * w)) p.push_back(x - A.x);
  p.push_back(std::fabs(A.x - left_limit.x) < 1 ? left_limit.x - A.x + clearance + w / 2
                                                : std::max(left_limit.x, E.x) - A.x);
  p.push_back(std::fabs(B.x - right_limit.x) < 1 ? right_limit.x - A.x - clearance - w / 2
                                                 : std::min(right_limit.x, F.x) - A.x);
  std::sort(p.begin(), p.end());
  const std::size_t n = p.size();
  for (std::size_t i = 1; i + 1 < n; ++i) vertical(t, A.x + p[i]);
  const double e = end_offset;
  for (std::size_t i = 0; i + 1 < n; ++i) {
    const double x0 = A.x + p[i], x1 = A.x + p[i + 1], length = x1 - x0;
    if (length > panel_max / 2) {
      const double run = length - e;
      int m = panel_count(2 * run, panel_max);
      if (m % 2 == 1) ++m;
      if (m == 0) continue;
      const double s = run / m;
      for (int k = 0; k < m; ++k) {
        const double from = x0 + k * s + e, to = x0 + (k + 1) * s;
        if (k % 2 == 0)
          web(t, to, from);
        else
          web(t, from, to);
      }
    } else if (length > 4 * w) {
      web(t, x0 + e, x1 - e);
    }
  }
}
