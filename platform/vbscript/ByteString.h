// Strings as byte sequences, for LenB, MidB, ChrB and their kin, which treat a
// string as the bytes of its UTF-16 form (low byte first). Those functions can
// make a string of an odd number of bytes, which code units cannot hold: such a
// string keeps its last byte b in one trailing code unit 0xDC00 + b, a lone low
// surrogate no well-formed text ends with (the same escape other systems use
// for bytes that are no character). Byte lengths, byte slices and concatenation
// read that unit back as the single byte it stands for, so ChrB, LenB, AscB,
// MidB and "&" round-trip; Len does not count it, as a half character is no
// character. A text that genuinely ends in an unpaired U+DC00..U+DCFF reads as
// an odd byte count.
#pragma once

#include <bit>
#include <cstddef>
#include <string_view>

#include "automation/VString.h"
#include "automation/Variant.h"

namespace vbscript {

static_assert(std::endian::native == std::endian::little, "byte strings read code units low byte first");

inline constexpr char16_t kOddByteBase = 0xDC00;

inline bool endsWithOddByte(std::u16string_view s) noexcept {
  return !s.empty() && (s.back() & 0xFF00) == kOddByteBase;
}

// Number of bytes the string holds.
inline std::size_t byteLength(std::u16string_view s) noexcept { return s.size() * 2 - (endsWithOddByte(s) ? 1 : 0); }

// The bytes of a string: on a little-endian machine the code units' storage
// already holds them in order, and a trailing odd-byte unit's first byte is
// the byte it keeps.
inline std::string_view bytesOf(std::u16string_view s) noexcept {
  return {reinterpret_cast<const char*>(s.data()), byteLength(s)};
}

// A string of the bytes of a followed by those of b.
automation::VString stringOfBytes(std::string_view a, std::string_view b = {});

// a & b where a ends in an odd byte: the bytes of b follow a's bytes directly.
automation::Variant concatBytes(std::u16string_view a, const automation::Variant& b);
// The & operator: byte strings of an odd length continue byte by byte.
automation::Variant concatText(const automation::Variant& a, const automation::Variant& b);

}  // namespace vbscript
