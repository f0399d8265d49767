// The stick placement commands of the build window: plates, studs, explicit operations and
// service routes drawn with two clicks, and plates and studs made from a drawn line.
#include "StickCommandsFixture.h"

#include "Commands/StickPlacementCommands.h"
#include "Plotwell/Line2D.h"
#include "Plotwell/Rect2D.h"
#include "Plotwell/Text.h"
#include "config/ToolActions.h"
#include "framing/Routes.h"
#include "gui/Translation.h"

#include <algorithm>
#include <functional>

class StickPlacementTest : public StickViewTest {
 protected:
  void SetUp() override {
    StickViewTest::SetUp();
    Plate = &Register<TPlacePlateCommand>(*Flipped, *View);
    Stud = &Register<TPlaceStudCommand>(*Flipped, *View);
    LinePlate = &Register<TLine2PlateCommand>(*Flipped, *View);
    LineStud = &Register<TLine2StudCommand>(*Flipped, *View);
  }
  void TearDown() override {
    gui::SetLanguage("en", "");
    StickViewTest::TearDown();
  }
  // The one framing stick of the drawing.
  TFrameObject* OnlyStick() const {
    const std::vector<TFrameObject*> s = All<TFrameObject>();
    return s.size() == 1 ? s[0] : nullptr;
  }
  void Clear() {
    for (TFrameObject* s : All<TFrameObject>()) Frame2D->AtFree(Frame2D->IndexOf(s));
    FrameUndos().Clear();
  }
  TPlacePlateCommand* Plate = nullptr;
  TPlaceStudCommand* Stud = nullptr;
  TLine2PlateCommand* LinePlate = nullptr;
  TLine2StudCommand* LineStud = nullptr;
};

// Each two-click command makes its piece from the first click to the second, named and layered as
// the machine files expect; the pieces become undoable when the command ends.
TEST_F(StickPlacementTest, TwoClickCommandsPlaceTheirPieceUndoableWhenTheCommandEnds) {
  auto& tool = Register<TPlaceExplicitTool>(*ToolBox, *View);
  auto& route = Register<TPlaceServiceRouteCommand>(*View);
  // The list shows a display name; the operation carries the tool's own name and is mapped.
  TToolData punch("Punch", 40, 0, TToolDrawStyle::dsUnknown);
  ToolBox->AddListItem("Punch (display)").Data = &punch;
  ToolBox->SetItemIndex(0);
  Config->ExplicitToolMapping = {{"Punch", "Notch"}};
  const struct {
    TCADCommand* Command;
    const char *Key, *Name, *Layer;
    std::function<bool(TObject2D*)> IsPiece;
  } cases[] = {
      {Plate, "PLATE", "Pl", "Plates", [](TObject2D* e) { return dynamic_cast<TPlate*>(e) != nullptr; }},
      {Stud, "STUD", "Sn", "Studs", [](TObject2D* e) { return dynamic_cast<TStud*>(e) != nullptr; }},
      {&tool, "EXPLICIT_TOOL", "Punch", "Explicit",
       [](TObject2D* e) { return dynamic_cast<TExplicitRoute*>(e) != nullptr; }},
      {&route, "SERVICE_ROUTE", nullptr, "Service",
       [](TObject2D* e) { return dynamic_cast<TServiceRoute*>(e) != nullptr; }},
  };
  SetAutoExtendEnabled(false);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Key);
    EXPECT_EQ(View->Tools().GetItem(c.Key), c.Command);
    const int before = Frame2D->Count();
    Start(*c.Command);
    EXPECT_EQ(Prompt(), "Start coordinate: ");
    ClickAt(100, 300);
    EXPECT_EQ(Prompt(), "End coordinate: ");
    ClickAt(500, 300);
    EXPECT_EQ(Prompt(), "Start coordinate: ");
    ASSERT_EQ(Frame2D->Count(), before + 1);
    TObject2D* piece = Frame2D->Entity(Frame2D->Count() - 1);
    EXPECT_TRUE(c.IsPiece(piece));
    ExpectPoint(piece->Grip(0)->CoordToPoint(), 100, 300, 1e-6);
    ExpectPoint(piece->Grip(1)->CoordToPoint(), 500, 300, 1e-6);
    EXPECT_EQ(piece->Layer()->GetName(), c.Layer);
    if (auto* r = dynamic_cast<TExplicitRoute*>(piece)) {
      EXPECT_EQ(r->OriginalToolName(), c.Name);
      EXPECT_EQ(r->MappedToolName, "Notch");
    } else if (c.Name) {
      EXPECT_EQ(piece->Name(), c.Name);
    }
    EXPECT_EQ(FrameUndos().UndoCount(), 0);
    Type("\r");
    EXPECT_EQ(View->ActiveCommand(), nullptr);
    EXPECT_EQ(FrameUndos().UndoCount(), 1);
    UndoFrame();
    EXPECT_EQ(Frame2D->Count(), before);
    FrameUndos().Clear();
  }
}

