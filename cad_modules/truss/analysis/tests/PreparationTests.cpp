// The preparation of a truss for the engine: design loads, node list, member groups, load record.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <filesystem>
#include <sstream>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/tests/CommonTestSupport.h"
#include "common/tests/output_records.h"
#include "host/DrawingIo.h"
#include "testing/RunCommand.h"
#include "truss/analysis/zt_analysis.h"

class Preparation : public HostSession {};

namespace {

// A truss data record as the builder writes it (29 fields), of the loading, spacing and pitches.
std::string data_record(const std::string& load, const std::string& spacing, const std::string& pitches) {
  std::string r = "(X " + load + " " + spacing + " \"" + pitches + "\" COMMON 0 0 T7";
  for (int n = 8; n <= 22; ++n) r += " 0";
  return r + " 0 X X \"115 115\" 1 0)";
}

}  // namespace

TEST_F(Preparation, LoadingSetAndSnowFromTheTrussLoad) {
  const struct {
    const char* load;
    const char* set;
    double snow;
  } cases[] = {{"W35N-SHEET", "SHEET", 0}, {"W35N-SHEET@0.6", "SHEET", 0.6}, {"N2-TILE", "TILE", 0}};
  for (const auto& c : cases) {
    zt_analysis a;
    a.truss_load = c.load;
    EXPECT_EQ(a.read_wind_and_snow(), 1);
    EXPECT_EQ(get_record_field(a.loading_set, 1), c.set) << c.load;
    EXPECT_DOUBLE_EQ(a.snow_load, c.snow) << c.load;
  }
  zt_analysis a;
  a.truss_load = "W35N-SHEET";
  a.read_wind_and_snow();
  EXPECT_DOUBLE_EQ(a.wind_speed, 35);
  EXPECT_DOUBLE_EQ(a.cpi_uplift, 0.2);
  a.truss_load = "C2-SHEET";  // cyclonic, the loading set not sealed
  a.read_wind_and_snow();
  EXPECT_DOUBLE_EQ(a.cpi_uplift, 0.7);
  EXPECT_DOUBLE_EQ(a.cpi_down, 0.65);
}

TEST(PreparationLoads, WindPressureByCodeFamily) {
  EXPECT_NEAR(zt_analysis::wind_pressure_of("BS5950-5:1998-N", 40), 0.9808, 1e-12);
  EXPECT_NEAR(zt_analysis::wind_pressure_of("AS/NZS 4600:2005-N", 40), 0.96, 1e-12);
}

TEST_F(Preparation, LineLoadsAndRestraints) {
  for (double spacing : {900.0, 1500.0}) {
    zt_analysis a;
    a.read_truss_data(data_record("W35N-SHEET", std::to_string(static_cast<int>(spacing)), "22500 15000"));
    EXPECT_EQ(a.truss_id, "T7");
    EXPECT_DOUBLE_EQ(a.pitch, 22.5);
    a.read_wind_and_snow();
    a.compute_line_loads();
    EXPECT_DOUBLE_EQ(a.hc_restraint, spacing == 900 ? 900 : 1200);
    // The built-in loading set: roof dead load 0.70 kPa, restraint 2000 mm.
    EXPECT_DOUBLE_EQ(a.tc_dead_load, -0.7 * spacing / 1000);
    EXPECT_DOUBLE_EQ(a.bc_restraint, 2000);
    EXPECT_EQ(a.load_record, "AS/NZS 4600:1996");
  }
}

TEST_F(Preparation, HeelHeight) {
  const struct {
    const char* type;
    double heel, toe, job_field, expected;
  } cases[] = {{"COMMON", 0, 200, 0, 115}, {"COMMON", 150, 120, 0, 120},  {"HIP", 150, 300, 200, 150},
               {"HIP", 150, 300, 201, 75}, {"COMMON", 150, 300, 201, 20}, {"PARRALEL", 150, 300, 0, 75}};
  for (const auto& c : cases) {
    zt_analysis a;
    a.truss_type = c.type;
    a.heel_height = c.heel;
    a.compute_heel_height(c.toe, c.job_field);
    EXPECT_DOUBLE_EQ(a.heel_height, c.expected) << c.type << " " << c.heel << " " << c.job_field;
  }
}

