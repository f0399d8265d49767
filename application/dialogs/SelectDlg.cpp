#include "SelectDlg.h"

#include <cstdio>

#include "ProjectTreeView.h"
#include "config/AppSettings.h"
#include "framing/Frame.h"
#include "gui/Controls.h"
#include "gui/Cursors.h"
#include "gui/Dialogs.h"
#include "gui/Translation.h"
#include "project/Plan.h"
#include "utf8ini/Utf8Ini.h"

#include <algorithm>

using gui::TControlKind;

namespace {
constexpr const char* Section = "SelectDlg";
constexpr const char* OrderKey = "Export Order";
}  // namespace

TSelectDlg::TSelectDlg(TCommon, gui::TControl& ProjectTree, TValidSelection aValidSelection, bool aEnumAncestors)
    : TInternationalForm("SelectDlg", "Selection Dialog"), ValidSelection(aValidSelection) {
  BuildControls();
  FTree->SetUp(ProjectTree, aValidSelection, aEnumAncestors);
}

TSelectDlg::TSelectDlg(gui::TControl& ProjectTree, TValidSelection aValidSelection, TExportHandler aExportHandler)
    : TSelectDlg(TCommon{}, ProjectTree, aValidSelection, true) {
  FExportHandler = std::move(aExportHandler);
}

TSelectDlg::TSelectDlg(gui::TControl& ProjectTree, TValidSelection aValidSelection, bool aEnumAncestors,
                       TSelectionTreeInterfaceCallbackProc aEnumProc)
    : TSelectDlg(TCommon{}, ProjectTree, aValidSelection, aEnumAncestors) {
  FEnumInterfaceProc = std::move(aEnumProc);
}

TSelectDlg::~TSelectDlg() = default;

void TSelectDlg::BuildControls() {
  SetBorderStyle(gui::TBorderStyle::bsDialog);
  SetPosition(gui::TFormPosition::poOwnerFormCenter);
  SetClientSize(362, 550);
  SetLayout(gui::TLayoutStyle::lsAbsolute);
  auto& left = Add(TControlKind::Panel, "pnlTree").SetBounds(8, 8, 225, 497);
  FTree = std::make_unique<TfrmSelectionTree>(left);
  auto& right = Add(TControlKind::Panel, "pnlButtons").SetBounds(241, 8, 113, 497);
  right.SetLayout(gui::TLayoutStyle::lsAbsolute);
  int top = 0;
  for (auto [name, caption] : {std::pair{"btnSelectAll", "Select All"},
                               {"btnDeselectAll", "Deselect All"},
                               {"btnExport", "Export"},
                               {"btnCancel", "Cancel"},
                               {"btnClose", "Close"}}) {
    right.Add(TControlKind::Button, name).SetCaption(caption).SetBounds(4, top, 105, 25);
    top += 31;
  }
  Find("btnCancel").SetEnabled(false);
  Find("btnClose").SetModalResult(gui::mrCancel).SetCancel();
  auto& order = right.Add(TControlKind::RadioGroup, "rgExportOrder").SetCaption("Export Order");
  order.SetItems({"Default", "Plates First", "Studs First"});
  order.SetBounds(4, top + 8, 105, 97);
  order.SetVisible(false);
  Add(TControlKind::Label, "Label1").SetCaption("Export progress:").SetBounds(8, 506, 200, 15);
  Add(TControlKind::ProgressBar, "pbExport").SetBounds(8, 522, 346, 20);

  Find("btnSelectAll").OnClick = [this](gui::TControl&) { SelectAll(true); };
  Find("btnDeselectAll").OnClick = [this](gui::TControl&) { SelectAll(false); };
  Find("btnExport").OnClick = [this](gui::TControl&) { ExportClick(); };
  Find("btnCancel").OnClick = [this](gui::TControl&) {
    Cancel = true;
    gui::SetScreenCursor(gui::crDefault);
  };
  OnClose = [this](gui::TForm&, gui::TCloseAction&) {
    // The order is kept for the next export; a settings file that cannot take it (a full disk)
    // must not fail the export the dialog has done.
    try {
      SystemIni().WriteInteger(Section, OrderKey, std::max(0, Find("rgExportOrder").ItemIndex()));
    } catch (const std::exception& e) {
      std::fprintf(stderr, "Morvanta: the export order was not kept in the settings: %s\n", e.what());
    }
    CloseSystemIni();
  };
}

