// Wind and earthquake forces and the span arithmetic of the elevation areas, against numbers
// worked by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/data_records.h"
#include "common/record_error.h"
#include "common/tests/output_records.h"
#include "framing/bracing/zf_brace_area.h"
#include "framing/bracing/zf_brace_calc.h"

namespace {

// A wall 10 m long with dead load 2 and wall mass 0.5 kN/m in its load group (no roof rise).
quake_wall storey_wall(double base) { return {"0 0 20 2 0 0 0 0 0.5 0 0", 10, base, 2400}; }

}  // namespace

TEST(BraceWind, WorkedExampleAndLrfd) {
  double x = 0, y = 0;
  zf_brace_calc::wind_forces("W41", 30, 20, 5, 4, "AS/NZS 4600:2005-S", x, y);
  // q = 0.0006 x 41^2 = 1.0086. The wind in X meets the Y elevations (24 m2) over a depth along X:
  // d/b = 35 / 24 = 1.458, |Cpe| = 0.5 - 0.2 x 0.458 = 0.4083, factor 0.8 x 1.1083 = 0.8867;
  // in Y d/b = 24 / 35 = 0.686 takes 0.96 on the X elevations (35 m2).
  EXPECT_NEAR(x, 0.8 * (0.7 + 0.5 - 0.2 * (35.0 / 24 - 1)) * 1.0086 * 24, 1e-9);
  EXPECT_NEAR(x, 21.463, 5e-4);
  EXPECT_NEAR(y, 0.96 * 1.0086 * 35, 1e-9);
  zf_brace_calc::wind_forces("W41", 30, 20, 5, 4, "AISI LRFD", x, y);
  EXPECT_NEAR(x, 21.463 * 1.6, 1e-3);
  EXPECT_NEAR(y, 33.889 * 1.6, 1e-3);
  // The plan's own extents give d/b when known: a 12 x 8 m house, wind in Y on its long face:
  // d/b = 8 / 12 takes 0.96, in X 12 / 8 = 1.5 takes 0.88.
  zf_brace_calc::wind_forces("W41", 30, 20, 5, 4, "AS/NZS 4600:2005-S", x, y, 12000, 8000);
  EXPECT_NEAR(y, 0.96 * 1.0086 * 35, 1e-9);
  EXPECT_NEAR(x, 0.88 * 1.0086 * 24, 1e-9);
  // No elevation at all: no force, whatever the factors.
  zf_brace_calc::wind_forces("W41", 0, 0, 0, 0, "AS", x, y);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
}

// The windward 0.7 and the leeward suction of the depth over the breadth, times 0.8: the table's
// rows at d/b 1, 2 and 4, and straight between them, so the force never jumps.
TEST(BraceWind, PressureFactorRows) {
  const struct {
    double ratio, factor;
  } cases[] = {{0.5, 0.96}, {1, 0.96}, {1.5, 0.88},
               {2, 0.8},    {3, 0.76}, {3.5, 0.74},
               {4, 0.72},   {9, 0.72}, {std::numeric_limits<double>::quiet_NaN(), 0.8}};
  for (const auto& c : cases) EXPECT_NEAR(zf_brace_calc::pressure_factor(c.ratio), c.factor, 1e-12) << c.ratio;
  for (double r = 0.5; r < 6; r += 0.001)
    EXPECT_LT(std::fabs(zf_brace_calc::pressure_factor(r + 0.001) - zf_brace_calc::pressure_factor(r)), 2e-4) << r;
}

TEST(BraceEarthquake, AsWorkedExampleIsCappedAndSharedByHeight) {
  const std::string record = "AS1170 C 1 6 0.12 0 0";
  const double t = zf_brace_area::period(record, 6);
  EXPECT_NEAR(t, 0.1304, 1e-4);
  quake_result r;
  // One storey: the whole base shear acts at the view's level.
  ASSERT_TRUE(zf_brace_area::as_forces(record, t, 100, 0, 0, {storey_wall(0)}, 0, 0, r));
  EXPECT_NEAR(r.weight, 100, 1e-9);
  // 1.25 x 0.12 / T^0.66 = 0.5753 gives 11.986 kN, above 0.01 W but capped at 2.5 x 0.12 x 100 / 6.
  EXPECT_NEAR(r.base_shear, 5.0, 1e-9);
  EXPECT_NEAR(r.force, 5.0, 1e-9);
  // Two storeys, the view on the upper one (Zv 3000), k = 1: heights 2.4 and 5.4 m, equal weights.
  ASSERT_TRUE(zf_brace_area::as_forces(record, t, 100, 0, 0, {storey_wall(0), storey_wall(3000)}, 0, 3000, r));
  EXPECT_NEAR(r.force, 5.0 * 5.4 / (2.4 + 5.4), 1e-9);
}

