#include "ProjectTreeView.h"

#include "Plotwell/Object2D.h"
#include "framing/Frame.h"
#include "gui/Controls.h"
#include "project/JobInfo.h"
#include "project/Plan.h"

namespace {

// Frames show the image of their plan's kind: internal walls, trusses, sub floors, miscellaneous.
int FrameImage(std::uint8_t aPlanKind) {
  switch (aPlanKind) {
    case pkWall: return 3;
    case pkRoof: return 4;
    case pkSubFloor: return 10;
    case pkMisc: return 11;
    default: return -1;
  }
}

// The state images of unbuilt, built, to be rebuilt and pre-processed frames.
int StateImage(TBuildStatus Status) {
  static const int States[] = {5, 6, 7, 14};
  return States[std::uint8_t(Status) & 3];
}

TFrame* FrameOf(const gui::TTreeNode& Node) { return dynamic_cast<TFrame*>(TProjectTreeView::ObjectOf(&Node)); }

// A frame node stands out while its plan entity is selected on the plan.
void MarkSelectedFrame(gui::TTreeNode& Node) {
  const TFrame* frame = FrameOf(Node);
  Node.Highlighted = frame && frame->Entity() && frame->Entity()->Selected();
}

// The tree's order: plan nodes (level 1) by image index, then text; frame nodes in the frame
// sorter's order; 0 for any other pair.
int CompareNodes(const gui::TTreeNode& Node1, const gui::TTreeNode& Node2) {
  TFrame* f1 = FrameOf(Node1);
  TFrame* f2 = FrameOf(Node2);
  if (Node1.Level() == 1 && Node2.Level() == 1 && !f1 && !f2)
    return TFrameSorter::ComparePlanNodes(Node1.ImageIndex, Node1.Text, Node2.ImageIndex, Node2.Text);
  return f1 && f2 ? TFrameSorter::CompareFrames(*f1, *f2) : 0;
}

bool Below(const gui::TTreeNode* aNode, const gui::TTreeNode* Ancestor) {
  for (const gui::TTreeNode* n = aNode; n; n = n->Parent())
    if (n == Ancestor) return true;
  return false;
}

}  // namespace

TProjectTreeView::TProjectTreeView(gui::TControl& Tree) : FTree(Tree) { FTree.OnCompare = CompareNodes; }

gui::TTreeNode* TProjectTreeView::NodeOf(const TProject_Object* Object) const {
  const auto it = FNodes.find(Object);
  return it == FNodes.end() ? nullptr : it->second;
}

TProject_Object* TProjectTreeView::ObjectOf(const gui::TTreeNode* Node) {
  return Node ? static_cast<TProject_Object*>(Node->Data) : nullptr;
}

void TProjectTreeView::Added(TProject_Object& Object, TProject_Object* Parent) {
  if (NodeOf(&Object)) return;
  if (!Parent) {  // the project: the first top node, selected
    gui::TTreeNode& node = FTree.Root().Insert(0, Object.TreeText(), &Object);
    node.ImageIndex = node.SelectedIndex = 0;
    FNodes[&Object] = &node;
    FTree.SetSelected(&node);
    return;
  }
  gui::TTreeNode* parent = NodeOf(Parent);
  if (!parent) return;
  gui::TTreeNode& node = parent->Add(Object.TreeText(), &Object);
  FNodes[&Object] = &node;
  if (auto* plan = dynamic_cast<TPlan*>(&Object)) {
    node.ImageIndex = node.SelectedIndex = TPlan::PlanImage(plan->PlanKind());
  } else if (auto* frame = dynamic_cast<TFrame*>(&Object)) {
    node.ImageIndex = node.SelectedIndex = FrameImage(frame->Owner() ? frame->Owner()->PlanKind() : 0);
    node.StateIndex = StateImage(frame->Status());
    // Its siblings are in order already: sorting the whole tree for each frame made reading a
    // project's frames grow with their number squared.
    FTree.SortIntoPlace(node);
    return;
  }
  FTree.TreeChanged();
}

void TProjectTreeView::Forget(const gui::TTreeNode& Node) {
  FNodes.erase(ObjectOf(&Node));
  for (std::size_t i = 0; i < Node.Count(); ++i) Forget(Node.Child(i));
}

void TProjectTreeView::Removed(TProject_Object& Object) {
  gui::TTreeNode* node = NodeOf(&Object);
  if (!node) return;
  Forget(*node);
  gui::TTreeNode* parent = node->Parent();
  // The selection moves off the node first: to its parent, unless that is the root.
  if (Below(FTree.Selected(), node)) FTree.SetSelected(parent && parent->Parent() ? parent : nullptr);
  if (parent) parent->Delete(std::size_t(node->Index()));
  FTree.NodesChanged();
}

void TProjectTreeView::Renamed(TProject_Object& Object) {
  gui::TTreeNode* node = NodeOf(&Object);
  if (!node) return;
  node->Text = Object.TreeText();
  // A renamed frame moves among its siblings alone: a frame named as it joins its plan sorted
  // the whole tree once for each frame.
  if (dynamic_cast<TFrame*>(&Object)) return FTree.SortIntoPlace(*node);
  // A project that was built or read shows its plans collapsed.
  if (!node->Parent() || !node->Parent()->Parent())
    for (std::size_t i = 0; i < node->Count(); ++i) node->Child(i).Expanded = false;
  FTree.TreeChanged();
}

void TProjectTreeView::StateChanged(TProject_Object& Object) {
  gui::TTreeNode* node = NodeOf(&Object);
  if (!node) return;
  if (auto* frame = dynamic_cast<TFrame*>(&Object)) node->StateIndex = StateImage(frame->Status());
  MarkSelectedFrame(*node);
  for (std::size_t i = 0; i < node->Count(); ++i) MarkSelectedFrame(node->Child(i));
  // The build status is no part of the order: a frame placing its sticks sorts nothing.
  FTree.NodesChanged();
}

void TProjectTreeView::SelectRequested(TProject_Object& Object) {
  gui::TTreeNode* node = NodeOf(&Object);
  if (!node) return;
  // A frame is brought forward only while its plan shows its frames.
  if (dynamic_cast<TFrame*>(&Object) && !(node->Parent() && node->Parent()->Expanded)) return;
  FTree.SetSelected(node);
  FTree.NodesChanged();
}
