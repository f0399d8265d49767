// What the sheet tables and the webbed joist drawing make through the host's own commands: a
// text ("text" with a justification, height and rotation), a text of several lines continued
// under its first, and a polyline through points.
#pragma once

#include <string>
#include <vector>

#include "host/sds.h"

// A point of a table or a sketch.
struct sheet_point {
  double x = 0, y = 0;
};
// An entity the host made.
struct sheet_entity {
  sds_name name = {0, 0};
};

// Runs "text"; the justification is one of the host's ("m", "ml", "mr", "r"), empty for a
// left-justified start point. True, with the text the last entity, when the host made one: an
// empty text makes nothing, and no extended data may then go onto the entity before it.
bool draw_text(const std::string& justification, const sds_point at, double height, const std::string& rotation,
               const std::string& text);
// The same with each further line continued under the one before, as the host continues a
// text; the texts made, in line order (fewer when a line is empty: the text ends there).
std::vector<sheet_entity> draw_text_lines(const std::string& justification, const sds_point at, double height,
                                          const std::string& rotation, const std::vector<std::string>& lines);
// Runs "polyline" through the points at width 0, closed when asked; true when one was made.
bool draw_polyline(const std::vector<sheet_point>& points, bool closed);
// The entity's extended-data text, empty when it has none; given twice, it is refused (record_error).
std::string xdata_text(const sds_name ent, const char* app);
