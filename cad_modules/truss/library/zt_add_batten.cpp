// The roof batten library editor.
#include "zt_add_batten.h"

#include <algorithm>

#include "common/data_records.h"
#include "common/dialogs/list_dialog.h"
#include "common/files/module_files.h"
#include "common/registry_key.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "host/sds.h"
#include "truss/library/da6_library.h"
#include "truss/settings/truss_settings.h"

using gui::TControlKind;

namespace {

const da6_section kBattenSection{"[BATTEN LIBRARY]", "AVAILABLE_BATTEN"};

bool ends_with_text(const std::string& line, const std::string& end) {
  const std::string t = trimmed(line);
  return t.size() >= end.size() && t.compare(t.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

zt_add_batten::zt_add_batten() : module_dialog("zt_add_batten") {
  SetCaption("Zelt Series Software");
  SetClientSize(560, 484);
  add_control(TControlKind::GroupBox, -1, "Roof Batten Properties").SetBounds(10, 8, 540, 428);
  const struct {
    int id;
    const char* label;
    std::string* value;
  } rows[] = {{kName, "Batten Name", &name},
              {kPartNumber, "Batten Part No.", &part_number},
              {kMinimum, "Min Fasteners Per Crossing", &minimum},
              {kMaximum, "Max Fasteners Per Crossing", &maximum},
              {kShape, "Member Shape", &shape},
              {kWidth, "Section Width", &width},
              {kHeight, "Section Height", &height},
              {kCentroid, "Distance to Centroid (mm)", &centroid},
              {kThickness, "Material Thickness (mm)", &thickness},
              {kYieldStress, "Yield Stress (MPa)", &yield_stress},
              {kIxx, "Second Moment Ixx (mm^4)", &ixx},
              {kArea, "Section Area (mm^2)", &area},
              {kTopWidth, "Section Top Width", &top_width},
              {kSpare, "Spare", &spare}};
  int top = 30;
  for (const auto& row : rows) {
    add_control(TControlKind::Label, -1, row.label).SetBounds(22, top + 3, 170, 16);
    add_control(TControlKind::Edit, row.id).SetBounds(196, top, 110, 21);
    bind_text(row.id, *row.value);
    top += 28;
  }
  add_control(TControlKind::Label, -1, "Existing Battens").SetBounds(320, 30, 220, 16);
  add_control(TControlKind::ListBox, kBattens).SetBounds(320, 48, 220, 120);
  add_control(TControlKind::Label, -1, "Fasteners Allowed ").SetBounds(320, 176, 190, 16);
  add_control(TControlKind::ListBox, kAllowed).SetBounds(320, 194, 190, 110);
  add_control(TControlKind::Button, kUp, "+").SetBounds(514, 194, 26, 25);
  add_control(TControlKind::Button, kDown, "-").SetBounds(514, 224, 26, 25);
  add_control(TControlKind::Button, kAddFastener, "Add a Fastener").SetBounds(320, 312, 190, 25);
  add_control(TControlKind::Button, kAdd, "Add/Update").SetBounds(60, 448, 110, 25);
  add_control(TControlKind::Button, kDelete, "Delete").SetBounds(225, 448, 110, 25);
  add_control(TControlKind::Button, kCancel, "Close").SetBounds(390, 448, 110, 25);
  on_user(kDelete, notification::clicked, [this] { on_delete(); });
  on_user(kBattens, notification::double_clicked, [this] { on_pick(); });
  on_user(kAddFastener, notification::clicked, [this] { on_add_fastener(); });
  on_user(kAllowed, notification::double_clicked, [this] { on_remove_fastener(); });
  on_user(kUp, notification::clicked, [this] { on_move(-1); });
  on_user(kDown, notification::clicked, [this] { on_move(1); });
}

void zt_add_batten::run() {
  const int writes = data_file_writes();
  auto dialog = gui::CreateForm<zt_add_batten>();
  dialog->DoModal();
  fail_unless_written(writes);  // closed with no edit written
}

bool zt_add_batten::OnInitDialog() {
  SetCaption(get_dialog_title());
  system = zelttruss::job_system();
  list_records();
  show_record();
  fill_fastener_list();
  show_values();
  return true;
}

void zt_add_batten::list_records() {
  fastener_records.clear();
  fastener_names.clear();
  std::vector<std::string> records, names, lines;
  std::string error;
  if (!list_section(system, kBattenSection, records, error)) sds_printf("\nSorry...%s...\n", error.c_str());
  for (const std::string& r : records)
    names.push_back(library_field(r, zelttruss::record_keyword(r), "the batten editor", 1, "value"));
  if (read_da6_lines(system, lines, error, true)) {
    for (const std::string& line : lines) {
      if (line.compare(0, 5, "SCREW") != 0 || !ends_with_text(line, "ENDS")) continue;
      fastener_records.push_back(line);
      fastener_names.push_back(library_field(line, zelttruss::record_keyword(line), "the batten editor", 2, "value"));
    }
  }
  control(kBattens).SetItems(std::move(names));
  control(kAllowed).SetItems({});
}

bool zt_add_batten::is_edited(const std::string& line) const {
  const std::string start = "AVAILABLE_BATTEN \"" + name + "\"";
  return line.compare(0, start.size(), start) == 0;
}

void zt_add_batten::find_record() {
  current.clear();
  std::vector<std::string> lines;
  std::string error;
  if (!read_da6_lines(system, lines, error)) return;
  for (const std::string& line : lines) {
    if (line.compare(0, 16, "AVAILABLE_BATTEN") == 0 &&
        library_field(line, zelttruss::record_keyword(line), "the batten editor", 1, "value") == name) {
      current = line;
      return;
    }
  }
}

void zt_add_batten::show_record() {
  name = entry_field(current, "AVAILABLE_BATTEN", "the batten editor", 1, "name");
  part_number = entry_field(current, "AVAILABLE_BATTEN", "the batten editor", 2, "part number");
  const bool whole = ends_with_text(current, "ENDB");
  minimum = whole ? entry_field(current, "AVAILABLE_BATTEN", "the batten editor", 6, "minimum") : "";
  maximum = whole ? entry_field(current, "AVAILABLE_BATTEN", "the batten editor", 7, "maximum") : "";
  const std::string section = whole ? entry_field(current, "AVAILABLE_BATTEN", "the batten editor", 8, "section") : "";
  std::string* parts[] = {&shape, &width, &height, &centroid, &thickness, &yield_stress, &ixx, &area};
  for (int n = 0; n < 8; ++n) *parts[n] = later_word(section, n);
}

std::string zt_add_batten::describe_fastener(const std::string& id) const {
  std::string text = id;
  for (const std::string& record : fastener_records)
    if (library_field(record, zelttruss::record_keyword(record), "the batten editor", 1, "value") == id)
      text += "  " + library_field(record, zelttruss::record_keyword(record), "the batten editor", 2, "value");
  return text;
}

void zt_add_batten::fill_fastener_list() {
  std::vector<std::string> entries, seen;
  auto take = [&](const std::string& id) {
    const bool known = std::any_of(seen.begin(), seen.end(), [&](const std::string& s) { return same_text(s, id); });
    if (known) return;
    seen.push_back(id);
    const std::string described = describe_fastener(id);
    if (described.size() > 3) entries.push_back(described);
  };
  take(entry_field(current, "AVAILABLE_BATTEN", "the batten editor", 3, "value"));
  if (ends_with_text(current, "ENDB")) {
    for (int n = 10;; n += 2) {
      const std::string id = entry_field(current, "AVAILABLE_BATTEN", "the batten editor", n, "id");
      if (id.size() <= 1 || id == "ENDB") break;
      take(id);
    }
  }
  control(kAllowed).SetItems(std::move(entries));
}

std::vector<std::string> zt_add_batten::allowed() const {
  std::vector<std::string> ids;
  for (const auto& item : control(kAllowed).Items())
    ids.push_back(library_field(item.Caption, "list entry", "the batten editor", 0, "value"));
  return ids;
}

// Counts from the minimum up to the maximum for each allowed fastener in list order.
std::string zt_add_batten::compose_record() const {
  const std::vector<std::string> ids = allowed();
  std::string record = "AVAILABLE_BATTEN \"" + name + "\" \"" + part_number + "\" " +
                       (ids.empty() ? std::string() : ids.front()) + " 14 6100 " + minimum + " " + maximum + " \"" +
                       shape + " " + width + " " + height + " " + centroid + " " + thickness +
                       (yield_stress.empty() ? "" : " " + yield_stress + " " + ixx + " " + area) + "\" " + minimum;
  const int low = static_cast<int>(typed_value(minimum));
  const double high = typed_value(maximum);
  for (const std::string& id : ids)
    for (int k = low; k <= high && k - low < 1000; ++k) record += " " + id + " " + format_integer(k, 2, 0);
  return record + " ENDB";
}

// A double quote in a quoted field, or a blank in a one-word field, would shift every later field;
// a record longer than a line the readers take would be cut.
int zt_add_batten::validate() {
  const bool incomplete = control(kAllowed).Items().empty() || name.size() < 3 || part_number.size() < 2 ||
                          minimum.empty() || maximum.empty() || shape.size() < 2 || width.size() < 2 ||
                          height.size() < 2 || centroid.empty() || thickness.empty() ||
                          yield_stress.empty() != ixx.empty() || yield_stress.empty() != area.empty();
  bool unsafe = false;
  for (const std::string* t :
       {&name, &part_number, &shape, &width, &height, &centroid, &thickness, &yield_stress, &ixx, &area})
    unsafe = unsafe || t->find('"') != std::string::npos;
  for (const std::string* t :
       {&minimum, &maximum, &shape, &width, &height, &centroid, &thickness, &yield_stress, &ixx, &area})
    unsafe = unsafe || !later_word(*t, 1).empty();
  if (incomplete || unsafe) {
    sds_alert("Sorry...Information is Incomplete...");
    return kIncomplete;
  }
  if (!typed_numbers({{&minimum, "Min Fasteners Per Crossing"},
                      {&maximum, "Max Fasteners Per Crossing"},
                      {&width, "Section Width"},
                      {&height, "Section Height"},
                      {&centroid, "Distance to Centroid"},
                      {&thickness, "Material Thickness"}}) ||
      (!yield_stress.empty() &&
       !typed_numbers({{&yield_stress, "Yield Stress"}, {&ixx, "Second Moment Ixx"}, {&area, "Section Area"}})))
    return kIncomplete;
  if (compose_record().size() > kModuleLineLength) {
    sds_alert("Sorry...Too Many Fastener Counts For One Record...");
    return kIncomplete;
  }
  return kWritable;
}

void zt_add_batten::on_add() {
  UpdateData(true);
  if (validate() == kWritable) {
    std::string error;
    const bool written = rewrite_section(
        system, kBattenSection.header, [this](const std::string& l) { return is_edited(l); }, compose_record(), error);
    list_records();
    report_rewrite(written, error);
  }
  show_values();
}

void zt_add_batten::on_delete() {
  UpdateData(true);
  if (name.size() > 2) {
    std::string error;
    const bool written = rewrite_section(
        system, kBattenSection.header, [this](const std::string& l) { return is_edited(l); }, {}, error);
    list_records();
    report_rewrite(written, error, false);
  }
  show_values();
}

void zt_add_batten::on_pick() {
  UpdateData(true);
  const gui::TControl& list = control(kBattens);
  if (list.ItemIndex() >= 0 && list.ItemIndex() < static_cast<int>(list.Items().size())) {
    name = list.Items()[list.ItemIndex()].Caption;
    find_record();
    show_record();
    fill_fastener_list();
  }
  show_values();
}

void zt_add_batten::on_add_fastener() {
  UpdateData(true);
  std::string choice;
  if (choose_from_list(fastener_names, choice, "") == 1 && choice.size() > 1) {
    std::vector<std::string> entries;
    for (const auto& item : control(kAllowed).Items()) entries.push_back(item.Caption);
    for (const std::string& record : fastener_records)
      if (library_field(record, zelttruss::record_keyword(record), "the batten editor", 2, "value") == choice)
        entries.push_back(library_field(record, zelttruss::record_keyword(record), "the batten editor", 1, "value") +
                          " " +
                          library_field(record, zelttruss::record_keyword(record), "the batten editor", 2, "value"));
    control(kAllowed).SetItems(std::move(entries));
  }
  show_values();
}

void zt_add_batten::on_remove_fastener() {
  UpdateData(true);
  gui::TControl& list = control(kAllowed);
  const int at = list.ItemIndex();
  std::vector<std::string> entries;
  for (const auto& item : list.Items()) entries.push_back(item.Caption);
  if (at >= 0 && at < static_cast<int>(entries.size())) {
    entries.erase(entries.begin() + at);
    list.SetItems(std::move(entries));
  }
  show_values();
}

// "+" lifts the entry one place, the first going to the end; "-" lowers it, the last staying last.
void zt_add_batten::on_move(int step) {
  UpdateData(true);
  gui::TControl& list = control(kAllowed);
  const int at = list.ItemIndex();
  std::vector<std::string> entries;
  for (const auto& item : list.Items()) entries.push_back(item.Caption);
  const int count = static_cast<int>(entries.size());
  if (at >= 0 && at < count) {
    const std::string entry = entries[at];
    entries.erase(entries.begin() + at);
    int to = at + step;
    if (to < 0) to = count - 1;
    if (to > count - 1) to = count - 1;
    entries.insert(entries.begin() + to, entry);
    list.SetItems(std::move(entries));
    list.SetItemIndex(-1);
  }
  show_values();
}
