// A member's MATERIAL_ record of the system data file read for others: the yes/no question of
// the machine output writers about its section, and the input record of the section calculator.
#pragma once

#include <string>

// A record of the "2007" layout (field 16): true when its second dimension (field 2) is greater
// than its depth (field 1); otherwise true for the shape codes (field 4) "LE", "LF", "OE", "OF".
bool material_shape_test(const std::string& material);

// Replaces a member's record by the section calculator's input record, taking further values from
// the member's first and second records; a second record of five characters or fewer stands for
// a member of one record, and its values are read as 0.
void build_section_spec(std::string& record, const std::string& first, const std::string& second);
