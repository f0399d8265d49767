#include "Hatch.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "EntityTypes.h"
#include "Geometry.h"
#include "Host.h"
#include "HostPaths.h"
#include "Names.h"
#include "Selection.h"
#include "SysVars.h"
#include "cadfiles/DxfCodes.h"

namespace host {
namespace {

// A hatch made of more lines than this is refused: a pattern far too fine for its area.
constexpr std::size_t kMaxHatchLines = 200000;

using Seg = Segment;

}  // namespace

std::vector<Segment> outline_segments(const Drawing& d, const std::vector<std::uint32_t>& ids) {
  std::vector<Segment> out;
  // A repeated vertex (or a closed outline whose last vertex repeats its first, as many programs
  // write it) makes an edge of no length, which has no direction to cut or be cut by: it is dropped.
  auto add = [&out](const Point3& a, const Point3& b) {
    if (a.x != b.x || a.y != b.y) out.push_back({a, b});
  };
  for (std::uint32_t id : ids) {
    Shape s = entity_shape(d, id);
    for (const auto& c : s.chains)
      for (std::size_t i = 0; i + 1 < c.size(); ++i) add(c[i], c[i + 1]);
    for (const auto& a : s.areas)
      for (std::size_t i = 0; i < a.size(); ++i) add(a[i], a[(i + 1) % a.size()]);
    for (const auto& circle : s.circles) {
      const int n = 72;
      for (int i = 0; i < n; ++i)
        out.push_back({polar_of(circle.centre, 2 * kPi * i / n, circle.radius),
                       polar_of(circle.centre, 2 * kPi * (i + 1) / n, circle.radius)});
    }
  }
  return out;
}

namespace {

double signed_area(const Polygon& p) {
  double a = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const Point3 &u = p[i], &v = p[(i + 1) % p.size()];
    a += u.x * v.y - v.x * u.y;
  }
  return a / 2;
}

// Drops points in the middle of straight runs and repeated points.
Polygon simplified(const Polygon& in, double tol) {
  Polygon p = in;
  bool changed = true;
  while (changed && p.size() > 3) {
    changed = false;
    for (std::size_t i = 0; i < p.size() && p.size() > 3; ++i) {
      const Point3 &a = p[(i + p.size() - 1) % p.size()], &b = p[i], &c = p[(i + 1) % p.size()];
      double cross = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
      double dot = (b.x - a.x) * (c.x - b.x) + (b.y - a.y) * (c.y - b.y);
      double len = distance_of(a, b) * distance_of(b, c);
      if (distance_of(a, b) < tol || (std::abs(cross) <= 1e-9 * len && dot > 0)) {
        p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
        changed = true;
        break;
      }
    }
  }
  return p;
}

// Where each segment is cut by the others (parameters along it, 0 to 1), within the tolerance.
// Only segments whose boxes (grown by the tolerance) meet can cut each other: the segments go into
// the cells of a grid their boxes cover, and each pair is compared once, in the first cell both
// cover, so that a drawing of many short segments is not compared all with all.
std::vector<std::vector<double>> cuts_of(const std::vector<Seg>& segs, double tol) {
  std::vector<std::vector<double>> cuts(segs.size());
  auto along = [](const Seg& g, const Point3& p) {
    double lx = g.b.x - g.a.x, ly = g.b.y - g.a.y;
    return ((p.x - g.a.x) * lx + (p.y - g.a.y) * ly) / (lx * lx + ly * ly);
  };
  auto compare = [&](std::size_t i, std::size_t j) {
    const Seg &s = segs[i], &t = segs[j];
    double rx = s.b.x - s.a.x, ry = s.b.y - s.a.y, sx = t.b.x - t.a.x, sy = t.b.y - t.a.y;
    if ((rx == 0 && ry == 0) || (sx == 0 && sy == 0)) return;  // a point cuts nothing
    double den = rx * sy - ry * sx;
    double qx = t.a.x - s.a.x, qy = t.a.y - s.a.y;
    if (std::abs(den) < 1e-15 * (std::hypot(rx, ry) * std::hypot(sx, sy))) {
      // Parallel: overlapping collinear pieces cut each other at their ends.
      if (std::abs(qx * ry - qy * rx) > tol * std::hypot(rx, ry)) return;
      for (const Point3& p : {t.a, t.b}) cuts[i].push_back(along(s, p));
      for (const Point3& p : {s.a, s.b}) cuts[j].push_back(along(t, p));
      return;
    }
    double u = (qx * sy - qy * sx) / den, v = (qx * ry - qy * rx) / den;
    double eu = tol / std::hypot(rx, ry), ev = tol / std::hypot(sx, sy);
    if (u < -eu || u > 1 + eu || v < -ev || v > 1 + ev) return;
    cuts[i].push_back(u);
    cuts[j].push_back(v);
  };
  const std::size_t n = segs.size();
  if (n < 64) {
    for (std::size_t i = 0; i < n; ++i)
      for (std::size_t j = i + 1; j < n; ++j) compare(i, j);
    return cuts;
  }
  // Boxes grown by twice the tolerance: a cut lies within the tolerance of both segments.
  struct Box {
    double x0, y0, x1, y1;
  };
  std::vector<Box> box(n);
  double minx = 1e300, miny = 1e300, maxx = -1e300, maxy = -1e300, total = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const Seg& g = segs[i];
    box[i] = {std::min(g.a.x, g.b.x) - 2 * tol, std::min(g.a.y, g.b.y) - 2 * tol, std::max(g.a.x, g.b.x) + 2 * tol,
              std::max(g.a.y, g.b.y) + 2 * tol};
    minx = std::min(minx, box[i].x0);
    miny = std::min(miny, box[i].y0);
    maxx = std::max(maxx, box[i].x1);
    maxy = std::max(maxy, box[i].y1);
    total += distance_of(g.a, g.b);
  }
  // Cells about as large as a segment is long, but no more cells than four a segment.
  const double w = std::max(maxx - minx, tol), hgt = std::max(maxy - miny, tol);
  double cell = std::max({total / static_cast<double>(n), std::sqrt(w * hgt / (4.0 * static_cast<double>(n))), tol});
  const auto cols = static_cast<std::size_t>(std::min(w / cell + 1, 65536.0));
  const auto rows = static_cast<std::size_t>(std::min(hgt / cell + 1, 65536.0));
  auto cell_of = [&](double v, double lo, std::size_t count) {
    return std::min(static_cast<std::size_t>(std::max((v - lo) / cell, 0.0)), count - 1);
  };
  std::vector<std::vector<std::uint32_t>> grid(cols * rows);
  std::vector<std::array<std::size_t, 4>> span(n);  // first and last column, first and last row
  for (std::size_t i = 0; i < n; ++i) {
    span[i] = {cell_of(box[i].x0, minx, cols), cell_of(box[i].x1, minx, cols), cell_of(box[i].y0, miny, rows),
               cell_of(box[i].y1, miny, rows)};
    for (std::size_t r = span[i][2]; r <= span[i][3]; ++r)
      for (std::size_t c = span[i][0]; c <= span[i][1]; ++c)
        grid[r * cols + c].push_back(static_cast<std::uint32_t>(i));
  }
  for (std::size_t r = 0; r < rows; ++r)
    for (std::size_t c = 0; c < cols; ++c) {
      const std::vector<std::uint32_t>& here = grid[r * cols + c];
      for (std::size_t a = 0; a < here.size(); ++a)
        for (std::size_t b = a + 1; b < here.size(); ++b) {
          const std::size_t i = here[a], j = here[b];
          // The pair's first shared cell is where it is compared.
          if (std::max(span[i][0], span[j][0]) != c || std::max(span[i][2], span[j][2]) != r) continue;
          if (box[i].x1 < box[j].x0 || box[j].x1 < box[i].x0 || box[i].y1 < box[j].y0 || box[j].y1 < box[i].y0)
            continue;
          compare(std::min(i, j), std::max(i, j));
        }
    }
  return cuts;
}

