// Braces drawn into a wall panel by picks: the free stretch between openings, the stud faces that
// bound the brace within the wall system's limits, the end studs turned or boxed, braces replaced
// or set side by side, and the refusals; read back by ezdxf.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "BraceDrawingSupport.h"
#include "common/drawing/entity_helpers.h"
#include "common/host_sysvars.h"
#include "common/registry_key.h"
#include "framing/bracing/zf_brace_draw.h"

namespace {

constexpr const char* kTrace = "Sys Sys 90 90 7500 0 1 1 1 1 1 10 None 100 100 EOL";
constexpr const char* kStrap = "BRACE_MATERIAL XXXX STRAP 0 X 30 60 1000 SCREW 4000 4000 4000 X X 1";
constexpr const char* kSolid = "BRACE_MATERIAL XXXX SOLID 0 X 3 500 1000 SCREW 4000 4000 4000 X X 1";

// A panel 3600 long on y = 0, 90 thick, 2400 high, with noggins at one height (so at most two bays),
// and studs 41 wide at 0, 600, ... 3000 opening toward +x and one at 3559 opening toward -x.
class BraceDraw : public BraceSession {
 protected:
  void SetUp() override {
    BraceSession::SetUp();
    set_layer_zero_text("panel trace", kTrace);
    set_layer_zero_text("panel Status", "1 1 1 1 1 1 1 EOL");
    material({kStrap, kSolid});
    panel(0, 3600, 0, 90, {{"panel code", kCode}, {"panel load", kLoad}, {"panel trace", kTrace}}, panel_);
  }
  void TearDown() override {
    zf_brace_draw::run_calculation = nullptr;
    zf_brace_draw::update_racking = nullptr;
    BraceSession::TearDown();
  }
  void material(const std::vector<std::string>& lines) {
    std::string text = "[BRACES]\r\n";
    for (const std::string& l : lines) text += l + "\r\n";
    write_file("Sys", text);
  }
  void studs(std::vector<double> at = {0, 600, 1200, 1800, 2400, 3000}, bool end_stud = true) {
    for (double x : at) stud(x, true);
    if (end_stud) stud(3559, false);
  }
  void options(const std::string& type, int bays) {
    set_layer_zero_text("Brace Options", "\"" + type + "\" 1 " + std::to_string(bays) + " EOL");
  }
  std::string braces() { return lines_of(saved("brace"), "TRACE"); }
  static std::string lines_of(const std::string& seen, const std::string& head) {
    std::string out;
    std::istringstream in(seen);
    for (std::string line; std::getline(in, line);)
      if (line.rfind(head, 0) == 0) out += line + "\n";
    return out;
  }
  sds_name panel_ = {0, 0};
};

// The pick at 700 lies in the bay 600-1200: the brace starts at the face of the stud at 600 (641)
// and ends at the near face of the first (bays 1) or second (bays 2) stud beyond; that stud opens
// away from the brace and is turned half round about its centre. The racking update gets the panel
// and the new brace; the bracing results are no longer current.
TEST_F(BraceDraw, KBraceSpansTheAllowedBaysAndTurnsTheFarStud) {
  struct Case {
    int bays;
    const char* brace;
    const char* turned;
  };
  const Case cases[] = {{1, "641,7 641,-7 1200,7 1200,-7", "1200,35 1200,45 1241,45 1241,-45 1200,-45 1200,-35"},
                        {2, "641,7 641,-7 1800,7 1800,-7", "1800,35 1800,45 1841,45 1841,-45 1800,-45 1800,-35"}};
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    studs();
    options("K Brace", c.bays);
    static std::vector<std::string> racked;
    racked.clear();
    zf_brace_draw::update_racking = [](const sds_name panels, const sds_name braces) {
      long n = 0, m = 0;
      sds_sslength(panels, &n);
      sds_sslength(braces, &m);
      sds_name p, b;
      sds_ssname(panels, 0, p);
      sds_ssname(braces, 0, b);
      std::string type;
      get_entity_string(b, type, 0);
      racked.push_back(std::to_string(n) + " " + std::to_string(m) + " " + text_of(p, "panel code") + " " + type);
    };
    script("700,0\n<esc>\n");
    zf_brace_draw::run_pib();
    EXPECT_NE(said().find("\nReturn for Setup or Select Location for K Brace Bracing...."), std::string::npos);
    EXPECT_EQ(braces(), std::string("TRACE brace 50 ") + c.brace + " | panel brace: " + kSolid +
                            " | panel bdata: 1 X X X X EOL\n");
    const std::string seen = saved("panel_stud");
    EXPECT_NE(seen.find(std::string("LWPOLYLINE panel_stud 3 ") + c.turned + " | panel stud: STUD 90 41 X EOL\n"),
              std::string::npos)
        << seen;
    EXPECT_EQ(std::count(seen.begin(), seen.end(), '\n'), 7 + 1) << seen;  // seven studs and the audit line
    EXPECT_EQ(racked, std::vector<std::string>{std::string("1 1 ") + kCode + " TRACE"});
    // The new brace wants its end studs and hold-downs: the stud positions (flag 3) are stale.
    EXPECT_EQ(fields_of(layer_zero_text("panel Status")), "1 1 1 0 1 0 0 EOL");
  }
}

