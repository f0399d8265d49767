// The Pelmorn order file on frames of marker records drawn by hand: the golden bytes of one view
// (records, cutting lists and sections worked out below), the cutting rules on pieces given
// directly, and the run over the views (view restore, borders, number texts, a second run).
#include <fstream>

#include "OutputTestSupport.h"
#include "common/data_records.h"
#include "common/host_sysvars.h"
#include "framing/output/writer_registry.h"
#include "framing/output/zf_pelmorn.h"

namespace {

class Pelmorn : public OutputSession {
 protected:
  void SetUp() override {
    OutputSession::SetUp();
    set_sysvar_real("DIMTXT", 100);  // number texts 80 high
    set_layer_zero_text("vd_client", "Acme Homes");
  }
  // View n centred on a border outline whose window runs from (x0, y0) 6000 wide and
  // 0.707 x 6000 = 4242 high; the outline's bottom edge lies below the view centre.
  static void framed_view(int n, double x0, double y0) {
    view(n, x0, y0, x0 + 6000, y0 + 4242, -1);
    sds_point a = {x0, y0, 0}, b = {x0 + 6000, y0, 0};
    sds_resbuf* outline = sds_buildlist(RTDXF0, "LWPOLYLINE", 90, 2, 70, 0, 10, a, 10, b, 0);
    EXPECT_EQ(sds_entmake(outline), RTNORM);
    sds_relrb(outline);
    sds_name last;
    sds_entlast(last);
    set_xdata_real(last, "border size", 6000);
  }
  // A marked member 40 wide (studs 90) with its code, vd_nu "1" and its kind record.
  static void member(double x0, double y0, double x1, double y1, const char* code, const char* kind,
                     const char* nu = "1", sds_name out = nullptr) {
    const double width = std::string(kind).find("STUD") != std::string::npos ? 90 : 40;
    trace(x0, y0, x1, y1, width, {{"vd_mc", code}, {"vd_nu", nu}, {kind, "1"}}, out);
  }
  std::string run() {
    zf_pelmorn writer;
    writer.write_output();
    return bytes(cnc("Job7-W.csv"));
  }
  // The number texts ("vd_cp") as "text@x,y" (alignment point rounded), sorted.
  static std::vector<std::string> labels() { return texts_at("vd_cp"); }
};

// One view. Members are numbered in the view's position order (the greater y - x of corners 1
// and 3 first), kind by kind:
//   top plates and blocks: 1 P7508 of 1000 (y 3000), 2 a block of 2000 (y 2800), 3 a plate of
//     3000 (y 2600), 4 one of 3200 (y 2400). Holes 150 in, the middle above 3000, L - 150 above
//     2000: 2000 gives B,150 only; 3000 B,150,B,2850; 3200 B,150,B,1600,B,3050.
//   bottom plates: 5 of 2400 from x 0, 6 of 600 from x 2600; hole mark lines at x 250 and 1500
//     run down from the plates' top edge (corner 1's side, y 20), parallel to the end c1-c2, so
//     each hole is the mark's start: 250 and 1500 from (0, 20); 2350 and 1100 from (2600, 20).
//   head: 7 of 900.
//   short studs: 8 of 800 (x 2200), 9 of 1390 (x 1900); on 75C10 stock of 12000 the 1390 is cut
//     first (no scrap: the first cut is 1200 or more), then the 800; waste
//     12000 - 1390 - 800 - 2 x 10 = 9790.
//   standard studs: C7510 at x 100 and 75C10 at x 622, both 2400 (one line, quantity 2), and a
//     C7510 of exactly 1399 (standard); a C7512 and an X7510 stud are not taken.
//   noggin: 10, N3006 from x 81 to 641 (560) at y 1200, crossing the studs at 100 and 622 at 19
//     and 541: "19, 522, " for each of its two pieces. One stock length: piece sum 1120, bar
//     1120 + 1118 = 2238; crossings "19, 522, , 19, 522, , " cleaned to "19, 522, 19, 522, ",
//     less the leading "19, "; lengths less the last "1118, 560, "; waste 6011 - 1120 = 4891.
// Plate records sort by section, then by length as text (600 after 3200).
TEST_F(Pelmorn, TheOrderFileOfOneView) {
  std::ofstream(cnc("Job7-W.csv"), std::ios::binary) << "an older, longer file\r\n" << std::string(3000, 'x');
  framed_view(1, -500, -400);
  member(0, 3000, 1000, 3000, "P7508", "VD_TPLATE");
  member(0, 2800, 2000, 2800, "P7510", "VD_BLOCK");
  member(0, 2600, 3000, 2600, "P7510", "VD_TPLATE");
  member(0, 2400, 3200, 2400, "P7510", "VD_TPLATE");
  member(0, 0, 2400, 0, "P7510", "VD_BPLATE");
  member(2600, 0, 3200, 0, "P7510", "VD_BPLATE");
  for (double x : {250.0, 1500.0}) line(x, 20, x, -80, {{"vd_hmark", "1"}});
  member(500, 2000, 1400, 2000, "P7510", "VD_HEAD");
  member(2200, 1200, 2200, 2000, "C7510", "VD_CSTUD");
  member(1900, 0, 1900, 1390, "C7510", "VD_CSTUD");
  member(100, 0, 100, 2400, "C7510", "VD_CSTUD");
  member(622, 0, 622, 2400, "75C10", "VD_JSTUD");
  member(1000, 0, 1000, 1399, "C7510", "VD_CSTUD");
  member(1600, 0, 1600, 2400, "C7512", "VD_CSTUD");
  member(1700, 0, 1700, 2400, "X7510", "VD_CSTUD");
  member(81, 1200, 641, 1200, "N3006", "VD_NOGG");
  EXPECT_EQ(run(),
            "Walls\r\n"
            "Client:   Acme Homes ,,,\r\n"
            "Address:,,,\r\n"
            "Notch Size,40\r\n"
            "\r\n"
            "New Material Start >> 75C10,,,\r\n"
            "Stock Length >> 12000,,,\r\n"
            "***,,,\r\n"
            "1390,W1 9,,\r\n"
            "800,W1 8,,\r\n"
            "***,,,\r\n"
            "Expected Waste >> 9790,,,\r\n"
            "\r\n"
            "New Material Start >> DS-Noggin,,,\r\n"
            "Stock Length >> 7118,,,\r\n"
            "***,,,\r\n"
            "2238,\"EN|W1 10|W1 10|\",\"19 ,1118, 522, 19, 522, \",\"1118, 560, \"\r\n"
            "***,,,\r\n"
            "Expected Waste >> 4891,,,\r\n"
            "\r\n"
            "END\r\n"
            "\r\n"
            "Start Standard Studs\r\n"
            "75C10,1399,1\r\n"
            "75C10,2400,2\r\n"
            "End Standard Studs\r\n"
            "\r\n"
            "Start Top/Bottom Plate Data\r\n"
            "1000,P7508 W1 1,B,150,Z\r\n"
            "2000,P7510 W1 2,B,150,Z\r\n"
            "2400,P7510 W1 5,A,250,A,1500,Z\r\n"
            "3000,P7510 W1 3,B,150,B,2850,Z\r\n"
            "3200,P7510 W1 4,B,150,B,1600,B,3050,Z\r\n"
            "600,P7510 W1 6,A,2350,A,1100,Z\r\n"
            "End Top/Bottom Plate Data\r\n"
            "\r\n"
            "Start Head/Sill Data\r\n"
            "900,P7510 W1 7,Z\r\n"
            "End Head/Sill Data\r\n");
  EXPECT_EQ(labels().size(), 10u);
  const std::string told = said();
  EXPECT_LT(told.find("CNC Takeoff in Progress...Please Wait...\n"), told.find("CNC Takeoff on View 1..."));
  EXPECT_LT(told.find("CNC Takeoff on View 1..."), told.find("\nProcessing of CNC Complete...\n")) << told;
}

// A member carrying several kind records is ordered once, by the first kind that takes it:
// bottom plate, top plate, head or sill, noggin, stud. Its number text is drawn once.
TEST_F(Pelmorn, AMemberOfTwoKindsIsWrittenOnce) {
  framed_view(1, -500, -400);
  sds_name both;
  member(0, 0, 2400, 0, "P7510", "VD_BPLATE", "1", both);
  set_xdata_text(both, "VD_TPLATE", "1");
  set_xdata_text(both, "VD_HEAD", "1");
  sds_name noggin;
  // Kind records are matched without regard to case.
  member(100, 1200, 900, 1200, "N3006", "vd_nogg", "1", noggin);
  set_xdata_text(noggin, "vd_cstud", "1");
  const std::string file = run();
  EXPECT_NE(file.find("Start Top/Bottom Plate Data\r\n2400,P7510 W1 1,Z\r\nEnd Top/Bottom Plate Data\r\n"),
            std::string::npos)
      << file;
  EXPECT_EQ(file.find("Head/Sill"), std::string::npos) << file;
  EXPECT_EQ(file.find("Standard Studs"), std::string::npos) << file;
  EXPECT_NE(file.find("\r\n2718,\"EN|W1 2|W1 2|\""), std::string::npos) << file;  // 2 x 800 + 1118
  EXPECT_EQ(labels().size(), 2u);
}

// Each numbered view is restored before it is taken, so the border found near the view centre
// is that view's; the walk ends at the first missing number (view 4 after the gap is never
// taken), a view without border adds nothing, and view 1 is shown again at the end. A second
// run erases the first run's number texts.
TEST_F(Pelmorn, EveryNumberedViewIsRestoredAndTaken) {
  framed_view(1, -500, -400);
  member(0, 0, 1000, 0, "P7510", "VD_TPLATE", "1");
  framed_view(2, 10000, -400);
  member(10500, 0, 12000, 0, "P7510", "VD_TPLATE", "2");
  view(3, 20000, -400, 26000, 3842, -1);  // no border
  member(20500, 0, 21000, 0, "P7510", "VD_TPLATE", "3");
  framed_view(5, 30000, -400);
  member(30500, 0, 31000, 0, "P7510", "VD_TPLATE", "5");
  for (int pass = 0; pass < 2; ++pass) {
    const std::string file = run();
    EXPECT_NE(file.find("\r\n1000,P7510 W1 1,B,150,Z\r\n1500,P7510 W2 1,B,150,Z\r\nEnd Top/Bottom"), std::string::npos)
        << file;
    // The plate's number: corner 1 (0, 20) moved 80 back along the plate and 80 out.
    EXPECT_EQ(labels(), (std::vector<std::string>{"1@-80,100", "1@10420,100"}));
  }
  const std::string told = said();
  EXPECT_LT(told.find("CNC Takeoff on View 2..."), told.find("CNC Takeoff on View 3...")) << told;
  EXPECT_EQ(said().find("View 4"), std::string::npos);
  sds_resbuf centre;
  ASSERT_EQ(sds_getvar("VIEWCTR", &centre), RTNORM);
  EXPECT_DOUBLE_EQ(centre.resval.rpoint[0], 2500);
}

// Without view 1 there is no frame to take off: no file, and the run says so and is not complete.
TEST_F(Pelmorn, WithoutViewOneNoFileIsWritten) {
  framed_view(2, -500, -400);
  member(0, 0, 1000, 0, "P7510", "VD_TPLATE");
  EXPECT_EQ(run(), "<missing>");
  const std::string told = said();
  EXPECT_NE(told.find("CNC Takeoff in Progress...Please Wait...\n"), std::string::npos) << told;
  EXPECT_NE(told.find("No panel sheet holds a detailed frame to write"), std::string::npos) << told;
  EXPECT_NE(told.find("\nProcessing of CNC NOT Complete...\n"), std::string::npos) << told;
  EXPECT_EQ(told.find("CNC Takeoff on View"), std::string::npos) << told;
}

// Views without border hold no frame to take off: a file of the title, the header and END alone
// would reach the machine as a job done, so none is written and the run says why.
TEST_F(Pelmorn, ViewsWithoutBorderWriteNoFile) {
  view(1, -500, -400, 5500, 3842, -1);
  member(0, 0, 1000, 0, "P7510", "VD_TPLATE");
  EXPECT_EQ(run(), "<missing>");
  EXPECT_NE(said().find("No panel sheet holds a detailed frame to write"), std::string::npos) << said();
  EXPECT_NE(said().find("Processing of CNC NOT Complete"), std::string::npos) << said();
}

// A vd_nu text holding a comma would shift the fields of its records: no file is written.
TEST_F(Pelmorn, ANumberThatWouldShiftTheFieldsWritesNoFile) {
  std::ofstream(cnc("Job7-W.csv"), std::ios::binary) << "previous run\r\n";
  framed_view(1, -500, -400);
  member(0, 0, 1000, 0, "P7510", "VD_TPLATE", "1,2");
  EXPECT_EQ(run(), "previous run\r\n");
  EXPECT_NE(said().find("holds a comma"), std::string::npos) << said();
  EXPECT_NE(said().find("Processing of CNC NOT Complete"), std::string::npos) << said();
}

TEST_F(Pelmorn, TheKeywordRunsTheWriter) {
  reset_writer_registry();
  EXPECT_EQ(writer_for("PELMORN-75"), "zf_pelmorn");
  framed_view(1, -500, -400);
  member(0, 0, 1000, 0, "P7510", "VD_TPLATE");
  run_writer("zf_pelmorn", "PELMORN-75");
  EXPECT_TRUE(stand_in_runs().empty());
  EXPECT_NE(bytes(cnc("Job7-W.csv")).rfind("Walls\r\n", 0), std::string::npos);
}

// The cutting on pieces given directly (no drawing needed).
class PelmornCutting : public Pelmorn {
 protected:
  static std::vector<zf_pelmorn::piece> pieces(const char* material, std::initializer_list<double> lengths) {
    std::vector<zf_pelmorn::piece> out;
    int n = 1;
    for (double l : lengths) out.push_back({"W1 " + std::to_string(n++), material, l, ""});
    return out;
  }
  static std::string stud_list(std::vector<zf_pelmorn::piece> studs) {
    zf_pelmorn w;
    w.short_studs = std::move(studs);
    w.cut_stud_bars();
    std::string out;
    for (const std::string& l : w.main_lines) out += l + "\n";
    return out;
  }
};

TEST_F(PelmornCutting, StudsOnStockLengths) {
  struct Case {
    const char* why;
    std::vector<zf_pelmorn::piece> studs;
    std::string want;
  };
  const std::string head = "New Material Start >> 75C10,,,\nStock Length >> 12000,,,\n***,,,\n";
  const Case cases[] = {
      // 12000 - 1200 - 900 - 2 x 10 = 9880.
      {"a single short piece starts with scrap", pieces("75C10", {900}),
       head + "1200,Scrap,,\n900,W1 1,,\n***,,,\nExpected Waste >> 9880,,,\n\n"},
      // 12000 - 1200 - 10 = 10790.
      {"a first cut of exactly 1200 is no scrap", pieces("75C10", {1200}),
       head + "1200,W1 1,,\n***,,,\nExpected Waste >> 10790,,,\n\n"},
      // Twelve of 1000 on 11990 usable: scrap 1210, ten pieces of 1010 leave 680 (waste 690);
      // the second stock length starts with scrap again, two pieces, waste
      // 12000 - 1200 - 2000 - 30 = 8770; 690 + 8770 = 9460.
      {"every stock length starts with scrap",
       pieces("75C10", {1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000}),
       head + "1200,Scrap,,\n" +
           [] {
             std::string s;
             for (int n = 1; n <= 10; ++n) s += "1000,W1 " + std::to_string(n) + ",,\n";
             return s;
           }() +
           "***,,,\n1200,Scrap,,\n1000,W1 11,,\n1000,W1 12,,\n***,,,\nExpected Waste >> 9460,,,\n\n"},
      // Nine of 1322 take 9 x 1332 = 11988 of 11990: 2 left. The stock length is closed all the
      // same: 12000 - 9 x 1322 - 9 x 10 = 12.
      {"a stock length filled to within 10 is closed",
       pieces("75C10", {1322, 1322, 1322, 1322, 1322, 1322, 1322, 1322, 1322}),
       head +
           [] {
             std::string s;
             for (int n = 1; n <= 9; ++n) s += "1322,W1 " + std::to_string(n) + ",,\n";
             return s;
           }() +
           "***,,,\nExpected Waste >> 12,,,\n\n"},
      {"a section outside the stock table writes nothing", pieces("75C12", {900}), "\n"},
      // 75C06 comes first in the stock table, on 10000: 10000 - 1300 - 10 = 8690.
      {"materials in stock table order",
       {{"W2 1", "75C10", 1300, ""}, {"W2 2", "75C06", 1300, ""}},
       "New Material Start >> 75C06,,,\nStock Length >> 10000,,,\n***,,,\n1300,W2 2,,\n***,,,\n"
       "Expected Waste >> 8690,,,\n" +
           head + "1300,W2 1,,\n***,,,\nExpected Waste >> 10690,,,\n\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(stud_list(c.studs), c.want) << c.why;
}

TEST_F(PelmornCutting, TheLongestPieceThatFitsFirstInListOrder) {
  zf_pelmorn w;
  w.current_material = "75C10";
  w.short_studs = pieces("75C10", {1000, 1000, 600});
  w.short_studs.insert(w.short_studs.begin(), {"other", "75C08", 1005, ""});
  EXPECT_EQ(w.find_best_stud_piece(1010), 1);
  EXPECT_EQ(w.find_best_stud_piece(999), 3);
  EXPECT_EQ(w.find_best_stud_piece(599), -1);
}

// Noggin stock lengths: 6000 + 11, 6001 usable, no kerf between pieces.
TEST_F(PelmornCutting, NogginBarLines) {
  struct Case {
    const char* why;
    std::vector<zf_pelmorn::piece> noggins;
    std::vector<std::string> want;  // the bar lines and the waste line
  };
  const zf_pelmorn::piece cross190 = {"W3 1", "N3006", 500, "190, 310, "};
  const zf_pelmorn::piece cross19 = {"W3 2", "N3006", 400, "19, 362, "};
  const zf_pelmorn::piece cross1950 = {"W3 3", "N3006", 2000, "1950, "};
  const Case cases[] = {
      // Two of 3000 fill 6000 of 6001: the stock length still gets its bar line; waste 6011 - 6000.
      {"a stock length filled to within 10",
       pieces("N3006", {3000, 3000}),
       {"7118,\"EN|W1 1|W1 2|\",\"19 ,1118, , \",\"1118, 3000, \"", "Expected Waste >> 11,,,"}},
      // 4000 and 2000 fill 6000 of 6001; the second 4000 opens a second stock length. Waste
      // (6001 - 6000 + 10) + (6001 - 4000 + 10) = 2022.
      {"a second stock length",
       pieces("N3006", {4000, 2000, 4000}),
       {"7118,\"EN|W1 1|W1 2|\",\"19 ,1118, , \",\"1118, 4000, \"", "5118,\"EN|W1 3|\",\"19 ,1118, , \",\"1118, \"",
        "Expected Waste >> 2022,,,"}},
      // Only a leading "19, " is the machine's own first crossing; 190 and 1950 stay whole. The
      // 2000 is cut first, then 500, then 400.
      {"crossings beginning with 19",
       {cross190, cross19, cross1950},
       {"4018,\"EN|W3 3|W3 1|W3 2|\",\"19 ,1118, 1950, 190, 310, 19, 362, \",\"1118, 2000, 500, \"",
        "Expected Waste >> 3111,,,"}},
      {"the leading 19 item alone is dropped",
       {cross19},
       {"1518,\"EN|W3 2|\",\"19 ,1118, 362, \",\"1118, \"", "Expected Waste >> 5611,,,"}},
  };
  for (const Case& c : cases) {
    zf_pelmorn w;
    w.noggin_pieces = c.noggins;
    w.cut_noggin_bars();
    std::vector<std::string> got;
    for (const std::string& l : w.noggin_lines)
      if (l.rfind("***", 0) != 0 && l.rfind("New Material", 0) != 0 && l.rfind("Stock Length", 0) != 0 && !l.empty())
        got.push_back(l);
    EXPECT_EQ(got, c.want) << c.why;
    EXPECT_EQ(w.noggin_lines.back(), "");
  }
}

// A noggin longer than the 6001 a stock length holds can never be cut: it is named and left
// out, and the others are cut (the run ends). A piece coded in lower case is cut with its
// section; pieces of other codes are in no line.
TEST_F(PelmornCutting, AnOversizeNogginIsReportedAndLeftOut) {
  zf_pelmorn w;
  w.noggin_pieces = {{"W4 1", "N3006", 6500, ""},
                     {"W4 1", "N3006", 6500, ""},
                     {"W4 2", "n3006", 1000, ""},
                     {"W4 3", "75C10", 1000, ""}};
  w.cut_noggin_bars();
  EXPECT_EQ(w.noggin_lines, (std::vector<std::string>{"New Material Start >> DS-Noggin,,,", "Stock Length >> 7118,,,",
                                                      "***,,,", "2118,\"EN|W4 2|\",\"19 ,1118, , \",\"1118, \"",
                                                      "***,,,", "Expected Waste >> 5011,,,", ""}));
  EXPECT_NE(said().find("The noggin W4 1 of 6500 does not fit a N3006 stock length (6001 usable); it is left out"),
            std::string::npos)
      << said();
  ASSERT_EQ(w.noggin_pieces.size(), 1u);
  EXPECT_EQ(w.noggin_pieces[0].material, "75C10");
}

}  // namespace
