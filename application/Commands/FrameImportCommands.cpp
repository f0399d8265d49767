/*
 * Copies another drawing into the current one as plain lines, and runs the properties routine.
 * Both imports take the same path: start the command, ask TemplateChoice for a source, export its
 * lines into a temporary collection, hand that to InsertCollected, then end through Cancel. The
 * chosen frame or plan is only read from, and the lines change owner from the collection to the
 * drawing.
 */
#include "FrameImportCommands.h"

#include "Plotwell/Commands/CmdCADView.h"
#include "Plotwell/Entities.h"
#include "Plotwell/Layer.h"
#include "framing/Frame.h"
#include "gui/Translation.h"
#include "parser/MorvantaTypes.h"
#include "project/Plan.h"
#include "project/Project.h"
#include "scripting/ApplicationState.h"

// Each call returns the same object, so choosers set once serve both import commands.
RTemplateChoice& TemplateChoice() {
  static RTemplateChoice choice;
  return choice;
}

// ---- TImportLinesCommand ------------------------------------------------------------------------

TImportLinesCommand::TImportLinesCommand(std::string_view CommandText, gui::TAction& anAction, TCmdCADView& View)
    : TAddCommand(CommandText, &View, &anAction, false) {
  FMultiObject = true;
}

// Current-layer mode without a current layer also falls back to "Imported Lines".
int TImportLinesCommand::ImportLayer() {
  TLayers& layers = Layers();
  if (layers.UseCurrentLayer && layers.Current()) return layers.LayerIndex(layers.Current());
  return layers.LayerIndex("Imported Lines");
}

void TImportLinesCommand::InsertCollected(TDCollection& Lines) {
  TEntities& drawing = *CmdCAD->Entities();
  drawing.Changed();
  // Takes the front line until the collection is empty, which keeps the order of the export. The
  // drawing becomes the owner, and EntityCollection notes the inserted line for the undo step.
  while (Lines.Count() > 0) {
    auto line = OwnedAs<TObject2D>(Lines.AtRemove(0));
    EntityCollection->Insert(InsertEntity(drawing, std::move(line)));
  }
}

// ---- the imports --------------------------------------------------------------------------------

TFrameImportCommand::TFrameImportCommand(gui::TAction& anAction, TCmdCADView& View)
    : TImportLinesCommand(gui::TranslatableText("IMPORT_FRAME_LINES||Import another Frame as a template"), anAction,
                          View) {}

void TFrameImportCommand::ActionExecute(TObject* Sender) {
  ICADCommandRef keep(this);
  TImportLinesCommand::ActionExecute(Sender);
  // Null when no chooser is set or it returns no frame; the import is then skipped, but the
  // command still ends below.
  TFrame* frame = TemplateChoice().ChooseFrame ? TemplateChoice().ChooseFrame() : nullptr;
  if (frame && CmdCAD->Entities()) {
    TDCollection lines(10, 10);
    frame->Drawing().ExportAsLines(lines, ImportLayer());
    InsertCollected(lines);
  }
  // Reached with or without an import, so the command does not stay active.
  Cancel();
}

TPlanImportCommand::TPlanImportCommand(gui::TAction& anAction, TCmdCADView& View)
    : TImportLinesCommand(gui::TranslatableText("IMPORT_PLAN_LINES||Select another plan as a template"), anAction,
                          View) {}

void TPlanImportCommand::ActionExecute(TObject* Sender) {
  ICADCommandRef keep(this);
  TImportLinesCommand::ActionExecute(Sender);
  TPlan* plan = nullptr;
  // The list offered comes from the active project, so without one the chooser is not called.
  if (TProject* project = AppState().ActiveProject; project && TemplateChoice().ChoosePlan)
    plan = TemplateChoice().ChoosePlan(project->Plans());
  if (plan && CmdCAD->Entities()) {
    // Fetched once, so that the plan's lines and the stud marks land on the same layer.
    const int layer = ImportLayer();
    TDCollection lines(10, 10);
    plan->Drawing().ExportAsLines(lines, layer);
    // Must come before InsertCollected, which empties the collection into the drawing.
    if (plan->Kind() == pkWall) plan->AddStuds(lines, layer);
    InsertCollected(lines);
  }
  Cancel();
}

// ---- TPropertiesCommand -------------------------------------------------------------------------

TPropertiesCommand::TPropertiesCommand(gui::TAction& anAction, THandler OnActionExecute, TCmdCADView& View)
    : TCADCommand(gui::TranslatableText("PROPERTIES||View / Edit properties"), &View, &anAction, false),
      FOnActionExecute(std::move(OnActionExecute)) {}

void TPropertiesCommand::ActionExecute(TObject*) {
  // Holds the command while the handler, which is the window's own code, runs with it as sender.
  ICADCommandRef keep(this);
  if (FOnActionExecute) FOnActionExecute(*this);
  // Redrawn after the handler, so that edited properties show.
  if (CmdCAD) CmdCAD->UpdateStaticBMP();
}
