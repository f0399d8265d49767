// The one rule by which the modules read a number kept as text, in their system files and in the
// records one command keeps on the drawing for another: a decimal number as a whole ("12",
// "-0.5", "2.4e3"), never the leading digits of a text ("9OO", "1.66kN"), a decimal comma
// ("1,66") or a word ("nan", "inf"), each of which is no number.
#pragma once

#include <limits>
#include <string>

enum class number_reading { number, no_number, too_large };

// The value of the text under the rule; `value` is left as it was unless the text is a number.
number_reading read_number_text(const std::string& text, double& value);

// The range a number must lie in (both ends allowed): spacings, lengths and counts that would make
// the engineering divide by nothing or run without end are refused.
struct number_range {
  double least = -std::numeric_limits<double>::max();
  double most = std::numeric_limits<double>::max();
};
inline constexpr number_range kNotNegative{0, std::numeric_limits<double>::max()};
// An end of a range as a refusal names it: six significant digits ("0.1", "50", "1e+08").
std::string range_end_text(double value);
// Why the text is no number of the range, as a refusal ends: " is no number", " is too large",
// " is less than 0"; empty when it is one (its value then in `value`).
std::string number_refusal(const std::string& text, double& value, number_range range = {});

// The number a text holds by the rule, within the range, for a reader that has no record to name
// (a typed value, a setting, a word of a line): a text that is none is refused with a
// record_error "<where>: <what> \"<text>\" is no number" (or " is less than 0", ...), never read as
// its leading digits or as 0.
double number_or_refuse(const std::string& text, const std::string& where, const std::string& what,
                        number_range range = {});
