/*
 * Turns the raw bytes of DXF values into UTF-8 and back. Decoding takes carets first, then
 * backslash escapes in code-page text, then plain ASCII, and only then bytes of the encoding;
 * encoding mirrors this, so that what one direction writes the other can resolve. Windows-1252
 * goes through a built-in table, while the other code pages go through iconv, whose descriptors
 * and derived tables are cached for each thread. Values of plain ASCII skip all of it by an early
 * test. Malformed input raises no error: its bytes are taken as Windows-1252 characters.
 */
#include "DxfText.h"

#include <iconv.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "Words.h"

namespace cadfiles {
namespace {

// 0x80-0x9F of Windows-1252; the five unassigned bytes map to the same code point so that they
// come back unchanged.
const char16_t kCp1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                  0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t cp1252_char(unsigned char b) {
  if (b >= 0x80 && b <= 0x9F) return kCp1252High[b - 0x80];
  return b;
}

// The 1252 byte of a code point, or -1.
int cp1252_byte(char32_t c) {
  // Code points 0x80-0x9F are left to the table search, because most of those bytes stand for
  // characters elsewhere: U+20AC is found at index 0 and gives 0x80, while U+0080 is not found and
  // gives -1.
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<int>(c);
  for (int i = 0; i < 32; ++i)
    if (kCp1252High[i] == c) return 0x80 + i;
  return -1;
}

void append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Reads one UTF-8 character at i; on a malformed sequence answers the byte read as 1252 and
// sets len to 1.
char32_t next_utf8(std::string_view s, std::size_t i, std::size_t& len) {
  // The caller guarantees that i is inside s. A len of 1 is set before any check, so every early
  // return advances the caller by just the byte it answered for.
  auto b = static_cast<unsigned char>(s[i]);
  len = 1;
  if (b < 0x80) return b;
  int n = (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
  // n is 0 for a stray continuation byte and for bytes from 0xF8 up. A sequence cut off by the end
  // of the text is caught here too, before its missing bytes are read.
  if (n == 0 || i + n > s.size()) return cp1252_char(b);
  // The shift leaves the payload bits of the lead byte. For C3 A9, n is 2 and the mask 0x1F, so c
  // starts as 3 and ends as (3 << 6) | 0x29 = 0xE9.
  char32_t c = b & (0x7F >> n);
  for (int k = 1; k < n; ++k) {
    auto t = static_cast<unsigned char>(s[i + k]);
    if ((t & 0xC0) != 0x80) return cp1252_char(b);
    c = (c << 6) | (t & 0x3F);
  }
  len = static_cast<std::size_t>(n);
  return c;
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "\U+XXXX" at i: the code point, or -1.
long unicode_escape(std::string_view s, std::size_t i) {
  // The length test comes first, so i may lie past the end of the text; decode_value relies on
  // this when it looks for a second escape.
  if (i + 7 > s.size() || s[i] != '\\' || (s[i + 1] != 'U' && s[i + 1] != 'u') || s[i + 2] != '+') return -1;
  long c = 0;
  for (std::size_t k = 3; k < 7; ++k) {
    int d = hex_digit(s[i + k]);
    if (d < 0) return -1;
    c = c * 16 + d;
  }
  return c;
}

void append_caret(std::string& out, char32_t c) {
  if (c == '^') {
    out += "^ ";
  } else {
    out += '^';
    // Adding 64 moves a control character to '@'..'_': a line feed, 10, becomes 'J' (74).
    // decode_value subtracts the same 64.
    out += static_cast<char>(c + 64);
  }
}

// A caret is written "^ " only where a reader would take it and the next character for a
// control character ("^a" stays as it is).
bool needs_caret(std::string_view s, std::size_t i, char32_t c) {
  if (c < 0x20) return true;
  if (c != '^' || i + 1 >= s.size()) return false;
  const char n = s[i + 1];
  return n == ' ' || (n >= '@' && n <= '_');
}

bool double_byte(int cp) { return cp == 932 || cp == 936 || cp == 949 || cp == 950; }

bool lead_byte(int cp, unsigned char b) {
  // The gap 0xA0-0xDF holds no lead bytes in page 932: 0xB1 there is a whole character and must
  // not swallow the byte after it.
  if (cp == 932) return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
  return double_byte(cp) && b >= 0x81 && b <= 0xFE;
}

// One conversion direction between UTF-8 and a code page, opened once per thread.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (ok()) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  // Converts the whole input or answers false.
  bool run(std::string_view in, std::string& out) {
    if (!ok()) return false;
    // The descriptor is reused, so the shift state a previous or failed conversion left behind is
    // cleared first.
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    // Sized for a single character, which is what the callers pass; a result that does not fit
    // makes iconv fail, and run() answers false with out untouched.
    char buf[16];
    char* src = const_cast<char*>(in.data());
    std::size_t left = in.size(), room = sizeof buf;
    char* dst = buf;
    if (iconv(cd_, &src, &left, &dst, &room) == static_cast<std::size_t>(-1) || left != 0) return false;
    // A call without input writes out whatever the conversion still holds back, so that no last
    // character is lost.
    if (iconv(cd_, nullptr, nullptr, &dst, &room) == static_cast<std::size_t>(-1)) return false;
    out.assign(buf, static_cast<std::size_t>(dst - buf));
    return true;
  }

 private:
  iconv_t cd_;
};

// A descriptor carries conversion state and so is not shared between threads. One that could not
// be opened is cached as well: run() then answers false each time and the callers use their
// fallbacks. The reference stays valid while the map grows, since the map holds pointers.
Converter& converter(int cp, bool to_utf8) {
  thread_local std::map<std::pair<int, bool>, std::unique_ptr<Converter>> cache;
  auto& c = cache[{cp, to_utf8}];
  if (!c) {
    std::string name = "CP" + std::to_string(cp);
    c = to_utf8 ? std::make_unique<Converter>("UTF-8", name.c_str())
                : std::make_unique<Converter>(name.c_str(), "UTF-8");
  }
  return *c;
}

// The characters of 0x80-0xFF in a single-byte code page (0 where the page has none).
const std::array<char32_t, 128>& single_byte_table(int cp) {
  thread_local std::map<int, std::array<char32_t, 128>> tables;
  auto [it, fresh] = tables.try_emplace(cp);
  if (fresh) {
    Converter& c = converter(cp, true);
    for (int b = 0x80; b <= 0xFF; ++b) {
      std::string out;
      char in = static_cast<char>(b);
      std::size_t len = 0;
      it->second[b - 0x80] = c.run(std::string_view(&in, 1), out) && !out.empty() ? next_utf8(out, 0, len) : 0;
    }
  }
  return it->second;
}

// A character of a code page: one byte, or two for a lead byte of a double-byte page.
void append_codepage_char(std::string& out, int cp, std::string_view bytes) {
  if (cp == 1252) {
    append_utf8(out, cp1252_char(static_cast<unsigned char>(bytes[0])));
    return;
  }
  if (!double_byte(cp)) {
    // The index needs a byte of 0x80 or more; decode_value deals with ASCII before it calls here.
    char32_t c = single_byte_table(cp)[static_cast<unsigned char>(bytes[0]) - 0x80];
    append_utf8(out, c ? c : cp1252_char(static_cast<unsigned char>(bytes[0])));
    return;
  }
  std::string u;
  if (converter(cp, true).run(bytes, u)) {
    out += u;
    return;
  }
  // A pair the page does not know is kept as two Windows-1252 characters, and so is a lone lead
  // byte at the end of a value, as one.
  for (char b : bytes) append_utf8(out, cp1252_char(static_cast<unsigned char>(b)));
}

// The bytes of a character in a code page; false when the page lacks it.
bool codepage_bytes(int cp, char32_t c, std::string& out) {
  if (cp == 1252) {
    int b = cp1252_byte(c);
    if (b < 0) return false;
    out = std::string(1, static_cast<char>(b));
    return true;
  }
  if (!double_byte(cp)) {
    const auto& t = single_byte_table(cp);
    // An entry of 0 marks a byte without a character. It cannot match, because encode_value sends
    // only code points from 0x80 up.
    for (int i = 0; i < 128; ++i)
      if (t[i] == c) {
        out = std::string(1, static_cast<char>(0x80 + i));
        return true;
      }
    return false;
  }
  std::string u;
  append_utf8(u, c);
  return converter(cp, false).run(u, out);
}

// Code pages of the \M+n escapes.
int mbcs_codepage(char n) {
  switch (n) {
    case '1': return 932;
    case '2': return 950;
    case '3': return 949;
    case '5': return 936;
    default: return 0;
  }
}

// "\M+nXXXX" at i: the character appended, or false.
bool mbcs_escape(std::string_view s, std::size_t i, std::string& out) {
  // For "\M+182A0" the digit 1 selects page 932 and the bytes 0x82 0xA0 give U+3042. On false
  // nothing has been appended, so the caller can still copy the backslash as it stands.
  if (i + 8 > s.size() || s[i] != '\\' || (s[i + 1] != 'M' && s[i + 1] != 'm') || s[i + 2] != '+') return false;
  int cp = mbcs_codepage(s[i + 3]);
  if (cp == 0) return false;
  int v = 0;
  for (std::size_t k = 4; k < 8; ++k) {
    int d = hex_digit(s[i + k]);
    if (d < 0) return false;
    v = v * 16 + d;
  }
  char bytes[2] = {static_cast<char>(v >> 8), static_cast<char>(v & 0xFF)};
  std::string u;
  if (!converter(cp, true).run(std::string_view(bytes, 2), u)) return false;
  out += u;
  return true;
}

void append_escape(std::string& out, char32_t c) {
  static const char* hex = "0123456789ABCDEF";
  auto one = [&](char32_t v) {
    out += "\\U+";
    for (int shift = 12; shift >= 0; shift -= 4) out += hex[(v >> shift) & 0xF];
  };
  if (c <= 0xFFFF) {
    one(c);
  } else {
    // U+1F600 leaves 0xF600 here: its upper ten bits, 0x3D, give D83D and its lower ten, 0x200,
    // give DE00, written "\U+D83D\U+DE00".
    c -= 0x10000;
    one(0xD800 + (c >> 10));
    one(0xDC00 + (c & 0x3FF));
  }
}

bool plain_ascii(std::string_view s, bool backslash_plain) {
  for (char c : s)
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x80 || c == '^' ||
        (!backslash_plain && c == '\\'))
      return false;
  return true;
}

}  // namespace

const DxfEncoding DxfEncoding::Ansi1252{1252};
const DxfEncoding DxfEncoding::Utf8{65001};

DxfEncoding DxfEncoding::ansi(int codepage) {
  // 65001 is not in the list, so UTF-8 cannot be had through this function, only through the Utf8
  // constant.
  if (codepage == 874 || double_byte(codepage) || (codepage >= 1250 && codepage <= 1258)) return DxfEncoding(codepage);
  return Ansi1252;
}

std::optional<int> codepage_of(std::string_view name) {
  std::string n;
  for (char c : name)
    if (c != ' ' && c != '\t') n += static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
  if (n.size() < 6 || n.compare(0, 5, "ANSI_") != 0) return std::nullopt;
  int cp = 0;
  for (std::size_t i = 5; i < n.size(); ++i) {
    // Testing cp before it is multiplied keeps a long run of digits from overflowing the int.
    if (n[i] < '0' || n[i] > '9' || cp > 100000) return std::nullopt;
    cp = cp * 10 + (n[i] - '0');
  }
  // ansi() answers 1252 for a page it does not know, so a changed number means an unknown page:
  // 1200 comes back as 1252 and is refused, while 1252 itself passes.
  if (DxfEncoding::ansi(cp).codepage() != cp) return std::nullopt;
  return cp;
}

std::string codepage_name(int codepage) { return "ANSI_" + std::to_string(codepage); }

bool has_supplementary(std::string_view s) {
  for (char c : s)
    if ((static_cast<unsigned char>(c) & 0xF8) == 0xF0) return true;
  return false;
}

bool needs_utf8(std::string_view s) {
  // Most texts hold neither a backslash nor a byte from 0xF0 up.
  using namespace words;
  // The mask and the exclusive or turn bytes from 0xF0 up, and backslashes, into zero bytes. A hit
  // only means that the loop below must look closer: "C:\dir" is a hit, yet the answer is false.
  if (!any_word(s, [](std::uint64_t w) {
        return zero_byte((w & (0xF0 * kOnes)) ^ (0xF0 * kOnes)) | zero_byte(w ^ ('\\' * kOnes));
      }))
    return false;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const auto b = static_cast<unsigned char>(s[i]);
    if ((b & 0xF8) == 0xF0) return true;
    if (s[i] == '\\' &&
        (unicode_escape(s, i) >= 0 || (i + 2 < s.size() && (s[i + 1] == 'M' || s[i + 1] == 'm') && s[i + 2] == '+')))
      return true;
  }
  return false;
}

