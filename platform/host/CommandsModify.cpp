// Modifying commands: stretch, break, trim, fillet, chamfer, offset (parallel), block, rotate3d.
// Each checks everything it needs before it changes the drawing, so that a command that fails
// leaves the drawing as it was.
#include <algorithm>
#include <cmath>

#include "BlockImport.h"
#include "Commands.h"
#include "EntityTypes.h"
#include "Geometry.h"
#include "Hatch.h"
#include "Host.h"
#include "Input.h"
#include "Names.h"
#include "Selection.h"
#include "SysVars.h"

namespace host {
namespace {

// Changes the shape of existing entities from picks, windows and distances. Lines and straight
// LWPOLYLINEs are turned into a list of points on which places are stations, that is lengths from
// the start; arcs and circles become a Sweep on which places are angles from the start. Break and
// trim find two such places and let cut_path or cut_sweep write back what remains. Fillet and
// chamfer work from a corner and the picked sides, offset builds a shifted copy, and rotate3d
// turns points through world space. Settings such as the fillet radius pass from one call to the
// next through the system variables.
Point3 add(const Point3& a, const Point3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Point3 sub(const Point3& a, const Point3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Point3 mul(const Point3& a, double k) { return {a.x * k, a.y * k, a.z * k}; }
// Leaves z out, so the lengths and projections built on it are measured in the plan.
double dot2(const Point3& a, const Point3& b) { return a.x * b.x + a.y * b.y; }

// One entity picked: by name, or by a point on it.
std::uint32_t pick_entity(CommandContext& c, std::string_view prompt, Point3* at = nullptr,
                          const Token* given = nullptr) {
  // A caller that has already read the answer, as fillet does to look for its options, passes it
  // in given so that it is not asked for again.
  Token t = given ? *given : c.next(prompt, true);
  if (t.kind == Token::Name) {
    Drawing* od = nullptr;
    std::uint32_t id = 0;
    if (!c.h.resolve(t.name, od, id) || od != &c.d || c.d.obj(id).erased)
      c.error("the object named is not in this drawing");
    return id;
  }
  // LASTPOINT is handed to as_point together with the token, as the other direct point answers in
  // this file do.
  auto p = c.as_point(t, c.h.sysvars().point("LASTPOINT"));
  if (!p) c.error("an object is needed, not " + describe(t, c.h));
  std::uint32_t id = pick_at(c.h, c.d, *p, nullptr);
  if (id == kNoObject) c.error("no object at " + describe(t, c.h));
  // Written only for a pick by point. After a pick by name the caller's value is untouched, and
  // pick_two relies on that to tell the two apart.
  if (at) *at = *p;
  return id;
}

// ---- stretch ----

bool in_box(const Point3& p, const Point3& a, const Point3& b) {
  // The corners may come in either order, and a point exactly on the border counts as inside.
  return p.x >= std::min(a.x, b.x) && p.x <= std::max(a.x, b.x) && p.y >= std::min(a.y, b.y) &&
         p.y <= std::max(a.y, b.y);
}

// Moves only the defining points inside the box, so an entity across the border changes shape.
// Which points those are comes from the entity type table.
void stretch_points(Drawing& d, std::uint32_t id, const Point3& a, const Point3& b, const Point3& shift) {
  DbObject& o = d.obj(id);
  // Each point is tested at its old place and moved at most once. A two-dimensional point has no z
  // of its own, so the z shift is left off it.
  auto move_codes = [&](DbObject& e, const std::vector<int>& codes) {
    for (Group& g : e.groups)
      if (g.kind == VKind::Point && std::find(codes.begin(), codes.end(), g.code) != codes.end() &&
          in_box(g.pt(), a, b)) {
        g.v[0] += shift.x;
        g.v[1] += shift.y;
        if (g.dims == 3) g.set_z(g.z() + shift.z);
      }
  };
  const EntityType* t = entity_type(o.type);
  if (t && !t->stretch_points.empty()) {
    move_codes(o, t->stretch_points);
  } else if (t && t->owns_parts == OwnsParts::Always) {
    const std::vector<std::uint32_t>& list = d.entities;
    // The parts of an owner follow it in the entity list without a gap, so the walk ends at the
    // first entity with another parent.
    for (std::size_t i = o.pos + 1; i < list.size() && d.obj(list[i]).parent == id; ++i)
      if (const EntityType* part = entity_type(d.obj(list[i]).type)) move_codes(d.obj(list[i]), part->stretch_points);
  } else if (o.get(10) && in_box(o.point(10), a, b)) {
    transform_entity(d, id, Affine::translation(shift), false);
  }
}

void stretch_cmd(CommandContext& c) {
  Token t = c.next("\nSelect objects to stretch by crossing-window or crossing-polygon: ", true);
  if (!is_word(t, {"c", "crossing"})) c.error("stretch needs a crossing window (\"c\"), not " + describe(t, c.h));
  Point3 a = *c.point("\nFirst corner: ", true), b = *c.point("\nOther corner: ", true);
  std::vector<std::uint32_t> ids = select_window(c.h, c.d, a, b, true, nullptr);
  // Objects selected as well join the window's own. Duplicates are kept out because an entity
  // listed twice would be shifted twice.
  for (std::uint32_t more : c.selection())
    if (std::find(ids.begin(), ids.end(), more) == ids.end()) ids.push_back(more);
  if (ids.empty()) c.error("nothing selected");
  Point3 base = *c.point("\nBase point or displacement: ", true);
  auto second = c.point("\nSecond point of displacement: ", false);
  // Return makes the base point itself the shift.
  Point3 shift = second ? sub(*second, base) : base;
  std::vector<Point3> window{a, {b.x, a.y, 0}, b, {a.x, b.y, 0}};
  for (std::uint32_t id : ids) {
    // An entity wholly inside is translated as a whole, which also serves types that have no
    // stretch points; the others go point by point.
    if (shape_inside_polygon(entity_shape(c.d, id), window))
      transform_entity(c.d, id, Affine::translation(shift), false);
    else
      stretch_points(c.d, id, a, b, shift);
  }
}

// ---- break ----

// The vertices of a line or a straight-sided polyline; false for anything else.
bool straight_path(const DbObject& o, std::vector<Point3>& pts, bool& closed) {
  closed = false;
  if (o.type == "LINE") {
    // A line replaces the content of pts, but polyline vertices are appended to it, so callers
    // pass an empty vector.
    pts = {o.point(10), o.point(11)};
    return true;
  }
  if (o.type != "LWPOLYLINE") return false;
  for (const Group& g : o.groups) {
    // Group 42 is the bulge of a segment; a single one that is not 0 makes the path unfit for the
    // straight-line arithmetic.
    if (g.code == 42 && g.real() != 0) return false;
    if (g.code == 10) pts.push_back({g.v[0], g.v[1], o.real(38)});
  }
  closed = (o.integer(70) & 1) != 0;
  // The first vertex is repeated at the end so that the closing segment is walked like the others.
  // A closed square thus gives five points, and users that want vertices only take the last one
  // off.
  if (closed && !pts.empty()) pts.push_back(pts.front());
  return pts.size() >= 2;
}

// Distance along the path of the point on it nearest to p.
double station(const std::vector<Point3>& pts, const Point3& p) {
  // On the path (0,0), (10,0), (10,5) the point (12,3) is 2 away from the second segment at
  // (10,3), so its station is 10 + 3 = 13. The strict comparison lets the earlier segment win a
  // tie.
  double best = 1e300, at = 0, run = 0;
  for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
    Point3 d = sub(pts[i + 1], pts[i]);
    double len2 = dot2(d, d), len = std::sqrt(len2);
    // Clamping keeps the foot on the segment, and a segment of no length is represented by its
    // start instead of dividing by 0.
    double t = len2 > 0 ? std::clamp(dot2(sub(p, pts[i]), d) / len2, 0.0, 1.0) : 0;
    Point3 q = add(pts[i], mul(d, t));
    double dist = std::hypot(p.x - q.x, p.y - q.y);
    if (dist < best) {
      best = dist;
      at = run + t * len;
    }
    run += len;
  }
  return at;
}

// The part of the path between two stations.
std::vector<Point3> piece(const std::vector<Point3>& pts, double s0, double s1) {
  // On (0,0), (10,0), (10,5) the stations 4 to 13 give (4,0), (10,0), (10,3): the start inside the
  // first segment, the vertex between, the end inside the second.
  std::vector<Point3> out;
  double run = 0;
  for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
    double len = distance_of(pts[i], pts[i + 1]);
    auto at = [&](double s) { return len > 0 ? add(pts[i], mul(sub(pts[i + 1], pts[i]), (s - run) / len)) : pts[i]; };
    // Nothing is stored until the segment that holds s0 is reached; from then on each vertex
    // passed is kept up to the segment that holds s1.
    if (out.empty() && s0 <= run + len) out.push_back(at(std::max(s0, run)));
    if (!out.empty()) {
      if (s1 <= run + len) {
        out.push_back(at(s1));
        break;
      }
      out.push_back(pts[i + 1]);
    }
    run += len;
  }
  return out;
}

// Gives an entity a new open path. A line can hold only the two ends; a polyline is rebuilt around
// its remaining groups.
void set_path(Drawing& d, std::uint32_t id, const std::vector<Point3>& pts) {
  DbObject& o = d.obj(id);
  if (o.type == "LINE") {
    o.set(Group::point(10, pts.front()));
    o.set(Group::point(11, pts.back()));
    return;
  }
  // Widths and bulges (40 to 42) belong to single vertices, which are being replaced, so they go
  // with them. Count and flags are written anew, and flags of 0 make the result open.
  GroupList kept;
  for (const Group& g : o.groups)
    if (g.code != 10 && g.code != 40 && g.code != 41 && g.code != 42 && g.code != 90 && g.code != 70) kept.push_back(g);
  kept.push_back(Group::integer(90, static_cast<std::int64_t>(pts.size())));
  kept.push_back(Group::integer(70, 0));
  for (const Point3& p : pts) kept.push_back(Group::point(10, p, 2));
  o.groups = std::move(kept);
}

double path_length(const std::vector<Point3>& pts) {
  double l = 0;
  for (std::size_t i = 0; i + 1 < pts.size(); ++i) l += distance_of(pts[i], pts[i + 1]);
  return l;
}

// Keeps the pieces of a path outside [s0, s1]: the first on the entity itself, the second on a copy.
void cut_path(Drawing& d, std::uint32_t id, const std::vector<Point3>& pts, bool closed, double s0, double s1) {
  double len = path_length(pts);
  std::vector<std::vector<Point3>> keep;
  if (closed) {
    std::vector<Point3> twice = pts;
    twice.insert(twice.end(), pts.begin() + 1, pts.end());
    keep.push_back(piece(twice, s1, s0 + len));
  } else {
    // A piece shorter than the tolerance is not kept, so a cut that starts at an end leaves one
    // piece and not a second one without length.
    if (s0 > 1e-9) keep.push_back(piece(pts, 0, s0));
    if (s1 < len - 1e-9) keep.push_back(piece(pts, s1, len));
  }
  if (keep.empty()) {
    erase_entity(d, id);
    return;
  }
  // A copy is needed only when a piece remains on both sides; being a copy of the entity, it
  // carries the other properties along.
  if (keep.size() == 2) set_path(d, copy_entity(d, id), keep[1]);
  set_path(d, id, keep[0]);
}

// ---- arcs and circles, as the angles swept counter-clockwise from the start ----

struct Sweep {
  Point3 centre;
  // The defaults describe a full circle that starts at angle 0, so for a circle sweep_of fills in
  // only centre and radius.
  double r = 0, start = 0, sweep = 2 * kPi;  // radians
  bool circle = false;
};

Sweep sweep_of(const DbObject& o) {
  Sweep w;
  w.centre = o.point(10);
  w.r = o.real(40);
  w.circle = o.type == "CIRCLE";
  if (!w.circle) {
    w.start = o.real(50) * kPi / 180;
    // An arc from 350 to 20 degrees gives -330, which becomes a sweep of 30. Equal start and end
    // angles give 0 and count as a full turn.
    w.sweep = std::fmod(o.real(51) * kPi / 180 - w.start, 2 * kPi);
    if (w.sweep <= 1e-12) w.sweep += 2 * kPi;
  }
  return w;
}

// Where a point lies along the sweep: its angle from the start, in [0, 2pi).
double along(const Sweep& w, const Point3& p) {
  // With a start of 350 degrees, a point at 10 degrees gives -340 and so lies 20 along. On an arc
  // the result can exceed the sweep, which means the point is beyond the ends.
  double a = std::fmod(angle_of(w.centre, p) - w.start, 2 * kPi);
  return a < 0 ? a + 2 * kPi : a;
}

// Keeps the parts of an arc or circle outside the angles (lo, hi) from its start; on a circle
// the part kept runs from hi round to lo. A part of no length is dropped; nothing left erases it.
void cut_sweep(Drawing& d, std::uint32_t id, const Sweep& w, double lo, double hi) {
  // Callers may pass angles below 0 or above a full turn, such as -160 or 390 degrees; these are
  // stored as 200 and 30.
  auto degrees = [](double a) {
    double v = std::fmod(a * 180 / kPi, 360.0);
    return v < 0 ? v + 360 : v;
  };
  if (w.circle) {
    DbObject& o = d.obj(id);
    // A circle with a gap is an arc, so the same entity changes type and gets the two angles it
    // lacked.
    o.type = "ARC";
    o.set(Group::real(50, degrees(w.start + hi)));
    o.set(Group::real(51, degrees(w.start + lo)));
    return;
  }
  // On an arc sweeping 90 degrees, a cut from 30 to 60 leaves a first part 0 to 30 and a second 60
  // to 90. A cut from 0 to 60 leaves only the second.
  const bool first = lo > 1e-9, second = hi < w.sweep - 1e-9;
  if (!first && !second) {
    erase_entity(d, id);
    return;
  }
  if (second) {
    // The copy is taken before the entity's own end is moved, and only if both parts stay;
    // otherwise the entity itself becomes the second part.
    std::uint32_t n = first ? copy_entity(d, id) : id;
    d.obj(n).set(Group::real(50, degrees(w.start + hi)));
    d.obj(n).set(Group::real(51, degrees(w.start + w.sweep)));
  }
  if (first) d.obj(id).set(Group::real(51, degrees(w.start + lo)));
}

// Angles along the sweep where segments cross its circle.
std::vector<double> sweep_crossings(const Sweep& w, const std::vector<Segment>& edges) {
  std::vector<double> out;
  for (const Segment& e : edges) {
    Point3 dv = sub(e.b, e.a), f = sub(e.a, w.centre);
    // Solves for t where the edge meets the circle. With radius 5 about the origin and an edge
    // from (-10,3) to (10,3), a is 400, b is -400 and c is 84, so t is 0.3 and 0.7 and the
    // crossings are (-4,3) and (4,3).
    double a = dot2(dv, dv), b = 2 * dot2(f, dv), c = dot2(f, f) - w.r * w.r;
    double disc = b * b - 4 * a * c;
    // An edge without length has no direction, and a negative discriminant means its line misses
    // the circle.
    if (a <= 0 || disc < 0) continue;
    for (double sign : {-1.0, 1.0}) {
      double t = (-b + sign * std::sqrt(disc)) / (2 * a);
      // Only crossings on the edge itself count, with a little room for rounding at its ends.
      if (t < -1e-12 || t > 1 + 1e-12) continue;
      double s = along(w, add(e.a, mul(dv, t)));
      if (w.circle || s < w.sweep) out.push_back(s);
      // A tangent has one touching point, which the second sign would add again.
      if (disc == 0) break;
    }
  }
  std::sort(out.begin(), out.end());
  return out;
}

// Trims an arc or circle at a point on it between the crossings round it. False when no edge
// crosses it there (a circle needs two crossings).
bool trim_sweep_at(Drawing& d, std::uint32_t id, const std::vector<Segment>& edges, const Point3& at) {
  const Sweep w = sweep_of(d.obj(id));
  const double s = along(w, at);
  std::vector<double> xs;
  // On an arc, a crossing at one of its ends separates nothing and is dropped; a circle has no
  // ends.
  for (double x : sweep_crossings(w, edges))
    if (w.circle || (x > 1e-9 && x < w.sweep - 1e-9)) xs.push_back(x);
  if (xs.empty()) return false;
  if (w.circle) {
    std::sort(xs.begin(), xs.end());
    // Two edges that meet on the circle give the same angle twice. They must count as one, or a
    // single place could pass for the two crossings needed.
    xs.erase(std::unique(xs.begin(), xs.end(), [](double a, double b) { return b - a < 1e-9; }), xs.end());
    if (xs.size() < 2) return false;
    // Finds the neighbours of the pick, going round past 0. With crossings at 30 and 200 degrees
    // and a pick at 300, there is none above, so hi is 30 + 360 = 390 and lo is 200; the arc kept
    // runs from 30 to 200.
    auto above = std::upper_bound(xs.begin(), xs.end(), s);
    double hi = above == xs.end() ? xs.front() + 2 * kPi : *above;
    double lo = above == xs.begin() ? xs.back() - 2 * kPi : *(above - 1);
    cut_sweep(d, id, w, lo, hi);
    return true;
  }
  // Starting from the arc's own ends, the limits close in on the nearest crossing on each side.
  // With crossings on one side only, the cut reaches the end on the other.
  double lo = 0, hi = w.sweep;
  for (double x : xs) {
    if (x < s)
      lo = std::max(lo, x);
    else
      hi = std::min(hi, x);
  }
  cut_sweep(d, id, w, lo, hi);
  return true;
}

void break_cmd(CommandContext& c) {
  std::uint32_t id = pick_entity(c, "\nSelect object: ");
  Token t = c.next("\nEnter second point (or F for first point): ", true);
  Point3 p1;
  if (is_word(t, {"f", "first"})) {
    // Both points are read after the object, so the place where it was picked takes no part in the
    // break.
    p1 = *c.point("\nEnter first point: ", true);
  } else {
    auto p = c.as_point(t, c.h.sysvars().point("LASTPOINT"));
    if (!p) c.error("invalid point " + describe(t, c.h));
    p1 = *p;
  }
  Point3 p2 = *c.point("\nEnter second point: ", true);
  DbObject& o = c.d.obj(id);
  if (o.type == "CIRCLE" || o.type == "ARC") {
    const Sweep w = sweep_of(o);
    double s0 = along(w, p1), s1 = along(w, p2);
    if (w.circle) {
      // The part from the first point counter-clockwise to the second goes.
      if (std::abs(s0 - s1) < 1e-12) c.error("a circle is broken between two different points");
      // From 350 to 20 degrees, hi becomes 380, so the gap is the 30 degrees between them and the
      // arc kept runs from 20 to 350.
      const double lo = s0, hi = s1 < s0 ? s1 + 2 * kPi : s1;
      cut_sweep(c.d, id, w, lo, hi);
      return;
    }
    // A point beyond the arc's ends counts as the end nearer to it.
    auto clamp = [&](double s) { return s <= w.sweep ? s : (s - w.sweep < 2 * kPi - s ? w.sweep : 0.0); };
    // On an arc from 0 to 90 degrees a point at 100 is 10 past the end and becomes 90, while one
    // at 350 is nearer to the start and becomes 0.
    s0 = clamp(s0);
    s1 = clamp(s1);
    // On an arc the order of the two points does not matter, unlike on a circle, where it chooses
    // the side removed.
    if (s0 > s1) std::swap(s0, s1);
    cut_sweep(c.d, id, w, s0, s1);
    return;
  }
  std::vector<Point3> pts;
  bool closed = false;
  // The path is checked before anything is cut, so other types and polylines with arc segments are
  // refused untouched.
  if (!straight_path(o, pts, closed)) c.error("a " + o.type + " cannot be broken by this host");
  double s0 = station(pts, p1), s1 = station(pts, p2);
  if (s0 > s1 && !closed) std::swap(s0, s1);
  if (closed && s0 == s1) c.error("a closed polyline is broken between two different points");
  cut_path(c.d, id, pts, closed, s0, s1);
}

// ---- trim ----

// Stations along a path where the cutting edges cross it.
std::vector<double> crossings(const std::vector<Point3>& pts, const std::vector<Segment>& edges) {
  std::vector<double> out;
  double run = 0;
  for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
    double len = distance_of(pts[i], pts[i + 1]);
    for (const Segment& e : edges) {
      Point3 x;
      // The length of the segments already passed is added, which puts crossings on the same scale
      // as station and lets trim_at compare them with the pick.
      if (intersect(pts[i], pts[i + 1], e.a, e.b, true, x)) out.push_back(run + distance_of(pts[i], x));
    }
    run += len;
  }
  std::sort(out.begin(), out.end());
  return out;
}

// Removes the part of an object between the two cutting edges round the station given (or from
// its end to the nearest edge). False when no edge crosses it.
bool trim_at(Drawing& d, std::uint32_t id, const std::vector<Segment>& edges, const Point3& at) {
  std::vector<Point3> pts;
  bool closed = false;
  // A closed polyline is turned down here, so the cut below may treat the path as having two ends.
  if (!straight_path(d.obj(id), pts, closed) || closed) return false;
  double s = station(pts, at), len = path_length(pts);
  std::vector<double> xs = crossings(pts, edges);
  double lo = 0, hi = len;
  bool any = false;
  for (double x : xs) {
    // A crossing at the very start or end leaves nothing beyond it to trim away, so it does not
    // count as one.
    if (x <= 1e-9 || x >= len - 1e-9) continue;
    any = true;
    if (x < s)
      lo = std::max(lo, x);
    else
      hi = std::min(hi, x);
  }
  if (!any) return false;
  cut_path(d, id, pts, false, lo, hi);
  return true;
}

void trim_cmd(CommandContext& c) {
  std::vector<std::uint32_t> edge_ids = c.selection("\nSelect cutting edges: ");
  if (edge_ids.empty()) c.error("no cutting edges selected");
  // The edges are taken once, before the first trim. An edge that is itself trimmed later
  // therefore still cuts along its full former length.
  std::vector<Segment> edges = outline_segments(c.d, edge_ids);
  int trimmed = 0;
  for (;;) {
    Token t = c.next("\nFence/Undo/<Select object to trim>: ", false);
    if (t.kind == Token::Return) break;
    if (is_word(t, {"f", "fence"})) {
      std::vector<Point3> fence;
      while (auto p = c.point("\nNext fence point: ", false)) fence.push_back(*p);
      if (fence.size() < 2) c.error("a fence needs two points");
      // The objects are chosen before the fence trims any of them, so pieces split off on the way
      // are not visited themselves.
      for (std::uint32_t id : select_fence(c.h, c.d, fence, nullptr)) {
        if (c.d.obj(id).type == "ARC" || c.d.obj(id).type == "CIRCLE") {
          // Each place the fence crosses the curve is a pick there.
          for (std::size_t i = 0; i + 1 < fence.size(); ++i) {
            // A cut for an earlier fence segment may have left nothing of the curve.
            if (c.d.obj(id).erased) break;
            const Sweep w = sweep_of(c.d.obj(id));
            for (double x : sweep_crossings(w, {Segment{fence[i], fence[i + 1]}})) {
              const double a = w.start + x;
              // The crossing comes as an angle along the sweep, but trim_sweep_at wants a point,
              // so it is turned back into one on the curve.
              const Point3 p = add(w.centre, Point3{w.r * std::cos(a), w.r * std::sin(a), 0});
              if (trim_sweep_at(c.d, id, edges, p)) ++trimmed;
              break;  // the curve changed: its next crossing is looked for afresh
            }
          }
          continue;
        }
        std::vector<Point3> pts;
        bool closed = false;
        if (!straight_path(c.d.obj(id), pts, closed)) continue;
        for (std::size_t i = 0; i + 1 < fence.size(); ++i)
          for (std::size_t k = 0; k + 1 < pts.size(); ++k) {
            Point3 x;
            if (intersect(pts[k], pts[k + 1], fence[i], fence[i + 1], true, x) && trim_at(c.d, id, edges, x)) ++trimmed;
          }
      }
      continue;
    }
    std::uint32_t id = kNoObject;
    Point3 at;
    if (t.kind == Token::Name) {
      Drawing* od = nullptr;
      if (!c.h.resolve(t.name, od, id) || od != &c.d) c.error("the object named is not in this drawing");
      // A name brings no pick, so point 10 stands in for it; a line is then trimmed from its
      // start.
      at = c.d.obj(id).point(10);
    } else if (auto p = c.as_point(t, c.h.sysvars().point("LASTPOINT"))) {
      at = *p;
      id = pick_at(c.h, c.d, at, nullptr);
    }
    if (id == kNoObject) c.error("no object to trim at " + describe(t, c.h));
    const std::string& type = c.d.obj(id).type;
    // Settled before the trim, because trimming turns a CIRCLE into an ARC.
    const bool round = type == "ARC" || type == "CIRCLE";
    // Point 10 of an arc or circle is its centre, which does not tell which part of the curve is
    // meant.
    if (round && t.kind == Token::Name) c.error("pick an arc or circle at the part to trim, not by its name");
    if (!(round ? trim_sweep_at(c.d, id, edges, at) : trim_at(c.d, id, edges, at)))
      c.error("the object does not cross a cutting edge");
    ++trimmed;
  }
  if (trimmed == 0) c.error("nothing was trimmed");
}

// ---- fillet and chamfer ----

struct Corner {
  std::uint32_t id[2];
  Point3 x;       // where the two lines meet
  Point3 dir[2];  // unit vectors from x towards the kept side of each line
  Point3 far[2];  // the end of each line that stays
};

// Two objects picked for fillet or chamfer, and where; the first pick may have been read already.
// An object named, not picked, stands picked at its middle.
struct Picks {
  std::uint32_t id[2];
  Point3 at[2];
};

Picks pick_two(CommandContext& c, const Token* first) {
  Picks k{};
  // NaN marks a pick not yet placed. pick_entity overwrites it only for a pick by point, so a NaN
  // left over means the object was named.
  const Point3 unset{std::nan(""), 0, 0};
  for (int i = 0; i < 2; ++i) {
    k.at[i] = unset;
    k.id[i] = pick_entity(c, i == 0 ? "\nSelect first object: " : "\nSelect second object: ", &k.at[i],
                          i == 0 ? first : nullptr);
    if (!std::isnan(k.at[i].x)) continue;
    const DbObject& o = c.d.obj(k.id[i]);
    if (o.type == "ARC") {
      const Sweep w = sweep_of(o);
      // The middle is taken along the sweep, so it lies on the arc itself and not on its chord.
      k.at[i] = polar_of(w.centre, w.start + w.sweep / 2, w.r);
    } else {
      // For a line this is its midpoint. Types other than lines and arcs also pass here and are
      // refused later by corner_of.
      k.at[i] = mul(add(o.point(10), o.point(11)), 0.5);
    }
  }
  if (k.id[0] == k.id[1]) c.error("two different objects are needed");
  return k;
}

// The corner of two lines picked.
Corner corner_of(CommandContext& c, const Picks& picks) {
  Corner k{};
  const Point3* pick = picks.at;
  for (int i = 0; i < 2; ++i) {
    k.id[i] = picks.id[i];
    if (c.d.obj(k.id[i]).type != "LINE")
      c.error("only lines can be joined by this host, not a " + c.d.obj(k.id[i]).type);
  }
  const DbObject &l0 = c.d.obj(k.id[0]), &l1 = c.d.obj(k.id[1]);
  // The lines are met as endless ones here, so they need not touch; the caller then shortens or
  // lengthens them to the corner.
  if (!intersect(l0.point(10), l0.point(11), l1.point(10), l1.point(11), false, k.x)) c.error("the lines are parallel");
  for (int i = 0; i < 2; ++i) {
    const DbObject& o = c.d.obj(k.id[i]);
    Point3 a = o.point(10), b = o.point(11);
    Point3 u = sub(b, a);
    double len = std::hypot(u.x, u.y);
    u = mul(u, 1 / len);
    // The direction is turned to the side picked. On a line from (0,0) to (10,0) with the corner
    // at (4,0), a pick at (1,0) makes it (-1,0), and the end that stays is (0,0).
    if (dot2(sub(pick[i], k.x), u) < 0) u = mul(u, -1);
    k.dir[i] = u;
    k.far[i] = dot2(sub(a, k.x), u) > dot2(sub(b, k.x), u) ? a : b;
  }
  return k;
}

// Fillets (an arc of radius r) or chamfers (distances a back along the incoming segment, b along
// the outgoing one) every corner of a polyline of straight segments. A corner whose segments are
// too short for it, or that runs straight on, is left as it is and counted in the transcript.
void polyline_corners(CommandContext& c, std::uint32_t id, bool chamfer, double r, double a, double b) {
  const DbObject& o = c.d.obj(id);
  std::vector<Point3> pts;
  bool closed = false;
  if (o.type != "LWPOLYLINE" || !straight_path(o, pts, closed))
    c.error(o.type == "LWPOLYLINE" ? "the polyline has arc segments" : "a polyline is needed, not a " + o.type);
  // The vertices are needed once each here; the closing segment is reached through the indexes
  // taken modulo n.
  if (closed) pts.pop_back();
  const std::size_t n = pts.size();
  // Records how much of each segment neighbouring corners have already taken, since two corners
  // share the segment between them.
  std::vector<double> used_start(n, 0), used_end(n, 0);  // per segment i (from vertex i), cut at each end
  struct Cut {
    bool done = false;
    Point3 in, out;
    double bulge = 0;
  };
  std::vector<Cut> cuts(n);
  int left_alone = 0, made = 0;
  auto seg_len = [&](std::size_t i) { return distance_of(pts[i], pts[(i + 1) % n]); };
  // The two ends of an open polyline are not corners, so the walk leaves them out.
  for (std::size_t i = closed ? 0 : 1; i < (closed ? n : n - 1); ++i) {
    const Point3 p = pts[i], prev = pts[(i + n - 1) % n], next = pts[(i + 1) % n];
    const double l0 = distance_of(p, prev), l1 = distance_of(p, next);
    if (l0 <= 0 || l1 <= 0) continue;
    const Point3 u0 = mul(sub(prev, p), 1 / l0), u1 = mul(sub(next, p), 1 / l1);
    const double theta = std::acos(std::clamp(dot2(u0, u1), -1.0, 1.0));
    if (theta < 1e-9 || theta > kPi - 1e-9) continue;  // no corner
    // For a fillet this is the distance from the corner to the touching point: r itself at a right
    // angle. A chamfer uses its two distances as given.
    const double t0 = chamfer ? a : r / std::tan(theta / 2), t1 = chamfer ? b : t0;
    const std::size_t in_seg = (i + n - 1) % n, out_seg = i;
    // On a segment 5 long between right angles, radius 3 fits the first corner, but the second
    // would need 3 + 3 = 6 and is left alone. The check on used_end matters for the last corner of
    // a closed polyline, whose outgoing segment the first corner has already cut.
    if (used_start[in_seg] + t0 > seg_len(in_seg) + 1e-9 || used_end[out_seg] + t1 > seg_len(out_seg) + 1e-9) {
      ++left_alone;
      continue;
    }
    // With both distances 0 nothing is cut off. A chamfer with one of them 0 still goes ahead.
    if (t0 <= 0 && t1 <= 0) continue;
    used_end[in_seg] += t0;
    used_start[out_seg] += t1;
    Cut& k = cuts[i];
    k.done = true;
    k.in = add(p, mul(u0, t0));
    k.out = add(p, mul(u1, t1));
    if (!chamfer) {
      const Point3 din = mul(u0, -1);
      const double turn = kPi - theta, cross = din.x * u1.y - din.y * u1.x;
      // A bulge is the tangent of a quarter of the arc's angle, positive for a left turn. A square
      // left corner gives tan(22.5 degrees), about 0.414.
      k.bulge = (cross > 0 ? 1 : -1) * std::tan(turn / 4);
    }
    ++made;
  }
  if (made == 0) c.error("no corner of the polyline could be " + std::string(chamfer ? "chamfered" : "filleted"));
  // Group 70 stays, so a closed polyline remains closed. The vertex groups are rebuilt, with
  // widths and old bulges left out.
  GroupList kept;
  for (const Group& g : o.groups)
    if (g.code != 10 && g.code != 40 && g.code != 41 && g.code != 42 && g.code != 90) kept.push_back(g);
  std::vector<std::pair<Point3, double>> out;
  for (std::size_t i = 0; i < n; ++i) {
    if (!cuts[i].done) {
      out.push_back({pts[i], 0});
      continue;
    }
    // A bulge belongs to the segment that starts at its vertex, so it goes on the point where the
    // corner is entered, and the point where it is left gets 0.
    out.push_back({cuts[i].in, cuts[i].bulge});
    out.push_back({cuts[i].out, 0});
  }
  kept.push_back(Group::integer(90, static_cast<std::int64_t>(out.size())));
  for (const auto& [p, bulge] : out) {
    kept.push_back(Group::point(10, p, 2));
    if (bulge != 0) kept.push_back(Group::real(42, bulge));
  }
  // The new list replaces the old one in a single step, after the loops that read the old groups
  // are done.
  c.d.obj(id).groups = std::move(kept);
  c.h.transcript.print("\n" + std::to_string(made) + " corner(s) " + (chamfer ? "chamfered" : "filleted") +
                       (left_alone ? ", " + std::to_string(left_alone) + " too short" : "") + ".\n");
}

// Where a line picked at p is kept: from its end on the side of p to t, a point on it.
Point3 kept_end(const DbObject& line, const Point3& t, const Point3& p) {
  const Point3 a = line.point(10), b = line.point(11);
  // On a line from (0,0) to (10,0) touched at (4,0), a pick at (8,0) keeps (10,0). A pick level
  // with the touching point keeps point 11.
  return dot2(sub(p, t), sub(b, a)) >= 0 ? b : a;
}

// Fillets a line and an arc: the arc of radius r tangent to both, the one nearest the picks; the
// line keeps its end on the picked side, the arc its part round the pick, each up to the fillet
// (shortened or lengthened). Radius 0 trims or extends both to their crossing nearest the picks.
void fillet_line_arc(CommandContext& c, const Picks& k, double r) {
  // The picks may come in either order; li and ai are the places of the line and the arc in them.
  const int li = c.d.obj(k.id[0]).type == "LINE" ? 0 : 1, ai = 1 - li;
  const DbObject &line = c.d.obj(k.id[li]), &arc = c.d.obj(k.id[ai]);
  const Sweep w = sweep_of(arc);
  const Point3 a = line.point(10), b = line.point(11), pl = k.at[li], pa = k.at[ai];
  const double len = std::hypot(b.x - a.x, b.y - a.y);
  if (len <= 0) c.error("the line has no length");
  // The unit direction and its left normal let distances along and across the line be read off
  // with dot2.
  const Point3 u{(b.x - a.x) / len, (b.y - a.y) / len, 0}, nrm{-u.y, u.x, 0};
  struct Fit {
    Point3 centre, on_line, on_arc;
  };
  std::vector<Fit> fits;
  // Centres at r from the line (either side) and at R + r, |R - r| from the arc's centre; with
  // radius 0, the crossings themselves.
  for (double side : r > 0 ? std::vector<double>{1, -1} : std::vector<double>{0}) {
    const Point3 base = add(a, mul(nrm, side * r));
    for (double rho : r > 0 ? std::vector<double>{w.r + r, std::abs(w.r - r)} : std::vector<double>{w.r}) {
      // When both radii are equal, the inner centre falls on the arc's own centre, where no
      // touching direction exists.
      if (rho <= 1e-12) continue;
      const double along_line = dot2(sub(w.centre, base), u);
      // The foot is the point of the shifted line nearest to the arc's centre; possible centres
      // lie half a chord to either side. With the arc at the origin, R = 5, r = 1 and the line y =
      // 0, the shift to y = 1 and rho = 6 give 36 - 1 = 35, so the centres are at x = ±5.916.
      const Point3 foot = add(base, mul(u, along_line));
      const double h2 = dot2(sub(w.centre, foot), sub(w.centre, foot)), d2 = rho * rho - h2;
      // The tolerance grows with rho, so a line that just touches is not lost to rounding; the
      // slightly negative value is raised to 0 before the root.
      if (d2 < -1e-9 * rho * rho) continue;
      const double half = std::sqrt(std::max(0.0, d2));
      for (double sgn : {-1.0, 1.0}) {
        Fit f;
        f.centre = add(foot, mul(u, sgn * half));
        f.centre.z = w.centre.z;
        // Going back across the line by the same shift gives the touching point. With radius 0
        // there is no shift and it is the crossing itself.
        f.on_line = sub(f.centre, mul(nrm, side * r));
        const Point3 to = sub(f.centre, w.centre);
        const double dist = std::hypot(to.x, to.y);
        if (dist <= 1e-12) continue;
        // The arc touches the fillet on the side towards its centre, unless the arc lies inside it.
        const double dir = r > w.r && rho < w.r + r ? -1 : 1;
        f.on_arc = add(w.centre, mul(to, dir * w.r / dist));
        fits.push_back(f);
        if (half == 0) break;
      }
    }
  }
  if (fits.empty())
    c.error(r > 0 ? "no arc of the fillet radius touches both the line and the arc"
                  : "the line does not cross the arc's circle");
  // The candidate whose two touching points lie closest in sum to the two picks is chosen.
  auto cost = [&](const Fit& f) { return distance_of(f.on_line, pl) + distance_of(f.on_arc, pa); };
  const Fit best =
      *std::min_element(fits.begin(), fits.end(), [&](const Fit& x, const Fit& y) { return cost(x) < cost(y); });
  const Point3 far = kept_end(line, best.on_line, pl);
  if (distance_of(far, best.on_line) <= 1e-9) c.error("nothing of the line would be left");
  // The arc's new ends: the pick's side of the touching point, or the nearer end moved to it.
  const double at = along(w, best.on_arc), pick = along(w, pa);
  double start = w.start, end = w.start + w.sweep;
  // On an arc from 0 to 90 degrees touched at 60, a pick at 20 leaves 0 to 60 and a pick at 80
  // leaves 60 to 90.
  if (at < w.sweep - 1e-12) {
    if (pick < at)
      end = w.start + at;
    else
      start = w.start + at;
  } else if (at - w.sweep < 2 * kPi - at) {
    end = w.start + at;
  } else {
    start = w.start + at;
  }
  // This is the last check before writing; the line and the arc are changed only after both are
  // known to keep some length.
  if (std::abs(std::remainder(end - start, 2 * kPi)) <= 1e-12) c.error("nothing of the arc would be left");
  auto degrees = [](double v) {
    double d = std::fmod(v * 180 / kPi, 360.0);
    return d < 0 ? d + 360 : d;
  };
  DbObject& l = c.d.obj(k.id[li]);
  // The line is written from the end that stays to the touching point, so its direction may turn
  // round.
  l.set(Group::point(10, far));
  l.set(Group::point(11, best.on_line));
  DbObject& ar = c.d.obj(k.id[ai]);
  ar.set(Group::real(50, degrees(start)));
  ar.set(Group::real(51, degrees(end)));
  if (r <= 0) return;
  // The fillet runs on from the line the way the line runs towards it.
  const Point3 heading = sub(best.on_line, far), radial = sub(best.on_line, best.centre);
  // A line arriving along +x with the centre above has the radial (0,-1) and the heading (1,0);
  // the product is 1, so the fillet turns counter-clockwise.
  const bool ccw = radial.x * heading.y - radial.y * heading.x > 0;
  const double t0 = angle_of(best.centre, best.on_line), t1 = angle_of(best.centre, best.on_arc);
  // An ARC is drawn counter-clockwise from group 50 to group 51, so a clockwise fillet is stored
  // with its ends exchanged.
  c.make("ARC", {Group::point(10, best.centre), Group::real(40, r), Group::real(50, degrees(ccw ? t0 : t1)),
                 Group::real(51, degrees(ccw ? t1 : t0))});
}

void fillet_cmd(CommandContext& c) {
  Token first = c.next("\nPolyline/Radius/<Select first object>: ", true);
  if (is_word(first, {"r", "radius"})) {
    double r = *c.number("\nFillet radius: ", true);
    if (r < 0) c.error("the radius cannot be negative");
    // The radius is only stored, and the command ends here; the next fillet reads it from
    // FILLETRAD.
    c.h.sysvars().set("FILLETRAD", Group::real(RTREAL, r));
    return;
  }
  if (is_word(first, {"p", "polyline"})) {
    std::uint32_t id = pick_entity(c, "\nSelect 2D polyline: ");
    polyline_corners(c, id, false, c.h.sysvars().real("FILLETRAD"), 0, 0);
    return;
  }
  const Picks picks = pick_two(c, &first);
  double r = c.h.sysvars().real("FILLETRAD");
  const std::string_view t0 = c.d.obj(picks.id[0]).type, t1 = c.d.obj(picks.id[1]).type;
  if ((t0 == "LINE" && t1 == "ARC") || (t0 == "ARC" && t1 == "LINE")) {
    fillet_line_arc(c, picks, r);
    return;
  }
  Corner k = corner_of(c, picks);
  double cosang = std::clamp(dot2(k.dir[0], k.dir[1]), -1.0, 1.0);
  double theta = std::acos(cosang);
  // An angle of 0 between the kept sides would make the tangent in the next step 0 and the
  // distance endless.
  if (theta < 1e-9) c.error("the lines run the same way");
  // The touching points lie this far from the corner: with radius 2 at a right angle, 2. Radius 0
  // gives 0, and both lines simply end at the corner.
  double t = r / std::tan(theta / 2);
  Point3 tp[2];
  for (int i = 0; i < 2; ++i) {
    tp[i] = add(k.x, mul(k.dir[i], t));
    // Both lines are measured in this loop before the next one changes either, so a radius that
    // fits only one of them alters nothing.
    if (dot2(sub(k.far[i], k.x), k.dir[i]) < t) c.error("the radius is too large for the lines");
  }
  for (int i = 0; i < 2; ++i) {
    DbObject& o = c.d.obj(k.id[i]);
    o.set(Group::point(10, k.far[i]));
    o.set(Group::point(11, tp[i]));
  }
  if (r <= 0) return;
  Point3 bis = add(k.dir[0], k.dir[1]);
  double bl = std::hypot(bis.x, bis.y);
  // The centre lies on the line that halves the angle. For radius 2 in a square corner at the
  // origin it is 2 / sin(45 degrees) = 2.828 away, at (2,2).
  Point3 centre = add(k.x, mul(bis, r / std::sin(theta / 2) / bl));
  double a0 = angle_of(centre, tp[0]), a1 = angle_of(centre, tp[1]);
  // The arc runs counter-clockwise across the corner: the short way.
  double sweep = a1 - a0;
  while (sweep < 0) sweep += 2 * kPi;
  // In that corner the touching points (2,0) and (0,2) are seen from the centre at 270 and 180
  // degrees; the sweep of 270 is too long, so the ends are exchanged and the arc runs from 180 to
  // 270.
  if (sweep > kPi) std::swap(a0, a1);
  c.make("ARC", {Group::point(10, centre), Group::real(40, r), Group::real(50, a0 * 180 / kPi),
                 Group::real(51, a1 * 180 / kPi)});
}

void chamfer_cmd(CommandContext& c) {
  Token first = c.next("\nPolyline/Distance/<Select first line>: ", true);
  if (is_word(first, {"p", "polyline"})) {
    std::uint32_t id = pick_entity(c, "\nSelect 2D polyline: ");
    polyline_corners(c, id, true, 0, c.h.sysvars().real("CHAMFERA"), c.h.sysvars().real("CHAMFERB"));
    return;
  }
  if (is_word(first, {"d", "distance"})) {
    double a = *c.number("\nFirst chamfer distance: ", true);
    // Return at the second prompt repeats the first distance.
    double b = c.number("\nSecond chamfer distance: ", false).value_or(a);
    if (a < 0 || b < 0) c.error("chamfer distances cannot be negative");
    c.h.sysvars().set("CHAMFERA", Group::real(RTREAL, a));
    c.h.sysvars().set("CHAMFERB", Group::real(RTREAL, b));
    return;
  }
  Corner k = corner_of(c, pick_two(c, &first));
  // The first distance goes with the line picked first, so with unequal values the order of the
  // picks matters.
  double dist[2] = {c.h.sysvars().real("CHAMFERA"), c.h.sysvars().real("CHAMFERB")};
  Point3 cp[2];
  for (int i = 0; i < 2; ++i) {
    cp[i] = add(k.x, mul(k.dir[i], dist[i]));
    if (dot2(sub(k.far[i], k.x), k.dir[i]) < dist[i]) c.error("the chamfer distance is too large for the lines");
  }
  for (int i = 0; i < 2; ++i) {
    DbObject& o = c.d.obj(k.id[i]);
    o.set(Group::point(10, k.far[i]));
    o.set(Group::point(11, cp[i]));
  }
  // With both distances 0 the lines meet in the corner, and a joining line would have no length.
  if (distance_of(cp[0], cp[1]) > 0) c.make("LINE", {Group::point(10, cp[0]), Group::point(11, cp[1])});
}

// ---- offset ----

// The offset of a straight path by dist to the left (negative: right), corners mitred.
std::vector<Point3> offset_path(const std::vector<Point3>& pts, bool closed, double dist) {
  std::vector<Point3> v = pts;
  if (closed) v.pop_back();  // the repeated first point
  std::size_t n = v.size();
  // An open path has one segment fewer than vertices; a closed one has as many, the last leading
  // back to the first vertex.
  std::size_t segs = closed ? n : n - 1;
  std::vector<std::pair<Point3, Point3>> lines;
  for (std::size_t i = 0; i < segs; ++i) {
    Point3 a = v[i], b = v[(i + 1) % n];
    double len = std::hypot(b.x - a.x, b.y - a.y);
    // The left normal of the segment scaled by dist; a negative dist turns it to the right.
    Point3 nrm{-(b.y - a.y) / len * dist, (b.x - a.x) / len * dist, 0};
    lines.push_back({add(a, nrm), add(b, nrm)});
  }
  std::vector<Point3> out;
  for (std::size_t i = 0; i < n; ++i) {
    bool has_prev = closed || i > 0, has_next = closed || i < segs;
    if (!has_prev) {
      out.push_back(lines[0].first);
      continue;
    }
    const auto& prev = lines[(i + segs - 1) % segs];
    if (!has_next) {
      out.push_back(prev.second);
      continue;
    }
    const auto& next = lines[i % segs];
    Point3 x;
    // The path (0,0), (10,0), (10,10) moved 1 to the left gives (0,1), (9,1), (9,10), the middle
    // point being where the shifted lines cross. Segments that run straight on have no crossing,
    // and the end of the shifted segment before serves.
    out.push_back(intersect(prev.first, prev.second, next.first, next.second, false, x) ? x : prev.second);
  }
  return out;
}

double path_signed_area(const std::vector<Point3>& p) {
  double a = 0;
  // Needs the first point repeated at the end, as straight_path gives for a closed polyline; a
  // counter-clockwise outline comes out positive.
  for (std::size_t i = 0; i + 1 < p.size(); ++i) a += p[i].x * p[i + 1].y - p[i + 1].x * p[i].y;
  return a / 2;
}

// Which side of a path a point lies: +1 left, -1 right (of the segment nearest to it).
double side_of(const std::vector<Point3>& pts, const Point3& p) {
  double best = 1e300, side = 1;
  for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
    Point3 d = sub(pts[i + 1], pts[i]);
    double len2 = dot2(d, d);
    double t = len2 > 0 ? std::clamp(dot2(sub(p, pts[i]), d) / len2, 0.0, 1.0) : 0;
    Point3 q = add(pts[i], mul(d, t));
    double dist = std::hypot(p.x - q.x, p.y - q.y);
    if (dist < best) {
      best = dist;
      // The sign of the cross product tells the side; a point exactly on the segment's line counts
      // as left.
      side = d.x * (p.y - pts[i].y) - d.y * (p.x - pts[i].x) >= 0 ? 1 : -1;
    }
  }
  return side;
}

