// Where the stud and head updates get a member's section properties and its design capacities.
// The updates ask through these two function objects, so the section calculator and the design-code
// classes are chosen by whoever runs the update (the module, or a test with its own double). A
// source that is not set, or a member without a section, answers zero properties and zero
// capacities: nothing is designed on them.
#pragma once

#include <functional>
#include <string>

#include "framing/engineering/member_records.h"

// The properties of a section description ("LC 75 35 10 2 1 450 500": shape, then dimensions).
using section_source = std::function<section_properties(const std::string& description)>;
// The capacities of a member of the section under the loading set's design code (the code's own
// rules, in its edition; none under a code the section calculator does not hold).
using capacity_source = std::function<capacity_result(const section_text& section, const member_data& member,
                                                      const section_properties& properties, const std::string& code)>;

struct member_capacity_sources {
  section_source section;
  capacity_source capacity;

  section_properties properties_of(const std::string& description) const;
  capacity_result capacities_of(const std::string& description, const std::string& member_text,
                                const section_properties& properties, const std::string& code) const;
};

// The module's own sources: section properties and the design capacities of the code both from the
// section calculator (VdProp and VdCode, the loading set's code passed as the calculator names it,
// common/records/design_code_names; a code it does not hold gives no capacity).
member_capacity_sources design_code_sources();

// The section calculator's compliance check (VdComply) of a member's actions against its capacity
// record, under the loading set's code as the calculator names it: the largest utilisation in
// percent, the nine ratios and the governing failing check. passed_to_end is false when a check
// had no usable capacity or the code is none the calculator holds (the utilisation then means
// nothing).
struct compliance {
  double utilisation = 0;
  std::string ratios, governing;
  bool passed_to_end = false;
};
// exact: the ratios unrounded (VdComplyExact), for a caller that compares one with its limit.
compliance section_compliance(const std::string& code, const std::string& capacities, const std::string& actions,
                              bool exact = false);
