// The tree view with pointer crossings.
#include "TreeViewEx.h"

using namespace gui;

// Handlers capture this object, so it must outlive the tree's events; an unset event is skipped.
TTreeViewEx::TTreeViewEx(TControl& Tree) : FTree(Tree) {
  FTree.OnMouseEnter = [this](TControl& Sender) {
    if (OnMouseEnter) OnMouseEnter(Sender);
  };
  FTree.OnMouseLeave = [this](TControl& Sender) {
    if (OnMouseLeave) OnMouseLeave(Sender);
  };
}
