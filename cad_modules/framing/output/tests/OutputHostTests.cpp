// End to end: cadhost loads zeltseries.so and runs c:pcnc on a detailed frame written by ezdxf;
// the machine file is compared with its golden file and the saved drawing's marks are read by
// ezdxf.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "system/Process.h"
#include "testing/RunCommand.h"

namespace {

std::string read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(OutputHost, PcncWritesTheMachineFileAndMarksTheMembers) {
  const std::string dir = ::testing::TempDir() + "/zeltseries-output-host-" + std::to_string(::getpid());
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir + "/config/Morvanta");
  std::filesystem::create_directories(dir + "/c/zeltwall");  // c:pcnc makes the cnc folder itself
  setenv("XDG_CONFIG_HOME", (dir + "/config").c_str(), 1);
  const std::string in = dir + "/Job7.dxf", out = dir + "/saved.dxf", script = dir + "/run.scr";
  EXPECT_EQ(
      testing_support::CommandOutput("/usr/bin/python3 " MV_TEST_DATA_DIR "/make_detail_frame.py '" + in + "' 2>&1"),
      "");
  std::ofstream(script, std::ios::binary) << "pcnc\n";
  sys::ProcessResult r = sys::StartProcess({CADHOST_PATH,
                                            {"--load", MODULE_PATH, "--script", script, "--quiet", "--root", dir,
                                             "--transcript", dir + "/run.txt", "--save", out, in},
                                            "",
                                            true});
  ASSERT_EQ(r.ExitCode, 0) << read(dir + "/run.txt");
  EXPECT_EQ(read(dir + "/c/zeltwall/cnc/Job7.cnc"), read(MV_TEST_DATA_DIR "/Job7.cnc")) << read(dir + "/run.txt");
  EXPECT_EQ(testing_support::CommandOutput("/usr/bin/python3 " MV_TEST_DATA_DIR "/read_marks.py '" + out + "' 2>&1"),
            "mark Bp1 1\nmark Ng3 3\nmark St4 4\nmark St5 5\nmark Tp2 2\nerrors 0\n");
  unsetenv("XDG_CONFIG_HOME");
  std::filesystem::remove_all(dir);
}

}  // namespace
