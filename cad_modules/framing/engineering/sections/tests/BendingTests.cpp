#include <gtest/gtest.h>

#include "framing/engineering/sections/as4600_bending.h"

namespace {

// The 75 x 35 x 10 x 1 channel of the compression tests: sigma_t = 139.077 over 2400 mm.
lateral_buckling_input bending_member(const char* shape) {
  lateral_buckling_input in;
  in.shape = shape;
  in.area = 156.708;
  in.rx = 29.5, in.ry = 12.6, in.r01 = 42, in.torsion_j = 52.2, in.warping_iw = 1e8;
  in.monosymmetry_j = 20;
  in.lex = in.ley = 2400;
  return in;
}

}  // namespace

TEST(LateralBuckling, ElasticMomentByShape) {
  // sigma_ey = pi^2 E / (2400 / 12.6)^2 = 54.4062; Mo = Cb A r01 sqrt(54.4062 x 139.077)
  // = 156.708 x 42 x 86.9862 = 572522.
  EXPECT_NEAR(elastic_buckling_moment(bending_member("LC")), 572522.1, 0.5);
  lateral_buckling_input cb = bending_member("LC");
  cb.cb = 1.3;
  EXPECT_NEAR(elastic_buckling_moment(cb), 1.3 * 572522.1, 0.7);

  // sigma_ex = 298.230; Mo = A sigma_ex (20 + sqrt(400 + 42^2 x 139.077 / 298.230)) / CTF
  // = 46735.0 x (20 + 34.9660) = 2568841; CTF 2 halves it.
  EXPECT_NEAR(elastic_buckling_moment(bending_member("LE")), 2568841, 1);
  lateral_buckling_input ctf = bending_member("OE");
  ctf.ctf = 2;
  EXPECT_NEAR(elastic_buckling_moment(ctf), 2568841 / 2.0, 0.5);

  // 10 m long: lex / rx = 339 is not limited to 200 here (sigma_ex = 17.178, sigma_t = 22.247).
  lateral_buckling_input spanning = bending_member("LE");
  spanning.lex = spanning.ley = 10000;
  EXPECT_NEAR(elastic_buckling_moment(spanning), 193315.7, 0.5);
}
