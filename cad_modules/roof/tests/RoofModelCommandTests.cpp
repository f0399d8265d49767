// The roof settings, the tolerances and the drafting aids in cadhost, answered from scripts; the
// drawings read by ezdxf.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "RoofCommandTest.h"
#include "system/Registry.h"
#include "testing/RunCommand.h"

namespace fs = std::filesystem;

namespace {

std::string python(const std::string& script, const std::string& args) {
  return testing_support::CommandOutput("/usr/bin/python3 " ROOF_DATA_DIR "/" + script + " " + args + " 2>&1");
}

class RoofModelCommands : public RoofCommandTest {
 protected:
  void SetUp() override {
    make_root("zeltroof-model-");
    write(
        "library/Generic.da10",
        "SDA \"Corro 0.42\" \"Curve 0.42\" \"Bull 0.42\" \"Sisalation\" \"Quad 115\" \"Pine Fascia\"\r\n"
        "SDB \"Valley 450\" \"Barge Std\" \"Roll Top\" \"Ridge Std\" \"DP 90\" \"Apron Std\"\r\n"
        "SDC \"Soaker Std\" \"Batten 40\" \"CB 28\" \"BN Hip\" \"BN Valley\" \"BN Barge\" \"BN Soaker\"\r\n"
        "SDD \"22.5\" \"15\" \"6000\" \"400\" \"900\" \"1200\" \"Timber\" \"0\" \"Soffit 4.5\" \"Steel\" \"Steel\"\r\n"
        "TOA 8000 8000 8000 8000 8000 8000 8000 8000 6000 6000 50 50 50 50 50 50 50 50 0 0\r\n"
        "TOB 150 150 150 150 50 50 150 150 100 100 50 50 50 50 100 100 100 100 100 100 100 100 100 100\r\n"
        "RS \"Corro 0.42\" 762 RS01\r\nRS \"Trimdek\" 760 RS02\r\n"
        "RD \"Trimdek\" \"Barge TD\" \"Hip TD\" \"Ridge TD\" \"Apron TD\" \"Soaker TD\"\r\n");
    write("library/Second.da10", "SDA \"Klip\" \"C\" \"B\" \"I\" \"G\" \"Fascia Timber\"\r\n");
    python("make_roof_end.py", "'" + root_ + "/end.dxf'");
  }
  cadhost_run run(const std::string& name, const std::string& script, std::vector<std::string> extra = {}) {
    extra.insert(extra.end(), {"--dialog-images", root_ + "/images"});
    return run_cadhost({root_, name, script, {MODULE_PATH}, root_ + "/end.dxf", true, extra});
  }
  // The roof lines of a saved drawing as read_first_roof.py reads them, sorted.
  static std::string roof_lines(const std::string& drawing) {
    return testing_support::CommandOutput("/usr/bin/python3 " ROOF_DATA_DIR "/read_first_roof.py '" + drawing +
                                          "' | grep 'roof line' | sort");
  }
};

}  // namespace

