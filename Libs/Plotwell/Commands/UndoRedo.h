// Undo and redo by mementos. When an undoable command finishes a step it
// records what it did in a memento that names the command by its registry
// key; the drawing's undo manager keeps the mementos on an undo stack (at most
// UndoLimit) and a redo stack. To undo, the manager finds the command that made
// the top memento in the view's command registry and asks it to reverse the
// memento; redo asks it to apply the memento again.
#pragma once

#include "Plotwell/Entities.h"
#include "Plotwell/Object2D.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TCmdToolList;
class TObject2D;

namespace gui {
class TAction;
}

// The most steps the undo stack keeps.
inline constexpr int UndoLimit = 30;

class TUndoRedoMementoBase {
 public:
  explicit TUndoRedoMementoBase(std::string_view CommandKey) : FCommandKey(CommandKey) {}
  virtual ~TUndoRedoMementoBase();
  TUndoRedoMementoBase(const TUndoRedoMementoBase&) = delete;
  TUndoRedoMementoBase& operator=(const TUndoRedoMementoBase&) = delete;

  const std::string& CommandKey() const { return FCommandKey; }
  // Called once before the manager discards the memento for good (the
  // memento frees the entities it keeps when it is destroyed).
  virtual void FreeContainedObjects() {}

 protected:
  std::string FCommandKey;
};

// The entity of an undo record. While the entity is in a drawing the record
// only refers to it (the reference reads nil once something outside the
// history frees it); while the record keeps it out of the drawing (a deletion
// that stands, an addition undone) the record owns it, and dropping the
// record frees it.
class TRecordedEntity {
 public:
  explicit TRecordedEntity(TObject2D* InDrawing) : FRef(InDrawing) {}
  // An entity already taken out of its drawing.
  explicit TRecordedEntity(std::unique_ptr<TObject2D> TakenOut);
  TObject2D* Get() const { return FKept ? FKept.get() : FRef.Get(); }
  bool Kept() const { return FKept != nullptr; }
  // Takes the entity out of its drawing (the drawing's DeleteItem) and keeps
  // it; nothing when it is not in its drawing.
  void TakeOut();
  // Gives the kept entity back to its drawing.
  void PutBack();

 private:
  TEntityRef FRef;
  std::unique_ptr<TObject2D> FKept;
};

// A step on one entity (see TRecordedEntity).
class TEditMementoBase : public TUndoRedoMementoBase {
 public:
  TEditMementoBase(std::string_view CommandKey, TObject2D* InfoObj)
      : TUndoRedoMementoBase(CommandKey), FInfoObj(InfoObj) {}
  TEditMementoBase(std::string_view CommandKey, std::unique_ptr<TObject2D> Removed)
      : TUndoRedoMementoBase(CommandKey), FInfoObj(std::move(Removed)) {}
  // The entity, or nil once it was freed outside the history.
  TObject2D* InfoObj() const { return FInfoObj.Get(); }
  TRecordedEntity& Recorded() { return FInfoObj; }

 protected:
  TRecordedEntity FInfoObj;
};

// One entity added (in its drawing) or deleted (taken out, owned by the memento).
class TAddDeleteMemento : public TEditMementoBase {
 public:
  using TEditMementoBase::TEditMementoBase;
};

// Each recorded entity of a step: the memento itself or the items of a multi-object one.
void ForEachRecorded(TUndoRedoMementoBase& Info, const std::function<void(TRecordedEntity&)>& Action);

// Several mementos that form one step; owns them.
class TMultiObjMemento : public TUndoRedoMementoBase {
 public:
  using TUndoRedoMementoBase::TUndoRedoMementoBase;
  void FreeContainedObjects() override;
  void Add(std::unique_ptr<TUndoRedoMementoBase> Memento) { FInfoObjects.push_back(std::move(Memento)); }
  int Count() const { return int(FInfoObjects.size()); }
  TUndoRedoMementoBase& Item(int Index) const { return *FInfoObjects.at(std::size_t(Index)); }
  // Takes the memento at Index out (the caller owns it).
  std::unique_ptr<TUndoRedoMementoBase> Extract(int Index);

 private:
  std::vector<std::unique_ptr<TUndoRedoMementoBase>> FInfoObjects;
};

class TUndoRedoManager : public TUndoRedoManagerBase {
 public:
  TUndoRedoManager() = default;
  ~TUndoRedoManager() override;

  void SetUndoAction(gui::TAction* Value) override;
  void SetRedoAction(gui::TAction* Value) override;
  bool CanUndo() const { return !FUndoStack.empty(); }
  bool CanRedo() const { return !FRedoStack.empty(); }
  int UndoCount() const { return int(FUndoStack.size()); }
  int RedoCount() const { return int(FRedoStack.size()); }
  // The top memento of each stack, or nil.
  TUndoRedoMementoBase* UndoTop() const { return FUndoStack.empty() ? nullptr : FUndoStack.back().get(); }
  TUndoRedoMementoBase* RedoTop() const { return FRedoStack.empty() ? nullptr : FRedoStack.back().get(); }

  // Takes the memento; clears the redo stack; the oldest step beyond the
  // limit is discarded.
  void Add(std::unique_ptr<TUndoRedoMementoBase> Info);
  // Reverses the top step through the command registered under its key and
  // returns that command's long name; empty when nothing was undone. A step
  // whose command is not registered or cannot undo is refused: the user is
  // told, and both stacks stay as they were.
  std::string Undo(TCmdToolList& aToolList);
  std::string Redo(TCmdToolList& aToolList);
  void ClearRedo();
  void ClearUndo();
  // Both stacks.
  void Clear() override;

 private:
  using TStack = std::vector<std::unique_ptr<TUndoRedoMementoBase>>;
  std::string Replay(TCmdToolList& aToolList, bool IsUndo);
  static void Discard(TStack& Stack);
  void UpdateActions();

  gui::TAction* FRedoAction = nullptr;
  TStack FRedoStack;
  gui::TAction* FUndoAction = nullptr;
  TStack FUndoStack;
};

// Makes every drawing created from now on own a TUndoRedoManager. The CAD view
// installs it; programs call it at start, before any drawing is made.
void InstallUndoRedoManager();
// The manager of a drawing, or nil.
TUndoRedoManager* UndoRedoManagerOf(const TEntities* Drawing);
