// The stud load combinations, the wind on the studs and the window head actions, against numbers
// worked by hand from the clauses (the arithmetic is written out beside each case). The wind
// combinations are checked by the section calculator's compliance check, with the capacities the
// tests give.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "common/tests/CommonTestSupport.h"
#include "framing/regeneration/head_actions.h"
#include "framing/regeneration/stud_design.h"
#include "framing/regeneration/tests/fixture_sections.h"
#include "framing/regeneration/zf_update_stud.h"

using StudDesign = HostSession;  // numbers are written by the host's formatter

namespace {

// A stud that nothing but the axial combinations limits: huge bending capacity and stiffness, no wind.
stud_inputs axial_only(double nc, double dead, double live) {
  stud_inputs in;
  in.code = "AS/NZS 4600:2005-S";
  in.dead = dead;
  in.roof_live = live;
  in.height = 2400;
  in.capacities = stud_capacities(nc, nc, 1e12, 1e12);
  in.second_moment = 1e9;
  return in;
}

// ST75 (LC 75 41 11 1 0.75 G550) in a 2700 wall with noggins at 900 and 1800, as the section
// calculator gives it at Lex 2700, Ley 900: phi Ns 29843, phi Nc 13347, phi Ms 1193304, phi Mb
// 635589 N mm; Ix 122609. The loads of an 8 m truss span in N4: G 3.67 kN/m, Wh 2.23 kPa.
stud_inputs st75_2700() {
  stud_inputs in;
  in.code = "AS/NZS 4600:2005-S";
  in.dead = 3.67;
  in.roof_live = 2.0;
  in.wind_up = 10.49;
  in.wind_pressure = 2.23;
  in.height = 2700;
  in.capacities = stud_capacities(29843, 13347, 1193304, 635589);
  in.second_moment = 122609.164628;
  in.minimum_spacing = 150;
  return in;
}

// The clause, worked on its own: AS/NZS 4600 combined bending and compression for a stud pinned
// at its plates under the wind (Cm 1), the moment over the full height.
double combined_ratio(const stud_inputs& in, double line_load, double s) {
  const double h = in.height, n = line_load * s, m = in.wind_pressure * 1e-3 * s * h * h / 8;
  const double ne = std::numbers::pi * std::numbers::pi * 200000 * in.second_moment / (h * h);
  const capacity_result& c = in.capacities;
  if (n / c.member_compression <= 0.15) return n / c.member_compression + m / c.member_moment;
  return std::max(n / c.member_compression + m / (c.member_moment * (1 - n / ne)),
                  n / c.section_compression + m / c.section_moment);
}

}  // namespace

TEST_F(StudDesign, TheCodeNameChoosesTheTable) {
  const std::pair<const char*, const char*> cases[] = {{"BS5950", "BS"},
                                                       {"SASFA", "SA"},
                                                       {"CSA S136-2007", "CS"},
                                                       {"AISI S100-2007 LSD", "LSD"},
                                                       {"AISI S100-2007 LRFD", "LRFD"},
                                                       {"AISI S100-2007 ASD", "ASD"},
                                                       {"AS/NZS 4600:2005-S", "AS/NZS"},
                                                       {"RUSSIA", "AS/NZS"},
                                                       {"AS/NZS 4600:1996", "AS/NZS"},
                                                       {"AISI S100-2007", "AS/NZS"},
                                                       // The same methods as the trusses and the
                                                       // section calculator name them.
                                                       {"ANSI S100-07 LSD", "LSD"},
                                                       {"AISI S100-07 LRFD", "LRFD"},
                                                       {"AISI S100-07 ASD", "ASD"},
                                                       {"ANSI S100-07 LSDX", "AS/NZS"},
                                                       {"ANSI S100-07 LRFD", "AS/NZS"}};
  for (const auto& [code, table] : cases) EXPECT_STREQ(stud_table_name(code), table) << code;
}

