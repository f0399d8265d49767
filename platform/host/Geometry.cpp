/*
 * Turns entities into plain shapes made of chains, areas, circles and points, and answers
 * questions about them. entity_shape starts at depth 0 and asks the entity's row for its shape
 * function; block references recurse through their block's entities, carrying the combined
 * placement down. The window, fence and pick tests then work on the finished shape alone and look
 * only at x and y, while extents also keep z. Curves other than circles become short straight
 * pieces on the way. The work counter is shared by the whole recursion and starts again with each
 * outermost call, so nested calls must pass a depth above 0.
 */
#include "Geometry.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "EntityTypes.h"
#include "Names.h"
#include "TextMetrics.h"

namespace host {
namespace {

// Twice the signed area of the triangle: positive when b lies to the left of the line from o to a,
// zero when the three are in line.
double cross2(const Point3& o, const Point3& a, const Point3& b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Only compares with the segment's bounding box, so the answer holds only for a point already
// known to be in line with a and b.
bool on_seg(const Point3& p, const Point3& a, const Point3& b) {
  return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
         p.y <= std::max(a.y, b.y);
}

bool segments_meet(const Point3& p1, const Point3& p2, const Point3& q1, const Point3& q2) {
  double d1 = cross2(q1, q2, p1), d2 = cross2(q1, q2, p2);
  double d3 = cross2(p1, p2, q1), d4 = cross2(p1, p2, q2);
  // A proper crossing has the ends of each segment strictly on opposite sides of the other. For
  // (0,0)-(2,2) and (0,2)-(2,0), d1 is -4 and d2 is 4. The tests after this one catch touching
  // ends and overlapping segments in one line.
  if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
  if (d1 == 0 && on_seg(p1, q1, q2)) return true;
  if (d2 == 0 && on_seg(p2, q1, q2)) return true;
  if (d3 == 0 && on_seg(q1, p1, p2)) return true;
  if (d4 == 0 && on_seg(q2, p1, p2)) return true;
  return false;
}

double seg_distance(const Point3& p, const Point3& a, const Point3& b) {
  double dx = b.x - a.x, dy = b.y - a.y;
  double len2 = dx * dx + dy * dy;
  // The position of the nearest point along the segment, 0 at a and 1 at b. A segment of no length
  // uses a itself instead of dividing by zero.
  double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// Inside or on the boundary.
bool in_polygon(const Point3& p, const std::vector<Point3>& poly) {
  std::size_t n = poly.size();
  if (n < 3) return false;
  // The boundary is settled first, because the crossing count below may go either way for a point
  // exactly on an edge.
  for (std::size_t i = 0; i < n; ++i)
    if (seg_distance(p, poly[i], poly[(i + 1) % n]) == 0) return true;
  bool in = false;
  for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
    // Counts the edges a ray to the right of p crosses; an odd count means inside. Testing one end
    // strictly above and the other not counts a shared corner properly, and it skips level edges,
    // which would divide by zero.
    if ((poly[i].y > p.y) != (poly[j].y > p.y) &&
        p.x < (poly[j].x - poly[i].x) * (p.y - poly[i].y) / (poly[j].y - poly[i].y) + poly[i].x)
      in = !in;
  }
  return in;
}

// Calls f for each edge in order. Two points are never closed, since that would only repeat the
// same edge backwards, and a single point has no edges.
template <typename F>
void for_edges(const std::vector<Point3>& pts, bool closed, F f) {
  for (std::size_t i = 0; i + 1 < pts.size(); ++i) f(pts[i], pts[i + 1]);
  if (closed && pts.size() > 2) f(pts.back(), pts.front());
}

bool chain_meets_chain(const std::vector<Point3>& a, bool a_closed, const std::vector<Point3>& b, bool b_closed) {
  bool hit = false;
  for_edges(a, a_closed, [&](const Point3& p, const Point3& q) {
    // for_edges cannot be stopped early, so once a meeting is found the remaining calls return at
    // once.
    if (hit) return;
    for_edges(b, b_closed, [&](const Point3& r, const Point3& s) {
      if (!hit && segments_meet(p, q, r, s)) hit = true;
    });
  });
  return hit;
}

// The circle's curve meets the chain.
bool circle_meets_chain(const CircleShape& c, const std::vector<Point3>& pts, bool closed) {
  bool hit = false;
  for_edges(pts, closed, [&](const Point3& a, const Point3& b) {
    double near = seg_distance(c.centre, a, b);
    double far =
        std::max(std::hypot(a.x - c.centre.x, a.y - c.centre.y), std::hypot(b.x - c.centre.x, b.y - c.centre.y));
    // Distance from the centre changes steadily along an edge, so the edge meets the curve when
    // the radius lies between its nearest and farthest distance. For radius 5 around the origin,
    // (3,0)-(10,0) meets it, while (1,0)-(2,0) stays inside and does not.
    if (near <= c.radius && far >= c.radius) hit = true;
  });
  return hit;
}

void arc_points(std::vector<Point3>& out, const Point3& c, double r, double a0, double a1, double z) {
  // An end angle at or below the start goes on through zero: 270 to 90 degrees sweeps 180, and
  // equal angles give a full turn.
  double sweep = a1 - a0;
  while (sweep <= 0) sweep += 2 * kPi;
  // Pieces span at most about 5 degrees, with at least four of them, so even a very short arc
  // keeps its bend.
  int n = std::max(4, static_cast<int>(std::ceil(sweep / (2 * kPi / 72))));
  for (int i = 0; i <= n; ++i) {
    double a = a0 + sweep * i / n;
    out.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a), z});
  }
}

