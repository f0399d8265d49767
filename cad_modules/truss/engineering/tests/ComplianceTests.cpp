// The member checks and the joint fasteners against hand-worked values: the strength ratios of a
// member's forces, the deflection limits, the fastener capacities of the codes and families, the
// counts a joint load needs and the joint no count carries.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "EngineeringTestSupport.h"
#include "common/data_records.h"
#include "common/tests/output_records.h"
#include "truss/engineering/truss_comply.h"
#include "truss/engineering/truss_joint.h"

namespace {

// One member (base row 1) with its forces in load case 0 and its capacities: Vv 1000, Nt 1000,
// Ns 1000, Nc 2000, Msd 1e6, Mbd 5e5, Msu 2e6, Mbu 1e6. Its second moment and design length give
// it an elastic buckling load of 5000 N in the truss plane (E 200000 MPa); its panel's ends run on
// into the next panels (Cm 0.85) unless one is pinned (Cm 1.0).
struct member_forces {
  double axial = 0, start = 0, end = 0, middle = 0, quarter_start = 0, quarter_end = 0, shear = 0;
  int group = 0;
  double buckling_load = 5000;
  bool pinned_start = false;
};

std::vector<double> ratios_of(const member_forces& f, const std::string& code = "AS/NZS 4600:2005-N") {
  real_matrix members = alloc_matrix(2, 37), capacities = alloc_matrix(2, 37);
  std::vector<double>& m = members[1];
  m[12] = f.axial, m[13] = f.start, m[14] = f.end, m[15] = f.middle, m[21] = f.quarter_start, m[22] = f.quarter_end;
  m[16] = f.shear, m[17] = -f.shear / 2, m[24] = f.group;
  m[28] = f.pinned_start ? 1.0 : 0.85;
  m[23] = 1000;
  m[3] = f.buckling_load * m[23] * m[23] / (M_PI * M_PI * 200000);
  const double caps[] = {0, 1000, 1000, 1000, 2000, 1e6, 5e5, 2e6, 1e6};
  for (int k = 1; k <= 8; ++k) capacities[1][k] = caps[k];
  truss_comply comply;
  comply.design_code = code;
  comply.check_member(members, capacities, 1, 1);
  return capacities[1];
}

}  // namespace

