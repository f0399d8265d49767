// The fixed-form joist files on joists drawn by hand: the Wendo and Dolv files and their
// converter start, the Fintrow blocks and parts, the joist-line family, the Brackmoore blocks and
// the Pelmorn cutting list.
#include <cerrno>

#include "JoistTestSupport.h"
#include "common/output/writer_registry.h"
#include "floor/output/cnc_fintrow.h"
#include "floor/output/cnc_pelmorn.h"

namespace {

class JoistFiles : public LauncherSession {
 protected:
  // A detail mark across the member at x, from y0 to y1.
  static void mark(double x, double y0, double y1, const char* app) { line(x, y0, x, y1, {{app, "1"}}); }
};

TEST_F(JoistFiles, WendoFrameAndTheConverterStartedOnTheFile) {
  // One joist of machine-made chords and web in the frame, the factor "0" without a floor system
  // file (a drawing without one is refused: AWriterWithNoMemberToWriteSaysSoAndWritesNothing).
  small_joist(1, 0, "WENDO", "J1", "1", "P7510", "CNC", "S7510", "CNC");
  run_writer("cnc_wendo", "WENDO");
  const std::string file = bytes(cnc("Job7-J.out"));
  EXPECT_EQ(file.rfind(crlf({"Filename: " + cnc("Job7-J.out"), "[START]", "+++JW01"}), 0), 0u) << file;
  EXPECT_EQ(file.substr(file.size() - crlf({"---JW01", "[END]", "0"}).size()), crlf({"---JW01", "[END]", "0"})) << file;
  ASSERT_EQ(launcher_.started.size(), 1u);
  EXPECT_EQ(launcher_.started[0].Program, folder_ + "exe/Wendo_Utility.exe");
  EXPECT_EQ(launcher_.started[0].Arguments, std::vector<std::string>{cnc("Job7-J.out")});
  EXPECT_NE(said().find("CNC in Now Complete"), std::string::npos);
  // A converter that cannot start: the file stays and the run says so.
  launcher_.error = ENOENT;
  run_writer("cnc_wendo", "WENDO");
  EXPECT_NE(bytes(cnc("Job7-J.out")), "<missing>");
  EXPECT_NE(said().find("could not be started"), std::string::npos) << said();
  EXPECT_NE(said().find("CNC NOT Complete"), std::string::npos);
}

TEST_F(JoistFiles, WendoTokensSortAsText) {
  // J7's chord 4200 long, a 45 notch at each end, a hole mark at 10 and service marks at 200 and
  // 1000 (lines, as detail marks are drawn) across its reference side.
  view(1, -100, -100, 4300, 400);
  bottom_chord(0, 4200, 0, 41,
               {{"zf_bchord", section("C15015", "CNC")},
                {"zf_bdata", build_data("WENDO", "J7", "1")},
                {"zj_cnc_marker", "B23"},
                {"zf_lhnotch", "45"},
                {"zf_rhnotch", "45"}});
  mark(10, -20, 60, "detail hhole");
  mark(200, -20, 60, "detail service");
  mark(1000, -20, 60, "detail service");
  run_writer("cnc_wendo", "WENDO");
  EXPECT_EQ(
      bytes(cnc("Job7-J.out")),
      crlf({"Filename: " + cnc("Job7-J.out"), "[START]", "+++JW07",
            "$JBPL_C15015_1.00_23,045O-0.0,045O-4155.0,A-10.0,SH-1000.0,SH-200.0,L-4200.0,", "---JW07", "[END]", "0"}));
}

// Joist and member numbers have two characters in the file: a longer one refuses the run, which
// names it and writes nothing, rather than give J123 the number of J23.
class WendoNumbers : public JoistFiles, public ::testing::WithParamInterface<std::pair<const char*, const char*>> {};

TEST_P(WendoNumbers, LongerThanTwoCharactersRefuseTheRun) {
  const auto& [joist, member] = GetParam();
  view(1, -100, -100, 4300, 400);
  bottom_chord(0, 4200, 0, 41,
               {{"zf_bchord", section("C15015", "CNC")},
                {"zf_bdata", build_data("WENDO", joist, "1")},
                {"zj_cnc_marker", member}});
  run_writer("cnc_wendo", "WENDO");
  EXPECT_EQ(bytes(cnc("Job7-J.out")), "<missing>");
  EXPECT_NE(said().find("123 does not fit a 2-character field"), std::string::npos) << said();
  EXPECT_NE(said().find("CNC NOT Complete"), std::string::npos) << said();
  EXPECT_TRUE(launcher_.started.empty());
}

INSTANTIATE_TEST_SUITE_P(JoistAndMember, WendoNumbers,
                         ::testing::Values(std::make_pair("J123", "B1"), std::make_pair("J7", "B123")));

TEST_F(JoistFiles, DolvCrossingsCloserThanTenAreWrittenOnce) {
  // A Channel bearer (kind BEAM) 4799.6 long crossed at 100, 108 and 115 by joists of another code.
  const std::string bearer = "MEMBER \"C20015\" \"Channel\" 75 12000 0 0 0 0 0 255 200 J 0000 CNCP 4.4 75 ENDMV";
  member(0, 0, 4799.6, 0, 75, {{"zf_member", bearer}, {"zf_label", "B1"}, {"zf_ibearer", "1"}});
  for (double x : {100.0, 108.0, 115.0})
    member(x, -300, x, 300, 41,
           {{"zf_member", "MEMBER \"C15012\" \"Open Cee\" 75 12000 0 0 0 0 0 255 150 J 0000 NA 3.2 75 ENDMV"},
            {"zf_label", "J"},
            {"zf_joist", "1"}});
  run_writer("cnc_dolv", "");
  EXPECT_EQ(bytes(cnc("Job7-J.out")), crlf({"Filename: " + cnc("Job7-J.out"), "[START]",
                                            "+++BRB1$BEAM_C20015_1.50_01,P-00100,L-4800---BRB1", "[END]", "0"}));
  ASSERT_EQ(launcher_.started.size(), 1u);
  EXPECT_EQ(launcher_.started[0].Arguments, std::vector<std::string>{cnc("Job7-J.out")});
}

TEST_F(JoistFiles, FintrowSumsEqualBlocksAndCutsPartsAtMemberHeaders) {
  // The same joist in two views, quantities 2 and 3: each member one block of quantity 5.
  small_joist(1, 0, "FINTROW", "J1", "2", "P7510", "P7510", "S7510", "S7510");
  small_joist(2, 3000, "FINTROW", "J1", "3", "P7510", "P7510", "S7510", "S7510");
  // Parts 2 and 3 of an earlier, longer run go: this run has one part. Part 5 is no run's.
  for (const char* stale : {"Job7-J2.mas", "Job7-J3.mas", "Job7-J5.mas"}) std::ofstream(cnc(stale)) << "0001\r\n";
  run_writer("cnc_fintrow", "FINTROW");
  EXPECT_EQ(bytes(cnc("Job7-J2.mas")), "<missing>");
  EXPECT_EQ(bytes(cnc("Job7-J3.mas")), "<missing>");
  EXPECT_EQ(bytes(cnc("Job7-J5.mas")), "0001\r\n");
  const std::string part = bytes(cnc("Job7-J1.mas"));
  EXPECT_EQ(part.substr(0, 6), "0003\r\n") << part;
  EXPECT_NE(part.find("\r\n0005 01000.0 00001 P7510 Job7  BCHORD J1 B1\r\n0001 00500.0\r\n"), std::string::npos)
      << part;
  // Members of ten lines: the 20th header comes at 190 lines, the 21st at 200 starts part 2.
  std::vector<std::string> lines;
  for (int m = 0; m < 21; ++m) {
    lines.push_back("0001 01000.0 00009 P7510   Job7  BCHORD J1 B" + std::to_string(m));
    for (int r = 0; r < 9; ++r) lines.push_back("0001 00100.0");
  }
  const std::vector<cnc_fintrow::part> parts = cnc_fintrow::split_machine_lines(lines);
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_EQ(parts[0].members, 20);
  EXPECT_EQ(parts[0].lines.size(), 200u);
  EXPECT_EQ(parts[1].members, 1);
  EXPECT_EQ(parts[1].lines.front(), lines[200]);
  EXPECT_EQ(cnc_fintrow::split_machine_lines({}).size(), 1u);
}

TEST_F(JoistFiles, JoistLinesLeaveShortMembersOutAndClampWebPositions) {
  // B1 0..1000 whose edge a web meets 10 from its start; a chord exactly 50 long is left out and
  // one 50.5 long written.
  view(1, -100, -100, 1100, 400);
  const std::string bdata = build_data("KELMARSH", "J1", "1");
  bottom_chord(0, 1000, 0, 41, {{"zf_bchord", section("P7510", "NA")}, {"zf_bdata", bdata}});
  member(10, -30, 10, 100, 41, {{"zf_web", section("S7510", "NA")}, {"zf_bdata", bdata}});
  top_chord(0, 50, 300, 41, {{"zf_tchord", section("P7510", "NA")}, {"zf_bdata", bdata}});
  top_chord(100, 150.5, 300, 41, {{"zf_tchord", section("P7510", "NA")}, {"zf_bdata", bdata}});
  run_writer("cnc_kelmarsh", "KELMARSH");
  const std::string kelmarsh = bytes(cnc("Job7.cnc"));
  // The web's reference line (17.5 in from its side x -10.5: x 7) meets B1's (21 in) 7 along, more
  // than 4 from its start; the web's own line from y -30 meets B1's at 51.
  EXPECT_EQ(kelmarsh, crlf({"Plates for Job7", " JOIST J1", "  J1-1 BPlate ", "   0007 2", "   0018 5", "   1000 1",
                            "  J1-1 TPlate ", "   0051 1", "Studs for Job7", " JOIST J1", "  J1-1 Web ", "   0051 2",
                            "   0130 1"}));
  run_writer("cnc_dmr", "DMR");
  const std::string dmr = bytes(cnc("Job7-F.out"));
  EXPECT_NE(dmr.find("  J1-1 BOTTOM P7510\r\n   0007 2\r\n   0020 5\r\n   1000 1\r\n"), std::string::npos) << dmr;
}

TEST_F(JoistFiles, BrackmooreCirclesWithinTenOfTheOneBeforeAreDropped) {
  h().drawing().path = folder_ + "AVeryLongDrawingName.dwg";
  view(1, -100, -100, 1100, 400);
  bottom_chord(0, 1000, 0, 41,
               {{"zf_bchord", section("P7510", "P7510")},
                {"zf_bdata", build_data("BRACKMOORE", "J1", "1")},
                {"zj_cnc_marker", "B1"}});
  for (double x : {5.0, 18.0, 25.0, 40.0}) circle(x, 20.5, {});
  run_writer("cnc_bmoore", "BRACKMOORE");
  EXPECT_EQ(bytes(cnc("AVeryLongDrawingNameJ.mas")),
            crlf({"0001", "0001 01000.0 00002 P7510 AVeryLongDrawinJ1 B1", "0001 00018.0", "0001 00040.0"}));
}

TEST_F(JoistFiles, PelmornCutsLongestFirstAndNamesWebsWithoutStock) {
  std::vector<cnc_pelmorn::piece> pieces = {
      {"J1 W1", "75C10", 5000}, {"J1 W2", "75C10", 4000}, {"J1 W3", "75C10", 3000}};
  std::vector<std::string> lines;
  double waste = 0;
  cnc_pelmorn::cut_profile({"75C10", 12000}, pieces, lines, waste);
  // 11990 - 5010 - 4010 = 2970 left, 3000 does not fit: waste 2980; the second bar 8980 + 10.
  EXPECT_EQ(lines, (std::vector<std::string>{"5000,J1 W1,,", "4000,J1 W2,,", "***,", "3000,J1 W3,,"}));
  EXPECT_DOUBLE_EQ(waste, 11970);
  EXPECT_TRUE(pieces.empty());
  // A piece whose profile differs in letter case is cut with its profile (the cutting never
  // waits for a piece it cannot take).
  pieces = {{"J1 W4", "75c10", 2000}};
  lines.clear(), waste = 0;
  cnc_pelmorn::cut_profile({"75C10", 12000}, pieces, lines, waste);
  EXPECT_EQ(lines, (std::vector<std::string>{"2000,J1 W4,,"}));
  EXPECT_TRUE(pieces.empty());
  // A web of C7512 has no stock length: it is named, and left out of the file.
  view(1, -100, -100, 1100, 400);
  member(500, -15, 500, 315, 41,
         {{"zf_web", section("C7512", "NA")}, {"zf_bdata", build_data("PELMORN", "J1", "1")}, {"zj_cnc_marker", "W1"}});
  run_writer("cnc_pelmorn", "PELMORN");
  EXPECT_NE(said().find("not in the cutting list:\n  75C12 J1 W1 330"), std::string::npos) << said();
  EXPECT_EQ(bytes(cnc("Job7-J.csv")).find("W1"), std::string::npos);
}

}  // namespace