// In an inch drawing every millimetre of the records and the wall system file is 1/25.4 inch: the
// same panel and studs drawn in inches give the same K brace, 7 mm (0.28 in) either side of its line.
TEST_F(BraceDraw, InchDrawingScalesEveryLength) {
  set_sysvar_integer("LUNITS", 4);
  sds_entdel(panel_);
  const double k = 1 / 25.4;
  panel(0, 3600 * k, 0, 90 * k, {{"panel code", kCode}, {"panel load", kLoad}, {"panel trace", kTrace}}, panel_);
  stud_scale = k;
  studs();
  options("K Brace", 2);
  script("27.56,0\n<esc>\n");
  zf_brace_draw::run_pib();
  EXPECT_EQ(braces().rfind("TRACE brace 50 25.24,0.28 25.24,-0.28 70.87,0.28 70.87,-0.28 |", 0), 0u) << braces();
}

// Straps run from the start face to the farthest stud face within their longest run
// (2400 / tan 30 = 4157) and pass over other braces; a double strap is coloured 100 and counts
// two straps. A brace in line at the far end is moved 10 to one side and the strap 10 to the other.
TEST_F(BraceDraw, StrapsEndAtTheFarthestStudFaceAndStandBesideABraceInLine) {
  studs();
  options("Double Strap", 1);
  script("700,0\n<esc>\n");
  zf_brace_draw::run_pib();
  EXPECT_EQ(braces(), std::string("TRACE brace 100 641,7 641,-7 3559,7 3559,-7 | panel brace: ") + kStrap +
                          " | panel bdata: 2 X X X X EOL\n");

  TearDown();
  SetUp();
  studs();
  trace({3200, 7, 3200, -7, 3559, 7, 3559, -7}, {{"panel brace", kSolid}, {"panel bdata", "1 X X X X EOL"}}, "brace",
        50);
  options("Single Strap", 1);
  script("700,0\n<esc>\n");
  zf_brace_draw::run_pib();
  EXPECT_EQ(braces(), std::string("TRACE brace 50 3200,-3 3200,-17 3559,-3 3559,-17 | panel brace: ") + kSolid +
                          " | panel bdata: 1 X X X X EOL\n" +
                          "TRACE brace 50 641,17 641,3 3559,17 3559,3 | panel brace: " + kStrap +
                          " | panel bdata: 1 X X X X EOL\n");
}

