// The component writers on joists drawn by hand: the frameset CSV's tool rows, the generic
// machine file's views, copies, thinning and gap filling, the Tesk files and hits, and the BRX
// take-off's records.
#include "JoistTestSupport.h"
#include "common/output/writer_registry.h"
#include "floor/output/zj_csv_one.h"
#include "floor/output/zj_tesk.h"
#include "floor/output/zj_zeltseries_cnc.h"

namespace {

using ComponentCsv = JoistSession;

// The lines of the file whose text holds `what`.
std::vector<std::string> lines_with(const std::string& file, const std::string& what) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (std::size_t at; (at = file.find("\r\n", start)) != std::string::npos; start = at + 2)
    if (file.substr(start, at - start).find(what) != std::string::npos) out.push_back(file.substr(start, at - start));
  return out;
}

TEST_F(ComponentCsv, HitRowsSpanTheCrossingWidth) {
  struct row {
    double d1, d2, extra, first, last, length;
    std::vector<double> want;
  };
  const row rows[] = {
      {1000, 1041, 5, 21.5, 21.5, 3000, {1019.5}},                          // 41 wide: one hit, d2 - 21.5
      {1000, 1041, 0, 24, 24, 3000, {1017}},                                // a swage: d2 - 24
      {1000, 1150, 5, 21.5, 21.5, 3000, {1021.5, 1069.5, 1128.5, 1128.5}},  // steps of 48, then 96
      {0, 10, 5, 21.5, 21.5, 3000, {24}},                                   // never nearer than 24 to an end
      {2990, 3000, 5, 21.5, 21.5, 3000, {2976}},
  };
  for (const row& r : rows) {
    std::vector<double> got;
    zj_csv_one::place_hits(r.d1, r.d2, r.extra, r.first, r.last, r.length, got);
    EXPECT_EQ(got, r.want) << r.d1 << ".." << r.d2;
  }
  // The Tesk rows: fixed steps of 48, clamped the same way.
  const row tesk[] = {{1000, 1100, 5, 21.5, 21.5, 3000, {1021.5, 1069.5, 1078.5}},
                      {0, 10, 5, 21.5, 21.5, 1000, {24}},
                      {990, 1000, 5, 21.5, 21.5, 1000, {976}}};
  for (const row& r : tesk) {
    std::vector<double> got;
    zj_tesk::width_fill(r.d1, r.d2, r.extra, r.first, r.last, r.length, got);
    EXPECT_EQ(got, r.want) << r.d1 << ".." << r.d2;
  }
}

TEST_F(ComponentCsv, ProfilesDifferingInLetterCaseShareAFile) {
  view(1, -100, -100, 1100, 400);
  const std::string bdata = build_data("GELLOW", "J1", "1");
  bottom_chord(0, 1000, 0, 41, {{"zf_bchord", section("C15015", "CNC")}, {"zf_bdata", bdata}, {"zj_cnc_marker", "B1"}});
  top_chord(0, 1000, 300, 41, {{"zf_tchord", section("c15015", "CNC")}, {"zf_bdata", bdata}, {"zj_cnc_marker", "T1"}});
  run_writer("zj_csv_one", "GELLOW");
  EXPECT_EQ(cnc_files(), std::vector<std::string>{"Job7.csv"});
  EXPECT_EQ(lines_with(bytes(cnc("Job7.csv")), "COMPONENT").size(), 2u);
}

TEST_F(ComponentCsv, GenericFileWalksViewsUntilOneIsMissingAndTagsEachCopy) {
  small_joist(1, 0, "GENERIC", "J3", "3", "C15015", "CNC", "C7510", "CNC");
  small_joist(3, 3000, "GENERIC", "J9", "1", "C15015", "CNC", "C7510", "CNC");
  run_writer("zj_zeltseries_cnc", "GENERIC");
  const std::string file = bytes(cnc("Job7.csv"));
  EXPECT_TRUE(lines_with(file, "J9").empty());
  const std::vector<std::string> b1 = lines_with(file, "-B1,");
  ASSERT_EQ(b1.size(), 3u);
  for (int c = 0; c < 3; ++c)
    EXPECT_TRUE(b1[c].starts_with("COMPONENT,J3[" + std::to_string(c + 1) + "]-B1,C15015,Bottom Chord,RIGHT,1,"))
        << b1[c];
  EXPECT_EQ(csv_rows(cnc("Job7.csv")).find("Traceback"), std::string::npos);
}

