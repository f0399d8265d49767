#include "dialogs/PrintDlg.h"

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
    top += name == std::string_view("CancelBtn") ? 45 : 31;
  }
  Find("CancelBtn").SetModalResult(mrCancel).SetCancel();
  // Exporting the picked drawings as DXF files belongs to the DXF writer, which is not part of
  // this dialog yet.
  Find("btnDXFExport").SetEnabled(false);
  SetCaption(std::string("Print ") + KindName(PType));
  Find("btnPreview").SetEnabled(PType == psReports || PType == psThumbnails);
  Find("btnPreview").OnClick = [this](TControl&) { PreviewClick(); };
  Find("btnPrint").OnClick = [this](TControl&) { PrintClick(); };
  Find("btnSetup").OnClick = [this](TControl&) {
    if (OnSetup) OnSetup(PrintType);
  };
}

TPrintDlg::~TPrintDlg() = default;

void TPrintDlg::Execute(TControl& ProjectTree, TPrintSetup PType, TEnumProc anEnumProc,
                        TValidSelection aValidSelection) {
  auto dlg = CreateForm<TPrintDlg>(ProjectTree, PType, std::move(anEnumProc), aValidSelection);
  dlg->ShowModal();
}

void TPrintDlg::PreviewClick() {
  PrintRun().DisplayType = 0;
  PrintRun().DontAskAgain = false;
  if (EnumProc) FTree->EnumSelections(EnumProc);
}

void TPrintDlg::PrintClick() {
  PrintRun().PrintCancelled = false;
  PrintRun().PrintDialogShown = false;
  PrintRun().DisplayType = 1;
  if (EnumProc) FTree->EnumSelections(EnumProc);
}
