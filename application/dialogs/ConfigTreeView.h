// The machine configuration chooser: a frame that looks like a drop-down list. Its one-line list
// shows the chosen configuration; the button or a click on the list opens a tree below it with
// the groups "Project Configurations" and "Saved Configurations". Picking a configuration in the
// tree closes it; so do a click outside the frame, focus moving elsewhere, and Escape. The
// default configuration ("Unassigned") is a node outside the tree.
//
// The tree is drawn as an owner-drawn list (group rows, their children indented), so that
// configurations that cannot be picked are drawn grey. The viewer is declared on a form and
// must not outlive it; while its tree is open it is the process's one open viewer.
#pragma once

#include "config/ConfigTypes.h"
#include "gui/Controls.h"

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace gui {
class TImageList;
}

class TMachineConfigViewer {
 public:
  static constexpr int DesignedWidth = 171;
  static constexpr int DesignedHeight = 282;
  static constexpr int ListHeight = 21;
  static constexpr int ButtonWidth = 17;
  static constexpr int Indent = 19;
  static constexpr int ProjectImage = 0;
  static constexpr int SavedImage = 1;

  // Declares the frame (a panel named Name) under Parent at Left, Top; Height is the height
  // with the tree open. The frame starts closed, as high as its list.
  TMachineConfigViewer(gui::TControl& Parent, const std::string& Name, int Left, int Top, int Width = DesignedWidth,
                       int Height = DesignedHeight);
  ~TMachineConfigViewer();
  TMachineConfigViewer(const TMachineConfigViewer&) = delete;
  TMachineConfigViewer& operator=(const TMachineConfigViewer&) = delete;

  gui::TControl& Frame() const { return FFrame; }
  gui::TControl& CurrentList() const { return FList; }       // lbCurrentConfig
  gui::TControl& DropDownButton() const { return FButton; }  // btnDropDown
  gui::TControl& Tree() const { return FTree; }              // tvMachineConfigTreeView

  gui::TTreeNode& DefaultNode() const { return *FDefaultTreeNode; }
  gui::TTreeNode* ProjectNode() const { return FProjectNode.get(); }
  gui::TTreeNode* SavedNode() const { return FSavedNode.get(); }
  bool DisplayProjectNodes() const { return FDisplayProjectNodes; }
  void SetDisplayProjectNodes(bool Value);
  // Whether the tree offers the default configuration as a row of its own above the groups, so
  // that "Unassigned" can be picked like any configuration.
  bool ShowDefaultNode() const { return FShowDefaultNode; }
  void SetShowDefaultNode(bool Value);
  bool TreeViewVisible() const { return FTreeViewVisible; }
  void SetTreeViewVisible(bool Value);

  // Fired when the user picks a configuration in the tree.
  std::function<void(TMachineConfigViewer& Sender)> OnConfigChange;
  // Fired when the user changes the tree's selection (a pick, or a click that removes it).
  std::function<void(TMachineConfigViewer& Sender)> OnSelectionChange;

  int LastHeight = DesignedHeight;  // frame height with the tree open
  int SelectedImageIndex = -1;      // image of the chosen node: project, saved, or -1 (default)
  bool EscapeKeyJustPressed = false;
  bool TreeViewAlwaysVisible = false;
  bool UniqueNodeNames = true;

  // Names of a machine series list: "<name>.mcfgx" is a saved configuration, any other name a
  // project configuration. ClearList empties both groups first and renames the default node
  // "Unassigned".
  void AddNodes(const std::vector<std::string>& ConfigNames, bool ClearList);
  gui::TTreeNode* AddNode(const std::string& ConfigName);
  // A child of the project (ctProject) or saved (ctSaved) group; none when the group is not
  // shown or already has a child with the text.
  gui::TTreeNode* AddNode(TConfigType ParentNodeType, const std::string& NodeText);
  // Letter case counts. ctDefault gives the default node.
  gui::TTreeNode* FindNode(TConfigType ParentNodeType, const std::string& NodeText) const;
  // "Unassigned" gives the default node; otherwise a project child, else a saved child.
  gui::TTreeNode* FindNode(const std::string& NodeText) const;
  gui::TTreeNode& FirstValidNode() const;
  bool AllowedToSelect(const gui::TTreeNode& Node) const;
  bool IsGroup(const gui::TTreeNode* Node) const;

  // The list shows the node; the tree selects it. Null stands for the default node.
  void SetActiveNode(gui::TTreeNode* Node);
  gui::TTreeNode* SelectedNode() const { return FTreeSelected; }  // the tree's selection
  std::string SelectedText() const;
  TConfigType SelectedConfigType() const;
  // The tree's row of a node, -1 when it has none.
  int RowOf(const gui::TTreeNode* Node) const;

  void SetEnabled(bool Value);
  // The height with the tree open.
  void SetHeight(int Value);
  // The wizard shows the tree alone, without the list and the button.
  void SetListVisible(bool Value);

  // The viewer whose tree is open, or null.
  static TMachineConfigViewer* OpenViewer();

 private:
  gui::TControl& DeclareFrame(gui::TControl& Parent, const std::string& Name, int Left, int Top, int Width);
  void Arrange();
  void RebuildRows();
  void SelectInTree(gui::TTreeNode* Node);
  void ForgetNodesOf(gui::TTreeNode& Group);
  gui::TTreeNode* NodeAt(int Row) const;
  std::unique_ptr<gui::TTreeNode> MakeGroup(const char* Caption, int Image) const;
  bool Inside(const gui::TControl& C) const;
  void TreeClick();
  void Toggle();
  void KeyDown(int& Key);
  void FocusLeft();
  void WatchOutsideClicks();
  void OutsideMouseDown(const gui::TControl& Sender, gui::TMouseButton Button);
  void DrawTreeRow(int Row, gui::TCanvas& Canvas, const gui::TRect& Rect, bool Selected);
  void DrawCurrent(gui::TCanvas& Canvas, const gui::TRect& Rect);

  gui::TControl& FFrame;
  gui::TControl& FList;
  gui::TControl& FButton;
  gui::TControl& FTree;
  std::unique_ptr<gui::TImageList> FImages;
  std::unique_ptr<gui::TTreeNode> FDefaultTreeNode;
  std::unique_ptr<gui::TTreeNode> FProjectNode, FSavedNode;
  gui::TTreeNode* FActiveNode = nullptr;
  gui::TTreeNode* FTreeSelected = nullptr;
  bool FDisplayProjectNodes = true;
  bool FShowDefaultNode = false;
  bool FTreeViewVisible = false;
  bool FListVisible = true;
  bool FClickSeen = false;
  std::set<const gui::TControl*> FWatched;
};
