// "Convert to VRML Object": the entities it takes and refuses, the two typed heights with their
// remembered defaults (also in feet and inches), the layer it moves the entity to, and undo and
// redo, also of a second conversion of the same solid.
#include "CommandsFixture.h"

#include "Commands/VRMLObjectCommand.h"
#include "Plotwell/Circle.h"
#include "Plotwell/Commands/DrawCommands.h"
#include "Plotwell/Line2D.h"
#include "Plotwell/PolyLine.h"
#include "Plotwell/Polygon.h"
#include "Plotwell/Rect2D.h"
#include "Plotwell/Text.h"
#include "utf8ini/Utf8Ini.h"

namespace {

// A class derived from the polygon, as faces and panels are.
class TDerivedPolygon : public TPolygon {
 public:
  using TPolygon::TPolygon;
};

// Runs the conversion command on the plan drawing. Each test starts the command once; a completed
// conversion returns it to picking, so several can follow each other.
class VRMLObjectTest : public PlanViewTest {
 protected:
  void SetUp() override {
    PlanViewTest::SetUp();
    // The layer that converted entities are expected on, made before any test starts the command.
    Layers().AddLayer("VRMLObject", gui::clBlack, gui::TPenStyle::psDash, gui::clYellow, gui::TBrushStyle::bsSolid,
                      false, true);
    Command = &Register<TPlaceVRMLObjectCommand>(*View);
  }
  void TearDown() override {
    // Tests switch these two settings on; they are put back here, before the base fixture is torn
    // down, so that they do not carry over.
    ImperialText().UseImperial = nullptr;
    Layers().UseCurrentLayer = false;
    PlanViewTest::TearDown();
  }
  // A square with corners (100,100) and (300,300).
  template <class P = TPolygon>
  TObject2D* Square() {
    // The first corner goes to the constructor and the other three are added in order round the
    // square. P allows the same shape to be built from a derived class.
    auto pg = std::make_unique<P>("Slab", false, std::make_unique<TCoord2D>(100, 100));
    for (RPoint2D c : {RPoint2D{300, 100}, RPoint2D{300, 300}, RPoint2D{100, 300}})
      pg->AddVertex(std::make_unique<TCoord2D>(c));
    return InsertEntity(Plan->Drawing(), std::move(pg));
  }
  // Picks at (200,100), on the square's lower side, and answers both questions.
  void Convert(const char* Elevation, const char* Extrusion) {
    // Needs the command to be waiting for a pick. The second Enter completes the conversion and
    // brings it back to that state, so calls can be repeated without a new Start.
    ClickAt(200, 100);
    Type(std::string(Elevation) + "\r");
    Type(std::string(Extrusion) + "\r");
  }
  std::string Setting(const char* Key) const { return Ini->ReadString(ParameterDefaultsSection, Key, "<none>"); }
  TPlaceVRMLObjectCommand* Command = nullptr;
};

}  // namespace

TEST_F(VRMLObjectTest, EnterAtBothQuestionsGivesTheDefaultsAndOneUndoStep) {
  TObject2D* sq = Square();
  const std::string layer = sq->LayerName();
  Start(*Command);
  EXPECT_EQ(Prompt(), "Select VRML object to transform: ");
  ClickAt(200, 100);
  EXPECT_EQ(History(), "Select VRML object to transform: Object selected");
  EXPECT_EQ(Prompt(), "Elevation height <100>: ");
  Type("\r");
  // The accepted default is stored as soon as its question is answered, while the extrusion is
  // still open.
  EXPECT_EQ(Setting("VRML Elevation"), "100");
  EXPECT_EQ(Prompt(), "Extrusion distance towards you <2000>: ");
  Type("\r");
  EXPECT_EQ(Setting("VRML Extrusion"), "2000");
  EXPECT_TRUE(sq->AsVRMLObject());
  EXPECT_TRUE(sq->AsPolygon());
  EXPECT_TRUE(sq->IncludeInside());
  EXPECT_EQ(sq->VRMLElevation(), 100);
  EXPECT_EQ(sq->VRMLExtrusion(), 2000);
  EXPECT_EQ(sq->LayerName(), "VRMLObject");
  // The command waits for the next entity.
  EXPECT_EQ(Command->State(), TVRMLStates::vsGetObject);
  EXPECT_EQ(Prompt(), "Select VRML object to transform: ");
  ASSERT_EQ(Undos().UndoCount(), 1);
  // The command is still active here. One step has to take back the flags and the layer together.
  Undo();
  EXPECT_FALSE(sq->AsVRMLObject());
  EXPECT_FALSE(sq->AsPolygon());
  EXPECT_FALSE(sq->IncludeInside());
  EXPECT_EQ(sq->LayerName(), layer);
  Redo();
  EXPECT_TRUE(sq->AsVRMLObject());
  EXPECT_EQ(sq->VRMLExtrusion(), 2000);
  EXPECT_EQ(sq->LayerName(), "VRMLObject");
}

