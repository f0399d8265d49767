// The plane-frame analysis of trusses against independent answers: the method of joints (numpy)
// for pin-jointed frames, the balance of loads and reactions of every load case of a generated
// truss, the calls of the section calculator, the end codes and unsolvable frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "EngineeringTestSupport.h"
#include "ZeltCodes.h"
#include "truss/drawing/truss_cutting.h"
#include "truss/engineering/truss_pframe.h"
#include "truss/model/truss_geometry.h"
#include "truss/support/support_routines.h"

namespace {

class FrameAnalysis : public EngineeringSession {
 protected:
  truss_pframe frame;
  // The frame's axial forces and support reactions against the method of joints, within 1e-6 of
  // the largest force; members meet at rigid ends only where the end codes say so, their
  // bending stiffness (I = 1 mm^4 unless given) too small to matter where they do.
  void expect_joints(const std::vector<hand_node>& nodes, const std::vector<hand_member>& members, double inertia = 1) {
    make_frame(t, frame.end_codes, nodes, members, 200, inertia);
    ASSERT_EQ(frame.analyse(t), 1);
    ASSERT_FALSE(frame.calculation_error);
    const std::vector<double> joints = method_of_joints(nodes, members);
    ASSERT_GE(joints.size(), members.size());
    double largest = 0;
    for (double v : joints) largest = std::max(largest, std::fabs(v));
    for (std::size_t i = 0; i < members.size(); ++i)
      EXPECT_NEAR(t.element_cases[i + 1][12], joints[i], 1e-6 * largest) << "member " << i + 1;
    // The reactions: what the truss puts on each support is what the support holds, turned.
    std::size_t k = members.size();
    for (std::size_t n = 0; n < nodes.size(); ++n) {
      if (nodes[n].support == 111) continue;
      if (nodes[n].support == 221) {
        EXPECT_NEAR(t.node_cases[n + 1][9], -joints[k++], 1e-6 * largest) << n + 1;
      }
      EXPECT_NEAR(t.node_cases[n + 1][10], -joints[k++], 1e-6 * largest) << n + 1;
    }
  }
};

}  // namespace

TEST_F(FrameAnalysis, PinJointedTriangleMatchesTheMethodOfJoints) {
  expect_joints({{0, 0, 221}, {4000, 0, 121}, {2000, 1500, 111, -10000}},
                {{-1, -2, "RR"}, {-1, -3, "RR"}, {-2, -3, "RR"}});
  // By hand: the rafters carry P / (2 sin a) = 10000 / 1.2 in compression, the tie P / (2 tan a).
  EXPECT_NEAR(t.element_cases[2][12], -10000 / 1.2, 1e-3);
  EXPECT_NEAR(t.element_cases[1][12], 10000 / 1.5, 1e-3);
}

// A Pratt truss of four panels: continuous chords, webs pinned at both ends, loads at the bottom
// chord's inner nodes.
TEST_F(FrameAnalysis, PrattTrussOfPinnedWebsMatchesTheMethodOfJoints) {
  expect_joints({{0, 0, 221},
                 {1000, 0, 111, -5000},
                 {2000, 0, 111, -5000},
                 {3000, 0, 111, -5000},
                 {4000, 0, 121},
                 {1000, 1000, 111},
                 {2000, 1000, 111},
                 {3000, 1000, 111}},
                {{-1, 2, "RF"},
                 {2, 3, "FF"},
                 {3, 4, "FF"},
                 {4, -5, "FR"},
                 {-6, 7, "RF"},
                 {7, -8, "FR"},
                 {-1, -6, "RR"},
                 {-5, -8, "RR"},
                 {-2, -6, "RR"},
                 {-3, -7, "RR"},
                 {-4, -8, "RR"},
                 {-6, -3, "RR"},
                 {-8, -3, "RR"}});
}

