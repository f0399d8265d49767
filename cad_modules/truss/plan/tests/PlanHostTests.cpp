// End to end: the plan commands in cadhost on plans made by ezdxf (data/make_plan.py), the saved
// drawings read back by ezdxf (data/read_plan.py). The default job settings search 1500 for an
// eave and want one of 200 at least; the default sheet options draw roof lines in colour 4, "Dot".
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/tests/cadhost_runner.h"
#include "common/tests/module_test_fixture.h"
#include "testing/RunCommand.h"

namespace {

std::string dir() {
  static const std::string folder = process_test_folder("zelttruss-plan");
  return folder;
}

std::string python(const std::string& script, const std::string& args) {
  return testing_support::CommandOutput("/usr/bin/python3 " MV_TEST_DATA_DIR "/" + script + " " + args + " 2>&1");
}

// The lines of a text that hold every one of the parts.
std::vector<std::string> lines_holding(const std::string& text, std::initializer_list<const char*> parts) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    bool all = true;
    for (const char* p : parts) all = all && line.find(p) != std::string::npos;
    if (all) out.push_back(line);
  }
  return out;
}

class PlanCommands : public private_registry_test {
 protected:
  PlanCommands() : private_registry_test(dir(), "config-") {}
  std::string plan(const std::string& name, const std::string& kind, int lunits = 2) {
    const std::string path = dir() + "/" + name + "-in.dxf";
    python("make_plan.py", "'" + path + "' " + kind + " " + std::to_string(lunits));
    return path;
  }
  cadhost_run run(const std::string& name, const std::string& script, const std::string& drawing,
                  std::vector<std::string> options = {}) {
    cadhost_request r;
    r.folder = dir();
    r.name = name;
    r.script = script;
    r.modules = {MODULE_PATH};
    r.drawing = drawing;
    r.options = std::move(options);
    return run_cadhost(r);
  }
  std::string read(const std::string& drawing) { return python("read_plan.py", "'" + drawing + "'"); }
  std::string stored(const std::string& name) {
    auto v = sys::Registry::Instance().GetValue(sys::RegRoot::CurrentUser, "Software\\Pellion\\Zelttruss", name);
    return v ? v->AsText() : std::string();
  }
};

}  // namespace

// Return at the selection takes every truss: a gable 450 inside the outline gets an eave at each
// end, a half truss only at its start; a roof line on "OLD_WALL" between is passed over; an outline
// 150 away is nearer than the shortest eave.
TEST_F(PlanCommands, TceGivesTrussesEaveLinesToTheOutline) {
  const struct {
    const char* kind;
    std::vector<std::string> eaves;
  } cases[] = {
      {"outline",
       {"LINE Truss 50 BYLAYER 0,4000 450,4000 len=450 zt_truss=1 zt_sy=Generic zt_eave=1 zt_ty=eave",
        "LINE Truss 50 BYLAYER 10000,4000 9550,4000 len=450 zt_truss=1 zt_sy=Generic zt_eave=1 zt_ty=eave"}},
      {"near", {}},
      {"old_wall",
       {"LINE Truss 50 BYLAYER 0,4000 450,4000 len=450 zt_truss=1 zt_sy=Generic zt_eave=1 zt_ty=eave",
        "LINE Truss 50 BYLAYER 10000,4000 9550,4000 len=450 zt_truss=1 zt_sy=Generic zt_eave=1 zt_ty=eave",
        "LINE Truss 50 BYLAYER 0,2000 450,2000 len=450 zt_truss=1 zt_sy=Generic zt_eave=1 zt_ty=eave"}},
  };
  for (const auto& c : cases) {
    const std::string name = std::string("tce-") + c.kind;
    cadhost_run r = run(name, "tce\n\n", plan(name, c.kind));
    ASSERT_EQ(r.exit_code, 0) << r.transcript;
    EXPECT_EQ(lines_holding(read(r.saved), {"zt_eave=1"}), c.eaves) << c.kind;
  }
}

