// The analysis engine: runs on input files in a private TEMP folder (the files it leaves, its
// statuses, the drawing it leaves alone in mode 5) and its member checks on tables of cases.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

#include "common/data_records.h"
#include "common/record_error.h"
#include "common/tests/CommonTestSupport.h"
#include "common/tests/output_records.h"
#include "common/text/text_functions.h"
#include "testing/ScopedEnvironment.h"
#include "truss/analysis/analysis_helpers.h"
#include "truss/analysis/tests/numpy_frame.h"
#include "truss/analysis/tests/private_temp.h"
#include "truss/analysis/tests/test_trusses.h"
#include "truss/analysis/zt_analise.h"
#include "truss/analysis/zt_analysis.h"

namespace fs = std::filesystem;

namespace {

struct circle_entity {
  sds_name name;
};

struct node_def {
  int x, y;
  const char* code;
};
struct member_def {
  const char* group;
  int a, b;
};

// A member line of the input file: one section (k = 1) of a light channel unless given.
std::string member_line(const member_def& m, const std::string& k3 = "1", const std::string& k31 = "1",
                        const std::string& area = "(300 600)", const std::string& ixx = "(500000 1000000)",
                        const std::string& mass = "(2.4 4.8)") {
  std::vector<std::string> f(36, "0");
  f[0] = m.group;
  f[1] = std::to_string(m.a);
  f[2] = std::to_string(m.b);
  f[3] = k3;
  f[9] = "C7510";
  f[10] = "(1 2)";
  f[11] = area;
  f[12] = "(250 500)";
  f[15] = ixx;
  f[16] = mass;
  f[17] = "450";
  f[18] = "480";
  f[19] = "0.85";
  f[20] = "(37.5 37.5)";
  f[22] = "75";
  f[23] = "1.0";
  f[24] = "(100 200)";
  f[25] = "(40 40)";
  f[26] = "(30 30)";
  f[27] = "(100000000 200000000)";
  f[30] = "(15 30)";
  f[31] = k31;
  f[35] = "H" + std::to_string(m.a) + std::to_string(m.b);
  std::string line;
  for (const std::string& s : f) line += (line.empty() ? "" : " ") + s;
  return line;
}

// The design line: 27 fields, the standard first.
std::string design_line(const std::string& standard, double deflection_limit = 20) {
  std::vector<std::string> f(27, "0");
  f[0] = "\"" + standard + "\"";
  f[1] = "40";
  f[10] = "900";
  f[11] = "900";
  f[12] = "1200";
  f[14] = std::to_string(deflection_limit);
  f[15] = "250";
  f[17] = "0.85";
  f[18] = "0.9";
  f[19] = "0.9";
  f[23] = "1";
  f[26] = "0.9";
  std::string line;
  for (const std::string& s : f) line += (line.empty() ? "" : " ") + s;
  return line;
}

// A king-post truss of 4 nodes and 5 members in 2 combinations: 2 kN at the apex, then 1 kN at
// the middle of the bottom chord.
std::vector<std::string> king_post(const std::string& standard, double deflection_limit = 20) {
  const node_def nodes[] = {{0, 0, "FFR"}, {2000, 0, "RRR"}, {4000, 0, "RFR"}, {2000, 1000, "RRR"}};
  const member_def members[] = {{"BC", -1, 2}, {"BC", 2, -3}, {"TC", 1, -4}, {"TC", 4, 3}, {"WE", -2, -4}};
  std::vector<std::string> lines = {"\"T7\" \"N2-SHEET\"", design_line(standard, deflection_limit), "4 5 2 1 0",
                                    "1.0G + 1.0Q", "1.2G + 1.5Q"};
  for (int i = 0; i < 4; ++i)
    lines.push_back(std::to_string(i + 1) + " " + std::to_string(nodes[i].x) + " " + std::to_string(nodes[i].y) + " " +
                    nodes[i].code + " XXXX J" + std::to_string(i + 1));
  // Member 4 of two sections (fields 3 and 31 both 2), member 5 with 2 and 1: its first values.
  for (const member_def& m : members)
    lines.push_back(member_line(m, m.group == std::string("WE") || m.b == 3 ? "2" : "1",
                                m.group == std::string("WE") ? "1"
                                : m.b == 3                   ? "2"
                                                             : "1"));
  for (int c = 1; c <= 2; ++c) {
    for (int n = 1; n <= 4; ++n)
      lines.push_back(std::to_string(n) + " 0 " + (c == 1 && n == 4 ? "-2" : c == 2 && n == 2 ? "-1" : "0") + " 0");
    for (int m = 1; m <= 5; ++m) lines.push_back(std::to_string(m) + " 0 0");
  }
  return lines;
}

// The truss in one combination of its node loads, its members of their own area and Ixx and of no
// weight (the outside checks carry none).
std::vector<std::string> engine_input(const truss_case& c) {
  std::vector<std::string> lines = {"\"T9\" \"N2-SHEET\"", design_line("AS/NZS 4600:2005-N"),
                                    std::to_string(c.nodes.size()) + " " + std::to_string(c.members.size()) + " 1 1 0",
                                    "1.0G + 1.0Q"};
  for (std::size_t i = 0; i < c.nodes.size(); ++i)
    lines.push_back(std::to_string(i + 1) + " " + std::to_string(c.nodes[i].x) + " " + std::to_string(c.nodes[i].y) +
                    " " + c.nodes[i].code + " XXXX J" + std::to_string(i + 1));
  for (const truss_member& m : c.members)
    lines.push_back(member_line({"WE", m.a, m.b}, "1", "1", "(" + format_real(m.area, 2, 0) + " 0)",
                                "(" + format_real(m.inertia, 2, 0) + " 0)", "(0 0)"));
  for (std::size_t i = 0; i < c.nodes.size(); ++i)
    lines.push_back(std::to_string(i + 1) + " 0 " + format_real(c.nodes[i].load_y, 2, 3) + " 0");
  for (std::size_t i = 0; i < c.members.size(); ++i) lines.push_back(std::to_string(i + 1) + " 0 0");
  return lines;
}

std::vector<std::string> read_lines(const fs::path& p) {
  std::ifstream in(p);
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

}  // namespace

class AnalysisRun : public PrivateTemp {
 protected:
  std::set<std::string> files() const {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(temp_)) names.insert(e.path().filename().string());
    return names;
  }
};

