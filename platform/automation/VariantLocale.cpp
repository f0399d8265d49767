// Dates and the current locale of each thread: formatting by the patterns of a
// locale, and reading its texts by bringing them to the United States forms
// the date reader knows (month and day names in English, the month first).
#include "VariantLocale.h"

#include <algorithm>

#include "VString.h"
#include "VariantConvert.h"
#include "VariantDate.h"

namespace automation {

namespace {

// What each thread converts by: where the running script keeps its locale, or
// null for United States English.
thread_local const LocaleInfo* const* tLocaleSource = nullptr;

}  // namespace

const LocaleInfo& currentLocale() noexcept {
  const LocaleInfo* const* source = tLocaleSource;
  return source && *source ? **source : usEnglish();
}

LocaleScope::LocaleScope(const LocaleInfo* const* source) noexcept : previous_(tLocaleSource) {
  tLocaleSource = source;
}

LocaleScope::~LocaleScope() { tLocaleSource = previous_; }

namespace {

void appendPadded(std::u16string& out, int value, std::size_t width) {
  std::u16string digits = formatInteger(value);
  if (digits.size() < width) out.append(width - digits.size(), u'0');
  out += digits;
}

int dayOfWeek(const DateParts& p) {
  long days = daysFromCivil(p.year, p.month, p.day) - daysFromCivil(1899, 12, 31);
  return static_cast<int>(((days % 7) + 7) % 7);  // 31 December 1899 was a Sunday
}

void appendField(std::u16string& out, char16_t letter, std::size_t n, const DateParts& p, const LocaleInfo& locale) {
  switch (letter) {
    case u'd':
      if (n >= 4)
        out += locale.days[static_cast<std::size_t>(dayOfWeek(p))];
      else if (n == 3)
        out += locale.daysShort[static_cast<std::size_t>(dayOfWeek(p))];
      else
        appendPadded(out, p.day, n);
      break;
    case u'M':
      if (n >= 4)
        out += locale.months[static_cast<std::size_t>(p.month - 1)];
      else if (n == 3)
        out += locale.monthsShort[static_cast<std::size_t>(p.month - 1)];
      else
        appendPadded(out, p.month, n);
      break;
    case u'y':
      if (n <= 2)
        appendPadded(out, p.year % 100, n);
      else
        appendPadded(out, p.year, 4);
      break;
    case u'h': appendPadded(out, p.hour % 12 == 0 ? 12 : p.hour % 12, std::min<std::size_t>(n, 2)); break;
    case u'H': appendPadded(out, p.hour, std::min<std::size_t>(n, 2)); break;
    case u'm': appendPadded(out, p.minute, std::min<std::size_t>(n, 2)); break;
    case u's': appendPadded(out, p.second, std::min<std::size_t>(n, 2)); break;
    default: {  // t: the designator, or its first letter
      std::u16string_view d = p.hour < 12 ? locale.am : locale.pm;
      out += n == 1 ? d.substr(0, 1) : d;
    }
  }
}

bool isPatternLetter(char16_t c) {
  return c == u'd' || c == u'M' || c == u'y' || c == u'h' || c == u'H' || c == u'm' || c == u's' || c == u't';
}

}  // namespace

std::u16string formatDatePattern(double serial, std::u16string_view pattern, const LocaleInfo& locale) {
  DateParts p = dateParts(serial);
  std::u16string out;
  for (std::size_t i = 0; i < pattern.size();) {
    char16_t c = pattern[i];
    if (c == u'\'') {
      std::size_t end = pattern.find(u'\'', i + 1);
      if (end == std::u16string_view::npos) end = pattern.size();
      out += pattern.substr(i + 1, end - i - 1);
      i = end + 1;
    } else if (isPatternLetter(c)) {
      std::size_t n = 1;
      while (i + n < pattern.size() && pattern[i + n] == c) ++n;
      appendField(out, c, n, p, locale);
      i += n;
    } else {
      out += c;
      ++i;
    }
  }
  // A designator-free 12-hour locale would leave a trailing blank after the time.
  while (!out.empty() && out.back() == u' ') out.pop_back();
  return out;
}

std::u16string formatDate(double serial, const LocaleInfo& locale) {
  // The default keeps the date writer's own forms exactly.
  if (&locale == &usEnglish()) return formatDate(serial);
  DateParts p = dateParts(serial);
  bool hasTime = p.hour || p.minute || p.second;
  bool dayZero = p.year == 1899 && p.month == 12 && p.day == 30;
  std::u16string out;
  if (!dayZero) out = formatDatePattern(serial, locale.shortDate, locale);
  // Day zero shows as a time, midnight included.
  if (hasTime || dayZero) {
    if (!out.empty()) out += u' ';
    out += formatDatePattern(serial, locale.longTime, locale);
  }
  return out;
}

namespace {

bool isLetter(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7);
}

std::u16string_view withoutDot(std::u16string_view name) {
  return !name.empty() && name.back() == u'.' ? name.substr(0, name.size() - 1) : name;
}

// The English word for a month or day name of the locale, "" for a word of the
// long date pattern's own text ("de"), or the word itself.
std::u16string_view englishWord(std::u16string_view w, const LocaleInfo& locale) {
  const LocaleInfo& en = usEnglish();
  for (std::size_t i = 0; i < 12; ++i) {
    if (equalsNoCase(w, locale.months[i])) return en.months[i];
  }
  for (std::size_t i = 0; i < 7; ++i) {
    if (equalsNoCase(w, locale.days[i])) return en.days[i];
  }
  for (std::size_t i = 0; i < 12; ++i) {
    if (equalsNoCase(w, withoutDot(locale.monthsShort[i]))) return en.months[i];
  }
  for (std::size_t i = 0; i < 7; ++i) {
    if (equalsNoCase(w, withoutDot(locale.daysShort[i]))) return en.days[i];
  }
  std::u16string_view pattern = locale.longDate;
  for (std::size_t q = pattern.find(u'\''); q != std::u16string_view::npos; q = pattern.find(u'\'', q + 1)) {
    std::size_t end = pattern.find(u'\'', q + 1);
    if (end == std::u16string_view::npos) break;
    std::u16string_view literal = pattern.substr(q + 1, end - q - 1);
    while (!literal.empty() && literal.front() == u' ') literal.remove_prefix(1);
    while (!literal.empty() && literal.back() == u' ') literal.remove_suffix(1);
    if (equalsNoCase(w, literal)) return {};
    q = end;
  }
  return w;
}

void replaceNoCase(std::u16string& text, std::u16string_view what, std::u16string_view with) {
  if (what.empty()) return;
  for (std::size_t i = 0; i + what.size() <= text.size(); ++i) {
    if (equalsNoCase(std::u16string_view(text).substr(i, what.size()), what)) {
      text.replace(i, what.size(), with);
      i += with.size() - 1;
    }
  }
}

std::u16string englishWords(std::u16string_view text, const LocaleInfo& locale) {
  std::u16string in(text);
  if (locale.am != u"AM") replaceNoCase(in, locale.am, u" AM ");
  if (locale.pm != u"PM") replaceNoCase(in, locale.pm, u" PM ");
  std::u16string out;
  for (std::size_t i = 0; i < in.size();) {
    if (!isLetter(in[i])) {
      out += in[i++];
      continue;
    }
    std::size_t b = i;
    while (i < in.size() && isLetter(in[i])) ++i;
    out += englishWord(std::u16string_view(in).substr(b, i - b), locale);
  }
  return out;
}

bool isAsciiDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Day-first dates ("25/12/2026", "25.12") become month-first: the first two
// numbers of the date, away from any time, change places.
void monthFirst(std::u16string& text) {
  for (std::size_t i = 0; i < text.size();) {
    if (!isAsciiDigit(text[i])) {
      ++i;
      continue;
    }
    std::size_t b = i;
    while (i < text.size() && isAsciiDigit(text[i])) ++i;
    bool timeField = (b > 0 && text[b - 1] == u':') || (i < text.size() && text[i] == u':');
    if (timeField) continue;
    if (i - b > 2 || i + 1 >= text.size()) return;
    char16_t sep = text[i];
    if ((sep != u'/' && sep != u'-' && sep != u'.') || !isAsciiDigit(text[i + 1])) return;
    std::size_t b2 = i + 1, e2 = b2;
    while (e2 < text.size() && isAsciiDigit(text[e2])) ++e2;
    if (e2 - b2 > 2 || (e2 < text.size() && text[e2] == u':')) return;
    std::u16string day = text.substr(b, i - b), month = text.substr(b2, e2 - b2);
    text.replace(b, e2 - b, month + sep + day);
    return;
  }
}

}  // namespace

std::optional<double> parseDate(std::u16string_view text, const LocaleInfo& locale) {
  std::u16string us = &locale == &usEnglish() ? std::u16string(text) : englishWords(text, locale);
  if (!locale.shortDate.empty() && locale.shortDate[0] == u'd') monthFirst(us);
  return parseDate(us);
}

}  // namespace automation