// Without roof lines c:tce has nothing to build eaves to: the old ones stay, and it says so and fails.
TEST_F(PlanCommands, TceWithoutRoofLinesChangesNothing) {
  const std::string in = plan("tce-none", "copy");
  cadhost_run r = run("tce-none", "tce\n\n", in);
  EXPECT_EQ(r.exit_code, 1) << r.transcript;
  EXPECT_NE(r.transcript.find("No roof lines (the roof outline the eaves run out to) are in the drawing: no eave was "
                              "rebuilt..."),
            std::string::npos)
      << r.transcript;
  EXPECT_EQ(read(r.saved), read(in));
}

// Two hip ends with dual pitch off: hips at 45 degrees meeting the ridge W/2 = 4000 in from each
// end, the ridge along the longer side whichever end is picked first, the third point squared to
// the first end; a square outline's ridge has no length and is not written.
TEST_F(PlanCommands, CrlDrawsAHipRoof) {
  const std::string hip = " len=5656.85 roof_line=1 zt_truss=1 HIP=1";
  const struct {
    const char* name;
    const char* picks;
    std::vector<std::string> lines;
  } cases[] = {
      {"end-first",
       "0,0\n8000,0\n8000,12000\n",
       {"0,0 4000,4000", "8000,0 4000,4000", "0,12000 4000,8000", "8000,12000 4000,8000",
        "RIDGE 4000,4000 4000,8000 len=4000"}},
      {"side-first",
       "0,0\n12000,0\n12000,8000\n",
       {"0,8000 4000,4000", "0,0 4000,4000", "12000,8000 8000,4000", "12000,0 8000,4000",
        "RIDGE 4000,4000 8000,4000 len=4000"}},
      {"off-square",
       "0,0\n8000,0\n5000,12000\n",
       {"0,0 4000,4000", "8000,0 4000,4000", "0,12000 4000,8000", "8000,12000 4000,8000",
        "RIDGE 4000,4000 4000,8000 len=4000"}},
      {"square",
       "0,0\n8000,0\n8000,8000\n",
       {"0,0 4000,4000", "8000,0 4000,4000", "0,8000 4000,4000", "8000,8000 4000,4000"}},
  };
  for (const auto& c : cases) {
    const std::string name = std::string("crl-") + c.name;
    cadhost_run r = run(name, std::string("crl\n") + c.picks + "H\nH\n", plan(name, "empty"));
    ASSERT_EQ(r.exit_code, 0) << r.transcript;
    std::vector<std::string> expected;
    for (const std::string& l : c.lines)
      expected.push_back(l.rfind("RIDGE ", 0) == 0
                             ? "LINE roof_line 4 Dot " + l.substr(6) + " roof_line=1 zt_truss=1 RIDGE=1"
                             : "LINE roof_line 4 Dot " + l + hip);
    EXPECT_EQ(lines_holding(read(r.saved), {"LINE roof_line"}), expected) << c.name;
  }
}

// A gable first end and a dropped saddle second end, the saddles lowered 400 at the main pitch 25:
// L / tan 25 = 857.80 in from each corner of the end, the apex |AB| x tan 25 / 2 / tan 25 = 3142.20
// beyond the end; the ridge runs from the first end's middle to it. Return at the first point opens
// the job settings first. The form is rendered.
TEST_F(PlanCommands, CrlDrawsADroppedSaddle) {
  const std::string images = dir() + "/crl-dropped-images";
  std::filesystem::remove_all(images);
  cadhost_run r = run("crl-dropped",
                      "crl\n\n<dialog zt_truss_set 2>\n0,0\n8000,0\n8000,12000\nG\nDR\n"
                      "<dialog zt_rooflines_dialog 1003=400;1>\n",
                      plan("crl-dropped", "empty"), {"--dialog-images", images});
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_EQ(lines_holding(read(r.saved), {"LINE roof_line"}),
            (std::vector<std::string>{
                "LINE roof_line 4 Dot 857.8,12000 4000,15142.2 len=4443.74 roof_line=1 zt_truss=1 VALLEY=1",
                "LINE roof_line 4 Dot 7142.2,12000 4000,15142.2 len=4443.74 roof_line=1 zt_truss=1 VALLEY=1",
                "LINE roof_line 4 Dot 4000,0 4000,15142.2 len=15142.2 roof_line=1 zt_truss=1 RIDGE=1"}));
  EXPECT_EQ(stored("Dropped_Saddle"), "400");
  EXPECT_TRUE(std::filesystem::exists(images + "/zt_rooflines_dialog-1.png"));
  EXPECT_TRUE(std::filesystem::exists(images + "/zt_truss_set-1.png"));
}

