#include "MirrorCommand.h"

#include "CmdCADView.h"
#include "DrawArea.h"
#include "DrawCommands.h"
#include "Plotwell/Coord2D.h"
#include "Plotwell/Entities.h"
#include "Plotwell/Line2D.h"
#include "PromptText.h"
#include "gui/Translation.h"
#include "parser/MorvantaTypes.h"

namespace {

std::string SelectedText(int Count) {
  return Count == 1 ? gui::Translate("1 object selected")
                    : FormatText(gui::Translate("%s objects selected"), {std::to_string(Count)});
}

}  // namespace

TMirrorMemento::TMirrorMemento(std::string_view CommandKey, bool aCopy, std::unique_ptr<TLine2D> anAxis)
    : TMultiObjMemento(CommandKey), Copy(aCopy), Axis(std::move(anAxis)) {}

TMirrorMemento::~TMirrorMemento() = default;

TMirrorCommand::TMirrorCommand(gui::TAction& anAction, TCmdCADView& View)
    : TAddCommand(gui::TranslatableText("MIRROR|MI|Mirror"), &View, &anAction, false) {
  FMultiObject = true;
}

TMirrorCommand::~TMirrorCommand() = default;

void TMirrorCommand::AskForAxis() {
  CmdCAD->CommandLine().SetFixedText(FilledPrompt("Select mirror axis: %s", ""));
  if (CmdCAD->CrossHairs) CmdCAD->CrossHairs->Mode = TCrossHairMode::cmSnap;
  if (CmdCAD->DrawArea) CmdCAD->DrawArea->Invalidate();
  NeedClick = true;
  MirrorState = TMirrorStates::msGetMirrorAxis;
}

void TMirrorCommand::ActionExecute(TObject* Sender) {
  ICADCommandRef keep(this);
  TAddCommand::ActionExecute(Sender);
  AskForAxis();
}

void TMirrorCommand::Cancel() {
  MirrorAxis.reset();
  MirrorState = TMirrorStates::msGetMirrorAxis;
  TAddCommand::Cancel();
}

void TMirrorCommand::StateExecute(const RSnapResult&, const TCoord2D& CursorPos, std::string_view, TInfoType Info) {
  ICADCommandRef keep(this);
  TEntities* drawing = CmdCAD->Entities();
  if (!drawing) return;
  if (MirrorState == TMirrorStates::msGetObjects) {
    MirrorSelection();
    return;
  }
  if (Info == TInfoType::itActionInput) {
    CmdCAD->Cancel(false);
    return;
  }
  if (Info != TInfoType::itMouseClick) return;
  MirrorAxis = drawing->GetLine(CursorPos, CmdCAD->CrossHairs->Target());
  if (!MirrorAxis) {
    CmdCAD->CommandLine().SetHistoryTop(FilledPrompt("Select mirror axis: %s", gui::Translate("No object selected")));
    AskForAxis();
    return;
  }
  CmdCAD->CommandLine().SetHistoryTop(FilledPrompt("Select mirror axis: %s", gui::Translate("Object selected")));
  drawing->DeSelect();
  CmdCAD->CommandLine().SetFixedText(FilledPrompt("Select objects to mirror <Done>: %s", ""));
  MirrorState = TMirrorStates::msGetObjects;
  NeedClick = false;
  if (CmdCAD->CrossHairs) CmdCAD->CrossHairs->Mode = TCrossHairMode::cmPick;
}

void TMirrorCommand::MirrorSelection() {
  TEntities& drawing = *CmdCAD->Entities();
  std::unique_ptr<TDCollectionView> gathered = drawing.BuildSelectedCollection();
  std::vector<TObject2D*> mirrorable;
  for (TObject* o : *gathered) {
    auto* e = static_cast<TObject2D*>(o);
    if (e->CanMirror())
      mirrorable.push_back(e);
    else
      e->SetSelected(false);
  }
  gathered->DeleteAll();
  CmdCAD->CommandLine().SetHistoryTop(
      FilledPrompt("Select objects to mirror <Done>: %s", SelectedText(int(mirrorable.size()))));
  if (mirrorable.empty()) {
    CmdCAD->CommandLine().SetFixedText(FilledPrompt("Select objects to mirror <Done>: %s", ""));
    return;
  }
  DoCopy = !(CmdCAD->ShiftState() & gui::ssShift);
  drawing.MirrorSelected(*MirrorAxis, DoCopy, EntityCollection.get());
  for (TObject* o : *EntityCollection) PlaceInOrder(drawing, *static_cast<TObject2D*>(o));
  drawing.Changed();
  SaveMultiUndo();
  CmdCAD->CommandLine().SetHistoryTop(CommandText());
  drawing.DeSelect();
  AskForAxis();
  if (CmdCAD->CrossHairs) CmdCAD->CrossHairs->Mode = TCrossHairMode::cmSnap;
}

void TMirrorCommand::SaveMultiUndo() {
  if (EntityCollection->Count() > 0 && MirrorAxis)
    if (TUndoRedoManager* manager = UndoRedoManagerOf(CmdCAD->Entities())) {
      auto step = std::make_unique<TMirrorMemento>(GetKey(), DoCopy, std::move(MirrorAxis));
      for (TObject* o : *EntityCollection)
        step->Add(std::make_unique<TAddDeleteMemento>(GetKey(), static_cast<TObject2D*>(o)));
      manager->Add(std::move(step));
    }
  EntityCollection->DeleteAll();
  MirrorAxis.reset();
}

void TMirrorCommand::Undo(TUndoRedoMementoBase& Info) {
  auto* record = dynamic_cast<TMirrorMemento*>(&Info);
  if (!record || record->Copy) {
    TAddCommand::Undo(Info);
  } else {
    for (int i = 0; i < record->Count(); ++i)
      if (auto* m = dynamic_cast<TEditMementoBase*>(&record->Item(i)); m && m->InfoObj()) {
        m->InfoObj()->Mirror(*record->Axis);
        m->InfoObj()->SetIDSet(false);
      }
  }
  if (CmdCAD->Entities()) CmdCAD->Entities()->DeSelect();
  CmdCAD->UpdateStaticBMP();
}

void TMirrorCommand::Redo(TUndoRedoMementoBase& Info) {
  auto* record = dynamic_cast<TMirrorMemento*>(&Info);
  if (!record || record->Copy) {
    TAddCommand::Redo(Info);
  } else {
    for (int i = 0; i < record->Count(); ++i)
      if (auto* m = dynamic_cast<TEditMementoBase*>(&record->Item(i)); m && m->InfoObj()) {
        m->InfoObj()->SetAutoPlaced(false);
        m->InfoObj()->Mirror(*record->Axis);
        m->InfoObj()->SetIDSet(false);
      }
  }
  if (CmdCAD->Entities()) CmdCAD->Entities()->DeSelect();
  CmdCAD->UpdateStaticBMP();
}
