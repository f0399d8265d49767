// The commands the view starts itself to change entities with the mouse: the
// drag command moves one grip of an entity (a click on the grip, then the
// click where it goes); the move command moves every selected entity by
// dragging one grip (a Shift click on the grip), and carries the moves that
// other commands start through the view. Each finished drag or move is one
// undo step.
#pragma once

#include "CADCommand.h"
#include "CmdCADView.h"
#include "UndoRedo.h"

#include <memory>
#include <vector>

// One grip of an entity moved by a drag.
class TDragMemento : public TEditMementoBase {
 public:
  TDragMemento(std::string_view CommandKey, TObject2D* Entity, const TCoord2D& Old, int aGripIndex);
  ~TDragMemento() override;
  std::unique_ptr<TCoord2D> OldCoord;
  std::unique_ptr<TCoord2D> NewCoord;
  int GripIndex = 0;
};

class TDragCommand : public TUndoableCADCommand {
 public:
  TDragCommand(gui::TAction& anAction, TCmdCADView& View);
  ~TDragCommand() override;
  std::string GetKey() override { return "DRAG"; }
  bool GetUsableFromCommandLine() override { return false; }
  void ActionExecute(TObject* Sender) override;
  void Cancel() override;
  void StateExecute(const RSnapResult& Data, const TCoord2D& CursorPos, std::string_view Chars,
                    TInfoType Info) override;
  void Undo(TUndoRedoMementoBase& Info) override;
  void Redo(TUndoRedoMementoBase& Info) override;
  // Records the grip of the entity under the mouse when the drag starts.
  virtual void AddDraggedEntity(TObject2D& Entity);
  // Records a further grip that moves along with the dragged one.
  virtual void AddPotentialDragItem(TObject2D& Entity, int GripIndex);
  virtual void SingleRedo(TDragMemento& Item);
  virtual void SingleUndo(TDragMemento& Item);
  // False when the grip did not move (the item is then dropped).
  virtual bool UpdateMemento(TDragMemento& Item);

  std::unique_ptr<TMultiObjMemento> FMemento;
};

// One entity moved by a move.
class TMoveMemento : public TEditMementoBase {
 public:
  TMoveMemento(std::string_view CommandKey, TObject2D* Entity, double aDX, double aDY)
      : TEditMementoBase(CommandKey, Entity), DX(aDX), DY(aDY) {}
  double DX = 0;
  double DY = 0;
};

class TMoveCommand : public TUndoableCADCommand, public IMoveCommand {
 public:
  TMoveCommand(gui::TAction& anAction, TCmdCADView& View);
  ~TMoveCommand() override;
  std::string GetKey() override { return "MOVE"; }
  bool GetUsableFromCommandLine() override { return false; }
  void ActionExecute(TObject* Sender) override;
  void Cancel() override;
  void StateExecute(const RSnapResult& Data, const TCoord2D& CursorPos, std::string_view Chars,
                    TInfoType Info) override;
  void Undo(TUndoRedoMementoBase& Info) override;
  void Redo(TUndoRedoMementoBase& Info) override;
  // A derived command may change where the move ends.
  virtual void BeforeEndMove(TObject2D* DragObject, RSnapResult& Data);

  // ---- IMoveCommand ----
  void StartMove() override;
  void EndMove(const RSnapResult& Data) override;
  void CancelMoving() override;
  void AddMoveObjectsToExemptSnaps() override;

  double DX = 0;
  double DY = 0;
  std::vector<TObject2D*> FMoveObjects;
  std::unique_ptr<TCoord2D> FMoveStart;

 private:
  void FinishMove(const RSnapResult* Data);
};
