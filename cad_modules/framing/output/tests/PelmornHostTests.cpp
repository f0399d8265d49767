// End to end: cadhost loads zeltseries.so and runs c:pcnc twice on two frames of marker records
// written by ezdxf (tests/data/make_pelmorn_frame.py) for the PELMORN-75 order file. The file is
// compared byte for byte with tests/data/Mark7-pelmorn-W.csv (CR LF checked by `file`) and the
// saved drawing's number texts are read back by ezdxf.
#include <gtest/gtest.h>

#include "framing/output/tests/OutputHostSupport.h"

namespace {

// The golden file, worked out from the fixture:
//   Members are numbered per view in position order (the greater y - x of corners 1 and 3
//   first), kind by kind: top plates and blocks, bottom plates, heads and sills, short studs,
//   noggins. View 1: top plate 1, bottom plate 2, sill 3, the 800 stud 4 (its top at y 2000 is
//   nearer the up-left than the 1390 stud's at 1390, x 1855), the 1390 stud 5, the noggin 6.
//   View 2: the block 1 (y 600 above the plate), the 3200 plate 2, the 900 stud 3.
//   Plates: 3000 has holes at 150 and 3000 - 150 = 2850; 3200 at 150, 3200 / 2 = 1600 and 3050;
//   the block of 2000 at 150 only. The bottom plate's hole mark starts on its top edge 250 from
//   corner 1 (0, 20) and runs parallel to the end c1-c2: the hole is at its start, 250. Records
//   sort by section, then by length as text: P7508 first.
//   Studs: C7510 and 75C10 of 2400 are one standard line, 75C10,2400,2. Short studs by stock
//   table order: 75C08 (the C7508 of 900): scrap 1200 first, waste 12000 - 1200 - 900 - 20 =
//   9880; 75C10: 1390 then 800, waste 12000 - 1390 - 800 - 20 = 9790.
//   Noggin 560 long crossing the studs at x 100 and 622, 19 and 541 from its start: each of its
//   two pieces "19, 522, "; the bar 1120 + 1118 = 2238, the leading "19, " dropped, the lengths
//   less the last; waste 6011 - 1120 = 4891.
// Number texts (0.8 x 100 = 80 high, each where its box crosses nothing):
//   plates: corner 1 moved 80 back along the member and 80 out: (-80, 2500), (-80, 100),
//     (9920, 700), (9920, 100); the sill: corner 1 (2600, 1020) moved 160 along and 80 out;
//   short studs: the start end's middle moved 80 below: (2200, 1120), (1900, -80), (11000, 920);
//   the noggin: the start end's middle (81, 1200) moved 80 toward corner 2 from corner 3
//     (641, 1220) -> (81, 1180): (81 - 80 x 560 / 561.4, 1200 - 80 x 40 / 561.4) = (1.2, 1194.3).
// The second run erases the first run's texts, so each member has one.
TEST(PelmornHost, PcncWritesTheOrderFileAndNumbersTheMembers) {
  output_host::CadhostRun host("mo2-pelmorn", "Mark7");
  ASSERT_EQ(host.make_drawing("make_pelmorn_frame.py"), "");
  ASSERT_EQ(host.run("pcnc\npcnc\n"), 0) << host.transcript();
  const std::string written = host.cnc("Mark7-W.csv");
  EXPECT_EQ(output_host::read(written), output_host::golden("Mark7-pelmorn-W.csv")) << host.transcript();
  EXPECT_TRUE(output_host::has_crlf(written));
  EXPECT_EQ(host.read_saved("read_number_texts.py"),
            "vd_cp 1 1 -80 2500\n"
            "vd_cp 1 1 9920 700\n"
            "vd_cp 2 2 -80 100\n"
            "vd_cp 2 2 9920 100\n"
            "vd_cp 3 3 11000 920\n"
            "vd_cp 3 3 2760 1100\n"
            "vd_cp 4 4 2200 1120\n"
            "vd_cp 5 5 1900 -80\n"
            "vd_cp 6 6 1 1194\n"
            "errors 0\n");
  const std::string told = host.transcript();
  EXPECT_NE(told.find("CNC Takeoff on View 2..."), std::string::npos) << told;
}

}  // namespace
