#include "zu_text_edit.h"

#include "dialog_layout.h"

using gui::TControlKind;

zu_text_edit::zu_text_edit() : zf_dialog("zu_text_edit") {
  SetCaption("Zelt Series Software");
  const gui::TDialogUnits& du = tools_dialog_units();
  du.Apply(*this, 240, 100);
  du.Place(add_control(TControlKind::GroupBox, -1, "Text Editor"), 7, 7, 226, 66);
  du.Place(add_control(TControlKind::Memo, kText), 15, 20, 210, 44);
  du.Place(add_control(TControlKind::Button, kOk, "Change"), 7, 80, 50, 14);
  du.Place(add_control(TControlKind::Button, kCancel, "Close"), 183, 80, 50, 14);
  bind_text(kText, text);
}

bool zu_text_edit::edit(std::string& value) {
  auto dialog = gui::CreateForm<zu_text_edit>();
  dialog->text = value;
  if (dialog->DoModal() != kOk) return false;
  value = dialog->text;
  return true;
}
