// Side classification, labelling and panel finding on panels made in the host.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "PanelEditSupport.h"
#include "common/registry_key.h"
#include "common/tests/output_records.h"
#include "framing/commands/zf_find_frame.h"
#include "framing/commands/zf_labels.h"
#include "framing/commands/zf_set_side.h"
#include "framing/settings/string_table.h"

// The commands run outside the module here: the frame the common objects bring needs a table.
const module_definition& this_module() {
  static const module_definition d{nullptr, 0, "", frame_variant::standard, nullptr};
  return d;
}

namespace {

const char* const kCode = "0 2700 2700 0 0 - 0 E 0 0 0 0 0 0 0 0 EOL";

PanelEdit::records wall(const char* kind, const char* code = kCode) {
  return {{"panel code", code}, {"panel load", std::string("x ") + kind + " 0 0 \"1 0 0 5\" EOL"}};
}

class Labelling : public PanelEdit {
 protected:
  void settings(const std::string& value) { write_setting("zeltwall", "labelling", value); }
  std::vector<std::string> label_texts() {
    std::vector<std::string> out;
    for (const ent& t : all("TEXT")) {
      std::string text;
      get_entity_string(t.name, text, 1);
      out.push_back(text);
    }
    return out;
  }
};

}  // namespace

TEST_F(Labelling, ASinglePanelIsExternalAndAPanelInsideARectangleInternalAtAnySize) {
  ent alone = panel(0, 0, 3000, 0, 90, {{"panel code", kCode}});
  zf_set_side().set_panel_sides();
  EXPECT_EQ(alone.field("panel code", 7), "E");
  sds_entdel(alone.name);
  // The large building outreaches the built-in probe length.
  for (double scale : {1.0, 12.0}) {
    double s = 4000 * scale;
    std::vector<ent> outer = {
        panel(0, 0, s, 0, 90, {{"panel code", kCode}}), panel(s, 0, s, s, 90, {{"panel code", kCode}}),
        panel(s, s, 0, s, 90, {{"panel code", kCode}}), panel(0, s, 0, 0, 90, {{"panel code", kCode}})};
    ent inner = panel(s / 2, s / 4, s / 2, 3 * s / 4, 90, {{"panel code", "0 2700 2700 0 0 - 0 E EOL"}});
    zf_set_side().set_panel_sides();
    for (const ent& o : outer) EXPECT_EQ(o.field("panel code", 7), "E") << scale;
    EXPECT_EQ(inner.field("panel code", 7), "I") << scale;
    for (ent& e : outer) sds_entdel(e.name);
    sds_entdel(inner.name);
  }
}

TEST_F(Labelling, AGlobalRunNumbersEachKindInTurnAndWritesTheRecords) {
  sds_command(RTSTR, "setvar", RTSTR, "dimtxt", RTREAL, 100.0, 0);
  std::vector<ent> bearing;
  for (int i = 0; i < 6; ++i) {
    double x = 1000.0 * i;
    // The third wall runs down the drawing: its label must still read upright.
    bearing.push_back(i == 2 ? panel(x, 2000, x, 0, 90, wall("L")) : panel(x, 0, x, 2000, 90, wall("L")));
  }
  ent structural = panel(6000, 0, 6000, 2000, 90, wall("S"));
  ent odd = panel(7000, 0, 7000, 2000, 90, wall("X"));
  ent ceiling = panel(9000, 0, 9000, 2000, 1000, {{"panel ceiling", "0 1 2 3 4 2400 6 - 8 9 10 11 12 0 - EOL"}});
  ent beam = panel(0, 5000, 3000, 5000, 90, {{"panel beam", "B 0 300 3 4 5 6 - 8 9 2700 11 0 0 - - EOL"}});
  // A round post is labelled below and to the left of its centre.
  sds_point centre = {11000, 1000, 0};
  sds_resbuf* l = sds_buildlist(RTDXF0, "CIRCLE", 10, centre, 40, 50.0, 0);
  ASSERT_EQ(sds_entmake(l), RTNORM);
  sds_relrb(l);
  ent post;
  sds_entlast(post.name);
  set_xdata_text(post.name, "panel post", "100 1 2 R 4 5 6 0 2400 - 10 11 12 13 - - EOL");
  script("\n");
  zf_labels::run_gn();

  EXPECT_EQ(beam.field("panel beam", 14) + beam.field("panel beam", 7), "B9");
  EXPECT_EQ(post.field("panel post", 14) + post.field("panel post", 9), "P10");
  sds_point at;
  get_entity_point(all("TEXT").back().name, at, 11);
  EXPECT_NEAR(at[0], 11000 - 0.28 * 100, 1e-9);
  EXPECT_NEAR(at[1], 1000 - 0.56 * 100 - 0.75 * 100, 1e-9);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(bearing[i].field("panel code", 5), "L") << i;
    EXPECT_EQ(bearing[i].field("panel code", 6), std::to_string(i + 1)) << i;
  }
  EXPECT_EQ(structural.field("panel code", 5) + structural.field("panel code", 6), "S7");
  EXPECT_EQ(odd.field("panel code", 6), "0");
  EXPECT_EQ(ceiling.field("panel ceiling", 7) + ceiling.field("panel ceiling", 13), "C8");
  std::vector<ent> texts = all("TEXT");
  ASSERT_EQ(texts.size(), 10u);
  EXPECT_EQ(label_texts(), (std::vector<std::string>{"L1", "L2", "L3", "L4", "L5", "L6", "S7", "C8", "B9", "P10"}));
  for (std::size_t i = 0; i < texts.size(); ++i) {
    std::string layer, number;
    double rotation = 0;
    get_entity_string(texts[i].name, layer, 8);
    get_entity_real(texts[i].name, rotation, 50);
    EXPECT_EQ(layer, "w_label");
    EXPECT_TRUE(get_xdata_text(texts[i].name, number, 1000, "panel label"));
    EXPECT_EQ(number, std::to_string(i + 1));
    // Entity lists hold the rotation in radians.
    const double quarter = std::numbers::pi / 2;
    EXPECT_TRUE(rotation >= 0 && (rotation <= quarter || rotation >= 3 * quarter))
        << "upside down: " << i << " " << rotation;
  }
  // Each record names its own label.
  EXPECT_EQ(bearing[2].field("panel code", 15), texts[2].handle());
  EXPECT_EQ(ceiling.field("panel ceiling", 14), texts[7].handle());
  EXPECT_EQ(post.field("panel post", 15), texts[9].handle());
}