// Points of a segment with a bulge (arc) from a to b, a excluded.
void bulge_points(std::vector<Point3>& out, const Point3& a, const Point3& b, double bulge) {
  if (std::abs(bulge) < 1e-12) {
    out.push_back(b);
    return;
  }
  double chord = std::hypot(b.x - a.x, b.y - a.y);
  // Equal ends give no direction to divide by, and nothing is added.
  if (chord == 0) return;
  // The bulge is the tangent of a quarter of the arc's angle. Bulge 0.5 over a chord of 2 gives
  // about 106.26 degrees, r 1.25 and h 0.75. A negative bulge makes theta and r negative, which
  // puts the centre on the other side and runs the points clockwise; hence the absolute radius
  // below.
  double theta = 4 * std::atan(bulge);
  double r = chord / (2 * std::sin(theta / 2));
  double mx = (a.x + b.x) / 2, my = (a.y + b.y) / 2;
  double h = r * std::cos(theta / 2);
  double ux = -(b.y - a.y) / chord, uy = (b.x - a.x) / chord;
  Point3 c{mx + ux * h, my + uy * h, a.z};
  double a0 = std::atan2(a.y - c.y, a.x - c.x);
  int n = std::max(2, static_cast<int>(std::ceil(std::abs(theta) / (2 * kPi / 72))));
  for (int i = 1; i <= n; ++i) {
    double ang = a0 + theta * i / n;
    out.push_back({c.x + std::abs(r) * std::cos(ang), c.y + std::abs(r) * std::sin(ang), a.z});
  }
  // Puts the exact vertex in place of the computed last point, so that rounding leaves no gap
  // before the next segment.
  out.back() = b;
}

void vertex_chain(Shape& s, const std::vector<Point3>& pts, const std::vector<double>& bulges, bool closed) {
  if (pts.empty()) return;
  std::vector<Point3> chain{pts[0]};
  std::size_t n = pts.size();
  // A closed chain ends with its first point again, which is why the tests treat chains as open.
  // Here bulges[i] belongs to the segment that leaves vertex i.
  for (std::size_t i = 0; i + 1 < n + (closed ? 1 : 0); ++i) bulge_points(chain, pts[i], pts[(i + 1) % n], bulges[i]);
  // A lone point has no edge that the tests could meet, so it is kept as a point.
  if (chain.size() == 1)
    s.points.push_back(chain[0]);
  else
    s.chains.push_back(std::move(chain));
}