void offset_one(CommandContext& c, std::uint32_t id, double dist, const Point3& side) {
  const DbObject& o = c.d.obj(id);
  if (o.type == "CIRCLE" || o.type == "ARC") {
    double r = o.real(40);
    // A side point inside the circle shrinks it: radius 5 with distance 2 gives 3, and a point
    // outside gives 7. An arc keeps its angles.
    double nr = distance_of(o.point(10), side) < r ? r - dist : r + dist;
    if (!(nr > 0)) c.error("the offset is larger than the radius");
    std::uint32_t n = copy_entity(c.d, id);
    c.d.obj(n).set(Group::real(40, nr));
    return;
  }
  std::vector<Point3> pts;
  bool closed = false;
  if (!straight_path(o, pts, closed)) c.error("a " + o.type + " cannot be offset by this host");
  double s = 0;
  if (closed) {
    // Inside a closed outline means towards its middle.
    bool in = point_in_polygon(Polygon(pts.begin(), pts.end() - 1), side);
    bool ccw = path_signed_area(pts) > 0;
    // The inside is on the left of a counter-clockwise outline and on the right of a clockwise
    // one, so the path moves left when both answers agree and right when they differ.
    s = (in == ccw) ? 1 : -1;
  } else {
    s = side_of(pts, side);
  }
  std::vector<Point3> moved = offset_path(pts, closed, dist * s);
  std::uint32_t n = copy_entity(c.d, id);
  if (o.type == "LINE") {
    set_path(c.d, n, moved);
    return;
  }
  DbObject& e = c.d.obj(n);
  std::size_t k = 0;
  // The vertices are overwritten in place, in the order straight_path read them, so the count, the
  // closed flag and the widths of the copy stay as they are.
  for (Group& g : e.groups)
    if (g.code == 10 && k < moved.size()) {
      g.v[0] = moved[k].x;
      g.v[1] = moved[k].y;
      ++k;
    }
}

