// The Tavish and PLW machine files on sheets drawn through the host: the two sections, the copies
// of a sheet, the filtering, and positions worked out by hand.
#include "TrussOutputSupport.h"
#include "truss/output/zf_plwt.h"
#include "truss/output/zf_tavish.h"

namespace {

class MachineFiles : public TrussOutputSession {
 protected:
  static void support(double x, double y, const std::string& kind) {
    sds_point a = {x, y, 0}, b = {x + 100, y, 0};
    sds_resbuf* list = sds_buildlist(RTDXF0, "LWPOLYLINE", 8, "0", 90, 2, 10, a, 10, b, 0);
    EXPECT_EQ(sds_entmake(list), RTNORM);
    sds_relrb(list);
    sds_name last;
    sds_entlast(last);
    set_xdata_text(last, "zt_support", kind);
  }
  static apps plate(const char* kind, const std::string& code, const std::string& mark) {
    return {{kind, "1"}, {"zt_mc", code}, {"zt_cnc_mark", mark}, {"zt_ma", "C7510"}};
  }
};

TEST_F(MachineFiles, TavishSectionsCopiesSupportsAndEnds) {
  view(1, -500, -1500, 4500, 500);
  label_text(4000, 300, truss_record("T1", "2"));
  trace(0, 0, 2400, 0, 90, plate("hor_chord", "P89", "H1"));
  trace(0, -1000, 4000, -1000, 90, plate("bottom_chord", "P89", "B1"));  // c1-c3 along y = -1045 once turned
  support(100.2, -1065, "X");   // 100.2 from c1, within a quarter: held 37.5 further in
  support(1000.4, -1065, "X");  // in the middle: as found
  support(2000, -1065, "FRR");  // no operation
  trace(3000, -955, 3000, -100, 75, plate("web", "S75", "S1"));  // not level: no web crossings
  // Sheet 2: no member of a code the writer takes; its plate heading is dropped, its stud heading
  // is the file's last line and stays.
  view(2, 5500, -1500, 9500, 500);
  label_text(6000, 300, truss_record("T2", "1"));
  trace(6000, 0, 8000, 0, 90, plate("bottom_chord", "X89", "B9"));
  // Sheet 3: quantity 0.
  view(3, 10500, -1500, 14500, 500);
  label_text(11000, 300, truss_record("T3", "0"));
  trace(11000, 0, 13000, 0, 90, plate("bottom_chord", "P89", "B3"));
  zf_tavish writer;
  writer.run();
  const std::vector<std::string> sheet = {" PLATES for T1", "  T1-B1 BCHORD", "   138 4",   "   1000 4", "   4000 1",
                                          "  T1-H1 HCHORD", "   00018 5",     "   02382 5", "   02400 1"};
  const std::vector<std::string> studs = {" STUDS for T1", "  T1-S1 STUD", "   00855 5", "   00855 1"};
  std::vector<std::string> want = {"TRUSS PLATE for JOB12"};
  want.insert(want.end(), sheet.begin(), sheet.end());
  want.insert(want.end(), sheet.begin(), sheet.end());
  want.push_back("TRUSS STUDS for JOB12");
  want.insert(want.end(), studs.begin(), studs.end());
  want.insert(want.end(), studs.begin(), studs.end());
  want.push_back(" STUDS for T2");
  EXPECT_EQ(crlf_lines(bytes(cnc("JOB12.out"))), want);
}

TEST_F(MachineFiles, OperationLinesThinnedAndSpread) {
  std::vector<std::string> lines;
  // 0.1 and 1.5 apart merge; 3.1 is at least 18 past -15; 13 is 9.9 after it; 40 is 27 after 13.
  machine_sections_writer::add_operation_lines({3.1, 3.2, 13, 40, 41.5}, "2", 18, -15, lines);
  EXPECT_EQ(lines, (std::vector<std::string>{"   3 2", "   40 2"}));
  std::vector<double> spread;
  zf_tavish::spread_between(1000, 1100, spread);  // pitch 100 / 3
  ASSERT_EQ(spread.size(), 3u);
  EXPECT_NEAR(spread[0], 1016, 1e-9);
  EXPECT_NEAR(spread[1], 1049.333, 1e-3);
  EXPECT_NEAR(spread[2], 1082.667, 1e-3);
  spread.clear();
  zf_tavish::spread_between(1000, 1000, spread);
  EXPECT_EQ(spread, std::vector<double>{1000});
  const std::pair<const char*, const char*> groups[] = {{"P89", "P"}, {"RP89", "RP"}, {"RS75", "RS"}, {"S75", "S"}};
  for (const auto& [code, group] : groups)
    for (const char* g : {"P", "RP", "S", "RS"}) EXPECT_EQ(zf_plwt::in_group(code, g), std::string(g) == group) << code;
  EXPECT_FALSE(zf_plwt::in_group("RX9", "RP"));
}

TEST_F(MachineFiles, PlwChordCrossingsSpreadAlongTheChord) {
  view(1, -500, -500, 4500, 1500);
  label_text(4000, 1300, truss_record("T1", "1"));
  // A bottom chord 4000 long runs from x = 4000 once turned; a top chord 200 wide standing across
  // it covers 3000..3200 of its edge c2-c4.
  trace(0, 0, 4000, 0, 90, plate("bottom_chord", "P89", "B1"));
  trace(900, -200, 900, 800, 200, plate("top_chord", "X89", "T9"));
  zf_plwt writer;
  writer.run(47.5);
  const std::vector<std::string> lines = crlf_lines(bytes(cnc("JOB12T.cnc")));
  std::vector<std::string> sixes;
  for (const std::string& l : lines)
    if (l.size() > 2 && l.compare(l.size() - 2, 2, " 6") == 0) sixes.push_back(l);
  EXPECT_EQ(sixes, (std::vector<std::string>{"   3034 6", "   3100 6", "   3166 6"}));
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[2], "  T1-B1 C7510");
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "   4000 1"), 1);
}

}  // namespace
