// The straight-skeleton roof maker: hips, ridges and valleys of outlines whose roofs are known.
#include "Plotwell/Coord2D.h"
#include "Plotwell/Line2D.h"
#include "Plotwell/Polygon.h"
#include "RecorderServices.h"
#include "Roof/RoofSkeleton.h"
#include "collections/Collections.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

namespace {

struct Seg {
  RPoint2D A, B;
};

std::unique_ptr<TPolygon> Outline(const std::vector<RPoint2D>& Pts) {
  auto p = std::make_unique<TPolygon>("", false, std::make_unique<TCoord2D>(Pts[0]));
  for (std::size_t i = 1; i < Pts.size(); ++i) p->AddVertex(std::make_unique<TCoord2D>(Pts[i]));
  p->CalculateParameters();
  return p;
}

std::vector<Seg> Skeleton(const std::vector<RPoint2D>& Pts) {
  auto outline = Outline(Pts);
  TRoofSkeletonMaker maker;
  std::unique_ptr<TDCollection> lines = maker.MakeSkeleton(*outline);
  std::vector<Seg> r;
  for (TObject* o : *lines) {
    auto* l = static_cast<TLine2D*>(o);
    r.push_back({l->StartPoint()->CoordToPoint(), l->EndPoint()->CoordToPoint()});
  }
  return r;
}

bool Near(const RPoint2D& P, const RPoint2D& Q, double Tol = 1e-6) {
  return std::fabs(P.X - Q.X) < Tol && std::fabs(P.Y - Q.Y) < Tol;
}

std::string Text(const std::vector<Seg>& S) {
  std::string t;
  for (const Seg& s : S)
    t += "(" + std::to_string(s.A.X) + "," + std::to_string(s.A.Y) + ")->(" + std::to_string(s.B.X) + "," +
         std::to_string(s.B.Y) + ") ";
  return t;
}

// The same segments in any order and either direction.
void ExpectSameSegments(const std::vector<Seg>& Got, std::vector<Seg> Want, double Tol = 1e-6) {
  ASSERT_EQ(Got.size(), Want.size()) << Text(Got);
  for (const Seg& g : Got) {
    auto it = std::find_if(Want.begin(), Want.end(), [&](const Seg& w) {
      return (Near(g.A, w.A, Tol) && Near(g.B, w.B, Tol)) || (Near(g.A, w.B, Tol) && Near(g.B, w.A, Tol));
    });
    ASSERT_NE(it, Want.end()) << "unexpected " << Text({g}) << " in " << Text(Got);
    Want.erase(it);
  }
}

}  // namespace

TEST(RoofSkeletonTest, RectangleGivesHipsAndRidgeInEventOrder) {
  const std::vector<Seg> s = Skeleton({{0, 0}, {10, 0}, {10, 6}, {0, 6}});
  const std::vector<Seg> want = {
      {{0, 6}, {3, 3}}, {{0, 0}, {3, 3}}, {{10, 6}, {7, 3}}, {{3, 3}, {7, 3}}, {{10, 0}, {7, 3}}};
  ASSERT_EQ(s.size(), want.size()) << Text(s);
  for (std::size_t i = 0; i < s.size(); ++i)
    EXPECT_TRUE(Near(s[i].A, want[i].A) && Near(s[i].B, want[i].B)) << i << ": " << Text(s);
}

TEST(RoofSkeletonTest, SquareLinesMeetAtTheCentreWithoutZeroLengthLines) {
  ExpectSameSegments(Skeleton({{0, 0}, {8, 0}, {8, 8}, {0, 8}}),
                     {{{0, 0}, {4, 4}}, {{8, 0}, {4, 4}}, {{8, 8}, {4, 4}}, {{0, 8}, {4, 4}}});
}

TEST(RoofSkeletonTest, RegularPolygonsMeetAtTheCentre) {
  for (int n : {5, 6, 8, 12}) {
    std::vector<RPoint2D> pts;
    std::vector<Seg> want;
    for (int i = 0; i < n; ++i) {
      const double a = 2 * std::numbers::pi * i / n;
      pts.push_back({1000 * std::cos(a), 1000 * std::sin(a)});
      want.push_back({pts.back(), {0, 0}});
    }
    SCOPED_TRACE(n);
    ExpectSameSegments(Skeleton(pts), want, 1e-6);
  }
}