// A set the trusses name "ANSI S100-07 LSD" has its studs' capacities worked to AISI S100-07 LSD,
// and its loads combined by the same method, worked by hand for ST75 in its 2700 wall (G 3.67,
// Q2 2.0, Q3 0.5, Wu 10.49, Wh 2.23 kPa; phi Nc 13347 N) at 600 mm; the AS/NZS set's as before.
TEST_F(StudDesign, ATrussNamedNorthAmericanSetCombinesTheStudsLoadsByItsOwnMethod) {
  stud_inputs in = st75_2700();
  in.floor_live = 0.5;
  struct row {
    const char* code;
    const char* label5;
    double down_n, down_m, up_n, up_m;  // N* (N) and M* (N mm) of the two wind combinations at 600
    double lc1, lc2, lc3, lc4;          // the axial combinations' spacings, mm
  } rows[] = {
      // M* = 2.23e-3 x 600 x 2700^2 / 8 = 1219252.5 N mm under Wh; the LSD takes 1.6 Wh.
      // LC5: (1.2 x 3.67 + 1.6 x 0.5) x 600 = 3122.4; LC6: (0.9 x 3.67 - 1.6 x 10.49) x 600 = -8088.6.
      // LC1 13347 / (4.404 + 1.6 x 2) = 1755.26; LC2 / (4.404 + 0.5 x 2) = 2469.84; LC3 / (4.404 +
      // 1.6 x 0.5) = 2564.76; LC4 (13347 - 1760) / 4.404 = 2631.02.
      {"ANSI S100-07 LSD", "1.2G + 1.6Q3 + 1.6Wh", 3122.4, 1950804.0, -8088.6, 1950804.0, 1755.26, 2469.84, 2564.76,
       2631.02},
      // LC5: (4.404 + 0.4 x 0.5) x 600 = 2762.4; LC6: (3.303 - 10.49) x 600 = -4312.2. LC1 13347 /
      // 7.404 = 1802.67; LC2 / (4.404 + 0.4 x 2) = 2564.76; LC3 / (4.404 + 1.5 x 0.5) = 2589.64;
      // LC4 (13347 - 1650) / 4.404 = 2655.99.
      {"AS/NZS 4600:2005-S", "1.2G + 0.4Q3 + Wh", 2762.4, 1219252.5, -4312.2, 1219252.5, 1802.67, 2564.76, 2589.64,
       2655.99},
  };
  for (const row& r : rows) {
    in.code = r.code;
    const stud_checks at600 = check_stud_at(in, 600);
    EXPECT_NEAR(at600.downward.axial, r.down_n, 1e-6) << r.code;
    EXPECT_NEAR(at600.downward.moment, r.down_m, 1e-6) << r.code;
    EXPECT_NEAR(at600.uplift.axial, r.up_n, 1e-6) << r.code;
    EXPECT_NEAR(at600.uplift.moment, r.up_m, 1e-6) << r.code;
    const stud_design_result d = design_stud(in);
    ASSERT_TRUE(d.designed) << r.code;
    EXPECT_EQ(d.labels[5], r.label5) << r.code;
    EXPECT_NEAR(d.values[0], r.lc1, 0.005) << r.code;
    EXPECT_NEAR(d.values[1], r.lc2, 0.005) << r.code;
    EXPECT_NEAR(d.values[2], r.lc3, 0.005) << r.code;
    EXPECT_NEAR(d.values[3], r.lc4, 0.005) << r.code;
  }
}

TEST_F(StudDesign, AxialCombinationIsWrittenWholeAndTheSmallestGovernsDownInStepsOf25) {
  // 1.2 x 2 + 1.5 x 3 = 6.9 kN/m; 20000 / 6.9 = 2898.55, written 2898, governing 2875: the studs
  // never stand wider apart than a combination allows.
  stud_design_result r = design_stud(axial_only(20000, 2, 3));
  ASSERT_TRUE(r.designed);
  EXPECT_NEAR(r.values[0], 2898.55, 0.005);
  EXPECT_EQ(r.spacing_list.substr(0, 10), "2875 2898 ");
  EXPECT_EQ(r.governing, 2875);
  EXPECT_EQ(r.failure, "");
  // 3015.3 / 6.9 = 437 gives 425; 450 x 6.9 = 3105 gives 450, which stays.
  EXPECT_EQ(design_stud(axial_only(3015.3, 2, 3)).governing, 425);
  EXPECT_EQ(design_stud(axial_only(3105, 2, 3)).governing, 450);
  // No load at all: every combination is capped at 9000.
  r = design_stud(axial_only(20000, 0, 0));
  EXPECT_EQ(r.spacing_list, "9000 9000 9000 9000 9000 9000 9000 9000 9000 ");
}

