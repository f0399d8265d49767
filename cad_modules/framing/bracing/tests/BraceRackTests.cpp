// Racking resistance of braces: the rules' arithmetic worked by hand, and the run over braces
// and panels drawn in the host.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "BraceTestSupport.h"
#include "common/data_records.h"
#include "common/record_error.h"
#include "common/tests/output_records.h"
#include "common/text/text_functions.h"
#include "framing/bracing/brace_helpers.h"
#include "framing/bracing/zf_brace_rack.h"
#include "framing/engineering/wall_uplift.h"

TEST(BraceRackRules, NetLoadHoldingThePanelDown) {
  const std::string code = wall_code(0, 2400, 2400), load = wall_load();
  // G 2 kN/m and the wall's own (0.2 + 0.06) x 2.4 = 0.624 against Wu 0.5: 0.9 x 2.624 - 0.5.
  EXPECT_NEAR(net_hold_down_load(code, load, 2400, "AS/NZS 4600:2005-S"), 1.8616, 1e-9);
  // An internal-mass panel ("I") weighs 0.3 kPa: 0.9 x (2 + 0.36 x 2.4) - 0.5.
  EXPECT_NEAR(net_hold_down_load(wall_code(0, 2400, 2400, "I"), load, 2400, "AS"), 2.0776, 1e-9);
  // BS: the unfactored wind against the whole dead load, 2.624 - 1.4 x 0.5.
  EXPECT_NEAR(net_hold_down_load(code, load, 2400, "BS5950"), 1.924, 1e-9);
  // More uplift than dead load: the wall is lifted, and the uplift is kept, not thrown away.
  std::string lifted = load;
  set_record_field(lifted, "0 500 20 2 0 5 0 0 0.5 0 0", 4);
  EXPECT_NEAR(net_hold_down_load(code, lifted, 2400, "AS"), 0.9 * 2.624 - 5, 1e-9);
  // Over a 1200 bay a net load down holds each end with half of it beside the hold-down's 4000 N; a
  // net uplift takes what the hold-down carries for the wall (its 800 mm share here) from it, and a
  // truss pulling on it takes its own uplift however the wall is held down.
  EXPECT_NEAR(zf_brace_rack::holding_force(1.8616, 4000, 1200, 0), 4000 + 1.8616 * 600, 1e-9);
  EXPECT_NEAR(zf_brace_rack::holding_force(0.9 * 2.624 - 5, 4000, 1200, 2.6384 * 800), 4000 - 2.6384 * 800, 1e-9);
  EXPECT_NEAR(zf_brace_rack::holding_force(1.8616, 4000, 1200, 1500), 4000 + 1.8616 * 600 - 1500, 1e-9);
}

TEST(BraceRackRules, StrapCapacityThroughItsScrewHole) {
  // A 30 x 0.8 G550 strap, 24.5 mm left at its 5.5 hole, its sheet under 0.9 mm designed at 0.75 fy
  // = 412.5 held to 410 and 0.75 fu = 412.5: yielding 0.9 x 19.6 x 410 = 7232, fracture 0.75 x 0.85
  // x 19.6 x 412.5 = 5154 governs (6872 at the nominal 550).
  const std::string strap = "SBRACE 1 2 3 4 5 6 SB30 8 9 LP \"30 0 0 0 0.8 550 550\"";
  EXPECT_NEAR(zf_brace_rack::strap_capacity(strap, "AS/NZS 4600:2005-S"), 5154, 1);
  // From 0.9 mm the strap's steel is its own: 0.75 x 0.85 x 24.5 x 0.9 x 550 = 7731.
  EXPECT_NEAR(zf_brace_rack::strap_capacity("SBRACE 1 2 3 4 5 6 7 8 9 LP \"30 0 0 0 0.9 550 550\"", "AS"), 7731, 1);
  // 32 x 1.0, fy 300, fu 450: 26.5 mm left; yielding 0.9 x 26.5 x 300 = 7155 below fracture 7602.
  EXPECT_NEAR(zf_brace_rack::strap_capacity("SBRACE 1 2 3 4 5 6 7 8 9 LP \"32 0 0 0 1.0 300 450\"", "AS"), 7155, 1);
  // No flat plate, or a code whose section calculator family rates no plate: nothing.
  EXPECT_EQ(zf_brace_rack::strap_capacity("SBRACE 1 2 3 4 5 6 7 8 9 FL \"30 0 0 0 0.8 550 550\"", "AS"), 0);
  EXPECT_EQ(zf_brace_rack::strap_capacity(strap, "BS5950"), 0);
}

