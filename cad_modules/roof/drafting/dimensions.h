// Dimension runs: horizontal, vertical and aligned chains along one dimension line (c:dh, c:dv,
// c:da) and length labels beside lines (c:dl), all on layer "dim".
#pragma once

#include <string>

#include "host/sds.h"

namespace zeltroof {

enum class dimension_run { horizontal, vertical, aligned };

struct dimension_settings {
  double lfac = 1, txt = 2.5, exo = 0.625;
  double unit = 1;
  int lunits = 2, luprec = 0;
  double offset() const { return 2 * txt + exo; }
};
dimension_settings read_dimension_settings();

// The defining points of one dimension of a run: at the offset from the dimension line through L
// on the side of the measured points. direction is the aligned run's fixed direction (radians).
void dimension_points(dimension_run run, const dimension_settings& s, const sds_point location,
                      const sds_point previous, const sds_point next, double direction, sds_point a, sds_point b);

// The label of a line of that length: times "dimlfac", in the drawing's units and precision.
std::string length_label(double length, const dimension_settings& s);

void run_dimension_chain(dimension_run run);  // c:dh, c:dv, c:da
void run_dh();
void run_dv();
void run_da();
void run_dl();

}  // namespace zeltroof
