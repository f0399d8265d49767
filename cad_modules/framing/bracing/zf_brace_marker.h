// The two result markers of the bracing calculation: the applied wind force and the racking
// resistance, each in the X and Y plan directions. A marker is a small circle crossed by an arrow
// to the right (X) and one upward (Y), the X value read upward at the tip of the X arrow, the Y
// value above the Y arrow and an underlined caption below, all on the layer "Brace_Marker" and
// made one group, at a point the user picks.
#pragma once

#include <string>

#include "host/sds.h"

class zf_brace_marker {
 public:
  static constexpr const char* kLayer = "Brace_Marker";
  static constexpr int kColour = 41;
  enum mode : int { wind_force = 1, racking_resistance = 2 };

  // The value texts as the calculation shows them (without units) and the units text ("kN", or
  // "kip" in a drawing whose linear units are not decimal).
  std::string wind_force_x, wind_force_y, resistance_x, resistance_y, units;

  // Reads the text size ("dimtxt"), asks for the marker's place and draws it: mode 1 the wind
  // force marker, mode 2 the racking resistance marker, any other mode nothing. A cancelled pick
  // draws nothing. Answers 5100 when a marker was drawn, else -5002.
  int insert(int mode);

 private:
  int draw_symbol(const sds_point at, sds_name set) const;
  void add_text(const sds_point at, double height, const char* rotation, const std::string& text, sds_name set) const;
  double t_ = 0;
};
