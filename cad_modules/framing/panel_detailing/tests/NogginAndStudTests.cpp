// Noggin rows in their two styles, the studs taken from the stud entities of a wall, and the
// special noggin rows beside a special noggin block.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "DetailTestSupport.h"
#include "common/data_records.h"
#include "common/record_error.h"
#include "common/tests/output_records.h"

namespace {

class Noggins : public DetailSession {
 protected:
  void SetUp() override {
    DetailSession::SetUp();
    standard_materials();
    shape(3000, 2400, 2400);
  }
  void style(const std::string& kind, const std::string& least = "0", const std::string& stagger = "0") {
    panel.noggin_setting = setting_line("NOGGIN_SETTING", {{3, kind}, {10, stagger}, {11, least}});
  }
};

}  // namespace

TEST_F(Noggins, RowsRunTheFullLengthLessTheEndAllowances) {
  style("1");
  panel.add_noggins("600 1200");
  // Allowance: stud width 41 less stud depth 10.
  EXPECT_EQ(members("N_NOGGIN"), (std::vector<std::string>{"31 600 2969 600", "31 1200 2969 1200"}));
  ASSERT_EQ(panel.noggin_lines.count(), 2u);
  sds_point a, b;
  panel.noggin_lines.get_segment(0, a, b);
  EXPECT_EQ(number(a[0]) + " " + number(b[0]), "2969 31");  // from the right end to the left
  EXPECT_EQ(marks("r"), (std::vector<std::string>{"-100 600 600", "-100 1200 1200"}));
}

TEST_F(Noggins, ARowThroughAnOpeningsClearedZoneIsSplit) {
  style("3");  // allowance: the noggin's own depth, 10
  // Head 2100, 1200 high: cleared from 787.5 (sill 900 less 1.25 x 90) to 2212.5.
  add_opening(1000, 1900, opening_record(2100, 1200));
  panel.add_noggins("600 1200");
  EXPECT_EQ(members("N_NOGGIN"),
            (std::vector<std::string>{"10 600 2990 600", "10 1200 990 1200", "1910 1200 2990 1200"}));
}

// At an end cut at an angle a row ends where the plates do, at the end stud's outer face (31.07 in
// at a 45 degree mitre, 20.1 at the other end): none lies beyond the end stud, and a door whose
// jamb is the end stud (its edge at 72.07) leaves no piece over the end stud alone.
TEST_F(Noggins, AtAnEndCutAtAnAngleARowEndsAtTheEndStud) {
  style("3");  // allowance 10
  panel.end_cuts[0] = 31.07;
  panel.end_cuts[1] = 20.1;
  panel.add_noggins("1200");
  EXPECT_EQ(members("N_NOGGIN"), (std::vector<std::string>{"41.07 1200 2969.9 1200"}));
  panel.members.clear();
  add_stud(31.07, 72.07, "E");
  add_stud(2938.9, 2979.9, "E");
  add_opening(72.07, 892.07, opening_record(2100, 2100));
  panel.add_noggins("1200");
  EXPECT_EQ(members("N_NOGGIN"), (std::vector<std::string>{"902.07 1200 2969.9 1200"}));
}

// A noggin stands on its row's line, its depth (41) above it, and all of it keeps out of an
// opening's cleared zone: a row whose noggin would reach up into the zone under a sill is split
// as one through the zone is, so the noggin does not run into the sill.
TEST_F(Noggins, ANogginReachingUpIntoTheZoneUnderASillIsSplitToo) {
  style("3");
  // Head 2100, 1200 high: sill 900, 90 deep, cleared from 787.5 to 2212.5.
  add_opening(1000, 1900, opening_record(2100, 1200));
  struct Case {
    double row;
    bool split;
  } cases[] = {{746, false}, {747, true}, {787, true}, {2212, true}, {2213, false}};
  for (const Case& c : cases) {
    panel.members.clear();
    panel.add_noggins(number(c.row));
    const std::string y = number(c.row);
    const std::vector<std::string> want =
        c.split ? std::vector<std::string>{"10 " + y + " 990 " + y, "1910 " + y + " 2990 " + y}
                : std::vector<std::string>{"10 " + y + " 2990 " + y};
    EXPECT_EQ(members("N_NOGGIN"), want) << c.row;
  }
}

