#include "DxfCodes.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace cadfiles {

bool integer_fits(int code, std::int64_t v) {
  switch (kind_of_code(code)) {
    case DxfKind::Int16:
    case DxfKind::Bool: return v >= -32768 && v <= 65535;
    case DxfKind::Int32: return v >= INT32_MIN && v <= static_cast<std::int64_t>(UINT32_MAX);
    default: return true;
  }
}

int point_base_code(int code) {
  if (is_point_code(code)) return code;
  if ((code >= 20 && code <= 28) || (code >= 120 && code <= 122) || (code >= 220 && code <= 223) ||
      (code >= 1020 && code <= 1023))
    return code - 10;
  if ((code >= 30 && code <= 37) || (code >= 130 && code <= 132) || (code >= 230 && code <= 233) ||
      (code >= 1030 && code <= 1033))
    return code - 20;
  return -1;
}

namespace {

// The decimal digits of pairs of digits, "00" to "99".
constexpr auto kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (int k = 0; k < 100; ++k) {
    pairs[static_cast<std::size_t>(2 * k)] = static_cast<char>('0' + k / 10);
    pairs[static_cast<std::size_t>(2 * k + 1)] = static_cast<char>('0' + k % 10);
  }
  return pairs;
}();

// u's decimal digits, written two at a time so that they end at `end`; answers where they begin.
[[gnu::always_inline]] inline char* digits_before(std::uint64_t u, char* end) {
  while (u >= 100000000) {
    const std::uint64_t q = u / 100;  // a multiplication: the divisor is a constant
    end -= 2;
    std::memcpy(end, kDigitPairs.data() + 2 * (u - q * 100), 2);
    u = q;
  }
  // Most numbers are smaller, and are divided in 32 bits.
  auto v = static_cast<std::uint32_t>(u);
  while (v >= 100) {
    const std::uint32_t q = v / 100;
    end -= 2;
    std::memcpy(end, kDigitPairs.data() + 2 * (v - q * 100), 2);
    v = q;
  }
  if (v >= 10) {
    end -= 2;
    std::memcpy(end, kDigitPairs.data() + 2 * v, 2);
  } else {
    *--end = static_cast<char>('0' + v);
  }
  return end;
}

// The shortest text of a finite value that is a decimal of at most six places and below 2^50
// once scaled by them (coordinates, sizes, angles), made without the general algorithm; 0 for
// any other value. Such a value is m / 10^d for the smallest d: no decimal of fewer digits lies
// within its rounding interval (which is narrower than 10^-d), so m's digits are its shortest
// digits, written in fixed form where that is not longer than the exponent form (the form
// to_chars chooses; on a tie, fixed), a whole number with ".0". The rounding is done in
// registers: adding 2^52 to a value in [0, 2^50) and taking it away again rounds it to an integer
// as nearbyint() does (in the same rounding mode), without the call that keeps the
// floating-point flags; a whole number is told without a division. Writers make millions, so the
// parts of the text are moved in words of fixed size: buf has kNumberChars bytes of room, more
// than the longest text and the bytes such a word writes past it.
[[gnu::always_inline]] inline std::size_t short_decimal(double v, char* buf) {
  const bool negative = v < 0;
  const double a = negative ? -v : v;
  for (int d = 0; d <= 6; ++d) {
    const double scaled = a * detail::kExactPow10[d];
    if (!(scaled < 0x1p50)) return 0;
    const double r = (scaled + 0x1p52) - 0x1p52;  // not folded: the sum is rounded
    if (d == 0 ? r != a : r / detail::kExactPow10[d] != a) continue;
    // m < 2^50 has at most 16 digits; the room after them lets a word of 16 be read at their start.
    char digits[40];
    char* const end = digits + 24;
    const char* const first = digits_before(static_cast<std::uint64_t>(r), end);
    const int n = static_cast<int>(end - first);
    const int fixed = d == 0 ? n : n > d ? n + 1 : d + 2;
    // The exponent form takes at least five characters ("1e+06"): only a longer fixed form can
    // lose to it.
    if (fixed > 5) {
      int significant = n;
      while (significant > 1 && first[significant - 1] == '0') --significant;
      const int exponent = r == 0 ? 0 : n - 1 - d;
      const int exponent_digits = exponent >= 100 || exponent <= -100 ? 3 : 2;
      const int scientific = (significant == 1 ? 1 : significant + 1) + 2 + exponent_digits;
      if (fixed > scientific) return 0;
    }
    char* p = buf;
    if (negative) *p++ = '-';
    if (d == 0) {
      std::memcpy(p, first, 16);
      p += n;
      *p++ = '.';
      *p++ = '0';
      return static_cast<std::size_t>(p - buf);
    }
    if (n > d) {
      std::memcpy(p, first, 16);
      p += n - d;
      *p++ = '.';
      std::memcpy(p, first + (n - d), 8);
      return static_cast<std::size_t>(p + d - buf);
    }
    *p++ = '0';
    *p++ = '.';
    std::memcpy(p, "00000000", 8);
    p += d - n;
    std::memcpy(p, first, 8);
    return static_cast<std::size_t>(p + n - buf);
  }
  return 0;
}

}  // namespace

