// The truss data record (zt_data on a truss's code label): 29 fields in parentheses,
// read with get_record_field once the outer parentheses are removed. The pitch pair (3) and the
// toe pair (26) are written as two values in double quotes, the support points (16) and the two
// trussed eave records (17, 18) in parentheses, and three blanks stand before field 19. Field 7 is
// the label and field 27 the quantity, where the label finders, the reports and "Inherit" read them.
#pragma once

#include <array>
#include <string>

struct truss_data_record {
  static constexpr int kFields = 29;
  std::array<std::string, kFields> fields;

  truss_data_record();  // every field "0", 24 and 25 "X"
  // "(" + the fields + ")", each grouped field with its quotes or parentheses.
  std::string write() const;
};