TEST_F(Noggins, ShortSpansAndUnknownStylesGiveNoNoggin) {
  add_opening(80, 2920, opening_record(2100, 1200));  // leaves 80 at either end at 1200
  struct Case {
    const char* style;
    const char* least;
    const char* heights;
    std::size_t noggins;
  } cases[] = {
      {"1", "2", "1200", 0},        // two stud widths: 82
      {"1", "1", "1200", 2},        // one stud width: 41
      {"4", "0", "600", 0},         // no such style
      {"1", "0", "6", 0},           // a heights text of one character
      {"1", "0", "600 0 1200", 1},  // a row of 0 ends the rows
  };
  for (const Case& c : cases) {
    panel.members.clear();
    style(c.style, c.least);
    panel.add_noggins(c.heights);
    EXPECT_EQ(members("N_NOGGIN").size(), c.noggins) << c.style << " " << c.least << " " << c.heights;
  }
}

// A door 82 to 92 from a frame end has its jamb beside the end stud, 0 to 10 apart: the two stand
// side by side. From 93 to 102 the bay between them (11 to 20) is narrower than half a stud: the
// notches over both studs leave the piece no web for its fixing (none at all up to 100, where the
// roll-former cuts it into two flanges). Neither gets a piece; a bay of 21 (a door 103 from the
// end) and one of 28 (110) do. At the frame's start and at its end alike.
TEST_F(Noggins, NoPieceWhereTheBayLeavesNoWebForItsFixing) {
  style("3");  // allowance 10
  for (const bool at_start : {true, false}) {
    for (const double gap : {82.0, 90.0, 92.0, 93.0, 95.0, 100.0, 102.0, 103.0, 110.0}) {
      panel.members.clear();
      panel.studs.clear();
      panel.stud_positions.clear();
      panel.openings.clear();
      add_stud(0, 41, "E");
      add_stud(2959, 3000, "E");
      if (at_start) {
        add_stud(gap - 41, gap, "J");
        add_opening(gap, gap + 820, opening_record(2100, 2100));
      } else {
        add_stud(3000 - gap, 3041 - gap, "J");
        add_opening(2180 - gap, 3000 - gap, opening_record(2100, 2100));
      }
      panel.add_noggins("1200");
      const std::string near =
                            at_start ? "10 1200 " + number(gap - 10) + " 1200" : number(3010 - gap) + " 1200 2990 1200",
                        far = at_start ? number(gap + 830) + " 1200 2990 1200"
                                       : "10 1200 " + number(2170 - gap) + " 1200";
      std::vector<std::string> want = {far};
      if (gap >= 103) want.insert(at_start ? want.begin() : want.end(), near);
      EXPECT_EQ(members("N_NOGGIN"), want) << gap << (at_start ? " at the start" : " at the end");
    }
  }
  // Staggered: no noggin between studs 10 or 20 apart, one between studs 21 apart.
  style("2", "0", "50");
  for (const double gap : {10.0, 11.0, 20.0, 21.0}) {
    panel.members.clear();
    panel.studs.clear();
    panel.stud_positions.clear();
    panel.openings.clear();
    add_stud(0, 41, "E");
    add_stud(41 + gap, 82 + gap, "J");
    add_stud(600, 641);
    panel.add_noggins("1200");
    std::vector<std::string> want = {number(70 + gap) + " 1250 610 1250"};
    if (gap > 20.5) want.insert(want.begin(), "29 1150 " + number(51 + gap) + " 1150");
    EXPECT_EQ(members("N_NOGGIN"), want) << gap;
  }
}

