// The library sections of the system data file.
#include "da6_library.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "common/files/module_files.h"
#include "common/files/record_file.h"
#include "common/module_frame.h"
#include "common/records/kept_records.h"
#include "common/text/number_text.h"
#include "common/text/text_helpers.h"
#include "host/sds.h"
#include "truss/settings/truss_settings.h"

using zelttruss::write_system_lines;

bool is_section_header(const std::string& line, const std::string& header) {
  return !header.empty() && line.compare(0, header.size(), header) == 0;
}

bool read_da6_lines(const std::string& system, std::vector<std::string>& lines, std::string& error,
                    bool missing_is_empty) {
  lines.clear();
  std::string path;
  if (!library_file_path(system, "da6", path, error)) {
    error = "the system name \"" + system + "\" is refused: " + error;
    return false;
  }
  // The file as it stands: an editor opens a file that gives a record twice, so that the user can
  // mend it.
  if (zelttruss::read_system_lines_as_stored(system, lines)) return true;
  std::error_code ec;
  if (missing_is_empty && !std::filesystem::exists(module_file_path(path), ec) && !ec) return true;
  error = "the data file " + path + " cannot be read";
  return false;
}

bool list_section(const std::string& system, const da6_section& section, std::vector<std::string>& records,
                  std::string& error, bool append_header) {
  records.clear();
  std::vector<std::string> lines;
  if (!read_da6_lines(system, lines, error, true)) return false;
  bool header = false;
  std::vector<std::string> own(lines.size());  // the section's records where they stand
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line.compare(0, section.keyword.size(), section.keyword) == 0) records.push_back(own[i] = line);
    header = header || is_section_header(line, section.header);
  }
  // The list shows every copy of a record given twice; the user is told which lines hold them.
  std::string path, twice;
  if (library_file_path(system, "da6", path, twice) && !zelttruss::system_records_once(path, own, twice))
    sds_prompt(("\n" + twice + " (the commands refuse the file until one copy is left)...\n").c_str());
  if (header || !append_header) return true;
  lines.push_back(section.header);
  if (write_system_lines(system, lines)) return true;
  error = "the data file of \"" + system + "\" cannot be written";
  return false;
}

namespace {

// An edit that leaves out more copies of a record than it writes (a record the file gave twice)
// says so: the copies were in the list, and the one saved, or the delete, settles them all.
void tell_copies_replaced(const std::vector<std::size_t>& dropped, std::size_t written) {
  if (dropped.size() <= std::max<std::size_t>(written, 1)) return;
  std::string where;
  for (std::size_t i = 0; i < dropped.size(); ++i)
    where += (i == 0 ? "" : i + 1 == dropped.size() ? " and " : ", ") + std::to_string(dropped[i]);
  sds_prompt(("\nThe record stood " + std::to_string(dropped.size()) + " times in the data file (lines " + where +
              "); " + (written == 0 ? "every copy is deleted" : "the one saved replaces them") + "...\n")
                 .c_str());
}

}  // namespace

bool rewrite_section(const std::string& system, const std::string& header,
                     const std::function<bool(const std::string&)>& edited, const std::string& record,
                     std::string& error) {
  std::vector<std::string> lines, out;
  if (!read_da6_lines(system, lines, error, !record.empty())) return false;
  bool placed = false;
  std::size_t written = 0;
  std::vector<std::size_t> dropped;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (edited(line)) {
      dropped.push_back(i + 1);
      continue;
    }
    out.push_back(line);
    if (!record.empty() && is_section_header(line, header)) {
      out.push_back(record);
      placed = true;
      ++written;
    }
  }
  if (!record.empty() && !placed) {
    out.push_back(header);
    out.push_back(record);
    ++written;
  }
  if (!write_system_lines(system, out)) {
    error = "the data file of \"" + system + "\" cannot be written";
    return false;
  }
  tell_copies_replaced(dropped, written);
  return true;
}

bool gather_section(const std::string& system, const da6_section& section,
                    const std::function<bool(const std::string&)>& edited, const std::string& record,
                    std::string& error) {
  std::vector<std::string> lines, others, block;
  if (!read_da6_lines(system, lines, error, true)) return false;
  std::vector<std::size_t> dropped;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line.compare(0, section.keyword.size(), section.keyword) != 0)
      others.push_back(line);
    else if (!edited(line))
      block.push_back(line);
    else
      dropped.push_back(i + 1);
  }
  if (!record.empty()) block.push_back(record);
  auto at = std::find_if(others.begin(), others.end(),
                         [&](const std::string& line) { return is_section_header(line, section.header); });
  if (at == others.end()) at = others.insert(others.end(), section.header);
  others.insert(at + 1, block.begin(), block.end());
  if (!write_system_lines(system, others)) {
    error = "the data file of \"" + system + "\" cannot be written";
    return false;
  }
  tell_copies_replaced(dropped, record.empty() ? 0 : 1);
  return true;
}

bool typed_numbers(std::initializer_list<typed_field> fields) {
  for (const typed_field& f : fields) {
    double value = 0;
    if (read_number_text(trimmed(*f.text), value) != number_reading::number) {
      sds_alert(("Sorry..." + std::string(f.caption) + " Must Be a Number...").c_str());
      return false;
    }
  }
  return true;
}

double typed_value(const std::string& text) { return number_or_refuse(trimmed(text), "the library editor", "value"); }

std::string shown_number(const std::string& stored, const std::function<std::string(double)>& format) {
  double value = 0;
  return read_number_text(stored, value) == number_reading::number ? format(value) : stored;
}

std::string library_field(const std::string& record, const std::string& app, const std::string& where, int n,
                          const std::string& name) {
  return kept_record_of(record, app, where).field(n, name);
}

std::string entry_field(const std::string& record, const std::string& app, const std::string& where, int n,
                        const std::string& name) {
  if (trimmed(record).empty()) return {};  // a new entry: nothing stored yet
  return library_field(record, app, where, n, name);
}

std::string later_word(const std::string& text, int n) {
  if (trimmed(text).empty()) return {};
  return kept_record_of(text, "text", "the editor").trailing_field(n);
}

std::string fixed_decimals(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  double rounded = std::round(value * scale) / scale;
  if (rounded == 0) rounded = 0;  // no "-0"
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, rounded);
  return text;
}

namespace {
int g_data_file_writes = 0;
}

int data_file_writes() { return g_data_file_writes; }
void note_data_file_write() { ++g_data_file_writes; }

void fail_unless_written(int before) {
  if (g_data_file_writes == before) fail_command();
}

void report_rewrite(bool written, const std::string& error, bool confirm) {
  if (!written) {
    sds_printf("\nSorry...Data File Not Updated: %s...\n", error.c_str());
    fail_command();
    return;
  }
  note_data_file_write();
  if (confirm) sds_prompt("\nData File Updated\n");
}
