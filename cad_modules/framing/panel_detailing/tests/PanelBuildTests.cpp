// The panel build against the host in-process: the quantity of a list line, the working layers,
// a template that cannot be opened, and two sheets built into a new drawing and read back by
// ezdxf. The member creation is replaced by a fixed frame so that every drawn position can be
// worked by hand.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/host_sysvars.h"
#include "common/registry_key.h"
#include "common/tests/HelperTestSupport.h"
#include "framing/panel_detailing/zf_panel_build.h"
#include "host/DrawingIo.h"
#include "testing/RunCommand.h"

namespace {

const std::string kStud = "STUD 0 89 0 0 0 B C89 0 1.5 0 \"41 89 10\" EOL";
const std::string kPlate = "BPLATE 0 89 0 0 0 3 P89 0 2.0 0 \"0 0 0\" EOL";

// A frame of one stud, one plate built out at 45 degrees, two parts, a dimension, a hole note and
// a failure, on the panel trace it was given.
class fixed_build : public zf_panel_build {
 public:
  sds_name trace = {0, 0};
  std::vector<std::string> loaded;
  int load_panel(const std::string& name) override {
    loaded.push_back(name);
    panel.reset();
    panel.request = name;
    panel.length = 6000;
    panel.h1 = 2400;
    panel.h2 = 2400;
    panel.panel_entity[0] = trace[0];
    panel.panel_entity[1] = trace[1];
    panel.local_outline.p[3][0] = 6000;
    panel.local_outline.p[3][1] = 2400;
    panel.members.add_member(100, 0, 100, 2400, kStud, "X");
    panel.members.add_member(0, 0, 6000, 0, kPlate, "45");
    panel.parts.add_point(500, 1000, "P 0 0 0 0 0 0 12 C EOL");
    panel.parts.add_point(500, 1000, "P 0 0 0 0 0 0 12 Q EOL");
    panel.dimension_texts.add_member(3000, -100, 0, 270, "r", "6000");
    panel.failures.add_member(10, 10, 0, 0, "", "Panel Failed");
    panel.notes = {"50 100 B 0 H"};
    panel.code_record = "0 2400 2400 0 0 W 1 0 0 0 0 0 0 0 REVISED_A 0 0 EOL";
    panel.material_record = std::string(450, 'm');
    return 0;
  }
};

class PanelBuild : public HostSession {
 protected:
  void SetUp() override {
    HostSession::SetUp();
    folder_ = ::testing::TempDir() + "/panel_build_" + std::to_string(::getpid()) + "/";
    std::filesystem::create_directories(folder_);
    write_setting("Zeltseries", "block path", folder_);
  }
  void TearDown() override {
    std::filesystem::remove_all(folder_);
    HostSession::TearDown();
  }
  void make_layer(const char* name) {
    sds_resbuf* l = sds_buildlist(RTDXF0, "LAYER", 2, name, 70, 0, 62, 7, 6, "CONTINUOUS", 0);
    ASSERT_EQ(sds_entmake(l), RTNORM);
    sds_relrb(l);
  }
  int layer_flags(const char* name) {
    sds_name layer;
    int flags = -1;
    if (sds_tblobjname("LAYER", name, layer) == RTNORM) get_entity_integer(layer, flags, 70);
    return flags;
  }
  void add_panel_trace(sds_name out) {
    sds_point a = {1000, 2000, 0}, b = {1000, 2090, 0}, c = {7000, 2000, 0}, d = {7000, 2090, 0};
    sds_resbuf* l = sds_buildlist(RTDXF0, "TRACE", 8, "walls", 10, a, 11, b, 12, c, 13, d, 0);
    ASSERT_EQ(sds_entmake(l), RTNORM);
    sds_relrb(l);
    sds_entlast(out);
  }
  std::string folder_;
};

}  // namespace

TEST(PanelBuildQuantity, OnlyTheBracketGivesTheQuantity) {
  const struct {
    const char* line;
    int quantity;
  } cases[] = {{"W1 [3] 2400", 3}, {"215 2400 x", 1}, {"W1 [0]", 1}, {"W2", 1}, {"W3 [12abc", 12}, {"W4 [x]", 1}};
  for (const auto& c : cases) EXPECT_EQ(zf_panel_build::line_quantity(c.line), c.quantity) << c.line;
}

// Without its template the new drawing cannot be made: nothing is drawn into the source drawing
// and its working layers are as they were.
TEST_F(PanelBuild, MissingTemplateStopsAndRestoresTheLayers) {
  for (const char* name : {"w_label", "panel_stud", "brace"}) make_layer(name);
  fixed_build build;
  build.lines = {"W1 [1]"};
  build.selected = {true};
  build.set_working_layers();
  EXPECT_EQ(layer_flags("w_label"), 4);
  EXPECT_EQ(layer_flags("panel_stud"), 1);
  EXPECT_FALSE(build.build_panels());
  EXPECT_EQ(layer_flags("w_label"), 0);
  EXPECT_EQ(layer_flags("panel_stud"), 0);
  EXPECT_EQ(layer_flags("brace"), 0);
  EXPECT_TRUE(build.loaded.empty());
  EXPECT_NE(log().find("alert The panel drawing could not be started"), std::string::npos) << log();
  long n = 0;
  sds_name all;
  if (sds_ssget("X", nullptr, nullptr, nullptr, all) == RTNORM) {
    sds_sslength(all, &n);
    sds_ssfree(all);
  }
  EXPECT_EQ(n, 0) << "nothing drawn in the source drawing";
}

