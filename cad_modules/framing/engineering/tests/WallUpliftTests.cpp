// The tie-down forces along a wall, against the tributary lengths worked by hand: together the
// tie-downs carry the whole wall, however their positions are given.
#include <gtest/gtest.h>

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
