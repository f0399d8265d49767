#include "Plotwell/Layer.h"
#include "Plotwell/Line2D.h"
#include "Plotwell/Rect2D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

using std::numbers::pi;

class Line2D : public ::testing::Test {
 protected:
  void SetUp() override {
    TLayers::ReleaseInstance();
    ModelServices().NotifyUser = [this](std::string_view m) { Messages.emplace_back(m); };
  }
  void TearDown() override {
    ModelServices().NotifyUser = nullptr;
    TLayers::ReleaseInstance();
  }
  std::vector<std::string> Messages;
};

void ExpectPoint(const TCoord2D* c, double x, double y, const char* what = "") {
  ASSERT_NE(c, nullptr) << what;
  EXPECT_NEAR(c->X, x, 1e-9) << what;
  EXPECT_NEAR(c->Y, y, 1e-9) << what;
}

TEST_F(Line2D, DirectionAndAngle) {
  struct Case {
    double x, y;
    TDirectionCode dir;
    double angle;
  } cases[] = {{0, 5, dirN, pi / 2}, {-5, 0, dirW, pi},         {3, -3, dirS | dirE, 7 * pi / 4},
               {5, 0, dirE, 0},      {0, -5, dirS, 3 * pi / 2}, {-3, 3, dirN | dirW, 3 * pi / 4},
               {0, 0, 0, 0}};
  for (const auto& c : cases) {
    TLine2D l(0, 0, c.x, c.y);
    EXPECT_EQ(l.Direction(), c.dir) << c.x << "," << c.y;
    EXPECT_NEAR(l.Angle(), c.angle, 1e-12) << c.x << "," << c.y;
  }
  EXPECT_DOUBLE_EQ(TLine2D(0, 0, 3, 4).Length(), 5);
  EXPECT_EQ(TLine2D(0, 0, 3, 4).OnGrip(), 1);
}

TEST_F(Line2D, SideOfPoint) {
  const TLine2D east(0, 0, 10, 0), west(10, 0, 0, 0);
  EXPECT_EQ(east.SideOfPoint(RPoint2D{1, 1}), TPointSide::psNegative);
  EXPECT_EQ(west.SideOfPoint(RPoint2D{1, 1}), TPointSide::psPositive);
  EXPECT_EQ(east.SideOfPoint(RPoint2D{5, 0.0005}), TPointSide::psOnLine);
  EXPECT_EQ(east.SideOfPoint(RPoint2D{20, 0.0005}), TPointSide::psOnLine);  // infinite line
  EXPECT_EQ(east.SideOfPoint(RPoint2D{5, -2}), TPointSide::psPositive);
}

TEST_F(Line2D, PointDistance) {
  const TLine2D l(0, 0, 10, 0);
  struct Case {
    double x, y;
    bool onSegment;
    double dist;
  } cases[] = {
      {12, 3, false, 3}, {10.0000004, 3, true, 3}, {10.0004, 0, true, 0}, {5, -2, true, 2}, {-0.5, 1, false, 1}};
  for (const auto& c : cases) {
    double d = -1;
    EXPECT_EQ(l.PointDistance(RPoint2D{c.x, c.y}, d), c.onSegment) << c.x;
    EXPECT_NEAR(d, c.dist, 1e-9) << c.x;
  }
  EXPECT_TRUE(Messages.empty());
  double d = 0;
  EXPECT_FALSE(l.PointDistance(RPoint2D{std::nan(""), 1}, d));
  EXPECT_EQ(d, MaxDistance);
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Messages[0], "Reference point X or Y coordinate is not a number");
  EXPECT_EQ(l.DistanceTo(RPoint2D{13, 4}), 5);
  EXPECT_DOUBLE_EQ(l.DistanceTo(RPoint2D{4, 4}), 4);
}

