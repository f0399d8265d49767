// The byte functions: LenB, LeftB, RightB, MidB, InStrB, AscB and ChrB count
// and cut strings in bytes of their UTF-16 form (see ByteString.h for strings
// of an odd number of bytes). Arguments are checked like those of Len, Left,
// Mid and InStr: a negative count or a start below 1 is an invalid call, and
// Null goes through as Null.
#include <cstring>

#include "BuiltinArgs.h"
#include "Builtins.h"
#include "ByteString.h"
#include "automation/VariantOps.h"

namespace vbscript {

using automation::Variant;
using automation::VString;
namespace err = automation::err;
using builtin::arg;
using builtin::countArg;
using builtin::given;
using builtin::invalidCall;

VString stringOfBytes(std::string_view a, std::string_view b) {
  std::size_t n = a.size() + b.size();
  std::u16string units(n / 2 + n % 2, u'\0');
  char* out = reinterpret_cast<char*>(units.data());
  if (!a.empty()) std::memcpy(out, a.data(), a.size());
  if (!b.empty()) std::memcpy(out + a.size(), b.data(), b.size());
  if (n % 2) units.back() = static_cast<char16_t>(kOddByteBase | static_cast<unsigned char>(out[n - 1]));
  return VString(std::u16string_view(units));
}

Variant concatBytes(std::u16string_view a, const Variant& b) {
  const Variant& v = b.deref();
  if (v.isNull()) return Variant(a);
  VString text = automation::toString(v);
  return Variant(stringOfBytes(bytesOf(a), bytesOf(text)));
}

Variant concatText(const Variant& a, const Variant& b) {
  const Variant& left = a.deref();
  if (left.isString() && endsWithOddByte(left.stringView())) return concatBytes(left.stringView(), b);
  return automation::concat(a, b);
}

namespace {

VString str(const Variant& v) { return automation::toString(v); }

void lenB(BuiltinContext&, std::span<Variant> args, Variant& result) {
  if (arg(args, 0).isNull()) {
    result = Variant::null();
    return;
  }
  result = Variant(static_cast<int32_t>(byteLength(str(arg(args, 0)))));
}

void leftB(BuiltinContext&, std::span<Variant> args, Variant& result) {
  std::size_t n = countArg(args, 1);
  if (arg(args, 0).isNull()) {
    result = Variant::null();
    return;
  }
  VString s = str(arg(args, 0));
  result = Variant(stringOfBytes(bytesOf(s).substr(0, n)));
}

void rightB(BuiltinContext&, std::span<Variant> args, Variant& result) {
  std::size_t n = countArg(args, 1);
  if (arg(args, 0).isNull()) {
    result = Variant::null();
    return;
  }
  VString s = str(arg(args, 0));
  std::string_view bytes = bytesOf(s);
  result = Variant(stringOfBytes(bytes.substr(bytes.size() - std::min(n, bytes.size()))));
}

void midB(BuiltinContext&, std::span<Variant> args, Variant& result) {
  std::size_t from, n;
  builtin::midArgs(args, from, n);
  if (arg(args, 0).isNull()) {
    result = Variant::null();
    return;
  }
  VString s = str(arg(args, 0));
  std::string_view bytes = bytesOf(s);
  result = from >= bytes.size() ? Variant(u"") : Variant(stringOfBytes(bytes.substr(from, n)));
}

unsigned char foldByte(unsigned char c) { return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 32) : c; }

std::size_t findBytes(std::string_view hay, std::string_view needle, std::size_t from, bool text) {
  if (!text) return hay.find(needle, from);
  for (std::size_t i = from; i + needle.size() <= hay.size(); ++i) {
    std::size_t k = 0;
    while (k < needle.size() &&
           foldByte(static_cast<unsigned char>(hay[i + k])) == foldByte(static_cast<unsigned char>(needle[k]))) {
      ++k;
    }
    if (k == needle.size()) return i;
  }
  return std::string_view::npos;
}

// InStrB(s1, s2) or InStrB(start, s1, s2[, compare]): a byte position, 0 when absent.
void inStrB(BuiltinContext&, std::span<Variant> args, Variant& result) {
  builtin::SearchArgs a;
  if (!builtin::searchArgs(args, a)) {
    result = Variant::null();
    return;
  }
  auto find = [&](std::string_view h, std::string_view n, std::size_t from) { return findBytes(h, n, from, a.text); };
  result = Variant(builtin::searchPosition(bytesOf(a.hay), bytesOf(a.needle), a.start, find));
}

void ascB(BuiltinContext&, std::span<Variant> args, Variant& result) {
  VString s = str(arg(args, 0));
  if (s.empty()) invalidCall();
  result = Variant::byteValue(static_cast<uint8_t>(bytesOf(s)[0]));
}

void chrB(BuiltinContext&, std::span<Variant> args, Variant& result) {
  int32_t code = automation::toLong(arg(args, 0));
  if (code < 0) invalidCall();
  if (code > 255) throw automation::AutomationError(automation::err::Overflow);
  char16_t unit = static_cast<char16_t>(kOddByteBase | code);
  result = Variant(std::u16string_view(&unit, 1));
}

constexpr BuiltinFunction kBytes[] = {
    {u"LenB", 1, 1, lenB},     {u"LeftB", 2, 2, leftB}, {u"RightB", 2, 2, rightB}, {u"MidB", 2, 3, midB},
    {u"InStrB", 2, 4, inStrB}, {u"AscB", 1, 1, ascB},   {u"ChrB", 1, 1, chrB},
};

}  // namespace

std::span<const BuiltinFunction> byteFunctions() { return kBytes; }

}  // namespace vbscript
