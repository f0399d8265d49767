#include "TrimExtendCommand.h"

#include "CmdCADView.h"
#include "DrawArea.h"
#include "OffsetCommand.h"
#include "Plotwell/Coord2D.h"
#include "Plotwell/Entities.h"
#include "Plotwell/Line2D.h"
#include "PromptText.h"
#include "gui/Actions.h"
#include "gui/Translation.h"
#include "parser/MorvantaTypes.h"

namespace {

constexpr const char* TrimBoundaryPrompt = "Select object and side to trim/extend to: %s";
constexpr const char* SelectPrompt = "Select objects to trim/extend <Done>: %s";

}  // namespace

// ---- memento ---------------------------------------------------------------------------------

TTrimExtendMemento::TTrimExtendMemento(std::string_view CommandKey, TObject2D* Entity)
    : TEditMementoBase(CommandKey, Entity) {}

TTrimExtendMemento::~TTrimExtendMemento() = default;

void TTrimExtendMemento::SetReplaced(std::unique_ptr<TObject2D> Replaced, const std::vector<TObject2D*>& Items) {
  if (Replaced) FInfoObj = TRecordedEntity(std::move(Replaced));
  for (TObject2D* e : Items) FNewItems.emplace_back(e);
}

// ---- command -----------------------------------------------------------------------------------

TTrimExtendCommand::TTrimExtendCommand(gui::TAction& anAction, TCmdCADView& View)
    : TUndoableCADCommand(gui::TranslatableText("TRIM/EXTEND|TE|Trims or extends entities"), &View, &anAction, false) {
  FMultiObject = true;
}

TTrimExtendCommand::~TTrimExtendCommand() = default;

void TTrimExtendCommand::AskForBoundary() {
  FTrimExtendState = TTrimExtendStates::tesGotTarget;
  CmdCAD->CommandLine().SetFixedText(FilledPrompt(TrimBoundaryPrompt, ""));
  NeedClick = true;
  if (CmdCAD->CrossHairs) CmdCAD->CrossHairs->Mode = TCrossHairMode::cmSnap;
}

void TTrimExtendCommand::ActionExecute(TObject* Sender) {
  ICADCommandRef keep(this);
  TUndoableCADCommand::ActionExecute(Sender);
  if (CmdCAD->Entities()) CmdCAD->Entities()->DeSelect();
  AskForBoundary();
}

void TTrimExtendCommand::Cancel() {
  ICADCommandRef keep(this);
  EndCommand();
  FExtendAxis.reset();
  FExtendPos.reset();
  FMemento.reset();
  FSelectedItems.clear();
  FTrimExtendState = TTrimExtendStates::tesGotTarget;
}

void TTrimExtendCommand::PickBoundary(const TCoord2D& CursorPos) {
  CmdCAD->CommandLine().DisplayLocation(CursorPos);
  FExtendAxis = CmdCAD->Entities()->GetNearestLine(CursorPos, CmdCAD->CrossHairs->Target(), false);
  if (!FExtendAxis) {
    CmdCAD->CommandLine().SetHistoryTop(FilledPrompt(TrimBoundaryPrompt, gui::Translate("No object selected")));
    CmdCAD->CommandLine().SetFixedText(FilledPrompt(TrimBoundaryPrompt, ""));
    return;
  }
  FExtendPos = std::make_unique<TCoord2D>(CursorPos.X, CursorPos.Y);
  CmdCAD->CommandLine().SetHistoryTop(FilledPrompt(TrimBoundaryPrompt, gui::Translate("Object selected")));
  FExtendAxis->CalculateParameters();
  FTrimExtendState = TTrimExtendStates::tesGotSelectedLines;
  CmdCAD->CommandLine().SetFixedText(FilledPrompt(SelectPrompt, ""));
  NeedClick = false;
  if (CmdCAD->CrossHairs) CmdCAD->CrossHairs->Mode = TCrossHairMode::cmPick;
}

void TTrimExtendCommand::StateExecute(const RSnapResult& Data, const TCoord2D& CursorPos, std::string_view Chars,
                                      TInfoType Info) {
  ICADCommandRef keep(this);
  TEntities* drawing = CmdCAD->Entities();
  if (!drawing) return;
  switch (FTrimExtendState) {
    case TTrimExtendStates::tesGotTarget:
      if (Info == TInfoType::itActionInput)
        CmdCAD->Cancel(false);
      else if (Info == TInfoType::itMouseClick)
        PickBoundary(CursorPos);
      break;
    case TTrimExtendStates::tesGotSelectedLines: {
      if (Info == TInfoType::itMouseMove) return;
      std::unique_ptr<TDCollectionView> selected = drawing->BuildSelectedCollection();
      const int count = selected->Count();
      selected->DeleteAll();
      CmdCAD->CommandLine().SetHistoryTop(FilledPrompt(
          SelectPrompt, count == 1 ? gui::Translate("1 object selected")
                                   : FormatText(gui::Translate("%s objects selected"), {std::to_string(count)})));
      if (count == 0) {
        CmdCAD->Cancel(false);
        return;
      }
      if (CmdCAD->CrossHairs) CmdCAD->CrossHairs->Mode = TCrossHairMode::cmSnap;
      FTrimExtendState = TTrimExtendStates::tesDoExtend;
      StateExecute(Data, *FExtendPos, Chars, Info);
      if (CmdCAD->DrawArea) CmdCAD->DrawArea->Invalidate();
      break;
    }
    case TTrimExtendStates::tesDoExtend: Apply(); break;
  }
}

