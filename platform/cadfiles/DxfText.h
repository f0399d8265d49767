// Text encodings of DXF files: drawings before R2007 hold "ANSI" text in the Windows code page
// their $DWGCODEPAGE names, with \U+XXXX escapes (and \M+nXXXX double-byte escapes) for other
// characters; R2007 and later hold UTF-8, where a backslash is only a backslash. Inside the
// program every text is UTF-8. Control characters are written in caret form ("^J" for a line
// feed), and "^" as "^ " where the character after it would make a caret form of the two.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace cadfiles {

class DxfEncoding {
 public:
  constexpr DxfEncoding() = default;
  // A Windows code page: 874, 932, 936, 949, 950 or 1250-1258; anything else reads as 1252.
  static DxfEncoding ansi(int codepage);
  static const DxfEncoding Ansi1252;
  static const DxfEncoding Utf8;

  bool utf8() const { return codepage_ == 65001; }
  int codepage() const { return codepage_; }
  bool operator==(const DxfEncoding&) const = default;

 private:
  constexpr explicit DxfEncoding(int cp) : codepage_(cp) {}
  int codepage_ = 1252;
};

// The code page of a $DWGCODEPAGE value ("ANSI_1251", letter case ignored); nullopt for one
// this layer does not know.
std::optional<int> codepage_of(std::string_view dwgcodepage);
std::string codepage_name(int codepage);  // "ANSI_1251"

// File bytes of one value to UTF-8 (escapes and carets resolved). Bytes that are not valid in
// the encoding are read as Windows-1252 so that nothing is lost.
std::string decode_value(std::string_view raw, DxfEncoding enc);
// The same into a string whose storage is reused.
void decode_value(std::string_view raw, DxfEncoding enc, std::string& out);
// UTF-8 to the file bytes of one value. Characters the code page lacks become \U+XXXX escapes
// (a pair of surrogate escapes beyond U+FFFF); a literal "\U+" or "\M+" in the text is written
// with its backslash escaped so that it reads back as written.
std::string encode_value(std::string_view utf8, DxfEncoding enc);
// The number of bytes encode_value would write.
std::size_t encoded_size(std::string_view utf8, DxfEncoding enc);
// True when the text holds a character beyond U+FFFF (which no code page holds).
bool has_supplementary(std::string_view utf8);
// True when no code-page file holds the text as it stands: a character beyond U+FFFF, or a
// literal "\U+XXXX" or "\M+" that readers of such files take for an escape (or not).
bool needs_utf8(std::string_view utf8);

// Windows-1252 <-> UTF-8 for whole texts (no escapes, no carets).
std::string cp1252_to_utf8(std::string_view s);
std::string utf8_to_cp1252(std::string_view s, char replacement = '?');

}  // namespace cadfiles
