// What the floor module's end-to-end tests share: each test runs cadhost in a root folder of its
// own (the library under c:\zeltwall\library\, the blocks under c:\zeltwall\blocks\) with a
// registry and a temporary folder of its own (TMPDIR, under which cadhost keeps the user's TEMP),
// and reads the drawings it saves with the python scripts of tests/data.
#pragma once

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "common/tests/cadhost_runner.h"
#include "common/tests/module_test_fixture.h"
#include "system/Registry.h"
#include "testing/RunCommand.h"
#include "testing/ScopedEnvironment.h"

inline std::string floor_python(const std::string& script, const std::string& args) {
  return testing_support::CommandOutput("/usr/bin/python3 " MV_TEST_DATA_DIR "/" + script + " " + args + " 2>&1");
}

// The lines of a file written with CR LF ends.
inline std::vector<std::string> crlf_file_lines(const std::string& path) {
  std::vector<std::string> out;
  const std::string bytes = read_file_text(path);
  std::size_t start = 0;
  for (std::size_t at; (at = bytes.find("\r\n", start)) != std::string::npos; start = at + 2)
    out.push_back(bytes.substr(start, at - start));
  return out;
}

class floor_host_test : public private_registry_test {
 protected:
  explicit floor_host_test(std::string folder) : private_registry_test(std::move(folder), "config-") {}
  void SetUp() override {
    private_registry_test::SetUp();
    root_ = folder_ + "/" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(library_folder());
    tmpdir_.Set(root_);
    temp_ = root_ + "/cadhost-" + std::to_string(::getuid()) + "/";
    ::mkdir(temp_.c_str(), 0700);
  }
  std::string library_folder() const { return root_ + "/c/zeltwall/library/"; }
  std::string block_folder() const { return root_ + "/c/zeltwall/blocks/"; }
  void library_file(const std::string& system, const std::string& bytes) const {
    std::ofstream(library_folder() + system + ".da7", std::ios::binary) << bytes;
  }
  cadhost_run run(const std::string& name, const std::string& script, const std::string& drawing,
                  std::vector<std::string> options = {}) const {
    options.insert(options.end(), {"--setvar", "DIMTXT=50", "--setvar", "DIMZIN=0"});
    return run_cadhost({root_, name, script, {MODULE_PATH}, drawing, true, options});
  }
  // A drawing made by one of the scripts: `script out.dxf args`.
  std::string make_drawing(const std::string& script, const std::string& name, const std::string& args) const {
    const std::string out = root_ + "/" + name + "-in.dxf";
    EXPECT_EQ(floor_python(script, "'" + out + "' " + args), "");
    return out;
  }
  std::string registry(const std::string& name) const {
    const std::optional<sys::RegValue> v =
        sys::Registry::Instance().GetValue(sys::RegRoot::CurrentUser, "Software\\Pellion\\Zeltfloor", name);
    return v ? v->AsText() : std::string();
  }
  std::string root_, temp_;
  testing_support::ScopedEnvironmentVariable tmpdir_{"TMPDIR"};
};
