// The plates of a detailed wall panel: top plate pieces along the top and its steps, the second
// top plate and the plate noggin, and the joint, join and hold-down records.
#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

#include "DetailTestSupport.h"
#include "common/data_records.h"
#include "common/tests/output_records.h"

namespace {

class Plates : public DetailSession {
 protected:
  void SetUp() override {
    DetailSession::SetUp();
    standard_materials();
    shape(6000, 2400, 2400);
    panel.top_outline.clear();  // the plates lay the top outline
    panel.build_setting = setting_line("BUILD_SETTING", {{10, "100"}});
    panel.code_record = "0 2400 2400 2400 0 X X E C X X 0 0 1 X X 20 EOL";
    panel.load_record = "5 L X EOL";
    steps("()", "()", "()");
  }
  void steps(const std::string& starts, const std::string& ends, const std::string& heights,
             const std::string& joints = "()", const std::string& joins = "()") {
    panel.build_record = "B X " + starts + " " + ends + " " + heights + " X X X X " + joints + " " + joins + " EOL";
  }
};

}  // namespace

TEST_F(Plates, AFlatTopWithoutStepsIsOnePiece) {
  panel.add_top_plates();
  EXPECT_EQ(members("T_PLATE"), (std::vector<std::string>{"0 2400 6000 2400"}));
  EXPECT_EQ(panel.top_outline.count(), 1u);
  EXPECT_EQ(marks("r"), (std::vector<std::string>{"-100 2400 2400"}));
  EXPECT_EQ(marks("l"), (std::vector<std::string>{"6100 2400 2400"}));
}

TEST_F(Plates, OneStepSplitsTheTopIntoSlopedStepAndSlopedPieces) {
  steps("(1200)", "(2400)", "(2100)");
  panel.add_top_plates();
  // The step piece reaches a stud depth (10) beyond the step at either end.
  EXPECT_EQ(members("T_PLATE"),
            (std::vector<std::string>{"0 2400 1200 2400", "1190 2100 2410 2100", "2400 2400 6000 2400"}));
  ASSERT_EQ(panel.top_outline.count(), 3u);
  double y = 0;
  EXPECT_EQ(panel.top_line_height_at(y, 1800, 0), 5100);
  EXPECT_EQ(y, 2100);
  EXPECT_EQ(marks("r"), (std::vector<std::string>{"-100 2100 2100", "-100 2400 2400"}));
}

TEST_F(Plates, AStepShorterThanTheShortestPieceIsLeftOut) {
  steps("(1200)", "(1250)", "(2100)");
  panel.add_top_plates();
  EXPECT_EQ(members("T_PLATE"), (std::vector<std::string>{"0 2400 1200 2400", "1250 2400 6000 2400"}));
  EXPECT_EQ(panel.top_outline.count(), 2u);
}

TEST_F(Plates, JointAndJoinRecordsStandOnTheTopLine) {
  steps("()", "()", "()", "(1500 7000)", "(3000)");
  panel.add_top_plates();
  // 7000 lies beyond the top outline: no record.
  EXPECT_EQ(panel.notes, (std::vector<std::string>{"1500 2400 C 0 T", "3000 2400 C 0 J"}));
}

TEST_F(Plates, HoldDownsAreReadFromTheWallEntity) {
  sds_point a = {0, 0, 0}, b = {6000, 0, 0};
  sds_resbuf* line = sds_buildlist(RTDXF0, "LINE", 10, a, 11, b, 0);
  ASSERT_EQ(sds_entmake(line), RTNORM);
  sds_relrb(line);
  sds_entlast(panel.panel_entity);
  set_xdata_text(panel.panel_entity, "panel hdown", "1200.4 3000");
  panel.add_bottom_plate();
  EXPECT_EQ(members("B_PLATE"), (std::vector<std::string>{"0 0 6000 0"}));
  EXPECT_EQ(panel.notes, (std::vector<std::string>{"1200 0 C 0 H", "3000 0 C 0 H"}));
}