// 4 nodes, 5 members, 2 combinations: 32 input lines, then the two status lines; the result files
// and the report's copy named from the drawing and the truss.
TEST_F(AnalysisRun, KingPostTrussLeavesItsFiles) {
  h().drawing().path = "/jobs/job12.dwg";
  write_input(king_post("AS/NZS 4600:2005-N"));
  ASSERT_EQ(read_lines(temp_ / "trussin.txt").size(), 32u);
  zt_analise engine;
  EXPECT_EQ(engine.RunTrussAnalysis(0), "Passed") << engine.error;
  const std::vector<std::string> input = read_lines(temp_ / "trussin.txt");
  ASSERT_EQ(input.size(), 34u);
  EXPECT_EQ(input[32], "Passed Passed Passed");
  EXPECT_EQ(input[33], "");
  EXPECT_EQ(files(), (std::set<std::string>{"job12--T7.txt", "trusscheck.txt", "trussdisp.txt", "trussin.txt",
                                            "trussworst.tmp"}));
  EXPECT_EQ(read_lines(temp_ / "trussdisp.txt").size(), 4u);
  EXPECT_EQ(read_lines(temp_ / "job12--T7.txt"), read_lines(temp_ / "trusscheck.txt"));
  const std::vector<std::string> worst = read_lines(temp_ / "trussworst.tmp");
  ASSERT_EQ(worst.size(), 5u);
  double largest = 0;
  for (const std::string& w : worst) largest = std::max(largest, std::stod(w));
  EXPECT_NEAR(engine.worst_utilisation(), largest, 1e-5 * largest);  // six digits in the file
  EXPECT_GT(largest, 0);

  // Combination 2 (its loads are the frame's last), self-weight across the members included.
  expect_frame_matches_numpy(engine.frame(), engine.node_rows, 4, engine.member_rows, 5);
  EXPECT_EQ(engine.members[5].gross_area, 300);
  EXPECT_EQ(engine.members[4].gross_area, 600);
  EXPECT_EQ(engine.members[4].sections_text, "2");
  // The roller of node 3 stays a roller: node 1 is the pin.
  EXPECT_EQ(engine.nodes[3].code, "RFR");
}

// Without TEMP the run keeps its files in the user's own temporary folder (where cadhost points
// TEMP), never at the root of the file system.
TEST_F(AnalysisRun, WithoutTempTheUsersOwnFolder) {
  const testing_support::ScopedEnvironmentVariable temp("TEMP"), tmpdir("TMPDIR", temp_.string());
  temp.Unset();
  const fs::path own = temp_ / ("cadhost-" + std::to_string(::getuid()));
  fs::create_directories(own);
  {
    std::ofstream out(own / "trussin.txt");
    for (const std::string& l : king_post("AS/NZS 4600:2005-N")) out << l << "\n";
  }
  zt_analise engine;
  EXPECT_EQ(engine.RunTrussAnalysis(5), "Passed") << engine.error;
  EXPECT_TRUE(fs::exists(own / "trusscheck.txt"));
  EXPECT_EQ(read_lines(own / "trussin.txt").size(), 34u);
  EXPECT_FALSE(fs::exists("/trusscheck.txt"));
}

// Inputs that cannot be analysed end as "Internal Error": no truss and an empty folder left as
// it was; a standard of neither family; a mechanism; a line beyond the line length.
TEST_F(AnalysisRun, UnusableInputsAreInternalErrors) {
  write_input({"\"T7\" \"N2-SHEET\"", design_line("AS/NZS 4600:2005-N"), "0 5 2 1 0"});
  const std::set<std::string> before = files();
  {
    zt_analise engine;
    EXPECT_EQ(engine.RunTrussAnalysis(0), "Internal Error");
  }
  EXPECT_EQ(files(), before);
  EXPECT_EQ(read_lines(temp_ / "trussin.txt").size(), 3u);

  struct Case {
    const char* what;
    std::vector<std::string> lines;
  };
  std::vector<Case> cases;
  cases.push_back({"unknown standard", king_post("ENV 1993-1-3:1996")});
  std::vector<std::string> unheld = king_post("BS5950-5:1998-N");  // no member reaches the apex
  unheld[11] = member_line({"TC", 1, 2});
  unheld[12] = member_line({"TC", 2, 3});
  unheld[13] = member_line({"WE", 1, 3});
  cases.push_back({"unheld node", unheld});
  std::vector<std::string> long_line = king_post("AS/NZS 4600:2005-N");
  long_line[4] += std::string(1600, ' ');
  cases.push_back({"long line", long_line});
  for (const Case& c : cases) {
    write_input(c.lines);
    zt_analise engine;
    EXPECT_EQ(engine.RunTrussAnalysis(5), "Internal Error") << c.what;
    EXPECT_FALSE(engine.error.empty()) << c.what;
  }
  // Both families of the loading sets' codes are analysed.
  for (const char* standard : {"AS/NZS 4600:2005-N", "BS5950-5:1998-N", "Australian", "British"}) {
    write_input(king_post(standard));
    zt_analise engine;
    EXPECT_EQ(engine.RunTrussAnalysis(5), "Passed") << standard << ": " << engine.error;
  }
}

// A truss that fails in deflection alone: "Failed Failed Passed"; mode 5 leaves the drawing as it
// was, mode 0 draws the failure circles.
TEST_F(AnalysisRun, DeflectionOnlyFailure) {
  for (int mode : {5, 0}) {
    write_input(king_post("AS/NZS 4600:2005-N", 0.01));
    const std::size_t entities = entities_of_type<circle_entity>("CIRCLE").size();
    zt_analise engine;
    EXPECT_EQ(engine.RunTrussAnalysis(mode), "Failed");
    const std::vector<std::string> input = read_lines(temp_ / "trussin.txt");
    ASSERT_EQ(input.size(), 34u);
    EXPECT_EQ(input[32], "Failed Failed Passed");
    EXPECT_FALSE(input[33].empty());
    const std::size_t after = entities_of_type<circle_entity>("CIRCLE").size();
    if (mode == 5)
      EXPECT_EQ(after, entities);
    else
      EXPECT_GT(after, entities);
  }
}

