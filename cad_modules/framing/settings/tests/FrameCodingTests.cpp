// Coding traces as wall frames: the panel code built from the dialog's values, colours, layers,
// and the records written onto picked panels and the last traced wall.
#include <gtest/gtest.h>

#include <sstream>

#include "SettingsTestSupport.h"
#include "common/data_records.h"
#include "common/record_error.h"
#include "common/tests/output_records.h"
#include "framing/settings/frame_coding.h"
#include "framing/settings/panel_records.h"

using FrameCoding = LibrarySession;
namespace pr = panel_records;

namespace {

std::string layer_of(const sds_name ent) {
  sds_resbuf* data = sds_entget(ent);
  std::string layer;
  for (sds_resbuf* rb = data; rb; rb = rb->rbnext)
    if (rb->restype == 8) layer = rb->resval.rstring;
  sds_relrb(data);
  return layer;
}

const frame_records kStructural{"C150 C150 150 150 9000 0 1 1010 1 1 1 10 X 100 100 EOL",
                                "0 2700 2700 2700 0 ?? ?? I C X X 0 X 1 X X 212 EOL",
                                "Tile S N2 0 \"0 0 23\" 0 600 1 900 \" 1350\" 1 0.11 0.22 0 EOL"};

}  // namespace

TEST_F(FrameCoding, ColoursLayersBuildSettingsAndThePanelCode) {
  for (auto [colour, support, result] : {std::tuple{"256", "Structural", "212"},
                                         {"", "Non Load Bearing", "60"},
                                         {"20", "Load Bearing", "20"},
                                         {"0", "S", "212"},
                                         {"7", "Structural", "7"},
                                         {"255", "", "20"}})
    EXPECT_EQ(frame_colour(colour, support), result) << colour << " " << support;
  EXPECT_EQ(wall_layer("Structural"), "stwall");
  EXPECT_EQ(wall_layer("N"), "nlbwall");
  EXPECT_EQ(wall_layer("L"), "lbwall");

  write_file("S", "BUILD_SETTINGS 1 2 3 4 5 6 7 8 9 10 11 12 YES 14 15 16 17 18 1010\r\n");
  std::string holes, options;
  read_build_settings("S", holes, options);
  EXPECT_EQ(holes, "YES");
  EXPECT_EQ(options, "1010");
  write_file("S", "BUILD_SETTINGS 1 2 3 4 5 6 7 8 9 10 11 12 NO 14 15 16 17 18 10\r\n");
  read_build_settings("S", holes, options);
  EXPECT_EQ(holes, "0");
  EXPECT_EQ(options, "0000");

  EXPECT_EQ(fields_of(build_panel_code("", "150", "2700", "Concrete", "212", "YES")),
            "150 2700 2700 2700 0 ?? ?? I C X X X X 1 X X 212 EOL");
  // A complete previous record lends its labels and kept fields; heights and rake are new.
  std::string recoded =
      build_panel_code("0 2400 3000 2400 12 W 17 E T a b 0 0 v r q 20 EOL", "0", "2700", "Steel", "20", "YES");
  EXPECT_EQ(fields_of(recoded), "0 2700 2700 2700 0 W 17 E S a b YES X v r q 20 EOL");
}