// Declared ahead because it and placed_shape_into call each other.
void block_reference_into(const Drawing& d, std::uint32_t id, int depth, const Affine* m, Shape& out);

// Entities visited for one shape: nested blocks stop being expanded beyond it, so that blocks
// inserted many times into each other cannot take time and memory without end.
constexpr std::size_t kShapeWork = 250000;
// Each thread counts its own work, so shapes made in parallel do not use up each other's limit.
thread_local std::size_t shape_work = 0;

// A shape drawn in a plane turned out of the world's XY plane, from its object coordinates to
// the world's: its circles become the chains of their (tilted) curves.
Shape in_world(Shape s, const Point3& n) {
  Point3 ax, ay;
  // The shape's x, y and z are amounts along ax, ay and n, and the lambda below adds them up. For
  // n (0,0,-1), ax is (-1,0,0) and ay is (0,1,0), so the point (3,2,0) lands on (-3,2,0).
  ocs_axes(n, ax, ay);
  const auto world = [&](const Point3& p) {
    return Point3{ax.x * p.x + ay.x * p.y + n.x * p.z, ax.y * p.x + ay.y * p.y + n.y * p.z,
                  ax.z * p.x + ay.z * p.y + n.z * p.z};
  };
  // A circle in a Shape lies flat in XY, so it is broken into points before the turn. The circles
  // are then cleared, or they would remain untilted beside their chains.
  for (const CircleShape& c : s.circles) {
    std::vector<Point3> pts;
    arc_points(pts, c.centre, c.radius, 0, 2 * kPi, c.centre.z);
    s.chains.push_back(std::move(pts));
  }
  s.circles.clear();
  for (auto* list : {&s.chains, &s.areas})
    for (auto& chain : *list)
      for (Point3& p : chain) p = world(p);
  for (Point3& p : s.points) p = world(p);
  return s;
}

Shape shape_of(const Drawing& d, std::uint32_t id, int depth) {
  // Only the outermost call has depth 0. Resetting in nested calls would defeat the limit.
  if (depth == 0) shape_work = 0;
  ++shape_work;
  const DbObject& o = d.obj(id);
  if (const EntityType* t = entity_type(o.type); t && t->shape) {
    if (t->turn3d == Turn3d::InItsPlane && o.get(210)) {
      const Point3 n = o.point(210);
      const double length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
      // A normal straight up needs no turn, but one straight down does, because it mirrors x. A
      // normal of no length is ignored, as it cannot be scaled to a unit vector.
      if (length > 0 && (std::abs(n.x) > 1e-12 || std::abs(n.y) > 1e-12 || n.z < 0))
        return in_world(t->shape(d, id, depth), {n.x / length, n.y / length, n.z / length});
    }
    return t->shape(d, id, depth);
  }
  Shape s;
  // A type without a shape function offers its own points. A sub-entity without one gives an empty
  // shape.
  if (!o.is_sub_entity())
    for (const Group& g : o.groups)
      if (g.kind == VKind::Point && g.code >= 10 && g.code <= 18) s.points.push_back(g.pt());
  return s;
}

