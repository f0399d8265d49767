// Member labels: a letter per member group and a number ("B3"), appended to each member's record
// as its field 18, numbered by the module's labelling options ("on_page_options"); members of
// equal length share a label in their second name when the options ask for it.
#pragma once

#include <string>

#include "truss/model/truss_globals.h"

class truss_label {
 public:
  static constexpr const char* kDefaultOptions = "T B H W R 1 1 1 2 3 4 5 0 1 ENDCL";

  void label_members(truss_globals& t);
  void read_options();
  void label_table(member_table& members, const std::string& letter);
  std::string sort_key(double length, double left_x) const;
  void share_equal_length_labels(member_table& members) const;

  std::string options;
  int counter = 1;

 private:
  std::string option(int n) const;
};
