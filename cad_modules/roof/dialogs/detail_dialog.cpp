#include "detail_dialog.h"

#include <algorithm>

#include "common/text/text_functions.h"
#include "gui/DialogUnits.h"
#include "host/sds.h"
#include "roof/drafting/new_drawings.h"

namespace zeltroof {

using gui::TControlKind;

zr_insert::zr_insert(std::vector<std::string> names) : module_dialog("zr_insert"), names_(std::move(names)) {
  gui::TFont font;
  font.Name = "MS Sans Serif";
  font.SetSize(8);
  const gui::TDialogUnits du(font);
  du.Apply(*this, 200, 190);
  du.Place(add_control(TControlKind::GroupBox, -1, "Insert Detailed Drawing"), 7, 3, 186, 160);
  du.Place(add_control(TControlKind::ListBox, kList), 17, 18, 166, 136);
  du.Place(add_control(TControlKind::Button, kOk, "Insert"), 83, 170, 50, 14);
  du.Place(add_control(TControlKind::Button, kCancel, "Cancel"), 143, 170, 50, 14);
  bind_selected_string(kList, chosen);
  on(kList, notification::double_clicked, [this] {
    if (control(kList).ItemIndex() >= 0) OnOK();
  });
}

bool zr_insert::OnInitDialog() {
  // The list is sorted; the first name of the file is the one selected.
  if (!names_.empty()) chosen = names_.front();
  std::vector<std::string> sorted = names_;
  sort_string_array(sorted);
  gui::TControl& list = control(kList);
  for (const std::string& name : sorted) list.AddItem(name);
  module_dialog::OnInitDialog();
  return true;
}

void run_rid() {
  std::vector<std::string> names, files;
  if (!load_detail_list(read_roof_system(), names, files)) return;
  auto dialog = gui::CreateForm<zr_insert>(names);
  if (dialog->DoModal() == module_dialog::kOk) {
    const int at = find_string_in_array(names, dialog->chosen);
    if (at != 9999) insert_detail(files[static_cast<std::size_t>(at)]);
  }
  sds_redraw(nullptr, 0);
}

}  // namespace zeltroof