TEST_F(StudDesign, TheWindBendsTheStudOverItsHeightAndTheMemberCheckIsAmplified) {
  // At 600: N* = 1.2 x 3.67 x 600 = 2642.4 N, M* = 2.23e-3 x 600 x 2700^2 / 8 = 1.2193e6 N mm,
  // Ne = pi^2 x 200000 x 122609 / 2700^2 = 33199 N, alpha_n = 1 - 2642.4 / 33199 = 0.920;
  // N*/Nc = 0.198 > 0.15: member 0.198 + 1.2193e6 / (635589 x 0.920) = 2.282, section
  // 2642.4 / 29843 + 1.2193e6 / 1193304 = 1.110.
  const stud_inputs in = st75_2700();
  const stud_checks at600 = check_stud_at(in, 600);
  EXPECT_NEAR(at600.downward.axial, 2642.4, 0.05);
  EXPECT_NEAR(at600.downward.moment, 1.2193e6, 100);
  EXPECT_NEAR(at600.downward.amplification, 0.9204, 0.0001);
  EXPECT_NEAR(at600.downward.utilisation, 228.2, 0.1);
  EXPECT_EQ(at600.downward.check, "Bending and Compression");
  // The largest spacing the clause passes: 283.5 mm (N*/Nc = 0.093 there, so N*/Nc + M*/Mb = 1),
  // written 283; the uplift 0.9 G - Wu = -7.187 kN/m pulls the stud, and the bending against Mb
  // alone gives 8 x 635589 / (2.23e-3 x 2700^2) = 312.8, written 312.
  const stud_design_result r = design_stud(in);
  ASSERT_TRUE(r.designed);
  EXPECT_NEAR(r.buckling_load, 33199.0, 0.5);
  EXPECT_EQ(r.values[4], 283);
  EXPECT_LE(combined_ratio(in, 1.2 * 3.67, 283), 1.0);
  EXPECT_GT(combined_ratio(in, 1.2 * 3.67, 284), 1.0);
  EXPECT_EQ(r.values[5], 312);
  EXPECT_EQ(r.governing, 275);
  EXPECT_EQ(r.failure, "");
  // Above the smallest spacing the system builds: the studs fail at their combination and check.
  stud_inputs tight = in;
  tight.minimum_spacing = 300;
  EXPECT_EQ(design_stud(tight).failure,
            "LC5 1.2G + 0.4Q3 + Wh, Bending and Compression: the studs would have to stand 275 mm apart, closer "
            "than the smallest spacing of 300 mm");
}