// How far a point lies from an object offset "Through" it.
double distance_from(CommandContext& c, std::uint32_t id, const Point3& p) {
  const DbObject& o = c.d.obj(id);
  // For a circle of radius 5 and a point 8 from its centre this is 3, and offset_one then makes
  // the radius 5 + 3 = 8, which passes through the point.
  if (o.type == "CIRCLE" || o.type == "ARC") return std::abs(distance_of(o.point(10), p) - o.real(40));
  std::vector<Point3> pts;
  bool closed = false;
  if (!straight_path(o, pts, closed)) c.error("a " + o.type + " cannot be offset by this host");
  double best = 1e300;
  for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
    Point3 d = sub(pts[i + 1], pts[i]);
    double len2 = dot2(d, d);
    double t = len2 > 0 ? std::clamp(dot2(sub(p, pts[i]), d) / len2, 0.0, 1.0) : 0;
    Point3 q = add(pts[i], mul(d, t));
    // The nearest distance to the segments themselves, with the foot held between their ends as in
    // station.
    best = std::min(best, std::hypot(p.x - q.x, p.y - q.y));
  }
  return best;
}

// A distance, or "Through": each object is then offset through a point given after it.
void offset_cmd(CommandContext& c) {
  Token first = c.next("\nOffset distance or Through <Through>: ", false);
  // Return takes the default, Through; dist then stays 0 and is not used.
  const bool through = first.kind == Token::Return || is_word(first, {"t", "through"});
  double dist = 0;
  if (!through) {
    if (first.kind == Token::Real || first.kind == Token::Int)
      dist = first.kind == Token::Real ? first.r : static_cast<double>(first.i);
    else if (auto v =
                 first.kind == Token::Str ? parse_number(first.s, c.h.sysvars().integer("LUNITS", 2)) : std::nullopt)
      dist = *v;
    else
      c.error("invalid offset distance " + describe(first, c.h));
    // Zero and negative distances are refused, and so is NaN, because the comparison is negated.
    // The side is chosen by the point given later, not by the sign.
    if (!(dist > 0)) c.error("the offset distance must be greater than 0");
    c.h.sysvars().set("OFFSETDIST", Group::real(RTREAL, dist));
  }
  int made = 0;
  for (;;) {
    Token t = c.next("\nSelect object to offset: ", false);
    if (t.kind == Token::Return) break;
    std::uint32_t id = kNoObject;
    if (t.kind == Token::Name) {
      Drawing* od = nullptr;
      if (!c.h.resolve(t.name, od, id) || od != &c.d || c.d.obj(id).erased)
        c.error("the object named is not in this drawing");
    } else if (auto p = c.as_point(t, c.h.sysvars().point("LASTPOINT"))) {
      id = pick_at(c.h, c.d, *p, nullptr);
    }
    if (id == kNoObject) c.error("no object to offset: " + describe(t, c.h));
    Point3 side = *c.point(through ? "\nThrough point: " : "\nSide to offset: ", true);
    // Through takes a new distance for each object, and the same point also tells the side.
    double d = through ? distance_from(c, id, side) : dist;
    if (!(d > 1e-12)) c.error("the point lies on the object: there is nothing to offset through");
    offset_one(c, id, d, side);
    ++made;
  }
  // Ending without a single offset counts as a failed command, not as an empty success.
  if (made == 0) c.error("no object to offset");
}