void TTrimExtendCommand::Apply() {
  TEntities& drawing = *CmdCAD->Entities();
  std::unique_ptr<TDCollectionView> selected = drawing.BuildSelectedCollection();
  FSelectedItems.clear();
  for (TObject* o : *selected) FSelectedItems.push_back(static_cast<TObject2D*>(o));
  selected->DeleteAll();
  std::vector<TTrimExtendMemento*> items;
  if (!FSelectedItems.empty()) {
    FMemento = std::make_unique<TMultiObjMemento>(GetKey());
    for (TObject2D* e : FSelectedItems) {
      auto m = std::make_unique<TTrimExtendMemento>(GetKey(), e);
      m->FOldGrips = GripsOf(*e);
      items.push_back(m.get());
      FMemento->Add(std::move(m));
    }
  }
  const bool ray = CmdCAD->ShiftState() & gui::ssShift;
  for (std::size_t i = 0; i < FSelectedItems.size(); ++i) {
    TObject2D* e = FSelectedItems[i];
    e->SetSelected(false);
    TOwnedEntities replacements;
    e->TrimExtend(*FExtendAxis, FExtendPos.get(), ray, TExtendCode::ecNull, &replacements);
    if (e->OnDrag()) e->OnDrag()(*e);
    if (!replacements.empty()) {
      std::vector<TObject2D*> pieces;
      std::unique_ptr<TObject2D> replaced = ReplaceInOwner(*e, std::move(replacements), &pieces);
      for (TObject2D* p : pieces) {
        p->SetAutoPlaced(false);
        p->SetIDSet(false);
      }
      items[i]->SetReplaced(std::move(replaced), pieces);
    } else {
      e->SetAutoPlaced(false);
      e->SetIDSet(false);
    }
  }
  drawing.Changed();
  if (FMemento) {
    for (TTrimExtendMemento* m : items) {
      if (!m->FNewItems.empty())
        m->FOldGrips.clear();
      else
        m->FNewGrips = GripsOf(*m->InfoObj());
    }
    if (TUndoRedoManager* manager = UndoRedoManagerOf(&drawing)) manager->Add(std::move(FMemento));
    FMemento.reset();
  }
  FSelectedItems.clear();
  FExtendAxis.reset();
  FExtendPos.reset();
  CmdCAD->CommandLine().SetHistoryTop(CommandText());
  AskForBoundary();
  drawing.DeSelect();
  CmdCAD->UpdateStaticBMP();
}

void TTrimExtendCommand::SetObjectGrip(TObject2D& Entity, int GripIndex, const RPoint2D& Where) {
  Entity.SetOnGrip(std::int16_t(GripIndex));
  Entity.SetGrip(Where.X, Where.Y);
  if (Entity.OnDrag()) Entity.OnDrag()(Entity);
}

void TTrimExtendCommand::Undo(TUndoRedoMementoBase& Info) {
  auto* record = dynamic_cast<TMultiObjMemento*>(&Info);
  TEntities* drawing = CmdCAD->Entities();
  if (!record || !drawing) return;
  for (int i = 0; i < record->Count(); ++i) {
    auto* m = dynamic_cast<TTrimExtendMemento*>(&record->Item(i));
    if (!m || !m->InfoObj()) continue;
    if (!m->FNewItems.empty()) {
      for (TRecordedEntity& p : m->FNewItems) p.TakeOut();
      m->Recorded().PutBack();
    } else {
      for (std::size_t g = 0; g < m->FOldGrips.size(); ++g) SetObjectGrip(*m->InfoObj(), int(g), m->FOldGrips[g]);
    }
  }
  CmdCAD->UpdateStaticBMP();
}

void TTrimExtendCommand::Redo(TUndoRedoMementoBase& Info) {
  auto* record = dynamic_cast<TMultiObjMemento*>(&Info);
  TEntities* drawing = CmdCAD->Entities();
  if (!record || !drawing) return;
  for (int i = 0; i < record->Count(); ++i) {
    auto* m = dynamic_cast<TTrimExtendMemento*>(&record->Item(i));
    if (!m || !m->InfoObj()) continue;
    if (!m->FNewItems.empty()) {
      m->Recorded().TakeOut();
      for (TRecordedEntity& p : m->FNewItems) p.PutBack();
    } else {
      for (std::size_t g = 0; g < m->FNewGrips.size(); ++g) SetObjectGrip(*m->InfoObj(), int(g), m->FNewGrips[g]);
    }
  }
  CmdCAD->UpdateStaticBMP();
}
