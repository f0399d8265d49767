/*
 * Fits the general edit commands to sticks, whose ends each carry a drag reference telling which
 * point of the end a grip position stands for. The move, trim and offset commands set these
 * references around the inherited work, and other entities pass through unchanged.
 * UseFramingEditCommands puts the adapted tools into a view. The auto-extend switch and the
 * properties command stand apart from this.
 */
#include "FramingEditCommands.h"

#include "MorvantaDragCommand.h"
#include "Plotwell/Commands/CmdCADView.h"
#include "Plotwell/Commands/CmdToolList.h"
#include "Plotwell/Entities.h"
#include "config/EnvironmentOptions.h"
#include "framing/FrameObject.h"
#include "framing/Stick.h"
#include "gui/Actions.h"
#include "gui/Translation.h"

// Grip 0 is the first end and grip 1 the second. The end being dragged takes its reference from
// the snap that finishes the move; a label grip or another kind of entity is left alone.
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
  // The references must change before the inherited call places the grip, and the saved ones go
  // back afterwards, so trimming leaves the user's choice of reference as it was.
  stick->SetEnd1DragRef(TDragRef::drMid);
  stick->SetEnd2DragRef(TDragRef::drMid);
  TTrimExtendCommand::SetObjectGrip(Entity, GripIndex, Where);
  stick->SetEnd1DragRef(end1);
  stick->SetEnd2DragRef(end2);
}

namespace {

// Acts only on edit records whose object is a stick; any other record passes through untouched.
void CentreLineEnds(TUndoRedoMementoBase& Info) {
  if (auto* m = dynamic_cast<TEditMementoBase*>(&Info))
    if (auto* stick = dynamic_cast<TStick*>(m->InfoObj())) {
      stick->SetEnd1DragRef(TDragRef::drMid);
      stick->SetEnd2DragRef(TDragRef::drMid);
    }
}

}  // namespace

void TMorvantaOffsetCommand::Undo(TUndoRedoMementoBase& Info) {
  // Has to come before the inherited undo, so that the positions it restores are taken as
  // centre-line points. Redo keeps the same order.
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
  // The action's check mark is the new setting; with no action the extension goes off.
  SetAutoExtendEnabled(Action && Action->Checked());
}

TPropertiesCommand::TPropertiesCommand(gui::TAction& anAction, TCmdCADView& View,
                                       std::function<void(TObject2D&)> Properties)
    : TCADCommand(gui::TranslatableText("PROPERTIES||View / Edit properties"), &View, &anAction, true),
      FProperties(std::move(Properties)) {}

// Opens the properties of one entity even when several are selected: the first frame object, or
// failing that the first item. With a line followed by two sticks selected, the first stick is
// chosen. An empty selection does nothing.
void TPropertiesCommand::ActionExecute(TObject*) {
  TEntities* Drawing = CmdCAD->Entities();
  if (!Drawing || !FProperties) return;
  const std::unique_ptr<TDCollectionView> Selected = Drawing->BuildSelectedCollection();
  TObject2D* Chosen = nullptr;
  for (TObject* O : *Selected)
    if (dynamic_cast<TFrameObject*>(O)) {
      Chosen = static_cast<TObject2D*>(O);
      break;
    }
  if (!Chosen && Selected->Count() > 0) Chosen = static_cast<TObject2D*>(Selected->At(0));
  if (Chosen) FProperties(*Chosen);
}

// Each replacement is built on the action the view already has for that tool, so whatever triggers
// the action now reaches the adapted command. Call it for each view that edits sticks.
void UseFramingEditCommands(TCmdCADView& View) {
  TCmdToolList& tools = View.Tools();
  tools.Replace(MakeCommand<TMorvantaDragCommand>(View.ToolAction("acDrag"), View).Get());
  tools.Replace(MakeCommand<TMorvantaMoveCommand>(View.ToolAction("acMove"), View).Get());
  tools.Replace(MakeCommand<TMorvantaTrimExtendCommand>(View.ToolAction("acTrimExtend"), View).Get());
  tools.Replace(MakeCommand<TMorvantaOffsetCommand>(View.ToolAction("acOffset"), View).Get());
}
