// c:dth and c:dtv: a chain of linear dimensions along the layout showing the spacing of the picked
// trusses, between the start points of neighbouring trusses in coordinate order, measured along X
// (horizontal) or Y (vertical), the dimension line through a picked location. The measured points
// sit 2 x DIMTXT + DIMEXO from that line, towards the trusses (judged by the last truss picked).
#pragma once

#include <vector>

#include "host/sds.h"

class zt_dimensions {
 public:
  static constexpr int kVertical = 0, kHorizontal = 1;
  void run(int direction);
  // The chain over the sorted coordinates, the dimension line through the location.
  void dimension(const std::vector<double>& coordinates, const sds_point last_end);

  int direction = kHorizontal;
  sds_point location = {0, 0, 0};
};
