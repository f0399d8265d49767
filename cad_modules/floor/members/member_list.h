// Listing one floor member and amending the members taken with the listed member's changes: a
// value is written on a member only where the user changed it from the listed member's and the
// member does not hold it already. A changed section writes the chosen MEMBER line whole and
// redraws the member at its width by the member's own usage.
#pragma once

#include <string>

#include "host/sds.h"

struct listed_member {
  sds_name name = {0, 0};
  std::string record, floor, label, rl, usage = "Joist", letter = "J";
  bool as_line = false;
};

// The form's values, as shown: lengths and loads in the drawing's units. The point load is the
// floor record's design point load; a member holds no services load, so that field starts
// empty and the form refuses a value typed into it.
struct member_list_values {
  std::string system, type, category, usage, size, length, clearance, rl, label;
  std::string dead, live, ceiling, snow, point, services;
  bool as_line = false;
};

listed_member read_listed_member(const sds_name member);
member_list_values list_values_of(const listed_member& m);
// A length in drawing units in the drawing's units, zero feet left out.
std::string shown_length(double drawing_length, int precision);
// A MEMBER record's size: "200h x 75w" in the drawing's units.
std::string shown_member_size(const std::string& record);

// Amends one member; true when a value of it changed. `chosen` is the MEMBER line the form ends
// with (the listed member's own, or the one picked from the list).
bool amend_member(const sds_name member, const listed_member& listed, const member_list_values& values,
                  const std::string& chosen);
