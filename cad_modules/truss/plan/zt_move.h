// c:tmo: truss lines moved by a displacement through the host's "move", with the markers, eave
// lines and texts touching their ends, in one move.
#pragma once

#include "host/sds.h"

class zt_move {
 public:
  void run();
  void move_trusses(const sds_name trusses, const sds_point from, const sds_point to);
};
