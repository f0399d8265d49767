// Small helpers every truss generator uses: points moved straight up or down, the option
// characters of a flag text, and the dimension labels round a truss.
#pragma once

#include <cmath>
#include <limits>
#include <numbers>
#include <string>

#include "common/text/text_functions.h"
#include "truss/model/truss_globals.h"

namespace truss_gen {

constexpr double kPi = std::numbers::pi;
constexpr double kUp = kPi / 2, kDown = 3 * kPi / 2, kRight = 0, kLeft = kPi;

// The dimension label tables of the truss record.
enum label_table { kBottomLabels = 0, kTopLabels = 1, kLeftHeights = 2, kRightHeights = 3, kPositionLabels = 4 };

inline truss_point down(truss_point p, double by) { return polar_point(p, kDown, by); }
inline truss_point up(truss_point p, double by) { return polar_point(p, kUp, by); }
inline double radians(double degrees) { return degrees_to_radians(degrees); }

// Character n of a flag text; a missing character matches nothing.
inline char flag_at(const std::string& flags, std::size_t n) { return n < flags.size() ? flags[n] : '\0'; }

// A whole length as the labels write it.
inline std::string length_text(double v) { return format_real(v, 2, 0); }

inline void add_label(truss_globals& t, int table, truss_point at, const std::string& text) {
  t.dimension_tables[static_cast<std::size_t>(table)].add_node(at, text);
}
// A label at x below (table 0) or above (table 1) the truss.
inline void add_x_label(truss_globals& t, int table, double x, const std::string& text) {
  const double y = table == kBottomLabels || table == kPositionLabels ? t.extents.y_min - 200 : t.extents.y_max + 200;
  add_label(t, table, {x, y}, text);
}
// A label at height y left (table 2) or right (table 3) of the truss.
inline void add_y_label(truss_globals& t, int table, double y, const std::string& text) {
  const double x = table == kLeftHeights ? t.extents.x_min - 200 : t.extents.x_max + 200;
  add_label(t, table, {x, y}, text);
}

// The count of panels of at most `most` in a run: 0 when the run or the limit gives no finite
// count (a limit of 0 or less, or a run that is not a number). A run that is a whole number of
// panels but for the rounding of the points it was measured between is that number.
inline int panel_count(double run, double most) {
  if (!(most > 0) || !std::isfinite(run)) return 0;
  const double n = std::ceil(run / most - 1e-9);
  if (!(n >= 0) || n > 100000) return 0;
  return static_cast<int>(n);
}

}  // namespace truss_gen