TEST(Compliance, StrengthRatiosOfAMember) {
  struct row {
    const char* what;
    member_forces f;
    std::vector<std::pair<int, double>> expected;  // capacity column, ratio
  } rows[] = {
      // 100 (0.8^2 + 0.6^2): the other formula is for fractions above 70 and 50.
      {"shear 80 % with section bending 60 %", {.start = 6e5, .shear = 800}, {{14, 80}, {18, 60}, {20, 100}}},
      // Unbent: the section's check, 500 / 1000, over the member's 500 / 2000.
      {"compression", {.axial = -500}, {{15, 0}, {16, 50}, {17, 25}, {22, 0}, {23, 50}, {24, 50}}},
      {"tension", {.axial = 300}, {{15, 30}, {16, 0}, {17, 0}, {22, 30}}},
      // A top chord's positive moment is checked against Msu and Mbu.
      {"a top chord bending upwards", {.middle = 5e5, .group = 1}, {{18, 25}, {19, 50}}},
      {"a bottom chord bending downwards", {.middle = 5e5}, {{18, 50}, {19, 100}}},
      // Equal magnitudes at the start and the end: the start's (negative) moment governs.
      {"equal end moments", {.start = -5e5, .end = 5e5}, {{18, 25}, {19, 50}}},
      // The member's check with the moment amplified (alpha = 1 - 500 / 5000 = 0.9, Cm 0.85 for
      // ends that run on): 0.25 + 0.85 x 1.0 / 0.9 = 1.19444, over the section's 0.5 + 0.5.
      {"bending and compression",
       {.axial = -500, .middle = 5e5},
       {{17, 25}, {19, 100}, {21, 50}, {23, 119.444444}, {24, 119.444444}, {26, 119.444444}}},
      // A pinned end: Cm 1.0, 0.25 + 1.0 / 0.9.
      {"bending and compression, an end pinned",
       {.axial = -500, .middle = 5e5, .pinned_start = true},
       {{23, 136.111111}, {24, 136.111111}, {26, 136.111111}}},
      // A light compression, N / Nc = 0.1: the moment unamplified, 0.1 + 1.0.
      {"bending and light compression", {.axial = -200, .middle = 5e5}, {{23, 110}, {24, 110}, {26, 110}}},
      // In tension the moment is not amplified: the member's bending alone, 100 %.
      // Bending with tension against the member: its bending less the tension, 1.0 - 0.3, under the
      // section's 0.3 + 0.5; with less tension the member's form governs, 1.0 - 0.1 over 0.1 + 0.5.
      {"bending and tension", {.axial = 300, .middle = 5e5}, {{21, 80}, {22, 80}, {23, 100}, {24, 100}, {26, 100}}},
      {"bending and light tension", {.axial = 100, .middle = 5e5}, {{21, 60}, {22, 90}, {26, 100}}},
      // Compression at its buckling load: no ratio measures it.
      {"compression at the buckling load",
       {.axial = -500, .middle = 5e5, .buckling_load = 500},
       {{23, 1000}, {24, 1000}, {26, 1000}}},
  };
  for (const row& r : rows) {
    const std::vector<double> ratios = ratios_of(r.f);
    for (const auto& [column, value] : r.expected) EXPECT_NEAR(ratios[column], value, 1e-5) << r.what << " " << column;
  }
  // The design code chooses the standard: BS 5950's overall buckling check has no light branch,
  // 0.1 + 0.85 x 0.8 / (1 - 200 / 5000) = 0.80833, under its lateral buckling check unamplified,
  // 0.1 + 0.8, against the local 0.2 + 0.4 (AS/NZS 4600's light branch: 0.1 + 0.8 too); an end
  // pinned, Cm 1: 0.1 + 0.8 / 0.96 = 0.93333 (AS/NZS 4600 still 0.9).
  EXPECT_NEAR(ratios_of({.axial = -200, .middle = 4e5}, "BS5950-5:1998-N")[24], 90, 1e-5);
  EXPECT_NEAR(ratios_of({.axial = -200, .middle = 4e5})[24], 90, 1e-5);
  EXPECT_NEAR(ratios_of({.axial = -200, .middle = 4e5, .pinned_start = true}, "BS5950-5:1998-N")[24], 93.333333, 1e-5);
  EXPECT_NEAR(ratios_of({.axial = -200, .middle = 4e5, .pinned_start = true})[24], 90, 1e-5);
}

// Deflection limits of a member spanning 6000: span / 300 (150 in case 2), capped at 15 mm for bottom chords and 20 mm
// for top chords in case 0, twice the allowance at a cantilever's tip; webs, long cases and short members are not
// checked.
TEST(Compliance, DeflectionLimits) {
  struct row {
    const char* what;
    int group, c, mode, members_at_end;
    double lx, expected;  // the ratio, or -1 when column 25 keeps its value
  } rows[] = {
      {"bottom chord, case 0: 12 mm of the 15 mm cap", 0, 0, 0, 2, 3600, 80},
      {"top chord, case 0: 12 of 20", 1, 0, 0, 2, 3600, 60},
      {"case 1: 12 of 6000 / 300", 0, 1, 0, 2, 3600, 60},
      {"case 2: 12 of 6000 / 150", 0, 2, 0, 2, 3600, 30},
      {"a cantilever's tip, case 1: 12 of twice 20", 0, 1, 0, 1, 3600, 30},
      {"a cantilever's tip, case 0: twice 20, capped at 15", 0, 0, 0, 1, 3600, 80},
      {"relaxed, case 1: 12 of 6000 / 100", 0, 1, 1, 2, 3600, 20},
      {"relaxed, case 0: 12 of 6000 / 200 (the cap is 40)", 0, 0, 1, 2, 3600, 40},
      {"case 3", 0, 3, 0, 2, 3600, -1},
      {"a web", 3, 0, 0, 2, 3600, -1},
      {"Lx 300", 0, 0, 0, 2, 300, -1},
  };
  for (const row& r : rows) {
    real_matrix nodes = alloc_matrix(3, 37), members = alloc_matrix(2, 37), capacities = alloc_matrix(2, 37);
    nodes[1][12] = 2, nodes[2][12] = r.members_at_end;
    std::vector<double>& m = members[1];
    m[1] = -1, m[2] = -2, m[18] = 6, m[19] = 12, m[20] = 6000, m[23] = r.lx, m[24] = r.group;
    capacities[1][25] = -1;
    truss_comply comply;
    comply.deflection_mode = r.mode;
    comply.check_deflection(nodes, members, capacities, 1, 1, r.c);
    EXPECT_NEAR(capacities[1][25], r.expected, 1e-9) << r.what;
  }
}

