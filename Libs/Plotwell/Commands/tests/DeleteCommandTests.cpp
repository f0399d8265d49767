// Erase, the Delete key, cut, copy and paste replayed on the view: the
// entities they take out or bring in, their single undo step, the bytes they
// put on the clipboard and how bad clipboard data is turned away.
#include "ViewFixture.h"

#include "Plotwell/Commands/DeleteCommands.h"
#include "gui/Clipboard.h"
#include "system/ByteStream.h"

#include <cstring>

namespace {

template <class T>
T At(const std::vector<std::uint8_t>& B, std::size_t Offset) {
  // A read past the end of the bytes gives zero instead of touching memory outside them, so a
  // short or empty clipboard shows up as a failed comparison. memcpy is used because the fields
  // sit at odd alignments for their type, such as a 32-bit value at offset 2.
  T v{};
  if (Offset + sizeof(T) <= B.size()) std::memcpy(&v, B.data() + Offset, sizeof(T));
  return v;
}

// Each test starts from an empty clipboard and three unselected lines: A and B are horizontal at y
// 100 and 300, C is vertical at x 400. The clicks and the entity counts below depend on these
// positions.
class DeleteCommands : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    gui::Clipboard().Clear();
    A = AddLine(100, 100, 200, 100);
    B = AddLine(100, 300, 200, 300);
    C = AddLine(400, 100, 400, 300);
  }
  void Execute(std::string_view ActionName) { View->ToolAction(ActionName).Execute(); }
  // A clipboard without data in the view's format gives an empty vector, which At then reads as
  // zeros.
  std::vector<std::uint8_t> ClipboardBytes() {
    return gui::Clipboard().GetBytes(View->ClipboardFormat()).value_or(std::vector<std::uint8_t>{});
  }
  int SelectedCount() const {
    int n = 0;
    for (TObject* o : *Drawing) n += static_cast<TObject2D*>(o)->Selected();
    return n;
  }
  TLine2D* A = nullptr;
  TLine2D* B = nullptr;
  TLine2D* C = nullptr;
};

TEST_F(DeleteCommands, CopyWritesTheListOfSelectedEntitiesAndPasteAddsSelectedCopies) {
  A->SetSelected(true);
  B->SetSelected(true);
  Execute("acCopy");
  EXPECT_NE(History().find("2 objects copied"), std::string::npos);
  EXPECT_EQ(Manager().UndoCount(), 0);
  const auto bytes = ClipboardBytes();
  // Header record, then the list with its count, limit and delta.
  EXPECT_EQ(At<std::uint16_t>(bytes, 0), 52);
  EXPECT_EQ(At<std::uint32_t>(bytes, 2), 1u);
  EXPECT_EQ(At<std::uint16_t>(bytes, 6), 50);
  EXPECT_EQ(At<std::uint32_t>(bytes, 8), 2u);
  EXPECT_EQ(At<std::uint16_t>(bytes, 12), 2);
  EXPECT_EQ(At<std::uint16_t>(bytes, 14), 3);  // the drawing's count
  EXPECT_EQ(At<std::uint16_t>(bytes, 16), 100);
  const std::uint16_t lineType = At<std::uint16_t>(bytes, 18);
  EXPECT_EQ(At<std::uint32_t>(bytes, 20), 3u);
  // The second record follows the first line's body: same type, an id
  // after those of the objects inside the first body.
  const std::size_t second = 18 + (bytes.size() - 18) / 2;
  EXPECT_EQ(At<std::uint16_t>(bytes, second), lineType);
  EXPECT_GT(At<std::uint32_t>(bytes, second + 2), 3u);
  EXPECT_TRUE(View->acPaste->Enabled());

  // With the originals deselected, the two selected entities counted after the paste can only be
  // the copies.
  Drawing->DeSelect();
  Execute("acPaste");
  EXPECT_EQ(Drawing->Count(), 5);
  EXPECT_EQ(SelectedCount(), 2);
  EXPECT_FALSE(A->Selected());
  Execute("acPaste");
  EXPECT_EQ(Drawing->Count(), 7);
  EXPECT_EQ(SelectedCount(), 2);  // each pair selected after its paste
  EXPECT_NE(History().find("2 objects pasted"), std::string::npos);
  // The two pastes are a step each and the copy added none, so one undo takes the count from 7
  // back to 5.
  EXPECT_EQ(Manager().UndoCount(), 2);
  View->acUndo->Execute();
  EXPECT_EQ(Drawing->Count(), 5);
}

