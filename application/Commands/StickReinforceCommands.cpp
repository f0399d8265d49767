/*
 * Doubles or flips the selected framing sticks whenever Enter is pressed. Both commands share one
 * round: gather the selected sticks, cancel if there are none, otherwise change them, add one
 * combined undo step and prompt again, and in both cases clear the selection and redraw. Doubling
 * records each copy together with the distance its original moved, so undo and redo shift the
 * original and leave the copy to the base class. Flipping records just the sticks, because undo
 * and redo both flip them once more.
 */
#include "StickReinforceCommands.h"

#include "Plotwell/Commands/CmdCADView.h"
#include "Plotwell/Commands/DrawArea.h"
#include "Plotwell/Entities.h"
#include "Plotwell/Line2D.h"
#include "StickReinforceMemento.h"
#include "config/Configuration.h"
#include "framing/FrameObject.h"
#include "gui/Actions.h"
#include "gui/Translation.h"
#include "parser/MorvantaTypes.h"

#include <memory>

namespace {

// The %s is left empty while sticks are awaited and filled with the number selected when the line
// goes into the history.
constexpr const char* kConvertPrompt = gui::TranslatableText("Select sticks to convert <Done>: %s");
constexpr const char* kFlipPrompt = gui::TranslatableText("Select sticks to flip <Done>: %s");

void Ask(TCmdCADView& View, const char* Prompt) {
  View.CommandLine().SetFixedText(FormatText(gui::Translate(Prompt), {""}));
}

// The selected framing sticks of the view's drawing; the history line tells how many.
std::vector<TFrameObject*> TakeSelectedSticks(TCmdCADView& View, const char* Prompt) {
  std::vector<TFrameObject*> sticks;
  if (TEntities* drawing = View.Entities())
    for (TObject* o : *drawing)
      if (auto* s = dynamic_cast<TFrameObject*>(o); s && s->Selected()) sticks.push_back(s);
  const std::string count = std::to_string(sticks.size());
  const std::string counted =
      FormatText(gui::TranslatePlural("1 object selected", "%d objects selected", sticks.size()), {count});
  View.CommandLine().SetHistoryTop(FormatText(gui::Translate(Prompt), {counted}));
  View.CommandLine().SetText("");
  return sticks;
}

// The end of every Enter: nothing stays selected.
void EndRound(TCmdCADView& View) {
  if (View.Entities()) View.Entities()->DeSelect();
  View.UpdateStaticBMP();
}

// Has to follow the base class's ActionExecute so that the flags set here are the ones that stand:
// input arrives through the command line, and clicks are not claimed by the command.
void Start(TCADCommand& C, const char* Prompt) {
  Ask(*C.CmdCAD, Prompt);
  if (C.CmdCAD->DrawArea) C.CmdCAD->DrawArea->Invalidate();
  C.NeedClick = false;
  C.NeedChars = true;
  C.NeedCursorPos = false;
}

}  // namespace

// ---- face-to-face and back-to-back ---------------------------------------------------------------

TDoubleStickCommandBase::TDoubleStickCommandBase(std::string_view CommandText, gui::TAction& anAction,
                                                 TCmdCADView& View, bool BackToBack)
    : TAddCommand(CommandText, &View, &anAction, false), FBackToBack(BackToBack) {
  FMultiObject = true;
}

void TDoubleStickCommandBase::ActionExecute(TObject* Sender) {
  ICADCommandRef keep(this);
  TAddCommand::ActionExecute(Sender);
  Start(*this, kConvertPrompt);
}

// None of the arguments is looked at, so whatever call arrives is treated as Enter on the current
// selection.
void TDoubleStickCommandBase::StateExecute(const RSnapResult&, const TCoord2D&, std::string_view, TInfoType) {
  ICADCommandRef keep(this);
  const std::vector<TFrameObject*> sticks = TakeSelectedSticks(*CmdCAD, kConvertPrompt);
  // An empty list also covers a view without a drawing, so the other branch can use Entities()
  // without testing it.
  if (sticks.empty()) {
    CmdCAD->Cancel(false);
  } else {
    auto step = std::make_unique<TMultiObjMemento>(GetKey());
    for (TFrameObject* s : sticks) Double(*s, *step);
    // Without an undo manager the sticks are still doubled, and the step is simply discarded.
    if (TUndoRedoManager* manager = UndoRedoManagerOf(CmdCAD->Entities())) manager->Add(std::move(step));
    CmdCAD->Entities()->Changed();
    CmdCAD->CommandLine().SetHistoryTop(CommandText());
    Ask(*CmdCAD, kConvertPrompt);
  }
  EndRound(*CmdCAD);
}

// Shifts the stick by half its flange, mirrors a copy about one of its sides and then parts the
// two. The order matters, since the mirror axis is taken from the stick after its first shift.
void TDoubleStickCommandBase::Double(TFrameObject& S, TMultiObjMemento& Step) {
  TEntities& drawing = *CmdCAD->Entities();
  S.SetSelected(false);
  const TConfiguration* config = S.ConfigurationOrNull();
  // Without a configuration the stick's own width stands in for the flange.
  const double flange = config ? config->Flange(S) : S.Width();
  // Towards the web face to face, towards the lips back to back; a flipped stick the other way.
  const int sign = (S.Flipped() ? -1 : 1) * (FBackToBack ? -1 : 1);
  S.Offset(sign * flange / 2, nullptr);
  std::unique_ptr<TObject2D> copy = S.Clone();
  // The copy reads its configuration through its drawing, so that the mirror turns it over.
  copy->SetOwner(&drawing);
  copy->Mirror(FBackToBack ? *S.GetWebSide() : *S.GetLipSide());
  copy->SetAutoPlaced(false);
  TObject2D* c = InsertEntity(drawing, std::move(copy));
  // The copy was mirrored about a side of S, so the two still meet there. Moving each by 1.5 opens
  // the gap of 3, and doing it after the mirror keeps the axis on the side itself.
  S.Offset(sign * Gap, nullptr);
  c->Offset(-sign * Gap, nullptr);
  // Records the sum of both moves of S. With a flange of 40 and sign 1 that is 20 + 1.5 = 21.5;
  // with sign -1 it is -21.5.
  Step.Add(std::make_unique<TStickReinforceMemento>(GetKey(), &S, c, sign * (flange / 2 + Gap)));
  S.SetAutoPlaced(false);
}