// An opening bounds the free stretch; a boxed end stud gets a second outline 2 d further in and
// the brace starts d later (d = 41, the stud's flange).
TEST_F(BraceDraw, OpeningsBoundTheStretchAndBoxedStudsAreDoubled) {
  studs();
  options("K Brace", 2);
  trace({1500, 45, 1500, -45, 2800, 45, 2800, -45}, {{"panel opening", "W1 0 2100 1200 X EOL"}}, "opening_window");
  script("700,0\n<esc>\n");
  zf_brace_draw::run_pib();
  EXPECT_EQ(braces().rfind("TRACE brace 50 641,7 641,-7 1200,7 1200,-7 |", 0), 0u) << braces();

  TearDown();
  SetUp();
  studs();
  options("K Brace", 2);
  const std::string boxed = "BRACE_MATERIAL L SOLID 3 X 3 500 1000 SCREW 4000 4000 4000 X X 0";
  material({boxed, kSolid});
  script("700,0\n<esc>\n");
  zf_brace_draw::run_pib();
  EXPECT_EQ(braces(),
            "TRACE brace 50 682,7 682,-7 1800,7 1800,-7 | panel brace: " + boxed + " | panel bdata: 1 X X X X EOL\n");
  const std::string seen = saved("panel_stud");
  EXPECT_NE(seen.find("LWPOLYLINE panel_stud 3 723,-35 723,-45 600,-45 600,45 723,45 723,35 | panel stud: STUD 90 41 X "
                      "EOL\n"),
            std::string::npos)
      << seen;
  EXPECT_NE(seen.find("LWPOLYLINE panel_stud 3 641,-35 641,-45 600,-45 600,45 641,45 641,35 |"), std::string::npos);
}

// A second K brace at the same place replaces the first (a brace at the start end always goes).
TEST_F(BraceDraw, ABraceAtTheStartEndIsReplaced) {
  studs();
  options("K Brace", 2);
  script("700,0\n700,0\n<esc>\n");
  zf_brace_draw::run_pib();
  const std::string seen = braces();
  EXPECT_EQ(std::count(seen.begin(), seen.end(), '\n'), 1) << seen;
  EXPECT_EQ(seen.rfind("TRACE brace 50 641,7 641,-7 ", 0), 0u) << seen;
  EXPECT_NE(said().find("\nSelect Location for  K Brace Bracing...."), std::string::npos);
}

// Refusals that go on to the next pick: no stud face beyond the start, a material allowing no bay
// (its face index would be -1), a brace not longer than the minimum.
TEST_F(BraceDraw, RefusedPicksSaySorryAndTheNextPickStillCounts) {
  struct Case {
    std::vector<double> studs;
    bool end_stud;
    const char* line;
    const char* sorry;
  };
  const Case cases[] = {
      {{0, 600}, false, kSolid, "\nSorry...Both Studs Were Not Found..."},
      {{0, 600, 1200, 1800},
       true,
       "BRACE_MATERIAL XXXX SOLID 0 X 0 500 1000 SCREW 4000 4000 4000 X X 1",
       "\nSorry...Both Studs Were Not Found..."},
      {{0, 600, 1200, 1800},
       true,
       "BRACE_MATERIAL XXXX SOLID 0 X 3 600 1000 SCREW 4000 4000 4000 X X 1",
       "\nSorry...Brace Under Minimum Length..."},
  };
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    studs(c.studs, c.end_stud);
    material({c.line});
    options("K Brace", 1);
    script("700,0\n700,0\n<esc>\n");
    zf_brace_draw::run_pib();
    const std::string text = said();
    const std::size_t first = text.find(c.sorry);
    ASSERT_NE(first, std::string::npos) << c.line << "\n" << text << saved();
    EXPECT_NE(text.find(c.sorry, first + 1), std::string::npos) << c.line;
    EXPECT_EQ(braces(), "") << c.line;
  }
}

// A strap whose free stretch is shorter than the steepest slope its material allows (60 degrees:
// 2400 / tan 60 = 1386 mm) has no stud to end at, and the pick says why: a window from 1000 leaves
// 1000 mm.
TEST_F(BraceDraw, AStrapThatCannotFitItsStretchSaysWhy) {
  studs();
  options("Single Strap", 1);
  trace({1000, 45, 1000, -45, 3600, 45, 3600, -45}, {{"panel opening", "W1 0 2100 1200 X EOL"}}, "opening_window");
  script("700,0\n<esc>\n");
  zf_brace_draw::run_pib();
  EXPECT_NE(
      said().find("\nSorry...Both Studs Were Not Found: the free stretch is 1000 mm, a strap of this 2400 mm high "
                  "wall needs 1386 mm at the steepest slope its BRACE_MATERIAL line allows..."),
      std::string::npos)
      << said();
  EXPECT_EQ(braces(), "");
}