// The planar graph of the cut segments: nodes (points merged within the tolerance) and, for
// each node, its neighbours in counter-clockwise order.
struct Graph {
  std::vector<Point3> nodes;
  std::vector<std::vector<int>> around;
  std::size_t edges = 0;
};

Graph graph_of(const std::vector<Seg>& segs, double tol) {
  Graph g;
  std::map<std::pair<long long, long long>, int> node_at;
  auto node = [&](const Point3& p) {
    double q = tol * 10;
    std::pair<long long, long long> key{std::llround(p.x / q), std::llround(p.y / q)};
    for (long long dx = -1; dx <= 1; ++dx)
      for (long long dy = -1; dy <= 1; ++dy)
        if (auto it = node_at.find({key.first + dx, key.second + dy}); it != node_at.end()) return it->second;
    node_at[key] = static_cast<int>(g.nodes.size());
    g.nodes.push_back(p);
    return static_cast<int>(g.nodes.size() - 1);
  };
  std::map<std::pair<int, int>, bool> edges;
  std::vector<std::vector<double>> cuts = cuts_of(segs, tol);
  for (std::size_t i = 0; i < segs.size(); ++i) {
    std::vector<double>& c = cuts[i];
    c.push_back(0);
    c.push_back(1);
    std::sort(c.begin(), c.end());
    const Seg& s = segs[i];
    int prev = -1;
    for (double u : c) {
      if (u < 0 || u > 1) continue;
      int n = node({s.a.x + (s.b.x - s.a.x) * u, s.a.y + (s.b.y - s.a.y) * u, s.a.z});
      if (prev >= 0 && prev != n) edges[{std::min(prev, n), std::max(prev, n)}] = true;
      prev = n;
    }
  }
  g.around.resize(g.nodes.size());
  for (const auto& e : edges) {
    g.around[static_cast<std::size_t>(e.first.first)].push_back(e.first.second);
    g.around[static_cast<std::size_t>(e.first.second)].push_back(e.first.first);
  }
  for (std::size_t n = 0; n < g.around.size(); ++n)
    std::sort(g.around[n].begin(), g.around[n].end(), [&](int a, int b) {
      return angle_of(g.nodes[n], g.nodes[static_cast<std::size_t>(a)]) <
             angle_of(g.nodes[n], g.nodes[static_cast<std::size_t>(b)]);
    });
  g.edges = edges.size();
  return g;
}

