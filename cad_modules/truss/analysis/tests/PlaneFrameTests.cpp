// The plane-frame solver against closed forms, the method of joints, calculix-ccx and an outside
// stiffness solution in numpy (data/frame.py), which models a pinned end as a rotation of its own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <utility>
#include <vector>

#include "common/tests/CommonTestSupport.h"
#include "testing/RunCommand.h"
#include "truss/analysis/plane_frame.h"
#include "truss/analysis/tests/numpy_frame.h"
#include "truss/analysis/tests/test_trusses.h"

namespace {

constexpr double kE = 200000.0;

std::string temp_file(const std::string& name) {
  return ::testing::TempDir() + "/planeframe-" + std::to_string(::getpid()) + "-" + name;
}

planeframe solved(std::vector<std::string> nodes, std::vector<std::string> members) {
  planeframe f;
  f.input_nodes = std::move(nodes);
  f.input_members = std::move(members);
  EXPECT_TRUE(f.SolvePlaneFrame());
  return f;
}

void expect_matches_numpy(const planeframe& f) {
  expect_frame_matches_numpy(f.model(), f.node_results(), 0, f.member_results(), 0);
}

std::vector<std::string> node_lines(const truss_case& c) {
  std::vector<std::string> lines;
  for (const truss_node& n : c.nodes)
    lines.push_back(std::to_string(n.x) + " " + std::to_string(n.y) + " " + n.code + " 0 " + std::to_string(n.load_y));
  return lines;
}

std::vector<std::string> member_lines(const truss_case& c) {
  std::vector<std::string> lines;
  for (const truss_member& m : c.members) {
    std::ostringstream line;
    line << m.a << " " << m.b << " 200000 " << m.area << " " << m.inertia << " 0 0 0";
    lines.push_back(line.str());
  }
  return lines;
}

// Every free node of a pin-jointed truss balances its load with its members' axial forces alone.
void expect_joints_balance(const truss_case& c, const planeframe& f, double largest) {
  for (std::size_t n = 0; n < c.nodes.size(); ++n) {
    double x = 0, y = c.nodes[n].load_y * 1000;
    for (std::size_t i = 0; i < c.members.size(); ++i) {
      const truss_member& m = c.members[i];
      const int a = std::abs(m.a) - 1, b = std::abs(m.b) - 1;
      if (a != static_cast<int>(n) && b != static_cast<int>(n)) continue;
      const truss_node &here = c.nodes[n], &there = c.nodes[static_cast<std::size_t>(a == static_cast<int>(n) ? b : a)];
      const double dx = there.x - here.x, dy = there.y - here.y, l = std::hypot(dx, dy);
      const double force = f.member_results()[static_cast<int>(i) + 1][1];  // tension pulls towards the far end
      x += force * dx / l;
      y += force * dy / l;
    }
    if (restraint_frees(c.nodes[n].code, 0)) {
      EXPECT_NEAR(x, 0, 1e-6 * largest) << c.what << " node " << n + 1;
    }
    if (restraint_frees(c.nodes[n].code, 1)) {
      EXPECT_NEAR(y, 0, 1e-6 * largest) << c.what << " node " << n + 1;
    }
  }
}

}  // namespace

class PlaneFrameOutput : public HostSession {};

// A fixed-free member of 1000 with a 1 kN tip load: P L^3 / 3EI, P L^2 / 2EI and the support
// moment P L; the fixed node reads three zeros.
TEST_F(PlaneFrameOutput, CantileverMatchesItsClosedForm) {
  const double inertia = 1.0e6, p = 1000.0, l = 1000.0;
  planeframe f = solved({"0 0 FFF 0 0 0", "1000 0 RRR 0 -1 0"}, {"1 2 200000 100 1000000 0 0 0"});
  EXPECT_EQ(f.model().equation_count, 3);
  EXPECT_NEAR(f.node_results()[2][2], -p * l * l * l / (3 * kE * inertia), 1e-12);
  EXPECT_NEAR(f.node_results()[2][3], -p * l * l / (2 * kE * inertia), 1e-14);
  EXPECT_NEAR(f.member_results()[1][2], p * l, 1e-6);
  EXPECT_NEAR(f.member_results()[1][3], 0.0, 1e-6);
  EXPECT_NEAR(f.member_results()[1][8], p, 1e-9);
  ASSERT_EQ(f.output_nodes.size(), 2u);
  EXPECT_EQ(f.output_nodes[0], "0.000 0.000 0.000 ");
  EXPECT_EQ(f.output_nodes[1], "0.000 -1.667 -0.003 ");
  ASSERT_EQ(f.output_members.size(), 1u);
  EXPECT_EQ(f.output_members[0], "0.000 1000000.000 0.000 750000.000 500000.000 250000.000 0.000 1000.000 1000.000 ");
}

