/*
 * Refuses bad input with an empty string, otherwise pads the number to three digits behind the
 * prefix.
 */
#include "label_text.h"

#include <cctype>

namespace example {

std::string format_label(const std::string& prefix, int number) {
  if (number < 0 || number > 999) return {};
  for (unsigned char c : prefix)
    if (!std::isalnum(c)) return {};
  std::string digits = std::to_string(number);
  // The range check keeps digits.size() at 1 to 3, so the unsigned subtraction can't wrap.
  return prefix + "-" + std::string(3 - digits.size(), '0') + digits;
}

}  // namespace example
