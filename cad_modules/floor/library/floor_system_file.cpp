// The floor system file: reading and writing it whole, and the editors' record operations.
#include "floor_system_file.h"

#include <algorithm>

#include "common/data_records.h"
#include "common/files/module_files.h"
#include "common/module_frame.h"
#include "common/record_error.h"
#include "common/registry_key.h"
#include "common/text/text_helpers.h"
#include "host/sds.h"

std::string record_keyword(const std::string& line) {
  return trimmed(line).empty() ? std::string()
                               : kept_record_of(line, "record", "the floor's records").field(0, "keyword");
}

kept_record floor_record(const std::string& text, const std::string& where) {
  const std::string keyword = record_keyword(text);
  return kept_record_of(text, keyword.empty() ? "floor" : keyword, where);
}

namespace {

std::string system_of(const std::string& settings) {
  return kept_record_of(settings, "zf_main", "the floor settings").field(1, "floor system");
}

std::vector<std::string> keys_of(const std::string& line, const floor_record_kind& kind) {
  std::vector<std::string> keys;
  const kept_record r = floor_record(line, "the floor system file");
  for (int field : kind.key_fields) keys.push_back(r.field(field, "name"));
  return keys;
}

bool listed_kind(const std::string& line, const floor_record_kind& kind) { return starts_with(line, kind.keyword); }

// The records a floor system holds once for each thing and the fields that name it: a member or
// its sectional properties by name, a part by name and kind, a webbed joist type by name, the
// layout, the defaults and the sheet once; "" when none is given twice.
std::string twice_refusal(const record_file_text& text) {
  static const std::pair<const char*, std::vector<int>> kRules[] = {
      {"MEMBER", {1}},      {"PROPERTIES", {1}},   {"FIXING", {1, 2}}, {"WBEAM_TYPE", {1}},
      {"FLOOR_LAYOUT", {}}, {"FLOOR_DEFAULT", {}}, {"FSHEET", {}}};
  std::string error;
  for (const auto& [keyword, names] : kRules)
    if (!records_once(library_records(text, {keyword, true}), names, error)) return error;
  return {};
}

}  // namespace

const record_file_kind& floor_file_kind() {
  static const record_file_kind kind{"da7", "floor system", header_rule::exact};
  return kind;
}

const floor_record_kind kMemberRecords{"MEMBER", "MEMBER", {1}, "[MEMBER]", true};
const floor_record_kind kFixingRecords{"FIXING", "FIXING", {1, 2}, "[PARTS]", true};
const floor_record_kind kPropertiesRecords{"PROPERTIES", "PROPERTIES ", {1}, "[SECTIONAL PROPERTIES]", false};

std::string floor_system_path(const std::string& settings) {
  return get_library_path() + system_of(settings) + "." + floor_file_kind().extension;
}

std::vector<std::string> list_floor_systems() { return list_record_files(floor_file_kind()); }

floor_file_lines read_floor_system_file(const std::string& settings) { return read_system_file(system_of(settings)); }

floor_file_lines read_system_file(const std::string& system) {
  floor_file_lines file;
  std::string error;
  if (!record_file_path(floor_file_kind(), system, file.path, error)) return file;
  const record_file_text text = read_library_file(file.path);
  if (!text.opened) return file;
  file.opened = true;
  file.lines = text.lines;
  file.refusal = text.refusal();
  // A record given twice is refused to the readers, which would take one copy or the other; the
  // editors may still rewrite the file, to take one of them out.
  if (file.refusal.empty()) file.refusal = twice_refusal(text);
  // An empty file is whole (an editor may add to it) but holds nothing a reader can use.
  file.whole = text.whole;
  if (file.whole) file.lines.emplace_back();  // the final line break
  return file;
}

bool write_floor_system_file(const std::string& settings, const floor_file_lines& file, bool drop_short_lines) {
  if (!file.whole) {
    sds_printf("\nSorry...the floor system file %s; it is not rewritten...\n", file.refusal.c_str());
    fail_command();
    return false;
  }
  std::vector<std::string> lines;
  for (const std::string& line : file.lines)
    if (!drop_short_lines || line.size() >= 2) lines.push_back(line);
  // The final line break is written after every line; its empty entry is not a line of its own.
  if (!lines.empty() && lines.back().empty()) lines.pop_back();
  if (write_record_file(floor_file_kind(), system_of(settings), lines)) return true;
  sds_printf("\nSorry...the floor system file \"%s\" could not be written...\n", system_of(settings).c_str());
  fail_command();
  return false;
}

std::vector<std::string> list_record_names(const std::vector<std::string>& lines, const floor_record_kind& kind) {
  std::vector<std::string> names;
  for (const std::string& line : lines) {
    if (!listed_kind(line, kind)) continue;
    const kept_record r = floor_record(line, "the floor system file");
    std::string text = r.field(1, "name");
    if (kind.key_fields.size() > 1) text += "    " + r.field(2, "kind");
    names.push_back(text);
  }
  return names;
}

std::string find_library_record(const std::vector<std::string>& lines, const floor_record_kind& kind,
                                const std::vector<std::string>& keys) {
  for (const std::string& line : lines)
    if (listed_kind(line, kind) && keys_of(line, kind) == keys) return line;
  return {};
}

void replace_library_record(std::vector<std::string>& lines, const floor_record_kind& kind, const std::string& record) {
  const std::vector<std::string> keys = keys_of(record, kind);
  std::erase_if(lines, [&](const std::string& line) {
    // A section header ("[MEMBER]") names the kind but is no record of it.
    return line.find(kind.replace_text) != std::string::npos && !starts_with(line, "[") && keys_of(line, kind) == keys;
  });
  bool inserted = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!is_header_line(lines[i], kind.header, header_rule::exact)) continue;
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(i) + 1, record);
    inserted = true;
    ++i;
  }
  if (inserted) return;
  // Appended after the file's last line: the empty entry of a final line break stays last.
  auto at = !lines.empty() && lines.back().empty() ? lines.end() - 1 : lines.end();
  lines.insert(at, {kind.header, record});
}

bool delete_library_record(std::vector<std::string>& lines, const floor_record_kind& kind,
                           const std::vector<std::string>& keys) {
  auto at = std::find_if(lines.begin(), lines.end(), [&](const std::string& line) {
    return listed_kind(line, kind) && keys_of(line, kind) == keys;
  });
  if (at == lines.end()) return false;
  lines.erase(at);
  sds_prompt("\nSelected Item Now Removed...");
  return true;
}

bool floor_layout_record(const floor_file_lines& file, library_record& out) {
  if (!file.refusal.empty()) throw record_error(file.refusal);
  for (std::size_t i = 0; i < file.lines.size(); ++i)
    if (starts_with(file.lines[i], "FLOOR_LAYOUT")) {
      out = {file.path, i + 1, file.lines[i]};
      return true;
    }
  return false;
}

double floor_layout_number(const floor_file_lines& file, int n, double absent, number_range range) {
  library_record layout;
  return floor_layout_record(file, layout) ? require_number(layout, n, range) : absent;
}

std::string floor_layout_field(const std::string& system, int field) {
  for (const std::string& line : read_system_file(system).lines)
    if (record_keyword(line) == "FLOOR_LAYOUT")
      return floor_record(line, "the floor system \"" + system + "\"").field(field, "layout setting");
  return {};
}