// The faces of the planar graph the segments make, each as a polygon traced with the face on
// its left: bounded faces come out counter-clockwise (positive area), outer faces clockwise.
std::vector<Polygon> faces_of(const std::vector<Seg>& segs) {
  Extents ext;
  for (const Seg& s : segs) {
    ext.add(s.a);
    ext.add(s.b);
  }
  if (ext.empty()) return {};
  double tol = std::max({ext.max.x - ext.min.x, ext.max.y - ext.min.y, 1.0}) * 1e-9;
  Graph g = graph_of(segs, tol);
  std::map<std::pair<int, int>, bool> used;
  std::vector<Polygon> faces;
  for (std::size_t n = 0; n < g.around.size(); ++n)
    for (int m : g.around[n]) {
      if (used[{static_cast<int>(n), m}]) continue;
      Polygon face;
      int u = static_cast<int>(n), v = m;
      for (std::size_t guard = 0; guard <= g.edges * 2 && !used[{u, v}]; ++guard) {
        used[{u, v}] = true;
        face.push_back(g.nodes[static_cast<std::size_t>(u)]);
        // At v, the next edge clockwise from the way back to u keeps the face on the left.
        const std::vector<int>& at = g.around[static_cast<std::size_t>(v)];
        std::size_t k = static_cast<std::size_t>(std::find(at.begin(), at.end(), u) - at.begin());
        int w = at[(k + at.size() - 1) % at.size()];
        u = v;
        v = w;
      }
      if (face.size() >= 3) faces.push_back(simplified(face, tol));
    }
  return faces;
}

std::vector<std::uint32_t> all_entities(const Drawing& d) { return select_all(d, nullptr); }

}  // namespace

