// Roof shapes (c:rrs): a whole roof outline from one of nine plan shapes picked in a picture
// dialog (155). The outline is drawn leg by leg as support lines, each leg's length open to change
// at the command line; the eave lines follow at the eave width outside it as roof lines, and the
// figure is centred on the view.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/dialogs/module_dialog.h"
#include "roof/geometry/roof_lines.h"

namespace zeltroof {

inline constexpr int kFirstShape = 1074, kShapeCount = 9;

// A shape's corners in drawing order (start, the end of each leg, the closing corner) and the two
// points whose mid-point is centred on the view.
struct shape_outline {
  std::vector<plan_point> corners;
  plan_point ref_a, ref_b;
};

// The length of the leg from a corner in a direction (degrees: 0, 90, 180, 270), given the
// proposed one; the command asks the user, the tests take the proposal.
using leg_length = std::function<double(plan_point from, int direction, double proposed)>;

// The outline of shape button 1074 + k around the base point, its lengths in millimetres times
// the factor. An empty outline for a button outside the nine.
shape_outline trace_shape(int button, plan_point base, double factor, const leg_length& leg);
// The closed outline's edges moved outwards (inwards for a negative width) by the width, each end
// carried to the next edge's line: the outline offset with mitred corners.
std::vector<typed_line> offset_edges(const std::vector<plan_point>& corners, double width);

class zr_shapes : public module_dialog {
 public:
  static constexpr int kResource = 155;
  zr_shapes();
  int chosen = 0;  // the picture button pressed, 0 for none
  static void run_rrs();
};

}  // namespace zeltroof
