// The member checks on small frames in an in-process host, the results file's blocks and the
// joint capacities against hand-worked values.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ZeltCodes.h"
#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/tests/CommonTestSupport.h"
#include "common/tests/output_records.h"
#include "truss/analysis/tests/calculix_truss.h"
#include "truss/analysis/tests/test_trusses.h"
#include "truss/member_checks/combined_check.h"
#include "truss/member_checks/zt_pframe.h"
#include "truss/member_checks/zt_pjoint.h"

namespace {

struct text_entity {
  sds_name name;
};

std::string handle_of_new_text(const char* text, double x = 0, double y = 0) {
  sds_point at = {x, y, 0};
  sds_resbuf* rb = sds_buildlist(RTDXF0, "TEXT", 10, at, 40, 50.0, 1, text, 0);
  sds_entmake(rb);
  sds_relrb(rb);
  sds_name last;
  sds_entlast(last);
  std::string handle;
  get_entity_string(last, handle, 5);
  return handle;
}

std::string xdata_of(const std::string& handle, const char* app) {
  sds_name e;
  std::string text;
  if (sds_handent(handle.c_str(), e) == RTNORM) get_xdata_text(e, text, 1000, app);
  return text;
}

// A frame of the member checks: nodes (x, y, restraint code), members (start, end, drawn length,
// design length, section dimensions) with their loads in each combination.
struct model {
  struct node {
    double x, y;
    const char* code;
  };
  struct member {
    int a, b;
    const char* dimensions;
    const char* tag;
  };
  std::vector<node> nodes;
  std::vector<member> members;
  int combinations = 1, service = 1;
};

void load_model(zt_pframe& f, const model& m, const std::string& code = "AS/NZS 4600:2005-N") {
  f.node_count = static_cast<int>(m.nodes.size());
  f.member_count = static_cast<int>(m.members.size());
  f.combination_count = m.combinations;
  f.service_count = m.service;
  f.node_rows = alloc_matrix(f.node_count * f.combination_count + 1, zt_pframe::kColumns);
  for (real_matrix* t : {&f.member_rows, &f.capacity_rows, &f.compliance_rows})
    *t = alloc_matrix(f.member_count * f.combination_count + 1, zt_pframe::kColumns);
  for (std::vector<std::string>* l : {&f.restraint_codes, &f.support_handles, &f.joint_handles, &f.end_codes,
                                      &f.member_handles, &f.member_records, &f.tags})
    l->assign(1, std::string());
  f.design_code = code;
  for (int n = 1; n <= f.node_count; ++n) {
    const model::node& d = m.nodes[static_cast<std::size_t>(n - 1)];
    f.node_row(0, n)[1] = d.x;
    f.node_row(0, n)[2] = d.y;
    f.restraint_codes.push_back(d.code);
    f.support_handles.push_back("XXXX");
    f.joint_handles.push_back("XXXX");
  }
  for (int i = 1; i <= f.member_count; ++i) {
    const model::member& d = m.members[static_cast<std::size_t>(i - 1)];
    const model::node &a = m.nodes[static_cast<std::size_t>(d.a - 1)], &b = m.nodes[static_cast<std::size_t>(d.b - 1)];
    std::vector<double>& row = f.member_row(0, i);
    const double l = std::hypot(b.x - a.x, b.y - a.y);
    row[1] = -d.a, row[2] = -d.b, row[6] = l, row[7] = l, row[8] = b.x - a.x, row[9] = b.y - a.y, row[20] = l,
    row[23] = l;
    f.node_row(0, d.a)[12] += 1;
    f.node_row(0, d.b)[12] += 1;
    f.end_codes.push_back("RR");
    f.member_handles.push_back(handle_of_new_text("member", a.x, a.y));
    f.member_records.push_back(std::string("1 M 0 C 0 LC 3 0 0 C 0 LC 0 0 (") + d.dimensions + ") 0 0 2007");
    f.tags.push_back(d.tag);
  }
}

std::vector<std::string> read_lines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

const char* const kChannel = "75 35 10 1.5 1.0 450 500";

}  // namespace

class MemberChecks : public HostSession {
 protected:
  void SetUp() override {
    HostSession::SetUp();
    temp_ = ::testing::TempDir() + "/member-checks-" + std::to_string(::getpid());
    std::filesystem::create_directories(temp_);
    ::setenv("TEMP", temp_.c_str(), 1);
  }
  void TearDown() override {
    ::unsetenv("TEMP");
    std::filesystem::remove_all(temp_);
    HostSession::TearDown();
  }
  std::string label() {
    const std::string handle = handle_of_new_text("Analysis Status = ");
    sds_handent(handle.c_str(), label_);
    return handle;
  }
  std::string label_text() {
    std::string s;
    get_entity_string(label_, s, 1);
    return s;
  }
  std::string temp_;
  sds_name label_ = {0, 0};
};