Shape transformed(const Shape& in, const Affine& m) {
  Shape s;
  auto tp = [&](const std::vector<Point3>& pts) {
    std::vector<Point3> r;
    r.reserve(pts.size());
    for (const Point3& p : pts) r.push_back(m.apply(p));
    return r;
  };
  for (const auto& c : in.chains) s.chains.push_back(tp(c));
  for (const auto& a : in.areas) s.areas.push_back(tp(a));
  for (const Point3& p : in.points) s.points.push_back(m.apply(p));
  // A circle stays a circle only when the images of the X and Y axes are equally long and at right
  // angles; mirroring passes too. With a and e both 2, radius 5 becomes 10, while a 2 and e 1
  // turns the circle into a chain along an ellipse.
  bool uniform = std::abs(std::abs(m.a * m.a + m.d * m.d) - std::abs(m.b * m.b + m.e * m.e)) < 1e-9 &&
                 std::abs(m.a * m.b + m.d * m.e) < 1e-9;
  for (const CircleShape& c : in.circles) {
    if (uniform) {
      s.circles.push_back({m.apply(c.centre), c.radius * std::hypot(m.a, m.d)});
    } else {
      std::vector<Point3> pts;
      arc_points(pts, c.centre, c.radius, 0, 2 * kPi, c.centre.z);
      s.chains.push_back(tp(pts));
    }
  }
  return s;
}

void append(Shape& out, Shape&& s) {
  auto move_all = [](auto& to, auto& from) {
    // An empty target takes the whole list over, which saves moving its elements one by one.
    if (to.empty())
      to = std::move(from);
    else
      to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
  };
  move_all(out.chains, s.chains);
  move_all(out.areas, s.areas);
  move_all(out.circles, s.circles);
  move_all(out.points, s.points);
}

// The shape of an entity placed by m (nullptr: as it stands), added to out. The entities of
// nested blocks are placed by the product of the inserts' placements, each shape made once and
// moved once, rather than copied again at every level of the nesting.
void placed_shape_into(const Drawing& d, std::uint32_t id, int depth, const Affine* m, Shape& out) {
  const EntityType* t = entity_type(d.obj(id).type);
  // Recognised by the row's shape function rather than by the type name, so every type drawn from
  // a block takes this path. It bypasses shape_of, so the work is counted here.
  if (t && t->shape == shape_block_reference) {
    ++shape_work;
    block_reference_into(d, id, depth, m, out);
    return;
  }
  Shape s = shape_of(d, id, depth);
  append(out, m ? transformed(s, *m) : std::move(s));
}

// Where an insert puts the points of its block.
Affine insert_placement(const Drawing& d, const DbObject& o, std::int32_t block) {
  Affine m;
  Point3 base = d.obj(d.blocks[static_cast<std::size_t>(block)].begin).point(10);
  double sx = o.real(41, 1), sy = o.real(42, 1), rot = o.real(50) * kPi / 180;
  Point3 ins = o.point(10);
  double c = std::cos(rot), sn = std::sin(rot);
  // Scales first and then rotates, as explode_insert does. The shifts c and f are solved so that
  // the block's base point lands exactly on the insertion point; z is only shifted.
  m.a = c * sx;
  m.b = -sn * sy;
  m.d = sn * sx;
  m.e = c * sy;
  m.c = ins.x - (m.a * base.x + m.b * base.y);
  m.f = ins.y - (m.d * base.x + m.e * base.y);
  m.g = ins.z - base.z;
  return m;
}

