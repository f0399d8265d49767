// The entities the truss drawing makes: texts by their alignment point and lightweight polylines,
// each on its layer and with its colour; what was made last is named for its extended data.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "host/sds.h"

namespace truss_sheet {

inline constexpr int kNoColour = -1;

struct text_style {
  const char* layer;
  double height;
  int colour;  // kNoColour: made without one
  int horizontal = 0, vertical = 0;
  double rotation = 0;  // degrees
};

// A TEXT at its alignment point (also its start point); false when the host refused it.
bool make_text(const sds_point at, const std::string& text, const text_style& style, sds_name made);
// A lightweight polyline of the vertices, closed or open.
bool make_polyline(const std::vector<const double*>& vertices, const char* layer, int colour, bool closed,
                   sds_name made);
bool make_circle(const sds_point centre, double radius, const char* layer, sds_name made);
// The entity made last with one application and its text per pair.
void attach(const sds_name made, std::initializer_list<std::pair<std::string, std::string>> apps);

// The point at a distance and a direction in degrees.
void polar_degrees(const sds_point from, double degrees, double distance, sds_point out);
void mid(const sds_point a, const sds_point b, sds_point out);

}  // namespace truss_sheet
