#include "MoveCommands.h"

#include "DrawArea.h"
#include "Plotwell/Coord2D.h"
#include "Plotwell/Entities.h"
#include "Plotwell/Line2D.h"
#include "gui/Translation.h"
#include "parser/MorvantaTypes.h"

#include <cmath>

namespace {

bool Moved(double D) { return std::fabs(D) >= 0.001; }

}  // namespace

// ---- drag --------------------------------------------------------------------------------------

TDragMemento::TDragMemento(std::string_view CommandKey, TObject2D* Entity, const TCoord2D& Old, int aGripIndex)
    : TEditMementoBase(CommandKey, Entity), OldCoord(std::make_unique<TCoord2D>(Old.X, Old.Y)), GripIndex(aGripIndex) {}

TDragMemento::~TDragMemento() = default;

TDragCommand::TDragCommand(gui::TAction& anAction, TCmdCADView& View)
    : TUndoableCADCommand("DRAG", &View, &anAction, false) {
  FMultiObject = true;
}

TDragCommand::~TDragCommand() = default;

void TDragCommand::ActionExecute(TObject*) {
  ICADCommandRef keep(this);
  CmdCAD->CommandLine().SetHistoryTop(CommandText());
  CmdCAD->SetActiveCommand(this);
  NeedClick = true;
  UsingDrag = true;
  FMemento = std::make_unique<TMultiObjMemento>(GetKey());
  if (TObject2D* e = CmdCAD->DragObject) AddDraggedEntity(*e);
  CmdCAD->StartDrag();
}

void TDragCommand::AddDraggedEntity(TObject2D& Entity) { AddPotentialDragItem(Entity, Entity.OnGrip()); }

void TDragCommand::AddPotentialDragItem(TObject2D& Entity, int GripIndex) {
  if (!FMemento) return;
  const TCoord2D* start = Entity.DragStartRef();
  if (!start) start = Entity.Grip(GripIndex);
  if (!start) return;
  FMemento->Add(std::make_unique<TDragMemento>(GetKey(), &Entity, *start, GripIndex));
}

bool TDragCommand::UpdateMemento(TDragMemento& Item) {
  TObject2D* e = Item.InfoObj();
  const TCoord2D* grip = e ? e->Grip(Item.GripIndex) : nullptr;
  if (!grip || (grip->X == Item.OldCoord->X && grip->Y == Item.OldCoord->Y)) return false;
  Item.NewCoord = std::make_unique<TCoord2D>(grip->X, grip->Y);
  if (e->OnDrag()) e->OnDrag()(*e);
  return true;
}

void TDragCommand::StateExecute(const RSnapResult&, const TCoord2D&, std::string_view, TInfoType Info) {
  ICADCommandRef keep(this);
  if (Info == TInfoType::itActionInput) {
    CmdCAD->Cancel(false);
    return;
  }
  if (Info != TInfoType::itMouseClick) return;
  if (FMemento) {
    for (int i = FMemento->Count() - 1; i >= 0; --i)
      if (auto* item = dynamic_cast<TDragMemento*>(&FMemento->Item(i)); !item || !UpdateMemento(*item))
        FMemento->Extract(i);
    if (FMemento->Count() > 0)
      if (TUndoRedoManager* manager = UndoRedoManagerOf(CmdCAD->Entities())) manager->Add(std::move(FMemento));
    FMemento.reset();
  }
  CmdCAD->SetActiveCommand(nullptr);
  if (CmdCAD->DragObject) CmdCAD->DragObject->SetDontDraw(false);
  CmdCAD->DragObject = nullptr;
  if (CmdCAD->CrossHairs) CmdCAD->CrossHairs->Mode = TCrossHairMode::cmPick;
  CmdCAD->Mode = TDrawMode::dmPick;
  NeedClick = false;
  UsingDrag = false;
  CmdCAD->UpdateStaticBMP();
}

void TDragCommand::Cancel() {
  ICADCommandRef keep(this);
  CmdCAD->CancelDrag();
  CmdCAD->SetActiveCommand(nullptr);
  NeedClick = false;
  UsingDrag = false;
  if (FMemento) {
    for (int i = 0; i < FMemento->Count(); ++i)
      if (auto* item = dynamic_cast<TDragMemento*>(&FMemento->Item(i))) SingleUndo(*item);
    FMemento.reset();
  }
}

void TDragCommand::SingleUndo(TDragMemento& Item) {
  TObject2D* e = Item.InfoObj();
  if (!e || !Item.OldCoord) return;
  e->SetOnGrip(std::int16_t(Item.GripIndex));
  e->SetGrip(Item.OldCoord->X, Item.OldCoord->Y);
  if (e->OnDrag()) e->OnDrag()(*e);
}