// A cantilever 1000 long from a fixed support under a spread load w in the service combination:
// its tip deflects w L^4 / 8 E I (I the in-plane second moment, word 6 of the properties), against
// the allowance 1000 / 300 doubled for the free end (6.67 mm, under the cap of 20). A light load
// passes; one that only deflects too far fails as "Deflection"; one that also overstresses the
// member keeps the strength check's name.
TEST_F(MemberChecks, DeflectionFailsInServiceAndKeepsTheStrengthName) {
  struct outcome {
    double load;  // N/mm, downwards
    const char* status;
    bool deflection_mark;
  } cases[] = {{-0.05, "Passed", false}, {-0.2, "Failed", true}, {-3, "Failed", false}};
  for (const outcome& c : cases) {
    // 2000 long, bending about the channel's x axis as it lies in the truss.
    zt_pframe& f = module_pframe();
    load_model(f, {{{0, 0, "FFF"}, {2000, 0, "RRR"}}, {{1, 2, kChannel, "TC"}}});
    f.member_row(0, 1)[11] = c.load;
    label();
    f.truss_label[0] = label_[0], f.truss_label[1] = label_[1];
    const std::string member = f.member_handles[1];
    f.run(1);
    EXPECT_EQ(label_text().rfind("Analysis Status = " + std::string(c.status) + " ", 0), 0u) << c.load << label_text();
    const std::string mark = xdata_of(member, "zt_fail");
    if (c.deflection_mark)
      EXPECT_EQ(mark, "Deflection Failure");
    else if (std::string(c.status) == "Failed")
      EXPECT_TRUE(!mark.empty() && mark != "Deflection Failure") << mark;
    else
      EXPECT_EQ(mark, "");
    // The channel bends about its x axis, its web in the truss plane: the second moment is the
    // calculator's Ix (word 5), the strong axis, not Iy (word 6).
    VdText props = VD_TEXT_INIT;
    VdProp("LC", kChannel, &props);
    std::istringstream words(props.text ? props.text : "");
    VdTextFree(&props);
    std::vector<double> p;
    for (double v; words >> v;) p.push_back(v);
    ASSERT_GT(p.size(), 6u);
    EXPECT_DOUBLE_EQ(f.member_row(0, 1)[3], p[5]);
    EXPECT_GT(p[5], 2 * p[6]);
    // The self weight adds its own spread load: 7.698e-5 x A N/mm.
    const double w = c.load - f.member_row(0, 1)[4] * 0.00007698, ei = 200000 * f.member_row(0, 1)[3];
    const double tip = std::fabs(w) * 16e12 / (8 * ei);
    EXPECT_NEAR(std::fabs(f.node_row(0, 2)[7]), tip, tip * 1e-6) << c.load;
    EXPECT_NEAR(f.compliance_rows[1][10], tip * 100 / (2 * 2000.0 / 300), 0.5) << c.load;
  }
}

// A chord pinned at both ends, 2000 long, pushed 10 kN along it and loaded 0.5 N/mm across it:
// N* = 10 kN and M* = w L^2 / 8 by statics (w with the self weight), and the bending and
// compression ratio is AS/NZS 4600's, worked by hand from the capacities the checks hold: N*/Nc
// above 0.15, so the larger of N*/Nc + Cm M*/(Mb alpha_n) (Cm 1.0 for pinned ends, alpha_n =
// 1 - N*/Ne, Ne = pi^2 E I / L^2) and N*/Ns + M*/Ms.
TEST_F(MemberChecks, BendingAndCompressionAmplifiesTheMoment) {
  zt_pframe& f = module_pframe();
  load_model(f, {{{0, 0, "FFR"}, {2000, 0, "RFR"}}, {{1, 2, kChannel, "BC"}}});
  f.node_row(0, 2)[3] = -10000;
  f.member_row(0, 1)[11] = -0.5;
  label();
  f.truss_label[0] = label_[0], f.truss_label[1] = label_[1];
  f.run(1);
  const std::vector<double>& cap = f.capacity_rows[1];
  const double n = 10000, w = 0.5 + f.member_row(0, 1)[4] * 0.00007698, m = w * 2000 * 2000 / 8;
  EXPECT_NEAR(f.member_row(0, 1)[12], -n, 1e-6);
  const double pi = std::acos(-1.0), ne = pi * pi * 200000 * f.member_row(0, 1)[3] / (2000.0 * 2000.0);
  ASSERT_GT(n / cap[4], 0.15);
  const double hand = 100 * std::max(n / cap[4] + 1.0 * m / (cap[6] * (1 - n / ne)), n / cap[3] + m / cap[5]);
  EXPECT_NEAR(f.compliance_rows[1][9], std::round(hand), 1e-9);
  // It governs the member: the status's percentage is the check's own.
  EXPECT_NEAR(f.compliance_rows[1][11], hand, 1e-3);
  EXPECT_GT(hand, 100 * (n / cap[4] + 0.85 * m / cap[6]) + 1);  // more than the unamplified sum
}

