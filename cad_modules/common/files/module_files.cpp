// Module file helper over the host's path mapping and the system's atomic writer.
#include "module_files.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <filesystem>

#include "common/registry_key.h"
#include "host/HostFiles.h"
#include "host/HostPaths.h"
#include "system/AtomicFile.h"
#include "system/Folders.h"

namespace {

// The largest file the helper reads whole; module text files are far smaller.
constexpr std::uint64_t kLargestModuleFile = std::uint64_t(256) << 20;

bool read_bytes(const std::string& path, std::vector<std::uint8_t>& bytes) {
  return sys::ReadWholeFile(module_file_path(path), bytes, kLargestModuleFile) == 0;
}

bool matches(const char* pattern, const char* name) {
  for (; *pattern; ++pattern, ++name) {
    if (*pattern == '*') {
      for (const char* rest = name;; ++rest) {
        if (matches(pattern + 1, rest)) return true;
        if (!*rest) return false;
      }
    }
    if (!*name) return false;
    if (*pattern != '?' &&
        std::tolower(static_cast<unsigned char>(*pattern)) != std::tolower(static_cast<unsigned char>(*name)))
      return false;
  }
  return !*name;
}

}  // namespace

std::string module_file_path(const std::string& path) { return host::map_path(path); }

std::string drive_form(const std::string& path) {
  const std::string root = host::windows_root() + "/";
  if (path.compare(0, root.size(), root) != 0 || path.size() < root.size() + 1) return path;
  const std::string rest = path.substr(root.size());
  if (!std::isalpha(static_cast<unsigned char>(rest[0])) || (rest.size() > 1 && rest[1] != '/')) return path;
  std::string out = std::string(1, rest[0]) + ":" + (rest.size() > 1 ? rest.substr(1) : "\\");
  for (char& c : out)
    if (c == '/') c = '\\';
  return out;
}

bool read_module_lines(const std::string& path, std::vector<std::string>& lines) {
  std::vector<std::uint8_t> bytes;
  if (!read_bytes(path, bytes)) return false;
  lines = host::text_lines(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  for (std::string& line : lines)
    if (line.size() > kModuleLineLength) line.resize(kModuleLineLength);
  return true;
}

bool read_module_first_line(const std::string& path, std::string& line) {
  std::vector<std::string> lines;
  if (!read_module_lines(path, lines)) return false;
  line = lines.empty() ? std::string() : lines.front();
  return true;
}

std::vector<std::string> list_module_files(const std::string& folder, const std::string& pattern) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(module_file_path(folder), ec)) {
    std::string name = entry.path().filename().string();
    if (entry.is_regular_file(ec) && matches(pattern.c_str(), name.c_str())) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

bool copy_module_file(const std::string& from, const std::string& to) {
  std::string target = module_file_path(to);
  std::vector<std::uint8_t> bytes;
  if (host::file_exists(target) || !read_bytes(from, bytes)) return false;
  return sys::WriteFileAtomic(target, bytes.data(), bytes.size()) == 0;
}

std::vector<std::string> copy_missing_module_files(const std::string& shipped, const std::string& folder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const std::string target = module_file_path(folder);
  fs::create_directories(target, ec);
  std::vector<std::string> copied;
  for (const auto& entry : fs::directory_iterator(shipped, ec)) {
    if (!entry.is_regular_file(ec)) continue;
    const std::string name = entry.path().filename().string();
    if (copy_module_file(entry.path().string(), (fs::path(target) / name).string())) copied.push_back(name);
  }
  std::sort(copied.begin(), copied.end());
  return copied;
}

std::vector<std::string> start_library_folder(const std::string& section, const std::string& shipped,
                                              const std::string& library) {
  std::string started;
  if (read_setting(section, "starter library", started) == 1) return {};
  std::vector<std::string> copied = copy_missing_module_files(shipped, library);
  std::error_code ec;
  if (std::filesystem::is_directory(module_file_path(library), ec)) write_setting(section, "starter library", "1");
  return copied;
}

bool delete_module_file(const std::string& path) {
  std::string target = module_file_path(path);
  return !host::file_exists(target) || sys::DeleteFile(target);
}

bool write_module_text(const std::string& path, const std::string& text) {
  return host::write_text_file(path, text);  // maps the path itself
}

int write_module_text_error(const std::string& path, const std::string& text) {
  const std::string bytes = host::crlf_text(text);
  return sys::WriteFileAtomic(host::map_path(path), bytes.data(), bytes.size());
}

std::string write_error_text(int error) { return std::strerror(error); }

std::string file_name_refusal(const std::string& name) {
  if (name.empty()) return "no name is given";
  for (unsigned char c : name)
    if (c < 0x20 || c == 0x7f) return "the name holds a control character";
  if (name.find_first_of("\\/") != std::string::npos) return "the name holds a folder separator";
  if (name.find(':') != std::string::npos) return "the name holds a drive";
  if (name.find("..") != std::string::npos) return "the name holds \"..\"";
  return {};
}