TEST_F(Noggins, StaggeredNogginsStepUpAndDownFromGapToGap) {
  style("2", "0", "50");
  for (double x : {0.0, 600.0, 1200.0, 1800.0}) add_stud(x, x + 41);
  panel.add_noggins("1200");
  // From the left stud's face into its channel (solid noggin depth 12) to the right stud's lip (10).
  EXPECT_EQ(members("N_NOGGIN"),
            (std::vector<std::string>{"29 1150 610 1150", "629 1250 1210 1250", "1229 1150 1810 1150"}));
  EXPECT_EQ(marks("r").size(), 2u);  // middles left of half the length are marked on the left
  EXPECT_EQ(marks("l"), std::vector<std::string>{"3100 1150 1150"});
}

TEST_F(Noggins, StaggeredNogginsKeepOutOfOpenings) {
  style("2", "0", "50");
  for (double x : {0.0, 600.0, 1200.0}) add_stud(x, x + 41);
  add_opening(200, 700, opening_record(2100, 1200));
  panel.add_noggins("1200");
  // The first gap's middle (319.5, 1150) lies in the opening's cleared zone.
  EXPECT_EQ(members("N_NOGGIN"), (std::vector<std::string>{"629 1250 1210 1250"}));
}

namespace {

class Studs : public DetailSession {
 protected:
  void SetUp() override {
    DetailSession::SetUp();
    standard_materials();
    shape(3000, 2400, 2400);
    // The wall's trace: the start end across (0, 0)-(0, 90), the base along y = 0.
    const double corners[4][2] = {{0, 0}, {0, 90}, {3000, 0}, {3000, 90}};
    for (int i = 0; i < 4; ++i) {
      panel.frame_outline.p[i][0] = corners[i][0];
      panel.frame_outline.p[i][1] = corners[i][1];
    }
    panel.u = 1;
    panel.load_record = "5 L X 0 \"0\" X 0 X 0 NONE X 0 0 0 EOL";  // no spacing laid: 600
  }
  void TearDown() override {
    if (have_selection_) sds_ssfree(panel.selection);
    DetailSession::TearDown();
  }
  void stud_entity(double x1, double x2, const std::string& record) {
    sds_point p = {x1, 10, 0}, q = {x2, 10, 0};
    sds_resbuf* l = sds_buildlist(RTDXF0, "LWPOLYLINE", 90, 2, 10, p, 10, q, 0);
    ASSERT_EQ(sds_entmake(l), RTNORM);
    sds_relrb(l);
    sds_name last;
    sds_entlast(last);
    set_xdata_text(last, "panel stud", record);
  }
  // A stud as the stud update draws it in plan: the C outline of lip end, flange end, the web's
  // two corners on the wall's faces, flange end and lip end. The web stands at x; a negative x
  // opens the stud backward, towards the panel's start.
  void c_stud(double x, const std::string& record) {
    const double web = std::abs(x), flange = std::signbit(x) ? web - 41 : web + 41;
    const double outline[6][2] = {{flange, 10}, {flange, 0}, {web, 0}, {web, 90}, {flange, 90}, {flange, 80}};
    stud_outline(outline, record);
  }
  // A stud drawn as the six-point outline given.
  void stud_outline(const double (&outline)[6][2], const std::string& record) {
    sds_point v[6];
    for (int i = 0; i < 6; ++i) v[i][0] = outline[i][0], v[i][1] = outline[i][1], v[i][2] = 0;
    sds_resbuf* l =
        sds_buildlist(RTDXF0, "LWPOLYLINE", 90, 6, 10, v[0], 10, v[1], 10, v[2], 10, v[3], 10, v[4], 10, v[5], 0);
    ASSERT_EQ(sds_entmake(l), RTNORM);
    sds_relrb(l);
    sds_name last;
    sds_entlast(last);
    set_xdata_text(last, "panel stud", record);
  }
  void noggin_block(double x, const std::string& snx) {
    sds_point at = {x, 0, 0};
    sds_resbuf* l = sds_buildlist(RTDXF0, "TEXT", 10, at, 40, 50.0, 1, "SN", 50, 1.5707963, 0);
    ASSERT_EQ(sds_entmake(l), RTNORM);
    sds_relrb(l);
    sds_name last;
    sds_entlast(last);
    set_xdata_text(last, "panel snx", snx);
  }
  void select_all() {
    ASSERT_EQ(sds_ssget("X", nullptr, nullptr, nullptr, panel.selection), RTNORM);
    have_selection_ = true;
    sds_sslength(panel.selection, &panel.selection_length);
  }
  bool have_selection_ = false;
};

}  // namespace