TEST(BraceRackRules, HoldDownsAtBothEndsOfTheBrace) {
  // Under 1 N/mm of net uplift the hold-down at 1800 carries from 1100 to 2400 of the 4000 frame,
  // the one at 400 from 0 to 1100. With only 400 and 3000, the one at 400 carries 0 to 1700 and is
  // (first of two as near) the end at 1700's; a frame starting 200 before the wall's start gives
  // it 200 more. A girder end at 1000 pulling 6000 N reaches 400 and 1800 by the lever rule, 6000
  // x 800 / 1400 = 3428.6 and 6000 x 600 / 1400 = 2571.4, more than their 1100 and 1300 of the
  // wall; where the wall is held down (0.5 N/mm) the girder alone lifts the one at 1800.
  const std::vector<double> three = {400, 1800, 3000};
  EXPECT_DOUBLE_EQ(zf_brace_rack::end_uplift(three, 500, 1700, 0, 4000, -1, {}), 1300);
  EXPECT_DOUBLE_EQ(zf_brace_rack::end_uplift({400, 3000}, 500, 1700, 0, 4000, -1, {}), 1700);
  EXPECT_DOUBLE_EQ(zf_brace_rack::end_uplift({400, 3000}, 300, 500, -200, 4200, -1, {}), 1900);
  EXPECT_NEAR(zf_brace_rack::end_uplift(three, 500, 1700, 0, 4000, -1, {{1000, 6000}}), 6000.0 * 800 / 1400, 1e-9);
  EXPECT_NEAR(zf_brace_rack::end_uplift(three, 1700, 2900, 0, 4000, 0.5, {{1000, 6000}}), 6000.0 * 600 / 1400, 1e-9);
  EXPECT_EQ(zf_brace_rack::end_uplift({}, 500, 1700, 0, 4000, -1, {{1000, 6000}}), 0);
  EXPECT_TRUE(zf_brace_rack::held_down(" 400 1800 3000", 500, 1700, 150));
  EXPECT_FALSE(zf_brace_rack::held_down(" 400 3000", 500, 1700, 150));
  EXPECT_FALSE(zf_brace_rack::held_down("", 500, 1700, 150));
  // A crossed pair whose ends lie 400 apart: the hold-downs 100 beyond the first strap's ends (400,
  // 1800) kept the second's (800, 2200) out by the 600 minimum spacing. Within the 100 (and 1 mm)
  // the frame sets a hold-down from a brace end, the first is held and the second is not; two
  // straps meeting at 1700 share the hold-down at 1800.
  EXPECT_TRUE(zf_brace_rack::held_down(" 400 1800", 500, 1700, 101));
  EXPECT_FALSE(zf_brace_rack::held_down(" 400 1800", 900, 2100, 101));
  EXPECT_TRUE(zf_brace_rack::held_down(" 400 1800 3000", 1700, 2900, 101));
}

TEST(BraceRackRules, LargestNogginGap) {
  const struct {
    const char* rows;
    double gap;
  } cases[] = {{"800 1600", 800}, {"1600 1000", 1000}, {"1000 1300", 1100}, {"", 2400}};
  for (const auto& c : cases) {
    std::string load = wall_load();
    set_record_field(load, c.rows, 9);
    EXPECT_EQ(zf_brace_rack::largest_noggin_gap(load, 2400), c.gap) << c.rows;
  }
}

