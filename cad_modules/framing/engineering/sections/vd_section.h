// Section properties of a member's section as the design-code classes read them: the section
// calculator ZeltCodes works the shape out, and its record is laid out into the 25 words of
// `section_properties`, with the flat widths and the corner radius that the effective-width rules
// take from the section's dimensions.
#pragma once

#include <string>

#include "framing/engineering/member_records.h"

class vd_section {
 public:
  // description: the shape code, then the section dimensions (D B lip ri t fy fu). A shape the
  // calculator does not know, a short record or dimensions of no real section answer all zeros:
  // nothing is designed on them.
  section_properties calculate(const std::string& description) const;
};