TEST_F(Studs, StudEntitiesBecomeStudsStandingOnTheBottomPlate) {
  add_opening(1000, 1900, opening_record(2100, 1200));
  stud_entity(600, 641, stud_record("X", "STUD"));
  stud_entity(5000, 5041, stud_record("X"));  // outside the wall: ignored
  stud_entity(1400, 1441, stud_record("X"));  // inside the opening: listed, no member
  select_all();
  panel.add_studs();
  EXPECT_EQ(panel.studs.count(), 2u);
  EXPECT_EQ(panel.stud_positions.count(), 2u);
  // From under the top plate (2400 less 35) down to the top of the bottom plate (35).
  EXPECT_EQ(members("STUD"), (std::vector<std::string>{"600 2365 600 35"}));
  EXPECT_EQ(member_texts("STUD")[0], "STUD" + stud_record("X", "STUD") + " L");
  EXPECT_EQ(marks("r"), (std::vector<std::string>{"600 -200 600"}));
}

TEST_F(Studs, EndStudsStandAtTheFrameEndsTheEndClearancesLeave) {
  // The wall runs 0 to 3000; end clearances of 50 leave the frame 50 to 2950 (2900 long). The stud
  // update set the end studs flush with the wall's ends, in the clearances, and a stud 10 off the
  // face of the corner wall at the start (85 to 126 along the wall).
  shape(2900, 2400, 2400);
  panel.b0 = panel.b1 = 50;
  const double corners[4][2] = {{50, 0}, {50, 90}, {2950, 0}, {2950, 90}};
  for (int i = 0; i < 4; ++i) {
    panel.frame_outline.p[i][0] = corners[i][0];
    panel.frame_outline.p[i][1] = corners[i][1];
  }
  c_stud(0, stud_record("X", "E"));
  c_stud(-3000, stud_record("X", "E"));
  c_stud(85, stud_record("X", "P"));
  c_stud(1500, stud_record("X", "C"));
  // The end stud of a wall in line with this one, beyond its end: not this frame's.
  c_stud(3100, stud_record("OTHER", "E"));
  // The corner wall's own end stud stands in the corner, its web along this wall's inner face.
  const double turned[6][2] = {{79, 49}, {90, 49}, {90, 90}, {0, 90}, {0, 49}, {11, 49}};
  stud_outline(turned, stud_record("X", "E"));
  select_all();
  panel.add_studs();
  // End studs over 0-41 and 2859-2900, opening into the frame; the stud beside the corner wall
  // (35-76 in the frame) moved clear of the end stud to 41-82; the corner wall's stud left out.
  EXPECT_EQ(members("E"), (std::vector<std::string>{"0 2365 0 35", "2900 35 2900 2365"}));
  for (const std::string& text : member_texts("E")) EXPECT_EQ(text.find("OTHER"), std::string::npos) << text;
  EXPECT_EQ(members("P"), std::vector<std::string>{"41 2365 41 35"});
  EXPECT_EQ(members("C"), std::vector<std::string>{"1450 2365 1450 35"});
  EXPECT_EQ(panel.studs.count(), 4u);
}

