// The layers of a drawing made by ezdxf (data/make_fixtures.py) and the layers dialog played
// headless.
#include <gtest/gtest.h>

#include "DXFLayers.h"
#include "cadfiles/DxfReader.h"
#include "fmLayers.h"
#include "gui/Headless.h"

namespace {

using gui::TFormDriver;

// Checks the state read for each layer of a drawing, then plays the layers dialog over that list.
// The dialog works on the caller's vector while it is open, so Cancel has to put the old values
// back and OK just leaves them. Colours are packed with red in the lowest byte: Rgb(0x12, 0x34,
// 0x56) is 0x563412.
gui::TColor Rgb(int r, int g, int b) { return gui::TColor(r | (g << 8) | (b << 16)); }

std::vector<TDXFLayer> Layers() { return ReadDXFLayers(cadfiles::read_dxf(MV_TEST_DATA_DIR "/layers.dxf")); }

TEST(DrawingLayers, ReadsEachLayersState) {
  const auto layers = Layers();
  // Must stop the test on a mismatch, since the loop below uses the layer count to index the seven
  // expected rows.
  ASSERT_EQ(layers.size(), 7u);
  const struct {
    const char* Name;
    gui::TColor Color;
    bool Visible, Frozen, Plot;
  } expected[] = {
      {"0", Rgb(0, 0, 0), true, false, true},
      {"Defpoints", Rgb(0, 0, 0), true, false, false},
      {"WALLS", Rgb(255, 0, 0), true, false, true},
      {"DOORS", Rgb(0, 0, 255), false, false, true},
      {"HIDDEN", Rgb(51, 51, 51), true, true, true},
      {"NOPLOT", Rgb(255, 0, 0), true, false, false},
      {"TRUE", Rgb(0x12, 0x34, 0x56), true, false, true},
  };
  for (std::size_t i = 0; i < layers.size(); ++i) {
    EXPECT_EQ(layers[i].Name, expected[i].Name);
    EXPECT_EQ(layers[i].Color, expected[i].Color) << expected[i].Name;
    EXPECT_EQ(layers[i].Visible, expected[i].Visible) << expected[i].Name;
    EXPECT_EQ(layers[i].Frozen, expected[i].Frozen) << expected[i].Name;
    EXPECT_EQ(layers[i].Plot, expected[i].Plot) << expected[i].Name;
  }
}

TEST(LayersDialog, CancelRestoresEveryToggledLayer) {
  gui::THeadlessDriver d;
  auto layers = Layers();
  // A full copy taken before the dialog, as the dialog writes to layers itself.
  const auto before = layers;
  int changes = 0;
  // Rows follow the vector's order, so row 2 is WALLS and row 6 is TRUE. Each click changes one
  // property of a different layer.
  d.OnModal("fmLayers", [](TFormDriver& u) {
    u.ClickListCell("lvLayers", 2, TfmLayers::colOn)
        .ClickListCell("lvLayers", 3, TfmLayers::colOn)
        .ClickListCell("lvLayers", 4, TfmLayers::colFreeze)
        .ClickListCell("lvLayers", 5, TfmLayers::colPlot)
        .ClickListCell("lvLayers", 6, TfmLayers::colColor)
        .Click("btnCancel");
  });
  // Answers the colour choice that the click on row 6 opens.
  d.AnswerColor(Rgb(1, 2, 3));
  EXPECT_FALSE(LayersDialogExecute(&layers, [&] { ++changes; }));
  EXPECT_EQ(changes, 6);  // five changes and the restoring
  for (std::size_t i = 0; i < layers.size(); ++i) {
    EXPECT_EQ(layers[i].Visible, before[i].Visible) << i;
    EXPECT_EQ(layers[i].Frozen, before[i].Frozen) << i;
    EXPECT_EQ(layers[i].Plot, before[i].Plot) << i;
    EXPECT_EQ(layers[i].Color, before[i].Color) << i;
  }
  EXPECT_EQ(d.Report(), "");
}

TEST(LayersDialog, OKKeepsTheChangesAndDeselectAllTogglesEveryLayer) {
  gui::THeadlessDriver d;
  auto layers = Layers();
  d.OnModal("fmLayers", [](TFormDriver& u) {
    u.ClickListCell("lvLayers", 3, TfmLayers::colOn);    // DOORS on
    u.ClickListCell("lvLayers", 2, TfmLayers::colName);  // the name changes nothing
    u.ClickListCell("lvLayers", 6, TfmLayers::colColor);
    u.Click("btnOK");
  });
  d.AnswerColor(Rgb(1, 2, 3));
  EXPECT_TRUE(LayersDialogExecute(&layers, {}));
  EXPECT_TRUE(layers[3].Visible);
  EXPECT_EQ(layers[6].Color, Rgb(1, 2, 3));

  d.OnModal("fmLayers", [&](TFormDriver& u) {
    // DOORS was turned on above, so all seven layers are visible here and the first click turns
    // them off. The caption then names what the next click will do.
    u.Click("btnAll");
    EXPECT_EQ(u["btnAll"].Caption(), "Select All");
    // layers is captured by reference, so this sees the change while the dialog is still open.
    for (const auto& l : layers) EXPECT_FALSE(l.Visible) << l.Name;
    u.Click("btnAll");
    EXPECT_EQ(u["btnAll"].Caption(), "Deselect All");
    for (const auto& l : layers) EXPECT_TRUE(l.Visible) << l.Name;
    u.Click("btnAll").Click("btnOK");
  });
  EXPECT_TRUE(LayersDialogExecute(&layers, {}));
  for (const auto& l : layers) EXPECT_FALSE(l.Visible) << l.Name;
  // Without a list the call returns false, and no dialog script is set up for it.
  EXPECT_FALSE(LayersDialogExecute(nullptr, {}));
  EXPECT_EQ(d.Report(), "");
}

}  // namespace
