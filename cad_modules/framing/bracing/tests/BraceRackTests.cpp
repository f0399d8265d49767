// Racking resistance of braces: the rules' arithmetic worked by hand, and the run over braces
// and panels drawn in the host.
#include <gtest/gtest.h>

#include <cmath>

#include "BraceTestSupport.h"
#include "common/data_records.h"
#include "common/text/text_functions.h"
#include "framing/bracing/zf_brace_rack.h"

TEST(BraceRackRules, DeadLoadHoldingThePanelDown) {
  const std::string code = wall_code(0, 2400, 2400), load = wall_load();
  // ((0.2 + 0.06) x 2400 x 600 x 1e-6 + 2) x 0.9 - 0.5
  EXPECT_NEAR(zf_brace_rack::dead_load(code, load, 2400), 1.63696, 1e-9);
  // An internal-mass panel ("I") takes 0.3 kN/m.
  EXPECT_NEAR(zf_brace_rack::dead_load(wall_code(0, 2400, 2400, "I"), load, 2400), 1.76656, 1e-9);
  // More uplift than dead load: no holding weight at all.
  std::string lifted = load;
  set_record_field(lifted, "0 500 20 2 0 5 0 0 0.5 0 0", 4);
  EXPECT_EQ(zf_brace_rack::dead_load(code, lifted, 2400), 0);
}

TEST(BraceRackRules, StrapCapacityOfLippedSection) {
  // 450 MPa x (32 - 5.5) mm x 1.0 mm, times 0.9 under an AS code only.
  const std::string strap = "SBRACE 1 2 3 4 5 6 7 8 9 LP \"32 0 0 0 1.0 0 450\"";
  EXPECT_NEAR(zf_brace_rack::strap_capacity(strap, "AS/NZS 4600:2005-S"), 0.9 * 11925, 1e-9);
  EXPECT_NEAR(zf_brace_rack::strap_capacity(strap, "BS 5950"), 11925, 1e-9);
  EXPECT_EQ(zf_brace_rack::strap_capacity("SBRACE 1 2 3 4 5 6 7 8 9 C \"32 0 0 0 1.0 0 450\"", "AS"), 0);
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
  // H 2400, L 1200: brace 6000 x 1000 / 1200 = 5000; hold-down 1200 x (1636.96 + 1000) / 2400 = 1318.48.
  const std::string bdata = text_of(good, "panel bdata");
  EXPECT_EQ(get_record_field(bdata, 1), "1318");
  EXPECT_EQ(get_record_field(bdata, 3), "5000");
  EXPECT_EQ(get_record_field(bdata, 4), "1318");
  EXPECT_EQ(get_record_field(bdata, 0), "1");
  EXPECT_EQ(text_of(bad, "panel bdata"), "1 0 0 0 0 XX");
  EXPECT_NE(said().find("Error In Brace Data..."), std::string::npos);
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
  EXPECT_NE(said().find("lies in no wall panel with a height"), std::string::npos);
  sds_ssfree(panels);
  sds_ssfree(braces);
}

// A strap in a wall of the system "BR": its plates and strap section come from the system's
// MATERIAL lines (the material text starts at the member key, so the shape is the line's field
// 12 and the dimensions its field 13); the joint is the weakest of the fixing into the plates and
// the strap; the brace limit is min(joint, strap) along the wall, the hold-down (1000 T + Vn) L / H.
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
  // The first SB line: 0.9 x 450 x (32 - 5.5) x 1.0 = 10732.5 N; H = L = 2400 gives cos 45.
  const double brace_limit = std::min(weakest, 10732.5) / std::sqrt(2.0);
  const std::string bdata = text_of(strap, "panel bdata");
  EXPECT_EQ(get_record_field(bdata, 3), format_real(brace_limit, 2, 0));
  EXPECT_EQ(get_record_field(bdata, 4), "2637");  // (1636.96 + 1000) x 2400 / 2400
  EXPECT_EQ(get_record_field(bdata, 1), format_real(std::min(brace_limit, 2636.96), 2, 0));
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
