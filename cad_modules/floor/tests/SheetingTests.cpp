// End to end: the sheeting hatch patterns, the sheet and edge settings, the floor sheeting layout
// with its quantities, and the deck sheets and edge formers of a formwork deck, as a designer runs
// them on drawings made by ezdxf; ezdxf (and its pattern parser) and shapely read the results.
#include <filesystem>
#include <string>

#include "floor_host_fixture.h"

namespace {

std::string dir() {
  static const std::string folder = process_test_folder("zeltfloor-sheeting");
  return folder;
}

const char* const kBuiltInSheet =
    "FSHEET FSHEET1 3600 900 7 5 40 40 \"22mm Red Tounge Sheet\" 50 1 48.46 \"XXX XXX\" NA 1 \"#14x45 Tek\" NA 50 "
    "\"300g Adhesive\" NA 320 NONE sheet ea tube ZF01 X ENDFS";
const char* const kBuiltInEdge = "EDGE \"Zedizuvuz 1.20mm\" NA 8000 200 125 100 ENDEF";
// A formwork deck laid as parallel lines 3600 apart, and a plain sheet of parallel lines.
const char* const kDeck =
    "FSHEET LINE 3600 900 7 5 40 40 \"Deck 3600\" 30 2 10 \"XXX XXX\" NA 1 NONE NA 50 NONE NA 320 NONE sheet ea "
    "tube ZF01 X ENDFS";
const char* const kLines =
    "FSHEET LINE 3600 900 7 5 40 40 \"Lines 3600\" 40 1 10 \"XXX XXX\" NA 1 NONE NA 50 NONE NA 320 NONE sheet ea "
    "tube ZF01 X ENDFS";

class Sheeting : public floor_host_test {
 protected:
  Sheeting() : floor_host_test(dir()) {}
  void SetUp() override {
    floor_host_test::SetUp();
    support_ = root_ + "/support";
    std::filesystem::create_directories(support_);
    std::filesystem::copy_file(MV_TEST_DATA_DIR "/../../../../platform/host/support/icad.pat", support_ + "/icad.pat");
  }
  cadhost_run run_with_patterns(const std::string& name, const std::string& script, const std::string& drawing,
                                std::vector<std::string> options = {}) const {
    options.insert(options.end(), {"--support", support_});
    return run(name, script, drawing, options);
  }
  std::string sheeting(const cadhost_run& r, const std::string& outline = "") const {
    return floor_python("sheeting.py", "'" + r.saved + "'" + (outline.empty() ? "" : " '" + outline + "'"));
  }
  std::string layer_zero(const cadhost_run& r, const std::string& app) const {
    return floor_python("../../library/tests/data/layer_zero_app.py", "'" + r.saved + "' " + app);
  }
  std::string support_;
};

}  // namespace

// c:addhatch twice: the seven patterns go into "icad.pat" once, each parsed by ezdxf's pattern
// parser with its three line families, and each hatches through the host; the missing
// "icadiso.pat" is named.
TEST_F(Sheeting, TheHatchPatternsAreAppendedOnceAndHatchThroughTheHost) {
  const std::string in = make_drawing("make_floor_plan.py", "patterns", "'poly:0,0 10000,0 10000,6000 0,6000'");
  std::string script = "addhatch\naddhatch\n";
  for (int n = 1; n <= 7; ++n) script += "hatch\nFSHEET" + std::to_string(n) + "\n1\n0\nall\n\n";
  const cadhost_run r = run_with_patterns("addhatch", script, in);
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_NE(r.transcript.find("\nThe hatch pattern file icadiso.pat was not found: it was not updated...\n"),
            std::string::npos);
  EXPECT_NE(r.transcript.find("\nHatch Patterns Updated...\n"), std::string::npos);
  EXPECT_EQ(floor_python("patterns.py", "'" + support_ + "/icad.pat'"),
            "FSHEET1 x1 families 3 spacing 900\n"
            "FSHEET2 x1 families 3 spacing 1200\n"
            "FSHEET3 x1 families 3 spacing 600\n"
            "FSHEET4 x1 families 3 spacing 1200\n"
            "FSHEET5 x1 families 3 spacing 1200\n"
            "FSHEET6 x1 families 3 spacing 800\n"
            "FSHEET7 x1 families 3 spacing 1220\n");
  EXPECT_EQ(floor_python("entity_types.py", "'" + r.saved + "'"), "HATCH:7 LWPOLYLINE:1\n");
}

