// Cut, copy and paste of walls with their frames through the clipboard format "Plan".
#include "CommandsFixture.h"

#include "Commands/PlanClipboardCommands.h"
#include "gui/Clipboard.h"

class PlanClipboardTest : public PlanViewTest {
 protected:
  void SetUp() override {
    PlanViewTest::SetUp();
    RegisterWallTypes();
    RegisterFrameTypes();
    UsePlanClipboardCommands(*View);
    gui::Clipboard().SetAsText("nothing of ours");
  }
  // The main window keeps Paste enabled while the clipboard holds anything.
  void Run(const char* Action) { View->ToolAction(Action).SetEnabled(true).Execute(); }
  TWallObject* Named(const std::string& Name) const {
    for (TWallObject* w : Walls())
      if (w->Name() == Name) return w;
    return nullptr;
  }
  // A wall whose frame holds a line and a quantity of 3.
  TWallObject* FramedWall(const RPoint2D& S, const RPoint2D& E, const char* Name) {
    TWallObject* w = Wall(S, E, Name);
    w->GetFrame()->Quantity = 3;
    InsertEntity(w->GetFrame()->Drawing(), std::make_unique<TLine2D>(100, 0, 100, 50));
    return w;
  }
};

TEST_F(PlanClipboardTest, CutAndPasteOfAWallRestoresWallAndFrame) {
  TWallObject* w = FramedWall({100, 100}, {500, 100}, "EW");
  Wall({100, 400}, {500, 400}, "IW");
  w->SetSelected(true);
  Run("acCut");
  EXPECT_NE(History().find("1 object cut"), std::string::npos) << History();
  ASSERT_EQ(Walls().size(), 1u);
  EXPECT_EQ(Plan->PlanFrames().size(), 1u);
  EXPECT_TRUE(gui::Clipboard().HasFormat(PlanClipboardFormat()));
  EXPECT_EQ(View->ActiveCommand(), nullptr);

  Run("acPaste");
  EXPECT_NE(History().find("1 object pasted"), std::string::npos) << History();
  ASSERT_EQ(Walls().size(), 2u);
  TWallObject* pasted = Named("EW");
  ASSERT_TRUE(pasted && pasted->GetFrame());
  EXPECT_EQ(pasted->GetFrame()->Quantity, 3);
  EXPECT_EQ(pasted->GetFrame()->Drawing().Count(), 1);
  EXPECT_EQ(pasted->GetFrame()->Owner(), Plan.get());
  EXPECT_EQ(Plan->PlanFrames().size(), 2u);
  ExpectCorners(*pasted, Corners(*w));
  ASSERT_EQ(Undos().UndoCount(), 2);

  Undo();  // the paste
  EXPECT_EQ(Walls().size(), 1u);
  EXPECT_EQ(Plan->PlanFrames().size(), 1u);
  Undo();  // the cut
  ASSERT_EQ(Walls().size(), 2u);
  EXPECT_EQ(w->GetFrame()->Owner(), Plan.get());
  EXPECT_EQ(Plan->PlanFrames().size(), 2u);
}

// A selected wall on a locked layer stays: it must not reach the clipboard, or paste would make a
// second copy of it.
TEST_F(PlanClipboardTest, CutPutsOnlyTheRemovedEntitiesOnTheClipboard) {
  TWallObject* kept = Wall({100, 100}, {500, 100}, "Kept");
  TWallObject* gone = Wall({100, 400}, {500, 400}, "Gone");
  TLayer* locked = Layers().AddLayer("Locked", gui::clBlack, gui::TPenStyle::psSolid, gui::clWhite,
                                     gui::TBrushStyle::bsClear, false, true);
  kept->SetLayer(locked);
  kept->SetSelected(true);
  gone->SetSelected(true);
  locked->SetLocked(true);  // after selecting: the selection stays
  ASSERT_TRUE(kept->Selected());
  Run("acCut");
  EXPECT_EQ(Walls(), std::vector<TWallObject*>{kept});
  Run("acPaste");
  ASSERT_EQ(Walls().size(), 2u);
  EXPECT_NE(Named("Gone"), nullptr);
  EXPECT_NE(History().find("1 object pasted"), std::string::npos) << History();
}

TEST_F(PlanClipboardTest, AnotherFormatPastesNothingAndCopyOfNothingLeavesTheClipboard) {
  Wall({100, 100}, {500, 100});
  Run("acPaste");
  EXPECT_NE(History().find("0 objects pasted"), std::string::npos) << History();
  EXPECT_EQ(Undos().UndoCount(), 0);
  EXPECT_EQ(Walls().size(), 1u);

  const std::string before = History();
  Run("acCopy");  // nothing selected
  EXPECT_EQ(History(), before);
  EXPECT_EQ(gui::Clipboard().AsText(), "nothing of ours");
  EXPECT_FALSE(gui::Clipboard().HasFormat(PlanClipboardFormat()));
}

TEST_F(PlanClipboardTest, CopiedWallsPasteAsNewWallsInOneUndoStep) {
  TWallObject* a = FramedWall({100, 100}, {500, 100}, "A");
  TWallObject* b = Wall({100, 400}, {500, 400}, "B");
  a->SetSelected(true);
  b->SetSelected(true);
  Run("acCopy");
  EXPECT_NE(History().find("2 objects copied"), std::string::npos) << History();
  EXPECT_EQ(Undos().UndoCount(), 0);
  Run("acPaste");
  ASSERT_EQ(Walls().size(), 4u);
  EXPECT_EQ(Plan->PlanFrames().size(), 4u);
  EXPECT_FALSE(a->Selected());
  ASSERT_EQ(Undos().UndoCount(), 1);
  Undo();
  EXPECT_EQ(Walls().size(), 2u);
}

TEST_F(PlanClipboardTest, DamagedClipboardDataPastesNothing) {
  std::vector<std::uint8_t> junk{0x50, 0x13, 0xFF, 0x00, 0x01};
  gui::Clipboard().SetBytes(PlanClipboardFormat(), junk);
  Run("acPaste");
  EXPECT_TRUE(Walls().empty());
  EXPECT_EQ(Undos().UndoCount(), 0);
  EXPECT_NE(History().find("0 objects pasted"), std::string::npos) << History();
}