// c:ts with DIMTXT 250: an arc of radius 3000 over 90 degrees becomes ceiling(4712.39 / 500) = 10
// chords, one from 350 to 10 degrees ceiling(1047.20 / 500) = 3 over those 20 degrees only; each
// chord and the line become support lines in the sheet options' colour 30. c:th makes a line a
// hanging beam: dash-dotted, colour 30.
TEST_F(PlanCommands, TsAndThCodeSupportLines) {
  cadhost_run r = run("ts", "ts\nall\n\n", plan("ts", "arcs"));
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  const std::string text = read(r.saved);
  EXPECT_TRUE(lines_holding(text, {"ARC"}).empty()) << text;
  EXPECT_EQ(lines_holding(text, {"LINE Support_line 30 Continuous", "support_line=1 zt_truss=Support_Line"}).size(),
            14u)
      << text;
  // Chords of 9 degrees, 2 x 3000 x sin 4.5 = 470.75 long, from (3000,0) to (0,3000).
  EXPECT_EQ(lines_holding(text, {" len=470.75 "}).size(), 10u) << text;
  EXPECT_EQ(lines_holding(text, {" 3000,0 2963.07,469.3 "}).size(), 1u) << text;
  EXPECT_EQ(lines_holding(text, {" 469.3,2963.07 0,3000 "}).size(), 1u) << text;
  // The short arc: from 350 degrees through 356.67 and 3.33 to 10 degrees.
  EXPECT_EQ(lines_holding(text, {" len=348.87 "}),
            (std::vector<std::string>{
                "LINE Support_line 30 Continuous 12954.4,-520.94 12994.9,-174.43 len=348.87 support_line=1 "
                "zt_truss=Support_Line",
                "LINE Support_line 30 Continuous 12994.9,-174.43 12994.9,174.43 len=348.87 support_line=1 "
                "zt_truss=Support_Line",
                "LINE Support_line 30 Continuous 12994.9,174.43 12954.4,520.94 len=348.87 support_line=1 "
                "zt_truss=Support_Line"}));
  EXPECT_EQ(lines_holding(text, {" 0,-5000 4000,-5000 "}).size(), 1u) << text;

  r = run("th", "th\n2000,-5000\n\n", plan("th", "arcs"));
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_EQ(lines_holding(read(r.saved), {"Support_line"}),
            (std::vector<std::string>{"LINE Support_line 30 dashdot 0,-5000 4000,-5000 len=4000 zt_hang_beam=1 "
                                      "support_line=1 zt_truss=Support_Line"}));
}

// A pick on a wall the wall module traced lands on its trace: the wall's centre line, 37.5 in
// from the face it was traced on, becomes the support line. A trace of no wall is no line.
TEST_F(PlanCommands, TsTakesTheLineOfAWallThePickLandsOn) {
  cadhost_run r = run("ts", "ts\n3000,40\n\n", plan("ts", "wall"));
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_EQ(lines_holding(read(r.saved), {"support_line=1"}),
            (std::vector<std::string>{"LINE Support_line 30 Continuous 0,37.5 6000,37.5 len=6000 support_line=1 "
                                      "zt_truss=Support_Line"}));
  r = run("ts", "ts\n3000,2040\n\n", plan("ts", "wall"));
  EXPECT_EQ(r.exit_code, 1) << r.transcript;
  EXPECT_NE(r.transcript.find("No line was selected to code as a support line"), std::string::npos) << r.transcript;
}

