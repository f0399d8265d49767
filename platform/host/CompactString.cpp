#include "CompactString.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <ostream>
#include <stdexcept>

namespace host {
namespace {

struct Block {
  std::uint32_t size;
  char text[1];  // size bytes and a NUL
};

Block* block_of(std::uint64_t bits) { return reinterpret_cast<Block*>(static_cast<std::uintptr_t>(bits)); }

}  // namespace

std::size_t CompactString::size() const noexcept {
  return heap() ? block_of(bits_)->size : static_cast<std::size_t>((bits_ >> 1) & 7);
}

const char* CompactString::data() const noexcept {
  return heap() ? block_of(bits_)->text : reinterpret_cast<const char*>(&bits_) + 1;
}

void CompactString::assign(std::string_view s) {
  if (s.size() > UINT32_MAX) throw std::length_error("text too long");
  std::uint64_t bits = 0;
  if (s.size() <= kInline) {
    bits = 1 | (static_cast<std::uint64_t>(s.size()) << 1);
    std::memcpy(reinterpret_cast<char*>(&bits) + 1, s.data(), s.size());
  } else {
    // The text may be this one's own: the old block goes only after the copy.
    void* p = std::malloc(offsetof(Block, text) + s.size() + 1);
    if (!p) throw std::bad_alloc();
    auto* b = static_cast<Block*>(p);
    b->size = static_cast<std::uint32_t>(s.size());
    std::memcpy(b->text, s.data(), s.size());
    b->text[s.size()] = '\0';
    bits = reinterpret_cast<std::uintptr_t>(b);
  }
  release();
  bits_ = bits;
}

void CompactString::release() noexcept {
  if (heap()) std::free(block_of(bits_));
  bits_ = kEmpty;
}

std::ostream& operator<<(std::ostream& out, const CompactString& s) { return out << s.view(); }

}  // namespace host
