// Where the frames of walls that meet end, worked out for both walls of each meeting, on small
// plans drawn on faces and on centre lines: the clearances are checked against the frames as they
// must stand (hand-worked from the plan), and each pair of frames is laid out and tested for a
// shared place and a gap.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "framing/engineering/wall_ends.h"

namespace {

using wall_ends::meeting;

constexpr double kStud = 41, kReach = 10;

// A wall 75 wide whose centre line runs from (x1, y1) to (x2, y2).
wall_ends::wall w(double x1, double y1, double x2, double y2, std::string key = "") {
  wall_ends::wall out;
  out.start = {x1, y1};
  out.end = {x2, y2};
  out.drafted = out.actual = 75;
  out.key = std::move(key);
  return out;
}

struct frame_box {
  double x0, y0, x1, y1;
};

// The frame of an axis-parallel wall: its trace shortened by the two clearances.
frame_box frame_of(const std::vector<wall_ends::wall>& walls, std::size_t i) {
  const wall_ends::wall& a = walls[i];
  const double b0 = wall_ends::fit_end(walls, i, true, kStud, kReach).clearance;
  const double b1 = wall_ends::fit_end(walls, i, false, kStud, kReach).clearance;
  const double dx = a.end.x - a.start.x, dy = a.end.y - a.start.y, l = std::hypot(dx, dy);
  const double ux = dx / l, uy = dy / l;
  const double sx = a.start.x + ux * b0, sy = a.start.y + uy * b0, ex = a.end.x - ux * b1, ey = a.end.y - uy * b1;
  const double h = a.drafted / 2;
  return {std::min(sx, ex) - std::fabs(uy) * h, std::min(sy, ey) - std::fabs(ux) * h,
          std::max(sx, ex) + std::fabs(uy) * h, std::max(sy, ey) + std::fabs(ux) * h};
}

double shared_area(const frame_box& a, const frame_box& b) {
  const double w = std::min(a.x1, b.x1) - std::max(a.x0, b.x0), h = std::min(a.y1, b.y1) - std::max(a.y0, b.y0);
  return w > 0 && h > 0 ? w * h : 0;
}

// The widest gap between two frames (negative when they overlap along a side).
double gap(const frame_box& a, const frame_box& b) {
  return std::max({a.x0 - b.x1, b.x0 - a.x1, a.y0 - b.y1, b.y0 - a.y1});
}

// Whether the two frames' boxes, together, cover the square corner of side 75 at (x, y).
bool covers(const std::vector<frame_box>& frames, double x, double y) {
  for (const frame_box& f : frames)
    if (f.x0 <= x + 1e-6 && x + 75 <= f.x1 + 1e-6 && f.y0 <= y + 1e-6 && y + 75 <= f.y1 + 1e-6) return true;
  return false;
}

}  // namespace