// ---- block ----

void block_cmd(CommandContext& c) {
  std::string name = *c.text("\nBlock name: ", true);
  if (name.empty() || name.find_first_of("<>/\\\":;?*|,=`") != std::string::npos)
    c.error("invalid block name \"" + name + "\"");
  // A negative result means that no block has this name; otherwise it is the index into the
  // drawing's blocks.
  std::int32_t old = c.d.find_block(name);
  if (old >= 0) {
    // Asked before redefining; a caller that goes straight on to the base point redefines.
    const Token* next = c.peek_arg();
    // If the next argument already is something else, such as a point, the question is skipped and
    // the block is redefined. Return and a missing argument still lead to the question, whose
    // default is No.
    bool answered = !next || is_word(*next, {"y", "yes", "n", "no"}) || next->kind == Token::Return;
    if (answered && !c.yes_no("\nBlock " + name + " already exists. Redefine it? <N> ", false)) return;
  }
  Point3 base = *c.point("\nInsertion base point: ", true);
  std::vector<std::uint32_t> ids = c.selection();
  if (ids.empty()) c.error("nothing selected");
  std::int32_t b = old;
  if (b >= 0) {
    // Redefining keeps the block's place in the table: its former entities are marked erased and
    // the base point in its begin record is replaced.
    for (std::uint32_t id : c.d.blocks[static_cast<std::size_t>(b)].entities) c.d.obj(id).erased = true;
    c.d.obj(c.d.blocks[static_cast<std::size_t>(b)].begin).set(Group::point(10, base));
  } else {
    b = c.d.add_block(name, base, 0);
  }
  c.h.last_erased.clear();
  for (std::uint32_t id : ids) {
    // Each entity is cloned into the block before it is erased from the drawing. It is also
    // recorded in last_erased, so oops brings the sources back while the block stays.
    clone_entity(c.d, c.d, id, b);
    erase_entity(c.d, id);
    c.h.last_erased.push_back({c.d.serial(), id});
  }
}