// Outlines with reflex corners, their roofs worked out by hand from the offset lines: the
// horizontal wing's ridge, the valley from the inside corner, the wings' hips.
TEST(RoofSkeletonTest, OutlinesWithReflexCorners) {
  const double k = 16 / (1 + std::sqrt(2.0));      // where the notch's corner meets the eave
  const double x = 36 - 10 * std::sqrt(2.0) - 10;  // where the notch's sides meet the ridge
  struct Case {
    const char* Name;
    std::vector<RPoint2D> Outline;
    std::vector<Seg> Roof;
  } cases[] = {
      {"L with wings 10 and 16 wide",
       {{0, 0}, {40, 0}, {40, 10}, {16, 10}, {16, 30}, {0, 30}},
       {{{40, 0}, {35, 5}},
        {{40, 10}, {35, 5}},
        {{35, 5}, {11, 5}},
        {{16, 10}, {11, 5}},
        {{0, 0}, {8, 8}},
        {{11, 5}, {8, 8}},
        {{0, 30}, {8, 22}},
        {{8, 8}, {8, 22}},
        {{16, 30}, {8, 22}}}},
      {"L with equal wings",
       {{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}},
       {{{20, 0}, {15, 5}},
        {{20, 10}, {15, 5}},
        {{0, 0}, {5, 5}},
        {{15, 5}, {5, 5}},
        {{10, 10}, {5, 5}},
        {{0, 20}, {5, 15}},
        {{5, 5}, {5, 15}},
        {{10, 20}, {5, 15}}}},
      {"T",
       {{0, 0}, {30, 0}, {30, 10}, {20, 10}, {20, 30}, {10, 30}, {10, 10}, {0, 10}},
       {{{0, 10}, {5, 5}},
        {{0, 0}, {5, 5}},
        {{10, 10}, {15, 5}},
        {{5, 5}, {15, 5}},
        {{20, 30}, {15, 25}},
        {{10, 30}, {15, 25}},
        {{20, 10}, {15, 5}},
        {{15, 25}, {15, 5}},
        {{30, 10}, {25, 5}},
        {{15, 5}, {25, 5}},
        {{30, 0}, {25, 5}}}},
      {"U",
       {{0, 0}, {30, 0}, {30, 20}, {20, 20}, {20, 8}, {10, 8}, {10, 20}, {0, 20}},
       {{{20, 8}, {24, 4}},
        {{24, 4}, {6, 4}},
        {{10, 8}, {6, 4}},
        {{0, 0}, {5, 5}},
        {{6, 4}, {5, 5}},
        {{0, 20}, {5, 15}},
        {{5, 5}, {5, 15}},
        {{10, 20}, {5, 15}},
        {{24, 4}, {25, 5}},
        {{30, 0}, {25, 5}},
        {{20, 20}, {25, 15}},
        {{25, 5}, {25, 15}},
        {{30, 20}, {25, 15}}}},
      // The wing narrower than the house: its valleys meet short of the main ridge, where the
      // eave it interrupts closes up again. The faces of that eave's two pieces lie in one plane:
      // no line runs between them up to the ridge.
      {"T with a narrower wing",
       {{0, 0}, {10, 0}, {10, -10}, {20, -10}, {20, 0}, {30, 0}, {30, 20}, {0, 20}},
       {{{10, -10}, {15, -5}},
        {{20, -10}, {15, -5}},
        {{15, -5}, {15, 5}},
        {{10, 0}, {15, 5}},
        {{20, 0}, {15, 5}},
        {{0, 0}, {10, 10}},
        {{0, 20}, {10, 10}},
        {{10, 10}, {20, 10}},
        {{30, 0}, {20, 10}},
        {{30, 20}, {20, 10}}}},
      // The notch's corner reaches the eave's offset before the ridge forms: a split.
      {"rectangle with a notch",
       {{0, 0}, {40, 0}, {40, 20}, {24, 20}, {20, 16}, {16, 20}, {0, 20}},
       {{{20, 16}, {20, k}},
        {{20, k}, {x, 10}},
        {{16, 20}, {x, 10}},
        {{0, 0}, {10, 10}},
        {{x, 10}, {10, 10}},
        {{0, 20}, {10, 10}},
        {{24, 20}, {40 - x, 10}},
        {{20, k}, {40 - x, 10}},
        {{40, 20}, {30, 10}},
        {{40 - x, 10}, {30, 10}},
        {{40, 0}, {30, 10}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    ExpectSameSegments(Skeleton(c.Outline), c.Roof, 1e-6);
    // Drawn the other way round, the same roof.
    ExpectSameSegments(Skeleton({c.Outline.rbegin(), c.Outline.rend()}), c.Roof, 1e-6);
  }
}

// Convex outlines in general position: 2n - 3 lines, and every point where lines meet lies at
// the same distance from at least three edges' lines, that distance being its distance from the
// outline (the height of an equal-pitch roof there).
TEST(RoofSkeletonTest, ConvexOutlinesMeetTheEqualDistanceRule) {
  unsigned seed = 777;
  auto rnd = [&] {
    seed = seed * 1103515245u + 12345u;
    return double((seed >> 8) % 100000) / 100000.0;
  };
  for (int k = 0; k < 60; ++k) {
    const int n = 4 + k % 9;
    std::vector<double> angles;
    for (int i = 0; i < n; ++i) angles.push_back(2 * std::numbers::pi * (i + 0.8 * rnd()) / n);
    std::vector<RPoint2D> pts;
    for (double a : angles) pts.push_back({5000 * std::cos(a), 3000 * std::sin(a)});
    const std::vector<Seg> s = Skeleton(pts);
    SCOPED_TRACE(k);
    EXPECT_EQ(s.size(), std::size_t(2 * n - 3)) << Text(s);
    auto lineDist = [&](const RPoint2D& p, int i) {
      const RPoint2D a = pts[i], b = pts[(i + 1) % n];
      return std::fabs((b.X - a.X) * (p.Y - a.Y) - (b.Y - a.Y) * (p.X - a.X)) / std::hypot(b.X - a.X, b.Y - a.Y);
    };
    for (const Seg& g : s) {
      double best = 1e300;
      for (int i = 0; i < n; ++i) best = std::min(best, lineDist(g.B, i));
      int at = 0;
      for (int i = 0; i < n; ++i) at += std::fabs(lineDist(g.B, i) - best) < 1e-3;
      EXPECT_GE(at, 3) << Text({g});
    }
  }
}

// For outlines with square corners the roof's lines are where the square-measure distance to the
// nearest edge is the same for two edges: a check independent of the wavefront. Every corner of
// the outline starts one line, and in general position there are 2n - 3 lines.
static void ExpectSquareDistanceRule(const std::vector<RPoint2D>& pts) {
  const int n = int(pts.size());
  auto dist = [&](const RPoint2D& p, int e) {
    const RPoint2D a = pts[e], b = pts[(e + 1) % n];
    const double dx = std::max({0.0, std::min(a.X, b.X) - p.X, p.X - std::max(a.X, b.X)});
    const double dy = std::max({0.0, std::min(a.Y, b.Y) - p.Y, p.Y - std::max(a.Y, b.Y)});
    return std::max(dx, dy);
  };
  const std::vector<Seg> s = Skeleton(pts);
  EXPECT_EQ(s.size(), std::size_t(2 * n - 3)) << Text(s);
  for (const RPoint2D& v : pts)
    EXPECT_EQ(std::count_if(s.begin(), s.end(), [&](const Seg& g) { return Near(g.A, v) || Near(g.B, v); }), 1)
        << "outline corner (" << v.X << "," << v.Y << ")";
  for (const Seg& g : s)
    for (double t : {0.25, 0.5, 0.75, 1.0}) {
      const RPoint2D p{g.A.X + t * (g.B.X - g.A.X), g.A.Y + t * (g.B.Y - g.A.Y)};
      std::vector<double> d;
      for (int e = 0; e < n; ++e) d.push_back(dist(p, e));
      std::sort(d.begin(), d.end());
      EXPECT_NEAR(d[0], d[1], 1e-6) << Text({g}) << " at " << t;
    }
}

// Histograms of random column heights, lengths to the hundredth, with valleys at every step down.
TEST(RoofSkeletonTest, SquareCornerOutlinesFollowTheSquareDistanceRule) {
  unsigned seed = 4242;
  auto rnd = [&] {
    seed = seed * 1103515245u + 12345u;
    return double((seed >> 8) % 100000) / 100000.0;
  };
  for (int k = 0; k < 300; ++k) {
    const int cols = 2 + k % 6;
    std::vector<double> xs{0}, hs;
    for (int i = 0; i < cols; ++i) {
      xs.push_back(xs.back() + 3000 + 4000 * rnd());
      hs.push_back(3000 + 6000 * rnd());
    }
    std::vector<RPoint2D> pts{{0, 0}, {xs.back(), 0}};
    for (int i = cols - 1; i >= 0; --i) {
      pts.push_back({xs[i + 1], hs[i]});
      pts.push_back({xs[i], hs[i]});
    }
    SCOPED_TRACE(k);
    ExpectSquareDistanceRule(pts);
  }
}

// Outlines that once lost or bent roof lines: a corner reaching the eave exactly when the edge
// between two corners meets it; a split corner whose angle difference is negative; a far hit of a
// corner's bisector that lands a hair outside the outline.
TEST(RoofSkeletonTest, SplitsAtTheSameOffsetAsTheirNeighbours) {
  const std::vector<std::vector<RPoint2D>> outlines = {
      {{0, 0},
       {19091.56, 0},
       {19091.56, 7381.2},
       {12709.96, 7381.2},
       {12709.96, 3578.7},
       {7056.44, 3578.7},
       {7056.44, 7090.56},
       {3607.48, 7090.56},
       {3607.48, 8851.86},
       {0.0, 8851.86}},
      {{0, 0},
       {17460.04, 0},
       {17460.04, 5605.8},
       {12386.84, 5605.8},
       {12386.84, 8621.7},
       {8851.56, 8621.7},
       {8851.56, 4778.1},
       {3055.36, 4778.1},
       {3055.36, 6130.74},
       {0.0, 6130.74}},
      {{0, 0},
       {35859.12, 0},
       {35859.12, 5100.84},
       {31302.84, 5100.84},
       {31302.84, 4190.58},
       {27601.52, 4190.58},
       {27601.52, 5067.54},
       {21491.44, 5067.54},
       {21491.44, 3911.16},
       {16069.8, 3911.16},
       {16069.8, 6600.66},
       {11382.44, 6600.66},
       {11382.44, 3117.42},
       {5147.8, 3117.42},
       {5147.8, 5017.62},
       {0.0, 5017.62}},
  };
  for (std::size_t i = 0; i < outlines.size(); ++i) {
    SCOPED_TRACE(i);
    ExpectSquareDistanceRule(outlines[i]);
  }
}

// Outlines the command would never pass still end, with whatever lines were found.
TEST(RoofSkeletonTest, DegenerateAndIrregularOutlinesEnd) {
  EXPECT_TRUE(Skeleton({{0, 0}}).empty());
  EXPECT_TRUE(Skeleton({{0, 0}, {10, 0}}).empty());
  EXPECT_TRUE(Skeleton({{0, 0}, {10, 0}, {20, 0}}).empty());  // no inside, no roof
  EXPECT_TRUE(Skeleton({{0, 0}, {10, 0}, {std::nan(""), 10}}).empty());
  EXPECT_TRUE(Skeleton({{0, 0}, {10, 0}, {HUGE_VAL, 10}}).empty());
  // A repeated corner counts once.
  const RPoint2D in{5 * std::sqrt(2.0), 10 - 5 * std::sqrt(2.0)};
  ExpectSameSegments(Skeleton({{0, 0}, {10, 0}, {10, 0}, {10, 10}, {0, 0}}),
                     {{{0, 0}, in}, {{10, 0}, in}, {{10, 10}, in}});
  // Star-shaped outlines with random radii.
  unsigned seed = 12345;
  auto rnd = [&] {
    seed = seed * 1103515245u + 12345u;
    return double((seed >> 8) % 10000) / 10000.0;
  };
  for (int k = 0; k < 200; ++k) {
    const int n = 4 + k % 12;
    std::vector<RPoint2D> pts;
    for (int i = 0; i < n; ++i) {
      const double a = 2 * std::numbers::pi * i / n, r = 2000 + 8000 * rnd();
      pts.push_back({r * std::cos(a), r * std::sin(a)});
    }
    const std::vector<Seg> s = Skeleton(pts);
    EXPECT_LE(s.size(), std::size_t(4 * n)) << k;
  }
  // Corners joined in a random order: edges that cross.
  for (int k = 0; k < 100; ++k) {
    std::vector<RPoint2D> pts;
    for (int i = 0; i < 4 + k % 30; ++i) pts.push_back({10000 * rnd(), 10000 * rnd()});
    Skeleton(pts);
  }
}

// ---- random outlines checked by a roof checker that does not use the wavefront ------------------
namespace {

struct TRandom {
  unsigned long long S;
  double Next() {
    S = S * 6364136223846793005ull + 1442695040888963407ull;
    return double(S >> 11) / double(1ull << 53);
  }
};

// Corners round a centre with random radii: deep notches with sharp inside corners.
std::vector<RPoint2D> StarOutline(TRandom& R, bool EvenAngles) {
  const int n = R.Next() < 0.1 ? 30 + int(R.Next() * 40) : 5 + int(R.Next() * 16);
  std::vector<double> angles;
  // Random angles stay within a half turn of each other, or the outline could cross itself.
  for (double gap = 4; gap > 3;) {
    angles.clear();
    for (int i = 0; i < n; ++i)
      angles.push_back(EvenAngles ? 2 * std::numbers::pi * (i + 0.6 * R.Next()) / n : 2 * std::numbers::pi * R.Next());
    std::sort(angles.begin(), angles.end());
    gap = angles[0] + 2 * std::numbers::pi - angles.back();
    for (int i = 1; i < n; ++i) gap = std::max(gap, angles[std::size_t(i)] - angles[std::size_t(i) - 1]);
  }
  std::vector<RPoint2D> pts;
  for (double a : angles) {
    const double r = 1000 + 9000 * R.Next();
    pts.push_back({r * std::cos(a), r * std::sin(a)});
  }
  return pts;
}

bool Cross(const RPoint2D& A, const RPoint2D& B, const RPoint2D& C, const RPoint2D& D) {
  auto side = [](const RPoint2D& P, const RPoint2D& Q, const RPoint2D& X) {
    return (Q.X - P.X) * (X.Y - P.Y) - (Q.Y - P.Y) * (X.X - P.X);
  };
  return side(A, B, C) * side(A, B, D) < 0 && side(C, D, A) * side(C, D, B) < 0;
}

// Random corners joined in a random order, crossings undone by reversing the run between them:
// outlines of any shape, not only those seen whole from one point.
std::vector<RPoint2D> UntangledOutline(TRandom& R) {
  const int n = 5 + int(R.Next() * 12);
  std::vector<RPoint2D> pts;
  for (int i = 0; i < n; ++i) pts.push_back({10000 * R.Next(), 7000 * R.Next()});
  for (bool again = true; again;) {
    again = false;
    for (int i = 0; i < n; ++i)
      for (int j = i + 2; j < n; ++j) {
        if (i == 0 && j == n - 1) continue;
        if (Cross(pts[i], pts[i + 1], pts[j], pts[(j + 1) % n])) {
          std::reverse(pts.begin() + i + 1, pts.begin() + j + 1);
          again = true;
        }
      }
  }
  return pts;
}

// Square-cornered columns of a few set widths and heights, turned by a random angle: many
// corners meet at once and many edges run in line.
std::vector<RPoint2D> StepsOutline(TRandom& R) {
  const int cols = 2 + int(R.Next() * 6);
  std::vector<double> xs{0}, hs;
  for (int i = 0; i < cols; ++i) {
    xs.push_back(xs.back() + 3000 + 1000 * int(R.Next() * 2));
    hs.push_back(3000 + 1000 * int(R.Next() * 4));
  }
  std::vector<RPoint2D> pts{{0, 0}, {xs.back(), 0}};
  for (int i = cols - 1; i >= 0; --i) {
    pts.push_back({xs[std::size_t(i) + 1], hs[std::size_t(i)]});
    pts.push_back({xs[std::size_t(i)], hs[std::size_t(i)]});
  }
  const double a = R.Next() < 0.5 ? 0 : 2 * std::numbers::pi * R.Next();
  for (RPoint2D& p : pts) p = {p.X * std::cos(a) - p.Y * std::sin(a), p.X * std::sin(a) + p.Y * std::cos(a)};
  return pts;
}

// Corners added in the middle of some edges, and the whole outline scaled.
std::vector<RPoint2D> Reworked(TRandom& R, const std::vector<RPoint2D>& Pts, double Scale) {
  std::vector<RPoint2D> out;
  for (std::size_t i = 0; i < Pts.size(); ++i) {
    out.push_back(Pts[i] * Scale);
    if (R.Next() < 0.3) out.push_back((Pts[i] + Pts[(i + 1) % Pts.size()]) * (0.5 * Scale));
  }
  return out;
}

std::string Number(double V) {
  char b[32];
  std::snprintf(b, sizeof b, "%.17g ", V);
  return b;
}

std::string CaseLine(const std::string& Name, const std::vector<RPoint2D>& Pts) {
  std::string s = Name + " |";
  for (const RPoint2D& p : Pts) s += " " + Number(p.X) + Number(p.Y);
  s += "|";
  for (const Seg& g : Skeleton(Pts)) s += " " + Number(g.A.X) + Number(g.A.Y) + Number(g.B.X) + Number(g.B.Y);
  return s + "\n";
}

// Shapes where many corners meet at once or move very fast: thin slits and spikes, combs,
// crosses, exact stars, long thin strips.
std::vector<std::vector<RPoint2D>> AwkwardOutlines() {
  std::vector<std::vector<RPoint2D>> r = {
      {{0, 0}, {100, 0}, {100, 50}, {50.05, 50}, {50.05, 10}, {49.95, 10}, {49.95, 50}, {0, 50}},
      {{0, 0}, {100, 0}, {100, 50}, {50.05, 50}, {50, 200}, {49.95, 50}, {0, 50}},
      {{0, 0},
       {10, 0},
       {10, 10},
       {20, 10},
       {20, 20},
       {10, 20},
       {10, 30},
       {0, 30},
       {0, 20},
       {-10, 20},
       {-10, 10},
       {0, 10}},
      {{0, 0},
       {10, 0},
       {10, 10},
       {20, 10},
       {20, 0},
       {30, 0},
       {30, 30},
       {20, 30},
       {20, 20},
       {10, 20},
       {10, 30},
       {0, 30}},
      {{0, 0}, {10000, 0}, {10000, 1}, {0, 1}},
      {{0, 0}, {10000, 0}, {0, 3}},
      {{0, 0}, {4000, 0}, {4000, 3000}, {3000, 3000}, {3000, 1000}, {1000, 1000}, {1000, 3000}, {0, 3000}},
  };
  std::vector<RPoint2D> comb{{0, 0}, {9000, 0}};
  for (int i = 8; i >= 0; --i) {
    comb.push_back({i * 1000.0 + 1000, 5000});
    comb.push_back({i * 1000.0 + 500, 5000});
    if (i > 0)
      comb.push_back({i * 1000.0 + 500, 1000}), comb.push_back({i * 1000.0, 1000});
    else
      comb.push_back({0, 5000});
  }
  r.push_back(comb);
  for (int n : {5, 8, 12}) {
    std::vector<RPoint2D> star;
    for (int i = 0; i < 2 * n; ++i) {
      const double a = std::numbers::pi * i / n, rad = i % 2 ? 2000 : 5000;
      star.push_back({rad * std::cos(a), rad * std::sin(a)});
    }
    r.push_back(star);
  }
  std::vector<RPoint2D> turned;
  for (const RPoint2D& p : r[6]) turned.push_back({p.X * 0.8 - p.Y * 0.6, p.X * 0.6 + p.Y * 0.8});
  r.push_back(turned);
  return r;
}

int CorpusSize() {
  const char* n = std::getenv("MV_ROOF_CORPUS");
  return n ? std::max(1, std::atoi(n)) : 100;
}

}  // namespace

// Every roof must be one surface of equal-pitch planes, one plane per edge, rising from the eave:
// checked for random outlines with deep notches, outlines of any shape, either direction.
TEST(RoofSkeletonTest, RandomOutlinesMakeOneRoofSurface) {
  const std::string file =
      std::string(MV_BINARY_DIR) + "/roof_skeleton_corpus_" + std::to_string(CorpusSize()) + ".txt";
  {
    std::FILE* f = std::fopen(file.c_str(), "w");
    ASSERT_NE(f, nullptr);
    TRandom r{2026};
    const int n = CorpusSize();
    std::string all;
    int awkward = 0;
    for (const std::vector<RPoint2D>& pts : AwkwardOutlines())
      all += CaseLine("awkward " + std::to_string(awkward++), pts);
    for (int k = 0; k < n; ++k) {
      all += CaseLine("star " + std::to_string(k), StarOutline(r, true));
      all += CaseLine("fan " + std::to_string(k), StarOutline(r, false));
      std::vector<RPoint2D> any = UntangledOutline(r);
      all += CaseLine("any " + std::to_string(k), any);
      all += CaseLine("steps " + std::to_string(k), StepsOutline(r));
      if (k % 3 == 0) all += CaseLine("in line " + std::to_string(k), Reworked(r, StarOutline(r, true), 1));
      if (k % 5 == 0) all += CaseLine("small " + std::to_string(k), Reworked(r, UntangledOutline(r), 1e-3));
      if (k % 4 == 0) {
        std::reverse(any.begin(), any.end());
        all += CaseLine("any clockwise " + std::to_string(k), any);
      }
    }
    std::fputs(all.c_str(), f);
    std::fclose(f);
  }
  const std::string cmd = "/usr/bin/python3 " + std::string(MV_SOURCE_DIR) +
                          "/application/tests/roof_skeleton_check.py " + file + " > " + file + ".out 2>&1";
  const int rc = std::system(cmd.c_str());
  std::string out;
  if (std::FILE* f = std::fopen((file + ".out").c_str(), "r")) {
    char b[4096];
    for (std::size_t k; (k = std::fread(b, 1, sizeof b, f)) > 0;) out.append(b, k);
    std::fclose(f);
  }
  EXPECT_EQ(rc, 0) << out;
  std::printf("%s", out.substr(out.rfind("checked")).c_str());
}

// A crossed outline never closes: the user gets one error box through the program's message
// service and keeps the lines found so far; a sound outline shows nothing.
TEST(RoofSkeletonTest, BrokenOutlineIsReportedAsAnErrorThroughTheMessageService) {
  TRecorderServices r;
  r.Expect("Unable to complete the roof lines of this outline");
  EXPECT_FALSE(Skeleton({{0, 0}, {30, 10}, {30, 0}, {0, 20}}).empty());
  ASSERT_EQ(r.Shown.size(), 1u);
  EXPECT_EQ(r.Shown[0].Kind, TMessageKind::Error);
  EXPECT_EQ(Skeleton({{0, 0}, {10, 0}, {10, 6}, {0, 6}}).size(), 5u);
  EXPECT_EQ(r.Shown.size(), 1u);
}
