// The analysis model of a truss: the load cases of each design code, the nodes its members make,
// the point load cases, the status words and the engineer record they leave, and the trusses that
// fail without a strength ratio above 100 (deflection) or that cannot be solved.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <regex>

#include "EngineeringTestSupport.h"
#include "common/data_records.h"
#include "common/tests/output_records.h"
#include "truss/engineering/truss_engineering.h"

namespace {

const char* const kChord =
    "MATERIAL_C9010 90 40 1.0 LC 550 12.5 x 450 x S 34.5 0.75 \"90 40 10 1.5 1.0 550 550\" x x "
    "2007 S";
const char* const kLoads = "\"AS/NZS 4600:2005-N\" SHEET 0.25 0 0.12 0 0.14 600 20 20 1 1 0 1 1 0 0 1 1 0.3 1";

// A truss record made of chord and web segments only, with its bearings and job records; its
// engineer record "N" keeps it from being analysed unless a test changes that.
class AnalysisModel : public EngineeringSession {
 protected:
  struct line {
    int group;  // 0 bottom chord, 3 web
    truss_point a, b;
  };
  void make(const std::vector<line>& lines, const std::vector<std::pair<double, const char*>>& bearings = {}) {
    t = truss_globals();
    for (const line& l : lines)
      (l.group == 0 ? t.bottom_chord_segments : t.web_segments).add_segment(l.a, l.b, kChord, 0);
    for (const auto& [x, code] : bearings) t.bearing_members.add_member({x, 0}, {x, 0}, code, "", 0, 0);
    t.load_records = {kLoads};
    t.engineer_records = {"N"};
    t.load_record = kLoads;
    t.load_name = "AS/NZS 4600:2005-N";
    t.batten_record = "None None 0 0 0 0 1200 1800 None 0 0 EOL";
    t.wind_class = "N2";
    t.spacing = 600;
    t.bottom_right = {10000, 0};
  }
  std::vector<double> node_xs() const {
    std::vector<double> xs;
    for (int n = 1; n <= t.node_count; ++n) xs.push_back(t.node_cases[n][1]);
    return xs;
  }
  // The node nearest the point, from 1.
  int node_at(double x, double y) const {
    int best = 0;
    for (int n = 1; n <= t.node_count; ++n)
      if (!best || std::hypot(t.node_cases[n][1] - x, t.node_cases[n][2] - y) <
                       std::hypot(t.node_cases[best][1] - x, t.node_cases[best][2] - y))
        best = n;
    return best;
  }
  truss_engineering engineering;
};

std::vector<std::string> names_of(const truss_globals& t, int count) {
  return {t.case_names.begin() + 1, t.case_names.begin() + 1 + count};
}

}  // namespace

TEST_F(AnalysisModel, EachDesignCodeHasItsLoadCases) {
  const std::vector<std::string> as_nzs = {"1.0G", "1.0Q", "0.6W", "1.2G + 1.5Q", "1.2G + 1.0Wd", "0.9G + 1.0Wu"};
  struct row {
    const char* code;
    const char* loading;
    std::vector<std::string> names;
    const char* point;
  } rows[] = {
      {"AS/NZS 4600:2005-N", "N2-SHEET", as_nzs, "1.2G + 1.5P"},
      {"AS/NZS 4600:2005-D", "N2-SHEET", {"1.0G", "1.0Q", "0.6W", "1.2G + 1.5Q", "0.9G + 1.0Wu"}, "1.2G + 1.5P"},
      {"AS/NZS 4600:2005-N",
       "N2-SHEET@0.5",
       {"1.0G + 1.0S", "1.0Q", "0.6W", "1.2G + 1.5Q", "1.2G + 0.4Q + 1.5S", "1.2G + 1.0Wd", "0.9G + 1.0Wu"},
       "1.2G + 1.5P"},
      {"AS/NZS 4600:2005-D",
       "N2-SHEET@0.5",
       {"1.0G + 1.0S", "1.0Q", "0.6W", "1.2G + 1.5Q", "1.2G + 0.4Q + 1.5S", "0.9G + 1.0Wu"},
       "1.2G + 1.5P"},
      // Its first two letters are "CS": the AS/NZS set; it ends in "7": no downward wind.
      {"CSA S136-2007", "N2-SHEET", {"1.0G", "1.0Q", "0.6W", "1.2G + 1.5Q", "0.9G + 1.0Wu"}, "1.2G + 1.5P"},
      {"SANS 10162-D",
       "N2-SHEET",
       {"1.0G", "1.0Q", "0.6W", "1.2G + 1.6Q", "1.2G + 1.0Wd", "0.9G + 1.3Wu"},
       "1.2G + 1.6P"},
      {"RU SP 260-N", "N2-SHEET", {"1.0G", "1.0Q", "0.6W", "1.05G + 1.3Q", "1.05G + 1.6Wu"}, "1.05G + 1.3P"},
      {"EN 1993-N",
       "N2-SHEET",
       {"1.0G", "1.0Q", "0.6W", "1.35G + 1.5Q", "1.35G + 1.0Wd", "0.8G + 1.0Wu"},
       "1.35G + 1.5P"},
  };
  for (const row& r : rows) {
    std::vector<std::string> f = e_takeoff();
    f[3] = r.loading;
    load(f);
    set_record_field(t.load_records[0], r.code, 0);
    ASSERT_EQ(build(), 1) << r.code;
    const int base = builder.engineering.base_case_count;
    EXPECT_EQ(names_of(t, base), r.names) << r.code << " " << r.loading;
    EXPECT_EQ(t.load_case_count, base + builder.engineering.point_load_case_count);
    ASSERT_GT(t.load_case_count, base) << r.code;
    EXPECT_EQ(t.case_names[base + 1], r.point) << r.code;
  }
}

