// The wall-panel tools end to end: cadhost runs them from scripts on drawings of panels made by
// ezdxf (make_panels.py), and the saved traces, their "panel code" records and the drawing's
// "panel Status" record are read back by ezdxf (read_entities.py).
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "tools_module_run.h"

namespace {

std::string folder() {
  static const std::string f = [] {
    const std::string p = ::testing::TempDir() + "/zelttools-panels-" + std::to_string(::getpid());
    std::filesystem::create_directories(p);
    return p;
  }();
  return f;
}

using panel_run = tools_test::read_back_run;
using tools_test::count;
using tools_test::has;
using tools_test::python;

panel_run cadhost(const std::string& name, const std::string& kind, const std::string& script,
                  std::vector<std::string> options = {}, int exit_code = 0) {
  return tools_test::run_and_read_back(folder(), "make_panels.py", name, kind, script, std::move(options), exit_code);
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
  // 3000 along K, 20 off the centre line; S cut at its start corner: the empty piece goes. M's
  // new piece starts square at the cut, though M's own start is mitred.
  const panel_run cut = cadhost("cut", "cut", "pc\n2500,45\n3000,20\npc\n500,545\n0,455\npc\n1500,1045\n1000,1020\n");
  EXPECT_EQ(cut.drawing,
            "errors 0\nstatus 1 1 1 0 1 1 1 EOL\n"
            "trace 0,-45 0,45 3000,-45 3000,45\n  panel code: P 2400 2662 0 5 W 12 a b c d e f g h i j EOL\n"
            "trace 0,955 90,1045 1000,955 1000,1045\n"
            "trace 3000,-45 3000,45 5000,-45 5000,45\n  panel code: P 2662 2837 0 5 ?? ?? a b c d e f g h i j EOL\n"
            "trace 0,455 0,545 1000,455 1000,545\n  panel code: P 2400 2400 0 0 ?? ?? a b c d e f g h i j EOL\n"
            "trace 1000,955 1000,1045 2000,955 2000,1045\n");
  // Only the raked panel is said to be adjusted: S, level, is not.
  EXPECT_EQ(count(cut.run.transcript, "Raked Panel Found and Adjusted..."), 1) << cut.run.transcript;
  // B was drawn from 3000 back to 1500: A reaches 3000 and keeps its own record.
  const panel_run join = cadhost("join", "join", "pj\n500,45\n2000,45\npj\n400,2276\n2400,2276\n");
  EXPECT_TRUE(has(join.drawing, "trace 0,-45 0,45 3000,-45 3000,45\n  panel code: P 2400 2929 0 10")) << join.drawing;
  EXPECT_EQ(count(join.drawing, "panel code"), 1);
  EXPECT_EQ(count(join.run.transcript, "Sorry...Items are NOT Parrallel...\n"), 1) << join.run.transcript;
}

TEST(PanelTools, ACutAtThePanelsStartEndLeavesOneWholePanel) {
  // K, 5000 long with its corners at (0, -45) and (0, 45): the cut line computed through a point of
  // its start end lands a rounding beside the start. The emptied trace goes, and the new piece has
  // the whole panel's heights.
  for (const char* at : {"0,-45", "0,45", "0,20"}) {
    const panel_run r = cadhost("cut-start", "cut", std::string("pc\n1000,20\n") + at + "\n");
    EXPECT_EQ(r.run.exit_code, 0) << at << r.run.transcript;
    EXPECT_EQ(count(r.drawing, ",-45 0,45 "), 1) << at << "\n" << r.drawing;
    EXPECT_TRUE(has(r.drawing, "trace 0,-45 0,45 5000,-45 5000,45\n  panel code: P 2400 2837 0 5 ?? ?? a b c"))
        << at << "\n" << r.drawing;
  }
  // The drawing's status record of seven flags without its end marker keeps its flags.
  const panel_run old = cadhost("cut-old", "cut-old", "pc\n2500,45\n3000,20\n");
  EXPECT_TRUE(has(old.drawing, "status 1 1 1 0 1 1 1 EOL\n")) << old.drawing;
}

TEST(PanelTools, ToolsFailWhenTheyChangeNothing) {
  struct TCase {
    const char* kind;
    const char* script;
    const char* said;
  };
  const TCase cases[] = {
      {"cut", "pc\n<esc>\n", "*Cancel*"},
      {"cut", "pc\n2500,45\n<esc>\n", "*Cancel*"},
      {"cut", "pc\n2500,45\n2500,0\n", "Sorry...Pick the Break Point off the Centre Line of the Panel..."},
      {"corner", "pf\n<esc>\n", "*Cancel*"},
      {"corner", "pm\n450,45\n<esc>\n", "*Cancel*"},
      {"join", "pj\n<esc>\n", "*Cancel*"},
      {"join", "pj\n500,45\n<esc>\n", "*Cancel*"},
      // A 0..1000 and B 1500..3000 lie on one line: no corner between them.
      {"join", "pf\n500,45\n2000,45\n", "Sorry...The Panels Are Parallel or of No Length...Nothing to Fillet..."},
      {"join", "pm\n500,45\n2000,45\n", "Sorry...The Panels Are Parallel or of No Length...Nothing to Mitre..."},
      // Escape before anything moved, at each prompt of extend, trim, lengthen, re-square, inherit.
      {"extend", "pe\n<esc>\n", "*Cancel*"},
      {"extend", "pe\n1000,200\n<esc>\n", "*Cancel*"},
      {"trim", "pt\n1000,200\n<esc>\n", "*Cancel*"},
      {"lengthen", "pl\n<esc>\n", "*Cancel*"},
      {"lengthen", "pl\n300\n<esc>\n", "*Cancel*"},
      {"join", "ps\n<esc>\n", "*Cancel*"},
      {"join", "ip\n<esc>\n", "*Cancel*"},
      {"join", "ip\n500,45\n<esc>\n", "*Cancel*"},
  };
  for (const TCase& c : cases) {
    const panel_run r = cadhost("unchanged", c.kind, c.script, {}, 1);
    EXPECT_TRUE(has(r.run.transcript, c.said)) << c.script << r.run.transcript;
    EXPECT_TRUE(has(r.drawing, "status 1 1 1 1 1 1 1 EOL\n")) << c.script << r.drawing;
  }
}

// Escape once a panel has moved ends the command well.
TEST(PanelTools, EscapeAfterTheWorkEndsWell) {
  for (const char* script : {"pe\n1000,200\n450,45\n<esc>\n", "pl\n50,45\n<esc>\n"}) {
    const panel_run r =
        cadhost("escaped-after", std::string(script).rfind("pe", 0) == 0 ? "extend" : "lengthen", script);
    EXPECT_TRUE(has(r.run.transcript, "*Cancel*")) << script << r.run.transcript;
  }
}

TEST(PanelTools, LengthenByTheRememberedDistance) {
  const panel_run r = cadhost("lengthen", "lengthen", "pl\n300\n50,45\n900,500\n500,1045\n\n");
  EXPECT_TRUE(has(r.run.transcript, "Enter New Distance or Select Item to Lengthen < 600mm >...")) << r.run.transcript;
  EXPECT_TRUE(has(r.run.transcript, "Select Item to Lengthen < 300mm >..."));
  EXPECT_TRUE(has(r.drawing, "trace -300,-45 -300,45 1000,-45 1000,45\n  panel code: P 2171 2400 0 10")) << r.drawing;
  EXPECT_TRUE(has(r.drawing, "line 0,500 1300,500\n"));
  EXPECT_TRUE(has(r.drawing, "trace 0,955 0,1045 1300,955 1300,1045\n"));  // picked half-way: the finish
  EXPECT_TRUE(has(r.registry, "\"Lengthen\"=sz:\"300.000000000000\"")) << r.registry;
  // In inches: 600 mm is 23.62 units, shown in the drawing's units; 12 typed is stored as 304.8 mm.
  const panel_run inch = cadhost("lengthen-inch", "inch", "pl\n39,0\n\npl\n12\n0,0\n\n");
  EXPECT_TRUE(has(inch.run.transcript, "Select Item to Lengthen < 1'-11 1/2\" >...")) << inch.run.transcript;
  // 39.37 units count as 1000 mm: 23.62 more make 1600 mm (2400 + tan 10 x 1600), then 12 more at
  // the start 1905 mm (2682 - tan 10 x 1905).
  EXPECT_TRUE(has(inch.drawing, "trace -12,-1.75 -12,1.75 62.99,-1.75 62.99,1.75\n  panel code: P 2346 2682 0 10"))
      << inch.drawing;
  EXPECT_TRUE(has(inch.registry, "\"Lengthen\"=sz:\"304.800000000000\"")) << inch.registry;
}

TEST(PanelTools, ResquareTakesTheRecordsWidth) {
  const panel_run r = cadhost("square", "square", "ps\nw\n-100,-100\n1100,600\n\n");
  // 89 wide about the old end midpoints (0,0) and (1000,-20), ends square to the old edge 2.
  EXPECT_TRUE(has(r.drawing, "trace 0.89,-44.49 0.89,44.49 999.11,-64.49 1000.89,24.49\n")) << r.drawing;
  // "panel trace" 90 overrides "zf_member" 75.
  EXPECT_TRUE(has(r.drawing, "trace 0,455 0,545 1000,455 1000,545\n")) << r.drawing;
  EXPECT_TRUE(has(r.drawing, "status 1 1 1 1 1 1 1 EOL"));
}

TEST(PanelTools, TimberDrawingsGetSteelDetailRecords) {
  const panel_run r = cadhost("timvert", "timber", "timvert\n");
  const std::string& d = r.drawing;
  // Views 1 and 2 are converted, 4 is never reached (no view 3); the member marked "vd_jstud" alone
  // is not selected. Converted entities are made again at the drawing's end.
  EXPECT_TRUE(has(d,
                  "trace 3544.5,100 3455.5,100 3544.5,900 3455.5,900\n  vd_material: TIMBER 90 45 EOL\n"
                  "  vd_bplate: 1\ntrace 744.5,100 655.5,100 744.5,900 655.5,900\n  vd_jstud: 1\n"
                  "trace 344.5,100 255.5,100 344.5,900 255.5,900\n"
                  "  detail material: JSTUD     75 35  35 33 S7575  A \"S7575 Stud\"          X 0.883 LC "
                  "\"75 35 10 2.0 0.75 550 550\" EOL\ntext 500,950 2.5 W12\n"))
      << d;
  EXPECT_TRUE(has(d, "  detail cdata: 0 2400 2400 2400 0 W 12 E C X X 300 X 1 X D57 20 EOL\n")) << d;
  EXPECT_TRUE(has(d,
                  "  detail label: 1\ntrace 1544.5,100 1455.5,100 1544.5,900 1455.5,900\n"
                  "  detail material: T_PLATE  78 37  03 24 P7575 "))
      << d;
  EXPECT_EQ(count(d, "detail bdata"), 1);
}

TEST(PanelTools, ControlModuleFilesDrawnAsStrips) {
  const std::string files = folder() + "/c/Program Files/Pellion/Control Module/";
  std::filesystem::create_directories(files);
  testing_support::CommandOutput("printf '0 T0\\n2400 T0\\n1200 T2\\n' > '" + files + "rolled.txt'");
  testing_support::CommandOutput("printf 'a,b,c,d,e,2,g,3000,i,j,k,l,m,SERVICE,500,BOLT,150\\r\\n' > '" + files +
                                 "Data.txt'");
  const panel_run r = cadhost("tq", "blocks", "tq\n");
  EXPECT_EQ(r.drawing,
            "errors 0\nstatus 1 1 1 1 1 1 1 EOL\n"
            "polyline 0,0 0,0 0,190 0,190 closed [member/4]\npolyline 0,0 10,0 10,190 0,190 closed [shear/5]\n"
            "polyline 10,0 2400,0 2400,190 10,190 closed [member/4]\n"
            "polyline 2400,0 2410,0 2410,190 2400,190 closed [shear/5]\ninsert Noggin 6193,95\n"
            "polyline 0,390 3000,390 3000,580 0,580 closed [member/4]\n"
            "polyline 3000,390 3010,390 3010,580 3000,580 closed [shear/5]\n"
            "insert Service 500,485\ninsert Holddown 150,485\n"
            "polyline 3010,390 6010,390 6010,580 3010,580 closed [member/4]\n"
            "polyline 6010,390 6020,390 6020,580 6010,580 closed [shear/5]\n"
            "insert Service 3510,485\ninsert Holddown 3160,485\n");
  EXPECT_EQ(count(r.run.transcript, "Result = SERVICE"), 2) << r.run.transcript;
  EXPECT_EQ(count(r.run.transcript, "Result = BOLT"), 2);
}

TEST(PanelTools, ToolActionMarksTakeTheViewsTextHeight) {
  const std::string mark = "line 554.5,500 445.5,500 [tool_action/70]\n  detail noggin: 1\ntext 500,500 ";
  const panel_run in_view =
      cadhost("acnc", "cnc", "acnc\n<dialog tools_cnc 1018>\n456,500\n", {"--dialog-images", folder() + "/images"});
  EXPECT_TRUE(has(in_view.drawing, mark + "30 N [tool_action/70]\n")) << in_view.drawing;
  EXPECT_TRUE(std::filesystem::exists(folder() + "/images/tools_cnc-1.png"));
  const panel_run plain = cadhost("acnc-plain", "cnc-plain", "acnc\n<dialog tools_cnc 1018>\n456,500\n");
  EXPECT_TRUE(has(plain.drawing, mark + "1.25 N [tool_action/70]\n")) << plain.drawing;
}

}  // namespace
