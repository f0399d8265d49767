// A fingerprint of a drawing's content, to tell whether it changed since it was read or saved
// without following every path that edits it.
#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

#include "Database.h"
#include "Parallel.h"

namespace host {
namespace {

// Each step is a bijection of the state for a given value (an exclusive or, then a product with
// an odd number), so that changing any one value always changes the result. A group's fields are
// folded into one value first, each through a product of its own, which the processor works out
// side by side: a drawing of a million entities holds some five million groups.
class Hasher {
 public:
  void add(std::uint64_t v) { h_ = (h_ ^ v) * 0x9E3779B97F4A7C15ull; }
  void add(std::string_view s) { add(text(s)); }
  void add(const Group& g) {
    const std::uint64_t head = ((static_cast<std::uint64_t>(static_cast<std::uint16_t>(g.code)) << 16) |
                                (static_cast<std::uint64_t>(g.kind) << 8) | g.dims) *
                               0xD6E8FEB86659FD93ull;
    switch (g.kind) {
      case VKind::Str: add(head ^ text(g.s)); break;
      case VKind::Point:
        add(head ^ bits(g.v[0]) * 0xA0761D6478BD642Full ^ bits(g.v[1]) * 0xE7037ED1A0B428DBull ^
            bits(g.z()) * 0x8EBC6AF09C88C6E3ull);
        break;
      case VKind::Real: add(head ^ bits(g.v[0]) * 0xA0761D6478BD642Full); break;
      case VKind::Int:
      case VKind::Handle: add(head ^ static_cast<std::uint64_t>(g.i) * 0xA0761D6478BD642Full); break;
      case VKind::None: add(head); break;
    }
  }
  void add(const GroupList& gl) {
    add(gl.size());
    for (const Group& g : gl) add(g);
  }
  std::uint64_t value() const { return h_; }

 private:
  // Most texts of a drawing are a few bytes: those are taken as a number.
  static std::uint64_t text(std::string_view s) {
    if (s.size() > 8) return std::hash<std::string_view>{}(s) ^ 0x589965CC75374CC3ull;
    std::uint64_t w = 0;
    std::memcpy(&w, s.data(), s.size());
    return w * 0x1D8E4E27C47D124Full ^ s.size();
  }
  static std::uint64_t bits(double d) {
    std::uint64_t b;
    std::memcpy(&b, &d, sizeof b);
    return b;
  }
  std::uint64_t h_ = 0xCBF29CE484222325ull;
};

}  // namespace

// The objects are taken in parts of a fixed size, each with a fingerprint of its own, so that
// the parts of a large drawing are worked on at once and the result is the same however many
// threads there are.
std::uint64_t content_state(const Drawing& d) {
  constexpr std::size_t kPart = std::size_t(1) << 16;
  std::vector<std::uint64_t> parts((d.objects.size() + kPart - 1) / kPart);
  in_parallel(parts.size(), [&](std::size_t p) {
    Hasher h;
    for (std::size_t i = p * kPart; i < std::min(d.objects.size(), (p + 1) * kPart); ++i) {
      // Each object on a chain of its own, so that the processor works on several at once.
      const DbObject& o = d.objects[i];
      Hasher one;
      one.add(o.type);
      one.add(o.handle);
      one.add(o.erased ? 1 : 0);
      one.add(o.groups);
      for (const XApp& x : o.xdata) {
        one.add(x.app);
        one.add(x.groups);
      }
      h.add(one.value());
    }
    parts[p] = h.value();
  });
  Hasher h;
  h.add(d.objects.size());
  for (std::uint64_t part : parts) h.add(part);
  for (const HeaderVar& v : d.header) {
    h.add(v.name);
    h.add(v.values);
  }
  h.add(d.entities.size());
  for (std::uint32_t id : d.entities) h.add(id);
  return h.value();
}

}  // namespace host
