// The framing drag, move, trim/extend and offset, and the auto-extend switch: stick ends keep
// their side references through every edit, its undo and its redo.
#include "CommandsFixture.h"

#include "Commands/FramingEditCommands.h"
#include "Commands/PlaceWallCommands.h"
#include "config/EnvironmentOptions.h"
#include "framing/PlatesStuds.h"

class DragEditTest : public PlanViewTest {
 protected:
  void SetUp() override {
    PlanViewTest::SetUp();
    UseFramingEditCommands(*View);
  }
  // Shows the frame drawing instead of the plan.
  void ShowFrameDrawing() {
    View->SetEntities(Drawing.get());
    View->Drawer->SetWorld(TBox::Create(0, Height, Width, 0));
  }
  // A stud whose ends follow different sides, selected (grips are offered on selected entities).
  TStud* SidedStud() {
    TStud* s = Stud({100, 300}, {500, 300});
    s->SetEnd1DragRef(TDragRef::drLeft);
    s->SetEnd2DragRef(TDragRef::drRight);
    s->SetSelected(true);
    return s;
  }
  TUndoRedoManager& FrameUndos() const { return *UndoRedoManagerOf(Drawing.get()); }
  int Recorded() const {
    auto* step =
        dynamic_cast<TMultiObjMemento*>(View->Entities() == Drawing.get() ? FrameUndos().UndoTop() : Undos().UndoTop());
    return step ? step->Count() : -1;
  }
  void UndoHere() { UndoRedoManagerOf(View->Entities())->Undo(View->Tools()); }
  void RedoHere() { UndoRedoManagerOf(View->Entities())->Redo(View->Tools()); }
};

TEST_F(DragEditTest, AStudEndDragUndoesBothEndsWithTheirReferences) {
  ShowFrameDrawing();
  TStud* s = SidedStud();
  const std::vector<RPoint2D> before = Corners(*s);
  const RPoint2D end = s->Grip(1)->CoordToPoint();
  ClickAt(end.X, end.Y);  // on the grip: the view starts the drag
  ASSERT_NE(View->ActiveCommand(), nullptr);
  EXPECT_EQ(View->ActiveCommand()->GetKey(), "DRAG");
  ClickAt(600, 420);
  const std::vector<RPoint2D> after = Corners(*s);
  ASSERT_NE(after[1].Y, before[1].Y);
  EXPECT_EQ(Recorded(), 2);  // the dragged end and the other end

  UndoHere();
  ExpectCorners(*s, before, 1e-4);  // each end rebuilt from its side
  EXPECT_EQ(s->End1DragRef(), TDragRef::drLeft);
  EXPECT_EQ(s->End2DragRef(), TDragRef::drRight);
  RedoHere();
  ExpectCorners(*s, after, 1e-4);
}

TEST_F(DragEditTest, OnlyTheLabelGripOrAPlainGripIsRecorded) {
  ShowFrameDrawing();
  TStud* s = SidedStud();
  TLine2D* line =
      static_cast<TLine2D*>(InsertEntity(*Drawing, std::make_unique<TLine2D>(RPoint2D{100, 100}, RPoint2D{300, 100})));
  line->SetLayer(Layers().LayerByName("0"));
  line->SetSelected(true);
  const RPoint2D label = s->Grip(2)->CoordToPoint();
  for (const RPoint2D& grip : {label, RPoint2D{300, 100}}) {
    ClickAt(grip.X, grip.Y);
    ASSERT_NE(View->ActiveCommand(), nullptr);
    ClickAt(grip.X + 30, grip.Y + 40);
    EXPECT_EQ(Recorded(), 1);
  }
  ExpectPoint(line->EndPoint()->CoordToPoint(), 330, 140);
}

TEST_F(DragEditTest, EscapeDuringTheDragPutsEveryGripBackWithoutAnUndoStep) {
  ShowFrameDrawing();
  TStud* s = SidedStud();
  const std::vector<RPoint2D> before = Corners(*s);
  ClickAt(s->Grip(0)->X, s->Grip(0)->Y);
  MoveTo(50, 500);
  Escape();
  ExpectCorners(*s, before);
  EXPECT_EQ(s->End1DragRef(), TDragRef::drLeft);
  EXPECT_EQ(s->End2DragRef(), TDragRef::drRight);
  EXPECT_EQ(FrameUndos().UndoCount(), 0);
  EXPECT_EQ(View->ActiveCommand(), nullptr);
}

