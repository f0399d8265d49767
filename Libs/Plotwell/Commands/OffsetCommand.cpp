#include "OffsetCommand.h"

#include "CmdCADView.h"
#include "DrawArea.h"
#include "DrawCommands.h"
#include "Plotwell/Coord2D.h"
#include "Plotwell/Entities.h"
#include "PromptText.h"
#include "gui/Translation.h"
#include "parser/MorvantaTypes.h"

std::vector<RPoint2D> GripsOf(const TObject2D& Entity) {
  std::vector<RPoint2D> grips;
  for (int i = 0; i < Entity.GripCount(); ++i) grips.push_back(Entity.Grip(i)->CoordToPoint());
  return grips;
}

void SetGrips(TObject2D& Entity, const std::vector<RPoint2D>& Grips) {
  for (std::size_t i = 0; i < Grips.size() && int(i) < Entity.GripCount(); ++i) {
    Entity.SetOnGrip(std::int16_t(i));
    Entity.SetGrip(Grips[i].X, Grips[i].Y);
  }
}

TOffsetMemento::TOffsetMemento(std::string_view CommandKey, TObject2D* Entity, bool aCopy)
    : TAddDeleteMemento(CommandKey, Entity), Copy(aCopy) {}

TOffsetMemento::~TOffsetMemento() = default;

TOffsetCommand::TOffsetCommand(gui::TAction& anAction, TCmdCADView& View)
    : TAddCommand(gui::TranslatableText("OFFSET|O|Offset"), &View, &anAction, false) {}

TOffsetCommand::~TOffsetCommand() = default;

void TOffsetCommand::ActionExecute(TObject* Sender) {
  ICADCommandRef keep(this);
  TAddCommand::ActionExecute(Sender);
  LastOffset = ReadLengthDefault(*CmdCAD, "Offset Distance", "100");
  CmdCAD->CommandLine().SetFixedText(FilledPrompt("Offset distance <%s>:", LengthText(LastOffset)));
  if (CmdCAD->CrossHairs) CmdCAD->CrossHairs->Mode = TCrossHairMode::cmPick;
  if (CmdCAD->DrawArea) CmdCAD->DrawArea->Invalidate();
  OffsetState = TOffsetStates::osGetDistance;
  NeedClick = false;
  NeedChars = true;
  NeedPaint = true;
}

void TOffsetCommand::Cancel() {
  OffsetState = TOffsetStates::osGetObject;
  FMemento.reset();
  TAddCommand::Cancel();
}

void TOffsetCommand::AskForObject() {
  CmdCAD->CommandLine().SetFixedText(FilledPrompt("Select object and side to offset: %s", ""));
  if (CmdCAD->CrossHairs) CmdCAD->CrossHairs->Mode = TCrossHairMode::cmSnap;
}

void TOffsetCommand::TakeDistance(std::string_view Chars, TInfoType Info) {
  if (Info == TInfoType::itActionInput || TrimText(Chars).empty()) {
    OffsetDist = LastOffset;
  } else if (!ReadLengthText(Chars, OffsetDist)) {
    CmdCAD->CommandLine().SetHistoryTop(
        FilledPrompt("Offset distance: %s", FilledPrompt("\"%s\" is not valid input", Chars)));
    CmdCAD->CommandLine().SetFixedText(FilledPrompt("Offset distance <%s>:", LengthText(LastOffset)));
    return;
  }
  CmdCAD->CommandLine().DisplayValue(OffsetDist);
  WriteParameterDefault(*CmdCAD, "Offset Distance", FloatToStr(OffsetDist));
  NeedClick = true;
  NeedChars = false;
  OffsetState = TOffsetStates::osGetObject;
  if (CmdCAD->DrawArea) CmdCAD->DrawArea->Invalidate();
  AskForObject();
}

void TOffsetCommand::Pick(const TCoord2D& CursorPos) {
  TEntities& drawing = *CmdCAD->Entities();
  const double target = CmdCAD->CrossHairs->Target();
  CopyFlag = !(CmdCAD->ShiftState() & gui::ssShift);
  TObject2D* hit = nullptr;
  if (drawing.Select(CursorPos, target, CopyFlag, true)) hit = drawing.EntityHit(CursorPos, target, nullptr);
  if (hit && !hit->CanOffset()) hit = nullptr;
  if (!hit) {
    CmdCAD->CommandLine().SetHistoryTop(
        FilledPrompt("Select object and side to offset: %s", gui::Translate("No object selected")));
    AskForObject();
    return;
  }
  hit->SetSelected(false);
  CmdCAD->CommandLine().SetHistoryTop(
      FilledPrompt("Select object and side to offset: %s", gui::Translate("Object and side selected")));
  if (CopyFlag) {
    std::unique_ptr<TObject2D> copy = hit->Clone();
    copy->SetAutoPlaced(false);
    TObject2D* placed = InsertEntity(drawing, std::move(copy));
    FMemento = std::make_unique<TOffsetMemento>(GetKey(), placed, true);
    placed->Offset(OffsetDist, &CursorPos);
    PlaceInOrder(drawing, *placed);
  } else {
    FMemento = std::make_unique<TOffsetMemento>(GetKey(), hit, false);
    FMemento->FOldGrips = GripsOf(*hit);
    hit->Offset(OffsetDist, &CursorPos);
    hit->SetAutoPlaced(false);
    drawing.Changed();
  }
  SaveSingleUndo();
  CmdCAD->UpdateStaticBMP();
}

void TOffsetCommand::SaveSingleUndo() {
  if (!FMemento) return;
  if (!FMemento->Copy && FMemento->InfoObj()) FMemento->FNewGrips = GripsOf(*FMemento->InfoObj());
  if (TUndoRedoManager* manager = UndoRedoManagerOf(CmdCAD->Entities())) manager->Add(std::move(FMemento));
  FMemento.reset();
}

void TOffsetCommand::StateExecute(const RSnapResult&, const TCoord2D& CursorPos, std::string_view Chars,
                                  TInfoType Info) {
  ICADCommandRef keep(this);
  if (!CmdCAD->Entities()) return;
  if (OffsetState == TOffsetStates::osGetDistance) {
    if (Info != TInfoType::itMouseMove) TakeDistance(Chars, Info);
    return;
  }
  if (Info == TInfoType::itActionInput)
    CmdCAD->Cancel(false);
  else if (Info == TInfoType::itMouseClick)
    Pick(CursorPos);
}

void TOffsetCommand::Undo(TUndoRedoMementoBase& Info) {
  auto* m = dynamic_cast<TOffsetMemento*>(&Info);
  if (m && !m->Copy && m->InfoObj()) {
    SetGrips(*m->InfoObj(), m->FOldGrips);
    m->InfoObj()->SetIDSet(false);
  } else {
    TAddCommand::Undo(Info);
  }
  if (CmdCAD->Entities()) CmdCAD->Entities()->DeSelect();
  CmdCAD->UpdateStaticBMP();
}

void TOffsetCommand::Redo(TUndoRedoMementoBase& Info) {
  auto* m = dynamic_cast<TOffsetMemento*>(&Info);
  if (m && !m->Copy && m->InfoObj()) {
    m->InfoObj()->SetAutoPlaced(false);
    SetGrips(*m->InfoObj(), m->FNewGrips);
    m->InfoObj()->SetIDSet(false);
  } else {
    TAddCommand::Redo(Info);
  }
  if (CmdCAD->Entities()) CmdCAD->Entities()->DeSelect();
  CmdCAD->UpdateStaticBMP();
}
