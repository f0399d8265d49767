// The layer dialogs driven headlessly: cells, adding, deleting, reordering.
#include "DialogsFixture.h"
#include "Plotwell/dialogs/LayerDialogs.h"

using namespace gui;

namespace {
// Columns of the "Layers" list: 0 Name, 1 Current, 2 User Defined, 3 Visible,
// 4 Locked, 5 Pen Color, 6 Pen Style, 7 Brush Color, 8 Brush Style.
enum { colCurrent = 1, colUser, colVisible, colLocked, colPenColor, colPenStyle, colBrushColor, colBrushStyle };
}  // namespace

TEST_F(LayerDialogTest, LayersDialogEditsCellsAndTheDrawingTakesThemOnOk) {
  Layers().LayerByName("Walls")->PenStyle = TPenStyle::psAlternate;
  Driver.OnModal("LayerOptions", [this](TFormDriver& u) {
    Driver.AnswerColor(clGreen).AnswerColor(std::nullopt);
    u.ClickListCell("lvLayers", 2, colVisible)        // Walls hidden
        .ClickListCell("lvLayers", 2, colPenStyle)    // after the last style comes the first
        .ClickListCell("lvLayers", 3, colPenColor)    // Notes: green
        .ClickListCell("lvLayers", 3, colBrushColor)  // cancelled: unchanged
        .ClickListCell("lvLayers", 3, colBrushStyle)
        .ClickListCell("lvLayers", 3, colCurrent);
    u.DblClick("lvLayers");  // a double click acts like a click: Current again, no change
    u.Click("btnOK");
  });
  EXPECT_EQ(TLayerOptions::Execute(Settings()), mrOk);
  const TLayers& l = Layers();
  EXPECT_FALSE(l.LayerByName("Walls")->GetVisible());
  EXPECT_EQ(l.LayerByName("Walls")->PenStyle, TPenStyle::psSolid);
  EXPECT_EQ(l.LayerByName("Notes")->PenColor, clGreen);
  EXPECT_EQ(l.LayerByName("Notes")->BrushColor, clWhite);
  EXPECT_EQ(l.LayerByName("Notes")->BrushStyle, TBrushStyle::bsHorizontal);
  EXPECT_EQ(l.Current(), l.LayerByName("Notes"));
  EXPECT_EQ(Driver.Report(), "");
}

TEST_F(LayerDialogTest, InternalLayerCannotBecomeCurrent) {
  Driver.OnModal("LayerOptions", [](TFormDriver& u) { u.ClickListCell("lvLayers", 1, colCurrent).Click("btnOK"); })
      .AnswerMessage("used internally by the program", mrOk);
  TLayerOptions::Execute(Settings());
  EXPECT_EQ(Layers().Current(), Layers().LayerByName("0"));
  // The message is wrapped at 45 columns.
  const std::string shown = Driver.Messages().at(0);
  EXPECT_NE(shown.find("\r\n"), std::string::npos);
  std::size_t start = 0, longest = 0;
  for (auto end = shown.find("\r\n");; end = shown.find("\r\n", start)) {
    longest = std::max(longest, (end == std::string::npos ? shown.size() : end) - start);
    if (end == std::string::npos) break;
    start = end + 2;
  }
  EXPECT_LE(longest, 45u);
}

