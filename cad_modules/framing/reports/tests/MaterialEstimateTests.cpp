// The BRX estimating and delivery files against the host in-process, with golden bytes and the
// worked lengths of the rules (totals rounded once, sloped rafters, eaves, lintels by 300).
#include <cmath>

#include "MaterialReportSupport.h"
#include "framing/reports/zf_brxrpt.h"
#include "framing/reports/zf_estimate.h"

namespace {

class BrxEstimate : public ReportSession {
 protected:
  void SetUp() override {
    ReportSession::SetUp();
    set_layer_zero_text("vd_job", "J7");
  }
};

TEST_F(BrxEstimate, WallFloorTrussAndPurlinFiles) {
  text(0, 0, {{"panel_data", "P12 x X 2400.4 3600 1 EOL"}});
  text(0, 100, {{"panel_data", "P13 x X 2400 3600 Y EOL"}});
  text(0, 200, {{"panel_data", "p12 x X 1 1 1 EOL"}});  // the same panel number again: gets nothing
  // Two members of one code: 1200.4 + 1200.4 is 2401 when rounded once at the end.
  trace(0, 1000, 1200.4, 1000, 40, {{"vd_mc", "0804"}, {"vd_nu", "p12"}});
  trace(0, 1100, 1200.4, 1100, 40, {{"vd_mc", "0804"}, {"vd_nu", "P12"}});
  trace(0, 1200, 900, 1200, 40, {{"vd_mc", "1028"}, {"vd_nu", "P12"}});
  trace(0, 1300, 900, 1300, 40, {{"vd_mc", "9999"}, {"vd_nu", "P13"}});  // not one of the six codes
  trace(0, 1400, 900, 1400, 40, {{"vd_mc", "0804"}, {"vd_nu", "P99"}});  // no such panel: counts nowhere
  text(0, 2000, {{"zf_bdata", "GWN 1 2 \"a,b\" F1 EOL"}});
  text(0, 2100, {{"zf_bdata", "GWN 1 2 3 F2 EOL"}});  // no members: left out
  std::string chord = "0 Chord 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 ";
  trace(0, 2200, 3000, 2200, 40,
        {{"zf_bdata", "GWN 1 2 3 F1 EOL"}, {"zf_tchord", chord + "0853 EOL"}, {"zf_bchord", chord + "1029 EOL"}});
  trace(0, 3000, 2000, 3000, 40, {{"zt_tn", "T1"}, {"zt_qty", "2"}});
  trace(0, 3100, 2000, 3100, 40, {{"zt_tn", "T1"}, {"zt_mc", "1023"}});
  trace(0, 3200, 2000, 3200, 40, {{"zt_tn", "T2"}, {"zt_qty", "1"}});
  trace(0, 4000, 5000, 4000, 90,
        {{"panel beam", "C150 1 300 75 100 Webbed X 12 Mat X 0 0 50 25 B EOL"},
         {"zf_member", "X J150 Joist EOL"},
         {"zf_label", "F9"},
         {"vd_mlocation", "1"}});
  line(0, 5000, 3000, 5000, {{"zt_spec1", "C75"}, {"zt_pi", "60"}, {"zt_labeled", "R1"}});
  line(0, 5100, 3000, 5100, {{"zt_spec1", "C75"}, {"zt_pi", "0"}, {"zt_labeled", "R2"}, {"zt_ver", "1"}});

  zf_estimate estimate;
  EXPECT_TRUE(estimate.run());
  EXPECT_EQ(bytes(cnc("J7BRXWalls.txt")),
            "P12,X,2400,3600,EXT,2401,0,0,0,0,900\r\n"
            "P13,X,2400,3600,INT,0,0,0,0,0,0\r\n"
            "p12,X,1,1,EXT,0,0,0,0,0,0\r\n");
  EXPECT_EQ(bytes(cnc("J7BRXFloors.txt")), "F1,\"a,b\",,0,0,3000,0,0,0\r\n");
  EXPECT_EQ(bytes(cnc("J7BRXTruss.txt")), "T1,2,0,0,0,2000,0,0\r\n");
  // 3000 at a pitch of 60 degrees is 6000 along the slope; a pitch of 0 keeps the plan length.
  EXPECT_EQ(bytes(cnc("J7BRXPurlins.txt")), "B12,C150-V,4975\r\nF9,J150-D,5000\r\nR1,C75-R,6000\r\nR2,C75-X,3000\r\n");
  EXPECT_EQ(csv_rows(cnc("J7BRXFloors.txt")), "F1|a,b||0|0|3000|0|0|0\n");
  EXPECT_NE(said().find("BRX Estimate Report Now Complete"), std::string::npos);
}

TEST_F(BrxEstimate, AJobThatCannotNameAFileWritesNothing) {
  for (const char* job : {"../escape", "a/b"}) {
    set_layer_zero_text("vd_job", job);
    text(0, 0, {{"panel_data", "P1 x X 2400 3600 1 EOL"}});
    zf_estimate estimate;
    EXPECT_FALSE(estimate.run()) << job;
    EXPECT_NE(said().find(std::string("The job \"") + job + "\" cannot name the estimate files"), std::string::npos);
  }
  EXPECT_TRUE(std::filesystem::is_empty(folder_ + "cnc"));
  EXPECT_FALSE(std::filesystem::exists(folder_ + "escapeBRXWalls.txt"));
  EXPECT_EQ(said().find("Now Complete"), std::string::npos);
}

TEST_F(BrxEstimate, AMissingOutputFolderIsReported) {
  write_setting("Zeltseries", "cnc path", folder_ + "gone/");
  text(0, 0, {{"panel_data", "P1 x X 2400 3600 1 EOL"}});
  zf_estimate estimate;
  EXPECT_FALSE(estimate.run());
  EXPECT_NE(said().find("Could not write " + folder_ + "gone/J7BRXWalls.txt"), std::string::npos) << said();
}

// A drawing of the suite's own walls holds none of the estimate's records: the run says what the
// files are made of and fails, writing nothing.
TEST_F(BrxEstimate, ADrawingWithoutItsRecordsSaysWhatItLacks) {
  trace(0, 0, 3000, 0, 90, {{"panel code", "0 2400 2400 2400 0 L 5 E C X X 600 X 1 X 5F 20 EOL"}});
  zf_estimate estimate;
  EXPECT_FALSE(estimate.run());
  EXPECT_NE(said().find("No BRX estimate written: the drawing holds no wall panel text with \"panel_data\""),
            std::string::npos)
      << said();
  EXPECT_EQ(said().find("Now Complete"), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_empty(folder_ + "cnc"));
}

class BrxDelivery : public ReportSession {
 protected:
  // A wall along x at height y with its bearing type and floor.
  static void wall(double y, const char* bearing, const char* floor) {
    trace(0, y, 3000, y, 90, {{"vd_bearing_type", bearing}, {"vd_floor", floor}});
  }
  std::string run_with_return() {
    script("\n");
    zf_brxrpt report;
    EXPECT_TRUE(report.run());
    return said();
  }
};

TEST_F(BrxDelivery, WallsAreGroupedBySideAndFloorWithTheirBracesAndOpenings) {
  wall(0, "1", "C");
  wall(1000, "3", "C");
  wall(2000, "1", "C");
  wall(3000, "2", "S");
  wall(4000, "4", "C");  // not reported
  // A brace across the first wall (corner 1 to corner 4 crosses its edges), an opening in the last.
  // The items are picked by their markers, so the brace carries "vd_brace" beside "panel brace".
  trace(1000, -100, 1000, 100, 60, {{"panel brace", "1"}, {"vd_brace", "1"}});
  trace(1000, 3000, 1900, 3000, 200, {{"panel opening", "Lib W1 2100 2100 EOL"}});
  // The items are taken in position order, from the top left: the internal wall first.
  run_with_return();
  EXPECT_EQ(bytes(temp("delivery_wall.tmp")),
            "QTY      TYPE      FLOOR     BRACE     OPENING\r\n"
            "1        INT       STEEL     0         1\r\n"
            "3        EXT       SLAB      1         0\r\n");
  EXPECT_NE(said().find("BRX Special Outputs Complete"), std::string::npos);
}

// The walls the suite traces carry their side and floor in "panel code" (fields 7 and 8) and their
// straps lie along them, inside their outlines; a wall of neither side is named and fails the run.
TEST_F(BrxDelivery, TheSuitesOwnWallsByTheirCodeAndTheStrapsInside) {
  const auto code = [](const char* side, const char* floor) {
    return std::string("0 2400 2400 2400 0 L 5 ") + side + " " + floor + " X X 600 X 1 X 5F 20 EOL";
  };
  trace(0, 0, 4000, 0, 75, {{"panel code", code("E", "C")}});
  trace(0, 1000, 4000, 1000, 75, {{"panel code", code("E", "C")}});
  trace(0, 2000, 4000, 2000, 75, {{"panel code", code("I", "T")}});
  // Two straps along the first wall, one along the internal wall, one outside every wall.
  trace(500, 0, 1800, 0, 14, {{"panel brace", "BRACE_MATERIAL XXXX STRAP 0 X 30 60 1000 SJ10-4 EOL"}});
  trace(3500, 0, 2200, 0, 14, {{"panel brace", "BRACE_MATERIAL XXXX STRAP 0 X 30 60 1000 SJ10-4 EOL"}});
  trace(3000, 2000, 1000, 2000, 14, {{"panel brace", "BRACE_MATERIAL XXXX STRAP 0 X 30 60 1000 SJ10-4 EOL"}});
  trace(500, 5000, 1800, 5000, 14, {{"panel brace", "BRACE_MATERIAL XXXX STRAP 0 X 30 60 1000 SJ10-4 EOL"}});
  // A window across the second wall.
  trace(2000, 1000, 3000, 1000, 100, {{"panel opening", "User 1200x1800UW 2160 1200 25 0 4F 1 EOL"}});
  EXPECT_TRUE(run_with_return().find("BRX Special Outputs Complete") != std::string::npos);
  EXPECT_EQ(bytes(temp("delivery_wall.tmp")),
            "QTY      TYPE      FLOOR     BRACE     OPENING\r\n"
            "1        INT       TIMBER    1         0\r\n"
            "2        EXT       SLAB      2         1\r\n");
  trace(0, 3000, 4000, 3000, 75, {{"panel code", code("M", "S")}});
  zf_brxrpt again;
  script("\n");
  EXPECT_FALSE(again.run());
  EXPECT_NE(said().find("Wall panel L5: its location \"M\" is neither external (E) nor internal (I); it is left out"),
            std::string::npos)
      << said();
}

TEST_F(BrxDelivery, BeamRafterFloorMemberAndLintelLines) {
  trace(0, 0, 4000, 0, 90, {{"panel beam", "C150 1 300 75 100 Webbed X 12 Mat X 0 0 50 25 B EOL"}});
  // A rafter 3000 long at pitch 60 whose first end meets a 400 eave: (3000 + 400) / cos 60.
  line(0, 1000, 3000, 1000, {{"zt_spec1", "C75"}, {"zt_labeled", "R1"}, {"zt_pi", "60"}});
  line(-400, 1000, 0, 1000, {{"zt_eave", "1"}});
  trace(0, 2000, 2000, 2000, 90, {{"zf_member", "X J150 EOL"}, {"zf_label", "F1"}});
  trace(0, 2100, 2000, 2100, 90, {{"zf_member", "X j150 EOL"}, {"zf_label", "f1"}});
  // Lintels of 1210 and 1490 both round up to 1500; a quantity of 3 counts three times.
  trace(0, 3000, 1210, 3000, 90, {{"vd_lintel", "L1"}, {"vd_lintel_id", "A"}, {"vd_lintel_qty", "3"}});
  trace(0, 3100, 1490, 3100, 90, {{"vd_lintel", "L1"}, {"vd_lintel_id", "A"}, {"vd_lintel_qty", "1"}});
  trace(0, 3200, 1200, 3200, 90, {{"vd_lintel", "L2"}, {"vd_lintel_id", "B"}, {"vd_lintel_qty", "0"}});
  trace(0, 4000, 90, 4000, 90, {{"panel post", "0 0 0 0 SHS89 0 0 0 2700 3 EOL"}});
  trace(0, 4100, 90, 4100, 90, {{"panel post", "0 0 0 0 SHS89 0 0 0 2700 0 EOL"}});
  trace(0, 5000, 90, 5000, 90, {{"truss_roof_block", "X 9000 7200 EOL"}});
  // Items in position order (from the top left): the upper floor member names their line.
  run_with_return();
  EXPECT_EQ(bytes(temp("delivery_beam.tmp")),
            "QTY      TYPE      LENGTH    LABEL\r\n"
            "1        C150      3975      B12\r\n"
            "1        C75       6800      R1\r\n"
            "2        j150      2000      f1\r\n"
            "4        L1        1500      A\r\n");
  EXPECT_EQ(bytes(temp("delivery_post.tmp")),
            "QTY      TYPE                LENGTH    LABEL\r\n"
            "1        SHS89               2700      3\r\n");
  // The overhang is 0.7072 of the longest eave.
  EXPECT_EQ(bytes(temp("delivery_roof.tmp")), "LENGTH   SPAN      O/HANG\r\n9000     7200      283\r\n");
}

TEST_F(BrxDelivery, TrussesByTypeWithTheirSupportsAndGirders) {
  // Two standard trusses across three support lines (two at the ends, one inside) with a girder
  // at the first one's left end, and a jack truss whose inside support is not counted.
  line(0, 0, 6000, 0, {{"zt_pi", "22.5"}, {"zt_ty", "STD"}});
  line(0, 1000, 6000, 1000, {{"zt_pi", "22.5"}, {"zt_ty", "std"}});
  line(0, 3000, 6000, 3000, {{"zt_pi", "22.5"}, {"zt_ty", "JACK"}});
  for (double x : {50.0, 3000.0, 5950.0}) line(x, -500, x, 3500, {{"support_line", "1"}});
  line(-20, -200, -20, 200, {{"zt_girder", "1"}, {"zt_ty", "GIRDER"}});
  run_with_return();
  EXPECT_EQ(bytes(temp("delivery_truss.tmp")),
            "QTY      INT-LOAD  EXT-LOAD  LEFT      RIGHT     TYPE\r\n"
            "1        0         2         0         0         JACK\r\n"
            "2        2         4         1         0         std\r\n");
}

// Nothing the files describe: they are left empty, and the run says so and fails.
TEST_F(BrxDelivery, TheClientFileAndEmptyFilesWhenNothingIsFound) {
  set_layer_zero_text("vd_company", "Acme");
  set_layer_zero_text("vd_job", "J7");
  script("\n");
  zf_brxrpt report;
  EXPECT_FALSE(report.run());
  EXPECT_NE(said().find("No wall panels, beams, posts, lintels, floor members, roof blocks or trusses found"),
            std::string::npos)
      << said();
  EXPECT_EQ(bytes(temp("delivery_client.tmp")), "");
  EXPECT_EQ(bytes(temp("delivery_wall.tmp")), "");
  trace(0, 0, 4000, 0, 90, {{"panel beam", "C150 1 300 75 100 Webbed X 12 Mat X 0 0 50 25 B EOL"}});
  run_with_return();
  std::string client = bytes(temp("delivery_client.tmp"));
  EXPECT_EQ(client.substr(0, client.find("\r\n", client.find("J7"))), "Acme \r\nClient Name \r\n  \r\n  \r\nJ7 ");
}

TEST(BrxDeliveryCounts, TextsAreCountedWithoutLetterCase) {
  std::vector<std::string> items;
  std::vector<double> counts;
  for (const char* t : {"A", "b", "a", "B", "c"}) zf_brxrpt::add_counted(t, items, counts);
  EXPECT_EQ(items, (std::vector<std::string>{"A", "b", "c"}));
  EXPECT_EQ(counts, (std::vector<double>{2, 2, 1}));
}

}  // namespace