// The engine's frame of pin-jointed trusses: every member's axial force as calculix-ccx gives it
// (T3D2 elements), every result as numpy's frame of the ends as entered.
TEST_F(AnalysisRun, PinJointedTrussesMatchCalculix) {
  for (const truss_case& c : {pitched_truss(), mono_truss(false)}) {
    SCOPED_TRACE(c.what);
    write_input(engine_input(c));
    zt_analise engine;
    EXPECT_NE(engine.RunTrussAnalysis(5), "Internal Error") << engine.error;
    std::vector<double> axial;
    for (int m = 1; m <= engine.member_count; ++m) axial.push_back(engine.member_row(1, m)[1]);
    expect_axial_forces_match(axial, calculix_forces(c));
    expect_frame_matches_numpy(engine.frame(), engine.node_rows, 0, engine.member_rows, 0);
  }
}

// An unstable truss (two pin-jointed triangles joined by one pin, on a pin and a roller) is not
// solved: "Internal Error" in every status, a check report that says the truss is unstable and
// holds no results, no result files (an earlier run's removed) and nothing drawn.
TEST_F(AnalysisRun, UnstableTrussIsNotSolved) {
  write_file("trussdisp.txt", {"0.5 -1.5"});
  write_file("trussworst.tmp", {"57"});
  write_input(engine_input(two_triangles()));
  const std::size_t circles = entities_of_type<circle_entity>("CIRCLE").size();
  zt_analise engine;
  EXPECT_EQ(engine.RunTrussAnalysis(0), "Internal Error");
  EXPECT_NE(engine.error.find("unstable"), std::string::npos) << engine.error;
  EXPECT_EQ(engine.worst_utilisation(), 0);
  const std::vector<std::string> input = read_lines(temp_ / "trussin.txt");
  ASSERT_GE(input.size(), 2u);
  EXPECT_EQ(input[input.size() - 2], "Internal Error Internal Error Internal Error");
  EXPECT_EQ(input.back(), "");
  const std::vector<std::string> report = read_lines(temp_ / "trusscheck.txt");
  EXPECT_NE(std::find(report.begin(), report.end(),
                      "The truss is unstable (a mechanism, or a node no member holds): it has no results."),
            report.end());
  EXPECT_NE(std::find(report.begin(), report.end(),
                      "Strength & Stability Status   " + std::string(10, ' ') + "Internal Error"),
            report.end());
  for (const std::string& line : report)
    for (const char* results : {"Worst Case", "Nodal Results", "Member Results", "Actual v Allowable"})
      EXPECT_NE(line.rfind(results, 0), 0u) << line;
  EXPECT_FALSE(fs::exists(temp_ / "trussdisp.txt"));
  EXPECT_FALSE(fs::exists(temp_ / "trussworst.tmp"));
  EXPECT_EQ(entities_of_type<circle_entity>("CIRCLE").size(), circles);
}

// The report's first sections: the units with no "Zt_eng_units" setting, the design data (the
// spacing of 0.9 m shown as 900), the loads and both lists of combinations.
TEST_F(AnalysisRun, CheckReportHeaderSections) {
  std::vector<std::string> input = king_post("BS5950-5:1998-N");
  input[2] = "4 5 2 1 0";
  write_input(input);
  zt_analise engine;
  engine.RunTrussAnalysis(5);
  const std::vector<std::string> report = read_lines(temp_ / "trusscheck.txt");
  auto section = [&](const std::string& heading, std::size_t count) {
    auto at = std::find(report.begin(), report.end(), heading);
    EXPECT_NE(at, report.end()) << heading;
    if (at == report.end() || report.end() - at <= static_cast<long>(count)) return std::vector<std::string>();
    return std::vector<std::string>(at + 1, at + 1 + static_cast<long>(count));
  };
  std::vector<std::string> units;
  for (const std::string& line : section("Units of Measure:", 13)) units.push_back(line.substr(30));
  const char* expected[] = {"mm^4", "N", "N", "Nmm", "N", "N", "mm", "mm", "Radians", "N", "Nmm", "N", "mm"};
  ASSERT_EQ(units.size(), 13u);
  for (int i = 0; i < 13; ++i) EXPECT_EQ(units[i], std::string(24 - std::strlen(expected[i]), ' ') + expected[i]);
  const std::vector<std::string> data = section("Truss Design Data:", 13);
  ASSERT_EQ(data.size(), 13u);
  EXPECT_EQ(data[0], "Truss ID                      " + std::string(22, ' ') + "T7");
  EXPECT_EQ(data[1], "Design Standard               " + std::string(9, ' ') + "BS5950-5:1998-N");
  EXPECT_EQ(data[8], "Truss Spacing                 " + std::string(21, ' ') + "900");
  EXPECT_EQ(data[12], "Slenderness Ratio Factor      " + std::string(19, ' ') + "1.000");
  EXPECT_EQ(section("Service Load Combinations:", 2),
            (std::vector<std::string>{"Combination No. 1" + std::string(26, ' ') + "1.0G + 1.0Q", ""}));
  EXPECT_EQ(section("Strength and Stability Load Combinations:", 3),
            (std::vector<std::string>{"Combination No. 1" + std::string(26, ' ') + "1.0G + 1.0Q",
                                      "Combination No. 2" + std::string(26, ' ') + "1.2G + 1.5Q", ""}));
  EXPECT_EQ(section("Applied Loads:", 1)[0], "Top Chord Live Load" + std::string(34, ' ') + "0");
}