// A wall butting into the frame's side at 1000-1090 (a T) ends the lining at both its faces. The
// common stud the stud update set 20 off the far face moves onto it only where that leaves no bay
// wider than the 600 the studs are laid at (field 6 of the load record), not the wall's nominal
// 900: one bay over, it keeps its place and a stud is added beside it (1069-1110), its flange
// reaching 20 past the face.
TEST_F(Studs, AStudMovedOntoALiningEdgeLeavesNoBayWiderThanTheLaidSpacing) {
  auto trace = [](const double(&c)[4][2], sds_name out) {
    sds_point p[4];
    for (int i = 0; i < 4; ++i) p[i][0] = c[i][0], p[i][1] = c[i][1], p[i][2] = 0;
    sds_resbuf* l = sds_buildlist(RTDXF0, "TRACE", 8, "walls", 10, p[0], 11, p[1], 12, p[2], 13, p[3], 0);
    ASSERT_EQ(sds_entmake(l), RTNORM);
    sds_relrb(l);
    sds_entlast(out);
    set_xdata_text(out, "panel trace", "Frame X 90 90 7500 0 1 0 1 1 1 10 None 100 100 EOL");
  };
  panel.load_record = "Sheet L N2 0 \"0 0 23\" 0 600 0 900 None 1 0.11 0.22 0 EOL";
  for (const double bay : {599.0, 600.0, 601.0, 620.0}) {
    each_entity(nullptr, [](const sds_name e) { sds_entdel(e); });
    if (have_selection_) sds_ssfree(panel.selection), have_selection_ = false;
    panel.members.clear();
    panel.studs.clear();
    panel.stud_positions.clear();
    trace({{0, 0}, {0, 90}, {3000, 0}, {3000, 90}}, panel.panel_entity);
    sds_name butting;
    trace({{1090, 90}, {1000, 90}, {1090, 2000}, {1000, 2000}}, butting);
    c_stud(0, stud_record("X", "E"));
    c_stud(-3000, stud_record("X", "E"));
    c_stud(959, stud_record("X", "C"));  // takes the near face's edge already
    c_stud(1110, stud_record("X", "C"));
    // The next stud, its centre `bay` from where the stud stands once moved (1110.5).
    c_stud(1090 + bay, stud_record("X", "C"));
    select_all();
    panel.add_studs();
    std::vector<std::string> want = {"959 2365 959 35", "1090 2365 1090 35",
                                     number(1090 + bay) + " 2365 " + number(1090 + bay) + " 35"};
    if (bay > 600) want = {"959 2365 959 35", "1069 2365 1069 35", "1110 2365 1110 35", want[2]};
    std::vector<std::string> got = members("C");
    std::sort(got.begin(), got.end(),
              [](const std::string& a, const std::string& b) { return std::stod(a) < std::stod(b); });
    EXPECT_EQ(got, want) << bay;
  }
}

TEST_F(Studs, BoltHolesStandAtTheHoldDownsLessTheStartClearanceAndClearOfTheFrameEnds) {
  shape(2900, 2400, 2400);
  panel.b0 = 50;
  struct Case {
    double along_wall, in_frame;
  } cases[] = {{100, 50}, {1500, 1450}, {2900, 2850}, {60, 20}, {0, 20}, {2950, 2880}, {3000, 2880}};
  for (const Case& c : cases) EXPECT_EQ(panel.hold_down_position(c.along_wall), c.in_frame) << c.along_wall;
  shape(30, 2400, 2400);  // no room for 20 at both ends: the middle
  EXPECT_EQ(panel.hold_down_position(60), 15);
}

