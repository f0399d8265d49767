// The Ostermay machine file on frames drawn by hand: golden bytes whose positions are worked out
// in the comments, the numbering of the member kinds, the labels' drawing name, the 6 mm test,
// the crossing circles of a second run, and the frames and fields that cannot be written.
#include "OutputTestSupport.h"
#include "common/geometry/member_geometry.h"
#include "framing/output/zf_ostermay.h"

namespace {

class Ostermay : public OutputSession {
 protected:
  void SetUp() override {
    OutputSession::SetUp();
    h().drawing().path = folder_ + "house.dwg";
  }
  static std::string omat(const std::string& kind, const std::string& profile) {
    return kind + " 41 41 0 0 " + profile + " 0 x EOL";
  }
  // A frame's panel text with the class letter (cdata field 8), ldata fields 1 and 2 and the
  // hole flags (bdata field 22).
  static void records(double x, double y, const std::string& number, const std::string& letter, const std::string& l1,
                      const std::string& l2, const std::string& flags) {
    std::string c = "0 2400 0 x x W " + number + " x " + letter + " x x \"1000 0\"";
    for (int i = 12; i <= 24; ++i) c += " x";
    std::string b;
    for (int i = 0; i < 22; ++i) b += "x ";
    text(x, y,
         {{"detail cdata", c + " EOL"},
          {"detail ldata", "x " + l1 + " " + l2 + " EOL"},
          {"detail bdata", b + flags + " EOL"},
          {"detail tdata", "OSTERMAY x EOL"}});
  }
  static long count_of(const char* type) {
    sds_name ss;
    long n = 0;
    sds_resbuf* f = sds_buildlist(RTDXF0, type, -3, 1001, "zf_cnc_mark", 0);
    if (sds_ssget("X", nullptr, nullptr, f, ss) == RTNORM) {
      sds_sslength(ss, &n);
      sds_ssfree(ss);
    }
    sds_relrb(f);
    return n;
  }
  std::string run() {
    zf_ostermay writer;
    writer.write_output();
    return bytes(cnc("house.mas"));
  }
};

TEST_F(Ostermay, APlatesAndStudFrameGivesTheMachineFileAndOneSetOfMarks) {
  view(1, -100, -100, 1100, 2600, 40);
  trace(0, 20.5, 1000, 20.5, 41, {{"detail material", omat("B_PLATE", "P7510")}});
  trace(0, 2379.5, 1000, 2379.5, 41, {{"detail material", omat("T_PLATE", "P7510")}});
  trace(500, -5, 500, 2405, 89, {{"detail material", omat("STUD", "S7510")}});
  panel_text(100, 1500, "12", "1000 0", "000000", "OSTERMAY");
  // Bottom plate c1 = (0, 41), c2 = (0, 0): its 33 line is y = 8; the stud's centre line meets
  //   it 500 from (0, 8) and 13 from the stud's foot (y = -5), both clear of the ends by more
  //   than 6: 0001 at 500 (and a circle there). The 15 line only counts for a high wind or a
  //   web or brace. The stud crosses side c1-c3 at 500: 0005. Hole flags all 0: no 0006.
  // Top plate c1 = (0, 2400): 33 line y = 2367, the stud 2372 from its foot (2410 - 6 = 2404
  //   is the limit): 0001 at 500; side c1-c3 at 500: 0005.
  // Stud c1 = (455.5, -5): the plates' 33 lines lie 13 and 2372 from its foot; the service
  //   height 1000 above the bottom plate's c1 (y = 1041) crosses its side c1-c3 1046 from c1.
  const std::string file =
      "0003\r\n"
      "0001 01000.0 00002 P10 house          W12-B1\r\n"
      "0001 00500.0\r\n"
      "0005 00500.0\r\n"
      "0001 01000.0 00002 P10 house          W12-T2\r\n"
      "0001 00500.0\r\n"
      "0005 00500.0\r\n"
      "0001 02410.0 00003 S10 house          W12-S1\r\n"
      "0001 00013.0\r\n"
      "0001 02372.0\r\n"
      "0003 01046.0\r\n";
  EXPECT_EQ(run(), file);
  EXPECT_EQ(marks(), (std::vector<std::string>{"B1", "T2", "S1"}));
  EXPECT_EQ(count_of("CIRCLE"), 4);  // plates' 33 lines: once for each plate, once for the stud
  EXPECT_NE(said().find("\nCNC in Now Complete...\n"), std::string::npos);
  EXPECT_EQ(run(), file);
  EXPECT_EQ(count_of("TEXT"), 3);    // a second run replaces the marks
  EXPECT_EQ(count_of("CIRCLE"), 4);  // and the circles
}

// The frame as the panel sheet draws it: the studs from the base (y = 0) up to 2400, the line
// their ends take, and the top plate drawn above that line (its first side, left to right, the
// lower one, 2400..2441). The frame has the plate under the line (2359..2400), where the studs' ends
// sit in it: its crossings are the bottom plate's, and the stud's dimple lines are both plates'.
TEST_F(Ostermay, ATopPlateDrawnAboveTheStudsEndsTakesItsCrossingsAsTheFrameHasIt) {
  view(1, -100, -100, 1100, 2600, 40);
  trace(0, 20.5, 1000, 20.5, 41, {{"detail material", omat("B_PLATE", "P7510")}});
  trace(1000, 2420.5, 0, 2420.5, 41, {{"detail material", omat("T_PLATE", "P7510")}});
  trace(500, 0, 500, 2400, 41, {{"detail material", omat("STUD", "S7510")}});
  records(100, 1500, "4", "C", "Y", "x", "000000");
  const std::string file = run();
  // Bottom plate (c1 = (0, 41)): its 33 line y = 8 meets the stud 8 from its foot: 0001 at 500;
  //   the stud crosses side c1-c3 at 500: 0005.
  // Top plate laid at 2359..2400, its first side the lower, y = 2359: its 33 line (y = 2392) meets
  //   the stud 2392 from its foot, within 2400 - 6: 0001 at 500; side c1-c3 at 500: 0005.
  // Stud: the plates' 33 lines 8 and 2392 from its foot; the service height 1000 above the bottom
  //   plate's c1 (y = 1041).
  EXPECT_EQ(file,
            "0003\r\n"
            "0001 01000.0 00002 P10 house          W4-B1\r\n"
            "0001 00500.0\r\n"
            "0005 00500.0\r\n"
            "0001 01000.0 00002 P10 house          W4-T2\r\n"
            "0001 00500.0\r\n"
            "0005 00500.0\r\n"
            "0001 02400.0 00003 S10 house          W4-S1\r\n"
            "0001 00008.0\r\n"
            "0001 02392.0\r\n"
            "0003 01041.0\r\n");
  // The sheet keeps its plate where it drew it.
  EXPECT_EQ(run(), file);
}

// Members whose production codes are no section of this machine, such as the default CSV file's
// "CNCP" and "CNCS" (which begin with "C" as its C sections do), have no row in its file: the run
// names the frame, the member and its code and the codes the file takes, and writes no file.
TEST_F(Ostermay, MembersOfCodesThatAreNoSectionOfTheMachineAreRefusedByName) {
  const struct {
    const char *plate, *stud, *told;
  } cases[] = {
      {"CNCP", "CNCS",
       "2 of its 2 members have no row in this machine's file, the first STUD of material \"x\" "
       "with production code \"CNCS\""},
      // A plate of a code beginning "C" was once written as a stud, with no operation.
      {"CNCP", "S7510",
       "1 of its 2 members have no row in this machine's file, the first B_PLATE of material \"x\" "
       "with production code \"CNCP\""},
      {"P7510", "C",
       "1 of its 2 members have no row in this machine's file, the first STUD of material \"x\" "
       "with production code \"C\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.plate) + " " + c.stud);
    h().new_drawing().path = folder_ + "house.dwg";
    std::filesystem::remove(folder_ + "cnc/house.mas");
    view(1, -100, -100, 1100, 2600, 40);
    trace(0, 20.5, 1000, 20.5, 41, {{"detail material", omat("B_PLATE", c.plate)}});
    trace(500, 0, 500, 2400, 41, {{"detail material", omat("STUD", c.stud)}});
    records(100, 1500, "4", "C", "Y", "x", "000000");
    EXPECT_EQ(run(), "<missing>");
    EXPECT_NE(said().find(c.told), std::string::npos) << said();
    EXPECT_NE(said().find("and as studs the members of a code beginning \"S\" or of a C section by its size"),
              std::string::npos)
        << said();
    EXPECT_NE(said().find("\nCNC NOT Complete...\n"), std::string::npos);
  }
}

TEST_F(Ostermay, KindsShareOneNumberingAndAStudProfileTopPlateGetsSpacedHoles) {
  view(1, -100, -100, 3100, 2600, 40);
  trace(0, 20.5, 1000, 20.5, 41, {{"detail material", omat("B_PLATE", "P7510")}});
  trace(1500, 20.5, 2500, 20.5, 41, {{"detail material", omat("B_PLATE", "P7510X")}});
  trace(0, 2379.5, 600, 2379.5, 41, {{"detail material", omat("T_PLATE", "P7508")}});
  trace(1500, 1500, 2000, 1500, 41, {{"detail material", omat("HEAD", "P7510")}});
  trace(2200, 1500, 2250.1, 1500, 41, {{"detail material", omat("HEAD", "P7510")}});
  trace(2400, 1700, 2450, 1700, 41, {{"detail material", omat("HEAD", "P7510")}});  // 50: not written
  // A stud-profile top plate: (1250 - 50) / 600 = 2 spaces, so 25, 625 and 1225; 600 long:
  // one space, 25 and 575.
  trace(1500, 2200, 2750, 2200, 41, {{"detail material", omat("T_PLATE", "S7510")}});
  trace(0, 2200, 600, 2200, 41, {{"detail material", omat("T_PLATE", "C7508")}});
  records(100, 1000, "4", "C", "Y", "x", "000000");
  EXPECT_EQ(run(),
            "0007\r\n"
            "0001 01000.0 00000 P10 house          W4-B1\r\n"
            "0001 01000.0 00000 P7510X house          W4-B2\r\n"
            "0001 00600.0 00000 P08 house          W4-T3\r\n"
            "0001 00500.0 00000 P10 house          W4-H4\r\n"
            "0001 00050.1 00000 P10 house          W4-H5\r\n"
            "0001 00600.0 00002 S11 house          W4-S1\r\n"
            "0001 00025.0\r\n"
            "0001 00575.0\r\n"
            "0001 01250.0 00003 S11 house          W4-S2\r\n"
            "0001 00025.0\r\n"
            "0001 00625.0\r\n"
            "0001 01225.0\r\n");
  EXPECT_EQ(marks(), (std::vector<std::string>{"B1", "B2", "T3", "H4", "H5"}));  // stud-profile top plates unmarked
}

TEST_F(Ostermay, CrossingsNearAnEndOrCloseTogetherGiveNoExtraLines) {
  view(1, -100, -100, 1100, 2600, 40);
  trace(0, 20.5, 1000, 20.5, 41, {{"detail material", omat("B_PLATE", "P7510")}});
  // x = 4: its centre line meets the 33 line 4 from the line's start (not more than 6): no 0001
  // and no circle; side c1-c3 is met 4 from c1 (above 3), so 0005 stays.
  trace(4, -5, 4, 500, 8, {{"detail material", omat("STUD", "S7510")}});
  // 100.0 and 102.5 are within 3: one line each for 0001 and 0005.
  trace(100, -5, 100, 500, 8, {{"detail material", omat("STUD", "S7510")}});
  trace(102.5, -5, 102.5, 500, 8, {{"detail material", omat("STUD", "S7510")}});
  records(600, 1000, "5", "C", "Y", "x", "000000");
  const std::string file = run();
  EXPECT_EQ(file.substr(0, file.find("0001 00505.0")),
            "0004\r\n"  // the plate and its three studs
            "0001 01000.0 00003 P10 house          W5-B1\r\n"
            "0001 00100.0\r\n"
            "0005 00004.0\r\n"
            "0005 00100.0\r\n");
  // Circles only at the accepted plate crossings: x = 100 and 102.5 on the plate's 33 line, and
  // the same crossings seen from each stud; none for the stud at x = 4.
  EXPECT_EQ(count_of("CIRCLE"), 4);
}

TEST_F(Ostermay, AKBraceGetsItsCrossingsAndEndHolesAndTheStudItsDimples) {
  view(1, -100, -100, 1100, 2600, 40);
  trace(0, 20.5, 1000, 20.5, 41, {{"detail material", omat("B_PLATE", "P7510")}});
  trace(0, 1000, 1000, 1000, 40, {{"detail material", omat("KBRACE", "P7510")}});
  trace(500, -5, 500, 2405, 90, {{"detail material", omat("STUD", "S7510")}});
  records(100, 1500, "8", "C", "Y", "x", "000000");
  // Brace: c1 = (0, 1020) above (it meets no top plate), c2 = (0, 980). Its 33 line (y = 987)
  //   and 15 line (y = 1005, a brace's own) meet the stud's centre 500 along: 0001 and 0002. The
  //   service height (y = 1041) runs beside it: no 0003. Start rule: M = (500, 1020), P =
  //   (-1000, 1020); the stud's sides meet the line c1-M at x = 455 and 545, so v = 1545 - 1025
  //   = 520; with the end hole 25. End rule: the half M-c3 crosses the side x = 545: v = 520
  //   again, and Lb - 25 = 975. Thinned: 25, 520, 975.
  // Stud c1 = (455, -5): the bottom plate's 33 line (y = 8) 13 up, the brace's 33 line (y = 987)
  //   992 up and, as the other member is a brace, its 15 line (y = 1005) 1010 up; the service
  //   height 1041 is 1046 up its side.
  EXPECT_EQ(run(),
            "0003\r\n"
            "0001 01000.0 00002 P10 house          W8-B1\r\n"  // as in the first test
            "0001 00500.0\r\n"
            "0005 00500.0\r\n"
            "0001 01000.0 00005 P10 house          W8-K2\r\n"
            "0001 00500.0\r\n"
            "0002 00500.0\r\n"
            "0005 00025.0\r\n"
            "0005 00520.0\r\n"
            "0005 00975.0\r\n"
            "0001 02410.0 00004 S10 house          W8-S1\r\n"
            "0001 00013.0\r\n"
            "0001 00992.0\r\n"
            "0001 01010.0\r\n"
            "0003 01046.0\r\n");
}

TEST_F(Ostermay, AKBraceMeetingATopPlateIsTurnedWithItsFirstSideBelow) {
  view(1, -100, -100, 1100, 2600, 40);
  trace(0, 20.5, 1000, 20.5, 41, {{"detail material", omat("B_PLATE", "P7510")}});
  trace(0, 2379.5, 1000, 2379.5, 41, {{"detail material", omat("T_PLATE", "P7510")}});
  sds_name up, low;
  // Drawn with c1 on its upper-left side; the first reaches the top plate's lower side, the
  // second stops short of it.
  trace(100, 100, 900, 2390, 40, {{"detail material", omat("KBRACE", "P7510")}}, up);
  trace(100, 100, 900, 1500, 40, {{"detail material", omat("KBRACE", "P7510")}}, low);
  records(100, 1500, "9", "C", "Y", "x", "000000");
  run();
  sds_point c1, c2, c3, c4;
  ASSERT_EQ(get_entity_corners(up, c1, c2, c3, c4), RTNORM);
  EXPECT_LT(c1[1], c2[1]);
  EXPECT_LT(c3[1], c4[1]);
  ASSERT_EQ(get_entity_corners(low, c1, c2, c3, c4), RTNORM);
  EXPECT_GT(c1[1], c2[1]);
}

TEST_F(Ostermay, ALongNameIsWholeInTheFileAndCutInTheLabels) {
  h().drawing().path = folder_ + "abcdefghijklmnopqrst.dwg";
  view(1, -100, -100, 1100, 2600, 40);
  trace(0, 20.5, 1000, 20.5, 41, {{"detail material", omat("B_PLATE", "P7510")}});
  records(100, 1000, "6", "C", "Y", "x", "000000");
  zf_ostermay writer;
  writer.write_output();
  EXPECT_EQ(bytes(cnc("abcdefghijklmnopqrst.mas")), "0001\r\n0001 01000.0 00000 P10 abcdefghijklmnoW6-B1\r\n");
}

TEST_F(Ostermay, EveryFrameStartsItsTypeAfreshAndAFrameWithoutRecordsIsSkipped) {
  // Frame 1: class T with ldata "N" is type 2 + 3 = 5. Frame 2: class Q names no type, so it is
  // type 0 (not 5 kept from frame 1), and its flags "100000" let the hole mark 400 along count.
  // Frame 3 has no records: skipped, not written under frame 2's name.
  view(1, -100, -100, 1100, 900, 40);
  trace(0, 20.5, 1000, 20.5, 41, {{"detail material", omat("B_PLATE", "P7510")}});
  records(100, 500, "1", "T", "N", "x", "000000");
  view(2, 1900, -100, 3100, 900, 40);
  trace(2000, 20.5, 3000, 20.5, 41, {{"detail material", omat("B_PLATE", "P7510")}});
  hole_mark(2400, 40, "detail hhole");  // 1 below side c1-c3 (y = 41)
  records(2100, 500, "2", "Q", "Y", "x", "100000");
  view(3, 3900, -100, 5100, 900, 40);
  trace(4000, 20.5, 5000, 20.5, 41, {{"detail material", omat("B_PLATE", "P7510")}});
  EXPECT_EQ(run(),
            "0002\r\n"
            "0001 01000.0 00000 P10 house          W1-B1\r\n"
            "0001 01000.0 00001 P10 house          W2-B1\r\n"
            "0006 00400.0\r\n");
  EXPECT_NE(said().find("\nView 3 holds no frame records; its frame is not written...\n"), std::string::npos);
}

TEST_F(Ostermay, AValueTooLongForItsFieldWritesNoFile) {
  view(1, -100, -100, 124000, 2600, 40);
  trace(0, 20.5, 123456.7, 20.5, 41, {{"detail material", omat("B_PLATE", "P7510")}});
  records(100, 1000, "7", "C", "Y", "x", "000000");
  EXPECT_EQ(run(), "<missing>");
  EXPECT_NE(said().find("Frame W7, member B1: 123456.7 does not fit a 7-character field"), std::string::npos) << said();
  EXPECT_NE(said().find("\nCNC NOT Complete...\n"), std::string::npos);
}

}  // namespace