TEST_F(DeleteCommands, CutIsOneStepAndTheClipboardOutlivesItsUndo) {
  A->SetSelected(true);
  C->SetSelected(true);
  const auto before = DrawingBytes(*Drawing);
  Execute("acCut");
  EXPECT_EQ(Drawing->Count(), 1);
  EXPECT_NE(History().find("2 objects cut"), std::string::npos);
  ASSERT_EQ(Manager().UndoCount(), 1);
  View->acUndo->Execute();
  EXPECT_EQ(Drawing->Count(), 3);
  Drawing->DeSelect();
  // Comparing bytes is stricter than comparing counts: it also catches entities that come back in
  // another order or with changed data.
  EXPECT_EQ(DrawingBytes(*Drawing), before);
  View->acRedo->Execute();
  EXPECT_EQ(Drawing->Count(), 1);
  View->acUndo->Execute();
  // The cut has been undone, redone and undone again by now, so A and C are back in the drawing.
  // Paste still adds two more, 3 + 2 = 5, which shows that the clipboard data does not depend on
  // where the cut entities are.
  Execute("acPaste");
  EXPECT_EQ(Drawing->Count(), 5);
}

TEST_F(DeleteCommands, EraseAndTheDeleteKeyRemoveTheSelectionAsOneStep) {
  // Erase: clicks select while it waits, Enter removes.
  Execute("acErase");
  EXPECT_EQ(Prompt(), "Select objects to delete <Done>: ");
  // The two clicks hit the middle of A and of B, so C is the one entity left after Enter.
  ClickAt(150, 100);
  ClickAt(150, 300);
  Type("\r");
  EXPECT_EQ(Drawing->Count(), 1);
  EXPECT_EQ(View->ActiveCommand(), nullptr);
  ASSERT_EQ(Manager().UndoCount(), 1);
  View->acUndo->Execute();
  EXPECT_EQ(Drawing->Count(), 3);

  // Erase with nothing selected ends itself without a step.
  Drawing->DeSelect();
  Execute("acErase");
  Type("\r");
  EXPECT_EQ(View->ActiveCommand(), nullptr);
  // The first erase was undone above and no longer counts, so zero here means that the empty run
  // added nothing.
  EXPECT_EQ(Manager().UndoCount(), 0);

  // The Delete key works only with the mouse over the drawing.
  C->SetSelected(true);
  View->MouseInDrawArea = false;
  Execute("acDelete");
  EXPECT_EQ(Drawing->Count(), 3);
  // Moving the mouse brings it back over the drawing, so the same action that was ignored a moment
  // ago now removes C.
  MoveTo(500, 500);
  Execute("acDelete");
  EXPECT_EQ(Drawing->Count(), 2);
  EXPECT_NE(History().find("1 object deleted"), std::string::npos);
  const auto after = DrawingBytes(*Drawing);
  View->acUndo->Execute();
  EXPECT_EQ(Drawing->Count(), 3);
  View->acRedo->Execute();
  EXPECT_EQ(DrawingBytes(*Drawing), after);
}

TEST_F(DeleteCommands, DeleteObjectsRemovesAListAsOneStep) {
  TDCollectionView list;
  list.Insert(A);
  list.Insert(C);
  // The lookup gives the general command interface, while DeleteObjects belongs to TDeleteCommand.
  // The checked cast and the ASSERT stop the test before a null pointer is used if another type is
  // registered under the key.
  auto* del = dynamic_cast<TDeleteCommand*>(&View->Command("ERASE")->AsObject());
  ASSERT_NE(del, nullptr);
  // Neither A nor C is selected, so the list alone decides what goes.
  del->DeleteObjects(list);
  list.DeleteAll();
  EXPECT_EQ(Drawing->Count(), 1);
  EXPECT_EQ(Manager().UndoCount(), 1);
}