TEST_F(ComponentCsv, GenericPositionsWithinTenCollapseAndGapsAreFilled) {
  // Members crossing the chord's reference line at 100, 105, 112 and 150 give dimples at 100 and
  // 150 only; webs 41 wide at 400 and 460 crossing its second side give lip cuts there (each
  // spanning 45 after widening), and the gap of 60 between them a third at 430, marked by a
  // 45-long line on "Temp_Lip".
  view(1, -100, -100, 1100, 400);
  const std::string bdata = build_data("GENERIC", "J1", "1");
  bottom_chord(0, 1000, 0, 41, {{"zf_bchord", section("C15015", "CNC")}, {"zf_bdata", bdata}, {"zj_cnc_marker", "B1"}});
  for (double x : {100.0, 105.0, 112.0, 150.0}) line(x, 10, x, 30, {{"zj_cnc_marker", "M"}});
  for (double x : {400.0, 460.0}) member(x, 30, x, 100, 41, {{"zj_cnc_marker", "W"}});
  run_writer("zj_zeltseries_cnc", "GENERIC");
  const std::vector<std::string> b1 = lines_with(bytes(cnc("Job7.csv")), "-B1,");
  ASSERT_EQ(b1.size(), 1u);
  EXPECT_NE(b1[0].find(",41.0,DIMPLE,100.0,DIMPLE,150.0,LIP,400.0,LIP,430.0,LIP,460.0"), std::string::npos) << b1[0];
  std::vector<double> lip = {100, 160}, filled;
  zj_zeltseries_cnc::fill_tool_gaps(lip, filled);
  EXPECT_EQ(lip, (std::vector<double>{100, 130, 160}));
  lip = {100, 175}, filled.clear();
  zj_zeltseries_cnc::fill_tool_gaps(lip, filled);
  EXPECT_EQ(lip, (std::vector<double>{100, 175}));
  struct marker {
    sds_name name;
  };
  int marks = 0;
  for (const marker& m : entities_of_type<marker>("LINE")) {
    sds_resbuf* list = sds_entget(m.name);
    std::string layer;
    int colour = 0;
    sds_point a = {0, 0, 0}, b = {0, 0, 0};
    for (sds_resbuf* rb = list; rb; rb = rb->rbnext) {
      if (rb->restype == 8) layer = rb->resval.rstring;
      if (rb->restype == 62) colour = rb->resval.rint;
      if (rb->restype == 10) a[0] = rb->resval.rpoint[0], a[1] = rb->resval.rpoint[1];
      if (rb->restype == 11) b[0] = rb->resval.rpoint[0], b[1] = rb->resval.rpoint[1];
    }
    sds_relrb(list);
    if (layer != "Temp_Lip") continue;
    ++marks;
    EXPECT_EQ(colour, 50);
    EXPECT_NEAR(a[0], 407.5, 1e-9);
    EXPECT_NEAR(b[0], 452.5, 1e-9);
    EXPECT_NEAR(a[1], 41, 1e-9);
  }
  EXPECT_EQ(marks, 1);
}

TEST_F(ComponentCsv, TeskWritesAFilePerProfileInTheOrderFirstMet) {
  small_joist(1, 0, "TESK", "J1", "1", "C15015", "CNC", "C7510", "CNC");
  member(800, -15, 800, 315, 41,
         {{"zf_web", section("C9010", "CNC")}, {"zf_bdata", build_data("TESK", "J1", "1")}, {"zj_cnc_marker", "W2"}});
  run_writer("zj_tesk", "TESK");
  EXPECT_EQ(cnc_files(), (std::vector<std::string>{"Job7(1).csv", "Job7(2).csv", "Job7.csv"}));
  EXPECT_NE(bytes(cnc("Job7(2).csv")).find("PROFILE,C9010,Standard Profile\r\nFRAMESET,JOIST\r\nCOMPONENT,J1-W2,"),
            std::string::npos);
}

TEST_F(ComponentCsv, BrxRecordsOfAChordAndAViewWithoutBuildData) {
  // A chord of part 1023 crossed inside by two webs: two "0014" records, no "0011" one. A web
  // meeting a second chord's edge 10 from its corner 10 is a notch at 16.0.
  view(1, -100, -100, 1100, 400);
  const std::string bdata = build_data("BRX", "J1", "2");
  bottom_chord(0, 1000, 0, 41,
               {{"zf_bchord", section("C15015", "1023")}, {"zf_bdata", bdata}, {"zj_cnc_marker", "B1"}});
  for (double x : {300.0, 600.0}) member(x, 10, x, 250, 41, {{"zf_web", section("C7510", "NA")}});
  view(2, 1900, -100, 3100, 400);
  bottom_chord(2000, 3000, 0, 41, {{"zf_bchord", section("C15015", "1023")}, {"zj_cnc_marker", "B2"}});
  run_writer("zj_brx", "BRX");
  // No client or job on layer "0": four and three blanks.
  EXPECT_EQ(bytes(cnc("Job7-J.mas")), crlf({"0001", "0002 01000.0 00002 9999 1023           FLOOR J1 B1 000100",
                                            "0014 00300.0       9999 1023           FLOOR J1 B1 000101",
                                            "0014 00600.0       9999 1023           FLOOR J1 B1 000102"}));
  EXPECT_NE(said().find("View 2 holds no joist build data and is not written"), std::string::npos);
  host::Host::reset();
  h().drawing().path = folder_ + "Job7.dwg";
  view(1, -100, -100, 1100, 400);
  bottom_chord(0, 1000, 0, 41,
               {{"zf_bchord", section("C15015", "1024")}, {"zf_bdata", bdata}, {"zj_cnc_marker", "B1"}});
  member(10, -20, 10, 250, 41, {{"zf_web", section("C7510", "NA")}});
  layer_zero({{"vd_client", "Ann"}, {"vd_job", "7"}});
  run_writer("zj_brx", "BRX");
  EXPECT_NE(bytes(cnc("Job7-J.mas")).find("0011 00016.0       9999 1024 Ann     7  FLOOR J1 B1 000101"),
            std::string::npos)
      << bytes(cnc("Job7-J.mas"));
}

}  // namespace