// With 2 service combinations of 5 the percentage tables of combinations 1 and 2 end in the
// deflection, those of 3 to 5 in the slenderness.
TEST_F(AnalysisRun, ServiceCombinationsCheckDeflection) {
  std::vector<std::string> input = king_post("AS/NZS 4600:2005-N");
  input[2] = "4 5 5 2 0";
  input.insert(input.begin() + 5, {"1.0G + 1.0Wd", "1.2G + 1.5Q + 0.6Wd", "0.9G + 1.0Wu"});
  const std::vector<std::string> last(input.end() - 9, input.end());  // combination 2's loads
  for (int c = 3; c <= 5; ++c) input.insert(input.end(), last.begin(), last.end());
  write_input(input);
  zt_analise engine;
  engine.RunTrussAnalysis(5);
  const std::vector<std::string> report = read_lines(temp_ / "trusscheck.txt");
  std::vector<std::string> ends;
  for (std::size_t i = 0; i + 1 < report.size(); ++i)
    if (report[i].rfind("Actual v Allowable Percentage for Load Combinations", 0) == 0)
      ends.push_back(report[i + 1].substr(report[i + 1].find_last_of(' ') + 1));
  EXPECT_EQ(ends, (std::vector<std::string>{"Deflect", "Deflect", "Slender", "Slender", "Slender"}));
}

// The joint texts are refreshed by the joint text updater, which frees the command's selection;
// the command is left without it, so nothing frees it twice.
TEST_F(AnalysisRun, JointTextsGoToTheUpdater) {
  sds_point at = {0, 0, 0};
  sds_resbuf* text = sds_buildlist(RTDXF0, "TEXT", 10, at, 40, 50.0, 1, "4 SC1", 0);
  ASSERT_EQ(sds_entmake(text), RTNORM);
  sds_relrb(text);
  zt_analysis command;
  ASSERT_EQ(sds_ssget("X", nullptr, nullptr, nullptr, command.capacity_texts), RTNORM);
  sds_name given = {command.capacity_texts[0], command.capacity_texts[1]};
  zt_analise engine;
  engine.update_joint_texts(command);
  long n = 0;
  EXPECT_NE(sds_sslength(given, &n), RTNORM) << "the updater freed the selection";
  EXPECT_EQ(command.capacity_texts[0], 0);
}

// The whole report of the king-post truss (an AS/NZS run and a BS run of it) against golden files;
// a changed report is left beside the test's temporary folder for review.
TEST_F(AnalysisRun, WholeCheckReportsMatchTheirGoldens) {
  h().clock = [] {
    std::tm t{};
    t.tm_year = 126;
    t.tm_mon = 2;
    t.tm_mday = 5;
    t.tm_hour = 13;
    return t;
  };
  h().clock_fixed = true;
  h().drawing().path = "/jobs/job12.dwg";
  for (const char* standard : {"AS/NZS 4600:2005-N", "BS5950-5:1998-N"}) {
    std::vector<std::string> input = king_post(standard);
    input[2] = "4 5 2 1 0";
    write_input(input);
    zt_analise engine;
    engine.RunTrussAnalysis(5);
    const std::string name = std::string("king_post_") + (standard[0] == 'A' ? "as" : "bs") + ".txt";
    std::ifstream golden(std::string(MV_TEST_DATA_DIR) + "/golden/" + name), actual(temp_ / "trusscheck.txt");
    const std::string expected((std::istreambuf_iterator<char>(golden)), std::istreambuf_iterator<char>());
    const std::string got((std::istreambuf_iterator<char>(actual)), std::istreambuf_iterator<char>());
    if (got != expected) {
      const std::string kept = ::testing::TempDir() + "/" + name;
      std::ofstream(kept) << got;
      ADD_FAILURE() << "the report differs from golden/" << name << "; the new one is in " << kept;
    }
  }
}

// The marks of a run: the uplift text and the joint get their values in mode 0, nothing in mode 5.
TEST_F(AnalysisRun, UpliftTextsAndJointsOutsideMode5) {
  auto handle_of_new_text = [] {
    sds_point at = {0, 0, 0};
    sds_resbuf* text = sds_buildlist(RTDXF0, "TEXT", 10, at, 40, 50.0, 1, "0", 0);
    EXPECT_EQ(sds_entmake(text), RTNORM);
    sds_relrb(text);
    sds_name last;
    sds_entlast(last);
    sds_resbuf* data = sds_entget(last);
    std::string handle;
    for (sds_resbuf* r = data; r; r = r->rbnext)
      if (r->restype == 5) handle = r->resval.rstring;
    sds_relrb(data);
    return std::make_pair(handle, std::vector<long>{last[0], last[1]});
  };
  for (int mode : {5, 0}) {
    const auto uplift = handle_of_new_text(), joint = handle_of_new_text();
    sds_name joint_name = {joint.second[0], joint.second[1]}, uplift_name = {uplift.second[0], uplift.second[1]};
    set_xdata_text(joint_name, "zt_capacity", "4 1200");
    std::vector<std::string> input = king_post("AS/NZS 4600:2005-N");
    input[5] = "1 0 0 FFR " + uplift.first + " " + joint.first;
    write_input(input);
    zt_analise engine;
    engine.RunTrussAnalysis(mode);
    std::string jload, lift;
    const bool has_jload = get_xdata_text(joint_name, jload, 1000, "zt_jload");
    const bool has_uplift = get_xdata_text(uplift_name, lift, 1000, "zt_uplift");
    EXPECT_EQ(has_jload, mode == 0);
    EXPECT_EQ(has_uplift, mode == 0);
    if (mode == 0) {
      EXPECT_EQ(jload, format_real(engine.nodes[1].largest_joint_force, 2, 0));
      EXPECT_EQ(lift, format_real(engine.nodes[1].largest_reaction, 2, 0));
    }
  }
}

TEST(AnalysisFiles, CheckReportCopyNames) {
  EXPECT_EQ(check_report_copy_name("job12.dwg", "T7"), "job12--T7.txt");
  EXPECT_EQ(check_report_copy_name("job12.dwg", "../T7"), "job12--_._T7.txt");
  EXPECT_EQ(check_report_copy_name("job12.dwg", "a/b\\c:d"), "job12--a_b_c_d.txt");
  EXPECT_EQ(check_report_copy_name("x.dwg", ".."), "x--__.txt");
}