// An insert's or a dimension's block, placed; its attributes' boxes besides.
void block_reference_into(const Drawing& d, std::uint32_t id, int depth, const Affine* m, Shape& out) {
  const DbObject& o = d.obj(id);
  const bool insert = o.type == "INSERT";
  std::int32_t b = d.find_block(o.str(2));
  // Past 16 levels, or once the work limit is reached, blocks are no longer opened. This also ends
  // the recursion of a block that contains itself.
  if (b >= 0 && depth < 16 && shape_work < kShapeWork) {
    Affine both;
    const Affine* inner = m;
    if (insert) {
      // The insert's own placement comes first and the outer one after it. inner points at the
      // local both, which outlives the loop that uses it. The block of any other type takes the
      // outer placement alone.
      both = m ? insert_placement(d, o, b).then(*m) : insert_placement(d, o, b);
      inner = &both;
    }
    for (std::uint32_t e : d.blocks[static_cast<std::size_t>(b)].entities) {
      const DbObject& x = d.obj(e);
      // Attribute definitions are not drawn for a reference; the attributes that follow the insert
      // are added below.
      if (x.erased || x.is_sub_entity() || x.type == "ATTDEF") continue;
      placed_shape_into(d, e, depth + 1, inner, out);
    }
  } else if (insert) {
    // An insert whose block is not opened still leaves its insertion point, so selections and
    // extents can find it.
    out.points.push_back(m ? m->apply(o.point(10)) : o.point(10));
  }
  const std::vector<std::uint32_t>& list =
      o.block < 0 ? d.entities : d.blocks[static_cast<std::size_t>(o.block)].entities;
  for (std::size_t i = o.pos + 1; i < list.size() && d.obj(list[i]).parent == id; ++i) {
    Shape a = shape_of(d, list[i], depth + 1);
    // Attributes already stand in the same coordinates as their insert, so only the outer
    // placement applies to them, not the insert's own.
    if (m) a = transformed(a, *m);
    out.areas.insert(out.areas.end(), std::make_move_iterator(a.areas.begin()), std::make_move_iterator(a.areas.end()));
  }
}

}  // namespace

Shape shape_line(const Drawing& d, std::uint32_t id, int) {
  Shape s;
  s.chains.push_back({d.obj(id).point(10), d.obj(id).point(11)});
  return s;
}

Shape shape_point(const Drawing& d, std::uint32_t id, int) {
  Shape s;
  s.points.push_back(d.obj(id).point(10));
  return s;
}

Shape shape_circle(const Drawing& d, std::uint32_t id, int) {
  Shape s;
  s.circles.push_back({d.obj(id).point(10), d.obj(id).real(40)});
  return s;
}

Shape shape_arc(const Drawing& d, std::uint32_t id, int) {
  const DbObject& o = d.obj(id);
  Shape s;
  std::vector<Point3> pts;
  // The entity holds degrees and arc_points takes radians.
  arc_points(pts, o.point(10), o.real(40), o.real(50) * kPi / 180, o.real(51) * kPi / 180, o.point(10).z);
  s.chains.push_back(std::move(pts));
  return s;
}

Shape shape_trace(const Drawing& d, std::uint32_t id, int) {
  const DbObject& o = d.obj(id);
  Shape s;
  // Groups 12 and 13 are swapped to go round the outline; in stored order the sides would cross.
  // As an area, it is also found by a pick inside it.
  s.areas.push_back({o.point(10), o.point(11), o.point(13), o.point(12)});
  return s;
}

Shape shape_face(const Drawing& d, std::uint32_t id, int) {
  const DbObject& o = d.obj(id);
  Shape s;
  // Unlike a trace, a face stores its corners in the order they go round. Without group 13 the
  // third corner is repeated, which makes a triangle.
  s.areas.push_back({o.point(10), o.point(11), o.point(12), o.get(13) ? o.point(13) : o.point(12)});
  return s;
}

Shape shape_text(const Drawing& d, std::uint32_t id, int) {
  Shape s;
  auto box = text_box(d.obj(id));
  s.areas.push_back({box.begin(), box.end()});
  return s;
}

Shape shape_lwpolyline(const Drawing& d, std::uint32_t id, int) {
  const DbObject& o = d.obj(id);
  Shape s;
  std::vector<Point3> pts;
  std::vector<double> bulges;
  double z = o.real(38);
  // The groups are read in file order: each 10 opens a vertex, and a 42 bends the segment leaving
  // the latest one. A 42 before any vertex is ignored.
  for (const Group& g : o.groups) {
    if (g.code == 10) {
      pts.push_back({g.v[0], g.v[1], z});
      bulges.push_back(0);
    } else if (g.code == 42 && !bulges.empty()) {
      bulges.back() = g.real();
    }
  }
  vertex_chain(s, pts, bulges, (o.integer(70) & 1) != 0);
  return s;
}

