// A tree view that tells its owner when the pointer comes over it and when it leaves.
#pragma once

#include "gui/Controls.h"

// Binds to a tree view control of a form; the events get the tree as sender.
class TTreeViewEx {
 public:
  explicit TTreeViewEx(gui::TControl& Tree);
  TTreeViewEx(const TTreeViewEx&) = delete;
  TTreeViewEx& operator=(const TTreeViewEx&) = delete;

  gui::TControl& Control() const { return FTree; }

  gui::TNotifyEvent OnMouseEnter, OnMouseLeave;

 private:
  gui::TControl& FTree;
};
