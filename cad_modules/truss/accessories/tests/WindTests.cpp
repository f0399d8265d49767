// The wind force and racking sums against hand-worked values (tan 25 = 0.466308).
#include <gtest/gtest.h>

#include "common/tests/CommonTestSupport.h"
#include "truss/accessories/zt_wind.h"

using WindSums = HostSession;

// k = c tan p V^2 0.0006 2.5e-7 = 0.9 x 0.466308 x 1225 x 1.5e-10 = 7.7116e-8 for W35N at 25 degrees.
// A roof block along the diagonal (6000, 8000) of length 10000 projects 6000 on X and 8000 on Y:
// X gets k x 8000^2 = 4.9354, Y gets k x 6000^2 = 2.7762.
TEST_F(WindSums, RoofBlocksAddTheSquaresOfTheirProjections) {
  const struct {
    sds_point end;
    double x, y;
  } cases[] = {{{10000, 0, 0}, 0, 7.7116}, {{0, 10000, 0}, 7.7116, 0}, {{6000, 8000, 0}, 4.9354, 2.7762}};
  for (const auto& c : cases) {
    wind_totals t;
    const sds_point start = {0, 0, 0};
    add_roof_block(t, start, c.end, 10000, 0.9, 25, 35);
    EXPECT_NEAR(t.force_x, c.x, 1e-4);
    EXPECT_NEAR(t.force_y, c.y, 1e-4);
  }
}

// A truss along X: a brace at right angles of a double cross (2000 N) adds 1.00 kN to Y; a single
// brace at 45 degrees adds 2000 x 0.7071 / 1000; a truss along Y turns it to X.
TEST_F(WindSums, BracesAddTheirCapacityAcrossTheTruss) {
  const sds_point o = {0, 0, 0}, along_x = {1000, 0, 0}, along_y = {0, 1000, 0}, up = {0, 1000, 0},
                  diagonal = {1000, 1000, 0};
  const struct {
    const double* truss_end;
    const double* brace_end;
    double pattern, x, y;
  } cases[] = {{along_x, up, 2, 0, 1.0}, {along_x, diagonal, 1, 0, 1.41421}, {along_y, along_x, 2, 1.0, 0}};
  for (const auto& c : cases) {
    wind_totals t;
    add_brace(t, o, c.truss_end, o, c.brace_end, 2000, c.pattern);
    EXPECT_NEAR(t.racking_x, c.x, 1e-4);
    EXPECT_NEAR(t.racking_y, c.y, 1e-4);
  }
}

TEST(WindSpeed, ClassesAndSpeeds) {
  const struct {
    const char* wind;
    double speed;
  } cases[] = {{"W35N-SHEET", 35}, {"W20-SHEET", 30}, {"N1.5-TILE", 37}, {"N1-TILE", 34},
               {"C2.5-SHEET", 68}, {"C4", 86},        {"X9", 50}};
  for (const auto& c : cases) EXPECT_EQ(wind_speed_for_class(c.wind), c.speed) << c.wind;
}