// The bending and compression ratio as the axial force sweeps from tension through light and
// heavy compression to past the buckling load, for a member of Ns 80 kN, Nc 50 kN, Ms 4 kNm and
// Mb 3 kNm bent by 4.5 kNm (M/Mb 150 %): the check's own value unrounded, worked by hand from each
// standard's clause, where the member's bending ratio stands above it as where it does not; held at
// kBuckled as the amplification grows towards Ne, and kBuckled at and past Ne, so that it never
// falls as the compression grows. AS/NZS 4600's one step is its clause's own, at N/Nc = 0.15; BS
// 5950's lateral buckling check keeps it at or above the bending ratio.
TEST(CombinedCheck, SweepOfTheAxialForceHasNoJumpAndNeverFalls) {
  const std::vector<double> caps = {50000, 100000, 80000, 50000, 4e6, 3e6, 4e6, 3e6};
  const double ns = 80000, nc = 50000, ms = 4e6, mb = 3e6, m = 4.5e6;
  for (const std::string code : {"AS/NZS 4600:2005-N", "BS5950-5:1998-N"}) {
    const bool light_branch = code.starts_with("AS/NZS");
    for (const double cm : {combined_check::kRestrainedEnds, combined_check::kPinnedEnd}) {
      // Ne = 20 Nc: the bending ratio stands above the check over a band of heavy compression.
      // Ne = 2 Nc: the amplification governs as the compression nears Ne.
      for (const double ne : {1e6, 1e5}) {
        const double step = ne / 5000;
        double previous = -1, previous_n = 0, largest_step = 0;
        bool under_bending_ratio = false;
        for (double n = -0.02 * ne; n <= 1.2 * ne; n += step) {
          combined_check::member_actions a;
          a.axial = -n;
          a.moments[0] = m;
          a.buckling_load = ne;
          a.coefficient = cm;
          const double ratio = combined_check::bending_and_compression(code, caps, a);
          const double c = std::max(n, 0.0);
          double hand = combined_check::kBuckled;
          if (c < ne) {
            const double member = c / nc + cm * m / (mb * (1 - c / ne)), section = c / ns + m / ms;
            // BS 5950 adds its lateral buckling check, unamplified.
            const double check = light_branch && c / nc <= 0.15 ? c / nc + m / mb
                                 : light_branch                 ? std::max(member, section)
                                                                : std::max({member, section, c / nc + m / mb});
            hand = std::min(100 * check, combined_check::kBuckled);
            under_bending_ratio = under_bending_ratio || hand < 100 * m / mb - 1;
          }
          ASSERT_NEAR(ratio, hand, 1e-9 * hand) << code << " Cm " << cm << " Ne " << ne << " N " << n;
          const bool clause_step = light_branch && previous_n / nc <= 0.15 && n / nc > 0.15;
          if (previous >= 0 && !clause_step) {
            EXPECT_GE(ratio, previous) << code << " Cm " << cm << " Ne " << ne << " N " << n;
            largest_step = std::max(largest_step, ratio - previous);
          }
          previous = ratio, previous_n = n;
        }
        EXPECT_LT(largest_step, 2.0) << code << " Cm " << cm << " Ne " << ne;
        if (ne == 1e6 && cm < 1) {
          EXPECT_EQ(under_bending_ratio, light_branch) << code;
        }
      }
    }
  }
}

// The capacities of two consecutive members of one section are asked for each pair of design
// lengths: 1490 long is weaker in compression than 1210 long (the section calculator's own
// answers); a member the calculator refuses fails as "Section".
TEST_F(MemberChecks, CapacitiesAreAskedForEachDesignLength) {
  zt_pframe& f = module_pframe();
  load_model(f, {{{0, 0, "FFR"}, {1210, 0, "RRR"}, {2700, 0, "RFR"}, {1210, 600, "RRR"}},
                 {{1, 2, kChannel, "BC"},
                  {2, 3, kChannel, "BC"},
                  {1, 4, kChannel, "TC"},
                  {4, 3, kChannel, "TC"},
                  {2, 4, kChannel, "WC"},
                  {1, 3, "75 35 10 1.5 0 450 500", "BC"}}});
  label();
  f.truss_label[0] = label_[0], f.truss_label[1] = label_[1];
  const std::string refused = f.member_handles[6];
  f.run(1);
  VdText p = VD_TEXT_INIT, c = VD_TEXT_INIT;
  ASSERT_EQ(VdCode("AS/NZS 4600:2005-N", "LC", kChannel, "1490 1490 1", &p, &c), VD_OK);
  const double nc_1490 = text_to_real(get_record_field(c.text, 4));
  VdTextFree(&p);
  VdTextFree(&c);
  EXPECT_EQ(f.capacity_rows[2][4], nc_1490);
  EXPECT_GT(f.capacity_rows[1][4], nc_1490);
  EXPECT_EQ(xdata_of(refused, "zt_fail"), "Section Failure");
  EXPECT_EQ(label_text().rfind("Analysis Status = Failed ", 0), 0u) << label_text();
}

