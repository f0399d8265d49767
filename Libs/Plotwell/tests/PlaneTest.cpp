#include "ModelFixture.h"
#include "Plotwell/Plane.h"
#include "parser/MorvantaTypes.h"

#include <cmath>

namespace {

using Plane = ModelTest;
using Line3D = ModelTest;
using GIT = TGeometryIntersectionType;

TPlane HorizontalAt5() { return TPlane(TCoord3D(0, 0, 5), TCoord3D(1, 0, 5), TCoord3D(0, 1, 5)); }

TEST_F(Plane, ThroughThreePoints) {
  const TPlane p = HorizontalAt5();
  EXPECT_TRUE(p.FNormal->Equals(TCoord3D::UnitZ().get()));
  EXPECT_DOUBLE_EQ(p.FD, -5);
  EXPECT_TRUE(p.FP->Equals(std::make_unique<TCoord3D>(0, 0, 5).get()));
  EXPECT_DOUBLE_EQ(p.DistanceTo(TCoord3D(3, 4, 7)), 2);
  EXPECT_TRUE(p.Contains(TCoord3D(3, 4, 5)));
  EXPECT_FALSE(p.Contains(TCoord3D(3, 4, 5.0001)));
  EXPECT_THROW(TPlane(TCoord3D(0, 0, 0), TCoord3D(1, 1, 1), TCoord3D(2, 2, 2)), EMorvantaException);
  EXPECT_THROW(TPlane(TCoord3D(1, 0, 0), TCoord3D(1, 0, 0), TCoord3D(0, 1, 0)), EMorvantaException);
  const TPlane byNormal(TCoord3D(0, 0, 5), std::make_unique<TCoord3D>(0, 0, 7));
  EXPECT_TRUE(byNormal.Equals(p));
}

TEST_F(Plane, AgainstSegments) {
  const TPlane p = HorizontalAt5();
  struct Case {
    RPoint3D a, b;
    GIT type;
  } cases[] = {
      {{0, 0, 0}, {0, 0, 10}, GIT::gitIntersecting}, {{0, 0, 6}, {0, 0, 10}, GIT::gitNone},
      {{0, 0, 5}, {9, 3, 5}, GIT::gitContained},     {{0, 0, 6}, {9, 3, 6}, GIT::gitParallel},
      {{0, 0, 0}, {0, 0, 5}, GIT::gitIntersecting},
  };
  for (const auto& c : cases) EXPECT_EQ(p.IntersectionType(TLine3D(c.a, c.b)), c.type) << c.b.Z;
  auto x = p.Intersection(TLine3D(RPoint3D{0, 0, 0}, RPoint3D{0, 0, 10}));
  ASSERT_TRUE(x);
  EXPECT_TRUE(x->Equals(std::make_unique<TCoord3D>(0, 0, 5).get()));
  // Meeting the plane exactly at the segment's end: the ends do not count.
  EXPECT_FALSE(p.Intersection(TLine3D(RPoint3D{0, 0, 0}, RPoint3D{0, 0, 5})));
  EXPECT_TRUE(p.Contains(TLine3D(RPoint3D{0, 0, 5}, RPoint3D{9, 3, 5})));
  EXPECT_TRUE(p.Intersects(RLine3D{{1, 1, 0}, {1, 1, 1}}));
  EXPECT_FALSE(p.Intersects(RLine3D{{1, 1, 0}, {2, 1, 0}}));
  auto y = p.Intersection(RLine3D{{1, 1, 0}, {1, 1, 1}});
  ASSERT_TRUE(y);
  EXPECT_NEAR(y->Z, 5, 1e-12);
}

TEST_F(Plane, TwoPlanes) {
  const TPlane h = HorizontalAt5();
  const TPlane v(TCoord3D(2, 0, 0), std::make_unique<TCoord3D>(1, 0, 0));  // x = 2
  const TPlane h2(TCoord3D(0, 0, 9), std::make_unique<TCoord3D>(0, 0, -1));
  EXPECT_EQ(h.IntersectionType(v), GIT::gitIntersecting);
  EXPECT_EQ(h.IntersectionType(h2), GIT::gitParallel);
  EXPECT_EQ(h.IntersectionType(HorizontalAt5()), GIT::gitContained);
  EXPECT_TRUE(h.Intersects(v));
  const RLine3D line = h.Intersection(v);
  EXPECT_FALSE(line.IsNil());
  for (const RPoint3D& q : {line.P1, line.P2}) {
    EXPECT_NEAR(q.X, 2, 1e-12);
    EXPECT_NEAR(q.Z, 5, 1e-12);
  }
  EXPECT_NEAR(std::fabs(line.P2.Y - line.P1.Y), 1, 1e-12);  // P2 = P1 + unit direction
  EXPECT_TRUE(h.Intersection(h2).IsNil());
}

TEST_F(Line3D, DirectionLengthAndDistances) {
  const TLine3D zero(RPoint3D{1, 2, 3}, RPoint3D{1, 2, 3});
  EXPECT_TRUE(zero.Direction3D().Equals(TCoord3D::UnitX().get()));
  const TLine3D a(RPoint3D{0, 0, 0}, RPoint3D{1, 0, 0}), b(RPoint3D{0, 1, 1}, RPoint3D{1, 1, 1});
  EXPECT_DOUBLE_EQ(a.DistanceTo(b), std::sqrt(2.0));
  const TLine3D c(RPoint3D{0.5, -1, 0}, RPoint3D{0.5, 1, 0});
  EXPECT_NEAR(a.DistanceTo(c), 0, 1e-12);
  EXPECT_TRUE(a.Intersects(&c));
  EXPECT_FALSE(a.Intersects(static_cast<const TLine3D*>(nullptr)));
  auto x = a.Intersection(c);
  ASSERT_TRUE(x);
  EXPECT_NEAR(x->X, 0.5, 1e-12);
  EXPECT_FALSE(a.Intersection(b));
  // Skew segments whose closest points lie beyond the ends: clamped.
  const TLine3D d(RPoint3D{3, -1, 2}, RPoint3D{3, 1, 2});
  EXPECT_NEAR(a.DistanceTo(d), std::sqrt(4.0 + 4.0), 1e-12);
  auto dir = a.ShortestDistanceTo(b);
  EXPECT_NEAR(dir->Magnitude(), 1, 1e-12);
  auto shortest = a.ShortestLineTo(d);
  EXPECT_NEAR(shortest->Point(1)->X, 3, 1e-12);
  EXPECT_NEAR(shortest->Point(0)->Z, 0, 1e-12);
  EXPECT_TRUE(a.Contains(TCoord3D(0.5, 0, 0)));
  EXPECT_FALSE(a.Contains(TCoord3D(1, 0, 0)));
  EXPECT_TRUE(a.Equals(TLine3D(RPoint3D{1, 0, 0}, RPoint3D{0, 0, 0})));
  EXPECT_FALSE(a.Intersection(RLine3D{{0, 0, 0}, {1, 0, 0}}));
  // The plan values stay those of the line entity.
  EXPECT_DOUBLE_EQ(TLine3D(RPoint3D{0, 0, 0}, RPoint3D{3, 4, 12}).TLine2D::Length(), 5);
}

TEST_F(Line3D, ElevationProperty) {
  TLine3D l(RPoint3D{0, 0, 2}, RPoint3D{5, 0, 4});
  TFakeProperties p;
  l.CreatePropertyDialog(p);
  ASSERT_EQ(p.Fields.size(), 1u);
  EXPECT_EQ(p.Fields["ELEVATION"], "2.00");
  EXPECT_EQ(p.Captions["ELEVATION"], "Elevation: ");
  p.Fields["ELEVATION"] = "10";
  l.ApplyProperties(p);
  EXPECT_EQ(l.Point(0)->Z, 10);
  EXPECT_EQ(l.Point(1)->Z, 12);
  EXPECT_EQ(p.Fields["ELEVATION"], "10.00");
  p.Fields["ELEVATION"] = "high";
  l.ApplyProperties(p);
  EXPECT_EQ(p.Fields["ELEVATION"], "-1.00");
  EXPECT_EQ(l.Point(0)->Z, 10);
  l.SetPropertyValue("ELEVATION", "0");
  EXPECT_EQ(l.Point(1)->Z, 2);
  EXPECT_DOUBLE_EQ(l.Length().Z, 2);
  auto copy = l.Clone();
  auto& c = dynamic_cast<TLine3D&>(*copy);
  EXPECT_EQ(c.Point(1)->Z, 2);
  EXPECT_DOUBLE_EQ(c.Length().X, 5);
}

}  // namespace
