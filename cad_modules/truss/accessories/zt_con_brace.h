// The construction brace of c:tcb: a long, narrow cross between two picked points on the roof
// brace layer, 75 mm either side of the line, labelled "Web" and "Brace" at its middle; what one
// run draws is one group.
#pragma once

#include "host/sds.h"

class zt_con_brace {
 public:
  static void run_tcb();  // c:tcb

  zt_con_brace();
  void run();
  int pick_points();
  // The work once the points are known: draws into the drawn set.
  void draw_cross(const sds_point p1, const sds_point p2);
  void label(const sds_point p1, const sds_point p2);

  double unit_factor = 1, text_height_base = 1;
  sds_point p1 = {0, 0, 0}, p2 = {0, 0, 0};
  sds_name drawn = {0, 0};
};