TEST(BraceEarthquake, AsExponentFollowsThePeriodBetweenOneAndTwo) {
  const struct { double t, k; } cases[] = {{0.1, 1}, {2.0, 1.75}, {3.0, 2}};
  for (const auto& c : cases) {
    quake_result r;
    ASSERT_TRUE(
        zf_brace_area::as_forces("AS C 1 6 0.12 0 0", c.t, 100, 0, 0, {storey_wall(0), storey_wall(3000)}, 0, 3000, r));
    const double upper = std::pow(5.4, c.k), lower = std::pow(2.4, c.k);
    EXPECT_NEAR(r.force / r.base_shear, upper / (upper + lower), 1e-9) << c.t;
  }
}

TEST(BraceEarthquake, PeriodTextZeroAloneAsksForTheWorkedPeriod) {
  EXPECT_EQ(zf_brace_area::period("AS C 1 6 0.12 0 0.0", 6), 0);
  EXPECT_EQ(zf_brace_area::period("AS C 1 6 0.12 0 0.35", 6), 0.35);
  EXPECT_NEAR(zf_brace_area::period("NZS C 1 6 0.12 0 0", 6), 0.055 * 3.83366, 1e-5);  // 6^0.75
}

TEST(BraceEarthquake, NzSpectralShapeRows) {
  const struct {
    double t;
    const char* site;
    double c;
  } cases[] = {{0.4, "A", 1.89},
               {0.41, "A", 1.60},
               {0.41, "D", 3.00},
               {1.2, "C", 0.88},
               {3.5, "E", 0.81},
               // Between 3.5 s and 4.4 s the 3.5 s row carries on: there is demand at every period.
               {4.0, "B", 0.26},
               {4.4, "D", 0.52},
               {4.5, "D", 0.32}};
  for (const auto& c : cases) EXPECT_EQ(zf_brace_area::nz_spectral_shape(c.t, c.site), c.c) << c.t << c.site;
}

TEST(BraceEarthquake, NzForceAddsTheTopShareWithARoof) {
  quake_result r;
  // T 0.5 s, site C: C = 2.00; mu 2 gives k_mu = (2 - 1) x 0.5 / 0.7 + 1 = 1.7143; Cd = 1.1667 capped
  // at 2 x (0.4 / 20 + 0.02) = 0.08; V = 0.08 x 100.
  quake_wall roofed = storey_wall(0);
  roofed.load_group = "0 500 20 2 0 0 0 0 0.5 0 0";
  ASSERT_TRUE(zf_brace_area::nz_forces("NZS C 1 2 0.4 0 0", 0.5, 100, 0, 0, {roofed}, 0, 0, r));
  EXPECT_NEAR(r.base_shear, 8.0, 1e-9);
  EXPECT_NEAR(r.force, 0.92 * 8.0 + 0.08 * 8.0, 1e-9);
}

TEST(BraceEarthquake, EnSpectrumBranches) {
  // Ground C (S 1.25, TB 0.15, TC 0.6), q 2: r = 1.25.
  EXPECT_NEAR(zf_brace_area::en_spectrum("C", 0.1, 2), 1.25 * (1 + 0.1 / 0.15 * 0.25), 1e-9);
  EXPECT_NEAR(zf_brace_area::en_spectrum("C", 0.5, 2), 1.5625, 1e-9);
  EXPECT_NEAR(zf_brace_area::en_spectrum("C", 1.0, 2), 1.11530, 1e-4);  // 1.5625 x 0.6^0.66
  EXPECT_NEAR(zf_brace_area::en_spectrum("C", 4.0, 2), 0.33505, 1e-4);  // 1.5625 x 0.2^0.66 x 0.75^1.66
}

TEST(BraceEarthquake, IbBaseShearCarriesTheWeight) {
  double fa, fv;
  zf_brace_area::ib_site_coefficients("D", 0.6, 0.25, fa, fv);
  EXPECT_EQ(fa, 1.2);
  EXPECT_EQ(fv, 1.8);
  quake_result r;
  // SDS = 0.66 x 1.2 x 0.6 = 0.4752, SD1 = 0.66 x 1.8 x 0.25 = 0.297; importance 1.25, R 6, T 0.5:
  // Cs = max(0.0261, min(0.12375, 0.099)) = 0.099; W = 100 + 0.2 x 10.
  ASSERT_TRUE(zf_brace_area::ib_forces("IBC D 2 6 0.6 0.25 0", 0.5, 100, 10, {storey_wall(0)}, 0, 0, r));
  EXPECT_NEAR(r.weight, 102, 1e-9);
  EXPECT_NEAR(r.base_shear, 0.099 * 102, 1e-9);
  EXPECT_NEAR(r.force, r.base_shear, 1e-9);
  // A long period: the lower bound 0.044 SDS I holds.
  ASSERT_TRUE(zf_brace_area::ib_forces("IBC D 2 6 0.6 0.25 0", 50, 100, 10, {storey_wall(0)}, 0, 0, r));
  EXPECT_NEAR(r.base_shear, 0.044 * 0.4752 * 1.25 * 102, 1e-9);
}