TEST_F(Plates, ASecondTopPlateLowersEverythingUnderIt) {
  panel.trace_record = "SYS X 90 90 6000 X X 1001 X X EOL";  // L switched on, second top plate
  panel.add_top_plates();
  // Stud section, depth 41: one member on the top, one a depth above, and the top plate under it.
  EXPECT_EQ(members("T_PLATE"), (std::vector<std::string>{"0 2400 6000 2400", "0 2441 6000 2441", "0 2359 6000 2359"}));
  EXPECT_EQ(get_record_field(panel.members.text_a_at(0), 1), "M-STUD");
  EXPECT_EQ(panel.h1, 2359);
  EXPECT_EQ(panel.h2, 2359);
  EXPECT_EQ(panel.local_outline.p[3][1], 2359);
}

TEST_F(Plates, APlateNogginHangsUnderEachPiece) {
  panel.trace_record = "SYS X 90 90 6000 X X 1002 X X EOL";
  panel.materials[kTopPlate] = material("T_PLATE", 35, 35, 0, 5);
  steps("(1200)", "(2400)", "(2100)");
  panel.add_top_plates();
  // Depth 35 + 5 under both sloped pieces; the step piece gets none.
  EXPECT_EQ(members("N_NOGGIN"), (std::vector<std::string>{"0 2360 1200 2360", "2400 2360 6000 2360"}));
}

TEST_F(Plates, TopPlateEndsAreSetBackAlongASlope) {
  shape(3000, 2400, 2400 + 3000 * 0.176327);  // 10 deg
  panel.top_outline.clear();
  panel.build_setting = setting_line("BUILD_SETTING", {{1, "1"}, {10, "100"}});
  panel.add_top_plates();
  // Style 1 moves the first end by tan 10 x 35 = 6.17 towards the start, the second end stays.
  EXPECT_EQ(members("T_PLATE"), (std::vector<std::string>{"-6.08 2398.93 3000 2928.98"}));
}