// A fixed-fixed span of 2000 in two members under a uniform load w: end moments w L^2 / 12, mid
// moment w L^2 / 24 of the other sense and mid deflection w L^4 / 384 EI; the same drawn right to
// left, where the fixed-end moments must keep their sense.
TEST(PlaneFrame, FixedFixedSpanUnderUniformLoad) {
  const double w = 2.0, l = 2000.0, inertia = 1.0e6;
  for (bool reversed : {false, true}) {
    SCOPED_TRACE(reversed ? "right to left" : "left to right");
    const std::vector<std::string> members =
        reversed ? std::vector<std::string>{"2 1 200000 1000 1000000 0 0 -2", "3 2 200000 1000 1000000 0 0 -2"}
                 : std::vector<std::string>{"1 2 200000 1000 1000000 0 0 -2", "2 3 200000 1000 1000000 0 0 -2"};
    planeframe f = solved({"0 0 FFF", "1000 0 RRR", "2000 0 FFF"}, members);
    EXPECT_NEAR(f.node_results()[2][2], -w * std::pow(l, 4) / (384 * kE * inertia), 1e-12);
    EXPECT_NEAR(f.node_results()[2][3], 0.0, 1e-15);
    // Anticlockwise moments on the members: +wL^2/12 at the left support, -wL^2/12 at the right.
    const real_matrix& r = f.member_results();
    const double left = reversed ? -r[1][3] : r[1][2], right = reversed ? r[2][2] : -r[2][3];
    EXPECT_NEAR(left, w * l * l / 12, 1e-6);
    EXPECT_NEAR(right, -w * l * l / 12, 1e-6);
    expect_matches_numpy(f);
  }
  // Left to right, the beam convention of columns 2 to 6: hogging ends, sagging middle.
  planeframe f = solved({"0 0 FFF", "1000 0 RRR", "2000 0 FFF"},
                        {"1 2 200000 1000 1000000 0 0 -2", "2 3 200000 1000 1000000 0 0 -2"});
  EXPECT_NEAR(f.member_results()[1][2], w * l * l / 12, 1e-6);
  EXPECT_NEAR(f.member_results()[1][3], -w * l * l / 24, 1e-6);
  EXPECT_NEAR(f.member_results()[2][2], -w * l * l / 24, 1e-6);
  EXPECT_NEAR(f.member_results()[2][3], w * l * l / 12, 1e-6);
  EXPECT_NEAR(f.member_results()[1][8], w * l / 2, 1e-9);  // shear at the support end
}

// A portal with a sloping rafter drawn right to left, a descending member, pinned ends, spread
// loads in x and y, self-weight and a node load: every displacement and end force against numpy.
TEST(PlaneFrame, SlopingMembersAndSpreadLoadsMatchNumpy) {
  planeframe f =
      solved({"0 0 FFF", "0 3000 RRR 2 0 0", "5000 2000 RRR", "5000 0 FFR", "2500 1000 RRR 0 -3 0"},
             {"1 2 200000 500 2000000 0 0 0", "3 2 200000 400 1500000 10 0.5 -1.5", "-4 3 200000 500 2000000 0 0 0",
              "2 -5 200000 300 800000 0 0.3 -0.8", "-5 3 200000 300 800000 5 0 0"});
  EXPECT_EQ(f.model().members[3].end_code, "FF");  // alone at node 4
  expect_matches_numpy(f);
}

