// The host's form of one group of an entity or table record: a DXF group code with a typed
// value. Coordinates are one group (code 10 holds x, y and z), as the SDS lists have them.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "CompactString.h"
#include "cadfiles/DxfCodes.h"

namespace host {

struct Point3 {
  double x = 0, y = 0, z = 0;
};

enum class VKind : std::uint8_t {
  None,  // no value: the extended-data sentinel -3
  Str,   // text (also binary chunks as hexadecimal text)
  Real,
  Int,     // 16-, 32- and 64-bit integers and flags
  Point,   // 2 or 3 coordinates
  Handle,  // a handle that refers to another object (330-369, 390-399, 480, 481, 1005...)
};

// 32 bytes: a drawing of a million entities holds some six million groups. A point's z
// coordinate is kept in the place of the text, which only a text uses (z() and set_z()); the
// bit that place cannot keep is kept beside it.
struct Group {
  std::int16_t code = 0;
  VKind kind = VKind::None;
  std::uint8_t dims = 3;    // for points: written with 2 or 3 coordinates
  std::uint8_t z_low_ = 0;  // bit 0 of a point's z (see z())
  union {
    double v[2];  // a real (v[0]), a point's x and y
    std::int64_t i;
  };
  CompactString s;  // texts (also binary chunks as hexadecimal text); for a point, its z

  Group() : v{0, 0} {}
  static Group str(int code, std::string_view text);
  static Group real(int code, double r);
  static Group integer(int code, std::int64_t n);
  static Group point(int code, const Point3& p, int dims = 3);
  // This group made the point point() makes, in place.
  void make_point(int code, const Point3& p, int dims);
  static Group handle(int code, std::uint64_t h);
  static Group none(int code);

  double real() const { return kind == VKind::Int ? static_cast<double>(i) : v[0]; }
  // A point's z (0 for a group of another kind).
  double z() const {
    if (kind != VKind::Point) return 0;
    const std::uint64_t w = (s.word() & ~std::uint64_t(1)) | z_low_;
    return std::bit_cast<double>(w);
  }
  // A point's z (nothing for a group of another kind, whose text stays).
  void set_z(double z) {
    if (kind != VKind::Point) return;
    const auto w = std::bit_cast<std::uint64_t>(z);
    z_low_ = static_cast<std::uint8_t>(w & 1);
    s.set_word(w);
  }
  Point3 pt() const { return {v[0], v[1], z()}; }
  void set_pt(const Point3& p) {
    v[0] = p.x;
    v[1] = p.y;
    set_z(p.z);
  }
  std::uint64_t hnd() const { return static_cast<std::uint64_t>(i); }
  bool operator==(const Group& o) const;
};
static_assert(sizeof(Group) == 32, "a drawing holds millions of groups");

// Made for every point of a drawing read: kept where it can be made in place.
inline void Group::make_point(int c, const Point3& p, int d) {
  code = static_cast<std::int16_t>(c);
  kind = VKind::Point;
  dims = static_cast<std::uint8_t>(d);
  set_pt({p.x, p.y, d == 2 ? 0.0 : p.z});
}
inline Group Group::point(int code, const Point3& p, int dims) {
  Group g;
  g.make_point(code, p, dims);
  return g;
}

using GroupList = std::vector<Group>;

namespace detail {
// The value kind a group code carries in this host.
constexpr VKind kind_by_code(int code) {
  if (code == -3 || code == -6) return VKind::None;
  if (code == -1 || code == -2 || code == -5) return VKind::Handle;
  if (code == -4) return VKind::Str;
  if (cadfiles::is_point_code(code)) return VKind::Point;
  switch (cadfiles::kind_of_code(code)) {
    case cadfiles::DxfKind::Real: return VKind::Real;
    case cadfiles::DxfKind::Int16:
    case cadfiles::DxfKind::Int32:
    case cadfiles::DxfKind::Int64:
    case cadfiles::DxfKind::Bool: return VKind::Int;
    case cadfiles::DxfKind::Handle:
      // The object's own handle and handles kept as texts in lists.
      if (code == 5 || code == 105 || (code >= 320 && code <= 329) || code == 1005) return VKind::Str;
      return VKind::Handle;
    default: return VKind::Str;
  }
}

// Asked for every group of a drawing read: answered from a table made when compiling (codes
// -6 to 1071, every other code a text).
inline constexpr auto kGroupKinds = [] {
  std::array<VKind, 1078> t{};
  for (int c = -6; c < 1072; ++c) t[static_cast<std::size_t>(c + 6)] = kind_by_code(c);
  return t;
}();
}  // namespace detail

// The value kind a group code carries in this host.
constexpr VKind kind_for_code(int code) {
  const auto at = static_cast<std::size_t>(code + 6);
  return at < detail::kGroupKinds.size() ? detail::kGroupKinds[at] : VKind::Str;
}

// Extended data of one registered application: the groups after its 1001.
struct XApp {
  std::string app;
  GroupList groups;
};

// The extended data of an object, in the order of its applications. Most objects have none, and
// a drawing holds millions of objects: an empty list costs one pointer. It is used as a vector of
// XApp is (its iterators are pointers).
class XDataList {
 public:
  using value_type = XApp;
  using iterator = XApp*;
  using const_iterator = const XApp*;

