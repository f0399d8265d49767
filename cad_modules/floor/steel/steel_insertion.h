// Placing a steel section: the choices of the steel section dialog kept as the settings record
// "Zelt Steel" (type, designation, insert scale, rotation and the nine insertion positions), the
// move of the drawing origin for the chosen position, the outline drawn through the host's
// commands and collected in one selection (the hollow sections' two entities grouped), and the
// optional rotation about the picked point, whose angle the user gives to the host.
#pragma once

#include <array>
#include <string>

#include "floor/steel/steel_sections.h"
#include "host/sds.h"

// The positions in the order of the record: Top Left, Top Middle, Top Right, Centre Left,
// Centre, Centre Right, Bottom Left, Bottom Middle, Bottom Right.
enum steel_position : int {
  top_left,
  top_middle,
  top_right,
  centre_left,
  centre,
  centre_right,
  bottom_left,
  bottom_middle,
  bottom_right,
};

struct steel_choice {
  std::string type, designation, scale;
  int rotate = 0;
  std::array<int, 9> positions{};  // a position applies when its flag is exactly 1
};

// The built-in record: "Univeral Beam" "200UB25" at scale 1.00, no rotation, Top Left.
extern const char* const kDefaultSteelSettings;
// The registry's record ("Zelt Steel" of section "Zeltfloor"), else the built-in one.
std::string load_steel_settings();
// Fields 0 to 12; a missing field reads as an empty text or a 0 flag.
steel_choice parse_steel_settings(const std::string& record);
// Type and designation quoted, every field followed by one blank.
std::string steel_settings_text(const steel_choice& choice);
void save_steel_settings(const steel_choice& choice);

// Moves the origin so that the picked point lies at the chosen position of the bounding rectangle
// of depth x width: the top, centre and bottom rows in turn, each applying the moves of every one
// of its flags that is set.
void move_origin_for_position(const steel_choice& choice, double depth, double width, sds_point origin);

// Looks the designation up in the type's blocks of the table (a designation the blocks do not
// hold is named and nothing is asked), asks for the insertion point, draws the outline from the
// origin the position gives, groups the hollow sections and rotates when asked. 5100 when a
// section was placed.
int insert_steel_section(const steel_choice& choice, const steel_section_table& table);
