// c:tco: truss lines copied by a displacement through the host's "copy" (which copies their
// extended data), with the markers and eave lines touching their ends. A copy moved up or down the
// roof slope gets its height ("zt_hi") changed by the rise over the part of the displacement square
// to its line.
#pragma once

#include "host/sds.h"

class zt_copy {
 public:
  void run();
  void copy_trusses(const sds_name trusses, const sds_point from, const sds_point to);
  // The height (drawing units) of a copy of a truss P-Q of the pitch (degrees) moved from -> to:
  // lower by tan(pitch) for each unit moved towards P->Q turned +90 degrees, higher the other way,
  // unchanged along the line.
  static double copied_height(double height, double pitch, const sds_point p, const sds_point q, const sds_point from,
                              const sds_point to);
};
