// c:tbr: a truss line broken in two at a picked point through the host's "break" (both pieces keep
// the extended data), the break marked by a circle of half the dimension text height on layer
// "marker" carrying "zt_truss" and "zt_marker". A piece that carries neither end of the truss's
// span ("tstart", "tend") is shown by a yellow mark at its middle.
#pragma once

#include "host/sds.h"

class zt_break {
 public:
  void run();
  // False, with the drawing unchanged, when the host cannot break the line there.
  bool break_truss(const sds_name truss, const sds_point at);
};