// The first command that loads the settings writes "Generic"; the dialogs store their records
// on LAYER "0" and a typed pitch survives a sheeting choice.
TEST_F(RoofModelCommands, SettingsAndTolerancesLandOnLayerZero) {
  cadhost_run r = run("settings",
                      "rset\n<dialog zr_roof_settings 1025=27.5;1001;1>\n<dialog zr_options 1033=Trimdek;1>\n"
                      "rtol\n<dialog zr_tolerance 1004=7000;1>\n");
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_NE(r.transcript.find("Zelt Roof Settings Updated..."), std::string::npos) << r.transcript;
  const std::string out = python("read_roof_model.py", "'" + r.saved + "'");
  EXPECT_NE(out.find("zr_system Generic\n"), std::string::npos) << out;
  EXPECT_NE(
      out.find("ZR_MAIN_A \"Trimdek\" \"Curve 0.42\" \"Bull 0.42\" \"Sisalation\" \"Quad 115\" \"Pine Fascia\"\n"),
      std::string::npos)
      << out;
  EXPECT_NE(out.find("zr_main_b \"Valley 450\" \"Barge TD\" \"Hip TD\" \"Ridge TD\" \"DP 90\" \"Apron TD\"\n"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("zr_main_d \"27.5\" \"15\" \"6000\" \"400\" \"900\" \"1200\" \"Timber\" \"0\" \"Soffit 4.5\" "
                     "\"Steel\" \"Steel\"\n"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("zr_tol_a 7000 8000 8000 8000 8000 8000 8000 8000 6000 6000 50 50"), std::string::npos) << out;
  for (const char* image : {"zr_roof_settings-1", "zr_options-1", "zr_tolerance-1"})
    EXPECT_TRUE(fs::exists(root_ + "/images/" + image + ".png")) << image;

  // The saved drawing opens again with its records: choosing the second system and saving
  // stores it with "Timber" from its fascia.
  fs::copy_file(r.saved, root_ + "/end.dxf", fs::copy_options::overwrite_existing);
  cadhost_run second = run("second", "rset\n<dialog zr_roof_settings 1042;1>\n<dialog zr_options 1033=Second;1>\n");
  ASSERT_EQ(second.exit_code, 0) << second.transcript;
  const std::string again = python("read_roof_model.py", "'" + second.saved + "'");
  EXPECT_NE(again.find("zr_system Second\n"), std::string::npos) << again;
  EXPECT_NE(again.find("ZR_MAIN_A \"Klip\" \"C\" \"B\" \"I\" \"G\" \"Fascia Timber\"\n"), std::string::npos) << again;
  // Its file has no other default lines: the materials of records B and C and the soffit empty.
  EXPECT_NE(again.find("zr_main_b \"\" \"\" \"\" \"\" \"\" \"\"\n"), std::string::npos) << again;
  EXPECT_NE(again.find("\"Timber\" \"0\" \"\" \"Timber\" \"Timber\"\n"), std::string::npos) << again;
}

// A 3000 end cut into three facets of 3000 / (1 + sqrt 2) = 1242.64 with legs of 878.68; the
// cuts are support lines like the front edge. SNAPANG 30 degrees goes to 0, then to 45.
TEST_F(RoofModelCommands, DraftingAidsCutTheEndSwitchTheSnapAndHideTheOldWalls) {
  cadhost_run r = run("aids", "sth\n1500,0\n0,2500\n3000,2500\nsn\nsn\nsw\nswa\n9100,9000\n\n",
                      {"--setvar", "SNAPANG=0.5235987756"});
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  const std::string out = python("read_roof_model.py", "'" + r.saved + "'");
  EXPECT_NE(out.find("line 1242.64 0 support_line=1\n"), std::string::npos) << out;
  const std::string cut = "line 1242.64 0 support_line=1 zt_truss=Support_Line\n";
  const std::size_t first_cut = out.find(cut);
  ASSERT_NE(first_cut, std::string::npos) << out;
  EXPECT_NE(out.find(cut, first_cut + 1), std::string::npos) << out;
  EXPECT_NE(out.find("line 4121.32 0 \n"), std::string::npos) << out;  // 5000 - 878.68
  EXPECT_NE(out.find("circle OLD_WALL\n"), std::string::npos) << out;
  EXPECT_NE(out.find("snapang 0.785398\n"), std::string::npos) << out;
  EXPECT_NE(out.find("old_wall flags 1\n"), std::string::npos) << out;
}

// A 10000 square either way round is 100.000 m2; at 30 degrees 100 / cos 30 = 115.470 m2; in
// square feet 1076.391, and at 22.5 degrees 1076.391 / cos 22.5 = 1165.077. A plain Return at the first point opens the
// roof settings first.
TEST_F(RoofModelCommands, RoofAreaStatisticsCarryThePlanAndPitchedAreas) {
  cadhost_run r = run("area",
                      "rra\n0,0\n10000,0\n10000,10000\n0,10000\n\n<dialog zr_area 1002=30;1>\n20000,0\n"
                      "rra\n\n<dialog zr_roof_settings 2>\n0,0\n0,10000\n10000,10000\n10000,0\n0,0\n\n"
                      "<dialog zr_area 1028;1>\n30000,0\n");
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  const std::string out = testing_support::CommandOutput(
      "/usr/bin/python3 -c \"import ezdxf; d = ezdxf.readfile('" + r.saved +
      "'); [print(e.dxf.text, *[a + '=' + e.get_xdata(a)[0].value for a in ('zr_plan_area', 'zr_pitch_area') if "
      "e.has_xdata(a)]) for e in d.modelspace().query('TEXT')]\"");
  EXPECT_EQ(out,
            "%%URoof Area Statistics\nBase Pitch = 30.000%%d\nPlan Area = 100.000m2 zr_plan_area=100.000\n"
            "Pitch Area = 115.470m2 zr_pitch_area=115.470\n"
            "%%URoof Area Statistics\nBase Pitch = 22.500%%d\nPlan Area = 1076.391sq ft zr_plan_area=1076.391\n"
            "Pitch Area = 1165.077sq ft zr_pitch_area=1165.077\n");
  EXPECT_TRUE(fs::exists(root_ + "/images/zr_area-1.png"));
}

// c:rcl on a 6000 x 8000 section with a radial second end, then a Dutch first end (setback 1800,
// overhang answered 250) with a dropped saddle at 45 degrees (300 back), then two Dutch ends, the
// first keeping 1800 and 250, the second answered 1000 and 300; c:tr chords the arc into
// 8 lines, splits the polyline and deletes the zero-length line.
TEST_F(RoofModelCommands, RoofLinesBySectionAndCodedFromDrawnItems) {
  python("make_code_as.py", "'" + root_ + "/end.dxf'");
  cadhost_run r = run("lines",
                      "rcl\n0,0\n6000,0\n5000,8000\nG\nR\n"
                      "rcl\n0,20000\n6000,20000\n6000,28000\nD\nDR\n\n250\n<dialog zr_dropped_saddle 1004=45;1>\n"
                      "rcl\n0,40000\n6000,40000\n6000,48000\nD\nD\n\n\n1000\n300\n"
                      "tr\nw\n18000,-100\n32000,1100\n\n");
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  const std::string out = python("read_roof_lines.py", "'" + r.saved + "'");
  const char* const expected[] = {
      "6000.00,6242.64-3000.00,5000.00 roof_line roof_line=1 zt_limit=roof_line zt_truss=1 HIP=1\n",
      "0.00,6242.64-3000.00,5000.00 roof_line roof_line=1 zt_limit=roof_line zt_truss=1 HIP=1\n",
      "3000.00,0.00-3000.00,5000.00 roof_line roof_line=1 zt_limit=roof_line zt_truss=1 RIDGE=1\n",
      "3000.00,21550.00-1550.00,21550.00 roof_line roof_line=1 zt_limit=roof_line zt_truss=1 BARGE=1\n",
      "1800.00,21800.00-4200.00,21800.00 roof_line roof_line=1 zt_limit=roof_line zt_truss=1 DUTCH=1\n",
      "300.00,28000.00-3000.00,30700.00 roof_line roof_line=1 zt_limit=roof_line zt_truss=1 VALLEY=1\n",
      "3000.00,21550.00-3000.00,30700.00 roof_line roof_line=1 zt_limit=roof_line zt_truss=1 RIDGE=1\n",
      "3000.00,41550.00-1550.00,41550.00 roof_line roof_line=1 zt_limit=roof_line zt_truss=1 BARGE=1\n",
      "5000.00,47000.00-1000.00,47000.00 roof_line roof_line=1 zt_limit=roof_line zt_truss=1 DUTCH=1\n",
      "3000.00,41550.00-3000.00,47300.00 roof_line roof_line=1 zt_limit=roof_line zt_truss=1 RIDGE=1\n",
      "21000.00,0.00-20980.79,195.09 Roof_lines roof_line=1 zt_truss=Roof_Line\n",
      "20195.09,980.79-20000.00,1000.00 Roof_lines roof_line=1 zt_truss=Roof_Line\n",
      "31000.00,1000.00-31000.00,0.00 Roof_lines roof_line=1 zt_truss=Roof_Line\n",
      "circle\n"};
  for (const char* line : expected) EXPECT_NE(out.find(line), std::string::npos) << line << out;
  std::size_t lines = 0, chords = 0;
  for (std::size_t p = out.find('\n'); p != std::string::npos; p = out.find('\n', p + 1)) ++lines;
  for (std::size_t p = out.find(" Roof_lines "); p != std::string::npos; p = out.find(" Roof_lines ", p + 1)) ++chords;
  EXPECT_EQ(chords, 10u) << out;  // 8 chords and 2 polyline legs; the zero-length line is gone
  // radial 5, Dutch and dropped 8, two Dutch ends 11, coded 10, circle
  EXPECT_EQ(lines, 5u + 8u + 11u + 10u + 1u) << out;
  EXPECT_NE(r.transcript.find("Enter distance for Dutch setback...< 1800 >..."), std::string::npos);
  EXPECT_TRUE(fs::exists(root_ + "/images/zr_dropped_saddle-1.png"));
}

// A typed distance or pitch that is no number fails the command naming the form and the field,
// and nothing is drawn or kept, where "4S" was drawn at 4 degrees and "24OO" as a level of 24.
TEST_F(RoofModelCommands, ATypedPitchOrLevelThatIsNoNumberIsRefused) {
  python("make_code_as.py", "'" + root_ + "/end.dxf'");
  const std::string before = python("read_roof_lines.py", "'" + root_ + "/end.dxf'");
  const struct {
    const char *name, *script, *refusal;
  } cases[] = {
      {"saddle", "rcl\n0,20000\n6000,20000\n6000,28000\nD\nDR\n\n250\n<dialog zr_dropped_saddle 1004=4S;1>\n",
       "the dropped saddle options: Current Roof Pitch \"4S\" is no number"},
      {"saddle-drop", "rcl\n0,20000\n6000,20000\n6000,28000\nD\nDR\n\n250\n<dialog zr_dropped_saddle 1003=3,5;1>\n",
       "the dropped saddle options: Distance to Lower Saddles \"3,5\" is no number"},
      {"plane", "r3d\n\n<dialog zr_r3d 1000=24OO;1>\n", "the roof plane settings: Roof RL \"24OO\" is no number"},
      {"plane-pitch", "r3d\n\n<dialog zr_r3d 1001=22,5;1>\n",
       "the roof plane settings: Roof Pitch \"22,5\" is no number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const cadhost_run r = run(c.name, c.script);
    EXPECT_EQ(r.exit_code, 1) << r.transcript;
    EXPECT_NE(r.transcript.find(c.refusal), std::string::npos) << r.transcript;
    EXPECT_EQ(python("read_roof_lines.py", "'" + r.saved + "'"), before);
  }
  // The kept 3D view settings are read whole too: an erase choice "1O" (once 1) is refused.
  sys::Registry::Instance().SetFile(root_ + "/config/Morvanta/Registry.txt");
  ASSERT_TRUE(sys::Registry::Instance().CreateKey(sys::RegRoot::CurrentUser, "Software\\Pellion\\Zeltroof"));
  ASSERT_TRUE(sys::Registry::Instance().SetValue(sys::RegRoot::CurrentUser, "Software\\Pellion\\Zeltroof", "3d inserts",
                                                 sys::RegValue::Text("1 1O")));
  const cadhost_run views = run("views", "r3d\n\n<dialog zr_r3d 1003>\n");
  EXPECT_EQ(views.exit_code, 1) << views.transcript;
  EXPECT_NE(views.transcript.find("the roof view settings: the \"3d inserts\" record has a field 1 (erase, \"1O\")"),
            std::string::npos)
      << views.transcript;
}

// Button 1074 with every default: a 10000 x 7000 support rectangle centred on the view centre, its
// eave lines 600 outside (shapely's mitred buffer), each 1200 longer. Button 1082 with the inner
// width 2400 and eave width 600: a 5200 x 2200 inner rectangle and hips of (2400 + 600) x sqrt 2.
TEST_F(RoofModelCommands, RoofShapesFromTheirPictures) {
  cadhost_run r = run("shape", "rrs\n<dialog zr_shapes 1074>\n\n\n\n", {"--setvar", "VIEWCTR=5000,3000"});
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_EQ(python("check_shape.py", "'" + r.saved + "' 600"),
            "outline 10000.00 x 7000.00 at 5000.00,3000.00\neave difference 0.000000\n"
            "eave lengths 11200.00 8200.00 11200.00 8200.00\n"
            "support lengths 10000.00 7000.00 10000.00 7000.00\nhips \n");
  cadhost_run deck = run("deck", "rrs\n<dialog zr_shapes 1082>\n\n\n\n\n", {"--setvar", "VIEWCTR=0,0"});
  ASSERT_EQ(deck.exit_code, 0) << deck.transcript;
  EXPECT_EQ(python("check_shape.py", "'" + deck.saved + "' 600"),
            "outline 10000.00 x 7000.00 at 0.00,0.00\neave difference 0.000000\n"
            "eave lengths 11200.00 8200.00 11200.00 8200.00\n"
            "support lengths 10000.00 7000.00 10000.00 7000.00 5200.00 2200.00 5200.00 2200.00\n"
            "hips 4242.64 4242.64 4242.64 4242.64\n");
  EXPECT_TRUE(fs::exists(root_ + "/images/zr_shapes-1.png"));
}

// Roof sheets over 10000 x 5000 at 22.5 degrees (cover 762, step 10, allowance 'A' 50) and
// ceiling battens over 5000 x 8000 (stock 6000, lap 150, rafter spacing 600), as worked by hand:
// 14 sheets of 5470, 6 batten rows, 10.94 batten lengths, 3.61 rolls; 12.31 ceiling battens. The
// sheeting colour then reaches the sheet and the capping rows of the current colours.
TEST_F(RoofModelCommands, SheetsAndCeilingBattensCarryTheirRecords) {
  write("library/Generic.da10",
        "SDA \"Corro\" \"Curve\" \"Bull\" \"Sisalation\" \"Quad\" \"Fascia\"\r\n"
        "SDB \"Valley\" \"Barge\" \"Hip\" \"Ridge\" \"Downpipe\" \"Apron\"\r\n"
        "SDC \"Soaker\" \"Batten 40\" \"CB 28\" \"a\" \"b\" \"c\" \"d\"\r\n"
        "SDD \"22.5\" \"15\" \"6000\" \"400\" \"900\" \"600\" \"Steel\" \"0\" \"Soffit\" \"Steel\" \"Steel\"\r\n"
        "TOA 8000 8000 8000 8000 8000 8000 8000 8000 6000 6000 50 50 50 50 50 50 50 50 0 150\r\n"
        "TOB 150 150 150 150 50 50 150 150 150 100 50 50 50 50 100 100 100 100 100 100 100 100 100 100\r\n"
        "RS \"Corro\" RS01 x %p 10 762\r\nIN \"Sisalation\" IN01 x none 0 15\r\n"
        "RB \"Batten 40\" RB40 x none 0 900 1200\r\nCB \"CB 28\" CB28 x none\r\n"
        "Colours \"Surfmist\" 1\r\nColours \"Monument\" 2\r\n");
  cadhost_run r = run("sheets",
                      "rsa\n0,0\n10000,0\n10000,5000\nrcb\n0,10000\n5000,10000\n5000,18000\n"
                      "rco\n\n<dialog zr_colours 1001;1>\n<dialog zr_options 1033=Monument;1>\n",
                      {"--setvar", "DIMTXT=250"});
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_NE(r.transcript.find("Roof Sheet Creation Successful..."), std::string::npos) << r.transcript;
  EXPECT_NE(r.transcript.find("Ceiling Batten Creation Successful..."), std::string::npos) << r.transcript;
  EXPECT_EQ(
      python("read_components.py", "'" + r.saved + "'"),
      "lwpolyline zr_sheet 90 6\n"
      "  zr_roof_sheet |zr_roof_sheet|Corro|RS01| 22.500p|lm|14|5470|RS|\n"
      "  zr_roof_batten |zr_roof_batten|Batten 40|RB40| |lm|10.94|6000|RB|\n"
      "  zr_roof_insulation |zr_roof_insulation|Sisalation|IN01| |roll|3.61|1|IN|\n"
      "  zr_runs 6.00\n"
      "  zr_basics \"22.5\" \"15\" \"6000\" \"400\" \"900\" \"600\" \"Steel\" \"0\" \"Soffit\" \"Steel\" \"Steel\"\n"
      "  zr_colour Monument\n"
      "  own handle True\n"
      "lwpolyline zr_cbatten 90 6\n"
      "  zr_cbatten |zr_cbatten|CB 28|CB28| |mm|12|6000|CB|\n"
      "  zr_basics \"22.5\" \"15\" \"6000\" \"400\" \"900\" \"600\" \"Steel\" \"0\" \"Soffit\" \"Steel\" \"Steel\"\n"
      "  own handle True\n"
      "text RS 14/5470 zr_sheet 90 True\n"
      "text CB 12/6000 zr_sheet 90 True\n"
      "colours |Monument|Not Assigned|Not Assigned|Monument|Monument|Monument|Monument|Monument|Not Assigned|\n");
  EXPECT_TRUE(fs::exists(root_ + "/images/zr_colours-1.png"));
}

// A product without a line in the roof system is named and nothing is drawn.
TEST_F(RoofModelCommands, ASheetWithoutItsProductLineIsRefused) {
  cadhost_run r = run("missing", "rsa\n0,0\n10000,0\n10000,5000\n");
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.transcript.find("Sorry...Roof Batten \"Batten 40\" is not in the roof system Generic "
                              "(c:\\zeltwall\\library\\Generic.da10)..."),
            std::string::npos)
      << r.transcript;
  EXPECT_EQ(python("read_components.py", "'" + r.saved + "'"), "");
  // A third point on the line of the first two (far from both) gives an area without length: it is
  // refused before any product is looked up, and nothing is drawn.
  cadhost_run flat = run("flat", "rsa\n0,0\n10000,0\n5000,0\n");
  EXPECT_EQ(flat.exit_code, 1);
  EXPECT_NE(flat.transcript.find("Sorry...The third point lies on the line of the first two...The area has no length "
                                 "to sheet..."),
            std::string::npos)
      << flat.transcript;
  EXPECT_EQ(python("read_components.py", "'" + flat.saved + "'"), "");

  // A drawing of a roof system that has no file in the library: the file is named.
  const std::string other = root_ + "/other.dxf";
  EXPECT_EQ(testing_support::CommandOutput("/usr/bin/python3 -c \"import ezdxf\nd = ezdxf.new()\n"
                                           "d.appids.new('zr_system')\nd.layers.get('0').set_xdata('zr_system', "
                                           "[(1000, 'Nosuch')])\nd.saveas('" +
                                           other + "')\" 2>&1"),
            "");
  cadhost_run none = run_cadhost({root_, "no-system", "rsa\n0,0\n10000,0\n10000,5000\n", {MODULE_PATH}, other});
  EXPECT_EQ(none.exit_code, 1);
  EXPECT_NE(none.transcript.find("Sorry...c:\\zeltwall\\library\\Nosuch.da10 cannot be read..."), std::string::npos)
      << none.transcript;
}

namespace {

// A roof system for the flashings: gutter row maximum 8000, level allowance 100, lap 50; the
// gutter's appended text code "%bp" at verandah pitch 15.
const char* const kFlashingSystem =
    "SDA \"Corro\" \"Curve\" \"Bull\" \"Sisalation\" \"Quad\" \"Fascia\"\r\n"
    "SDB \"Valley\" \"Barge\" \"Hip\" \"Ridge\" \"DP\" \"Apron\"\r\n"
    "SDC \"Soaker\" \"Batten\" \"CB\" \"a\" \"b\" \"c\" \"d\"\r\n"
    "SDD \"22.5\" \"15\" \"6000\" \"400\" \"900\" \"600\" \"Steel\" \"0\" \"Soffit\" \"Steel\" \"Steel\"\r\n"
    "TOA 8000 8000 8000 8000 8000 8000 8000 8000 6000 6000 100 100 100 100 100 100 100 100 0 150\r\n"
    "TOB 50 50 50 50 50 50 50 50 150 100 50 50 50 50 100 100 100 100 100 100 100 100 100 100\r\n"
    "GU \"Quad\" QD115 lm %bp 50\r\n";

}  // namespace

// A sheet product line whose cover is no number, or which is cut short before it, is named with
// the roof system file, the line and the field: its quantities would divide by 0. Nothing is drawn.
TEST_F(RoofModelCommands, ASheetProductLineThatIsNoNumberOrCutShortIsNamed) {
  const std::string batten =
      "RB \"Batten\" RB40 lm none 0 150 900 0 BFS BFT\r\nIN \"Sisalation\" IN415 roll none 0 36\r\n";
  const struct {
    const char* sheet;
    const char* said;
  } cases[] = {{"RS \"Corro\" RS01 sheet %p 10 abc 4 2 SFS SFT\r\n", "field 6 of the RS record (\"abc\") is no number"},
               {"RS \"Corro\" RS01 sheet %p 10\r\n", "field 6 of the RS record is missing"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sheet);
    write("library/Generic.da10", std::string(kFlashingSystem) + c.sheet + batten);
    cadhost_run r = run("sheet-figures", "rsa\n0,0\n10000,0\n10000,5000\n");
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_NE(r.transcript.find(std::string("Sorry...c:\\zeltwall\\library\\Generic.da10, line 8: ") + c.said +
                                ": the Cover Width of \"Corro\"..."),
              std::string::npos)
        << r.transcript;
    EXPECT_EQ(python("read_components.py", "'" + r.saved + "'"), "");
  }
}

// c:rfg on a 9000 run: the gutter in 2 pieces of 4600 tagged on the left; the fascia has no line
// in the roof system, so it is named and not drawn (it must not take the gutter's part number).
// A run of 0.5 draws neither. c:rro from right to left keeps its tag upright on its left.
TEST_F(RoofModelCommands, FlashingsCutTheirRunsAndSkipAProductWithoutALine) {
  write("library/Generic.da10", std::string(kFlashingSystem) + "RC \"Ridge\" RR lm none 10\r\n");
  cadhost_run r =
      run("flashings", "rfg\n0,0\n9000,0\nrfg\n0,1000\n0.5,1000\nrro\n9000,5000\n0,5000\n", {"--setvar", "DIMTXT=250"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.transcript.find("Sorry...FC \"Fascia\" is not in the roof system Generic"), std::string::npos)
      << r.transcript;
  EXPECT_NE(r.transcript.find("Sorry...Two points selected were the same...Please try again..."), std::string::npos)
      << r.transcript;
  EXPECT_EQ(python("read_flashings.py", "'" + r.saved + "'"),
            "line 0,0-9000,0 |zr_gutter|Quad|QD115| 15.000p|lm|2|4600|GU|\n"
            "line 9000,5000-0,5000 |zr_ridge|Ridge|RR| |lm|2|4600|RC|\n"
            "tag G 2/4600 zr_flashing left 0\n"
            "tag R 2/4600 zr_flashing left 0\n");
}

// The edges: a downpipe at DIMTXT 250 has radius 200; soffits over 12000 with cover 2400 need 5.0
// sheets as drawn and 5.6 on a 22.5 degree pitch (5.41 up to a multiple of 0.2), no deeper than
// the product's 600; the eaves of a rectangle traced clockwise lie outside it; c:rcg replaces the
// item and part number fields only, and a name without a line keeps the part number.
TEST_F(RoofModelCommands, DownpipesSoffitsEavesAndGutterChanges) {
  write("library/Generic.da10", std::string(kFlashingSystem) +
                                    "GU \"Half Round\" HR125 lm none 50\r\nGU \"Nameless\"\r\n"
                                    "DP \"DP\" DP90 each x 0 3000 1 2 3\r\nSO \"Soffit\" FS45 sheet x 0 2400 600\r\n");
  const std::string plan = root_ + "/end.dxf";
  testing_support::CommandOutput(
      "/usr/bin/python3 -c \"import ezdxf; d = ezdxf.new('R2010'); "
      "d.header['\\$DIMZIN'] = 0; d.header['\\$DIMTXT'] = 250; m = d.modelspace(); "
      "p = [(20000, 0), (20000, 5000), (30000, 5000), (30000, 0)]; "
      "[m.add_line(p[i], p[(i + 1) % 4]) for i in range(4)]; d.saveas('" +
      plan + "')\"");
  cadhost_run r =
      run("edges",
          "rhd\n1000,1000\nrel\n0,10000\n12000,10000\n12000,11000\n"
          "rbl\n0,20000\n12000,20000\n12000,20900\nrae\n25000,2500\n\n"
          "rgo\n0,-5000\n9000,-5000\nrcg\n\n<dialog zr_options 1033=Half Round;1>\n"
          "rgo\n0,-8000\n9000,-8000\nrcg\nw\n-100,-8100\n9100,-7900\n\n<dialog zr_options 1033=Nameless;1>\n");
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_NE(r.transcript.find("Sorry...GU \"Nameless\" has no line in the roof system...Part numbers kept..."),
            std::string::npos)
      << r.transcript;
  const std::string out = testing_support::CommandOutput(
      "/usr/bin/python3 -c \"import ezdxf\nd = ezdxf.readfile('" + r.saved +
      "')\nfor e in d.modelspace():\n"
      "  x = [e.get_xdata(a)[0].value for a in ('zr_downpipe', 'zr_soffit', 'zr_gutter', 'zt_truss') if "
      "e.has_xdata(a)]\n"
      "  t = e.dxftype()\n"
      "  s = ' r %.1f' % e.dxf.radius if t == 'CIRCLE' else ' ' + e.dxf.text if t == 'TEXT' else "
      "' %.0f,%.0f-%.0f,%.0f' % (e.dxf.start.x, e.dxf.start.y, e.dxf.end.x, e.dxf.end.y) if t == 'LINE' else "
      "' %.0f deep' % max(p[1] for p in e.get_points()) if t == 'LWPOLYLINE' else ''\n"
      "  print(t + s, e.dxf.layer, *x)\"");
  EXPECT_EQ(out,
            "LINE 20000,0-20000,5000 0\nLINE 20000,5000-30000,5000 0\nLINE 30000,5000-30000,0 0\n"
            "LINE 30000,0-20000,0 0\n"
            "CIRCLE r 200.0 zr_downpipe  zr_downpipe \"DP\" \"DP90\" \" \" each 3 3000 DP \n"
            "TEXT H zr_downpipe\n"
            "LWPOLYLINE 10600 deep zr_soffit |zr_soffit|Soffit|FS45| |sheet|5.0|2400|SO|\n"
            "TEXT L 5.0/2400 zr_soffit\n"
            "LWPOLYLINE 20600 deep zr_soffit |zr_soffit|Soffit|FS45| |sheet|5.6|2400|SO|\n"
            "TEXT L 5.6/2400 zr_soffit\n"
            "LINE 19400,-600-19400,5600 Roof_lines Roof_Line\nLINE 19400,5600-30600,5600 Roof_lines Roof_Line\n"
            "LINE 30600,5600-30600,-600 Roof_lines Roof_Line\nLINE 30600,-600-19400,-600 Roof_lines Roof_Line\n"
            "LINE 0,-5000-9000,-5000 zr_flashing |zr_gutter|Half Round|HR125| 15.000p|lm|2|4600|GU|\n"
            "TEXT G 2/4600 zr_flashing\n"
            "LINE 0,-8000-9000,-8000 zr_flashing |zr_gutter|Nameless|QD115| 15.000p|lm|2|4600|GU|\n"
            "TEXT G 2/4600 zr_flashing\n");
  // A gutter whose record is given twice is refused naming it before any is renamed, where the
  // first copy was renamed and the second left for the take-off.
  ASSERT_EQ(
      testing_support::CommandOutput("/usr/bin/python3 " ROOF_DATA_DIR "/../../../truss/tests/data/damage_record.py '" +
                                     r.saved + "' '" + plan + "' zr_gutter x --twice 2>&1"),
      "");
  const cadhost_run twice = run("twice", "rcg\n\n<dialog zr_options 1033=Half Round;1>\n");
  EXPECT_EQ(twice.exit_code, 1) << twice.transcript;
  EXPECT_NE(twice.transcript.find("the gutter (handle "), std::string::npos) << twice.transcript;
  EXPECT_NE(twice.transcript.find("the \"zr_gutter\" record is given twice"), std::string::npos) << twice.transcript;
}

// In an inch drawing the stored eave width of 600 mm is offered as 600 / 25.4 = 23.622 inches,
// and an answer is stored back in whole millimetres.
TEST_F(RoofModelCommands, AnInchDrawingOffersTheEaveWidthInInches) {
  const std::string plan = root_ + "/end.dxf";
  testing_support::CommandOutput(
      "/usr/bin/python3 -c \"import ezdxf; d = ezdxf.new('R2010'); "
      "d.header['\\$DIMZIN'] = 0; m = d.modelspace(); "
      "p = [(0, 0), (400, 0), (400, 200), (0, 200)]; "
      "[m.add_line(p[i], p[(i + 1) % 4]) for i in range(4)]; d.saveas('" +
      plan + "')\"");
  cadhost_run r = run("inches", "rae\n200,100\n10\n", {"--setvar", "LUNITS=4"});
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_NE(r.transcript.find("Enter Width for Eave < 1'-11 5/8\" >..."), std::string::npos) << r.transcript;
  std::ifstream registry(root_ + "/config/Morvanta/Registry.txt");
  std::string text((std::istreambuf_iterator<char>(registry)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("\"zr_eave_width\"=sz:\"254\""), std::string::npos) << text;
}

// c:ris on the side face of a hip roof: its boundary edge on the ridge sets the fall square to the
// ridge without asking; a cover of 762.5 hatches at 762 through the set-out point. On the end face
// no ridge lies on the boundary and a cancelled direction gives 90 degrees. The traced edges go.
TEST_F(RoofModelCommands, SheetingLayoutHatchesAlongTheFall) {
  write("library/Generic.da10", std::string(kFlashingSystem) + "RS \"Corro\" RS01 x %p 10 762.5\r\n");
  python("make_hip_roof.py", "'" + root_ + "/end.dxf'");
  cadhost_run r = run("layout", "ris\n1000,5000\n0,5000\nris\n3000,1000\n3000,0\n<esc>\n");
  EXPECT_EQ(r.transcript.find("Select direction of fall for roof sheeting..."),
            r.transcript.rfind("Select direction of fall for roof sheeting..."))
      << r.transcript;  // asked once, on the end face only
  const std::string out = testing_support::CommandOutput(
      "/usr/bin/python3 -c \"import ezdxf\nd = ezdxf.readfile('" + r.saved +
      "')\nfor h in d.modelspace().query('HATCH'):\n"
      "  l = h.pattern.lines[0]\n"
      "  print('%.0f %.0f,%.0f %.0f' % (l.angle % 180, l.base_point.x, l.base_point.y, abs(l.offset.x) + "
      "abs(l.offset.y)), h.get_xdata('zeltroof_sheet')[0].value)\n"
      "print(len(d.modelspace().query('LINE')), 'lines')\"");
  EXPECT_EQ(out, "0 0,5000 762 \"Corro\" 22.5\n90 3000,0 762 \"Corro\" 22.5\n9 lines\n");

  // A cover of less than one whole unit has no joints to show: named, nothing hatched, and the
  // traced edges still go.
  write("library/Generic.da10", std::string(kFlashingSystem) + "RS \"Corro\" RS01 x %p 10 0.5\r\n");
  cadhost_run none = run("no-cover", "ris\n1000,5000\n0,5000\n");
  EXPECT_NE(none.transcript.find("Sorry...c:\\zeltwall\\library\\Generic.da10, line 8: field 6 of the RS record "
                                 "(\"0.5\") is less than 1: the Cover Width of \"Corro\"..."),
            std::string::npos)
      << none.transcript;
  EXPECT_EQ(testing_support::CommandOutput("/usr/bin/python3 -c \"import ezdxf; m = ezdxf.readfile('" + none.saved +
                                           "').modelspace(); print(len(m.query('HATCH')), len(m.query('LINE')))\""),
            "0 9\n");
}

// c:rad with "Ridge Cappings" unticked: the four hips of the hip roof get hip cappings of
// (4242.64 + 100) / cos 22.5 = 4700.4 -> 4710, the ridge and the eaves get nothing; the flags
// are stored.
TEST_F(RoofModelCommands, AutomaticDetailingFollowsTheTickedKinds) {
  write("library/Generic.da10", std::string(kFlashingSystem) +
                                    "HC \"Hip\" HC01 lm none 10\r\n"
                                    "RC \"Ridge\" RC01 lm none 10\r\n");
  python("make_hip_roof.py", "'" + root_ + "/end.dxf'");
  cadhost_run r = run("detail", "rad\n<dialog zr_autodetail 1068=0;1>\n\n");
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_EQ(python("read_flashings.py", "'" + r.saved + "'"),
            "line 0,0-3000,3000 |zr_hip|Hip|HC01| |lm|1|4710|HC|\n"
            "line 6000,0-3000,3000 |zr_hip|Hip|HC01| |lm|1|4710|HC|\n"
            "line 6000,10000-3000,7000 |zr_hip|Hip|HC01| |lm|1|4710|HC|\n"
            "line 0,10000-3000,7000 |zr_hip|Hip|HC01| |lm|1|4710|HC|\n"
            "tag H 1/4710 zr_flashing left 45\ntag H 1/4710 zr_flashing left 135\n"
            "tag H 1/4710 zr_flashing left 45\ntag H 1/4710 zr_flashing left 135\n");
  std::ifstream registry(root_ + "/config/Morvanta/Registry.txt");
  std::string text((std::istreambuf_iterator<char>(registry)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("\"auto_detail\"=sz:\"11110111\""), std::string::npos) << text;
  EXPECT_TRUE(fs::exists(root_ + "/images/zr_autodetail-1.png"));
}

// c:rcr copies the lines framed by the first border (on layer 0 or a "line" layer) into the
// second border at the same place; the circle stays behind.
TEST_F(RoofModelCommands, RoofCopyRepeatsTheLinesInTheNextBorder) {
  python("make_two_borders.py", "'" + root_ + "/end.dxf'");
  cadhost_run r = run("copy", "rcr\n20000,0\n70000,0\n\n");
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  const std::string out = testing_support::CommandOutput(
      "/usr/bin/python3 -c \"import ezdxf\nd = ezdxf.readfile('" + r.saved +
      "')\nfor e in d.modelspace().query('LINE CIRCLE'):\n"
      "  print(e.dxftype(), e.dxf.layer, '%.0f,%.0f' % tuple(e.dxf.start if e.dxftype() == 'LINE' else "
      "e.dxf.center)[:2], e.has_xdata('roof_line'))\"");
  EXPECT_EQ(out,
            "LINE roof_line 5000,5000 True\nLINE Support_line 5000,8000 False\nCIRCLE 0 10000,10000 False\n"
            "LINE roof_line 55000,5000 True\nLINE Support_line 55000,8000 False\n");
}

// c:r3d in an inch drawing: the dialog offers RL 2400 mm as 2400 / 25.4 inches and stores 100
// inches as 2540 mm; a corner 10 from the axis on the rising side lies at 100 + 10 tan 23 =
// 104.245. The insert dialog then makes the four corner views and inserts one, keeping the plane.
TEST_F(RoofModelCommands, RoofPlanesInThreeDimensionsAndTheirCornerViews) {
  cadhost_run r = run("planes",
                      "r3d\n\n<dialog zr_r3d 1000=100;1>\n0,0\n40,0\n40,10\n0,10\n\n0,0\n40,0\n20,5\n"
                      "r3d\n\n<dialog zr_r3d 1003>\n<dialog zr_insert_3d 1027=0;1083=Top Left;1>\n500,500\n"
                      "<dialog zr_insert_3d 2>\n",
                      {"--setvar", "LUNITS=4"});
  EXPECT_NE(r.transcript.find("[dialog zr_insert_3d -> zr_insert_3d 2]"), std::string::npos) << r.transcript;
  std::ifstream registry(root_ + "/config/Morvanta/Registry.txt");
  std::string text((std::istreambuf_iterator<char>(registry)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("\"3d Settings\"=sz:\"2540 23.000\""), std::string::npos) << text;
  const std::string out = testing_support::CommandOutput(
      "/usr/bin/python3 -c \"import ezdxf\nd = ezdxf.readfile('" + r.saved +
      "')\nfor e in d.modelspace():\n"
      "  if e.dxftype() == 'POLYLINE':\n"
      "    print(e.dxf.layer, e.dxf.color, ' '.join('%.3f' % v.dxf.location.z for v in e.vertices if "
      "v.is_poly_face_mesh_vertex), e.get_xdata('zr_planes')[0].value, '%.3f' % e.get_xdata('zr_end')[0].value[2])\n"
      "  elif e.dxftype() == 'INSERT':\n"
      "    print(e.dxftype(), e.dxf.name, e.get_xdata('zr_3d_insert')[0].value)\n"
      "print(' '.join(b.name for b in d.blocks if b.name.startswith('3D')))\"");
  EXPECT_EQ(out,
            "3d_roof 80 100.000 100.000 104.245 104.245 2540 23.000 2.122\n"
            "INSERT 3Dtopleft 1\n3Dtopleft 3Dtopright 3Dbottomleft 3Dbottomright\n");
  for (const char* image : {"zr_r3d-1", "zr_insert_3d-1"})
    EXPECT_TRUE(fs::exists(root_ + "/images/" + image + ".png")) << image;
}

// Escape at any prompt of c:r3d draws no plane and fails: at the first prompt it opens no setup
// form (Return does), among the corners it ends no list, at the axis it takes no corners for it.
// A rise point on the pitching axis names no side to rise to: refused, nothing drawn.
TEST_F(RoofModelCommands, EscapeOrARiseOnTheAxisDrawsNoRoofPlane) {
  for (const char* script :
       {"r3d\n<esc>\n", "r3d\n0,0\n10000,0\n<esc>\n", "r3d\n0,0\n10000,0\n10000,3000\n\n<esc>\n",
        "r3d\n0,0\n10000,0\n10000,3000\n\n0,0\n<esc>\n", "r3d\n0,0\n10000,0\n10000,3000\n\n0,0\n10000,0\n5000,0\n"}) {
    SCOPED_TRACE(script);
    cadhost_run r = run("r3d-escape", script);
    EXPECT_EQ(r.exit_code, 1) << r.transcript;
    EXPECT_EQ(r.transcript.find("[dialog"), std::string::npos) << r.transcript;
    EXPECT_EQ(r.transcript.find("no answer"), std::string::npos) << r.transcript;
    EXPECT_EQ(testing_support::CommandOutput("/usr/bin/python3 -c \"import ezdxf\nprint(len(ezdxf.readfile('" +
                                             r.saved + "').modelspace().query('POLYLINE')))\""),
              "0\n");
  }
  // Close in the settings form that Return opens ends the command before any plane: it fails.
  cadhost_run closed = run("r3d-close", "r3d\n\n<dialog zr_r3d 2>\n");
  EXPECT_EQ(closed.exit_code, 1) << closed.transcript;
  EXPECT_NE(closed.transcript.find("[dialog zr_r3d -> zr_r3d 2]"), std::string::npos) << closed.transcript;
}

// A T-shaped hip roof with valleys, 12000 x 6000 with a 6000 wide wing 6000 long, each plane made
// by c:r3d with its pitching axis along its eave and the rise point picked on the rising side: at a
// ridge or valley corner for the front, back and wing side planes, square off the eave for the
// hipped ends. Every plane stands at its pitch from its eave at RL 2400 (the ridges at 2400 +
// 3000 tan 22.5 = 3642.6), read from the XML's corners by ElementTree: 108 m2 of plan is
// 108 / cos 22.5 = 116.898 m2 of roof. Read back, each line has its kind: six hips and two valleys
// where the planes meet, the main ridge (held whole by the front plane and in two pieces by the
// back planes) one line, the wing's ridge, the eaves unmarked.
TEST_F(RoofModelCommands, AHipRoofWithValleysStandsAtItsPitchWhereverTheRiseIsPicked) {
  struct plane {
    const char* corners;
    const char* axis;
    const char* rise;
  };
  const plane planes[] = {{"0,0\n12000,0\n9000,3000\n3000,3000\n", "0,0\n12000,0\n", "9000,3000\n"},
                          {"0,6000\n0,0\n3000,3000\n", "0,6000\n0,0\n", "3000,3000\n"},
                          {"12000,0\n12000,6000\n9000,3000\n", "12000,0\n12000,6000\n", "9000,3000\n"},
                          {"0,6000\n3000,6000\n6000,3000\n3000,3000\n", "0,6000\n3000,6000\n", "6000,3000\n"},
                          {"12000,6000\n9000,6000\n6000,3000\n9000,3000\n", "12000,6000\n9000,6000\n", "6000,3000\n"},
                          {"3000,6000\n3000,12000\n6000,9000\n6000,3000\n", "3000,6000\n3000,12000\n", "6000,3000\n"},
                          {"9000,12000\n9000,6000\n6000,3000\n6000,9000\n", "9000,12000\n9000,6000\n", "6000,3000\n"},
                          {"3000,12000\n9000,12000\n6000,9000\n", "3000,12000\n9000,12000\n", "6000,9000\n"}};
  std::string script = "r3d\n\n<dialog zr_r3d 1001=22.5;1>\n";
  for (const plane& p : planes) script += std::string(&p == planes ? "" : "r3d\n") + p.corners + "\n" + p.axis + p.rise;
  fs::create_directories(root_ + "/c/zeltwall/cnc");
  cadhost_run r = run("t-roof", script + "rxmlout\nall\n\n");
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  const std::string xml = root_ + "/c/zeltwall/cnc/end.xml";
  EXPECT_EQ(python("read_plane_xml.py", "'" + xml + "'"),
            "plane 0 22.50 angle 22.5 z 2400 2400 3642.6 3642.6\n"
            "plane 1 22.50 angle 22.5 z 2400 2400 3642.6\n"
            "plane 2 22.50 angle 22.5 z 2400 2400 3642.6\n"
            "plane 3 22.50 angle 22.5 z 2400 2400 3642.6 3642.6\n"
            "plane 4 22.50 angle 22.5 z 2400 2400 3642.6 3642.6\n"
            "plane 5 22.50 angle 22.5 z 2400 2400 3642.6 3642.6\n"
            "plane 6 22.50 angle 22.5 z 2400 2400 3642.6 3642.6\n"
            "plane 7 22.50 angle 22.5 z 2400 2400 3642.6\n"
            "area 116.898\n");
  // The direction of rise each plane records runs square off its eave, 3000 long.
  EXPECT_EQ(testing_support::CommandOutput("xmllint --xpath 'concat(//Block[1]/Pitch/@X2, \",\", //Block[1]/Pitch/@Y2, "
                                           "\" \", //Block[6]/Pitch/@X2, \",\", //Block[6]/Pitch/@Y2)' '" +
                                           xml + "'"),
            "6000.0,3000.0 6000.0,9000.0\n");
  cadhost_run back = run("t-roof-back", "rxmlin\nc:\\zeltwall\\cnc\\end.xml\n");
  ASSERT_EQ(back.exit_code, 0) << back.transcript;
  EXPECT_EQ(roof_lines(back.saved),
            "roof line 0,0-12000,0 \n"
            "roof line 0,6000-0,0 \n"
            "roof line 0,6000-3000,6000 \n"
            "roof line 12000,0-12000,6000 \n"
            "roof line 12000,0-9000,3000 HIP\n"
            "roof line 12000,6000-9000,3000 HIP\n"
            "roof line 12000,6000-9000,6000 \n"
            "roof line 3000,12000-6000,9000 HIP\n"
            "roof line 3000,12000-9000,12000 \n"
            "roof line 3000,3000-0,0 HIP\n"
            "roof line 3000,3000-0,6000 HIP\n"
            "roof line 3000,6000-3000,12000 \n"
            "roof line 3000,6000-6000,3000 VALLEY\n"
            "roof line 6000,9000-6000,3000 RIDGE\n"
            "roof line 6000,9000-9000,12000 HIP\n"
            "roof line 9000,12000-9000,6000 \n"
            "roof line 9000,3000-3000,3000 RIDGE\n"
            "roof line 9000,6000-6000,3000 VALLEY\n");
}

// c:rtol as the first roof command after the host starts opens on the job's system (Generic here):
// its boxes hold the system's TOA and TOB values, so Update takes them as they are (refused before,
// "Ridge Capping, column 1 is not a number", the boxes empty until a roof command had loaded the
// file). Cancel changes nothing, says so and fails.
TEST_F(RoofModelCommands, TheTolerancesOpenOnTheJobsSystemAndCancelFails) {
  cadhost_run r = run("rtol-first", "rtol\n<dialog zr_tolerance 1>\n");
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_NE(r.transcript.find("Zelt Roof Lengths and Tolerances Updated..."), std::string::npos) << r.transcript;
  const std::string out = python("read_roof_model.py", "'" + r.saved + "'");
  EXPECT_NE(out.find("zr_tol_a 8000 8000 8000 8000 8000 8000 8000 8000 6000 6000 50 50 50 50 50 50 50 50 0 0\n"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("zr_tol_b 150 150 150 150 50 50 150 150 100 100"), std::string::npos) << out;
  cadhost_run cancelled = run("rtol-cancel", "rtol\n<dialog zr_tolerance 2>\n");
  EXPECT_EQ(cancelled.exit_code, 1) << cancelled.transcript;
  EXPECT_NE(cancelled.transcript.find("Cancelled: the lengths and tolerances were not changed..."), std::string::npos)
      << cancelled.transcript;
  EXPECT_EQ(python("read_roof_model.py", "'" + cancelled.saved + "'").find("zr_tol_a"), std::string::npos);
}

// c:rxmlin on a hip roof of 10000 x 6000 (ridge 3000 to 7000 at 3000) and, beside it, two planes
// meeting in a valley that rises from 20000,0 to 23000,3000: each shared edge one roof line, the
// four hips and the ridge, where the planes fall away, and the valley, where they rise from it;
// the eaves and the valley planes' outer edges, held by one plane each, unmarked or barges, and
// the level top edges of the planes that fall from them Dutch lines, as the roof lines command
// marks the foot of a Dutch gable.
// Then an L hip roof of two pitches, eaves at 2400: the main arm 12000 x 6000 at 22.5 degrees
// (ridge 3642.6), the wing 6000 wide from x 6000 to 12000 and 14000 long at 30 degrees (ridge at
// x 9000, 2400 + 3000 tan 30 = 4132.1), so the front plane meets the wing's west plane in a hip
// from 8152.3,3000 (3000 tan 22.5 / tan 30 = 2152.3 in from the wing's eave) up to the wing's
// ridge end at 9000,4181.5 (1732.1 / tan 22.5), beside the front plane's reflex corner: every
// edge takes the kind its two planes give it, each judged by its slope across the edge.
TEST_F(RoofModelCommands, RoofPlanesReadBackKeepTheirRidgeHipAndValleyKinds) {
  struct corner {
    double x, y, z;
  };
  auto read_back = [&](const std::string& name, const std::vector<std::vector<corner>>& planes) {
    std::string xml =
        "<?xml version=\"1.0\"?>\r\n<ZELTSERIES_IMPORT Name=\"" + name + "\">\r\n<PLAN Name=\"Roof Layout\">\r\n";
    char edge[200];
    for (std::size_t i = 0; i < planes.size(); ++i) {
      xml += "<Block Name=\"" + std::to_string(i) + "\">\r\n <Envelope>\r\n";
      for (std::size_t k = 0; k < planes[i].size(); ++k) {
        const corner a = planes[i][k], b = planes[i][(k + 1) % planes[i].size()];
        std::snprintf(edge, sizeof edge,
                      "   <Edge X1=\"%.3f\" Y1=\"%.1f\" Z1=\"%.1f\" X2=\"%.1f\" Y2=\"%.1f\" Z2=\"%.1f\"/>\r\n", a.x,
                      a.y, a.z, b.x, b.y, b.z);
        xml += edge;
      }
      xml += " </Envelope>\r\n</Block>\r\n";
    }
    fs::create_directories(root_ + "/c/zeltwall/cnc");
    write("cnc/" + name + ".xml", xml + "</PLAN>\r\n</ZELTSERIES_IMPORT>\r\n");
    cadhost_run r = run(name, "rxmlin\nc:\\zeltwall\\cnc\\" + name + ".xml\n");
    EXPECT_EQ(r.exit_code, 0) << r.transcript;
    return roof_lines(r.saved);
  };
  const double h = 1242.6;
  EXPECT_EQ(read_back("hip", {{{0, 0, 0}, {10000, 0, 0}, {7000, 3000, h}, {3000, 3000, h}},
                              {{10000, 6000, 0}, {0, 6000, 0}, {3000, 3000, h}, {7000, 3000, h}},
                              {{0, 6000, 0}, {0, 0, 0}, {3000, 3000, h}},
                              {{10000, 0, 0}, {10000, 6000, 0}, {7000, 3000, h}},
                              {{20000, 0, 0}, {23000, 3000, h}, {20000, 3000, h}},
                              {{20000, 0, 0}, {23000, 0, h}, {23000, 3000, h}}}),
            "roof line 0,0-10000,0 \n"
            "roof line 0,6000-0,0 \n"
            "roof line 0,6000-3000,3000 HIP\n"
            "roof line 10000,0-10000,6000 \n"
            "roof line 10000,0-7000,3000 HIP\n"
            "roof line 10000,6000-0,6000 \n"
            "roof line 20000,0-23000,0 BARGE\n"
            "roof line 20000,0-23000,3000 VALLEY\n"
            "roof line 20000,3000-20000,0 BARGE\n"
            "roof line 23000,0-23000,3000 DUTCH\n"
            "roof line 23000,3000-20000,3000 DUTCH\n"
            "roof line 3000,3000-0,0 HIP\n"
            "roof line 7000,3000-10000,6000 HIP\n"
            "roof line 7000,3000-3000,3000 RIDGE\n");
  // A Dutch gable of three planes, eaves at 2400 and 22.5 degrees over 10000 x 6000: the hip end
  // rises 1500 to its level top edge, the Dutch line at 3021.3 (2400 + 1500 tan 22.5), over which the
  // gablet stands; the side planes run on above it to the ridge at 3642.6, each with a barge up the
  // gablet over the Dutch line in plan. Matched in plan alone, the Dutch line was one with the
  // barges, a HIP, and the barges were lost: each edge is its planes' in 3D.
  const double d = 3021.3, r = 3642.6;
  EXPECT_EQ(
      read_back("dutch", {{{0, 0, 2400}, {10000, 0, 2400}, {10000, 3000, r}, {1500, 3000, r}, {1500, 1500, d}},
                          {{10000, 6000, 2400}, {0, 6000, 2400}, {1500, 4500, d}, {1500, 3000, r}, {10000, 3000, r}},
                          {{0, 6000, 2400}, {0, 0, 2400}, {1500, 1500, d}, {1500, 4500, d}}}),
      "roof line 0,0-10000,0 \n"
      "roof line 0,6000-0,0 \n"
      "roof line 0,6000-1500,4500 HIP\n"
      "roof line 10000,0-10000,3000 BARGE\n"
      "roof line 10000,3000-10000,6000 BARGE\n"
      "roof line 10000,3000-1500,3000 RIDGE\n"
      "roof line 10000,6000-0,6000 \n"
      "roof line 1500,1500-0,0 HIP\n"
      "roof line 1500,1500-1500,4500 DUTCH\n"
      "roof line 1500,3000-1500,1500 BARGE\n"
      "roof line 1500,4500-1500,3000 BARGE\n");
  const double e = 2400, main = 3642.6, wing = 4132.1;
  const corner hip_foot{8152.3, 3000, main}, ridge_end{9000, 4181.5, wing};
  const std::vector<std::vector<corner>> l_roof = {
      {{0, 0, e}, {12000, 0, e}, ridge_end, hip_foot, {3000, 3000, main}},            // front, reflex at the hip's foot
      {{6000, 6000, e}, {0, 6000, e}, {3000, 3000, main}, hip_foot},                  // back
      {{0, 6000, e}, {0, 0, e}, {3000, 3000, main}},                                  // west end
      {{6000, 6000, e}, hip_foot, ridge_end, {9000, 11000, wing}, {6000, 14000, e}},  // wing west
      {{12000, 0, e}, {12000, 14000, e}, {9000, 11000, wing}, ridge_end},             // wing east
      {{12000, 14000, e}, {6000, 14000, e}, {9000, 11000, wing}}};                    // wing north end
  EXPECT_EQ(read_back("l-roof", l_roof),
            "roof line 0,0-12000,0 \n"
            "roof line 0,6000-0,0 \n"
            "roof line 0,6000-3000,3000 HIP\n"
            "roof line 12000,0-12000,14000 \n"
            "roof line 12000,0-9000,4181.5 HIP\n"
            "roof line 12000,14000-6000,14000 \n"
            "roof line 12000,14000-9000,11000 HIP\n"
            "roof line 3000,3000-0,0 HIP\n"
            "roof line 6000,14000-6000,6000 \n"
            "roof line 6000,6000-0,6000 \n"
            "roof line 8152.3,3000-3000,3000 RIDGE\n"
            "roof line 8152.3,3000-6000,6000 VALLEY\n"
            "roof line 9000,11000-6000,14000 HIP\n"
            "roof line 9000,4181.5-8152.3,3000 HIP\n"
            "roof line 9000,4181.5-9000,11000 RIDGE\n");
}

// With "by entity" set in the roof settings, c:rfb details each selected line: a fascia tagged on
// the left and a barge capping tagged on the right, on lines of their own along the selected one,
// which stays.
TEST_F(RoofModelCommands, ByEntityFlashingsFollowTheSelectedLines) {
  std::string system = kFlashingSystem;
  system.replace(system.find("\"Steel\" \"0\""), 11, "\"Steel\" \"1\"");
  write("library/Generic.da10", system + "FC \"Fascia\" FC01 lm none 10\r\nBC \"Barge\" BC01 lm none 10\r\n");
  testing_support::CommandOutput(
      "/usr/bin/python3 -c \"import ezdxf; d = ezdxf.new('R2010'); "
      "d.header['\\$DIMZIN'] = 0; d.header['\\$DIMTXT'] = 250; "
      "d.modelspace().add_line((0, 0), (5000, 0)); d.saveas('" +
      root_ + "/end.dxf')\"");
  cadhost_run r = run("entity", "rfb\nw\n-100,-100\n5100,100\n\n");
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_NE(r.transcript.find("Return for Setup or Select Items to Detail..."), std::string::npos) << r.transcript;
  // (5000 + 100) / cos 22.5 = 5520.25 -> 5530 for both, one piece each.
  EXPECT_EQ(python("read_flashings.py", "'" + r.saved + "'"),
            "line 0,0-5000,0 |zr_fascia|Fascia|FC01| |lm|1|5530|FC|\n"
            "line 0,0-5000,0 |zr_barge|Barge|BC01| |lm|1|5530|BC|\n"
            "tag F 1/5530 zr_flashing left 0\ntag B 1/5530 zr_flashing right 0\n");
  EXPECT_EQ(testing_support::CommandOutput("/usr/bin/python3 -c \"import ezdxf; d = ezdxf.readfile('" + r.saved +
                                           "'); print(len(d.modelspace().query('LINE[layer==\\\"0\\\"]')))\""),
            "1\n");
}

// c:rid offers the roof system's detail drawings by their names; a name given twice (letter case
// aside) would insert whichever drawing the list found first, so nothing is offered, the file and
// both lines are named and the command fails.
TEST_F(RoofModelCommands, ADetailDrawingNameGivenTwiceIsRefused) {
  const struct {
    const char* name;
    const char* details;
    const char* said;  // empty: the list is offered
  } cases[] = {
      {"twice", "DD \"Eaves\" EAVES1\r\nDD \"Ridge\" RIDGE1\r\nDD \"Eaves\" EAVES2\r\n",
       "c:\\zeltwall\\library\\Generic.da10, lines 1 and 3: the DD record \"Eaves\" is given twice..."},
      {"letter-case", "DD \"Eaves\" EAVES1\r\nDD \"EAVES\" EAVES2\r\n",
       "c:\\zeltwall\\library\\Generic.da10, lines 1 and 2: the DD record \"EAVES\" is given twice..."},
      {"two-names", "DD \"Eaves\" EAVES1\r\nDD \"Ridge\" EAVES1\r\n", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    write("library/Generic.da10", c.details);
    cadhost_run r = run(c.name, *c.said ? "rid\n" : "rid\n<dialog zr_insert 2>\n");
    if (*c.said) {
      EXPECT_EQ(r.exit_code, 1) << r.transcript;
      EXPECT_NE(r.transcript.find(c.said), std::string::npos) << r.transcript;
      EXPECT_EQ(r.transcript.find("[dialog zr_insert"), std::string::npos) << r.transcript;
    } else {
      EXPECT_EQ(r.exit_code, 0) << r.transcript;
      EXPECT_NE(r.transcript.find("[dialog zr_insert -> zr_insert 2]"), std::string::npos) << r.transcript;
    }
  }
}

// c:rxmlout writes each plane's pitch and axis into the XML: a plane whose pitch record is cut
// short, or whose axis end is given twice, fails the command naming the plane and the record, and
// no XML is written, where the pitch was written empty or the axis taken from whichever copy came
// last.
TEST_F(RoofModelCommands, TheXmlRefusesAPlaneWhosePitchOrAxisIsDamaged) {
  cadhost_run plane = run("xml-plane",
                          "r3d\n\n<dialog zr_r3d 1001=22.5;1>\n0,0\n12000,0\n9000,3000\n3000,3000\n\n"
                          "0,0\n12000,0\n9000,3000\n");
  ASSERT_EQ(plane.exit_code, 0) << plane.transcript;
  const std::string made = plane.saved;
  const struct {
    const char *damage, *refusal;
  } cases[] = {
      {"e.set_xdata('zr_planes', [(1000, '2540')])", "the \"zr_planes\" record is cut short: its field 1 (pitch)"},
      {"p = e.get_xdata('zr_end')[0].value\n    e.set_xdata('zr_end', [(1011, p), (1011, (0, 0, 0))])",
       "the \"zr_end\" record is given twice"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.refusal);
    ASSERT_EQ(testing_support::CommandOutput("/usr/bin/python3 -c \"import ezdxf\nd = ezdxf.readfile('" + made +
                                             "')\nfor e in d.modelspace().query('POLYLINE'):\n  if "
                                             "e.has_xdata('zr_planes'):\n    " +
                                             c.damage + "\nd.saveas('" + root_ + "/end.dxf')\" 2>&1"),
              "");
    fs::create_directories(root_ + "/c/zeltwall/cnc");
    fs::remove(root_ + "/c/zeltwall/cnc/end.xml");
    cadhost_run r = run("xml-damaged", "rxmlout\nall\n\n");
    EXPECT_EQ(r.exit_code, 1) << r.transcript;
    EXPECT_NE(r.transcript.find("the roof plane (handle "), std::string::npos) << r.transcript;
    EXPECT_NE(r.transcript.find(c.refusal), std::string::npos) << r.transcript;
    EXPECT_FALSE(fs::exists(root_ + "/c/zeltwall/cnc/end.xml"));
  }
}
