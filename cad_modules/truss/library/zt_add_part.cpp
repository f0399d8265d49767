// The layout parts library editor.
#include "zt_add_part.h"

#include "common/data_records.h"
#include "truss/library/da6_library.h"

using gui::TControlKind;

zt_add_part::zt_add_part()
    : id_name_editor("zt_add_part", {"[LAYOUT PARTS LIBRARY]", "PART"}, kSystem, kList, kDelete) {
  SetCaption("Zelt Series Software");
  SetClientSize(470, 262);
  add_control(TControlKind::GroupBox, -1, "Truss Part Properties").SetBounds(10, 8, 450, 206);
  add_control(TControlKind::Label, -1, "System Name").SetBounds(22, 32, 110, 16);
  add_control(TControlKind::ComboBox, kSystem).SetBounds(136, 29, 140, 21);
  const struct {
    int id;
    const char* label;
  } rows[] = {{kPartName, "Part Name"},
              {kPartNumber, "Part No."},
              {kDataId, "Data ID"},
              {kQuantity, "Quantity"},
              {kRounding, "Rounding Value"}};
  int top = 62;
  for (const auto& row : rows) {
    add_control(TControlKind::Label, -1, row.label).SetBounds(22, top + 3, 110, 16);
    looks_[row.id].attach(add_control(TControlKind::Edit, row.id).SetBounds(136, top, 140, 21));
    top += 28;
  }
  add_control(TControlKind::Label, -1, "Existing Parts").SetBounds(290, 32, 160, 16);
  add_control(TControlKind::ListBox, kList).SetBounds(290, 50, 160, 152);
  add_control(TControlKind::Button, kAdd, "Add/Update").SetBounds(40, 226, 100, 25);
  add_control(TControlKind::Button, kDelete, "Delete").SetBounds(185, 226, 100, 25);
  add_control(TControlKind::Button, kCancel, "Close").SetBounds(330, 226, 100, 25);

  bind_text(kSystem, system);
  bind_text(kPartName, name);
  bind_text(kPartNumber, part_number);
  bind_text(kDataId, data_id);
  bind_text(kQuantity, quantity);
  bind_text(kRounding, rounding);
  for (int id : {kPartName, kPartNumber, kDataId, kQuantity, kRounding})
    on_user(id, notification::text_changed, [this, id] { looks_.at(id).show_white_blue(); });
}

void zt_add_part::run() {
  const int writes = data_file_writes();
  auto dialog = gui::CreateForm<zt_add_part>();
  dialog->DoModal();
  fail_unless_written(writes);  // closed with no edit written
}

void zt_add_part::show_record() {
  data_id = entry_field(current, "PART", "the part editor", 1, "data id");
  name = entry_field(current, "PART", "the part editor", 2, "name");
  part_number = entry_field(current, "PART", "the part editor", 3, "part number");
  quantity = entry_field(current, "PART", "the part editor", 4, "quantity");
  rounding = entry_field(current, "PART", "the part editor", 5, "rounding");
}

void zt_add_part::clear_fields() { name = part_number = data_id = quantity = rounding = ""; }

int zt_add_part::validate() {
  const int complete =
      refuse_unless(!(data_id.empty() || name.empty() || part_number.empty() || quantity.empty() || rounding.empty()),
                    {&name, &part_number});
  if (complete != kWritable) return complete;
  return typed_numbers({{&quantity, "Quantity"}, {&rounding, "Rounding Value"}}) ? kWritable : kIncomplete;
}

std::string zt_add_part::compose() const {
  return "PART " + data_id + " \"" + name + "\" \"" + part_number + "\" " + fixed_decimals(typed_value(quantity), 1) +
         " " + fixed_decimals(typed_value(rounding), 0) + " ENDP";
}