// A pin-jointed Pratt truss of four panels of 1000 by 1000 under 1 kN at each inner bottom node:
// the method of joints and calculix-ccx (T3D2). The joints' small bending stiffness (I = 1 mm^4
// against A = 100 mm^2) leaves the axial forces pin-jointed to far below 1e-6.
TEST(PlaneFrame, PrattTrussMatchesTheMethodOfJointsAndCalculix) {
  const std::vector<std::string> nodes = {"0 0 FFR",    "1000 0 RRR 0 -1", "2000 0 RRR 0 -1", "3000 0 RRR 0 -1",
                                          "4000 0 RFR", "1000 1000 RRR",   "2000 1000 RRR",   "3000 1000 RRR"};
  const int ends[][2] = {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {6, 7}, {7, 8}, {1, 6},
                         {8, 5}, {2, 6}, {3, 7}, {4, 8}, {6, 3}, {8, 3}};
  const double s2 = std::sqrt(2.0);
  const double joints[] = {1500,       1500, 1500, 1500, -2000,    -2000,   -1500 * s2,
                           -1500 * s2, 1000, 0,    1000, 500 * s2, 500 * s2};
  std::vector<std::string> members;
  std::ostringstream ccx_input;
  for (const std::string& n : nodes) {
    std::istringstream in(n);
    std::string x, y, code, lx = "0", ly = "0";
    in >> x >> y >> code >> lx >> ly;
    ccx_input << "node " << x << " " << y << " " << (code[0] == 'F') << " " << (code[1] == 'F') << " "
              << std::stod(lx) * 1000 << " " << std::stod(ly) * 1000 << "\n";
  }
  for (const auto& e : ends) {
    members.push_back("-" + std::to_string(e[0]) + " -" + std::to_string(e[1]) + " 200000 100 1 0 0 0");
    ccx_input << "member " << e[0] << " " << e[1] << " 200000 100\n";
  }
  planeframe f = solved(nodes, members);
  const std::string work = temp_file("ccx"), source = temp_file("pratt.txt");
  std::ofstream(source) << ccx_input.str();
  std::istringstream ccx(testing_support::CommandOutput("/usr/bin/python3 " MV_TEST_DATA_DIR "/truss_ccx.py '" + work +
                                                        "' '" + source + "' 2>&1"));
  for (int i = 1; i <= 13; ++i) {
    const double n = f.member_results()[i][1], hand = joints[i - 1];
    double outside = NAN;
    ASSERT_TRUE(ccx >> outside) << ccx.str();
    // Relative to the member's force, or for the unloaded vertical to the reactions (1500).
    const double tolerance = 1e-6 * std::max(1500.0, std::fabs(hand));
    EXPECT_NEAR(n, hand, tolerance) << "member " << i;
    EXPECT_NEAR(n, outside, tolerance) << "member " << i;  // ccx prints seven digits
  }
  std::remove(source.c_str());
  std::system(("rm -rf '" + work + "'").c_str());
}

TEST(PlaneFrame, EndCodesFollowTheSignsOfTheNodes) {
  const struct {
    int a, b;
    const char* code;
  } cases[] = {{-1, 2, "RF"}, {-1, -2, "RR"}, {1, 2, "FF"}, {1, -2, "FR"}};
  for (const auto& c : cases) EXPECT_EQ(end_code_of(c.a, c.b), c.code) << c.a << " " << c.b;
}

