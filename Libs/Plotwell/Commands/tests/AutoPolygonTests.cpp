// The automatic polygon command replayed: tracing the region on the picked
// side, placing it by a move, its remembered inclusion flags and its refusal
// when nothing can bound a region.
#include "ViewFixture.h"

#include "Plotwell/Commands/DrawCommands.h"
#include "Plotwell/Polygon.h"

namespace {

class AutoPolygon : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    AddLine(100, 100, 300, 100);
    AddLine(300, 100, 300, 300);
    AddLine(300, 300, 100, 300);
    AddLine(100, 300, 100, 100);
  }
  int Polygons() const {
    int n = 0;
    for (TObject* o : *Drawing) n += dynamic_cast<TPolygon*>(o) != nullptr;
    return n;
  }
};

TEST_F(AutoPolygon, TracesTheRegionInsideTheBoundaryAndPlacesItByAMove) {
  View->ToolAction("acAutoPolygon").Execute();
  Type("\r");
  EXPECT_EQ(Prompt(), "Boundary entity and side: ");
  ClickAt(600, 500);
  EXPECT_NE(History(1).find("No object selected"), std::string::npos) << History(1);
  ClickAt(103, 200);
  EXPECT_EQ(Prompt(), "Polygon location: ");
  EXPECT_EQ(View->Mode, TDrawMode::dmMove);
  ASSERT_EQ(Polygons(), 1);
  Escape();  // while moving: the polygon goes
  EXPECT_EQ(Polygons(), 0);
  EXPECT_EQ(Manager().UndoCount(), 0);

  View->ToolAction("acAutoPolygon").Execute();
  Type("\r");
  ClickAt(103, 200);
  ClickAt(103, 200);                                  // placed where it was traced
  EXPECT_EQ(Prompt(), "Boundary entity and side: ");  // the next boundary, no parameters
  ASSERT_EQ(Polygons(), 1);
  TObject2D* poly = nullptr;
  for (TObject* o : *Drawing)
    if (auto* p = dynamic_cast<TPolygon*>(o)) poly = p;
  EXPECT_EQ(poly->PointCount(), 4);
  EXPECT_NEAR(poly->Area(), 200 * 200, 1e-6);
  Escape();
  ASSERT_EQ(Manager().UndoCount(), 1);
  View->acUndo->Execute();
  EXPECT_EQ(Polygons(), 0);
}

TEST_F(AutoPolygon, FlagsAreRememberedAndNoBoundaryKindMeansNoPolygon) {
  View->ToolAction("acAutoPolygon").Execute();
  Type("P\rT\r");
  EXPECT_TRUE(Ini->ReadBool(ParameterDefaultsSection, "AutoPoly - Polygons Included", false));
  Type("L\rF\r");
  Type("\r");
  ClickAt(103, 200);
  EXPECT_NE(History().find("Cannot create polygon"), std::string::npos) << History();
  EXPECT_EQ(Polygons(), 0);
  Escape();
  View->ToolAction("acAutoPolygon").Execute();
  EXPECT_NE(Prompt().find("Include Polygons"), std::string::npos);
  auto& command = View->Command("AUTO_POLYGON")->AsObject();
  EXPECT_EQ(command.Parameters[2].ParamData, "True");
  EXPECT_EQ(command.Parameters[0].ParamData, "False");
  Escape();
}

}  // namespace
