#include "zf_replace.h"

#include "dialog_layout.h"

using gui::TControlKind;

zf_replace::zf_replace() : zf_dialog("zf_replace") {
  SetCaption("Zelt Series Software");
  const gui::TDialogUnits& du = tools_dialog_units();
  du.Apply(*this, 220, 86);
  du.Place(add_control(TControlKind::GroupBox, -1, "Replace text Options"), 7, 7, 206, 52);
  du.Place(add_control(TControlKind::Label, -1, "Old Text"), 15, 22, 40, 8);
  du.Place(add_control(TControlKind::Edit, kOldText), 60, 20, 145, 12);
  du.Place(add_control(TControlKind::Label, -1, "New Text"), 15, 40, 40, 8);
  du.Place(add_control(TControlKind::Edit, kNewText), 60, 38, 145, 12);
  du.Place(add_control(TControlKind::Button, kOk, "Change"), 7, 66, 50, 14);
  du.Place(add_control(TControlKind::Button, kCancel, "Cancel"), 163, 66, 50, 14);
  bind_text(kOldText, old_text);
  bind_text(kNewText, new_text);
}

bool zf_replace::ask(std::string& old_text, std::string& new_text) {
  auto dialog = gui::CreateForm<zf_replace>();
  dialog->old_text = old_text;
  dialog->new_text = new_text;
  if (dialog->DoModal() != kOk) return false;
  old_text = dialog->old_text;
  new_text = dialog->new_text;
  return true;
}