std::optional<double> parse_real(std::string_view text) {
  double v = 0;
  if (detail::plain_decimal(text, v)) return v;  // most numbers, which have no blanks about them
  text = detail::trim_blanks(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  if (detail::plain_decimal(text, v)) return v;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || p != text.data() + text.size()) return std::nullopt;
  return v;
}

std::optional<std::int64_t> parse_integer(std::string_view text) {
  // Most integers of a drawing are a few plain digits.
  if (!text.empty() && text.size() <= 9) {
    std::int64_t v = 0;
    std::size_t i = 0;
    for (; i < text.size() && static_cast<unsigned char>(text[i] - '0') < 10; ++i) v = v * 10 + (text[i] - '0');
    if (i == text.size()) return v;
  }
  text = detail::trim_blanks(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  std::int64_t v = 0;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || p != text.data() + text.size()) return std::nullopt;
  return v;
}

std::string_view format_real(double v, char* buf) {
  if (std::isnan(v)) return "nan";
  if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
  if (v == 0) v = 0;  // no "-0.0"
  if (std::size_t n = short_decimal(v, buf)) return {buf, n};
  auto [p, ec] = std::to_chars(buf, buf + kNumberChars - 2, v);
  std::string_view s(buf, static_cast<std::size_t>(p - buf));
  if (s.find_first_of(".en") == std::string_view::npos) {
    *p++ = '.';
    *p++ = '0';
  }
  return {buf, static_cast<std::size_t>(p - buf)};
}

std::string_view format_handle(std::uint64_t h, char* buf) {
  auto [p, ec] = std::to_chars(buf, buf + kNumberChars, h, 16);
  for (char* c = buf; c != p; ++c)
    if (*c >= 'a' && *c <= 'f') *c = static_cast<char>(*c - 'a' + 'A');
  return {buf, static_cast<std::size_t>(p - buf)};
}

std::string format_real(double v) {
  char buf[kNumberChars];
  return std::string(format_real(v, buf));
}

std::string format_handle(std::uint64_t h) {
  char buf[kNumberChars];
  return std::string(format_handle(h, buf));
}

char* write_real(double v, char* to) {
  // Zero is the most common value of a drawing (the z of flat points, extrusions); -0.0 too
  // goes out as "0.0".
  if (v == 0) {
    std::memcpy(to, "0.0", 4);
    return to + 3;
  }
  if (std::isfinite(v))
    if (std::size_t n = short_decimal(v, to)) return to + n;
  const std::string_view text = format_real(v, to);
  if (text.data() != to) std::memcpy(to, text.data(), text.size());  // "nan", "inf"
  return to + text.size();
}

}  // namespace cadfiles
