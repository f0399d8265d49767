// The Lanthorne -W.out file on frames drawn by hand from marker records: golden bytes whose
// positions are worked out below from each fixture's geometry, the member and tool limits, the
// brace holes and the number texts.
#include <filesystem>
#include <fstream>

#include "OutputTestSupport.h"
#include "common/data_records.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "framing/output/cnc_lanthorne.h"
#include "framing/output/wall_cnc.h"
#include "framing/output/writer_registry.h"

namespace {

class Lanthorne : public OutputSession {
 protected:
  // A member with its code, description and kind marker, in wall "W1" (vd_lt "West", vd_nu "1").
  static void member(double x0, double y0, double x1, double y1, double width, const char* code, const char* me,
                     const char* kind, sds_name out = nullptr) {
    trace(x0, y0, x1, y1, width, {{"vd_mc", code}, {"vd_me", me}, {kind, "1"}, {"vd_lt", "West"}, {"vd_nu", "1"}}, out);
  }
  std::string run() {
    cnc_lanthorne writer;
    writer.write_output();
    return bytes(cnc("Job7-W.out"));
  }
};

// Wall W1: a bottom plate 40 wide along y = 0 (first edge y = 20, reference line 15 in: y = 5), a
// top plate along y = 2400 (first edge 2420, reference 2405), a stud at x = 500 and a jack stud at
// x = 800, both 90 wide from y = -10 to 2430 (reference lines 17 in from corner 1: x = 472 and
// 772), and a hole mark line across the bottom plate at x = 250. The view's order (up-left first):
// top plate, stud, jack stud, bottom plate.
//   Bottom: hole mark 250 (code 4), the stud references 472 and 772 (code 2), the centre lines 500
//   and 800 on the first edge (code 5), length 1000.
//   Top: 472 and 772; the jack stud's centre line meets the plate's centre line 800 along, moved
//   100 along the jack stud's corner 3 -> 4: 900 (code 3); centres 500 and 800.
//   Studs: the plates' references cross the stud's at 2415 (top, first in the view) and 15; longer
//   than 600, so the service hole 0300 3; length 2440.
TEST_F(Lanthorne, TheMachineFile) {
  view(1, -100, -100, 1300, 2800, -1);
  member(0, 0, 1000, 0, 40, "P75", "Bottom Plate", "vd_bplate");
  member(0, 2400, 1000, 2400, 40, "P75", "Top Plate", "vd_tplate");
  member(500, -10, 500, 2430, 90, "S75", "Common Stud", "vd_cstud");
  member(800, -10, 800, 2430, 90, "S75", "Jack Stud", "vd_jstud");
  line(250, -50, 250, 50, {{"vd_hmark", "1"}, {"vd_lt", "West"}, {"vd_nu", "1"}});
  set_sysvar_real("DIMTXT", 100);
  const std::string want =
      "WALL PLATES for Job7\r\n WALL W1\r\n"
      "  W1-1 BOTTOM Bottom PLATE\r\n   0250 4\r\n   0472 2\r\n   0772 2\r\n   0500 5\r\n   0800 5\r\n   1000 1\r\n"
      "  W1-1 TOP Top PLATE\r\n   0472 2\r\n   0772 2\r\n   0900 3\r\n   0500 5\r\n   0800 5\r\n   1000 1\r\n"
      "WALL STUDS for Job7\r\n WALL W1\r\n"
      "  W1-1  Common STUD\r\n   2415 2\r\n   0015 2\r\n   0300 3\r\n   2440 1\r\n"
      "  W1-2  Jack STUD\r\n   2415 2\r\n   0015 2\r\n   0300 3\r\n   2440 1\r\n";
  EXPECT_EQ(run(), want);
  // The stud's number above its far end (2430 + 50), the jack stud's below its first end.
  const std::vector<std::string> want_numbers = {"1@500,2480", "2@800,-60"};
  EXPECT_EQ(numbers(), want_numbers);
  EXPECT_NE(said().find("\nRunning CNC Takeoff on View 1..."), std::string::npos);
  EXPECT_NE(said().find("\nProcessing of CNC Complete...\n"), std::string::npos);
  // A second run replaces the number texts and writes the same file.
  EXPECT_EQ(run(), want);
  EXPECT_EQ(numbers(), want_numbers);
}

// View 1 holds one bottom plate of wall N1; view 2 wall W1 with a bottom plate along y = 0
// (reference y = 5) and studs 90 wide, each written or not by its length and crossing:
//   x = 200, 50 long: not written, takes no number;  x = 400, 50.1 long: written (0050);
//   x = 600, 600 long: no service hole;  x = 800, 600.4 long: service hole after its crossing;
//   x = 1000 from y = 1: the plate's reference meets its own exactly 4 from its start: no line;
//   x = 1200 from y = 0.4: 4.6 from its start, written 0005.
// All but the last two start at y = -10 and so cross the plate reference 15 up. The view's order
// (up-left first): x = 600, 200, 800, 400, 1000, 1200.
TEST_F(Lanthorne, MembersAndLinesAtTheirLimitsAndViewsInOrder) {
  view(1, -100, 4900, 1300, 5100, -1);
  trace(0, 5000, 1000, 5000, 40,
        {{"vd_mc", "P95"}, {"vd_me", "Plate"}, {"vd_bplate", "1"}, {"vd_lt", "North"}, {"vd_nu", "1"}});
  view(2, -100, -100, 1300, 700, -1);
  member(0, 0, 2000, 0, 40, "P75", "Plate", "vd_bplate");
  struct Stud {
    double x, y0, length;
  };
  for (const Stud& s : {Stud{600, -10, 600}, Stud{200, -10, 50}, Stud{800, -10, 600.4}, Stud{400, -10, 50.1},
                        Stud{1000, 1, 100}, Stud{1200, 0.4, 100}})
    member(s.x, s.y0, s.x, s.y0 + s.length, 90, "S75", "Stud", "vd_cstud");
  const std::string file = run();
  EXPECT_EQ(file.substr(0, file.find("  W1-1 BOTTOM")),
            "WALL PLATES for Job7\r\n WALL N1\r\n  N1-1 BOTTOM PLATE\r\n   1000 1\r\n WALL W1\r\n");
  EXPECT_EQ(file.substr(file.find("WALL STUDS")),
            "WALL STUDS for Job7\r\n WALL N1\r\n WALL W1\r\n"
            "  W1-1  STUD\r\n   0015 2\r\n   0600 1\r\n"
            "  W1-2  STUD\r\n   0015 2\r\n   0300 3\r\n   0600 1\r\n"
            "  W1-3  STUD\r\n   0015 2\r\n   0050 1\r\n"
            "  W1-4  STUD\r\n   0100 1\r\n"
            "  W1-5  STUD\r\n   0005 2\r\n   0100 1\r\n");
}

// A plate-coded brace along y = 500, 40 wide and 1000 long (corner 1 at (0, 520), reference line
// y = 505), with one stud 90 wide crossing it. The holes of each half run from the brace's end to
// the furthest second edge (corner 2 -> 4) of a member crossing that half, 3 beyond it.
TEST_F(Lanthorne, BraceHolesOnlyInTheHalvesMembersCross) {
  struct Case {
    double stud_x;
    const char* lines;
  };
  const Case cases[] = {
      // Stud at 60: second edge x = 105 in the first half, A = 108: holes at 88, 48 and 20 (the
      // last raised to 20), lead 0; its reference x = 32 gives 0032 2. Nothing crosses the second
      // half: no holes there and no tail; one length line.
      {60, "   0088 5\r\n   0048 5\r\n   0020 5\r\n   0032 2\r\n   1000 1\r\n"},
      // Stud at 940: nothing in the first half, lead 20 and no holes; second edge x = 985, A = 982
      // above 1000 - 40, tail 20: one hole at min(982 + 40, 1020); the crossing 912 shifted by the
      // lead; length lines at 20, 1020 and 1040.
      {940, "   1020 5\r\n   0932 2\r\n   0020 1\r\n   1020 1\r\n   1040 1\r\n"},
  };
  for (const Case& c : cases) {
    host::Host::reset();
    h().drawing().path = folder_ + "Job7.dwg";
    view(1, -100, -100, 1300, 1200, -1);
    member(0, 500, 1000, 500, 40, "P75", "Brace Plate", "vd_brace");
    member(c.stud_x, -10, c.stud_x, 1010, 90, "S75", "Stud", "vd_cstud");
    const std::string file = run();
    const std::size_t at = file.find("  W1-1 BRACE Brace PLATE\r\n");
    ASSERT_NE(at, std::string::npos) << file;
    EXPECT_EQ(file.substr(at + 26, file.find("WALL STUDS") - at - 26), c.lines) << c.stud_x;
  }
}

TEST_F(Lanthorne, ABraceDrawnDownwardIsTurnedInTheDrawing) {
  view(1, -100, -100, 1300, 1200, -1);
  sds_name brace;
  member(0, 1000, 0, 0, 40, "P75", "Brace", "vd_brace", brace);
  run();
  sds_point c1, c2, c3, c4;
  ASSERT_EQ(get_entity_corners(brace, c1, c2, c3, c4), RTNORM);
  EXPECT_LE(c1[1], c3[1]);
  EXPECT_GE(c1[1], c2[1]);
}

TEST_F(Lanthorne, AValueThatDoesNotFitFourDigitsWritesNoFile) {
  std::ofstream(cnc("Job7-W.out"), std::ios::binary) << "previous run\r\n";
  view(1, -100, -100, 13000, 200, -1);
  member(0, 0, 12345, 0, 40, "P75", "Plate", "vd_bplate");
  EXPECT_EQ(run(), "previous run\r\n");
  EXPECT_NE(said().find("Frame W1, member 1: 12345 does not fit a four-digit field"), std::string::npos) << said();
  EXPECT_NE(said().find("\nProcessing of CNC NOT Complete...\n"), std::string::npos);
}

TEST_F(Lanthorne, TheDispatcherRunsItForItsKeyword) {
  reset_writer_registry();
  EXPECT_EQ(writer_for("LANTHORNE 2"), "cnc_lanthorne");
  run_writer("cnc_lanthorne", "LANTHORNE");
  EXPECT_TRUE(stand_in_runs().empty());
  // The drawing holds no frame: the writer ran and wrote no file of section titles only.
  EXPECT_FALSE(std::filesystem::exists(cnc("Job7-W.out")));
  EXPECT_NE(said().find("No panel sheet holds a plate, noggin, brace or stud to write"), std::string::npos) << said();
}

}  // namespace