// An L corner at (10000, 0) of a 10 x 6 m outline, the two walls drawn every way a designer
// traces them: on the outer faces (either wall first, either direction), on the centre lines,
// and one of each. One frame reaches the outer corner, the other its inside face; they share no
// place and leave no gap, and the corner square is framed.
TEST(WallEnds, AnLCornerIsFramedOnceWhicheverWayTheWallsWereTraced) {
  struct row {
    const char* how;
    std::vector<wall_ends::wall> walls;
    double corner_x, corner_y;  // the framed corner square's lower left
    bool both_into_corner;
  } rows[] = {
      {"faces", {w(0, 37.5, 10000, 37.5), w(9962.5, 0, 9962.5, 6000)}, 9925, 0, true},
      {"faces, the other way round", {w(9962.5, 6000, 9962.5, 0), w(10000, 37.5, 0, 37.5)}, 9925, 0, true},
      {"centre lines", {w(0, 0, 10000, 0), w(10000, 0, 10000, 6000)}, 9962.5, -37.5, true},
      {"centre lines, the other way round", {w(10000, 6000, 10000, 0), w(10000, 0, 0, 0)}, 9962.5, -37.5, true},
      {"one to the other's inside face", {w(0, 37.5, 9925, 37.5), w(9962.5, 0, 9962.5, 6000)}, 9925, 0, false},
  };
  for (const row& r : rows) {
    const std::vector<frame_box> f = {frame_of(r.walls, 0), frame_of(r.walls, 1)};
    EXPECT_LT(shared_area(f[0], f[1]), 1e-6) << r.how;
    EXPECT_NEAR(gap(f[0], f[1]), 0, 1e-6) << r.how;
    EXPECT_TRUE(covers(f, r.corner_x, r.corner_y)) << r.how;
    // Where both were traced into the corner, exactly one of them runs through it.
    if (r.both_into_corner) {
      int runs = 0, stops = 0;
      for (std::size_t i = 0; i < 2; ++i)
        for (bool at_start : {true, false}) {
          const meeting how = wall_ends::fit_end(r.walls, i, at_start, kStud, kReach).how;
          runs += how == meeting::corner_runs;
          stops += how == meeting::corner_stops;
        }
      EXPECT_EQ(runs, 1) << r.how;
      EXPECT_EQ(stops, 1) << r.how;
    }
  }
  // Faces: the longer wall runs to the outer corner (clearance 0), the other stops 75 in.
  const std::vector<wall_ends::wall> faces = rows[0].walls;
  EXPECT_EQ(wall_ends::fit_end(faces, 0, false, kStud, kReach).clearance, 0);
  EXPECT_EQ(wall_ends::fit_end(faces, 1, true, kStud, kReach).clearance, 75);
  // Centre lines: the one that runs reaches half a wall past its trace, the other stops half a wall short.
  const std::vector<wall_ends::wall> centres = rows[2].walls;
  EXPECT_EQ(wall_ends::fit_end(centres, 0, false, kStud, kReach).clearance, -37.5);
  EXPECT_EQ(wall_ends::fit_end(centres, 1, true, kStud, kReach).clearance, 37.5);
  // Traced as it is to be framed: the wall drawn to the other's inside face stops there.
  EXPECT_EQ(wall_ends::fit_end(rows[4].walls, 0, false, kStud, kReach).clearance, 0);
  EXPECT_EQ(wall_ends::fit_end(rows[4].walls, 1, true, kStud, kReach).clearance, 0);
}

// A re-entrant corner traced on the outer faces: the two traces touch at one point and leave the
// 75 x 75 corner square empty. One frame reaches across it.
TEST(WallEnds, AReEntrantCornerTracedOnTheOuterFacesIsFilled) {
  // Along y = 4000 from x 12000 back to 6000, the wall below the line; then up x = 6000 to 8000,
  // the wall left of it.
  const std::vector<wall_ends::wall> walls = {w(12000, 3962.5, 6000, 3962.5), w(5962.5, 4000, 5962.5, 8000)};
  const std::vector<frame_box> f = {frame_of(walls, 0), frame_of(walls, 1)};
  EXPECT_LT(shared_area(f[0], f[1]), 1e-6);
  EXPECT_NEAR(gap(f[0], f[1]), 0, 1e-6);
  EXPECT_TRUE(covers(f, 5925, 3925));
  const double sum = wall_ends::fit_end(walls, 0, false, kStud, kReach).clearance +
                     wall_ends::fit_end(walls, 1, true, kStud, kReach).clearance;
  EXPECT_EQ(sum, -75);
}