TEST(BraceRackRules, FamilyLimitsOnASquarePanel) {
  // L = H = 2400: the brace runs at 45 degrees; holding force 2000 N.
  const auto strap = zf_brace_rack::strap_limits(8000, 10000, 2000, 2400, 2400);
  EXPECT_NEAR(strap.brace, 8000 / std::sqrt(2.0), 1e-6);
  EXPECT_NEAR(strap.hold_down, 2000, 1e-9);
  EXPECT_NEAR(strap.resistance(), 2000, 1e-9);
  // Rigid: gap 800 over min(spacing 600, L): cos(atan(800 / 600)) = 0.6.
  EXPECT_NEAR(zf_brace_rack::rigid_limits(5000, 800, 600, 2000, 2400, 2400).brace, 3000, 1e-9);
  // Sheet: 6000 over 1200 mm is 5000 N; hold-down 1200 x 2000 / 2400.
  const auto sheet = zf_brace_rack::sheet_limits(6000, 2000, 2400, 1200);
  EXPECT_NEAR(sheet.brace, 5000, 1e-9);
  EXPECT_NEAR(sheet.hold_down, 1000, 1e-9);
}

using BraceRack = BraceSession;

TEST_F(BraceRack, SheetBraceGetsItsLimitsAndABadRecordIsLeftAlone) {
  sds_name panel, good, bad, panels, braces;
  wall(1000, 1000, 5000, 1000, panel);
  // Field 7: 6000; field 9 (lining "C"): 1000 N.
  brace(1500, 1000, 2700, 1000, "B1 1 ABRACE 0 0 0 0 6000 SC 1000 0 0 EOL", "1 0 0 0 0 EOL", good);
  brace(3000, 1000, 4200, 1000, "B2 1 BBRACE 0 0 0 0 6000 SC 1000 0 0 EOL", "1 0 0 0 0 XX", bad);
  make_set(panels, {panel});
  make_set(braces, {good, bad});
  zf_brace_rack().run(panels, braces);
  // H 2400, L 1200: brace 6000 x 1000 / 1200 = 5000. No hold-down stands at its ends: only the net
  // load on the bay holds it, 1.8616 x 1200 / 2 = 1116.96 N, and 1116.96 x 1200 / 2400 = 558.
  std::string bdata = text_of(good, "panel bdata");
  EXPECT_EQ(get_record_field(bdata, 1), "558");
  EXPECT_EQ(get_record_field(bdata, 3), "5000");
  EXPECT_EQ(get_record_field(bdata, 4), "558");
  EXPECT_EQ(get_record_field(bdata, 0), "1");
  EXPECT_EQ(text_of(bad, "panel bdata"), "1 0 0 0 0 XX");
  // With hold-downs beside both ends (the brace spans 500 to 1700 along the panel), its 1000 N
  // counts: (1000 + 1116.96) x 1200 / 2400 = 1058.
  set_xdata_text(panel, "panel hdown", " 100 400 1800 3900");
  zf_brace_rack().run(panels, braces);
  bdata = text_of(good, "panel bdata");
  EXPECT_EQ(get_record_field(bdata, 4), "1058");
  EXPECT_NE(said().find("Error In Brace Data..."), std::string::npos);
  // The hold-down at 400 is a tie-down of the wall too: a truss at 1000 pulling 3.0 - 0.9 x 2.0 =
  // 1.2 kN sends 1200 x 800 / 1400 = 685.71 N of it there by the lever rule, which no longer holds
  // the brace: (1000 + 1116.96 - 685.71) x 1200 / 2400 = 716. One held down by its weight takes
  // nothing.
  set_xdata_texts(panel, "panel truss points", {"1000 2.0 0.5 3.0 0 0 \"T1\"", "1600 3.0 0.5 1.0 0 0 \"T2\""});
  zf_brace_rack().run(panels, braces);
  EXPECT_EQ(get_record_field(text_of(good, "panel bdata"), 4), "716");
  sds_ssfree(panels);
  sds_ssfree(braces);
}

