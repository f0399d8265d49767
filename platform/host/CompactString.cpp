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

static_assert(offsetof(Block, text) == 4, "the header reads a block's text after its length");

}  // namespace

void CompactString::assign_block(std::string_view s) {
  if (s.size() > UINT32_MAX) throw std::length_error("text too long");
  // The text may be this one's own: the old block goes only after the copy.
  void* p = std::malloc(offsetof(Block, text) + s.size() + 1);
  if (!p) throw std::bad_alloc();
  auto* b = static_cast<Block*>(p);
  b->size = static_cast<std::uint32_t>(s.size());
  std::memcpy(b->text, s.data(), s.size());
  b->text[s.size()] = '\0';
  release();
  bits_ = reinterpret_cast<std::uintptr_t>(b);
}

void CompactString::free_block() noexcept { std::free(block_of(bits_)); }

std::ostream& operator<<(std::ostream& out, const CompactString& s) { return out << s.view(); }

}  // namespace host
