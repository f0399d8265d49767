// The openings' head calculator and library browser as the settings pages call them, and the
// opening library file.
#include "opening_services.h"

#include "common/data_records.h"
#include "common/dialogs/list_dialog.h"
#include "common/dialogs/module_dialog.h"
#include "common/registry_key.h"
#include "framing/helpers/module_settings.h"
#include "wall_system_file.h"

namespace {

constexpr const char* kLibraryExtension = "da2";

// The calculator's answer: the head height the user arrived at.
class head_calculator : public module_dialog {
 public:
  static constexpr int kHead = 1000;
  head_calculator() : module_dialog("zf_calc_head") {
    SetLayout(gui::TLayoutStyle::lsAbsolute);
    SetClientSize(300, 96);
    add_control(gui::TControlKind::Label, -1, "Head Height").SetBounds(12, 16, 120, 24);
    add_control(gui::TControlKind::Edit, kHead).SetBounds(140, 12, 148, 24);
    add_control(gui::TControlKind::Button, kOk, "OK").SetBounds(108, 56, 88, 28);
    add_control(gui::TControlKind::Button, kCancel, "Cancel").SetBounds(200, 56, 88, 28);
    bind_text(kHead, head);
  }
  std::string head;
};

bool library_path(const std::string& library, std::string& path) {
  std::string error;
  return library_file_path(library, kLibraryExtension, path, error);
}

}  // namespace

std::string zf_calc_head::run_dialog(const sds_name) {
  auto dialog = gui::CreateForm<head_calculator>();
  if (dialog->DoModal() != module_dialog::kOk || dialog->head.empty()) return " ";
  return dialog->head;
}

void browse_opening_library(const std::string& library, const std::string& kind, std::string& item) {
  std::string path;
  std::vector<std::string> items;
  if (library_path(library, path))
    for (const std::string& line : read_library_file(path).lines) {
      std::string name = get_record_field(line, 0);
      if (name.compare(0, kind.size(), kind) == 0) items.push_back(name);
    }
  choose_from_list(items, item, item);
}

bool opening_library_default(const std::string& library, std::string& line) {
  std::string path;
  if (!library_path(library, path)) return false;
  const wall_system_text text = read_library_file(path);
  for (std::size_t i = 0; i < text.lines.size(); ++i) {
    if (!text.whole && i + 1 == text.lines.size()) break;  // the line that ended the reading
    if (text.lines[i].compare(0, 7, "DEFAULT") == 0) {
      line = text.lines[i];
      return true;
    }
  }
  return false;
}

std::vector<std::string> list_opening_libraries() {
  std::vector<std::string> names;
  list_files_with_extension(get_library_path(), kLibraryExtension, names);
  return names;
}
