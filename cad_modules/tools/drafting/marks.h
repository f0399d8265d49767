// Annotation marks on the layer "dim", sized from DIMTXT: numbered bubbles at the end of an arrowed
// leader (c:ibm), numbered item marks (c:iim) and leaders ending in a text (c:ilt). The last bubble
// and item numbers are kept on the drawing's layer "0" record ("bubble_mark", "item_mark"), and
// the next mark offers the number after them. Each mark is one group.
#pragma once

#include <string>

#include "host/sds.h"

namespace marks {

void run_ibm();
void run_iim();
void run_ilt();

// The number a mark offers: the one stored under the application plus one, else "1".
std::string next_number(const std::string& app);

// The leader of a bubble or leader text from p1 towards p2: p2 at least 4 h from p1, the
// shoulder's direction (0 to the right, pi to the left).
struct leader {
  sds_point p1, p2;
  double shoulder_angle;
};
leader leader_towards(const sds_point p1, const sds_point p2, double h);

}  // namespace marks
