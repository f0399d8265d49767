// The project tree shown in a tree control: one node per project object (the node's data is the
// object), kept in the frame sorter's order, with the images of the plan kinds and the state
// images of the frames' build status. It observes the project it is given to build.
#pragma once

#include "project/ProjectObject.h"

#include <unordered_map>

namespace gui {
class TControl;
class TTreeNode;
}  // namespace gui

class TProjectTreeView : public IProjectTreeObserver {
 public:
  explicit TProjectTreeView(gui::TControl& Tree);

  void Added(TProject_Object& Object, TProject_Object* Parent) override;
  void Removed(TProject_Object& Object) override;
  void Renamed(TProject_Object& Object) override;
  void StateChanged(TProject_Object& Object) override;
  void SelectRequested(TProject_Object& Object) override;

  // The node of an object in the tree, or null.
  gui::TTreeNode* NodeOf(const TProject_Object* Object) const;
  // The object of a node, or null.
  static TProject_Object* ObjectOf(const gui::TTreeNode* Node);
  gui::TControl& Tree() const { return FTree; }

 private:
  void Forget(const gui::TTreeNode& Node);
  gui::TControl& FTree;
  std::unordered_map<const TProject_Object*, gui::TTreeNode*> FNodes;
};
