// The floor bracket calculation on floors drawn in the test, one small floor per rule, the totals
// worked by hand; its summary table; and the bracket plan drawn from the marks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/host_sysvars.h"
#include "common/registry_key.h"
#include "common/tests/CommonTestSupport.h"
#include "common/tests/output_records.h"
#include "common/text/text_functions.h"
#include "floor/takeoff/zf_bkts.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// A connection record of 44 fields: every rule off ("NONE"), quantities 0, marks "x", but the given.
std::string connection(const std::string& family, const std::string& name, std::map<int, std::string> fields) {
  std::string record = family + " " + name;
  for (int f = 2; f < 44; ++f) {
    const bool code = f == 2 || f == 5 || f == 8 || f == 11 || f == 14 || (f >= 17 && (f - 17) % 3 == 0);
    const bool mark = f == 4 || f == 10 || f == 13 || f == 16 || (f >= 19 && (f - 19) % 3 == 0);
    record += " " + (fields.count(f) ? fields[f] : code ? "NONE" : mark ? "x" : "0");
  }
  return record;
}

std::string fixing(const std::string& code, const std::string& name, const std::string& per, const std::string& pack) {
  return "FIXING " + code + " \"" + name + "\" \"P-" + code + "\" " + per + " ea " + pack + " x x ENDPD";
}

class Brackets : public HostSession {
 protected:
  void SetUp() override {
    HostSession::SetUp();
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    temp_ = ::testing::TempDir() + "/floor-brackets-" + test->name() + "-" + std::to_string(::getpid());
    std::filesystem::remove_all(temp_);
    std::filesystem::create_directories(temp_ + "/library");
    write_setting("Zeltseries", "library path", temp_ + "/library/");
    set_sysvar_real("DIMTXT", 50);
  }
  void TearDown() override {
    std::filesystem::remove_all(temp_);
    HostSession::TearDown();
  }
  void system_file(const std::vector<std::string>& lines) {
    std::ofstream out(temp_ + "/library/Generic.da7", std::ios::binary);
    for (const std::string& l : lines) out << l << "\r\n";
  }
  // A member of the kind ("zf_joist") from a to b, `width` wide; the last entity.
  void member(const std::string& kind, double ax, double ay, double bx, double by, const std::string& name = "J1",
              double width = 40, const std::string& type = "Lipped Cee", const std::string& level = "2450") {
    const double dx = bx - ax, dy = by - ay, run = std::hypot(dx, dy);
    const double nx = width > 0 ? -dy / run * width / 2 : 0, ny = width > 0 ? dx / run * width / 2 : 0;
    const sds_point c10 = {ax + nx, ay + ny, 0}, c11 = {ax - nx, ay - ny, 0}, c12 = {bx + nx, by + ny, 0},
                    c13 = {bx - nx, by - ny, 0};
    sds_resbuf* list = sds_buildlist(RTDXF0, "TRACE", 10, c10, 11, c11, 12, c12, 13, c13, 0);
    ASSERT_EQ(sds_entmake(list), RTNORM);
    sds_relrb(list);
    set_xdata_on_last_entity(kind, "1");
    set_xdata_on_last_entity("zf_member", "(MEMBER \"" + name + "\" \"" + type +
                                              "\" 75 12000 0 0 0 0 0 2 200 J 0000 \"NA\" 4.44 " +
                                              format_real(width, 2, 0) + " 1 x ENDMV " + kind + ")");
    set_xdata_on_last_entity("zf_rl", level);
    add_last_entity_to_selection(members_);
  }
  // A pier: a square lightweight polyline with "zf_pier", 100 wide about the point.
  void pier(double x, double y, bool selected) {
    sds_resbuf* list = sds_buildlist(RTDXF0, "LWPOLYLINE", 90, 4, 70, 1, 0);
    sds_resbuf* tail = list;
    while (tail->rbnext) tail = tail->rbnext;
    for (auto [px, py] : {std::pair{x - 50, y - 50}, {x + 50, y - 50}, {x + 50, y + 50}, {x - 50, y + 50}}) {
      const sds_point p = {px, py, 0};
      tail = tail->rbnext = sds_buildlist(10, p, 0);
    }
    ASSERT_EQ(sds_entmake(list), RTNORM);
    sds_relrb(list);
    set_xdata_on_last_entity("zf_pier", "pier");
    if (selected) add_last_entity_to_selection(members_);
  }
  // The calculation on the members drawn (as c:job's selection), its summary lines.
  std::vector<std::string> calculate(zf_bkts& bkts) {
    bkts.member_selection[0] = members_[0];
    bkts.member_selection[1] = members_[1];
    bkts.calculate();
    return bkts.summary_lines;
  }
  std::vector<std::string> calculate() {
    zf_bkts bkts;
    return calculate(bkts);
  }
  sds_name& nth(long i) {
    sds_ssname(members_, i, picked_);
    return picked_;
  }
  std::string mark(long i, const char* app) {
    std::string text;
    get_xdata_text(nth(i), text, 1000, app);
    return text;
  }
  std::string temp_;
  sds_name members_ = {0, 0}, picked_ = {0, 0};
};