// A wall broken into frames at 2000 and 4500: a pick on its middle frame codes the whole wall's
// centre line, not the frame's, nor the wall beyond the gap at 7000. A pick that lands on a piece of
// line within one of its frames, or on a mark of the layout, codes nothing and names what it
// landed on.
TEST_F(PlanCommands, TsCodesTheWholeWallAndRefusesAPickBesideIt) {
  cadhost_run r = run("ts", "ts\n3000,40\n\n", plan("ts", "frames"));
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_EQ(lines_holding(read(r.saved), {"support_line=1"}),
            (std::vector<std::string>{"LINE Support_line 30 Continuous 0,37.5 6000,37.5 len=6000 support_line=1 "
                                      "zt_truss=Support_Line"}));
  // A crossing window over the wall's middle frame codes the outline line it was traced over
  // and the whole wall's centre line.
  r = run("ts", "ts\nc\n2900,-5\n2950,5\n\n", plan("ts", "frames"));
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_EQ(lines_holding(read(r.saved), {"support_line=1"}),
            (std::vector<std::string>{
                "LINE Support_line 30 Continuous 0,0 6000,0 len=6000 support_line=1 zt_truss=Support_Line",
                "LINE Support_line 30 Continuous 0,37.5 6000,37.5 len=6000 support_line=1 zt_truss=Support_Line"}));
  const struct {
    const char* pick;
    const char* said;
  } refused[] = {
      {"1200,37.5",
       "The pick landed on a line 500 long from 1000,37.5 to 1500,37.5 on layer 0, shorter than the wall L1 it "
       "lies along (2000 long): it is not coded as a support line"},
      {"6000,-599",
       "The pick landed on a line 2 long from 6000,-600 to 6000,-598 on layer 0, a mark of the truss layout "
       "(\"zt_eave\")"},
  };
  for (const auto& c : refused) {
    r = run("ts", std::string("ts\n") + c.pick + "\n3000,40\n\n", plan("ts", "frames"));
    EXPECT_EQ(r.exit_code, 1) << r.transcript;
    EXPECT_NE(r.transcript.find(c.said), std::string::npos) << r.transcript;
    EXPECT_TRUE(lines_holding(read(r.saved), {"support_line=1"}).empty()) << c.pick;
  }
}

// Trusses at x = 0 .. 2400 picked in any order: four dimensions of 600 in coordinate order, the
// extension lines starting 2 x 250 + 10 above the dimension line (DIMEXO set to 10 by the setup
// that Return at the first prompt runs).
TEST_F(PlanCommands, DthDimensionsTheSpacingInCoordinateOrder) {
  cadhost_run r = run("dth", "dth\n\n\n\n\n10\n1200,-1000\nall\n\n", plan("dth", "spacing"));
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_EQ(lines_holding(read(r.saved), {"DIMENSION"}),
            (std::vector<std::string>{"DIMENSION dim 256 BYLAYER 0,-490 600,-490 at=600,-1000 m=600",
                                      "DIMENSION dim 256 BYLAYER 600,-490 1200,-490 at=1200,-1000 m=600",
                                      "DIMENSION dim 256 BYLAYER 1200,-490 1800,-490 at=1800,-1000 m=600",
                                      "DIMENSION dim 256 BYLAYER 1800,-490 2400,-490 at=2400,-1000 m=600"}));
}