// A zero-length line has no direction: every query still gives a number and
// no edit writes NaN into its points.
TEST_F(Line2D, ZeroLengthLineGivesDefinedAnswers) {
  TLine2D l(2, 3, 2, 3);
  EXPECT_EQ(l.Angle(), 0);
  EXPECT_EQ(l.Direction(), 0);
  double d = 0;
  EXPECT_FALSE(l.PointDistance(RPoint2D{5, 7}, d));
  EXPECT_EQ(d, 5);
  EXPECT_EQ(l.DistanceTo(RPoint2D{5, 7}), -1);
  EXPECT_EQ(l.PointToLineDistance(RPoint2D{5, 7}), 5);
  EXPECT_EQ(l.SideOfPoint(RPoint2D{2, 3.0001}), TPointSide::psOnLine);
  ExpectPoint(l.OffsetPoint(10).get(), 2, 3);
  const RPoint2D p = l.ProjectedPoint(RPoint2D{9, 9});
  EXPECT_EQ(p, (RPoint2D{2, 3}));
  TCoord2D m(5, 5);
  l.MirrorCoord(m);
  ExpectPoint(&m, 5, 5);
  l.Grow(10);
  l.Offset(1, nullptr);
  for (int i = 0; i < 2; ++i) {
    EXPECT_FALSE(std::isnan(l.Point(i)->X) || std::isnan(l.Point(i)->Y));
    EXPECT_FALSE(std::isnan(l.Grip(i)->X) || std::isnan(l.Grip(i)->Y));
  }
  ExpectPoint(l.Point(0), 2, 4);  // offset along the left normal of angle 0
}

TEST_F(Line2D, TrimAndExtendAgainstAnAxis) {
  const TLine2D axis(5, -5, 5, 5);
  struct Case {
    double x0, y0, x1, y1;
    bool hasPick;
    double px, py;
    TExtendCode code;
    bool result;
    double sx, sy, ex, ey;
  } cases[] = {
      {0, 0, 10, 0, true, 8, 0.2, TExtendCode::ecNull, true, 0, 0, 5, 0},   // trim: picked end goes
      {0, 0, 10, 0, true, 2, 0.2, TExtendCode::ecNull, true, 5, 0, 10, 0},  // trim: start goes
      {0, 0, 4, 0, true, 2, 0.2, TExtendCode::ecNull, true, 0, 0, 5, 0},    // extend the nearer end
      {0, 0, 4, 0, false, 0, 0, TExtendCode::ecStart, true, 5, 0, 4, 0},    // told which end
      {0, 0, 4, 0, false, 0, 0, TExtendCode::ecNull, true, 0, 0, 5, 0},
      {0, 6, 4, 6, false, 0, 0, TExtendCode::ecNull, false, 0, 6, 4, 6},  // crossing beyond the axis end
  };
  for (const auto& c : cases) {
    TLine2D l(c.x0, c.y0, c.x1, c.y1);
    TCoord2D pick(c.px, c.py);
    EXPECT_EQ(l.TrimExtend(axis, c.hasPick ? &pick : nullptr, false, c.code, nullptr), c.result);
    ExpectPoint(l.Point(0), c.sx, c.sy);
    ExpectPoint(l.Point(1), c.ex, c.ey);
    ExpectPoint(l.Grip(0), c.sx, c.sy);
  }
  // Parallel axis: nothing to meet.
  TLine2D l(0, 0, 4, 0);
  EXPECT_FALSE(l.TrimExtend(TLine2D(0, 2, 9, 2), nullptr, false, TExtendCode::ecNull, nullptr));
  // As a ray the axis counts as infinite.
  EXPECT_TRUE(l.TrimExtend(TLine2D(7, 1, 7, 2), nullptr, true, TExtendCode::ecNull, nullptr));
  ExpectPoint(l.Point(1), 7, 0);
}

TEST_F(Line2D, AnglesBetweenLines) {
  const TLine2D a(RPoint2D{0, 0}, 10.0, 5), b(RPoint2D{0, 0}, 350.0, 5);
  EXPECT_NEAR(a.AngleTo(b), 160, 1e-9);
  EXPECT_TRUE(TLine2D(0, 0, 1, 0).Is90Degrees(TLine2D(0, 0, 0, 1)));
  EXPECT_TRUE(TLine2D(0, 0, 1, 0).IsParallel(TLine2D(5, 5, 0, 5)));
  EXPECT_FALSE(TLine2D(0, 0, 1, 0).IsParallel(TLine2D(0, 0, 1, 1)));
  EXPECT_TRUE(TLine2D(0, 0, 10, 1).MoreHorizontal(TLine2D(0, 0, 1, 10)));
  // A tie goes to the larger angle: 135 degrees against 45.
  EXPECT_TRUE(TLine2D(0, 0, -1, 1).MoreHorizontal(TLine2D(0, 0, 1, 1)));
}

