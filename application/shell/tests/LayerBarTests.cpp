// The layer bar on the headless driver: the current-layer row, the drop-down and its closing,
// the column clicks, and the standard layers added with the defaults.
#include <gtest/gtest.h>

#include "Plotwell/Layer.h"
#include "gui/Forms.h"
#include "gui/Headless.h"
#include "gui/canvas/RecordingCanvas.h"
#include "shell/LayerBar.h"
#include "utf8ini/Utf8Ini.h"

using namespace gui;

namespace {

// The fixture puts a layer bar on a form driven headless and fills its layer list with the
// standard layers. Tests click cells through the driver or change the list directly, then read the
// outcome from the layers, from the bar's two lists and from two counters: redraws asked for by
// the bar, and presses that reached the drawing area below it.
class LayerBar : public ::testing::Test {
 protected:
  void SetUp() override {
    List = TLayers::CreateFromIni(Ini);
    auto& Bar = Form.Add(TControlKind::Panel, "pnlLayers").SetAlign(TAlign::alTop);
    Form.Add(TControlKind::PaintBox, "pbView").SetAlign(TAlign::alClient).OnMouseDown =
        [this](TControl&, TMouseButton, TShiftState, int, int) { ++ViewPresses; };
    // The first callback tells the bar whether a layer index still has objects, the second counts
    // redraws. The bar has to exist before LoadDefaults runs, because it supplies the
    // OnLoadingDefaults hook that adds the standard layers.
    Unit = std::make_unique<TLayerBar>(
        Bar, *List, [this](int I) { return I == ObjectLayer; }, [this] { ++Redraws; });
    List->LoadDefaults(Ini, false);
    List->SetCurrent(List->LayerByName("0"));
    Form.SetClientSize(600, 400);
    Form.Create();
    Form.Show();
    // Calls made while setting up must not count in a test's total.
    Redraws = 0;
  }
  void TearDown() override {
    Form.Hide();
    // Anything the driver still has to report fails the test, even when its own checks passed.
    EXPECT_EQ(Driver.Report(), "");
  }
  // The name must exist in the list: the pointer is dereferenced unchecked.
  TLayer& Layer(const char* Name) const { return *List->LayerByName(Name); }
  // The drop-down shows the layers in list order, so a layer's index is also its row there.
  int Row(const char* Name) const { return List->LayerIndex(Name); }

