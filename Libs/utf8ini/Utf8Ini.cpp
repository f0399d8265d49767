/*
 * Holds an ini file in memory as an ordered list of sections with their lines, answers typed
 * lookups from there and writes the whole text back on each Write call. Load turns the bytes into
 * valid UTF-8 and trims the lines; names are then compared by folded letters, not bytes. Typed
 * readers go through ReadString and a text conversion, typed writers through WriteString, which
 * ends in UpdateFile. An object made from text never touches a file. The multi-section class picks
 * the first section that has the key and passes it to the single-section readers.
 */
#include "Utf8Ini.h"

#include "system/AtomicFile.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <utility>

namespace {

// The code point of a UTF-8 sequence of length n at i (0 < n <= 4, checked already).
char32_t Decode(std::string_view s, std::size_t i, std::size_t n) {
  const unsigned char b = static_cast<unsigned char>(s[i]);
  if (n == 1) return b;
  // The mask keeps the payload bits of the first byte: 0x1F for n = 2, 0x0F for 3, 0x07 for 4. C3
  // A9 gives 3, then 3 * 64 + 0x29 = 0xE9.
  char32_t cp = b & (0x7F >> n);
  for (std::size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
  return cp;
}

// Decodes one UTF-8 sequence at i; an invalid byte gives U+FFFD and consumes one byte.
char32_t NextCodePoint(std::string_view s, std::size_t& i) {
  const std::size_t n = Utf8SequenceLength(s, i);
  // Stepping one byte keeps the callers' loops moving and loses no valid text behind the damage:
  // E2 82 41 gives U+FFFD twice and then "A".
  if (n == 0) {
    ++i;
    return 0xFFFD;
  }
  const char32_t cp = Decode(s, i, n);
  i += n;
  return cp;
}

// Writes the shortest form, six bits to each following byte: U+20AC becomes E2 82 AC. The code
// point is not checked here; SanitizeUtf8 passes only what NextCodePoint returns.
void AppendUtf8(char32_t cp, std::string& out) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Bytes that are not valid UTF-8 become U+FFFD.
std::string SanitizeUtf8(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) AppendUtf8(NextCodePoint(s, i), out);
  return out;
}

// Simple upper-to-lower folding of the common alphabets.
char32_t Fold(char32_t c) {
  if (c >= 'A' && c <= 'Z') return c + 32;
  // U+00D7 is the multiplication sign in the middle of the capitals and has no lower case.
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
  if (c >= 0x100 && c <= 0x17F) {
    // Capitals and small letters alternate in this block, with the capital mostly on the even code
    // point, as U+0100 before U+0101. In these two stretches it is on the odd one, as U+0141
    // before U+0142.
    const bool oddUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    if (c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149 && (oddUpper ? c % 2 == 1 : c % 2 == 0)) return c + 1;
    return c;
  }
  if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 32;
  if (c >= 0x410 && c <= 0x42F) return c + 32;
  // This Cyrillic row lies 80 below its small letters: U+0401 becomes U+0451.
  if (c >= 0x400 && c <= 0x40F) return c + 80;
  return c;
}

// Each text has its own index, because letters that fold alike need not be found at the same byte
// offset. Both must end together, so "Web" does not equal "Web2"; two empty texts are equal.
bool SameText(std::string_view a, std::string_view b) {
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size())
    if (Fold(NextCodePoint(a, i)) != Fold(NextCodePoint(b, j))) return false;
  return i == a.size() && j == b.size();
}

// Control characters count as blank too. Without the cast, bytes of UTF-8 letters would be
// negative where char is signed, and Trim would eat them.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// The first "=" divides a line, so "a=b=c" has the name "a" and the value "b=c". An empty result
// can mean no "=" or nothing before it; HasName tells the two apart.
std::string_view NameOf(std::string_view line) {
  const auto eq = line.find('=');
  return eq == std::string_view::npos ? std::string_view() : line.substr(0, eq);
}

bool HasName(std::string_view line) { return line.find('=') != std::string_view::npos; }

