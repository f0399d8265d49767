#include <gtest/gtest.h>

#include "framing/engineering/sections/as4600_elements.h"

// k 4, t 1, b 100: fcr = 4 pi^2 200000 / 10.92 / 100^2 = 72.305 MPa. At f 250, lambda = 1.85946
// and rho = (1 - 0.22 / 1.85946) / 1.85946 = 0.474163; at f 30, lambda = 0.644 keeps the width.
TEST(As4600Elements, UniformlyCompressedPlate) {
  EXPECT_NEAR(as4600::plate_width(100, 1, 4, 250), 47.4163, 1e-4);
  EXPECT_EQ(as4600::plate_width(100, 1, 4, 30), 100);
  EXPECT_NEAR(as4600::plate_width(200, 2, 4, 250), 2 * 47.4163, 2e-4);  // only t / b counts
}

// f 80 makes S = 1.28 sqrt(200000 / 80) = 64, so the flange is fully effective up to b/t = 20.992.
// For b 50: Ia = 399 x (50/64 - 0.328)^3 = 37.1524, n = 0.582 - 50/256 = 0.386688.
TEST(As4600Elements, FlangeWithAnEdgeStiffener) {
  struct Case {
    double b, lip_flat, lip_depth, want_b, want_lip;
  } cases[] = {
      {20.992, 1, 10, 20.992, 10},  // b/t exactly 0.328 S: flange and lip stay whole
      // Lip 10 flat: Is = 83.33 > Ia, RI 1. D/b exactly 0.8 takes k = (4.82 - 4) + 0.43 = 1.25:
      // fcr = 90.381, lambda = 0.940820, rho = 0.814355.
      {50, 10, 40, 40.7178, 10},
      // Lip 5 flat: Is = 10.4167, RI = 0.280377 cuts the lip to 2.80377; D/b 0.2 takes
      // k = 3.57 x 0.280377^0.386688 + 0.43 = 2.61332, lambda = 0.650677: the flange stays whole.
      {50, 5, 10, 50, 2.80377},
  };
  for (const Case& c : cases) {
    double b = c.b, lip = 10;
    as4600::edge_stiffened_flange(b, lip, 1, c.lip_flat, c.lip_depth, 80);
    EXPECT_NEAR(b, c.want_b, 1e-4) << c.b << " " << c.lip_depth;
    EXPECT_NEAR(lip, c.want_lip, 1e-5) << c.b << " " << c.lip_depth;
  }
}
