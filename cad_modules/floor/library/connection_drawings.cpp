// The CON_DWG records of a floor system file.
#include "connection_drawings.h"

#include <algorithm>

#include "common/data_records.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "floor/library/floor_system_file.h"

namespace {

constexpr std::size_t kNameColumn = 11, kDescriptionColumn = 35;

bool holds_record(const std::string& line) { return line.find("CON_DWG ") != std::string::npos; }

std::string padded(std::string text, std::size_t width) {
  if (text.size() < width) text.resize(width, ' ');
  return text;
}

// The floor file's records of this kind, for the shared insertion below the header.
const floor_record_kind kConnectionRecords{"CON_DWG", "CON_DWG ", {1}, kConnectionHeader, true};

}  // namespace

std::string connection_record(const std::string& name, const std::string& description) {
  const std::string named = padded("CON_DWG", kNameColumn) + "\"" + name + "\"";
  return padded(named, std::max(kDescriptionColumn, named.size() + 1)) + "\"" + description + "\"";
}

namespace {

kept_record connection_of(const std::string& line) { return floor_record(line, "the floor system file"); }

}  // namespace

std::vector<std::string> connection_names(const std::vector<std::string>& lines) {
  std::vector<std::string> names;
  for (const std::string& line : lines)
    if (holds_record(line)) names.push_back(connection_of(line).field(1, "name"));
  return names;
}

std::string connection_description(const std::vector<std::string>& lines, const std::string& name) {
  for (const std::string& line : lines)
    if (holds_record(line) && connection_of(line).field(1, "name") == name)
      return connection_of(line).field(2, "description");
  return {};
}

connection_details read_connection_details(const std::vector<std::string>& lines) {
  connection_details details;
  for (const std::string& line : lines) {
    if (!starts_with(line, "CON_DWG")) continue;
    const kept_record r = connection_of(line);
    details.names.push_back(r.field(1, "name"));
    details.descriptions.push_back(r.field(2, "description"));
  }
  return details;
}

void insert_connection_record(std::vector<std::string>& lines, const std::string& record) {
  replace_library_record(lines, kConnectionRecords, record);
}

int remove_connection_records(std::vector<std::string>& lines, const std::string& name) {
  const std::size_t before = lines.size();
  std::erase_if(lines, [&](const std::string& line) {
    return holds_record(line) && connection_of(line).field(1, "name") == name;
  });
  return static_cast<int>(before - lines.size());
}