const std::string kHanger = fixing("JH1", "Joist Hanger", "1", "1");

}  // namespace

// R1: each end of a joist takes the quantity per end, both ends marked. The record is matched by
// its whole name: "C15" takes its own record, not the later "C15024" that begins with its name.
TEST_F(Brackets, EndsTakeTheRecordOfTheirOwnName) {
  system_file({connection("SIBCON", "C15", {{2, "JH1"}, {3, "2"}, {4, "A15"}}),
               connection("SIBCON", "C15024", {{2, "JH1"}, {3, "5"}, {4, "A24"}}), kHanger});
  member("zf_joist", 0, 0, 3000, 0, "C15");
  EXPECT_EQ(calculate(), std::vector<std::string>{"\"Joist Hanger\" P-JH1 1 ea 1 1 x ENDPD 4"});
  EXPECT_EQ(mark(0, "zj_bkt_a"), "A15");
  EXPECT_EQ(mark(0, "zj_bkt_b"), "A15");
}

// A floor system file cut short (its last line without its line end, as an interrupted copy
// leaves it) is named: its connection and fixing records are not trusted for a summary.
TEST_F(Brackets, ADamagedSystemFileIsNamed) {
  system_file({connection("SIBCON", "C15", {{2, "JH1"}, {3, "2"}, {4, "A15"}}), kHanger});
  member("zf_joist", 0, 0, 3000, 0, "C15");
  zf_bkts whole;
  calculate(whole);
  EXPECT_EQ(whole.system_refusal, "");
  const std::string path = temp_ + "/library/Generic.da7";
  std::filesystem::resize_file(path, std::filesystem::file_size(path) - 2);
  zf_bkts cut;
  calculate(cut);
  EXPECT_NE(cut.system_refusal.find("Generic.da7: the last line (line 2) has no line end: the file was cut short"),
            std::string::npos)
      << cut.system_refusal;
}

// R5: joists meeting end to end at one level splice when their ends lie less than 2.0 apart: both
// take the fixing (2 x 3 = 6) and the mark at the meeting ends; 2.0 apart, neither; at another
// level, neither.
TEST_F(Brackets, EndsLessThanTwoApartSplice) {
  system_file({connection("SIBCON", "J1", {{14, "SP1"}, {15, "3"}, {16, "S1"}}), fixing("SP1", "Splice", "1", "1")});
  struct gap_case {
    double gap;
    const char* level;
    const char* total;
  };
  for (const gap_case& c : {gap_case{1.9, "2450", "6"}, gap_case{2.0, "2450", ""}, gap_case{1.0, "2400", ""}}) {
    SCOPED_TRACE(c.gap);
    free_selection(members_);
    sds_command(RTSTR, "erase", RTSTR, "all", RTSTR, "", 0);
    member("zf_joist", 0, 0, 3000, 0);
    member("zf_joist", 3000 + c.gap, 0, 6000, 0, "J1", 40, "Lipped Cee", c.level);
    const std::vector<std::string> lines = calculate();
    if (*c.total) {
      EXPECT_EQ(lines, std::vector<std::string>{std::string("\"Splice\" P-SP1 1 ea 1 1 x ENDPD ") + c.total});
      EXPECT_EQ(mark(0, "zj_bkt_b"), "S1");
      EXPECT_EQ(mark(1, "zj_bkt_a"), "S1");
      EXPECT_EQ(mark(0, "zj_bkt_a"), "");
    } else {
      EXPECT_TRUE(lines.empty());
      EXPECT_EQ(mark(0, "zj_bkt_b"), "");
    }
  }
}

