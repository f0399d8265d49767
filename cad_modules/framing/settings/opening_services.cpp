// The openings' head calculator and library browser as the settings pages call them, and the
// opening library file.
#include "opening_services.h"

#include "common/registry_key.h"
#include "common/settings/module_settings.h"
#include "host/sds.h"
#include "wall_system_file.h"

namespace {

constexpr const char* kLibraryExtension = "da2";

bool library_path(const std::string& library, std::string& path) {
  std::string error;
  return library_file_path(library, kLibraryExtension, path, error);
}

}  // namespace

std::string calculate_window_head() {
  return opening_dialogs::calculate_head ? opening_dialogs::calculate_head(0) : " ";
}

void browse_opening_library(const std::string& library, const std::string& kind, std::string& code) {
  if (opening_dialogs::browse_library) opening_dialogs::browse_library(library, kind, code);
}

bool opening_library_default(const std::string& library, std::string& line) {
  std::string path;
  if (!library_path(library, path)) return false;
  const wall_system_text text = read_library_file(path);
  // A file cut short or garbled is told, naming the file and the line: its default is not taken.
  if (text.opened && !text.over_long && tell_unsound(text)) return false;
  std::size_t found = 0;
  for (std::size_t i = 0; i < text.lines.size(); ++i) {
    if (!text.whole && i + 1 == text.lines.size()) break;  // the line that ended the reading
    if (text.lines[i].compare(0, 7, "DEFAULT") != 0) continue;
    // Two recommendations: which one the supplier meant is not known, so neither is offered.
    if (found) {
      sds_prompt(("\n" + path + ", lines " + std::to_string(found) + " and " + std::to_string(i + 1) +
                  ": the DEFAULT line is given twice...\n")
                     .c_str());
      return false;
    }
    found = i + 1;
    line = text.lines[i];
  }
  return found != 0;
}

std::vector<std::string> list_opening_libraries() {
  std::vector<std::string> names;
  list_files_with_extension(get_library_path(), kLibraryExtension, names);
  return names;
}