std::string cp1252_to_utf8(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (char ch : s) append_utf8(out, cp1252_char(static_cast<unsigned char>(ch)));
  return out;
}

std::string utf8_to_cp1252(std::string_view s, char replacement) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    std::size_t len = 0;
    char32_t c = next_utf8(s, i, len);
    int b = cp1252_byte(c);
    // A character the page lacks costs one replacement however many bytes it had. A malformed byte
    // was read as Windows-1252, so it comes back as the same byte.
    out += b < 0 ? replacement : static_cast<char>(b);
    i += len;
  }
  return out;
}

void decode_value(std::string_view raw, DxfEncoding enc, std::string& out) {
  if (plain_ascii(raw, false))
    out.assign(raw);
  else
    out = decode_value(raw, enc);
}

std::string decode_value(std::string_view raw, DxfEncoding enc) {
  if (plain_ascii(raw, false)) return std::string(raw);
  const int cp = enc.codepage();
  std::string out;
  out.reserve(raw.size());
  for (std::size_t i = 0; i < raw.size();) {
    char ch = raw[i];
    auto b = static_cast<unsigned char>(ch);
    if (ch == '^' && i + 1 < raw.size()) {
      char n = raw[i + 1];
      if (n == ' ') {
        out += '^';
        i += 2;
        continue;
      }
      if (n >= '@' && n <= '_') {
        out += static_cast<char>(n - 64);
        i += 2;
        continue;
      }
    }
    if (ch == '\\' && !enc.utf8()) {
      long c = unicode_escape(raw, i);
      if (c >= 0xD800 && c <= 0xDBFF) {  // a surrogate pair of escapes: one character
        // With D83D and DE00 the sum is 0x10000 + 0xF400 + 0x200 = 0x1F600, and both escapes, 14
        // bytes, are consumed. A high half without its partner falls through to the single escape
        // below.
        long low = unicode_escape(raw, i + 7);
        if (low >= 0xDC00 && low <= 0xDFFF) {
          append_utf8(out, static_cast<char32_t>(0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00)));
          i += 14;
          continue;
        }
      }
      if (c >= 0) {
        append_utf8(out, static_cast<char32_t>(c));
        i += 7;
        continue;
      }
      if (mbcs_escape(raw, i, out)) {
        i += 8;
        continue;
      }
    }
    if (b < 0x80) {
      out += ch;
      ++i;
      continue;
    }
    if (enc.utf8()) {
      std::size_t len = 0;
      append_utf8(out, next_utf8(raw, i, len));
      i += len;
      continue;
    }
    // Both bytes are taken in one step because a second byte may equal a backslash (0x95 0x5C in
    // page 932), which would otherwise be looked at as the start of an escape.
    std::size_t len = lead_byte(cp, b) && i + 1 < raw.size() ? 2 : 1;
    append_codepage_char(out, cp, raw.substr(i, len));
    i += len;
  }
  return out;
}

