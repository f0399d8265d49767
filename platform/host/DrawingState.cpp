// A fingerprint of a drawing's content, to tell whether it changed since it was read or saved
// without following every path that edits it.
#include <cstring>
#include <functional>

#include "Database.h"

namespace host {
namespace {

class Hasher {
 public:
  void add(std::uint64_t v) { h_ ^= v + 0x9E3779B97F4A7C15ull + (h_ << 6) + (h_ >> 2); }
  void add(std::string_view s) { add(std::hash<std::string_view>{}(s)); }
  void add(const Group& g) {
    add((static_cast<std::uint64_t>(static_cast<std::uint16_t>(g.code)) << 16) |
        (static_cast<std::uint64_t>(g.kind) << 8) | g.dims);
    switch (g.kind) {
      case VKind::Str: add(g.s); break;
      case VKind::Point:
        for (double d : g.v) add(bits(d));
        break;
      case VKind::Real: add(bits(g.v[0])); break;
      case VKind::Int:
      case VKind::Handle: add(static_cast<std::uint64_t>(g.i)); break;
      case VKind::None: break;
    }
  }
  void add(const GroupList& gl) {
    add(gl.size());
    for (const Group& g : gl) add(g);
  }
  std::uint64_t value() const { return h_; }

 private:
  static std::uint64_t bits(double d) {
    std::uint64_t b;
    std::memcpy(&b, &d, sizeof b);
    return b;
  }
  std::uint64_t h_ = 0xCBF29CE484222325ull;
};

}  // namespace

std::uint64_t content_state(const Drawing& d) {
  Hasher h;
  h.add(d.objects.size());
  for (const DbObject& o : d.objects) {
    h.add(o.type);
    h.add(o.handle);
    h.add(o.erased ? 1 : 0);
    h.add(o.groups);
    for (const XApp& x : o.xdata) {
      h.add(x.app);
      h.add(x.groups);
    }
  }
  for (const HeaderVar& v : d.header) {
    h.add(v.name);
    h.add(v.values);
  }
  h.add(d.entities.size());
  for (std::uint32_t id : d.entities) h.add(id);
  return h.value();
}

}  // namespace host
