// Stands in for the section calculator in the stud and head tests: the properties of the test
// sections, worked out on their own by data/make_sections.py and kept in data/sections.txt, and
// a stud's capacities.
#pragma once

#include <map>
#include <string>

#include "framing/engineering/member_records.h"

class fixture_sections {
 public:
  explicit fixture_sections(const std::string& path);
  // The section's 25 words; all 0 for a section the fixture does not hold.
  section_properties calculate(const std::string& description) const;
  std::string text(const std::string& description) const;

 private:
  std::map<std::string, std::string> words_;
};

// A stud's capacities as the section calculator answers them: the shear and tension of ST75
// (5133 and 43356 N) and the compression and bending capacities given, phi Ns, phi Nc, phi Ms and
// phi Mb (both senses of bending).
inline capacity_result stud_capacities(double ns, double nc, double ms, double mb) {
  capacity_result c{"AS-LC"};
  c.shear = 5133;
  c.tension = 43356;
  c.section_compression = ns;
  c.member_compression = nc;
  c.section_moment = c.section_moment_neg = ms;
  c.member_moment = c.member_moment_neg = mb;
  return c;
}
