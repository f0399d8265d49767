// The library editors' shared steps: units, the system choice, the store and delete through the
// wall system file, the record texts, and the detail drawings of the block folder.
#include "library_editor.h"

#include <algorithm>

#include "common/dialogs/list_dialog.h"
#include "common/drawing/entity_helpers.h"
#include "common/module_frame.h"
#include "common/registry_key.h"
#include "dialog_units.h"

void library_editor::read_units() {
  SetCaption(get_dialog_title());
  get_drawing_units(factor_, lunits_, luprec_);
}

bool library_editor::choose_system() {
  std::string chosen;
  if (choose_from_list(list_systems(), chosen, system_) != kOk || chosen.size() < 2) return false;
  system_ = chosen;
  return true;
}

// A record that was not stored fails the command, saying why (the header missing, the file not
// read whole, or the cause the write failed with); the file keeps what it held.
bool library_editor::ensure(const std::string& header, const std::vector<std::string>& default_records) {
  header_refusal_.clear();
  if (ensure_header(system_, header, default_records, &header_refusal_)) return true;
  sds_printf("\nSorry...The wall system file \"%s\" %s...\n", system_.c_str(), header_refusal_.c_str());
  fail_command();
  return false;
}

bool library_editor::store(const record_editor& editor, const std::string& name, const std::string& record) {
  std::string why;
  if (store_record(system_, editor, name, record, &why)) return true;
  if (!header_refusal_.empty()) why = header_refusal_;
  sds_printf("\nSorry...\"%s\" was not stored: the wall system file \"%s\" %s...\n", name.c_str(), system_.c_str(),
             why.c_str());
  fail_command();
  return false;
}

bool library_editor::remove(const record_editor& editor, const std::string& name) {
  std::string why;
  if (delete_record(system_, editor, name, &why)) return true;
  sds_printf("\nSorry...\"%s\" was not deleted: the wall system file \"%s\" %s...\n", name.c_str(), system_.c_str(),
             why.c_str());
  fail_command();
  return false;
}

bool library_editor::rewritten(bool written) {
  if (!written) {
    sds_printf("\nSorry...The wall system file \"%s\" cannot be rewritten...\n", system_.c_str());
    fail_command();
  }
  return written;
}

void library_editor::add_field_rows(std::initializer_list<field_row> rows, int top) {
  for (const field_row& row : rows) {
    place(add_control(gui::TControlKind::Label, -1, row.label), 14, top + 2, 62, 10);
    gui::TControl& edit = add_control(gui::TControlKind::Edit, row.id);
    edit.SetReadOnly(row.read_only);
    place(edit, 78, top, 80, 13);
    top += 18;
  }
}

void library_editor::fill_sorted(int id, std::vector<std::string> items) {
  std::sort(items.begin(), items.end());
  quiet q(*this);
  control(id).SetItems(std::move(items));
}

void library_editor::fill_choices(int id, std::vector<std::string> items, const std::string& value) {
  if (!value.empty() && std::find(items.begin(), items.end(), value) == items.end()) items.push_back(value);
  quiet q(*this);
  control(id).SetItems(std::move(items));
}

bool library_editor::is_length(const std::string& text) const {
  sds_real value = 0;
  return sds_distof(text.c_str(), lunits_, &value) == RTNORM;
}

// By value: std::quoted would be the better match for a text that is not const.
std::string quoted(std::string text) { return "\"" + text + "\""; }

bool has_blank_inside(const std::string& text) {
  const char* blanks = " \t\r\n";
  const std::size_t first = text.find_first_not_of(blanks), last = text.find_last_not_of(blanks);
  return first != std::string::npos && text.find_first_of(blanks, first) < last;
}