// A record of another kind makes multi null and the loop does not run; originals that have since
// been freed are skipped.
void TDoubleStickCommandBase::ShiftOriginals(TUndoRedoMementoBase& Info, int Sign) {
  auto* multi = dynamic_cast<TMultiObjMemento*>(&Info);
  for (int i = 0; multi && i < multi->Count(); ++i)
    if (auto* m = dynamic_cast<TStickReinforceMemento*>(&multi->Item(i)))
      if (TFrameObject* s = m->OriginalStick()) s->Offset(Sign * m->Shift(), nullptr);
}

// Moves the originals back by the recorded shift, then lets the base class take the copies out.
void TDoubleStickCommandBase::Undo(TUndoRedoMementoBase& Info) {
  ShiftOriginals(Info, -1);
  TAddCommand::Undo(Info);
}

// Nothing is doubled anew: the recorded copies return as they were, so the originals need their
// old shift to stand beside them again.
void TDoubleStickCommandBase::Redo(TUndoRedoMementoBase& Info) {
  ShiftOriginals(Info, 1);
  TAddCommand::Redo(Info);
}

void TDoubleStickCommandBase::Cancel() {
  // Each Enter saved its own step: nothing is left to save.
  EndCommand();
}

TFace2FaceCommand::TFace2FaceCommand(gui::TAction& anAction, TCmdCADView& View)
    : TDoubleStickCommandBase(gui::TranslatableText("FACE_TO_FACE|F2F|Convert to face to face"), anAction, View,
                              false) {}

TBack2BackCommand::TBack2BackCommand(gui::TAction& anAction, TCmdCADView& View)
    : TDoubleStickCommandBase(gui::TranslatableText("BACK_TO_BACK|B2B|Convert to back to back"), anAction, View, true) {
}

// ---- flip ---------------------------------------------------------------------------------------

TFlipStickCommand::TFlipStickCommand(gui::TAction& anAction, TCmdCADView& View)
    : TUndoableCADCommand(gui::TranslatableText("FLIP_STICK|FS|Flip Stick"), &View, &anAction, false) {
  FMultiObject = true;
}

void TFlipStickCommand::ActionExecute(TObject* Sender) {
  ICADCommandRef keep(this);
  TUndoableCADCommand::ActionExecute(Sender);
  Start(*this, kFlipPrompt);
}

void TFlipStickCommand::StateExecute(const RSnapResult&, const TCoord2D&, std::string_view, TInfoType) {
  ICADCommandRef keep(this);
  const std::vector<TFrameObject*> sticks = TakeSelectedSticks(*CmdCAD, kFlipPrompt);
  if (sticks.empty()) {
    CmdCAD->Cancel(false);
  } else {
    auto step = std::make_unique<TMultiObjMemento>(GetKey());
    // The whole selection is recorded in one step, so a single undo turns all of these sticks
    // back.
    for (TFrameObject* s : sticks) step->Add(std::make_unique<TEditMementoBase>(GetKey(), s));
    if (TUndoRedoManager* manager = UndoRedoManagerOf(CmdCAD->Entities())) manager->Add(std::move(step));
    for (TFrameObject* s : sticks) {
      s->SetSelected(false);
      s->Flip();
      s->SetAutoPlaced(false);
    }
    CmdCAD->Entities()->Changed();
    CmdCAD->CommandLine().SetHistoryTop(CommandText());
    Ask(*CmdCAD, kFlipPrompt);
  }
  EndRound(*CmdCAD);
}

// Serves both undo and redo, since a second flip reverses the first. Redo also clears the
// auto-placed mark, as the first run did. If none of the recorded sticks exists any more, the
// drawing is neither marked as changed nor redrawn.
void TFlipStickCommand::FlipAll(TUndoRedoMementoBase& Info, bool ClearAutoPlaced) {
  int flipped = 0;
  ForEachRecorded(Info, [&](TRecordedEntity& e) {
    if (auto* s = dynamic_cast<TFrameObject*>(e.Get())) {
      s->Flip();
      if (ClearAutoPlaced) s->SetAutoPlaced(false);
      ++flipped;
    }
  });
  if (flipped == 0) return;
  if (CmdCAD->Entities()) CmdCAD->Entities()->Changed();
  CmdCAD->UpdateStaticBMP();
}

void TFlipStickCommand::Undo(TUndoRedoMementoBase& Info) { FlipAll(Info, false); }

void TFlipStickCommand::Redo(TUndoRedoMementoBase& Info) { FlipAll(Info, true); }

// The reference keeps the command alive past EndCommand, because its view is still needed to clear
// the selection.
void TFlipStickCommand::Cancel() {
  ICADCommandRef keep(this);
  EndCommand();
  EndRound(*CmdCAD);
}