// A pitched truss of 10800 at 15 degrees in six panels with every member end released, of a real
// section's bending stiffness: pin-jointed whatever the stiffness, as no released end is made rigid
// where another released end could hold the node. Nodes: bottom 1 to 7, top 8 to 12.
TEST_F(FrameAnalysis, PinJointedTrussOfRealSectionsMatchesTheMethodOfJoints) {
  const double t15 = std::tan(15 * std::acos(-1.0) / 180);
  std::vector<hand_node> nodes;
  for (int i = 0; i <= 6; ++i) nodes.push_back({1800.0 * i, 0, i == 0 ? 221 : i == 6 ? 121 : 111});
  for (int i = 1; i <= 5; ++i) nodes.push_back({1800.0 * i, 1800 * std::min(i, 6 - i) * t15, 111, -5000});
  auto top = [](int i) { return i == 0 ? 1 : i == 6 ? 7 : 7 + i; };
  std::vector<hand_member> members;
  for (int i = 0; i < 6; ++i) members.push_back({-(i + 1), -(i + 2), "RR"});
  for (int i = 0; i < 6; ++i) members.push_back({-top(i), -top(i + 1), "RR"});
  for (int i = 1; i <= 5; ++i) members.push_back({-(i + 1), -top(i), "RR"});
  for (const auto& [a, b] : {std::pair{1, 2}, {2, 3}, {4, 3}, {5, 4}}) members.push_back({-top(a), -(b + 1), "RR"});
  expect_joints(nodes, members, 200000);
}

// The factor a case's name gives the dead load G ("1.2G + 1.5Q": 1.2); none without a G.
double dead_factor_of(const std::string& name) {
  const std::size_t g = name.find('G');
  if (g == std::string::npos) return 0;
  const std::size_t start = name.find_last_of(" +", g);
  return std::stod(name.substr(start == std::string::npos ? 0 : start + 1, g));
}

// Every load case of a generated truss: what the truss puts on its supports is all it carries,
// its node loads, the spread loads of its chords and its own weight, vertical and factored as the
// case's dead load, in both directions.
TEST_F(FrameAnalysis, ReactionsOfEveryLoadCaseBalanceItsLoads) {
  std::vector<std::string> f = e_takeoff();
  f[3] = "C2-SHEET@0.3";  // wind and snow in every direction the cases load
  load(f);
  ASSERT_EQ(build(), 1);
  ASSERT_GT(t.load_case_count, 7);
  ASSERT_FALSE(builder.engineering.pframe.calculation_error) << t.status_text;
  int without_dead_load = 0;
  for (int c = 0; c < t.load_case_count; ++c) {
    const double dead = dead_factor_of(t.case_names[c + 1]);
    if (dead == 0) ++without_dead_load;
    double load_x = 0, load_y = 0, support_x = 0, support_y = 0;
    for (int n = 1; n <= t.node_count; ++n) {
      const std::vector<double>& r = t.node_cases[c * t.node_count + n];
      load_x += r[3], load_y += r[4], support_x += r[9], support_y += r[10];
    }
    // Each element spans the nodes it joins, where the frame has it.
    for (int e = 1; e <= t.element_count; ++e) {
      const std::vector<double>& base = t.element_cases[e];
      const std::vector<double>& r = t.element_cases[c * t.element_count + e];
      const std::vector<double>&a = t.node_cases[std::abs(static_cast<int>(base[1]))],
            &b = t.node_cases[std::abs(static_cast<int>(base[2]))];
      const double dx = b[1] - a[1], dy = b[2] - a[2], length = std::hypot(dx, dy);
      load_x += r[10] * length;
      load_y += r[11] * length - dead * base[4] * 7.698e-5 * length;  // 7850 kg/m3 of steel
    }
    const double scale = std::max(1.0, std::hypot(load_x, load_y));
    EXPECT_NEAR(support_x, load_x, 1e-6 * scale) << "case " << c << " " << t.case_names[c + 1];
    EXPECT_NEAR(support_y, load_y, 1e-6 * scale) << "case " << c << " " << t.case_names[c + 1];
  }
  EXPECT_EQ(without_dead_load, 2);  // 1.0Q and 0.6W
}

