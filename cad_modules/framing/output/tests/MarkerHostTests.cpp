// End to end: cadhost loads zeltseries.so and runs c:pcnc on a frame written by ezdxf with the
// short marker records of the marker writers; the output folder is compared with golden files
// (CR LF checked by `file`) and the saved drawing's number texts are read by ezdxf.
#include <gtest/gtest.h>

#include "framing/output/tests/OutputHostSupport.h"

namespace {

struct marker_run {
  const char* system;
  const char* written;  // in the cnc folder
  const char* golden;   // in the test data
  const char* numbers;  // as read_number_texts.py prints them
};

class MarkerHost : public ::testing::TestWithParam<marker_run> {};

TEST_P(MarkerHost, PcncWritesTheGoldenFileAndNumbersTheMembers) {
  const marker_run& run = GetParam();
  output_host::CadhostRun host(std::string("mo2-") + run.system, "Mark7");
  EXPECT_EQ(host.make_drawing("make_marker_frame.py", run.system), "");
  // Run twice: the second run replaces the first run's number texts.
  ASSERT_EQ(host.run("pcnc\npcnc\n"), 0) << host.transcript();
  const std::string written = host.cnc(run.written);
  EXPECT_EQ(output_host::read(written), output_host::golden(run.golden)) << host.transcript();
  EXPECT_TRUE(output_host::has_crlf(written));
  EXPECT_EQ(host.read_saved("read_number_texts.py"), run.numbers);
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
