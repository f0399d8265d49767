// The member under a point of the main dialog's truss picture: its group, told by the first letter
// of the group's name ("B" bottom chord, "H" horizontal chord, "T" top chord, "W" web, "R" rail),
// and its index in the group's member table. A member's outline is its line and the line moved by
// its depth (field 1 of its record) to the side of its direction plus 90 degrees.
#pragma once

#include <string>

#include "truss/model/truss_globals.h"

class truss_list {
 public:
  // Bottom chords, horizontal chords, top chords, webs, rails in that order: the first group
  // holding the point answers; -1, with the letter "R", when none does.
  int find_member(const truss_globals& t, truss_point p, std::string& letter, int& index) const;
  // The last member of the table whose outline holds the point, or -1; the letter is the group
  // name's first either way.
  int find_in_table(const member_table& members, truss_point p, const std::string& group, std::string& letter,
                    int& index) const;
};