// Every load case of generated trusses with eaves of 450 and none, on their heels or with a third
// support at mid-span, and with a load placed on the left top chord's face (dead 0.5, live 2,
// wind 0.4 and snow 0.3 kN, as c:tpl draws it) off the apex, or over the left support: the supports carry every load of
// each case, its node loads, the chords' spread loads and the members' own weight (the case's
// dead factor times 7.698e-5 N/mm per mm^2, straight down), and their moments about the origin
// balance the loads'; the placed load is in every case, 2 kN in the live one, and under the dead
// load the nodes carry beside it what the members as cut weigh beyond their centre lines, a few per
// cent of their weight. On two supports the
// live reactions it adds are its lever-rule shares, as the walls keep them.
TEST_F(FrameAnalysis, EveryCaseOfEveryFormCarriesItsLoadsAndThePlacedOne) {
  const struct {
    bool eaves, three_supports, placed, on_the_heel = false;
  } forms[] = {{true, false, false}, {false, false, false}, {true, true, false},      {false, false, true},
               {true, false, true},  {true, true, true},    {true, false, true, true}};
  std::vector<truss_support_reaction> plain_live;
  for (const auto& form : forms) {
    std::vector<std::string> f = e_takeoff();
    f[3] = "C2-SHEET@0.3";  // wind and snow in every direction the cases load
    if (!form.eaves) f[12] = f[13] = "0", f[16] = "\"115 115\"";
    if (form.three_supports) f[18] = "\"0 4000 8000\"";
    load(f);
    ASSERT_EQ(build(), 1);
    double placed_x = 0;
    if (form.placed) {
      // On the left top chord's top face, 1500 from the left heel: a chord depth above its line.
      truss_point a, b;
      for (int i = 0; i < t.top_chord_segments.count() && placed_x == 0; ++i) {
        t.top_chord_segments.get_line(i, a, b);
        if (b.y > a.y) placed_x = a.x + 0.6 * (b.x - a.x);
      }
      ASSERT_GT(placed_x, 0);
      const double angle = std::atan2(b.y - a.y, b.x - a.x);
      const double y = a.y + (placed_x - a.x) * std::tan(angle);
      const truss_point on_face = {placed_x - t.top_chord_depth * std::sin(angle),
                                   y + t.top_chord_depth * std::cos(angle)};
      // Or on the bottom chord's face over the left support, a load the support carries itself.
      const truss_point on_heel = {t.bearing_members.get_member(0).start.x,
                                   t.bottom_chord_segments.get_segment(0).left.y};
      const truss_point at = form.on_the_heel ? on_heel : on_face;
      t.point_loads.add_member(at, at, "0.500 2.000 0.400 0.300", "", 0, 0);
      builder.engineering.analyse_truss(t, 0);
      EXPECT_TRUE(builder.engineering.unplaced_point_loads.empty());
    }
    const std::string what = std::string(form.eaves ? "eaves" : "no eaves") +
                             (form.three_supports ? ", three supports" : "") +
                             (form.on_the_heel ? ", a load on the heel"
                              : form.placed    ? ", a placed load"
                                               : "");
    ASSERT_FALSE(builder.engineering.pframe.calculation_error) << what << " " << t.status_text;
    // The members weigh as the cutting list weighs them: what that is beyond the elements' own
    // weight over the centre lines stands at the nodes under the dead load.
    truss_cutting cutting;
    cutting.build_cutting_list(t);
    double centre_lines = 0;
    for (int e = 1; e <= t.element_count; ++e) {
      const std::vector<double>& base = t.element_cases[e];
      const std::vector<double>&a = t.node_cases[std::abs(static_cast<int>(base[1]))],
            &b = t.node_cases[std::abs(static_cast<int>(base[2]))];
      centre_lines += base[4] * 7.698e-5 * std::hypot(b[1] - a[1], b[2] - a[2]);
    }
    const double beyond = t.truss_weight * 9.80665 - centre_lines;  // N
    EXPECT_GT(beyond, 0) << what << ": the members run past their nodes";
    EXPECT_LT(beyond, 0.15 * centre_lines) << what;
    for (int c = 0; c < t.load_case_count; ++c) {
      const double dead = dead_factor_of(t.case_names[c + 1]);
      double load_y = 0, moment = 0, support_y = 0, support_moment = 0, node_loads = 0;
      for (int n = 1; n <= t.node_count; ++n) {
        const std::vector<double>& base = t.node_cases[n];
        const std::vector<double>& r = t.node_cases[c * t.node_count + n];
        node_loads += r[4];
        load_y += r[4], moment += base[1] * r[4] - base[2] * r[3];
        support_y += r[10], support_moment += base[1] * r[10] - base[2] * r[9];
      }
      for (int e = 1; e <= t.element_count; ++e) {
        const std::vector<double>& base = t.element_cases[e];
        const std::vector<double>& r = t.element_cases[c * t.element_count + e];
        const std::vector<double>&a = t.node_cases[std::abs(static_cast<int>(base[1]))],
              &b = t.node_cases[std::abs(static_cast<int>(base[2]))];
        const double length = std::hypot(b[1] - a[1], b[2] - a[2]);
        const double wx = r[10] * length, wy = (r[11] - dead * base[4] * 7.698e-5) * length;
        load_y += wy, moment += (a[1] + b[1]) / 2 * wy - (a[2] + b[2]) / 2 * wx;
      }
      const std::string name = what + ", case " + std::to_string(c) + " " + t.case_names[c + 1];
      EXPECT_NEAR(support_y, load_y, 1e-6 * std::fabs(load_y)) << name;
      EXPECT_NEAR(support_moment, moment, 1e-6 * std::fabs(moment) + 1e-3) << name;
      if (form.placed && t.case_names[c + 1] == "1.0Q") {
        EXPECT_NEAR(node_loads, -2000, 1e-9) << name;
      }
      if (form.placed && t.case_names[c + 1] == "1.0G + 1.0S") {
        EXPECT_NEAR(node_loads, -800 - beyond, 1e-6) << name;
      }
    }
    if (!form.three_supports && form.eaves && !form.on_the_heel) {
      const std::vector<truss_support_reaction> r = builder.engineering.support_reactions(t);
      ASSERT_EQ(r.size(), 2u) << what;
      if (!form.placed) {
        plain_live = r;
      } else {
        ASSERT_EQ(plain_live.size(), 2u);
        std::vector<double> at;
        for (int n = 1; n <= t.node_count; ++n)
          if (t.node_cases[n][21] != 111) at.push_back(t.node_cases[n][1]);
        ASSERT_EQ(at.size(), 2u);
        // The load acts at its node, where the chord's split (to the whole mm) put it.
        double loaded_x = 0;
        for (int n = 1; n <= t.node_count; ++n)
          if (t.node_cases[t.node_count + n][4] == -2000) loaded_x = t.node_cases[n][1];
        EXPECT_NEAR(loaded_x, placed_x, 1);
        placed_x = loaded_x;
        const double span = at[1] - at[0];
        EXPECT_NEAR(r[0].loads[1] - plain_live[0].loads[1], 2.0 * (at[1] - placed_x) / span, 1e-6);
        EXPECT_NEAR(r[1].loads[1] - plain_live[1].loads[1], 2.0 * (placed_x - at[0]) / span, 1e-6);
      }
    }
  }
}