// Snow 0.6 kPa is field 5 "-0.600"; the coefficient groups are quoted without blanks; 27 fields;
// a code of no family keeps the code alone.
TEST_F(Preparation, LoadRecord) {
  zt_analysis a;
  a.truss_load = "W40-SHEET@0.6";
  a.read_truss_data(data_record("W40-SHEET@0.6", "900", "20000 20000"));
  a.read_wind_and_snow();
  a.tc_restraint = 1200;
  a.compute_line_loads();
  a.build_load_record_sa();
  a.build_load_record_a();
  a.build_load_record_b();
  const std::string& r = a.load_record;
  EXPECT_EQ(get_record_field(r, 0), "AS/NZS 4600:1996");
  EXPECT_EQ(get_record_field(r, 1), "40");
  EXPECT_EQ(get_record_field(r, 5), "-0.600");
  EXPECT_EQ(get_record_field(r, 8), "0.9,0.4");
  EXPECT_EQ(get_record_field(r, 9), "0.2,0.3");
  EXPECT_EQ(get_record_field(r, 10), "900");
  EXPECT_EQ(get_record_field(r, 11), "1200");
  EXPECT_EQ(get_record_field(r, 17), "0.85");
  EXPECT_EQ(get_record_field(r, 26), "0.900");
  EXPECT_NE(get_record_field(r, 26), "");
  EXPECT_EQ(get_record_field(r, 27), "");
  zt_analysis other;
  other.design_code = other.load_record = "ENV 1993-1-3:1996";
  other.build_load_record_a();
  other.build_load_record_b();
  EXPECT_EQ(other.load_record, "ENV 1993-1-3:1996");
}

TEST_F(Preparation, NodesSupportsAndTheNodeLimit) {
  zt_analysis a;
  member_group chords;
  member_group::member m;
  m.start = {0, 0, 0};
  m.end = {1000, 0, 0};
  chords.add(m);
  m.start = {1004.9, 0, 7};  // 4.9 mm from the end before: one node
  m.end = {2005, 0, 0};
  chords.add(m);
  m.start = {2000, 0, 0};  // 5.0 mm: a node of its own
  m.end = {3000, 0, 0};
  chords.add(m);
  ASSERT_TRUE(a.add_member_end_nodes(chords));
  EXPECT_EQ(a.node_count(), 5);
  EXPECT_EQ(a.nodes[1].point.x, 1000);  // the first end keeps its point

  member_group::member support;
  support.start = {0, -18.9, 0};
  a.supports.add(support);
  EXPECT_EQ(a.support_exists_near(), 1);
  a.supports.members[0].start = {0, -19, 0};
  EXPECT_EQ(a.support_exists_near(), 0);

  // More than 800 nodes are refused, and the list stays as it was.
  member_group many;
  for (int i = 0; i < member_group::kCapacity; ++i) {
    member_group::member w;
    w.start = {10.0 * i, 500, 0};
    w.end = {10.0 * i, 800, 0};
    ASSERT_TRUE(many.add(w));
  }
  EXPECT_FALSE(many.add(member_group::member{}));
  EXPECT_FALSE(a.add_member_end_nodes(many));
  EXPECT_EQ(a.node_count(), 5);
}

namespace {

// A truss of one bottom chord, one top chord, one horizontal chord and one web, and three nodes;
// node 1 carries a point load of 1 kN dead, 2 live, 3 wind, 4 snow.
void small_truss(zt_analysis& a, const std::string& code, double snow) {
  a.design_code = code;
  a.snow_load = snow;
  a.bc_dead_load = -0.1;
  a.tc_dead_load = -0.2;
  a.tc_live_load = -0.3;
  a.tc_wind_uplift = 0.5;
  a.internal_uplift = 0.1;
  a.tc_restraint = 2400;
  auto member = [](double x0, double y0, double x1, double y1) {
    member_group::member m;
    m.start = {x0, y0, 0};
    m.end = {x1, y1, 0};
    return m;
  };
  a.bottom_chords.add(member(0, 0, 3000, 0));
  a.top_chords.add(member(0, 0, 3000, 4000));
  a.horizontal_chords.add(member(3000, 4000, 6000, 4000));
  a.webs.add(member(3000, 0, 3000, 4000));
  a.nodes.resize(3);
  a.nodes[0].point = {0, 0, 0};
  a.nodes[1].point = {3000, 0, 0};
  a.nodes[1].text[1] = "1 -2 3 4";
  a.nodes[2].point = {3000, 4000, 0};
  a.nodes[2].text[1] = "0 0";  // three characters or fewer: no point load
}

}  // namespace

