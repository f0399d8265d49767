// Undo and redo: the manager's stacks and limit, mementos that own the
// entities they keep out of the drawing and only refer to the others, the entity-adding commands'
// records, and the Undo and Redo commands of the view.
#include "ViewFixture.h"

#include "gui/Clipboard.h"
#include "gui/Dialogs.h"

using namespace gui;

namespace {

// A memento that counts how often it is discarded.
class TCountingMemento : public TUndoRedoMementoBase {
 public:
  TCountingMemento(std::string_view Key, int& Discarded, int Id)
      : TUndoRedoMementoBase(Key), FDiscarded(Discarded), Id(Id) {}
  void FreeContainedObjects() override { ++FDiscarded; }
  int& FDiscarded;
  int Id;
};

int TopId(TUndoRedoMementoBase* M) { return M ? static_cast<TCountingMemento*>(M)->Id : -1; }

class Undo : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    Line = &Register<TTestLineCommand>("acTestLine");
  }
  // One finished line with the test line command, which then ends.
  void DrawLine(double X0, double Y0, double X1, double Y1) {
    Start(*Line);
    ClickAt(X0, Y0);
    ClickAt(X1, Y1);
    Escape();
  }
  void CtrlKey(int Key) { ViewTest::Key(Key, ssCtrl); }
  TTestLineCommand* Line = nullptr;
};

}  // namespace

TEST_F(Undo, TheStackKeepsThirtyStepsAndDiscardsTheOldest) {
  TUndoRedoManager m;
  TAction undo, redo;
  m.SetUndoAction(&undo);
  m.SetRedoAction(&redo);
  EXPECT_FALSE(undo.Enabled());
  int discarded = 0;
  for (int i = 1; i <= UndoLimit + 1; ++i) m.Add(std::make_unique<TCountingMemento>("X", discarded, i));
  EXPECT_EQ(m.UndoCount(), UndoLimit);
  EXPECT_EQ(discarded, 1);
  EXPECT_TRUE(undo.Enabled());
  EXPECT_EQ(TopId(m.UndoTop()), UndoLimit + 1);
  m.ClearUndo();
  EXPECT_EQ(discarded, UndoLimit + 1);
  EXPECT_FALSE(undo.Enabled());
  EXPECT_EQ(m.Undo(View->Tools()), "");  // nothing to undo
  EXPECT_FALSE(undo.Enabled());
  EXPECT_FALSE(redo.Enabled());
}

TEST_F(Undo, LinesAreUndoneNewestFirstAndRedoneInOrder) {
  DrawLine(100, 100, 200, 100);
  DrawLine(100, 300, 200, 300);
  ASSERT_EQ(Drawing->Count(), 2);
  EXPECT_TRUE(View->acUndo->Enabled());
  EXPECT_FALSE(View->acRedo->Enabled());
  CtrlKey('Z');
  ASSERT_EQ(Drawing->Count(), 1);
  ExpectPoint(Drawing->Entity(0)->Point(0)->CoordToPoint(), 100, 100);
  EXPECT_EQ(History(), "Command: UNDO TLINE");
  EXPECT_TRUE(View->acRedo->Enabled());
  CtrlKey('Z');
  EXPECT_EQ(Drawing->Count(), 0);
  EXPECT_FALSE(View->acUndo->Enabled());
  EXPECT_EQ(TProbeLine::Live, 2);  // out of the drawing, held by their records
  CtrlKey('Y');
  CtrlKey('Y');
  ASSERT_EQ(Drawing->Count(), 2);
  EXPECT_EQ(History(), "Command: REDO TLINE");
  EXPECT_EQ(Manager().UndoCount(), 2);
  EXPECT_EQ(Manager().RedoCount(), 0);
  EXPECT_FALSE(View->acRedo->Enabled());
  // Undo then redo leaves both stacks as they were.
  TUndoRedoMementoBase* top = Manager().UndoTop();
  CtrlKey('Z');
  CtrlKey('Y');
  EXPECT_EQ(Manager().UndoTop(), top);
  EXPECT_EQ(Manager().UndoCount(), 2);
  EXPECT_EQ(Manager().RedoCount(), 0);
}