std::string encode_value(std::string_view utf8, DxfEncoding enc) {
  if (plain_ascii(utf8, enc.utf8())) return std::string(utf8);
  std::string out;
  out.reserve(utf8.size());
  std::string bytes;
  for (std::size_t i = 0; i < utf8.size();) {
    std::size_t len = 0;
    char32_t c = next_utf8(utf8, i, len);
    // This comes before the ASCII branch below, which would copy a control character or an
    // ambiguous caret unchanged.
    if (needs_caret(utf8, i, c)) {
      append_caret(out, c);
      i += len;
      continue;
    }
    // A backslash that would read back as the start of an escape is escaped itself.
    if (c == '\\' && !enc.utf8() &&
        (unicode_escape(utf8, i) >= 0 ||
         (i + 2 < utf8.size() && (utf8[i + 1] == 'M' || utf8[i + 1] == 'm') && utf8[i + 2] == '+'))) {
      // Only the backslash is replaced: "\U+0041" goes out as "\U+005CU+0041", which decodes to a
      // backslash followed by the plain text "U+0041".
      out += "\\U+005C";
      i += len;
      continue;
    }
    i += len;
    if (c < 0x80) {
      out += static_cast<char>(c);
      continue;
    }
    if (enc.utf8()) {
      append_utf8(out, c);
      continue;
    }
    if (codepage_bytes(enc.codepage(), c, bytes))
      out += bytes;
    else
      append_escape(out, c);
  }
  return out;
}

std::size_t encoded_size(std::string_view utf8, DxfEncoding enc) {
  // A text of printable ASCII without carets (or backslashes, in a code page) goes out as it is.
  const std::uint64_t backslashes = enc.utf8() ? 0 : words::kHighs;
  if (!words::any_word(utf8, [backslashes](std::uint64_t w) { return words::special_bytes(w, backslashes); }))
    return utf8.size();
  // Any other text is really encoded and measured, which costs a temporary string but keeps the
  // size in step with encode_value.
  return encode_value(utf8, enc).size();
}

}  // namespace cadfiles