// Split points of chords and webs become nodes in order of x: a long chord panel gets a node at
// its middle, ends within 5 mm of each other share one, and every element names the node its end
// went into, also one 2 to 5 mm away.
TEST_F(AnalysisModel, MembersMakeNodesAndElements) {
  struct row {
    const char* what;
    std::vector<line> lines;
    std::vector<double> xs;
    int elements;
  } rows[] = {
      {"a panel of 800 mm", {{0, {0, 0}, {800, 0}}}, {0, 400, 800}, 2},
      {"a panel of 399 mm", {{0, {0, 0}, {399, 0}}}, {0, 399}, 1},
      {"two web ends 3 mm apart",
       {{0, {0, 0}, {700, 0}}, {3, {350, 0}, {350, 300}}, {3, {353, 0}, {653, 400}}},
       {0, 350, 350, 653, 700},
       4},
      {"a web end 3.5 mm above the chord",
       {{0, {0, 0}, {1000, 0}}, {3, {500, 3.5}, {500, 300}}},
       {0, 500, 500, 1000},
       3},
  };
  for (const row& r : rows) {
    make(r.lines);
    engineering.prepare_analysis(t, 0);
    EXPECT_EQ(node_xs(), r.xs) << r.what;
    EXPECT_EQ(t.element_count, r.elements) << r.what;
  }
  // The last case: the web's element ends in the chord's node at 500 (a vertical line runs from
  // its top down).
  const int chord_node = node_at(500, 0), top = node_at(500, 300);
  EXPECT_EQ(t.node_cases[chord_node][12], 3);  // inside the chord (2) and the web's end (1)
  EXPECT_EQ(t.element_cases[3][1], -top);
  EXPECT_EQ(t.element_cases[3][2], -chord_node);
}

// The joints at a node bear on the least thickness and strength of the members meeting there, each
// member's strength as the code designs its sheet: a web of 0.75 mm G550 at AS/NZS 4600's 0.75 fu =
// 412.5 MPa (in both editions), a thin steel of yield 450 at its own 480, under BS 5950 the 550
// given; the chord alone (1.0 mm G550) keeps 550.
TEST_F(AnalysisModel, NodesKeepTheLeastDesignStrengthOfTheirMembers) {
  const struct {
    const char *code, *web;
    double fu;
  } cases[] = {{"AS/NZS 4600:2005-N", "75 35 10 1.5 0.75 550 550", 412.5},
               {"AS/NZS 4600:1996", "75 35 10 1.5 0.75 550 550", 412.5},
               {"AS/NZS 4600:2005-N", "75 35 10 1.5 0.75 450 480", 480},
               {"BS5950-5:1998-N", "75 35 10 1.5 0.75 550 550", 550}};
  for (const auto& c : cases) {
    make({{0, {0, 0}, {1000, 0}}});
    std::string web = kChord;
    web.replace(web.find("90 40 10 1.5 1.0 550 550"), 24, c.web);
    t.web_segments.add_segment({500, 0}, {500, 300}, web, 0);
    t.load_name = c.code;
    engineering.prepare_analysis(t, 0);
    const int joint = node_at(500, 0), end = node_at(0, 0);
    EXPECT_NEAR(t.node_cases[joint][18], 0.75, 1e-12) << c.code << " " << c.web;
    EXPECT_NEAR(t.node_cases[joint][19], c.fu, 1e-9) << c.code << " " << c.web;
    EXPECT_NEAR(t.node_cases[end][18], 1.0, 1e-12) << c.code;
    EXPECT_NEAR(t.node_cases[end][19], 550, 1e-9) << c.code;
  }
}

