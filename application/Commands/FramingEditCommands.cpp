#include "FramingEditCommands.h"

#include "MorvantaDragCommand.h"
#include "Plotwell/Commands/CmdCADView.h"
#include "Plotwell/Commands/CmdToolList.h"
#include "config/EnvironmentOptions.h"
#include "framing/Stick.h"
#include "gui/Actions.h"
#include "gui/Translation.h"

void TMorvantaMoveCommand::BeforeEndMove(TObject2D* DragObject, RSnapResult& Data) {
  auto* stick = dynamic_cast<TStick*>(DragObject);
  if (!stick || stick->OnLabelGrip()) return;
  if (stick->OnGrip() == 0) stick->SetEnd1DragRef(SnapRef(&Data));
  if (stick->OnGrip() == 1) stick->SetEnd2DragRef(SnapRef(&Data));
}

void TMorvantaTrimExtendCommand::SetObjectGrip(TObject2D& Entity, int GripIndex, const RPoint2D& Where) {
  auto* stick = dynamic_cast<TStick*>(&Entity);
  if (!stick) {
    TTrimExtendCommand::SetObjectGrip(Entity, GripIndex, Where);
    return;
  }
  // The grips given are centre-line points: the ends follow them by their middle.
  const TDragRef end1 = stick->End1DragRef(), end2 = stick->End2DragRef();
  stick->SetEnd1DragRef(TDragRef::drMid);
  stick->SetEnd2DragRef(TDragRef::drMid);
  TTrimExtendCommand::SetObjectGrip(Entity, GripIndex, Where);
  stick->SetEnd1DragRef(end1);
  stick->SetEnd2DragRef(end2);
}

namespace {

void CentreLineEnds(TUndoRedoMementoBase& Info) {
  if (auto* m = dynamic_cast<TEditMementoBase*>(&Info))
    if (auto* stick = dynamic_cast<TStick*>(m->InfoObj())) {
      stick->SetEnd1DragRef(TDragRef::drMid);
      stick->SetEnd2DragRef(TDragRef::drMid);
    }
}

}  // namespace

void TMorvantaOffsetCommand::Undo(TUndoRedoMementoBase& Info) {
  CentreLineEnds(Info);
  TOffsetCommand::Undo(Info);
}

void TMorvantaOffsetCommand::Redo(TUndoRedoMementoBase& Info) {
  CentreLineEnds(Info);
  TOffsetCommand::Redo(Info);
}

TAutoExtendCommand::TAutoExtendCommand(gui::TAction& anAction, TCmdCADView& View)
    : TCADCommand(gui::TranslatableText("AUTO_EXTEND|AE|Toggles Auto Extend"), &View, &anAction, true) {}

void TAutoExtendCommand::ActionExecute(TObject*) {
  CmdCAD->CommandLine().SetHistoryTop(CommandText());
  SetAutoExtendEnabled(Action && Action->Checked());
}

void UseFramingEditCommands(TCmdCADView& View) {
  TCmdToolList& tools = View.Tools();
  tools.Replace(MakeCommand<TMorvantaDragCommand>(View.ToolAction("acDrag"), View).Get());
  tools.Replace(MakeCommand<TMorvantaMoveCommand>(View.ToolAction("acMove"), View).Get());
  tools.Replace(MakeCommand<TMorvantaTrimExtendCommand>(View.ToolAction("acTrimExtend"), View).Get());
  tools.Replace(MakeCommand<TMorvantaOffsetCommand>(View.ToolAction("acOffset"), View).Get());
}
