// The library editors' shared steps: units, the system choice, the store and delete through the
// wall system file, the record texts, and the detail drawings of the block folder.
#include "library_editor.h"

#include <algorithm>

#include "common/dialogs/list_dialog.h"
#include "common/drawing/entity_helpers.h"
#include "common/files/module_files.h"
#include "common/host_sysvars.h"
#include "common/registry_key.h"
#include "dialog_units.h"
#include "system/Folders.h"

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

bool library_editor::store(const record_editor& editor, const std::string& name, const std::string& record) {
  if (store_record(system_, editor, name, record)) return true;
  sds_printf("\nSorry...\"%s\" was not stored: the wall system file \"%s\" has no %s line or cannot be rewritten...\n",
             name.c_str(), system_.c_str(), editor.headers.empty() ? "header" : editor.headers.front().c_str());
  return false;
}

bool library_editor::remove(const record_editor& editor, const std::string& name) {
  return rewritten(delete_record(system_, editor, name));
}

bool library_editor::rewritten(bool written) {
  if (!written) sds_printf("\nSorry...The wall system file \"%s\" cannot be rewritten...\n", system_.c_str());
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

std::string record_text(const std::string& typed) {
  std::string text = typed;
  for (char& c : text) {
    if (c == '\r' || c == '\n' || c == '\t') c = ' ';
    if (c == '"') c = '\'';
  }
  return text;
}

// By value: std::quoted would be the better match for a text that is not const.
std::string quoted(std::string text) { return "\"" + text + "\""; }

bool has_blank_inside(const std::string& text) {
  const char* blanks = " \t\r\n";
  const std::size_t first = text.find_first_not_of(blanks), last = text.find_last_not_of(blanks);
  return first != std::string::npos && text.find_first_of(blanks, first) < last;
}

std::string drawing_name_refusal(const std::string& name) {
  if (name.empty()) return "no drawing is named";
  if (std::string refused = file_name_refusal(name); !refused.empty()) return refused;
  if (name.find('"') != std::string::npos) return "the name holds a double quote";
  return {};
}

std::string detail_drawing_path(const std::string& name) { return get_block_path() + "zeltwall\\" + name + ".dwg"; }

void make_detail_folder() { sys::ForceDirectories(module_file_path(get_block_path() + "zeltwall")); }

bool pick_detail(sds_name selection, sds_point base) {
  sds_prompt("\nSelect Entities to Include in Detail...\n");
  if (sds_ssget(nullptr, nullptr, nullptr, nullptr, selection) != RTNORM) return false;
  if (sds_getpoint(nullptr, "\nSelect Insertion Point for Detail...", base) == RTNORM) return true;
  sds_ssfree(selection);
  return false;
}

bool write_detail_drawing(const std::string& name, const sds_name selection, const sds_point base, double factor) {
  const std::string refused = drawing_name_refusal(name);
  if (!refused.empty()) {
    sds_printf("\nSorry...Drawing name \"%s\" refused: %s...\n", name.c_str(), refused.c_str());
    return false;
  }
  set_sysvar_integer("filedia", 0);
  int result = sds_command(RTSTR, "scale", RTPICKS, selection, RTSTR, "", RTPOINT, base, RTREAL, 1.0 / factor, 0);
  if (result == RTNORM)
    result = sds_command(RTSTR, "wblock", RTSTR, detail_drawing_path(name).c_str(), RTSTR, "", RTPOINT, base, RTPICKS,
                         selection, RTSTR, "", 0);
  set_sysvar_integer("filedia", 1);
  return result == RTNORM;
}

void delete_detail_drawing(const std::string& name) {
  if (!drawing_name_refusal(name).empty()) return;
  // The host keeps its drawings as DXF under the ".dwg" name's stem.
  const std::string path = detail_drawing_path(name);
  delete_module_file(path);
  delete_module_file(path.substr(0, path.size() - 4) + ".dxf");
}