// The members run in the loading set's code as the section calculator names it: the trusses'
// "ANSI S100-07 LSD" as AISI S100-07 LSD (it ran as AS/NZS 4600:2005, the calculator's default),
// CSA S136 as itself, the South African set as AS/NZS 4600:2005 as it always did. A code the
// calculator does not hold designs no member: the truss fails unanalysed, naming the set.
TEST_F(MemberChecks, TheLoadingSetsCodeRunsInItsOwnCodeOrFailsTheTrussByName) {
  const auto capacity = [](const char* code, int word) {
    VdText p = VD_TEXT_INIT, c = VD_TEXT_INIT;
    EXPECT_EQ(VdCode(code, "LC", kChannel, "2000 2000 1", &p, &c), VD_OK) << code;
    const double v = text_to_real(get_record_field(c.text ? c.text : "", word));
    VdTextFree(&p);
    VdTextFree(&c);
    return v;
  };
  const model beam = {{{0, 0, "FFR"}, {2000, 0, "RFR"}}, {{1, 2, kChannel, "BC"}}};
  const struct {
    const char *code, *runs_as;
  } known[] = {
      {"ANSI S100-07 LSD", "AISI S100-07 LSD"}, {"CSA S136-2007", "CSA S136-2007"}, {"SASFA:2007", "AS/NZS 4600:2005"}};
  for (const auto& k : known) {
    zt_pframe& f = module_pframe();
    load_model(f, beam, k.code);
    f.node_row(0, 2)[3] = -1000;
    f.run(1);
    for (int word : {4, 5, 6}) EXPECT_EQ(f.capacity_rows[1][word], capacity(k.runs_as, word)) << k.code << word;
  }
  ASSERT_NE(capacity("AISI S100-07 LSD", 6), capacity("AS/NZS 4600:2005", 6));

  zt_pframe& f = module_pframe();
  load_model(f, beam, "AS/NZS 4600:2018-N");
  f.loading_set_record = "\"AS/NZS 4600:2018-N\" SHEET 0.25 0 0.12 0 0.14 600 20 20 1 1 0 1 1 0 0 1 1 0.3 1";
  label();
  f.truss_label[0] = label_[0], f.truss_label[1] = label_[1];
  f.run(1);
  f.loading_set_record.clear();
  EXPECT_EQ(label_text(), "Analysis Status = Failed 0%");
  EXPECT_NE(h().transcript.text().find("\nThe loading set SHEET names the design code \"AS/NZS 4600:2018-N\", which "
                                       "the section calculator does not hold: the truss is not designed...\n"),
            std::string::npos);
  EXPECT_EQ(f.capacity_rows[1][4], 0);  // no member was asked of the calculator
}

// A pitched truss of six panels with every member end released, of a real channel: every axial
// force as calculix-ccx gives it pin-jointed (T3D2), as no released end turns rigid where another
// member's end could hold the node; the end moments nil. Each member's own weight, straight down,
// reaches ccx as half of it at each end, as a pinned member passes it on.
TEST_F(MemberChecks, PinJointedTrussMatchesCalculix) {
  const truss_case c = pitched_truss();
  model m;
  for (const truss_node& n : c.nodes) m.nodes.push_back({double(n.x), double(n.y), n.code});
  for (const truss_member& b : c.members) m.members.push_back({std::abs(b.a), std::abs(b.b), kChannel, "WC"});
  zt_pframe& f = module_pframe();
  load_model(f, m);
  for (std::size_t n = 0; n < c.nodes.size(); ++n) f.node_row(0, static_cast<int>(n) + 1)[4] = c.nodes[n].load_y * 1000;
  f.run(0);
  // The run leaves its tables: the rows of combination 0 are the first ones.
  std::vector<ccx_node> nodes;
  for (const truss_node& n : c.nodes)
    nodes.push_back({double(n.x), double(n.y), n.code[0] == 'F', n.code[1] == 'F', 0, n.load_y * 1000});
  std::vector<ccx_member> members;
  std::vector<double> axial;
  for (std::size_t i = 1; i <= c.members.size(); ++i) {
    const std::vector<double>& r = f.member_rows.at(i);
    const int a = std::abs(static_cast<int>(r[1])), b = std::abs(static_cast<int>(r[2]));
    for (int end : {a, b}) nodes[static_cast<std::size_t>(end - 1)].load_y += 0.5 * r[5] * r[6];
    members.push_back({a, b, 200000, r[4]});
    axial.push_back(r[12]);
    EXPECT_NEAR(r[13], 0, 1e-3) << "member " << i;
    EXPECT_NEAR(r[14], 0, 1e-3) << "member " << i;
  }
  expect_axial_forces_match(axial, calculix_axial_forces(nodes, members));
}

