#include "AboutBox.h"

#include <memory>

#include "gui/Dialogs.h"
#include "gui/SystemLoad.h"

using namespace gui;

TFAbout::TFAbout() : TInternationalForm("FAbout", "About") {
  SetBorderStyle(TBorderStyle::bsDialog);
  SetPosition(TFormPosition::poScreenCenter);
  auto& texts = Add(TControlKind::Panel, "pnlTexts");
  texts.Add(TControlKind::Label, "lblProductName").Font().Style = fsBold;
  texts.Add(TControlKind::Label, "lblVersion");
  texts.Add(TControlKind::Label, "lblCopyright");
  auto& loads = Add(TControlKind::GroupBox, "gbLoad");
  loads.Add(TControlKind::ProgressBar, "pbMemory").SetLabel("  Memory load:").SetRange(0, 100);
  loads.Add(TControlKind::ProgressBar, "pbDisk").SetLabel("  Disk load:").SetRange(0, 100);
  auto& row = Add(TControlKind::ButtonRow, "pnlButtons");
  row.Add(TControlKind::Button, "btnOK").SetCaption("OK").SetModalResult(mrOk).SetDefault().SetCancel();
  AddToIgnore("lblVersion");
}

int DiskLoadPercent(std::uint64_t size, std::uint64_t free) {
  const std::uint64_t hundredth = size / 100;
  if (hundredth == 0) return 0;
  const std::uint64_t freePercent = free / hundredth;
  return freePercent >= 100 ? 0 : static_cast<int>(100 - freePercent);
}

void TFAbout::FormCreate() {
  TInternationalForm::FormCreate();
  Find("pbMemory").SetValue(MemoryLoadPercent().value_or(0));
  if (auto disk = DiskSpace(CurrentFolder())) Find("pbDisk").SetValue(DiskLoadPercent(disk->Total, disk->Free));
}

bool TAboutBox::Execute() {
  std::unique_ptr<TFAbout> form;
  try {
    form = CreateForm<TFAbout>();
  } catch (const std::exception&) {
    Beep();
    return false;
  }
  form->Find("lblProductName").SetCaption(ProductName);
  form->Find("lblVersion").SetCaption(Version);
  form->Find("lblCopyright").SetCaption(Copyright);
  form->ShowModal();
  return true;
}
