#include "Imperial.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace {

constexpr double MMPerInch = 25.4;
constexpr std::uint64_t ThirtySecondsPerFoot = 384;

// The fraction F/32 reduced by the lowest set bit of F.
void Reduce(unsigned f, unsigned& num, unsigned& den) {
  num = f;
  den = 32;
  while (num % 2 == 0 && den > 2) {
    num /= 2;
    den /= 2;
  }
}

// A decimal number: optional sign, digits with an optional point, an optional exponent.
bool IsNumberText(std::string_view s) {
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t expDigits = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++expDigits;
    if (expDigits == 0) return false;
  }
  return i == s.size();
}

bool ToNumber(std::string_view s, double& value) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  if (!IsNumberText(s)) return false;
  bool negative = false;
  if (s.front() == '+' || s.front() == '-') {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
  if (ec != std::errc() || end != s.data() + s.size()) return false;
  if (negative) value = -value;
  return true;
}

// Reads the characters from the cursor up to the mark as a number and moves past the mark.
bool ReadField(std::string_view text, std::size_t& cursor, char mark, double& value) {
  const std::size_t at = text.find(mark, cursor);
  if (at == std::string_view::npos) return false;
  const std::string_view field = text.substr(cursor, at - cursor);
  cursor = at + 1;
  return ToNumber(field, value);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The inch part from the cursor on; false when the text is not a valid inch part.
bool ReadInches(std::string_view text, std::size_t& cursor, double& total) {
  const std::size_t dash = text.find('-');
  double v = 0;
  if (text.find('/') != std::string_view::npos) {
    if (dash != std::string_view::npos && dash > 0 && IsDigit(text[dash - 1])) {
      if (!ReadField(text, cursor, '-', v)) return false;
      total += v;
    } else if (dash != std::string_view::npos) {
      ++cursor;  // the "-" that joins a fraction to the feet mark
    }
    double num = 0, den = 0;
    if (!ReadField(text, cursor, '/', num) || !ReadField(text, cursor, '"', den)) return false;
    if (den == 0) return false;
    total += std::nearbyint(num) / den;
    return std::isfinite(total);
  }
  if (dash != std::string_view::npos) return false;
  if (!ReadField(text, cursor, '"', v)) return false;
  total += v;
  return true;
}

}  // namespace

std::string MMToImpStr(double Value) {
  if (!std::isfinite(Value)) throw std::domain_error("Invalid floating point operation");
  const bool negative = Value < 0;
  const double a = std::fabs(Value);
  // Worked in extended precision, as lengths always were: the double nearest 0.79375 lies below
  // the threshold, and a count that comes out exactly half-way goes to the even neighbour.
  const long double ext = a;
  if (ext < 0.79375L) return "0\"";
  const long double n = std::nearbyint(ext / 25.4L / 0.03125L);
  if (n >= 9.2e18) throw std::domain_error("Invalid floating point operation");
  const auto count = static_cast<std::uint64_t>(n);
  const std::uint64_t feet = count / ThirtySecondsPerFoot;
  const std::uint64_t rest = count % ThirtySecondsPerFoot;
  const std::uint64_t inches = rest / 32;
  const unsigned f = static_cast<unsigned>(rest % 32);

  std::string s;
  if (feet > 0) s = std::to_string(feet) + "'";
  if (inches > 0) s += (s.empty() ? "" : " ") + std::to_string(inches);
  if (f != 0) {
    unsigned num = 0, den = 0;
    Reduce(f, num, den);
    s += (s.empty() ? "" : "-") + std::to_string(num) + "/" + std::to_string(den);
  }
  if (inches > 0 || f != 0) s += "\"";
  return negative ? "-" + s : s;
}

double ImpStrToMM(std::string_view Text, bool& Valid) {
  Valid = false;
  if (Text.empty()) return 0;
  const bool negative = Text.front() == '-';
  if (negative) Text.remove_prefix(1);
  if (Text.empty()) return 0;

  double total = 0;
  std::size_t cursor = 0;
  if (Text.find('\'') != std::string_view::npos) {
    double feet = 0;
    if (!ReadField(Text, cursor, '\'', feet)) return 0;
    total += 12 * feet;
    Valid = true;
  }
  if (Text.find('"') != std::string_view::npos) {
    Valid = false;
    if (!ReadInches(Text, cursor, total)) return 0;
    Valid = true;
  } else if (cursor < Text.size()) {
    Valid = false;
  }
  if (negative) total = -total;
  const double mm = total * MMPerInch;
  if (!std::isfinite(mm)) {
    Valid = false;
    return 0;
  }
  return mm;
}
