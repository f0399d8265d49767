// The warning question dialog, laid out as its resource: 201 by 102 dialog units of its font.
#include "zf_warning.h"

#include "gui/DialogUnits.h"

using gui::TControlKind;

zf_warning::zf_warning() : module_dialog("zf_warning") {
  SetCaption("Zelt Series Software");
  // Dialog units of the resource's font: its controls sit where the resource puts them.
  gui::TFont font;
  font.Name = "MS Shell Dlg";
  font.SetSize(8);
  const gui::TDialogUnits du(font);
  du.Apply(*this, 201, 102);
  // The question and the buttons sit inside the group box, placed relative to it.
  gui::TControl& group = add_control(TControlKind::GroupBox, -1, "Important Warning");
  group.SetLayout(gui::TLayoutStyle::lsAbsolute);
  du.Place(group, 7, 7, 187, 88);
  // A fixed area: a longer question is cut at the bottom, the dialog does not grow.
  du.Place(add_control(TControlKind::Label, kQuestion, {}, &group).SetWordWrap(true), 14 - 7, 19 - 7, 172, 52);
  du.Place(add_control(TControlKind::Button, kOk, "Yes", &group), 14 - 7, 75 - 7, 50, 14);
  du.Place(add_control(TControlKind::Button, kCancel, "No", &group), 136 - 7, 75 - 7, 50, 14);
  bind_text(kQuestion, question);
}

int ask_warning(const std::string& text) {
  auto dialog = gui::CreateForm<zf_warning>();
  dialog->question = text;
  return dialog->DoModal() == module_dialog::kOk ? 1 : 0;
}
