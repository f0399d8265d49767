// The placing commands replayed from input: what each run leaves in the
// drawing, its prompts, the parameter defaults it stores, and undo then redo
// giving back the drawing byte for byte.
#include "ViewFixture.h"

#include "Plotwell/Circle.h"
#include "Plotwell/Commands/DrawCommands.h"
#include "Plotwell/PolyLine.h"
#include "Plotwell/Polygon.h"
#include "Plotwell/Rect2D.h"
#include "Plotwell/Text.h"
#include "system/ByteStream.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// The tests start a command with Run, feed it clicks and keys, then hand the result to
// ExpectUndoRedoRestores, which needs a drawing that was empty before the counted steps.
class DrawCommands : public ViewTest {
 protected:
  // Starts the command through its own action, looked up by key, so commands without a typed name
  // could be run the same way.
  void Run(std::string_view Key) { View->Command(Key)->AsObject().GetAction()->Execute(); }
  template <class T>
  int CountOf() const {
    int n = 0;
    for (TObject* o : *Drawing) n += dynamic_cast<T*>(o) != nullptr;
    return n;
  }
  // Undoes every step, checks the drawing is empty, redoes them all and
  // checks the drawing is back byte for byte.
  void ExpectUndoRedoRestores(int Steps) {
    // Steps must be the whole undo history, since the drawing has to be empty once they are
    // undone. On success all steps are redone at the end, so a test can go on from the same
    // drawing and undo count. A failed ASSERT leaves this helper but not the calling test.
    const auto before = DrawingBytes(*Drawing);
    ASSERT_EQ(Manager().UndoCount(), Steps);
    for (int i = 0; i < Steps; ++i) View->acUndo->Execute();
    EXPECT_EQ(Drawing->Count(), 0);
    for (int i = 0; i < Steps; ++i) View->acRedo->Execute();
    EXPECT_EQ(DrawingBytes(*Drawing), before);
  }
  std::string Setting(std::string_view Key) const { return Ini->ReadString(ParameterDefaultsSection, Key, "<none>"); }
};

TEST_F(DrawCommands, TheViewRegistersTheCommandTableUnderItsKeysAndTypedNames) {
  struct {
    const char* Key;
    const char* Typed;  // long and short name, or nothing when not typeable
    const char* Short;
  } rows[] = {{"LINE", "LINE", "L"},
              {"POLYLINE", "POLY_LINE", "PL"},
              {"RECT", "RECTANGLE", "REC"},
              {"TEXT", "TEXT", "TX"},
              {"TRIM_EXTEND", "TRIM/EXTEND", "TE"},
              {"MIRROR", "MIRROR", "MI"},
              {"OFFSET", "OFFSET", "O"},
              {"MEASURE_DISTANCE", "MEASURE_DISTANCE", "D"},
              {"MEASURE_ANGLE", "MEASURE_ANGLE", "MA"},
              {"DIMENSION", "DIMENSION", "DI"},
              {"AUTO_POLYGON", "AUTO_POLYGON", "AP"},
              {"POLYGON", "POLYGON", "PO"},
              {"CIRCLE", "CIRCLE", "C"},
              {"ARRAY", "ARRAY", "A"},
              {"LAYER_CLEAR", "LAYER_CLEAR", "LC"},
              {"DRAG", nullptr, nullptr},
              {"MOVE", nullptr, nullptr},
              {"CUT", nullptr, nullptr},
              {"COPY", nullptr, nullptr},
              {"PASTE", nullptr, nullptr},
              {"EDIT_TEXT", nullptr, nullptr},
              {"FENCE", nullptr, nullptr},
              {"ADD_GRIP", nullptr, nullptr},
              {"DELETE_GRIP", nullptr, nullptr}};
  // The key and both typed names must lead to the same command object, hence the pointer
  // comparisons. Rows without a typed name are checked for not being usable from the command line
  // and then skipped.
  for (const auto& r : rows) {
    ICADCommand* c = View->Command(r.Key);
    ASSERT_NE(c, nullptr) << r.Key;
    EXPECT_FALSE(c->GetExecuteAnyTime()) << r.Key;
    EXPECT_EQ(c->GetUsableFromCommandLine(), r.Typed != nullptr) << r.Key;
    if (!r.Typed) continue;
    EXPECT_EQ(View->Tools().ValidCommand(r.Typed), c) << r.Typed;
    EXPECT_EQ(View->Tools().ValidCommand(r.Short), c) << r.Short;
  }
  // The erase command and the Delete key share their key; typing reaches the erase command.
  ICADCommand* erase = View->Tools().ValidCommand("E");
  ASSERT_NE(erase, nullptr);
  EXPECT_EQ(erase->GetKey(), "ERASE");
  Type("PL\r");
  EXPECT_EQ(View->ActiveCommand(), View->Command("POLYLINE"));
  Escape();
}