// R6: a joist's end resting on an end bearer takes the fixing of its angle class, c = |cos| of the
// angle between them: square below 0.1, skew strictly between 0.65 and 0.75, angled otherwise; on
// the side nearer the bearer's corner c1 the first-side fields, else the second side's. An end
// that stops 120 short of the bearer's centre line does not rest on it. A COLUMN bearer takes its
// own fields on either side at any angle, a UBEAM one fields 41 to 43 on both, an RHS none.
TEST_F(Brackets, SupportsAreClassedByAngleAndSide) {
  system_file({connection("SIBCON", "J1",
                          {{17, "SQ1"}, {18, "1"},   {19, "SQ"},  {20, "SK1"}, {21, "1"},   {22, "SK"},  {23, "AN1"},
                           {24, "1"},   {25, "AN"},  {26, "SQ2"}, {27, "1"},   {28, "sq"},  {35, "CO1"}, {36, "1"},
                           {37, "CO"},  {38, "CO2"}, {39, "1"},   {40, "co"},  {41, "UB1"}, {42, "1"},   {43, "UB"}}),
               fixing("SQ1", "Square first", "1", "1"), fixing("SQ2", "Square second", "1", "1"),
               fixing("SK1", "Skew", "1", "1"), fixing("AN1", "Angled", "1", "1"), fixing("CO1", "Column", "1", "1"),
               fixing("CO2", "Column second", "1", "1"), fixing("UB1", "Beam", "1", "1")});
  struct support_case {
    double c;          // |cos| of the joist against the bearer
    double gap;        // of the joist's end short of the bearer's centre line
    bool flipped;      // the bearer drawn the other way, so that the end lies nearer its corner c2
    const char* line;  // "" for none
    const char* mark;
    const char* bearer_type = "Lipped Cee";  // COLUMN bearers take R7, UBEAM R8 at any angle, RHS none
  };
  const support_case cases[] = {
      {0.0, 20, false, "\"Square first\" P-SQ1 1 ea 1 1 x ENDPD 1", "SQ"},
      {0.0, 20, true, "\"Square second\" P-SQ2 1 ea 1 1 x ENDPD 1", "sq"},
      {0.0, 120, false, "", ""},
      {0.05, 20, false, "\"Square first\" P-SQ1 1 ea 1 1 x ENDPD 1", "SQ"},
      {0.7, 20, false, "\"Skew\" P-SK1 1 ea 1 1 x ENDPD 1", "SK"},
      {0.6, 20, false, "\"Angled\" P-AN1 1 ea 1 1 x ENDPD 1", "AN"},
      {0.8, 20, false, "\"Angled\" P-AN1 1 ea 1 1 x ENDPD 1", "AN"},
      {0.7, 20, false, "\"Column\" P-CO1 1 ea 1 1 x ENDPD 1", "CO", "Column"},
      {0.0, 20, true, "\"Column second\" P-CO2 1 ea 1 1 x ENDPD 1", "co", "COLUMN"},
      {0.7, 20, true, "\"Beam\" P-UB1 1 ea 1 1 x ENDPD 1", "UB", "Ubeam"},
      {0.0, 20, false, "", "", "RHS"},
  };
  for (const support_case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bearer_type << " c " << c.c << " gap " << c.gap
                                    << (c.flipped ? " flipped" : ""));
    free_selection(members_);
    sds_command(RTSTR, "erase", RTSTR, "all", RTSTR, "", 0);
    // The joist runs along x to 3000; the bearer crosses the x axis at 3000 + gap, at the angle
    // whose cosine against the joist is c, 40 wide so that its corners lie on either side.
    const double angle = std::acos(c.c), x = 3000 + c.gap, l = 1000;
    const double ax = x - l * std::cos(angle), ay = -l * std::sin(angle), bx = x + l * std::cos(angle),
                 by = l * std::sin(angle);
    member("zf_joist", 0, 0, 3000, 0);
    if (c.flipped)
      member("zf_ebearer", bx, by, ax, ay, "B1", 40, c.bearer_type);
    else
      member("zf_ebearer", ax, ay, bx, by, "B1", 40, c.bearer_type);
    const std::vector<std::string> lines = calculate();
    EXPECT_EQ(lines.empty() ? std::string() : lines.front(), c.line);
    EXPECT_EQ(mark(0, "zj_bkt_b"), c.mark);
  }
}