  // Members are destroyed in reverse order, so the bar goes first, while the list and form it has
  // hooks on are still alive. Keep Unit declared after List and Form.
  THeadlessDriver Driver;
  TUtf8Ini Ini{TUtf8Ini::TFromText{"[Layers]\n"}};
  std::unique_ptr<TLayers> List;
  TForm Form{"frmMain", "Main"};
  std::unique_ptr<TLayerBar> Unit;
  // With -1 no layer index matches, so no layer counts as having objects until a test picks one.
  int ObjectLayer = -1, Redraws = 0, ViewPresses = 0;
};

TEST_F(LayerBar, StandardLayersInTheirOrderWithTheirStyles) {
  const std::vector<std::string> Names{"0",
                                       "Text",
                                       "SnapMarker",
                                       "FrameBreak",
                                       "Dimensions",
                                       "Face",
                                       "Highlighted",
                                       "Selected",
                                       "FrameID",
                                       "PlanID",
                                       "Service",
                                       "BoltHole",
                                       "Explicit",
                                       "WallsTrusses",
                                       "Plates",
                                       "Studs",
                                       "NoExport",
                                       "Panels",
                                       "Template",
                                       "Construction",
                                       "Manual",
                                       "DXFImport",
                                       "Features",
                                       "Polygons",
                                       "ZoomWindow",
                                       "BuildRefLine",
                                       "VRMLObject",
                                       "FrameViewReference",
                                       "Auto Template",
                                       "Imported Lines"};
  // A hard stop on a wrong count keeps the loop below from indexing past the end of Names.
  ASSERT_EQ(List->Count(), static_cast<int>(Names.size()));
  for (int I = 0; I < List->Count(); ++I) EXPECT_EQ(List->LayerKey(I), Names[static_cast<std::size_t>(I)]);
  struct Case {
    const char* Name;
    TColor Pen;
    bool Selectable;
    TBrushStyle Brush;
    // Compared with the layer's value without conversion, so blue is the high byte: 0x8080FF is
    // blue 80, green 80, red FF, a light red.
    TColor BrushColor;
    TPenStyle PenStyle;
  };
  // Colours as red, green, blue: the list's colours are stored blue-green-red.
  for (const Case& C : std::initializer_list<Case>{
           {"Face", 0x008000, true, TBrushStyle::bsSolid, 0xF0CAA6, TPenStyle::psDash},
           {"Highlighted", 0x000000, true, TBrushStyle::bsSolid, 0x8080FF, TPenStyle::psSolid},
           {"Service", 0x808080, true, TBrushStyle::bsSolid, 0xFFFFFF, TPenStyle::psDashDot},
           {"Construction", 0x808080, false, TBrushStyle::bsSolid, 0xFFFFFF, TPenStyle::psSolid},
           {"BuildRefLine", 0x800080, false, TBrushStyle::bsClear, 0xFFFFFF, TPenStyle::psSolid},
           {"VRMLObject", 0x000000, true, TBrushStyle::bsSolid, 0x00FFFF, TPenStyle::psDash},
           {"Auto Template", 0x008000, false, TBrushStyle::bsClear, 0x000000, TPenStyle::psSolid}}) {
    const TLayer& L = Layer(C.Name);
    EXPECT_EQ(L.PenColor, C.Pen) << C.Name;
    EXPECT_EQ(L.Selectable, C.Selectable) << C.Name;
    EXPECT_EQ(L.BrushStyle, C.Brush) << C.Name;
    EXPECT_EQ(L.BrushColor, C.BrushColor) << C.Name;
    EXPECT_EQ(L.PenStyle, C.PenStyle) << C.Name;
    EXPECT_FALSE(L.GetUserDefined()) << C.Name;
  }
}

// This list has no bar, so the test sets the hook itself. The "Text" layer added beforehand keeps
// its pen and brush but is taken over as a standard layer: no longer user defined, and marked as
// default.
TEST_F(LayerBar, ALayerAlreadyThereKeepsItsSettings) {
  TUtf8Ini Own{TUtf8Ini::TFromText{"[Layers]\n"}};
  auto Mine = TLayers::CreateFromIni(Own);
  Mine->AddLayer("Text", clRed, TPenStyle::psDot, clBlue, TBrushStyle::bsSolid, true, true);
  Mine->OnLoadingDefaults = [](TLayers& L) { AddStandardLayers(L); };
  Mine->LoadDefaults(Own, false);
  const TLayer& Text = *Mine->LayerByName("Text");
  EXPECT_EQ(Text.PenColor, clRed);
  EXPECT_EQ(Text.PenStyle, TPenStyle::psDot);
  EXPECT_EQ(Text.BrushColor, clBlue);
  EXPECT_FALSE(Text.GetUserDefined());
  EXPECT_TRUE(Text.IsDefault);
  // The same count as the fixture's list shows that "Text" was not added a second time.
  EXPECT_EQ(Mine->Count(), List->Count());
}

TEST_F(LayerBar, CurrentRowFollowsTheCurrentLayer) {
  ASSERT_EQ(Unit->CurrentList().ItemCount(), 1);
  EXPECT_EQ(Unit->CurrentList().Item(0).Caption, "0");
  List->SetCurrent(&Layer("Plates"));
  ASSERT_EQ(Unit->CurrentList().ItemCount(), 1);
  // The row's Data is the address of the layer itself, not a copy or an index.
  EXPECT_EQ(Unit->CurrentList().Item(0).Data, &Layer("Plates"));
  // Without a current layer the row disappears instead of staying behind with the old one.
  List->SetCurrent(nullptr);
  EXPECT_EQ(Unit->CurrentList().ItemCount(), 0);
}

TEST_F(LayerBar, DropDownOpensOnTheCurrentLayerAndAPressOutsideClosesIt) {
  List->SetCurrent(&Layer("Plates"));
  auto U = Driver.Drive(Form);
  U.ClickListCell("lvCurrentLayer", 0, TLayerBar::colName);
  TControl& Drop = Unit->DropDown();
  ASSERT_TRUE(Drop.Showing());
  EXPECT_TRUE(Unit->DropDownOpen());
  EXPECT_EQ(Drop.ItemCount(), List->Count());
  EXPECT_EQ(Drop.Width(), Unit->CurrentList().Width());
  EXPECT_EQ(Drop.ItemIndex(), Row("Plates"));
  // The list is scrolled to leave one row above the current layer: "Plates" is row 14, so row 13,
  // "WallsTrusses", comes first.
  EXPECT_EQ(Drop.TopIndex(), Row("Plates") - 1);
  EXPECT_TRUE(Drop.Focused());
  U.ClickListCell("lvLayersDD", Row("Studs"), TLayerBar::colVisible);  // inside: stays open
  EXPECT_FALSE(Layer("Studs").GetVisible());
  EXPECT_TRUE(Drop.Showing());
  U.ClickAt("pbView", 10, 10);  // outside: closes, and the drawing never sees the press
  EXPECT_FALSE(Drop.Visible());
  EXPECT_FALSE(Unit->DropDownOpen());
  EXPECT_EQ(ViewPresses, 0);
  // The same press now gets through, so only the open drop-down held back the first one.
  U.ClickAt("pbView", 10, 10);
  EXPECT_EQ(ViewPresses, 1);
}

TEST_F(LayerBar, ColumnClicksChangeTheLayer) {
  auto U = Driver.Drive(Form);
  U.ClickListCell("lvCurrentLayer", 0, TLayerBar::colName);
  Redraws = 0;
  TLayer& L = Layer("Selected");
  // Both styles start at the last value of their cycle, so a single click has to wrap round to
  // solid.
  L.PenStyle = TPenStyle::psAlternate;
  L.BrushStyle = TBrushStyle::bsDiagCross;
  const int R = Row("Selected");
  U.ClickListCell("lvLayersDD", R, TLayerBar::colLocked);
  U.ClickListCell("lvLayersDD", R, TLayerBar::colPenStyle);  // after the last style: solid
  U.ClickListCell("lvLayersDD", R, TLayerBar::colBrushStyle);
  // The answer is queued before the click, since the colour dialog opens and closes within it.
  Driver.AnswerColor(clTeal);
  U.ClickListCell("lvLayersDD", R, TLayerBar::colPenColor);
  Driver.AnswerColor(std::nullopt);  // cancelled: the colour stays
  U.ClickListCell("lvLayersDD", R, TLayerBar::colBrushColor);
  EXPECT_TRUE(L.GetLocked());
  EXPECT_EQ(L.PenStyle, TPenStyle::psSolid);
  EXPECT_EQ(L.BrushStyle, TBrushStyle::bsSolid);
  EXPECT_EQ(L.PenColor, clTeal);
  EXPECT_EQ(L.BrushColor, clWhite);
  // One redraw for each of the five clicks: locked, pen style, brush style and both colours, the
  // cancelled one included.
  EXPECT_EQ(Redraws, 5);
  U.ClickListCell("lvLayersDD", R, TLayerBar::colName);
  EXPECT_EQ(List->Current(), &L);
  EXPECT_EQ(Unit->CurrentList().Item(0).Data, &L);
}

TEST_F(LayerBar, InternalLayerCannotBeMadeCurrent) {
  auto U = Driver.Drive(Form);
  U.ClickListCell("lvCurrentLayer", 0, TLayerBar::colName);
  Driver.AnswerMessage("This layer cannot be selected as the current layer, as it is used internally by the program.",
                       mrOk);
  U.ClickListCell("lvLayersDD", Row("Construction"), TLayerBar::colName);
  EXPECT_EQ(List->Current(), &Layer("0"));
}

TEST_F(LayerBar, ClickOnAColumnBorderChangesNothing) {
  auto U = Driver.Drive(Form);
  U.ClickListCell("lvCurrentLayer", 0, TLayerBar::colName);
  Redraws = 0;
  const int Border = 100 + 45;  // between Visible and Locked
  // The other positions are the list's left edge, a point left of it, and its width, which is one
  // pixel past the last column.
  for (int X : {Border, 0, -3, Unit->DropDown().Width()}) {
    // Row "0" is selected again before each click, so a click wrongly taken for a column would
    // have a layer to change.
    Unit->DropDown().SetItemIndex(Row("0"));
    U.ClickAt("lvLayersDD", X, 30);
  }
  EXPECT_TRUE(Layer("0").GetVisible());
  EXPECT_FALSE(Layer("0").GetLocked());
  EXPECT_EQ(Redraws, 0);
}

TEST_F(LayerBar, DropDownLeavesOutTheStateOfStateLockedLayers) {
  Unit->ShowDropDown();
  // Set after the drop-down has opened: the flag is read when a cell is drawn, not when the list
  // is filled.
  Layer("Template").FStateLocked = true;
  TControl& Drop = Unit->DropDown();
  auto Images = [&](TControl& L, int Row) {
    TRecordingCanvas C;
    // Draws just the two state cells of a row on a recording canvas. The images counted are 2 for
    // an ordinary layer and 0 where the state is left out.
    for (int Col : {TLayerBar::colVisible, TLayerBar::colLocked}) L.OnDrawCell(L, Col, Row, C, {0, 0, 45, 18}, false);
    return C.OpsOf(TCanvasOpKind::Image).size();
  };
  EXPECT_EQ(Images(Drop, Row("Template")), 0u);
  EXPECT_EQ(Images(Drop, Row("Plates")), 2u);
  List->SetCurrent(&Layer("Template"));
  EXPECT_EQ(Images(Unit->CurrentList(), 0), 2u);  // the bar's own row shows them
}

TEST_F(LayerBar, ALayerWithObjectsIsNotDeletedAndTheHooksGoWithTheBar) {
  List->AddLayer("Mine", clBlack, TPenStyle::psSolid, clWhite, TBrushStyle::bsSolid, true, true);
  // The bar's callback now answers true for this row, which makes the list refuse the deletion.
  // Resetting it to -1 lets the same call succeed.
  ObjectLayer = Row("Mine");
  EXPECT_FALSE(List->DeleteLayer("Mine"));
  ObjectLayer = -1;
  EXPECT_TRUE(List->DeleteLayer("Mine"));
  // The list and the form outlive the bar here, so a hook left set would call into a destroyed
  // object.
  Unit.reset();
  EXPECT_FALSE(List->OnCurrentChange || List->OnAllowLayerDelete || List->OnLoadingDefaults);
  EXPECT_FALSE(Form.OnMouseDownPreview);
}

}  // namespace