TEST_F(DeleteCommands, LayerClearRemovesTheLayersEntitiesAsOneStep) {
  A->SetLayer(Layers().LayerByName("Construction"));
  C->SetLayer(Layers().LayerByName("Construction"));
  auto& clear = static_cast<TLayerClearCommand&>(View->Command("LAYER_CLEAR")->AsObject());
  clear.ClearLayer("Manual");  // nothing on it: no step
  EXPECT_EQ(Manager().UndoCount(), 0);
  clear.ClearLayer("Construction");
  EXPECT_EQ(Drawing->Count(), 1);
  // This compares pointers: the survivor must be B itself, not an equal line.
  EXPECT_EQ(Drawing->Entity(0), B);
  ASSERT_EQ(Manager().UndoCount(), 1);
  View->acUndo->Execute();
  EXPECT_EQ(Drawing->Count(), 3);
}

TEST_F(DeleteCommands, HiddenLayersAreNotCopied) {
  Layers()
      .AddLayer("Hidden", gui::clBlack, gui::TPenStyle::psSolid, gui::clWhite, gui::TBrushStyle::bsClear, false, true)
      ->SetVisible(false);
  B->SetLayer(Layers().LayerByName("Hidden"));
  A->SetSelected(true);
  B->SetSelected(true);
  Execute("acCopy");
  // Offset 12 holds the number of entities in the list. Both lines are selected, but B is on the
  // hidden layer, so just A is counted.
  EXPECT_EQ(At<std::uint16_t>(ClipboardBytes(), 12), 1);
}

TEST_F(DeleteCommands, BadClipboardDataIsRefusedWithAMessage) {
  A->SetSelected(true);
  B->SetSelected(true);
  Execute("acCopy");
  const auto good = ClipboardBytes();
  // The cut-off cases are made from a valid copy of two lines. Dropping the last 9 bytes leaves
  // the first line whole and damages the second; keeping 5 bytes stops inside the 32-bit value at
  // offset 2.
  struct {
    const char* What;
    std::vector<std::uint8_t> Bytes;
  } cases[] = {
      {"truncated in the second record", {good.begin(), good.end() - 9}},
      {"truncated in the header", {good.begin(), good.begin() + 5}},
      {"empty", {}},
      {"garbage", std::vector<std::uint8_t>(40, 0xEE)},
  };
  // A single line where a list belongs: another layout.
  {
    TDStream s(std::make_unique<TMemoryStream>(), true);
    s.Put(A);
    cases[3].Bytes = static_cast<TMemoryStream&>(s.Stream()).Bytes();
    cases[3].What = "a line instead of a list";
  }
  const auto before = DrawingBytes(*Drawing);
  for (auto& c : cases) {
    gui::Clipboard().SetBytes(View->ClipboardFormat(), c.Bytes);
    // The command is run directly, so the outcome does not hang on whether the paste action is
    // enabled for such data.
    View->Command("PASTE")->ActionExecute(nullptr);
    // Paste must be all or nothing: in the first case one line could still be read, yet it must
    // not reach the drawing.
    EXPECT_EQ(DrawingBytes(*Drawing), before) << c.What;
    EXPECT_EQ(Manager().UndoCount(), 0) << c.What;
    EXPECT_EQ(View->ActiveCommand(), nullptr) << c.What;
    EXPECT_NE(History().find("0 objects pasted"), std::string::npos) << c.What;
    // History(1) is the message before the latest one, so the reason is reported first and the
    // count of pasted objects after it.
    EXPECT_NE(History(1).find("no objects that can be pasted"), std::string::npos) << c.What << ": " << History(1);
  }
}

}  // namespace
