// The member geometry of a truss before its analysis: drawn members whose ends seldom meet are
// joined, supports placed on the chords, and members cut where others cross them, so that the ends
// that belong together lie within the 5 mm of one node.
#include <algorithm>
#include <cmath>
#include <optional>

#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "host/sds.h"
#include "truss/analysis/analysis_helpers.h"
#include "truss/analysis/zt_analysis.h"

using truss_analysis::distance;
using truss_analysis::kPi;

namespace {

using point = analysis_point;

point polar(const point& p, double angle, double d) {
  return {p.x + d * std::cos(angle), p.y + d * std::sin(angle), p.z};
}
double direction(const point& a, const point& b) { return std::atan2(b.y - a.y, b.x - a.x); }

// The crossing of two finite segments, when it lies on both.
std::optional<point> crossing(const point& a1, const point& a2, const point& b1, const point& b2) {
  const double rx = a2.x - a1.x, ry = a2.y - a1.y, sx = b2.x - b1.x, sy = b2.y - b1.y;
  const double denom = rx * sy - ry * sx;
  if (std::fabs(denom) < 1e-12) return std::nullopt;
  const double qx = b1.x - a1.x, qy = b1.y - a1.y;
  const double t = (qx * sy - qy * sx) / denom, u = (qx * ry - qy * rx) / denom;
  const double eps = 1e-9;
  if (t < -eps || t > 1 + eps || u < -eps || u > 1 + eps) return std::nullopt;
  return point{a1.x + t * rx, a1.y + t * ry, 0};
}

struct segment {
  point a, b;
};

segment extended(const member_group::member& m, double d) {
  const double angle = direction(m.start, m.end);
  return {polar(m.start, angle + kPi, d), polar(m.end, angle, d)};
}

// The segment from an end to the point d beyond it, away from the other end.
segment outward(const point& end, const point& other, double d) { return {end, polar(end, direction(other, end), d)}; }

// A vertical segment from `above` over the point to `below` under it.
segment vertical(const point& p, double above, double below) {
  return {{p.x, p.y + above, p.z}, {p.x, p.y - below, p.z}};
}

void move_start(member_group::member& m, const point& p) { m.start = m.start_copy = p; }
void move_end(member_group::member& m, const point& p) { m.end = m.end_copy = p; }

// Every member of the group, extended by `extend`, that crosses the segment moves the end there;
// the last crossing wins, or the first when `first_only`.
bool join_end(const segment& s, const member_group& group, double extend, point& end, bool first_only = false,
              int skip = -1) {
  bool moved = false;
  for (int j = 0; j < group.count(); ++j) {
    if (j == skip) continue;
    const segment e = extended(group.members[static_cast<std::size_t>(j)], extend);
    if (auto x = crossing(s.a, s.b, e.a, e.b)) {
      end = *x;
      moved = true;
      if (first_only) break;
    }
  }
  return moved;
}

// The pieces of a member between its cut distances (0 and its length among them), those of 10 or
// less dropped: each keeps the member's material, handle and flag, and the drawn end where it
// still ends there. False, with the message, when the group would hold more than 800.
bool add_pieces(const member_group::member& m, std::vector<double> at, member_group& rebuilt) {
  std::sort(at.begin(), at.end());
  const double angle = direction(m.start, m.end);
  for (std::size_t k = 0; k + 1 < at.size(); ++k) {
    const point p = polar(m.start, angle, at[k]), q = polar(m.start, angle, at[k + 1]);
    if (!(distance(p, q) > 10)) continue;
    member_group::member piece;
    piece.start = p;
    piece.end = q;
    piece.text[0] = m.text[0];
    piece.text[1] = m.text[1];
    piece.flag = m.flag;
    piece.start_copy = distance(p, m.start_copy) < 5 ? p : m.start_copy;
    piece.end_copy = distance(q, m.end_copy) < 5 ? q : m.end_copy;
    if (!rebuilt.add(piece)) {
      sds_printf("\nThe truss has more than %d members in a group: it cannot be analysed.\n", member_group::kCapacity);
      return false;
    }
  }
  return true;
}

}  // namespace

