// The drawing as the wall layout tests read it back: each entity's type, layer, colour, corner
// points and handle, and its extended-data texts.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "framing/settings/tests/SettingsTestSupport.h"

struct drawn_entity {
  std::array<long, 2> name{};
  std::string type, layer, handle;
  int colour = 0;
  std::vector<std::array<double, 2>> points;  // groups 10, 11, 12, 13 as present
  std::string text(const char* app) const { return text_of(name.data(), app); }
};

// Every entity of the drawing in order, or those of one type ("TRACE").
std::vector<drawn_entity> drawn(const std::string& type = "");
// "(x,y)(x,y)..." of the points, rounded to whole units.
std::string corners(const drawn_entity& d);