// A placed load the analysis cannot put on the truss is named, never taken as none: a record of
// other than four numbers, and a load on no chord (2 m above the apex).
TEST_F(FrameAnalysis, APlacedLoadOffEveryChordOrOfNoNumbersIsNamed) {
  const struct {
    const char* record;
    double above;
    const char* why;
  } loads[] = {{"0 2 x 0", 0, "not four numbers"}, {"0 2 0", 0, "not four numbers"}, {"0 2 0 0", 2000, "on no chord"}};
  for (const auto& l : loads) {
    load(e_takeoff());
    ASSERT_EQ(build(), 1);
    t.point_loads.add_member({4000, t.apex.y + l.above}, {4000, t.apex.y + l.above}, l.record, "", 0, 0);
    builder.engineering.analyse_truss(t, 0);
    ASSERT_EQ(builder.engineering.unplaced_point_loads.size(), 1u) << l.record;
    EXPECT_NE(builder.engineering.unplaced_point_loads[0].find(l.why), std::string::npos)
        << builder.engineering.unplaced_point_loads[0];
  }
}

// One section and one pair of design lengths cost one section calculator call; members of
// another shape another, however alike their numbers.
TEST_F(FrameAnalysis, CapacitiesAreAskedForOncePerSectionShapeAndLengths) {
  const std::vector<hand_node> nodes = {{0, 0, 221}, {4000, 0, 121}, {2000, 1500, 111, -10000}};
  const std::vector<hand_member> members = {{-1, -2, "RR"}, {-1, -3, "RR"}, {-2, -3, "RR"}};
  make_frame(t, frame.end_codes, nodes, members, 200, 1);
  frame.analyse(t);
  EXPECT_EQ(frame.capacity_requests, 1);
  EXPECT_GT(t.element_results[1][1], 0);  // Vv
  EXPECT_EQ(t.element_results[3][4], t.element_results[1][4]);

  make_frame(t, frame.end_codes, nodes, members, 200, 1);
  t.element_shapes[2] = "LB";
  frame.analyse(t);
  EXPECT_EQ(frame.capacity_requests, 3);
  EXPECT_NE(t.element_results[2][4], t.element_results[1][4]);
}

