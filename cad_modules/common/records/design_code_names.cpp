#include "design_code_names.h"

#include <cctype>

#include "common/text/text_helpers.h"

namespace {

bool digit_at(const std::string& s, std::size_t at) {
  return at < s.size() && std::isdigit(static_cast<unsigned char>(s[at]));
}

bool letter_or_digit_at(const std::string& s, std::size_t at) {
  return at < s.size() && std::isalnum(static_cast<unsigned char>(s[at]));
}

// The name starts with the prefix, and the prefix's last word goes no further: a year followed by
// no digit, a method word by no letter or digit.
bool names(const std::string& code, const std::string& prefix, bool word) {
  return starts_with(code, prefix) && !(word ? letter_or_digit_at(code, prefix.size()) : digit_at(code, prefix.size()));
}

}  // namespace

bool calculator_design_code(const std::string& code, std::string& calculator_code) {
  for (const char* edition : {"AS/NZS 4600:2005", "AS/NZS 4600:1996", "BS5950-5:1998", "CSA S136-2007",
                              "ENV 1993-1-3:1996", "ENV 1993-1-3:2006"})
    if (names(code, edition, false)) {
      calculator_code = code;
      return true;
    }
  if (code == "BS5950") {
    calculator_code = code;
    return true;
  }
  for (const char* method : {"LSD", "LRFD", "ASD"}) {
    if (names(code, std::string("AISI S100-07 ") + method, true)) {
      calculator_code = code;
      return true;
    }
    if (code == std::string("AISI S100-2007 ") + method) {
      calculator_code = std::string("AISI S100-07 ") + method;
      return true;
    }
  }
  // The trusses name the Canadian limit states design of AISI S100-07 "ANSI S100-07 LSD", their
  // North American load combinations taken by its leading characters.
  if (names(code, "ANSI S100-07 LSD", true)) {
    calculator_code = "AISI S100-07 LSD";
    return true;
  }
  if (names(code, "SASFA:2007", false) || names(code, "RUSSIA", true)) {
    calculator_code = "AS/NZS 4600:2005";
    return true;
  }
  return false;
}
