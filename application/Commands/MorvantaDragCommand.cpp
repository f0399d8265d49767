#include "MorvantaDragCommand.h"

#include "Plotwell/Commands/CmdCADView.h"
#include "Plotwell/Coord2D.h"
#include "scripting/ApplicationState.h"

void InstallFramingCommandHooks() {
  ActiveDragUndo() = []() -> IDragUndo* {
    TCmdCADView* view = AppState().ActiveCADView;
    return view ? dynamic_cast<IDragUndo*>(view->ActiveCommand()) : nullptr;
  };
  SetModifierKeysQuery([]() -> std::uint16_t {
    TCmdCADView* view = AppState().ActiveCADView;
    return view ? std::uint16_t(view->ShiftState()) : 0;
  });
}

// ---- TMorvantaDragMemento -----------------------------------------------------------------------

std::unique_ptr<TMorvantaDragMemento> TMorvantaDragMemento::Record(std::string_view CommandKey, TObject2D& Entity,
                                                                   int GripIndex) {
  const int grip = GripIndex == -1 ? Entity.OnGrip() : GripIndex;
  TDragRef ref = TDragRef::drMid;
  const TCoord2D* old = nullptr;
  if (auto* stick = dynamic_cast<TStick*>(&Entity)) {
    if (grip == 0) ref = stick->End1DragRef();
    if (grip == 1) ref = stick->End2DragRef();
    old = stick->DragStartRef(grip);
  } else {
    old = Entity.Grip(grip);
  }
  if (!old) return nullptr;
  auto m = std::make_unique<TMorvantaDragMemento>(CommandKey, &Entity, *old, grip);
  m->DragRef = ref;
  return m;
}

void TMorvantaDragMemento::TakeNewPosition() {
  if (const TCoord2D* grip = InfoObj() ? InfoObj()->Grip(GripIndex) : nullptr)
    NewCoord = std::make_unique<TCoord2D>(grip->X, grip->Y);
}

void TMorvantaDragMemento::MoveGrip(const TCoord2D& Where) {
  TObject2D& e = *InfoObj();
  e.SetOnGrip(std::int16_t(GripIndex));
  e.SetGrip(Where.X, Where.Y);
  if (e.OnDrag()) e.OnDrag()(e);
}

void TMorvantaDragMemento::Restore() {
  if (!InfoObj() || !OldCoord) return;
  if (auto* stick = dynamic_cast<TStick*>(InfoObj())) {
    if (GripIndex == 0) stick->SetEnd1DragRef(DragRef);
    if (GripIndex == 1) stick->SetEnd2DragRef(DragRef);
  }
  MoveGrip(*OldCoord);
}

void TMorvantaDragMemento::Reapply() {
  if (!InfoObj() || !NewCoord) return;
  // NewCoord is the centre-line grip: the end follows it by its middle.
  if (auto* stick = dynamic_cast<TStick*>(InfoObj())) {
    if (GripIndex == 0) {
      stick->SetEnd2DragRef(DragRef);
      stick->SetEnd1DragRef(TDragRef::drMid);
    } else if (GripIndex == 1) {
      stick->SetEnd1DragRef(DragRef);
      stick->SetEnd2DragRef(TDragRef::drMid);
    }
  }
  MoveGrip(*NewCoord);
}

// ---- TMorvantaDragCommand -----------------------------------------------------------------------

void TMorvantaDragCommand::AddDraggedEntity(TObject2D& Entity) {
  const int pressed = Entity.OnGrip();
  AddPotentialDragItem(Entity, pressed);
  // A stick's two ends move together when one is dragged (the other keeps its side reference).
  if (auto* stick = dynamic_cast<TStick*>(&Entity); stick && !stick->OnLabelGrip())
    AddPotentialDragItem(Entity, pressed ^ 1);
  Entity.SetOnGrip(std::int16_t(pressed));
}

void TMorvantaDragCommand::AddPotentialDragItem(TObject2D& Entity, int GripIndex) {
  if (!FMemento) return;
  if (std::unique_ptr<TMorvantaDragMemento> m = TMorvantaDragMemento::Record(GetKey(), Entity, GripIndex))
    FMemento->Add(std::move(m));
}

bool TMorvantaDragCommand::UpdateMemento(TDragMemento& Item) {
  if (auto* m = dynamic_cast<TMorvantaDragMemento*>(&Item)) m->TakeNewPosition();
  return true;
}

void TMorvantaDragCommand::SingleUndo(TDragMemento& Item) {
  if (auto* m = dynamic_cast<TMorvantaDragMemento*>(&Item))
    m->Restore();
  else
    TDragCommand::SingleUndo(Item);
}

void TMorvantaDragCommand::SingleRedo(TDragMemento& Item) {
  if (auto* m = dynamic_cast<TMorvantaDragMemento*>(&Item))
    m->Reapply();
  else
    TDragCommand::SingleRedo(Item);
}
