/*
 * Merges crowded support positions in place, so later readers of the truss see the merged list,
 * then adds at most one bearing for each that is left, by trying a vertical line against the
 * chords in turn.
 */
#include "truss_support.h"

#include <cmath>

#include "common/data_records.h"
#include "truss/generation/generator_helpers.h"

using namespace truss_gen;

void truss_support::generate(truss_globals& t) {
  if (t.truss_type >= 5) return;
  web_depth = t.material_depth(t.web_material);
  std::vector<double>& positions = t.support_positions;
  // Positions must ascend. The index stays put after a merge, so the midpoint is tested against
  // the next position: with a web depth of 50, positions 0, 100, 180 become 50, 180 and then 115.
  for (std::size_t i = 0; i + 1 < positions.size();) {
    if (positions[i + 1] - positions[i] < 3 * web_depth) {
      positions[i] = (positions[i] + positions[i + 1]) / 2;
      positions.erase(positions.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    } else {
      ++i;
    }
  }
  const double drop_left = t.top_chord_depth / std::cos(radians(t.left_pitch));
  const double drop_right = t.top_chord_depth / std::cos(radians(t.right_pitch));
  struct test {
    truss_point a, b;
    double drop;
    bool not_on_rafter;
  };
  // The order matters: the first chord hit takes the bearing, so bottom chords go before top
  // chords.
  const test tests[] = {{t.bottom_left, t.bottom_apex, 0, true},
                        {t.bottom_right, t.bottom_apex, 0, true},
                        {t.plateau_left, t.top_left_end, drop_left, false},
                        {t.plateau_right, t.top_right_end, drop_right, false},
                        {t.plateau_left, t.plateau_right, t.top_chord_depth, true}};
  for (std::size_t i = 0; i < positions.size(); ++i) {
    const truss_point at = polar_point(t.bottom_left, kRight, positions[i]);
    const truss_point low{at.x, t.extents.y_min}, high{at.x, t.extents.y_max};
    for (const test& c : tests) {
      // A rafter bears only on its top chord undersides.
      if (t.truss_type == 3 && c.not_on_rafter) continue;
      truss_point bearing;
      if (!intersect_segments(low, high, c.a, c.b, 1, bearing)) continue;
      bearing = down(bearing, c.drop);
      t.bearing_members.add_member(bearing, bearing, i == 0 ? "FFR" : "RFR", "", 0, 0);
      break;
    }
  }
}
