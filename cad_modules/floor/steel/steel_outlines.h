// The outlines of the steel sections: for each family of the section table the typed arguments of
// the host commands that draw its cross-section from the drawing origin, the top-left corner of
// its bounding rectangle (x to the right, y up). Each outline is one "polyline" with straight and
// arc segments, or two "circle"s for a circular hollow section; every fillet is a quarter circle,
// sent about its centre ("A" "CE") or through its middle point ("A" "S"/"SE").
#pragma once

#include <string>
#include <vector>

// One typed argument: a keyword, a point relative to the origin, or a radius.
struct outline_argument {
  enum kind_t { word, point, real } kind = word;
  std::string text;
  double x = 0, y = 0;  // a point; x holds a radius
};
using outline_command = std::vector<outline_argument>;

enum class steel_family {
  none,
  rolled_i,
  welded_i,
  pf_channel,
  tf_channel,
  rolled_angle,
  pipe,
  hollow,
  cold_formed_angle,
  plain_channel,
  lipped_channel,
  downturn_purlin,
  z_section,
};

// The family of a type name of the table, compared exactly; none for a name the table's families
// do not hold.
steel_family family_of(const std::string& type);
// Depth (field 1) and width (field 2; field 1 for the circular hollow sections), times the scale.
double section_depth(const std::string& type, const std::string& record, double scale);
double section_width(const std::string& type, const std::string& record, double scale);
// The commands that draw the section, in drawing order; none for a type of no family.
std::vector<outline_command> section_outline(const std::string& type, const std::string& record, double scale);
// Whether the family's entities (two of them) are made one group.
bool family_is_grouped(steel_family family);

// The inner radius of the bends of the cold-formed channels and the Z-section: R - t, at least
// 1.0 drawing unit.
double channel_inner_radius(double outer, double thickness);
// The inner radius of the cold-formed angle's heel and of the hollow sections' inner corners:
// R - t when the outer radius exceeds the thickness (as it does in every rolled catalogue),
// else t - R, for the angle at most 1.0.
double angle_inner_radius(double outer, double thickness);
double hollow_inner_radius(double outer, double thickness);
// The middle of the arc of the radius about the centre from start to end: the point at the
// radius from the centre toward the middle of start and end.
void arc_mid_point(const double start[2], const double end[2], const double centre[2], double radius, double out[2]);