// The joints take the members' sheets at the strength the code designs them with, the least at each
// node: 0.75 mm G550 at AS/NZS 4600's 0.75 fu = 412.5 MPa (its screws so rated), a thin steel of
// yield 450 at its own 500, and under BS 5950 the 550 given.
TEST_F(MemberChecks, JointsTakeTheSheetsAtTheirDesignStrength) {
  const struct {
    const char *code, *thin;
    double fu;
  } cases[] = {{"AS/NZS 4600:2005-N", "75 35 10 1.5 0.75 550 550", 412.5},
               {"AS/NZS 4600:1996", "75 35 10 1.5 0.75 550 550", 412.5},
               {"AS/NZS 4600:2005-N", "75 35 10 1.5 0.75 450 500", 500},
               {"BS5950-5:1998-N", "75 35 10 1.5 0.75 550 550", 550}};
  for (const auto& c : cases) {
    zt_pframe& f = module_pframe();
    load_model(f,
               {{{0, 0, "FFR"}, {2000, 0, "RFR"}, {1000, 500, "RRR"}},
                {{1, 2, "75 35 10 1.5 1.2 550 550", "BC"}, {1, 3, c.thin, "TC"}, {3, 2, c.thin, "TC"}}},
               c.code);
    f.node_row(0, 3)[4] = -1000;
    f.run(0);
    for (int n = 1; n <= 3; ++n) {
      EXPECT_NEAR(f.node_row(0, n)[18], 0.75, 1e-12) << c.code << " " << c.thin << " node " << n;
      EXPECT_NEAR(f.node_row(0, n)[19], c.fu, 1e-9) << c.code << " " << c.thin << " node " << n;
    }
  }
}

// A mechanism has no solution: the truss fails, with a message, instead of passing on actions of
// no meaning; a free roller is pinned first when the truss has no pin.
TEST_F(MemberChecks, AMechanismFailsTheTruss) {
  zt_pframe& f = module_pframe();
  load_model(f, {{{0, 0, "RRR"}, {1000, 0, "RRR"}}, {{1, 2, kChannel, "BC"}}});
  label();
  f.truss_label[0] = label_[0], f.truss_label[1] = label_[1];
  f.run(0);
  EXPECT_EQ(label_text(), "Analysis Status = Failed 0%");
  EXPECT_NE(h().transcript.text().find("it is a mechanism"), std::string::npos);

  load_model(f, {{{0, 0, "RFR"}, {1000, 0, "RFR"}}, {{1, 2, kChannel, "BC"}}});
  f.run(0);
  EXPECT_EQ(h().transcript.text().find("it is a mechanism", h().transcript.text().find("Failed 0%") + 1),
            std::string::npos)
      << "the first roller becomes a pin";
}

// A chord continuous over a middle support, two equal spans L = 3 m (four members, rigid where
// they meet), each load case a uniform load w put in as the combinations carry it (G 1.0, Q 0.5,
// Wu 0.8 up, Wd 0.3, S 0.7 kN/m): the three-moment equation gives M = -wL^2/8 over the middle, so
// 1.25 wL there and 0.375 wL at each end, the chord's own weight s a dead load, factored in
// every combination as G is. Each case comes back whole, G with s in it, without snow and with it (where G is never
// alone: "1.0G + 1.0S" first); by statics the supports' G carries 6 m x (1.0 + s) and their S
// 6 m x 0.7; and each combination of the five is rebuilt from the kept cases by its factors, its
// own weight in G, to 0.01 N. Combinations that leave G and S in one proportion keep none;
// so does a mechanism.
TEST_F(MemberChecks, SupportReactionsOfEachLoadCaseFromTheFactoredCombinations) {
  struct combination {
    const char* name;
    double g = 0, q = 0, wu = 0, wd = 0, s = 0, p = 0;  // the factors of the loads applied, P 1.5 kN mid first span
    bool of_the_cases = false;                          // names only G, Q, Wu, Wd and S
  };
  const std::vector<combination> plain = {{.name = "1.0G", .g = 1, .of_the_cases = true},
                                          {.name = "Ws", .wu = 0.6},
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
                                                 {.name = "0.9G + Wu", .g = 0.9, .wu = 1, .of_the_cases = true},
                                                 {.name = "1.2G + 1.2S", .g = 1.2, .s = 1.2, .of_the_cases = true}};
  const double loads[] = {1.0, 0.5, 0.8, 0.3, 0.7};  // G, Q, Wu, Wd, S (N/mm)
  zt_pframe& f = module_pframe();
  for (const auto* set : {&plain, &snow, &undetermined}) {
    const int lc = static_cast<int>(set->size());
    model m{{{0, 0, "FFR"}, {1500, 0, "RRR"}, {3000, 0, "RFR"}, {4500, 0, "RRR"}, {6000, 0, "RFR"}},
            {{1, 2, kChannel, "BC"}, {2, 3, kChannel, "BC"}, {3, 4, kChannel, "BC"}, {4, 5, kChannel, "BC"}}};
    m.combinations = lc;
    m.service = 2;
    load_model(f, m);
    f.combination_names.clear();
    for (int c = 0; c < lc; ++c) {
      const combination& k = (*set)[static_cast<std::size_t>(c)];
      f.combination_names.push_back(k.name);
      const double w = -k.g * loads[0] - k.q * loads[1] + k.wu * loads[2] - k.wd * loads[3] - k.s * loads[4];
      for (int i = 1; i <= 4; ++i) f.member_row(c, i)[11] = w;  // N/mm, up positive
      f.node_row(c, 2)[4] = -1000 * k.p;
    }
    for (int i = 1; i <= 4; ++i) {
      f.member_row(0, i)[1] = i, f.member_row(0, i)[2] = i + 1;
      f.end_codes[static_cast<std::size_t>(i)] = "FF";
    }
    f.run(0);
    const std::vector<truss_support_reaction> r = f.support_reactions;
    if (set == &undetermined) {
      EXPECT_TRUE(r.empty()) << "G and S only ever as G + S";
      continue;
    }
    const double s = -f.member_row(0, 1)[5];  // the chord's own weight, N/mm down
    ASSERT_GT(s, 0);
    ASSERT_EQ(r.size(), 3u);
    double sums[5] = {0, 0, 0, 0, 0};
    for (int k = 0; k < 3; ++k) {
      const truss_support_reaction& at = r[static_cast<std::size_t>(k)];
      EXPECT_DOUBLE_EQ(at.at, 3000.0 * k);
      const double share = k == 1 ? 1.25 * 3 : 0.375 * 3;  // wL with L 3 m
      for (int c = 0; c < 5; ++c) {
        const double expected = c == 0 ? 1.0 + s : set == &plain && c == 4 ? 0 : loads[c];
        EXPECT_NEAR(at.loads[static_cast<std::size_t>(c)], share * expected, 1e-6) << k << " " << c;
        sums[c] += at.loads[static_cast<std::size_t>(c)];
      }
      for (int c = 0; c < lc; ++c) {
        const combination& x = (*set)[static_cast<std::size_t>(c)];
        if (!x.of_the_cases) continue;
        const double rebuilt =
            x.g * at.loads[0] + x.q * at.loads[1] - x.wu * at.loads[2] + x.wd * at.loads[3] + x.s * at.loads[4];
        // The run clears its counts: the rows by hand, five nodes a combination.
        const double carried = -0.001 * f.node_rows[static_cast<std::size_t>(5 * c + 1 + 2 * k)][10];
        EXPECT_NEAR(rebuilt, carried, 1e-5) << x.name << " at support " << k;
      }
    }
    EXPECT_NEAR(sums[0], 6 * (1.0 + s), 1e-5) << "the dead load and the chord's weight";
    EXPECT_NEAR(sums[4], set == &snow ? 6 * 0.7 : 0, 1e-5);
  }

  load_model(f, {{{0, 0, "RRR"}, {1000, 0, "RRR"}}, {{1, 2, kChannel, "BC"}}});
  f.combination_names = {"1.0G"};
  f.run(0);
  EXPECT_TRUE(f.support_reactions.empty());
}

