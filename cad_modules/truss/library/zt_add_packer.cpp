// The packer library editor.
#include "zt_add_packer.h"

#include <algorithm>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/registry_key.h"
#include "common/text/text_functions.h"
#include "host/sds.h"
#include "truss/library/da6_library.h"
#include "truss/settings/truss_settings.h"

using gui::TControlKind;

namespace {
const da6_section kPackerSection{"[PACKER LIBRARY]", "TRUSS_PACKER "};
}  // namespace

zt_add_packer::zt_add_packer() : module_dialog("zt_add_packer") {
  SetCaption("Zelt Series Software");
  SetClientSize(520, 370);
  add_control(TControlKind::GroupBox, -1, "Packer Properties").SetBounds(10, 8, 500, 314);
  const struct {
    int id;
    const char* label;
    std::string* value;
  } rows[] = {{kName, "Packer Name", &name},           {kPartNumber, "Packer Part Number", &part_number},
              {kLength, "Length of Packer", &length},  {kWidth, "Width of Packer", &width},
              {kColour, "Drafting Colour", &colour},   {kQuantity, "Quantity per Insert", &quantity},
              {kFastener, "Fastener Type", &fastener}, {kFastenerQuantity, "Fastener Quantity", &fastener_quantity}};
  int top = 30;
  for (const auto& row : rows) {
    add_control(TControlKind::Label, -1, row.label).SetBounds(22, top + 3, 130, 16);
    if (row.id == kFastener) {
      add_control(TControlKind::ComboBox, kFastener).SetBounds(156, top, 140, 21);
    } else {
      gui::TControl& edit =
          add_control(TControlKind::Edit, row.id).SetBounds(156, top, row.id == kColour ? 110 : 140, 21);
      if (row.id == kColour) {
        edit.SetReadOnly(true);
        add_control(TControlKind::Button, kColourButton, "S").SetBounds(270, top, 26, 21);
      } else {
        looks_[row.id].attach(edit);
        const int id = row.id;
        on_user(id, notification::text_changed, [this, id] { looks_.at(id).show_white_blue(); });
      }
    }
    bind_text(row.id, *row.value);
    top += 30;
  }
  add_control(TControlKind::CheckBox, kLoadBearing, "Assume to be Load Bearing Support Point")
      .SetBounds(22, top + 4, 280, 20);
  bind_check(kLoadBearing, load_bearing);
  add_control(TControlKind::ListBox, kList).SetBounds(310, 30, 190, 280);
  add_control(TControlKind::Button, kAdd, "Add/Update").SetBounds(50, 334, 110, 25);
  add_control(TControlKind::Button, kDelete, "Delete").SetBounds(205, 334, 110, 25);
  add_control(TControlKind::Button, kCancel, "Close").SetBounds(360, 334, 110, 25);
  on_user(kDelete, notification::clicked, [this] { on_delete(); });
  on_user(kList, notification::double_clicked, [this] { on_pick(); });
  on_user(kFastener, notification::drop_down, [this] { on_fastener_dropdown(); });
  on_user(kFastener, notification::selection_changed, [this] { on_fastener_change(); });
  on_user(kColourButton, notification::clicked, [this] {
    UpdateData(true);
    choose_colour_text(colour);
    show_values();
  });
}

void zt_add_packer::run() {
  const int writes = data_file_writes();
  auto dialog = gui::CreateForm<zt_add_packer>();
  dialog->DoModal();
  fail_unless_written(writes);  // closed with no edit written
}

bool zt_add_packer::OnInitDialog() {
  SetCaption(get_dialog_title());
  get_drawing_units(factor_, lunits_, luprec_);
  system = zelttruss::job_system();
  list_records();
  show_values();
  return true;
}

// The packer list is sorted; opening the editor leaves the file as it is, and the first Add
// appends a missing header with its record.
void zt_add_packer::list_records() {
  std::vector<std::string> records, names;
  std::string error;
  if (!list_section(system, kPackerSection, records, error, false)) sds_printf("\nSorry...%s...\n", error.c_str());
  for (const std::string& r : records)
    names.push_back(library_field(r, zelttruss::record_keyword(r), "the packer editor", 1, "value"));
  std::sort(names.begin(), names.end());
  control(kList).SetItems(std::move(names));
}

void zt_add_packer::show_record() {
  name = entry_field(current, "TRUSS_PACKER", "the packer editor", 1, "name");
  part_number = entry_field(current, "TRUSS_PACKER", "the packer editor", 2, "part number");
  const auto shown = [this](double v) { return format_real(v * factor_, lunits_, luprec_); };
  length = shown_number(entry_field(current, "TRUSS_PACKER", "the packer editor", 3, "length"), shown);
  width = shown_number(entry_field(current, "TRUSS_PACKER", "the packer editor", 4, "width"), shown);
  load_bearing = entry_field(current, "TRUSS_PACKER", "the packer editor", 5, "load bearing") == "Yes";
  colour = entry_field(current, "TRUSS_PACKER", "the packer editor", 6, "colour");
  quantity = entry_field(current, "TRUSS_PACKER", "the packer editor", 7, "quantity");
  fastener = entry_field(current, "TRUSS_PACKER", "the packer editor", 8, "fastener");
  fastener_quantity = entry_field(current, "TRUSS_PACKER", "the packer editor", 9, "fastener quantity");
}

