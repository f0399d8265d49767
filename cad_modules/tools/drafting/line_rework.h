// Lines (and wall traces) reworked in place: an elevation in lines turned into an isometric face
// leaning left or right (c:isl, c:isr: zt_iso), pairs of lines met along two edges of a window
// filleted at once (c:mf: zu_mfillet), and targets replaced by copies of a picked source, so that
// they take its layer, colour, linetype, width and data (c:ip: zu_inherit).
#pragma once

#include <vector>

#include "host/sds.h"

class zt_iso {
 public:
  static void run_isl();
  static void run_isr();
  // The point of the face leaning to the side (+1 left, -1 right) about the least x.
  static void iso_point(const sds_point p, double xmin, int sign, sds_point out);
};

class zu_mfillet {
 public:
  static void run_mf();
  // The distances from c1, ascending, where the lines cross the unbounded edge c1-e; a line
  // parallel to the edge never reaches it and gives none.
  static std::vector<double> crossing_distances(const sds_name lines, const sds_point c1, const sds_point e);
};

class zu_inherit {
 public:
  static void run_ip();
};
