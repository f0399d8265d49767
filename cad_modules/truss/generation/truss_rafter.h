// Rafters (type 3): top chord members without webs, one per slope (one from the low heel to the
// high one on a roof of one pitch), their upper ends cut by the chord flags; short bottom chord
// pieces at the ends with a fixing where each meets its rafter; the rafters' end labels.
#pragma once

#include <string>

#include "truss/model/truss_globals.h"

class truss_rafter {
 public:
  void generate(truss_globals& t);

 private:
  void add_left_rafter(truss_globals& t);
  void add_right_rafter(truss_globals& t);
  // The cut of a rafter's upper end and its end flag.
  double cut_rafter_end(const truss_globals& t, bool over_heel, double pitch_degrees, int& flag) const;
  void add_left_bottom_piece(truss_globals& t);
  void add_right_bottom_piece(truss_globals& t);
  void add_heel_joint(truss_globals& t, bool left);
  void add_rafter_labels(truss_globals& t, bool left, truss_point lower, truss_point upper);

  std::string chord_flags;
};
