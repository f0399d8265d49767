// What kind of value each DXF group code carries, and locale-free number texts.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cadfiles {

enum class DxfKind : std::uint8_t {
  String,  // text
  Real,    // 64-bit floating point
  Int16,
  Int32,
  Int64,
  Bool,     // 290-299: 0 or 1 as a short
  Handle,   // hexadecimal handle text (5, 105, 320-369, 390-399, 480-481, 1005)
  Binary,   // hexadecimal byte text (310-319, 1004)
  Invalid,  // a code no DXF file may hold
};

namespace detail {
constexpr DxfKind kind_by_ranges(int code) {
  if (code == 5 || code == 105) return DxfKind::Handle;
  if (code >= 0 && code <= 9) return DxfKind::String;
  if (code >= 10 && code <= 59) return DxfKind::Real;
  if (code >= 60 && code <= 79) return DxfKind::Int16;
  if (code >= 90 && code <= 99) return DxfKind::Int32;
  if (code == 100 || code == 101 || code == 102) return DxfKind::String;
  if (code >= 110 && code <= 149) return DxfKind::Real;
  if (code >= 160 && code <= 169) return DxfKind::Int64;
  if (code >= 170 && code <= 179) return DxfKind::Int16;
  if (code >= 210 && code <= 239) return DxfKind::Real;
  if (code >= 270 && code <= 289) return DxfKind::Int16;
  if (code >= 290 && code <= 299) return DxfKind::Bool;
  if (code >= 300 && code <= 309) return DxfKind::String;
  if (code >= 310 && code <= 319) return DxfKind::Binary;
  if (code >= 320 && code <= 369) return DxfKind::Handle;
  if (code >= 370 && code <= 389) return DxfKind::Int16;
  if (code >= 390 && code <= 399) return DxfKind::Handle;
  if (code >= 400 && code <= 409) return DxfKind::Int16;
  if (code >= 410 && code <= 419) return DxfKind::String;
  if (code >= 420 && code <= 429) return DxfKind::Int32;
  if (code >= 430 && code <= 439) return DxfKind::String;
  if (code >= 440 && code <= 449) return DxfKind::Int32;
  if (code >= 450 && code <= 459) return DxfKind::Int32;
  if (code >= 460 && code <= 469) return DxfKind::Real;
  if (code >= 470 && code <= 479) return DxfKind::String;
  if (code == 480 || code == 481) return DxfKind::Handle;
  if (code == 999) return DxfKind::String;
  if (code == 1004) return DxfKind::Binary;
  if (code == 1005) return DxfKind::Handle;
  if (code >= 1000 && code <= 1009) return DxfKind::String;
  if (code >= 1010 && code <= 1059) return DxfKind::Real;
  if (code >= 1060 && code <= 1070) return DxfKind::Int16;
  if (code == 1071) return DxfKind::Int32;
  return DxfKind::Invalid;
}

// Asked for every value of a file: answered from a table made when compiling.
inline constexpr auto kCodeKinds = [] {
  std::array<DxfKind, 1072> t{};
  for (int c = 0; c < static_cast<int>(t.size()); ++c) t[static_cast<std::size_t>(c)] = kind_by_ranges(c);
  return t;
}();
}  // namespace detail

constexpr DxfKind kind_of_code(int code) {
  if (code >= 0 && code < static_cast<int>(detail::kCodeKinds.size()))
    return detail::kCodeKinds[static_cast<std::size_t>(code)];
  return DxfKind::Invalid;
}

// Whether an integer group can hold the value: 16-bit groups take signed or unsigned 16-bit
// values, 32-bit groups signed or unsigned 32-bit ones. True for codes of other kinds.
bool integer_fits(int code, std::int64_t v);

// The X code of a coordinate triple (10 for 10, 20 and 30), or -1 when the code is no coordinate.
int point_base_code(int code);
// True for the X codes of points: 10-18, 110-112, 210-213 (an extrusion; a leader's directions and
// offsets), 1010-1013.
constexpr bool is_point_code(int code) {
  return (code >= 10 && code <= 18) || (code >= 110 && code <= 112) || (code >= 210 && code <= 213) ||
         (code >= 1010 && code <= 1013);
}

namespace detail {
// The text without the blanks and tabs about it.
constexpr std::string_view trim_blanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// The value of a hexadecimal digit of either case, or 16 for another byte.
constexpr unsigned hex_digit(char c) {
  const unsigned d = static_cast<unsigned char>(c - '0');
  if (d <= 9) return d;
  const unsigned letter = static_cast<unsigned char>((c | 0x20) - 'a');
  return letter <= 5 ? letter + 10 : 16;
}

inline constexpr double kExactPow10[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// Plain decimals of at most 15 digits ("-12.375", "1000", ".5") are most of the numbers of a
// drawing. Their digits read as an integer and divided once by a power of ten give the correctly
// rounded value, the one from_chars gives: both operands are exact doubles and the division
// rounds once. False for anything else (more digits, exponents, blanks, other text).
[[gnu::always_inline]] inline bool plain_decimal(std::string_view t, double& out) {
  const char* p = t.data();
  const char* const end = p + t.size();
  const bool negative = p != end && *p == '-';
  p += negative;
  const char* const first = p;
  std::uint64_t m = 0;
  for (; p != end && static_cast<unsigned char>(*p - '0') < 10; ++p) m = m * 10 + static_cast<std::uint64_t>(*p - '0');
  std::ptrdiff_t digits = p - first, decimals = 0;
  if (p != end && *p == '.') {
    const char* const point = ++p;
    for (; p != end && static_cast<unsigned char>(*p - '0') < 10; ++p)
      m = m * 10 + static_cast<std::uint64_t>(*p - '0');
    decimals = p - point;
    digits += decimals;
  }
  if (p != end || digits == 0 || digits > 15) return false;
  double v = static_cast<double>(m);
  if (decimals > 0) v /= kExactPow10[decimals];
  out = negative ? -v : v;
  return true;
}
}  // namespace detail

// Numbers as DXF holds them. Parsing accepts surrounding blanks and nothing else.
std::optional<double> parse_real(std::string_view text);
std::optional<std::int64_t> parse_integer(std::string_view text);
// Read for every object of a drawing, and for every reference: kept where it can be made in
// place. Hexadecimal digits of either case, at most 16 of them, blanks about them allowed.
inline std::optional<std::uint64_t> parse_handle(std::string_view text) {
  text = detail::trim_blanks(text);
  if (text.empty() || text.size() > 16) return std::nullopt;
  std::uint64_t v = 0;
  for (char c : text) {
    const unsigned d = detail::hex_digit(c);
    if (d > 15) return std::nullopt;
    v = v << 4 | d;
  }
  return v;
}
// The shortest text that reads back as the same double, always with a decimal point or an
// exponent ("1.0", "0.25", "1e+20").
std::string format_real(double v);
std::string format_handle(std::uint64_t h);  // upper-case hexadecimal, no leading zeros
// The same texts made in a buffer of kNumberChars bytes, which the view answered points into.
constexpr std::size_t kNumberChars = 32;
std::string_view format_real(double v, char* buf);
std::string_view format_handle(std::uint64_t h, char* buf);

// format_real()'s text written at `to`, which has kNumberChars bytes of room; answers its end.
// For the writers, which make millions of them.
char* write_real(double v, char* to);

}  // namespace cadfiles