void zt_add_packer::clear_fields() {
  name = part_number = length = width = colour = quantity = fastener = fastener_quantity = "";
}

std::string zt_add_packer::millimetres(const std::string& typed) const {
  sds_real value = 0;
  if (sds_distof(typed.c_str(), lunits_, &value) != RTNORM) return {};
  return fixed_decimals(value / factor_, 0);
}

int zt_add_packer::validate() {
  bool incomplete = fastener.empty() || name.empty() || part_number.empty() || length.empty() || width.empty() ||
                    colour.empty() || quantity.empty() || fastener_quantity.empty();
  // A quote in a quoted field would end it early; a length the host cannot read is no length.
  for (const std::string* t : {&name, &part_number, &fastener})
    incomplete = incomplete || t->find('"') != std::string::npos;
  incomplete = incomplete || millimetres(length).empty() || millimetres(width).empty();
  if (incomplete) {
    sds_alert("Sorry...Information is Incomplete...");
    return kIncomplete;
  }
  return typed_numbers({{&quantity, "Quantity per Insert"}, {&fastener_quantity, "Fastener Quantity"}}) ? kWritable
                                                                                                        : kIncomplete;
}

std::string zt_add_packer::compose_record() {
  length = millimetres(length);
  width = millimetres(width);
  quantity = fixed_decimals(typed_value(quantity), 1);
  fastener_quantity = fixed_decimals(typed_value(fastener_quantity), 0);
  return "TRUSS_PACKER \"" + name + "\" \"" + part_number + "\" " + length + " " + width + " \"" +
         (load_bearing ? "Yes" : "No") + "\" " + colour + " " + quantity + " \"" + fastener + "\" " + fastener_quantity;
}

void zt_add_packer::on_add() {
  UpdateData(true);
  if (validate() == kWritable) {
    const std::string record = compose_record(), key = name;
    std::string error;
    const bool written = rewrite_section(
        system, kPackerSection.header,
        [&key](const std::string& l) {
          return l.compare(0, 13, "TRUSS_PACKER ") == 0 &&
                 library_field(l, zelttruss::record_keyword(l), "the packer editor", 1, "value") == key;
        },
        record, error);
    clear_fields();
    list_records();
    report_rewrite(written, error);
  }
  show_values();
}

// Deletes the packer selected in the list; with none selected nothing happens.
void zt_add_packer::on_delete() {
  UpdateData(true);
  const gui::TControl& list = control(kList);
  if (list.ItemIndex() >= 0 && list.ItemIndex() < static_cast<int>(list.Items().size())) {
    const std::string key = list.Items()[list.ItemIndex()].Caption;
    bool first = true;
    std::string error;
    const bool written = rewrite_section(
        system, kPackerSection.header,
        [&](const std::string& l) {
          const bool match = first && l.compare(0, 13, "TRUSS_PACKER ") == 0 &&
                             library_field(l, zelttruss::record_keyword(l), "the packer editor", 1, "match") == key;
          if (match) first = false;
          return match;
        },
        {}, error);
    clear_fields();
    list_records();
    report_rewrite(written, error, false);
  }
  show_values();
}

void zt_add_packer::on_pick() {
  UpdateData(true);
  clear_fields();
  current.clear();
  const gui::TControl& list = control(kList);
  std::vector<std::string> lines;
  std::string error;
  if (list.ItemIndex() >= 0 && list.ItemIndex() < static_cast<int>(list.Items().size()) &&
      read_da6_lines(system, lines, error)) {
    const std::string key = list.Items()[list.ItemIndex()].Caption;
    for (const std::string& l : lines) {
      if (l.compare(0, 13, "TRUSS_PACKER ") == 0 &&
          library_field(l, zelttruss::record_keyword(l), "the packer editor", 1, "value") == key) {
        current = l;
        break;
      }
    }
    show_record();
  }
  show_values();
}

void zt_add_packer::on_fastener_dropdown() {
  std::vector<std::string> lines, entries;
  std::string error;
  if (read_da6_lines(system, lines, error))
    for (const std::string& l : lines)
      if (l.compare(0, 6, "SCREW ") == 0)
        entries.push_back(library_field(l, zelttruss::record_keyword(l), "the packer editor", 1, "value") + " " +
                          library_field(l, zelttruss::record_keyword(l), "the packer editor", 2, "value"));
  std::sort(entries.begin(), entries.end());
  control(kFastener).SetItems(std::move(entries));
}

// The chosen entry leaves only its data ID in the box.
void zt_add_packer::on_fastener_change() {
  UpdateData(true);
  const gui::TControl& box = control(kFastener);
  if (box.ItemIndex() >= 0 && box.ItemIndex() < static_cast<int>(box.Items().size())) {
    fastener = library_field(box.Items()[box.ItemIndex()].Caption, "list entry", "the packer editor", 0, "fastener");
    control(kFastener).SetItems({fastener});
  }
  show_values();
}