// A gable along X of pitch 25 and height 2000 copied 1000 at +90 degrees to its line, at -90 and
// along it: 2000 - 1000 x tan 25, 2000 + 1000 x tan 25 and 2000. The eaves and the marker at its
// ends go with each copy; the eave line across its middle stays.
TEST_F(PlanCommands, TcoCopiesTrussesWithTheirEndsAndHeights) {
  cadhost_run r = run("tco",
                      "tco\n1500,0\n\n0,0\n0,1000\n"
                      "tco\n1500,0\n\n0,0\n0,-1000\n"
                      "tco\n1500,0\n\n0,0\n20000,0\n",
                      plan("tco", "copy"));
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  const std::string text = read(r.saved);
  EXPECT_EQ(lines_holding(text, {"zt_hi="}).size(), 4u) << text;
  EXPECT_EQ(lines_holding(text, {" 0,1000 6000,1000 ", "zt_hi=1533.692"}).size(), 1u) << text;
  EXPECT_EQ(lines_holding(text, {" 0,-1000 6000,-1000 ", "zt_hi=2466.307"}).size(), 1u) << text;
  EXPECT_EQ(lines_holding(text, {" 20000,0 26000,0 ", "zt_hi=2000 "}).size(), 1u) << text;
  for (const char* part : {"LINE Truss 50 BYLAYER -450,1000 0,1000 ", "LINE Truss 50 BYLAYER 6450,1000 6000,1000 ",
                           "LWPOLYLINE 0 256 BYLAYER 0,1000 67.5,865 ", "LINE Truss 50 BYLAYER -450,-1000 0,-1000 ",
                           "LINE Truss 50 BYLAYER 6450,-1000 6000,-1000 ",
                           "LWPOLYLINE 0 256 BYLAYER 0,-1000 67.5,-1135 ", "LINE Truss 50 BYLAYER 19550,0 20000,0 ",
                           "LINE Truss 50 BYLAYER 26450,0 26000,0 ", "LWPOLYLINE 0 256 BYLAYER 20000,0 20067.5,-135 "})
    EXPECT_EQ(lines_holding(text, {part}).size(), 1u) << part << "\n" << text;
  EXPECT_EQ(lines_holding(text, {"LINE 0 256 BYLAYER 3000,"}).size(), 1u) << text;
}

// A move takes the truss with the eaves, marker and texts at its ends in one "move".
TEST_F(PlanCommands, TmoMovesTrussesWithTheirEnds) {
  const std::string in = plan("tmo", "copy");
  cadhost_run r = run("tmo", "tmo\n1500,0\n\n0,0\n0,5000\n", in);
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  const std::string text = read(r.saved);
  EXPECT_EQ(lines_holding(text, {"LINE Truss 256 BYLAYER 0,5000 6000,5000 "}).size(), 1u) << text;
  EXPECT_EQ(lines_holding(text, {"zt_eave=1", ",5000 "}).size(), 2u) << text;
  EXPECT_EQ(lines_holding(text, {"LWPOLYLINE 0 256 BYLAYER 0,5000 67.5,4865 -67.5,4865 zt_marker=1"}).size(), 1u)
      << text;
  EXPECT_EQ(lines_holding(text, {"LINE 0 256 BYLAYER 3000,-100 3000,100"}).size(), 1u) << text;
  EXPECT_NE(r.log.find("command move "), std::string::npos) << r.log;
}

// About the vertical through the origin. Each truss faces +Y (to the left of its line), so its
// mirror image faces the right of the mirrored line: the line is turned round, and the span points
// with it except for the half and jack trusses.
TEST_F(PlanCommands, TmiMirrorsTheLayoutAndSwapsHands) {
  cadhost_run r = run("tmi", "tmi\nall\n\n0,0\n", plan("tmi", "mirror"));
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  const std::vector<std::string> mirrored = lines_holding(read(r.saved), {"TMI=1"});
  const std::string common = " zt_truss=1 zt_sy=Generic ";
  EXPECT_EQ(mirrored, (std::vector<std::string>{
                          "LINE Truss 256 BYLAYER -4000,0 -1000,0 len=3000" + common +
                              "zt_ty=HALFGABLE zt_pi=25 zt_or=1.570796 tstart=-1000,0 tend=-4000,0 TMI=1",
                          "LINE Truss 256 BYLAYER -4000,1000 -1000,1000 len=3000" + common +
                              "zt_ty=RHHALFGABLE zt_pi=25 zt_or=1.570796 tstart=-1000,1000 tend=-4000,1000 TMI=1",
                          "LINE Truss 256 BYLAYER -4000,2000 -1000,2000 len=3000" + common +
                              "zt_ty=LHHALF zt_pi=25 zt_or=1.570796 tstart=-1000,2000 tend=-4000,2000 TMI=1",
                          "LINE Truss 256 BYLAYER -4000,3000 -1000,3000 len=3000" + common +
                              "zt_ty=GABLE zt_pi=25 zt_or=1.570796 tstart=-4000,3000 tend=-1000,3000 TMI=1",
                          "LINE Truss 256 BYLAYER -4000,4000 -1000,4000 len=3000" + common +
                              "zt_ty=RHJACK zt_pi=25 zt_or=1.570796 tstart=-1000,4000 tend=-4000,4000 TMI=1"}));
}

