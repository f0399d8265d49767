// The wall-panel tools end to end: cadhost runs them from scripts on drawings of panels made by
// ezdxf (make_panels.py), and the saved traces, their "panel code" records and the drawing's
// "panel Status" record are read back by ezdxf (read_panels.py).
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "common/tests/cadhost_runner.h"
#include "testing/RunCommand.h"

namespace {

std::string folder() {
  static const std::string f = [] {
    const std::string p = ::testing::TempDir() + "/zelttools-panels-" + std::to_string(::getpid());
    std::filesystem::create_directories(p);
    return p;
  }();
  return f;
}

std::string python(const std::string& script, const std::string& args) {
  return testing_support::CommandOutput("/usr/bin/python3 " MV_TEST_DATA_DIR "/" + script + " " + args + " 2>&1");
}

struct panel_run {
  cadhost_run run;
  std::string drawing;  // as read_panels.py prints it
  std::string registry;
};

panel_run cadhost(const std::string& name, const std::string& kind, const std::string& script) {
  const std::string config = folder() + "/config-" + name, drawing = folder() + "/" + name + "-in.dxf";
  std::filesystem::remove_all(config);
  std::filesystem::create_directories(config);
  python("make_panels.py", "'" + drawing + "' " + kind);
  setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  cadhost_request r;
  r.folder = folder();
  r.name = name;
  r.script = script;
  r.modules = {MODULE_PATH};
  r.drawing = drawing;
  panel_run out{run_cadhost(r), "", ""};
  unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(out.run.exit_code, 0) << out.run.transcript;
  out.drawing = python("read_panels.py", "'" + out.run.saved + "'");
  out.registry = read_file_text(config + "/Morvanta/Registry.txt");
  return out;
}

bool has(const std::string& text, const std::string& what) { return text.find(what) != std::string::npos; }

int count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

constexpr const char* kFields = " W 12 a b c d e f g h i j";

TEST(PanelTools, ExtendReachesTheNearFaceAndTheHeightsFollow) {
  // A's finish to the face at x 1000 (1000 long: 2400 + tan 10 x 1000), C's start to the face
  // at 1090 (1000 long: 2400 - 176); N, whose record has no "EOL", moves but keeps its record.
  const panel_run r = cadhost("extend", "extend", "pe\n1000,200\n450,45\n450,345\n1550,645\n\n");
  const std::string& d = r.drawing;
  EXPECT_TRUE(
      has(d, "trace 0,-45 0,45 1000,-45 1000,45\n  panel code: P 2400 2576 0 10" + std::string(kFields) + " EOL\n"))
      << d;
  EXPECT_TRUE(
      has(d, "trace 0,255 0,345 1000,255 1000,345\n  panel code: P 2400 2400 0 10" + std::string(kFields) + "\n"))
      << d;
  EXPECT_TRUE(has(d, "trace 1090,555 1090,645 2090,555 2090,645\n  panel code: P 2224 2400 0 10")) << d;
  EXPECT_TRUE(has(d, "status 1 1 1 0 1 1 1 EOL\n"));
  // The damaged record gets the alert and no word of an adjustment.
  EXPECT_EQ(count(r.run.transcript, "Raked Panel Found and Adjusted..."), 2) << r.run.transcript;
  EXPECT_TRUE(has(r.run.log, "alert Error in Panel Code Data...")) << r.run.log;

  // A 45 degree boundary: the end is square where the lower edge touches the face.
  const panel_run slanted = cadhost("extend45", "extend45", "pe\n1000,-454\n450,45\n\n");
  EXPECT_TRUE(has(slanted.drawing, "trace 0,-45 0,45 1391.36,-45 1391.36,45\n")) << slanted.drawing;
}

TEST(PanelTools, TrimKeepsThePickedPart) {
  // T crosses the cutting trace and is picked left of it: cut back to the face at 1000. U would
  // end 0.6 from its start: its corners stay.
  const panel_run r = cadhost("trim", "trim", "pt\n1000,200\n300,45\n1400,390\n\n");
  EXPECT_TRUE(has(r.drawing, "trace 0,-45 0,45 1000,-45 1000,45\n")) << r.drawing;
  EXPECT_TRUE(has(r.drawing, "trace 1090.6,300 1090.6,390 1500,300 1500,390\n")) << r.drawing;
}

TEST(PanelTools, FilletAndMitreCloseTheCorner) {
  // The first panel picked runs to the second's outer face, the second stops at the first's inner face.
  const panel_run first = cadhost("fillet", "corner", "pf\n450,45\n1000,500\n");
  EXPECT_TRUE(has(first.drawing, "trace 0,-45 0,45 1090,-45 1090,45\n  panel code: P 2400 2592 0 10")) << first.drawing;
  EXPECT_TRUE(has(first.drawing, "trace 1090,45 1000,45 1090,1000 1000,1000\n")) << first.drawing;
  const panel_run swapped = cadhost("fillet-swapped", "corner", "pf\n1000,500\n450,45\n");
  EXPECT_TRUE(has(swapped.drawing, "trace 0,-45 0,45 1000,-45 1000,45\n  panel code: P 2400 2576 0 10"))
      << swapped.drawing;
  EXPECT_TRUE(has(swapped.drawing, "trace 1090,-45 1000,-45 1090,1000 1000,1000\n")) << swapped.drawing;
  // The mitre: inner corner (1000,45), outer (1090,-45), each edge keeping its side; no record
  // changes and the status record stays.
  const panel_run mitred = cadhost("mitre", "corner", "pm\n450,45\n1000,500\n");
  EXPECT_TRUE(has(mitred.drawing, "trace 0,-45 0,45 1090,-45 1000,45\n  panel code: P 2400 2400 0 10"))
      << mitred.drawing;
  EXPECT_TRUE(has(mitred.drawing, "trace 1090,-45 1000,45 1090,1000 1000,1000\n")) << mitred.drawing;
  EXPECT_TRUE(has(mitred.drawing, "status 1 1 1 1 1 1 1 EOL"));
}

TEST(PanelTools, CutSplitsTheRakeAndJoinReachesTheFarEnd) {
  // 3000 along K, 20 off the centre line; S cut at its start corner: the empty piece goes.
  const panel_run cut = cadhost("cut", "cut", "pc\n2500,45\n3000,20\npc\n500,545\n0,455\n");
  EXPECT_EQ(cut.drawing,
            "errors 0\nstatus 1 1 1 0 1 1 1 EOL\n"
            "trace 0,-45 0,45 3000,-45 3000,45\n  panel code: P 2400 2662 0 5 W 12 a b c d e f g h i j EOL\n"
            "trace 3000,-45 3000,45 5000,-45 5000,45\n  panel code: P 2662 2837 0 5 ?? ?? a b c d e f g h i j EOL\n"
            "trace 0,455 0,545 1000,455 1000,545\n  panel code: P 2400 2400 0 0 ?? ?? a b c d e f g h i j EOL\n");
  // B was drawn from 3000 back to 1500: A reaches 3000 and keeps its own record.
  const panel_run join = cadhost("join", "join", "pj\n500,45\n2000,45\npj\n400,2276\n2400,2276\n");
  EXPECT_TRUE(has(join.drawing, "trace 0,-45 0,45 3000,-45 3000,45\n  panel code: P 2400 2929 0 10")) << join.drawing;
  EXPECT_EQ(count(join.drawing, "panel code"), 1);
  EXPECT_EQ(count(join.run.transcript, "Sorry...Items are NOT Parrallel...\n"), 1) << join.run.transcript;
}

TEST(PanelTools, LengthenByTheRememberedDistance) {
  const panel_run r = cadhost("lengthen", "lengthen", "pl\n300\n50,45\n900,500\n500,1045\n\n");
  EXPECT_TRUE(has(r.run.transcript, "Enter New Distance or Select Item to Lengthen < 600mm >...")) << r.run.transcript;
  EXPECT_TRUE(has(r.run.transcript, "Select Item to Lengthen < 300mm >..."));
  EXPECT_TRUE(has(r.drawing, "trace -300,-45 -300,45 1000,-45 1000,45\n  panel code: P 2171 2400 0 10")) << r.drawing;
  EXPECT_TRUE(has(r.drawing, "line 0,500 1300,500\n"));
  EXPECT_TRUE(has(r.drawing, "trace 0,955 0,1045 1300,955 1300,1045\n"));  // picked half-way: the finish
  EXPECT_TRUE(has(r.registry, "\"Lengthen\"=sz:\"300\"")) << r.registry;
  // In inches: 600 mm is 23.62 units, shown in the drawing's units; 12 typed is stored as 304.8 mm.
  const panel_run inch = cadhost("lengthen-inch", "inch", "pl\n39,0\n\npl\n12\n0,0\n\n");
  EXPECT_TRUE(has(inch.run.transcript, "Select Item to Lengthen < 1'-11 1/2\" >...")) << inch.run.transcript;
  EXPECT_TRUE(has(inch.drawing, "trace -12,-1.75 -12,1.75 62.99,-1.75 62.99,1.75\n")) << inch.drawing;
  EXPECT_TRUE(has(inch.registry, "\"Lengthen\"=sz:\"304.8\"")) << inch.registry;
}

TEST(PanelTools, ResquareTakesTheRecordsWidth) {
  const panel_run r = cadhost("square", "square", "ps\nw\n-100,-100\n1100,600\n\n");
  // 89 wide about the old end midpoints (0,0) and (1000,-20), ends square to the old edge 2.
  EXPECT_TRUE(has(r.drawing, "trace 0.89,-44.49 0.89,44.49 999.11,-64.49 1000.89,24.49\n")) << r.drawing;
  // "panel trace" 90 overrides "zf_member" 75.
  EXPECT_TRUE(has(r.drawing, "trace 0,455 0,545 1000,455 1000,545\n")) << r.drawing;
  EXPECT_TRUE(has(r.drawing, "status 1 1 1 1 1 1 1 EOL"));
}

}  // namespace
