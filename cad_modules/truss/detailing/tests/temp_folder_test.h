// A test whose cadhost runs find the take-off's exchange files in a temporary folder of the
// test's own (cadhost's TEMP is <TMPDIR>/cadhost-<uid>/), beside a registry of its own.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/tests/module_test_fixture.h"
#include "testing/ScopedEnvironment.h"

class temp_folder_test : public private_registry_test {
 protected:
  using private_registry_test::private_registry_test;
  void SetUp() override {
    private_registry_test::SetUp();
    const std::string tmp = config_ + "/tmp";
    tmpdir_.Set(tmp);
    temp_ = tmp + "/cadhost-" + std::to_string(::getuid()) + "/";
    std::filesystem::create_directories(temp_);
  }
  void write_temp(const std::string& file, const std::string& text) const {
    std::ofstream(temp_ + file, std::ios::binary) << text;
  }
  std::string temp_;
  testing_support::ScopedEnvironmentVariable tmpdir_{"TMPDIR"};
};
