// End to end: cadhost loads zeltseries.so and runs c:pcw on storeys made by ezdxf, answering its
// dialog from the script; the saved drawings are read back by ezdxf.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "common/tests/cadhost_runner.h"
#include "testing/RunCommand.h"

namespace {

std::string dir() { return ::testing::TempDir(); }

std::string python(const std::string& script, const std::string& args) {
  return testing_support::CommandOutput("/usr/bin/python3 " MV_TEST_DATA_DIR "/" + script + " " + args + " 2>&1");
}

struct HostRun {
  int exit_code = -1;
  std::string transcript, saved, images;
};

class BracingHost : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    work_ = dir() + "/zeltseries-bracing-" + name;
    std::filesystem::remove_all(work_);
    std::filesystem::create_directories(work_ + "/config/Morvanta");
    std::filesystem::create_directories(work_ + "/images");
    setenv("XDG_CONFIG_HOME", (work_ + "/config").c_str(), 1);
  }
  void TearDown() override { unsetenv("XDG_CONFIG_HOME"); }
  std::string storey(const std::string& kind) {
    const std::string path = work_ + "/" + kind + "-in.dxf";
    python("make_brace_storey.py", "'" + path + "' " + kind);
    return path;
  }
  HostRun cadhost(const std::string& script, const std::string& drawing) {
    cadhost_request request{work_, "run", script, {MODULE_PATH}, drawing};
    request.options = {"--dialog-images", work_ + "/images"};
    const cadhost_run r = run_cadhost(request);
    return {r.exit_code, r.transcript, r.saved, work_ + "/images"};
  }
  std::string work_;
};

}  // namespace

TEST_F(BracingHost, SaveStoresTheViewsOptionsAndAShortfallLeavesTheResultsNotCurrent) {
  // Save/Insert with the stored options places the wind force marker where the user picks.
  // The storey has no braces and its linings fall short: the options are stored, the shortfall
  // said, the bracing results stay not current (status fields 5 and 6) and the command fails.
  HostRun r = cadhost("pcw\n<dialog zf_brace_calc 1050=Nominal Brick;1>\n1000,1000\n", storey("walls"));
  ASSERT_EQ(r.exit_code, 1) << r.transcript;
  EXPECT_NE(r.transcript.find("Calculating Bracing Requirements..."), std::string::npos) << r.transcript;
  EXPECT_NE(r.transcript.find("\nBracing Short in the '"), std::string::npos) << r.transcript;
  EXPECT_EQ(python("read_brace_results.py", "'" + r.saved + "'"),
            "errors 0\n"
            "boptions|00001101 \"Nominal Brick\" EOL\n"
            "status|1 1 1 1 1 0 0 EOL\n");
  EXPECT_TRUE(std::filesystem::exists(r.images + "/zf_brace_calc-1.png"));
}

TEST_F(BracingHost, CloseStoresNothing) {
  HostRun r = cadhost("pcw\n<dialog zf_brace_calc 2>\n", storey("walls"));
  ASSERT_EQ(r.exit_code, 1) << r.transcript;  // short all the same
  EXPECT_EQ(python("read_brace_results.py", "'" + r.saved + "'"), "errors 0\nboptions|-\nstatus|1 1 1 1 1 0 0 EOL\n");
}

TEST_F(BracingHost, NoWallsNoDialogNoFlags) {
  HostRun r = cadhost("pcw\n", storey("empty"));
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_NE(r.transcript.find("Sorry...No Items Found..."), std::string::npos) << r.transcript;
  EXPECT_EQ(python("read_brace_results.py", "'" + r.saved + "'"), "errors 0\nboptions|-\nstatus|1 1 1 1 1 0 0 EOL\n");
}