// Each member is checked at the strengths its code designs its steel with: a 90 x 40 x 10 lipped
// channel web of 0.75 mm G550 under AS/NZS 4600 at 0.75 fu = 412.5 MPa (0.75 fy, 410 MPa, held to
// it), its tension by hand through one 12 mm hole, 0.9 x 0.7225 fu (A - 12 t), 25 % under the
// nominal steel's; at 1.0 mm, and G450 (fu 480, 1.07 fy) at 0.75 mm, the steel's own.
TEST_F(FrameAnalysis, ThinG550MembersAreCheckedAtTheirReducedStrengths) {
  const std::vector<hand_node> nodes = {{0, 0, 221}, {4000, 0, 121}, {2000, 1500, 111, -10000}};
  const std::vector<hand_member> members = {{-1, -2, "RR"}, {-1, -3, "RR"}, {-2, -3, "RR"}};
  const struct {
    const char* dimensions;
    double t, fu;
  } cases[] = {
      {"90 40 10 1.5 0.75 550 550", 0.75, 412.5},
      {"90 40 10 1.5 1 550 550", 1.0, 550},
      {"90 40 10 1.5 0.75 450 480", 0.75, 480},
  };
  for (const auto& k : cases) {
    make_frame(t, frame.end_codes, nodes, members, 200, 1);
    VdText p = VD_TEXT_INIT;
    ASSERT_EQ(VdProp("LC", k.dimensions, &p), VD_OK) << k.dimensions;
    const std::string properties = p.text ? p.text : "";
    VdTextFree(&p);
    std::vector<double> words;
    parse_real_list(properties, words, "the properties");
    ASSERT_GT(words.size(), 1u);
    const double area = words[1];
    for (int i = 1; i <= t.element_count; ++i) {
      t.element_dimensions[static_cast<std::size_t>(i)] = k.dimensions;
      t.element_properties[static_cast<std::size_t>(i)] = properties;
    }
    frame.analyse(t);
    EXPECT_NEAR(t.element_results[1][2], 0.9 * 0.7225 * k.fu * (area - 12 * k.t), 1) << k.dimensions;
  }
}

// Released ends meeting at a node where no rigid end meets: the first member's turns rigid to hold
// the node's rotation, the others stay released; the tip of an overhang, where one member ends,
// holds its rotation.
TEST_F(FrameAnalysis, EndCodesKeepEveryNodeHeld) {
  make_frame(t, frame.end_codes, {{0, 0, 221}, {1000, 0, 111}, {0, 1000, 111}, {1000, 1000, 111}},
             {{-1, -2, "RR"}, {-1, -3, "RR"}, {-1, -4, "RR"}}, 200, 1);
  frame.fix_lone_ends(t);
  frame.fix_shared_released_ends(t);
  EXPECT_EQ(frame.end_codes, (std::vector<std::string>{"", "FF", "RF", "RF"}));
}