// Meant for lines that have a name: without "=", npos + 1 wraps to 0 and the whole line comes
// back.
std::string_view ValueOf(std::string_view line) { return line.substr(line.find('=') + 1); }

}  // namespace

// Returns 0 for anything that is not one complete, valid sequence. At must lie inside the text,
// since its byte is read unchecked.
std::size_t Utf8SequenceLength(std::string_view Text, std::size_t At) {
  const auto b = static_cast<unsigned char>(Text[At]);
  if (b < 0x80) return 1;
  const std::size_t n = (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
  if (n == 0 || At + n > Text.size()) return 0;
  char32_t cp = b & (0x7F >> n);
  for (std::size_t k = 1; k < n; ++k) {
    const auto c = static_cast<unsigned char>(Text[At + k]);
    if ((c & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (c & 0x3F);
  }
  // The smallest code point that needs n bytes. A longer form than needed is refused: C0 AF would
  // give 0x2F, which is below 0x80. Surrogates and values above U+10FFFF are refused as well.
  static constexpr char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < least[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return n;
}

// ---- value conversions ------------------------------------------------------------------------

bool IniTextToInt(std::string_view Text, int& Value) {
  while (!Text.empty() && Text.front() == ' ') Text.remove_prefix(1);
  bool negative = false;
  if (!Text.empty() && (Text.front() == '-' || Text.front() == '+')) {
    negative = Text.front() == '-';
    Text.remove_prefix(1);
  }
  int base = 10;
  if (!Text.empty() && Text.front() == '$') {
    base = 16;
    Text.remove_prefix(1);
  } else if (Text.size() >= 3 && Text[0] == '0' && (Text[1] == 'x' || Text[1] == 'X')) {
    base = 16;
    Text.remove_prefix(2);
  }
  if (Text.empty() || Text.front() == '-' || Text.front() == '+') return false;
  std::uint64_t magnitude = 0;
  auto [end, ec] = std::from_chars(Text.data(), Text.data() + Text.size(), magnitude, base);
  if (ec != std::errc() || end != Text.data() + Text.size()) return false;
  if (base == 16) {
    // Hexadecimal covers the whole 32-bit pattern: $FFFFFFFF is -1.
    if (magnitude > 0xFFFFFFFFull) return false;
    // Negating in unsigned arithmetic wraps without overflow, so -$1 gives the pattern of
    // $FFFFFFFF, which is -1 as well.
    const auto bits = static_cast<std::uint32_t>(negative ? 0u - static_cast<std::uint32_t>(magnitude)
                                                          : static_cast<std::uint32_t>(magnitude));
    Value = static_cast<int>(static_cast<std::int32_t>(bits));
    return true;
  }
  // The negative range reaches one further. -2147483648 is negated in 64 bits, because its
  // magnitude does not fit an int.
  if (magnitude > (negative ? 2147483648ull : 2147483647ull)) return false;
  Value = negative ? static_cast<int>(-static_cast<std::int64_t>(magnitude)) : static_cast<int>(magnitude);
  return true;
}

bool IniTextToFloat(std::string_view Text, double& Value) {
  Text = Trim(Text);
  bool negative = false;
  if (!Text.empty() && (Text.front() == '+' || Text.front() == '-')) {
    negative = Text.front() == '-';
    Text.remove_prefix(1);
  }
  // from_chars takes a minus sign itself, so without this check "--5" would be read as 5.
  if (Text.empty() || Text.front() == '+' || Text.front() == '-') return false;
  double v = 0;
  auto [end, ec] = std::from_chars(Text.data(), Text.data() + Text.size(), v, std::chars_format::general);
  // A number too large for a double, such as 1e999, also fails here.
  if (ec != std::errc() || end != Text.data() + Text.size()) return false;
  Value = negative ? -v : v;
  return true;
}

// Gives the shortest text that reads back as the same double, 0.1 as "0.1". NAN and INF are forms
// that IniTextToFloat accepts again.
std::string IniFloatToText(double Value) {
  if (std::isnan(Value)) return "NAN";
  if (std::isinf(Value)) return Value < 0 ? "-INF" : "INF";
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, Value);
  return std::string(buf, end);
}

// ---- TUtf8Ini ---------------------------------------------------------------------------------

TUtf8Ini::TUtf8Ini(std::string FileName) : FFileName(std::move(FileName)) {
  std::vector<std::uint8_t> bytes;
  const int err = sys::ReadWholeFile(FFileName, bytes);
  // A missing file is an empty ini, and the first write creates it; other errors in reading are
  // raised.
  if (err == ENOENT) return;
  if (err != 0) throw EFOpenError("Cannot open file \"" + FFileName + "\". " + sys::ErrnoText(err));
  Load(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

TUtf8Ini::TUtf8Ini(TFromText Source) : FInMemory(true) { Load(Source.Text); }

// Blank lines, lines starting with ";" and lines before the first section header are not kept, so
// they are gone from the file after the next write.
void TUtf8Ini::Load(std::string_view Raw) {
  if (Raw.substr(0, 3) == "\xEF\xBB\xBF") Raw.remove_prefix(3);
  const std::string text = SanitizeUtf8(Raw);
  TSection* current = nullptr;
  std::size_t pos = 0;
  while (pos <= text.size()) {
    std::size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string::npos) end = text.size();
    const std::string_view line = Trim(std::string_view(text).substr(pos, end - pos));
    // Moves past the line end, with "\r\n" as one. At the end of the text pos becomes size + 1,
    // which ends the loop.
    pos = end + ((end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') ? 2 : 1);
    if (line.empty() || line.front() == ';') continue;
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
      const std::string_view name = Trim(line.substr(1, line.size() - 2));
      // A header that comes again continues the earlier section instead of opening a second one of
      // the same name.
      current = SectionByName(name);
      if (!current) current = &FSections.emplace_back(TSection{std::string(name), {}});
    } else if (current) {
      // A line without "=" is kept as it stands, so rewriting the file preserves it although no
      // lookup finds it. With "=", both sides are trimmed: "a = 1" is stored as "a=1".
      const auto eq = line.find('=');
      if (eq == std::string_view::npos)
        current->Lines.emplace_back(line);
      else
        current->Lines.push_back(std::string(Trim(line.substr(0, eq))) + "=" + std::string(Trim(line.substr(eq + 1))));
    }
  }
}

std::string TUtf8Ini::Text() const {
  std::string out = "\xEF\xBB\xBF";
  for (const auto& s : FSections) {
    out += "[" + s.Name + "]\r\n";
    for (const auto& l : s.Lines) out += l + "\r\n";
    out += "\r\n";
  }
  return out;
}

const TUtf8Ini::TSection* TUtf8Ini::SectionByName(std::string_view Section) const {
  for (const auto& s : FSections)
    if (SameText(s.Name, Section)) return &s;
  return nullptr;
}

TUtf8Ini::TSection* TUtf8Ini::SectionByName(std::string_view Section) {
  // as_const selects the const overload; without it this function would call itself without end.
  return const_cast<TSection*>(std::as_const(*this).SectionByName(Section));
}

// The first match wins: when a name comes twice in a section, the later line is neither read nor
// replaced.
int TUtf8Ini::IndexOfName(const TSection& Section, std::string_view Ident) {
  for (std::size_t i = 0; i < Section.Lines.size(); ++i)
    if (HasName(Section.Lines[i]) && SameText(NameOf(Section.Lines[i]), Ident)) return static_cast<int>(i);
  return -1;
}

std::string TUtf8Ini::ReadString(std::string_view Section, std::string_view Ident, std::string_view Default) const {
  const TSection* s = SectionByName(Section);
  const int i = s ? IndexOfName(*s, Ident) : -1;
  // The default stands in only for a missing key; a line "a=" gives the empty text.
  return i < 0 ? std::string(Default) : std::string(ValueOf(s->Lines[i]));
}

// Always returns false, so that in the readers below a failed conversion ends in the default after
// the report. A missing key also fails to convert, as empty text, but ValueExists keeps it from
// being reported.
bool TUtf8Ini::BadValue(std::string_view Section, std::string_view Ident, const char* Type) const {
  if (FBadValue && ValueExists(Section, Ident)) FBadValue(Section, Ident, ReadString(Section, Ident, ""), Type);
  return false;
}

int TUtf8Ini::ReadInteger(std::string_view Section, std::string_view Ident, int Default) const {
  int v = 0;
  return IniTextToInt(ReadString(Section, Ident, ""), v) || BadValue(Section, Ident, "integer") ? v : Default;
}

bool TUtf8Ini::ReadBool(std::string_view Section, std::string_view Ident, bool Default) const {
  int v = 0;
  // Any integer other than 0 is true. The word "true" is no integer, so it is reported and the
  // default is returned.
  return IniTextToInt(ReadString(Section, Ident, ""), v) || BadValue(Section, Ident, "Boolean") ? v != 0 : Default;
}

double TUtf8Ini::ReadFloat(std::string_view Section, std::string_view Ident, double Default) const {
  double v = 0;
  return IniTextToFloat(ReadString(Section, Ident, ""), v) || BadValue(Section, Ident, "number") ? v : Default;
}

void TUtf8Ini::WriteString(std::string_view Section, std::string_view Ident, std::string_view Value) {
  TSection* s = SectionByName(Section);
  if (!s) s = &FSections.emplace_back(TSection{std::string(Section), {}});
  std::string line = std::string(Ident) + "=" + std::string(Value);
  // An existing line is replaced in its place, so the order of the file is kept, but the name
  // takes the spelling of Ident.
  const int i = IndexOfName(*s, Ident);
  if (i >= 0)
    s->Lines[i] = std::move(line);
  else
    s->Lines.push_back(std::move(line));
  // Each call writes the whole file, so ten values set one by one write it ten times.
  UpdateFile();
}

void TUtf8Ini::WriteInteger(std::string_view Section, std::string_view Ident, int Value) {
  WriteString(Section, Ident, std::to_string(Value));
}

void TUtf8Ini::WriteBool(std::string_view Section, std::string_view Ident, bool Value) {
  WriteString(Section, Ident, Value ? "1" : "0");
}

void TUtf8Ini::WriteFloat(std::string_view Section, std::string_view Ident, double Value) {
  WriteString(Section, Ident, IniFloatToText(Value));
}

// Adds to Strings without clearing it, which lets the multi-section class gather the keys of
// several sections in one list.
void TUtf8Ini::AppendKeys(std::string_view Section, std::vector<std::string>& Strings) const {
  if (const TSection* s = SectionByName(Section))
    for (const auto& l : s->Lines)
      if (HasName(l)) Strings.emplace_back(NameOf(l));
}

void TUtf8Ini::ReadSection(std::string_view Section, std::vector<std::string>& Strings) const {
  Strings.clear();
  AppendKeys(Section, Strings);
}

void TUtf8Ini::ReadSections(std::vector<std::string>& Strings) const {
  Strings.clear();
  for (const auto& s : FSections) Strings.push_back(s.Name);
}

// Gives the stored lines whole, including those without "="; a missing section leaves the list
// empty.
void TUtf8Ini::ReadSectionValues(std::string_view Section, std::vector<std::string>& Strings) const {
  Strings.clear();
  if (const TSection* s = SectionByName(Section)) Strings = s->Lines;
}

// A section counts as existing only when it has at least one line with "="; a bare header does
// not.
bool TUtf8Ini::SectionExists(std::string_view Section) const {
  const TSection* s = SectionByName(Section);
  return s && std::any_of(s->Lines.begin(), s->Lines.end(), [](const std::string& l) { return HasName(l); });
}

bool TUtf8Ini::ValueExists(std::string_view Section, std::string_view Ident) const {
  const TSection* s = SectionByName(Section);
  return s && IndexOfName(*s, Ident) >= 0;
}

// Changes the memory only, as does DeleteKey; the file follows with the next Write call.
void TUtf8Ini::EraseSection(std::string_view Section) {
  FSections.erase(
      std::remove_if(FSections.begin(), FSections.end(), [&](const TSection& s) { return SameText(s.Name, Section); }),
      FSections.end());
}

void TUtf8Ini::DeleteKey(std::string_view Section, std::string_view Ident) {
  if (TSection* s = SectionByName(Section))
    if (const int i = IndexOfName(*s, Ident); i >= 0) s->Lines.erase(s->Lines.begin() + i);
}

// Drops lines without a name or with control characters other than tab, and whole sections whose
// name has such characters. The result lists what went, as "[Section] line", in the order of the
// sections.
std::vector<std::string> TUtf8Ini::RemoveLinesThatAreNoValues() {
  const auto control = [](const std::string& t) {
    return std::any_of(t.begin(), t.end(),
                       [](char c) { return (static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == '\x7F'; });
  };
  std::vector<std::string> removed;
  for (TSection& s : FSections) {
    const bool garbled = control(s.Name);
    const auto noValue = [&](const std::string& l) {
      if (!garbled && HasName(l) && !NameOf(l).empty() && !control(l)) return false;
      // Recording inside the predicate works because remove_if applies it exactly once to each
      // line.
      removed.push_back("[" + s.Name + "] " + l);
      return true;
    };
    s.Lines.erase(std::remove_if(s.Lines.begin(), s.Lines.end(), noValue), s.Lines.end());
    if (garbled && s.Lines.empty()) removed.push_back("[" + s.Name + "]");
  }
  // Sections are erased in a second pass, since erasing them in the loop above would upset its
  // iteration.
  FSections.erase(
      std::remove_if(FSections.begin(), FSections.end(), [&](const TSection& s) { return control(s.Name); }),
      FSections.end());
  return removed;
}

void TUtf8Ini::UpdateFile() {
  if (FInMemory) return;
  const std::string text = Text();
  sys::WriteFileOrThrow(FFileName, text.data(), text.size());
}

// ---- TMultiSectionUtf8Ini ---------------------------------------------------------------------

std::string TMultiSectionUtf8Ini::FindSection(const std::vector<std::string>& Sections, std::string_view Ident) const {
  for (const auto& s : Sections)
    if (ValueExists(s, Ident)) return s;
  return "";
}

std::string TMultiSectionUtf8Ini::ReadString(const std::vector<std::string>& Sections, std::string_view Ident,
                                             std::string_view Default) const {
  const std::string s = FindSection(Sections, Ident);
  return s.empty() ? std::string(Default) : ReadString(s, Ident, Default);
}

int TMultiSectionUtf8Ini::ReadInteger(const std::vector<std::string>& Sections, std::string_view Ident,
                                      int Default) const {
  const std::string s = FindSection(Sections, Ident);
  // Only the section found is asked: if its value is no integer, the result is the default and not
  // the value of a later section. ReadBool and ReadFloat behave alike.
  return s.empty() ? Default : ReadInteger(s, Ident, Default);
}

bool TMultiSectionUtf8Ini::ReadBool(const std::vector<std::string>& Sections, std::string_view Ident,
                                    bool Default) const {
  const std::string s = FindSection(Sections, Ident);
  return s.empty() ? Default : ReadBool(s, Ident, Default);
}

double TMultiSectionUtf8Ini::ReadFloat(const std::vector<std::string>& Sections, std::string_view Ident,
                                       double Default) const {
  const std::string s = FindSection(Sections, Ident);
  return s.empty() ? Default : ReadFloat(s, Ident, Default);
}

void TMultiSectionUtf8Ini::ReadSection(const std::vector<std::string>& Sections,
                                       std::vector<std::string>& Strings) const {
  // Strings keeps what it held before, and a key present in two sections is listed twice.
  for (const auto& s : Sections) AppendKeys(s, Strings);
}

void TMultiSectionUtf8Ini::AppendSection(std::string_view Section, std::vector<std::string>& Strings) const {
  AppendKeys(Section, Strings);
}
