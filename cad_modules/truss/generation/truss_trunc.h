// The truncated truss (type 2): two top chord slopes that stop at the ends of a flat top, closed
// by a horizontal chord, with the web pattern, soldiers, the main fixing nodes and the labels.
#pragma once

#include <string>

#include "truss/generation/truss_oncoming.h"
#include "truss/generation/truss_rail.h"
#include "truss/generation/truss_soldier.h"
#include "truss/generation/truss_web.h"

class truss_trunc {
 public:
  void generate(truss_globals& t);
  static void add_bottom_labels(truss_globals& t);

 private:
  void horizontal_chord(truss_globals& t);
  void left_top_chord(truss_globals& t);
  void right_top_chord(truss_globals& t);
  static truss_point plateau_joint(const truss_globals& t, bool left);
  static truss_point plateau_end(const truss_globals& t, bool left);
  static truss_point heel(const truss_globals& t, truss_point apex_side, truss_point end);
  void main_fixing_nodes(truss_globals& t);
  void add_top_labels(truss_globals& t);
  double plateau_offset(const truss_globals& t, double pitch_degrees) const;
  double slope_offset(const truss_globals& t, double pitch_degrees) const;
  double plateau_offset_of(const truss_globals& t, double pitch_degrees) const;
  double slope_offset_of(const truss_globals& t, double pitch_degrees) const;
  char option(std::size_t n) const;

  std::string chord_flags;
  double web_depth = 0;
  double left_top_added = 0, right_top_added = 0;
  truss_rail rail;
  truss_web_set webs;
  truss_soldier soldier;
  truss_oncoming oncoming;
};