TEST_F(Studs, SpecialNogginsSpanTheStudsBesideTheBlock) {
  add_stud(1200, 1241);  // left of the block, opens to the right: solid noggin set-back 12
  add_stud(1801, 1842);  // right of it, opens to the right: stud set-back 10
  panel.materials[kSolidNoggin] = "S_NOGGIN 64 41 12 0 X X X X X X (0 0 0 0 0) X X X EOL";
  noggin_block(1500, "SN1 X X W X \"600 1200\" EOL");
  select_all();
  panel.add_special_noggins();
  EXPECT_EQ(members("S_NOGGIN"), (std::vector<std::string>{"1229 600 1811 600", "1229 1200 1811 1200"}));
  EXPECT_EQ(marks("l"), (std::vector<std::string>{"3100 600 600", "3100 1200 1200"}));
  EXPECT_TRUE(panel.notes.empty());  // weak orientation: no connection record
}

// A special noggin's record cut before its heights, or holding a height that is no number, is
// refused naming the frame and the record: never a block that adds no rows without a word.
TEST_F(Studs, ADamagedSpecialNogginRecordIsRefused) {
  const struct {
    const char* snx;
    const char* said;
  } cases[] = {
      {"SN1 X X W X", "the \"panel snx\" record is cut short: its field 5 (heights) is missing"},
      {"SN1 X X W X \"6OO 1200\" EOL",
       "the heights (field 5) of the \"panel snx\" record has a field 0 (height, \"6OO\")"},
      {"SN1 X X W X \"600 1,2\" EOL",
       "the heights (field 5) of the \"panel snx\" record has a field 1 (height, \"1,2\")"},
      {"SN1 X X W X \"nan\" EOL", "the heights (field 5) of the \"panel snx\" record has a field 0 (height, \"nan\")"},
  };
  for (const auto& c : cases) {
    each_entity(nullptr, [](const sds_name e) { sds_entdel(e); });
    if (have_selection_) sds_ssfree(panel.selection), have_selection_ = false;
    panel.members.clear();
    panel.studs.clear();
    panel.stud_positions.clear();
    add_stud(1200, 1241);
    add_stud(1801, 1842);
    panel.materials[kSolidNoggin] = "S_NOGGIN 64 41 12 0 X X X X X X (0 0 0 0 0) X X X EOL";
    noggin_block(1500, c.snx);
    select_all();
    std::string said;
    try {
      panel.add_special_noggins();
    } catch (const record_error& e) {
      said = e.what();
    }
    EXPECT_NE(said.find(c.said), std::string::npos) << c.snx << " said: " << said;
  }
}

TEST_F(Studs, StrongSpecialNogginsTurnTheirSectionAndAddRecords) {
  add_stud(1200, 1241);
  add_stud(1801, 1842);
  panel.materials[kSolidNoggin] = "S_NOGGIN 64 41 12 0 X X X X X X (0 0 0 0 0) X X X EOL";
  noggin_block(1500, "SN1 X X S X \"600 1200\" EOL");
  select_all();
  panel.add_special_noggins();
  ASSERT_EQ(member_texts("S_NOGGIN").size(), 2u);
  EXPECT_EQ(get_record_field(member_texts("S_NOGGIN")[0], 2), "64");
  // Middle 1520, the height less half the turned section (64 / 2).
  EXPECT_EQ(panel.notes, (std::vector<std::string>{"1520 568 M 0 \"Far Side\"", "1520 1168 M 0 \"Far Side\""}));
}

