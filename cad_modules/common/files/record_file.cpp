// Library record files: naming, reading, finding records and the editors' rewrite.
#include "record_file.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "common/data_records.h"
#include "common/files/module_files.h"
#include "common/record_error.h"
#include "common/registry_key.h"
#include "common/settings/module_settings.h"
#include "common/text/number_text.h"
#include "host/HostFiles.h"
#include "host/sds.h"
#include "system/AtomicFile.h"

namespace {

// Library files are small; anything larger is no record file.
constexpr std::uint64_t kLargestRecordFile = std::uint64_t(64) << 20;

// Field n of a line when the line holds it (a line cut before it is no record of the key).
bool line_field(const std::string& line, int n, std::string& out) {
  const std::vector<std::string> fields = record_fields(line);
  if (n < 0 || n >= static_cast<int>(fields.size())) return false;
  out = fields[static_cast<std::size_t>(n)];
  return true;
}

bool same_name(const record_editor& editor, const std::string& a, const std::string& b) {
  return editor.key_in_upper_case ? upper(a) == upper(b) : a == b;
}

bool is_editors_record(const record_editor& editor, const std::string& line, const std::string& key) {
  const bool kind =
      starts_with(line, editor.keyword) || (!editor.other_keyword.empty() && starts_with(line, editor.other_keyword));
  std::string name;
  return kind && line_field(line, editor.key_field, name) && same_name(editor, name, key);
}

bool is_control_byte(char c) {
  const auto b = static_cast<unsigned char>(c);
  return (b < 0x20 && c != '\t') || b == 0x7F;
}

bool is_readers_record(const record_reader& reader, const std::string& line) {
  std::string keyword;
  return reader.whole_field ? line_field(line, 0, keyword) && keyword == reader.keyword
                            : starts_with(line, reader.keyword);
}

std::string record_place(const library_record& record) {
  return record.path + ", line " + std::to_string(record.line) + ": ";
}

std::string record_keyword(const library_record& record) {
  std::string keyword;
  return line_field(record.text, 0, keyword) && !keyword.empty() ? keyword : std::string("empty");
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
  text.path = path;
  std::vector<std::uint8_t> bytes;
  if (sys::ReadWholeFile(module_file_path(path), bytes, kLargestRecordFile) != 0) return text;
  text.opened = true;
  std::string_view all(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (all.substr(0, 3) == "\xEF\xBB\xBF") all.remove_prefix(3);
  if (all.empty()) {
    text.reason = "the file is empty";
    return text;
  }
  text.lines = host::text_lines(all);
  for (std::size_t i = 0; i < text.lines.size(); ++i) {
    std::string& line = text.lines[i];
    const std::string at = "line " + std::to_string(i + 1);
    if (line.size() > kModuleLineLength) {
      line.resize(kModuleLineLength);
      text.over_long = true;
      text.reason = at + " is longer than " + std::to_string(kModuleLineLength) + " characters";
    } else if (auto bad = std::find_if(line.begin(), line.end(), is_control_byte); bad != line.end()) {
      char code[8];
      std::snprintf(code, sizeof code, "0x%02X", static_cast<unsigned char>(*bad));
      text.reason = at + " holds the control character " + std::string(code) + ": the file is binary or damaged";
    } else {
      continue;
    }
    text.lines.erase(text.lines.begin() + static_cast<std::ptrdiff_t>(i) + 1, text.lines.end());
    text.whole = false;
    return text;
  }
  if (all.back() != '\n' && all.back() != '\r') {
    text.reason =
        "the last line (line " + std::to_string(text.lines.size()) + ") has no line end: the file was cut short";
    text.whole = false;
  }
  return text;
}

std::string record_file_text::refusal() const {
  const std::string file = path.empty() ? std::string("the file") : path;
  if (!opened) return file + " cannot be read";
  return reason.empty() ? std::string() : file + ": " + reason;
}

void require_sound(const record_file_text& file) {
  if (!file.sound()) throw record_error(file.refusal());
}

bool tell_unsound(const record_file_text& file) {
  if (file.sound()) return false;
  sds_prompt(("\n" + file.refusal() + "...\n").c_str());
  return true;
}

library_record library_record_at(const record_file_text& file, std::size_t index) {
  return {file.path, index + 1, index < file.lines.size() ? file.lines[index] : std::string()};
}

std::vector<library_record> library_records(const record_file_text& file, const record_reader& reader) {
  std::vector<library_record> found;
  for (std::size_t i = 0; i < file.lines.size(); ++i)
    if (is_readers_record(reader, file.lines[i])) found.push_back(library_record_at(file, i));
  return found;
}

bool records_once(const std::vector<library_record>& records, const std::vector<int>& names, std::string& error) {
  const auto identity = [&](const library_record& r) {
    // What names the record; a field the record lacks names nothing ("").
    std::string id;
    for (int n : names) {
      std::string field;
      line_field(r.text, n, field);
      for (char& c : field) c = char(std::toupper(static_cast<unsigned char>(c)));
      id += (id.empty() ? "" : " ") + field;
    }
    return id;
  };
  for (std::size_t i = 0; i < records.size(); ++i) {
    const std::string id = identity(records[i]);
    for (std::size_t j = 0; j < i; ++j)
      if (record_keyword(records[j]) == record_keyword(records[i]) && identity(records[j]) == id) {
        std::string shown;
        for (int n : names) {
          std::string field;
          line_field(records[i].text, n, field);
          shown += (shown.empty() ? "" : " ") + field;
        }
        error = records[i].path + ", lines " + std::to_string(records[j].line) + " and " +
                std::to_string(records[i].line) + ": the " + record_keyword(records[i]) + " record" +
                (names.empty() ? "" : " \"" + shown + "\"") + " is given twice";
        return false;
      }
  }
  return true;
}

void require_once(const std::vector<library_record>& records, const std::vector<int>& names) {
  std::string error;
  if (!records_once(records, names, error)) throw record_error(error);
}

bool has_fields(const library_record& record, int needed, std::string& error) {
  const int count = record_field_count(record.text);
  if (count >= needed) return true;
  error = record_place(record) + "the " + record_keyword(record) + " record has " + std::to_string(count) +
          (count == 1 ? " field" : " fields") + "; it needs " + std::to_string(needed);
  return false;
}

bool record_number(const library_record& record, int n, double& value, std::string& error, number_range range) {
  const std::string field = "field " + std::to_string(n) + " of the " + record_keyword(record) + " record";
  std::string text;
  if (!line_field(record.text, n, text)) {
    error = record_place(record) + field + " is missing";
    return false;
  }
  double read = 0;
  const std::string why = number_refusal(text, read, range);
  if (!why.empty()) {
    error = record_place(record) + field + " (\"" + text + "\")" + why;
    return false;
  }
  value = read;
  return true;
}

void require_fields(const library_record& record, int needed) {
  std::string error;
  if (!has_fields(record, needed, error)) throw record_error(error);
}

double require_number(const library_record& record, int n, number_range range) {
  std::string error;
  double value = 0;
  if (!record_number(record, n, value, error, range)) throw record_error(error);
  return value;
}

bool write_record_file(const record_file_kind& kind, const std::string& name, const std::vector<std::string>& lines,
                       std::string* why) {
  std::string path;
  if (!record_file_path(kind, name, path)) {
    if (why) *why = "cannot be named";
    return false;
  }
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  const int error = write_module_text_error(path, text);
  if (error != 0 && why) *why = "cannot be rewritten (" + path + ": " + write_error_text(error) + ")";
  return error == 0;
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
    if (is_readers_record(reader, line)) found.push_back(line);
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
  const std::vector<std::string> fields = record_fields(line);
  for (std::size_t n = 1; n < fields.size() && fields[n].size() >= 2; ++n) values.push_back(fields[n]);
  return values;
}

bool is_header_line(const std::string& line, const std::string& header, header_rule rule) {
  if (rule == header_rule::exact) return !header.empty() && line == header;
  std::size_t end = line.find_last_not_of(' ');
  return end != std::string::npos && line.compare(0, end + 1, header) == 0 && end + 1 == header.size();
}

bool store_record(const record_file_kind& kind, const std::string& name, const record_editor& editor,
                  const std::string& key, const std::string& record, std::string* why) {
  record_file_text text = read_record_file(kind, name);
  if (!text.whole) {
    if (why) *why = "cannot be read whole";
    return false;
  }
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
  if (!record.empty() && !inserted) {
    if (why) *why = "has no " + (editor.headers.empty() ? std::string("header") : editor.headers.front()) + " line";
    return false;
  }
  return write_record_file(kind, name, lines, why);
}

bool delete_record(const record_file_kind& kind, const std::string& name, const record_editor& editor,
                   const std::string& key, std::string* why) {
  return store_record(kind, name, editor, key, {}, why);
}

bool store_gathered_record(const record_file_kind& kind, const std::string& name, const record_editor& editor,
                           const std::string& key, const std::string& record) {
  record_file_text text = read_record_file(kind, name);
  if (!text.whole) return false;
  std::vector<std::string> others, block;
  for (const std::string& line : text.lines) {
    if (!starts_with(line, editor.keyword))
      others.push_back(line);
    else if (std::string name; !line_field(line, editor.key_field, name) || !same_name(editor, name, key))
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
                   const std::vector<std::string>& default_records, std::string* why) {
  record_file_text text = read_record_file(kind, name);
  if (std::any_of(text.lines.begin(), text.lines.end(),
                  [&](const std::string& line) { return is_header_line(line, header, kind.headers); }))
    return true;
  if (!text.whole) {
    if (why) *why = "cannot be read whole";
    return false;
  }
  text.lines.push_back(header);
  text.lines.insert(text.lines.end(), default_records.begin(), default_records.end());
  return write_record_file(kind, name, text.lines, why);
}
