// Adding a vertex at an intermediate grip and removing the dragged vertex
// with the Delete key, replayed with the mouse, with their undo steps.
#include "ViewFixture.h"

#include "Plotwell/Commands/GripCommands.h"
#include "Plotwell/PolyLine.h"

namespace {

class Grips : public ViewTest {
 protected:
  // A poly line through (100, 100), (200, 100), (300, 100), (300, 300).
  TPolyLine* AddPolyLine() {
    auto poly = std::make_unique<TPolyLine>(true);
    poly->AddLine(std::make_unique<TLine2D>(RPoint2D{100, 100}, RPoint2D{200, 100}));
    poly->AddLine(std::make_unique<TLine2D>(RPoint2D{200, 100}, RPoint2D{300, 100}));
    poly->AddLine(std::make_unique<TLine2D>(RPoint2D{300, 100}, RPoint2D{300, 300}));
    poly->SetLayer(Layers().LayerByName("0"));
    poly->CalculateParameters();
    auto* p = static_cast<TPolyLine*>(InsertEntity(*Drawing, std::move(poly)));
    p->SetSelected(true);
    return p;
  }
};

TEST_F(Grips, AnIntermediateGripBecomesAVertexWhereTheNextClickIs) {
  TPolyLine* poly = AddPolyLine();
  ASSERT_EQ(poly->PointCount(), 4);
  ClickAt(300, 200);  // between vertices 2 and 3
  EXPECT_EQ(View->ActiveCommand(), View->Command("ADD_GRIP"));
  MoveTo(450, 250);
  ClickAt(450, 250);
  EXPECT_EQ(View->ActiveCommand(), nullptr);
  ASSERT_EQ(poly->PointCount(), 5);
  ExpectPoint(poly->Point(3)->CoordToPoint(), 450, 250);
  ASSERT_EQ(Manager().UndoCount(), 1);
  View->acUndo->Execute();
  EXPECT_EQ(poly->PointCount(), 4);
  ExpectPoint(poly->Point(3)->CoordToPoint(), 300, 300);
  View->acRedo->Execute();
  ASSERT_EQ(poly->PointCount(), 5);
  ExpectPoint(poly->Grip(3)->CoordToPoint(), 450, 250);

  // A cancelled addition leaves the entity as it was and no step.
  View->acUndo->Execute();
  ClickAt(300, 200);
  Escape();
  EXPECT_EQ(poly->PointCount(), 4);
  EXPECT_EQ(Manager().UndoCount(), 0);
}

TEST_F(Grips, DeleteWhileDraggingAVertexRemovesItAfterUndoingTheDrag) {
  TPolyLine* poly = AddPolyLine();
  ClickAt(200, 100);  // vertex 1
  EXPECT_EQ(View->Mode, TDrawMode::dmDrag);
  MoveTo(250, 400);
  View->ToolAction("acDelete").Execute();
  EXPECT_EQ(View->ActiveCommand(), nullptr);
  EXPECT_EQ(View->Mode, TDrawMode::dmPick);
  ASSERT_EQ(poly->PointCount(), 3);
  ExpectPoint(poly->Point(1)->CoordToPoint(), 300, 100);
  ASSERT_EQ(Manager().UndoCount(), 1);
  View->acUndo->Execute();
  ASSERT_EQ(poly->PointCount(), 4);
  ExpectPoint(poly->Point(1)->CoordToPoint(), 200, 100);  // where it was before the drag
  View->acRedo->Execute();
  EXPECT_EQ(poly->PointCount(), 3);

  // Three grips: the Delete key only cancels the drag.
  poly->SetSelected(true);
  ClickAt(300, 100);
  MoveTo(350, 400);
  View->ToolAction("acDelete").Execute();
  EXPECT_EQ(poly->PointCount(), 3);
  EXPECT_EQ(View->Mode, TDrawMode::dmPick);
  ExpectPoint(poly->Point(1)->CoordToPoint(), 300, 100);
  EXPECT_EQ(Manager().UndoCount(), 1);
}

}  // namespace
