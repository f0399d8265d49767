#include "DeleteCommands.h"

#include "CmdCADView.h"
#include "Plotwell/Coord2D.h"
#include "Plotwell/Entities.h"
#include "Plotwell/Layer.h"
#include "Plotwell/dialogs/LayerDialogs.h"
#include "PromptText.h"
#include "UndoRedo.h"
#include "gui/Actions.h"
#include "gui/Clipboard.h"
#include "gui/Translation.h"
#include "parser/FlagManager.h"
#include "parser/MorvantaTypes.h"
#include "system/ByteStream.h"

#include <string>
#include <vector>

namespace {}  // namespace

// ---- TDeleteCommandBase -----------------------------------------------------------------------

TDeleteCommandBase::TDeleteCommandBase(std::string_view CommandText, TCmdCADView& View, gui::TAction& anAction)
    : TUndoableCADCommand(CommandText, &View, &anAction, false) {
  FMultiObject = true;
}

std::string TDeleteCommandBase::CountText(int Count, const char* One, const char* Many) {
  if (Count == 1) return gui::Translate(One);
  return FormatText(gui::Translate(Many), {std::to_string(Count)});
}

void TDeleteCommandBase::Cancel() {
  ICADCommandRef keep(this);
  if (Action) Action->SetChecked(false);
  CmdCAD->SetActiveCommand(nullptr);
  if (!FRemoved.empty())
    if (TUndoRedoManager* manager = UndoRedoManagerOf(CmdCAD->Entities())) {
      auto step = std::make_unique<TMultiObjMemento>(GetKey());
      for (std::unique_ptr<TObject2D>& e : FRemoved)
        step->Add(std::make_unique<TAddDeleteMemento>(GetKey(), std::move(e)));
      manager->Add(std::move(step));
    }
  // Without an undo history the removed entities are freed here.
  FRemoved.clear();
  EntityCollection->DeleteAll();
  CmdCAD->UpdateStaticBMP();
}

void TDeleteCommandBase::Undo(TUndoRedoMementoBase& Info) {
  ForEachRecorded(Info, [](TRecordedEntity& e) { e.PutBack(); });
  CmdCAD->UpdateStaticBMP();
}

void TDeleteCommandBase::Redo(TUndoRedoMementoBase& Info) {
  if (CmdCAD->Entities()) CmdCAD->Entities()->DeSelect();
  ForEachRecorded(Info, [](TRecordedEntity& e) { e.TakeOut(); });
  CmdCAD->UpdateStaticBMP();
}

// ---- erase --------------------------------------------------------------------------------------

TEraseCommand::TEraseCommand(gui::TAction& anAction, TCmdCADView& View)
    : TDeleteCommandBase(gui::TranslatableText("ERASE|E|Erase Objects"), View, anAction) {}

void TEraseCommand::ActionExecute(TObject* Sender) {
  ICADCommandRef keep(this);
  TDeleteCommandBase::ActionExecute(Sender);
  if (CmdCAD->Entities()) CmdCAD->Entities()->DeSelect();
  CmdCAD->CommandLine().SetFixedText(FilledPrompt("Select objects to delete <Done>: %s", ""));
}

void TEraseCommand::StateExecute(const RSnapResult&, const TCoord2D&, std::string_view, TInfoType) {
  ICADCommandRef keep(this);
  if (CmdCAD->Entities()) CmdCAD->Entities()->DeleteSelected(&FRemoved);
  const int count = int(FRemoved.size());
  if (count == 0) {
    CmdCAD->Cancel(false);
    return;
  }
  CmdCAD->CommandLine().SetHistoryTop(
      FilledPrompt("Select objects to delete <Done>: %s", CountText(count, "1 object deleted", "%s objects deleted")));
  Cancel();
}

void TEraseCommand::Cancel() {
  CmdCAD->CommandLine().SetFixedText(FilledPrompt("Command: %s", ""));
  TDeleteCommandBase::Cancel();
}

// ---- layer clear ------------------------------------------------------------------------------------

TLayerClearCommand::TLayerClearCommand(gui::TAction& anAction, TCmdCADView& View)
    : TDeleteCommandBase(gui::TranslatableText("LAYER_CLEAR|LC|Delete objects on a layer"), View, anAction) {}

void TLayerClearCommand::ActionExecute(TObject* Sender) {
  ICADCommandRef keep(this);
  TDeleteCommandBase::ActionExecute(Sender);
  ClearLayer(TfrmLayerDeletion::Execute(Layers(), gui::Translate("Layer Clear"), nullptr));
}

void TLayerClearCommand::ClearLayer(std::string_view LayerName) {
  ICADCommandRef keep(this);
  if (!LayerName.empty() && CmdCAD->Entities()) {
    const int index = Layers().LayerIndex(LayerName);
    if (index >= 0) CmdCAD->Entities()->DeleteObjectsOnLayer(index, &FRemoved);
  }
  StateExecute(RSnapResult{}, TCoord2D(), {}, TInfoType::itActionInput);
}

void TLayerClearCommand::StateExecute(const RSnapResult&, const TCoord2D&, std::string_view, TInfoType) { Cancel(); }

// ---- the Delete key -----------------------------------------------------------------------------------

TDeleteCommand::TDeleteCommand(gui::TAction& anAction, TCmdCADView& View)
    : TDeleteCommandBase("ERASE", View, anAction) {}

void TDeleteCommand::Report(int Count) {
  if (Count > 0)
    CmdCAD->CommandLine().SetHistoryTop(CommandText() + " " +
                                        CountText(Count, "1 object deleted", "%s objects deleted"));
}

