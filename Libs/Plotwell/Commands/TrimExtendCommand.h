// The trim/extend command: the user picks a boundary line (and with the pick
// the side to keep), selects entities and ends the selection; each selected
// entity is cut back or lengthened to the boundary by its own TrimExtend.
// With Shift held the boundary counts as an unbounded line. One undo step per
// application; an entity replaced by pieces comes back whole on undo.
#pragma once

#include "CADCommand.h"
#include "UndoRedo.h"

#include <memory>
#include <vector>

class TCoord2D;
class TLine2D;

enum class TTrimExtendStates { tesGotTarget, tesGotSelectedLines, tesDoExtend };

// One trimmed entity: its grips before and after, or, when the trim replaced
// it, the replacements (in the drawing while the trim stands) and the entity
// itself, which the record keeps out of the drawing.
class TTrimExtendMemento : public TEditMementoBase {
 public:
  TTrimExtendMemento(std::string_view CommandKey, TObject2D* Entity);
  ~TTrimExtendMemento() override;
  // The trim replaced the entity (now Replaced, out of the drawing) by Items.
  void SetReplaced(std::unique_ptr<TObject2D> Replaced, const std::vector<TObject2D*>& Items);

  std::vector<RPoint2D> FNewGrips;
  std::vector<TRecordedEntity> FNewItems;
  std::vector<RPoint2D> FOldGrips;
};

class TTrimExtendCommand : public TUndoableCADCommand {
 public:
  TTrimExtendCommand(gui::TAction& anAction, TCmdCADView& View);
  ~TTrimExtendCommand() override;
  std::string GetKey() override { return "TRIM_EXTEND"; }
  void ActionExecute(TObject* Sender) override;
  void Cancel() override;
  void StateExecute(const RSnapResult& Data, const TCoord2D& CursorPos, std::string_view Chars,
                    TInfoType Info) override;
  void Undo(TUndoRedoMementoBase& Info) override;
  void Redo(TUndoRedoMementoBase& Info) override;
  // Sets one grip of an entity and tells the entity's drag listeners.
  virtual void SetObjectGrip(TObject2D& Entity, int GripIndex, const RPoint2D& Where);

  std::unique_ptr<TLine2D> FExtendAxis;
  std::unique_ptr<TCoord2D> FExtendPos;
  std::unique_ptr<TMultiObjMemento> FMemento;
  std::vector<TObject2D*> FSelectedItems;
  TTrimExtendStates FTrimExtendState = TTrimExtendStates::tesGotTarget;

 private:
  void AskForBoundary();
  void PickBoundary(const TCoord2D& CursorPos);
  void Apply();
};