TEST_F(Preparation, CombinationNamesBySnowAndConcentratedLoads) {
  zt_analysis a;
  small_truss(a, "AS/NZS 4600:2005-N", 0);
  ASSERT_TRUE(a.set_combinations());
  EXPECT_EQ(a.combination_names, (std::vector<std::string>{"1.0G", "Ws", "1.2G + 1.5Q", "0.9G + Wu", "1.2G + Wd"}));
  a.snow_load = 0.6;
  a.concentrated_load_points = {{3000, 2, 9}, {10, 10, 0}};  // at node 1; near no node
  a.locate_concentrated_loads();
  EXPECT_EQ(a.concentrated_load_nodes, (std::vector<int>{1, 999}));
  ASSERT_TRUE(a.set_combinations());
  EXPECT_EQ(a.combination_names, (std::vector<std::string>{"1.0G + 1.0S", "Ws", "1.2G + 1.5Q", "0.9G + Wu", "1.2G + Wd",
                                                           "1.2G + 0.4Q + 1.5S", "1.2G + 1.5P", "1.2G + 1.5P"}));
  EXPECT_EQ(a.service_combinations, 2);

  // Prefix lists of the load record's path, and a code of no family.
  zt_analysis b;
  b.design_code = "BS5950-5:1998-N";
  ASSERT_TRUE(b.append_prefix_combinations());
  EXPECT_EQ(b.combination_names, (std::vector<std::string>{"G", "Ws", "1.4G + 1.6Q", "G + 1.4Wu", "1.2G + 1.4Wd"}));
  zt_analysis c;
  c.design_code = "EN 1993";
  EXPECT_FALSE(c.append_prefix_combinations());
  EXPECT_FALSE(c.set_combinations());
  EXPECT_TRUE(c.combination_names.empty());
}

TEST_F(Preparation, LoadCases) {
  // The P factor: 0.6 for the "-I" code, 1.5 for "-D"; the BS load of a 2400 restraint 0.855 kN.
  // The node of the concentrated load also carries its placed load's 1 kN dead part at the P
  // combination's dead factor, 1.2 in all three, as the members' loads and own weight do; the
  // other combinations' dead factors are their G's.
  const struct {
    const char* code;
    double p;
    std::vector<double> dead;
  } cases[] = {{"AS/NZS 4600:2005-I", -0.6 * 0.75 * 1000, {1, 0, 1.2, 0.9}},
               {"AS/NZS 4600:2005-D", -1.5 * 0.75 * 1000, {1, 0, 1.2, 0.9}},
               {"BS5950-5:1998-N", -1.6 * 0.855 * 1000, {1, 0, 0, 1.4, 1.0, 1.2}}};
  for (const auto& c : cases) {
    zt_analysis a;
    zt_pframe frame;
    a.pframe = &frame;
    small_truss(a, c.code, 0);
    a.concentrated_load_nodes = {1};
    ASSERT_TRUE(a.set_combinations()) << c.code;
    a.size_load_tables();
    a.build_cases();
    const int cases_count = static_cast<int>(a.combination_names.size()), p_case = cases_count - 1;
    EXPECT_EQ(frame.node_rows.size(), static_cast<std::size_t>(3 * cases_count + 1));
    EXPECT_NEAR(frame.node_rows[p_case * 3 + 2][4], c.p - 1.2 * 1 * 1000, 1e-9) << c.code;
    EXPECT_EQ(frame.node_rows[p_case * 3 + 1][4], 0.0);
    std::vector<double> dead = c.dead;
    dead.push_back(1.2);
    EXPECT_EQ(frame.dead_factors, dead) << c.code;
  }
  EXPECT_NEAR(bs_concentrated_load(2400), 0.855, 1e-12);
  EXPECT_NEAR(bs_concentrated_load(10), 0.18, 1e-12);
  EXPECT_NEAR(bs_concentrated_load(5000), 0.9, 1e-12);
  EXPECT_NEAR(bs_concentrated_load(0), 0.18, 1e-12);

  // AS/NZS "1.2G + 1.5Q" (case 2) at the loaded node and on the members; the webs get nothing, the
  // horizontal chord the top chord's loads; "0.9G + Wu" (case 3) takes the internal pressure.
  zt_analysis a;
  zt_pframe frame;
  a.pframe = &frame;
  small_truss(a, "AS/NZS 4600:2005-N", 0);
  ASSERT_TRUE(a.set_combinations());
  a.size_load_tables();
  a.build_cases();
  EXPECT_NEAR(frame.node_rows[2 * 3 + 2][4], (-1 * 1.2 - 2 * 1.5) * 1000, 1e-9);
  EXPECT_EQ(frame.node_rows[2 * 3 + 3][4], 0.0);
  const std::vector<double>& tc = frame.member_rows[2 * 4 + 2];
  EXPECT_NEAR(tc[11], 1.2 * -0.2 + 1.5 * -0.3, 1e-12);
  EXPECT_EQ(frame.member_rows[2 * 4 + 3][11], tc[11]);
  EXPECT_EQ(frame.member_rows[2 * 4 + 4][11], 0.0);
  const double u = 1.0 * (0.5 + 0.1);  // uplift with the internal pressure
  EXPECT_NEAR(frame.member_rows[3 * 4 + 2][11], 0.9 * -0.2 + 0.6 * u, 1e-12);
  EXPECT_NEAR(frame.member_rows[3 * 4 + 2][10], -0.8 * u, 1e-12);
}