// The results file of 4 nodes, 5 members and 3 combinations: 2 + 12 + 20 + 30 = 64 lines; the
// node line of node 2 in the second combination is line 8; the largest ratio 100.4 is written 100
// and the status beside it.
TEST_F(MemberChecks, TheResultsFileHoldsItsBlocks) {
  zt_pframe f;
  load_model(f, {{{0, 0, "FFR"}, {1000, 0, "RRR"}, {2000, 0, "RFR"}, {1000, 500, "RRR"}},
                 {{1, 2, kChannel, "BC"},
                  {2, 3, kChannel, "BC"},
                  {1, 4, kChannel, "TC"},
                  {4, 3, kChannel, "TC"},
                  {2, 4, kChannel, "WC"}},
                 3,
                 1});
  f.property_texts.assign(1, std::string());
  f.capacity_texts.assign(1, std::string());
  for (int m = 1; m <= 5; ++m) {
    f.property_texts.push_back("1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21  " + f.tags[m]);
    f.capacity_texts.push_back("AS-LC 1 2 3 4 5 6 7 8 9 10 11 12 13");
  }
  f.node_row(1, 2)[6] = 0.25;
  f.design_text = "T7 Generic \"AS/NZS 4600:2005-N\" \"1.0G\" \"Ws\" \"1.2G + 1.5Q\" W35N-SHEET 900 2000 1200";
  f.largest_ratio = 100.4;
  f.status = "Failed";
  ASSERT_TRUE(f.write_results());
  const std::vector<std::string> lines = read_lines(temp_ + "/trussoutput.txt");
  ASSERT_EQ(lines.size(), 64u);
  EXPECT_EQ(lines[0], f.design_text);
  EXPECT_EQ(lines[1], "4 5 3 1 100 Failed");
  EXPECT_EQ(lines[7], "RRR 0 0 0 0 0 0.25 0 0 0 0 0 0 0 0 0 ");  // node 2: X and Y only in combination 0
  EXPECT_EQ(get_record_field(lines[2 + 12 + 5], 21), "BC");
  EXPECT_EQ(get_record_field(lines[2 + 12 + 5], 22), "BC");
  EXPECT_EQ(lines[2 + 12 + 10], f.member_handles[1]);
  EXPECT_EQ(lines[2 + 12 + 15].rfind("RR -1 -2 ", 0), 0u) << lines[2 + 12 + 15];
  EXPECT_EQ(lines[2 + 12 + 15 + 15].rfind("XX1 ", 0), 0u);
  EXPECT_EQ(lines[63].rfind("XX2 ", 0), 0u);
}

