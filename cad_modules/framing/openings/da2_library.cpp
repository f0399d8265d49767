// The opening library file: reading it and finding a kind's entries and a code's sizes.
#include "da2_library.h"

#include "common/data_records.h"
#include "framing/settings/wall_system_file.h"

namespace {

const std::string* find_entry(const std::vector<std::string>& entries, const std::string& code) {
  for (const std::string& line : entries)
    if (da2_entry_code(line) == code) return &line;
  return nullptr;
}

}  // namespace

da2_library read_da2_library(const std::string& name) {
  da2_library library;
  std::string path, error;
  if (!library_file_path(name, "da2", path, error)) return library;
  wall_system_text text = read_library_file(path);
  if (!text.opened) return library;
  // A file cut short or garbled is told, naming the file and the line, and gives no entries: an
  // entry cut inside its size would place an opening of another size. A line too long still ends
  // the file, as it always has.
  if (!text.over_long && tell_unsound(text)) return library;
  if (!text.whole) text.lines.pop_back();  // the over-long line is no entry to trust
  library.opened = true;
  library.lines = std::move(text.lines);
  return library;
}

da2_sections da2_kind_sections(const da2_library& library, const std::string& kind) {
  da2_sections sections;
  const std::string heights_key = "H_" + kind, widths_key = "W_" + kind;
  bool in_heights = false, in_widths = false;
  for (const std::string& line : library.lines) {
    if (line.size() <= 2) continue;
    if (line[0] == 'W') in_heights = false;
    if (line[0] == 'H') in_widths = false;
    if (line == heights_key) {
      in_heights = true;
    } else if (line == widths_key) {
      in_widths = true;
    } else if (in_heights) {
      sections.heights.push_back(line);
    } else if (in_widths) {
      sections.widths.push_back(line);
    }
  }
  return sections;
}

std::string da2_entry_code(const std::string& line) { return line.substr(0, 2); }

std::string da2_entry_nominal(const std::string& line) { return line.size() > 3 ? line.substr(3) : std::string(); }

double da2_entry_size(const std::string& line) { return text_to_real(da2_entry_nominal(line)); }

bool da2_find_code(const da2_sections& sections, const std::string& code, double& height_mm, double& width_mm) {
  if (code.size() != 4) return false;
  const std::string* height = find_entry(sections.heights, code.substr(0, 2));
  const std::string* width = find_entry(sections.widths, code.substr(2, 2));
  if (!height || !width) return false;
  height_mm = da2_entry_size(*height);
  width_mm = da2_entry_size(*width);
  return true;
}