// A bolt hole that a stud standing on the bottom plate covers (with 25 mm of room for the nut and
// washer beside the stud's faces) moves to the nearest place clear of the studs: within the
// HDOWN line's edge distance (100) of where the hold-down was set, 20 mm from the frame's ends,
// no nearer another hole than the line's least spacing (600) or than it stood, and no further
// from the holes beside it than the line's greatest spacing (its column 3 for this wall, 1200) or
// than it stood; a hole beside it that would stand further draws after it, clear of the studs and
// within its own reach, and where no place leaves the others as they stand, one that would stand
// too near is pushed on likewise. Where no place within the edge distance will do, the nearest on
// either side within the spacing the tie-downs are checked at (1200, or the capacity over the
// uplift) is taken, out of the doorways (the framer cuts the plate out there), so long as the
// check holds of the holes where they then stand: each frame end within that spacing of a hole.
// A hole that finds no such place refuses the panel, naming it and what the designer can move.
// Studs are drawn up from the base with their width to the left of the line: a line at x covers
// x - 41 to x.
TEST_F(Plates, ABoltHoleUnderAStudMovesToTheNearestClearPlaceOrRefusesThePanel) {
  struct Case {
    const char* name;
    std::vector<double> holes, stud_lines;
    double reach;
    std::vector<std::string> want;  // the hole records, or the refusal as its one entry
    double spacing = 1200;
    bool door = false;  // an 820 door from 185 to 1005, its jambs the studs at 185 and 1046
  };
  // A runner's end beside a door 110 from the corner's inside face (75): the end stud (3 to 44),
  // the stud at the face (75 to 116) and the door's jamb (144 to 185) cover 100 and all of the
  // plate up to the door.
  const std::vector<double> door_end = {44, 116, 185, 1046};
  const Case cases[] = {
      {"clear of the studs: it stays", {3000}, {1021}, 100, {"3000 0 C 0 H"}},
      {"under a stud: the nearer side", {1000}, {1021}, 100, {"955 0 C 0 H"}},
      {"a frame end's pair: past the pair", {50}, {41, 82}, 100, {"107 0 C 0 H"}},
      // 965 would stand 25 from the hole at 940, which stood 60 from it.
      {"kept apart from the next hole", {940, 1000}, {1031}, 100, {"940 0 C 0 H", "1056 0 C 0 H"}},
      // At 965 it would stand 1225 from the hole at 2190, which it draws after it to 2165; that
      // one, 1200 from the next, draws it to 3365.
      {"drawing the next holes after it",
       {2190, 1000, 3390},
       {1031},
       100,
       {"2165 0 C 0 H", "965 0 C 0 H", "3365 0 C 0 H"}},
      // A stud at 2124 to 2165 keeps the hole at 2190 from coming nearer: it goes the other way.
      {"or the other way", {2190, 1000}, {1031, 2165}, 100, {"2190 0 C 0 H", "1056 0 C 0 H"}},
      // A frame end's end stud (3 to 44) and the junction stud beside it (85 to 126) cover 100:
      // the one clear place within reach, 151, stands 561 from the next hole, nearer than the
      // least spacing, so that one is pushed on to 751, clear and within its own reach.
      {"beside an end and a junction stud: the next hole pushed on",
       {100, 712},
       {44, 126},
       100,
       {"151 0 C 0 H", "751 0 C 0 H"}},
      // A stud that stands on a head, not on the plate, covers nothing.
      {"a short stud above an opening", {1000}, {}, 100, {"1000 0 C 0 H"}},
      // Nothing is clear within 100 of it but the doorway: the hole goes past the door's far
      // jamb to 1071, 1071 from the frame's start, and pushes the hole beside the jamb (1105) on
      // to 1671, the least spacing off.
      {"beside a door at a frame end: past the door",
       {100, 1105, 2300},
       door_end,
       100,
       {"1071 0 C 0 H", "1671 0 C 0 H", "2300 0 C 0 H"},
       1200,
       true},
      // With the tie-downs checked at 900 the frame's start would have none within 900.
      {"beside a door, no place within the spacing",
       {100, 1105, 2000},
       door_end,
       100,
       {"the bolt hole 1 at 100 mm along the bottom plate lies under a stud, and no place clear of the studs (25 "
        "mm from their faces) and out of the doorways lies within 100 mm of it, nor within 900 mm, the spacing "
        "the tie-downs are checked at, where the check still holds, 20 mm from the frame's ends and 600 mm from "
        "the other holes: the studs and doorways cover 0 to 1071 mm; a tie-down at 1071 mm, the nearest clear place to "
        "the frame's start, would stand 1071 mm from it, farther than the 900 mm spacing; move the opening 2100x820UD "
        "(185 to 1005 mm) "
        "or the hold-down"},
       900,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    panel.members.clear();
    panel.notes.clear();
    panel.openings.clear();
    panel.build_setting = setting_line("BUILD_SETTING", {{4, "1"}, {10, "100"}});
    if (c.door) add_opening(185, 1005, "X 2100x820UD 2100 2100 EOL");
    panel.load_record = "5 L N2 0 \"0 0 0 0 0 0\" X 0 X 0 NONE X 0 0 0 EOL";  // no loads, no masses
    const std::string g = number(c.spacing);
    panel.hold_down_lines = {
        "HDOWN N3 0 1200 1200 1200 1200 1200 10 500 600 EOL",
        "HDOWN XXXX 0 " + g + " " + g + " " + g + " " + g + " " + g + " " + number(c.reach) + " 500 600 EOL"};
    panel.members.add_member(0, 0, 6000, 0, panel.materials[kBottomPlate], "X");
    for (double x : c.stud_lines) panel.members.add_member(x, 0, x, 2400, panel.materials[kStud], "X");
    if (std::string(c.name) == "a short stud above an opening")
      panel.members.add_member(1021, 2100, 1021, 2400, panel.materials[kStud], "X");
    for (double h : c.holes) panel.notes.push_back(number(h) + " 0 C 0 H");
    panel.notes.push_back("3000 2400 C 0 T");  // a joint record stays as it is
    std::vector<std::string> got;
    try {
      panel.clear_hold_downs_of_studs();
      for (const std::string& n : panel.notes)
        if (get_record_field(n, 4) == "H") got.push_back(n);
      EXPECT_EQ(panel.notes.back(), "3000 2400 C 0 T");
    } catch (const std::exception& e) {
      got = {e.what()};
    }
    EXPECT_EQ(got, c.want);
  }
}

// A 2400 frame with a door 90 mm from its start (820 wide, its jambs 49 to 90 and 910 to 951) and
// common studs at 1159 and 1759: the studs and the doorway cover the plate up to 976, under the
// end hold-down's hole at 100. Moved past the door it would push the holes beside the far jamb
// (1051) and beyond (1651) on the least spacing (600) to 1576 and 2176, and the end one (2300) to
// 2776, past the frame: no hole can go near its place. The row is laid again: the hole at 100
// dropped, the one at 1051 takes the frame's start (1051 from it, within the 1200 spacing), the
// gaps 600 and 649. With the tie-downs checked at 900 no hole clear of the door stands within 900
// of the frame's start: no row exists, and the refusal names the door and the nearest clear
// place, 976 from the frame's start.
TEST_F(Plates, AHoleWithNoPlaceNearItsOwnHasTheRowLaidAgainOrTheRefusalNamesTheOpenings) {
  shape(2400, 2400, 2400);
  panel.top_outline.clear();
  const struct {
    double spacing;
    std::vector<std::string> want;
  } cases[] = {
      {1200, {"1051 0 C 0 H", "1651 0 C 0 H", "2300 0 C 0 H"}},
      {900,
       {"the bolt hole 1 at 100 mm along the bottom plate lies under a stud, and no place clear of the studs (25 mm "
        "from their faces) and out of the doorways lies within 100 mm of it, nor within 900 mm, the spacing the "
        "tie-downs are checked at, where the check still holds, 20 mm from the frame's ends and 600 mm from the "
        "other holes: the studs and doorways cover 0 to 976 mm; a tie-down at 976 mm, the nearest clear place to the "
        "frame's start, would stand 976 mm from it, farther than the 900 mm spacing; move the opening 2100x820UD (90 "
        "to "
        "910 mm) or the "
        "hold-down"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.spacing);
    panel.members.clear();
    panel.notes.clear();
    panel.openings.clear();
    panel.build_setting = setting_line("BUILD_SETTING", {{4, "1"}, {10, "100"}});
    add_opening(90, 910, "X 2100x820UD 2100 2100 EOL");
    panel.load_record = "5 L N2 0 \"0 0 0 0 0 0\" X 0 X 0 NONE X 0 0 0 EOL";  // no loads, no masses
    const std::string g = number(c.spacing);
    panel.hold_down_lines = {"HDOWN XXXX 0 " + g + " " + g + " " + g + " " + g + " " + g + " 100 500 600 EOL"};
    panel.members.add_member(0, 0, 2400, 0, panel.materials[kBottomPlate], "X");
    for (double x : {41.0, 90.0, 951.0, 1200.0, 1800.0, 2400.0})
      panel.members.add_member(x, 0, x, 2400, panel.materials[kStud], "X");
    for (double h : {100.0, 1051.0, 1651.0, 2300.0}) panel.notes.push_back(number(h) + " 0 C 0 H");
    panel.notes.push_back("1200 2400 C 0 T");
    std::vector<std::string> got;
    try {
      panel.clear_hold_downs_of_studs();
      for (const std::string& n : panel.notes)
        if (get_record_field(n, 4) == "H") got.push_back(n);
      EXPECT_EQ(panel.notes.back(), "1200 2400 C 0 T");
    } catch (const std::exception& e) {
      got = {e.what()};
    }
    EXPECT_EQ(got, c.want);
  }
}

// A frame of a wall butting in at 45 degrees at both ends (3646 long, each end cut 75 deep, its
// end studs 75 to 116 and 3530 to 3571) with a door 105 mm from each end stud (820 wide, its
// jambs 139 to 180, 1000 to 1041, 2605 to 2646 and 3466 to 3507) and common studs at 1535 and
// 2070: the studs and the doorways leave the plate clear from 1066 to 1510, 1601 to 2045 and 2136
// to 2580, and the end hold-downs (101 and 3546) have no place near their own. Laid again from
// the frame's start, each hole as far on as it may stand, the row reaches 2400 and leaves the
// frame's end 1246 from it, beyond the 1200 spacing, with the next hole, the least spacing on,
// in the doorway's room: the row is spaced over the whole stretch instead, 1066, 1666 and 2580
// (1066 from the frame's start, 600, 914 and 1066 to its end, each 25 clear of the studs).
TEST_F(Plates, ARowWhoseFarthestPlacesLeaveAnEndOutOfReachIsSpacedOverTheWholeStretch) {
  shape(3646, 2400, 2400);
  panel.top_outline.clear();
  panel.end_cuts[0] = panel.end_cuts[1] = 75;
  panel.build_setting = setting_line("BUILD_SETTING", {{4, "1"}, {10, "100"}});
  add_opening(180, 1000, "X 2100x820UD 2100 2100 EOL");
  add_opening(2646, 3466, "X 2100x820UD 2100 2100 EOL");
  panel.load_record = "5 L N2 0 \"0 0 0 0 0 0\" X 0 X 0 NONE X 0 0 0 EOL";  // no loads, no masses
  panel.hold_down_lines = {"HDOWN XXXX 0 1200 1200 1200 1200 1200 100 500 600 EOL"};
  panel.members.add_member(75, 0, 3571, 0, panel.materials[kBottomPlate], "X");
  for (double x : {116.0, 180.0, 1041.0, 1576.0, 2111.0, 2646.0, 3507.0, 3571.0})
    panel.members.add_member(x, 0, x, 2400, panel.materials[kStud], "X");
  for (double h : {101.0, 1101.0, 1823.0, 2546.0, 3546.0}) panel.notes.push_back(number(h) + " 0 C 0 H");
  panel.clear_hold_downs_of_studs();
  std::vector<std::string> got;
  for (const std::string& n : panel.notes)
    if (get_record_field(n, 4) == "H") got.push_back(n);
  EXPECT_EQ(got, (std::vector<std::string>{"1066 0 C 0 H", "1666 0 C 0 H", "2580 0 C 0 H"}));
}

// Frames of walls butting in at 45 degrees at both ends (each end cut 75 deep) under a sheet roof
// in N3, 6.131 kN/m of uplift on tie-downs of 10 kN, checked at 1200, a door 125 mm from each end
// stud (200 to 1020 from the frame's start and as far from its end):
// - 4494 long, the end hole (4395) with no place near its own: as far apart as they may stand
//   past the hole at 1687 the last would stand at 3408 and the one before at 2287, leaving the
//   last 4494 - (2287 + 3408) / 2 = 1647 of wall, 10.1 kN; laid as near as they may, 2808 and
//   3408: the tie-downs carry 1387, 860.5, 860.5 and 1386 of wall, at most 8.50 kN;
// - 3363 long: the clear plate from 1086 to 2277 takes two holes 600 apart at most, and the frame's
//   3363 of wall, 20.6 kN, is more than two tie-downs carry: no row exists, and the refusal says
//   so with the frame's uplift and what its tie-downs can carry.
TEST_F(Plates, ARowLaidAgainUnderAnUpliftKeepsEveryTieDownWithinItsCapacity) {
  const struct {
    double length;
    std::vector<std::pair<double, double>> blocked, openings;
    std::vector<double> set, others;
    double failing;
    std::optional<std::vector<double>> want;
    const char* refused = nullptr;
  } cases[] = {
      {4494,
       {{50, 141},
        {134, 225},
        {175, 1045},
        {995, 1086},
        {1478, 1569},
        {1960, 2051},
        {2443, 2534},
        {2926, 3017},
        {3408, 3499},
        {3449, 4319},
        {4269, 4360},
        {4353, 4444}},
       {{200, 1020}, {3474, 4294}},
       {101, 1121, 2248, 3375, 4395},
       {1087, 1687, 2287, 3375},
       4395,
       std::vector<double>{1087, 1687, 2808, 3408}},
      {3363,
       {{50, 141},
        {134, 225},
        {175, 1045},
        {995, 1086},
        {1422, 1513},
        {1850, 1941},
        {2277, 2368},
        {2318, 3188},
        {3138, 3229},
        {3222, 3313}},
       {{200, 1020}, {2343, 3163}},
       {101, 1121, 2244, 3264},
       {1121, 2244, 3264},
       101,
       std::nullopt,
       "the bolt hole 1 at 101 mm along the bottom plate lies under a stud, and no place clear of the studs (25 mm "
       "from their faces) and out of the doorways lies within 100 mm of it, nor within 1200 mm, the spacing the "
       "tie-downs are checked at, where the check still holds, 20 mm from the frame's ends and 600 mm from the other "
       "holes: the studs and doorways cover 50 to 1086 mm; the frame's 3363 mm of wall carry 20.62 kN of uplift "
       "(6.13 kN/m), more than the 2 tie-downs its clear plate holds 600 mm apart can carry at their capacity of "
       "10.00 kN each (20.00 kN); move the studs there or the hold-down"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.length);
    shape(c.length, 2400, 2400);
    panel.end_cuts[0] = panel.end_cuts[1] = 75;
    zf_panel_create::tie_down_row check;
    check.spacing = 1200;
    check.capacity = 10000;
    check.uplift = 6.131;
    check.openings = c.openings;
    EXPECT_EQ(panel.relaid_tie_downs(c.others, c.failing, c.set, c.blocked, 600, 1200, check), c.want);
    if (c.refused) {
      EXPECT_EQ(panel.unplaceable_hole(0, c.failing, c.blocked, 100, 600, 1200, check), c.refused);
    }
  }
}

// At an end cut at an angle (31.07 deep at the start, a 45 degree mitre of a 75 wall; 20.1 at the
// end) the plates end square at the shorter face's end, flush with the end stud there, inside the
// frame; a square end keeps its plates to the frame's end, and the bolt holes stay 20 mm in from
// the plates' ends.
TEST_F(Plates, AtAnEndCutAtAnAngleThePlatesEndAtTheShorterFace) {
  panel.end_cuts[0] = 31.07;
  panel.end_cuts[1] = 20.1;
  panel.add_bottom_plate();
  panel.add_top_plates();
  EXPECT_EQ(members("B_PLATE"), (std::vector<std::string>{"31.07 0 5979.9 0"}));
  EXPECT_EQ(members("T_PLATE"), (std::vector<std::string>{"31.07 2400 5979.9 2400"}));
  EXPECT_EQ(number(panel.hold_down_position(0)), "51.07");
  EXPECT_EQ(number(panel.hold_down_position(6000)), "5959.9");
  panel.members.clear();
  panel.end_cuts[1] = 0;
  panel.add_top_plates();
  EXPECT_EQ(members("T_PLATE"), (std::vector<std::string>{"31.07 2400 6000 2400"}));
}