// The built-in sheet on an L-shaped floor of 48 m² (shapely): 15 sheets (48 / 3.24 rounded up),
// seven joists under a 3600 sheet and 49 screws a sheet (735, 750 in packs of 50), 400 g of
// adhesive a sheet (6000 g, 19 tubes of 320 g); no edge formers or deck sheets for kind "1"; the
// marker at the set-out point. The drawing's record, lacking "ENDFS", is passed over for this use
// but stays. A "LINE" sheet lays lines at right angles to the joists, 3600 apart through the
// set-out point.
TEST_F(Sheeting, SheetsAreCountedFromTheMeasuredArea) {
  const std::string l_shape = "0,0 10000,0 10000,3000 6000,3000 6000,6000 0,6000";
  const std::string damaged = "FSHEET FSHEET2 2400 1200 7 5 40 40";
  const std::string in =
      make_drawing("make_floor_plan.py", "l-shape", "'poly:" + l_shape + "' 'layer0:floor_sheet=" + damaged + "'");
  cadhost_run r = run_with_patterns("jdf", "addhatch\njdf\nall\n\n0,0\n90\n", in);
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_EQ(sheeting(r, l_shape),
            "CIRCLE:Floor_Sheet:1 HATCH:Floor_Sheet:1 LWPOLYLINE:outline:1\n"
            "hatch FSHEET1 colour 50 qty 15 0 750 19 area 48 shapely 48\n");
  EXPECT_EQ(layer_zero(r, "floor_sheet"), damaged + "\n");

  set_registry("Zeltfloor", "floor_sheet", kLines);
  const std::string plain = make_drawing("make_floor_plan.py", "lines", "'poly:" + l_shape + "'");
  r = run_with_patterns("jdf-lines", "jdf\nall\n\n1000,500\n0\n", plain);
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_EQ(sheeting(r),
            "CIRCLE:Floor_Sheet:1 HATCH:Floor_Sheet:1 LWPOLYLINE:outline:1\n"
            "hatch _USER colour 40 qty 15 0 750 19 area 48\n"
            "  lines at 90 through 1000,500 every 3600\n");

  // Joists 0 apart would count endless screws: nothing is laid.
  const std::string no_joists =
      make_drawing("make_floor_plan.py", "no-joists",
                   "'poly:" + l_shape +
                       "' 'layer0:zf_main=Set \"Generic\" C20019 C20019 C20015 C20015 0 3300 1 1 1 1 0 2450 X "
                       "0.2 1.5 0.11 0 1.5 x x x ENDDV'");
  r = run_with_patterns("jdf-no-joists", "jdf\nall\n\n0,0\n90\n", no_joists);
  EXPECT_EQ(r.exit_code, 1) << r.transcript;  // the refusal fails the command
  EXPECT_NE(
      r.transcript.find("\nThe joist spacing of the floor settings must be more than 0: no floor sheeting was laid"),
      std::string::npos);
  EXPECT_EQ(floor_python("entity_types.py", "'" + r.saved + "'"), "LWPOLYLINE:1\n");
}

// c:fjset in an empty drawing with an empty registry writes the built-in records to the layer "0"
// record, even when cancelled. In a drawing in inches the edge former's lengths are shown in
// inches and saved in whole millimetres (6000.4 as 6000), with field 2 of the record found for the
// former, and the sheet record keeps the colour chosen with "S".
TEST_F(Sheeting, TheSheetSettingsFormStoresTheChosenRecords) {
  const std::string in = make_drawing("make_floor_plan.py", "empty", "");
  const std::string images = root_ + "/images";
  library_file("Generic", std::string(kBuiltInSheet) + "\r\n" + kDeck + "\r\n" + kBuiltInEdge +
                              "\r\nEDGE \"EF90\" X9 6000.4 150 90 50 ENDEF\r\n");
  cadhost_run r = run("fjset-cancel", "fjset\n<dialog zj_sheet_set 2>\n", in, {"--dialog-images", images});
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_EQ(layer_zero(r, "floor_sheet"), std::string(kBuiltInSheet) + "\n");
  EXPECT_EQ(layer_zero(r, "floor_edge"), std::string(kBuiltInEdge) + "\n");
  EXPECT_EQ(registry("floor_sheet"), "");
  r = run("fjset-inches", "fjset\n<dialog zj_sheet_set 1043=Deck 3600;1044=EF90;1006;1>\n12\n", in,
          {"--setvar", "LUNITS=4", "--dialog-images", images + "/inches"});
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_EQ(registry("floor_edge"), "EDGE \"EF90\" X9 6000 150 90 50 ENDEF");
  EXPECT_EQ(registry("floor_sheet"),
            "FSHEET LINE 3600 900 7 5 40 40 \"Deck 3600\" 12 2 10 \"XXX XXX\" NA 1 NONE NA 50 "
            "NONE NA 320 NONE sheet ea tube ZF01 X ENDFS");
  EXPECT_EQ(layer_zero(r, "floor_edge"), registry("floor_edge") + "\n");
  for (const char* image : {"zj_sheet_set-1", "inches/zj_sheet_set-1"})
    EXPECT_TRUE(std::filesystem::exists(images + "/" + image + ".png")) << image;
}

