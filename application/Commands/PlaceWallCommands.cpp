#include "PlaceWallCommands.h"

#include "FrameFactory.h"
#include "Plotwell/Commands/CmdCADView.h"
#include "Plotwell/Coord2D.h"
#include "Plotwell/Entities.h"
#include "framing/WallObject.h"
#include "gui/Translation.h"
#include "project/Plan.h"
#include "project/ProjectObject.h"
#include "scripting/ApplicationState.h"

// ---- TPlaceWallMemento ---------------------------------------------------------------------------

TPlaceWallMemento::TPlaceWallMemento(std::string_view CommandKey, TObject2D* Wall, TDragRecords Extended)
    : TAddDeleteMemento(CommandKey, Wall), FAutoExtendedSticks(std::move(Extended)) {}

// ---- TPlaceWallCommandBase -------------------------------------------------------------------------

TPlaceWallCommandBase::TPlaceWallCommandBase(std::string_view CommandText, gui::TAction& anAction, TCmdCADView& View)
    : TPlaceEntityCommand(CommandText, &View, &anAction) {
  LayerName = "WallsTrusses";
}

TPlaceWallCommandBase::~TPlaceWallCommandBase() = default;

void TPlaceWallCommandBase::OnActionExecute(TObject*) {
  FPlaceWallState = TPlaceWallStates::pwsGetStart;
  CmdCAD->CommandLine().SetFixedText(gui::Translate("Start coordinate:"));
  StartInserting();
  NeedClick = true;
  NeedChars = false;
  NeedCursorPos = false;
  NeedPaint = false;
}

std::unique_ptr<TWallObject> TPlaceWallCommandBase::CreateNewFrame(const RPoint2D& Start, const RSnapResult& Snap) {
  return CreateFrame(*AppState().ActivePlan, Start, Snap.Where, &Snap, FrameKind());
}

void TPlaceWallCommandBase::StateExecute(const RSnapResult& Data, const TCoord2D&, std::string_view, TInfoType Info) {
  ICADCommandRef keep(this);
  if (Info == TInfoType::itActionInput) {
    CmdCAD->Cancel(false);
    return;
  }
  if (Info != TInfoType::itMouseClick) return;
  if (FPlaceWallState == TPlaceWallStates::pwsGetStart) {
    // Frames belong to a plan: without one there is nothing to place on.
    if (!AppState().ActivePlan || !CmdCAD->Entities()) {
      CmdCAD->Cancel(false);
      return;
    }
    StartFrame(Data.Where, Data);
    return;
  }
  FinishFrame(Data);
  if ((CmdCAD->ShiftState() & gui::ssShift) && FNewWall) {
    TWallObject* last = FNewWall;
    FNewWall = nullptr;
    const RPoint2D end = last->Grip(1)->CoordToPoint();
    RSnapResult at;
    at.Snapped = true;
    at.Where = end;
    at.Who = last;
    StartFrame(end, at);
  } else {
    FNewWall = nullptr;
  }
}

void TPlaceWallCommandBase::StartFrame(const RPoint2D& Where, const RSnapResult& Snap) {
  CmdCAD->CommandLine().DisplayLocation(Where);
  CmdCAD->CommandLine().SetFixedText(gui::Translate("End coordinate:"));
  std::unique_ptr<TWallObject> wall = CreateNewFrame(Where, Snap);
  FNewWallFrame = wall->GetFrame();
  FNewWall = static_cast<TWallObject*>(InsertEntity(*CmdCAD->Entities(), std::move(wall)));
  FNewWall->SetOnGrip(1);
  CmdCAD->DragObject = FNewWall;
  CmdCAD->FIsNewEntity = true;
  if (CmdCAD->CrossHairs) CmdCAD->CrossHairs->Position = Where;
  FPlaceWallState = TPlaceWallStates::pwsEndDrag;
  UsingDrag = true;
  CmdCAD->StartDrag();
  FAutoExtendedWalls.emplace();
}