void TDragCommand::SingleRedo(TDragMemento& Item) {
  TObject2D* e = Item.InfoObj();
  if (!e || !Item.NewCoord) return;
  e->SetOnGrip(std::int16_t(Item.GripIndex));
  e->SetGrip(Item.NewCoord->X, Item.NewCoord->Y);
  if (e->OnDrag()) e->OnDrag()(*e);
}

void TDragCommand::Undo(TUndoRedoMementoBase& Info) {
  if (auto* multi = dynamic_cast<TMultiObjMemento*>(&Info))
    for (int i = 0; i < multi->Count(); ++i)
      if (auto* item = dynamic_cast<TDragMemento*>(&multi->Item(i))) SingleUndo(*item);
  CmdCAD->UpdateStaticBMP();
}

void TDragCommand::Redo(TUndoRedoMementoBase& Info) {
  if (auto* multi = dynamic_cast<TMultiObjMemento*>(&Info))
    for (int i = 0; i < multi->Count(); ++i)
      if (auto* item = dynamic_cast<TDragMemento*>(&multi->Item(i))) SingleRedo(*item);
  CmdCAD->UpdateStaticBMP();
}

// ---- move ----------------------------------------------------------------------------------------

TMoveCommand::TMoveCommand(gui::TAction& anAction, TCmdCADView& View)
    : TUndoableCADCommand("MOVE", &View, &anAction, false) {
  FMultiObject = true;
}

TMoveCommand::~TMoveCommand() = default;

void TMoveCommand::ActionExecute(TObject*) {
  ICADCommandRef keep(this);
  CmdCAD->CommandLine().SetHistoryTop(CommandText());
  FMoveStart.reset();
  if (TObject2D* e = CmdCAD->DragObject)
    if (const TCoord2D* grip = e->Grip(e->OnGrip())) FMoveStart = std::make_unique<TCoord2D>(grip->X, grip->Y);
  CmdCAD->StartMove();
}

void TMoveCommand::StartMove() {
  TEntities* drawing = CmdCAD->Entities();
  TObject2D* object = CmdCAD->DragObject;
  if (!drawing || !object) return;
  object->SetFirstDrag(true);
  const TCoord2D* ref = object->DragStartRef();
  const RPoint2D start = ref ? ref->CoordToPoint() : CmdCAD->CrossHairs->Position;
  CmdCAD->Mode = TDrawMode::dmMove;
  CmdCAD->Inserting = true;
  CmdCAD->SetSnap();
  CmdCAD->DragLine = std::make_unique<TLine2D>(start, start);
  CmdCAD->DragLine->SetOnGrip(1);
  FMoveObjects.clear();
  for (TObject* o : *drawing)
    if (auto* e = static_cast<TObject2D*>(o); e->Selected()) {
      FMoveObjects.push_back(e);
      e->SetDontDraw(true);
    }
  if (object->OnStartMove()) object->OnStartMove()(*object);
  CmdCAD->UpdateStaticBMP();
  CmdCAD->Drag();
}

void TMoveCommand::BeforeEndMove(TObject2D*, RSnapResult&) {}

void TMoveCommand::FinishMove(const RSnapResult* Data) {
  TEntities* drawing = CmdCAD->Entities();
  TObject2D* object = CmdCAD->DragObject;
  if (!drawing) return;
  drawing->SetDragging(false);
  drawing->Changed();
  CmdCAD->Mode = TDrawMode::dmPick;
  RSnapResult snap;
  if (Data) {
    snap = *Data;
  } else {
    snap = CmdCAD->LocateSnap(TCoord2D(CmdCAD->CrossHairs->Position), &FMoveObjects, CmdCAD->CrossHairs->Target());
  }
  BeforeEndMove(object, snap);
  if (!snap.Snapped || snap.SnapType == TAids::daSnapNearest) {
    if (CmdCAD->DragLine && CmdCAD->DragLine->EndPoint()) {
      const TCoord2D& end = *CmdCAD->DragLine->EndPoint();
      double dx = snap.Where.X - end.X;
      double dy = snap.Where.Y - end.Y;
      if (CmdCAD->Aids & AidBit(TAids::daOrtho)) (CmdCAD->Vertical ? dx : dy) = 0;
      drawing->MoveSelected(dx, dy);
    }
  } else if (const TCoord2D* ref = object ? object->DragStartRef() : nullptr) {
    drawing->MoveSelected(snap.Where.X - ref->X, snap.Where.Y - ref->Y);
  }
  if (CmdCAD->CrossHairs) CmdCAD->CrossHairs->Mode = TCrossHairMode::cmPick;
  CmdCAD->DragLine.reset();
  if (FMoveStart && object)
    if (const TCoord2D* grip = object->Grip(object->OnGrip())) {
      DX = grip->X - FMoveStart->X;
      DY = grip->Y - FMoveStart->Y;
      if ((Moved(DX) || Moved(DY)) && object->OnEndMove()) object->OnEndMove()(*object, DX, DY);
    }
  CmdCAD->DragObject = nullptr;
  for (TObject2D* e : FMoveObjects) e->SetDontDraw(false);
  CmdCAD->UpdateStaticBMP();
}