// Node rows: a node under two supports takes the later one's handle and, when of 3 letters, its
// code; a support record of 2 letters keeps "RRR" but gives its handle.
TEST_F(Preparation, NodeRowsTakeTheirSupports) {
  zt_analysis a;
  zt_pframe frame;
  a.pframe = &frame;
  small_truss(a, "AS/NZS 4600:2005-N", 0);
  auto support = [](double x, double y, const char* handle, const char* code) {
    member_group::member s;
    s.start = {x, y, 0};
    s.text[1] = handle;
    s.text[2] = code;
    return s;
  };
  a.supports.add(support(0, 0, "A1", "FFR"));
  a.supports.add(support(0, 4.9, "A2", "RFR"));
  a.supports.add(support(3000, 1, "B1", "FF"));
  a.nodes[0].text[0] = "CAP";
  ASSERT_TRUE(a.set_combinations());
  a.size_load_tables();
  a.write_node_rows();
  EXPECT_EQ(frame.restraint_codes, (std::vector<std::string>{"", "RFR", "RRR", "RRR"}));
  EXPECT_EQ(frame.support_handles, (std::vector<std::string>{"", "A2", "B1", "XXXX"}));
  EXPECT_EQ(frame.joint_handles, (std::vector<std::string>{"", "CAP", "XXXX", "XXXX"}));
  EXPECT_EQ(frame.node_rows[3][1], 3000);
  EXPECT_EQ(frame.node_rows[3][2], 4000);
}

namespace {

member_group::member line(double x0, double y0, double x1, double y1, const char* handle = "") {
  member_group::member m;
  m.start = m.start_copy = {x0, y0, 0};
  m.end = m.end_copy = {x1, y1, 0};
  m.text[1] = handle;
  m.flag = 1;
  return m;
}

}  // namespace

// The reaches of the snaps: a web end 36.9 mm from a top chord's end moves onto it, 37 not; a web
// end 24.9 mm from a support point moves onto it, 25 not; a support 49.9 mm from a web end moves
// onto it, 50 not, and every support ends 10 mm long and upright.
TEST_F(Preparation, SnapReaches) {
  for (double gap : {36.9, 37.0}) {
    zt_analysis a;
    a.top_chords.add(line(0, 3000, 2000, 3000));
    a.webs.add(line(2000 + gap, 0, 2000 + gap, 2000));  // far below the chord: no join
    a.webs.members[0].end = {2000 + gap, 3000, 0};
    a.join_webs();
    EXPECT_EQ(a.webs.members[0].end.x, gap < 37 ? 2000 : 2000 + gap) << gap;
    EXPECT_EQ(a.webs.members[0].end_copy.x, a.webs.members[0].end.x) << gap;
  }
  for (double gap : {24.9, 25.0}) {
    zt_analysis a;
    a.supports.add(line(5000, 0, 5000, 10));
    a.webs.add(line(5000, gap, 5000, 800));
    a.join_webs();
    EXPECT_EQ(a.webs.members[0].start.y, gap < 25 ? 0 : gap) << gap;
  }
  for (double gap : {49.9, 50.0}) {
    zt_analysis a;
    a.supports.add(line(1000 + gap, -3, 1000 + gap, 40));
    member_group webs;
    webs.add(line(1000, 0, 1500, 900));
    a.snap_supports_to_member_ends(webs);
    const member_group::member& s = a.supports.members[0];
    EXPECT_EQ(s.start.x, gap < 50 ? 1000 : 1000 + gap) << gap;
    EXPECT_EQ(s.end.x, s.start.x);
    EXPECT_DOUBLE_EQ(s.end.y - s.start.y, 10);
  }
}

