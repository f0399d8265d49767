// A record's number as a painted or printed view shows it: formatted when it is one by the suite's
// rule, else its text as it stands with a question mark, so that a view never shows a damaged
// value as a number (nor its leading digits) and a paint never fails half way.
#pragma once

#include <functional>
#include <string>

#include "common/text/number_text.h"

namespace truss_views {

inline std::string shown_number(const std::string& text, const std::function<std::string(double)>& format) {
  double value = 0;
  if (text.empty()) return format(0);
  return number_refusal(text, value).empty() ? format(value) : text + "?";
}

}  // namespace truss_views