// In a drawing in inches the stored 600 mm shows as 600 / 25.4 = 23.622 inches, 1'-11 5/8" to
// the sixteenth; a typed 24 is kept as 609.6 mm and the truss is copied 24 to the picked side.
TEST_F(PlanCommands, TofOffsetsInTheDrawingsUnits) {
  cadhost_run r = run("tof", "tof\n24\n1500,0\n1500,-100\n<esc>\n", plan("tof", "copy", 4));
  EXPECT_NE(r.transcript.find("Enter Distance to Offset Truss...< 1'-11 5/8\" >..."), std::string::npos)
      << r.transcript;
  EXPECT_EQ(stored("Truss Offset"), "609.600000000000");
  const std::string text = read(r.saved);
  EXPECT_EQ(lines_holding(text, {"LINE Truss 256 BYLAYER 0,-24 6000,-24 ", "zt_hi=2000"}).size(), 1u) << text;
  EXPECT_EQ(lines_holding(text, {"zt_eave=1", ",-24 "}).size(), 2u) << text;
}

// c:ttc: the end picked near moves 600 in, its eave and marker go and a new eave runs from the new
// end to the outline (x = 5600). c:ttm along the line from (4000,-1000) to (6000,3000), which
// crosses y = 0 at x = 4500 and y = 1000 at x = 5000: the truss reaching 300 past it is shortened
// by 300, the one stopping 300 short lengthened by 300, the one parallel to it left alone.
TEST_F(PlanCommands, TtcAndTtmCutTrussesBack) {
  cadhost_run r = run("ttc", "ttc\n4700,0\n600\n<esc>\n", plan("ttc", "cut"));
  std::string text = read(r.saved);
  EXPECT_EQ(lines_holding(text, {"LINE Truss 256 BYLAYER 600,0 4200,0 "}).size(), 1u) << text;
  EXPECT_TRUE(lines_holding(text, {"4800,0"}).empty()) << text;
  EXPECT_EQ(lines_holding(text, {"LINE Truss 50 BYLAYER 5600,0 4200,0 len=1400 ", "zt_eave=1"}).size(), 1u) << text;
  EXPECT_EQ(stored("cut distance"), "600.000000000000");

  r = run("ttm", "ttm\n4000,-1000\n6000,3000\n", plan("ttm", "cut"));
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  text = read(r.saved);
  EXPECT_EQ(lines_holding(text, {"LINE Truss 256 BYLAYER 600,0 4500,0 "}).size(), 1u) << text;
  EXPECT_EQ(lines_holding(text, {"LINE Truss 256 BYLAYER 600,1000 5000,1000 "}).size(), 1u) << text;
  EXPECT_EQ(lines_holding(text, {"LINE Truss 256 BYLAYER 5000,1500 5500,2500 "}).size(), 1u) << text;
}

// Return erases every truss line, label and marker; the eave lines (which carry no system) stay.
TEST_F(PlanCommands, EtgErasesTrussesAndMarkers) {
  cadhost_run r = run("etg", "etg\n\n", plan("etg", "copy"));
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  const std::string text = read(r.saved);
  EXPECT_TRUE(lines_holding(text, {"zt_sy="}).empty()) << text;
  EXPECT_TRUE(lines_holding(text, {"zt_marker="}).empty()) << text;
  EXPECT_EQ(lines_holding(text, {"zt_eave=1"}).size(), 3u) << text;
}