// A wall butting into another's side stops at the face it meets, drawn to that face or to the
// crossing wall's centre line; a wall broken in two abuts; a free end keeps its length.
TEST(WallEnds, ButtingWallsStopAtTheFaceAndSplitPiecesAbut) {
  struct row {
    const char* how;
    std::vector<wall_ends::wall> walls;
    bool at_start;
    double clearance;
    meeting how_met;
  } rows[] = {
      {"T on the face", {w(4000, 75, 4000, 5925), w(0, 37.5, 10000, 37.5)}, true, 0, meeting::butts},
      {"T on the centre line", {w(4000, 0, 4000, 6000), w(0, 0, 10000, 0)}, true, 37.5, meeting::butts},
      {"T, the crossing wall 90 in fact",
       {w(4000, 0, 4000, 6000),
        [] {
          auto c = w(0, 0, 10000, 0);
          c.actual = 90;
          return c;
        }()},
       true,
       45,
       meeting::butts},
      {"split", {w(0, 0, 5400, 0), w(5400, 0, 10800, 0)}, false, 0, meeting::abuts},
      {"split, the second piece drawn back", {w(0, 0, 5400, 0), w(10800, 0, 5400, 0)}, false, 0, meeting::abuts},
      {"free end", {w(0, 0, 550, 0), w(0, 1000, 550, 1000)}, false, 0, meeting::free},
      // Broken at the butting wall's far face, the wall's first piece has that wall beside its
      // end, not at it: the piece abuts the second one.
      {"split at a T",
       {w(0, 37.5, 4037.5, 37.5), w(4037.5, 37.5, 10000, 37.5), w(4000, 75, 4000, 5925)},
       false,
       0,
       meeting::abuts},
  };
  for (const row& r : rows) {
    const auto fit = wall_ends::fit_end(r.walls, 0, r.at_start, kStud, kReach);
    EXPECT_EQ(fit.clearance, r.clearance) << r.how;
    EXPECT_EQ(fit.how, r.how_met) << r.how;
  }
  // The butting wall of the split T stops at the first piece's face.
  const std::vector<wall_ends::wall> split_t = rows[6].walls;
  EXPECT_EQ(wall_ends::fit_end(split_t, 2, true, kStud, kReach).clearance, 0);
  EXPECT_EQ(wall_ends::fit_end(split_t, 1, true, kStud, kReach).clearance, 0);
}

// At a corner traced alike on both walls, an opening near it goes to the wall that runs, where its
// jamb has room beside the end stud; an opening on either side with room either way leaves the
// choice to the other rules.
TEST(WallEnds, AnOpeningNearACornerMakesItsWallTheOneThatRuns) {
  // The shorter wall would stop; its 900 window 100 from the outer corner needs it to run.
  std::vector<wall_ends::wall> walls = {w(0, 37.5, 10000, 37.5), w(9962.5, 0, 9962.5, 6000)};
  walls[1].openings = {{100, 1000}};
  EXPECT_EQ(wall_ends::fit_end(walls, 1, true, kStud, kReach).how, meeting::corner_runs);
  EXPECT_EQ(wall_ends::fit_end(walls, 1, true, kStud, kReach).clearance, 0);
  EXPECT_EQ(wall_ends::fit_end(walls, 0, false, kStud, kReach).clearance, 75);
  // 400 from the corner it has room either way: the longer wall runs.
  walls[1].openings = {{400, 1300}};
  EXPECT_EQ(wall_ends::fit_end(walls, 1, true, kStud, kReach).how, meeting::corner_stops);
}

TEST(WallEnds, AnOpeningBesideAnEndStudNeedsTwoStudWidthsOrExactlyOne) {
  const struct {
    double gap;
    bool fits;
  } rows[] = {{-1, false},      {0, false},        {40, false}, {40.6, true},  {41, true},
              {41.5, true},     {41.6, false},     {60, false}, {81.4, false}, {81.5, false},
              {81.9999, false}, {82 - 1e-7, true}, {82, true},  {500, true}};
  for (const auto& r : rows) EXPECT_EQ(wall_ends::opening_fits_beside_end_stud(r.gap, 41, 0.5), r.fits) << r.gap;
}

namespace {

// Where a face of walls[i]'s frame ends in plan at one end: its trace's face line moved in by that
// face's clearance (face 0 on the left of the wall's direction).
wall_ends::point face_end(const std::vector<wall_ends::wall>& walls, std::size_t i, bool at_start, int face) {
  const wall_ends::wall& a = walls[i];
  const double clearance = wall_ends::fit_end(walls, i, at_start, kStud, kReach).faces[face];
  const double dx = a.end.x - a.start.x, dy = a.end.y - a.start.y, l = std::hypot(dx, dy);
  const double ux = dx / l, uy = dy / l, side = face == 0 ? a.drafted / 2 : -a.drafted / 2;
  const wall_ends::point from = at_start ? a.start : a.end;
  const double in = at_start ? clearance : -clearance;
  return {from.x + ux * in - uy * side, from.y + uy * in + ux * side};
}

// How far the point p stands off the line through a and b.
double off_line(wall_ends::point p, wall_ends::point a, wall_ends::point b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  return std::fabs((p.x - a.x) * dy - (p.y - a.y) * dx) / std::hypot(dx, dy);
}

}  // namespace

