// Formatting and reading numbers and dates in a locale. Texts are brought to
// the United States forms the automation layer reads (and its texts to the
// locale's), so both read and write numbers and dates by one set of rules.
#include "Locale.h"

#include <cmath>

#include "AutomationError.h"
#include "ByteString.h"
#include "Dispatch.h"
#include "VariantConvert.h"
#include "VariantDate.h"
#include "VariantOps.h"

namespace vbscript {

using automation::Variant;
using automation::VString;

namespace {

// Pads with zeros on the left. A value with more digits than width is written whole: 5 at width 2
// is "05", 12 at width 1 is "12".
void appendPadded(std::u16string& out, int value, std::size_t width) {
  std::u16string digits = automation::formatInteger(value);
  if (digits.size() < width) out.append(width - digits.size(), u'0');
  out += digits;
}

// Gives the index into the locale's day names, 0 for Sunday. Adding 7 before the second remainder
// lifts negative ones: 30 December 1899 is day -1 and gives 6, a Saturday.
int dayOfWeek(const automation::DateParts& p) {
  long days = automation::daysFromCivil(p.year, p.month, p.day) - automation::daysFromCivil(1899, 12, 31);
  return static_cast<int>(((days % 7) + 7) % 7);  // 31 December 1899 was a Sunday
}

// n is how often the letter is repeated in the pattern. For d and M, one or two letters give the
// number, three the short name and four or more the full name.
void appendField(std::u16string& out, char16_t letter, std::size_t n, const automation::DateParts& p,
                 const LocaleInfo& locale) {
  switch (letter) {
    case u'd':
      if (n >= 4) out += locale.days[static_cast<std::size_t>(dayOfWeek(p))];
      else if (n == 3) out += locale.daysShort[static_cast<std::size_t>(dayOfWeek(p))];
      else appendPadded(out, p.day, n);
      break;
    case u'M':
      if (n >= 4) out += locale.months[static_cast<std::size_t>(p.month - 1)];
      else if (n == 3) out += locale.monthsShort[static_cast<std::size_t>(p.month - 1)];
      else appendPadded(out, p.month, n);
      break;
    case u'y':
      // The year 2005 is "5" for y and "05" for yy; three or more letters give all four digits.
      if (n <= 2) appendPadded(out, p.year % 100, n);
      else appendPadded(out, p.year, 4);
      break;
    // Hours 0 and 12 both show as 12. The width is capped at 2, so a longer run of letters adds no
    // further zeros.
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

// Splits the pattern into runs of one letter, quoted text and plain characters. For 5 March 2026,
// "d/MM/yyyy" has runs of 1, 2 and 4 letters and gives "5/03/2026". A pattern letter meant as text
// has to stand in single quotes.
std::u16string formatDatePattern(double serial, std::u16string_view pattern, const LocaleInfo& locale) {
  automation::DateParts p = automation::dateParts(serial);
  std::u16string out;
  for (std::size_t i = 0; i < pattern.size();) {
    char16_t c = pattern[i];
    if (c == u'\'') {
      std::size_t end = pattern.find(u'\'', i + 1);
      // An unclosed quote takes the rest of the pattern as text; i then lands past the end and the
      // loop stops.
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

namespace {

// Day zero is 30 December 1899, the date of serial 0. So 0.5 shows the time alone, 1 the date
// alone and 1.5 both with a blank between.
std::u16string generalDate(double serial, const LocaleInfo& locale) {
  automation::DateParts p = automation::dateParts(serial);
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

}  // namespace

// Changes the decimal point and adds no group separators: where the decimal mark is a comma,
// 1234.5 becomes "1234,5". Types not named here get the same text in every locale.
VString localeText(const Variant& v, const LocaleInfo& locale) {
  switch (v.vt()) {
    case automation::vtDate: return VString(std::u16string_view(generalDate(v.dateValue(), locale)));
    case automation::vtDouble:
    case automation::vtSingle:
    case automation::vtCurrency: {
      std::u16string text = automation::toString(v).str();
      for (char16_t& c : text) {
        if (c == u'.') c = locale.decimal;
      }
      return VString(std::u16string_view(text));
    }
    default: return automation::toString(v);
  }
}

namespace {

bool isGroupMark(char16_t c, const LocaleInfo& locale) {
  if (c == locale.group) return true;
  // A blank group separator is typed as any of the blanks.
  bool blankGroup = locale.group == u'\u00A0' || locale.group == u'\u202F';
  return blankGroup && (c == u'\u00A0' || c == u'\u202F' || c == u' ');
}

}  // namespace

namespace {

bool isAsciiDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

bool blank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\u00A0'; }

// The text without the locale's currency symbol where an amount shows it: at
// the start (after a sign) or at the end ("1.234,50 \u20AC", "\u20AC -1.234,50").
std::u16string withoutCurrency(std::u16string_view text, std::u16string_view symbol) {
  std::u16string out(text);
  std::size_t at = out.find(symbol);
  // An empty symbol is found at position 0, so it needs its own test to leave the text alone.
  if (symbol.empty() || at == std::u16string::npos) return out;
  std::size_t b = 0;
  while (b < at && (blank(out[b]) || out[b] == u'-' || out[b] == u'+')) ++b;
  std::size_t e = at + symbol.size();
  while (e < out.size() && blank(out[e])) ++e;
  // b reaches the symbol when nothing but blanks and signs stand before it, e reaches the end when
  // nothing but blanks follow. A symbol between digits stays in the text.
  if (b == at || e == out.size()) out.erase(at, symbol.size());
  return out;
}

}  // namespace

// Rewrites the text with a point for decimals and commas for groups, then lets the automation
// layer parse it. With a decimal comma and a group point, "1.234,50" becomes "1,234.50". Returns
// no value when the result does not parse.
std::optional<double> parseLocaleNumber(std::u16string_view text, const LocaleInfo& locale) {
  std::u16string us = withoutCurrency(text, locale.currency);
  bool hex = false;
  for (std::size_t i = 0; i < us.size(); ++i) {
    char16_t& c = us[i];
    if (c == u'&') hex = true;  // "&H1A" keeps its letters and has no separators
    if (hex) continue;
    // Each character is rewritten at most once in the pass, so a point written here is not taken
    // for a group mark afterwards.
    if (c == locale.decimal) {
      c = u'.';
    } else if (isGroupMark(c, locale) && i > 0 && i + 1 < us.size() && isAsciiDigit(us[i - 1]) &&
               isAsciiDigit(us[i + 1])) {
      c = u',';
    } else if (c == u'.' || c == u',' || c == u'$') {
      c = u'\x01';  // no separator or symbol in this locale: the text is no number
    }
  }
  return automation::parseNumber(us);
}

namespace {

// Takes in accented Latin letters, leaving out the multiplication and division signs of that
// range, so that a name such as "März" or "août" stays one word.
bool isLetter(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7);
}

// englishWords passes on letters alone, so a short name stored with a final dot could not match
// unless the dot came off.
std::u16string_view withoutDot(std::u16string_view name) {
  return !name.empty() && name.back() == u'.' ? name.substr(0, name.size() - 1) : name;
}

// The English word for a month or day name of the locale, "" for a word of the
// long date pattern's own text ("de"), or the word itself.
std::u16string_view englishWord(std::u16string_view w, const LocaleInfo& locale) {
  const LocaleInfo& en = usEnglish();
  // Full names are tried before short ones, and months before days, so a short form shared by a
  // month and a day is read as the month. A short form also comes back as the full English name.
  for (std::size_t i = 0; i < 12; ++i) {
    if (automation::equalsNoCase(w, locale.months[i])) return en.months[i];
  }
  for (std::size_t i = 0; i < 7; ++i) {
    if (automation::equalsNoCase(w, locale.days[i])) return en.days[i];
  }
  for (std::size_t i = 0; i < 12; ++i) {
    if (automation::equalsNoCase(w, withoutDot(locale.monthsShort[i]))) return en.months[i];
  }
  for (std::size_t i = 0; i < 7; ++i) {
    if (automation::equalsNoCase(w, withoutDot(locale.daysShort[i]))) return en.days[i];
  }
  std::u16string_view pattern = locale.longDate;
  for (std::size_t q = pattern.find(u'\''); q != std::u16string_view::npos; q = pattern.find(u'\'', q + 1)) {
    std::size_t end = pattern.find(u'\'', q + 1);
    if (end == std::u16string_view::npos) break;
    std::u16string_view literal = pattern.substr(q + 1, end - q - 1);
    while (!literal.empty() && literal.front() == u' ') literal.remove_prefix(1);
    while (!literal.empty() && literal.back() == u' ') literal.remove_suffix(1);
    if (automation::equalsNoCase(w, literal)) return {};
    // Moves on to the closing quote, so that the next search finds a new opening quote and not the
    // text between two quoted parts.
    q = end;
  }
  return w;
}

void replaceNoCase(std::u16string& text, std::u16string_view what, std::u16string_view with) {
  if (what.empty()) return;
  for (std::size_t i = 0; i + what.size() <= text.size(); ++i) {
    if (automation::equalsNoCase(std::u16string_view(text).substr(i, what.size()), what)) {
      text.replace(i, what.size(), with);
      // Resumes after the inserted text, which is therefore not searched again; otherwise a
      // replacement holding the searched text would repeat without end.
      i += with.size() - 1;
    }
  }
}

std::u16string englishWords(std::u16string_view text, const LocaleInfo& locale) {
  std::u16string in(text);
  // The designators are replaced in the whole text before it is cut into words, as one with dots
  // or blanks inside would fall apart. The blanks around the new one part it from digits it
  // touches.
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

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Day-first dates ("25/12/2026", "25.12") become month-first: the first two
// numbers of the date, away from any time, change places.
void monthFirst(std::u16string& text) {
  for (std::size_t i = 0; i < text.size();) {
    if (!isDigit(text[i])) {
      ++i;
      continue;
    }
    std::size_t b = i;
    while (i < text.size() && isDigit(text[i])) ++i;
    // Numbers next to a colon are passed over: in "10:30 25/12/2026" the scan skips 10 and 30,
    // then swaps 25 and 12 to give "12/25/2026".
    bool timeField = (b > 0 && text[b - 1] == u':') || (i < text.size() && text[i] == u':');
    if (timeField) continue;
    // A first number of more than two digits, as in "2026-12-25", means the date does not start
    // with the day, so the text stays as it is.
    if (i - b > 2 || i + 1 >= text.size()) return;
    char16_t sep = text[i];
    if ((sep != u'/' && sep != u'-' && sep != u'.') || !isDigit(text[i + 1])) return;
    std::size_t b2 = i + 1, e2 = b2;
    while (e2 < text.size() && isDigit(text[e2])) ++e2;
    // The second number must be able to be a month by its length, and must not be the hour of a
    // time.
    if (e2 - b2 > 2 || (e2 < text.size() && text[e2] == u':')) return;
    std::u16string day = text.substr(b, i - b), month = text.substr(b2, e2 - b2);
    text.replace(b, e2 - b, month + sep + day);
    return;
  }
}

}  // namespace

std::optional<double> parseLocaleDate(std::u16string_view text, const LocaleInfo& locale) {
  // The United States locale is told by its address, not its contents; a copy of it would go
  // through englishWords.
  std::u16string us = &locale == &usEnglish() ? std::u16string(text) : englishWords(text, locale);
  // The first letter of the short date pattern decides whether the day comes first. A pattern
  // starting with M or y leaves the numbers in their order.
  if (!locale.shortDate.empty() && locale.shortDate[0] == u'd') monthFirst(us);
  return automation::parseDate(us);
}

namespace {

// The value itself, an object's default value, through references.
Variant plainValue(const Variant& v) {
  const Variant& d = v.deref();
  return d.isObject() ? automation::valueOf(d) : d;
}

}  // namespace

// A null locale means the automation layer's own rules. With a locale, only strings are read
// differently; other values convert as they would without one.
double toDateIn(const Variant& in, const LocaleInfo* locale) {
  if (!locale) return automation::toDate(in);
  Variant v = plainValue(in);
  if (!v.isString()) return automation::toDate(v);
  std::optional<double> d = parseLocaleDate(v.stringView(), *locale);
  // A text holding a number converts like that number.
  if (!d) d = parseLocaleNumber(v.stringView(), *locale);
  if (!d) throw automation::AutomationError(automation::err::TypeMismatch);
  // Covers both readings: a number that parses but lies outside the date range is an overflow, not
  // a type mismatch.
  if (!automation::validDateSerial(*d)) throw automation::AutomationError(automation::err::Overflow);
  return *d;
}

namespace {

bool isNumberType(automation::VarType t) {
  switch (t) {
    case automation::vtByte:
    case automation::vtInteger:
    case automation::vtLong:
    case automation::vtSingle:
    case automation::vtDouble:
    case automation::vtCurrency: return true;
    default: return false;
  }
}

}  // namespace

// Handles the conversions that depend on the locale, to and from text, and leaves the rest to
// automation::changeType. The value is resolved first, so an object converts by its default value.
Variant changeTypeIn(const Variant& in, automation::VarType to, const LocaleInfo* locale) {
  if (!locale) return automation::changeType(in, to);
  Variant v = plainValue(in);
  // Strings need no formatting, and Null is left for changeType at the end to deal with.
  if (to == automation::vtString && !v.isString() && !v.isNull()) return Variant(localeText(v, *locale));
  if (to == automation::vtDate && v.isString()) return Variant::date(toDateIn(v, locale));
  if (v.isString() && (isNumberType(to) || to == automation::vtBoolean)) {
    std::u16string_view t = v.stringView();
    bool word = automation::equalsNoCase(t, u"True") || automation::equalsNoCase(t, u"False");
    // "True" and "False" are words for a Boolean target alone; for a number type they go through
    // parseLocaleNumber like other text.
    if (!word || to != automation::vtBoolean) {
      std::optional<double> n = parseLocaleNumber(t, *locale);
      if (!n) throw automation::AutomationError(automation::err::TypeMismatch);
      // The text becomes a Double first, so rounding and range checks for the target type are
      // those of any other number.
      return automation::changeType(Variant(*n), to);
    }
  }
  return automation::changeType(v, to);
}

namespace {

// Turns the types whose text depends on the locale into strings ahead of the concatenation. The
// others keep their type, so concat still sees a Null or an Integer as such.
Variant localized(const Variant& v, const LocaleInfo& locale) {
  Variant p = plainValue(v);
  switch (p.vt()) {
    case automation::vtDate:
    case automation::vtDouble:
    case automation::vtSingle:
    case automation::vtCurrency: return Variant(localeText(p, locale));
    default: return p;
  }
}

}  // namespace

Variant concatIn(const Variant& a, const Variant& b, const LocaleInfo* locale) {
  const Variant& left = a.deref();
  // Tested before the locale is looked at, so a left string ending in an odd byte takes the byte
  // route with or without one. The right operand does not decide this.
  if (left.isString() && endsWithOddByte(left.stringView())) {
    return concatBytes(left.stringView(), locale ? localized(b, *locale) : plainValue(b));
  }
  if (!locale) return automation::concat(a, b);
  return automation::concat(localized(a, *locale), localized(b, *locale));
}

// Replaces a string operand with the Double it spells in the locale and leaves other types
// untouched. Throws a type mismatch when the text is no number.
void numberOperandIn(Variant& operand, const LocaleInfo& locale) {
  const Variant& v = operand.deref();
  if (!v.isString()) return;
  std::optional<double> n = parseLocaleNumber(v.stringView(), locale);
  if (!n) throw automation::AutomationError(automation::err::TypeMismatch);
  // v may refer to operand itself, so the text has to be parsed before this assignment.
  operand = Variant(*n);
}

// Works on its own Variant, so the caller's operand is not replaced. Without a locale a string
// comes back as a string, and an object is not resolved to its default value.
Variant numberIn(const Variant& v, const LocaleInfo* locale) {
  Variant value = v.deref();
  if (locale && value.isString()) numberOperandIn(value, *locale);
  return value;
}

}  // namespace vbscript
