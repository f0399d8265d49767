// The .cnc and -W.job machine files on a frame drawn by hand: golden bytes whose positions are
// worked out below from the fixture's geometry, the stud position limits, and four-digit
// fields that refuse a value instead of cutting it.
#include <filesystem>
#include <fstream>

#include "OutputTestSupport.h"
#include "framing/output/cnc_gorsen.h"
#include "framing/output/cnc_kmsh.h"
#include "framing/output/wall_cnc.h"
#include "framing/output/writer_registry.h"

namespace {

class MachineFile : public OutputSession {
 protected:
  // Frame W12 in view 1: plates 41 deep along y = 0..41 and 2359..2400 (the bottom plate's inset
  // 20), a STUD at x = 500 and a JSTUD at x = 700, both 89 wide from y = -5 to 2405, a noggin, a
  // horizontal service line at y = 1200, a vertical one crossing the top plate at x = 300, and a
  // bolt-hole mark on the bottom plate's upper edge at x = 250.
  void frame(const char* noggin_tool, double noggin_x0, double noggin_x1, const std::string& system) {
    view(1, -100, -100, 1100, 2600, 40);
    trace(0, 20.5, 1000, 20.5, 41, {{"detail material", material("B_PLATE", "41", "20", "P7510", "C8910")}});
    trace(0, 2379.5, 1000, 2379.5, 41, {{"detail material", material("T_PLATE", "41", "0", "P7510", "C8910")}});
    trace(500, -5, 500, 2405, 89, {{"detail material", material("STUD", "89", "0", "S7510", "C8912")}}, bare_stud);
    trace(700, -5, 700, 2405, 89, {{"detail material", material("JSTUD", "89", "0", "S7510", "C8912")}});
    trace(noggin_x0, 1000, noggin_x1, 1000, 41,
          {{"detail material", material("N_NOGGIN", "41", "0", noggin_tool, "C8910")}});
    line(0, 1200, 1000, 1200, {{"detail service", "1"}});
    line(300, 2300, 300, 2450, {{"detail service", "1"}});
    hole_mark(250, 41, "detail hhole");
    panel_text(100, 1500, "12", "1000 0", "100000", system);
  }
  sds_name bare_stud = {0, 0};
};

// Plate lines shared by both files. Reference lines: the plates' 20 in from corner 1 (y = 21 and
// 2380), the studs' 17.5 (x = 473 and 673): joints 473 and 673 along each plate. The stud
// centre lines meet the plates' first edges at 500 and 700 (code 5); the hole mark stands 250
// along the bottom plate. The jamb stud meets the top plate's second edge 700 from its corner 2,
// moved 200 toward the jamb's corner 4: 0900. The vertical service line crosses the top plate's
// first edge at 300, written with the top plate and without padding.
const char* const kPlates =
    "  W12-1 BPlate\r\n   0473 2\r\n   0673 2\r\n   0500 5\r\n   0700 5\r\n   0250 4\r\n   1000 1\r\n"
    "  W12-2 TPlate\r\n   0473 2\r\n   0673 2\r\n   0500 5\r\n   0700 5\r\n   0900 3\r\n   300 3\r\n   1000 1\r\n";
// A stud 2410 long from y = -5: the plates' reference lines cross its own at 2385 and 26 (the top
// plate comes first in the selection's order); the service height 1000 above the bottom plate's
// first edge, y = 1041, lies 1046 up its first edge; the service line at y = 1200, 1205.
const char* const kStudLines = "   2385 2\r\n   0026 2\r\n   1046 3\r\n   1205 3\r\n";

TEST_F(MachineFile, TheCncFile) {
  frame("P7510", 544.5, 655.5, "LRVANE");
  wall_cnc::run_pcnc();
  // The noggin, 111 long between the studs, crosses nothing; it gets a second length line of 121.
  const std::string want = std::string("Plates for Job7\r\n WALL W12\r\n") + kPlates +
                           "  W12-3 Noggin\r\n   0111 1\r\n   0121 1\r\n"
                           "Studs for Job7\r\n WALL W12\r\n  W12-4 Stud\r\n" +
                           kStudLines + "   2410 1\r\n  W12-5 Stud\r\n" + kStudLines + "   2410 1\r\n";
  EXPECT_EQ(bytes(cnc("Job7.cnc")), want);
  std::vector<std::string> m = marks();
  std::sort(m.begin(), m.end());
  EXPECT_EQ(m, (std::vector<std::string>{"Bp1", "Ng3", "St4", "St5", "Tp2"}));
  EXPECT_NE(said().find("\nCNC in Progress...\n"), std::string::npos);
  EXPECT_NE(said().find("\nCNC...Now Complete...\n"), std::string::npos);
}

TEST_F(MachineFile, TheJobFile) {
  // A standard noggin ("N" profile) from x = 400 to 800 is no plate member; it crosses the jamb
  // stud's first edge (x = 655.5) 1005 up: a code 3 and a code 2 line, unpadded. The file has no
  // row for a bare STUD: the run is refused naming it, and writes the file once it is gone.
  frame("N7510", 400, 800, "GORSEN");
  wall_cnc::run_pcnc();
  EXPECT_EQ(bytes(cnc("JOB7-W.job")), "<missing>");
  EXPECT_NE(said().find("Frame W12: 1 of its 5 members have no row in this machine's file, the first STUD of material "
                        "\"C8912\" with production code \"S7510\"; "),
            std::string::npos)
      << said();
  // Without it the plates lose its joint (473) and centre line (500).
  sds_entdel(bare_stud);
  wall_cnc::run_pcnc();
  const std::string want = std::string("Plates for JOB7\r\n WALL W12 QTY=1\r\n") +
                           "  W12-1 BPlate\r\n   0673 2\r\n   0700 5\r\n   0250 4\r\n   1000 1\r\n"
                           "  W12-2 TPlate\r\n   0673 2\r\n   0700 5\r\n   0900 3\r\n   300 3\r\n   1000 1\r\n" +
                           "Studs for JOB7\r\n WALL W12 QTY=1\r\n  W12-3 Stud\r\n" + kStudLines +
                           "   1005 3\r\n   1005 2\r\n   2410 1\r\n";
  EXPECT_EQ(bytes(cnc("JOB7-W.job")), want);
  EXPECT_NE(said().find("\nCNC in Progress...Version...\n"), std::string::npos);
}

TEST_F(MachineFile, StudPositionsStayEighteenFromThePlateEnds) {
  view(1, -100, -100, 1100, 2600, 40);
  trace(0, 20.5, 1000, 20.5, 41, {{"detail material", material("B_PLATE", "41", "20", "P7510", "C8910")}});
  trace(10, -5, 10, 300, 20, {{"detail material", material("STUD", "20", "0", "S7510", "C8912")}});
  trace(995, -5, 995, 300, 10, {{"detail material", material("STUD", "10", "0", "S7510", "C8912")}});
  panel_text(100, 1500, "1", "0", "000000", "LRVANE");
  cnc_kmsh writer;
  writer.write_output();
  const std::string file = bytes(cnc("Job7.cnc"));
  // Centre lines at 10 and 995 along the plate's first edge; the first stud's reference line, 17.5
  // in from its corner 1 at x = 0, also gives a joint.
  EXPECT_NE(file.find("  W1-1 BPlate\r\n   0018 2\r\n   0018 5\r\n   0982 5\r\n   1000 1\r\n"), std::string::npos)
      << file;
}

TEST_F(MachineFile, AFieldThatDoesNotFitFourDigitsWritesNoFile) {
  struct Case {
    double length;
    const char* value;
  };
  for (const Case& c : {Case{12345, "12345"}, Case{9999.6, "10000"}}) {
    host::Host::reset();
    h().drawing().path = folder_ + "Job7.dwg";
    std::ofstream(cnc("Job7.cnc"), std::ios::binary) << "previous run\r\n";
    view(1, -100, -100, 13000, 2600, 40);
    trace(0, 20.5, c.length, 20.5, 41, {{"detail material", material("B_PLATE", "41", "20", "P7510", "C8910")}});
    panel_text(100, 1500, "12", "0", "000000", "LRVANE");
    cnc_kmsh writer;
    writer.write_output();
    EXPECT_EQ(bytes(cnc("Job7.cnc")), "previous run\r\n") << c.value;
    EXPECT_NE(said().find("Frame W12, member Bp1: " + std::string(c.value) + " does not fit a four-digit field"),
              std::string::npos)
        << said();
    EXPECT_NE(said().find("\nCNC NOT Complete...\n"), std::string::npos);
    EXPECT_EQ(said().find("Now Complete"), std::string::npos);
  }
}

// A doorway the system notches (BUILD_SETTINGS field 18, the frame's bdata field 18, "1"): a door
// between jambs 41 wide at x = 600..641 and 1359..1400 under a head, the bottom plate 0..2000
// (40 deep, no inset set) notched 24 inside each side, 665 and 1335 along it. The coded-line files
// write the notches with the plate's notch code; the .cnc family's codes have none, so its run is
// refused naming the plate and no file is written. With the notches off every file is written,
// none with a notch there, and the .cnc file joins each stud on the plates' centre lines (20 and
// 2380 up: with no inset, a plate's edge would lie along the studs' ends).
TEST_F(MachineFile, ADoorwayIsNotchedByTheCodedFilesAndRefusedByTheCncFamily) {
  const struct {
    const char *system, *file, *notched;  // none: refused
  } writers[] = {
      {"BRACKMOORE", "Job7-W.mas", "0005 00665.0\r\n0005 01335.0\r\n"},
      {"OSTERMAY", "Job7.mas", "0005 00665.0\r\n0005 01335.0\r\n"},
      {"FINTROW", "Job7-W.mas", "0005 00665.0\r\n0005 01335.0\r\n"},
      {"LRVANE", "Job7.cnc", nullptr},
      {"TAVISH", "Job7.out", nullptr},
      {"GORS", "JOB7-W.job", nullptr},
  };
  for (const auto& w : writers) {
    for (const char* notches : {"1", "0"}) {
      SCOPED_TRACE(std::string(w.system) + " " + notches);
      h().new_drawing().path = folder_ + "Job7.dwg";
      std::filesystem::remove(cnc(w.file));
      view(1, -100, -100, 2100, 2600, 40);
      trace(0, 20, 2000, 20, 40, {{"detail material", material("B_PLATE", "40", "0", "P7510", "C8910")}});
      trace(0, 2380, 2000, 2380, 40, {{"detail material", material("T_PLATE", "40", "0", "P7510", "C8910")}});
      for (double x : {20.5, 1979.5})
        trace(x, 0, x, 2400, 41, {{"detail material", material("ESTUD", "41", "0", "S7510", "C8912")}});
      for (double x : {620.5, 1379.5})
        trace(x, 0, x, 2400, 41, {{"detail material", material("JSTUD", "41", "0", "S7510", "C8912")}});
      trace(641, 2100, 1359, 2100, 41, {{"detail material", material("HEAD", "41", "0", "P7510", "C8910")}});
      std::string c = "0 2400 0 x x W 12 x C x x \"0\"", b;
      for (int i = 12; i <= 24; ++i) c += " x";
      for (int i = 0; i < 22; ++i) b += i == 18 ? std::string(notches) + " " : "x ";
      text(100, 1500,
           {{"detail label", "1"},
            {"detail cdata", c + " EOL"},
            {"detail ldata", "x Y EOL"},
            {"detail bdata", b + "000000 EOL"},
            {"detail tdata", std::string(w.system) + " x EOL"}});
      const std::size_t before = said().size();
      wall_cnc::run_pcnc();
      const std::string run = said().substr(before), file = bytes(cnc(w.file));
      if (*notches == '1' && !w.notched) {
        EXPECT_NE(run.find("Frame W12, member W12-1 (bottom plate, P7510): its 2 doorway notches (the first at "
                           "665.0) have no operation code in this machine's file; to write the frames without them, "
                           "put 0 in field 18 of the system's BUILD_SETTINGS line"),
                  std::string::npos)
            << run;
        EXPECT_EQ(file, "<missing>");
        continue;
      }
      ASSERT_NE(file, "<missing>") << run;
      const bool asked = *notches == '1';
      if (asked) {
        EXPECT_NE(file.find(w.notched), std::string::npos) << file;
      } else {
        EXPECT_EQ(file.find(w.notched ? "0005 00665.0" : "   0665 "), std::string::npos) << file;
      }
      if (std::string(w.system) == "LRVANE" && !asked) {
        EXPECT_NE(file.find("  W12-4 Stud\r\n   2380 2\r\n   0020 2\r\n"), std::string::npos) << file;
      }
    }
  }
}

}  // namespace