TEST(Compliance, FastenerCapacities) {
  struct row {
    const char *code, *design_code;
    double capacity;
  } rows[] = {
      // 0.5 x 2.7 t d fu with d = 5.5 (gauge 12); the end distance's 0.65 x 20 x 550 = 7150 does not govern.
      {"SJ12", "AS/NZS 4600:2005-N", 0.5 * 2.7 * 5.5 * 550},
      // 3.2 sqrt(d t^3) fu = 3.2 x 2.3452 x 550 governs 2.1 t d fu and e t fu.
      {"SJ12", "BS 5950-5", 3.2 * std::sqrt(5.5) * 550},
      // alpha = min(3.2 sqrt(1 / 5.5), 2.1) = 1.3645; alpha fu d t / 1.25.
      {"SJ12", "EN 1993-1-3", 3.2 * std::sqrt(1 / 5.5) * 550 * 5.5 / 1.25},
      // 0.85 x 2.1 t d fu for a 12 mm bolt in 1 mm: t - 1 leaves the second term at 2.1.
      {"MB12", "BS 5950-5", 0.85 * 2.1 * 12 * 550},
      // The end distance governs: 0.75 x 20 x 1 x 550.
      {"MB12", "AN AISI S100", 0.75 * 20 * 550},
      // A rivet of 4.8 mm (code "48") in the AS/NZS bearing rule.
      {"RV48", "AS/NZS 4600:2005-D", 0.5 * 2.7 * 4.8 * 550},
      // The end distance governs: e t fu / 1.5 = 7333 below 2.7 t d fu / 1.25 = 7366.
      {"HR62", "EN 1993-1-3", 20 * 550 / 1.5},
      {"XX12", "AS/NZS 4600:2005-N", 0},
  };
  for (const row& r : rows)
    EXPECT_NEAR(truss_joint::fastener_capacity(r.code, r.design_code, 1.0, 550, 20), r.capacity, 1e-6)
        << r.code << " " << r.design_code;
}

// A joint of the fixture's screws (SJ12: 4083.75 N each in 1 mm G550) and the counts its loads
// need; a joint whose second fastener holds nothing fails instead of taking an endless count.
TEST_F(EngineeringSession, JointFastenerCounts) {
  const double one = 0.5 * 2.7 * 5.5 * 550;
  struct row {
    double load;
    const char* second;
    const char* count;  // word 9 of the joint text after the design
    double capacity;
    bool failed;
  } rows[] = {
      {one, "SJ12", "2", one, false},            // within the first: 1, the least count 2 stays
      {2.5 * one, "SJ12", "3", 3 * one, false},  // 1 + ceil(1.5)
      {6.5 * one, "SJ12", "7", 7 * one, false},
      {1.5 * one, "XX99", "0", one, true},  // no second capacity: failed, count kept
  };
  for (const row& r : rows) {
    truss_globals t;
    t.load_name = "AS/NZS 4600:2005-N";
    t.geometry_fields.assign(10, "0");
    t.node_count = 1;
    t.node_cases = alloc_matrix(2, 37);
    t.joint_nodes.add_node({0, 0}, std::string("BOX SCREW SCREW SJ12 ") + r.second + " M 2 5 0 0 \"12g x 20\" 5.5 20");
    std::vector<double>& node = t.node_cases[1];
    node[17] = r.load, node[18] = 1.0, node[19] = 550, node[22] = 0;
    truss_joint joint;
    joint.design_joints(t);
    EXPECT_EQ(get_record_field(t.joint_nodes.get_label(0), 9), r.count) << r.load;
    EXPECT_NEAR(node[20], r.capacity, 1e-6) << r.load;
    EXPECT_EQ(!joint.failed_joints.empty(), r.failed) << r.load;
    if (r.failed) {
      EXPECT_NEAR(joint.failed_ratio, 150, 1e-9);
    }
  }
  // A node without a joint text keeps its capacity.
  truss_globals t;
  t.node_count = 1;
  t.node_cases = alloc_matrix(2, 37);
  t.node_cases[1][22] = -1, t.node_cases[1][20] = 123;
  truss_joint().design_joints(t);
  EXPECT_EQ(t.node_cases[1][20], 123);
}
