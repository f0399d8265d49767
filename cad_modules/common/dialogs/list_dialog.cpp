// List-selection dialog: the non-empty items, the preselected one chosen, a double click answers.
#include "list_dialog.h"

#include <strings.h>

#include "gui/DialogUnits.h"

using gui::TControlKind;

zj_options::zj_options() : zj_options(list_chooser_form{}) {}

zj_options::zj_options(const list_chooser_form& form) : module_dialog(form.name), shortest_(form.shortest) {
  SetCaption("Zelt Series Software");
  // The resource's places in dialog units of its font; the window is as large as the group box
  // with its margin.
  gui::TFont font;
  font.Name = "MS Sans Serif";
  font.SetSize(8);
  const gui::TDialogUnits du(font);
  du.Apply(*this, 175, 181);
  du.Place(add_control(TControlKind::GroupBox, -1, form.group), 7, 3, 161, 171);
  du.Place(add_control(TControlKind::ListBox, kList), 17, 18, 139, 126);
  du.Place(add_control(TControlKind::Button, kOk, "OK"), 17, 154, 50, 14);
  du.Place(add_control(TControlKind::Button, kCancel, "Cancel"), 106, 154, 50, 14);
  bind_selected_string(kList, selection_);
  on(kList, notification::double_clicked, [this] { on_list_double_click(); });
}

void zj_options::fill_list() {
  gui::TControl& list = control(kList);
  list.ClearItems();
  for (const std::string& item : items_)
    if (!item.empty() && item.size() >= shortest_) list.AddItem(item);
  // An entry that begins with the preselected text, without regard to letter case, searched as
  // the list box's string selection does: from the second entry on, wrapping round to the first.
  const int count = list.ItemCount();
  int chosen = -1;
  for (int k = 1; k <= count && chosen < 0; ++k) {
    const int i = k % count;
    if (strncasecmp(list.Item(i).Caption.c_str(), preselected_.c_str(), preselected_.size()) == 0) chosen = i;
  }
  list.SetItemIndex(chosen);
}

bool zj_options::OnInitDialog() {
  module_dialog::OnInitDialog();
  fill_list();
  return true;
}

void zj_options::on_list_double_click() {
  if (control(kList).ItemIndex() >= 0) OnOK();
}

void zj_options::prepare(const std::vector<std::string>& items, const std::string& preselected) {
  items_ = items;
  preselected_ = preselected;
  selection_ = preselected;
}

int zj_options::choose(const std::vector<std::string>& items, std::string& out, const std::string& preselected) {
  prepare(items, preselected);
  if (DoModal() != kOk) return 0;
  out = selection_;
  return 1;
}

int choose_from_list(const std::vector<std::string>& items, std::string& out, const std::string& preselected) {
  auto dialog = gui::CreateForm<zj_options>();
  return dialog->choose(items, out, preselected);
}

int choose_from_list(const list_chooser_form& form, const std::vector<std::string>& items, std::string& out,
                     const std::string& preselected) {
  auto dialog = gui::CreateForm<zj_options>(form);
  return dialog->choose(items, out, preselected);
}
