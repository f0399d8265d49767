// The data ID and name library editors.
#include "id_name_editor.h"

#include <algorithm>

#include "common/data_records.h"
#include "common/files/record_file.h"
#include "common/registry_key.h"
#include "host/sds.h"
#include "truss/library/da6_library.h"
#include "truss/settings/truss_settings.h"

namespace {
constexpr const char* kIdNameGap = "     ";  // between data ID and name in the list
}  // namespace

id_name_editor::id_name_editor(std::string name, da6_section section, int system_id, int list_id, int delete_id)
    : module_dialog(std::move(name)), section_(std::move(section)), system_id_(system_id), list_id_(list_id) {
  on_user(delete_id, notification::clicked, [this] { on_delete(); });
  on_user(list_id, notification::double_clicked, [this] { on_pick(); });
  on_user(system_id, notification::drop_down, [this] { on_system_dropdown(); });
  on_user(system_id, notification::selection_changed, [this] { on_system_change(); });
}

bool id_name_editor::OnInitDialog() {
  SetCaption(get_dialog_title());
  read_units();
  system = zelttruss::job_system();
  list_records();
  show_record();
  show_values();
  return true;
}

void id_name_editor::list_records() {
  std::vector<std::string> records, entries;
  std::string error;
  if (!list_section(system, section_, records, error)) sds_printf("\nSorry...%s...\n", error.c_str());
  for (const std::string& r : records)
    entries.push_back(library_field(r, zelttruss::record_keyword(r), "the library editor", 1, "value") + kIdNameGap +
                      library_field(r, zelttruss::record_keyword(r), "the library editor", 2, "value"));
  if (sorted_list()) std::sort(entries.begin(), entries.end());
  control(list_id_).SetItems(std::move(entries));
}

void id_name_editor::find_record() {
  current.clear();
  std::vector<std::string> lines;
  std::string error;
  if (!read_da6_lines(system, lines, error)) return;
  auto found = std::find_if(lines.begin(), lines.end(), [this](const std::string& l) { return is_edited(l); });
  if (found != lines.end()) current = *found;
}

bool id_name_editor::is_edited(const std::string& line) const {
  return line.compare(0, section_.keyword.size(), section_.keyword) == 0 &&
         library_field(line, zelttruss::record_keyword(line), "the library editor", 1, "value") == data_id &&
         library_field(line, zelttruss::record_keyword(line), "the library editor", 2, "value") == name;
}

int id_name_editor::refuse_unless(bool complete, std::initializer_list<const std::string*> quoted) {
  bool quotes = false;
  for (const std::string* t : quoted) quotes = quotes || t->find('"') != std::string::npos;
  if (!complete || quotes || !later_word(data_id, 1).empty() || data_id.find('"') != std::string::npos) {
    sds_alert("Sorry...Data Incomplete...\n");
    return kIncomplete;
  }
  return kWritable;
}

void id_name_editor::on_add() {
  UpdateData(true);
  if (validate() == kWritable) {
    std::string error;
    const bool written = rewrite_section(
        system, section_.header, [this](const std::string& l) { return is_edited(l); }, compose(), error);
    list_records();
    if (written) clear_fields();
    report_rewrite(written, error);
  }
  show_values();
}

void id_name_editor::on_delete() {
  UpdateData(true);
  std::string error;
  const bool written = rewrite_section(
      system, section_.header, [this](const std::string& l) { return is_edited(l); }, {}, error);
  list_records();
  clear_fields();
  report_rewrite(written, error, false);
  show_values();
}

void id_name_editor::on_pick() {
  UpdateData(true);
  const gui::TControl& list = control(list_id_);
  const int at = list.ItemIndex();
  if (at >= 0 && at < static_cast<int>(list.Items().size())) {
    const std::string entry = list.Items()[at].Caption;
    data_id = library_field(entry, "list entry", "the library editor", 0, "data id");
    const std::size_t from = data_id.size() + std::string(kIdNameGap).size();
    name = entry.size() > from ? entry.substr(from) : std::string();
    find_record();
    show_record();
  }
  show_values();
}

void id_name_editor::on_system_dropdown() {
  UpdateData(true);
  std::vector<std::string> names = list_record_files({"da6", "system data file"});
  std::sort(names.begin(), names.end());
  control(system_id_).SetItems(std::move(names));
  show_values();
}

void id_name_editor::on_system_change() {
  UpdateData(true);
  const gui::TControl& box = control(system_id_);
  if (box.ItemIndex() >= 0 && box.ItemIndex() < static_cast<int>(box.Items().size()))
    system = box.Items()[box.ItemIndex()].Caption;
  list_records();
  clear_fields();
  show_values();
}
