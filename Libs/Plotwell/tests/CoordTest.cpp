#include "Plotwell/Coord3D.h"
#include "StreamFixture.h"
#include "parser/FlagManager.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

using std::numbers::pi;

TEST(TCoord2D, ComparisonsAndNormalize) {
  TCoord2D zero(0, 0), v(3, 4);
  zero.Normalize();
  EXPECT_EQ(zero.X, 0);
  EXPECT_EQ(zero.Y, 0);
  v.Normalize();
  EXPECT_DOUBLE_EQ(v.X, 0.6);
  EXPECT_DOUBLE_EQ(v.Y, 0.8);

  TCoord2D o(0, 0), a(0.000004, 0), b(0.000006, 0), c(1e-6, 0);
  EXPECT_TRUE(o.Equals(&a, 5));
  EXPECT_FALSE(o.Equals(&b, 5));
  EXPECT_FALSE(o.Equals(&c));  // strictly less than 1e-6 is required
  EXPECT_FALSE(o.Equals(nullptr));
  EXPECT_TRUE(TCoord2D(0.0009, -0.0009).IsZero());
}

TEST(TCoord2D, BearingAndAngle) {
  const TCoord2D o(0, 0);
  EXPECT_EQ(o.GetBearing(TCoord2D(0, 0)), dirN | dirE);
  EXPECT_EQ(o.GetBearing(TCoord2D(-1, -1)), dirS | dirW);
  struct Case {
    double x, y, angle;
  } cases[] = {{0, -2, 3 * pi / 2}, {-1, 0, pi},    {0, 5, pi / 2},      {0, 0, 0},
               {3, -3, 7 * pi / 4}, {1, 1, pi / 4}, {-1, 1, 3 * pi / 4}, {-1, -1, 5 * pi / 4}};
  for (const auto& c : cases) EXPECT_NEAR(o.AngleTo(TCoord2D(c.x, c.y)), c.angle, 1e-12) << c.x << "," << c.y;
}

TEST(TCoord3D, ClassOfResultsAndVectorOps) {
  TCoord3D p(1, 2, 3), q(4, 5, 6);
  auto cl = p.Clone();
  ASSERT_NE(dynamic_cast<TCoord3D*>(cl.get()), nullptr);
  EXPECT_EQ(static_cast<TCoord3D&>(*cl).Z, 3);
  auto sum = p.Add(&q);
  EXPECT_EQ(sum->Z, 9);
  auto sum2 = TCoord2D(1, 1).Add(nullptr);
  EXPECT_EQ(typeid(*sum2), typeid(TCoord2D));

  auto d = TCoord3D(1, 2, 3).Divide(TCoord3D(0.0005, 2, 0));
  EXPECT_EQ(d->X, 0);
  EXPECT_EQ(d->Y, 1);
  EXPECT_EQ(d->Z, 0);
  auto x = TCoord3D::UnitX()->CrossProduct(*TCoord3D::UnitY());
  EXPECT_TRUE(x->Equals(TCoord3D::UnitZ().get()));
  EXPECT_TRUE(TCoord3D(2, 2, 2).Equals(2.0));
  EXPECT_DOUBLE_EQ(TCoord3D(1, 2, 2).Magnitude(), 3);
  EXPECT_EQ(TCoord3D(nullptr, 5).Z, 0);
}

TEST(CoordStream, DoublesRoundTripAndSinglesWiden) {
  TFlagManager::Reset();
  const TCoord2D c(1.0 / 3, -2.5e10);
  const TBytes bytes = StoreBytes(&c);
  ASSERT_EQ(bytes, TFixture().U16(5000).F64(1.0 / 3).F64(-2.5e10).Bytes);
  auto back = LoadBytes<TCoord2D>(bytes);
  EXPECT_EQ(back->X, c.X);  // bit-identical
  EXPECT_EQ(StoreBytes(back.get()), bytes);

  // Old layout: 4-byte singles, widened; written back as doubles.
  TFlagManager::SetUseSingles(true);
  auto old = LoadBytes<TCoord2D>(TFixture().U16(5000).F32(0.1f).F32(7.0f).Bytes);
  TFlagManager::Reset();
  EXPECT_EQ(old->X, double(0.1f));
  EXPECT_EQ(old->Y, 7.0);
  EXPECT_EQ(StoreBytes(old.get()), TFixture().U16(5000).F64(double(0.1f)).F64(7).Bytes);

  // A 3D coordinate keeps its height as a double even in the old layout.
  const TCoord3D c3(1, 2, 3);
  const TBytes b3 = StoreBytes(&c3);
  EXPECT_EQ(b3, TFixture().U16(5037).F64(1).F64(2).F64(3).Bytes);
  EXPECT_EQ(StoreBytes(LoadBytes<TCoord3D>(b3).get()), b3);
  TFlagManager::SetUseSingles(true);
  auto old3 = LoadBytes<TCoord3D>(TFixture().U16(5037).F32(1).F32(2).F64(3.25).Bytes);
  TFlagManager::Reset();
  EXPECT_EQ(old3->Z, 3.25);
}

TEST(CoordStream, TruncatedRecordFails) {
  EXPECT_THROW(LoadBytes<TCoord2D>(TFixture().U16(5000).F64(1).Bytes), EGetPutError);
}

}  // namespace
