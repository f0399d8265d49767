// The Tavish plates-and-studs file on frames drawn by hand: golden bytes whose positions are
// worked out in the comments, the limits of the stud and crossing scans, which members are
// written, and a length that does not fit its four-digit field.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "OutputTestSupport.h"
#include "framing/output/zf_tavish.h"

namespace {

class Tavish : public OutputSession {
 protected:
  void bottom_plate(double length) {
    view(1, -100, -100, length + 100, 2600, 40);
    trace(0, 20.5, length, 20.5, 41, {{"detail material", material("B_PLATE", "41", "20", "P7510", "C8910")}});
  }
  static void member(const char* kind, const char* profile, double x0, double y0, double x1, double y1, double width,
                     sds_name out = nullptr) {
    trace(x0, y0, x1, y1, width, {{"detail material", material(kind, "41", "0", profile, "C8910")}}, out);
  }
  std::string run() {
    zf_tavish writer;
    writer.write_output();
    return bytes(cnc("Job7.out"));
  }
  // The lines of the file ending in the code.
  std::vector<std::string> lines_with_code(char code) {
    std::istringstream in(bytes(cnc("Job7.out")));
    std::vector<std::string> out;
    for (std::string l; std::getline(in, l);) {
      if (!l.empty() && l.back() == '\r') l.pop_back();
      if (l.size() > 2 && l.compare(0, 3, "   ") == 0 && l.back() == code) out.push_back(l);
    }
    return out;
  }
};

// Frame W12: plates 41 deep along y = 0..41 and 2359..2400 (the bottom plate's inset 20), a STUD
// at x = 500 and a JSTUD at x = 700, both 90 wide from y = -5 to 2405, a head 900 long from
// x = 100 at y = 1779..1820, a web 90 wide at x = 900 from y = 100 to 1000, a horizontal service
// line at y = 1200, a vertical one crossing the top plate at x = 300, a bolt-hole mark on the
// bottom plate's upper edge at x = 250, a top-hole mark on the top plate's upper edge at x = 850
// and a jamb-hole mark at x = 20 (too near the plate's start).
TEST_F(Tavish, AFrameGivesThePlatesThenTheStudsWithTheirOperations) {
  bottom_plate(1000);
  member("T_PLATE", "P7510", 0, 2379.5, 1000, 2379.5, 41);
  member("STUD", "S7510", 500, -5, 500, 2405, 90);
  member("JSTUD", "S7510", 700, -5, 700, 2405, 90);
  member("HEAD", "P7510", 100, 1799.5, 1000, 1799.5, 41);
  member("WEB", "S7510", 900, 100, 900, 1000, 90);
  line(0, 1200, 1000, 1200, {{"detail service", "1"}});
  line(300, 2300, 300, 2450, {{"detail service", "1"}});
  hole_mark(250, 41, "detail hhole");
  hole_mark(850, 2400, "detail thole");
  hole_mark(20, 2400, "detail jhole");
  panel_text(100, 1500, "12", "1000 0", "100000", "TAVISH");
  // Reference lines: a plate's first side (its upper edge) moved its inset 20 down (bottom plate
  // y = 21, top plate 2380, head 1800); a stud's first side (its left edge) moved 18 right: 473,
  // 673 and 873 (the web). So each plate's crossings are 473 and 673 (code 2) and the studs'
  // centre lines meet its first side at 500 and 700 (code 5); the head, starting at x = 100,
  // has them at 373, 573 and 400, 600 and closes with 900 and 910. The bolt-hole mark is 250
  // along the bottom plate. The top plate: the jamb stud meets its second edge 700 from corner 2,
  // moved 200 toward the jamb stud's corner 4: 900 (code 3); the vertical service line crosses
  // its first edge at 300, written unpadded in its own block; the top-hole mark 850 (code 4).
  // Studs (from y = -5): the top plate's, head's and bottom plate's reference lines at 2385,
  // 1805 and 26 in selection order; the service height 1000 above the bottom plate's first side
  // (y = 1041) at 1046 and the service line at 1205 (code 3, unpadded). The web reaches no other
  // member: its length closes it twice, code 5 then code 1. Numbers run on from the plates.
  const std::string studs = "   2385 2\r\n   1805 2\r\n   0026 2\r\n   1046 3\r\n   1205 3\r\n   2410 1\r\n";
  EXPECT_EQ(run(),
            "Plates for Job7\r\n WALL W12\r\n"
            "  W12-1 BPlate\r\n   0473 2\r\n   0673 2\r\n   0500 5\r\n   0700 5\r\n   0250 4\r\n   1000 1\r\n"
            "  W12-2 TPlate\r\n   0473 2\r\n   0673 2\r\n   0500 5\r\n   0700 5\r\n   0900 3\r\n   300 3\r\n"
            "   0850 4\r\n   1000 1\r\n"
            "  W12-3 Head\r\n   0373 2\r\n   0573 2\r\n   0400 5\r\n   0600 5\r\n   0900 1\r\n   0910 1\r\n"
            "Studs for Job7\r\n WALL W12\r\n"
            "  W12-4 STUD\r\n" +
                studs + "  W12-5 STUD\r\n" + studs + "  W12-6 STUD\r\n   0900 5\r\n   0900 1\r\n");
  std::vector<std::string> m = marks();
  std::sort(m.begin(), m.end());
  EXPECT_EQ(m, (std::vector<std::string>{"Bp1", "Hd3", "St4", "St5", "Tp2", "Wb6"}));
  EXPECT_NE(said().find("\nCNC in Progress...Version 11.537...\n"), std::string::npos);
  EXPECT_NE(said().find("\nCNC...Now Complete...\n"), std::string::npos);
  run();  // a second run replaces the file and leaves one set of marks
  EXPECT_EQ(marks().size(), 6u);
}

TEST_F(Tavish, StudAndCrossingPositionsKeepClearOfTheEndsAndOfTheLastOneWritten) {
  struct row {
    std::vector<double> studs;  // centre x of studs 10 wide standing on a 1000 plate
    std::vector<std::string> code5, code2;
  };
  // A stud's reference line lies 13 right of its centre (left edge moved 18). Stud positions
  // are held 15 from the plate's ends; one within 2 of the position written just before is
  // dropped, so 600.2 and 601.7 give one line and 600.2 and 602.7 two. A stud standing off the
  // plate's start at -9 still reaches it with its reference line, 4 along: too near the start
  // for a crossing.
  const row rows[] = {
      {{600.2, 601.7}, {"   0600 5"}, {"   0613 2"}},
      {{600.2, 602.7}, {"   0600 5", "   0603 5"}, {"   0613 2", "   0616 2"}},
      {{3, 998}, {"   0015 5", "   0985 5"}, {"   0016 2"}},
      {{-9, 3}, {"   0015 5"}, {"   0016 2"}},
  };
  for (const row& r : rows) {
    host::Host::reset();
    h().drawing().path = folder_ + "Job7.dwg";
    bottom_plate(1000);
    for (double x : r.studs) member("STUD", "S7510", x, -5, x, 300, 10);
    panel_text(100, 1500, "3", "0", "000000", "TAVISH");
    run();
    std::vector<std::string> code5 = lines_with_code('5'), code2;
    // Only the plate's crossings: the studs' own are the plate's line 21 up from their foot.
    for (const std::string& l : lines_with_code('2'))
      if (l != "   0026 2") code2.push_back(l);
    EXPECT_EQ(code5, r.code5) << r.studs.front();
    EXPECT_EQ(code2, r.code2) << r.studs.front();
  }
}

TEST_F(Tavish, OnlyMembersOfTheirKindProfileAndLengthGetABlock) {
  bottom_plate(1000);
  member("T_PLATE", "P7510", 0, 2379.5, 1000, 2379.5, 41);
  // 200 from the top plate's start: too near it for the file's jamb hole; the roll-former's frame
  // has one 125 past the jamb's side (x = 245), 370 along the plate.
  member("JSTUD", "S7510", 200, 50, 200, 2405, 90);
  sds_name no_kind, no_profile;
  member("ASTUDX", "S7510", 400, 50, 400, 2000, 90, no_kind);   // not a stud word
  member("STUDY", "S7510", 600, 50, 600, 2000, 90);             // begins with STUD
  member("STUD", "P7510", 800, 50, 800, 2000, 90, no_profile);  // plate profile
  member("HEAD", "P7510", 100, 1000, 150, 1000, 41);            // exactly 50 long: too short to roll
  member("SILL", "P7510", 100, 800, 151, 800, 41);
  panel_text(100, 1500, "3", "0", "000000", "TAVISH");
  // A member of a kind or profile the machine has no row for is not left out of its file
  // unsaid: the run is refused naming it, and the file of the run before stays.
  std::filesystem::create_directories(cnc(""));
  std::ofstream(cnc("Job7.out"), std::ios::binary) << "previous run\r\n";
  EXPECT_EQ(run(), "previous run\r\n");
  EXPECT_NE(said().find("Frame W3: 2 of its 8 members have no row in this machine's file, the first ASTUDX of "
                        "material \"C8910\" with production code \"S7510\""),
            std::string::npos)
      << said();
  EXPECT_NE(said().find("\nCNC NOT Complete...\n"), std::string::npos);
  sds_entdel(no_kind);
  sds_entdel(no_profile);
  run();
  std::istringstream in(bytes(cnc("Job7.out")));
  std::vector<std::string> headers;
  for (std::string l; std::getline(in, l);)
    if (l.compare(0, 2, "  ") == 0 && l[2] != ' ') headers.push_back(l.substr(0, l.size() - 1));
  EXPECT_EQ(headers,
            (std::vector<std::string>{"  W3-1 BPlate", "  W3-2 TPlate", "  W3-3 Sill", "  W3-4 STUD", "  W3-5 STUD"}));
  EXPECT_EQ(lines_with_code('3'), std::vector<std::string>{"   0370 3"});
  EXPECT_NE(bytes(cnc("Job7.out")).find("  W3-3 Sill\r\n   0051 1\r\n   0061 1\r\n"), std::string::npos);
}

TEST_F(Tavish, ALengthTooLongForFourDigitsWritesNoFile) {
  bottom_plate(12345);
  panel_text(100, 1500, "4", "0", "000000", "TAVISH");
  EXPECT_EQ(run(), "<missing>");
  EXPECT_NE(said().find("Frame W4, member Bp1: 12345 does not fit a four-digit field"), std::string::npos) << said();
  EXPECT_NE(said().find("\nCNC NOT Complete...\n"), std::string::npos);
}

}  // namespace
