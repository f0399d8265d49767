// End to end: cadhost loads zeltseries.so and runs c:pcnc on a frame written by ezdxf with the
// short marker records of the marker writers; the output folder is compared with golden files
// (CR LF checked by `file`) and the saved drawing's number texts are read by ezdxf.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "system/Process.h"
#include "testing/RunCommand.h"

namespace {

std::string read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "<missing>";
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

struct marker_run {
  const char* system;
  const char* written;  // in the cnc folder
  const char* golden;   // in the test data
  const char* numbers;  // as read_number_texts.py prints them
};

class MarkerHost : public ::testing::TestWithParam<marker_run> {};

TEST_P(MarkerHost, PcncWritesTheGoldenFileAndNumbersTheMembers) {
  const marker_run& run = GetParam();
  const std::string dir = ::testing::TempDir() + "/zeltseries-mo2-" + run.system + "-" + std::to_string(::getpid());
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir + "/config/Morvanta");
  std::filesystem::create_directories(dir + "/c/zeltwall");
  setenv("XDG_CONFIG_HOME", (dir + "/config").c_str(), 1);
  const std::string in = dir + "/Mark7.dxf", out = dir + "/saved.dxf", script = dir + "/run.scr";
  EXPECT_EQ(testing_support::CommandOutput("/usr/bin/python3 " MV_TEST_DATA_DIR "/make_marker_frame.py '" + in + "' " +
                                           run.system + " 2>&1"),
            "");
  // Run twice: the second run replaces the first run's number texts.
  std::ofstream(script, std::ios::binary) << "pcnc\npcnc\n";
  sys::ProcessResult r = sys::StartProcess({CADHOST_PATH,
                                            {"--load", MODULE_PATH, "--script", script, "--quiet", "--root", dir,
                                             "--transcript", dir + "/run.txt", "--save", out, in},
                                            "",
                                            true});
  ASSERT_EQ(r.ExitCode, 0) << read(dir + "/run.txt");
  const std::string written = dir + "/c/zeltwall/cnc/" + run.written;
  EXPECT_EQ(read(written), read(std::string(MV_TEST_DATA_DIR "/") + run.golden)) << read(dir + "/run.txt");
  EXPECT_NE(testing_support::CommandOutput("file '" + written + "'").find("with CRLF line terminators"),
            std::string::npos);
  EXPECT_EQ(
      testing_support::CommandOutput("/usr/bin/python3 " MV_TEST_DATA_DIR "/read_number_texts.py '" + out + "' 2>&1"),
      run.numbers);
  unsetenv("XDG_CONFIG_HOME");
  std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Writers, MarkerHost,
                         ::testing::Values(
                             // LANTHORNE: as its in-process golden test (the same frame); the stud's number 0.5 x 100
                             // above its far end (2430 + 50), the jack stud's below its first end (-10 - 50).
                             marker_run{"LANTHORNE", "Mark7-W.out", "Mark7-lanthorne-W.out",
                                        "zt_cnc_mark 1 1 500 2480\nzt_cnc_mark 2 2 800 -60\nerrors 0\n"},
                             // BRX: as its in-process golden test, with the job details of a drawing that has none
                             // (client "Client Name": "Clie"; job "???" right-justified in four columns); the module
                             // wires the take-off into the dispatcher. The plate's number 28 below its corner 1 and
                             // 50 before it (-50, -8); the stud's middle (500, 1350) is no nearer the frame's bottom
                             // than its top, so its number stands 0.65 x 100 above the top edge.
                             marker_run{"BRX", "Mark7-W.mas", "Mark7-brx-W.mas",
                                        "zf_cnc_mark 1 1 -50 -8\nzf_cnc_mark 2 2 500 2765\nerrors 0\n"}),
                         [](const ::testing::TestParamInfo<marker_run>& i) { return std::string(i.param.system); });

}  // namespace
