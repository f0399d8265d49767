// The tie-down forces along a wall, against the tributary lengths worked by hand: together the
// tie-downs carry the whole wall, however their positions are given.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framing/engineering/wall_uplift.h"

TEST(TieDownForces, EachCarriesHalfwayToItsNeighboursAndTogetherTheWholeWall) {
  struct row {
    std::vector<double> positions;
    double length;
    std::vector<double> forces;  // under 1 N/mm
  };
  const row rows[] = {
      {{100, 900}, 1000, {500, 500}},
      {{900, 100, 500}, 1000, {300, 300, 400}},
      // Two tie-downs at one place (no least spacing) share the stretch they stand in.
      {{200, 200}, 1000, {200, 800}},
      {{600, 100, 600}, 1000, {250, 350, 400}},
      // A tie-down past the wall's end carries up to itself.
      {{1100}, 1000, {1100}},
  };
  for (const row& r : rows) {
    const std::vector<double> f = tie_down_forces(r.positions, r.length, 1.0);
    ASSERT_EQ(f.size(), r.forces.size());
    for (std::size_t i = 0; i < f.size(); ++i) EXPECT_DOUBLE_EQ(f[i], r.forces[i]) << i;
  }
  EXPECT_EQ(tie_down_forces({200, 200}, 1000, 0), (std::vector<double>{0, 0}));
  // Along a frame that runs 45 past the wall's start and 3090 long, positions from the wall's
  // start: the end ones reach the frame's ends, 1522.5 + 45 and 3045 - 1522.5.
  EXPECT_EQ(frame_tie_down_forces({100, 2945}, -45, 3090, 2), (std::vector<double>{3135, 3045}));
}

// The T plan's girder end: Wu 13.13 kN against G 8.74 leaves 13.13 - 0.9 x 8.74 = 5.264 kN of
// uplift (13.13 x 1.4 - 8.74 = 9.642 kN where the wind is unfactored); a common held down by its
// dead load pulls on nothing.
TEST(TieDownForces, TrussesPullTheWallUpWhereTheyStand) {
  const std::vector<panel_truss_point> points = {{{1121, 8.74, 2.0, 13.13, 0, 0}, "GI1"},
                                                 {{500, 3.0, 0.5, 1.0, 0, 0}, "T1"}};
  const std::vector<truss_uplift> as = truss_uplifts(points, "AS/NZS 4600:2005");
  ASSERT_EQ(as.size(), 1u);
  EXPECT_DOUBLE_EQ(as[0].at, 1121);
  EXPECT_NEAR(as[0].force, 5264.0, 1e-6);
  const std::vector<truss_uplift> bs = truss_uplifts(points, "BS 5950");
  ASSERT_EQ(bs.size(), 1u);
  EXPECT_NEAR(bs[0].force, 9642.0, 1e-6);
}

// A frame 3000 long from the wall's start under 0.5 N/mm of net uplift (750 N on each half of it
// for two end tie-downs; 1500 on a lone one). The truss's uplift reaches the tie-downs either side by the lever rule,
// the whole to the end one beyond the last, and each carries at least that: between them they carry every truss on the
// frame.
TEST(TieDownForces, EachCarriesTheTrussesOverTheLengthItHolds) {
  const struct {
    const char* what;
    std::vector<double> positions;
    std::vector<truss_uplift> trusses;
    std::vector<double> forces;
  } cases[] = {
      {"none", {100, 2900}, {}, {750, 750}},
      {"one side of a girder only", {1000}, {{1121, 5264}}, {5264}},
      {"a hold-down each side", {1000, 1242, 2900}, {{1121, 5264}}, {2632, 2632, 464.5}},
      {"lever rule", {100, 2900}, {{800, 2800}}, {2100, 750}},
      {"a corner truss on the end tie-down", {100, 2900}, {{100, 2070}, {3000, 2070}}, {2070, 2070}},
      {"another frame's truss", {100, 2900}, {{3500, 9000}}, {750, 750}},
      // The gable truss at the corner, on the wall's centre line past the frame that stops at
      // the face of the end wall running through: its whole uplift on the corner tie-down.
      {"a corner truss past the frame's start", {175, 2900}, {{-37.5, 7740}}, {7740, 731.25}},
      {"a corner truss past the frame's end", {100, 2900}, {{3037.5, 7740}}, {750, 7740}},
  };
  for (const auto& c : cases) {
    const std::vector<double> f = frame_tie_down_forces(c.positions, 0, 3000, 0.5, c.trusses);
    ASSERT_EQ(f.size(), c.forces.size()) << c.what;
    for (std::size_t k = 0; k < f.size(); ++k) EXPECT_NEAR(f[k], c.forces[k], 1e-6) << c.what << k;
  }
  // Held down along its length, the frame's tie-downs still carry the trusses that pull on it.
  EXPECT_EQ(frame_tie_down_forces({100, 2900}, 0, 3000, 0, {{800, 2800}}), (std::vector<double>{2100, 700}));
}