TEST_F(Studs, AWallInStepOrderCutsItsStudsAndRowsAtTheWindow) {
  // The steps in the order the panel creation runs them, each reading what the earlier ones left.
  panel.top_outline.clear();
  panel.build_record = "B X () () () X X X X () () EOL";
  panel.code_record = "0 2400 2400 2400 0 X X E C X X 0 0 1 X X 20 EOL";
  panel.build_setting = setting_line("BUILD_SETTING", {});
  panel.noggin_setting = setting_line("NOGGIN_SETTING", {{3, "1"}, {11, "0"}});
  add_opening(1000, 1900, opening_record(2100, 1200));
  for (double x : {0.0, 600.0, 950.0, 1200.0, 1909.0, 2959.0}) stud_entity(x, x + 41, stud_record("X"));
  select_all();
  panel.add_bottom_plate();
  panel.add_top_plates();
  panel.add_studs();
  panel.add_opening_members();
  panel.add_noggins("1200");
  EXPECT_EQ(members("STUD"), (std::vector<std::string>{"0 2365 0 35", "600 2365 600 35", "950 2365 950 35",
                                                       "1909 2365 1909 35", "2959 2365 2959 35"}));
  EXPECT_EQ(members("US1"), std::vector<std::string>{"1200 2365 1200 2135"});
  EXPECT_EQ(members("LS1"), std::vector<std::string>{"1200 865 1200 35"});
  EXPECT_EQ(members("HEAD"), std::vector<std::string>{"981 2100 1919 2100"});
  EXPECT_EQ(members("N_NOGGIN"), (std::vector<std::string>{"31 1200 969 1200", "1931 1200 2969 1200"}));
  std::string gaps;
  for (double x : panel.spans) gaps += number(x) + " ";
  EXPECT_EQ(gaps, "0 991 1909 3000 ");  // stud positions come from the drawing: compared rounded
}

TEST_F(Studs, NoTwoStudsStandInOnePlaceBesideAWindowOrADoor) {
  // The jambs open away from their openings, as the stud update places them; the wall system
  // asks for welded short studs at the jamb faces.
  panel.top_outline.clear();
  panel.build_record = "B X () () () X X X X () () EOL";
  panel.code_record = "0 2400 2400 2400 0 X X E C X X 0 0 1 X X 20 EOL";
  panel.build_setting = setting_line("BUILD_SETTING", {{11, "1"}});
  panel.noggin_setting = setting_line("NOGGIN_SETTING", {{3, "1"}, {11, "0"}});
  add_opening(1000, 1900, opening_record(2100, 1200));  // a window, sill at 900
  add_opening(2200, 2800, opening_record(2100, 2100));  // a door
  for (double x : {0.0, -1000.0, 1400.0, 1900.0, -2200.0, 2800.0, -3000.0}) c_stud(x, stud_record("X"));
  select_all();
  panel.add_bottom_plate();
  panel.add_top_plates();
  panel.add_studs();
  panel.add_opening_members();
  // A stud member drawn downwards lies to the right of its line, one drawn upwards to the left.
  struct TFootprint {
    double left, right, low, high;
  };
  std::vector<TFootprint> studs;
  for (const char* prefix : {"STUD", "US", "LS"}) {
    for (std::size_t i = 0; i < panel.members.count(); ++i) {
      sds_point a, b;
      std::string text;
      panel.members.get_member(i, a, b, text);
      if (text.rfind(prefix, 0) != 0) continue;
      const double left = a[1] > b[1] ? a[0] : a[0] - 41;
      studs.push_back({left, left + 41, std::min(a[1], b[1]), std::max(a[1], b[1])});
    }
  }
  std::vector<std::string> full;
  for (const TFootprint& s : studs)
    if (s.high - s.low > 2000) full.push_back(number(s.left) + "-" + number(s.right));
  EXPECT_EQ(full, (std::vector<std::string>{"0-41", "959-1000", "1900-1941", "2159-2200", "2800-2841", "2959-3000"}));
  // Above the window: its common stud and one at each jamb face; below its sill the same; above
  // the door one at each jamb face.
  EXPECT_EQ(studs.size(), full.size() + 3 + 3 + 2);
  for (std::size_t i = 0; i < studs.size(); ++i)
    for (std::size_t k = i + 1; k < studs.size(); ++k) {
      const TFootprint &s = studs[i], &t = studs[k];
      EXPECT_FALSE(s.left < t.right - 0.5 && t.left < s.right - 0.5 && s.low < t.high && t.low < s.high)
          << number(s.left) << "-" << number(s.right) << " and " << number(t.left) << "-" << number(t.right);
    }
}
