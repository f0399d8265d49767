// The pitch marker of a truss sheet: a right triangle with a level run of 1500, its rise and its
// slope, each labelled, on layer "Pitch_marker" in colour 3, placed 352 k right of and 600 k above
// the border's lower-left corner (k the border's diagonal / 16315). Drawn for pitches strictly
// between 2 and 50 degrees on a sheet with a border.
#pragma once

#include <string>

#include "host/sds.h"

class zt_pitch_marker {
 public:
  void draw_pitch_marker(double pitch);

  double pitch = 0;
  sds_point a = {0, 0, 0}, b = {0, 0, 0}, c = {0, 0, 0};
};

namespace detailing {
// A "text" of justification "m" with the rotation in degrees, then its layer, linetype
// "continuous" and colour.
void middle_text(const sds_point at, double height, double degrees, const std::string& text, const char* layer,
                 int colour);
}  // namespace detailing