// Clearing "Show/Hide Accessories" freezes its three layers in one "layer" command.
TEST_F(PlanCommands, TvcSwitchesLayerGroups) {
  const std::string images = dir() + "/tvc-images";
  std::filesystem::remove_all(images);
  cadhost_run r = run("tvc", "tvc\n<dialog zt_layers 1036=0;2>\n", plan("tvc", "layers"), {"--dialog-images", images});
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_NE(r.log.find("command layer \"F\" \"roof_brace\" \"F\" \"outrigger\" \"F\" \"Truss_trimmer\" \"\"\n"),
            std::string::npos)
      << r.log;
  const std::string text = read(r.saved);
  for (const char* layer : {"layer roof_brace FL", "layer outrigger F", "layer Truss_trimmer F", "layer TRUSS F"})
    EXPECT_EQ(lines_holding(text, {layer}).size(), 1u) << layer << "\n" << text;
  EXPECT_TRUE(std::filesystem::exists(images + "/zt_layers-1.png"));
}

// c:t3d on a GABLE (RL 2440, toe 100, height 120, pitch 25, eaves of 600) and a PARRALEL of height
// 1200, default member sizes 75 x 40: the gable's bottom chord from 2440 up 75; two rafters from the
// eave ends, their lower faces at 2540 - 600 tan 25 - 75 / cos 25 = 2177.46 rising to 2540 + 4000 tan
// 25 - 82.75 = 4322.48 at the middle; end posts topped at the roof line 2540 and at RL + H 2560 a
// depth in; the parallel truss two chords (top at RL + H - 75) and two full-height posts. A system
// line "T3D 90 41 75 35" sets the sizes; a second run removes the model.
TEST_F(PlanCommands, T3dBuildsTheModelAndRemovesIt) {
  const std::string in = plan("model", "model");
  cadhost_run r = run("t3d", "t3d\n", in);
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_NE(r.transcript.find("3D Creation Now Complete..."), std::string::npos);
  const std::string faces = read(r.saved);
  EXPECT_EQ(lines_holding(faces, {"3DFACE 3d_truss 60 "}).size(), 30u) << faces;
  EXPECT_EQ(lines_holding(faces, {"3DFACE 3d_truss 80 "}).size(), 24u);
  EXPECT_EQ(lines_holding(faces, {"3DFACE", "zt_3d=1"}).size(), 54u);
  for (const char* face :
       {" 0,0,2440 8000,0,2440 8000,-40,2440 0,-40,2440 ", " 0,0,2515 8000,0,2515 8000,-40,2515 0,-40,2515 ",
        " -600,0,2177.46 4000,0,4322.48 4000,-40,4322.48 -600,-40,2177.46 ",
        " 8600,0,2177.46 4000,0,4322.48 4000,-40,4322.48 8600,-40,2177.46 ",
        " 0,0,2540 75,0,2560 75,-40,2560 0,-40,2540 ", " 8000,0,2540 7925,0,2560 7925,-40,2560 8000,-40,2540 ",
        " 0,3000,3565 8000,3000,3565 8000,2960,3565 0,2960,3565 ",
        " 0,3000,3640 75,3000,3640 75,2960,3640 0,2960,3640 ",
        " 8000,3000,3640 7925,3000,3640 7925,2960,3640 8000,2960,3640 "})
    EXPECT_EQ(lines_holding(faces, {face}).size(), 1u) << face;

  cadhost_run removed = run("t3d-off", "t3d\n", r.saved);
  ASSERT_EQ(removed.exit_code, 0) << removed.transcript;
  EXPECT_TRUE(lines_holding(read(removed.saved), {"3DFACE"}).empty());

  std::filesystem::create_directories(dir() + "/c/zeltwall/library");
  std::ofstream(dir() + "/c/zeltwall/library/Generic.da6", std::ios::binary)
      << "SYS_NAME \"Generic\" ENDS\nT3D 90 41 75 35\n";
  cadhost_run sized = run("t3d-sized", "t3d\n", in);
  ASSERT_EQ(sized.exit_code, 0) << sized.transcript;
  EXPECT_EQ(lines_holding(read(sized.saved), {" 0,0,2530 8000,0,2530 8000,-41,2530 0,-41,2530 "}).size(), 1u);
  std::filesystem::remove(dir() + "/c/zeltwall/library/Generic.da6");
}