// The stud under a truss carries the truss's reaction whatever the spacing, and never less than
// its own share of the wall's line load.
TEST_F(StudDesign, AStudUnderATrussCarriesTheTrussReactionNeverLessThanItsShare) {
  // A reaction the stud carries leaves the spacings as the line loads give them (2898.55); 1.2 x
  // 8000 + 1.5 x 8000 = 21600 N beyond 20000 allows no spacing at all, and names the reaction.
  stud_inputs light = axial_only(20000, 2, 3);
  light.truss.dead = 5000;
  light.truss.roof_live = 6000;
  EXPECT_NEAR(design_stud(light).values[0], 2898.55, 0.005);
  stud_inputs heavy = axial_only(20000, 2, 3);
  heavy.truss.dead = 8000;
  heavy.truss.roof_live = 8000;
  const stud_design_result r = design_stud(heavy);
  EXPECT_EQ(r.values[0], 0);
  EXPECT_EQ(r.failure,
            "LC1 1.2G + 1.5Q1: the stud under a truss carries its reaction, N* 21600 N, beyond the stud's axial "
            "capacity of 20000 N");
  // With the wind: a truss of 2000 N dead (1.2 x 2000 = 2400 N) under the stud's share at 600
  // (2642.4 N) changes nothing; one of 4000 N puts 4800 N on it: N*/Nc = 0.3596, alpha_n = 1 -
  // 4800 / 33199 = 0.8554, 0.3596 + 1.2193e6 / (635589 x 0.8554) = 2.602.
  stud_inputs share = st75_2700();
  share.truss.dead = 2000;
  const stud_checks s600 = check_stud_at(share, 600);
  EXPECT_NEAR(s600.downward.axial, 2642.4, 0.05);
  EXPECT_FALSE(s600.downward.under_truss);
  stud_inputs truss = st75_2700();
  truss.truss.dead = 4000;
  const stud_checks t600 = check_stud_at(truss, 600);
  EXPECT_NEAR(t600.downward.axial, 4800, 0.05);
  EXPECT_TRUE(t600.downward.under_truss);
  EXPECT_NEAR(t600.downward.utilisation, 260.2, 0.1);
  // Its spacing is the largest at which the stud under the truss, 4800 N (more than 1.2 x 3.67 x
  // s there) with the wind at s, passes the clause: less than the 283 of the line load alone.
  const double v4 = design_stud(truss).values[4];
  EXPECT_GT(v4, 100);
  EXPECT_LT(v4, 283);
  EXPECT_LE(combined_ratio(truss, 4800 / v4, v4), 1.0);
  EXPECT_GT(combined_ratio(truss, 4800 / (v4 + 1), v4 + 1), 1.0);
}

TEST_F(StudDesign, SpacingsFallSteadilyAsTheLoadRisesAcrossTheCombinedChecksBranches) {
  // G from 1 to 12 kN/m crosses N*/Nc = 0.15 at the allowed spacing; the spacing only ever falls,
  // each value passes the clause and the next millimetre fails it (to the actions' written
  // precision).
  stud_inputs in = st75_2700();
  double last = 1e9;
  for (double g = 1; g <= 12; g += 0.25) {
    in.dead = g;
    const double s = design_stud(in).values[4];
    EXPECT_LE(s, last) << g;
    EXPECT_LE(combined_ratio(in, 1.2 * g, s), 1.0) << g;
    EXPECT_GT(combined_ratio(in, 1.2 * g, s + 1), 1.0 - 1e-4) << g;
    last = s;
  }
}

// The roof live load of a stud is the clause's at its own tributary area, its spacing times the
// 4.6 m of roof the wall carries (the tile set's 0.25 kPa, 1.15 kN/m), worked again at every
// spacing tried. phi Nc 10 kN, G 2 kN/m: LC1 1.2G + 1.5Q1 below the floor carries the
// 0.12 kPa and the 1.8 kN of the clause, s (2.4 + 1.5 x 0.12 x 4.6) + 1.5 x 1800 = 10000, s =
// 7300 / 3.228 = 2261.5 (A = 10.4 m2); LC2 1.2G + 0.4Q2 stands at 10000 / (2.4 + 0.4 x 1.15) =
// 3496.5, where A = 16.1 m2 is beyond the floor of 13.85.
TEST_F(StudDesign, EachStudTakesTheRoofLiveLoadOfItsOwnTributaryArea) {
  stud_inputs in = axial_only(10000, 2.0, 0.25 * 4.6);
  in.loading_set = "\"AS/NZS 4600:2005-N\" TILE 0.25 0 0.9 0 0.14 600 0 0 0.9 0 0.0 0 1 0 0 1.0 1.0 0.3 1.0";
  stud_design_result r = design_stud(in);
  EXPECT_NEAR(r.values[0], 7300 / 3.228, 1e-3);
  EXPECT_NEAR(r.values[1], 10000 / 2.86, 1e-3);
  EXPECT_EQ(r.governing, 2250);
  // Without the set (not an AS/NZS one) the wall's line load: 10000 / 4.125.
  in.loading_set.clear();
  EXPECT_NEAR(design_stud(in).values[0], 10000 / 4.125, 1e-3);
  // The dead load swept so LC1's spacing crosses 3010 mm, where A reaches 13.85 m2: the spacing
  // falls steadily through the floor (G 1.331 kN/m), about 1.1 to 1.5 mm a step, never jumping.
  in = axial_only(10000, 1.2, 0.25 * 4.6);
  in.loading_set = "\"AS/NZS 4600:2005-N\" TILE 0.25 0 0.9 0 0.14 600 0 0 0.9 0 0.0 0 1 0 0 1.0 1.0 0.3 1.0";
  double last = design_stud(in).values[0];
  bool below = false, above = false;
  for (double g = 1.201; g <= 1.5; g += 0.001) {
    in.dead = g;
    const double s = design_stud(in).values[0];
    EXPECT_LT(s, last) << g;
    EXPECT_LT(last - s, 2.0) << g;
    // Either side of the floor, the closed form of its branch.
    const double wide = 10000 / (1.2 * g + 1.725), narrow = 7300 / (1.2 * g + 0.828);
    EXPECT_NEAR(s, std::min(wide, narrow), 1e-3) << g;
    (narrow < wide ? below : above) = true;
    last = s;
  }
  EXPECT_TRUE(below && above);
}