TEST_F(FrameAnalysis, UnsolvableFramesAreCalculationErrors) {
  struct row {
    const char* what;
    std::vector<hand_node> nodes;
    std::vector<hand_member> members;
  } rows[] = {
      {"a square of pinned members (a mechanism)",
       {{0, 0, 221}, {1000, 0, 121}, {1000, 1000, 111, -1000}, {0, 1000, 111}},
       {{-1, -2, "RR"}, {-2, -3, "RR"}, {-3, -4, "RR"}, {-4, -1, "RR"}}},
      {"a triangle that nothing holds",
       {{0, 0, 111}, {4000, 0, 111}, {2000, 1500, 111, -1000}},
       {{-1, -2, "RR"}, {-1, -3, "RR"}, {-2, -3, "RR"}}},
      {"a member of no length", {{0, 0, 221}, {0, 0, 121}}, {{-1, -2, "RR"}}},
      {"two pin-jointed triangles joined by one pin (a mechanism)",
       {{0, 0, 221}, {2000, 0, 111}, {1000, 1000, 111, -1000}, {4000, 0, 121}, {3000, 1000, 111, -1000}},
       {{-1, -2, "RR"}, {-2, -3, "RR"}, {-3, -1, "RR"}, {-2, -4, "RR"}, {-4, -5, "RR"}, {-5, -2, "RR"}}},
  };
  for (const row& r : rows) {
    make_frame(t, frame.end_codes, r.nodes, r.members, 200, 1);
    EXPECT_EQ(frame.analyse(t), 1) << r.what;
    EXPECT_TRUE(frame.calculation_error) << r.what;
  }
  // Without load cases nothing is solved and nothing fails.
  make_frame(t, frame.end_codes, {{0, 0, 221}, {4000, 0, 121}, {2000, 1500, 111}},
             {{-1, -2, "RR"}, {-1, -3, "RR"}, {-2, -3, "RR"}}, 200, 1);
  t.load_case_count = 0;
  frame.analyse(t);
  EXPECT_FALSE(frame.calculation_error);
  EXPECT_EQ(frame.max_ratio, 0);
  EXPECT_EQ(t.element_cases[1][12], 0);
}

// A standard truss without overhangs, its heels raised above the bottom chord (the first job's
// truss): each top chord's end rests on the bottom chord and is fixed to it, so the heel is a joint.
// By the method of joints at the heel, the top chord's end carries the support's reaction R in
// compression, R / sin(pitch), the bottom chord ties it with R / tan(pitch); the chords' own
// bending takes a little of it, so the forces are checked to within a quarter. By virtual work a
// tied 8 m truss of these chords (A about 220 mm^2) under its own weight and dead loads (about
// 2 kN, chord forces about 2 kN over 16 m of chord) moves about 1 mm at mid-span; a truss whose
// heels are not joined stands on the bottom chord as an untied arch and sags tens of millimetres.
TEST_F(FrameAnalysis, TrussWithoutOverhangsIsJoinedAtItsHeels) {
  std::vector<std::string> f = e_takeoff();
  f[12] = f[13] = "0";    // no overhangs
  f[16] = "\"115 115\"";  // heels 115 mm high
  load(f);
  ASSERT_EQ(build(), 1);
  ASSERT_FALSE(builder.engineering.pframe.calculation_error) << t.status_text;
  const double pitch = 20 * 3.14159265358979323846 / 180;
  for (const bool left : {true, false}) {
    // The heel: the end of the bottom chord's line nearest that support, where a top chord must end too.
    int heel = 0, top = 0, bottom = 0;
    for (int e = 1; e <= t.element_count; ++e) {
      const std::vector<double>& r = t.element_cases[e];
      const int end = static_cast<int>(left ? r[1] : r[2]);
      if (end >= 0) continue;  // not where the member's line ends
      if (r[24] == 0) bottom = e, heel = -end;
    }
    ASSERT_GT(bottom, 0);
    for (int e = 1; e <= t.element_count; ++e) {
      const std::vector<double>& r = t.element_cases[e];
      if (r[24] == 1 && (std::abs(static_cast<int>(r[1])) == heel || std::abs(static_cast<int>(r[2])) == heel)) top = e;
    }
    ASSERT_GT(top, 0) << (left ? "left" : "right") << " heel: no top chord ends at node " << heel;
    double reaction = 0;  // what holds the truss up, from what it puts on its support
    for (int n = 1; n <= t.node_count; ++n)
      if (t.node_cases[n][21] != 111 && (t.node_cases[n][1] < 4000) == left) reaction -= t.node_cases[n][10];
    const double compression = -t.element_cases[top][12], tension = t.element_cases[bottom][12];
    EXPECT_GT(reaction, 0);
    EXPECT_NEAR(compression, reaction / std::sin(pitch), 0.25 * reaction / std::sin(pitch));
    EXPECT_NEAR(tension, reaction / std::tan(pitch), 0.25 * reaction / std::tan(pitch));
  }
  double sag = 0;
  for (int n = 1; n <= t.node_count; ++n) sag = std::max(sag, -t.node_cases[n][7]);
  EXPECT_LT(sag, 3) << "mid-span deflection under 1.0G, mm";
}