bool point_in_polygon(const Polygon& poly, const Point3& p) {
  bool in = false;
  for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const Point3 &a = poly[i], &b = poly[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

std::optional<Polygon> region_around(const Drawing& d, const std::vector<std::uint32_t>& ids, const Point3& p) {
  std::optional<Polygon> best;
  double best_area = 0;
  for (Polygon& f : faces_of(outline_segments(d, ids))) {
    double a = signed_area(f);
    if (a <= 0 || !point_in_polygon(f, p)) continue;
    if (!best || a < best_area) {
      best_area = a;
      best = std::move(f);
    }
  }
  return best;
}

std::optional<Polygon> outer_region(const Drawing& d, const std::vector<std::uint32_t>& ids) {
  std::optional<Polygon> best;
  double best_area = 0;
  for (Polygon& f : faces_of(outline_segments(d, ids))) {
    double a = signed_area(f);
    if (a < -best_area || (a < 0 && !best)) {
      best_area = -a;
      std::reverse(f.begin(), f.end());
      best = std::move(f);
    }
  }
  return best;
}

// ---- patterns ----

std::optional<std::vector<PatternLine>> load_pattern(Host& h, const std::string& name, double scale, double angle,
                                                     const Point3& origin, std::string& error) {
  auto file = find_file("icad.pat", search_folders(h));
  if (!file) {
    error = "the pattern file icad.pat was not found";
    return std::nullopt;
  }
  std::ifstream in(*file);
  std::string line;
  bool in_pattern = false, found = false;
  std::vector<PatternLine> lines;
  double rot = angle * kPi / 180;
  auto turned = [&](double x, double y, double by) {
    return Point3{x * std::cos(by) - y * std::sin(by), x * std::sin(by) + y * std::cos(by), 0};
  };
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == ';') continue;
    if (line[0] == '*') {
      if (found) break;
      std::string n = line.substr(1, line.find(',') == std::string::npos ? std::string::npos : line.find(',') - 1);
      in_pattern = iequals(n, name);
      found = in_pattern;
      continue;
    }
    if (!in_pattern) continue;
    std::vector<double> v;
    std::stringstream ss(line);
    std::string field;
    while (std::getline(ss, field, ',')) {
      while (!field.empty() && (field.front() == ' ' || field.front() == '\t')) field.erase(0, 1);
      while (!field.empty() && (field.back() == ' ' || field.back() == '\t')) field.pop_back();
      auto x = cadfiles::parse_real(field);
      if (!x) {
        error = "damaged line in pattern " + name + ": " + line;
        return std::nullopt;
      }
      v.push_back(*x);
    }
    if (v.size() < 5) {
      error = "damaged line in pattern " + name + ": " + line;
      return std::nullopt;
    }
    PatternLine p;
    p.angle = v[0] + angle;
    Point3 b = turned(v[1] * scale, v[2] * scale, rot);
    p.base = {origin.x + b.x, origin.y + b.y, 0};
    p.offset = turned(v[3] * scale, v[4] * scale, (v[0] + angle) * kPi / 180);
    for (std::size_t k = 5; k < v.size(); ++k) p.dashes.push_back(v[k] * scale);
    lines.push_back(std::move(p));
  }
  if (!found) {
    error = "pattern " + name + " is not in " + *file;
    return std::nullopt;
  }
  return lines;
}

