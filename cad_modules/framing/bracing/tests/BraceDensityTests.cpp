// The bracing density check over walls and braces drawn in the host.
#include <gtest/gtest.h>

#include "BraceTestSupport.h"
#include "framing/bracing/zf_brace_density.h"
#include "host/Host.h"

namespace {

class BraceDensity : public BraceSession {
 protected:
  // Four outer walls of a w by 6000 box at (1000, 1000), in the given units factor; with a
  // floor live load when floor is set.
  void box(double w, double u = 1, bool floor = false) {
    const double x0 = 1000 * u, y0 = 1000 * u, x1 = x0 + w * u, y1 = y0 + 6000 * u;
    const std::string load = wall_load(floor ? "1.5" : "0");
    const std::string code = wall_code(0, 2400, 2400);
    sds_name a, b, c, d;
    wall(x0, y0, x1, y0, code, load, a);
    wall(x1, y0, x1, y1, code, load, b);
    wall(x1, y1, x0, y1, code, load, c);
    wall(x0, y1, x0, y0, code, load, d);
    make_set(walls_, {a, b, c, d});
    sds_ssadd(nullptr, nullptr, braces_);
  }
  zf_brace_density check(const std::string& build_settings = "") {
    zf_brace_density density;
    density.upper_right[0] = density.upper_right[1] = 20000;
    density.wall_set = walls_;
    density.brace_set = braces_;
    density.build_settings = build_settings;
    density.run();
    return density;
  }
  void TearDown() override {
    sds_ssfree(walls_);
    sds_ssfree(braces_);
    BraceSession::TearDown();
  }
  std::size_t markers() const { return host::Host::instance().markers.size(); }
  sds_name walls_ = {0, 0}, braces_ = {0, 0};
};

}  // namespace

TEST_F(BraceDensity, OuterWallsTwelveMetresApartFailOnce) {
  box(12000);
  const zf_brace_density d = check();
  EXPECT_EQ(d.density_x, 12000);
  EXPECT_EQ(d.density_y, 6000);
  ASSERT_EQ(d.x_gaps.size(), 1u);
  EXPECT_EQ(d.x_gaps[0], 7000);  // the middle of 1000 .. 13000
  EXPECT_TRUE(d.y_gaps.empty());
  EXPECT_EQ(d.density_record, "1 8000 6000 1");
  EXPECT_NE(said().find("Possible Bracing Density Error..."), std::string::npos);
  EXPECT_GT(markers(), 0u);
}

TEST_F(BraceDensity, ABraceAcrossTheGapHalvesIt) {
  box(12000);
  sds_name across;
  brace(7000, 1000, 7000, 2200, "B1 1 STRAP 0 0 0 0 0 SC 0 0 0 EOL", "1 0 0 0 0 EOL", across);
  sds_ssadd(across, braces_, braces_);
  const zf_brace_density d = check();
  EXPECT_EQ(d.density_x, 6000);
  EXPECT_EQ(d.density_record, "1 8000 6000");
}

TEST_F(BraceDensity, StoreyUnderAFloorUsesTheTighterLimit) {
  box(7000);
  EXPECT_EQ(check().density_record, "1 8000 6000");
  sds_ssfree(walls_);
  sds_ssfree(braces_);
  box(7000, 1, true);
  EXPECT_EQ(check().density_record, "1 8000 6000 1");
}

TEST_F(BraceDensity, GapExactlyAtTheLimitPasses) {
  box(8000);
  const zf_brace_density d = check();
  EXPECT_EQ(d.density_x, 8000);
  EXPECT_TRUE(d.x_gaps.empty());
}

// The density record's limits are millimetres, as the wall system's lengths and the built-in
// "1 8000 6000" are; compared with inches as they stand, a limit of 8000 inches (203 m) would pass
// every gap of an inch drawing.
TEST_F(BraceDensity, LimitsAreScaledInAnInchDrawing) {
  set_units(4);
  box(12000, 1 / 25.4);  // 472.4 inches apart
  const zf_brace_density d = check();
  EXPECT_NEAR(d.gap_limit, 8000 / 25.4, 1e-9);
  EXPECT_EQ(d.x_gaps.size(), 1u);
  EXPECT_EQ(d.density_record, "1 8000 6000 1");
}

TEST_F(BraceDensity, CheckModeZeroMeasuresOnlyAndTwoMarksWithoutFlag) {
  box(12000);
  const std::string fields_before = "BUILD_SETTINGS 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 11000 ";
  zf_brace_density d = check(fields_before + "\"0 8000 6000\"");
  EXPECT_EQ(d.density_x, 12000);
  EXPECT_EQ(d.density_record, "0 8000 6000");
  EXPECT_EQ(markers(), 0u);
  d = check(fields_before + "\"2 8000 6000\"");
  EXPECT_EQ(d.density_record, "2 8000 6000");
  EXPECT_GT(markers(), 0u);
}
