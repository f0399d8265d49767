// The steel section table: reading, listing a type's designations and finding a record.
#include "steel_sections.h"

#include <map>

#include "common/data_records.h"
#include "common/files/record_file.h"
#include "common/records/kept_records.h"
#include "common/registry_key.h"
#include "common/text/text_helpers.h"

namespace {

bool is_header(const std::string& line) { return line.compare(0, 4, "TYPE") == 0; }

}  // namespace

std::string steel_table_path() { return get_data_path() + "vd_0001.da1"; }

steel_section_table read_section_table(const std::string& path) {
  steel_section_table table;
  table.path = path;
  table.lines = read_library_file(path).lines;
  for (const std::string& line : table.lines)
    if (is_header(line)) table.type_names.push_back(line.size() > 5 ? line.substr(5) : std::string());
  return table;
}

std::string section_designation(const std::string& line) {
  return trimmed(line).empty()
             ? std::string()
             : kept_record_of(line, "section", "the steel section table " + steel_table_path()).field(0, "designation");
}

std::vector<std::string> list_designations(const steel_section_table& table, const std::string& type) {
  std::vector<std::string> out;
  const std::string header = "TYPE=" + type;
  bool inside = false;
  for (const std::string& line : table.lines) {
    if (line == "END") inside = false;
    if (inside) out.push_back(section_designation(line));
    if (line == header) inside = true;
  }
  return out;
}

std::string section_table_refusal(const steel_section_table& table) {
  // The records of each type's blocks, those of a type's second block with the first's.
  std::map<std::string, std::vector<library_record>> by_type;
  std::vector<library_record>* block = nullptr;
  for (std::size_t i = 0; i < table.lines.size(); ++i) {
    const std::string& line = table.lines[i];
    if (line == "END") {
      block = nullptr;
      continue;
    }
    if (line.compare(0, 5, "TYPE=") == 0) {
      block = &by_type[line.substr(5)];
      continue;
    }
    if (block && !section_designation(line).empty()) block->push_back({table.path, i + 1, line});
  }
  std::string error;
  for (const auto& [type, records] : by_type)
    if (!records_once(records, {}, error)) return error;
  return {};
}

bool find_section_record(const steel_section_table& table, const std::string& type, const std::string& designation,
                         std::string& record) {
  const std::string header = "TYPE=" + type;
  bool inside = false, found = false;
  for (const std::string& line : table.lines) {
    if (line == "END") {
      inside = false;
      continue;
    }
    if (line == header) {
      inside = true;
      continue;
    }
    // A later block of the same type may hold the designation again; its record replaces the first.
    if (inside && section_designation(line) == designation) {
      record = line;
      found = true;
      inside = false;
    }
  }
  return found;
}
