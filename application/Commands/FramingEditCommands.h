// The framing versions of the CAD view's move, trim/extend and offset, and the auto-extend switch.
// Each stick end remembers the side it follows when its grip moves (its drag reference); the
// generic commands move grips by the centre line, so these keep the references in step: a moved
// selection takes the side chosen with Shift, Ctrl or Alt for the end it was dragged by, trim and
// extend (with its undo and redo) place grips by the centre line and keep the references, and an
// undone or redone offset leaves both ends on the centre line.
#pragma once

#include <functional>

#include "Plotwell/Commands/MoveCommands.h"
#include "Plotwell/Commands/OffsetCommand.h"
#include "Plotwell/Commands/TrimExtendCommand.h"

class TMorvantaMoveCommand : public TMoveCommand {
 public:
  using TMoveCommand::TMoveCommand;
  void BeforeEndMove(TObject2D* DragObject, RSnapResult& Data) override;
};

class TMorvantaTrimExtendCommand : public TTrimExtendCommand {
 public:
  using TTrimExtendCommand::TTrimExtendCommand;
  void SetObjectGrip(TObject2D& Entity, int GripIndex, const RPoint2D& Where) override;
};

class TMorvantaOffsetCommand : public TOffsetCommand {
 public:
  using TOffsetCommand::TOffsetCommand;
  void Undo(TUndoRedoMementoBase& Info) override;
  void Redo(TUndoRedoMementoBase& Info) override;
};

// "AUTO_EXTEND": sets the auto-extend switch to its (checkable) action's state. It may run while
// another command is active, and never becomes the active command itself.
class TAutoExtendCommand : public TCADCommand {
 public:
  TAutoExtendCommand(gui::TAction& anAction, TCmdCADView& View);
  std::string GetKey() override { return "AUTO_EXTEND"; }
  void ActionExecute(TObject* Sender) override;
};

// "PROPERTIES": the properties of the selection: its first framing stick, else its first entity,
// handed to the window's properties routine.
class TPropertiesCommand : public TCADCommand {
 public:
  TPropertiesCommand(gui::TAction& anAction, TCmdCADView& View, std::function<void(TObject2D&)> Properties);
  std::string GetKey() override { return "PROPERTIES"; }
  void ActionExecute(TObject* Sender) override;

 private:
  std::function<void(TObject2D&)> FProperties;
};

// Puts the framing drag, move, trim/extend and offset in place of the view's own (the main window
// and the build window both do).
void UseFramingEditCommands(TCmdCADView& View);