TEST_F(StudDesign, DeflectionsOverTheFullHeightAndTheImpactCheckPassesOrFailsWhateverTheSpacing) {
  // H 2500, Ws = 0.6 x Wh = 0.6 kPa, I 1e5: 5 x 0.6e-3 x 2500^4 / (384 x 2e5 x 1e5) = 0.0152588 mm
  // per mm of spacing; the limit min(2500 / 150, 20) = 16.667 mm allows 1092.3.
  stud_inputs in = axial_only(20000, 0, 0);
  in.height = 2500;
  in.second_moment = 1e5;
  in.wind_pressure = 1;
  in.capacities = stud_capacities(20000, 20000, 1e12, 1e12);
  stud_design_result r = design_stud(in);
  EXPECT_NEAR(r.service_pressure, 0.6, 1e-12);
  EXPECT_NEAR(r.values[6], 1092.3, 0.05);
  EXPECT_NEAR(check_stud_at(in, 600).wind_deflection, 600 * 0.0152588, 1e-4);
  // The 0.7 kN impact at mid-height: 700 x 2500^3 / (48 x 2e5 x 1e5) = 11.39 mm, within
  // min(2500 / 200, 12) = 12: no limit on the spacing.
  EXPECT_NEAR(r.impact_deflection, 11.393, 0.001);
  EXPECT_EQ(r.impact_deflection_limit, 12);
  EXPECT_EQ(r.values[7], 9000);
  EXPECT_EQ(r.failure, "");
  // A 3000 ST75 stud: 700 x 3000^3 / (48 x 2e5 x 122609) = 16.06 mm against 12: it fails at any
  // spacing, and says so.
  in.height = 3000;
  in.second_moment = 122609.164628;
  r = design_stud(in);
  EXPECT_NEAR(r.impact_deflection, 16.06, 0.01);
  EXPECT_EQ(r.values[7], 0);
  EXPECT_EQ(r.governing, 0);
  EXPECT_EQ(r.failure, "LC8 P2: the impact load deflects the stud 16.1 mm, beyond its limit of 12.0 mm");
  EXPECT_EQ(r.labels, (std::vector<std::string>{"AS/NZS 4600:2005-S", "1.2G + 1.5Q1", "1.2G + 0.4Q2 + 1.5S",
                                                "1.2G + 1.5Q3 + 1.5S", "1.2G + 1.5P1", "1.2G + 0.4Q3 + Wh",
                                                "0.9G + Wu + Wh", "0.6Wh", "P2"}));
  // LRFD works the deflection under the full Wh; BS takes E 205000.
  in.height = 2500;
  in.second_moment = 1e5;
  in.code = "AISI S100-2007 LRFD";
  EXPECT_NEAR(design_stud(in).values[6], 1092.3 * 0.6, 0.05);
  in.code = "BS5950";
  EXPECT_NEAR(design_stud(in).values[6], 1092.3 * 1.025, 0.05);
}

