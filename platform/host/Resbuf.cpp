/*
 * Converts between chains of C result buffers and Group objects, with rb_value_kind deciding which
 * member of the value union a restype uses. object_to_list and parse_list are the two ends of an
 * entity's round trip: the first turns handles into names and degrees into radians, the second
 * turns both back. values_from_list and list_from_values carry plain values across without such
 * conversions. Chains are made of rb_alloc nodes, whose zeroed link ends the list, and belong to
 * the caller until rb_free. As rb_free goes by the restype to find strings, a filled node must not
 * be switched between a string type and another.
 */
#include "Resbuf.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "EntityTypes.h"
#include "Geometry.h"
#include "Host.h"
#include "Names.h"
#include "cadfiles/DxfCodes.h"

namespace host {
namespace {

// An entity name is kept in a group's two coordinates.
static_assert(sizeof(sds_name) <= sizeof(Group::v));

void copy_point(const Group& g, sds_point to) {
  const Point3 p = g.pt();
  to[0] = p.x;
  to[1] = p.y;
  to[2] = p.z;
}

// Integer codes held in rlong; the other integer codes use the short rint, so 90 and 1071 are long
// while 70 and 1070 are short.
bool long_int_code(int code) {
  return (code >= 90 && code <= 99) || (code >= 160 && code <= 169) || (code >= 420 && code <= 429) ||
         (code >= 440 && code <= 459) || code == 1071;
}

// Allocated with malloc because rb_free releases strings with free.
char* dup_text(std::string_view s) {
  char* p = static_cast<char*>(std::malloc(s.size() + 1));
  if (!p) std::abort();
  std::memcpy(p, s.data(), s.size());
  p[s.size()] = '\0';
  return p;
}

}  // namespace

// An unknown type has no angle groups, so its values pass through unconverted.
bool list_angle_group(std::string_view type, int code) {
  if (code < 50 || code > 53) return false;
  const EntityType* t = entity_type(type);
  return t && std::find(t->list_angles.begin(), t->list_angles.end(), code) != t->list_angles.end();
}

double degrees_from_list(double radians) {
  double d = radians * 180 / kPi;
  // pi/2 comes back as exactly 90, not 90.00000000000001.
  double snapped = std::round(d * 1e9) / 1e9;
  // The narrow tolerance removes rounding noise without rounding real input: 30.1234567891 lies
  // 1e-10 from its nine-digit rounding, so it is returned as it is.
  return std::abs(d - snapped) < 1e-11 ? snapped : d;
}

double radians_for_list(double degrees) { return degrees * kPi / 180; }

// The RT codes are matched first, then the rest of 5000 to 5199 is declared valueless, and what
// remains is read as a DXF group code. Reading and writing a buffer must both go through this
// function, or they may touch different union members.
RbValue rb_value_kind(int t) {
  switch (t) {
    case RTREAL:
    case RTANG:
    case RTORINT: return RbValue::Real;
    case RTPOINT:
    case RT3DPOINT: return RbValue::Point;
    case RTSHORT: return RbValue::Short;
    case RTLONG: return RbValue::Long;
    case RTSTR:
    case RTDXF0: return RbValue::Str;
    case RTENAME:
    case RTPICKS: return RbValue::Name;
    default: break;
  }
  if (t >= 5000 && t < 5200) return RbValue::None;
  switch (kind_for_code(t)) {
    case VKind::None: return RbValue::None;
    case VKind::Str: return RbValue::Str;
    case VKind::Real: return RbValue::Real;
    case VKind::Point: return RbValue::Point;
    case VKind::Int: return long_int_code(t) ? RbValue::Long : RbValue::Short;
    case VKind::Handle: return RbValue::Name;
  }
  return RbValue::None;
}

// The counter raised here is lowered once per node in rb_free, so nodes must be released there and
// not with a bare free.
sds_resbuf* rb_alloc(int restype) {
  auto* rb = static_cast<sds_resbuf*>(std::calloc(1, sizeof(sds_resbuf)));
  if (!rb) std::abort();
  rb->restype = static_cast<short>(restype);
  ++Host::instance().live_resbufs;
  return rb;
}

sds_resbuf* rb_string(int restype, std::string_view s) {
  sds_resbuf* rb = rb_alloc(restype);
  rb->resval.rstring = dup_text(s);
  return rb;
}

void rb_free(sds_resbuf* list) {
  while (list) {
    // The link has to be read before the node is freed. A null list is accepted and does nothing.
    sds_resbuf* next = list->rbnext;
    if (rb_value_kind(list->restype) == RbValue::Str) std::free(list->resval.rstring);
    std::free(list);
    --Host::instance().live_resbufs;
    list = next;
  }
}

sds_resbuf* rb_copy(const sds_resbuf* list) {
  sds_resbuf* head = nullptr;
  // tail points at the link to fill next, so the first node needs no special case and an empty
  // input returns null.
  sds_resbuf** tail = &head;
  for (; list; list = list->rbnext) {
    sds_resbuf* rb = rb_alloc(list->restype);
    // This copies the string pointer too; it is replaced below, as otherwise freeing both chains
    // would free the same text twice. A null string becomes an empty one.
    rb->resval = list->resval;
    if (rb_value_kind(list->restype) == RbValue::Str)
      rb->resval.rstring = dup_text(list->resval.rstring ? list->resval.rstring : "");
    *tail = rb;
    tail = &rb->rbnext;
  }
  return head;
}

// A group whose kind does not fit its code gives zero for an integer or an empty string, and a
// handle that finds no object leaves the entity name zeroed.
sds_resbuf* rb_from_group(const Group& g, const Drawing& d, Host& h) {
  sds_resbuf* rb = rb_alloc(g.code);
  switch (rb_value_kind(g.code)) {
    case RbValue::Real: rb->resval.rreal = g.real(); break;
    case RbValue::Point: copy_point(g, rb->resval.rpoint); break;
    case RbValue::Short: rb->resval.rint = static_cast<short>(g.kind == VKind::Int ? g.i : 0); break;
    case RbValue::Long: rb->resval.rlong = static_cast<long>(g.kind == VKind::Int ? g.i : 0); break;
    case RbValue::Str: rb->resval.rstring = dup_text(g.kind == VKind::Str ? g.s.str() : std::string()); break;
    case RbValue::Name: {
      std::uint32_t id = g.kind == VKind::Handle ? d.by_handle(g.hnd()) : kNoObject;
      if (id != kNoObject) h.make_name(d, id, rb->resval.rlname);
      break;
    }
    case RbValue::None: break;
  }
  return rb;
}

std::optional<Group> group_from_rb(const sds_resbuf* rb, Host& h, const Drawing& d) {
  int code = rb->restype;
  // Translated before the range test, which turns away codes from 5000 up.
  if (code == RTDXF0) code = 0;
  if (code >= 5000 || code < -5) return std::nullopt;
  Group g;
  g.code = static_cast<std::int16_t>(code);
  g.kind = kind_for_code(code);
  switch (rb_value_kind(code)) {
    case RbValue::Real: g.v[0] = rb->resval.rreal; break;
    case RbValue::Point: g.set_pt({rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]}); break;
    case RbValue::Short: g.i = rb->resval.rint; break;
    case RbValue::Long: g.i = rb->resval.rlong; break;
    case RbValue::Str: g.s = rb->resval.rstring ? rb->resval.rstring : ""; break;
    case RbValue::Name: {
      Drawing* od = nullptr;
      std::uint32_t id = 0;
      // A zeroed name means no reference and becomes handle 0 instead of failing.
      if (rb->resval.rlname[0] == 0 && rb->resval.rlname[1] == 0) {
        g.i = 0;
        break;
      }
      // A handle has meaning within one drawing, so a name that resolves into a different one is
      // refused.
      if (!h.resolve(rb->resval.rlname, od, id) || od != &d) return std::nullopt;
      g.i = static_cast<std::int64_t>(d.obj(id).handle);
      break;
    }
    case RbValue::None: break;
  }
  return g;
}

