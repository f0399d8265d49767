// The string functions of the built-in library: pieces and searches, case and
// blanks, repeated characters, character codes, Split, Join and Filter.
// Results are built in script strings, so a huge size ends with "Out of
// memory" or "Out of string space" instead of exhausting the process.
#include <algorithm>

#include "BuiltinArgs.h"
#include "Builtins.h"
#include "automation/MemoryBudget.h"
#include "automation/SafeArray.h"

namespace vbscript {

using automation::Variant;
using automation::VString;
namespace err = automation::err;
using builtin::arg;
using builtin::countArg;
using builtin::fromAnsi;
using builtin::given;
using builtin::invalidCall;
using builtin::longArg;
using builtin::toAnsi;

namespace builtin {

namespace {

// Character codes 128-159 of the Windows-1252 code page.
constexpr char16_t kCp1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                      0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

// Only 0x80 to 0x9F need the table; the other codes equal their Unicode values. Code 0x80 takes
// entry 0 and gives 0x20AC, the euro sign. The range is not checked here, so callers pass 0 to
// 255: chr refuses other codes and stringOf wraps them.
char16_t fromAnsi(int code) {
  return code >= 0x80 && code < 0xA0 ? kCp1252High[code - 0x80] : static_cast<char16_t>(code);
}

// The reverse of fromAnsi: 0x20AC is found at entry 0 and gives 0x80. The table's undefined
// positions hold their own code, such as 0x0081 at entry 1, so they survive a round trip. A
// character outside the code page becomes a question mark.
int toAnsi(char16_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return c;
  for (int i = 0; i < 32; ++i) {
    if (kCp1252High[i] == c) return 0x80 + i;
  }
  return '?';
}

namespace {
// In text mode the characters are indexed without a bounds check, so the caller must make sure
// that at plus the needle's length stays within hay. Equal characters skip the case folding, which
// is only needed when they differ.
bool sameAt(std::u16string_view hay, std::size_t at, std::u16string_view needle, bool text) {
  if (!text) return hay.compare(at, needle.size(), needle) == 0;
  for (std::size_t i = 0; i < needle.size(); ++i) {
    char16_t a = hay[at + i], b = needle[i];
    if (a != b && automation::foldCase(a) != automation::foldCase(b)) return false;
  }
  return true;
}
}  // namespace

// Positions are zero-based, and npos means not found. In "abcabc", the needle "BC" from 2 is found
// at 4 in text mode and not at all in binary mode. An empty needle matches at once at from, if
// that is within the text, so a caller that loops must rule it out first.
std::size_t findText(std::u16string_view hay, std::u16string_view needle, std::size_t from, bool text) {
  if (!text) return hay.find(needle, from);
  if (needle.size() > hay.size()) return std::u16string_view::npos;
  for (std::size_t i = from; i + needle.size() <= hay.size(); ++i) {
    if (sameAt(hay, i, needle, true)) return i;
  }
  return std::u16string_view::npos;
}

std::size_t findTextBack(std::u16string_view hay, std::u16string_view needle, std::size_t from, bool text) {
  if (needle.size() > hay.size()) return std::u16string_view::npos;
  // Here from is the highest index at which a match may start. It is lowered to the last place
  // where the needle still fits, and the length test above keeps this subtraction from wrapping.
  std::size_t i = std::min(from, hay.size() - needle.size());
  for (;; --i) {
    if (sameAt(hay, i, needle, text)) return i;
    // The index is unsigned, so zero has to be tested before the loop steps down; otherwise it
    // would wrap to a huge position.
    if (i == 0) return std::u16string_view::npos;
  }
}

// The first differing character decides, and if there is none the shorter string comes first, so
// "ab" against "abc" gives -1. The mode can turn the order round: "Z" against "a" is -1 by code
// and 1 once case is folded.
int compareText(std::u16string_view a, std::u16string_view b, bool text) {
  std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    char16_t x = text ? automation::foldCase(a[i]) : a[i];
    char16_t y = text ? automation::foldCase(b[i]) : b[i];
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

// A false return means that one of the strings is Null and the caller should answer Null; hay and
// needle are then not filled in. The start and compare mode are checked before that, so a bad
// start is an error even beside a Null string.
bool searchArgs(std::span<Variant> args, SearchArgs& out) {
  // The start comes first but is optional, so the count of arguments decides. With two, the
  // strings are at 0 and 1 and out.start keeps its initial value; with three or more, they are at
  // 1 and 2.
  const std::size_t first = args.size() >= 3 ? 1 : 0;
  if (first == 1) {
    if (arg(args, 0).isNull()) throw automation::AutomationError(err::InvalidUseOfNull);
    out.start = automation::toLong(arg(args, 0));
    if (out.start < 1) invalidCall();
  }
  out.text = textCompareArg(args, 3);
  if (arg(args, first).isNull() || arg(args, first + 1).isNull()) return false;
  out.hay = automation::toString(arg(args, first));
  out.needle = automation::toString(arg(args, first + 1));
  return true;
}

}  // namespace builtin

namespace {

VString str(const Variant& v) { return automation::toString(v); }

// Appends from a block of at most 4096 characters, so only the script string grows to the full
// size. For 10000 characters it adds 4096, 4096 and 1808. With n at zero the block is empty and
// the loop does not run.
VString repeated(std::size_t n, char16_t c) {
  VString out = VString::withCapacity(n);
  std::u16string chunk(std::min<std::size_t>(n, 4096), c);
  for (std::size_t done = 0; done < n; done += chunk.size()) {
    out.append(std::u16string_view(chunk).substr(0, std::min(chunk.size(), n - done)));
  }
  return out;
}

void leftOf(BuiltinContext&, std::span<Variant> args, Variant& result) {
  if (arg(args, 0).isNull()) {
    // The count is converted only for its errors, so an invalid length is reported even when the
    // string is Null.
    countArg(args, 1);
    result = Variant::null();
    return;
  }
  VString s = str(arg(args, 0));
  std::size_t n = countArg(args, 1);
  // substr cuts n down to the characters there are, so a count beyond the end gives the whole
  // string.
  result = Variant(s.view().substr(0, n));
}

void rightOf(BuiltinContext&, std::span<Variant> args, Variant& result) {
  if (arg(args, 0).isNull()) {
    countArg(args, 1);
    result = Variant::null();
    return;
  }
  VString s = str(arg(args, 0));
  // The count must be limited before it is subtracted from the size, or the start would wrap: 5
  // characters of "abc" become 3, and the start 0.
  std::size_t n = std::min(countArg(args, 1), s.size());
  result = Variant(s.view().substr(s.size() - n));
}

void midOf(BuiltinContext&, std::span<Variant> args, Variant& result) {
  std::size_t from, n;
  // Start and length are read before the Null test, so their errors come first. From is a
  // zero-based index by the time it returns.
  builtin::midArgs(args, from, n);
  if (arg(args, 0).isNull()) {
    result = Variant::null();
    return;
  }
  VString s = str(arg(args, 0));
  // substr throws a C++ exception when its start lies past the end, so such a start is answered
  // here and never reaches it.
  result = from >= s.size() ? Variant(u"") : Variant(s.view().substr(from, n));
}

// InStr(s1, s2) or InStr(start, s1, s2[, compare])
void inStr(BuiltinContext&, std::span<Variant> args, Variant& result) {
  builtin::SearchArgs a;
  if (!builtin::searchArgs(args, a)) {
    result = Variant::null();
    return;
  }
  // The lambda fixes the compare mode, so searchPosition needs to deal only with positions and
  // calls back for the search itself.
  auto find = [&](std::u16string_view h, std::u16string_view n, std::size_t from) {
    return builtin::findText(h, n, from, a.text);
  };
  result = Variant(builtin::searchPosition(a.hay.view(), a.needle.view(), a.start, find));
}

void inStrRev(BuiltinContext&, std::span<Variant> args, Variant& result) {
  int32_t start = longArg(args, 2, -1);
  // Only -1 stands for the end of the string; 0 and other negative starts are invalid calls.
  if (start == 0 || start < -1) invalidCall();
  bool text = builtin::textCompareArg(args, 3);
  // The two strings are treated differently: a Null text to search is an error, while a Null text
  // to find gives Null.
  if (arg(args, 0).isNull()) throw automation::AutomationError(err::InvalidUseOfNull);
  if (arg(args, 1).isNull()) {
    result = Variant::null();
    return;
  }
  VString hay = str(arg(args, 0)), needle = str(arg(args, 1));
  std::size_t len = hay.size();
  // End is the number of leading characters the match must lie within. InStrRev("abcabc", "bc", 5)
  // looks only at "abcab", so the last "bc" is out of reach and the answer is 2.
  std::size_t end = start == -1 ? len : static_cast<std::size_t>(start);
  if (needle.empty()) {
    result = Variant(end > len ? 0 : static_cast<int32_t>(end));
    return;
  }
  // Besides answering 0 for a start beyond the text, this keeps end minus the needle's length,
  // used below, from going under zero.
  if (end > len || needle.size() > end) {
    result = Variant(int32_t{0});
    return;
  }
  std::size_t at = builtin::findTextBack(hay.view().substr(0, end), needle, end - needle.size(), text);
  // The index is zero-based and script positions count from 1, which leaves 0 free to mean not
  // found.
  result = Variant(at == std::u16string_view::npos ? 0 : static_cast<int32_t>(at + 1));
}

void replaceText(BuiltinContext&, std::span<Variant> args, Variant& result) {
  for (std::size_t i = 0; i < 3; ++i) {
    if (arg(args, i).isNull()) throw automation::AutomationError(err::InvalidUseOfNull);
  }
  int32_t start = longArg(args, 3, 1);
  int32_t count = longArg(args, 4, -1);
  if (start < 1 || count < -1) invalidCall();
  bool text = builtin::textCompareArg(args, 5);
  VString s = str(arg(args, 0)), find = str(arg(args, 1)), with = str(arg(args, 2));
  // Text before the start is not part of the result: Replace("abcabc", "b", "x", 3) works on
  // "cabc" and gives "caxc". A start past the end leaves an empty view, as substr would throw for
  // it.
  std::u16string_view rest = static_cast<std::size_t>(start - 1) >= s.size()
                                 ? std::u16string_view()
                                 : s.view().substr(static_cast<std::size_t>(start - 1));
  VString out = VString::withCapacity(rest.size());
  std::size_t pos = 0;
  // An empty search text would match at the same position for ever, so it skips the loop and the
  // text is copied unchanged.
  if (!find.empty()) {
    for (int32_t done = 0; count == -1 || done < count; ++done) {
      std::size_t at = builtin::findText(rest, find, pos, text);
      if (at == std::u16string_view::npos) break;
      out.append(rest.substr(pos, at - pos));
      out.append(with);
      // The search goes on after the match in the source text, so inserted text is never searched
      // again and matches do not overlap: "aa" is replaced once in "aaa".
      pos = at + find.size();
    }
  }
  out.append(rest.substr(pos));
  result = Variant(std::move(out));
}

void strComp(BuiltinContext&, std::span<Variant> args, Variant& result) {
  // The compare mode is read before the Null test, so an invalid mode is an error even when the
  // answer would be Null.
  bool text = builtin::textCompareArg(args, 2);
  if (arg(args, 0).isNull() || arg(args, 1).isNull()) {
    result = Variant::null();
    return;
  }
  result = Variant::integer(static_cast<int16_t>(builtin::compareText(str(arg(args, 0)), str(arg(args, 1)), text)));
}

// LCase and UCase share this body. The text is converted in pieces of 4096 characters, so the
// temporary strings stay small and only the script string reaches full length.
template <bool Upper>
void changeCase(BuiltinContext&, std::span<Variant> args, Variant& result) {
  if (arg(args, 0).isNull()) {
    result = Variant::null();
    return;
  }
  VString s = str(arg(args, 0));
  VString out = VString::withCapacity(s.size());
  std::u16string_view v = s.view();
  for (std::size_t i = 0; i < v.size(); i += 4096) {
    std::u16string_view piece = v.substr(i, 4096);
    out.append(Upper ? automation::upperCase(piece) : automation::lowerCase(piece));
  }
  result = Variant(std::move(out));
}

// LTrim, RTrim and Trim are the three instances in use. Only the space character is removed, so
// tabs and line breaks stay. On a string of nothing but spaces the first loop to run brings b and
// e together, and the result is empty.
template <bool Left, bool Right>
void trim(BuiltinContext&, std::span<Variant> args, Variant& result) {
  if (arg(args, 0).isNull()) {
    result = Variant::null();
    return;
  }
  VString s = str(arg(args, 0));
  std::u16string_view v = s.view();
  std::size_t b = 0, e = v.size();
  if (Left) {
    while (b < e && v[b] == u' ') ++b;
  }
  if (Right) {
    while (e > b && v[e - 1] == u' ') --e;
  }
  result = Variant(v.substr(b, e - b));
}

void space(BuiltinContext&, std::span<Variant> args, Variant& result) {
  result = Variant(repeated(countArg(args, 0), u' '));
}

void stringOf(BuiltinContext&, std::span<Variant> args, Variant& result) {
  const Variant& chr = arg(args, 1);
  if (arg(args, 0).isNull() || chr.isNull()) {
    // With a Null character the count is still checked, unless it is Null itself, so a bad count
    // is not hidden by the Null answer.
    if (!arg(args, 0).isNull()) countArg(args, 0);
    result = Variant::null();
    return;
  }
  std::size_t n = countArg(args, 0);
  char16_t c;
  if (chr.isString()) {
    if (chr.stringView().empty()) invalidCall();
    c = chr.stringView()[0];
  } else {
    int32_t code = automation::toLong(chr);
    // A number may lie outside a byte and is wrapped into 0 to 255. The remainder keeps its sign
    // in C++, hence the added 256: -1 gives 255, and 321 gives 65, the letter A.
    c = fromAnsi(((code % 256) + 256) % 256);
  }
  result = Variant(repeated(n, c));
}

void strReverse(BuiltinContext&, std::span<Variant> args, Variant& result) {
  VString s = str(arg(args, 0));
  // The reversal goes by single UTF-16 units. There is no Null test as in Left or Trim, so Null is
  // left to the string conversion.
  std::u16string r(s.view().rbegin(), s.view().rend());
  result = Variant(std::u16string_view(r));
}

// Asc and AscW both start here; an empty string has no first character and is an invalid call.
char16_t firstChar(std::span<Variant> args) {
  VString s = str(arg(args, 0));
  if (s.empty()) invalidCall();
  return s.view()[0];
}

void asc(BuiltinContext&, std::span<Variant> args, Variant& result) {
  result = Variant::integer(static_cast<int16_t>(toAnsi(firstChar(args))));
}

void ascW(BuiltinContext&, std::span<Variant> args, Variant& result) {
  // The code is stored in a signed 16-bit Integer, so characters from 0x8000 up come out negative:
  // 0xFF21 is 65313 and gives -223.
  result = Variant::integer(static_cast<int16_t>(firstChar(args)));
}

void chr(BuiltinContext&, std::span<Variant> args, Variant& result) {
  int32_t code = automation::toLong(arg(args, 0));
  // One byte is the whole range, and 128 to 159 go through the Windows-1252 table, so Chr(128) is
  // the euro sign.
  if (code < 0 || code > 255) invalidCall();
  char16_t c = fromAnsi(code);
  result = Variant(std::u16string_view(&c, 1));
}

void chrW(BuiltinContext&, std::span<Variant> args, Variant& result) {
  int32_t code = automation::toLong(arg(args, 0));
  // Negative codes are allowed so that AscW's answers can be passed back: -223 masked to 16 bits
  // is 0xFF21 again.
  if (code < -32768 || code > 65535) invalidCall();
  char16_t c = static_cast<char16_t>(code & 0xFFFF);
  result = Variant(std::u16string_view(&c, 1));
}

// Hex and Oct: Integer and Boolean values show 16 bits, Byte 8, the rest 32.
void radix(std::span<Variant> args, Variant& result, unsigned base) {
  const Variant& v = arg(args, 0);
  if (v.isNull()) {
    result = Variant::null();
    return;
  }
  uint32_t bits;
  if (v.vt() == automation::vtInteger || v.vt() == automation::vtBoolean) {
    // The cast to 16 unsigned bits stops a negative Integer from being sign-extended: -1 shows as
    // FFFF in hex, where a Long of -1 shows as FFFFFFFF.
    bits = static_cast<uint16_t>(automation::toInteger(v));
  } else if (v.vt() == automation::vtByte) {
    bits = v.byteValue();
  } else {
    bits = static_cast<uint32_t>(automation::toLong(v));
  }
  char16_t buf[16];
  std::size_t n = 0;
  // Digits come out lowest first and are reversed afterwards: 26 in base 16 yields A, then 1, and
  // reads 1A. Running the body before the test gives zero its single digit. Base 8 needs the most
  // room, 11 digits for 32 bits, which fits the buffer.
  do {
    unsigned d = bits % base;
    buf[n++] = static_cast<char16_t>(d < 10 ? u'0' + d : u'A' + d - 10);
    bits /= base;
  } while (bits);
  std::reverse(buf, buf + n);
  result = Variant(std::u16string_view(buf, n));
}

void hex(BuiltinContext&, std::span<Variant> args, Variant& result) { radix(args, result, 16); }
void oct(BuiltinContext&, std::span<Variant> args, Variant& result) { radix(args, result, 8); }

Variant stringArray(std::vector<Variant>& items) { return Variant::array(automation::SafeArray::fromValues(items)); }

void split(BuiltinContext&, std::span<Variant> args, Variant& result) {
  if (arg(args, 0).isNull()) throw automation::AutomationError(err::InvalidUseOfNull);
  VString s = str(arg(args, 0));
  VString delim = given(args, 1) ? str(arg(args, 1)) : VString(u" ");
  int32_t count = longArg(args, 2, -1);
  if (count < -1) invalidCall();
  bool text = builtin::textCompareArg(args, 3);
  std::vector<Variant> items;
  // An empty string or a count of 0 skips this block and gives an array without elements.
  if (!s.empty() && count != 0) {
    std::u16string_view v = s.view();
    std::size_t pos = 0;
    // The loop stops one short of the count because the uncut rest becomes the last element:
    // "a,b,c" split at commas with a count of 2 gives "a" and "b,c". An empty delimiter makes no
    // cuts, so the whole string is the only element.
    while (delim.size() > 0 && (count == -1 || static_cast<int32_t>(items.size()) < count - 1)) {
      std::size_t at = builtin::findText(v, delim, pos, text);
      if (at == std::u16string_view::npos) break;
      // The pieces become array elements: stop before they pass the memory limit.
      if ((items.size() & 4095) == 0 && automation::wouldExceedMemory((items.size() + 4096) * 2 * sizeof(Variant))) {
        // The test runs at 0, 4096, 8192 and so on elements and asks for 4096 more than there are,
        // so it covers the cuts made until the next test.
        throw automation::AutomationError(err::OutOfMemory);
      }
      items.emplace_back(v.substr(pos, at - pos));
      pos = at + delim.size();
    }
    // The rest is added even when it is empty, so a delimiter at the end of the text produces a
    // final empty element.
    items.emplace_back(v.substr(pos));
  }
  result = stringArray(items);
}

// Join and Filter take their array through this check, which tells apart Null, a value that is no
// array, and an array that does not have exactly one dimension. The returned pointer still belongs
// to the argument.
automation::SafeArray* vectorArg(std::span<Variant> args) {
  const Variant& a = arg(args, 0);
  if (a.isNull()) throw automation::AutomationError(err::InvalidUseOfNull);
  if (!a.isArray()) throw automation::AutomationError(err::TypeMismatch);
  automation::SafeArray* arr = a.arrayValue();
  if (arr->dimensions() != 1) invalidCall();
  return arr;
}

void join(BuiltinContext&, std::span<Variant> args, Variant& result) {
  automation::SafeArray* arr = vectorArg(args);
  VString delim = given(args, 1) ? str(arg(args, 1)) : VString(u" ");
  // Each element is converted once and kept, so the exact length is known before the result is
  // allocated. Three one-character parts with a one-character delimiter add up to 5, as the
  // delimiter is not counted before the first part.
  std::vector<VString> parts;
  parts.reserve(arr->size());
  std::size_t total = 0;
  for (std::size_t i = 0; i < arr->size(); ++i) {
    parts.push_back(str(arr->data()[i]));
    total += parts.back().size() + (i ? delim.size() : 0);
  }
  VString out = VString::withCapacity(total);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i) out.append(delim);
    out.append(parts[i]);
  }
  result = Variant(std::move(out));
}

void filter(BuiltinContext&, std::span<Variant> args, Variant& result) {
  automation::SafeArray* arr = vectorArg(args);
  if (arg(args, 1).isNull()) throw automation::AutomationError(err::InvalidUseOfNull);
  VString value = str(arg(args, 1));
  bool include = given(args, 2) ? automation::toBool(arg(args, 2)) : true;
  bool text = builtin::textCompareArg(args, 3);
  std::vector<Variant> items;
  for (std::size_t i = 0; i < arr->size(); ++i) {
    VString s = str(arr->data()[i]);
    bool found = builtin::findText(s, value, 0, text) != std::u16string_view::npos;
    // One comparison serves both modes: include keeps the matches, and its opposite keeps the
    // rest. The converted string is stored, so a number 12 in the source array comes back as the
    // text "12". An empty search text is found in every element.
    if (found == include) items.emplace_back(std::move(s));
  }
  result = stringArray(items);
}

// Escape keeps letters, digits and @*_+-./; other characters become %XX or %uXXXX.
void escape(BuiltinContext&, std::span<Variant> args, Variant& result) {
  if (arg(args, 0).isNull()) throw automation::AutomationError(err::InvalidUseOfNull);
  VString s = str(arg(args, 0));
  VString out = VString::withCapacity(s.size());
  static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
  for (char16_t c : s.view()) {
    // The test for codes under 128 comes first, since isalnum is only defined for the range of
    // unsigned char and EOF, and accented letters have to be escaped.
    bool plain = (c < 128 && std::isalnum(static_cast<int>(c))) ||
                 std::u16string_view(u"@*_+-./").find(c) != std::u16string_view::npos;
    if (plain) {
      out.append(std::u16string_view(&c, 1));
    } else if (c < 256) {
      // Two digits are enough below 256, so a space becomes %20. Longer codes take the form with u
      // and four digits, as in %u20AC for the euro sign.
      char16_t e[3] = {u'%', kDigits[c >> 4], kDigits[c & 15]};
      out.append(std::u16string_view(e, 3));
    } else {
      char16_t e[6] = {u'%', u'u', kDigits[c >> 12], kDigits[(c >> 8) & 15], kDigits[(c >> 4) & 15], kDigits[c & 15]};
      out.append(std::u16string_view(e, 6));
    }
  }
  result = Variant(std::move(out));
}

int hexValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

// The hex number of n digits at p, or -1.
int hexRun(std::u16string_view v, std::size_t p, std::size_t n) {
  // Callers need not check that enough characters are left; a run past the end is just no number.
  // Since -1 marks failure, n has to stay small enough for the value to remain positive, as the 2
  // and 4 used here do.
  if (p + n > v.size()) return -1;
  int value = 0;
  for (std::size_t i = 0; i < n; ++i) {
    int d = hexValue(v[p + i]);
    if (d < 0) return -1;
    value = value * 16 + d;
  }
  return value;
}

void unescape(BuiltinContext&, std::span<Variant> args, Variant& result) {
  // Null gives Null here, whereas Escape raises an error for it.
  if (arg(args, 0).isNull()) {
    result = Variant::null();
    return;
  }
  VString s = str(arg(args, 0));
  std::u16string_view v = s.view();
  // Each pass reads at least one character and writes exactly one, so the result never outgrows
  // the input.
  VString out = VString::withCapacity(v.size());
  for (std::size_t i = 0; i < v.size(); ++i) {
    char16_t c = v[i];
    int code;
    // The long form is tried first. If it is incomplete, as in "%u12", the short form fails as
    // well because u is no hex digit, and the percent sign is copied as it stands.
    if (c == u'%' && i + 1 < v.size() && v[i + 1] == u'u' && (code = hexRun(v, i + 2, 4)) >= 0) {
      c = static_cast<char16_t>(code);
      i += 5;
    } else if (c == u'%' && (code = hexRun(v, i + 1, 2)) >= 0) {
      c = static_cast<char16_t>(code);
      // The loop's own step adds one more, so the three characters of %20 are consumed. Decoded
      // characters are not read again: "%2541" becomes "%41", not "A".
      i += 2;
    }
    out.append(std::u16string_view(&c, 1));
  }
  result = Variant(std::move(out));
}

// Handlers rely on the least and most argument counts given here; InStr's span of 2 to 4 is what
// lets searchArgs tell its two forms apart.
constexpr BuiltinFunction kStrings[] = {
    {u"Left", 2, 2, leftOf},
    {u"Right", 2, 2, rightOf},
    {u"Mid", 2, 3, midOf},
    {u"InStr", 2, 4, inStr},
    {u"InStrRev", 2, 4, inStrRev},
    {u"Replace", 3, 6, replaceText},
    {u"StrComp", 2, 3, strComp},
    {u"LCase", 1, 1, changeCase<false>},
    {u"UCase", 1, 1, changeCase<true>},
    {u"LTrim", 1, 1, trim<true, false>},
    {u"RTrim", 1, 1, trim<false, true>},
    {u"Trim", 1, 1, trim<true, true>},
    {u"Space", 1, 1, space},
    {u"String", 2, 2, stringOf},
    {u"StrReverse", 1, 1, strReverse},
    {u"Asc", 1, 1, asc},
    {u"AscW", 1, 1, ascW},
    {u"Chr", 1, 1, chr},
    {u"ChrW", 1, 1, chrW},
    {u"Hex", 1, 1, hex},
    {u"Oct", 1, 1, oct},
    {u"Split", 1, 4, split},
    {u"Join", 1, 2, join},
    {u"Filter", 2, 4, filter},
    {u"Escape", 1, 1, escape},
    {u"Unescape", 1, 1, unescape},
};

}  // namespace

// The span refers to a constant table with static lifetime, so it may be kept without copying.
std::span<const BuiltinFunction> stringFunctions() { return kStrings; }

}  // namespace vbscript
