#include "rolled_section.h"

#include <cmath>

#include "common/text/text_functions.h"

std::string section_number(double mm) {
  const double whole = std::round(mm);
  return std::fabs(mm - whole) < 1e-6 ? format_real(whole, 2, 0) : format_real(mm, 2, 2);
}

bool rolled_section::add(double web, double flange, const std::string& member, const std::string& mark) {
  if (!refusal_.empty()) return false;
  if (!(web > 0) || !(flange > 0)) {
    refusal_ =
        frame_ + ": its " + member + " member " + mark + " has no section (web and flange) in its material record";
    return false;
  }
  if (!any_) {
    web_ = web, flange_ = flange, any_ = true;
    return true;
  }
  if (std::fabs(web - web_) > 1e-6 || std::fabs(flange - flange_) > 1e-6) {
    refusal_ = frame_ + ": its sticks are of two sections, " + section_number(web_) + " x " + section_number(flange_) +
               " and " + section_number(web) + " x " + section_number(flange) + " (" + member +
               "), and the machine rolls a frame from one section";
    return false;
  }
  return true;
}

std::string rolled_section::text() const {
  return any_ && refusal_.empty() ? section_number(web_) + "," + section_number(flange_) : std::string();
}