// R3: two 6000 joists side by side with a fixing spacing of 0.6: each adds ceil(6000 / 0.6 /
// 1000) + 1 = 11, 22 in all, and both are marked doubled.
TEST_F(Brackets, DoubledJoistsAddElevenEach) {
  system_file({connection("SIBCON", "J1", {{8, "DB1"}, {9, "0.6"}, {10, "D2"}}), fixing("DB1", "Tek", "1", "1")});
  member("zf_joist", 0, 0, 6000, 0);
  member("zf_joist", 0, 40, 6000, 40);
  member("zf_joist", 0, 500, 6000, 500);  // 500 away: not a double
  EXPECT_EQ(calculate(), std::vector<std::string>{"\"Tek\" P-DB1 1 ea 1 1 x ENDPD 22"});
  EXPECT_EQ(mark(0, "zj_bkt_d"), "D2");
  EXPECT_EQ(mark(1, "zj_bkt_d"), "D2");
  EXPECT_EQ(mark(2, "zj_bkt_d"), "");
}

// R2: a bearer over one pier takes the pier fixing once (quantity 2 x 1 pier), not once per fence
// direction; with no pier among c:job's members none is counted, while the report's and the
// plan's calculation (whose selections hold members only) count the drawing's piers as c:job's
// global selection does.
TEST_F(Brackets, APierUnderABearerCountsOnce) {
  system_file({connection("EXBCON", "B1", {{5, "PB1"}, {6, "2"}}), fixing("PB1", "Pier Bracket", "1", "1")});
  member("zf_ebearer", 0, 0, 3000, 0, "B1");
  pier(1500, 0, false);
  EXPECT_TRUE(calculate().empty());
  std::vector<std::string> lines;
  zf_bkts::calculate_for_selection(lines, members_);
  EXPECT_EQ(lines, std::vector<std::string>{"\"Pier Bracket\" P-PB1 1 ea 1 1 x ENDPD 2"});
  pier(3500, 3500, true);  // selected, away from the bearer: switches the rule on
  EXPECT_EQ(calculate(), std::vector<std::string>{"\"Pier Bracket\" P-PB1 1 ea 1 1 x ENDPD 2"});
}

// R4: an internal bearer drawn as a line (or a trace narrower than 5) crossing a joist adds the
// crossing fixing and its position, measured from the joist's first end; one drawn 75 wide is not
// found; a trace is measured to its side c1-c3 (2 nearer for one 4 wide). "zj_bkt_c" is written with a
// crossing, or for a code of more than eight characters.
TEST_F(Brackets, CrossingsAreMarkedWithTheirPositions) {
  struct crossing_case {
    double width;  // of the internal bearer; -1: none drawn
    const char* code;
    const char* mark;
    const char* total;
  };
  const crossing_case cases[] = {
      {0, "CB", "CB 1200", "1"}, {4, "CB", "CB 1198", "1"},          {75, "CB", "", ""},
      {-1, "CB-CROSS", "", ""},  {-1, "CB-CROSS1", "CB-CROSS1", ""},
  };
  for (const crossing_case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " " << c.code);
    system_file({connection("SIBCON", "J1", {{11, "CR1"}, {12, "1"}, {13, c.code}}), fixing("CR1", "Cross", "1", "1")});
    free_selection(members_);
    sds_command(RTSTR, "erase", RTSTR, "all", RTSTR, "", 0);
    member("zf_joist", 0, 0, 3000, 0);
    if (c.width >= 0) member("zf_ibearer", 1200, -500, 1200, 500, "IB", c.width);
    const std::vector<std::string> lines = calculate();
    EXPECT_EQ(mark(0, "zj_bkt_c"), c.mark);
    EXPECT_EQ(lines.empty() ? std::string() : get_record_field(lines.front(), 8), c.total);
  }
}