// Two walls meeting at a corner turning by any angle between in line and 60 degrees, either way
// and traced on the centre line or to the corner's far face: both frames end on the mitre, the
// line from the crossing of the two walls' faces on one side to the crossing on the other, so the
// two frames' face ends are the same two points; the clearance is the far corner's and the end
// cut's depth the difference of the two faces. At 1 degree the mitre is all but the abutment of
// two pieces in line.
TEST(WallEnds, ACornerAtAnAngleIsMitredOnTheCrossingsOfTheFaces) {
  double last_cut = 0;
  for (const double degrees : {1.01, 2.0, 15.0, 30.0, 45.0, 59.9}) {
    for (const double turn : {1.0, -1.0}) {
      for (const double reach_in : {0.0, 37.5}) {
        SCOPED_TRACE(std::to_string(degrees) + " turn " + std::to_string(turn) + " traced " + std::to_string(reach_in));
        const double a = turn * degrees * 3.14159265358979 / 180, c = std::cos(a), s = std::sin(a);
        // The first along x to the corner at the origin (and on past it by reach_in), the second out of it.
        const std::vector<wall_ends::wall> walls = {w(-3000, 0, reach_in, 0),
                                                    w(-reach_in * c, -reach_in * s, 3000 * c, 3000 * s)};
        const wall_ends::end_fit p = wall_ends::fit_end(walls, 0, false, kStud, kReach);
        const wall_ends::end_fit q = wall_ends::fit_end(walls, 1, true, kStud, kReach);
        ASSERT_EQ(p.how, meeting::mitred);
        ASSERT_EQ(q.how, meeting::mitred);
        // The faces' crossings, worked from the faces' lines y = +-37.5 and the second wall's.
        const double h = 37.5;
        const wall_ends::point left = {-h * std::tan(a / 2), h}, right = {h * std::tan(a / 2), -h};
        for (int face = 0; face < 2; ++face) {
          const wall_ends::point pe = face_end(walls, 0, false, face), qe = face_end(walls, 1, true, face);
          const wall_ends::point want = face == 0 ? left : right;
          EXPECT_NEAR(pe.x, want.x, 1e-6);
          EXPECT_NEAR(pe.y, want.y, 1e-6);
          EXPECT_NEAR(qe.x, want.x, 1e-6);
          EXPECT_NEAR(qe.y, want.y, 1e-6);
        }
        EXPECT_NEAR(p.clearance, std::min(p.faces[0], p.faces[1]), 1e-12);
        EXPECT_NEAR(p.cut(), 2 * h * std::tan(degrees * 3.14159265358979 / 360), 1e-6);
        EXPECT_NEAR(q.cut(), p.cut(), 1e-6);
        if (turn > 0 && reach_in == 0) {
          EXPECT_GT(p.cut(), last_cut);
          last_cut = p.cut();
        }
      }
    }
  }
  // Just under 1 degree the two are pieces of one line and abut, a third of a millimetre from
  // the mitre just over it.
  const double a = 0.99 * 3.14159265358979 / 180;
  const std::vector<wall_ends::wall> walls = {w(-3000, 0, 0, 0), w(0, 0, 3000 * std::cos(a), 3000 * std::sin(a))};
  const wall_ends::end_fit p = wall_ends::fit_end(walls, 0, false, kStud, kReach);
  EXPECT_EQ(p.how, meeting::abuts);
  EXPECT_EQ(p.faces[0], p.faces[1]);
  EXPECT_NEAR(p.clearance, 0, 1e-6);
}