// The member checks on one member of 1024 whose mid deflection is exactly 1 mm.
class MemberChecks : public HostSession {
 protected:
  void SetUp() override {
    HostSession::SetUp();
    e.design_standard = "AS/NZS 4600:2005-N";
    e.node_count = 2;
    e.member_count = 1;
    e.combination_count = 3;
    e.service_count = 2;
    e.nodes.assign(3, engine_node{});
    e.nodes[1].code = "FFR";
    e.nodes[2].number = 2;
    e.nodes[2].x = 1024;
    e.nodes[2].code = "RFR";
    e.members.assign(2, engine_member{});
    engine_member& m = e.members[1];
    m.group = "BC";
    m.node_a = 1;
    m.node_b = 2;
    m.length = 1024;
    m.effective_length = 1024;
    m.ixx = 1;
    m.self_weight = -38400000.0 / std::ldexp(1.0, 40);  // q L^4 / (192 E I) = -1
    m.nt = m.mb = m.vv = m.nc = m.ns = 1e30;
    m.rx = m.ry = 1e30;
    // The frame the checks read the member's loads from: its own weight straight down.
    plane_frame_model& f = e.frame();
    f.nodes.assign(3, frame_node{});
    f.nodes[1].code = "FFR";
    f.nodes[2].x = 1024;
    f.nodes[2].code = "RFR";
    f.members.assign(2, frame_member{});
    f.members[1].node_a = 1;
    f.members[1].node_b = 2;
    f.members[1].length = 1024;
    f.members[1].end_code = "FF";
    f.members[1].weight = m.self_weight;
    e.deflection_limit = 1e9;
    e.node_rows = alloc_matrix(3 * 2 + 1, 6);
    e.member_rows = alloc_matrix(3 * 1 + 1, 30);
  }
  double deflection(int combination, double limit) {
    e.current_combination = combination;
    e.deflection_limit = limit;
    e.check_members();
    return e.member_row(combination, 1)[17];
  }
  zt_analise e;
};

TEST_F(MemberChecks, DeflectionLimitsAndSpanRatios) {
  EXPECT_DOUBLE_EQ(deflection(1, 1e9), 100 * 300 / 1024.0);  // span / 300
  EXPECT_DOUBLE_EQ(deflection(2, 1e9), 100 * 150 / 1024.0);  // span / 150 in combination 2
  EXPECT_DOUBLE_EQ(deflection(3, 1e9), 100 * 300 / 1024.0);
  EXPECT_DOUBLE_EQ(deflection(1, 1.0), 100.0);  // exactly at the limit: passes
  EXPECT_EQ(e.overall_status, "Passed");
  EXPECT_NEAR(deflection(1, 1 / 1.0001), 100.01, 1e-9);
  EXPECT_EQ(e.service_status, "Failed");
  EXPECT_EQ(e.strength_status, "Passed");
  EXPECT_EQ(e.failures, (std::vector<std::string>{"", "Excess Deflection 100%"}));
  EXPECT_EQ(e.failed_members, "1 ");
  // Not a service combination: no failure recorded.
  e.failures.clear();
  deflection(3, 0.5);
  EXPECT_TRUE(e.failures.empty());
}

// N = 0 is compression: nothing in the tension columns; BS slenderness limits 250 in combination
// 3, else 180.
TEST_F(MemberChecks, SlendernessAndTheSignOfN) {
  e.design_standard = "BS5950-5:1998-N";
  e.slenderness_factor = 3;
  engine_member& m = e.members[1];
  m.effective_length = 1800;
  m.rx = 20;
  m.ry = 10;
  for (int c : {1, 3}) {
    e.current_combination = c;
    e.check_members();
    const std::vector<double>& r = e.member_row(c, 1);
    EXPECT_DOUBLE_EQ(r[18], c == 3 ? 72.0 : 100.0) << c;
    EXPECT_EQ(r[10], 0.0);
    EXPECT_EQ(r[14], 0.0);
    EXPECT_EQ(r[11], 0.0);
  }
  EXPECT_EQ(e.slenderness_factor, 1.0);
  EXPECT_EQ(e.overall_status, "Passed");
}

// Bending with compression as each standard combines them, worked by hand: a member 1024 long
// (both ends running on: Cm 0.85) under a uniform moment of 0.3 kNm (Mb 1 kNm), Nc 20 kN, Ns 40 kN,
// its second moment giving Ne = 60 kN in the plane. At 6 kN AS/NZS 4600 takes the member's check
// with the moment amplified, 0.3 + 0.85 x 0.3 / (1 - 6/60); at 2 kN it leaves the moment
// unamplified, 0.1 + 0.3. BS 5950's amplified check, 0.3 + 0.85 x 0.3 / 0.9 and 0.1 + 0.85 x 0.3 /
// (1 - 2/60) = 0.36379, stands under its lateral buckling check unamplified at both, 0.3 + 0.3 and
// 0.1 + 0.3.
TEST_F(MemberChecks, BendingAndCompressionByStandard) {
  engine_member& m = e.members[1];
  m.self_weight = e.frame().members[1].weight = 0;
  m.nc = 20000, m.ns = 40000, m.mb = 1e6;
  m.in_plane_length = 1024;
  m.ixx = 60000 * 1024.0 * 1024.0 / (std::acos(-1.0) * std::acos(-1.0) * m.e);
  const struct {
    const char* standard;
    double axial, expected;
  } rows[] = {{"AS/NZS 4600:2005-N", -6000, 58.333333},
              {"BS5950-5:1998-N", -6000, 60.0},
              {"AS/NZS 4600:2005-N", -2000, 40.0},
              {"BS5950-5:1998-N", -2000, 40.0}};
  for (const auto& row : rows) {
    e.design_standard = row.standard;
    e.current_combination = 3;
    std::vector<double>& r = e.member_row(3, 1);
    std::fill(r.begin(), r.end(), 0.0);
    r[1] = row.axial, r[2] = 3e5, r[3] = -3e5;
    e.check_members();
    EXPECT_NEAR(r[15], row.expected, 1e-5) << row.standard << " " << row.axial;
  }
}

