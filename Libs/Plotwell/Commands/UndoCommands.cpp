#include "UndoCommands.h"

#include "CmdCADView.h"
#include "CmdToolList.h"
#include "UndoRedo.h"
#include "gui/Translation.h"

namespace {

void Replay(TCADCommand& Command, TCmdCADView& View, bool IsUndo) {
  ICADCommandRef keep(&Command);
  View.Cancel(false);
  TUndoRedoManager* manager = UndoRedoManagerOf(View.Entities());
  if (!manager || !(IsUndo ? manager->CanUndo() : manager->CanRedo())) return;
  View.SetActiveCommand(&Command);
  std::string name;
  try {
    name = IsUndo ? manager->Undo(View.Tools()) : manager->Redo(View.Tools());
  } catch (...) {
    View.SetActiveCommand(nullptr);
    throw;
  }
  if (!name.empty()) View.CommandLine().SetHistoryTop(View.CommandText(Command) + " " + name);
  View.SetActiveCommand(nullptr);
}

}  // namespace

TUndoCommand::TUndoCommand(gui::TAction& anAction, TCmdCADView& View)
    : TCADCommand(gui::TranslatableText("UNDO||Undoes the last action"), &View, &anAction, false) {}

void TUndoCommand::ActionExecute(TObject*) { Replay(*this, *CmdCAD, true); }

TRedoCommand::TRedoCommand(gui::TAction& anAction, TCmdCADView& View)
    : TCADCommand(gui::TranslatableText("REDO||Redoes the previously undone action"), &View, &anAction, false) {}

void TRedoCommand::ActionExecute(TObject*) { Replay(*this, *CmdCAD, false); }
