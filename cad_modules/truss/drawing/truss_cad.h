// The drawing module's part of a build: it keeps the extents and size of the truss being built,
// which the drawing of the truss into the host uses. Only the extents are kept here so far.
#pragma once

#include "truss/model/truss_globals.h"

class truss_cad {
 public:
  // The horizontal extent from G to H and the vertical extent from the lowest of A, B, M, G and
  // H to the highest of E, F, G and H, with the resulting width and height.
  void set_truss_extents(const truss_globals& t);

  double x_min = 0, y_min = 0, x_max = 0, y_max = 0, width = 0, height = 0;
};
