// Soldiers: one vertical web near each heel that is not cut off, where the clear height between
// the top of the bottom chord and the underside of the top chord reaches the soldier height.
#pragma once

#include "truss/model/truss_globals.h"

class truss_soldier {
 public:
  void build_soldiers(truss_globals& t);

 private:
  void soldier(truss_globals& t, bool left);
  double soldier_height = 0;
};
