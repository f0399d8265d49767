// Exploding inserts, polylines, traces and hatches into their parts.
#include <cmath>

#include "BlockImport.h"
#include "Commands.h"
#include "EntityTypes.h"
#include "Geometry.h"
#include "Hatch.h"

namespace host {
namespace {


// The object gets its id from the drawing first, because placing it needs that id, which is also
// the answer.
std::uint32_t add_entity(Drawing& d, DbObject o) {
  std::uint32_t id = d.add_object(std::move(o));
  d.place_entity(id);
  return id;
}

// One segment of a polyline: a line, or an arc for a bulge.
void segment(Drawing& d, const DbObject& src, const Point3& a, const Point3& b, double bulge,
             std::vector<std::uint32_t>& out) {
  // The part inherits the source's layer, linetype, colour, paper space flag and lineweight. A
  // group the source lacks stays absent, so its default still applies.
  DbObject o;
  for (int code : {8, 6, 62, 67, 370})
    if (const Group* g = src.get(code)) o.groups.push_back(*g);
  if (std::abs(bulge) < 1e-12) {
    o.type = "LINE";
    o.groups.push_back(Group::point(10, a));
    o.groups.push_back(Group::point(11, b));
  } else {
    double chord = std::hypot(b.x - a.x, b.y - a.y);
    double half = chord / 2;
    // With a at (0,0), b at (2,0) and bulge 0.5, half is 1 and off is 0.75, so the centre is (1,
    // 0.75) and the radius 1.25. A negative bulge makes off negative and puts the centre on the
    // right.
    double off = half * (1 - bulge * bulge) / (2 * bulge);  // from the chord's middle, to its left
    double ux = -(b.y - a.y) / chord, uy = (b.x - a.x) / chord;
    Point3 centre{(a.x + b.x) / 2 + ux * off, (a.y + b.y) / 2 + uy * off, a.z};
    double r = std::hypot(a.x - centre.x, a.y - centre.y);
    double a0 = std::atan2(a.y - centre.y, a.x - centre.x) * 180 / kPi;
    double a1 = std::atan2(b.y - centre.y, b.x - centre.x) * 180 / kPi;
    // An ARC runs counterclockwise from group 50 to 51, while a negative bulge goes clockwise from
    // a to b, so the ends change places.
    if (bulge < 0) std::swap(a0, a1);
    o.type = "ARC";
    o.groups.push_back(Group::point(10, centre));
    o.groups.push_back(Group::real(40, r));
    o.groups.push_back(Group::real(50, a0 < 0 ? a0 + 360 : a0));
    o.groups.push_back(Group::real(51, a1 < 0 ? a1 + 360 : a1));
  }
  out.push_back(add_entity(d, std::move(o)));
}

}  // namespace

std::vector<std::uint32_t> explode_polyline(Drawing& d, std::uint32_t id) {
  const DbObject& o = d.obj(id);
  std::vector<Point3> pts;
  std::vector<double> bulges;
  if (o.type == "LWPOLYLINE") {
    double z = o.real(38);
    for (const Group& g : o.groups) {
      if (g.code == 10) {
        pts.push_back({g.v[0], g.v[1], z});
        // Each vertex starts straight, and a group 42 after it overwrites that entry. Both lists
        // therefore keep the same length, which the loop below relies on.
        bulges.push_back(0);
      } else if (g.code == 42 && !bulges.empty()) {
        bulges.back() = g.real();
      }
    }
  } else {
    const std::vector<std::uint32_t>& list =
        o.block < 0 ? d.entities : d.blocks[static_cast<std::size_t>(o.block)].entities;
    // The vertices stand right behind the polyline in the same list, so the walk ends at the first
    // entity with another parent.
    for (std::size_t i = o.pos + 1; i < list.size() && d.obj(list[i]).parent == id; ++i)
      if (d.obj(list[i]).type == "VERTEX") {
        pts.push_back(d.obj(list[i]).point(10));
        bulges.push_back(d.obj(list[i]).real(42));
      }
  }
  bool closed = (o.integer(70) & 1) != 0;
  // Taken by value because segment adds objects to the drawing while it still reads the source's
  // groups.
  DbObject src = o;
  std::vector<std::uint32_t> out;
  // Four points give three segments when open and four when closed, the last going from pts[3]
  // back to pts[0]. Comparing i + 1 avoids an unsigned underflow when there are no points.
  for (std::size_t i = 0; i + 1 < pts.size() + (closed ? 1 : 0); ++i)
    segment(d, src, pts[i], pts[(i + 1) % pts.size()], bulges[i], out);
  erase_entity(d, id);
  return out;
}

std::vector<std::uint32_t> explode_insert(Drawing& d, std::uint32_t id) {
  const DbObject& o = d.obj(id);
  std::int32_t b = d.find_block(o.str(2));
  // An unknown block answers no parts and leaves the insert in the drawing.
  if (b < 0) return {};
  Point3 base = d.obj(d.blocks[static_cast<std::size_t>(b)].begin).point(10);
  double sx = o.real(41, 1), sy = o.real(42, 1), rot = o.real(50) * kPi / 180;
  Affine scale;
  scale.a = sx;
  scale.e = sy;
  // The order matters: the base point goes to the origin before scaling and turning. With base
  // (1,0), scale 2, rotation 90 and insertion point (10,0), the block point (2,0) goes to (1,0),
  // (2,0), (0,2) and then (10,2).
  Affine m = Affine::translation({-base.x, -base.y, -base.z})
                 .then(scale)
                 .then(Affine::rotation({}, rot))
                 .then(Affine::translation(o.point(10)));
  // A copy of the id list, since the loop adds entities to the drawing while walking it.
  std::vector<std::uint32_t> src = d.blocks[static_cast<std::size_t>(b)].entities;
  std::vector<std::uint32_t> out;
  for (std::uint32_t e : src) {
    if (d.obj(e).erased || d.obj(e).is_sub_entity()) continue;
    std::uint32_t copy = clone_entity(d, d, e, -1);
    transform_entity(d, copy, m, false);
    if (d.obj(id).integer(67) == 1) d.obj(copy).set(Group::integer(67, 1));  // stays in paper space
    out.push_back(copy);
  }
  erase_entity(d, id);
  return out;
}

// A trace's outline as lines: its corners go round 10, 11, 13, 12 (the second pair is stored
// crossed). A side of no length (a triangle's) is left out.
std::vector<std::uint32_t> explode_trace(Drawing& d, std::uint32_t id) {
  const DbObject src = d.obj(id);
  const Point3 c[4] = {src.point(10), src.point(11), src.point(13), src.point(12)};
  std::vector<std::uint32_t> out;
  for (int i = 0; i < 4; ++i) {
    const Point3 &a = c[i], &b = c[(i + 1) % 4];
    // The comparison is exact. When groups 12 and 13 are equal, the third side is skipped and
    // three lines remain.
    if (a.x == b.x && a.y == b.y && a.z == b.z) continue;
    DbObject o;
    o.type = "LINE";
    for (int code : {8, 6, 62, 67, 370})
      if (const Group* g = src.get(code)) o.groups.push_back(*g);
    o.groups.push_back(Group::point(10, a));
    o.groups.push_back(Group::point(11, b));
    out.push_back(add_entity(d, std::move(o)));
  }
  erase_entity(d, id);
  return out;
}

// Replaces an entity by its parts; answers the parts (none when the entity cannot be exploded,
// and then it stays).
std::vector<std::uint32_t> explode_entity(Drawing& d, std::uint32_t id) {
  // A type that is unknown or has no explode function gives an empty answer and changes nothing.
  const EntityType* t = entity_type(d.obj(id).type);
  return t && t->explode ? t->explode(d, id) : std::vector<std::uint32_t>{};
}

}  // namespace host
