/*
 * Converts texts by way of single code points: one shared decoder and one shared encoder handle
 * UTF-8, and a table built on first use handles Windows-1252. Numbered code pages go straight
 * through iconv with a converter opened for each call. The fixed conversions replace what they
 * cannot represent and carry on, whereas the numbered one gives no result at all.
 */
#include "CodePage.h"

#include <iconv.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <stdexcept>

namespace {

// The upper half of Windows-1252 as code points, taken from iconv once.
struct TAnsiTable {
  // Indexed by the byte less 0x80, so byte 0x80, the euro sign, is entry 0 and holds U+20AC.
  std::array<char32_t, 128> Upper{};

  TAnsiTable() {
    iconv_t Cd = iconv_open("UTF-32LE", "WINDOWS-1252");
    if (Cd == iconv_t(-1)) throw std::runtime_error("Code page Windows-1252 is not available");
    for (unsigned B = 0x80; B < 0x100; ++B) {
      char In = char(B);
      unsigned char Out[4] = {};
      char* InP = &In;
      char* OutP = reinterpret_cast<char*>(Out);
      std::size_t InLeft = 1, OutLeft = 4;
      // Returns the converter to its initial state, so that a byte that failed cannot affect the
      // next one.
      iconv(Cd, nullptr, nullptr, nullptr, nullptr);
      if (iconv(Cd, &InP, &InLeft, &OutP, &OutLeft) == std::size_t(-1) || OutLeft != 0)
        Upper[B - 0x80] = char32_t(B);  // undefined in the code page
      else
        Upper[B - 0x80] = char32_t(Out[0] | Out[1] << 8 | Out[2] << 16 | unsigned(Out[3]) << 24);
    }
    iconv_close(Cd);
  }

  // The reverse direction searches the table, at most 128 steps, and only for characters beyond
  // ASCII.
  char Encode(char32_t C) const {
    if (C < 0x80) return char(C);
    for (unsigned I = 0; I < 128; ++I)
      if (Upper[I] == C) return char(0x80 + I);
    return '?';
  }
};

const TAnsiTable& AnsiTable() {
  // Initialised once even when several threads come first together. If the constructor throws, the
  // next call tries again.
  static const TAnsiTable Table;
  return Table;
}

// Expects a code point that is already valid, as nothing is checked here. U+20AC takes the
// three-byte branch and becomes E2 82 AC.
void AppendUtf8(std::string& Out, char32_t C) {
  if (C < 0x80) {
    Out += char(C);
  } else if (C < 0x800) {
    Out += char(0xC0 | (C >> 6));
    Out += char(0x80 | (C & 0x3F));
  } else if (C < 0x10000) {
    Out += char(0xE0 | (C >> 12));
    Out += char(0x80 | ((C >> 6) & 0x3F));
    Out += char(0x80 | (C & 0x3F));
  } else {
    Out += char(0xF0 | (C >> 18));
    Out += char(0x80 | ((C >> 12) & 0x3F));
    Out += char(0x80 | ((C >> 6) & 0x3F));
    Out += char(0x80 | (C & 0x3F));
  }
}

// Lies above 0x10FFFF, so no decoded character can equal it.
constexpr char32_t Bad = 0xFFFFFFFF;

// Decodes one character at Pos and advances Pos; Bad for a malformed sequence
// (Pos then moves past its first byte).
char32_t NextUtf8(std::string_view S, std::size_t& Pos) {
  unsigned char B = static_cast<unsigned char>(S[Pos++]);
  if (B < 0x80) return B;
  // Number of continuation bytes, or -1 for a byte that cannot start a character: a stray
  // continuation byte, 0xC0 and 0xC1 (overlong forms only), and 0xF5 upwards (beyond U+10FFFF).
  int More = B >= 0xC2 && B < 0xE0 ? 1 : B >= 0xE0 && B < 0xF0 ? 2 : B >= 0xF0 && B < 0xF5 ? 3 : -1;
  if (More < 0 || Pos + std::size_t(More) > S.size()) return Bad;
  // Keeps the payload bits of the first byte: the mask is 0x1F, 0x0F or 0x07 for 1, 2 or 3 more
  // bytes. E2 82 AC starts as 0x02, grows to 0x82 and ends as 0x20AC.
  char32_t C = B & (0x3F >> More);
  for (int I = 0; I < More; ++I) {
    unsigned char N = static_cast<unsigned char>(S[Pos + std::size_t(I)]);
    if ((N & 0xC0) != 0x80) return Bad;
    C = C << 6 | (N & 0x3F);
  }
  static constexpr char32_t Least[] = {0, 0x80, 0x800, 0x10000};
  // Refuses characters written longer than necessary (E0 80 80 decodes to 0, below 0x800) as well
  // as surrogates.
  if (C < Least[More] || C > 0x10FFFF || (C >= 0xD800 && C < 0xE000)) return Bad;
  Pos += std::size_t(More);
  return C;
}

bool IsAscii(std::string_view S) {
  for (char C : S)
    if (static_cast<unsigned char>(C) >= 0x80) return false;
  return true;
}

}  // namespace

