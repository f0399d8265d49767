// The under-floor settings form.
#include "zj_ufloor.h"

#include "common/data_records.h"
#include "common/records/kept_records.h"
#include "common/text/text_helpers.h"
#include "dialog_layout.h"
#include "floor/dialogs/floor_pictures.h"
#include "floor/library/option_records.h"
#include "floor/library/record_fields.h"
#include "host/sds.h"

using gui::TControl;
using gui::TControlKind;

const char* const zj_ufloor::kLabels[7] = {"Isolated Pier Size", "Isolated Pier Spacing", "Engaged Pier Width",
                                           "Engaged Pier Depth", "Engaged Pier Spacing",  "Steel Post Size",
                                           "Steel Post Spacing"};

namespace {

void fill_fields(std::array<std::string, 7>& fields, const std::string& record) {
  // The form shows the kept entries as they stand, a damaged one for OK to refuse until it is
  // mended; a record cut short leaves its missing entries empty, which OK refuses the same way.
  const kept_record r = kept_record_of(record, kUnderFloor.value_name, "the under-floor settings");
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const int n = static_cast<int>(i);
    fields[i] = n < r.field_count() ? r.field(n, zj_ufloor::kLabels[i]) : std::string();
  }
}

bool is_spacing(std::size_t field) {
  return field == under_floor_field::isolated_spacing || field == under_floor_field::engaged_spacing ||
         field == under_floor_field::post_spacing;
}

}  // namespace

zj_ufloor::zj_ufloor() : module_dialog("zj_ufloor") {
  const gui::TDialogUnits& du = floor_dialog_units();
  du.Apply(*this, 222, 160);
  du.Place(add_control(TControlKind::GroupBox, -1, "Under Floor Settings"), 7, 4, 150, 128);
  int y = 17;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const int id = kFirstField + static_cast<int>(i);
    du.Place(add_control(TControlKind::Label, -1, kLabels[i]), 14, y + 2, 84, 8);
    du.Place(add_control(TControlKind::Edit, id), 102, y, 46, 12);
    bind_text(id, fields[i]);
    y += 16;
  }
  TControl& frame = du.Place(add_control(TControlKind::PaintBox, kFrame), 164, 8, 51, 124);
  frame.OnPaint = [](TControl& c, gui::TCanvas& canvas) { paint_black_frame(canvas, c.ClientRect()); };
  du.Place(add_control(TControlKind::Button, kOk, "OK"), 7, 139, 50, 14);
  du.Place(add_control(TControlKind::Button, kDefaults, "Defaults"), 86, 139, 50, 14);
  du.Place(add_control(TControlKind::Button, kCancel, "Cancel"), 165, 139, 50, 14);
  on_user(kDefaults, notification::clicked, [this] { restore_defaults(); });
}

void zj_ufloor::run_uset() {
  auto dialog = gui::CreateForm<zj_ufloor>();
  fill_fields(dialog->fields, read_under_floor_settings());
  dialog->DoModal();
}

std::string zj_ufloor::entries_record(const std::array<std::string, 7>& entries, std::string& refusal) {
  std::string record;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    double value = 0;
    const std::string why = number_entry_refusal(entries[i], &value);
    const std::string label = std::string("\"") + kLabels[i] + "\"";
    if (!why.empty()) {
      refusal = label + " " + why;
      return {};
    }
    if (is_spacing(i) && !(value > 0)) {
      refusal = label + " must be more than 0";
      return {};
    }
    record += (record.empty() ? "" : " ") + trimmed(entries[i]);
  }
  return record;
}

void zj_ufloor::OnOK() {
  if (!UpdateData(true)) return;
  std::string refusal;
  const std::string record = entries_record(fields, refusal);
  if (record.empty()) {
    sds_alert(("\nSorry...The " + refusal + "...").c_str());
    return;
  }
  EndDialog(kOk);
  write_option_record(kUnderFloor, record);
}

void zj_ufloor::restore_defaults() {
  UpdateData(true);
  fill_fields(fields, kUnderFloor.default_text);
  sds_prompt("\nDefaults Restored...");
  show_values();
}
