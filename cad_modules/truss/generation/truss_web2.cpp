// Web pattern 2: verticals only, at even spacing along each slope and the plateau.
#include <cmath>

#include "truss/generation/generator_helpers.h"
#include "truss/generation/truss_web.h"

using namespace truss_gen;

int truss_web2::build_webs(truss_globals& t) {
  start(t);
  end_offset = 0;
  end_verticals(t, true);
  const truss_point &A = t.bottom_left, &B = t.bottom_right, &C = t.heel_left, &D = t.heel_right, &E = t.plateau_left,
                    &F = t.plateau_right;
  if (t.truss_type == 1 && std::fabs(E.x - A.x) > 2 * w && std::fabs(F.x - B.x) > 2 * w) {
    const truss_point k = king_post_point(t);
    if (vertical(t, k.x) == 1) top_label(t, k.x, E.x), bottom_label(t, k.x);
  }
  if (t.truss_type == 2) truncation_verticals(t, false, true);
  // Verticals splitting the slopes into equal panels, from the limits towards the heels.
  if (left_limit.x - C.x > panel_max) {
    const double run = left_limit.x - C.x - clearance;
    const int n = panel_count(run, panel_max);
    for (int k = 1; k < n; ++k) {
      const double x = left_limit.x - k * run / n;
      if (vertical(t, x) == 1) top_label(t, x, E.x), bottom_label(t, x);
    }
  }
  if (D.x - right_limit.x > panel_max) {
    const double run = D.x - right_limit.x - clearance;
    const int n = panel_count(run, panel_max);
    for (int k = 1; k < n; ++k) {
      const double x = right_limit.x + k * run / n;
      if (vertical(t, x) == 1) top_label(t, x, F.x), bottom_label(t, x);
    }
  }
  if (t.truss_type == 2) {
    const double first = left_limit.x + (std::fabs(A.x - left_limit.x) < 1 ? clearance + w / 2 : 0);
    const double last = right_limit.x - (std::fabs(B.x - right_limit.x) < 1 ? clearance + w / 2 : 0);
    const int n = panel_count(last - first, panel_max);
    for (int k = 1; k < n; ++k) {
      const double x = first + k * (last - first) / n;
      if (vertical(t, x) == 1) top_label(t, x, E.x), bottom_label(t, x);
    }
  }
  return 1;
}
