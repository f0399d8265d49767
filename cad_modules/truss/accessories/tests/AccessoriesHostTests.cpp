// End to end: the roof accessory commands in cadhost on plans made by ezdxf, read back by ezdxf.
// The points are hand-worked: a bay (0,0)-(3000,0) with its far side through (1000,2000) has the
// far corners (0,2000) and (3000,2000); DIMTXT 100 gives labels of height 80.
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
  static const std::string folder = process_test_folder("zelttruss-accessories");
  return folder;
}

std::string python(const std::string& script, const std::string& args) {
  return testing_support::CommandOutput("/usr/bin/python3 " MV_TEST_DATA_DIR "/" + script + " " + args + " 2>&1");
}

const char* const kBracingLines =
    "ROOF_BRACING_DEFAULT \"Default\" 2 6000 200 \"D\" BR1 1.0 SC1 4.0 SC2 2.0 500 ENDRB\n"
    "ROOF_BRACING_W35N-SHEET2 \"Wrong\" 1 6000 200 \"W\" BR1 1.0 SC1 4.0 SC2 2.0 9999 ENDRB\n"
    "[ROOF BRACING]\n";

class Accessories : public private_registry_test {
 protected:
  Accessories() : private_registry_test(dir(), "config-") {}
  void library(const std::string& text) {
    std::filesystem::create_directories(dir() + "/c/zeltwall/library");
    std::ofstream(dir() + "/c/zeltwall/library/Generic.da6", std::ios::binary) << text;
  }
  std::string plan(const std::string& name, int lunits) {
    const std::string path = dir() + "/" + name + "-in.dxf";
    python("make_plan.py", "'" + path + "' " + std::to_string(lunits) + " 100");
    return path;
  }
  cadhost_run run(const std::string& name, const std::string& script, const std::string& drawing) {
    cadhost_request r;
    r.folder = dir();
    r.name = name;
    r.script = script;
    r.modules = {MODULE_PATH};
    r.drawing = drawing;
    return run_cadhost(r);
  }
  std::string read(const cadhost_run& r) { return python("read_plan.py", "'" + r.saved + "'"); }
};

}  // namespace

// Pattern "1" of the job's own record (not W35N-SHEET2's, not the default before it): one brace
// from the first to the next corner, "TC" on its left and "Brace" on its right 400 from its start.
TEST_F(Accessories, TrbDrawsOneBraceForPatternOne) {
  library(std::string(kBracingLines) +
          "ROOF_BRACING_W35N-SHEET \"Strap 30\" 1 6000 150 \"ST30\" BR1 1.0 SC1 4.0 SC2 2.0 2000 ENDRB\n");
  cadhost_run r = run("trb-single", "trb\n0,0\n3000,0\n", plan("trb-single", 2));
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_EQ(r.transcript.find("Select Other Side"), std::string::npos) << r.transcript;
  EXPECT_EQ(read(r),
            "LINE roof_brace 62 DASHDOT 0,0 3000,0\n"
            "  zt_truss 1\n  zt_sy Generic\n  zt_ty brace\n"
            "  zt_brace \"Strap 30\" 1 6000 150 \"ST30\" BR1 1.0 SC1 4.0 SC2 2.0 2000 ENDRB TC\n"
            "  zt_rl 2440\n  zt_sp 1500\n  zt_wl W35N-SHEET\n  noeave 1\n  zt_pi 25.000\n"
            "  tstart 0,0\n  tend 3000,0\n"
            "TEXT roof_brace 62 DASHDOT TC 400,80 h=80 r=0\n  zt_truss 1\n"
            "TEXT roof_brace 62 DASHDOT Brace 400,-80 h=80 r=0\n  zt_truss 1\n"
            "group 3\n");
}

// Without the job's record the default is used: pattern "2" asks the far side and draws the two
// diagonals of the bay; c:tbb writes "BC".
TEST_F(Accessories, TbbDrawsTheDiagonalsForPatternTwo) {
  library(kBracingLines);
  cadhost_run r = run("tbb-cross", "tbb\n0,0\n3000,0\n1000,2000\n", plan("tbb-cross", 2));
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  const std::string text = read(r);
  EXPECT_NE(text.find("LINE roof_brace 62 DASHDOT 0,0 3000,2000\n"), std::string::npos) << text;
  EXPECT_NE(text.find("LINE roof_brace 62 DASHDOT 3000,0 0,2000\n"), std::string::npos) << text;
  EXPECT_NE(text.find("  zt_brace \"Default\" 2 6000 200 \"D\" BR1 1.0 SC1 4.0 SC2 2.0 500 ENDRB BC\n"),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find(" TC "), std::string::npos) << text;
  EXPECT_NE(text.find("group 6\n"), std::string::npos) << text;
}

