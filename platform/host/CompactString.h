// A text of a drawing's group in eight bytes. A drawing of a million entities holds millions of
// texts, most of them short (layer names, flags as words, short labels): texts of up to seven
// bytes are kept in place, longer ones in a heap block of their exact size. Every page of a large
// drawing costs a first-touch fault when it is read, so each byte saved here is time saved.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iosfwd>
#include <string>
#include <string_view>

namespace host {

class CompactString {
 public:
  static constexpr std::size_t kInline = 7;

  CompactString() noexcept = default;
  CompactString(std::string_view s) { assign(s); }  // NOLINT: a text converts freely
  CompactString(const std::string& s) { assign(s); }
  CompactString(const char* s) { assign(std::string_view(s)); }
  // A text in place is copied bit for bit (so is a word kept by set_word()).
  CompactString(const CompactString& o) : bits_(o.heap() ? kEmpty : o.bits_) {
    if (o.heap()) assign(o.view());
  }
  CompactString(CompactString&& o) noexcept : bits_(o.bits_) { o.bits_ = kEmpty; }
  ~CompactString() { release(); }

  CompactString& operator=(const CompactString& o) {
    if (this == &o) return *this;
    if (o.heap()) {
      assign(o.view());
    } else {
      release();
      bits_ = o.bits_;
    }
    return *this;
  }
  CompactString& operator=(CompactString&& o) noexcept {
    if (this != &o) {
      release();
      bits_ = o.bits_;
      o.bits_ = kEmpty;
    }
    return *this;
  }
  CompactString& operator=(std::string_view s) {
    assign(s);
    return *this;
  }
  CompactString& operator=(const std::string& s) { return *this = std::string_view(s); }
  CompactString& operator=(const char* s) { return *this = std::string_view(s); }

  std::string_view view() const noexcept { return {data(), size()}; }
  operator std::string_view() const noexcept { return view(); }  // NOLINT
  operator std::string() const { return std::string(view()); }   // NOLINT
  std::string str() const { return std::string(view()); }

  std::size_t size() const noexcept {
    if (!heap()) return static_cast<std::size_t>((bits_ >> 1) & 7);
    std::uint32_t n;
    std::memcpy(&n, block(), sizeof n);
    return n;
  }
  bool empty() const noexcept { return bits_ == kEmpty; }
  const char* data() const noexcept {
    return heap() ? block() + kBlockText : reinterpret_cast<const char*>(&bits_) + 1;
  }
  char* data() noexcept { return const_cast<char*>(static_cast<const CompactString*>(this)->data()); }
  char operator[](std::size_t i) const { return data()[i]; }
  char& operator[](std::size_t i) { return data()[i]; }

  // Eight bytes of another kind kept in the place of a text (a point's z coordinate, see
  // Group): bit 0 of the word is not kept, so that the place always reads as a short text in
  // place and never as a block to free.
  void set_word(std::uint64_t w) noexcept {
    release();
    bits_ = w | 1;
  }
  std::uint64_t word() const noexcept { return bits_; }

  friend bool operator==(const CompactString& a, std::string_view b) noexcept { return a.view() == b; }
  friend bool operator==(const CompactString& a, const CompactString& b) noexcept { return a.view() == b.view(); }
  friend bool operator==(const CompactString& a, const char* b) noexcept { return a.view() == b; }
  friend bool operator==(const CompactString& a, const std::string& b) noexcept { return a.view() == b; }
  friend std::string operator+(const CompactString& a, const CompactString& b) { return a.str().append(b.view()); }
  friend std::string operator+(const std::string& a, const CompactString& b) { return a + std::string(b.view()); }
  friend std::string operator+(const char* a, const CompactString& b) { return a + std::string(b.view()); }
  friend std::string operator+(const CompactString& a, const char* b) { return std::string(a.view()) + b; }
  friend std::string operator+(const CompactString& a, const std::string& b) { return std::string(a.view()) + b; }

 private:
  static_assert(std::endian::native == std::endian::little, "the inline form keeps its bytes after the tag byte");
  // Inline: bit 0 set, bits 1-3 the length, bytes 1-7 the text. Otherwise a pointer to a block
  // holding the length (32 bits) and the text with a closing NUL (malloc aligns it, so bit 0 is 0).
  static constexpr std::uint64_t kEmpty = 1;
  static constexpr std::size_t kBlockText = 4;  // where a block's text starts, after its length

  const char* block() const noexcept { return reinterpret_cast<const char*>(static_cast<std::uintptr_t>(bits_)); }

  // Short texts, which are most of a drawing's, are made and dropped in place; a block is made
  // and freed out of line.
  void assign(std::string_view s) {
    if (s.size() > kInline) return assign_block(s);
    std::uint64_t bits = 1 | (static_cast<std::uint64_t>(s.size()) << 1);
    if (s.size() != 0) std::memcpy(reinterpret_cast<char*>(&bits) + 1, s.data(), s.size());
    release();
    bits_ = bits;
  }
  void assign_block(std::string_view s);
  void release() noexcept {
    if (heap()) free_block();
    bits_ = kEmpty;
  }
  void free_block() noexcept;
  bool heap() const noexcept { return (bits_ & 1) == 0; }

  std::uint64_t bits_ = kEmpty;
};

std::ostream& operator<<(std::ostream& out, const CompactString& s);

}  // namespace host