void zt_analysis::join_bottom_chords() {
  const double s = std::sin(pitch * kPi / 180);
  for (int i = 0; i < bottom_chords.count(); ++i) {
    member_group::member& m = bottom_chords.members[static_cast<std::size_t>(i)];
    point a = m.start, b = m.end;
    double d = pitch > 0 ? 1.2 * heel_height / s : heel_height;
    if (join_end(outward(a, b, d), top_chords, d, a)) move_start(m, a);
    if (join_end(outward(b, m.start, d), top_chords, d, b)) move_end(m, b);
    d = pitch > 0 ? heel_height / s : heel_height;
    a = m.start;
    b = m.end;
    if (join_end(outward(a, b, d), bottom_chords, d, a, false, i)) move_start(m, a);
    if (join_end(outward(b, m.start, d), bottom_chords, d, b, false, i)) move_end(m, b);
  }
}

void zt_analysis::join_top_chords() {
  for (int i = 0; i < top_chords.count(); ++i) {
    member_group::member& m = top_chords.members[static_cast<std::size_t>(i)];
    point a = m.start, b = m.end;
    if (join_end(outward(a, b, heel_height), bottom_chords, 5, a)) move_start(m, a);
    if (join_end(outward(b, m.start, heel_height), bottom_chords, 5, b)) move_end(m, b);
    // Two top chords overlapping at the apex are cut back to their crossing (115 mm across).
    const double c = std::fabs(std::cos(direction(m.start, m.end)));
    if (c > 1e-9) {
      const double d = 115 / c;
      a = m.start;
      b = m.end;
      const segment from_start = {a, polar(a, direction(a, b), d)}, from_end = {b, polar(b, direction(b, a), d)};
      if (join_end(from_start, top_chords, 0, a, false, i)) move_start(m, a);
      if (join_end(from_end, top_chords, 0, b, false, i)) move_end(m, b);
    }
    a = m.start;
    b = m.end;
    if (join_end(outward(a, b, heel_height / 2), horizontal_chords, 5, a)) move_start(m, a);
    if (join_end(outward(b, m.start, heel_height / 2), horizontal_chords, 5, b)) move_end(m, b);
  }
}

void zt_analysis::join_horizontal_chords() {
  for (member_group::member& m : horizontal_chords.members) {
    const double angle = direction(m.start, m.end);
    const segment at_start = {polar(m.start, angle, 200), polar(m.start, angle + kPi, 500)};
    const segment at_end = {polar(m.end, angle + kPi, 200), polar(m.end, angle, 500)};
    point a = m.start, b = m.end;
    if (join_end(at_start, top_chords, 100, a)) move_start(m, a);
    if (join_end(at_end, top_chords, 100, b)) move_end(m, b);
  }
}

void zt_analysis::join_webs() {
  for (member_group::member& m : webs.members) {
    point a = m.start, b = m.end;
    if (join_end(vertical(a, 50, 100), bottom_chords, 5, a, true)) move_start(m, a);
    a = m.start;
    if (join_end(vertical(a, 50, heel_height + 50), top_chords, 5, a)) move_start(m, a);
    if (join_end(vertical(b, 50, heel_height + 50), top_chords, 5, b)) move_end(m, b);
    b = m.end;
    if (join_end(vertical(b, 50, heel_height + 50), horizontal_chords, 5, b, true)) move_end(m, b);
    for (const member_group* group : {&top_chords, &horizontal_chords})
      for (const member_group::member& c : group->members) {
        if (distance(m.end, c.start) < 37) move_end(m, c.start);
        if (distance(m.end, c.end) < 37) move_end(m, c.end);
      }
    for (const member_group::member& s : supports.members) {
      if (distance(m.start, s.start) < 25) move_start(m, s.start);
      if (distance(m.end, s.start) < 25) move_end(m, s.start);
    }
  }
}

void zt_analysis::drop_supports_to_members(member_group group) {
  const double h = std::max(heel_height, 20.0);
  for (member_group::member& s : supports.members) {
    const segment v = vertical(s.start, h, h);
    for (const member_group::member& m : group.members)
      if (auto x = crossing(v.a, v.b, m.start, m.end)) {
        move_start(s, *x);
        move_end(s, {x->x, x->y + 20, 0});
        break;
      }
  }
}

void zt_analysis::snap_supports_to_member_ends(member_group group) {
  for (member_group::member& s : supports.members) {
    point p = s.start;
    for (const member_group::member& m : group.members) {
      if (distance(p, m.start) < 50) {
        p = m.start;
        break;
      }
      if (distance(p, m.end) < 50) {
        p = m.end;
        break;
      }
    }
    move_start(s, p);
    move_end(s, {p.x, p.y + 10, p.z});
  }
}

