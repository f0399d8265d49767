// The editing commands that copy or reshape picked entities (array, mirror,
// offset, trim and extend), replayed from input: the drawing each leaves,
// its prompts and stored defaults, and undo then redo.
#include "ViewFixture.h"

#include "Plotwell/Circle.h"
#include "Plotwell/Commands/ArrayCommand.h"
#include "Plotwell/Commands/DrawCommands.h"
#include "Plotwell/Polygon.h"
#include "Plotwell/Rect2D.h"
#include "system/ByteStream.h"

#include <algorithm>
#include <functional>

namespace {

// The entities alone, without the drawing's own counters.
std::vector<std::uint8_t> EntityBytes(const TEntities& Drawing) {
  TDStream s(std::make_unique<TMemoryStream>(), false);
  for (TObject* o : Drawing) s.Put(o);
  return static_cast<TMemoryStream&>(s.Stream()).Bytes();
}

class EditCommands : public ViewTest {
 protected:
  void Run(std::string_view ActionName) { View->ToolAction(ActionName).Execute(); }
  std::string Setting(std::string_view Key) const { return Ini->ReadString(ParameterDefaultsSection, Key, "<none>"); }
  // Start points of the drawing's lines, sorted.
  std::vector<std::pair<double, double>> Starts() const {
    std::vector<std::pair<double, double>> v;
    for (TObject* o : *Drawing)
      if (auto* l = dynamic_cast<TLine2D*>(o)) v.emplace_back(l->StartPoint()->X, l->StartPoint()->Y);
    std::sort(v.begin(), v.end());
    return v;
  }
};

TEST_F(EditCommands, ArrayWithTheDefaultsMakesFourCopiesAlongX) {
  AddLine(0, 0, 0, 500);
  Run("acArray");
  EXPECT_EQ(Prompt(), "Select object to create array from: ");
  ClickAt(1, 250);
  EXPECT_EQ(Prompt(), "Row offset distance <1000>: ");
  Type("\r");
  EXPECT_EQ(Prompt(), "Column offset distance <1000>: ");
  Type("\r");
  EXPECT_EQ(Prompt(), "Rows <1>: ");
  Type("\r");
  EXPECT_EQ(Prompt(), "Columns <5>: ");
  Type("\r");
  using P = std::vector<std::pair<double, double>>;
  EXPECT_EQ(Starts(), (P{{0, 0}, {1000, 0}, {2000, 0}, {3000, 0}, {4000, 0}}));
  EXPECT_EQ(Prompt(), "Select object to create array from: ");  // ready for the next array
  EXPECT_EQ(Setting("Array Columns"), "5");
  EXPECT_EQ(Setting("Row Array Distance"), "1000");
  const auto after = DrawingBytes(*Drawing);
  ASSERT_EQ(Manager().UndoCount(), 1);
  View->acUndo->Execute();
  EXPECT_EQ(Drawing->Count(), 1);
  View->acRedo->Execute();
  EXPECT_EQ(DrawingBytes(*Drawing), after);
}

TEST_F(EditCommands, ArrayRowsGoAlongYAndBadCountsAreAskedAgain) {
  AddLine(0, 0, 0, 500);
  Run("acArray");
  ClickAt(1, 250);
  Type("-1000\r");  // rows downwards
  Type("2000\r");
  struct {
    const char* Typed;
    const char* Prompt;
  } refused[] = {{"0\r", "Rows <1>: "}, {"2.5\r", "Rows <1>: "}, {"x\r", "Rows <1>: "}, {"20000\r", "Rows <1>: "}};
  for (const auto& r : refused) {
    Type(r.Typed);
    EXPECT_EQ(Prompt(), r.Prompt) << r.Typed;
    EXPECT_NE(History().find("is not valid input"), std::string::npos) << r.Typed;
  }
  Type("3\r");
  // An absurd grid is refused before any copy is made.
  Type("4000\r");
  EXPECT_EQ(Prompt(), "Columns <5>: ");
  EXPECT_EQ(Drawing->Count(), 1);
  Type("2\r");
  using P = std::vector<std::pair<double, double>>;
  EXPECT_EQ(Starts(), (P{{0, -2000}, {0, -1000}, {0, 0}, {2000, -2000}, {2000, -1000}, {2000, 0}}));
  EXPECT_EQ(Setting("Array Rows"), "3");

  // One row and one column: no copy, no step.
  ClickAt(1, 250);
  Type("\r\r1\r1\r");
  EXPECT_EQ(Drawing->Count(), 6);
  EXPECT_EQ(Manager().UndoCount(), 1);
  Type("\r");
  EXPECT_EQ(View->ActiveCommand(), nullptr);
  View->acUndo->Execute();
  EXPECT_EQ(Drawing->Count(), 1);
}

TEST_F(EditCommands, MirrorMakesCopiesOrWithShiftMovesTheEntitiesThemselves) {
  TLine2D* a = AddLine(100, 100, 200, 100);
  TLine2D* b = AddLine(100, 300, 200, 350);
  AddLine(300, 50, 300, 500);  // the axis
  Run("acMirror");
  EXPECT_EQ(Prompt(), "Select mirror axis: ");
  ClickAt(500, 500);  // nothing there
  EXPECT_NE(History().find("No object selected"), std::string::npos);
  ClickAt(300, 200);
  EXPECT_EQ(Prompt(), "Select objects to mirror <Done>: ");
  ClickAt(150, 100);
  ClickAt(150, 325);
  Type("\r");
  EXPECT_NE(History(1).find("2 objects selected"), std::string::npos) << History(1);
  using P = std::vector<std::pair<double, double>>;
  EXPECT_EQ(Starts(), (P{{100, 100}, {100, 300}, {300, 50}, {500, 100}, {500, 300}}));
  EXPECT_EQ(Prompt(), "Select mirror axis: ");
  ASSERT_EQ(Manager().UndoCount(), 1);
  View->acUndo->Execute();  // also ends the command
  EXPECT_EQ(Starts(), (P{{100, 100}, {100, 300}, {300, 50}}));

  // In place with Shift held when the selection ends.
  Run("acMirror");
  ClickAt(300, 200);
  a->SetSelected(true);
  b->SetSelected(true);
  a->SetAutoPlaced(true);
  Key(gui::VK_RETURN, gui::ssShift, U'\r');
  EXPECT_EQ(Drawing->Count(), 3);
  ExpectPoint(a->EndPoint()->CoordToPoint(), 400, 100);
  ExpectPoint(b->EndPoint()->CoordToPoint(), 400, 350);
  EXPECT_FALSE(a->AutoPlaced());
  View->acUndo->Execute();
  ExpectPoint(a->EndPoint()->CoordToPoint(), 200, 100);
  ExpectPoint(b->StartPoint()->CoordToPoint(), 100, 300);
  View->acRedo->Execute();
  ExpectPoint(a->StartPoint()->CoordToPoint(), 500, 100);

  // Nothing mirrorable: asked again, nothing changes.
  Run("acMirror");
  ClickAt(300, 200);
  a->SetCanMirror(false);
  a->SetSelected(true);
  Type("\r");
  EXPECT_EQ(Prompt(), "Select objects to mirror <Done>: ");
  EXPECT_NE(History().find("0 objects selected"), std::string::npos);
  EXPECT_EQ(Drawing->Count(), 3);
}

TEST_F(EditCommands, OffsetCopiesToThePickedSideOrMovesTheEntityWithShift) {
  TLine2D* line = AddLine(100, 300, 500, 300);
  line->SetAutoPlaced(true);
  Run("acOffset");
  EXPECT_EQ(Prompt(), "Offset distance <100>: ");
  Type("abc\r");
  EXPECT_NE(History().find("\"abc\" is not valid input"), std::string::npos);
  EXPECT_EQ(Prompt(), "Offset distance <100>: ");
  Type("\r");  // the stored distance
  EXPECT_EQ(Setting("Offset Distance"), "100");
  EXPECT_EQ(Prompt(), "Select object and side to offset: ");
  ClickAt(300, 302);
  ClickAt(300, 298);
  ClickAt(600, 550);  // empty space
  EXPECT_NE(History().find("No object selected"), std::string::npos);
  using P = std::vector<std::pair<double, double>>;
  EXPECT_EQ(Starts(), (P{{100, 200}, {100, 300}, {100, 400}}));
  for (TObject* o : *Drawing) EXPECT_EQ(static_cast<TObject2D*>(o)->AutoPlaced(), o == line);
  ASSERT_EQ(Manager().UndoCount(), 2);
  View->acUndo->Execute();
  EXPECT_EQ(Drawing->Count(), 2);
  View->acUndo->Execute();
  EXPECT_EQ(Drawing->Count(), 1);

  // A typed distance is stored; Shift moves the line itself.
  Run("acOffset");
  Type("50\r");
  EXPECT_EQ(Setting("Offset Distance"), "50");
  ClickAt(300, 302, gui::ssShift);
  EXPECT_EQ(Drawing->Count(), 1);
  ExpectPoint(line->StartPoint()->CoordToPoint(), 100, 350);
  EXPECT_FALSE(line->AutoPlaced());
  View->acUndo->Execute();
  ExpectPoint(line->StartPoint()->CoordToPoint(), 100, 300);
  View->acRedo->Execute();
  ExpectPoint(line->EndPoint()->CoordToPoint(), 500, 350);
}

TEST_F(EditCommands, AnImperialOffsetDistanceIsStoredInMillimetres) {
  ImperialText().UseImperial = [] { return true; };
  Run("acOffset");
  EXPECT_EQ(Prompt(), "Offset distance <3-15/16\">: ");  // 100 mm to 1/32 inch
  Type("1'\r");
  EXPECT_EQ(Setting("Offset Distance"), "304.8");
  Escape();
  Run("acOffset");
  Type("12\r");  // no marks: not a feet-inch length
  EXPECT_NE(History().find("is not valid input"), std::string::npos);
  Escape();
  ImperialText().UseImperial = nullptr;
}

TEST_F(EditCommands, TrimExtendLengthensSelectedLinesToTheBoundaryAsOneStep) {
  AddLine(300, 0, 300, 600);  // the boundary
  TLine2D* lines[] = {AddLine(100, 100, 250, 100), AddLine(100, 200, 280, 200), AddLine(100, 300, 200, 300)};
  lines[0]->SetAutoPlaced(true);
  Run("acTrimExtend");
  EXPECT_EQ(Prompt(), "Select object and side to trim/extend to: ");
  ClickAt(600, 500);
  EXPECT_NE(History().find("No object selected"), std::string::npos);
  ClickAt(301, 450);
  EXPECT_EQ(Prompt(), "Select objects to trim/extend <Done>: ");
  for (TLine2D* l : lines) l->SetSelected(true);
  Type("\r");
  EXPECT_NE(History(1).find("3 objects selected"), std::string::npos) << History(1);
  for (TLine2D* l : lines) EXPECT_NEAR(l->EndPoint()->X, 300, 1e-9);
  EXPECT_FALSE(lines[0]->AutoPlaced());
  EXPECT_EQ(Prompt(), "Select object and side to trim/extend to: ");  // the next boundary
  ASSERT_EQ(Manager().UndoCount(), 1);
  View->acUndo->Execute();
  EXPECT_NEAR(lines[0]->EndPoint()->X, 250, 1e-9);
  EXPECT_NEAR(lines[2]->EndPoint()->X, 200, 1e-9);
  EXPECT_FALSE(lines[0]->AutoPlaced());  // undo does not give the mark back
  View->acRedo->Execute();
  EXPECT_NEAR(lines[1]->EndPoint()->X, 300, 1e-9);
}

TEST_F(EditCommands, TrimExtendWithShiftUsesTheBoundarysProlongation) {
  AddLine(300, 250, 300, 350);  // a short boundary
  TLine2D* line = AddLine(100, 100, 250, 100);
  for (gui::TShiftState shift : {gui::TShiftState(0), gui::TShiftState(gui::ssShift)}) {
    Run("acTrimExtend");
    ClickAt(301, 300);
    line->SetSelected(true);
    Key(gui::VK_RETURN, shift, U'\r');
    EXPECT_NEAR(line->EndPoint()->X, shift ? 300 : 250, 1e-9) << int(shift);
    Escape();
  }
}

// A shape the trim cannot keep in place (a polygon cut in pieces, a rectangle
// or circle cut to a polygon) is swapped for what is kept; undo and redo swap
// back and forth, and the history frees whichever side is out of the drawing
// when it is dropped in either state.
TEST_F(EditCommands, TrimExtendReplacesACutShapeAndUndoRedoSwapIt) {
  struct Case {
    const char* Name;
    std::function<std::unique_ptr<TObject2D>()> Make;
    int Kept;  // entities left beside the boundary once the shape is cut
  };
  const Case cases[] = {
      {"polygon",
       [] {
         // A U-shape cut across its arms falls in two.
         auto p = std::make_unique<TPolygon>("", false, std::make_unique<TCoord2D>(200.0, 400.0));
         for (auto [x, y] : {std::pair{400.0, 400.0},
                             {400.0, 600.0},
                             {350.0, 600.0},
                             {350.0, 450.0},
                             {250.0, 450.0},
                             {250.0, 600.0},
                             {200.0, 600.0}})
           p->AddVertex(std::make_unique<TCoord2D>(x, y));
         return std::unique_ptr<TObject2D>(std::move(p));
       },
       2},
      {"rectangle",
       [] {
         return std::unique_ptr<TObject2D>(new TRect2D({200, 400}, {400, 600}));
       },
       1},
      {"circle",
       [] {
         return std::unique_ptr<TObject2D>(new TCircle({300, 500}, 50));
       },
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    for (bool dropUndone : {false, true}) {
      Drawing->FreeAll();
      AddLine(200, 500, 400, 500);  // the boundary
      std::unique_ptr<TObject2D> made = c.Make();
      made->SetLayer(Layers().LayerByName("0"));
      TObject2D* shape = InsertEntity(*Drawing, std::move(made));
      const auto before = EntityBytes(*Drawing);
      Run("acTrimExtend");
      ClickAt(300, 499);
      shape->SetSelected(true);
      Type("\r");
      Escape();
      ASSERT_EQ(Drawing->IndexOf(shape), -1);  // replaced by what is kept
      ASSERT_EQ(Drawing->Count(), 1 + c.Kept);
      for (TObject* o : *Drawing)
        for (TObject* p : *static_cast<TObject2D*>(o)->Points()) EXPECT_GE(static_cast<TCoord2D*>(p)->Y, 500 - 1e-6);
      const auto trimmed = DrawingBytes(*Drawing);
      View->acUndo->Execute();
      EXPECT_GE(Drawing->IndexOf(shape), 0);
      EXPECT_EQ(Drawing->Count(), 2);
      shape->SetSelected(false);
      EXPECT_EQ(EntityBytes(*Drawing), before);
      View->acRedo->Execute();
      EXPECT_EQ(Drawing->IndexOf(shape), -1);
      EXPECT_EQ(DrawingBytes(*Drawing), trimmed);
      // Either the pieces (undone) or the shape (redone) are the history's own now.
      if (dropUndone) View->acUndo->Execute();
      Manager().ClearUndo();
      Manager().ClearRedo();
    }
  }
}

}  // namespace