TEST(BraceEarthquake, NoWallToShareTheForceIsRefused) {
  quake_result r;
  for (auto* method : {&zf_brace_area::as_forces, &zf_brace_area::en_forces, &zf_brace_area::nz_forces})
    EXPECT_FALSE(method("AS C 1 6 0.12 0 0", 0.5, 100, 0, 0, {}, 0, 0, r));
  EXPECT_FALSE(zf_brace_area::ib_forces("IBC D 2 6 0.6 0.25 0", 0.5, 100, 0, {}, 0, 0, r));
}

TEST(BraceEarthquake, ResultsAppendToTheSevenSettingFields) {
  std::string record = "AS C 1 6 0.12 0.12 0";
  zf_brace_area::write_result(record, {0.1304, 100, 5, 4.25});
  EXPECT_EQ(get_record_field(record, 6), "0");
  EXPECT_EQ(get_record_field(record, 7), "0.130");
  EXPECT_EQ(get_record_field(record, 8), "100.000");
  EXPECT_EQ(get_record_field(record, 9), "5.000");
  EXPECT_EQ(get_record_field(record, 10), "4.250");
}

TEST(BraceSpans, MergeTouchingSpansAtOneLevelOnly) {
  brace_span_list list;
  zf_brace_area::merge_span(list, {0, 5000, 2400});
  zf_brace_area::merge_span(list, {5000, 9000, 2400});  // end to end
  zf_brace_area::merge_span(list, {2000, 3000, 2700});  // another level
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].a, 0);
  EXPECT_EQ(list[0].b, 9000);
  zf_brace_area::merge_span(list, {9001, 9500, 2400});  // a gap
  EXPECT_EQ(list.size(), 3u);
}

TEST(BraceSpans, DirectionAtFortyFiveDegreesIsX) {
  const sds_point o = {0, 0, 0}, d45 = {1000, 1000, 0};
  const sds_point d46 = {1000 * std::cos(46 * M_PI / 180), 1000 * std::sin(46 * M_PI / 180), 0};
  EXPECT_TRUE(zf_brace_area::runs_in_x(o, d45));
  EXPECT_FALSE(zf_brace_area::runs_in_x(o, d46));
}

TEST(BraceSpans, WallAreaRunsToTheHighestTopAbove) {
  // One storey 2400 high over 10 m: base at mid-height, 10 x 1.2 m.
  brace_span_list tops = {{0, 10000, 2400}}, bases = {{0, 10000, 1200}};
  zf_brace_area::split_spans(tops, bases);
  zf_brace_area::prune_base_spans(bases);
  EXPECT_NEAR(zf_brace_area::wall_area(bases, tops), 12, 1e-9);
  // A second storey over the first 6 m reaches 5100: the base is split where that top ends.
  tops = {{0, 10000, 2400}, {0, 6000, 5100}};
  bases = {{0, 10000, 1200}};
  zf_brace_area::split_spans(tops, bases);
  zf_brace_area::prune_base_spans(bases);
  EXPECT_NEAR(zf_brace_area::wall_area(bases, tops), 6 * 3.9 + 4 * 1.2, 1e-9);
}

TEST(BraceSpans, PruneKeepsTheLowerOfOverlappingBases) {
  brace_span_list bases = {{0, 4000, 1200}, {1000, 3000, 900}};
  zf_brace_area::prune_base_spans(bases);
  ASSERT_EQ(bases.size(), 1u);
  EXPECT_EQ(bases[0].level, 900);
}

TEST(BraceSpans, RoofElevationIsTheRectangleLessTheHipEnds) {
  // 10 m at rise 500, pitch 20: 5 m2 less 0.25 / tan 20 = 0.6869 m2.
  EXPECT_NEAR(zf_brace_area::roof_elevation_area({{0, 10000, 2400}}, 500, 20), 5 - 0.25 / 0.36397, 1e-4);
  EXPECT_EQ(zf_brace_area::roof_elevation_area({}, 500, 20), 0);
}

