// The base of the roof module's cadhost tests: a folder of the test's own holding the module's
// "c:\zeltwall" tree (manual, data, library and any extra folders), a registry of its own
// (XDG_CONFIG_HOME). A failed test's folder stays to be looked at.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

#include "common/tests/cadhost_runner.h"

class RoofCommandTest : public ::testing::Test {
 protected:
  // Makes the test's folder "<prefix><test name>-<process>" with the module tree and its release file.
  void make_root(const std::string& prefix, std::initializer_list<const char*> extra_folders = {}) {
    namespace fs = std::filesystem;
    const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    root_ = (fs::path(::testing::TempDir()) / (prefix + test + "-" + std::to_string(::getpid()))).lexically_normal();
    fs::remove_all(root_);
    for (const char* folder : {"manual", "data", "library"}) fs::create_directories(root_ + "/c/zeltwall/" + folder);
    for (const char* folder : extra_folders) fs::create_directories(root_ + "/c/zeltwall/" + folder);
    fs::create_directories(root_ + "/config/Morvanta");
    setenv("XDG_CONFIG_HOME", (root_ + "/config").c_str(), 1);
    write("manual/Release.txt", "Version 14.582\r\n");
  }
  void TearDown() override {
    unsetenv("XDG_CONFIG_HOME");
    if (!HasFailure()) std::filesystem::remove_all(root_);
  }
  // A file of the module tree, written as given (CR LF where the text has them).
  void write(const std::string& name, const std::string& text) {
    std::ofstream(root_ + "/c/zeltwall/" + name, std::ios::binary) << text;
  }
  std::string root_;
};
