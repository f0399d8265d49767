#include "company_file.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/data_records.h"
#include "common/files/module_files.h"
#include "common/files/report_line_files.h"
#include "common/registry_key.h"
#include "common/text/number_text.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"

namespace zeltroof {

namespace {

constexpr std::size_t kLineLength = 1509;
const char* const kHeader = "[Catagory]";

bool read_bytes(const std::string& path, std::string& text, bool& exists) {
  const std::string file = module_file_path(path);
  std::error_code ec;
  exists = std::filesystem::exists(file, ec);
  if (!exists) return false;
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::stringstream ss;
  ss << in.rdbuf();
  text = ss.str();
  return true;
}

void split_lines(const std::string& text, std::vector<std::string>& lines) {
  lines.clear();
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    at = end + 1;
  }
}

void read_names(const std::string& path, const char* key, std::vector<std::string>& names) {
  std::vector<std::string> lines;
  if (!read_company_file(path, lines)) return;
  for (std::string& line : lines) {
    if (line.size() > kLineLength) line.resize(kLineLength);
    if (line.compare(0, 12, key) == 0) names.push_back(line.size() > 13 ? line.substr(13) : std::string());
  }
}

bool append_line(const std::string& path, const std::string& line) {
  std::vector<std::string> lines;
  std::string text;
  bool exists = false;
  if (!read_bytes(path, text, exists) && exists) return false;
  split_lines(text, lines);
  if (!readers_take_whole(lines)) return false;
  lines.push_back(line);
  return write_report_lines(path, lines);
}

bool is_record_of(const std::string& line, const std::string& name) {
  return get_record_field(line, 0) == "Set_" + name;
}

}  // namespace

std::string company_file_path() { return get_data_path() + "vd_0002.da1"; }

bool read_company_file(const std::string& path, std::vector<std::string>& lines) {
  std::string text;
  bool exists = false;
  if (!read_bytes(path, text, exists)) return false;
  split_lines(text, lines);
  return true;
}

bool readers_take_whole(const std::vector<std::string>& lines) {
  return std::all_of(lines.begin(), lines.end(), [](const std::string& l) { return l.size() <= kLineLength; });
}

void read_company_names(const std::string& path, std::vector<std::string>& names) {
  read_names(path, "COMPANY_NAME", names);
}
void read_drafter_names(const std::string& path, std::vector<std::string>& names) {
  read_names(path, "DRAFTER_NAME", names);
}
bool append_company_name(const std::string& path, const std::string& name) {
  return append_line(path, "COMPANY_NAME " + name);
}
bool append_drafter_name(const std::string& path, const std::string& name) {
  return append_line(path, "DRAFTER_NAME " + name);
}

std::vector<std::string> category_names(const std::vector<std::string>& lines) {
  std::vector<std::string> names;
  for (const std::string& line : lines)
    if (line.compare(0, 4, "Set_") == 0) names.push_back(get_record_field(line, 0).substr(4));
  return names;
}

std::string find_category_record(const std::vector<std::string>& lines, const std::string& name) {
  std::string record;
  for (const std::string& line : lines)
    if (is_record_of(line, name)) record = line;
  return record;
}

std::string load_category(const std::string& found, text_category& c) {
  if (found.size() < 11) return {};
  std::string record = found;
  // The height is read whole before anything is taken, so a damaged record leaves the form as it was.
  const std::string height = get_record_field(record, 4);
  double height_mm = 0;
  if (const std::string why = number_refusal(height, height_mm); !why.empty())
    return "its height \"" + height + "\"" + why;
  const std::string code = get_record_field(record, 3);
  const std::string alignment = code == "BL"   ? "Left"
                                : code == "BR" ? "Right"
                                : code == "C"  ? "Center"
                                : code == "M"  ? "Middle"
                                               : code;
  c.font = get_record_field(record, 1);
  c.alignment = alignment;
  c.height_mm = height_mm;
  c.rotation_choice = std::atoi(get_record_field(record, 5).c_str());
  c.underline = std::atoi(get_record_field(record, 6).c_str());
  const std::string colour = upper(get_record_field(record, 7));
  const char* names[] = {"RED", "YELLOW", "GREEN", "CYAN", "BLUE", "MAGENTA"};
  c.colour = std::atoi(colour.c_str());
  for (int i = 0; i < 6; ++i)
    if (colour == names[i]) c.colour = i + 1;
  if (colour == "BYLAYER") c.colour = 256;
  c.height_mode = std::atoi(get_record_field(record, 8).c_str());
  return {};
}

std::string build_category_record(const std::string& name, const text_category& c) {
  const std::string code = c.alignment == "Left"     ? "BL"
                           : c.alignment == "Right"  ? "BR"
                           : c.alignment == "Center" ? "C"
                                                     : "M";
  const std::string height = format_real(c.height_mm, 2, 0);
  return "Set_" + get_record_field(name, 0) + " \"" + c.font + "\" Text_" + height + " " + code + " " + height + " " +
         std::to_string(c.rotation_choice) + " " + std::to_string(c.underline) + " " + std::to_string(c.colour) + " " +
         std::to_string(c.height_mode);
}

bool acceptable_category_name(const std::string& name) {
  return name.size() >= 3 && get_record_field(name, 1).empty() && name != "Add Name Here";
}

bool write_with_category(const std::string& path, const std::string& name, const std::string& record) {
  std::vector<std::string> lines, out;
  std::string text;
  bool exists = false;
  if (!read_bytes(path, text, exists) && exists) return false;
  split_lines(text, lines);
  if (!readers_take_whole(lines)) return false;
  bool header = false;
  for (const std::string& line : lines) {
    if (is_record_of(line, name)) continue;
    out.push_back(line);
    if (get_record_field(line, 0) == kHeader) {
      out.push_back(record);
      header = true;
    }
  }
  if (!header) {
    out.push_back(kHeader);
    out.push_back(record);
  }
  return write_report_lines(path, out);
}

bool write_without_category(const std::string& path, const std::string& name) {
  std::vector<std::string> lines, out;
  if (!read_company_file(path, lines) || !readers_take_whole(lines)) return false;
  for (const std::string& line : lines)
    if (!is_record_of(line, name)) out.push_back(line);
  return write_report_lines(path, out);
}

}  // namespace zeltroof
