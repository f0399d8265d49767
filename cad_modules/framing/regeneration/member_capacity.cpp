#include "member_capacity.h"

#include <charconv>

#include "common/geometry/vd_section.h"
#include "framing/engineering/sections/vd_as4600.h"
#include "framing/engineering/sections/vd_bs5950.h"

namespace {

// Shortest text that reads back as the same number, whatever the locale.
std::string number_text(double v) {
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

std::string section_record(const section_text& s) {
  const section_dimensions& d = s.dimensions;
  std::string out = s.shape;
  for (double v : {d.depth, d.width, d.lip, d.inside_radius, d.thickness, d.steel.fy, d.steel.fu})
    out += " " + number_text(v);
  return out;
}

std::string member_record(const member_data& m) {
  return number_text(m.lex) + " " + number_text(m.ley) + " " + number_text(m.cb) + " " + number_text(m.ctf);
}

capacity_result design_code_capacity(const section_text& section, const member_data& member,
                                     const section_properties& properties, const std::string& code) {
  const std::string s = section_record(section), m = member_record(member), p = properties.text();
  if (code.compare(0, 2, "BS") == 0) return capacity_result::read(vd_bs5950().run(s, m, p));
  vd_as4600 as4600;
  as4600.run(s, m, p);
  capacity_result c = as4600.result();
  // Moments of an effective section that did not settle cannot be trusted: no bending capacity.
  if (!as4600.converged()) c.section_moment = c.member_moment = c.section_moment_neg = c.member_moment_neg = 0;
  return c;
}

// The section calculator's properties, read from the 25 words of common's section class.
section_properties properties_of_section(const std::string& description) {
  return section_properties::read(vd_section().calculator_answer(description));
}

}  // namespace

section_properties member_capacity_sources::properties_of(const std::string& description) const {
  return section && !description.empty() ? section(description) : section_properties{};
}

capacity_result member_capacity_sources::capacities_of(const std::string& description, const std::string& member_text,
                                                       const section_properties& properties,
                                                       const std::string& code) const {
  if (!capacity || description.empty()) return capacity_result{"None"};
  return capacity(section_text::read(description), member_data::read(member_text), properties, code);
}

member_capacity_sources design_code_sources() { return {properties_of_section, design_code_capacity}; }