// A corner turning 60 degrees or more, either way, traced on the centre lines: as at a square
// corner the longer wall runs to the other's far face and the other stops at its near face, each
// face of a frame ending on the face it meets (worked from the faces' lines: the first wall's
// y = +-37.5, the second's at 37.5 either side of its centre line), and the runner's room begins
// at the inner corner. Within 0.1 degree of square the corner is the square corner, whose ends
// are square: the cut off square there is under 0.13 mm. Swept from 0.5 to 150 degrees by tenths,
// no face end of either frame moves by more than 1 mm a step, through square (89.9 to 90.1) too,
// but at the one change from the mitre to the run, between 59.9 and 60 degrees, where the two
// frames' ends are cut alike deep (75 tan 30). A corner drawn at 60 degrees is run whichever way
// its coordinates round.
TEST(WallEnds, ACornerTurningSixtyDegreesOrMoreIsFramedAsTheSquareCornerWithoutAJump) {
  const double pi = 3.14159265358979;
  for (const double degrees : {60.0, 60.1, 75.0, 89.0, 89.8, 90.2, 91.0, 120.0, 150.0}) {
    for (const double turn : {1.0, -1.0}) {
      SCOPED_TRACE(std::to_string(degrees) + " turn " + std::to_string(turn));
      const double a = turn * degrees * pi / 180, c = std::cos(a), s = std::sin(a);
      const std::vector<wall_ends::wall> walls = {w(-3000, 0, 0, 0), w(0, 0, 2000 * c, 2000 * s)};
      const wall_ends::end_fit p = wall_ends::fit_end(walls, 0, false, kStud, kReach);
      const wall_ends::end_fit q = wall_ends::fit_end(walls, 1, true, kStud, kReach);
      ASSERT_EQ(p.how, meeting::corner_runs);
      ASSERT_EQ(q.how, meeting::corner_stops);
      // The second wall's far face (away from the first's far end) and the first's face on the
      // second's side.
      const wall_ends::point far_a = {37.5 * s, -37.5 * c}, far_b = {far_a.x + c, far_a.y + s};
      const double side = turn > 0 ? 37.5 : -37.5;
      for (int face = 0; face < 2; ++face) {
        EXPECT_NEAR(off_line(face_end(walls, 0, false, face), turn > 0 ? far_a : wall_ends::point{-far_a.x, -far_a.y},
                             turn > 0 ? far_b : wall_ends::point{-far_a.x + c, -far_a.y + s}),
                    0, 1e-6)
            << face;
        EXPECT_NEAR(face_end(walls, 1, true, face).y, side, 1e-6) << face;
      }
      EXPECT_NEAR(p.cut(), 75 / std::fabs(std::tan(a)), 1e-6);
      // The stopper's members end where its end stud meets the runner's (a corner of the runner's
      // strip its square end leaves bare, 75 cos^2 t / sin t deep, short of 90 degrees).
      const double closing = degrees < 90 ? 75 * c * c / std::fabs(s) : 0;
      EXPECT_NEAR(q.closing, closing, 1e-6);
      EXPECT_NEAR(q.cut(), p.cut() - closing, 1e-6);
      // The inner corner, where the faces on the turn's side cross, at x = -37.5 tan(a/2) along
      // the first wall's face: the runner's far corner stands its clearance past the wall's end.
      EXPECT_NEAR(p.room, 37.5 * std::tan(std::fabs(a) / 2) - p.clearance, 1e-6);
    }
  }
  // The sweep: the four face ends of the two frames, tenth by tenth of a degree.
  std::vector<wall_ends::point> last;
  std::vector<double> jumps;
  for (int tenth = 5; tenth <= 1500; ++tenth) {
    const double a = tenth / 10.0 * pi / 180;
    const std::vector<wall_ends::wall> walls = {w(-3000, 0, 0, 0), w(0, 0, 2000 * std::cos(a), 2000 * std::sin(a))};
    std::vector<wall_ends::point> ends;
    for (int face = 0; face < 2; ++face) {
      ends.push_back(face_end(walls, 0, false, face));
      ends.push_back(face_end(walls, 1, true, face));
    }
    if (!last.empty()) {
      double moved = 0;
      for (std::size_t k = 0; k < ends.size(); ++k)
        moved = std::max(moved, std::hypot(ends[k].x - last[k].x, ends[k].y - last[k].y));
      if (moved > 1) jumps.push_back(tenth / 10.0);
      if (tenth == 600) {
        // From the mitre to the run: the runner's inner face reaches on from the inner corner to
        // the other's far face, and the other's outer face stops at the runner's inner face instead
        // of the outer corner, both 75 / sin 60 = 86.6 further along (a tenth of a degree apart).
        EXPECT_NEAR(moved, 75 / std::sin(pi / 3), 0.5);
      }
    }
    last = ends;
  }
  EXPECT_EQ(jumps, std::vector<double>{60.0});
  // Drawn at 60 degrees with the far end's y rounded down or up in its last places.
  for (const double y : {1732.0508075688, 1732.0508075689, 1732.05080756887719}) {
    SCOPED_TRACE(y);
    const std::vector<wall_ends::wall> walls = {w(-3000, 0, 0, 0), w(0, 0, 1000, y)};
    EXPECT_EQ(wall_ends::fit_end(walls, 0, false, kStud, kReach).how, meeting::corner_runs);
    EXPECT_EQ(wall_ends::fit_end(walls, 1, true, kStud, kReach).how, meeting::corner_stops);
  }
}

