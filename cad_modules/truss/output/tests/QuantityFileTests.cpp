// The machine quantity files on sheets drawn through the host: records merged over sheets and
// letter case, tool lines of holes, box screws and end notches worked out by hand, and the values
// that do not fit their fields.
#include "TrussOutputSupport.h"
#include "truss/output/cnc_bmoore.h"
#include "truss/output/cnc_brx.h"
#include "truss/output/cnc_btorn.h"
#include "truss/output/cnc_cardwelly.h"
#include "truss/output/cnc_fintrow.h"

namespace {

class QuantityFiles : public TrussOutputSession {
 protected:
  // A member outline of the four corners as given (groups 10..13).
  static void quad(std::initializer_list<double> xy, const apps& data) {
    const double* v = xy.begin();
    sds_point c1 = {v[0], v[1], 0}, c2 = {v[2], v[3], 0}, c3 = {v[4], v[5], 0}, c4 = {v[6], v[7], 0};
    sds_resbuf* list = sds_buildlist(RTDXF0, "TRACE", 8, "0", 10, c1, 11, c2, 12, c3, 13, c4, 0);
    EXPECT_EQ(sds_entmake(list), RTNORM);
    sds_relrb(list);
    sds_name last;
    sds_entlast(last);
    for (const auto& [app, t] : data) set_xdata_text(last, app, t);
  }
  // Field 5 the section code, field 4 the shape.
  static std::string material(const std::string& code, const std::string& shape = "XX") {
    return "M 0 0 0 " + shape + " " + code;
  }
  static apps member(const char* role, const std::string& mark, const std::string& mt = material("C7510")) {
    apps a = {{"zt_cnc_mark", mark}, {"zt_mt", mt}};
    if (*role) a.push_back({role, "1"});
    return a;
  }
  // A vertical top chord whose side d2-d4 runs along x = `x`, 20 wide, from y0 to y1.
  static void upright_top_chord(double x, double y0, double y1, const std::string& mark) {
    quad({x - 20, y0, x, y0, x - 20, y1, x, y1}, member("top_chord", mark));
  }
  static void hole(double x, double y) { circle(x, y, 5, {}); }
  static void screw(double x, double y) { circle(x, y, 5, {{"zt_box_screw", "1"}}); }
};

// Members are drawn from their far end to their start, so the start side lies at the smaller x.
TEST_F(QuantityFiles, BmooreMergesSheetsAndCaseAndWritesHolesAndChordNotches) {
  const std::pair<double, std::string> sheets[] = {{0, "2"}, {5000, "3"}};
  for (const auto& [ox, quantity] : sheets) {
    view(sheets[0].first == ox ? 1 : 2, ox - 500, -500, ox + 3500, 1500);
    label_text(ox + 2000, 1300, truss_record("T1", quantity));
    trace(ox + 3000, 0, ox, 0, 90, member("bottom_chord", ox == 0 ? "Bx1" : "BX1"));
    for (double at : {5, 20, 26, 40}) hole(ox + at, 0);  // 5 within 10 of the start, 26 of 20
    upright_top_chord(ox + 120, -45, 1000, "T1");        // crosses the chord's upper side 120 in
    upright_top_chord(ox + 2900, -45, 1000, "T2");       // and 2900 in
  }
  cnc_bmoore writer;
  writer.run();
  const std::vector<std::string> want = {
      "0003",
      "0005 03000.0 00008 S10  job12          T1 Bx1 ",
      "0005 00020.0",
      "0005 00040.0",
      // start series: T = 125, strokes 0 and 50, the third pulled back to 75
      "0007 00000.0",
      "0007 00050.0",
      "0007 00075.0",
      // far series from 2895, the last pulled back to 3000 - 50
      "0007 02895.0",
      "0007 02945.0",
      "0007 02950.0",
      "0005 01045.0 00000 S10  job12          T1 T1 ",
      "0005 01045.0 00000 S10  job12          T1 T2 ",
  };
  EXPECT_EQ(crlf_lines(bytes(cnc("job12T.mas"))), want);
  EXPECT_NE(said().find("Running CNC Takeoff on View 2..."), std::string::npos);
  EXPECT_NE(said().find("CNC in Now Complete"), std::string::npos);
}

TEST_F(QuantityFiles, BmooreCodesByKindAndBoxingScrewsShapesAndLeftOutMembers) {
  h().drawing().path = folder_ + "ABCDEFGHIJKLMNO.dwg";  // 15 characters: no blank before the label
  view(1, -500, -1500, 2500, 1200);
  label_text(2300, 1100, truss_record("T5", "1"));
  upright_top_chord(120, -200, 1000, "TC");
  apps boxed_bottom = member("bottom_chord", "BB");
  boxed_bottom.push_back({"zt_boxed", "1"});
  trace(2000, 0, 0, 0, 90, boxed_bottom);
  trace(2100, 300, 100, 300, 90, member("hor_chord", "H1"));  // crossed 20 in: one stroke at -10, made at 0
  apps boxed_level = member("hor_chord", "H2");
  boxed_level.push_back({"zt_boxed", "1"});
  trace(2100, 600, 100, 600, 90, boxed_level);
  apps rail = member("rail", "R1");
  rail.push_back({"web", "1"});  // a rail is a web too, and is written once
  trace(2100, 800, 100, 800, 90, rail);
  trace(1000, -400, 0, -400, 90, member("web", "W1"));
  hole(5, -400);  // 5 and 12: neither is written
  hole(12, -400);
  screw(500, -444.5);  // across the lower side 500 from the start
  screw(505, -444.5);  // within 10 of it
  screw(800, -355.5);  // across the upper side
  trace(1000, -700, 0, -700, 90, member("web", "SW", material("C7510", "LE")));  // shaped: holes under code 1
  hole(300, -700);
  trace(1000, -1000, 0, -1000, 90, member("", "P1", material("P7508")));
  hole(250, -1000);
  trace(1000, -1200, 0, -1200, 90, member("web", "LC", material("c7510")));  // the letter test keeps case
  trace(123456.4, -1400, 0, -1400, 90, member("web", "LONG"));               // a length of eight characters
  cnc_bmoore writer;
  writer.run();
  const std::string name = "ABCDEFGHIJKLMNOT5 ";
  const std::vector<std::string> want = {
      "0008",
      "0001 02000.0 00003 S10  " + name + "BB ",
      "0008 00000.0",
      "0008 00050.0",
      "0008 00075.0",
      "0001 01200.0 00000 S10  " + name + "TC ",
      "0001 02000.0 00001 S10  " + name + "H2 ",
      "0007 00000.0",
      "0001 02000.0 00001 S10  " + name + "H1 ",
      "0008 00000.0",
      "0001 02000.0 00001 S10  " + name + "R1 ",
      "0007 00000.0",
      "0001 01000.0 00001 P08  " + name + "P1 ",
      "0005 00250.0",
      "0001 01000.0 00002 S10  " + name + "W1 ",
      "0001 00500.0",
      "0001 00800.0",
      "0001 01000.0 00001 S10  " + name + "SW ",
      "0001 00300.0",
  };
  EXPECT_EQ(crlf_lines(bytes(cnc("ABCDEFGHIJKLMNOT.mas"))), want);
  EXPECT_NE(said().find("Truss T5 member LONG: the length 123456.4 does not fit its field; the member is left out"),
            std::string::npos)
      << said();
}

// No sheet: no member, so no file (not the count line alone), and the run fails; a file that
// cannot be written is reported, not completed.
TEST_F(QuantityFiles, BmooreWithoutSheetsWritesNothingAndReportsAFileItCannotWrite) {
  {
    cnc_bmoore writer;
    writer.run();
  }
  EXPECT_FALSE(std::filesystem::exists(cnc("job12T.mas")));
  EXPECT_NE(said().find("No truss members were found"), std::string::npos) << said();
  EXPECT_EQ(said().find("CNC in Now Complete"), std::string::npos);
  view(1, -500, -500, 5000, 3000);
  label_text(100, 2500, truss_record("T1", "1"));
  trace(0, 0, 4500, 0, 90, member("bottom_chord", "B1"));
  std::filesystem::remove_all(folder_ + "cnc");
  cnc_bmoore again;
  again.run();
  EXPECT_NE(said().find("Could not write"), std::string::npos) << said();
  EXPECT_EQ(said().find("CNC in Now Complete"), std::string::npos);
}

// Corners as given: every position is measured from group 10.
TEST_F(QuantityFiles, CardwellyOffsetLineCrossingsScrewsAndRailNotches) {
  view(1, -500, -1200, 3500, 1200);
  label_text(3000, 1100, truss_record("T1", "1"));
  auto by_material = [](const char* role, const std::string& mark, const std::string& ma) {
    apps a = {{role, "1"}, {"zt_cnc_mark", mark}, {"zt_ma", ma}, {"zt_mt", material(ma)}};
    if (std::string(role) == "rail") a.push_back({"web", "1"});
    return a;
  };
  quad({0, 0, 0, 90, 3000, 0, 3000, 90}, by_material("bottom_chord", "BC", "P7510"));  // its 33-line at y = 33
  // P members: their 33- and 15-lines cross the chord's 33-line at 533 and 515, 1033 and 1015,
  // 1039 and 1021 (6 after 1015: dropped; 1033 is 12 after it; 1039 6 after 1033).
  for (double x : {500, 1000, 1006})
    quad({x, -100, x + 100, -100, x, 1000, x + 100, 1000}, by_material("web", "PW", "P7510"));
  // An S web whose centre line x = 540 crosses the chord: its own run, written although it lies
  // within 10 of the run before it.
  quad({495, -100, 585, -100, 495, 1000, 585, 1000}, by_material("web", "SW", "S7510"));
  circle(584.5, 300, 5, {{"zt_box_screw", "1"}});  // across the web's second side, 400 from c2
  // A P rail with top chords across its second side at 10, 1900 and 1950.
  quad({0, -500, 0, -410, 2000, -500, 2000, -410}, by_material("rail", "PR", "P7510"));
  for (double x : {10, 1900, 1950})
    quad({x - 20, -600, x, -600, x - 20, -300, x, -300}, by_material("top_chord", "TC", "X7510"));
  quad({0, -800, 0, -710, 1000, -800, 1000, -710}, by_material("rail", "SR", "S7510"));  // once, not again as a web
  quad({0, -1000, 0, -910, 1000, -1000, 1000, -910}, by_material("bottom_chord", "LC", "p7510"));  // case of the letter
  cnc_cardwelly writer;
  writer.run();
  const std::vector<std::string> want = {
      "0004",
      "0001 03000.0 00006 P10  job12          T1 BC ",
      "0001 00515.0",
      "0001 00533.0",
      "0001 01015.0",
      "0001 01033.0",
      "0001 00540.0",
      "0005 00540.0",
      // box screws, then the chord's 33- and 15-lines across the web's centre line
      "0001 01100.0 00003 S10  job12          T1 SW ",
      "0001 00400.0",
      "0001 00115.0",
      "0001 00133.0",
      // start: T = 50 gives 0; far: 1920 and 1970 (pulled back to 1975 at most), then 1970
      "0001 02000.0 00004 P10  job12          T1 PR ",
      "0005 00000.0",
      "0005 01920.0",
      "0005 01970.0",
      "0005 01970.0",
      "0001 01000.0 00000 S10  job12          T1 SR ",
  };
  EXPECT_EQ(crlf_lines(bytes(cnc("job12T.mas"))), want);
  EXPECT_NE(said().find("CNC in Progress...Ver 10-07-2007..."), std::string::npos);
}

// Drawn from the far end, so the start side lies at the smaller x.
TEST_F(QuantityFiles, BrxBlocksWithTheirIdentificationThinnedOncePerMember) {
  set_layer_zero_text("vd_client", "AB");
  set_layer_zero_text("vd_job", "123");
  view(1, -500, -1000, 2500, 1000);
  label_text(2300, 900, truss_record("T12A", "2"));
  auto brx = [](const char* role, const std::string& field3, const std::string& mark, bool rail = false) {
    apps a = {{role, "1"}, {"zt_mc", "C10"}, {"zt_cnc_mark", mark}, {"zt_mt", "M 0 0 " + field3 + " XX"}};
    if (rail) a.push_back({"web", "1"});
    return a;
  };
  trace(2000, 0, 0, 0, 90, brx("bottom_chord", "1029", "105"));  // by its chord pass only
  for (double x : {15, 24, 33}) circle(x, 0, 3, {});             // 15 only
  circle(500, 0, 6, {});                                         // a large hole of an unboxed chord
  circle(800, 44.5, 3, {{"zt_box_screw", "1"}});                 // across the second side
  trace(1000, 300, 0, 300, 90, brx("top_chord", "1023", "T1"));
  for (double x : {15, 26, 37}) circle(x, 300, 3, {});              // all three
  trace(1000, -300, 0, -300, 90, brx("rail", "0853", "R1", true));  // once, not again as a web
  circle(200, -300, 3, {});
  for (int copy = 0; copy < 2; ++copy) trace(1000, -600, 0, -600, 90, brx("web", "0804", "W1"));
  circle(10, -600, 3, {});  // 10 is never retained
  view(2, 2500, -1000, 5000, 1000);
  label_text(4800, 900, truss_record("T12A", "1"));
  trace(4000, -600, 3000, -600, 90, brx("web", "0804", "W1"));  // the next truss number: its own block
  cnc_brx writer;
  writer.run();
  auto id = [](const std::string& mark, const char* truss) {
    return "9999 C10 AB    123 TRUSS 12A " + mark + " " + truss;
  };
  const std::vector<std::string> want = {
      "0005",
      "0002 02000.0 00003 " + id("05", "0001") + "00",
      "0004 00500.0       " + id("05", "0001") + "01",
      "0006 00015.0       " + id("05", "0001") + "02",
      "0003 00800.0       " + id("05", "0001") + "03",
      "0002 01000.0 00001 " + id("R1", "0001") + "00",
      "0006 00200.0       " + id("R1", "0001") + "01",
      "0002 01000.0 00003 " + id("T1", "0001") + "00",
      "0014 00015.0       " + id("T1", "0001") + "01",
      "0014 00026.0       " + id("T1", "0001") + "02",
      "0014 00037.0       " + id("T1", "0001") + "03",
      "0004 01000.0 00000 " + id("W1", "0001") + "00",
      "0001 01000.0 00000 " + id("W1", "0002") + "00",
  };
  EXPECT_EQ(crlf_lines(bytes(cnc("job12-T.mas"))), want);
  EXPECT_EQ(cnc_brx::job_text("Example Homes", "10234"), "Exam 0234");
  EXPECT_EQ(cnc_brx::job_text("", "7"), "        7");
}

TEST_F(QuantityFiles, FintrowRecordsSlotsUnderTopChordsAndPartFiles) {
  h().drawing().path = folder_ + "LONGDRAWINGNAME.dwg";  // cut to eight in the headers
  view(1, -500, -1200, 3500, 1200);
  label_text(3300, 1100, truss_record("T1", "1"));
  auto fintrow = [](const char* role, const std::string& section, const std::string& code, const std::string& mark) {
    apps a = {{role, "1"}, {"zt_mc", code}, {"zt_cnc_mark", mark}, {"zt_mt", "M 0 0 " + section + " XX"}};
    if (std::string(role) == "rail") a.push_back({"web", "1"});
    return a;
  };
  // A C bottom chord, group 10 turned to (0, -45); unboxed top chords across both its sides, one
  // 195 wide (an overlap of 200 with the 2.5 allowances), one 15 wide (20: no slots).
  trace(0, 0, 3000, 0, 90, fintrow("bottom_chord", "C7510", "CB1", "B1"));
  circle(500, 0, 6, {});
  circle(300, 0, 3, {});
  circle(700, 44.5, 3, {{"zt_box_screw", "1"}});
  quad({1000, -200, 1195, -200, 1000, 500, 1195, 500}, fintrow("top_chord", "X", "T", "T"));
  quad({2000, -200, 2015, -200, 2000, 500, 2015, 500}, fintrow("top_chord", "X", "T", "T"));
  trace(0, -900, 1000, -900, 90, fintrow("rail", "C7510", "CR", "R1"));  // once, not again as a web
  trace(0, -300, 1000, -300, 90, fintrow("web", "S7510", "SW", "W1"));   // every web its own length
  trace(0, -600, 1000, -600, 90, fintrow("web", "S7510", "SW", "W2"));
  cnc_fintrow writer;
  writer.run();
  const std::string tail = "LONGDRAW       T1 ";
  std::vector<std::string> want = {"0004", "0001 03000.0 00009 CB1  " + tail + "B1      ", "0028 00500.0",
                                   "0027 00300.0", "0021 00700.0"};
  for (const char* code : {"0026", "0025"})
    for (const char* at : {"00997.5", "01087.5", "01107.5"}) want.push_back(std::string(code) + " " + at);
  want.push_back("0001 01000.0 00000 CR   " + tail + "R1      ");
  for (const char* mark : {"W1", "W2"})
    want.insert(want.end(), {"0001 01000.0 00002 SW   " + tail + mark + "      ", "0007 00000.0", "0007 01000.0"});
  const std::string mas = bytes(cnc("LONGDRAWINGNAMET.mas"));
  EXPECT_EQ(crlf_lines(mas), want);
  EXPECT_EQ(bytes(cnc("LONGDRAWINGNAME1T.mas")), mas + "\r\n");  // the reader's empty last line
  EXPECT_EQ(bytes(cnc("LONGDRAWINGNAME2T.mas")), "<missing>");
}

TEST_F(QuantityFiles, FintrowPartsHoldTheFirst199RecordsThenUpTo200) {
  std::vector<std::string> body;
  for (int r = 0; r < 399; ++r)
    body.insert(body.end(), {"0001 01000.0 00001 SW   JOB     record " + std::to_string(r), "0007 00000.0"});
  body.push_back("");
  const auto parts = cnc_fintrow::split_into_parts(body);
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_EQ(parts[0].size(), 199u * 2);
  EXPECT_EQ(parts[1].size(), 200u * 2 + 1);
  EXPECT_EQ(parts[1].front(), body[199 * 2]);
}

TEST_F(QuantityFiles, BrightornCountsMembersOfThePickedBordersByTheirTrusses) {
  sds_point base = {0, 0, 0}, far = {100, 0, 0};
  for (sds_resbuf* entity : {sds_buildlist(RTDXF0, "BLOCK", 2, "bor7", 70, 0, 10, base, 0),
                             sds_buildlist(RTDXF0, "LINE", 10, base, 11, far, 0), sds_buildlist(RTDXF0, "ENDBLK", 0)}) {
    sds_entmake(entity);
    sds_relrb(entity);
  }
  auto border = [](double x, double scale) {
    sds_point at = {x, 0, 0};
    sds_resbuf* insert = sds_buildlist(RTDXF0, "INSERT", 2, "bor7", 10, at, 41, scale, 42, scale, 0);
    EXPECT_EQ(sds_entmake(insert), RTNORM);
    sds_relrb(insert);
  };
  const apps b1 = {{"bottom_chord", "1"}, {"zt_cnc_mark", "B1"}, {"zt_ma", "C7510"}};
  for (const auto& [x, quantity] : {std::pair<double, const char*>{0, "3"}, {20000, "2"}}) {
    border(x, 1);
    label_text(x + 100, 300, truss_record("T1", quantity));
    trace(x + 3100, 100, x + 100, 100, 90, b1);  // the same member in both: 5 pieces
  }
  // At scale 0.5 the window's diagonal is 8157.5: it reaches x = 46650.6.
  border(40000, 0.5);
  label_text(40100, 300, truss_record("T2", "1"));
  trace(41100, 100, 40100, 100, 90, {{"web", "1"}, {"zt_cnc_mark", "M1"}, {"zt_ma", "S7508"}});
  trace(47700, 100, 46700, 100, 90, {{"web", "1"}, {"zt_cnc_mark", "M2"}, {"zt_ma", "S7508"}});
  script("\n");  // Return: every border
  cnc_btorn writer;
  writer.run();
  const std::string b = "T1 B1 \"C7510\" 3000 5", m = "T2 M1 \"S7508\" 1000 1";
  EXPECT_EQ(crlf_lines(bytes(cnc("job12.txt"))),
            (std::vector<std::string>{"3000  5 " + b + " " + b, "1000  1 " + m + " " + m}));
  std::filesystem::remove(cnc("job12.txt"));
  script("<esc>\n");
  cnc_btorn cancelled;
  cancelled.run();
  EXPECT_EQ(bytes(cnc("job12.txt")), "<missing>");
}

}  // namespace
