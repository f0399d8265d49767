// The sectional properties library's form: dialog 140.
#include "zj_section.h"

#include "common/dialogs/list_dialog.h"
#include "common/drawing/entity_helpers.h"
#include "dialog_layout.h"
#include "floor/library/floor_settings.h"

using gui::TControlKind;

const library_form::form_kind zj_section::kKind{"zj_section", &kPropertiesRecords, "last section", kDefaultSection,
                                                "\nFloor System"};
const char* const zj_section::kTypes[9] = {"Lipped Cee", "Open Cee", "RHS", "SHS",    "Boxspan",
                                           "Ucolumn",    "Ubeam",    "Zed", "Channel"};
const int zj_section::kFieldIds[23] = {1000, 1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1011, 1012,
                                       1013, 1014, 1015, 1016, 1017, 1018, 1020, 1021, 1022, 1024, 1026};

zj_section::zj_section(std::string settings, const std::string& record) : library_form(kKind, std::move(settings)) {
  form = section_form_of(record);
  const gui::TDialogUnits& du = floor_dialog_units();
  du.Apply(*this, 392, 250);
  du.Place(add_control(TControlKind::GroupBox, -1, "Add Sectional Properties"), 7, 4, 378, 218);
  // Fields 1 to 11 and 20 (fy) down the left; 12 to 19, 21 and 22 down the middle; 23 on the right.
  static const int kLeft[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 19};
  static const int kMiddle[] = {11, 12, 13, 14, 15, 16, 17, 18, 20, 21};
  auto row = [&](int index, int x, int y) {
    du.Place(add_control(TControlKind::Label, -1, kSectionLabels[index]), x, y + 2, 74, 8);
    du.Place(add_control(TControlKind::Edit, kFieldIds[index]), x + 76, y, 46, 12).SetReadOnly(index == 1);
    bind_text(kFieldIds[index], form.fields[static_cast<std::size_t>(index)]);
  };
  int y = 16;
  for (int i : kLeft) row(i, 14, y), y += 17;
  y = 42;
  for (int i : kMiddle) row(i, 150, y), y += 17;
  du.Place(add_control(TControlKind::Button, kTypeButton, "S"), 138, 33, 11, 12);
  du.Place(add_control(TControlKind::Button, kColourButton, "S"), 273, 42 + 9 * 17, 11, 12);
  du.Place(add_control(TControlKind::Label, kSystemLabel), 150, 16, 120, 18);
  du.Place(add_control(TControlKind::Label, -1, "Existing Sections"), 292, 16, 86, 8);
  du.Place(add_control(TControlKind::ListBox, kList), 292, 26, 86, 92);
  add_picture(292, 122, 86, 66);
  du.Place(add_control(TControlKind::Label, -1, "Part Number"), 292, 192, 86, 8);
  du.Place(add_control(TControlKind::Edit, kPartNumber), 292, 202, 86, 12);
  bind_text(kPartNumber, form.fields[22]);
  du.Place(add_control(TControlKind::Button, kAdd, "Add/Update"), 7, 228, 60, 15);
  du.Place(add_control(TControlKind::Button, kDelete, "Delete"), 166, 228, 60, 15);
  du.Place(add_control(TControlKind::Button, kClose, "Close"), 325, 228, 60, 15);
  declare(kAdd, kDelete);
  on_user(kTypeButton, notification::clicked, [this] {
    UpdateData(true);
    std::string chosen;
    if (choose_from_list({std::begin(kTypes), std::end(kTypes)}, chosen, form.fields[1]) == 1 && chosen.size() > 1)
      form.fields[1] = chosen;
    show_values();
  });
  on_user(kColourButton, notification::clicked, [this] {
    UpdateData(true);
    choose_colour_text(form.fields[21]);
    show_values();
  });
  // The picture follows the type field whenever its text changes.
  on(kType, notification::text_changed, [this] { show_section_picture(control(kType).Text(), false); });
}

void zj_section::load_record(const std::string& record) {
  const section_form loaded = section_form_of(record);
  for (std::size_t i = 0; i < form.fields.size(); ++i) form.fields[i] = loaded.fields[i];
}

void zj_section::OnOK() {
  UpdateData(true);
  add_update();
  show_values();
}

void zj_section::run_jas() {
  const std::string settings = get_floor_settings();
  auto dialog = gui::CreateForm<zj_section>(settings, remembered_record(kKind));
  dialog->DoModal();
}