TEST_F(Undo, ANewStepDiscardsTheRedoHistoryAndFreesItsUndoneEntities) {
  DrawLine(100, 100, 200, 100);
  CtrlKey('Z');
  EXPECT_EQ(Drawing->Count(), 0);
  EXPECT_EQ(TProbeLine::Live, 1);  // kept alive by its record
  EXPECT_TRUE(Manager().CanRedo());
  DrawLine(300, 300, 400, 300);
  EXPECT_FALSE(Manager().CanRedo());
  EXPECT_FALSE(View->acRedo->Enabled());
  EXPECT_EQ(TProbeLine::Live, 1);  // the undone line is gone, the new one stays
  EXPECT_EQ(Drawing->Count(), 1);
  // Discarding a step whose entity is still in the drawing leaves it there.
  Manager().ClearUndo();
  EXPECT_EQ(Drawing->Count(), 1);
  EXPECT_EQ(TProbeLine::Live, 1);
}

// A deletion outside the history frees the entity; the steps that name it
// find nothing to undo or redo rather than touching freed memory.
TEST_F(Undo, AStepWhoseEntityWasFreedOutsideTheHistoryDoesNothing) {
  DrawLine(100, 100, 200, 100);
  DrawLine(100, 300, 200, 300);
  Drawing->Entity(0)->SetSelected(true);
  Drawing->DeleteSelected(nullptr);
  ASSERT_EQ(TProbeLine::Live, 1);
  CtrlKey('Z');
  CtrlKey('Z');
  EXPECT_EQ(Drawing->Count(), 0);
  CtrlKey('Y');
  CtrlKey('Y');
  ASSERT_EQ(Drawing->Count(), 1);
  EXPECT_EQ(TProbeLine::Live, 1);
  EXPECT_EQ(Manager().UndoCount(), 2);
}

TEST_F(Undo, DiscardingTheOldestStepFreesAnEntityOnlyOutsideItsDrawing) {
  TLine2D* kept = AddLine(0, 0, 10, 0);
  auto gone = std::make_unique<TProbeLine>(RPoint2D{0, 5}, RPoint2D{10, 5});
  TProbeLine* removed = gone.get();
  InsertEntity(*Drawing, std::move(gone));
  Manager().Add(std::make_unique<TAddDeleteMemento>("TLINE", kept));
  auto record = std::make_unique<TAddDeleteMemento>("TLINE", removed);
  record->Recorded().TakeOut();  // as an undone addition leaves it: the record owns it
  EXPECT_TRUE(record->Recorded().Kept());
  EXPECT_EQ(record->InfoObj(), removed);
  Manager().Add(std::move(record));
  EXPECT_EQ(Drawing->Count(), 1);
  for (int i = 0; i < UndoLimit - 1; ++i) Manager().Add(std::make_unique<TMultiObjMemento>("TLINE"));
  EXPECT_EQ(TProbeLine::Live, 1);
  Manager().Add(std::make_unique<TMultiObjMemento>("TLINE"));
  EXPECT_EQ(TProbeLine::Live, 0);
  EXPECT_EQ(Drawing->Count(), 1);
}

TEST_F(Undo, AMultiObjectCommandRecordsOneStepForAllItsEntities) {
  struct TMulti : TTestLineCommand {
    TMulti(TAction& a, TCmdCADView& v) : TTestLineCommand(a, v, "MLINE", "MLINE|ML|Lines") { FMultiObject = true; }
  };
  auto& multi = Register<TMulti>("acMulti");
  Start(multi);
  for (int i = 0; i < 3; ++i) {
    ClickAt(100, 100 + 50 * i);
    ClickAt(200, 100 + 50 * i);
  }
  Escape();
  EXPECT_EQ(Manager().UndoCount(), 1);
  EXPECT_EQ(static_cast<TMultiObjMemento*>(Manager().UndoTop())->Count(), 3);
  CtrlKey('Z');
  EXPECT_EQ(Drawing->Count(), 0);
  CtrlKey('Y');
  EXPECT_EQ(Drawing->Count(), 3);
  // Three lines of the single-step command: three steps.
  Start(*Line);
  for (int i = 0; i < 3; ++i) {
    ClickAt(300, 100 + 50 * i);
    ClickAt(400, 100 + 50 * i);
  }
  Escape();
  EXPECT_EQ(Manager().UndoCount(), 4);
}

