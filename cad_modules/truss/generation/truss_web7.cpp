// Web patterns 7 and 8: over the whole run from A to E, end verticals, a vertical at every panel
// point and a zig-zag in every panel, rising first (7) or falling first (8); labels from A.
#include <algorithm>
#include <cmath>

#include "truss/generation/generator_helpers.h"
#include "truss/generation/truss_web.h"

using namespace truss_gen;

int truss_web_run::build_webs(truss_globals& t) {
  start(t);
  end_verticals(t, false);
  const truss_point &A = t.bottom_left, &E = t.plateau_left;
  std::vector<double> p = supports_between(t, A.x + 4 * w, E.x - 4 * w);
  p.push_back(A.x + w / 2);
  p.push_back(E.x - w / 2);
  std::sort(p.begin(), p.end());
  for (std::size_t i = 1; i + 1 < p.size(); ++i)
    if (vertical(t, p[i]) == 1) bottom_label(t, p[i]), top_label(t, p[i], A.x);
  const double e = end_offset;
  for (std::size_t i = 0; i + 1 < p.size(); ++i) {
    const double a = p[i], length = p[i + 1] - p[i];
    if (!(length > 3 * w)) continue;
    const double run = length - e;
    const int n = panel_count(2 * run, panel_max);
    if (n == 0) continue;
    const double s = run / n;
    for (int k = 0; k < n; ++k) {
      const double from = a + e + k * s, to = a + (k + 1) * s;
      const bool rising = (k % 2 == 0) != falling_;
      const int added = rising ? web(t, from, to) : web(t, to, from);
      if (added != 1 || k == 0) continue;
      const double x = a + k * s + e / 2;
      if (rising)
        bottom_label(t, x);
      else
        top_label(t, x, A.x);
    }
  }
  return 1;
}
