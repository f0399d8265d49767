// The BRX machine take-off on frames drawn by hand from marker records: golden 58-column lines
// with the positions worked out below, the member and field limits, a brace's start zone, and
// fields that refuse a value instead of keeping its last characters.
#include <fstream>

#include "common/data_records.h"
#include "common/tests/HelperTestSupport.h"
#include "framing/output/writer_registry.h"
#include "framing/reports/tests/MaterialReportSupport.h"
#include "framing/reports/zf_brx.h"

namespace {

class BrxTakeoff : public ReportSession {
 protected:
  void SetUp() override {
    ReportSession::SetUp();
    h().drawing().path = folder_ + "Job7.dwg";
    set_layer_zero_text("vd_client", "AB");
    set_layer_zero_text("vd_job", "J1");
  }
  static void view(int n, double x0, double y0, double x1, double y1) {
    const std::string name = std::to_string(n);
    sds_point centre = {(x0 + x1) / 2, (y0 + y1) / 2, 0};
    sds_resbuf* list = sds_buildlist(RTDXF0, "VIEW", 2, name.c_str(), 70, 0, 10, centre, 40, y1 - y0, 41, x1 - x0, 0);
    EXPECT_EQ(sds_entmake(list), RTNORM);
    sds_relrb(list);
  }
  static void member(double x0, double y0, double x1, double y1, double width, const char* code, const char* kind,
                     sds_name out = nullptr) {
    sds_name e;
    trace(x0, y0, x1, y1, width, {{"vd_mc", code}}, e);
    if (*kind) set_xdata_text(e, kind, "1");
    if (out) out[0] = e[0], out[1] = e[1];
  }
  // The panel record: vd_lt, vd_nu and the frame's outline 1000 wide and 2700 high.
  static void panel(const sds_name ent, const char* number) {
    set_xdata_text(ent, "vd_lt", "Loadbearing");
    set_xdata_text(ent, "vd_nu", number);
    const sds_point pts[] = {{0, 0, 0}, {1000, 0, 0}, {0, 2700, 0}, {1000, 2700, 0}};
    const char* apps[] = {"vd_pt1", "vd_pt2", "vd_pt3", "vd_pt4"};
    for (int i = 0; i < 4; ++i) set_xdata_point(ent, apps[i], pts[i]);
  }
  std::string run() {
    zf_brx writer;
    writer.write_output("BRX");
    return bytes(cnc("Job7-W.mas"));
  }
  static std::vector<std::string> lines_of(const std::string& file) {
    std::vector<std::string> out;
    for (std::size_t at = 0, end; (end = file.find("\r\n", at)) != std::string::npos; at = end + 2)
      out.push_back(file.substr(at, end - at));
    return out;
  }
};

// Panel 7 of wall "Loadbearing" (EXT), client AB, job J1. A bottom plate coded 1028, 40 wide along
// y = 0 (first edge y = 20, inset line 24 in at y = -4) carrying the panel record; a stud coded
// 853, 90 wide from y = -20 to 2720 at x = 500; a hole mark line across the plate at x = 250.
//   Plate (member 1): hole mark 250 on the first edge (0121); the stud's centre line on the inset
//   line 500 from its start (0014); the stud centre 500 on the first edge (0013).
//   Stud (member 2, code 0853): the plate's inset line 16 up its centre line (0003); the service
//   holes "600 -600": 600 above the frame's bottom edge and 600 below its top edge (y = 600 and
//   2100), 620 and 2120 up its first edge (0007).
TEST_F(BrxTakeoff, TheTakeOffFile) {
  view(1, -100, -100, 1300, 2900);
  sds_name plate;
  member(0, 0, 1000, 0, 40, "1028", "vd_bplate", plate);
  panel(plate, "7");
  member(500, -20, 500, 2720, 90, "853", "");
  line(250, -50, 250, 50, {{"vd_hmark", "1"}});
  const std::string file = run();
  const std::string plate_tail = " 9999 1028 AB     J1 EXT   007 01 0001",
                    stud_tail = " 9999 0853 AB     J1 EXT   007 02 0002";
  EXPECT_EQ(file,
            "0002\r\n"
            "0001 01000.0 00003" +
                plate_tail +
                "00\r\n"
                "0121 00250.0      " +
                plate_tail +
                "01\r\n"
                "0014 00500.0      " +
                plate_tail +
                "01\r\n"
                "0013 00500.0      " +
                plate_tail +
                "01\r\n"
                "0001 02740.0 00003" +
                stud_tail +
                "00\r\n"
                "0003 00016.0      " +
                stud_tail +
                "01\r\n"
                "0007 00620.0      " +
                stud_tail +
                "01\r\n"
                "0007 02120.0      " +
                stud_tail + "02\r\n");
  const std::vector<std::string> lines = lines_of(file);
  for (std::size_t i = 1; i < lines.size(); ++i) EXPECT_EQ(lines[i].size(), 58u) << lines[i];
  EXPECT_NE(said().find("\nBRX CNC Ver 01-02-2005\n"), std::string::npos);
  EXPECT_NE(said().find("\nRunning CNC Takeoff on View 1..."), std::string::npos);
}

// No panel record (columns 46-48 blank). Heads coded 1024 of 25 (left out) and 25.1 (written, no
// operations); a brace coded 1028 along y = 500, 40 wide, 1000 long (corner 1 at (0, 520), inset
// line y = 496); a stud coded 1029, 90 wide at x = 55 from y = 300 to 700: its edges x = 10 and
// 100 cross the brace's first 200, so m = 100 and the start zone is 16, 48, 80 and 84; the end
// zone's first position is the second edge less 16, 984; the stud's centre line meets the inset
// line 55 along (0014). The stud: the brace's inset line 196 up its centre line (0003).
TEST_F(BrxTakeoff, MemberLimitsAndTheBraceStartZone) {
  view(1, -100, -100, 2200, 900);
  member(2000, 100, 2025, 100, 20, "1024", "vd_head");
  member(2000, 200, 2025.1, 200, 20, "1024", "vd_head");
  member(0, 500, 1000, 500, 40, "1028", "vd_brace");
  member(55, 300, 55, 700, 90, "1029", "");
  const std::vector<std::string> lines = lines_of(run());
  std::vector<std::string> heads;
  for (const std::string& l : lines)
    heads.push_back(l.size() < 58 ? l + "|" : l.substr(0, 18) + "|" + l.substr(45, 13));
  EXPECT_EQ(heads,
            (std::vector<std::string>{"0003|", "0001 00025.1 00000|    01 000100", "0001 01000.0 00006|    02 000200",
                                      "0014 00055.0      |    02 000201", "0011 00016.0      |    02 000201",
                                      "0011 00048.0      |    02 000202", "0011 00080.0      |    02 000203",
                                      "0011 00084.0      |    02 000204", "0011 00984.0      |    02 000205",
                                      "0001 00400.0 00001|    03 000300", "0003 00196.0      |    03 000301"}));
}

// A panel number of four digits does not fit its three columns: no file and a message naming it,
// where the take-off used to write 234.
TEST_F(BrxTakeoff, APanelNumberThatDoesNotFitWritesNoFile) {
  std::ofstream(cnc("Job7-W.mas"), std::ios::binary) << "previous run\r\n";
  view(1, -100, -100, 1300, 2900);
  sds_name plate;
  member(0, 0, 1000, 0, 40, "1028", "vd_bplate", plate);
  panel(plate, "1234");
  EXPECT_EQ(run(), "previous run\r\n");
  EXPECT_NE(said().find("1234 does not fit a 3-character field"), std::string::npos) << said();
}

TEST_F(BrxTakeoff, TheDispatcherRunsItOnceTheModuleWiresIt) {
  reset_writer_registry();
  add_area_writer("zf_brx", [](const std::string& key) { zf_brx().write_output(key); });
  reset_writer_registry();
  ASSERT_EQ(writer_for("BRX-1"), "zf_brx");
  run_writer("zf_brx", "BRX-1");
  EXPECT_TRUE(stand_in_runs().empty());
  // The drawing holds no frame: the writer ran and wrote no file of no member.
  EXPECT_FALSE(std::filesystem::exists(cnc("Job7-W.mas")));
  EXPECT_NE(said().find("No panel sheet holds a plate, noggin, head, sill, brace or stud to write"), std::string::npos)
      << said();
}

// A sheet whose view holds a bottom plate of the detailed frames, a hole mark and a marker member
// of a code the take-off does not know, as the other writers' table: nothing to write, the file
// a run before wrote stays, and the run says what it looked for.
TEST_F(BrxTakeoff, ASheetOfNoMemberItTakesWritesNoFile) {
  std::ofstream(cnc("Job7-W.mas"), std::ios::binary) << "previous run\r\n";
  view(1, -100, -100, 1100, 2600);
  trace(0, 20.5, 1000, 20.5, 41, {{"detail material", "B_PLATE 1 41 0 20 CNC 0 C8910 X 0.75 EOL"}});
  line(300, -50, 300, 50, {{"vd_hmark", "1"}});
  member(600, -50, 600, 900, 89, "X1", "vd_stud");
  member(0, 0, 1000, 0, 40, "1028", "");  // a plate code without its kind marker
  EXPECT_EQ(run(), "previous run\r\n");
  EXPECT_NE(said().find("No panel sheet holds a plate, noggin, head, sill, brace or stud to write (a \"vd_mc\" plate "
                        "code with its kind marker, or a stud code, longer than 25); "),
            std::string::npos)
      << said();
  EXPECT_NE(said().find("\nProcessing of CNC NOT Complete...\n"), std::string::npos) << said();
}

}  // namespace
