// The tie-down forces along a wall, against the tributary lengths worked by hand: together the
// tie-downs carry the whole wall, however their positions are given.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/record_error.h"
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

// The wall's dead load, cladding mass and wind uplift, and the HDOWN line's spacing and capacity,
// are numbers by the one rule: "2O" is never a dead load of 2 nor "12OO" a spacing of 12. A damaged
// one is refused naming the wall, the record and the field; the intact records give what they
// gave: 0.9 x (2 + (0.2 + 0.06) x 2.4) - 0.5 = 1.8616 kN/m, and a 1200 spacing that a 2000 N
// tie-down under a 2 N/mm uplift shortens to 1000.
TEST(TieDownForces, ADamagedLoadOrHoldDownNumberIsRefusedNamingIt) {
  const auto load = [](const std::string& group, const std::string& mass, const std::string& spacing) {
    return "SHEET L N2 0 \"" + group + "\" X " + spacing + " X 600 NONE X " + mass + " 0.3 0 EOL";
  };
  const std::string code = "0 2400 2400 2400 0 L 1 E C X X 0 0 1 X X 20 EOL";
  const std::string intact = load("0 0 0 2 0 0.5 0 0 0 0 0", "0.2", "600");
  const std::string hdown = "HDOWN XXXX 2000 1200 1200 1200 1200 1200 100 500 600 EOL";
  EXPECT_NEAR(net_hold_down_load(code, intact, 2400, "AS", "the wall panel L1"), 1.8616, 1e-9);
  EXPECT_DOUBLE_EQ(tie_down_spacing(hdown, code, intact, 2, "the wall panel L1"), 1000);
  const struct {
    std::string load, hdown, said;
  } cases[] = {
      {load("0 0 0 2O 0 0.5", "0.2", "600"), hdown,
       "the wall panel L1: the load group (field 4) of the \"panel load\" record has a field 3 (dead load, \"2O\")"},
      {load("0 0 0 2 0 nan", "0.2", "600"), hdown, "field 5 (wind uplift, \"nan\") that is no number"},
      {load("0 0 0 2 0 0.5", "0,2", "600"), hdown,
       "the \"panel load\" record has a field 11 (external cladding mass, \"0,2\") that is no number"},
      {intact, "HDOWN XXXX 2000 12OO 1200 1200 1200 1200 100 500 600 EOL",
       "the \"HDOWN\" record has a field 3 (spacing, \"12OO\") that is no number"},
      {intact, "HDOWN XXXX 2k 1200 1200 1200 1200 1200 100 500 600 EOL",
       "field 2 (capacity, \"2k\") that is no number"},
      {load("0 0 0 2 0 0.5", "0.2", "6OO"), "HDOWN XXXX 2000 2 2 2 2 2 100 500 600 EOL",
       "the \"panel load\" record has a field 6 (stud spacing, \"6OO\") that is no number"},
  };
  for (const auto& c : cases) {
    std::string said;
    try {
      net_hold_down_load(code, c.load, 2400, "AS", "the wall panel L1");
      tie_down_spacing(c.hdown, code, c.load, 2, "the wall panel L1");
    } catch (const record_error& e) {
      said = e.what();
    }
    EXPECT_NE(said.find(c.said), std::string::npos) << said;
    EXPECT_NE(said.find("the wall panel L1"), std::string::npos) << said;
  }
}
