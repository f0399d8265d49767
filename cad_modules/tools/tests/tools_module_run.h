// cadhost with the tools module on a drawing that a fixture script of data/ makes, with a registry
// of the run's own (XDG_CONFIG_HOME), as the end-to-end tests of the tools run it.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "common/tests/cadhost_runner.h"
#include "testing/RunCommand.h"

namespace tools_test {

inline bool has(const std::string& text, const std::string& what) { return text.find(what) != std::string::npos; }

inline int count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// A script of data/ run by Debian's python3, its standard output and error.
inline std::string python(const std::string& script, const std::string& args) {
  return testing_support::CommandOutput("/usr/bin/python3 " MV_TEST_DATA_DIR "/" + script + " " + args + " 2>&1");
}

// Makes "<folder>/<name>-in.dxf" with `maker` and the drawing kind, and runs the script on it.
// The run's registry is "<folder>/config-<name>/Morvanta/Registry.txt".
inline cadhost_run run_on_fixture(const std::string& folder, const std::string& maker, const std::string& name,
                                  const std::string& kind, const std::string& script,
                                  std::vector<std::string> options = {}) {
  const std::string config = folder + "/config-" + name, drawing = folder + "/" + name + "-in.dxf";
  std::filesystem::remove_all(config);
  std::filesystem::create_directories(config);
  python(maker, "'" + drawing + "' " + kind);
  setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  cadhost_request r;
  r.folder = folder;
  r.name = name;
  r.script = script;
  r.modules = {MODULE_PATH};
  r.drawing = drawing;
  r.options = std::move(options);
  cadhost_run run = run_cadhost(r);
  unsetenv("XDG_CONFIG_HOME");
  return run;
}

// A run whose saved drawing read_entities.py prints, with the run's registry text; the run is
// expected to end with the exit code.
struct read_back_run {
  cadhost_run run;
  std::string drawing;
  std::string registry;
};

inline read_back_run run_and_read_back(const std::string& folder, const std::string& maker, const std::string& name,
                                       const std::string& kind, const std::string& script,
                                       std::vector<std::string> options = {}, int exit_code = 0) {
  read_back_run out{run_on_fixture(folder, maker, name, kind, script, std::move(options)), "", ""};
  EXPECT_EQ(out.run.exit_code, exit_code) << out.run.transcript;
  out.drawing = python("read_entities.py", "'" + out.run.saved + "'");
  out.registry = read_file_text(folder + "/config-" + name + "/Morvanta/Registry.txt");
  return out;
}

}  // namespace tools_test
