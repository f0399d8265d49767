#include "rolled_section.h"

#include <cmath>

#include "common/text/text_functions.h"

std::string section_number(double mm) {
  const double whole = std::round(mm);
  return std::fabs(mm - whole) < 1e-6 ? format_real(whole, 2, 0) : format_real(mm, 2, 2);
}

bool rolled_section::add(double web, double flange, const std::string& member, const std::string& mark) {
  if (!refusal_.empty() && sections_.size() < 2) return false;
  if (!(web > 0) || !(flange > 0)) {
    if (refusal_.empty())
      refusal_ =
          frame_ + ": its " + member + " member " + mark + " has no section (web and flange) in its material record";
    return false;
  }
  const auto same = [&](const section& s) {
    return std::fabs(web - s.web) <= 1e-6 && std::fabs(flange - s.flange) <= 1e-6;
  };
  bool known = false;
  for (const section& s : sections_) known = known || same(s);
  if (!known) sections_.push_back({web, flange, member});
  if (sections_.size() < 2) return true;
  // Every section the frame's members are of is named, with the first member of each.
  static const char* const kCounts[] = {"", "", "two", "three", "four", "five"};
  const std::size_t n = sections_.size();
  std::string list;
  for (std::size_t k = 0; k < n; ++k)
    list += (k == 0       ? ""
             : k + 1 == n ? " and "
                          : ", ") +
            section_number(sections_[k].web) + " x " + section_number(sections_[k].flange) + " (" +
            sections_[k].member + ")";
  refusal_ = frame_ + ": its sticks are of " + (n < 6 ? std::string(kCounts[n]) : std::to_string(n)) + " sections, " +
             list + ", and the machine rolls a frame from one section";
  return false;
}

std::string rolled_section::text() const {
  return !sections_.empty() && refusal_.empty()
             ? section_number(sections_.front().web) + "," + section_number(sections_.front().flange)
             : std::string();
}