// A formwork deck on a 10000 x 5000 floor, joists along Y, the set-out in the middle of the left
// side: one hatch line across the floor, so two deck sheets 10000 long, the first labelled ahead
// of the line, the second behind it; each 10000 side in two edge formers ordered 5300 long
// (EF-2/5300), each 5000 side in one of 5100. An edge former "NONE", chosen in the settings that
// Return at the first question opens, lays no formers, the sheets still closed by the boundary.
TEST_F(Sheeting, AFormworkDeckGetsDeckSheetsAndEdgeFormers) {
  const std::string rectangle = "0,0 10000,0 10000,5000 0,5000";
  library_file("Generic", std::string(kDeck) + "\r\n" + kBuiltInEdge + "\r\n");
  const std::string in = make_drawing("make_floor_plan.py", "deck", "'poly:" + rectangle + "'");
  cadhost_run r = run("deck", "fjset\n<dialog zj_sheet_set 1043=Deck 3600;1>\njdf\nall\n\n0,2500\n90\n", in);
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  const std::string edge = "EDGE \"Zedizuvuz 1.20mm 125h\" NA 8000 200 125 100 ENDEF";
  EXPECT_EQ(sheeting(r),
            "CIRCLE:Floor_Sheet:1 LINE:Floor_edge:6 LINE:outline:4 LWPOLYLINE:Floor_Sheet:2 TEXT:zf_label:4 "
            "TEXT:zf_sheet_label:2\n"
            "sheet 0,2500 10000,2500 10000,5000 0,5000 qty 1 10000 1 0\n"
            "sheet 0,0 10000,0 10000,2500 0,2500 qty 1 10000 1 0\n"
            "text zf_label EF-1/5100 at -50,2500\n"
            "text zf_label EF-2/5300 at 5000,5050\n"
            "text zf_label EF-1/5100 at 10050,2500\n"
            "text zf_label EF-2/5300 at 5000,-50\n"
            "text zf_sheet_label 10000 at 5000,2560\n"
            "text zf_sheet_label 10000 at 5000,2440\n"
            "edge 0,0 0,5000 order 5100 " +
                edge +
                "\n"
                "edge 0,5000 5000,5000 order 5300 " +
                edge +
                "\n"
                "edge 5000,5000 10000,5000 order 5300 " +
                edge +
                "\n"
                "edge 10000,5000 10000,0 order 5100 " +
                edge +
                "\n"
                "edge 10000,0 5000,0 order 5300 " +
                edge +
                "\n"
                "edge 5000,0 0,0 order 5300 " +
                edge + "\n");
  r = run("deck-none", "jdf\n\n<dialog zj_sheet_set 1044=NONE;1>\nall\n\n0,2500\n90\n", in);
  EXPECT_NE(r.transcript.find("\nSelect a Boundaries for Floor Sheeting...\n"), std::string::npos);
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_EQ(sheeting(r),
            "CIRCLE:Floor_Sheet:1 LWPOLYLINE:Floor_Sheet:2 LWPOLYLINE:outline:1 TEXT:zf_sheet_label:2\n"
            "sheet 0,2500 10000,2500 10000,5000 0,5000 qty 1 10000 1 0\n"
            "sheet 0,0 10000,0 10000,2500 0,2500 qty 1 10000 1 0\n"
            "text zf_sheet_label 10000 at 5000,2560\n"
            "text zf_sheet_label 10000 at 5000,2440\n");
}
