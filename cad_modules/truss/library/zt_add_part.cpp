// The layout parts library editor.
#include "zt_add_part.h"

#include <algorithm>

#include "common/data_records.h"
#include "common/files/record_file.h"
#include "common/registry_key.h"
#include "host/sds.h"
#include "truss/library/da6_library.h"
#include "truss/settings/truss_settings.h"

using gui::TControlKind;

namespace {

const da6_section kPartsSection{"[LAYOUT PARTS LIBRARY]", "PART"};
constexpr const char* kGap = "     ";  // between data ID and name in the list

}  // namespace

zt_add_part::zt_add_part() : module_dialog("zt_add_part") {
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
  bind_text(kPartName, part_name);
  bind_text(kPartNumber, part_number);
  bind_text(kDataId, data_id);
  bind_text(kQuantity, quantity);
  bind_text(kRounding, rounding);
  for (int id : {kPartName, kPartNumber, kDataId, kQuantity, kRounding})
    on_user(id, notification::text_changed, [this, id] { looks_.at(id).show_white_blue(); });
  on_user(kDelete, notification::clicked, [this] { on_delete(); });
  on_user(kList, notification::double_clicked, [this] { on_pick(); });
  on_user(kSystem, notification::drop_down, [this] { on_system_dropdown(); });
  on_user(kSystem, notification::selection_changed, [this] { on_system_change(); });
}

void zt_add_part::run() {
  auto dialog = gui::CreateForm<zt_add_part>();
  dialog->DoModal();
}

bool zt_add_part::OnInitDialog() {
  SetCaption(get_dialog_title());
  system = get_record_field(zelttruss::read_job_truss_settings(), 1);
  list_records();
  show_record();
  show_values();
  return true;
}

void zt_add_part::list_records() {
  std::vector<std::string> records, entries;
  std::string error;
  if (!list_section(system, kPartsSection, records, error)) sds_printf("\nSorry...%s...\n", error.c_str());
  for (const std::string& r : records) entries.push_back(get_record_field(r, 1) + kGap + get_record_field(r, 2));
  control(kList).SetItems(std::move(entries));
}

void zt_add_part::find_record() {
  current.clear();
  std::vector<std::string> lines;
  std::string error;
  if (!read_da6_lines(system, lines, error)) return;
  auto found = std::find_if(lines.begin(), lines.end(), [this](const std::string& l) { return is_edited(l); });
  if (found != lines.end()) current = *found;
}

void zt_add_part::show_record() {
  data_id = get_record_field(current, 1);
  part_name = get_record_field(current, 2);
  part_number = get_record_field(current, 3);
  quantity = get_record_field(current, 4);
  rounding = get_record_field(current, 5);
}

void zt_add_part::clear_fields() { part_name = part_number = data_id = quantity = rounding = ""; }

// A quote inside a quoted field would end it early and shift every later field.
int zt_add_part::validate() {
  const bool empty =
      data_id.empty() || part_name.empty() || part_number.empty() || quantity.empty() || rounding.empty();
  const bool quotes = (part_name + part_number + data_id).find('"') != std::string::npos;
  if (empty || quotes || !get_record_field(data_id, 1).empty()) {
    sds_alert("Sorry...Data Incomplete...\n");
    return kIncomplete;
  }
  return kWritable;
}

std::string zt_add_part::compose() const {
  return "PART " + data_id + " \"" + part_name + "\" \"" + part_number + "\" " +
         fixed_decimals(text_to_real(quantity), 1) + " " + fixed_decimals(text_to_real(rounding), 0) + " ENDP";
}

bool zt_add_part::is_edited(const std::string& line) const {
  return line.compare(0, 4, "PART") == 0 && get_record_field(line, 1) == data_id &&
         get_record_field(line, 2) == part_name;
}

void zt_add_part::on_add() {
  UpdateData(true);
  if (validate() == kWritable) {
    std::string error;
    const bool written = rewrite_section(
        system, kPartsSection.header, [this](const std::string& l) { return is_edited(l); }, compose(), error);
    list_records();
    if (written) clear_fields();
    report_rewrite(written, error);
  }
  show_values();
}

void zt_add_part::on_delete() {
  UpdateData(true);
  std::string error;
  const bool written = rewrite_section(
      system, kPartsSection.header, [this](const std::string& l) { return is_edited(l); }, {}, error);
  list_records();
  clear_fields();
  report_rewrite(written, error, false);
  show_values();
}

void zt_add_part::on_pick() {
  UpdateData(true);
  const gui::TControl& list = control(kList);
  const int at = list.ItemIndex();
  if (at >= 0 && at < static_cast<int>(list.Items().size())) {
    const std::string entry = list.Items()[at].Caption;
    data_id = get_record_field(entry, 0);
    const std::size_t from = data_id.size() + std::string(kGap).size();
    part_name = entry.size() > from ? entry.substr(from) : std::string();
    find_record();
    show_record();
  }
  show_values();
}

void zt_add_part::on_system_dropdown() {
  UpdateData(true);
  std::vector<std::string> names = list_record_files({"da6", "system data file"});
  std::sort(names.begin(), names.end());
  control(kSystem).SetItems(std::move(names));
  show_values();
}

void zt_add_part::on_system_change() {
  UpdateData(true);
  const gui::TControl& box = control(kSystem);
  if (box.ItemIndex() >= 0 && box.ItemIndex() < static_cast<int>(box.Items().size()))
    system = box.Items()[box.ItemIndex()].Caption;
  list_records();
  clear_fields();
  show_values();
}
