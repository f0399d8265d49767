// The date and time functions of the built-in library. Dates are Variant
// serials (days since 30 December 1899; before it the fraction still counts
// forward from midnight); arithmetic runs on a linear count of seconds so that
// adding and differencing behave the same on both sides of that day.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>

#include "BuiltinArgs.h"
#include "BuiltinDates.h"
#include "Builtins.h"
#include "Runtime.h"
#include "automation/VariantConvert.h"
#include "automation/VariantDate.h"
#include "automation/VariantLocale.h"

namespace vbscript {

using automation::DateParts;
using automation::Variant;
using builtin::arg;
using builtin::given;
using builtin::invalidCall;
using builtin::longArg;

namespace builtin {

// Counts whole civil days and ignores the time in p, so two moments of one date give the same
// number.
long dayNumber(const DateParts& p) { return automation::daysFromCivil(p.year, p.month, p.day); }

// Goes through the calendar parts because a serial before 30 December 1899 is not linear: -1.25 is
// 29 December 06:00, where plain multiplication by 86400 would land on 28 December 18:00.
int64_t linearSeconds(double serial) {
  DateParts p = automation::dateParts(serial);
  return static_cast<int64_t>(dayNumber(p)) * 86400 + p.hour * 3600 + p.minute * 60 + p.second;
}

// The inverse of linearSeconds. A count that dateSerial cannot turn into a date raises an invalid
// call, so callers may pass sums that run past the range of dates.
double serialFromLinear(int64_t seconds) {
  int64_t days = seconds / 86400, rest = seconds % 86400;
  // C++ division truncates toward zero, so a negative count borrows a day: -1 gives days 0 and
  // rest -1, which become day -1 and 86399, that is 23:59:59.
  if (rest < 0) {
    rest += 86400;
    --days;
  }
  int y, m, d;
  automation::civilFromDays(static_cast<long>(days), y, m, d);
  DateParts p{y, m, d, static_cast<int>(rest / 3600), static_cast<int>(rest / 60 % 60), static_cast<int>(rest % 60)};
  auto s = automation::dateSerial(p);
  if (!s) invalidCall();
  return *s;
}

// Position of the date, 1 to 7, in a week that starts on firstDay (1 = Sunday). firstDay must
// already lie in 1 to 7; firstDayArg resolves the 0 a script may pass.
int weekdayOf(const DateParts& p, int firstDay) {
  // Day number 0 of the civil count falls on a Saturday relative to the epoch day
  long days = dayNumber(p) - automation::daysFromCivil(1899, 12, 31);  // 31 December 1899 was a Sunday
  // Days before that Sunday leave a negative remainder; the second modulo lifts it, so -1 becomes
  // 6, a Saturday.
  int sundayBased = static_cast<int>(((days % 7) + 7) % 7);            // 0 = Sunday
  // With weeks starting on Monday (firstDay 2), a Wednesday gives (3 - 1 + 14) % 7 + 1 = 3. The 14
  // keeps the dividend positive for a late firstDay.
  return (sundayBased - (firstDay - 1) + 14) % 7 + 1;
}

// Reads an optional first-day argument: Sunday when omitted, an invalid call outside 0 to 7.
int firstDayArg(std::span<automation::Variant> args, std::size_t i) {
  int32_t d = longArg(args, i, 1);
  if (d < 0 || d > 7) invalidCall();
  // vbUseSystemDayOfWeek: the locale's first day of the week.
  return d == 0 ? automation::currentLocale().firstDayOfWeek : d;
}

// Numbers calendar weeks from the one holding 1 January, then shifts the count by the firstWeek
// rule: 1 takes that week as week 1, 2 wants at least four of its days in the new year, 3 wants
// all seven. firstWeek must be 1 to 3, since datePart maps 0 beforehand.
int weekOfYear(const DateParts& p, int firstDay, int firstWeek) {
  DateParts jan1{p.year, 1, 1, 0, 0, 0};
  int lead = weekdayOf(jan1, firstDay) - 1;  // days of the first calendar week before 1 January
  long dayOfYear = dayNumber(p) - dayNumber(jan1);
  // Adding lead aligns the division with the week boundary. 1 January 2024 is a Monday, so with
  // Sunday weeks lead is 1: 6 January gives (5 + 1) / 7 + 1 = 1 and 7 January gives (6 + 1) / 7 +
  // 1 = 2.
  int week = static_cast<int>((dayOfYear + lead) / 7) + 1;
  bool firstCounts = firstWeek == 1 || (firstWeek == 2 && lead <= 3) || (firstWeek == 3 && lead == 0);
  if (!firstCounts) {
    --week;
    // Week 0 lies before the first counted week, so the date takes the number of the previous
    // year's last week. 1 January 2021, a Friday, under Monday weeks and rule 2 has lead 4 and
    // ends up with week 53 of 2020. The recursion goes one level deep, as 31 December is far past
    // week 0.
    if (week == 0) {
      DateParts dec31{p.year - 1, 12, 31, 0, 0, 0};
      return weekOfYear(dec31, firstDay, firstWeek);
    }
  }
  if (firstWeek == 2 && p.month == 12) {
    // The last days of December belong to week 1 of the next year when it starts with four days.
    DateParts next{p.year + 1, 1, 1, 0, 0, 0};
    int nextLead = weekdayOf(next, firstDay) - 1;
    // 1 January 2025 is a Wednesday, so with Monday weeks nextLead is 2 and 30 and 31 December
    // 2024 return 1. Under the other two rules such days keep the old year's count.
    if (nextLead <= 3 && dayNumber(p) >= dayNumber(next) - nextLead) return 1;
  }
  return week;
}

}  // namespace builtin

namespace {

using builtin::linearSeconds;
using builtin::serialFromLinear;

using automation::LocaleInfo;

// The date argument, or nullopt for Null.
std::optional<DateParts> partsArg(BuiltinContext&, std::span<Variant> args, std::size_t i) {
  if (arg(args, i).isNull()) return std::nullopt;
  return automation::dateParts(automation::toDate(arg(args, i)));
}

// One body serves Year, Month, Day, Hour, Minute and Second; the member pointer picks the part,
// and Null passes through as Null.
template <int DateParts::*Field>
void field(BuiltinContext& context, std::span<Variant> args, Variant& result) {
  auto p = partsArg(context, args, 0);
  result = p ? Variant::integer(static_cast<int16_t>((*p).*Field)) : Variant::null();
}

// The first-day argument is checked before the date, so a bad one raises even when the date is
// Null.
void weekday(BuiltinContext& context, std::span<Variant> args, Variant& result) {
  int first = builtin::firstDayArg(args, 1);
  auto p = partsArg(context, args, 0);
  result = p ? Variant::integer(static_cast<int16_t>(builtin::weekdayOf(*p, first))) : Variant::null();
}

void today(BuiltinContext&, std::span<Variant>, Variant& result) {
  result = Variant::date(std::floor(automation::nowSerial()));
}

void timeNow(BuiltinContext&, std::span<Variant>, Variant& result) {
  double n = automation::nowSerial();
  // Keeping just the fraction puts the value on day 0, which is how a time without a date is held.
  result = Variant::date(n - std::floor(n));
}

void now(BuiltinContext&, std::span<Variant>, Variant& result) { result = Variant::date(automation::nowSerial()); }

// Seconds since local midnight, to the hundredth.
void timer(BuiltinContext&, std::span<Variant>, Variant& result) {
  auto now = std::chrono::system_clock::now();
  std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm tm{};
  localtime_r(&t, &tm);
  auto sinceSecond = now - std::chrono::system_clock::from_time_t(t);
  double fraction = std::chrono::duration<double>(sinceSecond).count();
  // to_time_t may round instead of truncating, which would put t after now and make the difference
  // negative.
  if (fraction < 0 || fraction >= 1) fraction = 0;
  // tm_sec can be 60 in a leap second; capping it keeps the count below 86400.
  double secs = tm.tm_hour * 3600.0 + tm.tm_min * 60.0 + std::min(tm.tm_sec, 59) + fraction;
  // Rounds down, so the value does not run ahead of the clock: 3.149 becomes 3.14.
  result = Variant::single(static_cast<float>(std::floor(secs * 100.0) / 100.0));
}

// Two-digit years as dates read them: 0-29 are 2000-2029, 30-99 are 1930-1999.
int32_t fullYear(int32_t y) {
  if (y >= 0 && y < 30) return y + 2000;
  if (y >= 30 && y < 100) return y + 1900;
  return y;
}

// Months and days outside their usual range carry over: month 13 is January of the next year and
// day 0 the last day of the month before. Only the year goes through the two-digit rule, and it
// does so before any carrying.
void dateSerialOf(BuiltinContext&, std::span<Variant> args, Variant& result) {
  int64_t y = fullYear(automation::toInteger(arg(args, 0)));
  int64_t m = automation::toInteger(arg(args, 1));
  int64_t d = automation::toInteger(arg(args, 2));
  int64_t months = y * 12 + (m - 1);
  // Floor division, so that month stays within 1 to 12 for a negative count too: -1 gives year -1
  // and month 12.
  int64_t year = months >= 0 ? months / 12 : (months - 11) / 12;
  int month = static_cast<int>(months - year * 12) + 1;
  // A coarse bound, one year wider than the range at each end, because the day may still bring the
  // date back: year 10000, month 1, day 0 is 31 December 9999. serialFromLinear makes the final
  // decision.
  if (year < 99 || year > 10000) invalidCall();
  int64_t days = automation::daysFromCivil(static_cast<int>(year), month, 1) + (d - 1);
  result = Variant::date(serialFromLinear(days * 86400));
}

// Sums the three parts as signed seconds, so each may be negative or oversized: 12, -15, 0 gives
// 43200 - 900 = 42300, or 11:45.
void timeSerialOf(BuiltinContext&, std::span<Variant> args, Variant& result) {
  int64_t total = int64_t{automation::toInteger(arg(args, 0))} * 3600 +
                  int64_t{automation::toInteger(arg(args, 1))} * 60 + automation::toInteger(arg(args, 2));
  // Counting from 30 December 1899, serial day 0, makes totals within one day come out as a pure
  // time.
  int64_t epoch = int64_t{automation::daysFromCivil(1899, 12, 30)} * 86400;
  result = Variant::date(serialFromLinear(epoch + total));
}

void dateValue(BuiltinContext&, std::span<Variant> args, Variant& result) {
  if (arg(args, 0).isNull()) throw automation::AutomationError(automation::err::InvalidUseOfNull);
  double s = automation::toDate(arg(args, 0));
  // Truncation, not floor: the time of a negative serial counts away from zero, so -1.25 belongs
  // to day -1, while floor would give -2.
  result = Variant::date(std::trunc(s));
}

void timeValue(BuiltinContext&, std::span<Variant> args, Variant& result) {
  if (arg(args, 0).isNull()) {
    result = Variant::null();
    return;
  }
  double s = automation::toDate(arg(args, 0));
  // The absolute value turns the fraction of a negative serial into a time: -1.25 gives 0.25, or
  // 06:00.
  result = Variant::date(std::fabs(s - std::trunc(s)));
}

// The meaning of some units depends on the caller. DayOfYear and Weekday both add single days in
// dateAdd; in dateDiff Weekday counts spans of seven days, and in datePart it is the position in
// the week.
enum class Interval { Year, Quarter, Month, DayOfYear, Day, Weekday, Week, Hour, Minute, Second };

// Ignores case but otherwise needs an exact match; minutes are "n" because "m" is taken by months.
Interval intervalArg(std::span<Variant> args) {
  std::u16string i = automation::lowerCase(automation::toString(arg(args, 0)).view());
  if (i == u"yyyy") return Interval::Year;
  if (i == u"q") return Interval::Quarter;
  if (i == u"m") return Interval::Month;
  if (i == u"y") return Interval::DayOfYear;
  if (i == u"d") return Interval::Day;
  if (i == u"w") return Interval::Weekday;
  if (i == u"ww") return Interval::Week;
  if (i == u"h") return Interval::Hour;
  if (i == u"n") return Interval::Minute;
  if (i == u"s") return Interval::Second;
  invalidCall();
}

// Works on a month index, year * 12 + month - 1, and leaves the time of day alone. The index must
// fall within years 100 to 9999.
double addMonths(double serial, int64_t months) {
  DateParts p = automation::dateParts(serial);
  int64_t total = int64_t{p.year} * 12 + (p.month - 1) + months;
  if (total < 100 * 12 || total > 9999 * 12 + 11) invalidCall();
  p.year = static_cast<int>(total / 12);
  p.month = static_cast<int>(total % 12) + 1;
  // Clamps to the length of the target month: 31 January 2024 plus one month is 29 February, not a
  // day in March.
  p.day = std::min(p.day, automation::daysInMonth(p.year, p.month));
  auto s = automation::dateSerial(p);
  if (!s) invalidCall();
  return *s;
}

void dateAdd(BuiltinContext&, std::span<Variant> args, Variant& result) {
  Interval interval = intervalArg(args);
  double n = automation::toDouble(arg(args, 1));
  if (arg(args, 2).isNull()) {
    result = Variant::null();
    return;
  }
  double serial = automation::toDate(arg(args, 2));
  // Written as a negation so that NaN fails too. The bound also keeps the cast below and k * 12
  // inside 64 bits.
  if (!(std::fabs(n) < 1e12)) invalidCall();
  // Fractions of a unit are dropped toward zero: 1.9 adds 1 and -1.9 adds -1.
  int64_t k = static_cast<int64_t>(std::trunc(n));
  switch (interval) {
    case Interval::Year: result = Variant::date(addMonths(serial, k * 12)); return;
    case Interval::Quarter: result = Variant::date(addMonths(serial, k * 3)); return;
    case Interval::Month: result = Variant::date(addMonths(serial, k)); return;
    default: break;
  }
  int64_t unit = interval == Interval::Week     ? 7 * 86400
                 : interval == Interval::Hour   ? 3600
                 : interval == Interval::Minute ? 60
                 : interval == Interval::Second ? 1
                                                : 86400;
  // Limits the shift to four million days whatever the unit, more than the span of years 100 to
  // 9999, so k * unit cannot overflow and no reachable date is refused.
  if (std::llabs(k) > int64_t{4000000} * 86400 / unit) invalidCall();
  result = Variant::date(serialFromLinear(linearSeconds(serial) + k * unit));
}

// Rounds toward minus infinity. Truncation would put seconds -1 and 1 both in minute 0 and lose
// the boundary between them; here -1 falls in minute -1.
int64_t floorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Most units count the boundaries crossed, not the time elapsed: 31 December to 1 January is one
// year, one quarter and one month. The sign is negative when the second date is the earlier one.
void dateDiff(BuiltinContext&, std::span<Variant> args, Variant& result) {
  Interval interval = intervalArg(args);
  int first = builtin::firstDayArg(args, 3);
  if (arg(args, 1).isNull() || arg(args, 2).isNull()) {
    result = Variant::null();
    return;
  }
  double a = automation::toDate(arg(args, 1)), b = automation::toDate(arg(args, 2));
  DateParts pa = automation::dateParts(a), pb = automation::dateParts(b);
  int64_t sa = linearSeconds(a), sb = linearSeconds(b);
  int64_t da = builtin::dayNumber(pa), db = builtin::dayNumber(pb);
  int64_t r = 0;
  switch (interval) {
    case Interval::Year: r = pb.year - pa.year; break;
    case Interval::Quarter: r = (pb.year * 4 + (pb.month - 1) / 3) - (pa.year * 4 + (pa.month - 1) / 3); break;
    case Interval::Month: r = (pb.year * 12 + pb.month) - (pa.year * 12 + pa.month); break;
    case Interval::DayOfYear:
    case Interval::Day: r = db - da; break;
    // Whole spans of seven days, truncated toward zero: 13 days give 1.
    case Interval::Weekday: r = (db - da) / 7; break;
    case Interval::Week:
      // Moves both dates back to the start of their week before subtracting, so the division is
      // exact. From a Saturday to the next day, with Sunday weeks, the starts are 7 days apart and
      // the result is 1.
      r = ((db - (builtin::weekdayOf(pb, first) - 1)) - (da - (builtin::weekdayOf(pa, first) - 1))) / 7;
      break;
    case Interval::Hour: r = floorDiv(sb, 3600) - floorDiv(sa, 3600); break;
    case Interval::Minute: r = floorDiv(sb, 60) - floorDiv(sa, 60); break;
    case Interval::Second: r = sb - sa; break;
  }
  result = Variant(static_cast<int32_t>(r));
}

void datePart(BuiltinContext& context, std::span<Variant> args, Variant& result) {
  Interval interval = intervalArg(args);
  int first = builtin::firstDayArg(args, 2);
  int32_t firstWeek = longArg(args, 3, 1);
  if (firstWeek < 0 || firstWeek > 3) invalidCall();
  // 0 falls back to rule 1, the week that holds 1 January.
  if (firstWeek == 0) firstWeek = 1;
  auto op = partsArg(context, args, 1);
  if (!op) {
    result = Variant::null();
    return;
  }
  const DateParts& p = *op;
  int r = 0;
  switch (interval) {
    case Interval::Year: r = p.year; break;
    case Interval::Quarter: r = (p.month - 1) / 3 + 1; break;
    case Interval::Month: r = p.month; break;
    case Interval::DayOfYear:
      r = static_cast<int>(builtin::dayNumber(p) - automation::daysFromCivil(p.year, 1, 1)) + 1;
      break;
    case Interval::Day: r = p.day; break;
    case Interval::Weekday: r = builtin::weekdayOf(p, first); break;
    case Interval::Week: r = builtin::weekOfYear(p, first, firstWeek); break;
    case Interval::Hour: r = p.hour; break;
    case Interval::Minute: r = p.minute; break;
    case Interval::Second: r = p.second; break;
  }
  result = Variant::integer(static_cast<int16_t>(r));
}

void monthName(BuiltinContext&, std::span<Variant> args, Variant& result) {
  int32_t m = automation::toLong(arg(args, 0));
  if (m < 1 || m > 12) invalidCall();
  bool abbreviate = given(args, 1) && automation::toBool(arg(args, 1));
  const LocaleInfo& locale = automation::currentLocale();
  std::size_t i = static_cast<std::size_t>(m - 1);
  result = Variant(abbreviate ? locale.monthsShort[i] : locale.months[i]);
}

void weekdayName(BuiltinContext&, std::span<Variant> args, Variant& result) {
  int32_t d = automation::toLong(arg(args, 0));
  bool abbreviate = given(args, 1) && automation::toBool(arg(args, 1));
  int first = builtin::firstDayArg(args, 2);
  if (d < 1 || d > 7) invalidCall();
  const LocaleInfo& locale = automation::currentLocale();
  // The day tables start with Sunday, while d counts from first: day 1 of a Monday week gives (1 -
  // 1 + 2 - 1) % 7 = 1, Monday.
  std::size_t i = static_cast<std::size_t>((d - 1 + first - 1) % 7);
  result = Variant(abbreviate ? locale.daysShort[i] : locale.days[i]);
}

// Accepts date values and strings that parse under the current locale. A plain number is not a
// date here, although other functions convert one.
void isDate(BuiltinContext&, std::span<Variant> args, Variant& result) {
  const Variant& v = arg(args, 0);
  bool yes = v.vt() == automation::vtDate ||
             (v.isString() && automation::parseDate(v.stringView(), automation::currentLocale()).has_value());
  result = Variant(yes);
}

// Each row holds the script name, the fewest and the most arguments, and the handler.
constexpr BuiltinFunction kDates[] = {
    {u"Date", 0, 0, today},
    {u"Time", 0, 0, timeNow},
    {u"Now", 0, 0, now},
    {u"Timer", 0, 0, timer},
    {u"Year", 1, 1, field<&DateParts::year>},
    {u"Month", 1, 1, field<&DateParts::month>},
    {u"Day", 1, 1, field<&DateParts::day>},
    {u"Hour", 1, 1, field<&DateParts::hour>},
    {u"Minute", 1, 1, field<&DateParts::minute>},
    {u"Second", 1, 1, field<&DateParts::second>},
    {u"Weekday", 1, 2, weekday},
    {u"DateSerial", 3, 3, dateSerialOf},
    {u"TimeSerial", 3, 3, timeSerialOf},
    {u"DateValue", 1, 1, dateValue},
    {u"TimeValue", 1, 1, timeValue},
    {u"DateAdd", 3, 3, dateAdd},
    {u"DateDiff", 3, 5, dateDiff},
    {u"DatePart", 2, 4, datePart},
    {u"MonthName", 1, 2, monthName},
    {u"WeekdayName", 1, 3, weekdayName},
    {u"IsDate", 1, 1, isDate},
};

}  // namespace

std::span<const BuiltinFunction> dateFunctions() { return kDates; }

}  // namespace vbscript