TEST_F(Accessories, TrbWithoutAnyRecordSaysSoAndDrawsNothing) {
  library("[ROOF BRACING]\n");
  cadhost_run r = run("trb-none", "trb\n", plan("trb-none", 2));
  ASSERT_EQ(r.exit_code, 1) << r.transcript;  // nothing to brace by: said, and the run fails
  EXPECT_NE(r.transcript.find("Sorry...No Roof Bracing Data Found..."), std::string::npos) << r.transcript;
  EXPECT_NE(r.transcript.find("or ROOF_BRACING_DEFAULT record: no bracing was drawn"), std::string::npos)
      << r.transcript;
  EXPECT_EQ(read(r), "");
}

// The cross is 150 wide (75 either side) in a decimal drawing and 150/25.4 otherwise; its lines
// cross at the midpoint, labelled "Web" and "Brace"; four entities in one group.
TEST_F(Accessories, TcbDrawsANarrowCross) {
  const struct {
    int lunits;
    const char* lines;
  } cases[] = {{2,
                "LINE roof_brace 62 DASHDOT 0,75 1000,-75\n  zt_truss 1\n"
                "LINE roof_brace 62 DASHDOT 0,-75 1000,75\n  zt_truss 1\n"},
               {4,
                "LINE roof_brace 62 DASHDOT 0,2.953 1000,-2.953\n  zt_truss 1\n"
                "LINE roof_brace 62 DASHDOT 0,-2.953 1000,2.953\n  zt_truss 1\n"}};
  for (const auto& c : cases) {
    const std::string name = "tcb-" + std::to_string(c.lunits);
    cadhost_run r = run(name, "tcb\n0,0\n1000,0\n", plan(name, c.lunits));
    ASSERT_EQ(r.exit_code, 0) << r.transcript;
    EXPECT_EQ(read(r), std::string(c.lines) +
                           "TEXT roof_brace 62 DASHDOT Web 500,80 h=80 r=0\n  zt_truss 1\n"
                           "TEXT roof_brace 62 DASHDOT Brace 500,-80 h=80 r=0\n  zt_truss 1\n"
                           "group 4\n");
  }
}

// The roof block along X at 25 degrees, W35N (35 m/s), wind factor 0.9:
// k = 0.9 x tan 25 x 35^2 x 0.0006 x 2.5e-7 = 7.7116e-8, force Y = k x 10000^2 = 7.71 kN, X 0.00.
// Two top chord braces at right angles to the truss along X, 2000 N as a double cross: 1.00 kN
// each, 2.00 kN in Y; the bottom chord brace adds nothing. Shortage Y 7.71 - 2.00 = 5.71.
TEST_F(Accessories, TcwAddsWindForceAndRackingResistance) {
  const std::string in = dir() + "/tcw-in.dxf";
  python("make_wind_plan.py", "'" + in + "'");
  cadhost_run r = run("tcw", "tcw\n\n<dialog zt_wind 1017=1;1019=1;1>\n20000,0\n30000,0\n", in);
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  const std::string text = read(r);
  for (const char* label : {"TEXT 0 3 BYLAYER 7.71kN 20000,900 h=100 r=0", "TEXT 0 3 BYLAYER 0.00kN 20900,0 h=100 r=90",
                            "TEXT 0 3 BYLAYER 2.00kN 30000,900 h=100 r=0", "TEXT 0 3 BYLAYER 0.00kN 30900,0 h=100 r=90",
                            "%%uApplied Wind Force", "%%uWind Speed W35N", "%%uRacking Resistance", "%%uRoof Bracing"})
    EXPECT_NE(text.find(label), std::string::npos) << label << "\n" << text;
  EXPECT_NE(text.find("group 11\ngroup 11\n"), std::string::npos) << "a circle, six lines and four texts a marker\n"
                                                                  << text;
}

