#include "TabbedDialog.h"

using namespace gui;

TdlgTabbed::TdlgTabbed(std::string name, std::string caption)
    : TInternationalForm(std::move(name), std::move(caption)) {
  SetBorderStyle(TBorderStyle::bsDialog);
  auto& pc = Add(TControlKind::PageControl, "pcPage").SetAlign(TAlign::alClient);
  pc.Add(TControlKind::TabSheet, "tsMain").SetCaption("General");
  auto& row = Add(TControlKind::ButtonRow, "pnlButtons");
  row.Add(TControlKind::Button, "btnOK").SetCaption("OK").SetModalResult(mrOk).SetDefault();
  row.Add(TControlKind::Button, "btnCancel").SetCaption("Cancel").SetModalResult(mrCancel).SetCancel();
  auto& apply = row.Add(TControlKind::Button, "btnApply").SetCaption("Apply");
  apply.SetEnabled(false);
  apply.OnClick = [this](TControl&) {
    if (Dirty) Apply();
  };
}

TdlgTabbed::~TdlgTabbed() { VarList.clear(); }

void TdlgTabbed::FormCreate() {
  AllowApplyEnabledChange = true;
  VarList.clear();
  BuildList();
  Dirty = false;
  Changed = false;
  TInternationalForm::FormCreate();
}

void TdlgTabbed::BuildList() { Dirty = false; }

void TdlgTabbed::DoShow() {
  SetApplyEnabled(false);
  Get();
  TInternationalForm::DoShow();
}

void TdlgTabbed::Get() {
  Dirty = false;
  SetApplyEnabled(false);
}

void TdlgTabbed::Change(TControl&) {
  SetApplyEnabled(true);
  Dirty = true;
}

void TdlgTabbed::Apply() {
  Changed = true;
  Dirty = false;
  SetApplyEnabled(false);
}

void TdlgTabbed::DoClose(TCloseAction& action) {
  if (ModalResult() == mrOk && Dirty) Apply();
  TInternationalForm::DoClose(action);
}

void TdlgTabbed::SetApplyEnabled(bool value) {
  if (!AllowApplyEnabledChange) return;
  TControl& button = Find("btnApply");
  if (value == FApplyEnabled && button.Enabled() == value) return;
  FApplyEnabled = value;
  button.SetEnabled(value);
  if (OnApplyEnabledChanged) OnApplyEnabledChanged(*this);
}

void TdlgTabbed::WatchChanges(TControl& root) {
  auto change = [this](TControl& sender) { Change(sender); };
  for (std::size_t i = 0; i < root.ChildCount(); ++i) {
    TControl& c = root.Child(i);
    switch (c.Kind()) {
      case TControlKind::Edit:
      case TControlKind::Memo:
      case TControlKind::SpinEdit:
      case TControlKind::ComboBox:
      case TControlKind::TrackBar:
      case TControlKind::DateTimePicker: c.OnChange = change; break;
      case TControlKind::CheckBox:
      case TControlKind::RadioButton:
      case TControlKind::RadioGroup: c.OnClick = change; break;
      case TControlKind::CheckListBox: c.OnItemChecked = [this](TControl& s, int) { Change(s); }; break;
      default: break;
    }
    WatchChanges(c);
  }
}
