#include "HostPaths.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "Names.h"

namespace host {
namespace {

std::string& root_setting() {
  static std::string root;
  return root;
}

bool is_drive(std::string_view p) {
  return p.size() >= 2 && p[1] == ':' && ((p[0] >= 'a' && p[0] <= 'z') || (p[0] >= 'A' && p[0] <= 'Z'));
}

// The entry of a folder whose name equals the name given without letter case.
std::optional<std::string> entry_ignoring_case(const std::string& folder, const std::string& name) {
  DIR* d = opendir(folder.empty() ? "." : folder.c_str());
  if (!d) return std::nullopt;
  std::optional<std::string> found;
  while (dirent* e = readdir(d)) {
    if (iequals(e->d_name, name)) {
      found = e->d_name;
      if (name == e->d_name) break;
    }
  }
  closedir(d);
  return found;
}

}  // namespace

std::string windows_root() {
  if (!root_setting().empty()) return root_setting();
  if (const char* r = std::getenv("CADHOST_ROOT"); r && *r) return r;
  const char* home = std::getenv("HOME");
  return std::string(home ? home : "/tmp") + "/.local/share/morvanta/drives";
}

void set_windows_root(std::string root) {
  while (root.size() > 1 && root.back() == '/') root.pop_back();
  root_setting() = std::move(root);
}

std::string map_path(std::string_view in) {
  std::string p(in);
  for (char& c : p)
    if (c == '\\') c = '/';
  std::string out, rest;
  if (is_drive(p)) {
    out = windows_root() + "/" + static_cast<char>(p[0] | 0x20);
    rest = p.substr(2);
  } else if (p.size() > 1 && p[0] == '/' && p[1] == '/') {
    out = windows_root() + "/unc";
    rest = p.substr(1);
  } else if (!p.empty() && p[0] == '/') {
    out = "/";
    rest = p;
  } else {
    rest = p;
  }
  auto join = [](const std::string& a, const std::string& b) {
    if (a.empty()) return b;
    return a.back() == '/' ? a + b : a + "/" + b;
  };
  bool exists = true;  // the parts so far exist: later ones may be found without letter case
  std::size_t i = 0;
  while (i < rest.size()) {
    std::size_t j = rest.find('/', i);
    if (j == std::string::npos) j = rest.size();
    std::string part = rest.substr(i, j - i);
    if (!part.empty()) {
      if (exists && part != "." && part != ".." && !file_exists(join(out, part))) {
        if (auto e = entry_ignoring_case(out.empty() ? "." : out, part))
          part = *e;
        else
          exists = false;
      }
      out = join(out, part);
    }
    i = j + 1;
  }
  if (!rest.empty() && rest.back() == '/' && (out.empty() || out.back() != '/')) out += '/';
  return out;
}

bool file_exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

bool is_directory(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string user_temp_folder() {
  const char* t = std::getenv("TMPDIR");
  std::string dir = std::string(t && *t ? t : "/tmp") + "/cadhost-" + std::to_string(::getuid());
  // A folder that cannot be made is still the one named: files written there fail and name it,
  // rather than landing in the system's shared temporary folder.
  ::mkdir(dir.c_str(), 0700);
  return dir + "/";
}

std::string current_folder() {
  char buf[4096];
  if (!::getcwd(buf, sizeof buf)) return "./";
  std::string s = buf;
  if (s.back() != '/') s += '/';
  return s;
}

std::string folder_of(std::string_view path) {
  auto s = path.find_last_of("/\\");
  return s == std::string_view::npos ? std::string() : std::string(path.substr(0, s + 1));
}

std::string file_name_of(std::string_view path) {
  auto s = path.find_last_of("/\\");
  return std::string(s == std::string_view::npos ? path : path.substr(s + 1));
}

std::string extension_of(std::string_view path) {
  std::string name = file_name_of(path);
  auto dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : lower(name.substr(dot));
}

std::string with_extension(std::string_view path, std::string_view ext) {
  std::string folder = folder_of(path), name = file_name_of(path);
  auto dot = name.rfind('.');
  if (dot != std::string::npos) name = name.substr(0, dot);
  return folder + name + std::string(ext);
}

std::optional<std::string> find_file(std::string_view name, const std::vector<std::string>& folders) {
  if (name.empty()) return std::nullopt;
  std::vector<std::string> candidates{std::string(name)};
  if (extension_of(name) == ".dll") {
    std::string stem = file_name_of(with_extension(name, ""));
    std::string folder = folder_of(name);
    candidates.push_back(folder + stem + ".so");
    candidates.push_back(folder + "lib" + stem + ".so");
  }
  bool has_folder = name.find_first_of("/\\") != std::string_view::npos || is_drive(name);
  for (const std::string& c : candidates) {
    if (has_folder) {
      std::string p = map_path(c);
      if (file_exists(p) && !is_directory(p)) return p;
      continue;
    }
    for (const std::string& f : folders) {
      if (f.empty()) continue;
      std::string p = map_path(f + (f.back() == '/' || f.back() == '\\' ? "" : "/") + c);
      if (file_exists(p) && !is_directory(p)) return p;
    }
  }
  return std::nullopt;
}

}  // namespace host
