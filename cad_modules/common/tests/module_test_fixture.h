// What the modules' end-to-end tests share besides the cadhost runner: a folder of the test
// process's own, and a registry of each test's own.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "system/Registry.h"
#include "testing/ScopedEnvironment.h"

// A folder of this test process's own (<temp>/<prefix>-<pid>): ctest runs the tests side by side,
// and a drawing, script or registry file of one must never be read by another.
inline std::string process_test_folder(const std::string& prefix) {
  std::filesystem::path p = std::filesystem::path(::testing::TempDir()) / (prefix + "-" + std::to_string(::getpid()));
  std::filesystem::create_directories(p);
  return p.string();
}

// Each test runs with a registry of its own: XDG_CONFIG_HOME is <folder>/<prefix><test name>, so
// cadhost started by the test reads the same file as the test's own registry calls.
class private_registry_test : public ::testing::Test {
 protected:
  private_registry_test(std::string folder, std::string prefix)
      : folder_(std::move(folder)), prefix_(std::move(prefix)) {}
  void SetUp() override {
    config_ = folder_ + "/" + prefix_ + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(config_);
    std::filesystem::create_directories(config_ + "/Morvanta");
    config_home_.Set(config_);
    sys::Registry::Instance().SetFile(config_ + "/Morvanta/Registry.txt");
  }
  void TearDown() override { sys::Registry::Instance().SetFile(""); }
  // A text value under the modules' registry key "Software\Pellion\<section>".
  void set_registry(const std::string& section, const std::string& name, const std::string& value) {
    const std::string key = "Software\\Pellion\\" + section;
    sys::Registry& r = sys::Registry::Instance();
    ASSERT_TRUE(r.CreateKey(sys::RegRoot::CurrentUser, key) &&
                r.SetValue(sys::RegRoot::CurrentUser, key, name, sys::RegValue::Text(value)));
  }
  std::string folder_, prefix_, config_;
  testing_support::ScopedEnvironmentVariable config_home_{"XDG_CONFIG_HOME"};
};

// A new user's session for the first-job tests: <temp>/<name> emptied, holding config/ (the
// user's settings, XDG_CONFIG_HOME), tmp/ (TMPDIR) and the further folders given, which cadhost
// then finds under --root <work_>. The two variables are given back after the test.
class new_user_test : public ::testing::Test {
 protected:
  explicit new_user_test(std::string name, std::vector<std::string> folders = {})
      : name_(std::move(name)), folders_(std::move(folders)) {}
  void SetUp() override {
    work_ = ::testing::TempDir() + "/" + name_;
    std::filesystem::remove_all(work_);
    folders_.insert(folders_.end(), {"/config", "/tmp"});
    for (const std::string& d : folders_) std::filesystem::create_directories(work_ + d);
    config_home_.Set(work_ + "/config");
    tmpdir_.Set(work_ + "/tmp");
  }
  std::string name_;
  std::vector<std::string> folders_;
  std::string work_;
  testing_support::ScopedEnvironmentVariable config_home_{"XDG_CONFIG_HOME"}, tmpdir_{"TMPDIR"};
};
