// End to end: c:par in cadhost on a plan of loaded walls made by ezdxf; the script answers the
// report options and the report dialogs, and cadhost renders every dialog it shows.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "common/tests/cadhost_runner.h"
#include "testing/RunCommand.h"

namespace {

class ReportCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = ::testing::TempDir() + "/report-command-" + ::testing::UnitTest::GetInstance()->current_test_info()->name() +
           "-" + std::to_string(::getpid());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ + "/config");
    setenv("XDG_CONFIG_HOME", (dir_ + "/config").c_str(), 1);
    plan_ = dir_ + "/walls.dxf";
    testing_support::CommandOutput("/usr/bin/python3 " PLANS_DIR "/make_loads.py '" + plan_ + "' walls 2>&1");
  }
  void TearDown() override {
    unsetenv("XDG_CONFIG_HOME");
    if (!HasFailure() && !std::getenv("MV_KEEP_OUTPUT")) std::filesystem::remove_all(dir_);
  }
  int par(const std::string& answers) {
    cadhost_request request{dir_, "par", "par\n" + answers, {MODULE_PATH}, plan_};
    request.save = false;
    request.options = {"--dialog-images", dir_ + "/images"};
    const cadhost_run run = run_cadhost(request);
    EXPECT_NE(run.exit_code, -1);
    said_ = run.transcript;
    return run.exit_code;
  }
  bool image(const std::string& dialog) const { return std::filesystem::exists(dir_ + "/images/" + dialog + "-1.png"); }
  std::string dir_, plan_, said_;
};

}  // namespace

TEST_F(ReportCommand, ImposedLoadsUpdatesTheWallsAndShowsTheirLoads) {
  EXPECT_EQ(par("<dialog zf_engineering_report 1001>\n<dialog zf_load_report 32785>\n"), 0) << said_;
  EXPECT_NE(said_.find("Updating Imposed Loads..."), std::string::npos) << said_;
  EXPECT_TRUE(image("zf_engineering_report"));
  EXPECT_TRUE(image("zf_load_report"));
}

TEST_F(ReportCommand, StudDesignAsksForPanelsAndReturnSelectsThemAll) {
  EXPECT_EQ(par("<dialog zf_engineering_report 1>\n\n<dialog zf_stud_eng 32785>\n"), 0) << said_;
  EXPECT_NE(said_.find("Select Panels for Stud Report or Return for Global Selection..."), std::string::npos) << said_;
  EXPECT_NE(said_.find("Updating Stud Spacings..."), std::string::npos) << said_;
  EXPECT_TRUE(image("zf_stud_eng"));
}

TEST_F(ReportCommand, EscapeAtThePanelPromptShowsNoReportAndFails) {
  EXPECT_EQ(par("<dialog zf_engineering_report 1>\n<esc>\n"), 1) << said_;
  EXPECT_EQ(said_.find("Updating Stud Spacings..."), std::string::npos) << said_;
  EXPECT_FALSE(image("zf_stud_eng"));
}
