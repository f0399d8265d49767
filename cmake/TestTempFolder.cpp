// A temporary folder of its own for every test program. ctest runs test processes side by side, and
// two clones of the tree may run their tests at once on one machine: a file that a test puts under
// ::testing::TempDir() or TMPDIR by a fixed name (and the TEMP of a cadhost session it starts, which
// cadhost keeps under TMPDIR) must never be another process's. The program's TMPDIR becomes a new
// folder below the one it was given, made before any test runs and removed when the program ends.
// The per-user folders move into it too: Qt's file dialogs keep their history, and the programs a
// test starts keep their registry, under XDG_CONFIG_HOME, which would otherwise be the user's own.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

struct test_temp_folder {
  std::string path;
  test_temp_folder() {
    const char* given = std::getenv("TMPDIR");
    std::string name = std::string(given && *given ? given : "/tmp") + "/mvtest-XXXXXX";
    if (!::mkdtemp(name.data())) return;  // the tests then share the given folder, as before
    path = name;
    ::setenv("TMPDIR", path.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (path + "/config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (path + "/data").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", (path + "/cache").c_str(), 1);
  }
  ~test_temp_folder() {
    std::error_code ignored;
    if (!path.empty()) std::filesystem::remove_all(path, ignored);
  }
};

const test_temp_folder folder;

}  // namespace
