// Floor load hand-on arithmetic against numbers worked by hand (written beside each case).
#include <gtest/gtest.h>

#include "common/tests/CommonTestSupport.h"
#include "framing/regeneration/floor_load_distribution.h"

using FloorLoads = HostSession;  // numbers are written by the host's formatter

namespace {
// G0 .. G14 with G3 dead 1.0 and G8 wall mass 0.8 (kept as written).
const std::string kWallGroup = "6000 1243 0 1 0 0 0 0 0.8 0 0 0 0 0 0";
// M0 dead 0.5, M1 floor live 1.5, M2 snow 0.2, level 2700, depth 200, width 0.6.
const std::string kMember = "0.5 1.5 0.2 2700 200 0.6";
const std::string kCarried = "2.4 0.6 0 0 0 1.2";
}  // namespace

TEST_F(FloorLoads, WallsStandingOnAPieceAddToItsCarriedLoads) {
  // Group G3 1.5, G4 0.5, G5 0.1, G6 0.2, G7 0.3, G8 0.8, G10 0.4 at h = 0.6:
  // C0 (1.5 + 0.8) 0.6 = 1.38, C1 0.3, C2 0.06, C3 0.12, C4 0.18, C5 0.24.
  const std::string group = "0 0 0 1.5 0.5 0.1 0.2 0.3 0.8 0 0.4 0 0 0 0";
  EXPECT_EQ(add_wall_to_carried_loads("0 0 0 0 0 0", group, 0.6),
            "1.380000 0.300000 0.060000 0.120000 0.180000 0.240000");
  // Each gathering rounds: 1/3 of G3 1 is 0.333333, twice 0.666666 (not 0.666667).
  const std::string third = add_wall_to_carried_loads("0 0 0 0 0 0", "0 0 0 1", 1.0 / 3);
  EXPECT_EQ(add_wall_to_carried_loads(third, "0 0 0 1", 1.0 / 3),
            "0.666666 0.000000 0.000000 0.000000 0.000000 0.000000");
}

TEST_F(FloorLoads, OverlapFractionAlongTheFirstLine) {
  const sds_point p1 = {0, 0, 0}, p2 = {6000, 0, 0};
  struct Case {
    sds_point q1, q2;
    double expected;
  } cases[] = {
      {{3000, 50, 0}, {9000, 50, 0}, 0.5},  // covers 3000 of 6000, 50 off the line (2e-6 short)
      {{4500, 0, 0}, {1500, 0, 0}, 0.5},    // reversed direction
      {{-1000, 0, 0}, {7000, 0, 0}, 1.0},   // longer than the line
      {{7000, 0, 0}, {8000, 0, 0}, 0.0},    // beyond its end
  };
  for (const auto& c : cases) EXPECT_NEAR(overlap_fraction(p1, p2, c.q1, c.q2), c.expected, 1e-5);
}

TEST_F(FloorLoads, JoistPieceCrossingAWallAddsItsShare) {
  // 3000 piece with M0 0.5 across a 6000 wall: G3 0 + 0.5 x 3000 / 6000 = 0.25.
  EXPECT_EQ(
      wall_group_with_member_share("0 0 0 0 0 0 0 0 0 0 0 0 0 0 0", "0.5 0 0 2700 200 0.6", "0 0 0 0 0 0", 3000, 6000),
      "0 0 0 0.250000 0.000000 0.000000 0.000000 0.000000 0 0 0.000000 0 0 0 0 ");
  // With carried loads over 6 m: G3 1 + 2.4/6 + 0.25 = 1.65, G4 0.6/6 = 0.1, G7 0.2 x 0.5 = 0.1,
  // G10 1.2/6 + 1.5 x 0.5 = 0.95; G8 stays as written.
  EXPECT_EQ(wall_group_with_member_share(kWallGroup, kMember, kCarried, 3000, 6000),
            "6000 1243 0 1.650000 0.100000 0.000000 0.000000 0.100000 0.8 0 0.950000 0 0 0 0 ");
}

TEST_F(FloorLoads, PieceAlongAWallSpreadsOverItsOwnLength) {
  // 2000 piece: G3 1 + 2.4/2 + 0.5 = 2.7, G4 0.3, G7 0.2, G10 0.6 + 1.5 = 2.1.
  EXPECT_EQ(wall_group_with_member_loads_along(kWallGroup, kMember, kCarried, 2000),
            "6000 1243 0 2.700000 0.300000 0.000000 0.000000 0.200000 0.8 0 2.100000 0 0 0 0 ");
  // A short group keeps its places: missing values are written as 0.
  EXPECT_EQ(wall_group_with_member_loads_along("1 L", "0.5 0 0", "0 0 0 0 0 0", 1000),
            "1 L 0 0.500000 0.000000 0.000000 0.000000 0.000000 0 0 0.000000 0 0 0 0 ");
}

TEST_F(FloorLoads, OpeningRecordsTakeTheSameLoads) {
  // 1200 opening, 3000 piece (share 2.5): O0 1 + 2.4/1.2 + 0.5 x 2.5 = 4.25, O1 0.5,
  // O4 0.2 x 2.5 = 0.5, O5 1.2/1.2 + 1.5 x 2.5 = 4.75; the kind ends the record.
  EXPECT_EQ(opening_record_with_member_share("1 0 0 0 0 0 L", kMember, kCarried, 3000, 1200),
            "4.250000 0.500000 0.000000 0.000000 0.500000 4.750000 L");
  // Along, 2000 piece: O0 1.2 + 0.5 = 1.7, O1 0.3, O4 0.2, O5 0.6 + 1.5 = 2.1.
  EXPECT_EQ(opening_record_with_member_loads_along("0 0 0 0 0 0 S", kMember, kCarried, 2000),
            "1.700000 0.300000 0.000000 0.000000 0.200000 2.100000 S");
}

TEST_F(FloorLoads, ZeroLengthPiecesOrTargetsHandNothingOn) {
  // Dividing by a zero length would write inf into the records.
  EXPECT_EQ(wall_group_with_member_loads_along(kWallGroup, kMember, kCarried, 0), kWallGroup);
  EXPECT_EQ(wall_group_with_member_share(kWallGroup, kMember, kCarried, 3000, 0), kWallGroup);
  EXPECT_EQ(opening_record_with_member_loads_along("1 0 0 0 0 0 L", kMember, kCarried, 0), "1 0 0 0 0 0 L");
  EXPECT_EQ(opening_record_with_member_share("1 0 0 0 0 0 L", kMember, kCarried, 0, 1200), "1 0 0 0 0 0 L");
}

TEST(FloorPieceOrder, LevelsFromTheTopDownAndThinnedLevelsKeepTheirLoads) {
  // Kept levels 2700 and 5400 (2701.5 was thinned into 2700): the 5400 pieces 1 and 3 first, then
  // the 2700 pieces 0, 2 and the thinned piece 4; a piece below every floor level hands nothing on.
  EXPECT_EQ(floor_pieces_top_down({2700, 5400, 2700, 5400, 2701.5, 100}, {2700, 5400}),
            (std::vector<std::size_t>{1, 3, 0, 2, 4}));
  EXPECT_TRUE(floor_pieces_top_down({2700}, {}).empty());
}
