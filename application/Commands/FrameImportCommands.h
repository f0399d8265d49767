// The commands that copy the drawing of another frame or plan into the current drawing as plain
// lines, a template the user traces over, and the small command that opens the properties of
// what is selected. None of them stays active: each does its work when its action fires.
#pragma once

#include "Plotwell/Commands/AddCommand.h"

#include <functional>
#include <string>
#include <vector>

class TFrame;
class TPlan;

// How the import commands ask the user for the frame or plan to copy. The shell sets them to the
// template choice dialogs; unset, nothing is chosen and nothing is imported.
struct RTemplateChoice {
  // A frame of the open project, not the one being edited.
  std::function<TFrame*()> ChooseFrame;
  // One of the given plans.
  std::function<TPlan*(const std::vector<TPlan*>& Plans)> ChoosePlan;
};
RTemplateChoice& TemplateChoice();

// The base of the two imports: the lines go on the current layer in current-layer mode, else on
// "Imported Lines", and one undo step takes all of them out again.
class TImportLinesCommand : public TAddCommand {
 public:
  TImportLinesCommand(std::string_view CommandText, gui::TAction& anAction, TCmdCADView& View);

 protected:
  // The index of the layer the imported lines go on.
  static int ImportLayer();
  // Inserts the collected lines into the view's drawing and ends the command with their undo step.
  void InsertCollected(TDCollection& Lines);
};

// "IMPORT_FRAME_LINES" of the build window.
class TFrameImportCommand : public TImportLinesCommand {
 public:
  TFrameImportCommand(gui::TAction& anAction, TCmdCADView& View);
  std::string GetKey() override { return "IMPORT_FRAME_LINES"; }
  void ActionExecute(TObject* Sender) override;
};

// "IMPORT_PLAN_LINES" of the main window: a plan of the open project; an internal-wall plan brings
// the stud marks of its built frames along.
class TPlanImportCommand : public TImportLinesCommand {
 public:
  TPlanImportCommand(gui::TAction& anAction, TCmdCADView& View);
  std::string GetKey() override { return "IMPORT_PLAN_LINES"; }
  bool GetUsableFromCommandLine() override { return false; }
  void ActionExecute(TObject* Sender) override;
};

// "PROPERTIES": runs the window's properties routine with the command as sender, then redraws.
class TPropertiesCommand : public TCADCommand {
 public:
  using THandler = std::function<void(TCADCommand& Sender)>;
  TPropertiesCommand(gui::TAction& anAction, THandler OnActionExecute, TCmdCADView& View);
  std::string GetKey() override { return "PROPERTIES"; }
  bool GetUsableFromCommandLine() override { return false; }
  void ActionExecute(TObject* Sender) override;

  THandler FOnActionExecute;
};
