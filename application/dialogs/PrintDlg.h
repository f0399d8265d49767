// The print dialog: the user picks projects, plans and frames in a copy of the project tree and
// previews or prints them (one run per button press; the dialog stays open for the next run),
// sets up the printer or exports the picked drawings as DXF files. The print manager gives it the
// work to do per picked item.
#pragma once

#include "SelectionTreeFrame.h"
#include "forms/InternationalForm.h"
#include "output/PrintManager.h"

#include <functional>
#include <memory>
#include <string>

class TPrintDlg : public TInternationalForm {
 public:
  using TEnumProc = std::function<bool(TProject_Object* aSelection, bool Ask)>;

  TPrintDlg(gui::TControl& ProjectTree, TPrintSetup PType, TEnumProc anEnumProc, TValidSelection aValidSelection);
  ~TPrintDlg() override;
  // Shows the dialog modally for the kind.
  // The DXF export's folder choice starts in StartFolder (the project's folder).
  static void Execute(gui::TControl& ProjectTree, TPrintSetup PType, TEnumProc anEnumProc,
                      TValidSelection aValidSelection, const std::string& StartFolder = {});

  TfrmSelectionTree& SelectionTree() { return *FTree; }
  TEnumProc EnumProc;
  TPrintSetup PrintType;
  // Runs the printer set-up of the kind; the print manager's set-up unless replaced.
  std::function<void(TPrintSetup)> OnSetup;
  // The folder last chosen for DXF export in this dialog; empty at opening.
  std::string DXFDir;

  // The DXF export callback of the enumeration: one file per plan or frame into DXFDir; always
  // true, so that every picked node is written.
  bool ExportDXF(TProject_Object* aSelection, bool Ask);

 private:
  void PreviewClick();
  void PrintClick();
  void SetupClick();
  void DXFExportClick();

  std::unique_ptr<TfrmSelectionTree> FTree;
};