// ---- rotate3d ----

Point3 unit(const Point3& v) {
  double l = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  // Group 210 holds a unit normal, hence the scaling; v must not be of length 0.
  return mul(v, 1 / l);
}

struct Rotation3 {
  int axis;  // 0 x, 1 y, 2 z
  Point3 at;
  double angle;
  // Turns a direction about the origin, which is what a normal needs. About x by 90 degrees,
  // (0,1,0) becomes (0,0,1).
  Point3 vec(const Point3& v) const {
    double cs = std::cos(angle), sn = std::sin(angle);
    if (axis == 0) return {v.x, v.y * cs - v.z * sn, v.y * sn + v.z * cs};
    if (axis == 1) return {v.x * cs + v.z * sn, v.y, -v.x * sn + v.z * cs};
    return {v.x * cs - v.y * sn, v.x * sn + v.y * cs, v.z};
  }
  // For a position, the axis point is taken off before turning and added again after it.
  Point3 point(const Point3& p) const { return add(at, vec(sub(p, at))); }
};

// The type table decides how an entity turns: by its points, by the vertices it owns, or flat in
// its own plane with a new normal. False means it was left as it was.
bool rotate_entity(Drawing& d, std::uint32_t id, const Rotation3& r) {
  DbObject& o = d.obj(id);
  auto turn_codes = [&](DbObject& e, std::initializer_list<int> codes) {
    for (Group& g : e.groups)
      if (g.kind == VKind::Point && std::find(codes.begin(), codes.end(), g.code) != codes.end()) {
        Point3 p = r.point(g.pt());
        g.set_pt(p);
        // A turned point may leave the plane it was in, so it must be stored with its z.
        g.dims = 3;
      }
  };
  const EntityType* type = entity_type(o.type);
  const Turn3d how = type ? type->turn3d : Turn3d::Refused;
  if (how == Turn3d::Points) {
    turn_codes(o, {10, 11, 12, 13});
    return true;
  }
  // Bits 8 and 64 of group 70 mark a 3D polyline and a polyface mesh. A polyline with neither
  // falls through to the refusal below.
  if (how == Turn3d::Vertices && (o.integer(70) & (8 | 64))) {
    for (std::size_t i = o.pos + 1; i < d.entities.size() && d.obj(d.entities[i]).parent == id; ++i) {
      DbObject& v = d.obj(d.entities[i]);
      // In a polyface mesh a record with bit 128 but not 64 lists the corners of a face and is not
      // a place, so its point is not turned.
      bool face_record = (v.integer(70) & 128) && !(v.integer(70) & 64);
      if (v.type == "VERTEX" && !face_record) turn_codes(v, {10});
    }
    return true;
  }
  if (how != Turn3d::InItsPlane) return false;
  // Points from the old object coordinates to the world, turned, and into the new ones. An
  // LWPOLYLINE keeps its height as group 38; the others in the points' z.
  Point3 n = o.get(210) ? o.point(210) : Point3{0, 0, 1};
  Point3 ax, ay, nx, ny;
  ocs_axes(n, ax, ay);
  // The normal is a direction, so vec is used; point would mix in the position of the axis.
  const Point3 nn = unit(r.vec(n));
  ocs_axes(nn, nx, ny);
  const bool lw = o.type == "LWPOLYLINE";
  const double elev = o.real(38);
  auto to_world = [&](double x, double y, double z) { return add(add(mul(ax, x), mul(ay, y)), mul(n, z)); };
  auto to_new = [&](const Point3& w) {
    // After turning, the dot products with the new axes and normal give the coordinates in the new
    // plane.
    Point3 t = r.point(w);
    return Point3{t.x * nx.x + t.y * nx.y + t.z * nx.z, t.x * ny.x + t.y * ny.y + t.z * ny.z,
                  t.x * nn.x + t.y * nn.y + t.z * nn.z};
  };
  if (o.type == "ARC") {
    // The ends, turned, give the angles about the new axes.
    const Point3 c0 = o.point(10);
    // The x axis of the new plane is derived from the new normal and need not be the turned old
    // one, so the old angles cannot be carried over. This has to run before the loop below, which
    // overwrites the centre used here.
    const double rad = o.real(40), a0 = o.real(50) * kPi / 180, a1 = o.real(51) * kPi / 180;
    const Point3 e0 = to_new(to_world(c0.x + rad * std::cos(a0), c0.y + rad * std::sin(a0), c0.z));
    const Point3 e1 = to_new(to_world(c0.x + rad * std::cos(a1), c0.y + rad * std::sin(a1), c0.z));
    const Point3 c1 = to_new(to_world(c0.x, c0.y, c0.z));
    auto deg = [](double a) {
      double v = a * 180 / kPi;
      return v < 0 ? v + 360 : v;
    };
    o.set(Group::real(50, deg(std::atan2(e0.y - c1.y, e0.x - c1.x))));
    o.set(Group::real(51, deg(std::atan2(e1.y - c1.y, e1.x - c1.x))));
  }
  double new_elev = 0;
  for (Group& g : o.groups) {
    const bool point = lw ? g.code == 10 : (g.kind == VKind::Point && g.code >= 10 && g.code <= 13);
    if (!point) continue;
    Point3 t = to_new(to_world(g.v[0], g.v[1], lw ? elev : g.z()));
    g.v[0] = t.x;
    g.v[1] = t.y;
    // Points of one flat entity stay in one plane when turned, so the vertices agree on this
    // height and the last one may stand for all of them.
    new_elev = t.z;
    if (!lw) {
      g.set_z(t.z);
      g.dims = 3;
    }
  }
  if (lw) o.set(Group::real(38, new_elev));
  // Written after the loop because set may add a group to the list, and because the points already
  // refer to the new normal.
  o.set(Group::point(210, nn));
  return true;
}

