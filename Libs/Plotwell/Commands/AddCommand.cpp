#include "AddCommand.h"

#include "CmdCADView.h"
#include "Plotwell/Entities.h"
#include "Plotwell/Layer.h"
#include "UndoRedo.h"
#include "gui/Actions.h"
#include "gui/Dialogs.h"
#include "gui/Translation.h"
#include "parser/MorvantaTypes.h"

// ---- TAddCommand ---------------------------------------------------------------------

void TAddCommand::Cancel() {
  if (Action) Action->SetChecked(false);
  UsingDrag = false;
  UsingMove = false;
  NeedChars = false;
  NeedCursorPos = false;
  ICADCommandRef keep(this);
  if (CmdCAD) CmdCAD->SetActiveCommand(nullptr);
  if (FMultiObject)
    SaveMultiUndo();
  else
    SaveSingleUndo();
  if (CmdCAD) CmdCAD->UpdateStaticBMP();
}

void TAddCommand::SaveMultiUndo() {
  if (EntityCollection->Count() == 0) return;
  TUndoRedoManager* manager = CmdCAD ? UndoRedoManagerOf(CmdCAD->Entities()) : nullptr;
  if (manager) {
    auto step = std::make_unique<TMultiObjMemento>(GetKey());
    for (TObject* o : *EntityCollection)
      step->Add(std::make_unique<TAddDeleteMemento>(GetKey(), static_cast<TObject2D*>(o)));
    manager->Add(std::move(step));
  }
  EntityCollection->DeleteAll();
}

void TAddCommand::SaveSingleUndo() {
  TUndoRedoManager* manager = CmdCAD ? UndoRedoManagerOf(CmdCAD->Entities()) : nullptr;
  if (manager)
    for (TObject* o : *EntityCollection)
      manager->Add(std::make_unique<TAddDeleteMemento>(GetKey(), static_cast<TObject2D*>(o)));
  EntityCollection->DeleteAll();
}

void TAddCommand::Undo(TUndoRedoMementoBase& Info) {
  if (CmdCAD && CmdCAD->Entities()) CmdCAD->Entities()->DeSelect();
  ForEachRecorded(Info, [](TRecordedEntity& e) { e.TakeOut(); });
  if (CmdCAD) CmdCAD->UpdateStaticBMP();
}

void TAddCommand::Redo(TUndoRedoMementoBase& Info) {
  ForEachRecorded(Info, [](TRecordedEntity& e) { e.PutBack(); });
  if (CmdCAD) CmdCAD->UpdateStaticBMP();
}

// ---- TPlaceEntityCommand ----------------------------------------------------------------

TPlaceEntityCommand::TPlaceEntityCommand(std::string_view CommandText, TCmdCADView* View, gui::TAction* anAction,
                                         bool anExecuteAnyTime)
    : TAddCommand(CommandText, View, anAction, anExecuteAnyTime) {}

TLayer* TPlaceEntityCommand::GetLayer() const {
  TLayers& layers = Layers();
  if (layers.UseCurrentLayer) return layers.Current();
  return layers.LayerByName(LayerName);
}

void TPlaceEntityCommand::ActionExecute(TObject* Sender) {
  ICADCommandRef keep(this);
  TAddCommand::ActionExecute(Sender);
  TLayer* layer = GetLayer();
  if (layer && layer->GetLocked()) {
    Cancel();
    gui::ShowMessage(WrapText(FormatText(
        gui::Translate("Cannot currently use the Command %s as it would draw on a layer that is currently locked. "
                       "First unlock layer %s, then use this command."),
        {FLongCommand, layer->GetName()})));
    return;
  }
  if (layer) layer->FStateLocked = true;
  OnActionExecute(Sender);
}

void TPlaceEntityCommand::Cancel() {
  TAddCommand::Cancel();
  Layers().UnlockLayerStates();
}

// ---- TCancelCommand ------------------------------------------------------------------------

TCancelCommand::TCancelCommand(gui::TAction* anAction, TCmdCADView* View)
    : TCADCommand(gui::TranslatableText("CANCEL|CAN|Cancel Active Command"), View, anAction, true) {}

void TCancelCommand::ActionExecute(TObject*) {
  if (CmdCAD) CmdCAD->Cancel(false);
}