TEST_F(StudDesign, ANVariantTakesTheDownwardWindAndAWeakStudFailsThePointLoad) {
  // "...-N" puts Wd on the studs: 10 kN/m with no pressure gives 20000 / 10 = 2000 (the section
  // calculator's compression check alone).
  stud_inputs in = axial_only(20000, 0, 0);
  in.code = "AS/NZS 4600:2005-N";
  in.wind_down = 10;
  stud_design_result r = design_stud(in);
  EXPECT_EQ(r.labels[5], "1.2G + 0.4Q3 + Wd + Wh");
  EXPECT_EQ(r.values[4], 2000);
  in.code = "AS/NZS 4600:2005-S";
  EXPECT_EQ(design_stud(in).values[4], 9000);
  // A stud weaker than the 1650 N point load fails it at any spacing.
  r = design_stud(axial_only(1000, 1, 0));
  EXPECT_EQ(r.values[3], 0);
  EXPECT_EQ(r.failure, "LC4 1.2G + 1.5P1: the stud's axial capacity 1000 N does not carry the point load of 1650 N");
}

TEST_F(StudDesign, AStudWithoutCapacitiesOrHeightIsNotDesigned) {
  const capacity_result none[] = {stud_capacities(0, 0, 1e6, 1e6), stud_capacities(10000, 10000, 0, 0),
                                  stud_capacities(10000, 10000, -5, -5)};
  for (const capacity_result& c : none) {
    stud_inputs in = axial_only(1, 0, 0);
    in.capacities = c;
    EXPECT_FALSE(design_stud(in).designed) << c.text();
  }
  stud_inputs flat = axial_only(10000, 0, 0);
  flat.height = 0;
  EXPECT_FALSE(design_stud(flat).designed);
}

TEST_F(StudDesign, TheMomentFactorOfTheSegmentThatBucklesFirst) {
  // No noggin: 12.5 / (2.5 + 3 x 0.75 + 4 + 3 x 0.75) = 1.136; one at mid-height: each half
  // 12.5 / (2.5 + 3 x 0.4375 + 4 x 0.75 + 3 x 0.9375) = 1.299; rows at thirds: the middle third
  // 12.5 / (2.5 + 3 x 0.9722 + 4 + 3 x 0.9722) = 1.0135; a short end segment never goes below 1.
  EXPECT_NEAR(stud_moment_factor({}, 2400), 12.5 / 11, 1e-9);
  EXPECT_NEAR(stud_moment_factor({1200}, 2400), 12.5 / 9.625, 1e-9);
  EXPECT_NEAR(stud_moment_factor({900, 1800}, 2700), 12.5 / (6.5 + 6 * 35.0 / 36), 1e-9);
  EXPECT_GE(stud_moment_factor({1199, 1201}, 2400), 1.0);
}

TEST_F(StudDesign, WindOnTheStuds) {
  struct Case {
    const char* wind;
    const char* code;
    bool internal, off;
    double q, p;
  };
  // C2 61 m/s: 0.0006 x 3721 = 2.2326, x 1.35 = 3.01401 (x 0.7 inside); N2 40 m/s under BS:
  // 0.0006 x 1.0217 x 1600 = 0.980832; N2 inside takes 0.3 q.
  const Case cases[] = {{"C2", "AS/NZS 4600:2005-S", false, false, 2.2326, 3.01401},
                        {"C2", "AS/NZS 4600:2005-S", true, false, 2.2326, 1.56282},
                        {"C2", "AS/NZS 4600:2005-S", false, true, 2.2326, 2.2326},
                        {"N2", "BS5950", false, false, 0.980832, 0.980832},
                        {"N2", "AS/NZS 4600:2005-S", true, false, 0.96, 0.288}};
  for (const Case& c : cases) {
    zf_update_stud::wind_pressures w = zf_update_stud::wind_on_studs(c.wind, c.code, c.internal, c.off);
    EXPECT_NEAR(w.dynamic, c.q, 1e-9) << c.wind << " " << c.code;
    EXPECT_NEAR(w.studs, c.p, 1e-9) << c.wind << " " << c.code << " " << c.internal;
  }
}