// On the in-module path a 298 mm chord stays whole; a 300 mm one becomes two of 150 that keep the
// whole length, and its midpoint becomes a concentrated-load point; no group grows beyond 800.
TEST_F(Preparation, SplitAtMidpoints) {
  zt_analysis a;
  a.bottom_chords.add(line(0, 0, 298, 0));
  a.bottom_chords.add(line(1000, 0, 1300, 0));
  zt_analysis::compute_group_lengths(a.bottom_chords);
  ASSERT_TRUE(a.split_at_midpoints(a.bottom_chords));
  ASSERT_EQ(a.bottom_chords.count(), 3);
  EXPECT_EQ(a.bottom_chords.members[1].end.x, 1150);
  EXPECT_EQ(a.bottom_chords.members[2].start.x, 1150);
  EXPECT_EQ(a.bottom_chords.members[2].length, 300);
  ASSERT_EQ(a.concentrated_load_points.size(), 1u);
  EXPECT_EQ(a.concentrated_load_points[0].x, 1150);
  // A group that would grow beyond its 800 members is refused and left as it was.
  zt_analysis full;
  for (int i = 0; i < member_group::kCapacity; ++i) full.top_chords.add(line(0, 1000.0 * i, 300, 1000.0 * i));
  EXPECT_FALSE(full.split_at_midpoints(full.top_chords));
  EXPECT_EQ(full.top_chords.count(), member_group::kCapacity);
  EXPECT_TRUE(full.concentrated_load_points.empty());
  EXPECT_NE(h().transcript.text().find("more than 800 members in a group"), std::string::npos);
}

// A chord cut by two webs at one point is cut once; a crossing 8 mm from its start drops those 8
// mm; a member of the same drawn entity never cuts it; the pieces keep the whole member's copies.
TEST_F(Preparation, SplitMembers) {
  zt_analysis a;
  a.bottom_chords.add(line(0, 0, 3000, 0, "BC"));
  member_group webs;
  webs.add(line(1000, 0, 1500, 1000, "W1"));
  webs.add(line(1000, 0, 500, 1000, "W2"));
  webs.add(line(8, -100, 8, 100, "W3"));
  webs.add(line(2000, -100, 2000, 100, "BC"));  // the chord's own entity
  ASSERT_TRUE(a.split_members(a.bottom_chords, webs));
  ASSERT_EQ(a.bottom_chords.count(), 2);
  EXPECT_NEAR(a.bottom_chords.members[0].start.x, 8, 1e-9);
  EXPECT_NEAR(a.bottom_chords.members[0].end.x, 1000, 1e-9);
  EXPECT_NEAR(a.bottom_chords.members[1].end.x, 3000, 1e-9);
  EXPECT_EQ(a.bottom_chords.members[0].start_copy.x, 0);
  EXPECT_EQ(a.bottom_chords.members[0].end_copy.x, 3000);
  EXPECT_EQ(a.bottom_chords.members[1].end_copy.x, 3000);
}

// A support under a top chord within the heel's reach lands on it; one under nothing stays.
TEST_F(Preparation, SupportsDropOntoChords) {
  zt_analysis a;
  a.heel_height = 100;
  a.supports.add(line(500, 420, 500, 440));
  a.supports.add(line(3000, 0, 3000, 20));
  member_group chords;
  chords.add(line(0, 0, 1000, 1000));
  a.drop_supports_to_members(chords);
  EXPECT_NEAR(a.supports.members[0].start.y, 500, 1e-9);
  EXPECT_NEAR(a.supports.members[0].end.y, 520, 1e-9);
  EXPECT_EQ(a.supports.members[1].start.y, 0);
}

