// The outline points of one truss from its loaded truss spec: the ten key points of the truss
// record that every generator builds its chords and webs from, and the truss's extents.
#pragma once

#include "truss/model/truss_globals.h"

class truss_points {
 public:
  // Answers status: 1 once the points are set.
  int set_up_truss(truss_globals& t);
  int status = 0;

 private:
  void standard_set_up(truss_globals& t);
  void frame_set_up(truss_globals& t);
};
