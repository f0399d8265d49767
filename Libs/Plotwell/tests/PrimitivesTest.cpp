#include "Plotwell/Coord2D.h"
#include "Plotwell/Primitives.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using std::numbers::pi;
double Rad(double deg) { return deg * pi / 180; }

TEST(Tolerances, EqualZeroInteger) {
  EXPECT_TRUE(IsEqual(1.0, 1.0 + 0.9e-6));
  EXPECT_FALSE(IsEqual(1.0, 1.0 + 1.1e-6));
  EXPECT_TRUE(IsZero(0.0009));
  EXPECT_TRUE(IsZero(-0.0009));
  EXPECT_FALSE(IsZero(0.001));
  EXPECT_TRUE(IsInteger(3.0000001));
  EXPECT_FALSE(IsInteger(3.5));
  EXPECT_FALSE(IsZero(std::nan("")) && IsEqual(std::nan(""), 0));
}

TEST(DecimalRounder, HalvesAwayFromZero) {
  struct Case {
    int dec;
    double in, out;
  } cases[] = {{0, 2.5, 3},          {0, -2.5, -3},    {0, 2.4999, 2},         {0, -0.4, 0}, {2, 1.005001, 1.01},
               {3, -0.0005, -0.001}, {5, 0.000004, 0}, {5, 0.000006, 0.00001}, {0, 0, 0}};
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(DecimalRounder(std::uint8_t(c.dec), c.in), c.out) << c.dec << " " << c.in;
  EXPECT_TRUE(std::isnan(DecimalRounder(5, std::nan(""))));
}

TEST(Angles, IncrementQuadrantConfine) {
  EXPECT_NEAR(IncrementAngle(Rad(350), 20), Rad(10), 1e-12);
  EXPECT_NEAR(IncrementAngle(Rad(10), -20), Rad(350), 1e-12);
  EXPECT_NEAR(IncrementAngle(0, 360), 2 * pi, 1e-12);  // 2*pi itself is kept
  EXPECT_NEAR(AngleToQuadrant1(Rad(30)), Rad(30), 1e-12);
  EXPECT_NEAR(AngleToQuadrant1(Rad(150)), Rad(30), 1e-12);
  EXPECT_NEAR(AngleToQuadrant1(Rad(210)), Rad(30), 1e-12);
  EXPECT_NEAR(AngleToQuadrant1(Rad(330)), Rad(30), 1e-12);

  struct Case {
    double in;
    double out;
    bool flipped;
  } cases[] = {{90.1, 90.1, false}, {90.2, 270.2, true}, {180, 0, true},     {269.9, 269.9, false},
               {45, 45, false},     {200, 20, true},     {-100, -100, false}};
  for (const auto& c : cases) {
    bool flipped = !c.flipped;
    EXPECT_NEAR(ConfineAngle(Rad(c.in), flipped), Rad(c.out), 1e-12) << c.in;
    EXPECT_EQ(flipped, c.flipped) << c.in;
  }
}

TEST(Text, CaseSelectAndFixedFormat) {
  EXPECT_EQ(StringToCaseSelect("LINE", {"circle", "line"}, -1), 1);
  EXPECT_EQ(StringToCaseSelect("arc", {"circle", "line"}, 7), 7);
  struct Case {
    double v;
    int dec;
    const char* text;
  } cases[] = {{1, 2, "1.00"},        {0.125, 2, "0.13"},     {-0.125, 2, "-0.13"},
               {2.675, 2, "2.67"},    {-0.001, 2, "0.00"},    {1234.5, 0, "1235"},
               {99.999, 2, "100.00"}, {1e-20, 6, "0.000000"}, {123456789.0, 1, "123456789.0"}};
  for (const auto& c : cases) EXPECT_EQ(FormatFixed(c.v, c.dec), c.text) << c.v;
}

TEST(RPoint2D, TextAndVectorOperations) {
  EXPECT_EQ(RPoint2D::Create("3.5, -2"), (RPoint2D{3.5, -2}));
  EXPECT_EQ(RPoint2D::Create("12"), (RPoint2D{0, 0}));
  EXPECT_EQ(RPoint2D::Create("7,abc"), (RPoint2D{7, 0}));
  EXPECT_EQ(RPoint2D::Create("x,5"), (RPoint2D{0, 0}));
  EXPECT_EQ((RPoint2D{1, 2}).AsMetricText(), "1.00, 2.00");
  EXPECT_EQ((RPoint2D{304.8, 12.7}).AsText(), "304.80, 12.70");
  ImperialText().UseImperial = [] { return true; };
  EXPECT_EQ((RPoint2D{304.8, 12.7}).AsText(), "1', 1/2\"");
  ImperialText().UseImperial = nullptr;

  RPoint2D z{0, 0};
  z.Normalize();
  EXPECT_EQ(z, RPoint2D::Zero);
  RPoint2D v{3, 4};
  EXPECT_DOUBLE_EQ(v.Magnitude(), 5);
  v.Normalize();
  EXPECT_DOUBLE_EQ(v.X, 0.6);
  RPoint2D r{2, 1};
  r.RotateAbout({1, 1}, pi / 2);
  EXPECT_NEAR(r.X, 1, 1e-12);
  EXPECT_NEAR(r.Y, 2, 1e-12);
}

