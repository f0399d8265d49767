// The Wendo machine file on frames drawn by hand: golden lines worked out in the comments, the
// standard-stud choice, the frame header and trailer, the file name, and the converter start
// through a launcher the tests replace.
#include <cerrno>

#include "OutputTestSupport.h"
#include "common/files/module_files.h"
#include "common/tests/recording_launcher.h"
#include "framing/output/zf_wendo.h"
#include "system/Process.h"

namespace {

class Wendo : public recording_launcher_session<OutputSession> {
 protected:
  // "detail material" with field 10 "x" and field 11 a group whose word 4 is "Y".
  static std::string wmat(const std::string& kind, const std::string& inset, const std::string& tool) {
    return kind + " 1 41 0 " + inset + " " + tool + " 0 C7510 x x x \"a b c d Y\" x x EOL";
  }
  // The frame records of frame `name` (cdata field 6), bdata fields 15 and 16 as given.
  static void frame_text(double x, double y, const std::string& name, const std::string& f15, const std::string& f16) {
    std::string c = "0 2400 0 x x W " + name + " x C x x \"0\"";
    for (int i = 12; i <= 24; ++i) c += " x";
    std::string b;
    for (int i = 0; i < 15; ++i) b += "x ";
    b += f15 + " " + f16 + " x x x x x 000000 EOL";
    text(x, y,
         {{"detail label", "1"},
          {"detail cdata", c + " EOL"},
          {"detail ldata", "x Y L3 EOL"},
          {"detail bdata", b},
          {"detail tdata", "WENDO x EOL"}});
  }
  // A frame at x0: the bottom plate drawn toward -x (first side y = 0, inset 22.5), the top plate
  // drawn toward -x as the panel sheet draws it, above the line its studs end at (y = 2396..2437,
  // first side y = 2396), which the writer lays where the frame has it, over y = 2355..2396, and
  // a common stud 89 wide from y = -2 to 2398 at x0 + 500 (2400 long).
  static void frame(double x0, const std::string& name) {
    trace(x0 + 1000, 20.5, x0, 20.5, 41, {{"detail material", wmat("B_PLATE", "22.5", "CNCP")}});
    trace(x0 + 1000, 2416.5, x0, 2416.5, 41, {{"detail material", wmat("T_PLATE", "0", "CNCP")}});
    trace(x0 + 500, -2, x0 + 500, 2398, 89, {{"detail material", wmat("CSTUD", "0", "CNCS")}});
    frame_text(x0 + 100, 1500, name, "2.4", "3");
  }
  std::vector<std::string> file_lines(const std::string& name) { return crlf_lines(bytes(cnc(name))); }
};

TEST_F(Wendo, TwoFramesWithStandardAndCommonStuds) {
  view(1, -100, -100, 1100, 2600, 40);
  frame(0, "W1");
  // A second common stud, 2302 long: not the drawing's most frequent key, so written as STUD.
  trace(700, -2, 700, 2300, 89, {{"detail material", wmat("CSTUD", "0", "CNCS")}});
  view(2, 1900, -100, 3100, 2600, 40);
  frame(2000, "W2");
  zf_wendo writer;
  writer.write_output();
  // Studs are turned to start at their top (S = (500, 2398)). The plates' first sides moved 22.5
  // across them (y = 22.5 and 2377.5) cross the centre line 2375.5 and 20.5 from S; both plates'
  // centre lines cut the stud's first side, so the dimples are N-. 20.5 = 22.5 - 2 and
  // 2375.5 = 2400 - 22.5 - 2, the key "CSTUD ... 2400.0" is the most frequent (twice), no K brace
  // was written and the stud is 2400 long, and the fence at its top finds only itself: a
  // standard stud, number 1, tagged "0". The 2302 stud gets N-2277.5 (2300 - 22.5) and number 1.
  // Plates, turned toward +x and read after: the line 22.5 inside the first side meets the studs
  // at x = 500 and 700; their sides run through the plate's first side, so O-.
  const std::vector<std::string> want = {
      "Filename: " + cnc("Job7-W.out"),
      "[START]",
      "+++LW1",
      "$LSTD_C7510_Y_1,N-20.5,N-2375.5,L-2400.0,",
      "$STUD_C7510_Y_1,N-2277.5,L-2302.0,",
      "$LBPL_C7510_Y_1,O-500.0,O-700.0,L-1000.0,",
      "$LTPL_C7510_Y_1,O-500.0,L-1000.0,",
      "---LW1",
      "+++LW2",
      "$LSTD_C7510_Y_1,N-20.5,N-2375.5,L-2400.0,",
      "$LBPL_C7510_Y_1,O-500.0,L-1000.0,",
      "$LTPL_C7510_Y_1,O-500.0,L-1000.0,",
      "---LW2",
      "[END]",
      "7.200",  // 2.4 x 3
  };
  EXPECT_EQ(file_lines("Job7-W.out"), want);
  std::string joined_lines;
  for (const std::string& l : want) joined_lines += l + "\r\n";
  EXPECT_EQ(bytes(cnc("Job7-W.out")), joined_lines);
  EXPECT_EQ(marks(), std::vector<std::string>{"1"});  // the common stud only
  // The converter is started once, on the machine file as its single argument.
  ASSERT_EQ(launcher_.started.size(), 1u);
  EXPECT_EQ(launcher_.started[0].Arguments, std::vector<std::string>{module_file_path(cnc("Job7-W.out"))});
  EXPECT_NE(launcher_.started[0].Program.find("exe/Wendo_Utility.exe"), std::string::npos);
  EXPECT_FALSE(launcher_.started[0].Wait);
  EXPECT_NE(said().find("\nKTL CNC Version 11.576...\n"), std::string::npos);
  EXPECT_NE(said().find("\nCNC in Now Complete...\n"), std::string::npos);
  // The plates were turned before their corners were read: a second run measures from the same
  // ends and writes the same file, with one mark per member.
  zf_wendo again;
  again.write_output();
  EXPECT_EQ(bytes(cnc("Job7-W.out")), joined_lines);
  EXPECT_EQ(marks().size(), 1u);
}

TEST_F(Wendo, AServiceLineAcrossAStudIsOneHoleAtTheCrossing) {
  view(1, -100, -100, 1100, 2600, 40);
  frame(0, "W1");
  // The line from (400, 1000) to (600, 1200) crosses the stud's first side x = 455.5 at
  // y = 1055.5, 2398 - 1055.5 = 1342.5 from its top; its first end point lies elsewhere. The hole
  // makes the stud a plain STUD.
  line(400, 1000, 600, 1200, {{"detail service", "1"}});
  zf_wendo writer;
  writer.write_output();
  EXPECT_EQ(file_lines("Job7-W.out").at(3), "$STUD_C7510_Y_1,N-20.5,N-2375.5,SH-1342.5,L-2400.0,");
}

TEST_F(Wendo, ALongerCommonKeyDoesNotMakeAStudStandard) {
  // Two 12400 studs make "... 12400.0" the drawing's common key; a 2400 stud of the same record
  // holds "2400.0" inside that key but is not that stud.
  trace(5000, 0, 5000, 12400, 89, {{"detail material", wmat("CSTUD", "0", "CNCS")}});
  trace(5200, 0, 5200, 12400, 89, {{"detail material", wmat("CSTUD", "0", "CNCS")}});
  view(1, -100, -100, 1100, 2600, 40);
  frame(0, "W1");
  zf_wendo writer;
  writer.write_output();
  EXPECT_EQ(file_lines("Job7-W.out").at(3), "$STUD_C7510_Y_1,N-20.5,N-2375.5,L-2400.0,");
}

TEST_F(Wendo, AFrameWithoutItsRecordsIsSkippedWithAMessage) {
  view(1, -100, -100, 1100, 2600, 40);
  trace(1000, 20.5, 0, 20.5, 41, {{"detail material", wmat("B_PLATE", "22.5", "CNCP")}});
  view(2, 1900, -100, 3100, 2600, 40);
  frame(2000, "W2");
  zf_wendo writer;
  writer.write_output();
  const std::vector<std::string> got = file_lines("Job7-W.out");
  ASSERT_GE(got.size(), 4u);
  EXPECT_EQ(got[2], "+++LW2");
  EXPECT_EQ(std::count(got.begin(), got.end(), std::string("---LW2")), 1);
  EXPECT_NE(said().find("\nView 1 holds no frame records; its frame is not written...\n"), std::string::npos);
}

TEST_F(Wendo, AConverterThatCannotStartLeavesTheFileAndSaysSo) {
  RecordingLauncher failing(ENOENT);
  sys::SetLauncher(&failing);
  // A quote in the drawing's name reaches the converter inside its one argument, unchanged.
  h().drawing().path = folder_ + "a\"b.dwg";
  view(1, -100, -100, 1100, 2600, 40);
  frame(0, "W1");
  zf_wendo writer;
  writer.write_output();
  const std::string path = cnc("a\"b-W.out");
  EXPECT_NE(bytes(path), "<missing>");
  ASSERT_EQ(failing.started.size(), 1u);
  EXPECT_EQ(failing.started[0].Arguments, std::vector<std::string>{module_file_path(path)});
  EXPECT_NE(said().find("could not be started"), std::string::npos) << said();
  EXPECT_NE(said().find("\nCNC NOT Complete...\n"), std::string::npos);
}

TEST_F(Wendo, FileStemAndMostFrequentKey) {
  EXPECT_EQ(zf_wendo::last_12_stem("wall.dwg"), "wall");
  EXPECT_EQ(zf_wendo::last_12_stem("longframinghouse.dwg"), "inghouse");
  struct row {
    std::vector<std::string> keys;
    std::vector<int> counts;
    std::string want;
  };
  const row rows[] = {
      {{"A", "B"}, {2, 1}, "A"},  // A, A, B
      {{"A", "B"}, {2, 2}, "A"},  // A, B, B, A: the first of equal counts
      {{}, {}, "kept"},           // nothing to pick: the text stays
  };
  for (const row& r : rows) {
    std::string out = "kept";
    zf_wendo::pick_most_frequent(r.keys, r.counts, out);
    EXPECT_EQ(out, r.want);
  }
}

}  // namespace