// A node moving 11 mm sideways fails under a 20 mm limit (the 10 mm sideways limit); a large end
// moment imbalance of either sign is an internal error.
TEST_F(MemberChecks, NodeDeflectionAndMomentSum) {
  e.set_mode(5);
  e.current_combination = 1;
  e.deflection_limit = 20;
  e.node_rows[1][1] = 9.9;
  e.check_node_deflection(1);
  EXPECT_EQ(e.overall_status, "Passed");
  e.node_rows[1][1] = -11;
  e.check_node_deflection(1);
  EXPECT_EQ(e.overall_status, "Failed");
  EXPECT_EQ(e.service_status, "Failed");

  for (double sum : {-200.0, 200.0}) {
    zt_analise f;
    f.member_count = 1;
    f.member_rows = alloc_matrix(2, 30);
    f.current_combination = 1;
    f.member_rows[1][2] = sum;
    f.check_end_moment_sum();
    EXPECT_EQ(f.overall_status, "Internal Error") << sum;
  }
}

// A doubled section ("2") doubles the shear capacity; "2.0" does not.
TEST_F(MemberChecks, DoubledSectionShear) {
  for (const char* standard : {"AS/NZS 4600:2005-N", "BS5950-5:1998-N"}) {
    e.design_standard = standard;
    double single = 0;
    for (const char* text : {"1", "2", "2.0"}) {
      engine_member& m = e.members[1];
      m.sections_text = text;
      m.fy = 450;
      m.fu = 480;
      m.web_depth = 75;
      m.web_thickness = 1;
      m.fibre = 37.5;
      m.effective_area = 250;
      m.gross_area = 300;
      m.rx = 30;
      m.ro = 40;
      e.member_capacities();
      if (std::string(text) == "1") single = m.vv;
      EXPECT_DOUBLE_EQ(m.vv, std::string(text) == "2" ? 2 * single : single) << standard << " " << text;
    }
  }
}

// The last member is examined too: a pinned top chord last in member order.
TEST_F(MemberChecks, LastTopChordIsMarked) {
  e.set_mode(5);
  e.tc_span_ratio = 100;
  engine_member& m = e.members[1];
  m.group = "TC";
  m.node_b = -2;
  e.nodes[2].worst[2] = -20;  // allowed 10.24
  e.mark_top_chord_deflection(false);
  EXPECT_EQ(e.overall_status, "Failed");
}

// A chord continuous over a middle support, two equal spans L = 3 m, each load case a uniform
// load w: the three-moment equation gives M = -wL^2/8 over the middle, so 1.25 wL there and
// 0.375 wL at each end. With G 1.0, Q 0.5, Wu 0.8 up, Wd 0.3 and S 0.7 kN/m put in as the
// combinations carry them, and the chord's own weight s (2.4 kg/m) a dead load the engine
// factors as each combination's name factors G, the unfactored reactions come back out of the
// factored runs, without snow and with it (G never alone): by statics the supports' G carries
// 6 m x (1.0 + s) and their S 6 m x 0.7, and each combination of the five cases is its kept
// cases by its factors, the own weight inside G, to 0.01 N. Combinations that leave G and S in
// one proportion keep none.
TEST_F(AnalysisRun, SupportReactionsOfEachLoadCaseFromTheFactoredCombinations) {
  struct combination {
    const char* name;
    double g = 0, q = 0, wu = 0, wd = 0, s = 0, p = 0;  // the factors of the loads applied, P 1.5 kN mid first span
    bool of_the_cases = false;                          // names only G, Q, Wu, Wd and S
  };
  const std::vector<combination> plain = {{.name = "1.0G", .g = 1, .of_the_cases = true},
                                          {.name = "1.2G + 1.5Q", .g = 1.2, .q = 1.5, .of_the_cases = true},
                                          {.name = "0.9G + Wu", .g = 0.9, .wu = 1, .of_the_cases = true},
                                          {.name = "1.2G + Wd", .g = 1.2, .wd = 1, .of_the_cases = true}};
  const std::vector<combination> snow = {
      {.name = "1.0G + 1.0S", .g = 1, .s = 1, .of_the_cases = true},
      {.name = "Ws", .wu = 0.6},
      {.name = "1.2G + 1.5Q", .g = 1.2, .q = 1.5, .of_the_cases = true},
      {.name = "0.9G + Wu", .g = 0.9, .wu = 1, .of_the_cases = true},
      {.name = "1.2G + Wd", .g = 1.2, .wd = 1, .of_the_cases = true},
      {.name = "1.2G + 0.4Q + 1.5S", .g = 1.2, .q = 0.4, .s = 1.5, .of_the_cases = true},
      {.name = "1.2G + 1.5P", .g = 1.2, .p = 1.5}};
  const std::vector<combination> undetermined = {{.name = "1.0G + 1.0S", .g = 1, .s = 1, .of_the_cases = true},
                                                 {.name = "1.2G + 1.5Q", .g = 1.2, .q = 1.5, .of_the_cases = true},
                                                 {.name = "1.2G + 1.2S", .g = 1.2, .s = 1.2, .of_the_cases = true}};
  const double loads[] = {1.0, 0.5, 0.8, 0.3, 0.7};  // G, Q, Wu, Wd, S (N/mm)
  const node_def nodes[] = {{0, 0, "FFR"}, {1500, 0, "RRR"}, {3000, 0, "RFR"}, {4500, 0, "RRR"}, {6000, 0, "RFR"}};
  for (const auto* set : {&plain, &snow, &undetermined}) {
    const int lc = static_cast<int>(set->size());
    std::vector<std::string> lines = {"\"T2\" \"N2-SHEET\"", design_line("AS/NZS 4600:2005-N"),
                                      "5 4 " + std::to_string(lc) + " 1 0"};
    for (const combination& c : *set) lines.push_back(c.name);
    for (int i = 0; i < 5; ++i)
      lines.push_back(std::to_string(i + 1) + " " + std::to_string(nodes[i].x) + " " + std::to_string(nodes[i].y) +
                      " " + nodes[i].code + " XXXX J" + std::to_string(i + 1));
    for (int m = 1; m <= 4; ++m)
      lines.push_back(member_line({"BC", m, m + 1}, "1", "1", "(300 600)", "(500000 1000000)", "(2.4 4.8)"));
    for (const combination& c : *set) {
      const double w = -c.g * loads[0] - c.q * loads[1] + c.wu * loads[2] - c.wd * loads[3] - c.s * loads[4];
      for (int n = 1; n <= 5; ++n)
        lines.push_back(std::to_string(n) + (n == 2 ? " 0 " + format_real(-c.p, 2, 3) : " 0 0") + " 0");
      for (int m = 1; m <= 4; ++m) lines.push_back(std::to_string(m) + " 0 " + format_real(w, 2, 3));
    }
    write_input(lines);
    zt_analise engine;
    ASSERT_NE(engine.RunTrussAnalysis(5), "Internal Error") << engine.error;
    const std::vector<truss_support_reaction> r = engine.support_reactions();
    if (set == &undetermined) {
      EXPECT_TRUE(r.empty()) << "G and S only ever as G + S";
      continue;
    }
    const double s = 2.4 * 0.00981;  // the chord's own weight, N/mm
    ASSERT_EQ(r.size(), 3u);
    double sums[5] = {0, 0, 0, 0, 0};
    for (int k = 0; k < 3; ++k) {
      const truss_support_reaction& at = r[static_cast<std::size_t>(k)];
      EXPECT_DOUBLE_EQ(at.at, 3000.0 * k);
      const double share = k == 1 ? 1.25 * 3 : 0.375 * 3;  // wL with L 3 m
      for (int c = 0; c < 5; ++c) {
        const double expected = c == 0 ? 1.0 + s : set == &plain && c == 4 ? 0 : loads[c];
        EXPECT_NEAR(at.loads[static_cast<std::size_t>(c)], share * expected, 1e-3) << k << " " << c;
        sums[c] += at.loads[static_cast<std::size_t>(c)];
      }
      for (int c = 0; c < lc; ++c) {
        const combination& x = (*set)[static_cast<std::size_t>(c)];
        if (!x.of_the_cases) continue;
        const double rebuilt =
            x.g * at.loads[0] + x.q * at.loads[1] - x.wu * at.loads[2] + x.wd * at.loads[3] + x.s * at.loads[4];
        EXPECT_NEAR(-0.001 * engine.node_row(c + 1, 1 + 2 * k)[4], rebuilt, 1e-5) << x.name << " at support " << k;
        EXPECT_NEAR(rebuilt,
                    share * (x.g * (loads[0] + s) + x.q * loads[1] - x.wu * loads[2] + x.wd * loads[3] +
                             x.s * (set == &snow ? loads[4] : 0)),
                    1e-5)
            << x.name << " at support " << k << ": its own weight factored as G";
      }
    }
    EXPECT_NEAR(sums[0], 6 * (1.0 + s), 1e-5) << "the dead load and the chord's weight";
    EXPECT_NEAR(sums[4], set == &snow ? 6 * 0.7 : 0, 1e-5);
  }
}