TEST_F(FrameCoding, PickedPanelsKeepTheirLabelsAndBeamsBecomePanels) {
  sds_name panel, beam, other;
  add_trace(90, panel);
  set_xdata_text(panel, pr::kTrace, pr::kDefaultTrace);
  set_xdata_text(panel, pr::kCode, "0 2400 2400 2400 0 W 17 E C X X 0 0 1 X X 20 EOL");
  add_trace(90, beam);
  set_xdata_text(beam, pr::kBeam, pr::kDefaultBeam);
  add_trace(90, other);
  set_layer_zero_text("panel Status", "1 1 1 1 1 1 1 EOL");
  sds_name all;
  ASSERT_EQ(sds_ssget("X", nullptr, nullptr, nullptr, all), RTNORM);

  frame_records damaged = kStructural;
  damaged.load = "Tile S N2 EOL";
  EXPECT_FALSE(code_picked_panels(all, damaged));
  EXPECT_EQ(text_of(panel, pr::kTrace), pr::kDefaultTrace);  // nothing coded

  EXPECT_TRUE(code_picked_panels(all, kStructural));
  sds_ssfree(all);
  EXPECT_EQ(text_of(panel, pr::kTrace), kStructural.trace);
  EXPECT_EQ(get_record_field(text_of(panel, pr::kCode), 5), "W");
  EXPECT_EQ(get_record_field(text_of(panel, pr::kCode), 6), "17");
  EXPECT_EQ(get_record_field(text_of(beam, pr::kCode), 5), "??");
  EXPECT_EQ(text_of(beam, pr::kLoad), kStructural.load);
  EXPECT_EQ(text_of(beam, pr::kBeam), "");
  EXPECT_EQ(text_of(beam, pr::kMaterial), pr::kDefaultLongMaterial);
  EXPECT_EQ(layer_of(panel), "stwall");
  EXPECT_EQ(layer_of(other), "walls");
  EXPECT_FALSE(has_xdata(other, pr::kTrace));
  for (int field = 0; field < 7; ++field) EXPECT_EQ(get_record_field(layer_zero_text("panel Status"), field), "0");
}

TEST_F(FrameCoding, TheLastWallTakesOnlyCompleteRecords) {
  sds_name wall;
  add_trace(90, wall);
  frame_records records = kStructural;
  records.code = "0 2700 EOL";
  code_last_entity(records);
  EXPECT_EQ(text_of(wall, pr::kTrace), records.trace);
  EXPECT_EQ(text_of(wall, pr::kLoad), records.load);
  EXPECT_EQ(text_of(wall, pr::kCode), "");
  EXPECT_EQ(text_of(wall, pr::kMaterial), pr::kDefaultShortMaterial);
  EXPECT_EQ(text_of(wall, pr::kMaterialB), "     X");
  EXPECT_NE(h().transcript.text().find("Error in Panel Coding Data..."), std::string::npos);
  EXPECT_EQ(layer_of(wall), "stwall");
}

// A picked panel's own code, whose labels it keeps, is read by the one rule before any panel is
// coded, and the code's colour is read whole: a code given twice (the labels of either copy would
// be chance) or a colour "2l2" is refused naming the panel or the code, and no panel is coded.
TEST_F(FrameCoding, AnOwnCodeGivenTwiceOrAColourThatIsNoNumberCodesNoPanel) {
  struct Case {
    bool twice;
    const char* colour;
    const char* said;
  } cases[] = {
      {true, "212", "the wall panel (handle "},
      {false, "2l2", "colour \"2l2\" is no number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.colour);
    sds_name first, second;
    add_trace(90, first);
    set_xdata_text(first, pr::kTrace, pr::kDefaultTrace);
    add_trace(90, second);
    set_xdata_text(second, pr::kTrace, pr::kDefaultTrace);
    const std::string own = "0 2400 2400 2400 0 W 17 E C X X 0 0 1 X X 20 EOL";
    if (c.twice)
      set_xdata_texts(second, pr::kCode, {own, "0 2400 2400 2400 0 W 18 E C X X 0 0 1 X X 20 EOL"});
    else
      set_xdata_text(second, pr::kCode, own);
    frame_records records = kStructural;
    set_record_field(records.code, c.colour, pr::code::kColour);
    sds_name all;
    ASSERT_EQ(sds_ssget("X", nullptr, nullptr, nullptr, all), RTNORM);
    std::string said;
    try {
      code_picked_panels(all, records);
    } catch (const record_error& e) {
      said = e.what();
    }
    sds_ssfree(all);
    EXPECT_NE(said.find(c.said), std::string::npos) << said;
    if (c.twice) {
      EXPECT_NE(said.find("the \"panel code\" record is given twice"), std::string::npos) << said;
    }
    EXPECT_EQ(text_of(first, pr::kTrace), pr::kDefaultTrace);  // nothing coded
    EXPECT_EQ(text_of(second, pr::kTrace), pr::kDefaultTrace);
    sds_entdel(first);
    sds_entdel(second);
  }
}