Shape shape_polyline(const Drawing& d, std::uint32_t id, int) {
  const DbObject& o = d.obj(id);
  Shape s;
  std::vector<Point3> pts;
  std::vector<double> bulges;
  const std::vector<std::uint32_t>& list =
      o.block < 0 ? d.entities : d.blocks[static_cast<std::size_t>(o.block)].entities;
  for (std::size_t i = o.pos + 1; i < list.size() && d.obj(list[i]).parent == id; ++i) {
    const DbObject& v = d.obj(list[i]);
    // Skips the SEQEND and the vertices flagged 128, which belong to polyface meshes in the DXF
    // format.
    if (v.type != "VERTEX" || (v.integer(70) & 128)) continue;
    pts.push_back(v.point(10));
    bulges.push_back(v.real(42));
  }
  vertex_chain(s, pts, bulges, (o.integer(70) & 1) != 0);
  return s;
}

Shape shape_ellipse(const Drawing& d, std::uint32_t id, int) {
  const DbObject& o = d.obj(id);
  Shape s;
  Point3 c = o.point(10), maj = o.point(11);
  // Group 11 is the end of the major axis measured from the centre. Groups 41 and 42 are curve
  // parameters in radians, and a full ellipse is assumed without them.
  double ratio = o.real(40, 1), p0 = o.real(41, 0), p1 = o.real(42, 2 * kPi);
  double sweep = p1 - p0;
  while (sweep <= 0) sweep += 2 * kPi;
  int n = std::max(8, static_cast<int>(std::ceil(sweep / (2 * kPi / 72))));
  std::vector<Point3> pts;
  for (int i = 0; i <= n; ++i) {
    double a = p0 + sweep * i / n;
    double x = std::cos(a), y = std::sin(a) * ratio;
    // The minor axis is the major one turned 90 degrees and scaled by the ratio. With major axis
    // (4,0) and ratio 0.5, a quarter turn gives a point 2 above the centre.
    pts.push_back({c.x + maj.x * x - maj.y * y, c.y + maj.y * x + maj.x * y, c.z});
  }
  s.chains.push_back(std::move(pts));
  return s;
}

Shape shape_block_reference(const Drawing& d, std::uint32_t id, int depth) {
  Shape s;
  block_reference_into(d, id, depth, nullptr, s);
  return s;
}

double angle_of(const Point3& a, const Point3& b) {
  double r = std::atan2(b.y - a.y, b.x - a.x);
  // Brings the angle from atan2's half turns either way into the range from 0 up to a full turn.
  if (r < 0) r += 2 * kPi;
  return r;
}

double distance_of(const Point3& a, const Point3& b) {
  return std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y) + (b.z - a.z) * (b.z - a.z));
}

Point3 polar_of(const Point3& base, double angle, double dist) {
  return {base.x + dist * std::cos(angle), base.y + dist * std::sin(angle), base.z};
}

bool intersect(const Point3& f1, const Point3& t1, const Point3& f2, const Point3& t2, bool on_segments, Point3& out) {
  double d1x = t1.x - f1.x, d1y = t1.y - f1.y;
  double d2x = t2.x - f2.x, d2y = t2.y - f2.y;
  double den = d1x * d2y - d1y * d2x;
  double scale = std::hypot(d1x, d1y) * std::hypot(d2x, d2y);
  // den over scale is the sine of the angle between the lines, so the parallel test does not
  // depend on their lengths. A line of no length is refused too, and out stays untouched.
  if (scale == 0 || std::abs(den) <= 1e-12 * scale) return false;
  // u runs along the first line and v along the second, 0 to 1 between the given points. For
  // (0,0)-(4,0) and (1,-1)-(1,1), u is 0.25 and v is 0.5, which gives (1,0).
  double u = ((f2.x - f1.x) * d2y - (f2.y - f1.y) * d2x) / den;
  double v = ((f2.x - f1.x) * d1y - (f2.y - f1.y) * d1x) / den;
  if (on_segments &&
      (u < -kIntersTolerance || u > 1 + kIntersTolerance || v < -kIntersTolerance || v > 1 + kIntersTolerance))
    return false;
  // The height comes from the first line alone; the two lines need to meet only in plan.
  out = {f1.x + u * d1x, f1.y + u * d1y, f1.z + u * (t1.z - f1.z)};
  return true;
}

