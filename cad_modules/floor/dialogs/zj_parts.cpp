// The parts library's form: dialog 221.
#include "zj_parts.h"

#include "dialog_layout.h"
#include "floor/library/floor_settings.h"

using gui::TControlKind;

namespace {

const char* const kDefaultPart = "FIXING SCX \"Tek Screw #12x35\" \"P/N\" 1.0 \"ea\" 10 1 x ENDPD";

}  // namespace

const library_form::form_kind zj_parts::kKind{"zj_parts", &kFixingRecords, "last part", kDefaultPart, " Floor System"};

zj_parts::zj_parts(std::string settings, const std::string& record) : library_form(kKind, std::move(settings)) {
  form = part_form_of(record);
  const gui::TDialogUnits& du = floor_dialog_units();
  du.Apply(*this, 300, 160);
  du.Place(add_control(TControlKind::GroupBox, -1, "Add Part Details"), 7, 4, 286, 128);
  const struct {
    int id;
    const char* label;
    std::string* text;
  } rows[] = {{kCode, "Part Code", &form.code},
              {kName, "Part Name", &form.name},
              {kPartNumber, "Part No.", &form.part_number},
              {kQuantity, "Quantity Required", &form.quantity},
              {kUnit, "Unit of Measure", &form.unit},
              {kRounding, "Rounding Quantity", &form.rounding}};
  int y = 18;
  for (const auto& row : rows) {
    du.Place(add_control(TControlKind::Label, -1, row.label), 14, y + 2, 64, 8);
    du.Place(add_control(TControlKind::Edit, row.id), 80, y, 80, 12);
    bind_text(row.id, *row.text);
    y += 18;
  }
  du.Place(add_control(TControlKind::Label, -1, "Existing Parts on File"), 170, 16, 116, 8);
  du.Place(add_control(TControlKind::ListBox, kList), 170, 26, 116, 84);
  du.Place(add_control(TControlKind::Label, kSystemLabel), 170, 114, 116, 10);
  du.Place(add_control(TControlKind::Button, kAdd, "Add/Update"), 7, 138, 60, 15).SetDefault();
  du.Place(add_control(TControlKind::Button, kDelete, "Delete"), 120, 138, 60, 15);
  du.Place(add_control(TControlKind::Button, kClose, "Close"), 233, 138, 60, 15);
  declare(kAdd, kDelete);
}

void zj_parts::run_jap() {
  const std::string settings = get_floor_settings();
  auto dialog = gui::CreateForm<zj_parts>(settings, remembered_record(kKind));
  dialog->DoModal();
}