// "Flipped" makes placed sticks flipped only on the flat; sticks made from a line follow the box
// alone.
TEST_F(StickPlacementTest, FlippedBoxOnlyCountsOnTheFlatForPlacedSticks) {
  InsertEntity(*Frame2D, std::make_unique<TLine2D>(RPoint2D{100, 300}, RPoint2D{500, 300}));
  Flipped->SetChecked(true);
  const struct {
    TCADCommand* Command;
    bool OneClick;
  } commands[] = {{Plate, false}, {Stud, false}, {LinePlate, true}, {LineStud, true}};
  for (TFrameOrientation o : {TFrameOrientation::foOnFlat, TFrameOrientation::foOnEdge})
    for (const auto& c : commands) {
      SCOPED_TRACE(c.Command->GetKey());
      SCOPED_TRACE(int(o));
      Config->FFrameOrientation = o;
      Start(*c.Command);
      if (c.OneClick) {
        ClickAt(300, 298);
      } else {
        ClickAt(100, 200);
        ClickAt(500, 200);
      }
      Type("\r");
      ASSERT_NE(OnlyStick(), nullptr);
      EXPECT_EQ(OnlyStick()->StoredFlip(), c.OneClick || o == TFrameOrientation::foOnFlat);
      Clear();
    }
}

// New sticks carry the catalogue's names only while the machine files may hold them.
TEST_F(StickPlacementTest, StickNamesAreTranslatedOnlyForUnicodeMachineFiles) {
  InsertEntity(*Frame2D, std::make_unique<TLine2D>(RPoint2D{100, 300}, RPoint2D{500, 300}));
  gui::SetLanguage("de", COMMANDS_TEST_LOCALE, "commandstest");
  const struct {
    bool Unicode;
    TCADCommand* Command;
    const char* Name;
  } cases[] = {{true, LinePlate, "Gu"}, {true, LineStud, "Pf"}, {false, LinePlate, "Pl"}, {false, LineStud, "Sn"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EnvironmentOptions().UseUnicodeMachineFiles = c.Unicode;
    Start(*c.Command);
    ClickAt(300, 298);
    Type("\r");
    ASSERT_NE(OnlyStick(), nullptr);
    EXPECT_EQ(OnlyStick()->Name(), c.Name);
    Clear();
  }
}

// Shift at the second click starts the next plate where this one ended; Escape drops the plate
// being dragged and makes the finished ones undoable, one step each.
TEST_F(StickPlacementTest, ShiftChainsAndEachPlateIsOneUndoStep) {
  SetAutoExtendEnabled(false);
  Start(*Plate);
  ClickAt(100, 100);
  ClickAt(300, 100, gui::ssShift);
  ClickAt(300, 400, gui::ssShift);
  ClickAt(600, 400);
  ClickAt(700, 500);  // a fourth, never finished
  EXPECT_EQ(Plate->PlacePlateState(), TPlacePlateStates::ppsEndDrag);
  Escape();
  EXPECT_EQ(View->ActiveCommand(), nullptr);
  const std::vector<TPlate*> plates = All<TPlate>();
  ASSERT_EQ(plates.size(), 3u);
  const RPoint2D ends[][2] = {{{100, 100}, {300, 100}}, {{300, 100}, {300, 400}}, {{300, 400}, {600, 400}}};
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    ExpectPoint(plates[i]->Grip(0)->CoordToPoint(), ends[i][0].X, ends[i][0].Y);
    ExpectPoint(plates[i]->Grip(1)->CoordToPoint(), ends[i][1].X, ends[i][1].Y);
  }
  EXPECT_EQ(FrameUndos().UndoCount(), 3);
  UndoFrame();
  EXPECT_EQ(All<TPlate>().size(), 2u);
}

// One click converts the line, or the edge of a rectangle, under the cursor; the line stays and
// may be converted again; empty space, a text or a stick give nothing.
TEST_F(StickPlacementTest, LineConversionTakesTheClickedLineOrEdge) {
  SetAutoExtendEnabled(false);
  InsertEntity(*Frame2D, std::make_unique<TRect2D>(RPoint2D{100, 100}, RPoint2D{400, 300}));
  InsertEntity(*Frame2D, std::make_unique<TLine2D>(RPoint2D{600, 100}, RPoint2D{600, 500}));
  InsertEntity(*Frame2D, std::make_unique<TText>(std::make_unique<TCoord2D>(700, 300), "Note", 20.0, 0.0));
  TStud* existing = FrameStud({100, 500}, {400, 500});
  const int entities = Frame2D->Count();
  Start(*LineStud);
  EXPECT_EQ(Prompt(), "Select line to convert: ");
  ClickAt(750, 550);
  ClickAt(705, 305);
  ClickAt(250, 500);
  EXPECT_EQ(Frame2D->Count(), entities);

  ClickAt(250, 102);  // the bottom edge of the rectangle
  ClickAt(602, 300);
  ClickAt(602, 300);
  std::vector<TStud*> made = All<TStud>();
  std::erase(made, existing);
  ASSERT_EQ(made.size(), 3u);
  EXPECT_NEAR(made[0]->Length(), 300, 1e-9);
  // One of its long sides is the edge.
  double low = 1e9, high = -1e9;
  for (const RPoint2D& p : Corners(*made[0])) {
    low = std::min(low, p.Y);
    high = std::max(high, p.Y);
  }
  EXPECT_TRUE(std::abs(low - 100) < 1e-9 || std::abs(high - 100) < 1e-9) << low << " " << high;
  EXPECT_NEAR(made[1]->Length(), 400, 1e-9);
  ExpectCorners(*made[2], Corners(*made[1]));
  EXPECT_EQ(Frame2D->Count(), entities + 3);
  EXPECT_EQ(Prompt(), "Select line to convert: ");
  Type("\r");
  EXPECT_EQ(FrameUndos().UndoCount(), 3);
}