void TDeleteCommand::ActionExecute(TObject*) {
  ICADCommandRef keep(this);
  if (!CmdCAD->MouseInDrawArea) return;
  if (CmdCAD->Mode == TDrawMode::dmDrag) {
    if (ICADCommandRef deleteGrip = CmdCAD->Command("DELETE_GRIP")) deleteGrip->ActionExecute(nullptr);
    return;
  }
  CmdCAD->Cancel(true);
  if (CmdCAD->Mode != TDrawMode::dmPick || !CmdCAD->Entities()) return;
  CmdCAD->SetActiveCommand(this);
  CmdCAD->Entities()->DeleteSelected(&FRemoved);
  Report(int(FRemoved.size()));
  Cancel();
}

void TDeleteCommand::DeleteObjects(const TDCollectionView& aObjectsToDelete) {
  ICADCommandRef keep(this);
  CmdCAD->Cancel(true);
  CmdCAD->SetActiveCommand(this);
  if (TEntities* drawing = CmdCAD->Entities()) {
    std::vector<TObject2D*> list;
    for (TObject* o : aObjectsToDelete) list.push_back(static_cast<TObject2D*>(o));
    for (TObject2D* e : list)
      if (std::unique_ptr<TObject2D> removed = drawing->DeleteItem(e)) FRemoved.push_back(std::move(removed));
  }
  Report(int(FRemoved.size()));
  Cancel();
}

// ---- cut and copy ----------------------------------------------------------------------------------------

TCutCommand::TCutCommand(gui::TAction& anAction, TCmdCADView& View)
    : TDeleteCommandBase(gui::TranslatableText("CUT||Cuts the selection and puts it on the Clipboard"), View,
                         anAction) {}

void TCutCommand::ActionExecute(TObject*) {
  ICADCommandRef keep(this);
  CmdCAD->Cancel(true);
  CmdCAD->SetActiveCommand(this);
  const int count = CmdCAD->Cut(CmdCAD->ClipboardFormat(), &FRemoved);
  if (count > 0 && CmdCAD->acPaste) CmdCAD->acPaste->SetEnabled(true);
  if (count > 0)
    CmdCAD->CommandLine().SetHistoryTop(CommandText() + " " + CountText(count, "1 object cut", "%s objects cut"));
  Cancel();
}

TCopyCommand::TCopyCommand(gui::TAction& anAction, TCmdCADView& View)
    : TCADCommand(gui::TranslatableText("COPY||Copies the selection and puts it on the Clipboard"), &View, &anAction,
                  false) {}

void TCopyCommand::ActionExecute(TObject*) {
  ICADCommandRef keep(this);
  CmdCAD->Cancel(true);
  CmdCAD->SetActiveCommand(this);
  const int count = CmdCAD->Copy(CmdCAD->ClipboardFormat());
  if (count > 0 && CmdCAD->acPaste) CmdCAD->acPaste->SetEnabled(true);
  if (count > 0)
    CmdCAD->CommandLine().SetHistoryTop(
        CommandText() + " " +
        (count == 1 ? gui::Translate("1 object copied")
                    : FormatText(gui::Translate("%s objects copied"), {std::to_string(count)})));
  Cancel();
}

void TCopyCommand::Cancel() { CmdCAD->SetActiveCommand(nullptr); }

// ---- paste ----------------------------------------------------------------------------------------------------

TPasteCommand::TPasteCommand(gui::TAction& anAction, TCmdCADView& View)
    : TAddCommand(gui::TranslatableText("PASTE||Inserts Clipboard contents"), &View, &anAction, false) {
  FMultiObject = true;
}

void TPasteCommand::ActionExecute(TObject*) {
  ICADCommandRef keep(this);
  CmdCAD->Cancel(true);
  CmdCAD->SetActiveCommand(this);
  if (CmdCAD->Entities()) CmdCAD->Entities()->DeSelect();
  int count = 0;
  try {
    count = Paste(CmdCAD->ClipboardFormat(), EntityCollection.get());
  } catch (const std::exception& E) {
    CmdCAD->CommandLine().DisplayError(
        FormatText(gui::Translate("The Clipboard holds no objects that can be pasted: %s"), {E.what()}));
  }
  const std::string counted = count == 1 ? gui::Translate("1 object pasted")
                                         : FormatText(gui::Translate("%s objects pasted"), {std::to_string(count)});
  CmdCAD->CommandLine().SetHistoryTop(CommandText() + " " + counted);
  Cancel();
}

int TPasteCommand::Paste(unsigned Format, TDCollectionView* aCollection) {
  TEntities* drawing = CmdCAD->Entities();
  if (!drawing || !gui::Clipboard().HasFormat(Format)) return 0;
  // Clipboard data is written by a running program: the newest layout.
  TUseDefaultsGuard defaults;
  TDStream stream(gui::Clipboard().GetStream(Format), true);
  std::unique_ptr<TObject> read = stream.GetOwned();
  auto* list = dynamic_cast<TDCollection*>(read.get());
  if (!list) throw EMorvantaException(gui::Translate("the data is not a list of drawing objects"));
  // Every item is checked before any enters the drawing: nothing is half pasted.
  for (TObject* o : *list)
    if (!dynamic_cast<TObject2D*>(o))
      throw EMorvantaException(gui::Translate("the data is not a list of drawing objects"));
  const int count = list->Count();
  while (list->Count() > 0) {
    auto* e = static_cast<TObject2D*>(list->First());
    drawing->Insert(list->AtRemove(0));
    e->SetSelected(true);
    if (aCollection) aCollection->Insert(e);
  }
  CmdCAD->UpdateStaticBMP();
  return count;
}