void TSelectDlg::FormCreate() {
  const int order = SystemIni().ReadInteger(Section, OrderKey, 0);
  Find("rgExportOrder").SetItemIndex(order >= 0 && order <= 2 ? order : 0);
  TInternationalForm::FormCreate();
}

void TSelectDlg::SelectAll(bool Select) {
  gui::TControl& tree = FTree->Tree();
  if (tree.Root().Count() > 0) FTree->SelectRecursive(tree.Root().Child(0), Select);
  tree.SetFocus();
}

// Every selected node below the project node, in tree order.
std::vector<gui::TTreeNode*> TSelectDlg::CollectSelection() const {
  std::vector<gui::TTreeNode*> r = FTree->SelectedNodes();
  gui::TControl& tree = FTree->Tree();
  if (tree.Root().Count() > 0) std::erase(r, &tree.Root().Child(0));
  return r;
}

// The frames the selection exports (a plan's node stands for all of its own), each
// frame's refusal on its line; empty when every frame may go.
std::string TSelectDlg::RollFormerRefusal(const std::vector<gui::TTreeNode*>& Selection) const {
  std::vector<TFrame*> frames;
  for (gui::TTreeNode* n : Selection) {
    TObject* o = TProjectTreeView::ObjectOf(n);
    if (auto* f = dynamic_cast<TFrame*>(o)) frames.push_back(f);
    if (auto* p = dynamic_cast<TPlan*>(o))
      for (TFrame* f : p->PlanFrames()) frames.push_back(f);
  }
  std::string text;
  std::vector<TFrame*> told;
  for (TFrame* f : frames) {
    if (std::find(told.begin(), told.end(), f) != told.end()) continue;
    told.push_back(f);
    const std::string why = f->RollFormerRefusal();
    if (!why.empty()) text += (text.empty() ? "" : "\n") + why + ".";
  }
  return text;
}

void TSelectDlg::ExportClick() {
  gui::TControl& bar = Find("pbExport");
  const std::vector<gui::TTreeNode*> selection = CollectSelection();
  bar.SetRange(0, double(FTree->SelectedNodes().size()));
  Find("btnCancel").SetEnabled(false);
  gui::TScreenCursorScope hourglass(gui::crHourGlass);
  const auto isFrame = [](gui::TTreeNode* n) { return dynamic_cast<TFrame*>(TProjectTreeView::ObjectOf(n)); };
  if (selection.empty() ||
      (ValidSelection.Contains(vsAtLeastOneFrame) && std::none_of(selection.begin(), selection.end(), isFrame))) {
    SetModalResult(gui::mrRetry);
    gui::MessageDlg(gui::Translate(selection.empty() ? NoItemsMessage : NoFramesMessage),
                    gui::TMsgDlgType::mtInformation, gui::mbOK);
    return;
  }
  // The roll-former gets no frame whose machine cannot tool it.
  if (!FExportHandler && FEnumInterfaceProc) {
    const std::string refusal = RollFormerRefusal(selection);
    if (!refusal.empty()) {
      SetModalResult(gui::mrCancel);
      gui::MessageDlg(refusal, gui::TMsgDlgType::mtError, gui::mbOK);
      return;
    }
  }
  Find("btnCancel").SetEnabled(true);
  if (FExportHandler)
    FExportHandler(selection);
  else if (FEnumInterfaceProc)
    FTree->EnumInterfaceSelections(FEnumInterfaceProc, TExportOrder(std::max(0, Find("rgExportOrder").ItemIndex())));
  SetModalResult(gui::mrOk);
}
