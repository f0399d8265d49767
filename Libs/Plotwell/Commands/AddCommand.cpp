#include "AddCommand.h"

#include "CmdCADView.h"
#include "Plotwell/Entities.h"
#include "Plotwell/Layer.h"
#include "UndoRedo.h"
#include "gui/Actions.h"
#include "gui/Dialogs.h"
#include "gui/Translation.h"
#include "parser/MorvantaTypes.h"

namespace {

// Each recorded entity of a step: the memento itself or those of a multi-object one.
template <class F>
void ForEachRecorded(TUndoRedoMementoBase& Info, F&& Action) {
  if (auto* multi = dynamic_cast<TMultiObjMemento*>(&Info)) {
    for (int i = 0; i < multi->Count(); ++i)
      if (auto* m = dynamic_cast<TEditMementoBase*>(&multi->Item(i)))
        if (m->InfoObj()) Action(*m->InfoObj());
  } else if (auto* m = dynamic_cast<TEditMementoBase*>(&Info)) {
    if (m->InfoObj()) Action(*m->InfoObj());
  }
}

}  // namespace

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
  ForEachRecorded(Info, [](TObject2D& e) {
    if (auto* owner = dynamic_cast<TEntities*>(e.Owner())) owner->DeleteItem(&e, nullptr);
  });
  if (CmdCAD) CmdCAD->UpdateStaticBMP();
}

void TAddCommand::Redo(TUndoRedoMementoBase& Info) {
  ForEachRecorded(Info, [](TObject2D& e) {
    auto* owner = dynamic_cast<TEntities*>(e.Owner());
    if (owner && owner->IndexOf(&e) < 0) owner->InsertHeldByUndo(&e);
  });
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
