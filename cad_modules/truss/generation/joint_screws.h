// The screws of a built truss's joints (the "SUB" and "MAI" fixing nodes) set where they can be made:
// each screw's whole circle inside every member outline it touches, and its centre at least the
// design code's edge distance for its diameter from each end of those members. A screw that
// stands already so stays; one that does not moves to the nearest place that is, among the members
// its centre lies in (the ones it was placed to join), clear of the others it only clipped. One
// that no place holds stays where it was placed and is named in the answer.
#pragma once

#include <string>
#include <vector>

#include "truss/model/truss_globals.h"

namespace joint_screws {

// A member outline in truss coordinates: start, its far side at the start, its far side at the
// end, end (the long sides start-end and far; the ends the short sides), as the drawing draws it.
struct outline {
  truss_point p[4];
};

// The outlines of every member of the truss, chords, rails and webs.
std::vector<outline> member_outlines(const truss_globals& t);

// The fixing nodes whose records name a joint screw ("SUB" or "MAI") with a drawn radius.
bool is_joint_screw(const std::string& record);

// Moves the joint screws of the truss as above; the texts of the screws no place holds (empty when
// every screw stands where it can be made).
std::vector<std::string> settle(truss_globals& t);

}  // namespace joint_screws
