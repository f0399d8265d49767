// The opening library file: reading it and finding a kind's entries and a code's sizes.
#include "da2_library.h"

#include <map>

#include "common/data_records.h"
#include "common/text/number_text.h"
#include "common/text/text_helpers.h"
#include "framing/settings/record_fields.h"
#include "framing/settings/wall_system_file.h"
#include "host/sds.h"

namespace {

const std::string* find_entry(const std::vector<std::string>& entries, const std::string& code) {
  for (const std::string& line : entries)
    if (da2_entry_code(line) == code) return &line;
  return nullptr;
}

// The first thing the library gives twice, naming the file and both lines; empty when none is: a
// section header (its entries would be read from both), the DEFAULT line, or an entry code within
// its section (the first copy's size would be placed, whatever the other says). The sections run
// as da2_kind_sections reads them.
std::string twice_refusal(const std::string& path, const std::vector<std::string>& lines) {
  std::map<std::string, std::size_t> headers, codes;
  std::string section;
  std::size_t default_line = 0;
  const auto twice = [&](std::size_t first, std::size_t second, const std::string& what) {
    return path + ", lines " + std::to_string(first) + " and " + std::to_string(second) + ": " + what +
           " is given twice";
  };
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const std::size_t number = i + 1;
    if (line.size() <= 2) continue;
    if (line.compare(0, 7, "DEFAULT") == 0) {
      if (default_line) return twice(default_line, number, "the DEFAULT line");
      default_line = number;
      continue;
    }
    if ((line[0] == 'H' || line[0] == 'W') && line[1] == '_') {
      const auto [at, added] = headers.emplace(line, number);
      if (!added) return twice(at->second, number, "the section " + line);
      section = line;
      codes.clear();
      continue;
    }
    if (!section.empty() && ((line[0] == 'W' && section[0] == 'H') || (line[0] == 'H' && section[0] == 'W')))
      section.clear();
    if (section.empty()) continue;
    const auto [at, added] = codes.emplace(da2_entry_code(line), number);
    if (!added) return twice(at->second, number, "the " + section + " entry \"" + da2_entry_code(line) + "\"");
  }
  return {};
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
  const std::string twice = twice_refusal(text.path, text.lines);
  if (!twice.empty()) {
    sds_prompt(("\n" + twice + "...\n").c_str());
    return library;
  }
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

double da2_entry_size(const std::string& line) {
  // The size is the entry's first word; a note may follow it ("2113 (overall 2163)").
  // An entry without its nominal text has no size: refused as no number.
  return number_or_refuse(kept_trailing_field(da2_entry_nominal(line), 0), "the opening library entry \"" + line + "\"",
                          "its size");
}

bool da2_find_code(const da2_sections& sections, const std::string& code, double& height_mm, double& width_mm) {
  if (code.size() != 4) return false;
  const std::string* height = find_entry(sections.heights, code.substr(0, 2));
  const std::string* width = find_entry(sections.widths, code.substr(2, 2));
  if (!height || !width) return false;
  height_mm = da2_entry_size(*height);
  width_mm = da2_entry_size(*width);
  return true;
}