TEST_F(DrawCommands, LinesChainUntilEnterAndUndoOneByOne) {
  Run("LINE");
  EXPECT_EQ(Prompt(), "Start coordinate: ");
  ClickAt(100, 100);
  EXPECT_EQ(Prompt(), "End coordinate: ");
  ClickAt(300, 100);
  // The next line already follows the cursor from the second point.
  MoveTo(300, 250);
  // The line still being drawn is already an entity of the drawing, so the count is one finished
  // line plus the one following the cursor.
  ASSERT_EQ(Drawing->Count(), 2);
  auto* chained = static_cast<TLine2D*>(Drawing->Entity(1));
  ExpectPoint(chained->StartPoint()->CoordToPoint(), 300, 100);
  // This click finishes the second line and starts a third, which Enter then has to take out
  // again.
  ClickAt(300, 250);
  Type("\r");
  EXPECT_EQ(View->ActiveCommand(), nullptr);
  ASSERT_EQ(Drawing->Count(), 2);  // the unfinished third line is gone
  EXPECT_EQ(Drawing->Entity(0)->LayerName(), "Manual");
  ExpectUndoRedoRestores(2);
  View->acUndo->Execute();
  EXPECT_EQ(Drawing->Count(), 1);  // newest first
  // The remaining line ends at 300, 100, so it is the first one and undo took the second.
  ExpectPoint(static_cast<TLine2D*>(Drawing->Entity(0))->EndPoint()->CoordToPoint(), 300, 100);
}

TEST_F(DrawCommands, PolyLineGathersItsSegmentsIntoOneEntityAndOneStep) {
  Run("POLYLINE");
  ClickAt(100, 100);
  ClickAt(200, 100);
  EXPECT_EQ(Prompt(), "End coordinate <Done>: ");
  ClickAt(200, 300);
  Type("\r");
  ASSERT_EQ(Drawing->Count(), 1);
  auto* poly = dynamic_cast<TPolyLine*>(Drawing->Entity(0));
  ASSERT_NE(poly, nullptr);
  // Three clicks make two segments that share the middle point, hence three points and not four.
  EXPECT_EQ(poly->PointCount(), 3);
  ExpectPoint(poly->Point(2)->CoordToPoint(), 200, 300);
  ExpectUndoRedoRestores(1);

  // A run without a finished segment leaves nothing and no step.
  Run("POLYLINE");
  ClickAt(400, 400);
  Type("\r");
  EXPECT_EQ(Drawing->Count(), 1);
  // The one step is the earlier polyline, put back by the redo in ExpectUndoRedoRestores.
  EXPECT_EQ(Manager().UndoCount(), 1);
}

TEST_F(DrawCommands, RectangleChainsOnlyWithShift) {
  Run("RECT");
  ClickAt(100, 100);
  ClickAt(300, 200);
  // Without Shift the second corner ends the rectangle, so a mouse move must not bring up a new
  // one.
  MoveTo(500, 500);
  EXPECT_EQ(View->DragObject, nullptr);
  ClickAt(400, 400);
  ClickAt(500, 500, gui::ssShift);
  EXPECT_NE(View->DragObject, nullptr);  // Shift: the next one starts at the corner
  // Escape drops the chained rectangle that was just started, which leaves the two finished ones.
  Escape();
  ASSERT_EQ(CountOf<TRect2D>(), 2);
  auto* r = static_cast<TRect2D*>(Drawing->Entity(0));
  EXPECT_NEAR(r->Width(), 200, 1e-9);
  EXPECT_NEAR(r->Height(), 100, 1e-9);
  ExpectUndoRedoRestores(2);
}

TEST_F(DrawCommands, CircleRadiusIsPickedOrTheStoredDefault) {
  Run("CIRCLE");
  EXPECT_EQ(Prompt(), "Centre coordinate: ");
  ClickAt(200, 200);
  EXPECT_EQ(Prompt(), "Radius <200>: ");
  Type("\r");  // never set: 200
  ClickAt(500, 300);
  // The point is 30 across and 40 down from the centre, so the radius is the square root of 900 +
  // 1600, which is 50.
  ClickAt(530, 340);  // radius 50, stored at once
  EXPECT_EQ(Setting("Circle Radius"), "50");
  ClickAt(100, 400);
  EXPECT_EQ(Prompt(), "Radius <50>: ");
  Type("\r");
  Escape();
  ASSERT_EQ(CountOf<TCircle>(), 3);
  // Finds a circle by its centre, so the checks do not depend on the order of entities. Exact
  // comparison works because the centres are clicked at whole coordinates. With no match it
  // returns -1, which fails each radius check.
  auto radiusAt = [this](double X, double Y) {
    for (TObject* o : *Drawing)
      if (auto* c = dynamic_cast<TCircle*>(o); c && c->Centre().X == X && c->Centre().Y == Y) return c->Radius();
    return -1.0;
  };
  EXPECT_NEAR(radiusAt(200, 200), 200, 1e-9);
  EXPECT_NEAR(radiusAt(500, 300), 50, 1e-9);
  EXPECT_NEAR(radiusAt(100, 400), 50, 1e-9);
  ExpectUndoRedoRestores(3);
}

