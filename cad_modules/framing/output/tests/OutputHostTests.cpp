// End to end: cadhost loads zeltseries.so and runs c:pcnc on a detailed frame written by ezdxf;
// the machine file is compared with its golden file and the saved drawing's marks are read by
// ezdxf.
#include <gtest/gtest.h>

#include "framing/output/tests/OutputHostSupport.h"

namespace {

TEST(OutputHost, PcncWritesTheMachineFileAndMarksTheMembers) {
  output_host::CadhostRun host("output-host", "Job7");
  EXPECT_EQ(host.make_drawing("make_detail_frame.py"), "");
  ASSERT_EQ(host.run("pcnc\n"), 0) << host.transcript();
  EXPECT_EQ(output_host::read(host.cnc("Job7.cnc")), output_host::golden("Job7.cnc")) << host.transcript();
  EXPECT_EQ(host.read_saved("read_marks.py"), "mark Bp1 1\nmark Ng3 3\nmark St4 4\nmark St5 5\nmark Tp2 2\nerrors 0\n");
}

}  // namespace
