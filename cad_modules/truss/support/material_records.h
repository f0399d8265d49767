// A member's MATERIAL_ record of the system data file read for others: the yes/no question of
// the machine output writers about its section, and the input record of the section calculator.
#pragma once

#include <string>

#include "common/text/number_text.h"

// A record of the "2007" layout (field 16): true when its second dimension (field 2) is greater
// than its depth (field 1); otherwise true for the shape codes (field 4) "LE", "LF", "OE", "OF".
bool material_shape_test(const std::string& material);

// Replaces a member's record by the section calculator's input record, taking further values from
// the member's first and second records; a second record of five characters or fewer stands for
// a member of one record, and its values are read as 0.
void build_section_spec(std::string& record, const std::string& first, const std::string& second);

// The section calculator's shape of a member as it lies in a truss: with the height of its section
// (field 1 of its material record) in the truss plane, as the drawing, the heels and the machine
// files place it. The shapes whose x axis the calculator takes parallel to the channels' webs
// ("LE", "OE", "LF", "OF") are then the upright channel or box ("LC", "OC", "LB", "OB"), whose x
// axis is the one the member bends about in the plane; every other shape is its own.
std::string in_plane_shape(const std::string& shape);
// The word of the calculator's section-property record (5 Ix, 6 Iy) that is the second moment
// about that axis, for a shape in_plane_shape gave: 6 for the toe-to-toe pairs "LH" and "OH",
// whose webs lie parallel to x and which have no upright form, 5 for every other shape.
int in_plane_inertia_word(const std::string& shape);

// Field `field` of a member's material record (its depth, thickness, mass per metre) read whole by
// the suite's number rule: a record cut before it or a field that is no number ("9O", "1,5") is
// refused (record_error) naming the record and the field, never read as its leading digits or 0.
// An empty record is no material (a truss without rails) and reads as 0.
double material_number(const std::string& material, int field, const std::string& name, number_range range = {});