namespace {

// The pieces of one pattern family inside the polygon: (from, to) pairs of points. False when
// the hatch would need too many.
bool clip_family(const PatternLine& pl, const std::vector<Polygon>& loops,
                 std::vector<std::pair<Point3, Point3>>& out) {
  double a = pl.angle * kPi / 180;
  Point3 u{std::cos(a), std::sin(a), 0}, n{-std::sin(a), std::cos(a), 0};
  double spacing = pl.offset.x * n.x + pl.offset.y * n.y;
  if (std::abs(spacing) < 1e-9) return true;
  double shift = pl.offset.x * u.x + pl.offset.y * u.y;
  double dmin = 1e300, dmax = -1e300;
  for (const Polygon& poly : loops)
    for (const Point3& p : poly) {
      double dist = (p.x - pl.base.x) * n.x + (p.y - pl.base.y) * n.y;
      dmin = std::min(dmin, dist);
      dmax = std::max(dmax, dist);
    }
  long long k0 = static_cast<long long>(std::ceil(std::min(dmin / spacing, dmax / spacing)));
  long long k1 = static_cast<long long>(std::floor(std::max(dmin / spacing, dmax / spacing)));
  if (k1 - k0 > static_cast<long long>(kMaxHatchLines)) return false;
  double period = 0;
  for (double dash : pl.dashes) period += std::abs(dash);
  for (long long k = k0; k <= k1; ++k) {
    Point3 o{pl.base.x + pl.offset.x * static_cast<double>(k), pl.base.y + pl.offset.y * static_cast<double>(k), 0};
    std::vector<double> ts;
    for (const Polygon& poly : loops)
      for (std::size_t i = 0; i < poly.size(); ++i) {
        const Point3 &p = poly[i], &q = poly[(i + 1) % poly.size()];
        double dp = (p.x - o.x) * n.x + (p.y - o.y) * n.y, dq = (q.x - o.x) * n.x + (q.y - o.y) * n.y;
        if ((dp > 0) == (dq > 0)) continue;
        double f = dp / (dp - dq);
        Point3 x{p.x + (q.x - p.x) * f, p.y + (q.y - p.y) * f, 0};
        ts.push_back((x.x - o.x) * u.x + (x.y - o.y) * u.y);
      }
    std::sort(ts.begin(), ts.end());
    auto at = [&](double t) { return Point3{o.x + u.x * t, o.y + u.y * t, 0}; };
    for (std::size_t i = 0; i + 1 < ts.size(); i += 2) {
      double t0 = ts[i], t1 = ts[i + 1];
      if (pl.dashes.empty() || period <= 0) {
        if (t1 > t0) out.push_back({at(t0), at(t1)});
        continue;
      }
      // Dashes start at the family's base, shifted along the line by k times the offset.
      double start = shift * static_cast<double>(k);
      double t = start + std::floor((t0 - start) / period) * period;
      while (t < t1) {
        for (double dash : pl.dashes) {
          double len = std::abs(dash);
          if (dash >= 0) {
            double s = std::max(t, t0), e = std::min(t + len, t1);
            if (dash == 0 ? (t >= t0 && t <= t1) : e > s) out.push_back({at(s), at(dash == 0 ? s : e)});
          }
          t += len;
          if (out.size() > kMaxHatchLines) return false;
        }
      }
    }
    if (out.size() > kMaxHatchLines) return false;
  }
  return true;
}

std::vector<PatternLine> user_pattern(double angle, double spacing, bool crossed, const Point3& origin) {
  std::vector<PatternLine> v;
  for (double a : {angle, angle + 90}) {
    double r = a * kPi / 180;
    v.push_back({a, origin, {-std::sin(r) * spacing, std::cos(r) * spacing, 0}, {}});
    if (!crossed) break;
  }
  return v;
}

struct HatchSpec {
  std::string name;
  bool user = false;
  double angle = 0, scale = 1;  // scale: the spacing of a user pattern
  bool crossed = false;
  std::vector<PatternLine> lines;
};

// Makes the HATCH entity: boundary loops as polyline paths, then the pattern definition.
std::uint32_t make_hatch(CommandContext& c, const HatchSpec& spec, const std::vector<Polygon>& loops,
                         const std::vector<Point3>& seeds) {
  // The lines must fit before anything is made.
  for (const PatternLine& pl : spec.lines) {
    std::vector<std::pair<Point3, Point3>> pieces;
    if (!clip_family(pl, loops, pieces)) c.error("the hatch pattern is too dense for this area");
  }
  GroupList g{Group::str(100, "AcDbHatch"),
              Group::point(10, {}),
              Group::point(210, {0, 0, 1}),
              Group::str(2, spec.user ? "_USER" : upper(spec.name)),
              Group::integer(70, 0),
              Group::integer(71, 0),
              Group::integer(91, static_cast<std::int64_t>(loops.size()))};
  for (std::size_t i = 0; i < loops.size(); ++i) {
    g.push_back(Group::integer(92, i == 0 ? 3 : 2));  // polyline path; the first one outermost
    g.push_back(Group::integer(72, 0));
    g.push_back(Group::integer(73, 1));
    g.push_back(Group::integer(93, static_cast<std::int64_t>(loops[i].size())));
    for (const Point3& p : loops[i]) g.push_back(Group::point(10, p, 2));
    g.push_back(Group::integer(97, 0));
  }
  g.push_back(Group::integer(75, 1));
  g.push_back(Group::integer(76, spec.user ? 0 : 1));
  g.push_back(Group::real(52, spec.angle));
  g.push_back(Group::real(41, spec.scale));
  g.push_back(Group::integer(77, spec.crossed ? 1 : 0));
  g.push_back(Group::integer(78, static_cast<std::int64_t>(spec.lines.size())));
  for (const PatternLine& pl : spec.lines) {
    g.push_back(Group::real(53, pl.angle));
    g.push_back(Group::real(43, pl.base.x));
    g.push_back(Group::real(44, pl.base.y));
    g.push_back(Group::real(45, pl.offset.x));
    g.push_back(Group::real(46, pl.offset.y));
    g.push_back(Group::integer(79, static_cast<std::int64_t>(pl.dashes.size())));
    for (double dash : pl.dashes) g.push_back(Group::real(49, dash));
  }
  g.push_back(Group::integer(98, static_cast<std::int64_t>(seeds.size())));
  for (const Point3& s : seeds) g.push_back(Group::point(10, s, 2));
  return c.make_raw("HATCH", std::move(g));
}

// "lines" and "u" are the user pattern (angle, spacing, crossed); any other name is read
// from the pattern file (scale, angle).
HatchSpec hatch_pattern(CommandContext& c, const std::string& name, bool angle_first) {
  HatchSpec spec;
  spec.name = name;
  Point3 origin = ucs_origin(c.h);
  if (iequals(name, "lines") || iequals(name, "u") || iequals(name, "_user")) {
    spec.user = true;
    spec.angle = c.number("\nAngle for crosshatch lines <0>: ", false).value_or(0);
    spec.scale = c.number("\nSpacing between lines <1>: ", false).value_or(1);
    spec.crossed = c.yes_no("\nDouble hatch area? <N> ", false);
    if (!(spec.scale > 0)) c.error("the spacing must be greater than 0");
    spec.lines = user_pattern(spec.angle, spec.scale, spec.crossed, origin);
    return spec;
  }
  if (angle_first) spec.angle = c.number("\nAngle for pattern <0>: ", false).value_or(0);
  spec.scale = c.number("\nScale for pattern <1>: ", false).value_or(1);
  if (!angle_first) spec.angle = c.number("\nAngle for pattern <0>: ", false).value_or(0);
  if (!(spec.scale > 0)) c.error("the pattern scale must be greater than 0");
  std::string error;
  auto lines = load_pattern(c.h, name, spec.scale, spec.angle, origin, error);
  if (!lines) c.error(error);
  spec.lines = std::move(*lines);
  return spec;
}

void hatch_cmd(CommandContext& c) {
  std::string name = *c.text("\nPattern (name or lines): ", true);
  if (name.empty()) c.error("a pattern name is needed");
  HatchSpec spec = hatch_pattern(c, name, false);
  std::vector<std::uint32_t> ids = c.selection();
  if (ids.empty()) c.error("nothing selected");
  auto outline = outer_region(c.d, ids);
  if (!outline) c.error("the objects selected enclose no area");
  make_hatch(c, spec, {*outline}, {});
}

// Internal points until Return, each the smallest region round it among the boundary set.
std::vector<Polygon> picked_regions(CommandContext& c, const std::vector<std::uint32_t>& set,
                                    std::vector<Point3>& seeds) {
  std::vector<Polygon> loops;
  while (auto p = c.point("\nSelect internal point: ", false)) {
    auto r = region_around(c.d, set, *p);
    if (!r)
      c.error("no closed boundary round the point " + cadfiles::format_real(p->x) + "," + cadfiles::format_real(p->y));
    seeds.push_back(*p);
    loops.push_back(std::move(*r));
  }
  if (loops.empty()) c.error("no internal point given");
  return loops;
}

void bhatch_cmd(CommandContext& c) {
  Token t = c.next("\nProperties/Select/Advanced/<Internal point>: ", true);
  if (!is_word(t, {"p", "properties"})) c.error("only the Properties option of -bhatch is available in this host");
  std::string name = *c.text("\nPattern name: ", true);
  if (name.empty()) c.error("a pattern name is needed");
  HatchSpec spec = hatch_pattern(c, name, false);
  std::vector<Point3> seeds;
  std::vector<Polygon> loops = picked_regions(c, all_entities(c.d), seeds);
  make_hatch(c, spec, loops, seeds);
}

// "-boundary": advanced options "a" (then "b" "n" and a selection for a new boundary set, "x"
// to leave them), then internal points; one closed LWPOLYLINE per point.
void boundary_cmd(CommandContext& c) {
  std::vector<std::uint32_t> set = all_entities(c.d);
  std::vector<Polygon> loops;
  for (;;) {
    Token t = c.next("\nAdvanced options/<Internal point>: ", false);
    if (t.kind == Token::Return) break;
    if (is_word(t, {"a", "advanced"})) {
      for (;;) {
        Token o = c.next("\nBoundary set/Island detection/eXit: ", false);
        if (o.kind == Token::Return || is_word(o, {"x", "exit"})) break;
        if (!is_word(o, {"b", "boundary"})) c.error("invalid option " + describe(o, c.h));
        Token b = c.next("\nNew/<Everything>: ", false);
        if (is_word(b, {"n", "new"}))
          set = c.selection();
        else if (b.kind != Token::Return && !is_word(b, {"e", "everything"}))
          c.error("invalid option " + describe(b, c.h));
      }
      continue;
    }
    auto p = c.as_point(t, c.h.sysvars().point("LASTPOINT"));
    if (!p) c.error("invalid point " + describe(t, c.h));
    auto r = region_around(c.d, set, *p);
    if (!r) c.error("no closed boundary round the point " + describe(t, c.h));
    loops.push_back(std::move(*r));
  }
  if (loops.empty()) c.error("no internal point given");
  for (const Polygon& loop : loops) {
    GroupList g{Group::integer(90, static_cast<std::int64_t>(loop.size())), Group::integer(70, 1)};
    for (const Point3& p : loop) g.push_back(Group::point(10, p, 2));
    c.make("LWPOLYLINE", std::move(g));
  }
}

}  // namespace

