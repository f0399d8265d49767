// End to end: cadhost loads zeltseries.so and runs c:pcnc on a frame written by ezdxf whose panel
// data names the Ostermay or Vandrel system; the files written are compared with golden files
// (CR LF checked by `file`) and the saved drawing's marks are read by ezdxf.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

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

struct customer_run {
  const char* system;
  std::vector<std::pair<const char*, const char*>> files;  // written in the cnc folder, golden
  const char* marks;
};

class Customer2aHost : public ::testing::TestWithParam<customer_run> {};

TEST_P(Customer2aHost, PcncWritesTheGoldenFilesAndMarksTheMembers) {
  const customer_run& run = GetParam();
  const std::string dir = ::testing::TempDir() + "/zeltseries-cust2a-" + run.system + "-" + std::to_string(::getpid());
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir + "/config/Morvanta");
  std::filesystem::create_directories(dir + "/c/zeltwall");
  setenv("XDG_CONFIG_HOME", (dir + "/config").c_str(), 1);
  const std::string in = dir + "/Cust7.dxf", out = dir + "/saved.dxf", script = dir + "/run.scr";
  EXPECT_EQ(testing_support::CommandOutput("/usr/bin/python3 " MV_TEST_DATA_DIR "/make_customer2a_frame.py '" + in +
                                           "' " + run.system + " 2>&1"),
            "");
  std::ofstream(script, std::ios::binary) << "pcnc\n";
  sys::ProcessResult r =
      sys::StartProcess({CADHOST_PATH,
                         {"--load", MODULE_PATH, "--script", script, "--quiet", "--root", dir, "--clock",
                          "2026-12-18 09:00:00", "--transcript", dir + "/run.txt", "--save", out, in},
                         "",
                         true});
  ASSERT_EQ(r.ExitCode, 0) << read(dir + "/run.txt");
  for (const auto& [name, golden] : run.files) {
    const std::string written = dir + "/c/zeltwall/cnc/" + name;
    EXPECT_EQ(read(written), read(std::string(MV_TEST_DATA_DIR "/") + golden)) << read(dir + "/run.txt");
    EXPECT_NE(testing_support::CommandOutput("file '" + written + "'").find("with CRLF line terminators"),
              std::string::npos)
        << name;
  }
  EXPECT_EQ(
      testing_support::CommandOutput("/usr/bin/python3 " MV_TEST_DATA_DIR "/read_mark_layers.py '" + out + "' 2>&1"),
      run.marks);
  unsetenv("XDG_CONFIG_HOME");
  std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Writers, Customer2aHost,
                         ::testing::Values(
                             // OSTERMAY: the plates' 33 lines (y = 8 and 2367) meet the stud's centre line at x = 500,
                             // 13 and 2372 from its foot (y = -5); it crosses the plates' sides c1-c3 at 500; the
                             // service height 1000 above the bottom plate's c1 (y = 1041) lies 1046 up its side.
                             // The labels hold "Cust7" and ten blanks.
                             customer_run{"OSTERMAY",
                                          {{"Cust7.mas", "Cust7-ostermay.mas"}},
                                          "mark B1 1 0 256\nmark S1 1 0 256\nmark T2 2 0 256\nerrors 0\n"},
                             // VANDREL: the job records name the client Smith Homes and the state NT (a whole word
                             // of the second address line); the wall L12 is external, its bottom plate 1000 long.
                             customer_run{
                                 "VANDREL",
                                 {{"Cust7w.x1p", "Cust7-vandrel-w.x1p"}, {"Smith Homesw.x1j", "Cust7-vandrel-w.x1j"}},
                                 "mark 1 1 CNC_Mark 41\nmark 1 1 CNC_Mark 41\nmark 2 2 CNC_Mark 41\nerrors 0\n"}),
                         [](const ::testing::TestParamInfo<customer_run>& i) { return std::string(i.param.system); });

}  // namespace
