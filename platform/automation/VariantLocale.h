// The regional conventions conversions between texts and numbers or dates
// follow: separators of numbers, the currency and its placement, date and time
// patterns, the names of months and days and the first day of the week.
//
// Each thread converts by one current locale: United States English, unless
// code running for a script that chose another locale has made that one
// current for the time it runs (LocaleScope). Every conversion of the layer
// (toDouble, toString, toDate, the operators on texts, ...) reads it, so a
// script's implicit conversions all follow the same rules.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace automation {

struct LocaleInfo {
  int32_t lcid;
  std::u16string_view tag;  // "en-us"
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
  int firstDayOfWeek;  // 1 Sunday ... 7 Saturday
};

// The default locale, United States English (1033).
const LocaleInfo& usEnglish();
// A known locale by its identifier or by its tag ("de-DE", any letter case); null if unknown.
const LocaleInfo* findLocale(int32_t lcid);
const LocaleInfo* findLocale(std::u16string_view tag);

// The locale conversions on this thread follow.
const LocaleInfo& currentLocale() noexcept;

// Makes conversions on this thread follow the locale *source names (null
// there meaning United States English) until the scope ends, then restores
// what was current before. *source is read at every conversion, so a change
// its owner makes meanwhile (a script's SetLocale) holds at once. A null source
// makes United States English current: code that converts for itself, not for
// a script, runs under that.
class LocaleScope {
 public:
  explicit LocaleScope(const LocaleInfo* const* source) noexcept;
  ~LocaleScope();
  LocaleScope(const LocaleScope&) = delete;
  LocaleScope& operator=(const LocaleScope&) = delete;

 private:
  const LocaleInfo* const* previous_;
};

// A date formatted by a pattern of the locale.
std::u16string formatDatePattern(double serial, std::u16string_view pattern, const LocaleInfo& locale);
// The text a date converts to: the short date and the long time (day zero
// shows the time alone, a midnight the date alone).
std::u16string formatDate(double serial, const LocaleInfo& locale);
// A date read in the locale's day and month order, with its month and day
// names; nullopt when the text is no date.
std::optional<double> parseDate(std::u16string_view text, const LocaleInfo& locale);

}  // namespace automation