bool zt_analysis::split_members(member_group& target, member_group cutting) {
  member_group rebuilt;
  for (const member_group::member& m : target.members) {
    std::vector<double> at = {0, distance(m.start, m.end)};
    for (const member_group::member& c : cutting.members) {
      if (c.text[1] == m.text[1]) continue;
      const segment e = extended(c, 1);
      if (auto x = crossing(m.start, m.end, e.a, e.b)) at.push_back(distance(m.start, *x));
    }
    if (!add_pieces(m, at, rebuilt)) return false;
  }
  target = rebuilt;
  return true;
}

bool zt_analysis::split_at_midpoints(member_group& group) {
  member_group rebuilt;
  std::vector<point> points;
  for (const member_group::member& m : group.members) {
    const double half = distance(m.start, m.end) / 2;
    bool ok = true;
    if (half > 149) {
      const point mid = polar(m.start, direction(m.start, m.end), half);
      points.push_back(mid);
      member_group::member first = m, second = m;
      first.end = mid;
      second.start = mid;
      ok = rebuilt.add(first) && rebuilt.add(second);
    } else {
      ok = rebuilt.add(m);
    }
    if (!ok) {
      sds_printf("\nThe truss has more than %d members in a group: it cannot be analysed.\n", member_group::kCapacity);
      return false;
    }
  }
  group = rebuilt;
  concentrated_load_points.insert(concentrated_load_points.end(), points.begin(), points.end());
  return true;
}

// Webs cut where a restraint mark crosses them: the segment through the mark's point square to
// the web, 100 to each side.
bool zt_analysis::split_webs_at_restraints(member_group& group) {
  member_group rebuilt;
  for (const member_group::member& m : group.members) {
    std::vector<double> at = {0, distance(m.start, m.end)};
    const double a = direction(m.start, m.end);
    for (const std::array<long, 2>& r : restraint_set) {
      sds_name e = {r[0], r[1]};
      sds_point p;
      if (get_entity_point(e, p, 10) != RTNORM) continue;
      const point centre = {p[0], p[1], 0};
      const point s1 = polar(centre, a + kPi / 2, 100), s2 = polar(centre, a + 3 * kPi / 2, 100);
      if (auto x = crossing(m.start, m.end, s1, s2)) at.push_back(distance(m.start, *x));
    }
    if (!add_pieces(m, at, rebuilt)) return false;
  }
  group = rebuilt;
  return true;
}

// A chord is boxed when a boxed mark crosses the 10 mm upright segment at its middle: the mark's
// points 10 to 12 for bottom chords, its corners 2 to 4 for top and horizontal chords.
void zt_analysis::mark_boxed_chords(member_group& group, const std::vector<std::array<long, 2>>& marks,
                                    bool by_points) {
  for (member_group::member& m : group.members) {
    const point mid = {(m.start.x + m.end.x) / 2, (m.start.y + m.end.y) / 2, 0};
    const segment upright = vertical(mid, 5, 5);
    for (const std::array<long, 2>& k : marks) {
      sds_name e = {k[0], k[1]};
      sds_point a, b, c[4];
      if (by_points) {
        if (get_entity_point(e, a, 10) != RTNORM || get_entity_point(e, b, 12) != RTNORM) continue;
      } else {
        if (get_entity_corners(e, c[0], c[1], c[2], c[3]) != RTNORM) continue;
        std::copy(c[1], c[1] + 3, a);
        std::copy(c[3], c[3] + 3, b);
      }
      if (crossing(upright.a, upright.b, {a[0], a[1], 0}, {b[0], b[1], 0})) {
        m.flag = 2;
        break;
      }
    }
  }
}

// A web is boxed when a boxed web mark's centre line crosses the segment square to the web at its
// middle, 55 to each side: its flag grows by one.
void zt_analysis::mark_boxed_webs(member_group& group) {
  for (member_group::member& m : group.members) {
    const point mid = {(m.start.x + m.end.x) / 2, (m.start.y + m.end.y) / 2, 0};
    const double a = direction(m.start, m.end);
    const point s1 = polar(mid, a + kPi / 2, 55), s2 = polar(mid, a + 3 * kPi / 2, 55);
    for (const std::array<long, 2>& k : boxed_web_set) {
      sds_name e = {k[0], k[1]};
      sds_point p = {0, 0, 0}, q = {0, 0, 0};
      get_trace_end_midpoints(e, p, q);
      if (crossing(s1, s2, {p[0], p[1], 0}, {q[0], q[1], 0})) {
        m.flag += 1;
        break;
      }
    }
  }
}