// The end codes the solver analyses: at a free node where only pinned ends meet, the first
// member's end there turns rigid and the others stay pinned; where a rigid end meets, or the
// support holds the rotation, every pinned end stays pinned; a lone end (the far ends here)
// turns rigid, a member alone at both nodes too, whatever its signs.
TEST(PlaneFrame, PinnedEndsMeetingAtANode) {
  const struct {
    const char* what;
    const char* node_4;  // the restraint of the node the first members meet at
    std::vector<std::pair<int, int>> ends;
    std::vector<const char*> codes;
  } cases[] = {
      {"three pinned webs", "RRR", {{1, -4}, {2, -4}, {3, -4}, {-6, -7}}, {"FF", "FR", "FR", "FF"}},
      {"two pinned webs on a chord", "RRR", {{1, 4}, {4, 3}, {-2, -4}, {-5, -4}}, {"FF", "FF", "FR", "FR"}},
      {"a pinned web on a chord's pinned end", "RRR", {{1, -4}, {4, 3}, {-2, -4}}, {"FR", "FF", "FR"}},
      {"pinned webs at a support that holds the rotation", "FFF", {{-1, -4}, {-2, -4}, {-3, -4}}, {"FR", "FR", "FR"}},
      {"pinned webs at a pin", "FFR", {{-4, -1}, {-4, -2}, {-4, -3}}, {"FF", "RF", "RF"}},
  };
  for (const auto& c : cases) {
    plane_frame_model m;
    m.nodes.resize(8);
    for (frame_node& n : m.nodes) n.code = "RRR";
    m.nodes[4].code = c.node_4;
    m.members.resize(c.ends.size() + 1);
    for (std::size_t i = 1; i <= c.ends.size(); ++i) {
      m.members[i].node_a = c.ends[i - 1].first;
      m.members[i].node_b = c.ends[i - 1].second;
      m.members[i].end_code = end_code_of(m.members[i].node_a, m.members[i].node_b);
    }
    // The solver object pairs before it fixes the lone ends, the engine after: the same codes.
    plane_frame_model solver = m, engine = m;
    pair_released_ends(solver);
    fix_lone_member_ends(solver);
    fix_lone_member_ends(engine);
    pair_released_ends(engine);
    for (std::size_t i = 1; i <= c.ends.size(); ++i) {
      EXPECT_EQ(solver.members[i].end_code, c.codes[i - 1]) << c.what << ": member " << i;
      EXPECT_EQ(engine.members[i].end_code, c.codes[i - 1]) << c.what << ": member " << i;
    }
  }
}

// Pin-jointed trusses of real sections: every member's axial force as calculix-ccx gives it (T3D2
// elements), every free joint balanced by the axial forces alone, and no end moments.
TEST(PlaneFrame, PinJointedTrussesMatchCalculix) {
  for (const truss_case& c : {pitched_truss(), mono_truss(false)}) {
    SCOPED_TRACE(c.what);
    planeframe f = solved(node_lines(c), member_lines(c));
    const std::vector<double> ccx = calculix_forces(c);
    ASSERT_EQ(ccx.size(), c.members.size());
    double largest = 0;
    for (double v : ccx) largest = std::max(largest, std::fabs(v));
    ASSERT_GT(largest, 1000);
    std::vector<double> axial;
    for (int m = 1; m <= f.model().member_count(); ++m) axial.push_back(f.member_results()[m][1]);
    expect_axial_forces_match(axial, ccx);
    for (std::size_t i = 0; i < ccx.size(); ++i) {
      const int m = static_cast<int>(i) + 1;
      EXPECT_NEAR(f.member_results()[m][2], 0, 1e-6 * largest) << "end moment A of member " << m;
      EXPECT_NEAR(f.member_results()[m][3], 0, 1e-6 * largest) << "end moment B of member " << m;
    }
    expect_joints_balance(c, f, largest);
    expect_matches_numpy(f);
  }
}

// Continuous chords, rigid inside, with every web pinned: the webs carry no moment and every
// displacement, axial force and end moment is the frame's as entered (numpy, pinned ends turning
// on their own).
TEST(PlaneFrame, PinnedWebsOnContinuousChordsStayPinned) {
  const truss_case c = mono_truss(true);
  planeframe f = solved(node_lines(c), member_lines(c));
  expect_matches_numpy(f);
  for (int m = 9; m <= 15; ++m) {
    EXPECT_NEAR(f.member_results()[m][2], 0, 1e-3) << "web " << m;
    EXPECT_NEAR(f.member_results()[m][3], 0, 1e-3) << "web " << m;
  }
}

