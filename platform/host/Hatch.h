// Hatching and boundaries: closed regions found among the drawing's lines, the hatch commands
// ("hatch", "-bhatch", "-boundary"), the hatch pattern file and the exploding of a hatch into
// its pattern lines clipped to its boundary.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Commands.h"

namespace host {

using Polygon = std::vector<Point3>;

// The outlines of entities as straight pieces (curves in short chords).
struct Segment {
  Point3 a, b;
};
std::vector<Segment> outline_segments(const Drawing& d, const std::vector<std::uint32_t>& ids);

// Whether a point lies inside a polygon (XY plane, even-odd rule).
bool point_in_polygon(const Polygon& poly, const Point3& p);

// The smallest closed region round a point that the outlines of the entities given enclose
// (counter-clockwise, without points in the middle of straight runs); empty when there is none.
std::optional<Polygon> region_around(const Drawing& d, const std::vector<std::uint32_t>& ids, const Point3& p);
// The outer outline of the entities given (the largest closed region they enclose).
std::optional<Polygon> outer_region(const Drawing& d, const std::vector<std::uint32_t>& ids);

// One line family of a pattern: lines at `angle` (degrees) through `base`, repeated by `offset`,
// dashes along each (positive: drawn, negative: gap, 0: a dot; none: a solid line).
struct PatternLine {
  double angle = 0;
  Point3 base, offset;
  std::vector<double> dashes;
};

// A named pattern of the pattern file, scaled and turned; empty (with a message) when the file
// or the name is missing or the definition is damaged.
std::optional<std::vector<PatternLine>> load_pattern(Host& h, const std::string& name, double scale, double angle,
                                                     const Point3& origin, std::string& error);

// A hatch's pattern lines as LINE (and POINT) entities; the hatch is erased. Empty when the
// entity is not a hatch the host can take apart.
std::vector<std::uint32_t> explode_hatch(Drawing& d, std::uint32_t id);

void add_hatch_commands(CommandTable& t);

}  // namespace host
