// A record's number as a painted or printed view shows it: formatted when it is one by the suite's
// rule, else its text as it stands with a question mark, so that a view never shows a damaged
// value as a number (nor its leading digits) and a paint never fails half way.
#pragma once

#include <functional>
#include <string>

#include "common/data_records.h"
#include "common/records/kept_records.h"
#include "common/text/number_text.h"

namespace truss_views {

inline std::string shown_number(const std::string& text, const std::function<std::string(double)>& format) {
  double value = 0;
  if (text.empty()) return format(0);
  return number_refusal(text, value).empty() ? format(value) : text + "?";
}

// Word n of a text a view shows (a caption the dialog wrote, a record's field): empty where the
// text stops before it, which the view shows as none.
inline std::string shown_word(const std::string& text, int n) {
  return record_field_count(text) == 0 ? std::string()
                                       : kept_record_of(text, "shown text", "the view").trailing_field(n);
}

}  // namespace truss_views
