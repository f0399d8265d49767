// End to end: cadhost loads zeltseries.so and runs c:pcnc on a frame written by ezdxf whose
// panel data names a customer system (Tavish, Brackmoore, Lonta); the output folder is compared
// with golden files (CR LF checked by `file`) and the saved marks are read by ezdxf.
#include <gtest/gtest.h>

#include "framing/output/tests/OutputHostSupport.h"

namespace {

using output_host::customer_run;

class CustomerHost : public ::testing::TestWithParam<customer_run> {};

TEST_P(CustomerHost, PcncWritesTheGoldenFileAndMarksTheMembers) {
  output_host::expect_customer_run("cust2b", GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Writers, CustomerHost,
    ::testing::Values(
        // TAVISH: reference lines are the plates' first sides moved the bottom plate's inset 22.5
        // in (y = 18.5 and 2377.5) and the jamb stud's first side moved 18 (x = 473.5, written
        // 0474 on the plates); its centre line meets the plates' first sides at 500 (code 5); the
        // hole mark 250 along the bottom plate (flag 1 of type 0); the jamb stud meets the top
        // plate's second side 500 from its start, moved 200 toward its corner 4: 700 (code 3). On
        // the stud (from y = -5): the plates' reference lines at 2382.5 and 23.5 (2383, 0024), the
        // service height 1000 above the bottom plate (y = 1041) at 1046, unpadded.
        customer_run{"TAVISH", "Cust7.out", "Cust7-tavish.out",
                     "mark Bp1 1 0 256\nmark St3 3 0 256\nmark Tp2 2 0 256\nerrors 0\n"},
        // BRACKMOORE: the plates' lines 34 inside (y = 7 and 2366) and first sides meet the jamb
        // stud's centre line at 500 (0001, 0005), the hole mark 250 (0006); its first side
        // (x = 455.5) meets the top plate's second side 455.5 along, moved 200 across it: 655.5
        // (0003). The stud (numbered 1 again) meets those lines 12 and 2371 up; the service
        // height 1046 (0003). Wind L: no 0002 lines.
        customer_run{"BRACKMOORE", "Cust7-W.mas", "Cust7-bmoore-W.mas",
                     "mark 1 1 CNC_Mark 41\nmark 1 1 CNC_Mark 41\nmark 2 2 CNC_Mark 41\nerrors 0\n"},
        // LONTA: job 4711, frame 012 of an external wall, sections P10 (1023) and S10 (0804).
        // Bottom plate: hole 250 (0121), the line 29 inside (y = 12) and the first side crossed at
        // 500 (0014, 0013). Top plate: 500 (0014, 0011) and the middles of the gaps 0-500 and
        // 500-1000 (0013). The stud: the plates' lines 29 inside 17 and 2376 up (0003), the
        // service height 1046 (0007).
        customer_run{"LONTA", "Cust7-W.mas", "Cust7-lonta-W.mas",
                     "mark 1 1 CNC_Mark 41\nmark 2 2 CNC_Mark 41\nmark 3 3 CNC_Mark 41\nerrors 0\n"}),
    [](const ::testing::TestParamInfo<customer_run>& i) { return std::string(i.param.system); });

}  // namespace