TEST_F(PanelBuild, TwoSelectedLinesGiveTwoSheetsInANewDrawing) {
  host::save_drawing(h().drawing(), folder_ + "icad.dxf");  // an empty template
  for (const char* name : {"w_label", "panel_stud", "opening_text"}) make_layer(name);
  set_layer_zero_text("vd_client", "Client A");
  fixed_build build;
  add_panel_trace(build.trace);
  build.start_x = {0};
  build.start_y = {0};
  build.end_x = {100};
  build.end_y = {50};
  build.lines = {"W1 [2] x", "W2", "W3 x"};
  build.selected = {true, false, true};
  build.set_working_layers();
  ASSERT_TRUE(build.build_panels());
  EXPECT_EQ(build.loaded, (std::vector<std::string>{"W1", "W3"}));
  EXPECT_EQ(build.quantity, 1);
  const std::string path = folder_ + "sheets.dxf";
  host::save_drawing(h().drawing(), path);
  const std::string read =
      testing_support::CommandOutput("/usr/bin/python3 " MV_TEST_DATA_DIR "/read_panel_sheets.py '" + path + "' 2>&1");
  // Sheet 1: origin (20 h, 3 h + (6363 - 3 h - 2400) / 2) = (1125, 2065.875) with h = 56.25.
  // The stud from (1225, 2065.875) up, built out to its left by 89; the plate at 45 degrees,
  // 89 * 0.7071 = 62.93; the stud's mark under it at y = oy - 2 h = 1953.375, opening along 180.
  for (const char* line : {
           "count CIRCLE@panel_part 2\n",
           "count LWPOLYLINE@Panel_mark 2\n",
           "count TRACE@panel_member 4\n",
           "trace 60 1225.00,2065.88 1136.00,2065.88 1225.00,4465.88 1136.00,4465.88 " /* material */,
           "trace 3 1125.00,2065.88 1187.93,2128.81 7125.00,2065.88 7187.93,2128.81 BPLATE",
           "mark 1136.00,1943.38 1136.00,1953.38 1225.00,1953.38 1225.00,1912.38 1136.00,1912.38 1136.00,1922.38\n",
           "text panel_dims 61 '6000--'\n",
           "text panel_dims 1 'Wall W1' detail label=1 detail cdata=0 2400 2400 0 0 W 1 0 0 0 0 0 0 0 REVISED_A 0 0 "
           "EOL detail mdata=",
           "corner_a=(1100.0, 2050.0, 0.0) corner_d=(7100.0, 2140.0, 0.0)\n",
           "text panel_dims 2 'Diagonal = 6462'\n",
           "text panel_joins 61 '<<< Joins '\n",
           "text panel_notes 61 'H' detail hhole=1\n",
           "text panel_fail 1 'Panel Failed' panel fail=Panel Failed\n",
           "text panel_redline 5 'REVISED_A'\n",
           "circle 1625.00,3065.88 6.00 P 0 0 0 0 0 0 12 C EOL\n",
           // Each sheet's cutting list: the stud 2400 long, the plate 6000 + 89 cos 45 = 6062.93 long
           // over its skewed ends, and 2400 x 1.5 + 6063 x 2.0 = 15726 kg mm/m, 15.7 kg.
           "count LWPOLYLINE@panel_list 2\n",
           "text panel_list 61 '%%uPanel Cutting List'\n",
           "text panel_list 61 'C89'\n",
           "text panel_list 61 '6063'\n",
           "text panel_list 61 'Panel Weight 16kg'\n",
           "view 1 56.250000000000\n",
           "view 2 56.250000000000\n",
           "stamp True\n",
           "job Client A",
           "audit errors 0\n",
       })
    EXPECT_NE(read.find(line), std::string::npos) << line << "\n" << read;
  EXPECT_NE(read.find("detail mdata=" + std::string(200, 'm') + " detail mdata b=" + std::string(250, 'm')),
            std::string::npos);
  EXPECT_EQ(read.find("'Wall W2'"), std::string::npos);
}

// Sheets in inches: every distance and the text height shrink by 25.4, the drawing ends in
// architectural units with linetype scale 10, and the label's corners stay in millimetres.
TEST_F(PanelBuild, InchSheets) {
  host::save_drawing(h().drawing(), folder_ + "icad.dxf");
  fixed_build build;
  add_panel_trace(build.trace);
  build.start_x = build.start_y = build.end_x = build.end_y = {0};
  build.unit_factor = 1 / 25.4;
  build.lines = {"W1"};
  build.selected = {true};
  ASSERT_TRUE(build.build_panels());
  EXPECT_NEAR(build.border.text_height, 60 / 25.4, 1e-9);
  int lunits = 0;
  double ltscale = 0;
  get_sysvar_integer("lunits", lunits);
  get_sysvar_real("ltscale", ltscale);
  EXPECT_EQ(lunits, 4);
  EXPECT_EQ(ltscale, 10);
  sds_name ss, label;
  sds_resbuf* filter = sds_buildlist(RTDXF0, "TEXT", -3, 1001, "detail label", 0);
  ASSERT_EQ(sds_ssget("X", nullptr, nullptr, filter, ss), RTNORM);
  sds_relrb(filter);
  sds_ssname(ss, 0, label);
  sds_point corner;
  ASSERT_TRUE(get_xdata_point(label, corner, 1011, "corner_a"));
  EXPECT_EQ(corner[0], 1000);
  EXPECT_EQ(corner[1], 2000);
  sds_ssfree(ss);
}
