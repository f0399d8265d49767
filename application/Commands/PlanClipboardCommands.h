// Cut, copy and paste of a plan's entities with their frames, under the clipboard format "Plan".
// The clipboard holds one object stream: the entities, then the count of frames and the frames of
// the walls and panels among them. Cut and paste are one undo step each.
#pragma once

#include "Plotwell/Commands/DeleteCommands.h"

// The clipboard format of plan views ("Plan"); the main window gives it to its CAD view.
unsigned PlanClipboardFormat();

// Takes the selection off the current plan onto the clipboard. What cannot be removed (entities
// on hidden or locked layers) stays, and stays off the clipboard.
class TMorvantaCutCommand : public TDeleteCommandBase {
 public:
  TMorvantaCutCommand(gui::TAction& anAction, TCmdCADView& View);
  std::string GetKey() override { return "CUT"; }
  bool GetUsableFromCommandLine() override { return false; }
  void ActionExecute(TObject* Sender) override;
};

class TMorvantaCopyCommand : public TCADCommand {
 public:
  TMorvantaCopyCommand(gui::TAction& anAction, TCmdCADView& View);
  std::string GetKey() override { return "COPY"; }
  bool GetUsableFromCommandLine() override { return false; }
  void ActionExecute(TObject* Sender) override;
  void Cancel() override;
};

class TMorvantaPasteCommand : public TAddCommand {
 public:
  TMorvantaPasteCommand(gui::TAction& anAction, TCmdCADView& View);
  std::string GetKey() override { return "PASTE"; }
  bool GetUsableFromCommandLine() override { return false; }
  void ActionExecute(TObject* Sender) override;
};

// Puts the plan versions of cut, copy and paste in place of the view's own.
void UsePlanClipboardCommands(TCmdCADView& View);
