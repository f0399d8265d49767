#include "VariantDate.h"

#include <cmath>
#include <ctime>
#include <vector>

#include "VString.h"

namespace automation {

namespace {

// Day number of 30 December 1899 in the civil day count below.
const long kEpoch = daysFromCivil(1899, 12, 30);

bool isLeap(int y) noexcept { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int currentYear() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  if (std::tm* p = std::localtime(&t)) tm = *p;
  return tm.tm_year + 1900;
}

}  // namespace

long daysFromCivil(int y, int m, int d) noexcept {
  y -= m <= 2;
  const long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long>(doe);
}

void civilFromDays(long z, int& y, int& m, int& d) noexcept {
  const long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(static_cast<long>(yoe) + era * 400 + (m <= 2));
}

int daysInMonth(int year, int month) noexcept {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && isLeap(year) ? 29 : kDays[month - 1];
}

bool validDateSerial(double serial) noexcept {
  return std::isfinite(serial) && serial >= kMinDate - 0.99999 && serial <= kMaxDate + 1e-9;
}

DateParts dateParts(double serial) noexcept {
  // A serial from outside the date range (a host's value) shows as the nearest date.
  if (!(serial >= kMinDate - 0.99999)) serial = kMinDate;
  if (!(serial <= kMaxDate)) serial = kMaxDate;
  double dayPart = std::trunc(serial);
  double frac = std::fabs(serial - dayPart);
  long seconds = std::lround(frac * 86400.0);
  long day = static_cast<long>(dayPart);
  if (seconds >= 86400) {
    seconds -= 86400;
    day += serial < 0 ? -1 : 1;
  }
  DateParts p;
  civilFromDays(day + kEpoch, p.year, p.month, p.day);
  p.hour = static_cast<int>(seconds / 3600);
  p.minute = static_cast<int>(seconds / 60 % 60);
  p.second = static_cast<int>(seconds % 60);
  return p;
}

std::optional<double> dateSerial(const DateParts& p) {
  if (p.year < 100 || p.year > 9999 || p.month < 1 || p.month > 12 || p.day < 1 ||
      p.day > daysInMonth(p.year, p.month) || p.hour < 0 || p.hour > 23 || p.minute < 0 || p.minute > 59 ||
      p.second < 0 || p.second > 59) {
    return std::nullopt;
  }
  double day = static_cast<double>(daysFromCivil(p.year, p.month, p.day) - kEpoch);
  double time = (p.hour * 3600.0 + p.minute * 60.0 + p.second) / 86400.0;
  return day < 0 ? day - time : day + time;
}

namespace {

void appendNumber(std::u16string& out, long v, int width) {
  std::u16string digits;
  do {
    digits.insert(digits.begin(), static_cast<char16_t>(u'0' + v % 10));
    v /= 10;
  } while (v > 0);
  while (static_cast<int>(digits.size()) < width) digits.insert(digits.begin(), u'0');
  out += digits;
}

void appendTime(std::u16string& out, const DateParts& p) {
  int h12 = p.hour % 12 == 0 ? 12 : p.hour % 12;
  appendNumber(out, h12, 1);
  out += u':';
  appendNumber(out, p.minute, 2);
  out += u':';
  appendNumber(out, p.second, 2);
  out += p.hour < 12 ? u" AM" : u" PM";
}

}  // namespace

std::u16string formatDate(double serial) {
  DateParts p = dateParts(serial);
  bool hasTime = p.hour || p.minute || p.second;
  bool dayZero = p.year == 1899 && p.month == 12 && p.day == 30;
  std::u16string out;
  if (!dayZero) {
    appendNumber(out, p.month, 1);
    out += u'/';
    appendNumber(out, p.day, 1);
    out += u'/';
    appendNumber(out, p.year, 4);
  }
  // Day zero shows as a time, midnight included.
  if (hasTime || dayZero) {
    if (!out.empty()) out += u' ';
    appendTime(out, p);
  }
  return out;
}

namespace {

struct DateToken {
  enum Kind { Number, Month, AmPm, Colon, Separator } kind;
  long value = 0;
  int digits = 0;
};

constexpr std::u16string_view kMonths[] = {u"january", u"february", u"march",     u"april",   u"may",      u"june",
                                           u"july",    u"august",   u"september", u"october", u"november", u"december"};
constexpr std::u16string_view kWeekdays[] = {u"sunday",   u"monday", u"tuesday", u"wednesday",
                                             u"thursday", u"friday", u"saturday"};

// A month (1-12) for a full name or an abbreviation of at least three letters.
int monthOfWord(std::u16string_view w) {
  if (w.size() < 3) return 0;
  for (int i = 0; i < 12; ++i) {
    if (w.size() <= kMonths[i].size() && kMonths[i].substr(0, w.size()) == w) return i + 1;
  }
  return 0;
}

bool isWeekday(std::u16string_view w) {
  if (w.size() < 3) return false;
  for (auto d : kWeekdays) {
    if (w.size() <= d.size() && d.substr(0, w.size()) == w) return true;
  }
  return false;
}

bool tokenize(std::u16string_view text, std::vector<DateToken>& out) {
  std::size_t i = 0;
  while (i < text.size()) {
    char16_t c = text[i];
    if (c >= u'0' && c <= u'9') {
      long v = 0;
      int n = 0;
      while (i < text.size() && text[i] >= u'0' && text[i] <= u'9') {
        if (n < 9) v = v * 10 + (text[i] - u'0');
        ++n;
        ++i;
      }
      if (n > 9) return false;
      out.push_back({DateToken::Number, v, n});
    } else if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')) {
      std::u16string w;
      while (i < text.size() && ((text[i] >= u'a' && text[i] <= u'z') || (text[i] >= u'A' && text[i] <= u'Z'))) {
        w += foldCase(text[i]);
        ++i;
      }
      if (i < text.size() && text[i] == u'.') ++i;  // "Jan." and "a.m."
      if (w == u"am" || w == u"a") {
        out.push_back({DateToken::AmPm, 0, 0});
      } else if (w == u"pm" || w == u"p") {
        out.push_back({DateToken::AmPm, 1, 0});
      } else if (int m = monthOfWord(w)) {
        out.push_back({DateToken::Month, m, 0});
      } else if (!isWeekday(w)) {
        return false;
      }
    } else if (c == u':') {
      out.push_back({DateToken::Colon, 0, 0});
      ++i;
    } else if (c == u'/' || c == u'-' || c == u'.' || c == u',') {
      out.push_back({DateToken::Separator, c, 0});
      ++i;
    } else if (c == u' ' || c == u'\t') {
      ++i;
    } else {
      return false;
    }
  }
  return true;
}

int expandYear(const DateToken& t) {
  if (t.digits <= 2) return t.value < 30 ? 2000 + static_cast<int>(t.value) : 1900 + static_cast<int>(t.value);
  return static_cast<int>(t.value);
}

bool isYearLike(const DateToken& t) { return t.digits >= 3 || t.value > 31; }

// Reads the time tokens (h[:m[:s]] [AM|PM]) starting at i; marks them used.
bool readTime(const std::vector<DateToken>& t, std::size_t start, std::vector<bool>& used, DateParts& p, bool& found) {
  for (std::size_t i = start; i < t.size(); ++i) {
    if (t[i].kind != DateToken::Number) continue;
    bool colon = i + 1 < t.size() && t[i + 1].kind == DateToken::Colon;
    bool ampm = i + 1 < t.size() && t[i + 1].kind == DateToken::AmPm;
    if (!colon && !ampm) continue;
    long parts[3] = {t[i].value, 0, 0};
    used[i] = true;
    std::size_t j = i + 1;
    int n = 1;
    while (n < 3 && j + 1 < t.size() && t[j].kind == DateToken::Colon && t[j + 1].kind == DateToken::Number) {
      used[j] = used[j + 1] = true;
      parts[n++] = t[j + 1].value;
      j += 2;
    }
    if (j < t.size() && t[j].kind == DateToken::Colon) used[j++] = true;
    // A fraction of a second ("10:30:15.25") is dropped.
    if (n == 3 && j + 1 < t.size() && t[j].kind == DateToken::Separator && t[j].value == u'.' &&
        t[j + 1].kind == DateToken::Number) {
      used[j] = used[j + 1] = true;
      j += 2;
    }
    long hour = parts[0];
    if (j < t.size() && t[j].kind == DateToken::AmPm) {
      used[j] = true;
      if (hour < 1 || hour > 12) return false;
      hour = hour % 12 + (t[j].value ? 12 : 0);
    }
    if (hour > 23 || parts[1] > 59 || parts[2] > 59) return false;
    p.hour = static_cast<int>(hour);
    p.minute = static_cast<int>(parts[1]);
    p.second = static_cast<int>(parts[2]);
    found = true;
    return true;
  }
  return true;
}

bool readDate(const std::vector<DateToken>& t, const std::vector<bool>& used, DateParts& p, bool& found) {
  std::vector<DateToken> nums;
  int month = 0;
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (used[i]) continue;
    if (t[i].kind == DateToken::Number)
      nums.push_back(t[i]);
    else if (t[i].kind == DateToken::Month) {
      if (month) return false;
      month = static_cast<int>(t[i].value);
    } else if (t[i].kind != DateToken::Separator) {
      return false;
    }
  }
  if (nums.empty() && !month) return true;
  found = true;
  int y = 0, m = 0, d = 0;
  if (month) {
    m = month;
    if (nums.size() == 2) {
      if (isYearLike(nums[0]) && !isYearLike(nums[1])) {
        y = expandYear(nums[0]);
        d = static_cast<int>(nums[1].value);
      } else {
        d = static_cast<int>(nums[0].value);
        y = expandYear(nums[1]);
      }
    } else if (nums.size() == 1) {
      if (isYearLike(nums[0])) {
        y = expandYear(nums[0]);
        d = 1;
      } else {
        d = static_cast<int>(nums[0].value);
        y = currentYear();
      }
    } else {
      return false;
    }
  } else if (nums.size() == 3) {
    if (nums[0].digits >= 3) {
      y = expandYear(nums[0]);
      m = static_cast<int>(nums[1].value);
      d = static_cast<int>(nums[2].value);
    } else {
      m = static_cast<int>(nums[0].value);
      d = static_cast<int>(nums[1].value);
      y = expandYear(nums[2]);
      if (m > 12 && d <= 12) std::swap(m, d);
    }
  } else if (nums.size() == 2) {
    if (isYearLike(nums[1])) {
      m = static_cast<int>(nums[0].value);
      d = 1;
      y = expandYear(nums[1]);
    } else if (isYearLike(nums[0])) {
      y = expandYear(nums[0]);
      m = static_cast<int>(nums[1].value);
      d = 1;
    } else {
      m = static_cast<int>(nums[0].value);
      d = static_cast<int>(nums[1].value);
      if (m > 12 && d <= 12) std::swap(m, d);
      y = currentYear();
    }
  } else {
    return false;
  }
  p.year = y;
  p.month = m;
  p.day = d;
  return true;
}

}  // namespace

std::optional<double> parseDate(std::u16string_view text) {
  std::vector<DateToken> tokens;
  if (!tokenize(text, tokens) || tokens.empty()) return std::nullopt;
  std::vector<bool> used(tokens.size(), false);
  DateParts p;
  bool hasTime = false;
  bool hasDate = false;
  if (!readTime(tokens, 0, used, p, hasTime)) return std::nullopt;
  DateParts dp;
  if (!readDate(tokens, used, dp, hasDate)) return std::nullopt;
  if (!hasTime && !hasDate) return std::nullopt;
  DateParts all = hasDate ? dp : DateParts{};
  all.hour = p.hour;
  all.minute = p.minute;
  all.second = p.second;
  if (!hasDate) {
    // A time alone lies on day zero.
    if (all.hour > 23) return std::nullopt;
    return (all.hour * 3600.0 + all.minute * 60.0 + all.second) / 86400.0;
  }
  return dateSerial(all);
}

double nowSerial() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  if (std::tm* p = std::localtime(&t)) tm = *p;
  DateParts parts{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec > 59 ? 59 : tm.tm_sec};
  return dateSerial(parts).value_or(0.0);
}

}  // namespace automation
