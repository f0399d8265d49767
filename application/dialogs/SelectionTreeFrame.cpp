#include "SelectionTreeFrame.h"

#include "ProjectTreeView.h"
#include "framing/Frame.h"
#include "gui/Controls.h"
#include "gui/Dialogs.h"
#include "gui/Translation.h"
#include "project/Project.h"

#include <set>

namespace {

using gui::TTreeNode;

// Every node below Root in tree order.
void Walk(TTreeNode& Root, const std::function<void(TTreeNode&)>& Visit) {
  for (std::size_t i = 0; i < Root.Count(); ++i) {
    Visit(Root.Child(i));
    Walk(Root.Child(i), Visit);
  }
}

std::vector<TTreeNode*> AllNodes(gui::TControl& Tree) {
  std::vector<TTreeNode*> r;
  Walk(Tree.Root(), [&](TTreeNode& n) { r.push_back(&n); });
  return r;
}

void CopyNodes(const TTreeNode& From, TTreeNode& To) {
  for (std::size_t i = 0; i < From.Count(); ++i) {
    const TTreeNode& s = From.Child(i);
    TTreeNode& d = To.Add(s.Text, s.Data);
    d.ImageIndex = s.ImageIndex;
    d.SelectedIndex = s.SelectedIndex;
    d.StateIndex = s.StateIndex;
    CopyNodes(s, d);
  }
}

}  // namespace

TfrmSelectionTree::TfrmSelectionTree(gui::TControl& Parent)
    : FTree(Parent.Add(gui::TControlKind::TreeView, "tvSelectionTree")) {
  FTree.SetAlign(gui::TAlign::alClient).SetHint("Select items to process ...");
  FTree.SetMultiSelect(true).SetReadOnly(true);
  FTree.SetSortType(gui::TSortType::stText);
  FTree.OnNodeHover = [this](gui::TControl&, TTreeNode* Node) { FHover = Node; };
  FTree.OnMouseUp = [this](gui::TControl&, gui::TMouseButton Button, gui::TShiftState, int, int) {
    if (Button == gui::TMouseButton::mbRight && FHover) SelectRecursive(*FHover, !FHover->Selected);
  };
}

bool TfrmSelectionTree::Kept(TProject_Object* Object) {
  if (dynamic_cast<TProject*>(Object)) return ValidSelection.Contains(vsProject);
  if (dynamic_cast<TPlan*>(Object)) return ValidSelection.Contains(vsPlan);
  if (auto* f = dynamic_cast<TFrame*>(Object)) {
    static constexpr TValidSelectionType ByStatus[] = {vsUnbuiltFrame, vsBuiltFrame, vsModifiedFrame,
                                                       vsPreProcessedFrame};
    const auto status = std::size_t(f->Status());
    if (status < std::size(ByStatus))
      return ValidSelection.Contains(vsAnyFrame) || ValidSelection.Contains(ByStatus[status]);
  }
  gui::MessageDlg(gui::Translate(UnknownNodeMessage), gui::TMsgDlgType::mtInformation, gui::mbOK);
  return true;
}

void TfrmSelectionTree::SetUp(gui::TControl& ProjectTree, TValidSelection aValidSelection, bool EnumAncestry) {
  ValidSelection = aValidSelection;
  EnumAncestors = EnumAncestry;
  FTree.SetImages(ProjectTree.Images()).SetStateImages(ProjectTree.StateImages());
  FTree.SetSelected(nullptr);
  FHover = nullptr;
  FTree.Root().Clear();
  CopyNodes(ProjectTree.Root(), FTree.Root());
  const std::vector<TTreeNode*> nodes = AllNodes(FTree);
  // Last to second, so that deleting a node (with its descendants) never touches one still to come;
  // the project node is never examined.
  for (std::size_t i = nodes.size(); i-- > 1;)
    if (!Kept(TProjectTreeView::ObjectOf(nodes[i]))) nodes[i]->Parent()->Delete(std::size_t(nodes[i]->Index()));
  if (FTree.Root().Count() > 0) FTree.Root().Child(0).Expanded = true;
  FTree.OnCompare = ProjectTree.OnCompare;
  FTree.AlphaSort();
  FTree.TreeChanged();
}

bool TfrmSelectionTree::IsSelected(const TTreeNode& Node) const { return Node.Selected || &Node == FTree.Selected(); }

void TfrmSelectionTree::SelectRecursive(TTreeNode& theNode, bool SelectFlag) {
  theNode.Selected = SelectFlag;
  Walk(theNode, [&](TTreeNode& n) { n.Selected = SelectFlag; });
  // The tree's focused node counts as selected: when it was deselected, drop the focus and keep
  // the other nodes' marks.
  if (TTreeNode* focus = FTree.Selected(); focus && !focus->Selected) {
    std::vector<TTreeNode*> marked;
    for (TTreeNode* n : AllNodes(FTree))
      if (n->Selected) marked.push_back(n);
    FTree.SetSelected(nullptr);
    for (TTreeNode* n : marked) n->Selected = true;
  }
  FTree.TreeChanged();
}

std::vector<TTreeNode*> TfrmSelectionTree::SelectedNodes() const {
  std::vector<TTreeNode*> r;
  for (TTreeNode* n : AllNodes(FTree))
    if (IsSelected(*n)) r.push_back(n);
  return r;
}

// Whether an exporter should ask before this node: two or more are selected and it is not the
// tree's last node.
bool TfrmSelectionTree::Ask(const TTreeNode& Node, std::size_t SelectedCount) const {
  const std::vector<TTreeNode*> nodes = AllNodes(FTree);
  return SelectedCount >= 2 && !nodes.empty() && &Node != nodes.back();
}

void TfrmSelectionTree::EnumSelections(const TSelectionTreeCallbackProc& Proc) {
  const std::vector<TTreeNode*> selected = SelectedNodes();
  if (!Proc || selected.empty()) return;
  for (TTreeNode* n : selected)
    if (!Proc(TProjectTreeView::ObjectOf(n), Ask(*n, selected.size()))) return;
}

void TfrmSelectionTree::EnumInterfaceSelections(const TSelectionTreeInterfaceCallbackProc& Proc, TExportOrder Order) {
  const std::vector<TTreeNode*> selected = SelectedNodes();
  if (!Proc || selected.empty()) return;
  std::set<const TTreeNode*> passed(selected.begin(), selected.end());
  if (EnumAncestors)
    for (const TTreeNode* n : selected)
      for (const TTreeNode* p = n->Parent(); p && p->Parent(); p = p->Parent()) passed.insert(p);
  for (TTreeNode* n : AllNodes(FTree)) {
    if (!passed.contains(n)) continue;
    auto* item = dynamic_cast<IPluginItem*>(TProjectTreeView::ObjectOf(n));
    if (!Proc(item, Ask(*n, selected.size()), Order)) return;
  }
}