TEST(TBox, EmptyBoxIsInertAndPoisonsCombine) {
  const TBox e = TBox::Empty();
  EXPECT_FALSE(e.Valid());
  EXPECT_EQ(e.Width(), 0);
  EXPECT_EQ(e.Height(), 0);
  EXPECT_EQ(e.Area(), 0);
  EXPECT_FALSE(e.InBox(0, 0));
  EXPECT_EQ(e.PositionCode({5, 5}), 0);
  TBox b = TBox::Create(0, 10, 10, 0);
  EXPECT_FALSE(b.Overlaps(e));
  b.Combine(e);
  EXPECT_FALSE(b.Valid());
}

TEST(TBox, OverlapUnionGrowReorder) {
  const TBox a = TBox::Create(0, 10, 10, 0);
  const TBox touching = TBox::Create(10, 10, 20, 0);
  EXPECT_TRUE(a.Overlaps(touching));
  TBox common = TBox::Empty();
  EXPECT_FALSE(a.UnionBox(common, touching));  // area 0
  const TBox over = TBox::Create(5, 20, 20, 5);
  EXPECT_TRUE(a.UnionBox(common, over));
  EXPECT_EQ(common.Left, 5);
  EXPECT_EQ(common.Top, 10);
  EXPECT_EQ(common.Right, 10);
  EXPECT_EQ(common.Bottom, 5);
  TBox far = TBox::Create(50, 60, 60, 50);
  TBox kept = TBox::Create(1, 2, 3, 4);
  EXPECT_FALSE(a.UnionBox(kept, far));
  EXPECT_EQ(kept.Left, 1);
  EXPECT_TRUE(far.IsOutsideOf(a));

  TBox g = a;
  g.GrowPercent(10);
  EXPECT_DOUBLE_EQ(g.Left, -0.5);
  EXPECT_DOUBLE_EQ(g.Top, 10.5);
  TBox r = TBox::Create(10, 0, 0, 10);
  r.ReOrder();
  EXPECT_EQ(r.Left, 0);
  EXPECT_EQ(r.Top, 10);
  EXPECT_EQ(a.PositionCode({-1, 11}), opLeft | opTop);
  EXPECT_EQ(a.PositionCode({11, -1}), opRight | opBottom);
  EXPECT_TRUE(a.InBox(10, 0));
}

TEST(RLineSegment2D, ClipTable) {
  const TBox box = TBox::Create(0, 10, 10, 0);
  struct Case {
    RPoint2D s, e;
    bool result;
    RPoint2D cs, ce;
  } cases[] = {
      {{-5, 2}, {-1, 8}, false, {}, {}},             // wholly left
      {{2, 12}, {8, 15}, false, {}, {}},             // wholly above
      {{2, 2}, {8, 8}, true, {2, 2}, {8, 8}},        // inside, unchanged
      {{-5, 5}, {15, 5}, true, {0, 5}, {10, 5}},     // across
      {{5, -5}, {5, 5}, true, {5, 0}, {5, 5}},       // from below
      {{-5, 5}, {5, 15}, true, {0, 10}, {0, 10}},    // touches the corner
      {{-10, 0}, {20, 30}, true, {0, 10}, {0, 10}},  // corner from outside diagonally
  };
  for (const auto& c : cases) {
    RLineSegment2D s{c.s, c.e};
    EXPECT_EQ(s.Clip(box), c.result) << c.s.X << "," << c.s.Y;
    if (c.result) {
      EXPECT_NEAR(s.StartPoint.X, c.cs.X, 1e-12);
      EXPECT_NEAR(s.StartPoint.Y, c.cs.Y, 1e-12);
      EXPECT_NEAR(s.EndPoint.X, c.ce.X, 1e-12);
      EXPECT_NEAR(s.EndPoint.Y, c.ce.Y, 1e-12);
    }
  }
  RPoint2D p;
  EXPECT_FALSE(RLineSegment2D{}.ClipLine(0, box, p));
}

TEST(RLine2D, Intersections) {
  RPoint2D p;
  const RLine2D h = RLine2D::Create({0, 0}, 0.0);
  EXPECT_NEAR(h.P2.X, 100, 1e-12);
  EXPECT_TRUE(h.TryGetIntersection(RLine2D::Create({5, -5}, 90.0), p));
  EXPECT_NEAR(p.X, 5, 1e-9);
  EXPECT_NEAR(p.Y, 0, 1e-9);
  EXPECT_FALSE(h.TryGetIntersection(RLine2D::Create({0, 3}, 180.0), p));  // parallel
  // Short defining vectors at a small angle: the raw cross product is below
  // the tolerance, so the lines count as parallel although they cross.
  const RLine2D a{{0, 0}, {0.1, 0}}, b{{0, 0}, {0.1, 0.005}};
  EXPECT_FALSE(a.TryGetIntersection(b, p));
  auto c = h.Intersection(RLine2D{{3, 1}, {3, 2}});
  ASSERT_TRUE(c);
  EXPECT_NEAR(c->X, 3, 1e-12);
  EXPECT_FALSE(h.Intersection(RLine2D{{0, 1}, {1, 1}}));
}

}  // namespace
