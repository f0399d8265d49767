#include "wall_ends.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <tuple>

namespace wall_ends {

namespace {

point operator-(point a, point b) { return {a.x - b.x, a.y - b.y}; }
point operator+(point a, point b) { return {a.x + b.x, a.y + b.y}; }
point operator*(point a, double k) { return {a.x * k, a.y * k}; }
double dot(point a, point b) { return a.x * b.x + a.y * b.y; }
double cross(point a, point b) { return a.x * b.y - a.y * b.x; }

// A wall's centre line as a start, a length, a direction and its normal, with its half widths.
struct line {
  point s, u, n;
  double length = 0, half_drafted = 0, half_actual = 0;
  explicit line(const wall& w) : s(w.start) {
    const point d = w.end - w.start;
    length = std::hypot(d.x, d.y);
    if (length > 0) u = d * (1 / length);
    n = {-u.y, u.x};
    half_drafted = w.drafted / 2;
    half_actual = (w.actual > 0 ? w.actual : w.drafted) / 2;
  }
  point end() const { return s + u * length; }
};

// Two walls' directions closer than this (a sine) are parallel: pieces of one wall line.
const double kParallel = std::sin(std::numbers::pi / 180);

// How the wall q stands at one end of the wall p. Along p's axis the distances run outwards from
// p's end; across, p's faces are measured along q's centre line from q's start.
struct meet {
  bool found = false;
  bool parallel = false;
  double lo = 0, hi = 0;              // q's faces (actual width) along p's axis
  double lo_face = 0;                 // the offset from q's centre line of its face at lo
  double lo_drawn = 0, hi_drawn = 0;  // q's traced faces along p's axis
  int other_end = -1;                 // q's end inside p's thickness: 0 its start, 1 its end
  double abut_at = 0;                 // a parallel q: its nearer end along p's axis
};

meet meet_at(const wall& pw, bool at_start, const wall& qw, double within) {
  meet m;
  // Traces exactly `within` apart meet, whatever the rounding of their corners.
  const double reach = within * (1 + 1e-9) + 1e-9;
  const line p(pw), q(qw);
  if (!(p.length > 0) || !(q.length > 0)) return m;
  const point x = at_start ? p.s : p.end(), o = at_start ? p.u * -1 : p.u;
  const double c = cross(o, q.u);
  if (std::fabs(c) < kParallel) {
    // A piece of the same wall line: the two bands overlap across and q begins at p's end.
    if (std::fabs(cross(q.s - x, o)) > p.half_drafted + q.half_drafted - reach) return m;
    const double a = dot(q.s - x, o), b = dot(q.end() - x, o);
    const double nearer = std::min(a, b), farther = std::max(a, b);
    if (std::fabs(nearer) <= reach && farther > reach) {
      m.found = m.parallel = true;
      m.abut_at = nearer;
    }
    return m;
  }
  // Where a line along q at `offset` from its centre line crosses p's axis.
  auto along = [&](double offset) { return cross(q.s + q.n * offset - x, q.u) / c; };
  // Where a line along p at `offset` from its centre line crosses q's centre line.
  auto across = [&](double offset) { return cross(x + p.n * offset - q.s, o) / -c; };
  auto ordered = [](double a, double b) { return std::pair{std::min(a, b), std::max(a, b)}; };
  std::tie(m.lo, m.hi) = ordered(along(q.half_actual), along(-q.half_actual));
  m.lo_face = along(q.half_actual) <= along(-q.half_actual) ? q.half_actual : -q.half_actual;
  std::tie(m.lo_drawn, m.hi_drawn) = ordered(along(q.half_drafted), along(-q.half_drafted));
  const auto [from, to] = ordered(across(p.half_drafted), across(-p.half_drafted));
  const double overlap = std::min(to, q.length) - std::max(from, 0.0);
  // q stands across p's end (p's end inside q or at one of its faces), or q lies beyond p's end
  // and beside it, the two traces touching at a corner point only (a re-entrant corner traced on
  // the outer faces).
  const bool across_end = overlap > reach && m.lo_drawn <= reach && m.hi_drawn >= -reach;
  const bool diagonal = std::fabs(overlap) <= reach && std::fabs(m.lo_drawn) <= reach;
  // An acute corner traced on its outer faces: both traces run on to the point where the outer
  // faces meet, past each other's bands, and a corner of p's end is a corner of one of q's ends.
  int tip = -1;
  if (!across_end && !diagonal && m.hi_drawn < -reach)
    for (int k = 0; k < 2 && tip < 0; ++k) {
      const point a = x + p.n * (k == 0 ? p.half_drafted : -p.half_drafted);
      for (int e = 0; e < 2 && tip < 0; ++e)
        for (const double side : {q.half_drafted, -q.half_drafted}) {
          const point b = (e == 0 ? q.s : q.end()) + q.n * side, d = a - b;
          if (std::hypot(d.x, d.y) <= reach) tip = e;
        }
    }
  if (!across_end && !diagonal && tip < 0) return m;
  m.found = true;
  if (tip >= 0) {
    m.other_end = tip;
    return m;
  }
  const bool start_in = from - reach <= 0 && 0 <= to + reach,
             end_in = from - reach <= q.length && q.length <= to + reach;
  if (start_in && end_in)
    m.other_end = std::fabs(0 - (from + to) / 2) <= std::fabs(q.length - (from + to) / 2) ? 0 : 1;
  else if (start_in || end_in)
    m.other_end = start_in ? 0 : 1;
  return m;
}

// How far into the other wall a wall's end was traced: 0 at the other's near face, 1 at its far face.
double depth(const meet& m) {
  const double span = m.hi_drawn - m.lo_drawn;
  return span > 0 ? std::clamp(-m.lo_drawn / span, 0.0, 1.0) : 0.0;
}

// Whether the openings of w leave room beside the end stud of a frame ending `clearance` in from
// the wall's end.
bool openings_fit(const wall& w, bool at_start, double clearance, double stud, double tolerance) {
  const double length = line(w).length;
  double gap = std::numeric_limits<double>::infinity();
  for (const auto& [a, b] : w.openings)
    gap = std::min(gap, at_start ? std::min(a, b) - clearance : length - clearance - std::max(a, b));
  return opening_fits_beside_end_stud(gap, stud, tolerance);
}

// A handle is a hexadecimal number: the shorter text is the smaller.
bool key_before(const std::string& a, const std::string& b) {
  return a.size() != b.size() ? a.size() < b.size() : a < b;
}

// Whether p, of the two walls whose ends meet at a corner, runs through it. Every test gives the
// opposite answer with the walls exchanged, so exactly one of the two runs.
bool runs(const wall& p, bool p_start, const meet& mp, const wall& q, bool q_start, const meet& mq, double stud,
          double reach) {
  const double dp = depth(mp), dq = depth(mq);
  if (std::fabs(dp - dq) > 0.25) return dp > dq;
  const double tolerance = reach / 20;
  const bool p_runs_fits =
      openings_fit(p, p_start, -mp.hi, stud, tolerance) && openings_fit(q, q_start, -mq.lo, stud, tolerance);
  const bool q_runs_fits =
      openings_fit(p, p_start, -mp.lo, stud, tolerance) && openings_fit(q, q_start, -mq.hi, stud, tolerance);
  if (p_runs_fits != q_runs_fits) return p_runs_fits;
  const line lp(p), lq(q);
  if (std::fabs(lp.length - lq.length) > reach) return lp.length > lq.length;
  if (std::fabs(std::fabs(lp.u.x) - std::fabs(lq.u.x)) > 1e-9) return std::fabs(lp.u.x) > std::fabs(lq.u.x);
  if (p.key != q.key) return key_before(p.key, q.key);
  return std::tie(p.start.x, p.start.y, p.end.x, p.end.y) < std::tie(q.start.x, q.start.y, q.end.x, q.end.y);
}

// The clearances at p's two faces (its trace's, left and right of its direction) where its end is
// cut along the line through `at` in the direction `dir`.
void faces_cut_along(const line& p, bool at_start, point at, point dir, double out[2]) {
  const point x = at_start ? p.s : p.end(), o = at_start ? p.u * -1 : p.u;
  const double c = cross(o, dir);
  for (int k = 0; k < 2; ++k) {
    const point face = x + p.n * (k == 0 ? p.half_drafted : -p.half_drafted);
    out[k] = -cross(at - face, dir) / c;
  }
}

// Where the line through a along da crosses the line through b along db (not parallel).
point crossing_point(point a, point da, point b, point db) { return a + da * (cross(b - a, db) / cross(da, db)); }

// The mitre of p's end at a corner with q, whose end `q_start` (or its finish) meets it: the line
// from the corner where p's left face (as p runs into the corner) meets q's left face (as q runs
// out of it) to the one where their right faces meet. False when the walls have no width.
bool mitre_line(const line& p, bool at_start, const line& q, bool q_start, point& at, point& dir) {
  const point x = at_start ? p.s : p.end(), o = at_start ? p.u * -1 : p.u, out = q_start ? q.u : q.u * -1;
  const point left_in = {-o.y, o.x}, left_out = {-out.y, out.x};
  const point a = crossing_point(x + left_in * p.half_actual, o, q.s + left_out * q.half_actual, out);
  const point b = crossing_point(x + left_in * -p.half_actual, o, q.s + left_out * -q.half_actual, out);
  const point d = b - a;
  const double n = std::hypot(d.x, d.y);
  if (!(n > 0)) return false;
  at = a;
  dir = d * (1 / n);
  return true;
}

// How far in from p's end its members may end square without reaching into the members of q,
// the wall whose frame runs across p's end: q's members end square `q_in` in from q's end, and the
// deepest point of them inside p's strip is where p's end stud meets q's end stud. -1 when q's
// members reach nowhere into p's strip.
double stop_against_runner(const line& p, bool at_start, const line& q, bool q_start, double q_in) {
  const point x = at_start ? p.s : p.end(), o = at_start ? p.u * -1 : p.u;
  const point xq = q_start ? q.s : q.end(), oq = q_start ? q.u * -1 : q.u;
  // The crossing of the two strips (the corners where their faces cross), clipped to q's members.
  std::vector<point> strip;
  for (const double a : {p.half_drafted, -p.half_drafted})
    for (const double b : {q.half_drafted, -q.half_drafted})
      strip.push_back(crossing_point(p.s + p.n * a, p.u, q.s + q.n * b, q.u));
  std::swap(strip[2], strip[3]);  // round the parallelogram in order
  auto inside = [&](point r) { return dot(xq - r, oq) - q_in; };
  std::vector<point> clipped;
  for (std::size_t i = 0; i < strip.size(); ++i) {
    const point a = strip[i], b = strip[(i + 1) % strip.size()];
    const double fa = inside(a), fb = inside(b);
    if (fa >= 0) clipped.push_back(a);
    if ((fa < 0) != (fb < 0)) clipped.push_back(a + (b - a) * (fa / (fa - fb)));
  }
  double deepest = -1;
  for (const point r : clipped) deepest = std::max(deepest, dot(x - r, o));
  return deepest;
}

}  // namespace

bool opening_fits_beside_end_stud(double gap, double stud, double tolerance) {
  return gap >= 2 * stud - kTouching || std::fabs(gap - stud) <= tolerance;
}

namespace {

// fit_end, which at a corner the frame stops at asks where the runner's members end: that one's
// own fit is worked without `closing` (a runner's members end where its faces do).
end_fit fit_end_of(const std::vector<wall>& walls, std::size_t self, bool at_start, double stud, double reach,
                   bool closing) {
  end_fit best;
  if (self >= walls.size()) return best;
  const wall& p = walls[self];
  bool any = false;
  for (std::size_t j = 0; j < walls.size(); ++j) {
    if (j == self) continue;
    const wall& q = walls[j];
    const meet m = meet_at(p, at_start, q, reach);
    if (!m.found) continue;
    const line lp(p), lq(q);
    const bool square = std::fabs(dot(lp.u, lq.u)) < std::sin(kSquareDegrees * std::numbers::pi / 180);
    end_fit f{-m.lo, static_cast<int>(j), meeting::butts};
    // A wall butting in at an angle: each face stops at the face it meets.
    if (!m.parallel && !square) faces_cut_along(lp, at_start, lq.s + lq.n * m.lo_face, lq.u, f.faces);
    if (m.parallel) {
      // Each piece gives up half of what the two share (or takes half of the gap between them).
      f = {-m.abut_at / 2, static_cast<int>(j), meeting::abuts};
    } else if (m.other_end >= 0) {
      const bool q_start = m.other_end == 0;
      const meet mq = meet_at(q, q_start, p, reach);
      point at, dir;
      if (mq.found && !mq.parallel && mq.other_end == (at_start ? 0 : 1)) {
        // The cosine of the corner's turn, from p's way into it to q's way out of it.
        const double turn = dot(at_start ? lp.u * -1 : lp.u, q_start ? lq.u : lq.u * -1);
        if (!square && turn > kMitreTurnCosine + kMitreTurnTolerance &&
            mitre_line(lp, at_start, lq, q_start, at, dir)) {
          f = {0, static_cast<int>(j), meeting::mitred};
          faces_cut_along(lp, at_start, at, dir, f.faces);
        } else {
          // One frame runs to the other wall's far face and the other stops at its near face; off
          // square each face of a frame ends on that face, as a wall butting in does.
          const bool run = runs(p, at_start, m, q, q_start, mq, stud, reach);
          const double stops[2] = {f.faces[0], f.faces[1]};
          f = {run ? -m.hi : -m.lo, static_cast<int>(j), run ? meeting::corner_runs : meeting::corner_stops};
          if (!square) {
            if (run)
              faces_cut_along(lp, at_start, lq.s + lq.n * -m.lo_face, lq.u, f.faces);
            else
              std::copy(stops, stops + 2, f.faces);
          } else {
            f.faces[0] = f.faces[1] = f.clearance;
          }
          // The room begins where the other wall's near face meets this frame's face on its side.
          const int inner = cross(lp.u, q_start ? lq.u : lq.u * -1) > 0 ? 0 : 1;
          if (run) f.room = (square ? m.hi - m.lo : stops[inner] - std::min(f.faces[0], f.faces[1]));
          // Stopping off square, the members reach out past the shorter face's end as far as the
          // runner's members leave room: its square end, short of its longer face, bares a corner
          // of its strip inside this one, which this frame's end stud takes up to the runner's.
          if (!run && !square && closing) {
            const end_fit runner = fit_end_of(walls, j, q_start, stud, reach, false);
            if (runner.other == static_cast<int>(self) && runner.how == meeting::corner_runs) {
              const double deepest = stop_against_runner(lp, at_start, lq, q_start, runner.clearance + runner.cut());
              const double shorter = std::max(f.faces[0], f.faces[1]);
              if (deepest >= 0)
                f.closing = std::clamp(shorter - deepest, 0.0, shorter - std::min(f.faces[0], f.faces[1]));
              if (f.closing < 1e-9) f.closing = 0;
            }
          }
        }
      }
    }
    if (m.parallel || (square && f.how != meeting::mitred)) f.faces[0] = f.faces[1] = f.clearance;
    f.clearance = std::min(f.faces[0], f.faces[1]);
    // Where several walls meet the end the frame stops at the nearest: it may clash with none.
    if (!any || f.clearance > best.clearance) best = f;
    any = true;
  }
  return best;
}

}  // namespace

end_fit fit_end(const std::vector<wall>& walls, std::size_t self, bool at_start, double stud, double reach) {
  return fit_end_of(walls, self, at_start, stud, reach, true);
}

double end_clearance(const std::vector<wall>& walls, std::size_t self, bool at_start, double stud, double reach,
                     double free_minimum) {
  const end_fit fit = fit_end(walls, self, at_start, stud, reach);
  if (fit.how == meeting::free && free_minimum != 0) return std::max(fit.clearance, free_minimum);
  return fit.clearance;
}

bool frame_too_long(double frame, double longest) { return longest > 0 && frame > longest + 0.5; }

bool crossing_of(const wall& me, const wall& other, crossing& out) {
  const double mx = me.end.x - me.start.x, my = me.end.y - me.start.y, ml = std::hypot(mx, my);
  const double vx = other.end.x - other.start.x, vy = other.end.y - other.start.y, vl = std::hypot(vx, vy);
  const double cross = mx * vy - my * vx;
  if (!(ml > 0) || !(vl > 0) || std::fabs(cross) < 1e-9 * ml * vl) return false;
  const double half = (other.actual > 0 ? other.actual : other.drafted) / 2, nx = -vy / vl, ny = vx / vl;
  auto at = [&](double offset) {
    const double px = other.start.x + nx * offset - me.start.x, py = other.start.y + ny * offset - me.start.y;
    return (px * vy - py * vx) / cross;
  };
  out.centre = at(0);
  out.faces[0] = at(-half);
  out.faces[1] = at(half);
  return true;
}

}  // namespace wall_ends
