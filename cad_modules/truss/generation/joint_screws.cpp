// The joint screws of a built truss, set where they can be made.
#include "joint_screws.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <numbers>

#include "common/data_records.h"
#include "common/records/kept_records.h"
#include "common/text/text_functions.h"
#include "truss/support/material_records.h"
#include "truss/support/screw_rules.h"

namespace joint_screws {

namespace {

truss_point minus(truss_point a, truss_point b) { return {a.x - b.x, a.y - b.y}; }
double cross(truss_point a, truss_point b) { return a.x * b.y - a.y * b.x; }
double dot(truss_point a, truss_point b) { return a.x * b.x + a.y * b.y; }

// The outline's four sides as lines, each with the side of it the outline lies on and the
// clearance a screw keeps from it: its radius from the long sides, the edge distance (at least the
// radius) from the ends.
struct side {
  truss_point a, b;
  double clearance = 0;
  // Signed distance of q from the line, positive towards the inside of the outline.
  double inside(truss_point q) const {
    const truss_point d = minus(b, a);
    const double length = std::hypot(d.x, d.y);
    return length > 0 ? sign * cross(d, minus(q, a)) / length : std::numeric_limits<double>::infinity();
  }
  double sign = 1;
};

struct member_sides {
  side s[4];
  double lo_x, lo_y, hi_x, hi_y;  // the outline's box
};

member_sides sides_of(const outline& o, double radius, double edge) {
  member_sides m;
  const truss_point centre = {(o.p[0].x + o.p[1].x + o.p[2].x + o.p[3].x) / 4,
                              (o.p[0].y + o.p[1].y + o.p[2].y + o.p[3].y) / 4};
  for (int k = 0; k < 4; ++k) {
    side& s = m.s[k];
    s.a = o.p[k];
    s.b = o.p[(k + 1) % 4];
    // Sides 0 (start) and 2 (end) are the member's ends.
    s.clearance = k % 2 == 0 ? std::max(radius, edge) : radius;
    s.sign = cross(minus(s.b, s.a), minus(centre, s.a)) < 0 ? -1 : 1;
  }
  m.lo_x = std::min({o.p[0].x, o.p[1].x, o.p[2].x, o.p[3].x});
  m.hi_x = std::max({o.p[0].x, o.p[1].x, o.p[2].x, o.p[3].x});
  m.lo_y = std::min({o.p[0].y, o.p[1].y, o.p[2].y, o.p[3].y});
  m.hi_y = std::max({o.p[0].y, o.p[1].y, o.p[2].y, o.p[3].y});
  return m;
}

bool contains(const member_sides& m, truss_point q) {
  return std::all_of(std::begin(m.s), std::end(m.s), [q](const side& s) { return s.inside(q) >= 0; });
}

// The screw stands inside with its clearances from every side.
bool holds(const member_sides& m, truss_point q) {
  return std::all_of(std::begin(m.s), std::end(m.s), [q](const side& s) { return s.inside(q) >= s.clearance - 1e-9; });
}

double segment_distance(truss_point q, truss_point a, truss_point b) {
  const truss_point d = minus(b, a);
  const double l2 = dot(d, d);
  const double u = l2 > 0 ? std::clamp(dot(minus(q, a), d) / l2, 0.0, 1.0) : 0.0;
  return std::hypot(q.x - (a.x + u * d.x), q.y - (a.y + u * d.y));
}

// The screw's circle reaches into the outline.
bool touches(const member_sides& m, truss_point q, double radius) {
  if (contains(m, q)) return true;
  double least = std::numeric_limits<double>::infinity();
  for (const side& s : m.s) least = std::min(least, segment_distance(q, s.a, s.b));
  return least < radius - 1e-9;
}

// The convex polygon cut by the half-plane inside `s` by its clearance.
std::vector<truss_point> clip(const std::vector<truss_point>& polygon, const side& s) {
  std::vector<truss_point> out;
  const std::size_t n = polygon.size();
  for (std::size_t i = 0; i < n; ++i) {
    const truss_point a = polygon[i], b = polygon[(i + 1) % n];
    const double da = s.inside(a) - s.clearance, db = s.inside(b) - s.clearance;
    if (da >= 0) out.push_back(a);
    if ((da >= 0) != (db >= 0)) {
      const double u = da / (da - db);
      out.push_back({a.x + u * (b.x - a.x), a.y + u * (b.y - a.y)});
    }
  }
  return out;
}

// The point of the convex polygon nearest q.
truss_point nearest_in(const std::vector<truss_point>& polygon, truss_point q) {
  bool inside = true;
  double orientation = 0;
  const std::size_t n = polygon.size();
  for (std::size_t i = 0; i < n; ++i) {
    const double c = cross(minus(polygon[(i + 1) % n], polygon[i]), minus(q, polygon[i]));
    if (orientation == 0) orientation = c;
    if (c * orientation < 0) inside = false;
  }
  if (inside) return q;
  truss_point best = polygon.front();
  double least = std::numeric_limits<double>::infinity();
  for (std::size_t i = 0; i < n; ++i) {
    const truss_point a = polygon[i], d = minus(polygon[(i + 1) % n], a);
    const double l2 = dot(d, d);
    const double u = l2 > 0 ? std::clamp(dot(minus(q, a), d) / l2, 0.0, 1.0) : 0.0;
    const truss_point p = {a.x + u * d.x, a.y + u * d.y};
    const double dist = std::hypot(p.x - q.x, p.y - q.y);
    if (dist < least) least = dist, best = p;
  }
  return best;
}

// How far a screw may move from where it was placed: a joint's members overlap over a few tens
// of millimetres, and a screw further away would fix another joint.
constexpr double kReach = 60;
// The step of the search where the nearest place of the members it joins clips another member.
constexpr double kStep = 0.25;

// The place nearest c where the screw stands whole in every member of `joined`, clear of their
// ends, and every other member it reaches into holds it the same way; false when there is none
// within reach.
bool place(truss_point c, double radius, const std::vector<member_sides>& joined, const std::vector<member_sides>& near,
           truss_point& best) {
  const auto stands = [&](truss_point q) {
    return std::all_of(joined.begin(), joined.end(), [q](const member_sides& m) { return holds(m, q); }) &&
           std::all_of(near.begin(), near.end(),
                       [&](const member_sides& m) { return !touches(m, q, radius) || holds(m, q); });
  };
  if (stands(c)) {
    best = c;
    return true;
  }
  std::vector<truss_point> region = {{c.x - kReach, c.y - kReach},
                                     {c.x + kReach, c.y - kReach},
                                     {c.x + kReach, c.y + kReach},
                                     {c.x - kReach, c.y + kReach}};
  for (const member_sides& m : joined)
    for (const side& s : m.s)
      if (region.size() >= 3) region = clip(region, s);
  if (region.size() < 3) return false;
  best = nearest_in(region, c);
  if (stands(best)) return true;
  // The nearest place clips another member: the nearest of the region's points on a fine grid
  // that stands clear of it.
  double lo_x = region[0].x, hi_x = lo_x, lo_y = region[0].y, hi_y = lo_y;
  for (const truss_point& p : region)
    lo_x = std::min(lo_x, p.x), hi_x = std::max(hi_x, p.x), lo_y = std::min(lo_y, p.y), hi_y = std::max(hi_y, p.y);
  // The grid runs through c, so that a move along x or y is found exactly; the place found is then
  // refined on a grid a hundredth as fine round it.
  double least = std::numeric_limits<double>::infinity();
  bool found = false;
  const auto search = [&](double x0, double x1, double y0, double y1, double step) {
    for (double x = c.x + std::ceil((x0 - c.x) / step) * step; x <= x1; x += step)
      for (double y = c.y + std::ceil((y0 - c.y) / step) * step; y <= y1; y += step) {
        const truss_point q = {x, y};
        const double d = std::hypot(x - c.x, y - c.y);
        if (d < least && nearest_in(region, q) == q && stands(q)) least = d, best = q, found = true;
      }
  };
  search(lo_x, hi_x, lo_y, hi_y, kStep);
  if (found) {
    const truss_point coarse = best;
    search(coarse.x - kStep, coarse.x + kStep, coarse.y - kStep, coarse.y + kStep, kStep / 100);
  }
  return found;
}

}  // namespace

std::vector<outline> member_outlines(const truss_globals& t) {
  std::vector<outline> out;
  const member_table* tables[] = {&t.bottom_chord_members, &t.top_chord_members, &t.horizontal_chord_members,
                                  &t.rail_members, &t.web_members};
  for (const member_table* members : tables)
    for (int i = 0; i < members->count(); ++i) {
      const member_table::member m = members->get_member(i);
      const double w = material_number(m.name1, 1, "depth"), a = line_angle(m.start, m.end);
      truss_point far_start = polar_point(m.start, a + std::numbers::pi / 2, w);
      truss_point far_end = polar_point(m.end, a + std::numbers::pi / 2, w);
      // A plumb-cut end is vertical through its end point, as the drawing cuts it.
      const auto plumb = [](truss_point p, truss_point& e, truss_point f) {
        const double dx = f.x - e.x;
        if (std::abs(dx) < 1e-12) return;
        e = {p.x, e.y + (p.x - e.x) * (f.y - e.y) / dx};
      };
      const truss_point start_far = far_start, end_far = far_end;
      if (m.flag1 == 1) plumb(m.start, far_start, end_far);
      if (m.flag2 == 1) plumb(m.end, far_end, start_far);
      out.push_back({{m.start, far_start, far_end, m.end}});
    }
  return out;
}

bool is_joint_screw(const std::string& record) {
  return (record.rfind("SUB", 0) == 0 || record.rfind("MAI", 0) == 0) &&
         kept_record_of(record, "joint fixing", "the joint").number(7, "radius", kNotNegative) > 1;
}

std::vector<std::string> settle(truss_globals& t) {
  std::vector<std::string> unplaced;
  const std::vector<outline> outlines = member_outlines(t);
  for (int i = 0; i < t.joint_nodes.node_count(); ++i) {
    truss_point c;
    std::string record;
    t.joint_nodes.get_node(i, c, record);
    if (!is_joint_screw(record)) continue;
    const kept_record fixing =
        kept_record_of(record, "joint fixing", "truss " + t.truss_label + ", joint " + std::to_string(i + 1));
    const double radius = fixing.number(7, "radius", kNotNegative);
    const double edge = calculator_screw_edge_distance(t.load_name, fixing.number(11, "screw diameter", kNotNegative));
    std::vector<member_sides> near, joined;
    for (const outline& o : outlines) {
      member_sides m = sides_of(o, radius, edge);
      if (m.lo_x > c.x + kReach + radius || m.hi_x < c.x - kReach - radius || m.lo_y > c.y + kReach + radius ||
          m.hi_y < c.y - kReach - radius)
        continue;
      if (contains(m, c)) joined.push_back(m);
      near.push_back(m);
    }
    // The members it was placed in, all of them where one place holds it in each; else as many of
    // them as one place holds (at least two, or it joins nothing), the others left clear.
    truss_point best = c;
    bool placed = false;
    const std::size_t n = std::min<std::size_t>(joined.size(), 8);
    for (std::size_t size = n; size >= 2 && !placed; --size)
      for (unsigned mask = 0; mask < (1u << n) && !placed; ++mask) {
        if (static_cast<std::size_t>(std::popcount(mask)) != size) continue;
        std::vector<member_sides> kept;
        for (std::size_t k = 0; k < n; ++k)
          if (mask & (1u << k)) kept.push_back(joined[k]);
        placed = place(c, radius, kept, near, best);
      }
    if (!placed) {
      unplaced.push_back(record.substr(0, 3) + " screw at " + format_real(c.x, 2, 1) + "," + format_real(c.y, 2, 1));
      continue;
    }
    t.joint_nodes.x1[static_cast<std::size_t>(i)] = best.x;
    t.joint_nodes.y1[static_cast<std::size_t>(i)] = best.y;
  }
  return unplaced;
}

}  // namespace joint_screws
