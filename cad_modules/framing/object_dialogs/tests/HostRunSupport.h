// The cadhost run the object dialogs' end-to-end tests share: a fresh folder per test (kept when
// the test fails for a look at the script, log and transcript), and a script run on a drawing with
// the module loaded, the drawing saved. The test target defines CADHOST_PATH and MODULE_PATH.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

#include "system/Process.h"

namespace object_dialogs_host {

inline std::string read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class HostTest : public ::testing::Test {
 protected:
  explicit HostTest(std::string folder) : folder_(std::move(folder)) {}
  void SetUp() override {
    dir_ = ::testing::TempDir() + "/" + folder_ + "-" + std::to_string(::getpid());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    if (!HasFailure()) std::filesystem::remove_all(dir_);
  }
  // Runs the script on the drawing and saves it as saved; answers the transcript.
  std::string run_in_host(const std::string& drawing, const std::string& script, const std::string& saved) {
    std::ofstream(dir_ + "/run.scr", std::ios::binary) << script;
    sys::ProcessResult r =
        sys::StartProcess({CADHOST_PATH,
                           {"--load", MODULE_PATH, "--script", dir_ + "/run.scr", "--log", dir_ + "/run.log",
                            "--transcript", dir_ + "/run.txt", "--quiet", "--root", dir_, "--save", saved, drawing},
                           "",
                           true});
    EXPECT_FALSE(r.Error);
    EXPECT_EQ(r.ExitCode, 0) << read(dir_ + "/run.txt") << read(dir_ + "/run.log");
    return read(dir_ + "/run.txt");
  }

  std::string dir_;

 private:
  std::string folder_;
};

}  // namespace object_dialogs_host
