// The selection dialog of exports that work on part of the project (the 3D export and the
// plug-ins' exports): the user picks plans and frames in a copy of the project tree, chooses the
// order in which a frame's sticks are handed out, starts the export, follows it on a progress bar
// and may cancel it. In handler mode "Export" hands the selected nodes to the caller's handler; in
// callback mode the tree enumerates the selected objects into the caller's callback.
#pragma once

#include "SelectionTreeFrame.h"
#include "forms/InternationalForm.h"

#include <functional>
#include <memory>
#include <vector>

class TSelectDlg : public TInternationalForm {
 public:
  inline static const char* const NoItemsMessage = "No items are selected, please try again";
  inline static const char* const NoFramesMessage = "No frames selected, please try again";
  using TExportHandler = std::function<void(const std::vector<gui::TTreeNode*>& Selection)>;

  // Handler mode: the tree copies ProjectTree with ancestors enumerated.
  TSelectDlg(gui::TControl& ProjectTree, TValidSelection aValidSelection, TExportHandler aExportHandler);
  // Callback mode.
  TSelectDlg(gui::TControl& ProjectTree, TValidSelection aValidSelection, bool aEnumAncestors,
             TSelectionTreeInterfaceCallbackProc aEnumProc);
  ~TSelectDlg() override;

  TfrmSelectionTree& SelectionTree() { return *FTree; }
  // True once the user pressed "Cancel", for the rest of the dialog's life; exporters read it.
  bool Cancel = false;
  TValidSelection ValidSelection;

 protected:
  void FormCreate() override;

 private:
  struct TCommon {};
  TSelectDlg(TCommon, gui::TControl& ProjectTree, TValidSelection aValidSelection, bool aEnumAncestors);
  void BuildControls();
  void ExportClick();
  std::vector<gui::TTreeNode*> CollectSelection() const;
  std::string RollFormerRefusal(const std::vector<gui::TTreeNode*>& Selection) const;
  void SelectAll(bool Select);

  std::unique_ptr<TfrmSelectionTree> FTree;
  TExportHandler FExportHandler;
  TSelectionTreeInterfaceCallbackProc FEnumInterfaceProc;
};
