#include "member_capacity.h"

#include <charconv>

#include "ZeltCodes.h"
#include "common/geometry/vd_section.h"
#include "common/records/design_code_names.h"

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

// The code's capacities of the member from the section calculator; a member it cannot check (or
// an unsound one), or a code it does not hold, has no capacity, so nothing is designed on it.
capacity_result design_code_capacity(const section_text& section, const member_data& member, const section_properties&,
                                     const std::string& loading_set_code) {
  std::string code;
  if (!calculator_design_code(loading_set_code, code)) return capacity_result{"None"};
  const std::string s = section_record(section), m = member_record(member);
  const std::string shape = s.substr(0, s.find(' ')), dimensions = s.substr(s.find(' ') + 1);
  VdText properties = VD_TEXT_INIT, capacities = VD_TEXT_INIT;
  const int status = VdCode(code.c_str(), shape.c_str(), dimensions.c_str(), m.c_str(), &properties, &capacities);
  capacity_result c =
      status == VD_OK && capacities.text ? capacity_result::read(capacities.text) : capacity_result{"None"};
  VdTextFree(&properties);
  VdTextFree(&capacities);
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

compliance section_compliance(const std::string& loading_set_code, const std::string& capacities,
                              const std::string& actions, bool exact) {
  compliance c;
  std::string code;
  if (!calculator_design_code(loading_set_code, code)) return c;  // no check passes under no code
  VdText ratios = VD_TEXT_INIT, governing = VD_TEXT_INIT;
  const double largest =
      (exact ? VdComplyExact : VdComply)(code.c_str(), capacities.c_str(), "", actions.c_str(), &ratios, &governing);
  c.passed_to_end = largest != VD_FAILED;
  c.utilisation = c.passed_to_end ? largest : 0;
  c.ratios = ratios.text ? ratios.text : "";
  c.governing = governing.text ? governing.text : "";
  VdTextFree(&ratios);
  VdTextFree(&governing);
  return c;
}