TEST_F(Line2D, IntersectionsAndBox) {
  const TLine2D h(0, 0, 10, 0), v(5, -5, 5, 5), shortV(5, 1, 5, 5);
  ExpectPoint(h.Intersection(v).get(), 5, 0);
  EXPECT_FALSE(h.Intersection(shortV));
  EXPECT_TRUE(h.Intersects(RLine2D{{5, 1}, {5, 5}}));

  std::unique_ptr<TCoord2D> p1, p2;
  const TBox box = TBox::Create(0, 10, 10, 0);
  EXPECT_EQ(TLine2D(5, 5, -5, 5).Intersection(box, p1, p2), TGeometryIntersectionType::gitIntersecting);
  ExpectPoint(p1.get(), 0, 5);
  EXPECT_FALSE(p2);
  EXPECT_EQ(TLine2D(-5, 5, 15, 5).Intersection(box, p1, p2), TGeometryIntersectionType::gitIntersecting);
  ExpectPoint(p1.get(), 10, 5);  // the right edge is tested before the left one
  ExpectPoint(p2.get(), 0, 5);
  EXPECT_EQ(TLine2D(2, 2, 3, 3).Intersection(box, p1, p2), TGeometryIntersectionType::gitContained);
  EXPECT_EQ(TLine2D(20, 2, 30, 3).Intersection(box, p1, p2), TGeometryIntersectionType::gitNone);
}

TEST_F(Line2D, ClipToRectangle) {
  const TRect2D r(RPoint2D{0, 0}, RPoint2D{10, 10});
  auto c = TLine2D(-5, 5, 15, 5).Clip(r);
  ASSERT_TRUE(c);
  ExpectPoint(c->Point(0), 0, 5);
  ExpectPoint(c->Point(1), 10, 5);
  ExpectPoint(c->Grip(1), 10, 5);
  EXPECT_DOUBLE_EQ(c->Length(), 10);
  EXPECT_FALSE(TLine2D(-5, 5, -1, 9).Clip(r));
  EXPECT_FALSE(TLine2D(-5, 8, 8, 15).Clip(r));  // passes by the corner
  ExpectPoint(TLine2D(-10, 0, 20, 30).Clip(r)->Point(0), 0, 10);
}

TEST_F(Line2D, OffsetMirrorGrowSideCoord) {
  TLine2D l(0, 0, 10, 0);
  int moves = 0;
  l.SetOnEndMove([&](TObject2D&, double, double) { ++moves; });
  l.Offset(2, nullptr);
  ExpectPoint(l.Point(0), 0, 2);
  TCoord2D right(5, -10);
  l.Offset(2, &right);
  ExpectPoint(l.Point(0), 0, 0);
  EXPECT_EQ(moves, 2);

  auto left = l.CreateSideCoord(TPointSide::psNegative);
  auto rightSide = l.CreateSideCoord(TPointSide::psPositive);
  ExpectPoint(left.get(), 5, 2);
  ExpectPoint(rightSide.get(), 5, -2);
  EXPECT_EQ(l.CreateSideCoord(TPointSide::psError), nullptr);
  ExpectPoint(l.Point(1), 10, 0);  // back where it was
  EXPECT_EQ(moves, 8);

  TCoord2D m(3, 4);
  TLine2D(0, 0, 1, 1).MirrorCoord(m);
  ExpectPoint(&m, 4, 3);
  TLine2D g(0, 0, 3, 4);
  g.Grow(5);
  ExpectPoint(g.Point(1), 6, 8);
  EXPECT_EQ(TLine2D(1.5, 2, 3, 4).LineData().SP, " 1.50 , 2.00 , 0.00 ");
  EXPECT_EQ(TLine2D(0, 0, 3, 4).GetText(), "L-5.00/A-4.00/B--3.00/C-0.00/Ang-53.13/Grip-1");
}

TEST_F(Line2D, EndsAndConnectedLines) {
  TLine2D a(0, 0, 10, 0), b(10, 0, 10, 10), c(3, 3, 4, 4);
  const TCoord2D end(10.000001, 0);
  EXPECT_EQ(a.OppositeCoord(end), a.Point(0));
  EXPECT_EQ(a.OppositeCoord(TCoord2D(5, 5)), nullptr);
  EXPECT_EQ(a.ClosestPoint(TCoord2D(1, 0)), -1);
  EXPECT_EQ(a.ClosestPoint(TCoord2D(5, 3)), 0);
  std::vector<TLine2D*> found;
  EXPECT_EQ(ConnectedLines(end, found, {&a, &b, &c}), 2);
  EXPECT_TRUE(a.Equals(TLine2D(10, 0, 0, 0), 5));
}

}  // namespace
