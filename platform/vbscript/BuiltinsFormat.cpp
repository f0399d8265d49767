// FormatNumber, FormatCurrency, FormatPercent and FormatDateTime in the
// conventions of the engine's locale (separators, currency and its negative
// form, date and time patterns). Numbers round half away from zero on their
// 15-digit decimal form, as the engine's formatter does.
#include <charconv>
#include <cmath>
#include <string>

#include "BuiltinArgs.h"
#include "Builtins.h"
#include "Runtime.h"
#include "automation/VariantDate.h"
#include "automation/VariantLocale.h"

namespace vbscript {

using automation::Variant;
using builtin::arg;
using builtin::given;
using builtin::invalidCall;
using builtin::longArg;

namespace {

// Matches vbUseDefault, so a script's argument can be compared with it directly.
constexpr int32_t kUseDefault = -2;

// Formatting options after argument parsing; the initial values apply to whatever the script
// omits.
struct NumberStyle {
  int digits = 2;
  bool leadingDigit = true;
  int parens = kUseDefault;  // vbTrue, vbFalse or the locale's own form
  bool group = true;
};

// A tristate argument (vbTrue, vbFalse, vbUseDefault) or def.
bool tristate(std::span<Variant> args, std::size_t i, bool def) {
  if (!given(args, i)) return def;
  int32_t v = automation::toLong(arg(args, i));
  if (v == kUseDefault) return def;
  return v != 0;
}

// Reads arguments 1 to 4, which the number, currency and percent functions share. A digit count of
// -1 means the default of 2.
NumberStyle styleArgs(std::span<Variant> args) {
  NumberStyle s;
  int32_t d = longArg(args, 1, -1);
  if (d < -1 || d > 255) invalidCall();
  if (d >= 0) s.digits = d;
  s.leadingDigit = tristate(args, 2, true);
  if (given(args, 3)) {
    int32_t p = automation::toLong(arg(args, 3));
    // Reduces any nonzero value, such as -1 for True, to 1, because formatNumber tests for exactly
    // 1 and 0.
    s.parens = p == kUseDefault ? kUseDefault : p != 0;
  }
  s.group = tristate(args, 4, true);
  return s;
}

using automation::LocaleInfo;

const LocaleInfo& localeOf(BuiltinContext&) { return automation::currentLocale(); }

// The digits of |v| rounded to `places` decimals: integer digits and fraction digits.
void decimalDigits(double v, int places, std::string& whole, std::string& frac) {
  char buf[64];
  // Fourteen decimals after the leading digit make 15 significant digits, which hides binary
  // noise: 1234.565 becomes 1.23456500000000e+03 and later rounds up to 1234.57. The sign is
  // dropped here and put back by formatNumber.
  auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, 14);
  std::string s(buf, r.ptr);
  std::size_t e = s.find('e');
  int exp = 0;
  // from_chars does not accept a leading plus sign, so it is stepped over.
  std::from_chars(s.data() + e + 1 + (s[e + 1] == '+'), s.data() + s.size(), exp);
  std::string digits = s.substr(0, 1) + s.substr(2, e - 2);  // 15 significant digits
  // Value = 0.digits * 10^(exp+1); the point sits after (exp+1) digits.
  int point = exp + 1;
  // For values below 0.1 the missing zeros are written out: 0.05 has point -1 and its digits
  // become 0500..., with the point in front.
  if (point < 0) {
    digits.insert(0, static_cast<std::size_t>(-point), '0');
    point = 0;
  }
  // Guarantees a digit at the rounding position, even with many places asked for; positions beyond
  // the 15 digits read as zeros.
  if (static_cast<int>(digits.size()) < point + places + 1)
    digits.append(static_cast<std::size_t>(point + places + 1) - digits.size(), '0');
  // The first dropped digit alone decides, which is half away from zero because the digits carry
  // no sign.
  bool up = digits[static_cast<std::size_t>(point + places)] >= '5';
  digits.resize(static_cast<std::size_t>(point + places));
  if (up) {
    int i = static_cast<int>(digits.size()) - 1;
    // Carries through trailing nines: 9.99 to one place keeps "99", turns it into "00", then gains
    // a leading 1 and a shifted point, giving 10 and 0.
    for (; i >= 0 && digits[static_cast<std::size_t>(i)] == '9'; --i) digits[static_cast<std::size_t>(i)] = '0';
    if (i >= 0) {
      ++digits[static_cast<std::size_t>(i)];
    } else {
      digits.insert(digits.begin(), '1');
      ++point;
    }
  }
  whole = digits.substr(0, static_cast<std::size_t>(point));
  frac = digits.substr(static_cast<std::size_t>(point));
  std::size_t nz = whole.find_first_not_of('0');
  // An empty whole part stands for zero, which lets formatNumber decide whether to print the
  // leading 0.
  whole = nz == std::string::npos ? std::string() : whole.substr(nz);
}

enum class NumberKind { Number, Currency, Percent };

// A currency amount in the locale's placement: 0 "$1", 1 "1$", 2 "$ 1", 3 "1 $".
std::u16string positiveCurrency(int position, std::u16string_view sym, std::u16string_view n) {
  std::u16string s(sym), v(n);
  switch (position) {
    case 1: return v + s;
    case 2: return s + u" " + v;
    case 3: return v + u" " + s;
    default: return s + v;
  }
}

// The sixteen negative currency forms of Windows regional settings.
std::u16string negativeCurrency(int form, std::u16string_view sym, std::u16string_view n) {
  std::u16string s(sym), v(n);
  switch (form) {
    case 0: return u"(" + s + v + u")";
    case 1: return u"-" + s + v;
    case 2: return s + u"-" + v;
    case 3: return s + v + u"-";
    case 4: return u"(" + v + s + u")";
    case 5: return u"-" + v + s;
    case 6: return v + u"-" + s;
    case 7: return v + s + u"-";
    case 8: return u"-" + v + u" " + s;
    case 9: return u"-" + s + u" " + v;
    case 10: return v + u" " + s + u"-";
    case 11: return s + u" " + v + u"-";
    case 12: return s + u" -" + v;
    case 13: return v + u"- " + s;
    case 14: return u"(" + s + u" " + v + u")";
    default: return u"(" + v + u" " + s + u")";
  }
}

// The forms of negativeCurrency that use parentheses; keep both in step.
bool parenthesized(int form) { return form == 0 || form == 4 || form == 14 || form == 15; }

// Builds the unsigned body first, then adds the currency or percent sign, and the negative form
// last.
std::u16string formatNumber(double v, const NumberStyle& s, NumberKind kind, const LocaleInfo& locale) {
  if (!std::isfinite(v)) invalidCall();
  std::string whole, frac;
  decimalDigits(v, s.digits, whole, frac);
  std::u16string body;
  if (whole.empty()) {
    // Without a leading digit 0.5 prints as ".50", but with no decimals either the 0 stays, so the
    // body is not left empty.
    if (s.leadingDigit || frac.empty()) body = u"0";
  } else {
    for (std::size_t i = 0; i < whole.size(); ++i) {
      // Separates where the remaining digits are a multiple of three: 1234567 gets separators
      // before the 2 and the 5.
      if (s.group && i > 0 && (whole.size() - i) % 3 == 0) body += locale.group;
      body += static_cast<char16_t>(whole[i]);
    }
  }
  if (!frac.empty()) {
    body += locale.decimal;
    for (char c : frac) body += static_cast<char16_t>(c);
  }
  // Judged after rounding, so -0.001 to two places prints as 0.00 without a minus sign.
  bool zero = whole.empty() && frac.find_first_not_of('0') == std::string::npos;
  bool negative = v < 0 && !zero;
  std::u16string positive = kind == NumberKind::Currency
                                ? positiveCurrency(locale.currencyPosition, locale.currency, body)
                            : kind == NumberKind::Percent ? body + u"%"
                                                          : body;
  if (!negative) return positive;
  // Explicit parentheses wrap the positive form, currency or percent sign included, and override
  // the locale.
  if (s.parens == 1) return u"(" + positive + u")";
  if (kind != NumberKind::Currency) return u"-" + positive;
  // Refused parentheses replace a parenthesized locale form with a leading minus; other locale
  // forms already comply and are used as they are.
  if (s.parens == 0 && parenthesized(locale.negativeCurrency)) return u"-" + positive;
  return negativeCurrency(locale.negativeCurrency, locale.currency, body);
}

// Null is a type mismatch. Currency is stored as an integer scaled by 10000, so 12500 reads as
// 1.25.
double numberArg(BuiltinContext&, std::span<Variant> args) {
  const Variant& v = arg(args, 0);
  if (v.isNull()) throw automation::AutomationError(automation::err::TypeMismatch);
  if (v.vt() == automation::vtCurrency) return static_cast<double>(v.currencyValue()) / 10000.0;
  return automation::toDouble(v);
}

void formatNumberFn(BuiltinContext& context, std::span<Variant> args, Variant& result) {
  NumberStyle s = styleArgs(args);
  result =
      Variant(std::u16string_view(formatNumber(numberArg(context, args), s, NumberKind::Number, localeOf(context))));
}

void formatCurrencyFn(BuiltinContext& context, std::span<Variant> args, Variant& result) {
  NumberStyle s = styleArgs(args);
  result =
      Variant(std::u16string_view(formatNumber(numberArg(context, args), s, NumberKind::Currency, localeOf(context))));
}

void formatPercentFn(BuiltinContext& context, std::span<Variant> args, Variant& result) {
  NumberStyle s = styleArgs(args);
  // Scaled before rounding, so the digit count applies to the percentage: 0.256 gives 25.60%. A
  // product that overflows to infinity is rejected by formatNumber.
  double v = numberArg(context, args) * 100.0;
  result = Variant(std::u16string_view(formatNumber(v, s, NumberKind::Percent, localeOf(context))));
}

// Checks the style before the date, so a bad style raises even for Null.
void formatDateTimeFn(BuiltinContext&, std::span<Variant> args, Variant& result) {
  int32_t style = longArg(args, 1, 0);
  if (style < 0 || style > 4) invalidCall();
  if (arg(args, 0).isNull()) throw automation::AutomationError(automation::err::TypeMismatch);
  const LocaleInfo& locale = automation::currentLocale();
  double serial = automation::toDate(arg(args, 0));
  std::u16string out;
  switch (style) {
    case 0: out = automation::formatDate(serial, locale); break;
    case 1: out = automation::formatDatePattern(serial, locale.longDate, locale); break;
    case 2: out = automation::formatDatePattern(serial, locale.shortDate, locale); break;
    case 3: out = automation::formatDatePattern(serial, locale.longTime, locale); break;
    case 4: out = automation::formatDatePattern(serial, u"HH:mm", locale); break;  // always the 24-hour clock
  }
  result = Variant(std::u16string_view(out));
}

constexpr BuiltinFunction kFormats[] = {
    {u"FormatNumber", 1, 5, formatNumberFn},
    {u"FormatCurrency", 1, 5, formatCurrencyFn},
    {u"FormatPercent", 1, 5, formatPercentFn},
    {u"FormatDateTime", 1, 2, formatDateTimeFn},
};

}  // namespace

std::span<const BuiltinFunction> formatFunctions() { return kFormats; }

}  // namespace vbscript
