#include "VariantConvert.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "AutomationError.h"
#include "Dispatch.h"
#include "SafeArray.h"
#include "VariantDate.h"
#include "VariantLocale.h"

namespace automation {

double roundHalfEven(double v) noexcept {
  double f = std::floor(v);
  double diff = v - f;
  if (diff > 0.5) return f + 1.0;
  if (diff < 0.5) return f;
  return std::fmod(f, 2.0) == 0.0 ? f : f + 1.0;
}

namespace {

bool isBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == 0xA0; }

std::optional<double> parseRadix(std::u16string_view digits, int radix) {
  if (digits.empty()) return std::nullopt;
  uint64_t v = 0;
  for (char16_t c : digits) {
    int d;
    if (c >= u'0' && c <= u'9')
      d = c - u'0';
    else if (c >= u'a' && c <= u'f')
      d = c - u'a' + 10;
    else if (c >= u'A' && c <= u'F')
      d = c - u'A' + 10;
    else
      return std::nullopt;
    if (d >= radix) return std::nullopt;
    v = v * static_cast<uint64_t>(radix) + static_cast<uint64_t>(d);
    if (v > 0xFFFFFFFFull) return std::nullopt;
  }
  // Up to four hex digits (or six octal) are a 16-bit value, like the literal forms.
  if (v <= 0xFFFF && ((radix == 16 && digits.size() <= 4) || (radix == 8 && v <= 0xFFFF))) {
    return static_cast<double>(static_cast<int16_t>(static_cast<uint16_t>(v)));
  }
  return static_cast<double>(static_cast<int32_t>(static_cast<uint32_t>(v)));
}

}  // namespace

namespace {

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// A group separator of the whole part: the locale's, after a digit; a locale
// that groups with a blank takes any blank there, when a digit follows.
bool isGroupMark(std::u16string_view text, std::size_t i, const LocaleInfo& locale) {
  char16_t c = text[i];
  bool blankGroup = locale.group == u'\u00A0' || locale.group == u'\u202F' || locale.group == u' ';
  if (!blankGroup) return c == locale.group;
  bool blank = c == u' ' || c == u'\u00A0' || c == u'\u202F';
  return blank && i + 1 < text.size() && isDigit(text[i + 1]);
}

// The signs, parenthesis, currency symbol and blanks around the digits, each
// sign and symbol once, in any order.
struct Affixes {
  bool sign = false;
  bool negative = false;
  bool open = false;
  bool closed = false;
  bool currency = false;
};

void readAffixes(std::u16string_view text, std::size_t& i, Affixes& a, const LocaleInfo& locale, bool trailing) {
  while (i < text.size()) {
    char16_t c = text[i];
    if (isBlank(c)) {
      ++i;
    } else if (!a.sign && (c == u'+' || c == u'-')) {
      a.sign = true;
      a.negative = c == u'-';
      ++i;
    } else if (!trailing && !a.open && c == u'(') {
      a.open = true;
      ++i;
    } else if (trailing && a.open && !a.closed && c == u')') {
      a.closed = true;
      ++i;
    } else if (!a.currency && !locale.currency.empty() && text.substr(i, locale.currency.size()) == locale.currency) {
      a.currency = true;
      i += locale.currency.size();
    } else {
      return;
    }
  }
}

}  // namespace

std::optional<double> parseNumber(std::u16string_view text) { return parseNumber(text, usEnglish()); }

