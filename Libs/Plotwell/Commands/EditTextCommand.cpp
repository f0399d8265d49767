#include "EditTextCommand.h"

#include "CmdCADView.h"
#include "Plotwell/Entities.h"
#include "Plotwell/Text.h"

TEditTextCommand::TEditTextCommand(gui::TAction& anAction, TCmdCADView& View)
    : TUndoableCADCommand("EDIT_TEXT", &View, &anAction, false) {}

void TEditTextCommand::ActionExecute(TObject* Sender) {
  auto* text = dynamic_cast<TText*>(Sender);
  if (!text) return;
  FOldText = text->Text();
  if (!text->Edit() || text->Text() == FOldText) return;
  if (CmdCAD->Entities()) CmdCAD->Entities()->Changed();
  CmdCAD->UpdateStaticBMP();
  if (TUndoRedoManager* manager = UndoRedoManagerOf(CmdCAD->Entities()))
    manager->Add(std::make_unique<TEditTextMemento>(GetKey(), text, FOldText, text->Text()));
}

static void SetRecordedText(TCmdCADView& View, TUndoRedoMementoBase& Info, bool Old) {
  auto* m = dynamic_cast<TEditTextMemento*>(&Info);
  auto* text = m ? dynamic_cast<TText*>(m->InfoObj()) : nullptr;
  if (!text) return;
  text->SetText(Old ? m->FOldText : m->FNewText);
  if (View.Entities()) View.Entities()->Changed();
  View.UpdateStaticBMP();
}

void TEditTextCommand::Undo(TUndoRedoMementoBase& Info) { SetRecordedText(*CmdCAD, Info, true); }

void TEditTextCommand::Redo(TUndoRedoMementoBase& Info) { SetRecordedText(*CmdCAD, Info, false); }
