#include "Group.h"

#include "cadfiles/DxfCodes.h"

namespace host {

Group Group::str(int code, std::string_view text) {
  Group g;
  g.code = static_cast<std::int16_t>(code);
  g.kind = VKind::Str;
  g.s = text;
  return g;
}

Group Group::real(int code, double r) {
  Group g;
  g.code = static_cast<std::int16_t>(code);
  g.kind = VKind::Real;
  g.v[0] = r;
  return g;
}

Group Group::integer(int code, std::int64_t n) {
  Group g;
  g.code = static_cast<std::int16_t>(code);
  g.kind = VKind::Int;
  g.i = n;
  return g;
}

Group Group::handle(int code, std::uint64_t h) {
  Group g;
  g.code = static_cast<std::int16_t>(code);
  g.kind = VKind::Handle;
  g.i = static_cast<std::int64_t>(h);
  return g;
}

Group Group::none(int code) {
  Group g;
  g.code = static_cast<std::int16_t>(code);
  return g;
}

bool Group::operator==(const Group& o) const {
  if (code != o.code || kind != o.kind) return false;
  switch (kind) {
    case VKind::Str: return s == o.s;
    case VKind::Real: return v[0] == o.v[0];
    case VKind::Int:
    case VKind::Handle: return i == o.i;
    case VKind::Point: return v[0] == o.v[0] && v[1] == o.v[1] && z() == o.z();
    case VKind::None: return true;
  }
  return false;
}

const Group* find_group(const GroupList& list, int code) {
  for (const Group& g : list)
    if (g.code == code) return &g;
  return nullptr;
}

Group* find_group(GroupList& list, int code) {
  for (Group& g : list)
    if (g.code == code) return &g;
  return nullptr;
}

}  // namespace host
