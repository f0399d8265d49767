/*
 * Runs the prefix dialog modally and hands back a prefix that format_label accepts; the edit is
 * read through kPrefixEdit, and CloseQuery tests it before OK may close the form.
 */
#include "label_dialog.h"

#include "example/labels/label_text.h"
#include "gui/Dialogs.h"

namespace example {

using namespace gui;

TdlgLabelPrefix::TdlgLabelPrefix(const std::string& prefix) : TForm("dlgLabelPrefix", "Label Prefix") {
  SetBorderStyle(TBorderStyle::bsDialog);
  Add(TControlKind::Edit, "ebPrefix", kPrefixEdit).SetLabel("Prefix:").SetText(prefix);
  auto& row = Add(TControlKind::ButtonRow, "pnlButtons");
  row.Add(TControlKind::Button, "btnOK").SetCaption("OK").SetModalResult(mrOk).SetDefault();
  row.Add(TControlKind::Button, "btnCancel").SetCaption("Cancel").SetModalResult(mrCancel).SetCancel();
}

std::string TdlgLabelPrefix::Prefix() const { return Item(kPrefixEdit).Text(); }

bool TdlgLabelPrefix::CloseQuery() {
  // Number 0 is in range, so format_label comes back empty here only for a bad prefix: "E W" keeps
  // the dialog open. Cancel passes unchecked, and so does an empty prefix with OK.
  if (ModalResult() != mrOk || !format_label(Prefix(), 0).empty()) return true;
  MessageDlg("The prefix may hold letters and digits only.", TMsgDlgType::mtWarning, mbOK);
  return false;
}

bool TdlgLabelPrefix::Choose(std::string& prefix) {
  auto dlg = CreateForm<TdlgLabelPrefix>(prefix);
  if (dlg->ShowModal() != mrOk) return false;
  prefix = dlg->Prefix();
  return true;
}

}  // namespace example
