// End to end: cadhost loads zeltseries.so and runs c:pcnc on a frame written by ezdxf whose
// panel data names a customer system; the output folder is compared with golden files (CR LF
// checked by `file`) and the saved drawing's marks (text, number, layer, colour) are read by ezdxf.
#include <gtest/gtest.h>

#include "framing/output/tests/OutputHostSupport.h"

namespace {

using output_host::customer_run;

class CustomerHost : public ::testing::TestWithParam<customer_run> {};

TEST_P(CustomerHost, PcncWritesTheGoldenFileAndMarksTheMembers) {
  output_host::expect_customer_run("cust1", GetParam());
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
                      // bottom plate. No converter is installed: the file stays, and
                      // the run fails, since the converter's step did not happen.
                      customer_run{"WENDO", "Cust7-W.out", "Cust7-wendo-W.out", "errors 0\n", 1}),
    [](const ::testing::TestParamInfo<customer_run>& i) { return std::string(i.param.system); });

}  // namespace
