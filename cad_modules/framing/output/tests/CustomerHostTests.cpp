// End to end: cadhost loads zeltseries.so and runs c:pcnc on a frame written by ezdxf whose
// panel data names a customer system; the output folder is compared with golden files (CR LF
// checked by `file`) and the saved drawing's marks (text, number, layer, colour) are read by ezdxf.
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

struct customer_run {
  const char* system;
  const char* written;  // in the cnc folder
  const char* golden;   // in the test data
  const char* marks;
};

class CustomerHost : public ::testing::TestWithParam<customer_run> {};

TEST_P(CustomerHost, PcncWritesTheGoldenFileAndMarksTheMembers) {
  const customer_run& run = GetParam();
  const std::string dir = ::testing::TempDir() + "/zeltseries-cust1-" + run.system + "-" + std::to_string(::getpid());
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir + "/config/Morvanta");
  std::filesystem::create_directories(dir + "/c/zeltwall");
  setenv("XDG_CONFIG_HOME", (dir + "/config").c_str(), 1);
  const std::string in = dir + "/Cust7.dxf", out = dir + "/saved.dxf", script = dir + "/run.scr";
  EXPECT_EQ(testing_support::CommandOutput("/usr/bin/python3 " MV_TEST_DATA_DIR "/make_customer_frame.py '" + in +
                                           "' " + run.system + " 2>&1"),
            "");
  std::ofstream(script, std::ios::binary) << "pcnc\n";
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
      testing_support::CommandOutput("/usr/bin/python3 " MV_TEST_DATA_DIR "/read_mark_layers.py '" + out + "' 2>&1"),
      run.marks);
  unsetenv("XDG_CONFIG_HOME");
  std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(
    Writers, CustomerHost,
    ::testing::Values(customer_run{"FALLON", "Cust7.csv", "Cust7-fallon.csv",
                                   "mark Bp1 1 0 256\nmark St3 3 0 256\nmark Tp2 2 0 256\nerrors 0\n"},
                      // K19T: the plates' dimples lie where the stud's centre line
                      // meets their first side moved 22.5 in, 500 from x = 0;
                      // the stud's swages where the plates' centre lines
                      // cross it, 25.5 and 2384.5 from its foot at y = -5;
                      // anticlockwise members are LABEL_INV. The rest is
                      // worked out as for FALLON.
                      customer_run{"K19T", "Cust7.csv", "Cust7-rabeck.csv",
                                   "mark Bp1 1 0 256\nmark St3 3 0 256\nmark Tp2 2 0 256\nerrors 0\n"},
                      // FINTROW: as its in-process golden test, and the top
                      // plate's service hole where the jamb stud's first side
                      // moved 200 across it (x = 655.5) meets its centre line.
                      customer_run{"FINTROW", "Cust7-W.mas", "Cust7-fintrow-W.mas",
                                   "mark 1 1 CNC_Mark 41\nmark 1 1 CNC_Mark 41\n"
                                   "mark 2 2 CNC_Mark 41\nerrors 0\n"},
                      // WENDO: the jamb stud turned to start at its top (y = 2405): the plates'
                      // first sides moved 22.5 in (y = 2377.5, 18.5) lie 27.5 and 2386.5 down it,
                      // the height 1000 above the bottom plate (y = 1041) 1364; on the plates it
                      // crosses the line 22.5 inside at 500 and runs through their first side
                      // (O-); the top plate's jamb hole is 150 on, 650; the hole mark gives the
                      // bottom plate. No converter is installed: the file stays.
                      customer_run{"WENDO", "Cust7-W.out", "Cust7-wendo-W.out", "errors 0\n"}),
    [](const ::testing::TestParamInfo<customer_run>& i) { return std::string(i.param.system); });

}  // namespace
