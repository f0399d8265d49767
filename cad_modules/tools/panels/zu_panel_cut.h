// c:pc cuts a wall-panel trace in two, square to the panel: the trace ends at the cut and a copy
// with all its records runs on to the old finish, the heights following the rake and the new
// piece's label left open ("??"). c:pj (and c:j) carries the first of two parallel traces to the
// far end of the second and erases the second.
#pragma once

#include "host/sds.h"

class zu_panel_cut {
 public:
  static void run_pc();
  // Cuts at the line through the break point square to the centre line; false when the point is
  // on the centre line (no cut line) or the trace cannot be read.
  static bool cut(const sds_name trace, const sds_point at, double factor);
};

class zu_panel_join {
 public:
  static void run_pj();
  // Carries the end of a facing b to b's far end and erases b.
  static void join(const sds_name a, const sds_name b, double factor);
};
