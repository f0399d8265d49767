// The frame factory and the two-click frame placement commands on a plan.
#include "CommandsFixture.h"

#include "Commands/FrameFactory.h"
#include "Commands/PlaceWallCommands.h"
#include "parser/MorvantaTypes.h"

TEST(FrameFactoryTest, KindNamesFromTheSettingsAndTheLowerSevenBits) {
  ResetFrameNames();
  const struct {
    int Kind;
    const char* Name;
  } cases[] = {{0, "Ex"}, {1, "In"}, {2, "Ts"}, {3, "Sf"}, {4, "Ms"}, {130, "Ts"}, {128 + 4, "Ms"}};
  for (const auto& c : cases) EXPECT_EQ(FrameKindToName(c.Kind), c.Name) << c.Kind;
  for (int bad : {5, 127, -1}) {
    try {
      FrameKindToName(bad);
      ADD_FAILURE() << bad;
    } catch (const EMorvantaException& E) {
      std::string text = E.what();
      if (auto at = text.find("\r\n"); at != std::string::npos) text.replace(at, 2, " ");  // wrapped for display
      EXPECT_EQ(text, "Error: Invalid Kind in FrameFactory.FrameKindToName");
    }
  }
  TUtf8Ini ini(TUtf8Ini::TFromText{"[FrameNames]\nTruss=Tr\nExternal=Outer\n"});
  LoadFrameNames(ini);
  EXPECT_EQ(FrameKindToName(2), "Tr");
  EXPECT_EQ(FrameKindToName(0), "Outer");
  EXPECT_EQ(FrameKindToName(3), "Sf");  // missing key: the default
  TUtf8Ini out(TUtf8Ini::TFromText{""});
  WriteFrameNames(out);
  EXPECT_EQ(out.ReadString("FrameNames", "Internal", ""), "In");
  EXPECT_EQ(out.ReadString("FrameNames", "External", ""), "Outer");
  ResetFrameNames();
}

class PlaceWallTest : public PlanViewTest {
 protected:
  void SetUp() override {
    PlanViewTest::SetUp();
    ResetFrameNames();
    Command = &Register<TPlaceWallCommand>([this] { return External; }, *View);
  }
  bool External = false;
  TPlaceWallCommand* Command = nullptr;
};

TEST_F(PlaceWallTest, ExternalWallsTakeThePlansExternalConfiguration) {
  auto ext = MakeConfig(TFrameOrientation::foOnEdge);
  ext->FName = "Outer machine";
  Plan->SetExtConfiguration(std::move(ext));
  const RSnapResult snap;
  std::unique_ptr<TWallObject> outer = CreateFrame(*Plan, {0, 0}, {1000, 0}, &snap, pkWallExt);
  std::unique_ptr<TWallObject> inner = CreateFrame("Mine", *Plan, {0, 0}, {1000, 0}, &snap, pkWall);
  EXPECT_EQ(outer->Name(), "Ex");
  EXPECT_EQ(inner->Name(), "Mine");
  EXPECT_EQ(outer->GetFrame()->Kind(), pkWallExt);
  EXPECT_DOUBLE_EQ(inner->Width(), 89);  // the section's web
  EXPECT_DOUBLE_EQ(outer->Width(), 41);  // on edge: its flange
  EXPECT_EQ(outer->Owner(), nullptr);  // the caller inserts it
  EXPECT_EQ(Plan->Drawing().Count(), 0);
  EXPECT_THROW(CreateFrame(*Plan, {0, 0}, {1, 0}, &snap, 5), EMorvantaException);
}

