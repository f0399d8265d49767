#include "AutoBuildCommands.h"

#include "Plotwell/Commands/CmdCADView.h"
#include "Plotwell/Entities.h"
#include "Plotwell/Primitives.h"
#include "Roof/AutoTruss.h"
#include "framing/Frame.h"
#include "framing/FrameDisplay.h"
#include "framing/Script.h"
#include "gui/Actions.h"
#include "gui/Translation.h"
#include "parser/MorvantaTypes.h"
#include "project/MainWindowServices.h"
#include "scripting/ApplicationState.h"
#include "scripting/ScriptManager.h"

#include <string>
#include <utility>
#include <vector>

namespace {

// The frame a plan entity carries, or null.
TFrame* FrameOf(TObject2D* Entity) {
  auto* display = dynamic_cast<IFrameDisplay*>(Entity);
  return display ? display->GetFrame() : nullptr;
}

// The selected entities of the view's drawing, in drawing order.
std::vector<TObject2D*> SelectedEntities(TCmdCADView& View) {
  std::vector<TObject2D*> r;
  if (TEntities* drawing = View.Entities()) {
    const std::unique_ptr<TDCollectionView> selected = drawing->BuildSelectedCollection();
    for (TObject* o : *selected) r.push_back(static_cast<TObject2D*>(o));
  }
  return r;
}

// The start both commands share: the view's command, nothing selected, the prompt.
void StartSelecting(TCADCommand& Command, TCmdCADView& View, const char* Prompt) {
  if (View.Entities()) View.Entities()->DeSelect();
  View.CommandLine().SetFixedText(gui::Translate(Prompt));
  Command.NeedClick = false;
}

// One message for the frames a run could not build alike: what happened to them (a translatable
// text), then a line each.
void TellFrames(const char* Text, const std::vector<std::string>& Lines, TMessageKind Kind) {
  if (Lines.empty()) return;
  std::string text = WrapText(gui::Translate(Text));
  for (const std::string& line : Lines) text += "\r\n   " + line;
  ShowUserMessage(text, Kind);
}

}  // namespace

std::function<std::unique_ptr<IBuildProgress>()>& BuildProgressFactory() {
  static std::function<std::unique_ptr<IBuildProgress>()> Factory;
  return Factory;
}

// ---- auto build ----------------------------------------------------------------------------------

TAutoBuildCommand::TAutoBuildCommand(gui::TAction& anAction, TCmdCADView& View)
    : TCADCommand(gui::TranslatableText("AUTO_BUILD|AB|Auto Build will build/rebuild any selected frames"), &View,
                  &anAction, false) {}

void TAutoBuildCommand::ActionExecute(TObject* Sender) {
  ICADCommandRef keep(this);
  TCADCommand::ActionExecute(Sender);
  StartSelecting(*this, *CmdCAD, "Select objects to build <Finished>:");
}

void TAutoBuildCommand::StateExecute(const RSnapResult&, const TCoord2D&, std::string_view, TInfoType Info) {
  if (Info != TInfoType::itActionInput) return;
  ICADCommandRef keep(this);
  BuildSelected();
}

void TAutoBuildCommand::BuildSelected() {
  const std::vector<TObject2D*> selected = SelectedEntities(*CmdCAD);
  std::unique_ptr<IBuildProgress> progress = BuildProgressFactory() ? BuildProgressFactory()() : nullptr;
  // Whatever a build does, the window closes and the command ends; a failing script's error then
  // goes on to be shown, with the frames before it built.
  struct TFinish {
    TAutoBuildCommand& Command;
    std::unique_ptr<IBuildProgress>& Progress;
    ~TFinish() {
      if (Progress) Progress->Close();
      Command.CmdCAD->UpdateStaticBMP();
      Command.CmdCAD->Cancel(false);
    }
  } finish{*this, progress};
  if (progress) progress->Start(int(selected.size()));
  // A frame whose sticks came in through automation (an XML import) has no builder script to
  // run: it keeps its sticks, and the user learns why and how to build it.
  std::vector<std::string> imported;
  // A truss the roof leaves no room for a heel stops nothing: the others are built, and every
  // such truss is told once, with the heel it needs and where that is set.
  std::vector<std::string> unborne;
  // A truss whose break leaves its vertical no room for a screw into both chords (a hip end's
  // break under too steep a roof) is told the same way, with the break.
  std::vector<std::string> crowded;
  // A frame whose script placed no stick (a truss first built while the plan's default script was
  // still "Manual") is not built: it would go to the machine as a frame that cuts nothing. Each
  // is told with the script that left it empty.
  std::vector<std::string> empty;
  for (std::size_t i = 0; i < selected.size(); ++i) {
    TFrame* frame = FrameOf(selected[i]);
    if (!frame) continue;
    if (frame->Script && frame->Script->Name == "Auto") {
      imported.push_back(frame->FullName());
      continue;
    }
    if (progress) progress->Step(FormatText("%s - %s", {gui::Translate("Building"), frame->FullName()}), int(i));
    // A frame given no script yet takes the plan's default as it is built.
    const bool unscripted = frame->Script && frame->Script->Name == "<new>";
    try {
      frame->Build();
    } catch (const ETrussCannotBear& E) {
      unborne.push_back(E.FrameName + ": " + FormatFixed(E.HeelNeeded, 0));
      continue;
    } catch (const ETrussJointHasNoRoom& E) {
      crowded.push_back(E.FrameName + ": " + E.Break);
      continue;
    }
    if (frame->HoldsNoStick()) {
      frame->SetStatus(TBuildStatus::bsUnbuilt);
      empty.push_back(FormatText(gui::Translate("%s: script \"%s\""),
                                 {frame->FullName(), frame->Script ? frame->Script->Name : std::string()}));
      // A default that builds nothing is not kept as the frame's choice: the one made default
      // next reaches it.
      if (unscripted) frame->Script->Name = "<new>";
      continue;
    }
    frame->SetStatus(TBuildStatus::bsPreProcessed);
  }
  if (AppState().ScriptManager) AppState().ScriptManager->CloseScript();
  TellFrames(
      gui::TranslatableText(
          "These trusses were not built: the roof stands too low over their walls for a heel. Each needs the roof "
          "at least as high above its wall as given here: raise the Pitching Elevation in the properties of the "
          "roof faces over it (Set Defaults there sets it for the faces made next)."),
      unborne, TMessageKind::Error);
  TellFrames(gui::TranslatableText(
                 "These trusses were not built: the vertical under a break of their top chord cannot lap both chords "
                 "there with room for a screw its edge distance clear of their ends and edges, as the roof is too "
                 "steep over the break. Each break is given with the most room its laps hold and the room the screw "
                 "needs:"),
             crowded, TMessageKind::Error);
  TellFrames(
      gui::TranslatableText(
          "These frames were not built: their builder script placed no stick in them (\"Manual\" places none). "
          "Choose the Frame Script that builds them in their properties: \"Make default\" there gives it to every "
          "frame that was not given a script of its own, at the next Auto Build."),
      empty, TMessageKind::Error);
  TellFrames(
      gui::TranslatableText(
          "These frames keep the sticks they were imported with: no builder script made them. To build one, choose "
          "its Frame Script in its properties."),
      imported, TMessageKind::Information);
}

