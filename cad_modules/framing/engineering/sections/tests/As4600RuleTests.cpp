#include <gtest/gtest.h>

#include "framing/engineering/sections/as4600_rules.h"

TEST(As4600Rules, ThinG550StrengthsAreReduced) {
  struct Case {
    double t, fy, fu, want_fy, want_fu;
  } cases[] = {
      {1.0, 550, 550, 450, 480}, {1.2, 550, 550, 450, 480},  {1.5, 550, 550, 500, 520},
      {2.0, 550, 550, 500, 520}, {0.95, 550, 550, 550, 550}, {1.2, 450, 500, 450, 500},
  };
  for (const Case& c : cases) {
    steel_strengths s = as4600::adjust_g550(c.t, {c.fy, c.fu});
    EXPECT_EQ(s.fy, c.want_fy) << c.t;
    EXPECT_EQ(s.fu, c.want_fu) << c.t;
  }
}

// The range boundaries go to the lower range: lambda_c 1.5 stays inelastic (0.658^2.25 =
// 0.389949, against 0.877 / 2.25 = 0.389778 of the elastic formula); lambda_b 0.6 is the yield
// moment and 1.336 already the elastic My / lambda^2.
TEST(As4600Rules, BucklingCurvesAtTheirBoundaries) {
  struct Case {
    double got, want;
  } cases[] = {
      {as4600::buckling_stress(500, 0), 500},
      {as4600::buckling_stress(500, 1), 0.658 * 500},
      {as4600::buckling_stress(500, 1.5), 0.3899494 * 500},
      {as4600::buckling_stress(500, 2), 0.21925 * 500},  // 0.877 / 4
      {as4600::critical_moment(1000, 0.6), 1000},
      {as4600::critical_moment(1000, 0.6000001), 999},  // 1.11 x (1 - 3.6 / 36) = 0.999
      {as4600::critical_moment(1000, 1), 801.6666667},  // 1.11 x (1 - 10 / 36)
      {as4600::critical_moment(1000, 1.336), 1000 / 1.784896},
      {as4600::critical_moment(1000, 2), 250},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.got, c.want, 0.001);
}

// fy 667.5 makes the web slenderness limit sqrt(5.34 x 200000 / 667.5) = 40 exactly, and
// sqrt(5.34 x 200000 x 667.5) = 26700.
TEST(As4600Rules, ShearByWebSlenderness) {
  struct Case {
    const char* shape;
    double d1, want;
  } cases[] = {
      {"LC", 40, 0.9 * 0.64 * 667.5 * 40},  // d1 / t at the limit: yield, 15379.2
      {"LC", 45, 0.9 * 0.64 * 26700},       // inelastic, 15379.2 whatever d1
      {"LC", 56.6, 0.9 * 0.64 * 26700},     // 1.415 x 40 still inelastic
      {"LC", 80, 0.9 * 966540.0 / 80},      // elastic 0.905 x 200000 x 5.34 / 80
      {"BX", 80, 2 * 0.9 * 966540.0 / 80},  // two webs
      {"ZD", 40, 0.9 * 0.64 * 667.5 * 40}, {"OE", 40, 2 * 0.9 * 0.64 * 667.5 * 40},
  };
  for (const Case& c : cases) EXPECT_NEAR(as4600::shear_capacity(c.shape, c.d1, 1, 667.5), c.want, 1e-6) << c.d1;
}

// Area 200, t 1, fy 450, fu 500: net section 0.7225 x 188 x 500 = 67915 governs over 90000.
// A reader swapping the strengths would get 0.9 x 61123.5 instead.
TEST(As4600Rules, TensionBearsOnTheNamedStrengths) {
  EXPECT_NEAR(as4600::tension_capacity(200, 1, {450, 500}), 0.9 * 67915, 1e-6);
  EXPECT_NEAR(as4600::tension_capacity(200, 1, {300, 500}), 0.9 * 60000, 1e-6);
}

// t 1, ri 1, d1 100, fy 500, 75 mm bearing (sqrt 75 = 8.660254):
// end 4 x 500 x 0.86 x (1 + 0.35 x 8.660254) x 0.8; interior 13 x 500 x 0.77 x (1 + 0.14 x 8.660254) x 0.9.
TEST(As4600Rules, WebBearingOnOneOrTwoWebs) {
  as4600::web_bearing lc = as4600::bearing_capacity("LC", 1, 1, 100, 500);
  EXPECT_NEAR(lc.end, 5546.7783, 0.001);
  EXPECT_NEAR(lc.interior, 9965.9160, 0.001);
  as4600::web_bearing bx = as4600::bearing_capacity("BX", 1, 1, 100, 500);
  EXPECT_NEAR(bx.end, 2 * 5546.7783, 0.002);
  EXPECT_NEAR(bx.interior, 2 * 9965.9160, 0.002);
}
