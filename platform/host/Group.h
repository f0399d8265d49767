// The host's form of one group of an entity or table record: a DXF group code with a typed
// value. Coordinates are one group (code 10 holds x, y and z), as the SDS lists have them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "CompactString.h"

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

struct Group {
  std::int16_t code = 0;
  VKind kind = VKind::None;
  std::uint8_t dims = 3;  // for points: written with 2 or 3 coordinates
  union {
    double v[3];
    std::int64_t i;
  };
  CompactString s;  // texts (kept small: a drawing holds millions of groups)

  Group() : v{0, 0, 0} {}
  static Group str(int code, std::string_view text);
  static Group real(int code, double r);
  static Group integer(int code, std::int64_t n);
  static Group point(int code, const Point3& p, int dims = 3);
  static Group handle(int code, std::uint64_t h);
  static Group none(int code);

  double real() const { return kind == VKind::Int ? static_cast<double>(i) : v[0]; }
  Point3 pt() const { return {v[0], v[1], v[2]}; }
  std::uint64_t hnd() const { return static_cast<std::uint64_t>(i); }
  bool operator==(const Group& o) const;
};

using GroupList = std::vector<Group>;

// The value kind a group code carries in this host.
VKind kind_for_code(int code);

// Extended data of one registered application: the groups after its 1001.
struct XApp {
  std::string app;
  GroupList groups;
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