void TMoveCommand::EndMove(const RSnapResult& Data) {
  ICADCommandRef keep(this);
  FinishMove(&Data);
  FMoveObjects.clear();
}

void TMoveCommand::StateExecute(const RSnapResult& Data, const TCoord2D&, std::string_view, TInfoType) {
  ICADCommandRef keep(this);
  FinishMove(&Data);
  if (!FMoveObjects.empty())
    if (TUndoRedoManager* manager = UndoRedoManagerOf(CmdCAD->Entities())) {
      auto step = std::make_unique<TMultiObjMemento>(GetKey());
      for (TObject2D* e : FMoveObjects) step->Add(std::make_unique<TMoveMemento>(GetKey(), e, DX, DY));
      manager->Add(std::move(step));
    }
  FMoveObjects.clear();
  FMoveStart.reset();
}

void TMoveCommand::CancelMoving() {
  ICADCommandRef keep(this);
  TEntities* drawing = CmdCAD->Entities();
  TObject2D* object = CmdCAD->DragObject;
  double bx = 0, by = 0;
  if (object) {
    object->SetFirstDrag(false);
    const TCoord2D* ref = object->DragStartRef();
    if (ref && CmdCAD->DragLine && CmdCAD->DragLine->StartPoint()) {
      bx = CmdCAD->DragLine->StartPoint()->X - ref->X;
      by = CmdCAD->DragLine->StartPoint()->Y - ref->Y;
      if (drawing) drawing->MoveSelected(bx, by);
    }
  }
  if (drawing) drawing->SetDragging(false);
  CmdCAD->Mode = TDrawMode::dmPick;
  CmdCAD->DragLine.reset();
  CmdCAD->Inserting = false;
  CmdCAD->SetSnap();
  CmdCAD->DragObject = nullptr;
  for (TObject2D* e : FMoveObjects) {
    e->SetDontDraw(false);
    if (e->OnEndMove()) e->OnEndMove()(*e, bx, by);
  }
  FMoveObjects.clear();
  FMoveStart.reset();
  CmdCAD->UpdateStaticBMP();
}

void TMoveCommand::Cancel() {
  CancelMoving();
  CmdCAD->CommandLine().SetHistoryTop(FormatText(gui::Translate("Command: %s"), {gui::Translate("CANCEL MOVING")}));
}

void TMoveCommand::AddMoveObjectsToExemptSnaps() {
  for (TObject2D* e : FMoveObjects) CmdCAD->ExemptSnaps.push_back(e);
}

void TMoveCommand::Undo(TUndoRedoMementoBase& Info) {
  if (auto* multi = dynamic_cast<TMultiObjMemento*>(&Info))
    for (int i = 0; i < multi->Count(); ++i)
      if (auto* item = dynamic_cast<TMoveMemento*>(&multi->Item(i)); item && item->InfoObj()) {
        TObject2D& e = *item->InfoObj();
        e.Translate(-item->DX, -item->DY);
        if (e.OnEndMove()) e.OnEndMove()(e, -item->DX, -item->DY);
      }
  CmdCAD->UpdateStaticBMP();
}

void TMoveCommand::Redo(TUndoRedoMementoBase& Info) {
  if (auto* multi = dynamic_cast<TMultiObjMemento*>(&Info))
    for (int i = 0; i < multi->Count(); ++i)
      if (auto* item = dynamic_cast<TMoveMemento*>(&multi->Item(i)); item && item->InfoObj()) {
        TObject2D& e = *item->InfoObj();
        e.Translate(item->DX, item->DY);
        e.SetAutoPlaced(false);
        if (e.OnEndMove()) e.OnEndMove()(e, item->DX, item->DY);
      }
  CmdCAD->UpdateStaticBMP();
}