// A brace counts the hold-downs the frame sets at its ends, 100 beyond them by the system's HDOWN
// line, and no other: the second strap of a crossed pair, whose own hold-downs the 600 minimum
// spacing kept out, finds its nearest 442 mm from both ends and is held by the bay's net load alone
// (558 N, as with none); with hold-downs 100 beyond its ends it takes their 1000 N (1058).
TEST_F(BraceRack, ABraceCountsOnlyTheHoldDownsAtItsEnds) {
  system_lines("HDOWN XXXX 10000 1200 1200 1200 1200 1200 100 500 600 EOL\r\n");
  sds_name panel, brace_, panels, braces;
  wall(1000, 1000, 5000, 1000, panel);
  brace(1500, 1000, 2700, 1000, "B1 1 ABRACE 0 0 0 0 6000 SC 1000 0 0 EOL", "1 0 0 0 0 EOL", brace_);
  make_set(panels, {panel});
  make_set(braces, {brace_});
  const struct {
    const char* hold_downs;
    const char* rated;
  } cases[] = {{" 100 58 2142 3900", "558"},
               {" 100 400 1800 3900", "1058"},
               {" 100 399 1801 3900", "1058"},
               {" 100 398 1802 3900", "558"}};
  for (const auto& c : cases) {
    set_xdata_text(panel, "panel hdown", c.hold_downs);
    zf_brace_rack().run(panels, braces);
    EXPECT_EQ(get_record_field(text_of(brace_, "panel bdata"), 4), c.rated) << c.hold_downs;
  }
  // One device at each end: where the HDOWN line rates the tie-downs at 600 N, below the brace's
  // 1000, the brace takes 600 there too: (600 + 1116.96) x 1200 / 2400 = 858.
  system_lines("HDOWN XXXX 600 1200 1200 1200 1200 1200 100 500 600 EOL\r\n");
  set_xdata_text(panel, "panel hdown", " 100 400 1800 3900");
  zf_brace_rack().run(panels, braces);
  EXPECT_EQ(get_record_field(text_of(brace_, "panel bdata"), 4), "858");
  sds_ssfree(panels);
  sds_ssfree(braces);
}

TEST_F(BraceRack, BraceInAPanelOfNoHeightIsNamedNotDivided) {
  sds_name panel, loose, panels, braces;
  wall(1000, 1000, 5000, 1000, wall_code(0, 0, 0), wall_load(), panel);
  brace(1500, 1000, 2700, 1000, "B1 1 ABRACE 0 0 0 0 6000 SC 1000 0 0 EOL", "1 0 0 0 0 EOL", loose);
  make_set(panels, {panel});
  make_set(braces, {loose});
  zf_brace_rack().run(panels, braces);
  EXPECT_EQ(text_of(loose, "panel bdata"), "1 0 0 0 0 EOL");
  EXPECT_NE(said().find(" is not rated: it lies in no wall panel..."), std::string::npos);
  sds_ssfree(panels);
  sds_ssfree(braces);
}

// A strap in a wall of the system "BR": its plates and strap section come from the system's
// MATERIAL lines (the material text starts at the member key, so the shape is the line's field
// 12 and the dimensions its field 13); the joint is the weakest of the fixing into the plates and
// the strap; the brace limit is min(joint, strap) along the wall, the hold-down (Vn + n L / 2) L / H.
TEST_F(BraceRack, StrapReadsItsSystemsMaterials) {
  system_lines(
      "MATERIAL M1 B_PLATE 3 4 5 6 7 8 BP 10 11 C \"92 35 0 1 1.15 550 550\" EOL\r\n"
      "MATERIAL M2 T_PLATE 3 4 5 6 7 8 TP 10 11 C \"92 35 0 1 0.75 550 550\" EOL\r\n"
      "MATERIAL M3 SBRACE 3 4 5 6 7 8 SB 10 11 LP \"32 0 0 0 1.0 300 450\" EOL\r\n"
      "MATERIAL M4 SBRACE 3 4 5 6 7 8 SB 10 11 LP \"25 0 0 0 0.8 300 450\" EOL\r\n");
  sds_name panel, strap, panels, braces;
  wall(1000, 1000, 5000, 1000, panel);
  // 2400 along the wall: the strap's own length stands in for the diagonal's run.
  brace(1500, 1000, 3900, 1000, "B1 1 STRAP 0 0 0 0 0 SC12-4 1000 0 0 EOL", "1 0 0 0 0 EOL", strap);
  make_set(panels, {panel});
  make_set(braces, {strap});
  zf_brace_rack().run(panels, braces);
  const std::string code = "AS/NZS 4600:2005-S";
  zf_joint_capacity joint;
  const double plate =
      std::min(joint.compute_capacity(code, "SC12-4", "T_PLATE 3 4 5 6 7 8 TP 10 11 C \"92 35 0 1 0.75 550 550\" EOL"),
               joint.compute_capacity(code, "SC12-4", "B_PLATE 3 4 5 6 7 8 BP 10 11 C \"92 35 0 1 1.15 550 550\" EOL"));
  const double weakest = std::min(
      plate, joint.compute_capacity(code, "SC12-4", "SBRACE 3 4 5 6 7 8 SB 10 11 LP \"32 0 0 0 1.0 300 450\" EOL"));
  ASSERT_GT(weakest, 0);
  // The first SB line: yielding 0.9 x 300 x 26.5 = 7155 N below fracture 0.6375 x 450 x 26.5 =
  // 7602; H = L = 2400 gives cos 45.
  const double brace_limit = std::min(weakest, 7155.0) / std::sqrt(2.0);
  const std::string bdata = text_of(strap, "panel bdata");
  EXPECT_EQ(get_record_field(bdata, 3), format_real(brace_limit, 2, 0));
  EXPECT_EQ(get_record_field(bdata, 4), "2234");  // no hold-down: 1.8616 x 2400 / 2 x 2400 / 2400
  EXPECT_EQ(get_record_field(bdata, 1), format_real(std::min(brace_limit, 2233.92), 2, 0));
  sds_ssfree(panels);
  sds_ssfree(braces);
}