Extents Shape::extents() const {
  Extents e;
  for (const auto& c : chains)
    for (const Point3& p : c) e.add(p);
  for (const auto& a : areas)
    for (const Point3& p : a) e.add(p);
  for (const Point3& p : points) e.add(p);
  for (const CircleShape& c : circles) {
    // Two opposite corners of the box around the circle are enough, since they hold its extremes
    // in x and y.
    e.add(Point3{c.centre.x - c.radius, c.centre.y - c.radius, c.centre.z});
    e.add(Point3{c.centre.x + c.radius, c.centre.y + c.radius, c.centre.z});
  }
  return e;
}

Shape entity_shape(const Drawing& d, std::uint32_t id) { return shape_of(d, id, 0); }

void ocs_axes(const Point3& n, Point3& ax, Point3& ay) {
  const auto cross = [](const Point3& a, const Point3& b) {
    return Point3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  };
  const auto unit = [](const Point3& v) {
    const double l = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return Point3{v.x / l, v.y / l, v.z / l};
  };
  // Needs a unit normal. Close to the Z axis, the product with Z would nearly vanish and give no
  // reliable direction, so Y is used instead. For (0,0,1) the results are the ordinary X and Y
  // axes.
  ax = unit(std::abs(n.x) < 1.0 / 64 && std::abs(n.y) < 1.0 / 64 ? cross({0, 1, 0}, n) : cross({0, 0, 1}, n));
  ay = unit(cross(n, ax));
}

bool shape_inside_polygon(const Shape& s, const std::vector<Point3>& poly) {
  // With nothing to test, every check below would pass, so an empty shape is refused first.
  if (s.empty()) return false;
  auto all_in = [&](const std::vector<Point3>& pts) {
    for (const Point3& p : pts)
      if (!in_polygon(p, poly)) return false;
    return true;
  };
  for (const auto& c : s.chains)
    if (!all_in(c)) return false;
  for (const auto& a : s.areas)
    if (!all_in(a)) return false;
  if (!all_in(s.points)) return false;
  for (const CircleShape& c : s.circles) {
    if (!in_polygon(c.centre, poly)) return false;
    bool clear = true;
    for_edges(poly, true, [&](const Point3& a, const Point3& b) {
      // Touching is allowed: radius 5 centred in a square of side 10 counts as inside, because the
      // distance 5 is not below the radius.
      if (seg_distance(c.centre, a, b) < c.radius) clear = false;
    });
    if (!clear) return false;
  }
  return true;
}

bool shape_crosses_polygon(const Shape& s, const std::vector<Point3>& poly) {
  for (const auto& c : s.chains) {
    for (const Point3& p : c)
      if (in_polygon(p, poly)) return true;
    if (chain_meets_chain(c, false, poly, true)) return true;
  }
  for (const auto& a : s.areas) {
    for (const Point3& p : a)
      if (in_polygon(p, poly)) return true;
    // Catches a polygon lying wholly inside the area, where no edges meet and no corner of the
    // area is in the polygon.
    for (const Point3& p : poly)
      if (in_polygon(p, a)) return true;
    if (chain_meets_chain(a, true, poly, true)) return true;
  }
  for (const Point3& p : s.points)
    if (in_polygon(p, poly)) return true;
  for (const CircleShape& c : s.circles) {
    if (circle_meets_chain(c, poly, true)) return true;
    // The curve does not meet the boundary here, so with the centre inside it lies either wholly
    // in the polygon or wholly around it.
    if (in_polygon(c.centre, poly)) {
      bool enclosing = true;  // the polygon lies wholly inside the circle: the curve is outside it
      for (const Point3& p : poly)
        if (std::hypot(p.x - c.centre.x, p.y - c.centre.y) > c.radius) enclosing = false;
      if (!enclosing) return true;
    }
  }
  return false;
}