// A 2.4 m window head (span 979.5 to 3420.5, 2441) under four trusses at 1500, 2100, 2700 and
// 3300 whose factored reactions are 9.52, 5.60, 5.65 and 5.71 kN (dead loads of P / 1.2 here, so
// that 1.2G is P): by statics the left reaction is sum P (L - x) / L = 12.469 kN, the right
// 14.011, and the moment greatest under the second truss, 12.469 x 1120.5 - 9.52 x 600 = 8.2595
// kNm, where the same trusses spread over the span give only 26.48 x 2441 / 8 = 8.08. With the
// 1.5 kN point load at mid-span (x 1.5 = 2.25 kN) on top, the left reaction is 13.594 kN and the
// moment under the second truss 9.5201 kNm, at mid-span 9.3675, the right reaction 15.136 kN.
TEST(HeadActions, TrussesOnTheHeadAreCarriedWhereTheyStand) {
  opening_loads loads{0, 0, 0, 0, 0, 0};
  const double at[] = {1500, 2100, 2700, 3300}, p[] = {9520, 5600, 5650, 5710};
  for (int i = 0; i < 4; ++i) loads.points.push_back({at[i] - 979.5, p[i] / 1.2});
  const head_actions a = compute_design_actions("AS/NZS 4600:2005-S", loads, 2441);
  EXPECT_NEAR(a.moment, 9520082.05, 0.1);
  EXPECT_NEAR(a.point_moment, 9367482.5, 0.1);
  EXPECT_NEAR(a.shear, 15135.9955, 0.001);
  // An uplift of twice each truss's dead load: 0.9G - Wu = -1.1G at every truss hogs the head by
  // 1.1 / 1.2 of the trusses' 8.2595 kNm.
  for (head_point_load& q : loads.points) q.wind_up = q.dead * 2;
  EXPECT_NEAR(compute_design_actions("AS/NZS 4600:2005-S", loads, 2441).moment_up, 8259519.55 * 1.1 / 1.2, 0.5);
}

TEST(HeadActions, WorkedCaseAndCodeFamilies) {
  // G 0.5, Q 0.25, Wu 1.0, Wd 0.4, W 2000, AS/NZS family: w = 0.975, M* 487500 then the point
  // load 1.2 x 0.5 x 2000^2 / 8 + 1.5 x 1.5 kN x 2000 / 4 = 1425000; V* 975 raised by the downward
  // wind 0.6 + 0.1 + 0.4 = 1.1 kN/m to 1100 and by the point load's 1.2 x 0.5 x 1000 + 2250 / 2 =
  // 1725 at a support, where beside the load at mid-span 1125 is left with the 1425000; I: 78125
  // (gravity), 66666.7 (wind, delta 10), then 1.5 x 2000^3 x 20.83 / 200000 / 6.667 = 187470.
  opening_loads loads{0.5, 0.25, 1.0, 0.4, 0, 0};
  head_actions a = compute_design_actions("AS/NZS 4600:2005-S", loads, 2000);
  EXPECT_EQ(a.modulus, 200000);
  EXPECT_NEAR(a.moment, 1425000, 1e-6);
  EXPECT_NEAR(a.shear, 1725, 1e-9);
  EXPECT_NEAR(a.point_moment, 1425000, 1e-6);
  EXPECT_NEAR(a.point_shear, 1125, 1e-9);
  EXPECT_NEAR(a.second_moment, 187470, 1e-6);
  for (const char* other : {"AISI S100-2007 LRFD", "CSA S136-2007", ""})
    EXPECT_NEAR(compute_design_actions(other, loads, 2000).second_moment, 187470, 1e-6) << other;
  // BS: E 205000; the downward wind 1.2 x 0.5 + 1.6 x 0.25 + 1.4 x 0.4 = 1.56, V* 1560 below the
  // point load's 1.4 x 0.5 x 1000 + 1.6 x 1500 / 2 = 1900; point 1.4 x 0.5 x 4e6 / 8 + 1.6 x 375 x
  // 2000 = 1550000.
  a = compute_design_actions("BS5950", loads, 2000);
  EXPECT_EQ(a.modulus, 205000);
  EXPECT_NEAR(a.shear, 1900, 1e-9);
  EXPECT_NEAR(a.point_shear, 1200, 1e-9);
  EXPECT_NEAR(a.moment, 1550000, 1e-6);
  // SA: the downward wind 1.2 x 0.5 + 0.4 x 0.25 + 1.3 x 0.4 = 1.22 above gravity's 1.0: 1220,
  // below the point load's 1.2 x 0.5 x 1000 + 1.6 x 750 = 1800.
  EXPECT_NEAR(compute_design_actions("SANS", loads, 2000).shear, 1800, 1e-9);
  // Without dead load the point load alone: the README's job, no roof, 1.5 x 1.5 / 2 = 1.125 kN.
  EXPECT_NEAR(compute_design_actions("AS/NZS 4600:2005", {}, 1841).shear, 1125, 1e-9);
}