// A frame laid along a drawn line has the line as one of its faces; the clicked point decides the
// side as for any stick made from a line (a point right of the line puts the stick on its left).
TEST_F(PlaceWallTest, AFrameFromALineTakesItsSideFromTheClickedPoint) {
  auto ext = MakeConfig(TFrameOrientation::foOnEdge);
  Plan->SetExtConfiguration(std::move(ext));
  const TLine2D line(RPoint2D{100, 200}, RPoint2D{1100, 200});
  const struct {
    double ClickY;
    int Kind;
    const char* Name;
    double Width, Low, High;  // the wall's Y range
  } cases[] = {{260, pkWall, "In", 89, 111, 200},
               {150, pkWall, "In", 89, 200, 289},
               {900, pkWallExt, "Ex", 41, 159, 200},
               {150, pkRoof, "Ts", 89, 200, 289}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ClickY);
    SCOPED_TRACE(c.Name);
    std::unique_ptr<TWallObject> w = CreateFrameFromLine(*Plan, line, TCoord2D(600, c.ClickY), c.Kind);
    EXPECT_EQ(w->Name(), c.Name);
    EXPECT_EQ(w->GetFrame()->Kind(), c.Kind);
    EXPECT_EQ(w->GetFrame()->Entity(), w.get());
    EXPECT_EQ(w->Layer()->GetName(), "WallsTrusses");
    EXPECT_EQ(w->Owner(), nullptr);  // the caller inserts it
    EXPECT_DOUBLE_EQ(w->Width(), c.Width);
    EXPECT_NEAR(w->Length(), 1000, 1e-9);
    double low = 1e9, high = -1e9;
    for (int i = 0; i < 4; ++i) {
      low = std::min(low, w->Point(i)->Y);
      high = std::max(high, w->Point(i)->Y);
      EXPECT_NEAR(std::abs(w->Point(i)->X - 600), 500, 1e-9);
    }
    EXPECT_NEAR(low, c.Low, 1e-9);
    EXPECT_NEAR(high, c.High, 1e-9);
    EXPECT_NEAR(w->Grip(0)->Y, (c.Low + c.High) / 2, 1e-9);  // the centre line is between the faces
  }
  EXPECT_THROW(CreateFrameFromLine(*Plan, line, TCoord2D(0, 0), 5), EMorvantaException);
  EXPECT_EQ(Plan->Drawing().Count(), 0);
}

TEST_F(PlaceWallTest, TwoClicksPlaceAWallWithItsFrameAsOneUndoStep) {
  Type("WALL\r");  // by name, as from the command line
  ASSERT_EQ(View->ActiveCommand(), Command);
  EXPECT_EQ(Prompt(), "Start coordinate: ");
  ClickAt(100, 300);
  EXPECT_EQ(Prompt(), "End coordinate: ");
  MoveTo(400, 300);
  ClickAt(500, 300);
  ASSERT_EQ(Walls().size(), 1u);
  TWallObject* w = Walls()[0];
  ExpectPoint(w->Grip(0)->CoordToPoint(), 100, 300);
  ExpectPoint(w->Grip(1)->CoordToPoint(), 500, 300);
  EXPECT_EQ(w->Name(), "In");
  EXPECT_EQ(w->Layer()->GetName(), "WallsTrusses");
  ASSERT_EQ(Plan->PlanFrames().size(), 1u);
  EXPECT_EQ(Plan->PlanFrames()[0], w->GetFrame());
  EXPECT_EQ(w->GetFrame()->Kind(), pkWall);
  EXPECT_EQ(Undos().UndoCount(), 1);
  EXPECT_EQ(Prompt(), "Start coordinate: ");
  EXPECT_EQ(View->ActiveCommand(), Command);  // ready for the next frame

  Undo();
  EXPECT_TRUE(Walls().empty());
  EXPECT_TRUE(Plan->PlanFrames().empty());
  Redo();
  ASSERT_EQ(Walls().size(), 1u);
  EXPECT_EQ(Plan->PlanFrames().size(), 1u);
}

TEST_F(PlaceWallTest, TheWallsToggleCountsAtTheFirstClick) {
  Start(*Command);
  ClickAt(100, 100);
  External = true;  // changed while the end is dragged: this wall stays internal
  ClickAt(500, 100);
  ClickAt(100, 400);
  External = false;
  ClickAt(500, 400);
  ASSERT_EQ(Walls().size(), 2u);
  EXPECT_EQ(Walls()[0]->GetFrame()->Kind(), pkWall);
  EXPECT_EQ(Walls()[1]->GetFrame()->Kind(), pkWallExt);
  EXPECT_EQ(Walls()[1]->Name(), "Ex");
}

TEST_F(PlaceWallTest, ShiftAtTheSecondClickChainsTheNextFrame) {
  Start(*Command);
  ClickAt(100, 100);
  ClickAt(500, 100, gui::ssShift);
  EXPECT_EQ(Prompt(), "End coordinate: ");
  ClickAt(500, 500);
  ASSERT_EQ(Walls().size(), 2u);
  TWallObject* first = Walls()[0];
  TWallObject* second = Walls()[1];
  ExpectPoint(second->Grip(0)->CoordToPoint(), first->Grip(1)->X, first->Grip(1)->Y, 50);
  ExpectPoint(second->Grip(1)->CoordToPoint(), 500, 500, 50);
  EXPECT_EQ(second->GetFrame()->Kind(), first->GetFrame()->Kind());
  EXPECT_EQ(Undos().UndoCount(), 2);
}