TEST_F(DrawCommands, AParameterDefaultReachesTheSettingsFileAsSoonAsItIsSet) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() /
                       ("cmds_defaults_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  fs::create_directories(dir);
  const fs::path file = dir / "view.ini";
  // The fixture's settings are replaced by ones backed by a real file before the command runs, so
  // that the stored value can be looked for on disk.
  Ini = std::make_unique<TUtf8Ini>(file.string());
  Run("CIRCLE");
  ClickAt(300, 300);
  ClickAt(300, 375);  // radius 75, the command still running
  // The file is read through a separate stream while the command and the settings object are both
  // alive, so a value held back until either one ends would not be found.
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("[Command Parameter Defaults]"), std::string::npos);
  EXPECT_NE(text.str().find("Circle Radius=75"), std::string::npos) << text.str();
  Escape();
  // The stream is closed first because Windows does not remove a file that is still open.
  in.close();
  fs::remove_all(dir);
}

TEST_F(DrawCommands, TextParametersAreNormalisedAndStored) {
  Run("TEXT");
  struct {
    const char* Typed;
    const char* Stored;
  } angles[] = {{"450", "90"}, {"-30", "-30"}, {"-450", "-90"}, {"2.5", "2"}, {"3.5", "4"}};
  // Whole turns are dropped and the sign is kept: 450 - 360 = 90 and -450 + 360 = -90. Halves go
  // to the even neighbour, so 2.5 becomes 2 and 3.5 becomes 4. The order of the rows matters, as
  // the last angle, 4, is the one the placed texts are checked for.
  for (const auto& a : angles) {
    Type("A\r");
    Type(std::string(a.Typed) + "\r");
    EXPECT_EQ(Setting("Text - Angle"), a.Stored) << a.Typed;
  }
  Type("S\r");
  Type("abc\r");  // not a number: kept asking
  EXPECT_NE(History().find("abc"), std::string::npos);
  // The size question is still open after the refused input, so the number is typed without
  // another S.
  Type("350\r");
  EXPECT_EQ(Setting("Text - Size"), "350");
  // An unknown letter must neither end the command nor leave the parameter prompt; the Enter after
  // it moves on to the location.
  Type("Q\r");  // not a parameter
  Type("\r");
  EXPECT_EQ(Prompt(), "Location: ");
  ClickAt(100, 100);
  EXPECT_EQ(Prompt(), "Enter text <Morvanta>: ");
  // The space belongs to the text here and must not end the input.
  Type("two words\r");
  EXPECT_EQ(Setting("Text - String"), "two words");
  ClickAt(100, 300);
  Type("\r");  // Enter places the last text again
  Escape();
  ASSERT_EQ(CountOf<TText>(), 2);
  for (int i = 0; i < 2; ++i) {
    auto* t = static_cast<TText*>(Drawing->Entity(i));
    EXPECT_EQ(t->Text(), "two words");
    EXPECT_NEAR(t->Size(), 350, 1e-9);
    // The angle is stored in the settings in degrees, but the entity holds radians: 4 degrees is
    // about 0.0698.
    EXPECT_NEAR(t->Angle(), 4 * M_PI / 180, 1e-9);
    EXPECT_EQ(t->LayerName(), "Text");
  }
  ExpectUndoRedoRestores(2);
}

TEST_F(DrawCommands, PolygonClosesOnItsFirstVertexOrByEnter) {
  Run("POLYGON");
  EXPECT_EQ(Prompt(), "Vertex location: ");
  ClickAt(100, 100);
  ClickAt(300, 100);
  ClickAt(300, 300);
  ClickAt(100, 300);
  EXPECT_EQ(Prompt(), "Vertex location <Close Polygon>: ");
  // The click is one unit off the first vertex in both directions, so closing works within a small
  // distance and not just on the exact point. The vertex count of 4 shows that the click added
  // none.
  ClickAt(101, 101);  // on the first vertex: closes without a new vertex
  ASSERT_EQ(CountOf<TPolygon>(), 1);
  EXPECT_EQ(Drawing->Entity(0)->PointCount(), 4);
  EXPECT_EQ(Drawing->Entity(0)->GripCount(), 4);
  EXPECT_EQ(Prompt(), "Vertex location: ");

  ClickAt(500, 100);
  ClickAt(700, 100);
  ClickAt(600, 300);
  Type("\r");  // closes the triangle
  ASSERT_EQ(CountOf<TPolygon>(), 2);
  EXPECT_EQ(Drawing->Entity(1)->PointCount(), 3);
  ClickAt(500, 500);
  ClickAt(600, 500);
  Type("\r");  // two points: no close prompt, Enter cancels
  EXPECT_EQ(View->ActiveCommand(), nullptr);
  EXPECT_EQ(CountOf<TPolygon>(), 2);
  // Two steps for two polygons: each is one step however many vertices it has, and the cancelled
  // third left none.
  ExpectUndoRedoRestores(2);
}

}  // namespace
