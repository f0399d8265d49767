#include "truss_cad.h"

#include <algorithm>

void truss_cad::set_truss_extents(const truss_globals& t) {
  x_min = t.top_left_end.x;
  x_max = t.top_right_end.x;
  y_min = std::min({t.bottom_left.y, t.bottom_right.y, t.bottom_apex.y, t.top_left_end.y, t.top_right_end.y});
  y_max = std::max({t.plateau_left.y, t.plateau_right.y, t.top_left_end.y, t.top_right_end.y});
  width = x_max - x_min;
  height = y_max - y_min;
}
