// The selection tree: a copy of the main window's project tree, embedded in a dialog, in which the
// user selects the project, plans and frames an operation works on. It keeps only the kinds of
// node the caller accepts and hands the selection to the caller's callback in tree order.
#pragma once

#include "interface/PluginInterface.h"

#include <functional>
#include <vector>

namespace gui {
class TControl;
class TTreeNode;
}  // namespace gui
class TProject_Object;

// Called with each selected node's object and whether to ask before it; false stops.
using TSelectionTreeCallbackProc = std::function<bool(TProject_Object* aSelection, bool Ask)>;

class TfrmSelectionTree {
 public:
  inline static const char* const UnknownNodeMessage =
      "There is a unknown node type included in the SelectionTreeFrame dialog";

  // Declares the frame's tree "tvSelectionTree" filling Parent.
  explicit TfrmSelectionTree(gui::TControl& Parent);
  gui::TControl& Tree() const { return FTree; }

  bool EnumAncestors = false;
  TValidSelection ValidSelection;

  // Copies ProjectTree (its nodes, objects, pictures and order), keeps the project node and the
  // nodes of accepted kinds, opens the project node one level and selects nothing.
  void SetUp(gui::TControl& ProjectTree, TValidSelection aValidSelection, bool EnumAncestry);
  // Selects or deselects the node and everything below it.
  void SelectRecursive(gui::TTreeNode& theNode, bool SelectFlag);
  // The selected nodes in tree order.
  std::vector<gui::TTreeNode*> SelectedNodes() const;
  void EnumSelections(const TSelectionTreeCallbackProc& Proc);
  // With EnumAncestors, a node above a selected one is passed too.
  void EnumInterfaceSelections(const TSelectionTreeInterfaceCallbackProc& Proc, TExportOrder Order);

 private:
  bool Kept(TProject_Object* Object);
  bool IsSelected(const gui::TTreeNode& Node) const;
  bool Ask(const gui::TTreeNode& Node, std::size_t SelectedCount) const;

  gui::TControl& FTree;
  gui::TTreeNode* FHover = nullptr;  // the node under the pointer, for right clicks
};
