#include "dead_loads.h"

#include <fstream>
#include <map>

#include "common/data_records.h"
#include "common/files/module_files.h"
#include "common/files/record_file.h"
#include "common/records/kept_records.h"

namespace dead_loads {

namespace {

bool is_record(const std::string& line) { return line.size() > 5; }

// A material line of the file: its letters (field 0), name (field 1) and load (field 2).
kept_record material_record(const std::string& line, const std::string& where) {
  return kept_record_of(line, "material", where);
}

// Two names a designer reads as one material: letter case and blanks after the name aside.
std::string material_identity(std::string name) {
  while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) name.pop_back();
  for (char& c : name) c = char(std::toupper(static_cast<unsigned char>(c)));
  return name;
}

}  // namespace

const std::vector<std::string>& tab_names() {
  static const std::vector<std::string> names{"All", "Floor", "Walls", "Ceiling", "Roof"};
  return names;
}

std::vector<std::string> read_records(const std::string& path) {
  std::vector<std::string> records;
  std::ifstream in(module_file_path(path), std::ios::binary);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > kLongestLine) break;
    records.push_back(line);
  }
  return records;
}

std::string refusal(const std::vector<std::string>& records, const std::string& path) {
  std::map<std::string, std::size_t> lines;
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (!is_record(records[i])) continue;
    // The number rule every module's library reader keeps: the whole field a decimal number, never
    // its leading digits, and a load no material has refused.
    const library_record record{path, i + 1, records[i]};
    std::string error;
    double load = 0;
    if (!record_number(record, 2, load, error, {0, kMostLoad})) return error;
    const std::string name = material_record(records[i], path + ", line " + std::to_string(i + 1)).field(1, "name");
    const auto [at, added] = lines.emplace(material_identity(name), i + 1);
    if (!added)
      return path + ", lines " + std::to_string(at->second) + " and " + std::to_string(i + 1) + ": the material \"" +
             name + "\" is given twice";
  }
  return {};
}

std::vector<std::string> listed_names(const std::vector<std::string>& records, tab t) {
  static const char kLetters[] = {0, 'F', 'W', 'C', 'T'};
  std::vector<std::string> names;
  for (const std::string& r : records) {
    if (!is_record(r)) continue;
    const kept_record m = material_record(r, kFileName);
    if (t != all && m.field(0, "kinds").find(kLetters[t]) == std::string::npos) continue;
    names.push_back(m.field(1, "name"));
  }
  return names;
}

double load_of(const std::vector<std::string>& records, const std::string& name) {
  for (std::size_t i = 0; i < records.size(); ++i)
    if (is_record(records[i]) && material_record(records[i], kFileName).field(1, "name") == name)
      return require_number({kFileName, i + 1, records[i]}, 2, {0, kMostLoad});
  return 0;
}

}  // namespace dead_loads