// A girder's bottom chord carries the snow of its load width: the input file's first
// combination "G + S" holds it as the snow combination does, G and S once each (-0.3 - 0.6 N/mm),
// beside the top chord's -0.09 - 0.54; "1.2G + 0.4Q + 1.5S" has 1.2 x -0.3 + 0.4 x -0.2 + 1.5 x -0.6.
TEST_F(AnalysisRun, TheFirstCombinationHoldsAllTheSnow) {
  zt_analysis a;
  a.design_code = "AS/NZS 4600:2005-N";
  a.combination_names = {"G + S", "Ws", "1.2G + 1.5Q", "0.9G + Wu", "1.2G + Wd", "1.2G + 0.4Q + 1.5S"};
  a.bc_dead_load = -0.3, a.bc_live_load = -0.2, a.bc_snow_load = -0.6;
  a.tc_dead_load = -0.09, a.tc_snow_load = -0.54;
  member_group::member chord;
  chord.end.x = 3000;
  a.bottom_chords.add(chord);
  a.top_chords.add(chord);
  ASSERT_TRUE(a.write_input_file());
  const std::vector<std::string> lines = read_lines(temp_ / "trussin.txt");
  const std::size_t first = 3 + a.combination_names.size() + 2;  // header, names, the two members
  ASSERT_GE(lines.size(), first + 12);
  auto load = [&lines](std::size_t i) {  // a member line: number, x, y
    std::istringstream in(lines[i]);
    double number = 0, x = 0, y = 0;
    in >> number >> x >> y;
    return y;
  };
  EXPECT_NEAR(load(first), -0.9, 1e-9) << lines[first];
  EXPECT_NEAR(load(first + 1), -0.63, 1e-9) << lines[first + 1];
  EXPECT_NEAR(load(first + 10), -1.34, 1e-9) << lines[first + 10];
}

// A pitched truss of two top chords and a tie, pinned at its heels, under a spread load of 1 N/mm
// on each top chord (per mm along it, as the loads are put on members) and no weight of its own:
// by statics the heels carry the whole 2 x 3193.4 N, half each by symmetry, the part of each
// chord's load along it included.
TEST_F(AnalysisRun, TheSupportsOfASlopingChordCarryItsWholeLoad) {
  const node_def nodes[] = {{0, 0, "FFR"}, {3000, 1092, "RRR"}, {6000, 0, "RFR"}};
  std::vector<std::string> lines = {"\"T2\" \"N2-SHEET\"", design_line("AS/NZS 4600:2005-N"), "3 3 1 1 0", "1.0G"};
  for (int i = 0; i < 3; ++i)
    lines.push_back(std::to_string(i + 1) + " " + std::to_string(nodes[i].x) + " " + std::to_string(nodes[i].y) + " " +
                    nodes[i].code + " XXXX J" + std::to_string(i + 1));
  for (const member_def& m : {member_def{"TC", -1, -2}, member_def{"TC", -2, -3}, member_def{"BC", -1, -3}})
    lines.push_back(member_line(m, "1", "1", "(300 600)", "(500000 1000000)", "(0 0)"));
  for (const char* load : {"1 0 0 0", "2 0 0 0", "3 0 0 0", "1 0 -1.000", "2 0 -1.000", "3 0 0.000"})
    lines.push_back(load);
  write_input(lines);
  zt_analise engine;
  ASSERT_NE(engine.RunTrussAnalysis(5), "Internal Error") << engine.error;
  const double chord = std::hypot(3000.0, 1092.0);
  for (int i : {1, 3}) EXPECT_NEAR(engine.node_row(1, i)[4], -chord, 1e-6) << i;
  const std::vector<truss_support_reaction> r = engine.support_reactions();
  ASSERT_EQ(r.size(), 2u);
  for (const truss_support_reaction& s : r) EXPECT_NEAR(s.loads[0], chord / 1000, 1e-9);
}