TEST_F(VRMLObjectTest, OnlyPolygonsRectanglesAndCirclesAreTaken) {
  InsertEntity(Plan->Drawing(), std::make_unique<TLine2D>(RPoint2D{400, 100}, RPoint2D{500, 100}));
  auto poly = std::make_unique<TPolyLine>(false);
  poly->AddLine(std::make_unique<TLine2D>(RPoint2D{400, 200}, RPoint2D{500, 200}));
  InsertEntity(Plan->Drawing(), std::move(poly));
  InsertEntity(Plan->Drawing(), std::make_unique<TText>(std::make_unique<TCoord2D>(400, 300), "Note", 20, 0));
  InsertEntity(Plan->Drawing(), std::make_unique<TRect2D>(RPoint2D{600, 100}, RPoint2D{700, 200}));
  InsertEntity(Plan->Drawing(), std::make_unique<TCircle>(RPoint2D{650, 400}, 50));
  Square<TDerivedPolygon>();
  Start(*Command);
  // The order matters: a refused or empty pick leaves the command asking for an entity, but an
  // accepted one moves on to the heights. The rectangle is therefore last.
  const struct {
    double X, Y;
    const char* Answer;
  } cases[] = {
      {450, 100, "Invalid object selection"},                                 // line
      {450, 200, "Invalid object selection"},                                 // polyline
      {402, 302, "Invalid object selection"},                                 // text
      {200, 100, "Invalid object selection"},                                 // derived polygon
      {50, 500, "No object selected"},        {650, 100, "Object selected"},  // rectangle
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Answer + std::string(" at ") + std::to_string(c.X));
    ClickAt(c.X, c.Y);
    EXPECT_EQ(History(), std::string("Select VRML object to transform: ") + c.Answer);
  }
  // Answers both height questions for the rectangle, so that the next click is a pick again.
  Type("\r\r");
  // The centre is (650,400) and the radius 50, so this point lies on the rim.
  ClickAt(700, 400);  // the circle
  EXPECT_EQ(History(), "Select VRML object to transform: Object selected");
}

TEST_F(VRMLObjectTest, TypedHeightsInvalidInputAndRememberedDefaults) {
  TObject2D* sq = Square();
  Start(*Command);
  ClickAt(200, 100);
  Type("abc\r");
  // Bad input keeps the question open with its default unchanged, so the 250 typed next still
  // answers the elevation.
  EXPECT_EQ(History(), "Elevation: \"abc\" is not valid input");
  EXPECT_EQ(Prompt(), "Elevation height <100>: ");
  Type("250\r");
  Type("x1\r");
  EXPECT_EQ(History(), "Extrusion: \"x1\" is not valid input");
  EXPECT_EQ(Prompt(), "Extrusion distance towards you <2000>: ");
  Type("1500.5\r");
  EXPECT_EQ(sq->VRMLElevation(), 250);
  EXPECT_EQ(sq->VRMLExtrusion(), 1500.5);
  EXPECT_EQ(Setting("VRML Extrusion"), "1500.5");
  // The next pick offers the values just given.
  ClickAt(200, 100);
  // The defaults have moved from 100 and 2000 to the last answers, 250 here and 1500.5 below.
  EXPECT_EQ(Prompt(), "Elevation height <250>: ");
  Type("\r");
  EXPECT_EQ(Prompt(), "Extrusion distance towards you <1500.5>: ");
}

TEST_F(VRMLObjectTest, UndoingASecondConversionLeavesTheFirst) {
  TObject2D* sq = Square();
  Start(*Command);
  Convert("100", "2000");
  // The solid is already converted, so this step has to remember the earlier heights, 100 and
  // 2000, and not just that the flags were set.
  Convert("50", "300");
  ASSERT_EQ(Undos().UndoCount(), 2);
  // Only the heights go back, from 50 and 300. The entity was already converted and on this layer
  // before the second step, so both stay.
  Undo();
  EXPECT_TRUE(sq->AsVRMLObject());
  EXPECT_EQ(sq->VRMLElevation(), 100);
  EXPECT_EQ(sq->VRMLExtrusion(), 2000);
  EXPECT_EQ(sq->LayerName(), "VRMLObject");
  Redo();
  EXPECT_EQ(sq->VRMLElevation(), 50);
  EXPECT_EQ(sq->VRMLExtrusion(), 300);
}

TEST_F(VRMLObjectTest, CurrentLayerModeImperialDefaultAndDeletedEntity) {
  // With this set the conversion leaves the entity on its own layer, as checked below.
  Layers().UseCurrentLayer = true;
  TObject2D* sq = Square();
  const std::string layer = sq->LayerName();
  // Set before the command starts, so that its prompts and typed answers use feet and inches.
  ImperialText().UseImperial = [] { return true; };
  Start(*Command);
  ClickAt(200, 100);
  EXPECT_EQ(Prompt(), "Elevation height <0\">: ");
  Type("1'\r");
  // One foot is 12 x 25.4 = 304.8 millimetres; the setting is kept in millimetres even when the
  // answer was typed in feet.
  EXPECT_EQ(Setting("VRML Elevation"), "304.8");
  Type("\r");
  EXPECT_NEAR(sq->VRMLElevation(), 304.8, 1e-9);
  EXPECT_EQ(sq->LayerName(), layer);
  // An entity taken out between the pick and the last answer: reported, no undo step.
  ClickAt(200, 100);
  // Answers the elevation only. The entity is then removed while the extrusion question is open,
  // so the last Enter finds the picked entity gone from the drawing.
  Type("\r");
  auto removed = Plan->Drawing().Remove(sq);
  Type("\r");
  EXPECT_EQ(History(), "Object has been deleted in process, restarting...");
  // The one step is from the completed conversion above.
  EXPECT_EQ(Undos().UndoCount(), 1);
  EXPECT_EQ(Command->State(), TVRMLStates::vsGetObject);
}