std::optional<double> parseNumber(std::u16string_view text, const LocaleInfo& locale) {
  std::size_t b = 0, e = text.size();
  while (b < e && isBlank(text[b])) ++b;
  while (e > b && isBlank(text[e - 1])) --e;
  text = text.substr(b, e - b);
  if (text.empty()) return std::nullopt;
  if (text.size() >= 2 && text[0] == u'&') {
    char16_t k = foldCase(text[1]);
    if (k == u'h') return parseRadix(text.substr(2), 16);
    if (k == u'o') return parseRadix(text.substr(2), 8);
    return parseRadix(text.substr(1), 8);
  }
  std::string ascii;
  ascii.reserve(text.size());
  std::size_t i = 0;
  Affixes affixes;
  readAffixes(text, i, affixes, locale, false);
  bool digits = false;
  while (i < text.size()) {
    char16_t c = text[i];
    if (isDigit(c)) {
      ascii.push_back(static_cast<char>(c));
      digits = true;
    } else if (!digits || !isGroupMark(text, i, locale)) {
      break;
    }
    ++i;
  }
  if (i < text.size() && text[i] == locale.decimal) {
    ascii.push_back('.');
    ++i;
    while (i < text.size() && isDigit(text[i])) {
      ascii.push_back(static_cast<char>(text[i]));
      digits = true;
      ++i;
    }
  }
  if (!digits) return std::nullopt;
  if (i < text.size() && (foldCase(text[i]) == u'e' || foldCase(text[i]) == u'd')) {
    std::size_t save = ascii.size();
    std::size_t ePos = i;
    ascii.push_back('e');
    ++i;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) ascii.push_back(static_cast<char>(text[i++]));
    bool expDigits = false;
    while (i < text.size() && isDigit(text[i])) {
      ascii.push_back(static_cast<char>(text[i]));
      expDigits = true;
      ++i;
    }
    if (!expDigits) {
      ascii.resize(save);
      i = ePos;  // "1e" is no number
    }
  }
  readAffixes(text, i, affixes, locale, true);
  // An opened parenthesis must close; the amount inside is negative.
  if (i != text.size() || affixes.open != affixes.closed) return std::nullopt;
  double v = 0;
  auto [ptr, ec] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), v);
  if (ptr != ascii.data() + ascii.size()) return std::nullopt;
  if (ec == std::errc::result_out_of_range) {
    if (std::fabs(v) > 1.0) throw AutomationError(err::Overflow);
    v = 0;  // underflow reads as zero
  } else if (ec != std::errc()) {
    return std::nullopt;
  }
  return affixes.negative || affixes.open ? -v : v;
}

namespace {

[[noreturn]] void mismatch() { throw AutomationError(err::TypeMismatch); }

double stringToDouble(std::u16string_view s) {
  if (auto v = parseNumber(s, currentLocale())) return *v;
  mismatch();
}

double currencyToDouble(int64_t c) { return static_cast<double>(c) / 10000.0; }

// A plain value: references followed, objects replaced by their default value.
const Variant& plain(const Variant& v, Variant& holder) {
  const Variant& d = v.deref();
  if (!d.isObject()) return d;
  holder = valueOf(d);
  return holder;
}

}  // namespace

double toDouble(const Variant& in) {
  Variant holder;
  const Variant& v = plain(in, holder);
  switch (v.vt()) {
    case vtEmpty: return 0.0;
    case vtNull: throw AutomationError(err::InvalidUseOfNull);
    case vtInteger: return v.integerValue();
    case vtLong: return v.longValue();
    case vtSingle: return v.singleValue();
    case vtDouble:
    case vtDate: return v.doubleValue();
    case vtCurrency: return currencyToDouble(v.currencyValue());
    case vtBoolean: return v.boolValue() ? -1.0 : 0.0;
    case vtByte: return v.byteValue();
    case vtString: return stringToDouble(v.stringView());
    default: mismatch();
  }
}

float toSingle(const Variant& v) {
  double d = toDouble(v);
  if (std::fabs(d) > std::numeric_limits<float>::max()) throw AutomationError(err::Overflow);
  return static_cast<float>(d);
}

namespace {

int64_t roundedInteger(const Variant& in, int64_t lo, int64_t hi) {
  Variant holder;
  const Variant& v = plain(in, holder);
  int64_t r;
  switch (v.vt()) {
    case vtEmpty: return 0;
    case vtInteger: r = v.integerValue(); break;
    case vtLong: r = v.longValue(); break;
    case vtBoolean: r = v.boolValue() ? -1 : 0; break;
    case vtByte: r = v.byteValue(); break;
    case vtCurrency: {
      // Round the ten-thousandths half to even.
      int64_t c = v.currencyValue();
      int64_t q = c / 10000, rem = c % 10000;
      if (rem > 5000 || (rem == 5000 && (q & 1)))
        ++q;
      else if (rem < -5000 || (rem == -5000 && (q & 1)))
        --q;
      r = q;
      break;
    }
    default: {
      double d = roundHalfEven(toDouble(v));
      if (!(d >= static_cast<double>(lo) && d <= static_cast<double>(hi))) {
        throw AutomationError(err::Overflow);
      }
      return static_cast<int64_t>(d);
    }
  }
  if (r < lo || r > hi) throw AutomationError(err::Overflow);
  return r;
}

}  // namespace

