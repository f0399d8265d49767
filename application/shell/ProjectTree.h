// The project tree of the main window: the tree control's settings and events, the current plan
// kept in step with the selection, frames highlighted on the plan as the tree points at them,
// and the tree's and the plan's commands (new plan, delete, properties, build frame, elevation
// view) routed to the model and to the dialogs that carry them out.
#pragma once

#include "dialogs/ProjectTreeView.h"
#include "gui/Actions.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class TCmdCADView;
class TFrame;
class TObject2D;
class TPlan;
class TPlanEntities;
class TProject;

// What the frame property dialog reports when it closes.
struct RFrameDialogResult {
  int ModalResult = 0;        // gui::mrOk, gui::mrYes (build the frame now) or gui::mrCancel
  bool Changed = false;       // something was applied (also without OK)
  bool Invalid = false;       // the frames must be rebuilt
  bool NameChanged = false;   // by group: the name was edited
  bool CloneClicked = false;  // by group: the clone box was clicked
};

// The property dialogs and the build window the routines open.
class IProjectDialogs {
 public:
  // Modal; true when the dialog changed the project (or plan).
  virtual bool EditProject(TProject& Project) = 0;
  virtual bool EditPlan(TPlan& Plan) = 0;
  // Modal, on Reference (the frame's plan entity); ByGroup: the dialog works on the selection.
  virtual RFrameDialogResult EditFrame(TObject2D& Reference, bool ByGroup) = 0;
  virtual void OpenBuildWindow(TFrame& Frame) = 0;

 protected:
  ~IProjectDialogs() = default;
};

// What the tree asks of the main window.
class IProjectTreeWindow {
 public:
  virtual TProject* Project() = 0;  // the open project, or null
  virtual bool Loading() = 0;       // a project is being made or read
  virtual TCmdCADView& CADView() = 0;
  // The current tree object changed: lay the CAD view out again; show the plan menus or not.
  virtual void CurrentChanged(bool PlanMenusVisible) = 0;
  // The selected node's level (0 project, 1 plan, 2 frame; -1 none): the window's own actions
  // that follow it (drawing imports, Cut, Copy, Clear Layer, Renumber).
  virtual void NodeLevelChanged(int Level) = 0;
  // The project changed (Save and the exports come on).
  virtual void CADChange() = 0;
  // The pointer left the drawing area.
  virtual void MouseOutsideDrawing() = 0;
  // The mouse is in the drawing area (the elevation view then works on the picked entity).
  virtual bool MouseInDrawing() = 0;

 protected:
  ~IProjectTreeWindow() = default;
};

class TProjectTree {
 public:
  TProjectTree(gui::TControl& Tree, IProjectTreeWindow& Window, IProjectDialogs& Dialogs);
  ~TProjectTree();
  TProjectTree(const TProjectTree&) = delete;
  TProjectTree& operator=(const TProjectTree&) = delete;

  gui::TControl& Tree() const { return FTree; }
  // The view the project tells about its objects (what TProject::Build is given).
  TProjectTreeView& View() { return FView; }
  // The actions of category "TreeView": acDeleteSelected, acNewPlanFloor, acNewPlanRoof,
  // acNewPlanSubFloor, acNewPlanMiscellaneous, acProperties, acPropertiesSelect, acBuildPlan,
  // acBuild, acElevationView.
  gui::TActionList& Actions() { return FActions; }
  gui::TAction& Action(std::string_view Name) const;
  // The pictures of the actions that have one (Delete and the new plans), by their image indexes:
  // the images of a tool bar that shows them.
  gui::TImageList& ActionImages() { return FActionImages; }

  // ---- current object ---------------------------------------------------------------------------
  TProject_Object* CurrentPlan() const { return FCurrentPlan; }
  // The project or a plan becomes current (a frame makes its plan current; null none).
  void SetCurrentPlan(TProject_Object* Value);
  // Highlights on the current plan the entity of a frame node of that plan; nothing otherwise.
  void HighlightNode(gui::TTreeNode* Node);
  // After a plan's frames were renumbered: every frame node shows its frame's full name.
  void GenerateIDs(TPlanEntities& Sender);
  // The frames of every plan but one, as "<plan>-<frame>".
  void AddFramesToList(std::vector<std::pair<std::string, TFrame*>>& AList, const TFrame* AFrameToExclude);

  // ---- the routines (also run by the actions) ------------------------------------------------------
  void DeleteSelected();
  void Properties();
  void BuildPlan();  // Build Frame of the tree
  void Build();      // Build Frame of the plan pop-up and of a double click on the plan
  void ElevationView();
  void ProjectProperties(TProject& Project);
  void PlanProperties(TPlan& Plan);
  void FrameProperties(TFrame& Frame);
  // The pop-up's items for the selected node; Attach makes Menu the tree's pop-up, prepared so
  // each time it shows, and gives an empty Menu the tree's actions as its items.
  void PreparePopup();
  void AttachPopup(gui::TControl& Menu);

 private:
  void DeclareActions();
  void SelectionChanged(gui::TTreeNode& Node);
  void NodeDoubleClicked();
  void PickFrameNode(TFrame& Frame);
  void ApplyToGroup(TObject2D& Reference, const RFrameDialogResult& R);
  // The right button on a node selects it (its pop-up is then the node's own); a node among
  // several selected keeps the selection.
  void SelectNodeUnderPointer();
  // Shows or hides the pop-up's item of an action, leaving the action (and its tool button) be.
  void PopupItemVisible(std::string_view ActionName, bool Visible);

  gui::TControl& FTree;
  IProjectTreeWindow& FWindow;
  IProjectDialogs& FDialogs;
  TProjectTreeView FView;
  gui::TActionList FActions;
  gui::TImageList FActionImages;
  gui::TImageList FTreeImages;  // node and state pictures
  TProject_Object* FCurrentPlan = nullptr;
  const gui::TTreeNode* FPointed = nullptr;  // under the pointer; compared with the nodes, never followed
  gui::TControl* FPopup = nullptr;           // the tree's pop-up menu, once attached
};
