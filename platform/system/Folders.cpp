/*
 * Works out per-user, temporary and program folders from the environment, the password database
 * and /proc, and wraps a few file-system calls as yes-or-no answers. The folder finders end their
 * result in "/", so a file name can be appended directly.
 */
#include "Folders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>

namespace sys {

namespace {

std::string Home() {
  const char* h = std::getenv("HOME");
  // A relative HOME is passed over in favour of the password entry, and "/" is the last resort.
  if (h && *h == '/') return h;
  if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return "/";
}

// An XDG variable counts only when it holds an absolute path.
std::string XdgFolder(const char* variable, const char* fallbackUnderHome) {
  const char* v = std::getenv(variable);
  if (v && *v == '/') return IncludeTrailingPathDelimiter(v);
  // The inner call separates home and fallback, the outer one ends the result: "/home/u" and
  // ".config" give "/home/u/.config/".
  return IncludeTrailingPathDelimiter(IncludeTrailingPathDelimiter(Home()) + fallbackUnderHome);
}

}  // namespace

std::string ProgramDir() {
  std::string buf(4096, '\0');
  const ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size() - 1);
  if (n <= 0) return "./";
  // readlink writes no terminating zero, so the length it returns is what ends the text.
  buf.resize(static_cast<std::size_t>(n));
  return buf.substr(0, buf.find_last_of('/') + 1);
}

std::string UserConfigHome() { return XdgFolder("XDG_CONFIG_HOME", ".config"); }

std::string UserDataHome() { return XdgFolder("XDG_DATA_HOME", ".local/share"); }

std::string TempDir() {
  const char* t = std::getenv("TMPDIR");
  return IncludeTrailingPathDelimiter(t && *t ? t : "/tmp");
}

std::string IncludeTrailingPathDelimiter(const std::string& Dir) {
  return !Dir.empty() && Dir.back() == '/' ? Dir : Dir + "/";
}

bool FileExists(const std::string& Path) {
  struct stat st {};
  // stat follows symbolic links, so a link counts as what it points to and a dangling one as
  // missing.
  return ::stat(Path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool DirectoryExists(const std::string& Path) {
  struct stat st {};
  return ::stat(Path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool ForceDirectories(const std::string& Dir) {
  if (Dir.empty()) return false;
  std::string path = Dir;
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  if (DirectoryExists(path)) return true;
  const auto slash = path.find_last_of('/');
  // Parents come first: for "/a/b/c" the calls go up until a folder exists, then mkdir runs on the
  // way back. A failure above stops everything below it.
  if (slash != std::string::npos && slash > 0 && !ForceDirectories(path.substr(0, slash))) return false;
  // Another process may create the folder after the check above; that is a success too, provided
  // it is a folder and not a file.
  return ::mkdir(path.c_str(), 0777) == 0 || (errno == EEXIST && DirectoryExists(path));
}

std::string CreateUniqueFolder(const std::string& Prefix) {
  std::string path = Prefix + "XXXXXX";
  return ::mkdtemp(path.data()) ? path : std::string();
}

// A file that was already missing counts as deleted.
bool DeleteFile(const std::string& Path) { return ::unlink(Path.c_str()) == 0 || errno == ENOENT; }

}  // namespace sys