// The downward wind and the uplift are two cases: G 1, Q 0.5, Wu 3, Wd 3 over 2000 presses the
// head down with 1.2 + 0.4 x 0.5 + 1.0 x 3 = 4.4 kN/m (M* 2.2 kNm, V* 4400) and lifts it with
// 0.9 - 3 = -2.1 (1.05 kNm hogging); the SA family's 1.2 + 0.2 + 1.3 x 3 = 5.3, BS's 1.2 + 0.8 + 4.2
// = 6.2. Taking Wu off the downward case would leave 1.4 kN/m and the point load governing.
TEST(HeadActions, TheDownwardWindCaseKeepsItsUpliftApart) {
  const opening_loads loads{1, 0.5, 3, 3, 0, 0};
  const struct {
    const char* code;
    double w;
  } cases[] = {{"AS/NZS 4600:2005-S", 4.4}, {"SANS", 5.3}, {"BS5950", 6.2}};
  for (const auto& c : cases) {
    const head_actions a = compute_design_actions(c.code, loads, 2000);
    EXPECT_NEAR(a.moment, c.w * 2000 * 2000 / 8, 1e-6) << c.code;
    EXPECT_NEAR(a.shear, c.w * 1000, 1e-9) << c.code;
  }
  EXPECT_NEAR(compute_design_actions("AS", loads, 2000).moment_up, 2.1 * 2000 * 2000 / 8, 1e-6);
}

TEST(HeadActions, FloorLiveUpliftAndTheDeflectionCap) {
  // A floor live load above the live load replaces it in the first evaluation only:
  // w = 1.2 x 0 + 1.5 x 2 = 3 kN/m over 1000: V* = 1500.
  EXPECT_NEAR(compute_design_actions("AS", {0, 0, 0, 0, 0, 2}, 1000).shear, 1500, 1e-9);
  // Uplift: w = 0.9 x 0.1 - 1.0 x 5 = -4.91 over 1000 bends the head the other way: M* up =
  // 4.91e6 / 8, V* = 2455; the sagging moment stays the point load's 0.12 x 1e6 / 8 + 1.5 x 375 x 1000.
  head_actions a = compute_design_actions("AS", {0.1, 0, 5, 0, 0, 0}, 1000);
  EXPECT_NEAR(a.shear, 2455, 1e-9);
  EXPECT_NEAR(a.moment_up, 4.91e6 / 8, 1e-6);
  EXPECT_NEAR(a.moment, 0.12 * 1e6 / 8 + 1.5 * 375 * 1000, 1e-6);
  // 3000 wide: delta 10 in the gravity and point checks; G 1: 1 x 3000^4 / 10 / 2e5 / 76.8 =
  // 527343.75 against 1.5 x 3000^3 x 20.83 / 2e5 / 10 = 421807.5.
  EXPECT_NEAR(compute_design_actions("AS", {1, 0, 0, 0, 0, 0}, 3000).second_moment, 527343.75, 1e-6);
}