TEST_F(Undo, AStepWhoseCommandIsMissingOrCannotUndoIsRefused) {
  DrawLine(100, 100, 200, 100);
  View->Tools().Delete("TLINE");  // a plug-in command that was removed
  Driver.AnswerMessage("Cannot undo the last action: its command \"TLINE\" is not available.", mrOk);
  CtrlKey('Z');
  EXPECT_EQ(Drawing->Count(), 1);
  EXPECT_EQ(Manager().UndoCount(), 1);
  EXPECT_EQ(Manager().RedoCount(), 0);
  EXPECT_NE(History(), "Command: UNDO ");
  // A key naming a command that does not undo (zoom in), and redo alike.
  int discarded = 0;
  Manager().Add(std::make_unique<TCountingMemento>("ZOOM_IN", discarded, 1));
  Driver.AnswerMessage("Cannot undo the last action: its command \"ZOOM_IN\" is not available.", mrOk);
  EXPECT_EQ(Manager().Undo(View->Tools()), "");
  EXPECT_EQ(Manager().UndoCount(), 2);
  EXPECT_EQ(Driver.Messages().size(), 2u);
}

TEST_F(Undo, APlacingCommandOnALockedLayerDoesNotStart) {
  Layers().LayerByName("Manual")->SetLocked(true);
  Driver.AnswerMessage(
      "Cannot currently use the Command TLINE as it would draw on a layer that is currently locked. "
      "First unlock layer Manual, then use this command.",
      mrOk);
  Start(*Line);
  EXPECT_EQ(View->ActiveCommand(), nullptr);
  ClickAt(100, 100);
  EXPECT_EQ(Drawing->Count(), 0);
  EXPECT_FALSE(Manager().CanUndo());
  // Unlocked, the layer's state is held while the command places on it.
  Layers().LayerByName("Manual")->SetLocked(false);
  Start(*Line);
  EXPECT_TRUE(Layers().LayerByName("Manual")->FStateLocked);
  Escape();
  EXPECT_FALSE(Layers().LayerByName("Manual")->FStateLocked);
}

TEST_F(Undo, CutWithNothingSelectedLeavesClipboardAndDrawingAlone) {
  AddLine(0, 0, 100, 0);
  Clipboard().SetAsText("kept");
  TRemovedEntities cut;
  EXPECT_EQ(View->Cut(View->ClipboardFormat(), &cut), 0);
  EXPECT_EQ(Clipboard().AsText(), "kept");
  EXPECT_EQ(Drawing->Count(), 1);
  Drawing->Entity(0)->SetSelected(true);
  EXPECT_EQ(View->Cut(View->ClipboardFormat(), &cut), 1);
  EXPECT_TRUE(Clipboard().HasFormat(View->ClipboardFormat()));
  EXPECT_EQ(Drawing->Count(), 0);
  EXPECT_EQ(cut.size(), 1u);  // the cut entity is the caller's now
}

TEST_F(Undo, ClearingTheDrawingsHistoryForgetsBothStacks) {
  DrawLine(100, 100, 200, 100);
  DrawLine(100, 300, 200, 300);
  CtrlKey('Z');
  TUndoRedoManager* m = UndoRedoManagerOf(Drawing.get());
  ASSERT_TRUE(m);
  ASSERT_EQ(m->UndoCount(), 1);
  ASSERT_EQ(m->RedoCount(), 1);
  TUndoRedoManagerBase* history = Drawing->UndoRedoManager();  // what the model sees of it
  history->Clear();
  EXPECT_EQ(m->UndoCount(), 0);
  EXPECT_EQ(m->RedoCount(), 0);
  EXPECT_FALSE(View->acUndo->Enabled());
  EXPECT_FALSE(View->acRedo->Enabled());
  EXPECT_EQ(Drawing->Count(), 1);  // the drawing itself stays as it is
}