// Finishing: totals rounded up to whole packs (eight joist ends of 1.5 hangers, 12 in packs of 5: 15),
// lines differing only in letter case share one total under the first form, the lines sorted by their
// bytes; a part without a pack size is counted whole.
TEST_F(Brackets, TotalsAreRoundedToPacksAndSorted) {
  system_file({connection("SIBCON", "J1", {{2, "JH1"}, {3, "1"}}), connection("SIBCON", "J2", {{2, "JH2"}, {3, "1"}}),
               connection("SIBCON", "J3", {{2, "BR1"}, {3, "0.6"}}), "FIXING JH1 \"Hanger\" \"HG\" 1.5 ea 5 x x ENDPD",
               "FIXING JH2 \"HANGER\" \"HG\" 1.5 ea 5 x x ENDPD", "FIXING BR1 \"Bolt\" \"B12\" 1 ea 0 x x ENDPD",
               "FIXING BR1 \"Washer\" \"W12\" 2 ea 10 x x ENDPD"});
  member("zf_joist", 0, 0, 3000, 0, "J1");
  member("zf_joist", 0, 500, 3000, 500, "J1");
  member("zf_joist", 0, 1000, 3000, 1000, "J2");
  member("zf_joist", 0, 1500, 3000, 1500, "J2");
  member("zf_joist", 0, 2000, 3000, 2000, "J3");
  EXPECT_EQ(calculate(),
            (std::vector<std::string>{"\"Bolt\" B12 1 ea 0 1 x ENDPD 2", "\"Hanger\" HG 1 ea 5 1 x ENDPD 15",
                                      "\"Washer\" W12 1 ea 10 1 x ENDPD 10"}));
}

namespace {

struct table_shape {
  double left = 1e30, right = -1e30, top = -1e30, bottom = 1e30;
  int vertices = 0;
};

table_shape polyline_shape() {
  table_shape s;
  sds_name last;
  if (sds_entlast(last) != RTNORM) return s;
  // The table's polyline is the first entity of the drawing's LWPOLYLINEs.
  sds_name ss;
  sds_resbuf* f = sds_buildlist(RTDXF0, "LWPOLYLINE", 0);
  if (sds_ssget("X", nullptr, nullptr, f, ss) == RTNORM) {
    sds_name pl;
    sds_ssname(ss, 0, pl);
    sds_resbuf* data = sds_entget(pl);
    for (sds_resbuf* rb = data; rb; rb = rb->rbnext) {
      if (rb->restype != 10) continue;
      ++s.vertices;
      s.left = std::min(s.left, rb->resval.rpoint[0]);
      s.right = std::max(s.right, rb->resval.rpoint[0]);
      s.top = std::max(s.top, rb->resval.rpoint[1]);
      s.bottom = std::min(s.bottom, rb->resval.rpoint[1]);
    }
    sds_relrb(data);
    sds_ssfree(ss);
  }
  sds_relrb(f);
  return s;
}

}  // namespace