bool shape_crosses_fence(const Shape& s, const std::vector<Point3>& fence) {
  for (const auto& c : s.chains)
    if (chain_meets_chain(c, false, fence, false)) return true;
  for (const auto& a : s.areas) {
    if (chain_meets_chain(a, true, fence, false)) return true;
    // A fence drawn entirely within an area crosses none of its sides but still selects it.
    for (const Point3& p : fence)
      if (in_polygon(p, a)) return true;
  }
  for (const CircleShape& c : s.circles)
    if (circle_meets_chain(c, fence, false)) return true;
  for (const Point3& p : s.points) {
    bool hit = false;
    for_edges(fence, false, [&](const Point3& a, const Point3& b) {
      // A point counts only when it lies exactly on the fence; there is no tolerance.
      if (seg_distance(p, a, b) == 0) hit = true;
    });
    if (hit) return true;
  }
  return false;
}

bool shape_near_point(const Shape& s, const Point3& p, double tol) {
  bool hit = false;
  for (const auto& c : s.chains)
    for_edges(c, false, [&](const Point3& a, const Point3& b) {
      if (seg_distance(p, a, b) <= tol) hit = true;
    });
  if (hit) return true;
  for (const auto& a : s.areas)
    if (in_polygon(p, a)) return true;
  for (const CircleShape& c : s.circles)
    if (std::abs(std::hypot(p.x - c.centre.x, p.y - c.centre.y) - c.radius) <= tol) return true;
  for (const Point3& q : s.points)
    if (std::hypot(p.x - q.x, p.y - q.y) <= tol) return true;
  return false;
}

void Extents::add(const Point3& p) {
  min.x = std::min(min.x, p.x);
  min.y = std::min(min.y, p.y);
  min.z = std::min(min.z, p.z);
  max.x = std::max(max.x, p.x);
  max.y = std::max(max.y, p.y);
  max.z = std::max(max.z, p.z);
}

void Extents::add(const Extents& e) {
  // An empty box has no real corners, and adding its limits would spoil the result.
  if (e.empty()) return;
  add(e.min);
  add(e.max);
}

Extents drawing_extents(const Drawing& d) {
  Extents e;
  for (std::uint32_t id : d.entities) {
    const DbObject& o = d.obj(id);
    // Leaves out paper space entities. Parts are skipped because their owner's shape accounts for
    // them.
    if (o.erased || o.is_sub_entity() || o.integer(67) == 1) continue;
    e.add(entity_shape(d, id).extents());
  }
  return e;
}

View current_view(const Drawing& d) {
  // This view, 1000 high around the origin, is the answer when the drawing has no active viewport
  // record.
  View v{{0, 0, 0}, 1000};
  std::uint32_t id = d.find_record("VPORT", "*Active");
  if (id == kNoObject) return v;
  const DbObject& o = d.obj(id);
  v.centre = o.point(12);
  v.centre.z = 0;
  v.height = o.real(40, 1000);
  return v;
}

void set_current_view(Drawing& d, const View& v) {
  std::uint32_t id = d.find_record("VPORT", "*Active");
  // Without an active viewport record nothing is stored, and current_view goes on answering its
  // default.
  if (id == kNoObject) return;
  DbObject& o = d.obj(id);
  o.set(Group::point(12, v.centre, 2));
  o.set(Group::real(40, v.height));
}

}  // namespace host
