// Library record files: naming, reading, finding records and the editors' rewrite.
#include "record_file.h"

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

namespace {

// Library files are small; anything larger is no record file.
constexpr std::uint64_t kLargestRecordFile = std::uint64_t(64) << 20;

bool same_name(const record_editor& editor, const std::string& a, const std::string& b) {
  return editor.key_in_upper_case ? upper(a) == upper(b) : a == b;
}

bool is_editors_record(const record_editor& editor, const std::string& line, const std::string& key) {
  const bool kind =
      starts_with(line, editor.keyword) || (!editor.other_keyword.empty() && starts_with(line, editor.other_keyword));
  return kind && same_name(editor, get_record_field(line, editor.key_field), key);
}

}  // namespace

bool library_file_path(const std::string& name, const std::string& extension, std::string& path, std::string& error) {
  error = file_name_refusal(name);
  if (!error.empty()) return false;
  path = get_library_path() + name + "." + extension;
  return true;
}

bool record_file_path(const record_file_kind& kind, const std::string& name, std::string& path, std::string& error) {
  if (name.empty()) {
    error = "no " + kind.what + " is named";
    return false;
  }
  return library_file_path(name, kind.extension, path, error);
}

bool record_file_path(const record_file_kind& kind, const std::string& name, std::string& path) {
  std::string error;
  if (record_file_path(kind, name, path, error)) return true;
  std::string what = kind.what;
  if (!what.empty()) what[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(what[0])));
  sds_printf("\nSorry...%s \"%s\" refused: %s...\n", what.c_str(), name.c_str(), error.c_str());
  return false;
}

std::vector<std::string> list_record_files(const record_file_kind& kind) {
  std::vector<std::string> names;
  list_files_with_extension(get_library_path(), kind.extension, names);
  return names;
}

record_file_text read_record_file(const record_file_kind& kind, const std::string& name) {
  std::string path;
  if (!record_file_path(kind, name, path)) return {};
  return read_library_file(path);
}

record_file_text read_library_file(const std::string& path) {
  record_file_text text;
  std::vector<std::uint8_t> bytes;
  if (sys::ReadWholeFile(module_file_path(path), bytes, kLargestRecordFile) != 0) return text;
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

bool write_record_file(const record_file_kind& kind, const std::string& name, const std::vector<std::string>& lines) {
  std::string path;
  if (!record_file_path(kind, name, path)) return false;
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return write_module_text(path, text);
}

bool append_record_line(const record_file_kind& kind, const std::string& name, const std::string& line) {
  record_file_text text = read_record_file(kind, name);
  if (!text.whole) return false;
  text.lines.push_back(line);
  return write_record_file(kind, name, text.lines);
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

bool is_header_line(const std::string& line, const std::string& header, header_rule rule) {
  if (rule == header_rule::exact) return !header.empty() && line == header;
  std::size_t end = line.find_last_not_of(' ');
  return end != std::string::npos && line.compare(0, end + 1, header) == 0 && end + 1 == header.size();
}

bool store_record(const record_file_kind& kind, const std::string& name, const record_editor& editor,
                  const std::string& key, const std::string& record) {
  record_file_text text = read_record_file(kind, name);
  if (!text.whole) return false;
  std::vector<std::string> lines;
  bool inserted = false;
  for (const std::string& line : text.lines) {
    if (is_editors_record(editor, line, key)) continue;
    lines.push_back(line);
    if (record.empty() || (inserted && !editor.below_every_header)) continue;
    bool header = std::any_of(editor.headers.begin(), editor.headers.end(),
                              [&](const std::string& h) { return is_header_line(line, h, kind.headers); });
    if (header) {
      lines.push_back(record);
      inserted = true;
    }
  }
  if (!record.empty() && !inserted) return false;
  return write_record_file(kind, name, lines);
}

bool delete_record(const record_file_kind& kind, const std::string& name, const record_editor& editor,
                   const std::string& key) {
  return store_record(kind, name, editor, key, {});
}

bool store_gathered_record(const record_file_kind& kind, const std::string& name, const record_editor& editor,
                           const std::string& key, const std::string& record) {
  record_file_text text = read_record_file(kind, name);
  if (!text.whole) return false;
  std::vector<std::string> others, block;
  for (const std::string& line : text.lines) {
    if (!starts_with(line, editor.keyword))
      others.push_back(line);
    else if (!same_name(editor, get_record_field(line, editor.key_field), key))
      block.push_back(line);
  }
  if (!record.empty()) block.push_back(record);
  const std::string& header = editor.headers.front();
  auto at =
      std::find_if(others.begin(), others.end(), [&](const std::string& line) { return starts_with(line, header); });
  if (at == others.end()) at = others.insert(others.end(), header);
  others.insert(at + 1, block.begin(), block.end());
  return write_record_file(kind, name, others);
}

bool ensure_header(const record_file_kind& kind, const std::string& name, const std::string& header,
                   const std::vector<std::string>& default_records) {
  record_file_text text = read_record_file(kind, name);
  if (std::any_of(text.lines.begin(), text.lines.end(),
                  [&](const std::string& line) { return is_header_line(line, header, kind.headers); }))
    return true;
  if (!text.whole) return false;
  text.lines.push_back(header);
  text.lines.insert(text.lines.end(), default_records.begin(), default_records.end());
  return write_record_file(kind, name, text.lines);
}