Shape shape_hatch(const Drawing& d, std::uint32_t id, int) {
  Shape s;
  const GroupList& g = d.obj(id).groups;
  for (std::size_t i = 0; i < g.size(); ++i) {
    if (g[i].code != 93) continue;
    const std::size_t n = static_cast<std::size_t>(std::max<std::int64_t>(0, g[i].i));
    Polygon poly;
    for (std::size_t k = i + 1; k < g.size() && poly.size() < n && g[k].code == 10; ++k) poly.push_back(g[k].pt());
    if (poly.size() == n && n >= 3) s.areas.push_back(std::move(poly));
  }
  return s;
}

std::vector<std::uint32_t> explode_hatch(Drawing& d, std::uint32_t id) {
  const DbObject& h = d.obj(id);
  if (h.type != "HATCH") return {};
  // Boundary loops (polyline paths) and pattern lines, read in group order.
  std::vector<Polygon> loops;
  std::vector<PatternLine> lines;
  const GroupList& g = h.groups;
  for (std::size_t i = 0; i < g.size(); ++i) {
    if (g[i].code == 93) {
      std::size_t n = static_cast<std::size_t>(std::max<std::int64_t>(0, g[i].i));
      Polygon poly;
      for (std::size_t k = i + 1; k < g.size() && poly.size() < n && g[k].code == 10; ++k) poly.push_back(g[k].pt());
      if (poly.size() == n && n >= 3) loops.push_back(std::move(poly));
    } else if (g[i].code == 53) {
      PatternLine pl;
      pl.angle = g[i].real();
      for (std::size_t k = i + 1; k < g.size() && g[k].code != 53 && g[k].code != 98; ++k) {
        if (g[k].code == 43) pl.base.x = g[k].real();
        if (g[k].code == 44) pl.base.y = g[k].real();
        if (g[k].code == 45) pl.offset.x = g[k].real();
        if (g[k].code == 46) pl.offset.y = g[k].real();
        if (g[k].code == 49) pl.dashes.push_back(g[k].real());
      }
      lines.push_back(std::move(pl));
    }
  }
  if (loops.empty()) return {};
  std::vector<std::pair<Point3, Point3>> pieces;
  for (const PatternLine& pl : lines)
    if (!clip_family(pl, loops, pieces)) return {};
  std::vector<std::uint32_t> made;
  GroupList common;
  for (int code : {8, 6, 62, 370})
    if (const Group* x = h.get(code)) common.push_back(*x);
  for (const auto& [a, b] : pieces) {
    DbObject o;
    o.groups = common;
    bool dot = a.x == b.x && a.y == b.y;
    o.type = dot ? "POINT" : "LINE";
    o.groups.push_back(Group::point(10, a));
    if (!dot) o.groups.push_back(Group::point(11, b));
    std::uint32_t nid = d.add_object(std::move(o));
    d.place_entity(nid);
    made.push_back(nid);
  }
  d.obj(id).erased = true;
  return made;
}

void add_hatch_commands(CommandTable& t) {
  t.add("hatch", hatch_cmd);
  t.alias("-hatch", "hatch");
  t.add("-bhatch", bhatch_cmd);
  t.alias("bhatch", "-bhatch");
  t.add("-boundary", boundary_cmd);
  t.alias("boundary", "-boundary");
  t.alias("bpoly", "-boundary");
}

}  // namespace host
