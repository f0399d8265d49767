// Roof lines: the plan lines of a roof (ridge, hips, valleys, barges, the Dutch gable line and the
// saddles) that the truss layout, the sheeting and the automatic detailing start from. c:rcl draws
// every line of one rectangular section from three points and an end type for each end; c:tr
// turns lines, polylines and arcs the user drew into roof lines.
#pragma once

#include <string>
#include <vector>

#include "common/dialogs/module_dialog.h"

namespace zeltroof {

struct plan_point {
  double x = 0, y = 0;
};

struct typed_line {
  plan_point from, to;
  std::string type;  // "RIDGE", "HIP", "VALLEY", "BARGE", "DUTCH" or "SADDLE"
};

// One section of c:rcl: the three picked points, the end types of the first (P1-P2) and second
// end, the Dutch setback and overhang of each end (each Dutch end is asked its own), the dropped
// saddle's distance and the roof pitch.
struct roof_section {
  plan_point p1, p2, p3;
  std::string t1, t2;
  double setback[2] = {1800, 1800}, overhang[2] = {200, 200};
  double drop = 300, pitch = 22.5;
};

// The squared section's corners and ridge ends after the hip-roof turn, before the end
// treatments: the points the end type and distance questions are asked at.
struct section_corners {
  plan_point p[4];
  plan_point m1, m2;
};
// False when the three points span no area (the third on the line of the first two, or the
// first two equal): no direction can be taken from them.
bool square_section(const roof_section& s, section_corners& out);
// Every line of the section in drawing order, the ridge last. An empty text, or the reason the
// section cannot be drawn (a degenerate section; a dropped saddle at a pitch outside 0 to 90).
std::string section_lines(const roof_section& s, std::vector<typed_line>& lines);

// The chords c:tr makes of an arc: ceil(r x sweep / (2 x text height)) of equal sweep, from the
// start angle anticlockwise to the end angle (radians), across 0 where the arc does. Empty for a
// text height of 0 or less.
std::vector<typed_line> arc_chords(plan_point centre, double radius, double start, double end, double text_height);

// The dropped saddle options (dialog 158).
class zr_dropped_saddle : public module_dialog {
 public:
  static constexpr int kResource = 158, kDistance = 1003, kPitch = 1004;
  zr_dropped_saddle();
  std::string distance, pitch;
};

struct zr_rooflines {
  static void run_rcl();
};
struct zr_code_as {
  static void run_tr();
};

}  // namespace zeltroof
