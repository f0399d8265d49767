#include <gtest/gtest.h>

#include <numbers>

#include "framing/engineering/sections/vd_as4600c.h"

namespace {

// D 75, B 35, lip 10, ri 2, t 1: flat web 69, flange 29, lip 7; centre-line radius 2.5.
effective_area_input section(const char* shape) { return {shape, 1, 7, 29, 69, 2.5, 10}; }

}  // namespace

TEST(EffectiveArea, ByShape) {
  const double pi = std::numbers::pi;
  struct Case {
    const char* shape;
    double f, want;
  } cases[] = {
      // At 1 MPa every element is whole: the centre-line length of the row times t.
      {"LC", 1, 69 + 2 * 29 + 2 * 7 + 2 * pi * 2.5},
      {"BX", 1, 2 * 69 + 2 * 29 + 2 * pi * 2.5},
      {"OC", 1, 69 + 2 * 29 + pi * 2.5},
      {"LO", 1, 4 * 29 + 2 * 7 + 69 + (2 + 69) + 3 * pi * 2.5},
      // LC at 450 MPa (S = 26.985): lip 7 whole, then cut by RI = 28.583 / 128.59 (Ia at its cap)
      // to 1.5560; flange k = (4.82 - 5 x 10/29) RI^(1/3) + 0.43 = 2.3050, lambda 0.95306,
      // 23.4059; web k 4, lambda 1.72135, 34.9615. Ae = 34.9615 + 2 x 23.4059 + 2 x 1.5560 + 5 pi.
      {"LC", 450, 100.5932},
      // OC at 450: flange as an outstand k 0.43, lambda 2.2066, 11.8323; web as above.
      {"OC", 450, 34.9615 + 2 * 11.8323 + 2.5 * pi},
      {"UC", 1, 0},
      {"XX", 1, 0},
      {"", 1, 0},
  };
  for (const Case& c : cases) EXPECT_NEAR(effective_area(section(c.shape), c.f), c.want, 2e-4) << c.shape << " " << c.f;
}
