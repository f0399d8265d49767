// Bearings of a truss: one for each support position, where the vertical through it meets a
// chord; the first position's bearing is fixed ("FFR"), the others roll ("RFR"). Positions closer
// than three web depths are merged first.
#pragma once

#include "truss/model/truss_globals.h"

class truss_support {
 public:
  void generate(truss_globals& t);

 private:
  double web_depth = 0;
};