TEST_F(LayerDialogTest, AddingRefusesNamesTakenInAnyLetterCase) {
  Driver
      .OnModal("LayerOptions",
               [](TFormDriver& u) {
                 EXPECT_FALSE(u["btnAdd"].Enabled());
                 u.Type("ebLayerName", "   ");
                 EXPECT_FALSE(u["btnAdd"].Enabled());
                 u.Type("ebLayerName", "  Roof ").Click("btnAdd");
                 EXPECT_EQ(u["ebLayerName"].Text(), "");
                 u.Type("ebLayerName", "walls").Click("btnAdd");  // "Walls" in other letter case: refused, edit cleared
                 EXPECT_EQ(u["ebLayerName"].Text(), "");
                 EXPECT_EQ(u["lvLayers"].ItemCount(), 5);
                 u.Click("btnOK");
               })
      .AnswerMessage("The name \"walls\" already exists.", mrOk);
  TLayerOptions::Execute(Settings());
  ASSERT_EQ(Layers().Count(), 5);
  const TLayer& added = *Layers().LayerByIndex(4);
  EXPECT_EQ(added.Key(), "Roof");
  EXPECT_TRUE(added.GetUserDefined());
  EXPECT_TRUE(added.GetVisible());
  EXPECT_EQ(added.BrushStyle, TBrushStyle::bsSolid);
  EXPECT_EQ(Layers().LayerByName("Walls")->PenStyle, TPenStyle::psDash);
  EXPECT_EQ(Driver.Report(), "");
}

TEST_F(LayerDialogTest, DeletingAsksTheDrawingByItsOwnOrder) {
  // Objects lie on "Walls" (index 2 of the drawing's list).
  std::vector<int> asked;
  Layers().OnAllowLayerDelete = [&](int index) {
    asked.push_back(index);
    return index != 2;
  };
  Driver
      .OnModal("LayerOptions",
               [](TFormDriver& u) {
                 u.Choose("lvLayers", 0);
                 EXPECT_FALSE(u["btnDelete"].Enabled());      // not user-defined
                 u.DragItem("lvLayers", 3, 0);                // Notes first: the copy is Notes, 0, Construction, Walls
                 u.Choose("lvLayers", 3);                     // Walls, now at row 3
                 u.Click("btnDelete");                        // refused: objects on it
                 u.Choose("lvLayers", 0).Click("btnDelete");  // Notes goes
                 EXPECT_EQ(u["lvLayers"].ItemCount(), 3);
                 u.Click("btnOK");
               })
      .AnswerMessage("as there are still objects on it", mrOk);
  TLayerOptions::Execute(Settings());
  EXPECT_EQ(asked, (std::vector<int>{2, 3}));  // the drawing's places of Walls and Notes
  EXPECT_EQ(Names(Layers()), (std::vector<std::string>{"0", "Construction", "Walls"}));
  EXPECT_EQ(Driver.Report(), "");
}

TEST_F(LayerDialogTest, CurrentLayerCannotBeDeleted) {
  Layers().SetCurrent(Layers().LayerByName("Notes"));
  Driver.OnModal("LayerOptions", [](TFormDriver& u) { u.Choose("lvLayers", 3).Click("btnDelete").Click("btnOK"); })
      .AnswerMessage("currently set as the default drawing layer", mrOk);
  TLayerOptions::Execute(Settings());
  EXPECT_EQ(Layers().Count(), 4);
}

TEST_F(LayerDialogTest, CancelLeavesTheDrawingAlone) {
  Driver.OnModal("LayerOptions", [](TFormDriver& u) {
    u.DragItem("lvLayers", 0, 3).Choose("lvLayers", 1).Click("btnDelete");
    u.ClickListCell("lvLayers", 1, colLocked);
    u.Key(VK_ESCAPE);
  });
  EXPECT_EQ(TLayerOptions::Execute(Settings()), mrCancel);
  EXPECT_EQ(Names(Layers()), (std::vector<std::string>{"0", "Construction", "Walls", "Notes"}));
  EXPECT_FALSE(Layers().LayerByName("Walls")->GetLocked());
}