// Rigid braces: the joint limit is taken across the largest noggin gap (800) over the stud
// spacing (600), cos(atan(800 / 600)) = 0.6; a K brace (SOLID) also fixes into the noggin, whose
// thin material then governs, an X brace does not.
TEST_F(BraceRack, RigidBraceJointAcrossTheNogginGap) {
  const std::string plate = "B_PLATE 3 4 5 6 7 8 BP 10 11 C \"92 35 0 1 1.15 550 550\" EOL";
  const std::string top = "T_PLATE 3 4 5 6 7 8 TP 10 11 C \"92 35 0 1 1.15 550 550\" EOL";
  const std::string noggin = "N_NOGGIN 3 4 5 6 7 8 NG 10 11 C \"92 35 0 1 0.55 550 550\" EOL";
  const std::string kbrace = "KBRACE 3 4 5 6 7 8 KB 10 11 C \"92 35 0 1 1.15 550 550\" EOL";
  system_lines("MATERIAL M1 " + plate + "\r\nMATERIAL M2 " + top + "\r\nMATERIAL M3 " + noggin + "\r\nMATERIAL M4 " +
               kbrace + "\r\n");
  const std::string code = "AS/NZS 4600:2005-S";
  zf_joint_capacity joint;
  const double members =
      std::min({joint.compute_capacity(code, "SC12-2", plate), joint.compute_capacity(code, "SC12-2", top),
                joint.compute_capacity(code, "SC12-2", kbrace)});
  const double with_noggin = std::min(members, joint.compute_capacity(code, "SC12-2", noggin));
  ASSERT_LT(with_noggin, members);
  const struct {
    const char* kind;
    double joint;
  } cases[] = {{"SOLID", with_noggin}, {"XBRACE", members}};
  for (const auto& c : cases) {
    sds_name panel, rigid, panels, braces;
    wall(1000, 1000, 5000, 1000, panel);
    brace(1500, 1000, 3900, 1000, std::string("B1 1 ") + c.kind + " 0 0 0 0 0 SC12-2 1000 0 0 EOL", "1 0 0 0 0 EOL",
          rigid);
    make_set(panels, {panel});
    make_set(braces, {rigid});
    zf_brace_rack().run(panels, braces);
    EXPECT_EQ(get_record_field(text_of(rigid, "panel bdata"), 3), format_real(c.joint * 0.6, 2, 0)) << c.kind;
    sds_ssfree(panels);
    sds_ssfree(braces);
    sds_entdel(panel);
    sds_entdel(rigid);
  }
}

