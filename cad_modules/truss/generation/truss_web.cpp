// The building blocks the web patterns share, and the pattern set.
#include "truss_web.h"

#include <algorithm>
#include <cmath>

#include "common/data_records.h"
#include "truss/generation/generator_helpers.h"

using namespace truss_gen;

// Loads the sizes and resets the limits that the other helpers use, so a pattern must call it
// before them; called later, it would wipe out limits already moved inwards.
void truss_web_base::start(truss_globals& t) {
  w = t.material_depth(t.web_material);
  panel_max = t.shape_real(10);
  clearance = t.geometry_real(20);
  end_offset = t.geometry_real(15) * w;
  t.geometry_field(32);  // every pattern reads up to field 32
  left_limit = t.plateau_left;
  right_limit = t.plateau_right;
  left_end_vertical = right_end_vertical = 0;
}

bool truss_web_base::supports_used(const truss_globals& t) const {
  return t.geometry_field(32) != "1" && t.shape_name.find("SADDLE") == std::string::npos;
}

// Takes lo and hi as drawing x values and returns the same, although the stored positions count
// from the left heel.
std::vector<double> truss_web_base::supports_between(const truss_globals& t, double lo, double hi) const {
  std::vector<double> out;
  if (!supports_used(t)) return out;
  // The window is open: a position on its edge, but for the rounding of the points the edge was
  // worked out from, stays out.
  constexpr double kRounding = 1e-6;
  for (double s : t.support_positions) {
    const double x = t.bottom_left.x + s;
    if (x > lo + kRounding && x < hi - kRounding) out.push_back(x);
  }
  return out;
}

// Both points carry the bottom chord's y, so only the x values place the web.
int truss_web_base::web(truss_globals& t, double xb, double xt, int mark_bottom, int mark_top) {
  return t.add_web_between_chords({xb, t.bottom_left.y}, {xt, t.bottom_left.y}, mark_bottom, mark_top);
}

void truss_web_base::bottom_label(truss_globals& t, double x) const {
  add_x_label(t, kBottomLabels, x, length_text(std::fabs(x - t.bottom_left.x)));
}

void truss_web_base::top_label(truss_globals& t, double x, double from) const {
  add_x_label(t, kTopLabels, x, length_text(std::fabs(x - from)));
}

void truss_web_base::end_verticals(truss_globals& t, bool with_clearance) {
  // Half a web width inwards puts the web's outer edge flush with the truss end: a width of 50
  // puts its centre line at 25.
  const double xl = t.bottom_left.x + w / 2 + (with_clearance && t.left_truncation > 0 ? clearance : 0);
  left_end_vertical = vertical(t, xl);
  // On a type 2 truss the limit moves to the end vertical only if that web was really added.
  if (left_end_vertical == 1 && t.truss_type == 2) left_limit = {xl, t.bottom_left.y};
  const double xr = t.bottom_right.x - w / 2 - (with_clearance && t.right_truncation > 0 ? clearance : 0);
  right_end_vertical = vertical(t, xr);
  if (right_end_vertical == 1 && t.truss_type == 2) right_limit = {xr, t.bottom_right.y};
}

truss_point truss_web_base::king_post_point(const truss_globals& t) const {
  truss_point k = t.plateau_left;
  // A side whose slope has no run pushes the post half a web inwards, so that it stands within the
  // truss. If neither side has a run, the two shifts cancel out.
  if (distance_2d(t.plateau_right, t.heel_right) == 0) k.x -= w / 2;
  if (distance_2d(t.plateau_left, t.heel_left) == 0) k.x += w / 2;
  return k;
}

void truss_web_base::truncation_verticals(truss_globals& t, bool flagged, bool labelled) {
  const truss_point &A = t.bottom_left, &B = t.bottom_right, &C = t.heel_left, &E = t.plateau_left,
                    &F = t.plateau_right;
  const double t5 = t.geometry_real(5), t6 = t.geometry_real(6), g21 = t.geometry_real(21);
  const bool no_vertical = flagged && flag_at(t.geometry_field(22), 0) == '1';
  const bool long_plateau = std::fabs(F.x - E.x) > 1.5 * w;
  // The offset of a side: 0 where it cannot be worked out (a flat pitch divides by zero).
  auto offset = [&](double pitch) {
    const double p = radians(pitch);
    if (std::sin(p) == 0 || std::tan(p) == 0) return 0.0;
    // At 30 degrees with t5 = 100, t6 = 50 and g21 = 10, a is 200 and b is 86.6, so the offset is
    // 123.4.
    const double a = t5 / std::sin(p), b = t6 / std::tan(p);
    if (t5 == 0 || a == 0 || t6 == 0 || b == 0) return 0.0;
    return g21 + a - b;
  };
  const bool left_run = std::fabs(E.x - C.x) > 1.5 * w;
  if (left_run && long_plateau) {
    const double h = offset(t.left_pitch);
    if (h != 0 && h + std::fabs(E.x - A.x) - clearance > 1.5 * w) {
      // The limit moves even when the option suppresses the vertical itself, so the two must not
      // be tied together.
      left_limit = polar_point(E, kRight, h);
      if (!no_vertical && vertical(t, left_limit.x) == 1 && labelled) bottom_label(t, left_limit.x);
    }
  }
  // A plateau too short for its own verticals hands each limit to the opposite plateau point.
  if (left_run && !long_plateau) left_limit = F;
  const bool right_run = std::fabs(F.x - B.x) > 1.5 * w;
  if (right_run && long_plateau) {
    const double h = offset(t.right_pitch);
    if (h != 0 && h + std::fabs(B.x - F.x) - clearance > 1.5 * w) {
      right_limit = polar_point(F, kLeft, h);
      if (!no_vertical && vertical(t, right_limit.x) == 1 && labelled) bottom_label(t, right_limit.x);
    }
  }
  if (right_run && !long_plateau) right_limit = E;
}

int truss_web_set::build_webs(truss_globals& t) {
  truss_web_base* patterns[] = {&web1, &web2, &web3, &web4, &web5, &web6, &web7, &web8};
  // Patterns count from 1, the array from 0; this check keeps the index below within its eight
  // entries.
  if (t.web_pattern < 1 || t.web_pattern > 8) return 0;
  return patterns[t.web_pattern - 1]->build_webs(t);
}
