#include <gtest/gtest.h>

#include "framing/engineering/sections/as4600_compression.h"

namespace {

// The 75 x 35 x 10 x 1 lipped channel (flat web 69, flange 29, lip 7, rm 2.5), centre line 156.708.
compression_input compression_member(const char* shape) {
  compression_input in;
  in.section = {shape, 1, 7, 29, 69, 2.5, 10};
  in.fy = 450;
  in.length = 156.708;
  in.rx = 29.5, in.ry = 12.6, in.x0 = 27, in.r01 = 42, in.torsion_j = 52.2, in.warping_iw = 1e8;
  in.lex = in.ley = 2400;
  return in;
}

}  // namespace

// Flexural-torsional: sigma_ex = pi^2 E / (2400 / 29.5)^2 = 298.230; sigma_t = 80000 x 52.2 /
// (156.708 x 42^2) x (1 + pi^2 E 1e8 / (80000 x 52.2 x 2400^2)) = 139.077; beta = 1 - (27/42)^2
// = 0.586735; sigma_exz = 111.538 governs; lambda_c = sqrt(450 / 111.538) = 2.00861 > 1.5:
// fn = 0.877 x 450 / 2.00861^2 = 97.8188. At fn the flange (b/t 29 > 0.328 S = 18.98) has a lip
// of full stiffness (RI 1), k = 4.82 - 50/29 + 0.43 = 3.52586, and stays whole; the web cuts to
// 62.4073: Ae = 62.4073 + 58 + 14 + 5 pi = 150.1152. Section: Ae(450) = 100.5932.
TEST(Compression, LippedChannelBucklesFlexurallyTorsionally) {
  compression_capacity c = compression(compression_member("LC"));
  EXPECT_NEAR(c.buckling_stress, 97.8188, 1e-4);
  EXPECT_NEAR(c.effective_area, 150.1152, 1e-4);
  EXPECT_NEAR(c.member, 0.85 * 97.8188 * 150.1152, 0.02);
  EXPECT_NEAR(c.section, 0.85 * 450 * 100.5932, 0.01);
}

// A stiff torsional section leaves flexure about y: sigma_ey = pi^2 E / 100^2 = 197.392,
// lambda_c = 1.50988 just past 1.5, fn = 0.877 x 197.392 = 173.113; Ae(fn) = 94.7314.
TEST(Compression, ExchangedChannelAndTheSlendernessCap) {
  compression_input in = compression_member("OE");
  in.torsion_j = 1e6;
  in.ley = 1260;
  compression_capacity c = compression(in);
  EXPECT_NEAR(c.buckling_stress, 173.1129, 1e-4);
  EXPECT_NEAR(c.member, 0.85 * 173.1129 * 94.7314, 0.02);
  EXPECT_NEAR(c.section, 25428.61, 0.01);

  // ley / ry = 1000 counts as 200: sigma_ey = pi^2 E / 40000 = 49.348, fn = 0.877 x 49.348.
  in.ley = 12600;
  EXPECT_NEAR(compression(in).buckling_stress, 0.877 * 49.3480, 1e-3);

  compression_capacity unknown = compression(compression_member("UC"));
  EXPECT_EQ(unknown.member, 0);
  EXPECT_EQ(compression(compression_member("XX")).member, 0);
}
