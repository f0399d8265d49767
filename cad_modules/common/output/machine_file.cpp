// Fixed-width fields, the cnc folder and the one-pass write of machine files.
#include "machine_file.h"

#include <filesystem>
#include <system_error>

#include "common/files/module_files.h"
#include "common/module_frame.h"
#include "common/registry_key.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "host/HostPaths.h"
#include "host/sds.h"

std::string machine_file::name_without_extension(const std::string& name) {
  std::size_t dot = name.rfind('.');
  std::size_t folder = name.find_last_of("\\/");
  if (dot == std::string::npos || (folder != std::string::npos && dot < folder)) return name;
  return name.substr(0, dot);
}

std::string machine_file::last_12_stem(const std::string& dwgname) {
  const std::string last = dwgname.size() > 12 ? dwgname.substr(dwgname.size() - 12) : dwgname;
  return name_without_extension(trimmed(last, " "));
}

std::string machine_file::pad4(double value) {
  const std::string text = format_real(value, 2, 0);
  std::string out;
  if (pad_with_zeros_checked(text, 4, out)) return out;
  if (refusal.empty()) refusal = refusal_place() + ": " + text + " does not fit a four-digit field";
  return "????";
}

std::string machine_file::pad_field(const std::string& text, int width) {
  if (static_cast<int>(text.size()) <= width) return pad_with_zeros(text, width);
  if (refusal.empty())
    refusal = refusal_place() + ": " + text + " does not fit a " + std::to_string(width) + "-character field";
  return std::string(static_cast<std::size_t>(width), '?');
}

std::string machine_file::count_field(int count, const std::string& what) {
  std::string field;
  if (!pad_with_zeros_checked(format_integer(count, 2, 0), 4, field) && refusal.empty())
    refusal = std::to_string(count) + " " + what + " do not fit the file's four-digit count";
  return field;
}

void machine_file::refuse_unquoted(const std::string& what, const std::string& text) {
  if (!refusal.empty() || text.find_first_of(",\"\r\n") == std::string::npos) return;
  refusal = what + " \"" + text + "\" holds a comma, quote or line end that would shift the file's fields";
}

std::string machine_file::output_path(const std::string& name_part, const std::string& suffix) const {
  return get_cnc_path() + name_part + suffix;
}

bool machine_file::write_lines(const std::string& path, const std::vector<std::string>& lines) {
  if (refused()) {
    sds_prompt(("\n" + refusal + "; " + path + " was not written...\n").c_str());
    fail_command();
    return false;
  }
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  // The cause is told (a full disk, a folder that may not be written): the old file stays.
  const int error = write_module_text_error(path, text);
  if (error == 0) return true;
  sds_prompt(("\nCould not write " + path + ": " + write_error_text(error) + "...\n").c_str());
  fail_command();
  return false;
}

void make_cnc_folder() {
  std::error_code ignored;
  std::filesystem::create_directory(host::map_path(get_cnc_path()), ignored);
}