// What rotate3d turns about the x and y axes, for the refusal of the others (texts, inserts,
// dimensions, hatches, 2D polylines ...).
std::string turned_in_3d() {
  std::string list;
  for (const EntityType* t : entity_types())
    if (t->turn3d == Turn3d::Points || t->turn3d == Turn3d::InItsPlane) list += t->name + ", ";
  return list + "3D polylines and meshes";
}

bool turns_in_3d(const DbObject& o) {
  const EntityType* t = entity_type(o.type);
  if (!t) return false;
  // Must accept just what rotate_entity can turn, including the test of bits 8 and 64, as the
  // command does not look at that function's result.
  return t->turn3d == Turn3d::Vertices ? (o.integer(70) & (8 | 64)) != 0 : t->turn3d != Turn3d::Refused;
}

void rotate3d_cmd(CommandContext& c) {
  std::vector<std::uint32_t> ids = c.selection();
  if (ids.empty()) c.error("nothing selected");
  Token t = c.next("\nAxis by Entity/Last/View/Xaxis/Yaxis/Zaxis/<2points>: ", true);
  // The other choices in the prompt give -1 and are refused on the next line.
  int axis = is_word(t, {"x", "xaxis"}) ? 0 : is_word(t, {"y", "yaxis"}) ? 1 : is_word(t, {"z", "zaxis"}) ? 2 : -1;
  if (axis < 0) c.error("the axis must be X, Y or Z, not " + describe(t, c.h));
  Point3 at = *c.point("\nPoint on axis: ", true);
  double angle = *c.number("\nRotation angle: ", true);
  Rotation3 r{axis, at, angle * kPi / 180};
  for (std::uint32_t id : ids) {
    const std::string_view type = c.d.obj(id).type;
    // The whole selection is checked before the first entity turns, so one unsuitable object
    // cannot leave the others half done.
    if (axis == 2 ? !can_transform(c.d.obj(id)) : !turns_in_3d(c.d.obj(id)))
      c.error("a " + std::string(type) + " cannot be turned about that axis by this host (it turns " +
              (axis == 2 ? std::string("what move and rotate turn") : turned_in_3d()) + ")");
  }
  for (std::uint32_t id : ids) {
    // A turn about z stays in the plan and can use the ordinary transformation; the test above
    // therefore asks can_transform for it and not the 3D table.
    if (axis == 2)
      transform_entity(c.d, id, Affine::rotation(at, r.angle), false);
    else
      rotate_entity(c.d, id, r);
  }
}

}  // namespace

// Enters the handlers and two second names: "parallel" runs offset and "-block" runs block. An
// alias follows the command it refers to.
void add_modify_commands(CommandTable& t) {
  t.add("stretch", stretch_cmd);
  t.add("break", break_cmd);
  t.add("trim", trim_cmd);
  t.add("fillet", fillet_cmd);
  t.add("chamfer", chamfer_cmd);
  t.add("offset", offset_cmd);
  t.alias("parallel", "offset");
  t.add("block", block_cmd);
  t.alias("-block", "block");
  t.add("rotate3d", rotate3d_cmd);
}

}  // namespace host