  XDataList() = default;
  XDataList(std::initializer_list<XApp> apps) {
    if (apps.size() != 0) list_ = std::make_unique<std::vector<XApp>>(apps);
  }
  XDataList(const XDataList& o) : list_(o.empty() ? nullptr : std::make_unique<std::vector<XApp>>(*o.list_)) {}
  XDataList(XDataList&&) noexcept = default;
  XDataList& operator=(const XDataList& o) {
    if (this != &o) list_ = o.empty() ? nullptr : std::make_unique<std::vector<XApp>>(*o.list_);
    return *this;
  }
  XDataList& operator=(XDataList&&) noexcept = default;

  bool empty() const { return !list_ || list_->empty(); }
  std::size_t size() const { return list_ ? list_->size() : 0; }
  XApp* begin() { return list_ ? list_->data() : nullptr; }
  XApp* end() { return begin() + size(); }
  const XApp* begin() const { return list_ ? list_->data() : nullptr; }
  const XApp* end() const { return begin() + size(); }
  XApp& operator[](std::size_t i) { return (*list_)[i]; }
  const XApp& operator[](std::size_t i) const { return (*list_)[i]; }
  XApp& front() { return list_->front(); }
  const XApp& front() const { return list_->front(); }
  XApp& back() { return list_->back(); }
  const XApp& back() const { return list_->back(); }

  void push_back(XApp x) { list().push_back(std::move(x)); }
  template <class... Args>
  XApp& emplace_back(Args&&... args) {
    return list().emplace_back(std::forward<Args>(args)...);
  }
  // Answers where the next application now stands.
  XApp* erase(const XApp* at) {
    auto& l = *list_;
    const auto next = l.erase(l.begin() + (at - l.data()));
    return l.data() + (next - l.begin());
  }
  void clear() { list_.reset(); }

 private:
  std::vector<XApp>& list() {
    if (!list_) list_ = std::make_unique<std::vector<XApp>>();
    return *list_;
  }
  std::unique_ptr<std::vector<XApp>> list_;
};

// One-letter makers for the long group lists of tables and records (`using namespace group_makers;`).
namespace group_makers {
inline Group S(int c, std::string_view s) { return Group::str(c, s); }
inline Group R(int c, double r) { return Group::real(c, r); }
inline Group I(int c, std::int64_t n) { return Group::integer(c, n); }
inline Group P(int c, double x, double y, double z, int dims = 3) { return Group::point(c, {x, y, z}, dims); }
inline Group H(int c, std::uint64_t h) { return Group::handle(c, h); }
}  // namespace group_makers

const Group* find_group(const GroupList& list, int code);
Group* find_group(GroupList& list, int code);

}  // namespace host
