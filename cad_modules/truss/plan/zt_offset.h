// c:tof: a truss line copied a distance to a picked side, with the markers and eave lines at its
// ends, one truss after another. The distance is kept in millimetres in the registry value "Truss
// Offset" (default 600) and shown and typed in the drawing's units.
#pragma once

#include "host/sds.h"

class zt_offset {
 public:
  void run();
  // Copies the truss and what touches its ends `distance` drawing units to the side of the point.
  void offset_truss(const sds_name truss, const sds_point side, double distance);

  double distance_mm = 600;
};
