// Rails: horizontal members across a truss from the left to the right top chord, at the truss's
// rail height, a set distance below the plateau, or at even spacing up the truss; with the "SUB"
// fixings where they cross the webs and meet the top chords, and their height labels.
#pragma once

#include "truss/model/truss_globals.h"

class truss_rail {
 public:
  void add_rail(truss_globals& t);
  void add_rail_below_plateau(truss_globals& t);
  void add_spaced_rails(truss_globals& t);

 private:
  void add_rail_at_height(truss_globals& t, double h);
  void joints_and_labels(truss_globals& t);
  void add_web_rail_joints(truss_globals& t);
  void add_left_rail_joint(truss_globals& t);
  void add_right_rail_joint(truss_globals& t);
  void add_rail_height_labels(truss_globals& t);

  truss_point rail_left, rail_right;
};