TEST_F(PlaceWallTest, EnterOrEscapeBetweenTheClicksLeavesNoWall) {
  for (const char* how : {"enter", "escape"}) {
    SCOPED_TRACE(how);
    Start(*Command);
    ClickAt(100, 100);
    MoveTo(300, 100);
    ASSERT_EQ(Walls().size(), 1u);  // the wall being dragged
    std::string(how) == "enter" ? Type("\r") : Escape();
    EXPECT_TRUE(Walls().empty());
    EXPECT_TRUE(Plan->PlanFrames().empty());
    EXPECT_EQ(Undos().UndoCount(), 0);
    EXPECT_EQ(View->ActiveCommand(), nullptr);
  }
}

// A wall ending on another: the other is extended to the corner, and undo puts it back with its
// end references.
TEST_F(PlaceWallTest, AutoExtendedNeighbourIsUndoneAndRedoneWithTheNewWall) {
  TWallObject* a = Wall({100, 100}, {500, 100});
  a->SetEnd1DragRef(TDragRef::drLeft);
  a->SetEnd2DragRef(TDragRef::drRight);
  const std::vector<RPoint2D> before = Corners(*a);
  Start(*Command);
  ClickAt(500, 400);
  ClickAt(500, 120);
  ASSERT_EQ(Walls().size(), 2u);
  TWallObject* b = Walls()[1];
  const std::vector<RPoint2D> afterA = Corners(*a), afterB = Corners(*b);
  EXPECT_NEAR(afterA[1].X, 544.5, 1e-6);  // through to the new wall's outer face
  EXPECT_NEAR(afterB[1].Y, 144.5, 1e-6);  // the new wall stops at a's inner face
  EXPECT_EQ(Undos().UndoCount(), 1);

  Undo();
  EXPECT_EQ(Walls(), std::vector<TWallObject*>{a});
  ExpectCorners(*a, before);
  EXPECT_EQ(a->End1DragRef(), TDragRef::drLeft);
  EXPECT_EQ(a->End2DragRef(), TDragRef::drRight);
  Redo();
  ASSERT_EQ(Walls().size(), 2u);
  ExpectCorners(*a, afterA);
  ExpectCorners(*b, afterB);
}

TEST_F(PlaceWallTest, WithAutoExtendOffTheNeighbourStays) {
  TWallObject* a = Wall({100, 100}, {500, 100});
  const std::vector<RPoint2D> before = Corners(*a);
  SetAutoExtendEnabled(false);
  Start(*Command);
  ClickAt(500, 400);
  ClickAt(500, 120);
  ExpectCorners(*a, before);
  auto* step = dynamic_cast<TPlaceWallMemento*>(Undos().UndoTop());
  ASSERT_NE(step, nullptr);
  EXPECT_TRUE(step->FAutoExtendedSticks.empty());
}

TEST_F(PlaceWallTest, TrussMiscAndSubFloorKindsAndKeys) {
  auto& truss = Register<TPlaceTrussCommand>(*View);
  auto& misc = Register<TPlaceMiscCommand>(*View);
  auto& floor = Register<TPlaceSubFloorCommand>(*View);
  const struct {
    TPlaceWallCommandBase* Command;
    const char* Key;
    int Kind;
    const char* Name;
  } cases[] = {{&truss, "TRUSS", pkRoof, "Ts"},
               {&misc, "MISC_FRAME", pkMisc, "Ms"},
               {&floor, "SUBFLOOR_FRAME", pkSubFloor, "Sf"}};
  double y = 100;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Key);
    EXPECT_EQ(c.Command->GetKey(), c.Key);
    EXPECT_EQ(View->Tools().GetItem(c.Key), c.Command);
    Start(*c.Command);
    ClickAt(100, y);
    ClickAt(400, y);
    Type("\r");
    TWallObject* w = Walls().back();
    EXPECT_EQ(w->GetFrame()->Kind(), c.Kind);
    EXPECT_EQ(w->Name(), c.Name);
    y += 150;
  }
}
