// The bracing plan and the uplift reaction plan drawn into a picked target view, read back by
// ezdxf: copies, labels, hold-downs, tables, titles, and what a second run into the same target
// leaves.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "BraceDrawingSupport.h"
#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/host_sysvars.h"
#include "common/record_error.h"
#include "common/registry_key.h"
#include "common/tests/output_records.h"
#include "common/views/view_helpers.h"
#include "framing/bracing/zf_brace_plan.h"
#include "framing/bracing/zf_brace_uplift.h"

namespace {

std::string opening_record(const std::string& group) {
  return "W1 0 2100 1200 0 0 0 X \"" + group + "\" X X X X X EOL";
}

// Source view A (0..10000 square); target views B (20000..30000) and C overlapping it, so a pick in
// both takes B, the first by name. The panel P1 runs from (1000, 1000) to (4000, 1000), 90 wide;
// P1b covers its first metre again, so the single strap B1 lies in both. B2 is a double strap, B3 a
// brace drawn across the wall (crossing its sides), O1 an opening 800 wide under a wind uplift of
// 4 kN/m, O2 one whose dead load outweighs its uplift. A polyline panel, a panel outside the
// source, a brace without data, a wall already in the target and a sheet border complete it.
class BracePlan : public BraceSession {
 protected:
  void SetUp() override {
    BraceSession::SetUp();
    view("A", 5000, 5000, 10000);
    view("B", 25000, 5000, 10000);
    view("C", 26000, 5000, 10000);
    sds_name e;
    panel(1000, 4000, 1000, 90, {{"panel code", kCode}, {"panel load", kLoad}, {"panel hdown", "300 2700"}}, e);
    add(panels, e);
    panel(1000, 2000, 1000, 90, {{"panel code", kCode}, {"panel load", kLoad}}, e);
    add(panels, e);
    panel(12000, 13000, 1000, 90, {{"panel code", kCode}, {"panel load", kLoad}, {"panel hdown", "100"}}, e);
    add(panels, e);
    sds_point v[4] = {{5000, 1045, 0}, {5000, 955, 0}, {6000, 955, 0}, {6000, 1045, 0}};
    sds_resbuf* l =
        sds_buildlist(RTDXF0, "LWPOLYLINE", 8, "walls", 90, 4, 10, v[0], 10, v[1], 10, v[2], 10, v[3], 70, 1, 0);
    ASSERT_EQ(sds_entmake(l), RTNORM);
    sds_relrb(l);
    sds_entlast(e);
    set_xdata_text(e, "panel code", kCode);
    set_xdata_text(e, "panel load", kLoad);
    add(panels, e);
    trace({1200, 1007, 1200, 993, 2400, 1007, 2400, 993}, {{"panel bdata", "1 5000 X 6000 7000 EOL"}}, "brace", 50, e);
    add(braces, e);
    trace({3400, 1007, 3400, 993, 3900, 1007, 3900, 993}, {{"panel bdata", "2 4000 X 5000 9000 EOL"}}, "brace", 100, e);
    add(braces, e);
    trace({1300, 1100, 1314, 1100, 1300, 900, 1314, 900}, {{"panel bdata", "1 3000 X 4000 6500 EOL"}}, "brace", 50, e);
    add(braces, e);
    trace({3920, 1007, 3920, 993, 3990, 1007, 3990, 993}, {{"panel brace", "BRACE_MATERIAL"}}, "brace", 50, e);
    add(braces, e);
    trace({2500, 1045, 2500, 955, 3300, 1045, 3300, 955},
          {{"panel opening", opening_record("1.5 0.5 4.0 0.3 0 0 0 0 ")}}, "opening_window", 5, e);
    add(openings, e);
    trace({3320, 1045, 3320, 955, 3390, 1045, 3390, 955}, {{"panel opening", opening_record("5 0 0.5 0 0 0 0 0 ")}},
          "opening_window", 5, e);
    add(openings, e);
    panel(21000, 22000, 8000, 90, {{"panel code", kCode}}, e);
    trace({20010, 10, 20010, 20, 29990, 10, 29990, 20}, {{"vd_sheet", "A1"}}, "border");
  }
  void TearDown() override {
    for (long* ss : {panels, braces, openings})
      if (ss[0] || ss[1]) sds_ssfree(ss), ss[0] = ss[1] = 0;
    BraceSession::TearDown();
  }
  static void add(sds_name ss, const sds_name e) {
    sds_name result = {0, 0};
    ASSERT_EQ(sds_ssadd(e, ss[0] || ss[1] ? ss : nullptr, result), RTNORM);
    ss[0] = result[0], ss[1] = result[1];
  }
  void fill(zf_brace_plan& plan, const std::string& earthquake) {
    plan.source_view = "A";
    plan.units = "kN";
    plan.earthquake = earthquake;
    plan.density_x = 12000;
    plan.density_y = 6000;
    for (int i = 0; i < 15; ++i) plan.results[static_cast<std::size_t>(i)] = std::to_string(i) + ".000";
    for (int k = 0; k < 2; ++k) plan.panels[k] = panels[k], plan.braces[k] = braces[k], plan.openings[k] = openings[k];
  }
  void fill(zf_brace_uplift& plan, const std::string& code) {
    plan.source_view = "A";
    plan.units = get_sysvar_integer("LUNITS", lunits_) && lunits_ == 2 ? "kN" : "kip";
    plan.design_code = code;
    for (int k = 0; k < 2; ++k) plan.panels[k] = panels[k], plan.braces[k] = braces[k], plan.openings[k] = openings[k];
  }
  static long count_of(const std::string& seen, const std::string& head) {
    long n = 0;
    for (std::size_t at = seen.find(head); at != std::string::npos; at = seen.find(head, at + 1))
      if (at == 0 || seen[at - 1] == '\n') ++n;
    return n;
  }
  sds_name panels = {0, 0}, braces = {0, 0}, openings = {0, 0};
  int lunits_ = 2;
};

// Offset (20000, 0). Labels sit a text size (100) beyond the panel's second side (y 955), 0.8 high:
// B1 is 1 x 5000 N, B2 2 x 4000 N. Hold-downs 300 and 2700 along P1 from its start. The summary's
// box is 2.22 t + 8.25 x 1.666 t = 1596.45 high, from (20025, 9975) 34.1 t wide.
TEST_F(BracePlan, BracingPlanCopiesLabelsMarksHoldDownsAndDrawsTheTables) {
  script("25500,5000\n");
  zf_brace_plan plan;
  fill(plan, "AS C 1 6 0.12 0.12 0 0.4 100 5.0 5.0 EOL");
  EXPECT_EQ(plan.run(), RTNORM);
  EXPECT_NE(said().find("\nSelect a Point Within Target Border..."), std::string::npos);
  EXPECT_EQ(plan.hold_down_count(), 2);
  const std::string seen = saved();
  EXPECT_TRUE(has_lines(seen,
                        "TRACE Bracing_Plan 256 21000,1045 21000,955 24000,1045 24000,955\n"
                        "TRACE Bracing_Plan 256 21000,1045 21000,955 22000,1045 22000,955\n"
                        "TRACE Bracing_Plan 50 21200,1007 21200,993 22400,1007 22400,993\n"
                        "TRACE Bracing_Plan 100 23400,1007 23400,993 23900,1007 23900,993\n"
                        "TRACE Bracing_Plan 5 22500,1045 22500,955 23300,1045 23300,955\n"
                        "TEXT Bracing_Plan 41 '5.00' at 21800,855 h 80 rot 0 align 4 0\n"
                        "TEXT Bracing_Plan 41 '8.00' at 23650,855 h 80 rot 0 align 4 0\n"
                        "CIRCLE Bracing_Plan 256 21300,1000 r 6\n"
                        "CIRCLE Bracing_Plan 256 23700,1000 r 6\n"
                        "LWPOLYLINE Brace_Plan 41 20025,9975 20025,8378.55 23435,8378.55 23435,9975 20025,9975 "
                        "20025,9753 23435,9753\n"
                        "TEXT Bracing_Plan 41 '%%uBracing Summary' at 21730,9864 h 100 rot 0 align 4 0\n"
                        "TEXT Bracing_Plan 41 'Applied Wind Force 'X'' at 20080.56,9586.4 h 100 rot 0 align 0 1\n"
                        "TEXT Bracing_Plan 41 '0.000' at 23379.44,9586.4 h 100 rot 0 align 2 0\n"
                        "TEXT Bracing_Plan 41 'Shortage 'X' Direction' at 20080.56,9253.2 h 100 rot 0 align 0 1\n"
                        "TEXT Bracing_Plan 41 '3.000' at 23379.44,9253.2 h 100 rot 0 align 2 0\n"
                        "TEXT Bracing_Plan 41 '12000' at 23379.44,8586.8 h 100 rot 0 align 2 0\n"
                        "TEXT Bracing_Plan 41 'All forces measured in kN' at 20080.56,8211.95 h 100 rot 0 align 0 1\n"
                        "TEXT Bracing_Plan 41 'Hold down count = 2' at 20080.56,8045.35 h 100 rot 0 align 0 1\n"
                        "TEXT Bracing_Plan 41 '%%uBracing Makeup' at 28125,9864 h 100 rot 0 align 4 0\n"
                        "TEXT Bracing_Plan 41 'Cladding Resistance 'Y'' at 26330.56,8420.2 h 100 rot 0 align 0 1\n"
                        "TEXT Bracing_Plan 41 '14.000' at 29919.44,8420.2 h 100 rot 0 align 2 0\n"
                        "TEXT Bracing_Plan 41 '%%uEarthquake Summary' at 25000,9864 h 100 rot 0 align 4 0\n"
                        "TEXT Bracing_Plan 41 'Fundamental Period' at 23350.56,8920 h 100 rot 0 align 0 1\n"
                        "TEXT Bracing_Plan 41 '0.4' at 26649.44,8920 h 100 rot 0 align 2 0\n"
                        "TEXT Text_349 2 '%%uBracing Plan' at 25000,1136.37 h 349 rot 0 align 4 0\n"
                        "group 20 Brace_Plan,Bracing_Plan\n"
                        "group 19 Brace_Plan,Bracing_Plan\n"
                        "style Text_349 Romant\n"
                        "errors 0\n"));
  // Two panels, three braces and two openings, each once: not the polyline panel, the panel
  // outside the source nor the brace without data; B1, inside both panels, is labelled once.
  EXPECT_EQ(count_of(seen, "TRACE Bracing_Plan"), 7) << seen;
  EXPECT_EQ(count_of(seen, "TEXT Bracing_Plan 41 '5.00'"), 1);
  EXPECT_EQ(count_of(seen, "CIRCLE Bracing_Plan"), 2);
  EXPECT_EQ(count_of(seen, "group"), 3);
  // The wall that was in the target and the sheet border stay.
  EXPECT_TRUE(has_lines(seen,
                        "TRACE walls 256 21000,8045 21000,7955 22000,8045 22000,7955\n"
                        "TRACE border 256 20010,10 20010,20 29990,10 29990,20\n"));
  EXPECT_NE(log().find("zoom \"p\""), std::string::npos) << log();
}

// A second run into the same target clears the first plan (its tables, hold-downs and title
// included) but nothing else; without an earthquake design (field 7 empty) there is no Earthquake
// Summary, and without hold-downs no hold-down count.
TEST_F(BracePlan, SecondRunIntoTheSameTargetLeavesOnePlan) {
  script("25500,5000\n25500,5000\n");
  zf_brace_plan first, second;
  fill(first, "AS C 1 6 0.12 0.12 0 0.4 100 5.0 5.0 EOL");
  ASSERT_EQ(first.run(), RTNORM);
  const std::string once = saved();
  fill(second, "None C 1 6 0.12 0.12 0");
  sds_name p1;
  ASSERT_EQ(sds_ssname(panels, 0, p1), RTNORM);
  clear_xdata(p1, "panel hdown");
  ASSERT_EQ(second.run(), RTNORM);
  const std::string twice = saved();
  EXPECT_EQ(count_of(twice, "TRACE Bracing_Plan"), count_of(once, "TRACE Bracing_Plan"));
  EXPECT_EQ(count_of(twice, "CIRCLE Bracing_Plan"), 0);
  EXPECT_EQ(twice.find("Hold down count"), std::string::npos);
  EXPECT_EQ(count_of(twice, "TEXT Text_349 2 '%%uBracing Plan'"), 1);
  EXPECT_EQ(count_of(twice, "group"), 2) << twice;
  EXPECT_EQ(twice.find("Earthquake Summary"), std::string::npos);
  EXPECT_TRUE(has_lines(twice,
                        "TRACE walls 256 21000,8045 21000,7955 22000,8045 22000,7955\n"
                        "TRACE border 256 20010,10 20010,20 29990,10 29990,20\nerrors 0\n"));
}

// The plan start's ways out draw nothing: the target is the source (a message box says so), the
// pick lies in no view, the source view is missing, the pick is cancelled.
TEST_F(BracePlan, NoTargetOrTheSourceAsTargetDrawsNothing) {
  struct Case {
    const char* source;
    const char* answer;
    bool box;
  };
  const Case cases[] = {
      {"A", "5000,5000\n", true}, {"A", "15000,5000\n", false}, {"Q", "25500,5000\n", false}, {"A", "<esc>\n", false}};
  for (const Case& c : cases) {
    boxes_.boxes.clear();
    script(c.answer);
    zf_brace_plan plan;
    fill(plan, "");
    plan.source_view = c.source;
    EXPECT_NE(plan.run(), RTNORM) << c.answer;
    EXPECT_EQ(boxes_.boxes.size(), c.box ? 1u : 0u) << c.answer;
    if (c.box) {
      EXPECT_EQ(boxes_.boxes[0], "Sorry...Target View Matched the Source View...");
    }
    EXPECT_EQ(saved("Bracing_Plan,Brace_Plan,Text_349"), "errors 0\n") << c.answer;
  }
}

// The last "Set_Layout" line of the company file gives the title's style, font, height,
// underline and colour; the style is made when the drawing lacks it.
TEST_F(BracePlan, TitleFollowsTheLastLayoutLineOfTheCompanyFile) {
  const std::string data = library_ + "data/";
  std::filesystem::create_directories(data);
  std::ofstream(data + "vd_0002.da1") << "Set_Layout Romant Text_349 M 349 0 1 2 0\r\nOther line\r\n"
                                      << "Set_Layout simplex Title M 200 0 0 5 0\r\n";
  write_setting("Zeltseries", "data path", data);
  script("25500,5000\n");
  zf_brace_uplift plan;
  fill(plan, "AS/NZS 4600");
  ASSERT_EQ(plan.run(), RTNORM);
  // 1.5 h + 2150 x (diagonal / 49612) above the target's bottom middle.
  EXPECT_TRUE(has_lines(saved(),
                        "TEXT Title 5 'Uplift Reaction Plan' at 25000,912.87 h 200 rot 0 align 4 0\n"
                        "style Title simplex\n"));
}

// P1 (3000 long, H 2400, wall mass 0.5 kPa) carries G 1.5 and Wu 4.0 kN/m: the net load on it is
// 0.9 x (1.5 + 0.56 x 2.4) - 4.0 = -1.4404 kN/m under "AS", 2.844 - 1.4 x 4.0 = -2.756 under "BS".
// Its tie-downs at 300 and 2700 each carry half the wall: 1.4404 x 1500 = 2160.6 N, the larger of
// the two beside O1, its label; under "BS" 4134 N. A brace's label is what its hold-down carries
// when it takes its rated force, R H / L, and the uplift on its hold-down's share of the wall (the
// tie-down nearest each end carries 1500): B3 (drawn across at 300, 200 long) 3000 x 2400 / 200 +
// 2161 = 38161. B1 (from 200 to 1400) and B2 (from 2400 to 2900) have a tie-down within the 150 mm
// a hold-down counts at without an HDOWN line at one end only: they have no hold-down and say so,
// as the racking rates them. B1 lies in P1 and in P1b, each copies it; the brace without data is
// not copied.
TEST_F(BracePlan, UpliftLabelsAreTheTieDownAndHoldDownForces) {
  struct Case {
    const char *code, *opening, *b1, *b2, *b3;
  };
  for (const Case& c : {Case{"AS/NZS 4600:2005-S", "2.16", "No Hold-Down", "No Hold-Down", "38.16"},
                        Case{"BS 5950", "4.13", "No Hold-Down", "No Hold-Down", "40.13"}}) {
    TearDown();
    SetUp();
    sds_name p1;
    ASSERT_EQ(sds_ssname(panels, 0, p1), RTNORM);
    set_xdata_text(p1, "panel load", "0 L W41 0 \"0 0 0 1.5 0 4.0 \" X 600 X 600 (1200) X 0.5 0.3 0 EOL");
    script("25500,5000\n");
    zf_brace_uplift plan;
    fill(plan, c.code);
    ASSERT_EQ(plan.run(), RTNORM);
    const std::string seen = saved("Uplift_Plan");
    EXPECT_TRUE(has_lines(seen, std::string("TEXT Uplift_Plan 41 '") + c.opening +
                                    "' at 22900,855 h 80 rot 0 align 4 0\n"
                                    "TRACE Uplift_Plan 5 23320,1045 23320,955 23390,1045 23390,955\n"
                                    "TEXT Uplift_Plan 41 'Each brace shows the uplift on its hold-down,' at 25000,9800 "
                                    "h 125 rot 0 align 4 0\n"
                                    "TEXT Uplift_Plan 41 'each opening the larger at its sides.' at 25000,9591.75 "
                                    "h 125 rot 0 align 4 0\n"
                                    "TEXT Uplift_Plan 41 'A brace without hold-downs at both ends shows \"No "
                                    "Hold-Down\".' at 25000,9383.5 h 125 rot 0 align 4 0\n"
                                    "TEXT Uplift_Plan 41 'All values are measured in kN.' at 25000,9175.25 h 125 "
                                    "rot 0 align 4 0\n"
                                    "errors 0\n"))
        << c.code << "\n"
        << seen;
    // B1 lies in P1 and P1b, which has no hold-downs at all: each says so.
    EXPECT_EQ(count_of(seen, std::string("TEXT Uplift_Plan 41 '") + c.b1 + "' at 21800,855"), 2) << seen;
    EXPECT_EQ(count_of(seen, std::string("TEXT Uplift_Plan 41 '") + c.b2 + "' at 23650,855"), 1) << seen;
    EXPECT_EQ(count_of(seen, std::string("TEXT Uplift_Plan 41 '") + c.b3 + "' at 21300,855 h 80 rot 90"), 1) << seen;
    EXPECT_EQ(count_of(seen, "TRACE Uplift_Plan 50 21200,1007"), 2) << seen;  // B1 copied by each panel
  }
}

// The trusses pull P1 up where they stand, as the tie-down check takes them: the girder end GI1 at
// 600 along it, Wu 13.13 against G 8.74 kN, nets 13.13 - 0.9 x 8.74 = 5.264 kN (1.4 x 13.13 -
// 8.74 = 9.642 under "BS"); T1 at 1900 is held down by its own weight and T9 at 3500 stands beyond
// the frame's end. By the lever rule the tie-down at 300 takes 2100 / 2400 of GI1, 4.606 kN (8.437
// under "BS"), more than its 2.161 (4.134) of the wall's line uplift: O1 beside it shows that, and
// B3's hold-down, the same device, 36 + 4.606 (36 + 8.437). Without tie-downs GI1 over O1's middle
// (1900) lifts each of its sides by half, 2.632, more than O1's own share of 1.6 - 0.9 x 1.1376 =
// 0.576; B3 then has no hold-down.
TEST_F(BracePlan, UpliftLabelsTakeTheTrussesWhereTheyStand) {
  struct Case {
    const char *code, *hold_downs, *girder_at, *opening, *b3;
    long b3_labels;  // P1b, without hold-downs, copies B3 too
  };
  for (const Case& c : {Case{"AS/NZS 4600:2005-S", "300 2700", "600", "4.61", "40.61", 1},
                        Case{"BS 5950", "300 2700", "600", "8.44", "44.44", 1},
                        Case{"AS/NZS 4600:2005-S", "", "1900", "2.63", "No Hold-Down", 2}}) {
    TearDown();
    SetUp();
    sds_name p1;
    ASSERT_EQ(sds_ssname(panels, 0, p1), RTNORM);
    set_xdata_text(p1, "panel load", "0 L W41 0 \"0 0 0 1.5 0 4.0 \" X 600 X 600 (1200) X 0.5 0.3 0 EOL");
    if (*c.hold_downs == 0) clear_xdata(p1, "panel hdown");
    set_xdata_texts(p1, "panel truss points",
                    {std::string(c.girder_at) + " 8.74 2.0 13.13 0 0 \"GI1\"", "1900 3.0 0.5 1.0 0 0 \"T1\"",
                     "3500 8.74 2.0 13.13 0 0 \"T9\""});
    script("25500,5000\n");
    zf_brace_uplift plan;
    fill(plan, c.code);
    ASSERT_EQ(plan.run(), RTNORM);
    const std::string seen = saved("Uplift_Plan");
    EXPECT_EQ(count_of(seen, std::string("TEXT Uplift_Plan 41 '") + c.opening + "' at 22900,855"), 1)
        << c.code << " " << c.girder_at << "\n"
        << seen;
    EXPECT_EQ(count_of(seen, std::string("TEXT Uplift_Plan 41 '") + c.b3 + "' at 21300,855 h 80 rot 90"), c.b3_labels)
        << c.code << " " << c.girder_at << "\n"
        << seen;
  }
}

// The uplift of an opening by the rule's arithmetic: members 0 (dead) and 2 (wind up) of the group.
TEST(BraceUpliftRule, ReadsDeadLoadAndWindUpOfTheOpeningLoadGroup) {
  struct Case {
    const char* group;
    double width, mass, height;
    const char* code;
    double expected;
  };
  const Case cases[] = {
      {"1.5 0.5 4.0 0.3 0 0 0 0 ", 800, 0.5, 2400, "AS/NZS 4600", 1.6 - 0.9 * 1.1376},
      {"1.5 0.5 4.0 0.3 0 0 0 0 ", 800, 0.5, 2400, "BS 5950", 1.4 * 1.6 - 1.1376},
      {"1.5 0.5 4.0 0.3 0 0 0 0 ", 800, 0.5, 2400, "ANSI", 1.4 * 1.6 - 1.1376},
      {"1.5 0.5 4.0 0.3 0 0 0 0 ", 800, 0.5, 2400, "CAN", 1.4 * 1.6 - 1.1376},
      {"0 9 2 9", 1000, 0, 3000, "AS", 1.0 - 0.9 * (0.06 * 3.0 * 0.5)},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(zf_brace_uplift::opening_uplift(c.group, c.width, c.mass, c.height, c.code), c.expected, 1e-9)
        << c.group << " " << c.code;
  // A group without its loads, or one whose G or Wu is no number, is refused, never read as none.
  for (const char* group : {"", "1.5", "1,5 0.5 4.0 0.3", "1.5 0.5 4.O 0.3"})
    EXPECT_THROW(zf_brace_uplift::opening_uplift(group, 1000, 0, 3000, "AS"), record_error) << group;
}

// In an inch drawing lengths are inches and the values kip. P1 (G 1.5, Wu 4.0: -1.4404 kN/m) is
// 3000 inches = 76200 mm long; its tie-downs stand at 300 and 2700 mm, so the one at 2700 carries
// (76200 - 1500) x 1.4404 = 107598 N beside O1 (which starts 38100 mm along): 24.19 kip. B1, 30480
// mm long, has no tie-down near either end; B3, 5080 long across 7620 mm, none within 150 mm
// either (the tie-down at 2700 is 4920 from it): neither has a hold-down.
TEST_F(BracePlan, InchDrawingWritesKip) {
  set_sysvar_integer("LUNITS", 4);
  sds_name p1;
  ASSERT_EQ(sds_ssname(panels, 0, p1), RTNORM);
  set_xdata_text(p1, "panel load", "0 L W41 0 \"0 0 0 1.5 0 4.0 \" X 600 X 600 (1200) X 0.5 0.3 0 EOL");
  script("25500,5000\n");
  zf_brace_uplift plan;
  fill(plan, "AS/NZS 4600");
  ASSERT_EQ(plan.units, "kip");
  ASSERT_EQ(plan.run(), RTNORM);
  const std::string seen = saved("Uplift_Plan");
  EXPECT_TRUE(has_lines(seen,
                        "TEXT Uplift_Plan 41 '24.19' at 22900,855 h 80 rot 0 align 4 0\n"
                        "TEXT Uplift_Plan 41 'All values are measured in kip.' at "
                        "25000,9175.25 h 125 rot 0 align 4 0\n"))
      << seen;
  // Each in P1 and in P1b.
  EXPECT_EQ(count_of(seen, "TEXT Uplift_Plan 41 'No Hold-Down' at 21800,855"), 2) << seen;
  EXPECT_EQ(count_of(seen, "TEXT Uplift_Plan 41 'No Hold-Down' at 21300,855 h 80 rot 90"), 2) << seen;
}

}  // namespace

// The plan's forces come from records read whole: a brace's rating "1,5" or an opening's load
// group "1.5O" is refused naming the brace or the opening, the record and the field, and no plan
// is drawn from it (the intact records give the labels above).
TEST_F(BracePlan, ADamagedBraceRatingOrOpeningLoadIsRefusedNamingIt) {
  for (const bool brace : {true, false}) {
    TearDown();
    SetUp();
    sds_name p1, e;
    ASSERT_EQ(sds_ssname(panels, 0, p1), RTNORM);
    set_xdata_text(p1, "panel load", "0 L W41 0 \"0 0 0 1.5 0 4.0 \" X 600 X 600 (1200) X 0.5 0.3 0 EOL");
    ASSERT_EQ(sds_ssname(brace ? braces : openings, 0, e), RTNORM);
    if (brace) {
      std::string bdata;
      get_xdata_text(e, bdata, 1000, "panel bdata");
      set_record_field(bdata, "1,5", 0);
      set_xdata_text(e, "panel bdata", bdata);
    } else {
      std::string record;
      get_xdata_text(e, record, 1000, "panel opening");
      set_record_field(record, "1.5O 0 4 0 0 0", 8);
      set_xdata_text(e, "panel opening", record);
    }
    script("25500,5000\n");
    zf_brace_uplift plan;
    fill(plan, "AS/NZS 4600:2005-S");
    std::string said;
    try {
      plan.run();
    } catch (const record_error& r) {
      said = r.what();
    }
    EXPECT_NE(said.find(brace ? "the brace (handle " : "the opening (handle "), std::string::npos) << said;
    EXPECT_NE(said.find(brace ? "the \"panel bdata\" record has a field 0 (count, \"1,5\") that is no number"
                              : "the load group (field 8) of the \"panel opening\" record has a field 0 (G, \"1.5O\")"),
              std::string::npos)
        << said;
  }
}