std::string AnsiToUtf8(std::string_view Ansi) {
  // ASCII is the same in both encodings, so such texts never need the table or iconv.
  if (IsAscii(Ansi)) return std::string(Ansi);
  const TAnsiTable& T = AnsiTable();
  std::string Out;
  Out.reserve(Ansi.size() + Ansi.size() / 2);
  for (char Ch : Ansi) {
    unsigned char B = static_cast<unsigned char>(Ch);
    AppendUtf8(Out, B < 0x80 ? char32_t(B) : T.Upper[B - 0x80]);
  }
  return Out;
}

std::string Utf8ToAnsi(std::string_view Utf8) {
  if (IsAscii(Utf8)) return std::string(Utf8);
  const TAnsiTable& T = AnsiTable();
  std::string Out;
  Out.reserve(Utf8.size());
  for (std::size_t Pos = 0; Pos < Utf8.size();) {
    char32_t C = NextUtf8(Utf8, Pos);
    Out += C == Bad ? '?' : T.Encode(C);
  }
  return Out;
}

std::u16string Utf8ToUtf16(std::string_view Utf8) {
  std::u16string Out;
  Out.reserve(Utf8.size());
  for (std::size_t Pos = 0; Pos < Utf8.size();) {
    char32_t C = NextUtf8(Utf8, Pos);
    if (C == Bad) C = 0xFFFD;
    if (C >= 0x10000) {
      // Splits the 20 bits left into two halves of ten: U+1F600 leaves 0xF600 and becomes D83D
      // DE00.
      C -= 0x10000;
      Out += char16_t(0xD800 + (C >> 10));
      Out += char16_t(0xDC00 + (C & 0x3FF));
    } else {
      Out += char16_t(C);
    }
  }
  return Out;
}

std::string Utf16ToUtf8(std::u16string_view Utf16) {
  std::string Out;
  Out.reserve(Utf16.size());
  for (std::size_t I = 0; I < Utf16.size(); ++I) {
    char32_t C = Utf16[I];
    // A high surrogate counts only with a low one right after it, and the increment below consumes
    // that second unit. Any other surrogate falls to the replacement branch.
    if (C >= 0xD800 && C < 0xDC00 && I + 1 < Utf16.size() && Utf16[I + 1] >= 0xDC00 && Utf16[I + 1] < 0xE000) {
      C = 0x10000 + ((C - 0xD800) << 10) + (char32_t(Utf16[++I]) - 0xDC00);
    } else if (C >= 0xD800 && C < 0xE000) {
      C = 0xFFFD;
    }
    AppendUtf8(Out, C);
  }
  return Out;
}

std::optional<std::string> CodePageToUtf8(int CodePage, std::string_view Bytes) {
  if (CodePage <= 0) return std::nullopt;
  const iconv_t Cd = iconv_open("UTF-8", ("CP" + std::to_string(CodePage)).c_str());
  if (Cd == iconv_t(-1)) return std::nullopt;
  // The output size is a first guess; the loop doubles it whenever iconv reports E2BIG.
  std::string In(Bytes), Out(Bytes.size() * 4 + 16, '\0');
  char* InP = In.data();
  std::size_t InLeft = In.size(), Done = 0;
  bool Ok = true;
  for (bool Flushing = false;;) {
    char* OutP = Out.data() + Done;
    std::size_t OutLeft = Out.size() - Done;
    // The last call (no input) ends a stateful page's shift sequence.
    const std::size_t R =
        Flushing ? iconv(Cd, nullptr, nullptr, &OutP, &OutLeft) : iconv(Cd, &InP, &InLeft, &OutP, &OutLeft);
    // Kept as an offset because a resize may move the buffer. InP and InLeft are left where iconv
    // stopped, so the next round continues without repeating input.
    Done = std::size_t(OutP - Out.data());
    if (R != std::size_t(-1)) {
      if (Flushing) break;
      Flushing = true;
    } else if (errno == E2BIG) {
      Out.resize(Out.size() * 2);
    } else {  // EILSEQ: no character of the page; EINVAL: a character cut off at the end
      Ok = false;
      break;
    }
  }
  iconv_close(Cd);
  if (!Ok) return std::nullopt;
  Out.resize(Done);
  return Out;
}
