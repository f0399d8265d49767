// A host session whose TEMP is a folder of the test's own (the engine and the result diagrams
// keep their files there), put back as it was when the test ends.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/tests/CommonTestSupport.h"

class PrivateTemp : public HostSession {
 protected:
  void SetUp() override {
    HostSession::SetUp();
    const char* old = std::getenv("TEMP");
    had_temp_ = old != nullptr;
    if (old) old_temp_ = old;
    temp_ =
        std::filesystem::path(::testing::TempDir()) / ("analysis-" + std::to_string(::getpid()) + "-" +
                                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(temp_);
    std::filesystem::create_directories(temp_);
    ::setenv("TEMP", temp_.c_str(), 1);
  }
  void TearDown() override {
    if (had_temp_)
      ::setenv("TEMP", old_temp_.c_str(), 1);
    else
      ::unsetenv("TEMP");
    std::filesystem::remove_all(temp_);
    HostSession::TearDown();
  }
  void write_file(const std::string& name, const std::vector<std::string>& lines) {
    std::ofstream out(temp_ / name);
    for (const std::string& l : lines) out << l << "\n";
  }
  void write_input(const std::vector<std::string>& lines) { write_file("trussin.txt", lines); }
  std::filesystem::path temp_;
  std::string old_temp_;
  bool had_temp_ = false;
};