// A node inside a chord that nothing holds carries the point load case of its own: the AS/NZS
// point case loads it with 0.7 x 1.5 x 1000 N.
TEST_F(AnalysisModel, PointLoadCasesLoadTheirNode) {
  make({{0, {0, 0}, {800, 0}}}, {{0, "FFR"}, {800, "RFR"}});
  engineering.prepare_analysis(t, 0);
  ASSERT_EQ(engineering.point_load_case_count, 1);
  ASSERT_EQ(t.load_case_count, 7);
  const int middle = node_at(400, 0);
  EXPECT_EQ(t.node_cases[middle][21], 111);
  EXPECT_EQ(t.node_cases[node_at(0, 0)][21], 221);
  EXPECT_EQ(t.node_cases[node_at(800, 0)][21], 121);
  EXPECT_EQ(t.node_cases[6 * t.node_count + middle][4], -1050);
  for (int c = 0; c < 6; ++c) EXPECT_EQ(t.node_cases[c * t.node_count + middle][4], 0) << c;
}

TEST_F(AnalysisModel, StatusWordsAndTheEngineerRecordsTheyLeave) {
  const struct {
    double u;
    const char *word, *record;
  } rows[] = {{100, "Passed 100%", "P 100"},
              {99.6, "Passed 100%", "P 100"},
              // A failed ratio never reads 100 or less.
              {100.1, "Failed 101%", "F 101"},
              {100.4, "Failed 101%", "F 101"},
              {101.4, "Failed 101%", "F 101"},
              {101.6, "Failed 102%", "F 102"},
              {1.9, "Suspect 2%", "W 2"},
              {750, "Failed 500%", "F 500"},
              {57.4, "Passed 57%", "P 57"}};
  for (const auto& r : rows) {
    EXPECT_EQ(truss_engineering::status_word(r.u), r.word) << r.u;
    EXPECT_EQ(truss_engineering::engineer_record_of(r.word), r.record) << r.u;
  }
  EXPECT_EQ(truss_engineering::engineer_record_of("Calculation Error"), "E");
  // Read back as the truss record reads an engineer record, each gives its status again.
  load(e_takeoff());
  for (const char* record : {"P 100", "F 500", "W 2", "E"}) {
    t.engineer_records[0] = record;
    t.load_truss_spec(0);
    EXPECT_EQ(truss_engineering::engineer_record_of(t.status_text), record) << t.status_text;
  }
}

// Suspect trusses are analysed again; support failures and non-structural trusses are not; an
// unsolvable frame is a calculation error, never passed.
TEST_F(AnalysisModel, WhichTrussesAreAnalysedAndWhatTheyRead) {
  const struct {
    const char* before;
    const char *status, *record;
  } rows[] = {{"W 1", "Passed 49%", "P 49"}, {"S", "Support Failure", "S"}, {"N", "Non Structural", "N"}};
  for (const auto& r : rows) {
    load(e_takeoff());
    t.engineer_records[0] = r.before;
    ASSERT_EQ(build(), 1);
    EXPECT_EQ(t.status_text, r.status) << r.before;
    EXPECT_EQ(t.engineer_records[0], r.record) << r.before;
  }
  make({{0, {0, 0}, {3000, 0}}});  // a chord that nothing holds
  t.engineer_records[0] = "P 46";
  engineering.prepare_analysis(t, 0);
  EXPECT_EQ(t.status_text, "Calculation Error");
  EXPECT_EQ(t.engineer_records[0], "E");
}

// The members run in the loading set's code as the section calculator names it: the trusses'
// "ANSI S100-07 LSD" has AISI S100-07 LSD's capacities (it had AS/NZS 4600:2005's, the
// calculator's default). A code the calculator does not hold designs no member: the truss fails,
// naming the set and the code.
TEST_F(AnalysisModel, TheLoadingSetsCodeRunsInItsOwnCodeOrFailsTheTrussByName) {
  const auto capacities_under = [this](const std::string& code) {
    make({{0, {0, 0}, {3000, 0}}}, {{0, "FFR"}, {3000, "RFR"}});
    t.engineer_records[0] = "P 46";
    t.load_name = code;
    t.load_record = t.load_records[0] = "\"" + code + "\"" + std::string(kLoads).substr(20);
    engineering.prepare_analysis(t, 0);
    return std::vector<double>(t.element_results[1].begin() + 1, t.element_results[1].begin() + 9);
  };
  const std::vector<double> ansi = capacities_under("ANSI S100-07 LSD");
  EXPECT_EQ(t.status_text.rfind("Passed ", 0), 0u) << t.status_text;
  EXPECT_EQ(ansi, capacities_under("AISI S100-07 LSD"));
  EXPECT_NE(ansi, capacities_under("AS/NZS 4600:2005-N"));
  EXPECT_GT(ansi[4], 0);

  capacities_under("AS/NZS 4600:2018-N");
  EXPECT_EQ(t.status_text, "Failed");
  EXPECT_EQ(t.engineer_records[0], "F");
  EXPECT_FALSE(engineering.solved);
  EXPECT_NE(h().transcript.text().find("\nThe loading set SHEET names the design code \"AS/NZS 4600:2018-N\", which "
                                       "the section calculator does not hold: the truss is not designed...\n"),
            std::string::npos);
}