// A wall dragged between two others: both are extended to it at the drop, and all three come
// back in one undo step.
TEST_F(DragEditTest, AWallDragExtendingTwoWallsIsOneUndoStep) {
  TWallObject* b = Wall({100, 130}, {100, 500});
  TWallObject* c = Wall({700, 130}, {700, 500});
  TWallObject* a = Wall({100, 100}, {400, 100});
  const std::vector<RPoint2D> a0 = Corners(*a), b0 = Corners(*b), c0 = Corners(*c);
  a->SetSelected(true);
  ClickAt(400, 100);
  ASSERT_NE(View->ActiveCommand(), nullptr);
  ClickAt(700, 100);
  const std::vector<RPoint2D> a1 = Corners(*a), b1 = Corners(*b), c1 = Corners(*c);
  EXPECT_NE(b1[0].Y, b0[0].Y);
  EXPECT_NE(c1[0].Y, c0[0].Y);
  ASSERT_EQ(Undos().UndoCount(), 1);

  Undo();
  ExpectCorners(*a, a0);
  ExpectCorners(*b, b0);
  ExpectCorners(*c, c0);
  Redo();
  ExpectCorners(*a, a1);
  ExpectCorners(*b, b1);
  ExpectCorners(*c, c1);
}

// Moving a stud by its first end onto a point with Ctrl held: that end follows its left side. The
// side goes into End1DragRef, the reference the stick reads for its first end; written into
// End2DragRef it would change how the far end follows and leave the dragged one as it was.
TEST_F(DragEditTest, AMovedStudTakesTheSideChosenWithTheKeysForTheEndItWasDraggedBy) {
  ShowFrameDrawing();
  TStud* s = Stud({100, 300}, {500, 300});
  s->SetSelected(true);
  ClickAt(100, 300, gui::ssShift);
  ASSERT_EQ(View->Mode, TDrawMode::dmMove);
  ClickAt(200, 400, gui::ssCtrl);
  EXPECT_EQ(s->End1DragRef(), TDragRef::drLeft);
  EXPECT_EQ(s->End2DragRef(), TDragRef::drMid);
  EXPECT_NEAR(s->Grip(1)->X - s->Grip(0)->X, 400, 1e-6);  // moved whole
  EXPECT_NE(s->Grip(0)->Y, 300);
}

// Trim/extend lays the grips by the centre line, also when undone and redone, and the ends keep
// their references.
TEST_F(DragEditTest, TrimExtendOfASidedStudUndoesAndRedoesExactly) {
  ShowFrameDrawing();
  static_cast<TLine2D*>(InsertEntity(*Drawing, std::make_unique<TLine2D>(RPoint2D{650, 0}, RPoint2D{650, 600})))
      ->SetLayer(Layers().LayerByName("0"));
  TStud* s = SidedStud();
  const std::vector<RPoint2D> before = Corners(*s);
  Start(static_cast<TCADCommand&>(View->Tools().GetItem("TRIM_EXTEND")->AsObject()));
  ClickAt(651, 550);
  s->SetSelected(true);
  Type("\r");
  const std::vector<RPoint2D> after = Corners(*s);
  EXPECT_NEAR(s->Grip(1)->X, 650, 1e-6);
  UndoHere();
  ExpectCorners(*s, before);
  RedoHere();
  ExpectCorners(*s, after);
  EXPECT_EQ(s->End1DragRef(), TDragRef::drLeft);
  EXPECT_EQ(s->End2DragRef(), TDragRef::drRight);
}

TEST_F(DragEditTest, AnUndoneOffsetPutsTheStudBackOnItsCentreLine) {
  ShowFrameDrawing();
  TStud* s = SidedStud();
  s->SetSelected(false);
  const std::vector<RPoint2D> before = Corners(*s);
  Start(static_cast<TCADCommand&>(View->Tools().GetItem("OFFSET")->AsObject()));
  Type("50\r");
  ClickAt(300, 300 + s->Width() / 2 + 2, gui::ssShift);  // in place, towards +y
  const std::vector<RPoint2D> after = Corners(*s);
  EXPECT_NEAR(after[0].Y - before[0].Y, 50, 1e-6);
  UndoHere();
  ExpectCorners(*s, before);
  EXPECT_EQ(s->End1DragRef(), TDragRef::drMid);
  EXPECT_EQ(s->End2DragRef(), TDragRef::drMid);
  RedoHere();
  ExpectCorners(*s, after);
}

// The switch follows its action, also while a wall is being placed: the drop decides.
TEST_F(DragEditTest, AutoExtendSwitchedDuringAPlacementCountsAtTheDrop) {
  gui::TAction& toggle = TestActions.Add("acAutoExtend");
  toggle.SetAutoCheck(true).SetChecked(true);
  auto command = MakeCommand<TAutoExtendCommand>(toggle, *View);
  View->Tools().Replace(command.Get());
  TWallObject* a = Wall({100, 100}, {500, 100});
  const std::vector<RPoint2D> before = Corners(*a);
  auto& wall = Register<TPlaceWallCommand>(std::function<bool()>(), *View);
  Start(wall);
  ClickAt(500, 400);
  toggle.Execute();
  EXPECT_FALSE(AutoExtendEnabled());
  EXPECT_EQ(View->ActiveCommand(), &wall);  // the placement goes on
  ClickAt(500, 120);
  ExpectCorners(*a, before);
  toggle.Execute();
  EXPECT_TRUE(AutoExtendEnabled());
}
