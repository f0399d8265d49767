// Comma fields, the temporary folder and whole-file writes of the material reports.
#include "report_line_files.h"

#include <cstdlib>

#include "common/files/module_files.h"
#include "host/HostPaths.h"
#include "host/sds.h"
#include "system/AtomicFile.h"

std::string csv_field(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string out = "\"";
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

std::string temp_file_path(const std::string& name) {
  const char* temp = std::getenv("TEMP");
  std::string folder = temp && *temp ? temp : host::user_temp_folder();
  if (folder.back() != '/' && folder.back() != '\\') folder += '/';
  return folder + name;
}

bool write_report_lines(const std::string& path, const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return write_module_text(path, text);
}

bool write_module_text_lf(const std::string& path, const std::string& text) {
  return sys::WriteFileAtomic(host::map_path(path), text.data(), text.size()) == 0;
}

void prompt_write_failure(const std::string& path) { sds_prompt(("\nCould not write " + path + "...\n").c_str()); }
