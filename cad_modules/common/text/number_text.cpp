#include "common/text/number_text.h"

#include "common/record_error.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// An optional sign, digits with at most one decimal point (at least one digit), and an optional
// exponent of signed digits: the whole text, nothing before or after it.
bool is_decimal_number(const std::string& text) {
  std::size_t i = 0, digits = 0;
  auto digit = [&](std::size_t k) { return k < text.size() && text[k] >= '0' && text[k] <= '9'; };
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  while (digit(i)) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (digit(i)) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (!digit(i)) return false;
    while (digit(i)) ++i;
  }
  return i == text.size();
}

// The value of a decimal number; false when it is beyond the range of a double. A value too
// small to hold is read as the nearest the double holds (0 or a tiny number), for a range to judge.
bool parse_decimal(const std::string& text, double& value) {
  const char* first = text.data() + (text[0] == '+' ? 1 : 0);
  const char* last = text.data() + text.size();
  const auto [end, ec] = std::from_chars(first, last, value);
  if (ec == std::errc::result_out_of_range) {
    value = std::strtod(std::string(first, last).c_str(), nullptr);
    return std::isfinite(value) && std::fabs(value) < 1;
  }
  return ec == std::errc() && end == last && std::isfinite(value);
}

}  // namespace

number_reading read_number_text(const std::string& text, double& value) {
  if (!is_decimal_number(text)) return number_reading::no_number;
  double read = 0;
  if (!parse_decimal(text, read)) return number_reading::too_large;
  value = read;
  return number_reading::number;
}

std::string range_end_text(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

std::string number_refusal(const std::string& text, double& value, number_range range) {
  double read = 0;
  switch (read_number_text(text, read)) {
    case number_reading::no_number: return " is no number";
    case number_reading::too_large: return " is too large";
    case number_reading::number: break;
  }
  if (read < range.least) return " is less than " + range_end_text(range.least);
  if (read > range.most) return " is more than " + range_end_text(range.most);
  value = read;
  return {};
}

double number_or_refuse(const std::string& text, const std::string& where, const std::string& what,
                        number_range range) {
  double value = 0;
  const std::string why = number_refusal(text, value, range);
  if (!why.empty()) throw record_error(where + ": " + what + " \"" + text + "\"" + why);
  return value;
}
