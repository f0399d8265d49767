// The fastener library editor.
#include "zt_add_screw.h"

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/text/text_functions.h"
#include "host/sds.h"
#include "truss/library/da6_library.h"

using gui::TControlKind;

zt_add_screw::zt_add_screw()
    : id_name_editor("zt_add_screw", {"[FASTENER LIBRARY]", "SCREW"}, kSystem, kList, kDelete) {
  SetCaption("Zelt Series Software");
  SetClientSize(500, 390);
  add_control(TControlKind::GroupBox, -1, "Avalable Fastners").SetBounds(10, 8, 480, 334);
  add_control(TControlKind::Label, -1, "System").SetBounds(22, 32, 130, 16);
  add_control(TControlKind::ComboBox, kSystem).SetBounds(156, 29, 130, 21);
  const struct {
    int id;
    const char* label;
    std::string* value;
  } rows[] = {{kName, "Fastener Name", &name},          {kPartNumber, "Fastener Part No.", &part_number},
              {kDataId, "Data ID", &data_id},           {kQuantity, "Quantity", &quantity},
              {kRounding, "Rounding Value", &rounding}, {kShank, "Shank Diameter", &shank},
              {kHead, "Head Diamater", &head},          {kType, "Fastener Type", &type},
              {kYield, "Yield Strength (Mpa)", &yield}};
  int top = 62;
  bind_text(kSystem, system);
  for (const auto& row : rows) {
    add_control(TControlKind::Label, row.id == kYield ? kYieldLabel : -1, row.label).SetBounds(22, top + 3, 130, 16);
    if (row.id == kType) {
      add_control(TControlKind::ComboBox, kType).SetBounds(156, top, 130, 21);
    } else {
      gui::TControl& edit = add_control(TControlKind::Edit, row.id).SetBounds(156, top, 130, 21);
      looks_[row.id].attach(edit);
      const int id = row.id;
      on_user(id, notification::text_changed, [this, id] { looks_.at(id).show_white_blue(); });
    }
    bind_text(row.id, *row.value);
    top += 30;
  }
  add_control(TControlKind::Label, -1, "Existing Fasteners").SetBounds(300, 32, 180, 16);
  add_control(TControlKind::ListBox, kList).SetBounds(300, 50, 180, 280);
  add_control(TControlKind::Button, kAdd, "Add/Update").SetBounds(50, 354, 110, 25);
  add_control(TControlKind::Button, kDelete, "Delete").SetBounds(195, 354, 110, 25);
  add_control(TControlKind::Button, kCancel, "Close").SetBounds(340, 354, 110, 25);
  on_user(kType, notification::drop_down, [this] {
    UpdateData(true);
    control(kType).SetItems({"Bolt", "Dynabolt", "Nail", "Rivet", "Screw"});
    show_values();
  });
}

void zt_add_screw::run() {
  const int writes = data_file_writes();
  auto dialog = gui::CreateForm<zt_add_screw>();
  dialog->DoModal();
  fail_unless_written(writes);  // closed with no edit written
}

void zt_add_screw::read_units() {
  get_drawing_units(factor_, lunits_, luprec_);
  if (lunits_ == 2)
    luprec_ = 1;
  else
    control(kYieldLabel).SetCaption("Yield Strength (ksi)");
}

void zt_add_screw::show_record() {
  data_id = entry_field(current, "SCREW", "the fastener editor", 1, "data id");
  name = entry_field(current, "SCREW", "the fastener editor", 2, "name");
  part_number = entry_field(current, "SCREW", "the fastener editor", 3, "part number");
  quantity = entry_field(current, "SCREW", "the fastener editor", 4, "quantity");
  rounding = entry_field(current, "SCREW", "the fastener editor", 5, "rounding");
  const auto length = [this](double v) { return format_real(v * factor_, lunits_, luprec_); };
  shank = current.empty() ? "" : shown_number(entry_field(current, "SCREW", "the fastener editor", 6, "shank"), length);
  head = current.empty() ? "" : shown_number(entry_field(current, "SCREW", "the fastener editor", 7, "head"), length);
  type = entry_field(current, "SCREW", "the fastener editor", 8, "type");
  // An older record without its yield strength (field 10) shows none as 0.00.
  const std::string stored_yield = later_word(current, 10);
  yield = current.empty() ? "" : shown_number(stored_yield.empty() ? "0" : stored_yield, [this](double v) {
    return fixed_decimals(v * stress_factor(), 2);
  });
}

void zt_add_screw::clear_fields() {
  name = part_number = data_id = quantity = rounding = shank = head = type = yield = "";
}

std::string zt_add_screw::diameter_mm(const std::string& typed) const {
  sds_real value = 0;
  if (sds_distof(typed.c_str(), lunits_, &value) != RTNORM) return {};
  return fixed_decimals(value / factor_, 1);
}

// A diameter the host cannot read as a distance counts as missing: a 0 would pass as a size.
int zt_add_screw::validate() {
  const bool complete =
      !(data_id.empty() || name.empty() || part_number.empty() || quantity.empty() || rounding.empty() ||
        type.empty() || yield.empty() || diameter_mm(shank).empty() || diameter_mm(head).empty());
  const int whole = refuse_unless(complete, {&name, &part_number, &type});
  if (whole != kWritable) return whole;
  return typed_numbers({{&quantity, "Quantity"}, {&rounding, "Rounding Value"}, {&yield, "Yield Strength"}})
             ? kWritable
             : kIncomplete;
}

std::string zt_add_screw::compose() const {
  return "SCREW " + data_id + " \"" + name + "\" \"" + part_number + "\" " + fixed_decimals(typed_value(quantity), 1) +
         " " + fixed_decimals(typed_value(rounding), 0) + " " + diameter_mm(shank) + " " + diameter_mm(head) + " \"" +
         type + "\" XXX " + fixed_decimals(typed_value(yield) / stress_factor(), 2) + " ENDS";
}