sds_resbuf* object_to_list(const Drawing& d, std::uint32_t id, Host& h, const std::vector<std::string>* apps) {
  const DbObject& o = d.obj(id);
  sds_resbuf* head = rb_alloc(-1);
  h.make_name(d, id, head->resval.rlname);
  sds_resbuf* tail = head;
  auto add = [&](sds_resbuf* rb) {
    tail->rbnext = rb;
    tail = rb;
  };
  add(rb_string(0, o.type));
  std::size_t i = 0;
  bool owner_given = false;
  // These leading groups go out ahead of the handle. The loop stops at the first other code, and i
  // stays there for the main loop to carry on from.
  while (i < o.groups.size() && (o.groups[i].code == 102 || o.groups[i].code == 330 || o.groups[i].code == 360)) {
    if (o.groups[i].code == 330) owner_given = true;
    add(rb_from_group(o.groups[i++], d, h));
  }
  // An entity whose leading groups hold no 330 gets one made from its owner.
  if (!owner_given && o.cls == ObjClass::Entity) add(rb_from_group(Group::handle(330, d.owner_of(o)), d, h));
  add(rb_string(o.type == "DIMSTYLE" ? 105 : 5, cadfiles::format_handle(o.handle)));
  const bool entity = o.cls == ObjClass::Entity;
  for (; i < o.groups.size(); ++i) {
    sds_resbuf* rb = rb_from_group(o.groups[i], d, h);
    // Applied to entities alone: an angle of 180 degrees leaves here as pi, and parse_list
    // reverses it.
    if (entity && rb->restype == o.groups[i].code && rb_value_kind(rb->restype) == RbValue::Real &&
        list_angle_group(o.type, rb->restype))
      rb->resval.rreal = radians_for_list(rb->resval.rreal);
    add(rb);
  }
  if (apps && !o.xdata.empty()) {
    std::vector<WildcardSet> sets;
    for (const std::string& a : *apps) sets.emplace_back(a);
    // The -3 buffer is held back until an application matches, so a list without matches has no
    // bare -3. An application that fits two patterns is still added once.
    bool marker = false;
    for (const XApp& x : o.xdata) {
      bool want = false;
      for (const WildcardSet& s : sets) want = want || s.matches(x.app);
      if (!want) continue;
      if (!marker) {
        add(rb_alloc(-3));
        marker = true;
      }
      add(rb_string(1001, x.app));
      for (const Group& g : x.groups) add(rb_from_group(g, d, h));
    }
  }
  return head;
}

