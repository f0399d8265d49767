// The cutting list of a built truss: one line per member, group by group ("Bottom Chord", "Top
// Chord", "Horizontal Chord", "Web"), each a record of label, usage, material, length (mm) and
// quantity, with the truss's steel weight; and the main dialog's "Bill of Materials" list view
// filled from it. Until the cutting lists of the fabrication output come, members are listed one
// by one and the parts tally holds the fixings.
#pragma once

#include <string>
#include <vector>

#include "gui/Controls.h"
#include "truss/model/truss_globals.h"

class truss_cutting {
 public:
  void build_cutting_list(const truss_globals& t);
  void show_cutting_list(const truss_globals& t, gui::TControl& list);

  std::vector<std::string> cutting_list, parts_tally;
  double truss_weight = 0;  // kg
};
