#include "company_file.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <tuple>

#include "common/data_records.h"
#include "common/files/module_files.h"
#include "common/files/report_line_files.h"
#include "common/records/kept_records.h"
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

// The first word of a line or a name, empty for a blank one.
std::string category_word(const std::string& text) {
  return trimmed(text).empty() ? std::string()
                               : kept_record_of(text, "text category", "the company file").field(0, "name");
}

bool is_record_of(const std::string& line, const std::string& name) { return category_word(line) == "Set_" + name; }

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
    if (line.compare(0, 4, "Set_") == 0) names.push_back(category_word(line).substr(4));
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
  // Every number is read whole before anything is taken, so a damaged record leaves the form as it
  // was; a record cut short is refused as well.
  const kept_record r = kept_record_of(record, "text category", "the company file");
  if (r.field_count() < 8) return "it is cut short: it has " + std::to_string(r.field_count()) + " fields; it needs 8";
  const std::string height = r.field(4, "height");
  double height_mm = 0;
  if (const std::string why = number_refusal(height, height_mm); !why.empty())
    return "its height \"" + height + "\"" + why;
  double rotation = 0, underline = 0, height_mode = 0;
  for (auto [n, value, name] : {std::tuple{5, &rotation, "rotation"}, std::tuple{6, &underline, "underline"},
                                std::tuple{8, &height_mode, "height mode"}}) {
    // The height mode was added to the record later: an older one ends before it (mode 0).
    if (n == 8 && r.field_count() <= 8) continue;
    if (const std::string why = number_refusal(r.field(n, name), *value); !why.empty())
      return std::string("its ") + name + " \"" + r.field(n, name) + "\"" + why;
  }
  const std::string colour = upper(r.field(7, "colour"));
  const char* names[] = {"RED", "YELLOW", "GREEN", "CYAN", "BLUE", "MAGENTA"};
  int named = 0;
  for (int i = 0; i < 6; ++i)
    if (colour == names[i]) named = i + 1;
  if (colour == "BYLAYER") named = 256;
  double number = 0;
  if (named == 0) {
    // A colour by its number (0 to 256) when it is none of the names.
    if (const std::string why = number_refusal(colour, number, {0, 256}); !why.empty())
      return "its colour \"" + colour + "\"" + why;
  }
  const std::string code = r.field(3, "alignment");
  const std::string alignment = code == "BL"   ? "Left"
                                : code == "BR" ? "Right"
                                : code == "C"  ? "Center"
                                : code == "M"  ? "Middle"
                                               : code;
  c.font = r.field(1, "font");
  c.alignment = alignment;
  c.height_mm = height_mm;
  c.rotation_choice = static_cast<int>(rotation);
  c.underline = static_cast<int>(underline);
  c.colour = named != 0 ? named : static_cast<int>(number);
  c.height_mode = static_cast<int>(height_mode);
  return {};
}

std::string build_category_record(const std::string& name, const text_category& c) {
  const std::string code = c.alignment == "Left"     ? "BL"
                           : c.alignment == "Right"  ? "BR"
                           : c.alignment == "Center" ? "C"
                                                     : "M";
  const std::string height = format_real(c.height_mm, 2, 0);
  return "Set_" + category_word(name) + " \"" + c.font + "\" Text_" + height + " " + code + " " + height + " " +
         std::to_string(c.rotation_choice) + " " + std::to_string(c.underline) + " " + std::to_string(c.colour) + " " +
         std::to_string(c.height_mode);
}

bool acceptable_category_name(const std::string& name) {
  // One word: a name of blanks would split the record's fields.
  return name.size() >= 3 && record_field_count(name) == 1 && name != "Add Name Here";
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
    if (category_word(line) == kHeader) {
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