// The summary table of c:job (h = 50): a widest part name of 10 characters gives the name column
// 28 h and the table 33 h; one of 40, 40 h and 45 h; three lines make it 2.22 h + 3 x 1.666 h =
// 7.218 h high. "R" at the first prompt makes the picked point the top right corner, is asked
// again with "< R >" and kept for the next run; every part name carries its whole line as
// "job_data", and its total stands in the right column h / 1.8 inside the right line.
// A floor whose members take no bracket under the system's records: the table is not drawn, and
// the command says what gave no row.
TEST_F(Brackets, NoBracketToListIsSaid) {
  system_file({connection("SIBCON", "J1", {})});
  member("zf_joist", 0, 0, 3000, 0);
  script("\nR\n10000,5000\n");
  zf_bkts::run_job();
  EXPECT_NE(h().transcript.text().find("No brackets to list: the floor members picked take none"), std::string::npos)
      << h().transcript.text();
  sds_name ss;
  sds_resbuf* f = sds_buildlist(RTDXF0, "LWPOLYLINE", 0);
  EXPECT_NE(sds_ssget("X", nullptr, nullptr, f, ss), RTNORM);
  sds_relrb(f);
}

TEST_F(Brackets, TheSummaryTableIsSizedInTextHeights) {
  struct table_case {
    std::string name;
    double width;
  };
  for (const table_case& c : {table_case{"Ten chars.", 33 * 50}, table_case{std::string(40, 'N'), 45 * 50}}) {
    SCOPED_TRACE(c.name);
    sds_command(RTSTR, "erase", RTSTR, "all", RTSTR, "", 0);
    free_selection(members_);
    system_file({connection("SIBCON", "J1", {{2, "JH1"}, {3, "1"}}), fixing("JH1", c.name, "1", "1"),
                 fixing("JH1", "Bolt", "1", "1"), fixing("JH1", "Washer", "1", "1")});
    member("zf_joist", 0, 0, 3000, 0);
    write_setting("Zeltfloor", "JOB align", "");
    script("\nR\n10000,5000\n");
    zf_bkts::run_job();
    const table_shape s = polyline_shape();
    EXPECT_NEAR(s.right, 10000, 1e-9);
    EXPECT_NEAR(s.right - s.left, c.width, 1e-9);
    EXPECT_NEAR(s.top, 5000, 1e-9);
    EXPECT_NEAR(s.top - s.bottom, 7.218 * 50, 1e-9);
    EXPECT_EQ(s.vertices, 11);
    const std::string transcript = h().transcript.text();
    EXPECT_NE(transcript.find("Select Location for Report...Left, Right < L >..."), std::string::npos);
    EXPECT_NE(transcript.find("Select Location for Report...< R >..."), std::string::npos);
    std::string kept;
    read_setting("Zeltfloor", "JOB align", kept);
    EXPECT_EQ(kept, "R");
  }
  // The texts of the last table: the title, then name and total of each row.
  struct text_row {
    std::string text, data;
    double x, y;
  };
  std::vector<text_row> rows;
  sds_name ss;
  sds_resbuf* f = sds_buildlist(RTDXF0, "TEXT", 0);
  ASSERT_EQ(sds_ssget("X", nullptr, nullptr, f, ss), RTNORM);
  sds_relrb(f);
  long n = 0;
  sds_sslength(ss, &n);
  for (long i = 0; i < n; ++i) {
    sds_name t;
    sds_ssname(ss, i, t);
    text_row r;
    get_entity_string(t, r.text, 1);
    get_xdata_text(t, r.data, 1000, "job_data");
    sds_point at;
    get_entity_point(t, at, 11);
    r.x = at[0];
    r.y = at[1];
    rows.push_back(r);
  }
  sds_ssfree(ss);
  ASSERT_EQ(rows.size(), 7u);
  EXPECT_EQ(rows[0].text, "%%uFloor Bracket Summary");
  EXPECT_EQ(rows[1].text, "Bolt");
  EXPECT_EQ(rows[1].data, "\"Bolt\" P-JH1 1 ea 1 1 x ENDPD 2");
  EXPECT_EQ(rows[2].text, "2");
  EXPECT_NEAR(rows[2].x, 10000 - 50 / 1.8, 1e-9);
  EXPECT_NEAR(rows[1].y, 5000 - 2.22 * 50 - 50 / 1.11, 1e-9);
  EXPECT_NEAR(rows[3].y, rows[1].y - 1.666 * 50, 1e-9);
  EXPECT_EQ(rows[3].data, "\"" + std::string(40, 'N') + "\" P-JH1 1 ea 1 1 x ENDPD 2");
}
