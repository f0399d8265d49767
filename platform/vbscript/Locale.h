// The regional conventions SetLocale chooses among: separators of numbers,
// the currency and its placement, date and time patterns and the names of
// months and days. Conversions between numbers or dates and text, the Format
// functions, MonthName and WeekdayName follow the engine's current locale;
// numbers written in a script keep "." whatever it is.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Variant.h"

namespace vbscript {

struct LocaleInfo {
  int32_t lcid;
  std::u16string_view tag;        // "en-us"
  char16_t decimal;
  char16_t group;
  std::u16string_view currency;
  int currencyPosition;           // 0 "$1", 1 "1$", 2 "$ 1", 3 "1 $"
  int negativeCurrency;           // 0 "($1)" ... 15 "(1 $)", the Windows negative currency forms
  std::u16string_view shortDate;  // patterns of d, M, y, h, H, m, s, t and 'quoted text'
  std::u16string_view longDate;
  std::u16string_view longTime;
  std::u16string_view am;
  std::u16string_view pm;
  std::array<std::u16string_view, 12> months;
  std::array<std::u16string_view, 12> monthsShort;
  std::array<std::u16string_view, 7> days;  // Sunday first
  std::array<std::u16string_view, 7> daysShort;
};

// The default locale, United States English (1033).
const LocaleInfo& usEnglish();
// A known locale by its identifier or by its tag ("de-DE", any letter case); null if unknown.
const LocaleInfo* findLocale(int32_t lcid);
const LocaleInfo* findLocale(std::u16string_view tag);

// A date formatted by a pattern of the locale.
std::u16string formatDatePattern(double serial, std::u16string_view pattern, const LocaleInfo& locale);
// The text a number or date converts to: the locale's decimal separator, dates
// as the short date and the long time (day zero shows the time alone).
automation::VString localeText(const automation::Variant& v, const LocaleInfo& locale);
// A number read with the locale's decimal and group separators ("1.234,5" in
// German); nullopt when the text is no number.
std::optional<double> parseLocaleNumber(std::u16string_view text, const LocaleInfo& locale);
// A date read in the locale's day and month order, with its month and day names.
std::optional<double> parseLocaleDate(std::u16string_view text, const LocaleInfo& locale);

// Conversions as CStr, CDbl, CDate and the rest make them; a null locale is
// United States English, the forms the automation layer converts with.
automation::Variant changeTypeIn(const automation::Variant& v, automation::VarType to, const LocaleInfo* locale);
double toDateIn(const automation::Variant& v, const LocaleInfo* locale);
// The & operator: texts of numbers and dates in the locale, and byte strings
// of an odd length continued byte by byte.
automation::Variant concatIn(const automation::Variant& a, const automation::Variant& b, const LocaleInfo* locale);
// A text operand of arithmetic read as a number in the locale; other values unchanged.
void numberOperandIn(automation::Variant& operand, const LocaleInfo& locale);
// The argument of a numeric function: a text read as a number in the locale
// (a null locale leaves it to the automation layer's reading).
automation::Variant numberIn(const automation::Variant& v, const LocaleInfo* locale);

}  // namespace vbscript
