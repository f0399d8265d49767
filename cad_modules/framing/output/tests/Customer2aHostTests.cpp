// End to end: cadhost loads zeltseries.so and runs c:pcnc on a frame written by ezdxf whose panel
// data names the Ostermay or Vandrel system; the files written are compared with golden files
// (CR LF checked by `file`) and the saved drawing's marks are read by ezdxf.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "framing/output/tests/OutputHostSupport.h"

namespace {

struct customer_run {
  const char* system;
  std::vector<std::pair<const char*, const char*>> files;  // written in the cnc folder, golden
  const char* marks;
};

class Customer2aHost : public ::testing::TestWithParam<customer_run> {};

TEST_P(Customer2aHost, PcncWritesTheGoldenFilesAndMarksTheMembers) {
  const customer_run& run = GetParam();
  output_host::CadhostRun host(std::string("cust2a-") + run.system, "Cust7");
  EXPECT_EQ(host.make_drawing("make_customer2a_frame.py", run.system), "");
  ASSERT_EQ(host.run("pcnc\n", {"--clock", "2026-12-18 09:00:00"}), 0) << host.transcript();
  for (const auto& [name, golden] : run.files) {
    const std::string written = host.cnc(name);
    EXPECT_EQ(output_host::read(written), output_host::golden(golden)) << host.transcript();
    EXPECT_TRUE(output_host::has_crlf(written)) << name;
  }
  EXPECT_EQ(host.read_saved("read_mark_layers.py"), run.marks);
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