// out is filled while the list is read, so after a false return it may hold part of the list and
// should be dropped.
bool parse_list(const sds_resbuf* list, Host& h, const Drawing& d, ParsedList& out, std::string& error) {
  bool in_xdata = false;
  for (const sds_resbuf* rb = list; rb; rb = rb->rbnext) {
    int code = rb->restype == RTDXF0 ? 0 : rb->restype;
    if (code == -1) {
      out.name[0] = rb->resval.rlname[0];
      out.name[1] = rb->resval.rlname[1];
      out.has_name = true;
      continue;
    }
    if (code == 0) {
      out.type = upper(rb->resval.rstring ? rb->resval.rstring : "");
      continue;
    }
    if (code == -3) {
      in_xdata = true;
      out.has_xdata = true;
      continue;
    }
    if (in_xdata) {
      // Each 1001 opens a new application, which keeps an empty group list if no data follows it.
      if (code == 1001) {
        out.xdata.push_back({rb->resval.rstring ? rb->resval.rstring : "", {}});
        continue;
      }
      // Data ahead of the first 1001 has no application to belong to and fails like a code outside
      // 1000 to 1071.
      if (code < 1000 || code > 1071 || out.xdata.empty()) {
        error = "group " + std::to_string(code) + " is not extended data";
        return false;
      }
    }
    if (code == 5 || code == 105) continue;  // the handle is the host's
    std::optional<Group> g = group_from_rb(rb, h, d);
    if (!g) {
      error = "group " + std::to_string(code) + " cannot be used here";
      return false;
    }
    if (in_xdata)
      out.xdata.back().groups.push_back(std::move(*g));
    else
      out.groups.push_back(std::move(*g));
  }
  // sds_entmod may leave the type out: the entity named tells it.
  std::string type = out.type;
  // Angles are converted after the loop because group 0 may come later than the angles or not at
  // all. For a TEXT, pi/2 in group 50 is stored as 90.
  Drawing* named = nullptr;
  std::uint32_t id = 0;
  if (type.empty() && out.has_name && h.resolve(out.name, named, id)) type = named->obj(id).type;
  for (Group& g : out.groups)
    if (g.kind == VKind::Real && list_angle_group(type, g.code)) g.v[0] = degrees_from_list(g.v[0]);
  return true;
}

// The restype is kept as the group code, which is what lets list_from_values choose the same value
// kind on the way back. Angles stay as given.
GroupList values_from_list(const sds_resbuf* list) {
  GroupList out;
  for (; list; list = list->rbnext) {
    Group g;
    g.code = list->restype;
    switch (rb_value_kind(list->restype)) {
      case RbValue::Real:
        g.kind = VKind::Real;
        g.v[0] = list->resval.rreal;
        break;
      case RbValue::Point:
        g.kind = VKind::Point;
        g.set_pt({list->resval.rpoint[0], list->resval.rpoint[1], list->resval.rpoint[2]});
        break;
      case RbValue::Short:
        g.kind = VKind::Int;
        g.i = list->resval.rint;
        break;
      case RbValue::Long:
        g.kind = VKind::Int;
        g.i = list->resval.rlong;
        break;
      case RbValue::Str:
        g.kind = VKind::Str;
        g.s = list->resval.rstring ? list->resval.rstring : "";
        break;
      case RbValue::Name:  // both halves of the name, kept as they are
        g.kind = VKind::Handle;
        std::memcpy(g.v, list->resval.rlname, sizeof list->resval.rlname);
        break;
      // The code alone carries the meaning here, so the group is still added and the order of the
      // list survives.
      case RbValue::None: break;
    }
    out.push_back(std::move(g));
  }
  return out;
}

sds_resbuf* list_from_values(const GroupList& values) {
  sds_resbuf* head = nullptr;
  sds_resbuf** tail = &head;
  for (const Group& g : values) {
    sds_resbuf* rb = rb_alloc(g.code);
    switch (rb_value_kind(g.code)) {
      case RbValue::Real: rb->resval.rreal = g.real(); break;
      case RbValue::Point: copy_point(g, rb->resval.rpoint); break;
      case RbValue::Short: rb->resval.rint = static_cast<short>(g.i); break;
      case RbValue::Long: rb->resval.rlong = static_cast<long>(g.i); break;
      case RbValue::Str: rb->resval.rstring = dup_text(g.s); break;
      // The raw name bytes that values_from_list put in v, not a handle to be looked up; groups
      // taken from a drawing need rb_from_group instead.
      case RbValue::Name: std::memcpy(rb->resval.rlname, g.v, sizeof rb->resval.rlname); break;
      case RbValue::None: break;
    }
    *tail = rb;
    tail = &rb->rbnext;
  }
  return head;
}

}  // namespace host
