// The fence selection and text editing the view runs on its own, replayed
// with the mouse: which entities a fence selects or deselects by its
// direction and Shift, and the undo step of a text edit.
#include "ViewFixture.h"

#include "Plotwell/Commands/EditTextCommand.h"
#include "Plotwell/Text.h"

namespace {

class FenceAndText : public ViewTest {};

TEST_F(FenceAndText, TheFenceDirectionDecidesWhetherTouchingIsEnough) {
  TLine2D* half = AddLine(100, 100, 400, 100);  // the fence covers its left half
  TLine2D* inside = AddLine(120, 150, 200, 150);
  // Left to right: only what lies wholly inside.
  ClickAt(50, 50);
  EXPECT_EQ(View->Mode, TDrawMode::dmFence);
  MoveTo(250, 200);
  ClickAt(250, 200);
  EXPECT_EQ(View->Mode, TDrawMode::dmPick);
  EXPECT_FALSE(half->Selected());
  EXPECT_TRUE(inside->Selected());
  // Right to left: touching is enough.
  Drawing->DeSelect();
  ClickAt(250, 200);
  MoveTo(50, 50);
  ClickAt(50, 50);
  EXPECT_TRUE(half->Selected());
  EXPECT_TRUE(inside->Selected());
  // Shift at the closing click deselects what the fence covers only.
  TLine2D* other = AddLine(500, 500, 600, 500);
  other->SetSelected(true);
  ClickAt(50, 50);
  MoveTo(250, 200);
  ClickAt(250, 200, gui::ssShift);
  EXPECT_FALSE(inside->Selected());
  EXPECT_TRUE(half->Selected());
  EXPECT_TRUE(other->Selected());
}

TEST_F(FenceAndText, HiddenLayersAreNeverFenced) {
  TLine2D* line = AddLine(100, 100, 200, 100);
  Layers()
      .AddLayer("Hidden", gui::clBlack, gui::TPenStyle::psSolid, gui::clWhite, gui::TBrushStyle::bsClear, false, true)
      ->SetVisible(false);
  line->SetLayer(Layers().LayerByName("Hidden"));
  ClickAt(50, 50);
  MoveTo(300, 300);
  ClickAt(300, 300);
  EXPECT_FALSE(line->Selected());
  // Escape while fencing leaves the selection as it was.
  ClickAt(50, 50);
  Escape();
  EXPECT_EQ(View->Mode, TDrawMode::dmPick);
  EXPECT_NE(History().find("CANCEL FENCING"), std::string::npos);
}

TEST_F(FenceAndText, TextEditsAreUndoneAndRedone) {
  auto* text = static_cast<TText*>(
      InsertEntity(*Drawing, std::make_unique<TText>(std::make_unique<TCoord2D>(100.0, 100.0), "old", 20, 0)));
  std::string answer = "new";
  bool confirm = true;
  ModelServices().InputQuery = [&](std::string_view, std::string_view, std::string& Value) {
    Value = answer;
    return confirm;
  };
  ICADCommand* edit = View->Command("EDIT_TEXT");
  ASSERT_NE(edit, nullptr);
  edit->ActionExecute(text);
  EXPECT_EQ(text->Text(), "new");
  ASSERT_EQ(Manager().UndoCount(), 1);
  View->acUndo->Execute();
  EXPECT_EQ(text->Text(), "old");
  View->acRedo->Execute();
  EXPECT_EQ(text->Text(), "new");
  // Cancelled or unchanged: no step.
  confirm = false;
  edit->ActionExecute(text);
  confirm = true;
  answer = "new";
  edit->ActionExecute(text);
  EXPECT_EQ(Manager().UndoCount(), 1);
  ModelServices().InputQuery = nullptr;
}

}  // namespace
