#include "UndoRedo.h"

#include "CADCommand.h"
#include "CmdToolList.h"
#include "Plotwell/Object2D.h"
#include "gui/Actions.h"
#include "gui/Dialogs.h"
#include "gui/Translation.h"
#include "parser/MorvantaTypes.h"

TUndoRedoMementoBase::~TUndoRedoMementoBase() = default;

// ---- TRecordedEntity -------------------------------------------------------------

TRecordedEntity::TRecordedEntity(std::unique_ptr<TObject2D> TakenOut)
    : FRef(TakenOut.get()), FKept(std::move(TakenOut)) {}

void TRecordedEntity::TakeOut() {
  if (FKept) return;
  TObject2D* e = FRef.Get();
  if (auto* owner = e ? dynamic_cast<TEntities*>(e->Owner()) : nullptr) FKept = owner->DeleteItem(e);
}

void TRecordedEntity::PutBack() {
  if (!FKept) return;
  if (auto* owner = dynamic_cast<TEntities*>(FKept->Owner())) owner->Insert(std::move(FKept));
}

void ForEachRecorded(TUndoRedoMementoBase& Info, const std::function<void(TRecordedEntity&)>& Action) {
  if (auto* multi = dynamic_cast<TMultiObjMemento*>(&Info)) {
    for (int i = 0; i < multi->Count(); ++i)
      if (auto* m = dynamic_cast<TEditMementoBase*>(&multi->Item(i))) Action(m->Recorded());
  } else if (auto* m = dynamic_cast<TEditMementoBase*>(&Info)) {
    Action(m->Recorded());
  }
}

// ---- TMultiObjMemento ----------------------------------------------------------------

void TMultiObjMemento::FreeContainedObjects() {
  TUndoRedoMementoBase::FreeContainedObjects();
  for (auto& m : FInfoObjects) m->FreeContainedObjects();
}

std::unique_ptr<TUndoRedoMementoBase> TMultiObjMemento::Extract(int Index) {
  auto it = FInfoObjects.begin() + Index;
  std::unique_ptr<TUndoRedoMementoBase> m = std::move(*it);
  FInfoObjects.erase(it);
  return m;
}

// ---- TUndoRedoManager ------------------------------------------------------------------

TUndoRedoManager::~TUndoRedoManager() {
  // The actions are left as they are: they may belong to a view that shows
  // another drawing by now.
  FUndoAction = nullptr;
  FRedoAction = nullptr;
  ClearUndo();
}

void TUndoRedoManager::SetUndoAction(gui::TAction* Value) {
  FUndoAction = Value;
  if (FUndoAction) FUndoAction->SetEnabled(CanUndo());
}

void TUndoRedoManager::SetRedoAction(gui::TAction* Value) {
  FRedoAction = Value;
  if (FRedoAction) FRedoAction->SetEnabled(CanRedo());
}

void TUndoRedoManager::UpdateActions() {
  if (FUndoAction) FUndoAction->SetEnabled(CanUndo());
  if (FRedoAction) FRedoAction->SetEnabled(CanRedo());
}

void TUndoRedoManager::Discard(TStack& Stack) {
  for (auto& m : Stack) m->FreeContainedObjects();
  Stack.clear();
}

void TUndoRedoManager::Add(std::unique_ptr<TUndoRedoMementoBase> Info) {
  if (!Info) return;
  ClearRedo();
  FUndoStack.push_back(std::move(Info));
  if (int(FUndoStack.size()) > UndoLimit) {
    std::unique_ptr<TUndoRedoMementoBase> oldest = std::move(FUndoStack.front());
    FUndoStack.erase(FUndoStack.begin());
    oldest->FreeContainedObjects();
  }
  if (FUndoAction) FUndoAction->SetEnabled(true);
}

std::string TUndoRedoManager::Replay(TCmdToolList& aToolList, bool IsUndo) {
  TStack& from = IsUndo ? FUndoStack : FRedoStack;
  TStack& to = IsUndo ? FRedoStack : FUndoStack;
  std::string name;
  if (!from.empty()) {
    TUndoRedoMementoBase& top = *from.back();
    ICADCommandRef command = aToolList.GetItem(top.CommandKey());
    IUndoableCADCommand* undoable = AsUndoable(command.Get());
    if (!undoable) {
      // A step made by a command this view does not have (a plug-in that was
      // removed, another view's command) cannot be replayed here.
      const char* text = IsUndo ? "Cannot undo the last action: its command \"%s\" is not available."
                                : "Cannot redo the last action: its command \"%s\" is not available.";
      gui::MessageDlg(WrapText(FormatText(gui::Translate(text), {top.CommandKey()})), gui::TMsgDlgType::mtWarning,
                      gui::mbOK);
    } else {
      if (IsUndo)
        undoable->Undo(top);
      else
        undoable->Redo(top);
      name = command->GetName();
      to.push_back(std::move(from.back()));
      from.pop_back();
    }
  }
  UpdateActions();
  return name;
}

std::string TUndoRedoManager::Undo(TCmdToolList& aToolList) { return Replay(aToolList, true); }

std::string TUndoRedoManager::Redo(TCmdToolList& aToolList) { return Replay(aToolList, false); }

void TUndoRedoManager::Clear() {
  ClearUndo();
  ClearRedo();
}

void TUndoRedoManager::ClearRedo() {
  Discard(FRedoStack);
  if (FRedoAction) FRedoAction->SetEnabled(false);
}

void TUndoRedoManager::ClearUndo() {
  Discard(FUndoStack);
  if (FUndoAction) FUndoAction->SetEnabled(false);
  ClearRedo();
}

void InstallUndoRedoManager() {
  SetUndoRedoManagerFactory([] { return std::make_unique<TUndoRedoManager>(); });
}

TUndoRedoManager* UndoRedoManagerOf(const TEntities* Drawing) {
  return Drawing ? dynamic_cast<TUndoRedoManager*>(Drawing->UndoRedoManager()) : nullptr;
}