// A rigid knee: a column of 2000 fixed at its foot, a beam of 1500 from its head, 2 kN down at the
// beam's tip. By hand: the column carries -P and no shear, both carry P b at the knee, the foot
// P b; the tip drops P b^3 / 3 E Ib + P b^2 h / E Ic + P h / E Ac and the knee moves P b h^2 / 2 E Ic
// sideways, which the beam carries to the tip unstretched.
TEST(PlaneFrame, RigidKneeMatchesItsClosedForm) {
  const double h = 2000, b = 1500, p = 2000, ic = 4e6, ib = 1e6, ac = 800;
  planeframe f = solved({"0 0 FFF", "0 2000 RRR", "1500 2000 RRR 0 -2 0"},
                        {"1 2 200000 800 4000000 0 0 0", "2 3 200000 500 1000000 0 0 0"});
  const real_matrix &n = f.node_results(), &r = f.member_results();
  const double drop = p * b * b * b / (3 * kE * ib) + p * b * b * h / (kE * ic) + p * h / (kE * ac);
  EXPECT_NEAR(n[3][2], -drop, 1e-9 * drop);
  EXPECT_NEAR(n[2][1], p * b * h * h / (2 * kE * ic), 1e-9 * drop);
  EXPECT_NEAR(n[3][1], n[2][1], 1e-9 * drop);
  EXPECT_NEAR(n[2][3], -p * b * h / (kE * ic), 1e-12);
  EXPECT_NEAR(r[1][1], -p, 1e-6);
  EXPECT_NEAR(r[2][1], 0, 1e-6);
  // The knee's moment passes whole from the beam to the column: P b at the foot, the head and the
  // beam's root, nothing at the tip (columns 2 and 3 in the beam convention).
  EXPECT_NEAR(std::fabs(r[1][2]), p * b, 1e-3);
  EXPECT_NEAR(std::fabs(r[1][3]), p * b, 1e-3);
  EXPECT_NEAR(std::fabs(r[2][2]), p * b, 1e-3);
  EXPECT_NEAR(r[2][3], 0, 1e-3);
  EXPECT_NEAR(r[1][8], 0, 1e-6);             // the column takes no shear
  EXPECT_NEAR(std::fabs(r[2][8]), p, 1e-6);  // the beam all of the load
  expect_matches_numpy(f);
}

TEST(PlaneFrame, RestraintCodesThatFreeComponents) {
  const struct {
    const char* code;
    bool x, y, r;
  } cases[] = {{"RRR", 1, 1, 1}, {"RFR", 1, 0, 1}, {"RFF", 1, 0, 0}, {"FRR", 0, 1, 1}, {"FRF", 0, 1, 0},
               {"FFR", 0, 0, 1}, {"RRF", 0, 0, 0}, {"FFF", 0, 0, 0}, {"", 0, 0, 0},    {"rrr", 0, 0, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(restraint_frees(c.code, 0), c.x) << c.code;
    EXPECT_EQ(restraint_frees(c.code, 1), c.y) << c.code;
    EXPECT_EQ(restraint_frees(c.code, 2), c.r) << c.code;
  }
}

// A frame that cannot be solved is reported, with no output and no numbers that are not finite:
// a node no member holds, a mechanism, a member of no length. A member naming a node that does
// not exist is refused.
TEST(PlaneFrame, UnsolvableFramesAreReported) {
  const struct {
    const char* what;
    std::vector<std::string> nodes, members;
  } cases[] = {
      {"unheld node", {"0 0 FFF", "1000 0 RRR 0 -1", "500 500 RRR"}, {"1 2 200000 100 1000000 0 0 0"}},
      {"mechanism", {"0 0 FFR", "1000 0 RRR 0 -1"}, {"-1 -2 200000 100 1000000 0 0 0", "2 1 200000 100 1 0 0 0"}},
      {"two pin-jointed triangles joined by one pin", node_lines(two_triangles()), member_lines(two_triangles())},
  };
  for (const auto& c : cases) {
    planeframe f;
    f.input_nodes = c.nodes;
    f.input_members = c.members;
    EXPECT_FALSE(f.SolvePlaneFrame()) << c.what;
    EXPECT_TRUE(f.output_nodes.empty() && f.output_members.empty()) << c.what;
    for (const auto& row : f.node_results())
      for (double v : row) EXPECT_TRUE(std::isfinite(v)) << c.what;
  }
  planeframe f;
  f.input_nodes = {"0 0 FFF", "1000 0 RRR"};
  f.input_members = {"1 3 200000 100 1000000 0 0 0"};
  EXPECT_THROW(f.SolvePlaneFrame(), std::invalid_argument);
}
