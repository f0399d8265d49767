// The standard truss (type 1): a straight or raked (scissor) bottom chord, two top chord slopes
// meeting at the apex, the web pattern, rails, soldiers, eaves, the main fixing nodes and the
// dimension labels round the truss. Geometry field 29 holds one-digit end-detail options.
#pragma once

#include <string>

#include "truss/generation/truss_eave.h"
#include "truss/generation/truss_oncoming.h"
#include "truss/generation/truss_rail.h"
#include "truss/generation/truss_soldier.h"
#include "truss/generation/truss_web.h"

class truss_std {
 public:
  void generate(truss_globals& t);
  static void add_left_height_labels(truss_globals& t);
  static void add_right_height_labels(truss_globals& t);
  // Along the underside from A to B, its cutting segment between the top chords' undersides;
  // the truncated truss's bottom chord too.
  static void straight_bottom_chord(truss_globals& t);
  // The end of a top chord's underside (from its apex side to `end`) carried on to the bottom
  // chord's line a-b where it stops short of it within the bottom chord's depth: the heel joint
  // the top and bottom chords share; `end` itself where the chord does not sit on that line.
  static truss_point heel_end(truss_point apex_side, truss_point end, truss_point a, truss_point b,
                              double bottom_depth);

 private:
  void left_raked_bottom_chord(truss_globals& t);
  void right_raked_bottom_chord(truss_globals& t);
  void left_top_chord(truss_globals& t);
  void right_top_chord(truss_globals& t);
  void main_fixing_nodes(truss_globals& t);
  void add_labels(truss_globals& t);
  char option(std::size_t n) const;
  bool bottom_line_added(const truss_globals& t, bool left = true) const;
  truss_point bottom_line_end(const truss_globals& t, truss_point other_heel) const;

  std::string chord_flags;
  int left_top_added = 0, right_top_added = 0, left_bottom_added = 0, right_bottom_added = 0;
  truss_eave eave;
  truss_rail rail;
  truss_web_set webs;
  truss_soldier soldier;
  truss_oncoming oncoming;
};
