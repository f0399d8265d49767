#include "WizardDialog.h"

using namespace gui;

TdlgWizard::TdlgWizard(std::string name, std::string caption)
    : TInternationalForm(std::move(name), std::move(caption)) {
  SetBorderStyle(TBorderStyle::bsDialog);
  Add(TControlKind::PageControl, "pcPages").SetAlign(TAlign::alClient).SetTabsVisible(false);
  auto& row = Add(TControlKind::ButtonRow, "pnlButtons");
  auto& back = row.Add(TControlKind::Button, "btnBack").SetCaption("< &Back");
  back.SetVisible(false);
  back.OnClick = [this](TControl&) { Back(); };
  row.Add(TControlKind::Button, "btnNext").SetCaption("&Next >").OnClick = [this](TControl&) { Next(); };
  // Finish and Cancel share one place: only one of them shows at a time.
  auto& finish = row.Add(TControlKind::Button, "btnFinish").SetCaption("Finish").SetModalResult(mrOk).SetDefault();
  finish.SetVisible(false);
  row.Add(TControlKind::Button, "btnCancel").SetCaption("Cancel").SetModalResult(mrCancel).SetCancel();
}

TControl& TdlgWizard::AddPage(std::string name, std::string caption) {
  return Pages().Add(TControlKind::TabSheet, std::move(name)).SetCaption(std::move(caption));
}

int TdlgWizard::NextEnabledPageIndex() const {
  const TControl& pc = Pages();
  for (int i = pc.ActivePageIndex() + 1; i < pc.PageCount(); ++i)
    if (pc.Page(i).Enabled()) return i;
  return -1;
}

int TdlgWizard::PreviousEnabledPageIndex() const {
  const TControl& pc = Pages();
  for (int i = pc.ActivePageIndex() - 1; i >= 0; --i)
    if (pc.Page(i).Enabled()) return i;
  return -1;
}

void TdlgWizard::Back() {
  if (const int i = PreviousEnabledPageIndex(); i >= 0) Pages().SetActivePageIndex(i);
  UpdateButtonVisibility();
}

void TdlgWizard::Next() {
  if (const int i = NextEnabledPageIndex(); i >= 0) Pages().SetActivePageIndex(i);
  UpdateButtonVisibility();
}

void TdlgWizard::UpdateButtonVisibility() {
  const bool before = PreviousEnabledPageIndex() >= 0;
  const bool after = NextEnabledPageIndex() >= 0;
  TControl& back = Find("btnBack");
  back.SetEnabled(EnableBack());
  back.SetVisible(before);
  TControl& next = Find("btnNext");
  next.SetEnabled(EnableNext());
  next.SetVisible(after);
  TControl& finish = Find("btnFinish");
  finish.SetEnabled(EnableFinish());
  finish.SetVisible(!after);
  Find("btnCancel").SetVisible(!finish.Visible());
}

void TdlgWizard::DoShow() {
  UpdateButtonVisibility();
  TInternationalForm::DoShow();
}