// A system without a material of the brace kind (cut at a line's end before its BRACE_MATERIAL
// records, or with other kinds only) is named with the record it lacks; nothing is drawn.
TEST_F(BraceDraw, ASystemWithoutTheBraceMaterialSaysWhichRecordItLacks) {
  for (const std::vector<std::string>& lines : {std::vector<std::string>{}, std::vector<std::string>{kStrap}}) {
    TearDown();
    SetUp();
    studs();
    material(lines);
    options("K Brace", 1);
    script("700,0\n<esc>\n");
    zf_brace_draw::run_pib();
    const std::string text = said();
    EXPECT_NE(text.find("Sys.wal: there is no BRACE_MATERIAL record for the wall type L or XXXX and the brace kind "
                        "SOLID..."),
              std::string::npos)
        << text;
    EXPECT_EQ(braces(), "");
  }
}

// Return at the first prompt opens the settings, reads the options again and asks once more;
// Return at a later prompt ends the command.
TEST_F(BraceDraw, ReturnAtTheFirstPromptOpensTheSettings) {
  studs();
  boxes_.OnModal("zf_qset", [](gui::TFormDriver& u) {
    set_layer_zero_text("Brace Options", "\"K Brace\" 1 1 EOL");
    u.Click(2);
  });
  script("\n700,0\n\n");
  zf_brace_draw::run_pib();
  const std::string text = said();
  EXPECT_NE(text.find("\nReturn for Setup or Select Location for Single Strap Bracing...."), std::string::npos);
  EXPECT_NE(text.find("\nSelect Location for K Brace Bracing...."), std::string::npos) << text;
  EXPECT_EQ(braces().rfind("TRACE brace 50 641,7 641,-7 1200,7 1200,-7 |", 0), 0u) << braces();
  EXPECT_EQ(layer_zero_text("Brace Options"), "\"K Brace\" 1 1 EOL");
}

// The options come from the drawing, else the registry, else built in; a record that did not come
// from the drawing is stored there. A damaged record (no "EOL") gives the built-in one.
TEST_F(BraceDraw, OptionsComeFromTheDrawingTheRegistryOrBuiltIn) {
  studs();
  write_setting("Zeltwall", "Brace Options", "\"X Brace\" 1 3 EOL");
  script("<esc>\n");
  zf_brace_draw::run_pib();
  EXPECT_EQ(layer_zero_text("Brace Options"), "\"X Brace\" 1 3 EOL");
  EXPECT_NE(said().find("Location for X Brace Bracing...."), std::string::npos);
  set_layer_zero_text("Brace Options", "\"K Brace\" 1 3");
  script("<esc>\n");
  zf_brace_draw::run_pib();
  EXPECT_EQ(layer_zero_text("Brace Options"), "\"K Brace\" 1 3");
  EXPECT_NE(said().rfind("Location for Single Strap Bracing...."), std::string::npos);
}

// No stud outline in the drawing: the bracing calculation runs instead, nothing is asked. A pick
// beside every panel ends the picks with an alert.
TEST_F(BraceDraw, WithoutStudsTheCalculationRunsAndAPickBesideThePanelsEndsThePicks) {
  static int calculations = 0;
  calculations = 0;
  zf_brace_draw::run_calculation = [] { ++calculations; };
  script("700,0\n");
  zf_brace_draw::run_pib();
  EXPECT_EQ(calculations, 1);
  EXPECT_EQ(said().find("Select Location"), std::string::npos);
  EXPECT_EQ(fields_of(layer_zero_text("panel Status")), "1 1 1 1 1 0 0 EOL");

  studs();
  script("700,5000\n700,0\n");
  zf_brace_draw::run_pib();
  EXPECT_NE(log().find("alert Sorry...No Coded Frame Found..."), std::string::npos) << log();
  EXPECT_EQ(braces(), "");
  EXPECT_EQ(calculations, 1);
}

}  // namespace
