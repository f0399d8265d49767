#include "PlanClipboardCommands.h"

#include "Plotwell/Commands/CmdCADView.h"
#include "Plotwell/Commands/CmdToolList.h"
#include "Plotwell/Entities.h"
#include "Plotwell/Layer.h"
#include "collections/Collections.h"
#include "gui/Actions.h"
#include "gui/Clipboard.h"
#include "gui/Translation.h"
#include "parser/MorvantaTypes.h"
#include "project/Plan.h"
#include "scripting/ApplicationState.h"
#include "system/ByteStream.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// "1 object cut" or "%s objects cut" and the like, for the count.
std::string Counted(int Count, const char* One, const char* Many) {
  if (Count == 1) return gui::Translate(One);
  return FormatText(gui::Translate(Many), {std::to_string(Count)});
}

// What the drawing's DeleteSelected takes away: a selected entity on a visible, unlocked layer.
bool Removable(const TObject2D& E) { return !E.Layer() || (E.Layer()->GetVisible() && !E.Layer()->GetLocked()); }

void Report(TCADCommand& Command, TCmdCADView& View, const std::string& What) {
  View.CommandLine().SetHistoryTop(View.CommandText(Command) + " " + What);
}

}  // namespace

unsigned PlanClipboardFormat() {
  static const unsigned format = gui::RegisterClipboardFormat("Plan");
  return format;
}

// ---- cut -----------------------------------------------------------------------------------------

TMorvantaCutCommand::TMorvantaCutCommand(gui::TAction& anAction, TCmdCADView& View)
    : TDeleteCommandBase(gui::TranslatableText("CUT||Cuts the selection and puts it on the Clipboard"), View,
                         anAction) {}

void TMorvantaCutCommand::ActionExecute(TObject*) {
  ICADCommandRef keep(this);
  CmdCAD->Cancel(true);
  CmdCAD->SetActiveCommand(this);
  TPlan* plan = AppState().ActivePlan;
  TEntities* drawing = CmdCAD->Entities();
  if (plan && drawing) {
    // The clipboard gets exactly what is taken away: a selected entity that stays (hidden or
    // locked layer) would otherwise come back as a second copy on paste.
    for (int i = 0; i < drawing->Count(); ++i)
      if (TObject2D* e = drawing->Entity(i); e->Selected() && !Removable(*e)) e->SetSelected(false);
    TDStream stream(std::make_unique<TMemoryStream>(), false);
    plan->Copy(stream);
    drawing->DeleteSelected(&FRemoved);
    const int count = int(FRemoved.size());
    if (count > 0) {
      gui::Clipboard().SetStream(stream.Stream(), CmdCAD->ClipboardFormat());
      if (CmdCAD->acPaste) CmdCAD->acPaste->SetEnabled(true);
      Report(*this, *CmdCAD, Counted(count, "1 object cut", "%s objects cut"));
    }
    drawing->SetHighlightedEntity(nullptr);
  }
  CmdCAD->UpdateStaticBMP();
  Cancel();
}

// ---- copy ----------------------------------------------------------------------------------------

TMorvantaCopyCommand::TMorvantaCopyCommand(gui::TAction& anAction, TCmdCADView& View)
    : TCADCommand(gui::TranslatableText("COPY||Copies the selection and puts it on the Clipboard"), &View, &anAction,
                  false) {}

void TMorvantaCopyCommand::ActionExecute(TObject*) {
  ICADCommandRef keep(this);
  CmdCAD->Cancel(true);
  CmdCAD->SetActiveCommand(this);
  if (TPlan* plan = AppState().ActivePlan) {
    TDStream stream(std::make_unique<TMemoryStream>(), false);
    const int count = plan->Copy(stream);
    if (count > 0) {
      gui::Clipboard().SetStream(stream.Stream(), CmdCAD->ClipboardFormat());
      if (CmdCAD->acPaste) CmdCAD->acPaste->SetEnabled(true);
      Report(*this, *CmdCAD, Counted(count, "1 object copied", "%s objects copied"));
    }
  }
  Cancel();
}

void TMorvantaCopyCommand::Cancel() { CmdCAD->SetActiveCommand(nullptr); }

// ---- paste ---------------------------------------------------------------------------------------

TMorvantaPasteCommand::TMorvantaPasteCommand(gui::TAction& anAction, TCmdCADView& View)
    : TAddCommand(gui::TranslatableText("PASTE||Inserts Clipboard contents"), &View, &anAction, false) {
  FMultiObject = true;
}

void TMorvantaPasteCommand::ActionExecute(TObject*) {
  ICADCommandRef keep(this);
  CmdCAD->Cancel(true);
  CmdCAD->SetActiveCommand(this);
  if (CmdCAD->Entities()) CmdCAD->Entities()->DeSelect();
  TPlan* plan = AppState().ActivePlan;
  const unsigned format = CmdCAD->ClipboardFormat();
  if (plan && gui::Clipboard().HasFormat(format)) {
    std::vector<TObject2D*> added;
    try {
      TDStream stream(gui::Clipboard().GetStream(format), false);
      plan->Paste(stream, &added);
    } catch (const std::exception& E) {
      // The plan pastes whole or not at all.
      CmdCAD->CommandLine().DisplayError(
          FormatText(gui::Translate("The Clipboard holds no objects that can be pasted: %s"), {E.what()}));
    }
    for (TObject2D* e : added) EntityCollection->Insert(e);
  }
  Report(*this, *CmdCAD, Counted(EntityCollection->Count(), "1 object pasted", "%s objects pasted"));
  Cancel();
}

void UsePlanClipboardCommands(TCmdCADView& View) {
  TCmdToolList& tools = View.Tools();
  tools.Replace(MakeCommand<TMorvantaCutCommand>(View.ToolAction("acCut"), View).Get());
  tools.Replace(MakeCommand<TMorvantaCopyCommand>(View.ToolAction("acCopy"), View).Get());
  tools.Replace(MakeCommand<TMorvantaPasteCommand>(View.ToolAction("acPaste"), View).Get());
}
