// Texts looked at eight bytes at a time, as the reader and the writers do for the millions of
// short values of a drawing. For the files of this folder only.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace cadfiles::words {

constexpr std::uint64_t kOnes = 0x0101010101010101ull, kHighs = 0x80 * kOnes;

inline std::uint64_t load8(const char* p) {
  std::uint64_t w;
  std::memcpy(&w, p, sizeof w);
  return w;
}
inline std::uint32_t load4(const char* p) {
  std::uint32_t w;
  std::memcpy(&w, p, sizeof w);
  return w;
}

// The high bit of some byte is set when a byte of x is 0 (exact about whether there is one, and
// for the lowest such byte).
constexpr std::uint64_t zero_byte(std::uint64_t x) { return (x - kOnes) & ~x & kHighs; }

// The high bit of the bytes of w that plain text does not hold: a control character, a byte
// beyond ASCII, a caret or, where backslashes is kHighs, a backslash. Exact about whether there is
// such a byte and for the lowest one (a flagged byte may flag the ones above it).
[[gnu::always_inline]] constexpr std::uint64_t special_bytes(std::uint64_t w, std::uint64_t backslashes) {
  const std::uint64_t control = (w - 0x20 * kOnes) & ~w & kHighs;
  return control | (w & kHighs) | zero_byte(w ^ ('^' * kOnes)) | (zero_byte(w ^ ('\\' * kOnes)) & backslashes);
}

// Whether test() finds something in the words of s: its bytes taken eight at a time, in words
// that overlap where its length is not a multiple of eight (so that no byte beyond it is read),
// those of a text shorter than four beside blanks. test() tells about whole words and must find
// nothing in blanks.
template <class Test>
[[gnu::always_inline]] inline bool any_word(std::string_view s, Test test) {
  const char* p = s.data();
  const std::size_t n = s.size();
  if (n >= 8) {
    std::uint64_t found = test(load8(p + n - 8));
    for (std::size_t i = 0; i + 8 <= n; i += 8) found |= test(load8(p + i));
    return found != 0;
  }
  if (n >= 4) return test(load4(p) | std::uint64_t(load4(p + n - 4)) << 32) != 0;
  if (n == 0) return false;
  return test(0x2020202020000000ull | static_cast<unsigned char>(p[0]) |
              std::uint64_t(static_cast<unsigned char>(p[n / 2])) << 8 |
              std::uint64_t(static_cast<unsigned char>(p[n - 1])) << 16) != 0;
}

}  // namespace cadfiles::words