namespace {

// A text entity as the truss's status text; its string and colour afterwards.
void make_status_text(zt_analysis& a) {
  sds_point at = {0, 0, 0};
  sds_resbuf* text = sds_buildlist(RTDXF0, "TEXT", 10, at, 40, 50.0, 1, "Analysis Status = ?", 0);
  ASSERT_EQ(sds_entmake(text), RTNORM);
  sds_relrb(text);
  sds_entlast(a.status_text);
}

std::pair<std::string, int> status_of(const zt_analysis& a) {
  std::string text;
  get_entity_string(a.status_text, text, 1);
  int colour = -1;
  sds_resbuf* data = sds_entget(a.status_text);
  for (sds_resbuf* r = data; r; r = r->rbnext)
    if (r->restype == 62) colour = r->resval.rint;
  sds_relrb(data);
  return {text, colour};
}

}  // namespace

TEST_F(Preparation, StatusText) {
  const struct {
    const char* status;
    double utilisation;
    const char* text;
    int colour;
  } cases[] = {{"Passed", 87.6, "Analysis Status = Passed 88%", 2},
               {"Failed", 0, "Analysis Status = Failed 0%", 1},
               {"Unknown", 12, "Analysis Status = Unknown 12%", 1}};
  for (const auto& c : cases) {
    zt_analysis a;
    make_status_text(a);
    a.analysis_status = c.status;
    a.utilisation = c.utilisation;
    a.show_analysis_status();
    EXPECT_EQ(status_of(a), std::make_pair(std::string(c.text), c.colour)) << c.status;
  }
  const struct {
    const char* type;
    int supports;
    const char* text;
    int colour;
  } missing[] = {{"JACK-RH", 1, "Analysis Status = Non Structural", 2},
                 {"COMMON", 1, "Analysis Status = Support Failure", 5},
                 {"COMMON", 2, "Analysis Status = ?", -1}};
  for (const auto& c : missing) {
    zt_analysis a;
    make_status_text(a);
    a.truss_type = c.type;
    for (int i = 0; i < c.supports; ++i) a.supports.add(member_group::member{});
    a.report_missing_supports();
    EXPECT_EQ(status_of(a), std::make_pair(std::string(c.text), c.colour)) << c.type << " " << c.supports;
  }
}