// The model's numbers are read whole: a pitch "2,5" or "nan", or given twice, on the plan line, or
// a system line "T3D 9O 41 75 35", is refused naming the line or the file and c:t3d fails (status
// 1) building no model, where the leading digits built a roof at 2 degrees.
TEST_F(PlanCommands, T3dRefusesADamagedNumber) {
  const struct {
    const char* pitch;
    bool twice;
    const char* sizes;
    const char* refused;
  } cases[] = {
      {"2,5", false, nullptr, "the \"zt_pi\" record has a field 0 (its value, \"2,5\") that is no number"},
      {"nan", false, nullptr, "the \"zt_pi\" record has a field 0 (its value, \"nan\") that is no number"},
      {"25", true, nullptr, "the \"zt_pi\" record is given twice"},
      {nullptr, false, "T3D 9O 41 75 35", "the system file Generic: the \"T3D\" record has a field 1 (size 1, \"9O\")"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.refused);
    const std::string in = plan(std::string("t3d-damaged-") + (c.sizes ? "sizes" : c.pitch), "model");
    if (c.pitch) {
      ASSERT_EQ(testing_support::CommandOutput(
                    "/usr/bin/python3 -c \"import ezdxf, sys; d = ezdxf.readfile(sys.argv[1]); "
                    "[e.set_xdata('zt_pi', [(1000, sys.argv[2])] * (2 if sys.argv[3] == '1' else 1)) for e in "
                    "d.modelspace() if e.has_xdata('zt_pi')]; d.saveas(sys.argv[1])\" '" +
                    in + "' '" + c.pitch + "' " + (c.twice ? "1" : "0") + " 2>&1"),
                "");
    }
    if (c.sizes) {
      std::filesystem::create_directories(dir() + "/c/zeltwall/library");
      std::ofstream(dir() + "/c/zeltwall/library/Generic.da6", std::ios::binary) << "SYS_NAME \"Generic\" ENDS\n"
                                                                                 << c.sizes << "\n";
    }
    cadhost_run r = run(std::string("t3d-damaged-") + (c.sizes ? "sizes" : c.pitch), "t3d\n", in);
    if (c.sizes) std::filesystem::remove(dir() + "/c/zeltwall/library/Generic.da6");
    EXPECT_EQ(r.exit_code, 1) << r.transcript;
    EXPECT_NE(r.transcript.find(c.refused), std::string::npos) << r.transcript;
    EXPECT_EQ(r.transcript.find("3D Creation Now Complete..."), std::string::npos) << r.transcript;
  }
}

// The job's settings are read whole: an eave search "15OO" (once 15, so that no eave was found)
// is refused naming the settings record and the field, and c:tce fails (status 1) drawing no eave;
// the same settings intact give the eaves of the first test.
TEST_F(PlanCommands, TceRefusesADamagedJobSetting) {
  for (const char* search : {"1500", "15OO"}) {
    SCOPED_TRACE(search);
    const std::string name = std::string("tce-settings-") + search;
    const std::string in = plan(name, "outline");
    const std::string settings =
        std::string("TRUSS_SET Generic 1500 1500 1500 ") + search + " W35N-SHEET 25000 000 200 3 200 1600 1 0 2440";
    ASSERT_EQ(testing_support::CommandOutput(
                  "/usr/bin/python3 -c \"import ezdxf, sys; d = ezdxf.readfile(sys.argv[1]); d.appids.new('zt_main'); "
                  "d.layers.get('0').set_xdata('zt_main', [(1000, sys.argv[2])]); d.saveas(sys.argv[1])\" '" +
                  in + "' '" + settings + "' 2>&1"),
              "");
    cadhost_run r = run(name, "tce\n\n", in);
    const std::vector<std::string> eaves = lines_holding(read(r.saved), {"zt_eave=1"});
    if (std::string(search) == "1500") {
      EXPECT_EQ(r.exit_code, 0) << r.transcript;
      EXPECT_EQ(eaves.size(), 2u) << r.transcript;
    } else {
      EXPECT_EQ(r.exit_code, 1) << r.transcript;
      EXPECT_NE(r.transcript.find("the job's settings: the \"zt_main\" record has a field 5 (eave search, \"15OO\") "
                                  "that is no number"),
                std::string::npos)
          << r.transcript;
      EXPECT_EQ(eaves.size(), 0u);
    }
  }
}
