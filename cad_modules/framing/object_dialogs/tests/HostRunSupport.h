// The cadhost run the object dialogs' end-to-end tests share: a fresh folder per test (kept when
// the test fails for a look at the script, log and transcript), and a script run on a drawing with
// the module loaded, the drawing saved. The test target defines CADHOST_PATH and MODULE_PATH.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>

#include "common/tests/cadhost_runner.h"

namespace object_dialogs_host {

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
  // Runs the script on the drawing and saves it as saved; answers the transcript. The run ends with
  // the status given.
  std::string run_in_host(const std::string& drawing, const std::string& script, const std::string& saved,
                          int status = 0) {
    cadhost_request request{dir_, "run", script, {MODULE_PATH}, drawing};
    request.save = false;
    request.options = {"--save", saved};
    const cadhost_run r = run_cadhost(request);
    EXPECT_NE(r.exit_code, -1);
    EXPECT_EQ(r.exit_code, status) << r.transcript << r.log;
    return r.transcript;
  }

  std::string dir_;

 private:
  std::string folder_;
};

}  // namespace object_dialogs_host