namespace {

// Layer management edits the drawing's own list; the bar and the drawing show the outcome.
TEST(LayerBarManagement, DialogOutcomeReachesTheBarAndTheDrawing) {
  THeadlessDriver Driver;
  // Layers() is one list shared by the whole process, so it is released here and again at the end
  // to keep tests from seeing each other's layers.
  TLayers::ReleaseInstance();
  TUtf8Ini Ini{TUtf8Ini::TFromText{"[Layers]\n"}};
  TForm Form{"frmMain", "Main"};
  int Redraws = 0;
  {
    // The inner block ends the bar's life before the shared list is released, as the bar still has
    // hooks on that list.
    TLayerBar Bar(Form.Add(TControlKind::Panel, "pnlLayers"), Layers(), nullptr, [&] { ++Redraws; });
    Layers().LoadDefaults(Ini, false);
    Layers().SetCurrent(Layers().LayerByName("0"));
    Form.Create();
    Driver.OnModal("LayerOptions", [](TFormDriver& U) {
      // Row 14 is "Plates" counted from 0 in the standard order, so a change to that order has to
      // be followed here.
      U.ClickListCell("lvLayers", 14, 1).Click("btnOK");  // "Plates" made current in the dialog's copy
    });
    Bar.LayerManagement([&]() -> TUtf8Ini& { return Ini; });
    EXPECT_EQ(Layers().Current(), Layers().LayerByName("Plates"));
    ASSERT_EQ(Bar.CurrentList().ItemCount(), 1);
    EXPECT_EQ(Bar.CurrentList().Item(0).Caption, "Plates");
    // The number of redraws is left open; what matters is that the drawing hears of the change.
    EXPECT_GE(Redraws, 1);
  }
  TLayers::ReleaseInstance();
  // There is no fixture to do this check at the end, so the test makes it itself.
  EXPECT_EQ(Driver.Report(), "");
}

}  // namespace
