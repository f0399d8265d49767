// Helpers shared by the parts of the built-in library: reading arguments
// (optional ones left out arrive as missing), and the compare modes.
#pragma once

#include <span>
#include <string_view>

#include "automation/AutomationError.h"
#include "automation/Variant.h"
#include "automation/VariantConvert.h"

namespace vbscript::builtin {

inline const automation::Variant& arg(std::span<automation::Variant> args, std::size_t i) { return args[i].deref(); }

// A constant of type Integer (vbString, vbOKOnly and the like).
inline automation::Variant integerConstant(int v) { return automation::Variant::integer(static_cast<int16_t>(v)); }

// Characters of the Windows-1252 code page, which Asc, Chr and files opened as ASCII use: a code
// of 0-255 as its character, and a character as its code ('?' for one the page lacks).
char16_t fromAnsi(int code);
int toAnsi(char16_t c);

// True when the argument was given (not left out).
inline bool given(std::span<automation::Variant> args, std::size_t i) {
  return i < args.size() && !args[i].deref().isMissing();
}

// A whole-number argument, or def when left out; Null is "Invalid use of Null".
inline int32_t longArg(std::span<automation::Variant> args, std::size_t i, int32_t def) {
  return given(args, i) ? automation::toLong(arg(args, i)) : def;
}

[[noreturn]] inline void invalidCall() { throw automation::AutomationError(automation::err::InvalidCall); }

// vbBinaryCompare (0) or vbTextCompare (1); anything else is an invalid call.
inline bool textCompareArg(std::span<automation::Variant> args, std::size_t i) {
  int32_t mode = longArg(args, i, 0);
  if (mode < 0 || mode > 1) invalidCall();
  return mode == 1;
}

// A length or count argument that may not be negative.
inline std::size_t countArg(std::span<automation::Variant> args, std::size_t i) {
  int32_t n = automation::toLong(arg(args, i));
  if (n < 0) invalidCall();
  return static_cast<std::size_t>(n);
}

// The start and length of Mid and MidB, read in the language's order: a Null
// among them first ("Invalid use of Null"), then their conversions, then
// their ranges. A length left out is npos.
inline void midArgs(std::span<automation::Variant> args, std::size_t& from, std::size_t& length) {
  bool hasLength = given(args, 2);
  if (arg(args, 1).isNull() || (hasLength && arg(args, 2).isNull())) {
    throw automation::AutomationError(automation::err::InvalidUseOfNull);
  }
  int32_t start = automation::toLong(arg(args, 1));
  int32_t n = hasLength ? automation::toLong(arg(args, 2)) : 0;
  if (start < 1 || n < 0) invalidCall();
  from = static_cast<std::size_t>(start - 1);
  length = hasLength ? static_cast<std::size_t>(n) : std::u16string_view::npos;
}

// The arguments of InStr and InStrB: (s1, s2) or (start, s1, s2[, compare]). False when either
// text is Null (the answer is then Null); a Null start is "Invalid use of Null", one below 1 an
// invalid call.
struct SearchArgs {
  int32_t start = 1;
  bool text = false;
  automation::VString hay, needle;
};
bool searchArgs(std::span<automation::Variant> args, SearchArgs& out);

// The 1-based answer of a search of needle in hay from the 1-based start, find giving a 0-based
// position or npos: 0 in an empty text or when start lies past the end, start itself for an
// empty needle.
template <class View, class Find>
int32_t searchPosition(View hay, View needle, int32_t start, Find find) {
  const std::size_t from = static_cast<std::size_t>(start - 1);
  if (hay.empty() || from > hay.size()) return 0;
  if (needle.empty()) return start;
  const std::size_t at = find(hay, needle, from);
  return at == View::npos ? 0 : static_cast<int32_t>(at + 1);
}

// Position of needle in hay at or after from (0-based), or npos.
std::size_t findText(std::u16string_view hay, std::u16string_view needle, std::size_t from, bool text);
// Last position of needle starting at or before from, or npos.
std::size_t findTextBack(std::u16string_view hay, std::u16string_view needle, std::size_t from, bool text);
// -1, 0 or 1.
int compareText(std::u16string_view a, std::u16string_view b, bool text);

}  // namespace vbscript::builtin