class Joints : public HostSession {};

// The joint rules as hand-worked: AS/NZS SC12, t 0.75, fu 550: R = min(8800, 2.7 x 0.75 x 5.5 x
// 550 = 6125.6, 4.2 sqrt(0.75^3 x 5.5) x 550 = 3518.7), Q = 1759.4, P 5000 gives 3 and 5278.1;
// SJ12 has no tilting term: Q = 3062.8, n 2; BS SJ12: min(7040, 2680.9, 4764.4, 5671.9); HR with
// t 1 and fu 450 gives 4500 under every code; "M12..." designs as SC14.
TEST_F(Joints, FastenerCapacitiesAndCounts) {
  const struct {
    const char* code;
    const char* fastener;
    double t, fu, load, q;
    int n;
  } cases[] = {{"AS/NZS 4600:2005-N", "SC12", 0.75, 550, 5000, 1759.4, 3},
               {"AS/NZS 4600:2005-N", "SJ12", 0.75, 550, 5000, 3062.8, 2},
               {"BS5950-5:1998-N", "SJ12", 0.75, 550, 5000, 2680.9, 2},
               {"BS5950-5:1998-N", "HR62", 1.0, 450, 5000, 4500, 2},
               {"AS/NZS 4600:2005-N", "HR62", 1.0, 450, 5000, 4500, 2},
               {"AS/NZS 4600:2005-N", "M12X", 1.0, 450, 0, 0.5 * 4.2 * std::sqrt(6.2) * 450, 1}};
  for (const auto& c : cases) {
    const std::string joint = handle_of_new_text("J");
    std::vector<std::string> design(19, "0");
    design[16] = "9";
    design[18] = c.fastener;
    std::string record;
    for (const std::string& w : design) record += w + " ";
    zt_pjoint& j = module_pjoint();
    const double capacity = j.joint_capacity(c.code, record, joint, c.t, c.fu, c.load);
    EXPECT_NEAR(j.fastener_capacity(), c.q, 0.05) << c.code << " " << c.fastener;
    EXPECT_EQ(j.fastener_count(), c.n) << c.fastener;
    EXPECT_NEAR(capacity, c.n * j.fastener_capacity(), 1e-9);
  }
  // The other terms of the BS rule and the AS/NZS tilting term, as the Part lists them.
  EXPECT_NEAR(2.1 * 0.75 * 5.5 * 550, 4764.4, 0.05);
  EXPECT_NEAR(2.5 * 5.5 * 0.75 * 550, 5671.9, 0.05);
  EXPECT_NEAR(zt_pjoint::screw_capacity(5.5, 8800, 0.75, 550, true) * 2, 3518.7, 0.05);
}

// The joint's records: the load, the capacity figures in kN and the count; "F3" beside the joint
// when the count differs from the truss's standard 2, nothing when it equals it; a joint of no
// thickness has no count: it fails and no count is written; an unknown fastener designs nothing.
TEST_F(Joints, RecordsAndTheCountText) {
  auto design = [](const char* standard, const char* fastener) {
    std::vector<std::string> w(19, "0");
    w[16] = standard;
    w[18] = fastener;
    std::string r;
    for (const std::string& s : w) r += s + " ";
    return r;
  };
  zt_pjoint& j = module_pjoint();
  const std::string joint = handle_of_new_text("J", 1000, 1000);
  EXPECT_NEAR(j.joint_capacity("AS/NZS 4600:2005-N", design("2", "SC12"), joint, 0.75, 550, 5000), 5278.1, 0.05);
  EXPECT_EQ(xdata_of(joint, "zt_jload"), "5000");
  EXPECT_EQ(xdata_of(joint, "zt_capacity"), "1.759 1.759 3.000");
  std::vector<text_entity> texts = entities_of_type<text_entity>("TEXT");
  ASSERT_EQ(texts.size(), 2u);
  std::string label;
  get_entity_string(texts[1].name, label, 1);
  EXPECT_EQ(label, "F3");
  EXPECT_NE(xdata_of(
                [&] {
                  std::string h;
                  get_entity_string(texts[1].name, h, 5);
                  return h;
                }(),
                "m_joint"),
            "");

  const std::string same = handle_of_new_text("J", 5000, 5000);
  j.joint_capacity("AS/NZS 4600:2005-N", design("3", "SC12"), same, 0.75, 550, 5000);
  EXPECT_EQ(entities_of_type<text_entity>("TEXT").size(), 4u - 1);  // the new joint, no count text
  EXPECT_EQ(xdata_of(same, "zt_capacity"), "1.759 1.759 3.000");

  const std::string thin = handle_of_new_text("J", 9000, 9000);
  EXPECT_EQ(j.joint_capacity("AS/NZS 4600:2005-N", design("2", "SC12"), thin, 0, 550, 5000), 0);
  EXPECT_TRUE(j.failed());
  EXPECT_EQ(xdata_of(thin, "zt_fail"), "Joint Failure");
  EXPECT_EQ(xdata_of(thin, "zt_capacity"), "");

  const std::string other = handle_of_new_text("J", 12000, 12000);
  EXPECT_EQ(j.joint_capacity("AS/NZS 4600:2005-N", design("2", "XX9"), other, 1, 450, 5000), 0);
  EXPECT_EQ(xdata_of(other, "zt_jload"), "");
}

