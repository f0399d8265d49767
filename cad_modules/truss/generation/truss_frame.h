// The gable frame (type 6): a ladder-like frame laid out flat along the roof slope, with straight
// bottom and top chords, vertical webs at an even spacing, an optional rail and the "SUB" fixings
// where the rail crosses the webs.
#pragma once

#include "truss/model/truss_globals.h"

class truss_frame {
 public:
  void generate(truss_globals& t);

 private:
  double end_offset = 0, panel_length_max = 0, web_depth = 0;
};