// The detail library of c:tad in an inch drawing: with both boxes ticked the picked line is
// scaled by 25.4 about the insertion point and written with it as base point to the detail folder
// (read back by ezdxf)
// with one "FAB_DWG" record below the header; "EAVE1" differs only in case and is refused;
// deleting "Ridge" removes its two records and its drawing.
TEST_F(Accessories, TadKeepsTheDetailLibrary) {
  library(
      "SYS_NAME \"Generic\" ENDS\n[DETAIL DWG]\nCON_DWG \"Ridge\" \"Ridge cap\"\nFAB_DWG \"Ridge\" \"Ridge cap\"\n");
  const std::string details = dir() + "/c/zeltwall/blocks/zelttruss";
  std::filesystem::create_directories(details);
  std::ofstream(details + "/Ridge.dxf") << "0\nEOF\n";
  cadhost_run r = run("tad",
                      "line\n1,1\n5,1\n\n"
                      "tad\n<dialog zt_add_dwg 1002=Eave1;1001=Eave detail;1004=1;1>\nw\n0,0\n10,10\n\n1,1\n"
                      "line\n1,1\n5,1\n\n"
                      "tad\n<dialog zt_add_dwg 1002=EAVE1;1001=Again;1>\nl\n\n1,1\n"
                      "tad\n<dialog zt_add_dwg 1015=Ridge;3;2>\n",
                      plan("tad", 4));
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_EQ(read_file_text(dir() + "/c/zeltwall/library/Generic.da6"),
            "SYS_NAME \"Generic\" ENDS\r\n[DETAIL DWG]\r\nFAB_DWG \"Eave1\" \"Eave detail\"\r\n");
  EXPECT_NE(r.transcript.find("\nDetail Added to Library...\n"), std::string::npos) << r.transcript;
  EXPECT_NE(r.log.find("alert Sorry...Data Incomplete..."), std::string::npos) << r.log;
  EXPECT_NE(r.transcript.find("\nSelected Detail Drawing Deleted...\n"), std::string::npos) << r.transcript;
  EXPECT_FALSE(std::filesystem::exists(details + "/Ridge.dxf"));
  EXPECT_FALSE(std::filesystem::exists(details + "/EAVE1.dxf"));
  // The drawing keeps the line where it was, its base point the insertion point.
  EXPECT_EQ(python("read_plan.py", "'" + details + "/Eave1.dxf'"), "LINE 0 256 BYLAYER 1,1 102.6,1\n");
  EXPECT_EQ(
      testing_support::CommandOutput("/usr/bin/python3 -c \"import ezdxf,sys; print(tuple(ezdxf.readfile(sys.argv[1])"
                                     ".header['\\$INSBASE'])[:2])\" '" +
                                     details + "/Eave1.dxf'"),
      "(1.0, 1.0)\n");
}

// The uplift plan of c:tup, worked by hand. W41N: q = 0.6 x 41^2 = 1008.6 Pa; SHEET: roof factor
// 0.9, dead 0.1 + 0.05 + 0.06 = 0.21 kPa; at 20 degrees external 0.9 x 1.0086 / cos 20 = 0.96600,
// internal 0.2 x 1.0086 = 0.20172 kPa; AS/NZS net 0.9 x 0.21 - 1.16772 = -0.97872 kPa.
// A, 1200 apart: -1.17446 kN/m; supported at both ends, each end takes its overhang and half the
// span: (600 + 3000) x -1.17446 x 0.001 = -4.23 and (450 + 3000) x ... = -4.05 kN.
// B, 50 apart: -0.176 and -0.169 kN, not written. G, 600 apart, crossed by H2 of half length
// 3000: 300 + 3000 = 3300 wide, -3.22977 kN/m, 3000 x ... = -9.69 kN at both ends.
// Labels 0.8333 x 100 = 83.33 high: h to the left of the support, 1.5 h towards the middle.
TEST_F(Accessories, TupDrawsTheUpliftPlan) {
  const std::string in = dir() + "/tup-in.dxf";
  python("make_uplift_plan.py", "'" + in + "'");
  cadhost_run r = run("tup", "tup\n20000,0\n120000,0\n", in);
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  std::istringstream text(read(r));
  std::vector<std::string> plan;
  bool stray = false;
  for (std::string l; std::getline(text, l);) {
    if (l.find(" Uplift_") != std::string::npos) plan.push_back(l);
    stray = stray || l.find("110000,3000") != std::string::npos;
  }
  EXPECT_FALSE(stray) << "the location window is cleared";
  const std::vector<std::string> expected = {
      "LINE Uplift_plan 5 DASHED 109000,4000 117000,4000",
      "LINE Uplift_plan 1 BYLAYER 124000,4000 124000,6000",
      "LINE Uplift_plan 256 BYLAYER 109515,11676.6 113000,14000",  // its eave of 583.095
      "LINE Uplift_plan 256 BYLAYER 117000,8000 123000,8000",
      "LINE Uplift_plan 256 BYLAYER 109400,5000 116450,5000",
      "TEXT Uplift_plan 3 BYLAYER 4.2 110125,5083.33 h=83.33 r=0",
      "TEXT Uplift_plan 3 BYLAYER 4.1 115875,5083.33 h=83.33 r=0",
      "LINE Uplift_plan 256 BYLAYER 110000,8000 116000,8000",
      "LINE Uplift_plan 256 BYLAYER 120000,5000 120000,11000",
      "TEXT Uplift_plan 3 BYLAYER 9.7 119917,5124.99 h=83.33 r=90",
      "TEXT Uplift_plan 3 BYLAYER 9.7 119917,10875 h=83.33 r=90"};
  EXPECT_EQ(plan, expected) << read(r);
  // The source layout stays as it was.
  EXPECT_NE(read(r).find("LINE 0 256 BYLAYER 10000,5000 16000,5000"), std::string::npos);
}