namespace {

using quad = std::vector<wall_ends::point>;

// The stretch from `from` to `to` in along a wall from its end at `at` (outward `out`), across its
// 75 width: the plan of its members there.
quad stretch(wall_ends::point at, wall_ends::point out, double from, double to) {
  const wall_ends::point n = {-out.y, out.x};
  quad q;
  for (const auto& [along, across] : {std::pair{from, 37.5}, {to, 37.5}, {to, -37.5}, {from, -37.5}})
    q.push_back({at.x - out.x * along + n.x * across, at.y - out.y * along + n.y * across});
  return q;
}

double segment_distance(wall_ends::point p, wall_ends::point a, wall_ends::point b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
  return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

// How deep two convex outlines reach into each other (the least overlap over their sides' normals;
// 0 or less: apart) and how far apart they stand.
double reach_into(const quad& a, const quad& b) {
  double least = 1e300;
  for (const quad* side : {&a, &b})
    for (std::size_t i = 0; i < side->size(); ++i) {
      const wall_ends::point e0 = (*side)[i], e1 = (*side)[(i + 1) % side->size()];
      const double nx = e1.y - e0.y, ny = e0.x - e1.x, l = std::hypot(nx, ny);
      double a0 = 1e300, a1 = -1e300, b0 = 1e300, b1 = -1e300;
      for (const auto& v : a)
        a0 = std::min(a0, (v.x * nx + v.y * ny) / l), a1 = std::max(a1, (v.x * nx + v.y * ny) / l);
      for (const auto& v : b)
        b0 = std::min(b0, (v.x * nx + v.y * ny) / l), b1 = std::max(b1, (v.x * nx + v.y * ny) / l);
      least = std::min(least, std::min(a1, b1) - std::max(a0, b0));
    }
  return least;
}
double apart(const quad& a, const quad& b) {
  if (reach_into(a, b) > 0) return 0;
  double d = 1e300;
  for (const quad* x : {&a, &b}) {
    const quad& y = x == &a ? b : a;
    for (const auto& v : *x)
      for (std::size_t i = 0; i < y.size(); ++i) d = std::min(d, segment_distance(v, y[i], y[(i + 1) % y.size()]));
  }
  return d;
}

}  // namespace

// The frames of a run corner stood in plan, each ending square where its members end: swept from
// 60 to 150 degrees, the stopper's members touch the runner's and reach nowhere into them; up to
// square its end stud stands against the runner's end stud (which ends square short of its longer
// face, leaving a corner of its strip that the stopper's end stud takes up), beyond square it
// stands on the runner's face at the inner corner. Ending at its shorter face's end, it would stand
// 75 cos^2 t / sin t clear of the runner's end stud: 7.53 mm at 72 degrees, 21.7 at 60.
TEST(WallEnds, TheFramesOfARunCornerStandStudToStud) {
  const double pi = 3.14159265358979;
  for (int half = 120; half <= 300; ++half) {
    const double degrees = half / 2.0;
    for (const double turn : {1.0, -1.0}) {
      SCOPED_TRACE(std::to_string(degrees) + " turn " + std::to_string(turn));
      const double a = turn * degrees * pi / 180;
      const wall_ends::point d = {std::cos(a), std::sin(a)};
      const std::vector<wall_ends::wall> walls = {w(-3000, 0, 0, 0), w(0, 0, 2000 * d.x, 2000 * d.y)};
      const wall_ends::end_fit p = wall_ends::fit_end(walls, 0, false, kStud, kReach);
      const wall_ends::end_fit q = wall_ends::fit_end(walls, 1, true, kStud, kReach);
      ASSERT_EQ(p.how, meeting::corner_runs);
      ASSERT_EQ(q.how, meeting::corner_stops);
      const double pe = p.clearance + p.cut(), qe = q.clearance + q.cut();
      const wall_ends::point outward = {-d.x, -d.y};
      const quad runner = stretch({0, 0}, {1, 0}, pe, 1000), stopper = stretch({0, 0}, outward, qe, 1000);
      EXPECT_LT(reach_into(runner, stopper), 1e-6);
      EXPECT_LT(apart(runner, stopper), 1e-6);
      if (degrees <= 90) {
        const quad runner_stud = stretch({0, 0}, {1, 0}, pe, pe + kStud),
                   stopper_stud = stretch({0, 0}, outward, qe, qe + kStud);
        EXPECT_LT(apart(runner_stud, stopper_stud), 1e-6);
      }
    }
  }
}

// A wall butting into another's side at an angle: each of its faces ends on the face it meets,
// and its frame runs to the far corner.
TEST(WallEnds, AWallButtingInAtAnAngleStopsEachFaceAtTheFaceItMeets) {
  for (const double degrees : {10.0, 30.0, 45.0, 80.0, 100.0, 150.0}) {
    SCOPED_TRACE(degrees);
    const double a = degrees * 3.14159265358979 / 180;
    // A through wall along x; the other from its centre line out at the angle, on its centre line.
    const std::vector<wall_ends::wall> walls = {w(-3000, 0, 3000, 0), w(0, 0, 3000 * std::cos(a), 3000 * std::sin(a))};
    const wall_ends::end_fit f = wall_ends::fit_end(walls, 1, true, kStud, kReach);
    ASSERT_EQ(f.how, meeting::butts);
    for (int face = 0; face < 2; ++face)
      EXPECT_NEAR(off_line(face_end(walls, 1, true, face), {0, 37.5}, {1, 37.5}), 0, 1e-6) << face;
    EXPECT_NEAR(f.cut(), 75 / std::fabs(std::tan(a)), 1e-6);
  }
}

// An acute corner traced on its outer faces (each trace run on to the point where the outer faces
// meet) is the corner traced on the centre lines: the same wall runs, and each frame's ends stand
// where they do then, its clearances larger by how much further the trace was run (37.5 / tan of
// half the corner's angle), its cut alike.
TEST(WallEnds, AnAcuteCornerTracedOnItsOuterFacesIsTheCornerTracedOnItsCentreLines) {
  const double pi = 3.14159265358979;
  for (const double corner : {20.0, 45.0, 59.5, 60.0, 60.5, 85.0}) {
    for (const double turn : {1.0, -1.0}) {
      SCOPED_TRACE(std::to_string(corner) + " degrees, turn " + std::to_string(turn));
      const double a = turn * (180 - corner) * pi / 180, c = std::cos(a), s = std::sin(a);
      const double run_on = 37.5 / std::tan(corner * pi / 360);
      const std::vector<wall_ends::wall> centres = {w(-3000, 0, 0, 0), w(0, 0, 2000 * c, 2000 * s)};
      const std::vector<wall_ends::wall> faces = {w(-3000, 0, run_on, 0),
                                                  w(-run_on * c, -run_on * s, 2000 * c, 2000 * s)};
      for (const auto& [self, at_start] : {std::pair{std::size_t{0}, false}, std::pair{std::size_t{1}, true}}) {
        const wall_ends::end_fit on_centres = wall_ends::fit_end(centres, self, at_start, kStud, kReach);
        const wall_ends::end_fit on_faces = wall_ends::fit_end(faces, self, at_start, kStud, kReach);
        EXPECT_EQ(on_faces.how, on_centres.how) << self;
        EXPECT_EQ(on_faces.other, on_centres.other) << self;
        EXPECT_NEAR(on_faces.clearance, on_centres.clearance + run_on, 1e-6) << self;
        EXPECT_NEAR(on_faces.cut(), on_centres.cut(), 1e-6) << self;
        EXPECT_NEAR(on_faces.room, on_centres.room, 1e-6) << self;
      }
    }
  }
}
