// The outline set-up: key points and extents of frames, pointed, flat-topped and cut trusses.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "truss/model/truss_points.h"

namespace {

void expect_point(const truss_point& p, double x, double y, const char* name) {
  EXPECT_NEAR(p.x, x, 1e-6) << name;
  EXPECT_NEAR(p.y, y, 1e-6) << name;
}

truss_globals standard(double span, double pitch, double heel) {
  truss_globals t;
  t.truss_type = 1;
  t.span = span;
  t.left_pitch = t.right_pitch = pitch;
  t.left_heel_height = t.right_heel_height = heel;
  return t;
}

}  // namespace

TEST(TrussPoints, AFrameIsARectangle) {
  truss_globals t;
  t.truss_type = 6;
  t.span = 6000;
  t.truss_height = 900;
  truss_points points;
  EXPECT_EQ(points.set_up_truss(t), 1);
  expect_point(t.bottom_left, 0, 0, "A");
  expect_point(t.bottom_right, 6000, 0, "B");
  expect_point(t.heel_left, 0, 900, "C");
  expect_point(t.heel_right, 6000, 900, "D");
  expect_point(t.bottom_apex, 3000, 0, "M");
  expect_point(t.plateau_left, 0, 900, "E");
  expect_point(t.top_right_end, 6000, 900, "H");
  EXPECT_EQ(t.extents.x_min, -5);
  EXPECT_EQ(t.extents.y_min, -5);
  EXPECT_EQ(t.extents.x_max, 6005);
  EXPECT_EQ(t.extents.y_max, 905);
}

TEST(TrussPoints, APointedTrussWithOverhangs) {
  truss_globals t = standard(7000, 22.5, 100);
  t.left_overhang = t.right_overhang = 450;
  t.left_drop_off = "150";
  truss_points points;
  ASSERT_EQ(points.set_up_truss(t), 1);
  const double rise = 3500 * std::tan(22.5 * std::numbers::pi / 180);
  expect_point(t.apex, 3500, 100 + rise, "P");
  expect_point(t.plateau_left, 3500, 100 + rise, "E");
  // The overhang is measured level: the top chord end lies 450 out and 450 tan(pitch) down.
  expect_point(t.top_left_end, -450, 100 - 450 * std::tan(22.5 * std::numbers::pi / 180), "G");
  expect_point(t.top_right_end, 7450, 100 - 450 * std::tan(22.5 * std::numbers::pi / 180), "H");
  EXPECT_NEAR(t.extents.x_min, -455, 1e-6);
  EXPECT_NEAR(t.extents.y_min, -155, 1e-6);  // the left drop-off
  EXPECT_NEAR(t.extents.x_max, 7455, 1e-6);  // H.x + 5 beyond the bottom chord
  EXPECT_NEAR(t.extents.y_max, 105 + rise, 1e-6);

  truss_globals flat = standard(6000, 0, 200);
  ASSERT_EQ(points.set_up_truss(flat), 1);
  expect_point(flat.apex, 3000, 200, "P of a zero pitch");
}

TEST(TrussPoints, ATruncatedTrussHasAPlateau) {
  truss_globals t = standard(8000, 20, 100);
  t.truss_type = 2;
  t.truss_height = 800;
  truss_points points;
  ASSERT_EQ(points.set_up_truss(t), 1);
  const double run = 700 / std::tan(20 * std::numbers::pi / 180);
  expect_point(t.plateau_left, run, 800, "E");
  expect_point(t.plateau_right, 8000 - run, 800, "F");

  // A truncation height at the heel: the plateau starts at the left end and the overhang goes.
  truss_globals low = standard(8000, 20, 800);
  low.truss_type = 2;
  low.truss_height = 800;
  low.left_overhang = 300;
  ASSERT_EQ(points.set_up_truss(low), 1);
  EXPECT_EQ(low.left_overhang, 0);
  expect_point(low.top_left_end, low.plateau_left.x, low.plateau_left.y, "G = E");
}

TEST(TrussPoints, ACutBeyondTheBottomApexMovesBothToTheCut) {
  truss_globals t = standard(6000, 25, 100);
  t.left_bottom_pitch = t.right_bottom_pitch = 10;  // a scissor bottom chord
  t.left_truncation = 4000;
  truss_points points;
  ASSERT_EQ(points.set_up_truss(t), 1);
  // After the shift the cut is the origin; the bottom apex moved to it with the chord's end.
  expect_point(t.bottom_left, 0, 0, "A");
  expect_point(t.bottom_apex, 0, 0, "M");
  expect_point(t.bottom_right, 2000, -(2000 * std::tan(10 * std::numbers::pi / 180)), "B");
}