// What a brace's rating is worked from is read whole: the sheet's lining value and hold-down value
// of the brace record, the wall's heights and the HDOWN line's capacity. "6OOO" is never a lining of
// 6 nor "1,0" a hold-down of 1: a damaged one is refused naming the brace, the wall or the file and
// line with the record and the field, and the brace keeps the record it had; the intact brace is
// rated as before (558, as above).
TEST_F(BraceRack, ADamagedNumberOfTheBraceOrItsWallIsRefusedNamingIt) {
  const struct {
    const char* brace;
    const char* code;
    const char* hdown;
    const char* said;
  } cases[] = {
      {"B1 1 ABRACE 0 0 0 0 6000 SC 1000 0 0 EOL", "0 2400 2400", "10000", nullptr},
      {"B1 1 ABRACE 0 0 0 0 6OOO SC 1000 0 0 EOL", "0 2400 2400", "10000",
       "the \"panel brace\" record has a field 7 (lining value, \"6OOO\") that is no number"},
      {"B1 1 ABRACE 0 0 0 0 6000 SC 1,0 0 0 EOL", "0 2400 2400", "10000",
       "the \"panel brace\" record has a field 9 (hold-down value, \"1,0\") that is no number"},
      {"B1 1 ABRACE 0 0 0 0 6000 SC 1000 0 0 EOL", "0 24OO 2400", "10000",
       "the \"panel code\" record has a field 1 (start height, \"24OO\") that is no number"},
      {"B1 1 ABRACE 0 0 0 0 6000 SC 1000 0 0 EOL", "0 2400 2400", "1e4k",
       "BR.wal, line 1: field 2 of the HDOWN record (\"1e4k\") is no number"},
  };
  for (const auto& c : cases) {
    system_lines(std::string("HDOWN XXXX ") + c.hdown + " 1200 1200 1200 1200 1200 100 500 600 EOL\r\n");
    sds_name panel, b, panels, braces;
    wall(1000, 1000, 5000, 1000, panel);
    std::string code = text_of(panel, "panel code");
    code.replace(0, std::string("0 2400 2400").size(), c.code);
    set_xdata_text(panel, "panel code", code);
    set_xdata_text(panel, "panel hdown", " 100 400 1800 3900");
    brace(1500, 1000, 2700, 1000, c.brace, "1 0 0 0 0 EOL", b);
    make_set(panels, {panel});
    make_set(braces, {b});
    std::string said;
    try {
      zf_brace_rack().run(panels, braces);
    } catch (const record_error& e) {
      said = e.what();
    }
    if (!c.said) {
      EXPECT_EQ(said, "");
      EXPECT_EQ(get_record_field(text_of(b, "panel bdata"), 4), "1058");
    } else {
      EXPECT_NE(said.find(c.said), std::string::npos) << said;
      EXPECT_EQ(text_of(b, "panel bdata"), "1 0 0 0 0 EOL") << said;
    }
    sds_ssfree(panels);
    sds_ssfree(braces);
    sds_entdel(panel);
    sds_entdel(b);
  }
}

// A reference view's mark is found by a wildcard ("vd_ref_*") and read by the one rule: the text
// of the one application that keeps it, none when no application does, and refused naming the
// entity when it is given twice, never read as its first copy.
TEST_F(BraceSession, AReferenceMarkIsReadOnlyWhenGivenOnce) {
  sds_name ent;
  wall(0, 0, 3000, 0, ent);
  std::string text;
  EXPECT_FALSE(brace_helpers::read_wildcard_record(ent, "vd_ref_*", "the reference view", text));
  set_xdata_text(ent, "vd_ref_A", "A");
  ASSERT_TRUE(brace_helpers::read_wildcard_record(ent, "vd_ref_*", "the reference view", text));
  EXPECT_EQ(text, "A");
  set_xdata_texts(ent, "vd_ref_A", {"B", "A"});
  std::string said;
  try {
    brace_helpers::read_wildcard_record(ent, "vd_ref_*", "the reference view", text);
  } catch (const record_error& e) {
    said = e.what();
  }
  EXPECT_NE(said.find("the reference view (handle "), std::string::npos) << said;
  EXPECT_NE(said.find("the \"vd_ref_A\" record is given twice"), std::string::npos) << said;
}