// The 10 x 7 m gable house at 25 degrees, rise 3500 x tan 25 = 1632: its long face sees the whole
// 10 x 1.632 = 16.32 m2 of roof, its gable end the triangle 7 x 1.632 / 2 = 5.712 m2 (the rectangle
// less the triangles, 11.424 - 1.632^2 / tan 25). Hipped, the long face is 16.32 - 5.712 = 10.608;
// with one hip end and one gable, 16.32 - 5.712 / 2 = 13.464.
TEST(BraceSpans, TheRoofsSidesAreWhereTheTrussesLayItsEnds) {
  using t = zf_brace_area::roof_truss;
  const struct {
    const char* roof;
    std::vector<t> trusses;
    double long_face, end_face;  // walls in X (10 m), in Y (7 m)
  } cases[] = {
      {"gable", {{"GABLE", 0, 7000}, {"STD", 0, 7000}, {"STD", 0, -7000}, {"GABLE", 0, 7000}}, 16.32, 5.712},
      {"gable, ceiling joists across", {{"STD", 0, 7000}, {"CEILING", 3000, 0}, {"CEILING", 3000, 0}}, 16.32, 5.712},
      {"hip",
       {{"STD", 0, 7000},
        {"TRUNC", 0, 7000},
        {"JACK-LH", 1000, 0},
        {"JACK-RH", 1000, 0},
        {"HIP-LH", 2000, 2000},
        {"HIP-RH", 2000, 2000},
        {"HIP-LH", -2000, 2000},
        {"HIP-RH", -2000, 2000}},
       10.608,
       5.712},
      {"one hip end",
       {{"STD", 0, 7000}, {"TRUNC", 0, 7000}, {"HIP-LH", 2000, 2000}, {"HIP-RH", -2000, 2000}},
       13.464,
       5.712},
      {"hip ends told by no hip rafter", {{"STD", 0, 7000}, {"TRUNC", 0, 7000}}, 10.608, 5.712},
      {"no trusses", {}, 10.608, 5.712},
  };
  for (const auto& c : cases) {
    int ends_x = 0, ends_y = 0;
    zf_brace_area::hipped_ends(c.trusses, ends_x, ends_y);
    const double tan25 = std::tan(25 * M_PI / 180), rise = 3500 * tan25;
    EXPECT_NEAR(zf_brace_area::roof_elevation_area({{0, 10000, 2400}}, rise, 25, ends_x), c.long_face, 2e-3) << c.roof;
    EXPECT_NEAR(zf_brace_area::roof_elevation_area({{0, 7000, 2400}}, rise, 25, ends_y), c.end_face, 2e-3) << c.roof;
  }
}

// The earthquake settings and the walls' load groups are read whole: a period "0,35", a ground
// acceleration "0.l2", a dead load "2x" or a load group cut before the field the weight takes is
// refused naming the record and the field, where its leading digits (or 0) made the force.
TEST(BraceEarthquake, ANumberOfTheSettingsOrALoadGroupThatIsNoNumberIsRefused) {
  struct Case {
    const char* record;
    const char* group;
    const char* said;  // empty: the worked 5 kN
  } cases[] = {
      {"AS1170 C 1 6 0.12 0 0.1304", "0 0 20 2 0 0 0 0 0.5 0 0", ""},
      {"AS1170 C 1 6 0.12 0 0,35", "0 0 20 2 0 0 0 0 0.5 0 0",
       "the earthquake settings record \"AS1170 C 1 6 0.12 0 0,35\": fundamental period \"0,35\" is no number"},
      {"AS1170 C 1 6 0.l2 0 0.1304", "0 0 20 2 0 0 0 0 0.5 0 0",
       "the bracing's record \"AS1170 C 1 6 0.l2 0 0.1304\": field 4 \"0.l2\" is no number"},
      {"AS1170 C 1 6 0.12 0 0.1304", "0 0 20 2x 0 0 0 0 0.5 0 0",
       "the bracing's record \"0 0 20 2x 0 0 0 0 0.5 0 0\": field 3 \"2x\" is no number"},
      {"AS1170 C 1 6 0.12 0 0.1304", "0 0 20 2 0 0 0 0 0.5",
       "the bracing: the record \"0 0 20 2 0 0 0 0 0.5\" is cut short: its field 10 (field 10) is missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record + std::string(" | ") + c.group);
    quake_wall wall = storey_wall(0);
    wall.load_group = c.group;
    quake_result r;
    std::string said;
    try {
      const double t = zf_brace_area::period(c.record, 6);
      ASSERT_TRUE(zf_brace_area::as_forces(c.record, t, 100, 0, 0, {wall}, 0, 0, r));
    } catch (const record_error& e) {
      said = e.what();
    }
    EXPECT_EQ(said, c.said);
    if (!*c.said) {
      EXPECT_NEAR(r.force, 5.0, 1e-9);
    }
  }
}
