// The Brackmoore machine file on frames drawn by hand: golden lines whose positions are worked
// out in the comments, the frame values, jamb and top holes, and the frames and fields that
// cannot be written as they stand.
#include <algorithm>
#include <filesystem>

#include "OutputTestSupport.h"
#include "framing/output/zf_bmoore.h"

namespace {

class Brackmoore : public OutputSession {
 protected:
  static void member(const char* kind, const char* profile, double x0, double y0, double x1, double y1, double width) {
    trace(x0, y0, x1, y1, width, {{"detail material", material(kind, "41", "20", profile, "C8910")}});
  }
  // The frame's records: C.5 "W", C.6 the number, C.8 the class letter, C.11 the service
  // heights; L.1 and L.2 the wall and wind words; B.22 the hole flags.
  static void frame_text(double x, const std::string& number, const std::string& letter, const std::string& l1,
                         const std::string& l2, const std::string& heights = "0", const std::string& flags = "100000") {
    std::string c = "0 2400 0 x x W " + number + " x " + letter + " x x \"" + heights + "\"";
    for (int i = 12; i <= 24; ++i) c += " x";
    std::string b;
    for (int i = 0; i < 22; ++i) b += "x ";
    text(x, 1500,
         {{"detail cdata", c + " EOL"},
          {"detail ldata", "x " + l1 + " " + l2 + " EOL"},
          {"detail bdata", b + flags + " EOL"},
          {"detail tdata", "BRACKMOORE x EOL"}});
  }
  std::string run() {
    zf_bmoore writer;
    writer.write_output();
    return bytes(cnc(name_ + "-W.mas"));
  }
  std::string name_ = "Job7";
};

// Drawing JOB42, frame W12 (wind C2 in a load-bearing wall: H; class C: type 0, hole flag 1):
// a bottom plate 2400 long, 41 deep along y = 0..41; studs 10 wide at x = 2, 600 and 2395 from
// y = -5 to 1000; a top plate of stud profile 1850 long at y = 2000; a hold-down mark on the
// plate's upper edge at x = 1000; a service line across the studs at y = 500; service heights
// 300 and 0.
TEST_F(Brackmoore, AFrameGivesItsCountedMemberAndOperationLines) {
  name_ = "JOB42";
  h().drawing().path = folder_ + "JOB42.dwg";
  view(1, -100, -100, 2500, 2700, 40);
  member("B_PLATE", "P7510", 0, 20.5, 2400, 20.5, 41);
  for (double x : {2.0, 600.0, 2395.0}) member("STUD", "S7510", x, -5, x, 1000, 10);
  member("T_PLATE", "S7510", 100, 2000, 1950, 2000, 41);
  hole_mark(1000, 41, "detail hhole");
  line(-100, 500, 2500, 500, {{"detail service", "1"}});
  frame_text(100, "12", "C", "LB", "C2", "300 0");
  // Bottom plate (first side y = 41): the studs' centre lines cross its line 34 inside (y = 7)
  // at 2, 600 and 2395, and 2 is dropped by the thinning (not more than 3 from 0): 0001. Wind
  // H: every stud crossing its line 17 inside more than 3 from the ends of both lines, 600 and
  // 2395 (2 is too near the plate's start): 0002. The first side crossed at 2, 600, 2395 is held
  // 20 from the ends: 20, 600, 2380 (0005). The hold-down mark 1000 along: 0006.
  // Studs (numbered S1... again, from their foot at y = -5): the plate's line 34 inside at 12
  // and its line 17 inside at 29 (not for the stud at 2: only 2 along that line) under 0001;
  // the service height 300 above the plate's first side (y = 341) crosses their first side
  // (x - 5), which for the stud at 2 lies off the plate's end, 346 up; the service line 505
  // (0003). The stud-profile top plate gets its fixings 25, 625, 1225 and 1825 (1800 / 600 = 3
  // spans).
  // The members follow the selection's order (the top plate comes first).
  const std::string stud = " S7510 JOB42          W12-S";
  const std::string inner = "\r\n0001 00012.0\r\n0001 00029.0\r\n0003 00346.0\r\n0003 00505.0\r\n";
  EXPECT_EQ(run(),
            "0005\r\n"
            "0001 02400.0 00008 P7510 JOB42          W12-B1\r\n"
            "0001 00600.0\r\n0001 02395.0\r\n0002 00600.0\r\n0002 02395.0\r\n"
            "0005 00020.0\r\n0005 00600.0\r\n0005 02380.0\r\n0006 01000.0\r\n"
            "0001 01850.0 00004" +
                stud +
                "1\r\n0001 00025.0\r\n0001 00625.0\r\n0001 01225.0\r\n0001 01825.0\r\n"
                "0001 01005.0 00002" +
                stud +
                "2\r\n0001 00012.0\r\n0003 00505.0\r\n"
                "0001 01005.0 00004" +
                stud + "3" + inner + "0001 01005.0 00004" + stud + "4" + inner);
  EXPECT_EQ(mark_properties(), (std::vector<std::string>{"1 CNC_Mark 41", "1 CNC_Mark 41", "2 CNC_Mark 41",
                                                         "3 CNC_Mark 41", "4 CNC_Mark 41"}));
  run();
  EXPECT_EQ(mark_properties().size(), 5u);  // a second run leaves one set of marks
}

TEST_F(Brackmoore, TheFrameValuesStartAfreshForEveryFrame) {
  struct row {
    const char *l1, *l2, *letter;
    const char* wind;
    int type;
  };
  // The writer held type 2 from a frame before: an unknown letter does not keep it. Kept, a run of
  // frames with the letter "X" in "N" walls would add 3 again at each (2, 5, 8, ...), past the six
  // hole flags of bdata field 22, and each frame would take another frame's holes.
  const row rows[] = {{"LB", "C2", "C", "H", 0}, {"NLB", "C2", "C", "L", 0}, {"LB", "N3", "T", "L", 2},
                      {"N", "N4", "S", "L", 4},  {"NLB", "x", "S", "L", 1},  {"N", "x", "X", "L", 3}};
  for (const row& r : rows) {
    host::Host::reset();
    view(1, -100, -100, 1100, 2600, 40);
    frame_text(100, "3", r.letter, r.l1, r.l2);
    zf_bmoore writer;
    bool has_height = false;
    ASSERT_EQ(writer.read_view(1, has_height), RTNORM);
    ASSERT_EQ(writer.select_view_members("trace,line,text", "detail *"), RTNORM);
    writer.frame_type = 2;
    writer.wind_letter = "H";
    ASSERT_TRUE(writer.read_frame_values());
    EXPECT_EQ(writer.wind_letter, r.wind) << r.l1 << " " << r.l2;
    EXPECT_EQ(writer.frame_type, r.type) << r.l1 << " " << r.letter;
    EXPECT_EQ(writer.frame_name, "W3");
  }
  EXPECT_EQ(zf_bmoore::name_field("ABCDEFGHIJKLMNOPQRST"), "ABCDEFGHIJKLMNO");
}

// A top plate 2400 long at y = 2359..2400 with jamb studs 90 wide at x = 1000 and 200 reaching
// it, top-hole marks at x = 1500 and 20 on its upper edge.
TEST_F(Brackmoore, JambStudsAndTopHolesOnATopPlate) {
  view(1, -100, -100, 2500, 2700, 40);
  member("B_PLATE", "P7510", 0, 20.5, 2400, 20.5, 41);
  member("T_PLATE", "P7510", 0, 2379.5, 2400, 2379.5, 41);
  member("JSTUD", "S7510", 1000, 1500, 1000, 2405, 90);
  member("JSTUD", "S7510", 200, 1500, 200, 2405, 90);
  hole_mark(1500, 2400, "detail thole");
  hole_mark(20, 2400, "detail thole");
  frame_text(100, "3", "C", "LB", "x");
  // The jamb studs cross the plate's line 34 inside and its first side at 200 and 1000 (0001,
  // 0005). The jamb at 1000 meets the plate's second side (y = 2359) with its first side
  // (x = 955) 955 from c2, moved 200 across it toward its second side: 1155 (0003); the one at
  // 200 meets it 155 from c2, too near the end for that rule; the roll-former's frame has its hole
  // 125 past that jamb's side (x = 245), 370, and the other's 1170, near enough the file's 1155
  // to be it. The top hole at 20 is too near the start.
  EXPECT_NE(run().find("0001 02400.0 00007 P7510 Job7           W3-T2\r\n"
                       "0001 00200.0\r\n0001 01000.0\r\n0005 00200.0\r\n0005 01000.0\r\n0003 00370.0\r\n"
                       "0003 01155.0\r\n"
                       "0006 01500.0\r\n"),
            std::string::npos)
      << run();
}

TEST_F(Brackmoore, AFrameWithoutRecordsOrAFieldTooLongIsNotWritten) {
  view(1, -100, -100, 1100, 2600, 40);
  member("B_PLATE", "P7510", 0, 20.5, 1000, 20.5, 41);
  frame_text(100, "5", "C", "LB", "x");
  view(2, 1900, -100, 3100, 2600, 40);
  member("B_PLATE", "P7510", 2000, 20.5, 3000, 20.5, 41);
  EXPECT_EQ(run(),
            "0001\r\n"
            "0001 01000.0 00000 P7510 Job7           W5-B1\r\n");
  EXPECT_NE(said().find("\nView 2 holds no frame records; its frame is not written...\n"), std::string::npos);

  host::Host::reset();
  h().drawing().path = folder_ + "Job7.dwg";
  std::filesystem::remove(cnc("Job7-W.mas"));
  view(1, -100, -100, 124000, 2600, 40);
  member("B_PLATE", "P7510", 0, 20.5, 123456.7, 20.5, 41);
  frame_text(100, "4", "C", "LB", "x");
  EXPECT_EQ(run(), "<missing>");
  EXPECT_NE(said().find("123456.7 does not fit a 7-character field"), std::string::npos) << said();
  EXPECT_NE(said().find("\nCNC NOT Complete...\n"), std::string::npos);
}

}  // namespace