void TAutoBuildCommand::Cancel() { EndCommand(); }

// ---- confirm frame -----------------------------------------------------------------------------

TConfirmFrameOkCommand::TConfirmFrameOkCommand(gui::TAction& anAction, TCmdCADView& View)
    : TUndoableCADCommand(gui::TranslatableText("CONFIRM_FRAME|CF|This tool will confirm the status of any modified "
                                                "or preprocessed frames, thus allowing them to be exported"),
                          &View, &anAction, false) {
  FMultiObject = true;
}

void TConfirmFrameOkCommand::ActionExecute(TObject* Sender) {
  ICADCommandRef keep(this);
  TUndoableCADCommand::ActionExecute(Sender);
  StartSelecting(*this, *CmdCAD, "Select frames to confirm that status is ok <Finished>:");
}

void TConfirmFrameOkCommand::StateExecute(const RSnapResult&, const TCoord2D&, std::string_view, TInfoType Info) {
  if (Info != TInfoType::itActionInput) return;
  ICADCommandRef keep(this);
  ConfirmSelected();
}

void TConfirmFrameOkCommand::ConfirmSelected() {
  auto step = std::make_unique<TMultiObjMemento>(GetKey());
  for (TObject2D* e : SelectedEntities(*CmdCAD)) {
    TFrame* frame = FrameOf(e);
    if (!frame || frame->Status() == TBuildStatus::bsUnbuilt || frame->Status() == TBuildStatus::bsBuilt) continue;
    step->Add(std::make_unique<TConfirmFrameOkMemento>(GetKey(), e, frame->Status()));
    frame->SetStatus(TBuildStatus::bsBuilt);
  }
  if (step->Count() > 0)
    if (TUndoRedoManager* manager = UndoRedoManagerOf(CmdCAD->Entities())) manager->Add(std::move(step));
  CmdCAD->UpdateStaticBMP();
  // The project changed.
  if (IMainWindowServices* main = MainWindowServices()) main->PostMessage(5024, 0, 0);
  CmdCAD->Cancel(false);
}

void TConfirmFrameOkCommand::Cancel() { EndCommand(); }

void TConfirmFrameOkCommand::Undo(TUndoRedoMementoBase& Info) {
  if (auto* multi = dynamic_cast<TMultiObjMemento*>(&Info))
    for (int i = 0; i < multi->Count(); ++i)
      if (auto* m = dynamic_cast<TConfirmFrameOkMemento*>(&multi->Item(i)))
        if (TFrame* frame = FrameOf(m->InfoObj())) frame->SetStatus(m->OldStatus);
  CmdCAD->UpdateStaticBMP();
}

void TConfirmFrameOkCommand::Redo(TUndoRedoMementoBase& Info) {
  if (auto* multi = dynamic_cast<TMultiObjMemento*>(&Info))
    for (int i = 0; i < multi->Count(); ++i)
      if (auto* m = dynamic_cast<TConfirmFrameOkMemento*>(&multi->Item(i)))
        if (TFrame* frame = FrameOf(m->InfoObj())) frame->SetStatus(TBuildStatus::bsBuilt);
  CmdCAD->UpdateStaticBMP();
}