int32_t toLong(const Variant& v) {
  return static_cast<int32_t>(
      roundedInteger(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

int16_t toInteger(const Variant& v) { return static_cast<int16_t>(roundedInteger(v, -32768, 32767)); }

uint8_t toByte(const Variant& v) {
  // True is all bits set: 255 as a Byte.
  if (v.deref().vt() == vtBoolean) return v.deref().boolValue() ? 255 : 0;
  return static_cast<uint8_t>(roundedInteger(v, 0, 255));
}

int64_t toCurrency(const Variant& in) {
  Variant holder;
  const Variant& v = plain(in, holder);
  if (v.vt() == vtCurrency) return v.currencyValue();
  double d = roundHalfEven(toDouble(v) * 10000.0);
  if (!(d > -9.2233720368547758e18 && d < 9.2233720368547758e18)) {
    throw AutomationError(err::Overflow);
  }
  return static_cast<int64_t>(d);
}

bool toBool(const Variant& in) {
  Variant holder;
  const Variant& v = plain(in, holder);
  switch (v.vt()) {
    case vtEmpty: return false;
    case vtNull: throw AutomationError(err::InvalidUseOfNull);
    case vtBoolean: return v.boolValue();
    case vtString: {
      std::u16string_view s = v.stringView();
      std::size_t b = 0, e = s.size();
      while (b < e && isBlank(s[b])) ++b;
      while (e > b && isBlank(s[e - 1])) --e;
      std::u16string_view t = s.substr(b, e - b);
      if (equalsNoCase(t, u"True") || equalsNoCase(t, u"#TRUE#")) return true;
      if (equalsNoCase(t, u"False") || equalsNoCase(t, u"#FALSE#")) return false;
      return stringToDouble(s) != 0.0;
    }
    case vtCurrency: return v.currencyValue() != 0;
    default: return toDouble(v) != 0.0;
  }
}

double toDate(const Variant& in) {
  Variant holder;
  const Variant& v = plain(in, holder);
  double d;
  if (v.vt() == vtString) {
    const LocaleInfo& locale = currentLocale();
    auto parsed = parseDate(v.stringView(), locale);
    if (!parsed) {
      // A text holding a number converts like that number.
      auto n = parseNumber(v.stringView(), locale);
      if (!n) mismatch();
      d = *n;
    } else {
      d = *parsed;
    }
  } else {
    d = toDouble(v);
  }
  if (!validDateSerial(d)) throw AutomationError(err::Overflow);
  return d;
}

std::u16string formatInteger(int64_t v) {
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::u16string(buf, r.ptr);
}

namespace {

// Formats with the given count of significant digits; fixed notation when the
// decimal exponent lies in [-4, fixedMax), otherwise "d.dddE+xx".
std::u16string formatSignificant(double v, int digits, int fixedMax) {
  if (v == 0) return u"0";
  if (std::isnan(v)) return u"-1.#IND";
  if (std::isinf(v)) return v > 0 ? u"1.#INF" : u"-1.#INF";
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, digits - 1);
  const char* p = buf;
  const char* end = r.ptr;
  bool neg = *p == '-';
  if (neg) ++p;
  // Significant digits without the point, trailing zeros dropped.
  char mant[32];
  int n = 0;
  while (p < end && *p != 'e') {
    if (*p != '.') mant[n++] = *p;
    ++p;
  }
  while (n > 1 && mant[n - 1] == '0') --n;
  int exp = 0;
  if (p < end) {
    ++p;
    if (*p == '+') ++p;
    std::from_chars(p, end, exp);
  }
  std::u16string out;
  if (neg) out += u'-';
  auto digitsTo = [&](int from, int to) {
    for (int i = from; i < to; ++i) out += static_cast<char16_t>(mant[i]);
  };
  if (exp >= fixedMax || exp < -4) {
    digitsTo(0, 1);
    if (n > 1) {
      out += u'.';
      digitsTo(1, n);
    }
    out += exp < 0 ? u"E-" : u"E+";
    int ae = exp < 0 ? -exp : exp;
    if (ae < 10) out += u'0';
    out += formatInteger(ae);
  } else if (exp < 0) {
    out += u"0.";
    out.append(static_cast<std::size_t>(-exp - 1), u'0');
    digitsTo(0, n);
  } else if (n <= exp + 1) {
    digitsTo(0, n);
    out.append(static_cast<std::size_t>(exp + 1 - n), u'0');
  } else {
    digitsTo(0, exp + 1);
    out += u'.';
    digitsTo(exp + 1, n);
  }
  return out;
}

}  // namespace

std::u16string formatDouble(double v) { return formatSignificant(v, 15, 15); }
std::u16string formatSingle(float v) { return formatSignificant(v, 7, 7); }

std::u16string formatCurrency(int64_t scaled) {
  bool neg = scaled < 0;
  uint64_t a = neg ? 0 - static_cast<uint64_t>(scaled) : static_cast<uint64_t>(scaled);
  std::u16string out = formatInteger(static_cast<int64_t>(a / 10000));
  uint64_t frac = a % 10000;
  if (frac) {
    std::u16string f = formatInteger(static_cast<int64_t>(frac));
    while (f.size() < 4) f.insert(f.begin(), u'0');
    while (f.back() == u'0') f.pop_back();
    out += u'.';
    out += f;
  }
  if (neg) out.insert(out.begin(), u'-');
  return out;
}

namespace {

// A number's text with the current locale's decimal separator.
VString withDecimal(std::u16string text) {
  char16_t decimal = currentLocale().decimal;
  if (decimal != u'.') std::replace(text.begin(), text.end(), u'.', decimal);
  return VString(std::u16string_view(text));
}

}  // namespace

VString toString(const Variant& in) {
  Variant holder;
  const Variant& v = plain(in, holder);
  switch (v.vt()) {
    case vtEmpty: return VString();
    case vtNull: throw AutomationError(err::InvalidUseOfNull);
    case vtString: return v.stringValue();
    case vtInteger: return VString(formatInteger(v.integerValue()));
    case vtLong: return VString(formatInteger(v.longValue()));
    case vtByte: return VString(formatInteger(v.byteValue()));
    case vtBoolean: return VString(v.boolValue() ? u"True" : u"False");
    case vtDouble: return withDecimal(formatDouble(v.doubleValue()));
    case vtSingle: return withDecimal(formatSingle(v.singleValue()));
    case vtCurrency: return withDecimal(formatCurrency(v.currencyValue()));
    case vtDate: return VString(formatDate(v.dateValue(), currentLocale()));
    case vtError: return VString(u"Error " + formatInteger(v.errorValue()));
    default: mismatch();
  }
}

Variant changeType(const Variant& v, VarType to) {
  switch (to) {
    case vtInteger: return Variant::integer(toInteger(v));
    case vtLong: return Variant(toLong(v));
    case vtSingle: return Variant::single(toSingle(v));
    case vtDouble: return Variant(toDouble(v));
    case vtCurrency: return Variant::currency(toCurrency(v));
    case vtDate: return Variant::date(toDate(v));
    case vtString: return Variant(toString(v));
    case vtBoolean: return Variant(toBool(v));
    case vtByte: return Variant::byteValue(toByte(v));
    case vtVariant: return v.deref();
    default: mismatch();
  }
}

std::u16string typeName(const Variant& in) {
  const Variant& v = in.deref();
  if (v.isArray()) return u"Variant()";
  switch (v.vt()) {
    case vtEmpty: return u"Empty";
    case vtNull: return u"Null";
    case vtInteger: return u"Integer";
    case vtLong: return u"Long";
    case vtSingle: return u"Single";
    case vtDouble: return u"Double";
    case vtCurrency: return u"Currency";
    case vtDate: return u"Date";
    case vtString: return u"String";
    case vtBoolean: return u"Boolean";
    case vtByte: return u"Byte";
    case vtError: return u"Error";
    case vtObject: return v.isNothing() ? u"Nothing" : v.object()->typeName();
    default: return u"Unknown";
  }
}

}  // namespace automation
