// The closed outlines among a floor's picked boundary lines and light-weight polylines. The floor
// commands lay a floor out, and sheet it, on one outline: a second closed outline inside it (a
// stair void) would be framed and sheeted over, its trimmers landing anywhere, so it is refused.
#pragma once

#include <string>
#include <vector>

#include "host/sds.h"

namespace floor_members {

struct plan_xy {
  double x = 0, y = 0;
};

// One closed outline: its corners in order, and what it is drawn as, for a message: "the
// LWPOLYLINE of handle 2F on layer \"void\"" or "4 LINEs on layer \"void\"".
struct closed_outline {
  std::vector<plan_xy> corners;
  std::string drawn_as;
};

// The closed outlines that the picked entities make: each closed polyline (or one whose last
// vertex is its first), and each chain of lines and open polylines whose ends meet two by two
// (within 0.01 units) and close on themselves. Arcs of a polyline count by their chords.
std::vector<closed_outline> closed_outlines(const sds_name picked);

// The first outline that lies inside another (every corner inside it or on its edge, at least
// one strictly inside), described as "<drawn as> from x,y to x,y" (its extents in the drawing's
// units); empty when none does.
std::string outline_inside_another(const std::vector<closed_outline>& outlines);

}  // namespace floor_members
