// The Lonta fixed-column machine file on frames drawn by hand: golden records whose positions
// are worked out in the comments, 58 columns counted by awk, the gaps of a top plate, the frame
// values and the fields that would shift or collide.
#include <filesystem>

#include "OutputTestSupport.h"
#include "framing/output/zf_lonta.h"
#include "testing/RunCommand.h"

namespace {

class Lonta : public OutputSession {
 protected:
  static void member(const char* kind, const char* section, double x0, double y0, double x1, double y1, double width) {
    trace(x0, y0, x1, y1, width, {{"detail material", material(kind, "41", "20", section, "C8910")}});
  }
  // The frame's records: C.6 the name, C.8 the class letter, C.11 the service heights; L.1 the
  // wall word; B.22 the hole flags.
  static void frame_text(double x, const std::string& name, const std::string& letter, const std::string& l1,
                         const std::string& heights = "0") {
    std::string c = "0 2400 0 x x W " + name + " x " + letter + " x x \"" + heights + "\"";
    for (int i = 12; i <= 24; ++i) c += " x";
    std::string b;
    for (int i = 0; i < 22; ++i) b += "x ";
    text(x, 1500,
         {{"detail cdata", c + " EOL"},
          {"detail ldata", "x " + l1 + " EOL"},
          {"detail bdata", b + "100000 EOL"},
          {"detail tdata", "LONTA x EOL"}});
  }
  std::string run() {
    zf_lonta writer;
    writer.write_output();
    return bytes(cnc("Job7-W.mas"));
  }
  // The positions of the records of one operation code, as written.
  std::vector<std::string> positions(const std::string& code) {
    std::vector<std::string> out;
    std::istringstream in(bytes(cnc("Job7-W.mas")));
    for (std::string l; std::getline(in, l);)
      if (l.compare(0, 5, code + " ") == 0) out.push_back(l.substr(5, 7));
    return out;
  }
};

// Job 4711, frame 7 of an external wall (class C, hole flag 1): a bottom plate 3000 long, 41
// deep along y = 0..41; studs 10 wide at x = 10, 1500 and 2995 from y = -5 to 1000; hold-down
// marks 4 and 6 above the plate's upper edge at x = 1000 and 2000; service heights 600, 1200,
// 0 and 1800.
TEST_F(Lonta, AFrameGivesFixedColumnRecords) {
  set_layer_zero_text("vd_job", " 4711 ");
  view(1, -100, -100, 3100, 2600, 40);
  member("B_PLATE", "P10", 0, 20.5, 3000, 20.5, 41);
  for (double x : {10.0, 1500.0, 2995.0}) member("STUD", "S10", x, -5, x, 1000, 10);
  hole_mark(1000, 45, "detail hhole");
  hole_mark(2000, 47, "detail hhole");
  frame_text(100, "7", "C", "LB", "600 1200 0 1800");
  // Bottom plate (first side y = 41): the hold-down mark 4 above it reaches it with its 10 long
  // upright (0121 at 1000; the one 6 above does not); the studs cross its line 29 inside
  // (y = 12) at 10, 1500 and 2995 (0014) and its first side there, held 16 from the ends: 16,
  // 1500, 2984 (0013). Each list numbers its records from 01.
  // Studs (numbered on from the plate, from their foot at y = -5): the plate's line 29 inside at
  // 17 (0003); the height 600 above the plate's first side (y = 641) crosses their first side
  // (x - 5) 646 up, and 1200 lies above them; 1800 comes after the 0 that ends the list (0007).
  const std::string tail = " 9999 1023 LONT 4711 EXT   007 01 0001";
  std::string want = "0004\r\n0001 03000.0 00007" + tail + "00\r\n";
  const char* plate_ops[][2] = {{"0121", "01000.0"}, {"0014", "00010.0"}, {"0014", "01500.0"}, {"0014", "02995.0"},
                                {"0013", "00016.0"}, {"0013", "01500.0"}, {"0013", "02984.0"}};
  const int index[] = {1, 1, 2, 3, 1, 2, 3};
  for (int i = 0; i < 7; ++i)
    want += std::string(plate_ops[i][0]) + " " + plate_ops[i][1] + "      " + tail + "0" + std::to_string(index[i]) +
            "\r\n";
  for (int n = 2; n <= 4; ++n) {
    const std::string id = " 9999 0804 LONT 4711 EXT   007 0" + std::to_string(n) + " 000" + std::to_string(n);
    want += "0001 01005.0 00002" + id + "00\r\n0003 00017.0      " + id + "01\r\n0007 00646.0      " + id + "01\r\n";
  }
  EXPECT_EQ(run(), want);
  // awk counts the columns of every record (the count line has 4).
  EXPECT_EQ(testing_support::CommandOutput("tr -d '\\r' < '" + cnc("Job7-W.mas") +
                                           "' | awk '{print length}' | sort | uniq -c | tr -s ' '"),
            " 1 4\n 17 58\n");
  std::vector<std::string> m = marks();
  std::sort(m.begin(), m.end());
  EXPECT_EQ(m, (std::vector<std::string>{"1", "2", "3", "4"}));
  EXPECT_NE(said().find("\nProcessing of CNC Complete...\n"), std::string::npos);
}

TEST_F(Lonta, ATopPlateGetsTheMiddleOfEveryGapOfMoreThan300) {
  struct row {
    std::vector<double> studs;
    std::vector<std::string> want;
  };
  const row rows[] = {{{600, 1200}, {"00300.0", "00900.0", "02100.0"}}, {{250, 2800}, {"01525.0"}}};
  for (const row& r : rows) {
    host::Host::reset();
    h().drawing().path = folder_ + "Job7.dwg";
    view(1, -100, -100, 3100, 2600, 40);
    member("B_PLATE", "P10", 0, 20.5, 3000, 20.5, 41);
    member("T_PLATE", "P10", 0, 2379.5, 3000, 2379.5, 41);
    for (double x : r.studs) member("STUD", "S10", x, 2000, x, 2405, 10);
    frame_text(100, "7", "C", "LB");
    run();
    EXPECT_EQ(positions("0013"), r.want) << r.studs.front();
  }
}

TEST_F(Lonta, FrameValuesCodesAndTheJobCode) {
  struct row {
    const char *l1, *letter;
    const char* wall;
    int type;
  };
  // The writer held type 2 from a frame before: each frame's kind is its own, by the one rule
  // every writer asks (an unknown letter is a common wall, an internal wall 3 more).
  const row rows[] = {
      {"L", "C", "EXT", 0}, {"S", "S", "EXT", 1}, {"L", "T", "EXT", 2}, {"N", "X", "INT", 3}, {"N", "T", "INT", 5}};
  for (const row& r : rows) {
    host::Host::reset();
    view(1, -100, -100, 1100, 2600, 40);
    frame_text(100, "3", r.letter, r.l1);
    zf_lonta writer;
    bool has_height = false;
    ASSERT_EQ(writer.read_view(1, has_height), RTNORM);
    ASSERT_EQ(writer.select_view_members("trace,line,text", "detail *"), RTNORM);
    writer.frame_type = 2;
    ASSERT_TRUE(writer.read_frame_values());
    EXPECT_EQ(writer.wall_type, r.wall) << r.l1;
    EXPECT_EQ(writer.frame_type, r.type) << r.letter;
    EXPECT_EQ(writer.frame_number, "3");
    EXPECT_EQ(writer.frame_name, "W3");
  }
  const char* jobs[][2] = {{"4711", "4711"}, {"12", "NA12"}, {"", "00NA"}, {" 123456 ", "3456"}};
  for (const auto& j : jobs) EXPECT_EQ(zf_lonta::job_code(j[0]), j[1]) << j[0];
  EXPECT_EQ(zf_lonta::machine_code("S80"), "0853");
  EXPECT_EQ(zf_lonta::machine_code("s80"), "s80");
}

TEST_F(Lonta, FieldsThatWouldShiftOrCollideRefuseTheRun) {
  struct row {
    const char *name, *section;
    const char* said;
  };
  const row rows[] = {
      {"1234", "P10", "1234 does not fit a 3-character field"},
      {"7", "P7510", "the section P7510 has no four-character machine code"},
  };
  for (const row& r : rows) {
    host::Host::reset();
    h().drawing().path = folder_ + "Job7.dwg";
    view(1, -100, -100, 1100, 2600, 40);
    member("B_PLATE", r.section, 0, 20.5, 1000, 20.5, 41);
    frame_text(100, r.name, "C", "LB");
    EXPECT_EQ(run(), "<missing>") << r.name;
    EXPECT_NE(said().find(r.said), std::string::npos) << said();
    // The frame is named by its letter and number, as every writer names it.
    EXPECT_NE(said().find("Frame W" + std::string(r.name) + ", member "), std::string::npos) << said();
    EXPECT_NE(said().find("\nProcessing of CNC NOT Complete...\n"), std::string::npos);
  }
  // Member 100 would share columns 50-51 with member 0.
  zf_lonta writer;
  writer.frame_number = "7";
  writer.job = "4711";
  writer.section = "P10";
  writer.member_number = 100;
  std::vector<double> at = {150};
  writer.write_operation_records(at, "0014");
  EXPECT_TRUE(writer.refused());
  EXPECT_NE(writer.refusal.find("100 does not fit a 2-character field"), std::string::npos) << writer.refusal;
}

TEST_F(Lonta, AFrameWithoutRecordsIsSkippedWithAMessage) {
  set_layer_zero_text("vd_job", "12");
  view(1, -100, -100, 1100, 2600, 40);
  member("B_PLATE", "P10", 0, 20.5, 1000, 20.5, 41);
  frame_text(100, "5", "C", "LB");
  view(2, 1900, -100, 3100, 2600, 40);
  member("B_PLATE", "P10", 2000, 20.5, 3000, 20.5, 41);
  EXPECT_EQ(run(), "0001\r\n0001 01000.0 00000 9999 1023 LONT NA12 EXT   005 01 000100\r\n");
  EXPECT_NE(said().find("\nView 2 holds no frame records; its frame is not written...\n"), std::string::npos);
}

}  // namespace
