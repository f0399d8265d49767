// The model dialog.
#include "zj_model.h"

#include <algorithm>

#include "dialog_layout.h"
#include "floor/library/saved_models.h"

using gui::TControlKind;

zj_model::zj_model(floor_settings_values values, std::vector<std::string> descriptions)
    : module_dialog("zj_model"), values_(std::move(values)), descriptions_(std::move(descriptions)) {
  const gui::TDialogUnits& du = floor_dialog_units();
  du.Apply(*this, 187, 205);
  du.Place(add_control(TControlKind::GroupBox, -1, "Floor Model Creation"), 7, 4, 173, 172);
  du.Place(add_control(TControlKind::Label, -1, "Enter Short Description Here:"), 14, 16, 160, 8);
  du.Place(add_control(TControlKind::Memo, kDescription), 14, 26, 159, 36);
  du.Place(add_control(TControlKind::Label, -1, "Current Models:"), 14, 68, 160, 8);
  du.Place(add_control(TControlKind::ListBox, kList), 14, 78, 159, 92);
  du.Place(add_control(TControlKind::Button, kOk, "Save"), 7, 183, 50, 15);
  du.Place(add_control(TControlKind::Button, kCancel, "Cancel"), 130, 183, 50, 15);
  bind_text(kDescription, description);
  bind_selected_string(kList, selected);
  on_user(kList, notification::double_clicked, [this] {
    UpdateData(true);
    description = selected;
    show_values();
  });
}

void zj_model::save_as_model(const floor_settings_values& values) {
  std::vector<std::string> descriptions;
  for (const saved_model& m : read_saved_models(values.system)) descriptions.push_back(m.description);
  auto dialog = gui::CreateForm<zj_model>(values, descriptions);
  dialog->DoModal();
}

bool zj_model::OnInitDialog() {
  std::vector<std::string> sorted = descriptions_;
  std::sort(sorted.begin(), sorted.end());
  control(kList).SetItems(sorted);
  return module_dialog::OnInitDialog();
}

void zj_model::OnOK() {
  if (!UpdateData(true)) return;
  EndDialog(kOk);
  save_model(values_.system, description, values_);  // two characters or fewer save nothing
}