// The numbering diagram of a truss of 3 bottom chords, 4 top chords and 5 webs on the layout of a
// drawing made by ezdxf, read back by ezdxf: the old number inside the sheet window is erased on
// the layout only (the model's chord and the note outside stay), the members are numbered 1-3,
// 4-7 and 8-12 at their offsets, the nodes at half the text size, and the host ends in model space.
TEST_F(Preparation, NumberingDiagramOnTheLayout) {
  const std::string folder = ::testing::TempDir() + "/numbering-" + std::to_string(::getpid());
  std::filesystem::create_directories(folder);
  const std::string in = folder + "/sheet.dxf", out = folder + "/numbered.dxf";
  const std::string script = "/usr/bin/python3 " MV_TEST_DATA_DIR "/numbering_sheet.py ";
  testing_support::CommandOutput(script + "make '" + in + "'");
  h().open_drawing(in);
  zt_analysis a;
  EXPECT_DOUBLE_EQ(a.text_size, 100);  // DIMTXT of the drawing
  auto member = [](double x1, double y1, double x2, double y2) {
    member_group::member m;
    m.start = {x1, y1, 0};
    m.end = {x2, y2, 0};
    return m;
  };
  for (int i = 0; i < 3; ++i) a.bottom_chords.add(member(1000.0 * i, 0, 1000.0 * (i + 1), 0));
  const double apexes[][2] = {{0, 0}, {750, 500}, {1500, 1000}, {2250, 500}, {3000, 0}};
  for (int i = 0; i < 4; ++i) a.top_chords.add(member(apexes[i][0], apexes[i][1], apexes[i + 1][0], apexes[i + 1][1]));
  const double webs[][4] = {
      {1000, 0, 750, 500}, {1000, 0, 1500, 1000}, {1500, 1000, 1500, 0}, {2000, 0, 1500, 1000}, {2000, 0, 2250, 500}};
  for (const auto& w : webs) a.webs.add(member(w[0], w[1], w[2], w[3]));
  for (const analysis_point p : {analysis_point{0, 0, 0}, {1500, 1000, 0}, {3000, 0, 0}}) a.nodes.push_back({p, {}});
  a.sheet_window[0] = {-500, -500, 0};
  a.sheet_window[1] = {4000, 2000, 0};
  a.draw_numbering_diagram();
  host::save_drawing(h().drawing(), out);
  std::istringstream listed(testing_support::CommandOutput(script + "read '" + out + "' 2>&1"));
  std::vector<std::string> lines, paper_lines, numbers;
  for (std::string l; std::getline(listed, l);) {
    if (l.rfind("paper LINE ", 0) == 0)
      paper_lines.push_back(l.substr(11));
    else if (l.rfind("paper TEXT ", 0) == 0 && l.find("Note") == std::string::npos)
      numbers.push_back(l.substr(11));
    else
      lines.push_back(l);
  }
  EXPECT_EQ(lines, (std::vector<std::string>{"TILEMODE 1", "model LINE Truss 256 0.0,0.0 3000.0,0.0",
                                             "paper TEXT 0 256 5000.0,0.0 50 Note"}));
  ASSERT_EQ(paper_lines.size(), 12u);
  EXPECT_EQ(paper_lines[0], "0 256 0.0,0.0 1000.0,0.0");
  EXPECT_EQ(paper_lines[11], "0 256 2000.0,0.0 2250.0,500.0");
  const std::vector<std::string> expected = {
      "Element_text 2 500.0,-100.0 50 1",  "Element_text 2 1500.0,-100.0 50 2", "Element_text 2 2500.0,-100.0 50 3",
      "Element_text 2 375.0,350.0 50 4",   "Element_text 2 1125.0,850.0 50 5",  "Element_text 2 1875.0,850.0 50 6",
      "Element_text 2 2625.0,350.0 50 7",  "Element_text 2 940.0,250.0 50 8",   "Element_text 2 1315.0,500.0 50 9",
      "Element_text 2 1565.0,500.0 50 10", "Element_text 2 1815.0,500.0 50 11", "Element_text 2 2190.0,250.0 50 12",
      "Node_text 84 0.0,0.0 50 1",         "Node_text 84 1500.0,1000.0 50 2",   "Node_text 84 3000.0,0.0 50 3"};
  EXPECT_EQ(numbers, expected);
  std::filesystem::remove_all(folder);
}

// The data record is read whole: a field the loads are worked from that is no number of its range,
// or a record cut before the toe pair, is refused naming the field; never its leading digits.
TEST_F(Preparation, ADamagedDataRecordIsRefusedNamingItsField) {
  const struct {
    std::string record, refused;
  } cases[] = {
      {data_record("W35N-SHEET", "900", "20000 20000"), ""},
      {data_record("W35N-SHEET", "9OO", "20000 20000"), "field 2 (truss spacing, \"9OO\") that is no number"},
      {data_record("W35N-SHEET", "0", "20000 20000"), "field 2 (truss spacing, \"0\") that is less than 1"},
      {data_record("W35N-SHEET", "900", "2OOOO 20000"), "field 0 (left pitch, \"2OOOO\") that is no number"},
      {data_record("W35N-SHEET@1,5", "900", "20000 20000"), "whose snow load after \"@\" (\"1,5\") is no number"},
      {data_record("W35N-SHEET@-1", "900", "20000 20000"), "whose snow load after \"@\" (\"-1\") is less than 0"},
      {"(X W35N-SHEET 900 \"20000 20000\" COMMON 0 0 T7)", "is cut short: it has 8 fields; it needs 27"},
  };
  for (const auto& c : cases) {
    zt_analysis a;
    std::string said;
    try {
      a.read_truss_data(c.record);
    } catch (const std::exception& e) {
      said = e.what();
    }
    if (c.refused.empty()) {
      EXPECT_EQ(said, "");
      EXPECT_DOUBLE_EQ(a.truss_spacing, 0.9);
      EXPECT_DOUBLE_EQ(a.pitch, 20);
      EXPECT_DOUBLE_EQ(a.heel_height, 115);
    } else {
      EXPECT_EQ(said.rfind("the truss label: the ", 0), 0u) << said;
      EXPECT_NE(said.find("\"zt_data\" record"), std::string::npos) << said;
      EXPECT_NE(said.find(c.refused), std::string::npos) << c.record << "\n" << said;
    }
  }
}