// The Fink truss with no eaves, 450 and 600 mm eaves and on three supports, of a real channel,
// in three combinations of spread loads on its chords (the top chords' with a part across them
// under the wind, and up) and a point load at the left quarter point: in every combination the
// forces on the supports are every vertical load applied, the chords' spread loads over their
// lengths, the point load and the members' own weight (7.698e-5 N/mm per mm^2 of the section,
// straight down), to 1e-6, and their moments about the pin balance the loads'.
TEST_F(MemberChecks, EveryCombinationsLoadsReachTheSupports) {
  const struct {
    int eave;
    bool three_supports;
  } trusses[] = {{0, false}, {450, false}, {600, false}, {0, true}, {600, true}};
  const struct {
    double tc_x, tc_y, bc_y, point;  // N/mm, N/mm, N/mm, N
  } loads[] = {{0, -0.6, -0.2, -1500}, {0.2, 0.9, -0.1, 400}, {-0.1, -0.8, -0.25, -900}};
  for (const auto& shape : trusses) {
    const fink_truss fk = fink(shape.eave, shape.three_supports);
    model m;
    m.combinations = 3;
    for (const truss_node& n : fk.nodes) m.nodes.push_back({double(n.x), double(n.y), n.code});
    for (const fink_member& b : fk.members)
      m.members.push_back({std::abs(b.a), std::abs(b.b), kChannel, b.kind == 'B' ? "BC" : b.kind == 'T' ? "TC" : "WC"});
    zt_pframe& f = module_pframe();
    load_model(f, m);
    // The chords run on through their inner nodes, as the hand-over's end codes give them.
    for (int i = 1; i <= f.member_count; ++i) {
      const fink_member& b = fk.members[static_cast<std::size_t>(i - 1)];
      f.member_row(0, i)[1] = b.a, f.member_row(0, i)[2] = b.b;
      f.end_codes[static_cast<std::size_t>(i)] = std::string(1, b.a < 0 ? 'R' : 'F') + (b.b < 0 ? 'R' : 'F');
    }
    std::vector<load_resultant> applied(3);
    for (int c = 0; c < 3; ++c) {
      f.node_row(c, 6)[4] = loads[c].point;
      applied[static_cast<std::size_t>(c)].add(fk.nodes[5].x, fk.nodes[5].y, 0, loads[c].point);
      for (int i = 1; i <= f.member_count; ++i) {
        const char kind = fk.members[static_cast<std::size_t>(i - 1)].kind;
        std::vector<double>& r = f.member_row(c, i);
        if (kind == 'T') r[10] = loads[c].tc_x, r[11] = loads[c].tc_y;
        if (kind == 'B') r[11] = loads[c].bc_y;
      }
    }
    f.run(0);
    // The run leaves its tables, though not their counts.
    const int nodes = static_cast<int>(fk.nodes.size()), members = static_cast<int>(fk.members.size());
    const auto node_row = [&f, nodes](int c, int n) -> const std::vector<double>& {
      return f.node_rows.at(static_cast<std::size_t>(c * nodes + n));
    };
    for (int c = 0; c < 3; ++c) {
      for (int i = 1; i <= members; ++i) {
        const fink_member& b = fk.members[static_cast<std::size_t>(i - 1)];
        const std::vector<double>& r = f.member_rows.at(static_cast<std::size_t>(c * members + i));
        const double own = -f.member_rows.at(static_cast<std::size_t>(i))[4] * 7.698e-5;
        applied[static_cast<std::size_t>(c)].add_spread(fk.nodes[std::abs(b.a) - 1], fk.nodes[std::abs(b.b) - 1], r[10],
                                                        r[11] + own);
      }
      double on_supports = 0, moment = 0;
      for (int n = 1; n <= nodes; ++n) {
        if (std::string(fk.nodes[static_cast<std::size_t>(n - 1)].code) == "RRR") continue;
        on_supports += node_row(c, n)[10];
        moment += node_row(0, n)[1] * node_row(c, n)[10];
      }
      const load_resultant& a = applied[static_cast<std::size_t>(c)];
      const std::string what = "eave " + std::to_string(shape.eave) + (shape.three_supports ? ", three supports" : "") +
                               ", combination " + std::to_string(c);
      EXPECT_NEAR(on_supports, a.y, 1e-6 * std::fabs(a.y)) << what;
      EXPECT_NEAR(moment, a.moment, 1e-6 * std::fabs(a.moment)) << what;
    }
  }
}