TEST_F(LayerDialogTest, DefaultsDialogEditsTheSettingsSection) {
  Ini->WriteString("Layers", "Text", "clBlack,psSolid,clWhite,bsClear,1,1");
  Ini->WriteString("Layers", "Old", "clRed,psDash,clWhite,bsClear,9,1");
  Driver.OnModal("LayerOptions", [](TFormDriver& u) { u.Click("btnDefaultLayers").Click("btnCancel"); });
  Driver.OnModal("frmLayerDefaults", [](TFormDriver& u) {
    EXPECT_EQ(u["lvCurrentDefaults"].ItemCount(), 2);
    EXPECT_EQ(u["lvAvailableLayers"].ItemCount(), 2);  // the drawing's user layers
    u.SelectItems("lvAvailableLayers", {0, 1}).Click("btnAddToDefaults");
    EXPECT_EQ(u["lvAvailableLayers"].ItemCount(), 0);
    u.Choose("lvCurrentDefaults", 1).Click("btnDelete");  // "Old" goes
    u.Type("ebLayerName", "Dims").Click("btnAdd");
    u.DragItem("lvCurrentDefaults", 3, 0);       // Dims first
    u.ClickListCell("lvCurrentDefaults", 0, 1);  // Dims hidden (column 1: Visible)
    u.Click("btnOK");
  });
  TLayerOptions::Execute(Settings());
  std::vector<std::string> keys;
  Ini->ReadSection("Layers", keys);
  EXPECT_EQ(keys, (std::vector<std::string>{"Dims", "Text", "Walls", "Notes"}));
  EXPECT_EQ(Ini->ReadString("Layers", "Walls", "").substr(0, 13), "clRed,psDash,");
  auto defaults = TLayers::CreateFromIni(*Ini);
  EXPECT_FALSE(defaults->LayerByName("Dims")->GetVisible());
  EXPECT_EQ(Driver.Report(), "");
}

TEST_F(LayerDialogTest, DefaultsDialogWithEverythingRemovedErasesTheSection) {
  Ini->WriteString("Layers", "Text", "clBlack,psSolid,clWhite,bsClear,9,1");
  Driver.OnModal("frmLayerDefaults",
                 [](TFormDriver& u) { u.Choose("lvCurrentDefaults", 0).Click("btnDelete").Click("btnOK"); });
  TfrmLayerDefaults::Execute(Settings(), Layers());
  EXPECT_FALSE(Ini->SectionExists("Layers"));
  EXPECT_TRUE(TUtf8Ini(IniPath).SectionExists("Layers"));  // the file changes with the next write
  Driver.OnModal("frmLayerDefaults", [](TFormDriver& u) { u.Click("btnCancel"); });
  Ini->WriteString("Layers", "Kept", "clBlack,psSolid,clWhite,bsClear,9,1");
  TfrmLayerDefaults::Execute(Settings(), Layers());
  EXPECT_TRUE(Ini->ValueExists("Layers", "Kept"));
}

TEST_F(LayerDialogTest, DeletionDialogListsSelectableLayersAndConfirms) {
  Driver
      .OnModal("frmLayerDeletion",
               [](TFormDriver& u) {
                 EXPECT_EQ(u.Form().Caption(), "Delete objects on layer");
                 EXPECT_EQ(u["lbLayers"].ItemCount(), 3);  // not Construction
                 EXPECT_EQ(u["lbLayers"].ItemIndex(), -1);
                 EXPECT_THROW(u.Click("btnOK"), EHeadlessFailure);
                 u.Choose("lbLayers", "Walls").Click("btnOK");
               })
      .AnswerMessage("on layer \"Walls\"", mrYes);
  EXPECT_EQ(TfrmLayerDeletion::Execute(Layers(), "", nullptr), "Walls");
  Driver.OnModal("frmLayerDeletion", [](TFormDriver& u) { u.Choose("lbLayers", "Walls").Click("btnOK"); })
      .AnswerMessage("Do you want to continue?", mrNo);
  EXPECT_EQ(TfrmLayerDeletion::Execute(Layers(), "", nullptr), "");
  std::string handled;
  Driver.OnModal("frmLayerDeletion", [](TFormDriver& u) {
    EXPECT_EQ(u.Form().Caption(), "Pick one");
    u.Choose("lbLayers", 2).Click("btnOK");
  });
  EXPECT_EQ(TfrmLayerDeletion::Execute(Layers(), "Pick one", [&](TfrmLayerDeletion& d) { handled = d.ChosenName(); }),
            "");
  EXPECT_EQ(handled, "Notes");
  EXPECT_EQ(Driver.Failures().size(), 1u);  // the refused OK click above
}
