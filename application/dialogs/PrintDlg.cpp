/*
 * Puts a selection tree beside a column of buttons and turns each button press into one pass over
 * the picked nodes. Preview and Print first set the shared PrintRun state and then hand the nodes
 * to the caller's EnumProc, so the state must be set before the enumeration starts. DXF export
 * walks the same tree with the dialog's own callback and leaves PrintRun alone.
 */
#include "dialogs/PrintDlg.h"

#include "gui/PrintDialogs.h"
#include "gui/Translation.h"
#include "output/DXFExport.h"

using namespace gui;

namespace {

const char* KindName(TPrintSetup PType) {
  switch (PType) {
    case psDrawings: return "Drawings";
    case psThumbnails: return "Thumbnails";
    default: return "Reports";
  }
}

}  // namespace

TPrintDlg::TPrintDlg(TControl& ProjectTree, TPrintSetup PType, TEnumProc anEnumProc, TValidSelection aValidSelection)
    : TInternationalForm("PrintDlg", "Dialog"), EnumProc(std::move(anEnumProc)), PrintType(PType) {
  SetBorderStyle(TBorderStyle::bsDialog).SetPosition(TFormPosition::poScreenCenter).SetClientSize(362, 400);
  SetLayout(TLayoutStyle::lsAbsolute);
  auto& left = Add(TControlKind::Panel, "pnlTree").SetBounds(8, 8, 225, 384);
  FTree = std::make_unique<TfrmSelectionTree>(left);
  FTree->SetUp(ProjectTree, aValidSelection, false);
  int top = 8;
  for (auto [name, caption] : {std::pair{"btnPreview", "Preview"},
                               {"btnPrint", "Print"},
                               {"btnSetup", "Setup"},
                               {"CancelBtn", "Close"},
                               {"btnDXFExport", "DXF Export"}}) {
    Add(TControlKind::Button, name).SetCaption(caption).SetBounds(249, top, 105, 25);
    // The wider step after Close sets DXF Export apart: the tops are 8, 39, 70, 101 and 146. The
    // string_view makes this a comparison of text, not of pointers.
    top += name == std::string_view("CancelBtn") ? 45 : 31;
  }
  Find("CancelBtn").SetModalResult(mrCancel).SetCancel();
  SetCaption(std::string("Print ") + KindName(PType));
  // Drawings have no preview, so for them the button stays disabled.
  Find("btnPreview").SetEnabled(PType == psReports || PType == psThumbnails);
  Find("btnPreview").OnClick = [this](TControl&) { PreviewClick(); };
  Find("btnPrint").OnClick = [this](TControl&) { PrintClick(); };
  Find("btnSetup").OnClick = [this](TControl&) { SetupClick(); };
  Find("btnDXFExport").OnClick = [this](TControl&) { DXFExportClick(); };
}

TPrintDlg::~TPrintDlg() = default;

void TPrintDlg::Execute(TControl& ProjectTree, TPrintSetup PType, TEnumProc anEnumProc, TValidSelection aValidSelection,
                        const std::string& StartFolder) {
  auto dlg = CreateForm<TPrintDlg>(ProjectTree, PType, std::move(anEnumProc), aValidSelection);
  dlg->DXFDir = StartFolder;
  dlg->ShowModal();
}

// Every run starts afresh: a printer dialog cancelled in an earlier run stops nothing of this one.
void TPrintDlg::PreviewClick() {
  PrintRun().PrintCancelled = false;
  PrintRun().PrintDialogShown = false;
  PrintRun().DisplayType = 0;
  PrintRun().DontAskAgain = false;
  // Calling an empty std::function would throw, so without a callback the press does nothing more.
  if (EnumProc) FTree->EnumSelections(EnumProc);
}

void TPrintDlg::PrintClick() {
  PrintRun().PrintCancelled = false;
  PrintRun().PrintDialogShown = false;
  PrintRun().DisplayType = 1;
  if (EnumProc) FTree->EnumSelections(EnumProc);
}

void TPrintDlg::SetupClick() {
  // A handler set by the owner replaces the print manager's set-up entirely.
  if (OnSetup) {
    OnSetup(PrintType);
    return;
  }
  TPrintManager manager;
  manager.Setup(PrintType);
}

void TPrintDlg::DXFExportClick() {
  // The choice is made on a copy, so cancelling leaves DXFDir as it was; an accepted folder
  // becomes the start of the next export.
  std::string folder = DXFDir;
  if (!SelectFolderCreating(Translate("Select DXF export folder"), folder)) return;
  DXFDir = folder;
  FTree->EnumSelections([this](TProject_Object* o, bool Ask) { return ExportDXF(o, Ask); });
}

bool TPrintDlg::ExportDXF(TProject_Object* aSelection, bool) {
  // The leading :: picks the free function; without it the name would find this member. A null
  // selection is skipped and the enumeration goes on.
  if (aSelection) ::ExportDXF(DXFDir, *aSelection);
  return true;
}
