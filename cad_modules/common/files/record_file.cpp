// Wall system files: naming, reading, finding records and the editors' rewrite.
#include "wall_system_file.h"
#include "common/text/text_helpers.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "common/data_records.h"
#include "common/files/module_files.h"
#include "common/registry_key.h"
#include "common/settings/module_settings.h"
#include "host/HostFiles.h"
#include "host/sds.h"
#include "system/AtomicFile.h"

const std::vector<std::string> kDefaultPostRecords = {
    "POST 90 3000 90 S \"90 x 90 x 2.5 SHS\" \"NA\" 6.704 RL HEIGHT LABEL BB TB ENDP",
    "POST 75 3000 75 S \"75 x 75 x 2.5 SHS\" \"NA\" 5.566 RL HEIGHT LABEL BB TB ENDP",
    "POST 65 3000 65 S \"65 x 65 x 2.5 SHS\" \"NA\" 4.780 RL HEIGHT LABEL BB TB ENDP",
};

namespace {

// Library files are small; anything larger is no wall system file.
constexpr std::uint64_t kLargestFile = std::uint64_t(64) << 20;

std::string refusal(const std::string& system) {
  if (system.empty()) return "no wall system is named";
  return file_name_refusal(system);
}

bool same_name(const record_editor& editor, const std::string& a, const std::string& b) {
  return editor.key_in_upper_case ? upper(a) == upper(b) : a == b;
}

bool is_editors_record(const record_editor& editor, const std::string& line, const std::string& name) {
  const bool kind =
      starts_with(line, editor.keyword) || (!editor.other_keyword.empty() && starts_with(line, editor.other_keyword));
  return kind && same_name(editor, get_record_field(line, editor.key_field), name);
}

}  // namespace

bool library_file_path(const std::string& name, const std::string& extension, std::string& path, std::string& error) {
  error = refusal(name);
  if (!error.empty()) return false;
  path = get_library_path() + name + "." + extension;
  return true;
}

bool wall_system_path(const std::string& system, std::string& path, std::string& error) {
  return library_file_path(system, "wal", path, error);
}

bool wall_system_path(const std::string& system, std::string& path) {
  std::string error;
  if (wall_system_path(system, path, error)) return true;
  sds_printf("\nSorry...Wall system \"%s\" refused: %s...\n", system.c_str(), error.c_str());
  return false;
}

std::vector<std::string> list_systems() {
  std::vector<std::string> names;
  list_files_with_extension(get_library_path(), "wal", names);
  return names;
}

wall_system_text read_lines(const std::string& system) {
  std::string path;
  if (!wall_system_path(system, path)) return {};
  return read_library_file(path);
}

wall_system_text read_library_file(const std::string& path) {
  wall_system_text text;
  std::vector<std::uint8_t> bytes;
  if (sys::ReadWholeFile(module_file_path(path), bytes, kLargestFile) != 0) return text;
  text.opened = true;
  text.lines = host::text_lines(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  auto longer = std::find_if(text.lines.begin(), text.lines.end(),
                             [](const std::string& line) { return line.size() > kModuleLineLength; });
  if (longer != text.lines.end()) {
    longer->resize(kModuleLineLength);
    text.lines.erase(longer + 1, text.lines.end());
    text.whole = false;
  }
  return text;
}

bool write_lines(const std::string& system, const std::vector<std::string>& lines) {
  std::string path;
  if (!wall_system_path(system, path)) return false;
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return write_module_text(path, text);
}

bool append_line(const std::string& system, const std::string& line) {
  wall_system_text text = read_lines(system);
  if (!text.whole) return false;
  text.lines.push_back(line);
  return write_lines(system, text.lines);
}

std::vector<std::string> matching_records(const std::vector<std::string>& lines, const record_reader& reader) {
  std::vector<std::string> found;
  for (const std::string& line : lines) {
    bool match = reader.whole_field ? get_record_field(line, 0) == reader.keyword : starts_with(line, reader.keyword);
    if (match) found.push_back(line);
  }
  return found;
}

std::string first_record(const std::vector<std::string>& lines, const record_reader& reader) {
  std::vector<std::string> found = matching_records(lines, reader);
  return found.empty() ? std::string() : found.front();
}

std::string last_record(const std::vector<std::string>& lines, const record_reader& reader) {
  std::vector<std::string> found = matching_records(lines, reader);
  return found.empty() ? std::string() : found.back();
}

std::string first_record(const std::string& system, const record_reader& reader) {
  return first_record(read_lines(system).lines, reader);
}

std::string last_record(const std::string& system, const record_reader& reader) {
  return last_record(read_lines(system).lines, reader);
}

std::vector<std::string> available_values(const std::vector<std::string>& lines, const std::string& keyword) {
  std::vector<std::string> values;
  std::string line = first_record(lines, {keyword, true});
  if (line.empty()) return values;
  for (int n = 1;; ++n) {
    std::string value = get_record_field(line, n);
    if (value.size() < 2) break;
    values.push_back(value);
  }
  return values;
}

bool is_header_line(const std::string& line, const std::string& header) {
  std::size_t end = line.find_last_not_of(' ');
  return end != std::string::npos && line.compare(0, end + 1, header) == 0 && end + 1 == header.size();
}

bool store_record(const std::string& system, const record_editor& editor, const std::string& name,
                  const std::string& record) {
  wall_system_text text = read_lines(system);
  if (!text.whole) return false;
  std::vector<std::string> lines;
  bool inserted = false;
  for (const std::string& line : text.lines) {
    if (is_editors_record(editor, line, name)) continue;
    lines.push_back(line);
    if (record.empty() || (inserted && !editor.below_every_header)) continue;
    bool header = std::any_of(editor.headers.begin(), editor.headers.end(),
                              [&](const std::string& h) { return is_header_line(line, h); });
    if (header) {
      lines.push_back(record);
      inserted = true;
    }
  }
  if (!record.empty() && !inserted) return false;
  return write_lines(system, lines);
}

bool delete_record(const std::string& system, const record_editor& editor, const std::string& name) {
  return store_record(system, editor, name, {});
}

bool store_gathered_record(const std::string& system, const record_editor& editor, const std::string& name,
                           const std::string& record) {
  wall_system_text text = read_lines(system);
  if (!text.whole) return false;
  std::vector<std::string> others, block;
  for (const std::string& line : text.lines) {
    if (!starts_with(line, editor.keyword))
      others.push_back(line);
    else if (!same_name(editor, get_record_field(line, editor.key_field), name))
      block.push_back(line);
  }
  if (!record.empty()) block.push_back(record);
  const std::string& header = editor.headers.front();
  auto at =
      std::find_if(others.begin(), others.end(), [&](const std::string& line) { return starts_with(line, header); });
  if (at == others.end()) at = others.insert(others.end(), header);
  others.insert(at + 1, block.begin(), block.end());
  return write_lines(system, others);
}

bool ensure_header(const std::string& system, const std::string& header,
                   const std::vector<std::string>& default_records) {
  wall_system_text text = read_lines(system);
  if (std::any_of(text.lines.begin(), text.lines.end(),
                  [&](const std::string& line) { return is_header_line(line, header); }))
    return true;
  if (!text.whole) return false;
  text.lines.push_back(header);
  text.lines.insert(text.lines.end(), default_records.begin(), default_records.end());
  return write_lines(system, text.lines);
}