// The combinations of the statics tests: their names and the factors of G, Q, Wu, Wd and S.
struct statics_combination {
  const char* name;
  double g, q, wu, wd, s;
};
const statics_combination kStaticsCombinations[] = {
    {"1.0G + 1.0S", 1, 0, 0, 0, 1}, {"Ws", 0, 0, 0.6, 0, 0},        {"1.2G + 1.5Q", 1.2, 1.5, 0, 0, 0},
    {"0.9G + Wu", 0.9, 0, 1, 0, 0}, {"1.2G + Wd", 1.2, 0, 0, 1, 0}, {"1.2G + 0.4Q + 1.5S", 1.2, 0.4, 0, 0, 1.5}};

// The Fink truss with no eaves, 450 and 600 mm eaves and on three supports, its sloping webs and
// chords of 2.4 kg/m, in six combinations of spread loads on its chords (the top chords' with a
// part across the wind) and a point load at the left quarter point (the loads up under the
// uplift): in every combination the supports carry every vertical load applied, the chords'
// spread loads over their lengths, the point load and the members' own weight, 2.4 x 9.81 N/m
// straight down, a dead load at the combination's factor of G (1.2 under 1.2G, 0.9 under 0.9G,
// none in the service wind), to 1e-6; and the moments about the pin balance.
TEST_F(AnalysisRun, EveryCombinationsLoadsReachTheSupports) {
  const struct {
    int eave;
    bool three_supports;
  } trusses[] = {{0, false}, {450, false}, {600, false}, {0, true}, {600, true}};
  const double own = -2.4 * 0.00981;  // N/mm
  for (const auto& shape : trusses) {
    const fink_truss f = fink(shape.eave, shape.three_supports);
    const int n = static_cast<int>(f.nodes.size()), m = static_cast<int>(f.members.size());
    std::vector<std::string> lines = {"\"T8\" \"N2-SHEET\"", design_line("AS/NZS 4600:2005-N"),
                                      std::to_string(n) + " " + std::to_string(m) + " 6 2 0"};
    for (const statics_combination& c : kStaticsCombinations) lines.push_back(c.name);
    for (int i = 0; i < n; ++i)
      lines.push_back(std::to_string(i + 1) + " " + std::to_string(f.nodes[i].x) + " " + std::to_string(f.nodes[i].y) +
                      " " + f.nodes[i].code + " XXXX J" + std::to_string(i + 1));
    for (const fink_member& b : f.members)
      lines.push_back(member_line({b.kind == 'B' ? "BC" : b.kind == 'T' ? "TC" : "WE", b.a, b.b}));
    std::vector<load_resultant> applied(6);
    auto text = [](double v) {
      std::ostringstream out;
      out.precision(12);
      out << v;
      return out.str();
    };
    for (int k = 0; k < 6; ++k) {
      const statics_combination& c = kStaticsCombinations[k];
      const double point = -(0.5 * c.g + 1.0 * c.q - 0.4 * c.wu + 0.4 * c.wd + 0.2 * c.s);  // kN
      for (int i = 1; i <= n; ++i) lines.push_back(std::to_string(i) + " 0 " + (i == 6 ? text(point) : "0") + " 0");
      applied[k].add(f.nodes[5].x, f.nodes[5].y, 0, point * 1000);
      int number = 0;
      for (const fink_member& b : f.members) {
        double wx = 0, wy = 0;
        if (b.kind == 'T')
          wx = 0.2 * c.wu - 0.1 * c.wd, wy = -0.27 * c.g - 0.225 * c.q + 0.9 * c.wu - 0.4 * c.wd - 0.3 * c.s;
        if (b.kind == 'B') wy = -0.18 * c.g - 0.1 * c.q;
        lines.push_back(std::to_string(++number) + " " + text(wx) + " " + text(wy));
        const truss_node &a = f.nodes[std::abs(b.a) - 1], &e = f.nodes[std::abs(b.b) - 1];
        applied[k].add_spread(a, e, wx, wy + c.g * own);
      }
    }
    write_input(lines);
    zt_analise engine;
    ASSERT_NE(engine.RunTrussAnalysis(5), "Internal Error") << engine.error;
    for (int k = 0; k < 6; ++k) {
      double carried = 0, moment = 0;
      for (int i = 1; i <= n; ++i) {
        if (engine.nodes[i].code == "RRR") continue;
        const double reaction = -engine.node_row(k + 1, i)[4];
        carried += reaction;
        moment += engine.nodes[i].x * reaction;
      }
      const std::string what = "eave " + std::to_string(shape.eave) +
                               (shape.three_supports ? ", three supports, " : ", ") + kStaticsCombinations[k].name;
      EXPECT_NEAR(carried, -applied[k].y, 1e-6 * std::fabs(applied[k].y)) << what;
      EXPECT_NEAR(moment, -applied[k].moment, 1e-6 * std::fabs(applied[k].moment)) << what;
    }
  }
}

// A line of the analysis's own files is read field by field whole: a field the writer leaves out
// reads as 0, a coordinate drops its fraction, and a field that is no number is refused naming
// the line, never read as its leading digits.
TEST(AnalysisLines, FieldsAreReadWholeOrRefused) {
  const std::string node = "4 5000 3091.91 RRR XXXX XXXX";
  EXPECT_EQ(truss_analysis::field_int(node, 1), 5000);
  EXPECT_EQ(truss_analysis::field_int(node, 2), 3091);
  EXPECT_EQ(truss_analysis::field_real(node, 6), 0);  // left out
  for (const char* damaged : {"9OO", "1,5", "nan", "XXXX"}) {
    const std::string line = std::string("1 2000 ") + damaged + " FFR";
    try {
      truss_analysis::field_real(line, 2);
      ADD_FAILURE() << damaged;
    } catch (const record_error& e) {
      EXPECT_EQ(std::string(e.what()),
                "the analysis line \"" + line + "\": its field 2 (\"" + damaged + "\") is no number");
    }
  }
  EXPECT_THROW(truss_analysis::field_int("1 3e12", 1), record_error);
}
