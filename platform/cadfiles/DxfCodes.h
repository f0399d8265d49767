// What kind of value each DXF group code carries, and locale-free number texts.
#pragma once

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

DxfKind kind_of_code(int code);

// Whether an integer group can hold the value: 16-bit groups take signed or unsigned 16-bit
// values, 32-bit groups signed or unsigned 32-bit ones. True for codes of other kinds.
bool integer_fits(int code, std::int64_t v);

// The X code of a coordinate triple (10 for 10, 20 and 30), or -1 when the code is no coordinate.
int point_base_code(int code);
// True for the X codes of points: 10-18, 110-112, 210, 1010-1013.
bool is_point_code(int code);

// Numbers as DXF holds them. Parsing accepts surrounding blanks and nothing else.
std::optional<double> parse_real(std::string_view text);
// Whether the text reads as a finite number, as parse_real would read it: a plain decimal is
// told by its characters alone, without the conversion.
bool is_finite_real(std::string_view text);
std::optional<std::int64_t> parse_integer(std::string_view text);
std::optional<std::uint64_t> parse_handle(std::string_view text);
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
