// c:ps redraws members as clean rectangles: each selected trace keeps its end midpoints and gets
// square ends and the width its own material record states (millimetres, in drawing units).
#pragma once

#include "host/sds.h"

class zu_square {
 public:
  static void run_ps();
  // The width of the member's records, the later sources overriding the earlier; 0 when none.
  static double find_width(const sds_name ent, double factor);
  static void square_member(const sds_name trace, double width);
};
