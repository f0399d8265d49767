// The plan tools of the main window: the plan commands in their registration order, each on an
// action of its own, the tool buttons that show them on the CAD view's tool bars, and the set of
// buttons that fits the kind of the current plan (wall tools on a floor plan, truss and panel
// tools on a roof plan, ...).
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string_view>

#include "Plotwell/Commands/CADCommand.h"

class TCmdCADView;
class TDropDownToolbar;
namespace gui {
class TAction;
class TActionList;
class TControl;
class TImageList;
}  // namespace gui

// The main window's properties routine, run by the properties command.
using TPlanPropertiesHandler = std::function<void(TCADCommand& Sender)>;
// Makes the plan command that runs on the action; the command brings its own key and caption.
using TPlanCommandFactory = ICADCommandRef (*)(TCmdCADView& View, gui::TAction& Action,
                                               const TPlanPropertiesHandler& Properties);

// One plan command: its action (name and caption) and the command made on it. A row without a
// factory keeps its action and buttons, disabled, until its command is written.
struct RPlanToolRow {
  const char* Action;
  const char* Caption;
  TPlanCommandFactory Make = nullptr;
  bool Checkable = false;
};

// The plan commands in the order they are registered.
std::span<const RPlanToolRow> PlanToolRows();

class TPlanTools {
 public:
  // What the plan tools ask of the main window.
  struct RHost {
    // The process-wide "Using Internal Walls" value.
    std::function<bool()> UsingInternalWalls;
    std::function<void(bool)> SetUsingInternalWalls;
    // The plan menus (Draw, Snaps / Aids, Tools, View) are shown while a plan is current.
    std::function<void(bool)> MenusVisible;
    // The properties of the plan's selection (the properties command's handler).
    TPlanPropertiesHandler Properties;
  };

  // The actions of the rows and the internal/external walls toggle; no buttons yet.
  TPlanTools(TCmdCADView& View, RHost Host, std::span<const RPlanToolRow> Rows = PlanToolRows());
  ~TPlanTools();
  TPlanTools(const TPlanTools&) = delete;
  TPlanTools& operator=(const TPlanTools&) = delete;

  gui::TActionList& Actions() const { return *FActions; }
  // The action of the given name ("acWall"); raises for an unknown name.
  gui::TAction& Action(std::string_view Name) const;
  // A button made by CreateTools ("tbPlaceWall"), or nullptr.
  gui::TControl* Button(std::string_view Name) const;

  // CreateTools, then the rows' commands are added to the CAD view's registry in table order.
  void SetTools();
  // Puts the tool buttons on the CAD view's tool bars.
  void CreateTools();
  // Makes the CAD view the one plan commands address and shows the drawing tools of the plan
  // kind: 1 wall or floor plan, 2 roof plan, 3 sub-floor plan, 4 miscellaneous plan; any other
  // kind (the project) leaves only the tools every plan has and hides the plan menus.
  void ShowPlanTools(int PlanKind);
  // True when the action is that of the command already running (pressing its button again
  // must not restart it).
  bool MainToolActionsExecute(gui::TAction& Action) const;

 private:
  gui::TAction& AddAction(const char* Name, const char* Caption, bool Checkable);
  void CreatePanelBar();
  void LocationExecute();
  void ShowLocation();

  TCmdCADView& FView;
  RHost FHost;
  std::span<const RPlanToolRow> FRows;
  std::unique_ptr<gui::TActionList> FActions;
  std::unique_ptr<gui::TImageList> FPanelImages;
  std::unique_ptr<TDropDownToolbar> FPanelBar;
  bool FToolsCreated = false;
  int FExternalPicture = -1, FInternalPicture = -1;  // the walls toggle's pictures on the drawing tools
};