void TPlaceWallCommandBase::FinishFrame(const RSnapResult& Data) {
  // The view has ended the drag: the wall is at its end and its neighbours are extended.
  if (FNewWall) EntityCollection->Insert(FNewWall);
  SaveSingleUndo();
  UsingDrag = false;
  CmdCAD->DragObject = nullptr;
  CmdCAD->CommandLine().DisplayLocation(Data.Where);
  CmdCAD->CommandLine().SetHistoryTop(CommandText());
  CmdCAD->CommandLine().SetFixedText(gui::Translate("Start coordinate:"));
  FPlaceWallState = TPlaceWallStates::pwsGetStart;
  CmdCAD->UpdateStaticBMP();
}

void TPlaceWallCommandBase::AddPotentialDragItem(TObject2D& Entity, int GripIndex) {
  if (!FAutoExtendedWalls) return;
  if (std::unique_ptr<TMorvantaDragMemento> m = TMorvantaDragMemento::Record(GetKey(), Entity, GripIndex))
    FAutoExtendedWalls->push_back(std::move(m));
}

void TPlaceWallCommandBase::SaveSingleUndo() {
  TUndoRedoManager* manager = UndoRedoManagerOf(CmdCAD->Entities());
  for (TObject* o : *EntityCollection) {
    TDragRecords moved = FAutoExtendedWalls ? std::move(*FAutoExtendedWalls) : TDragRecords();
    FAutoExtendedWalls.reset();
    for (const std::unique_ptr<TMorvantaDragMemento>& m : moved) m->TakeNewPosition();
    if (manager)
      manager->Add(std::make_unique<TPlaceWallMemento>(GetKey(), static_cast<TObject2D*>(o), std::move(moved)));
  }
  EntityCollection->DeleteAll();
}

void TPlaceWallCommandBase::Undo(TUndoRedoMementoBase& Info) {
  if (auto* m = dynamic_cast<TPlaceWallMemento*>(&Info))
    for (const std::unique_ptr<TMorvantaDragMemento>& r : m->FAutoExtendedSticks) r->Restore();
  TPlaceEntityCommand::Undo(Info);
}

void TPlaceWallCommandBase::Redo(TUndoRedoMementoBase& Info) {
  if (auto* m = dynamic_cast<TPlaceWallMemento*>(&Info))
    for (const std::unique_ptr<TMorvantaDragMemento>& r : m->FAutoExtendedSticks) r->Reapply();
  TPlaceEntityCommand::Redo(Info);
}

void TPlaceWallCommandBase::Cancel() {
  ICADCommandRef keep(this);
  if (FPlaceWallState == TPlaceWallStates::pwsEndDrag) {
    // The view drops the half-placed wall.
    CmdCAD->CancelDrag();
    UsingDrag = false;
  }
  FNewWall = nullptr;
  FNewWallFrame = nullptr;
  FPlaceWallState = TPlaceWallStates::pwsGetStart;
  FAutoExtendedWalls.reset();
  TPlaceEntityCommand::Cancel();
}

// ---- the four commands ----------------------------------------------------------------------------

TPlaceWallCommand::TPlaceWallCommand(gui::TAction& anAction, std::function<bool()> ExternalWalls, TCmdCADView& View)
    : TPlaceWallCommandBase(gui::TranslatableText("WALL|W|Place Wall Frame"), anAction, View),
      FExternalWalls(std::move(ExternalWalls)) {}

int TPlaceWallCommand::FrameKind() { return FExternalWalls && FExternalWalls() ? pkWallExt : pkWall; }

TPlaceTrussCommand::TPlaceTrussCommand(gui::TAction& anAction, TCmdCADView& View)
    : TPlaceWallCommandBase(gui::TranslatableText("TRUSS|T|Place Truss"), anAction, View) {}

int TPlaceTrussCommand::FrameKind() { return pkRoof; }

TPlaceMiscCommand::TPlaceMiscCommand(gui::TAction& anAction, TCmdCADView& View)
    : TPlaceWallCommandBase(gui::TranslatableText("MISC|M|Place Miscellaneous Frame"), anAction, View) {}

int TPlaceMiscCommand::FrameKind() { return pkMisc; }

TPlaceSubFloorCommand::TPlaceSubFloorCommand(gui::TAction& anAction, TCmdCADView& View)
    : TPlaceWallCommandBase(gui::TranslatableText("SUB_FLOOR|SF|Place SubFloor Frame"), anAction, View) {}

int TPlaceSubFloorCommand::FrameKind() { return pkSubFloor; }