TEST_F(Labelling, APickedRunOffersTheNextFreeNumber) {
  ent a = panel(0, 0, 0, 2000, 90, wall("L", "0 2700 2700 0 0 L 3 E 0 0 0 0 0 0 0 0 EOL"));
  ent b = panel(1000, 0, 1000, 2000, 90, wall("L", "0 2700 2700 0 0 L 8 E 0 0 0 0 0 0 0 0 EOL"));
  ent c = panel(2000, 0, 2000, 2000, 90, wall("L"));
  script(pick(a) + pick(b) + "\n\n" + pick(c) + "\n\n");
  zf_labels::run_gn();
  EXPECT_NE(said().find("\nEnter Number to Start Labelling at...< 9 >..."), std::string::npos) << said();
  EXPECT_EQ(a.field("panel code", 6), "9");
  EXPECT_EQ(b.field("panel code", 6), "10");
  zf_labels::run_gn();
  EXPECT_NE(said().find("< 2 >"), std::string::npos);
  EXPECT_EQ(c.field("panel code", 6), "2");
}

TEST_F(Labelling, DisabledSortingKeepsThePickOrderAndTheMarkerLeadsTheLabel) {
  settings("L N S C B P E I M 1 1 EOL");
  // The host hands a picked selection over in drawing order: the right wall first.
  ent right = panel(1000, 0, 1000, 2000, 90, wall("L"));
  ent left = panel(0, 0, 0, 2000, 90, wall("L"));
  script(pick(left) + pick(right) + "\n12\n");
  zf_labels::run_gn();
  EXPECT_EQ(right.field("panel code", 6), "12");
  EXPECT_EQ(left.field("panel code", 6), "13");
  EXPECT_EQ(label_texts(), (std::vector<std::string>{"EL12", "EL13"}));
  // A global run always sorts.
  script("\n");
  zf_labels::run_gn();
  EXPECT_EQ(left.field("panel code", 6), "1");
}

TEST_F(Labelling, ARelabelledPanelKeepsOneLabelAndAReversedPanelIsTurnedOnce) {
  sds_point c1 = {0, -45, 0}, c2 = {0, 45, 0}, c3 = {3000, -45, 0}, c4 = {3000, 45, 0};
  ent reversed = trace(c1, c2, c3, c4, wall("L"));
  script("\n");
  zf_labels::run_gn();
  std::string first = said();
  EXPECT_NE(first.find("\nPanel Orientation Corrected...\n"), std::string::npos);
  sds_point p;
  get_entity_point(reversed.name, p, 10);
  EXPECT_EQ(p[0], 3000);
  // Only the panel is picked, not its old label.
  script(pick(reversed) + "\n5\n");
  zf_labels::run_gn();
  EXPECT_EQ(label_texts(), std::vector<std::string>{"L5"});
  EXPECT_EQ(said().find("Corrected", first.size()), std::string::npos);
}

TEST_F(Labelling, ALockedJobIsLeftAlone) {
  RecordingDriver driver;
  sds_command(RTSTR, "layer", RTSTR, "n", RTSTR, "w_label", RTSTR, "", 0);
  sds_name layer;
  ASSERT_EQ(sds_tblobjname("LAYER", "w_label", layer), RTNORM);
  set_entity_integer(layer, 4, 70);
  ent a = panel(0, 0, 0, 2000, 90, wall("L"));
  install_string_table();  // the module's messages, as the module has them once loaded
  script("\n");
  zf_labels::run_gn();
  ASSERT_EQ(driver.boxes.size(), 1u);
  EXPECT_EQ(driver.boxes[0].Text,
            "\nSorry but the job is appears to be locked...\nPlease use the 'PUJ' command to proceed...");
  EXPECT_EQ(driver.boxes[0].Type, gui::TMsgDlgType::mtError);
  EXPECT_TRUE(driver.boxes[0].TopMost);
  EXPECT_TRUE(driver.boxes[0].Foreground);
  EXPECT_TRUE(all("TEXT").empty());
  EXPECT_EQ(a.field("panel code", 6), "0");
}

TEST_F(Labelling, PanelsAndBeamsAreFoundByTheirLabelInAnyCase) {
  ent w12 = panel(0, 0, 3000, 0, 90, {{"panel code", "0 2700 2700 0 0 W 12 E EOL"}});
  panel(0, 1000, 3000, 1000, 90, {{"panel beam", "0 1 2 3 4 5 6 b7 8 9 10 11 12 13 B EOL"}});
  EXPECT_TRUE(zf_find_frame::find_label("w12"));
  EXPECT_NE(said().find("\nWall Panel Found...\n"), std::string::npos);
  ASSERT_FALSE(h().markers.empty());
  EXPECT_EQ(h().markers.back().colour, 3);
  EXPECT_TRUE(zf_find_frame::find_label("B7"));
  EXPECT_FALSE(zf_find_frame::find_label("W13"));
  EXPECT_NE(said().find("\nNo Panel Found...\n"), std::string::npos);
  (void)w12;
}