// A chord deflecting beyond its limit fails the truss although no strength ratio reaches 100:
// a bottom chord of 6 m on two bearings, 300 N at its middle, deflects P L^3 / 48 E I, about 30 mm
// where 15 mm are allowed.
TEST_F(AnalysisModel, DeflectionBeyondItsLimitFailsTheTruss) {
  truss_pframe frame;
  make_frame(t, frame.end_codes, {{0, 0, 221}, {3000, 0, 111, -300}, {6000, 0, 121}}, {{-1, 2, "RF"}, {2, -3, "FR"}},
             200, 1);
  for (int e = 1; e <= 2; ++e) t.element_cases[e][24] = 0, t.element_cases[e][23] = t.element_cases[e][20] = 6000;
  // The section's own second moment of area.
  const double inertia = text_to_real(get_record_field(t.element_properties[1], 6));
  for (int e = 1; e <= 2; ++e) t.element_cases[e][3] = inertia;
  ASSERT_EQ(frame.analyse(t), 1);
  ASSERT_FALSE(frame.calculation_error);
  const double deflection = 300 * std::pow(6000.0, 3) / (48 * 200000 * inertia);
  EXPECT_NEAR(t.node_cases[2][7], -deflection, 1e-6 * deflection);
  EXPECT_NEAR(frame.max_deflection_ratio, deflection * 100 / 15, 1e-4);
  EXPECT_LT(frame.max_ratio, 100);
  EXPECT_EQ(truss_engineering::status_of(frame), truss_engineering::status_word(deflection * 100 / 15));
  EXPECT_EQ(truss_engineering::status_of(frame).rfind("Failed ", 0), 0u);
  // The report names what fails it: the first chord element to reach the largest deflection, in
  // its case; a joint no fasteners hold, when it fails the truss further, names its node.
  t.case_names = {"", "1.0G"};
  t.status_text = truss_engineering::status_of(frame);
  const std::string percentage = get_record_field(t.status_text, 1);
  EXPECT_EQ(truss_engineering::governing_check(t),
            "Member 1 (Bottom Chord), Load Case 1 (1.0G): Deflection " + percentage);
  for (int e = 1; e <= 2; ++e) t.element_results[static_cast<std::size_t>(e)][25] = 80;
  t.joint_ratio = 250, t.failed_joint_node = 2;
  EXPECT_EQ(truss_engineering::governing_check(t), "Joint at Node 2: its fasteners 250%");
  // A status without a percentage names nothing.
  for (const char* status : {"Calculation Error", "Non Structural", "Support Failure", "Span Too Short"}) {
    t.status_text = status;
    EXPECT_EQ(truss_engineering::governing_check(t), "") << status;
  }
}

// The report names the member, the load case and the check whose ratio the status's percentage
// is: the fixture's truss, its check read back from the element's ratios in that case.
TEST_F(AnalysisModel, TheGoverningCheckIsNamed) {
  load(e_takeoff());
  ASSERT_EQ(build(), 1);
  const std::string text = truss_engineering::governing_check(t);
  std::smatch m;
  ASSERT_TRUE(std::regex_match(
      text, m, std::regex(R"(Member (\d+) \((Top|Bottom) Chord\), Load Case (\d+) \((.+)\): (.+) (\d+%))")))
      << text;
  EXPECT_EQ(m[6].str(), get_record_field(t.status_text, 1)) << t.status_text;
  const int element = std::stoi(m[1]), load_case = std::stoi(m[3]) - 1;
  EXPECT_EQ(m[4].str(), t.case_names[static_cast<std::size_t>(load_case + 1)]);
  const std::vector<double>& r = t.element_results[static_cast<std::size_t>(load_case * t.element_count + element)];
  const std::map<std::string, std::vector<int>> columns = {{"Bending and Compression", {23, 24}},
                                                           {"Bending and Tension", {21}},
                                                           {"Bending", {18, 19}},
                                                           {"Compression", {16, 17}},
                                                           {"Tension", {15}},
                                                           {"Shear", {14}},
                                                           {"Bending and Shear", {20}}};
  ASSERT_TRUE(columns.count(m[5].str())) << text;
  double named = 0;
  for (int c : columns.at(m[5].str())) named = std::max(named, r[static_cast<std::size_t>(c)]);
  EXPECT_DOUBLE_EQ(named, r[26]) << text;
}
