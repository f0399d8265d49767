// Wall and opening load combinations and the wall's horizontal wind pressure, against numbers
// worked by hand (the arithmetic is written out beside each case).
#include <gtest/gtest.h>

#include "common/data_records.h"
#include "common/tests/CommonTestSupport.h"
#include "common/tests/output_records.h"
#include "framing/regeneration/load_combinations.h"
#include "framing/regeneration/tests/wall_strip.h"

using LoadCombinations = HostSession;  // numbers are written by the host's formatter

namespace {

// A loading set record: field 0 the code name, field 15 the cyclonic switch.
std::string loading_set(const std::string& code, const std::string& switch15 = "0") {
  std::string r = "\"" + code + "\"";
  for (int n = 1; n < 15; ++n) r += " X";
  return r + " " + switch15 + " EOL";
}

// A "panel load" record with the wind class and the load group (field 4).
std::string sheet_panel_load(const std::string& wind, const std::string& group) {
  return "Sheet L " + wind + " 0 \"" + group + "\" 0 600 0 900 1200 1 0.11 0.22 0 EOL";
}

// G0..G10 with G = 2.0, Q = 0.5, Wu = 3.0, Wd = 1.0, S = 0, M = 0.8, Qf = 0; old G11..G14 after.
const std::string kCombinedGroup = "0 0 0 2.0 0.5 3.0 1.0 0 0.8 0 0 9 9 9 9 ";

std::string wall_group(const std::string& wind, const std::string& group, const std::string& location,
                       const std::string& set) {
  std::vector<std::string> loads{sheet_panel_load(wind, group)};
  combine_wall_loads(loads, {panel_code(location)}, set);
  EXPECT_EQ(get_record_field(loads[0], 14), "EOL");
  return get_record_field(loads[0], 4);
}

struct combination_case {
  const char* code;
  const char* record;  // G Q Wu Wd S Qf (opening positions)
  double up, down;
};

}  // namespace

TEST_F(LoadCombinations, WallGroupWithoutAndWithWallMass) {
  // General, G 2.0: down = max(2.4 + 0.75, 2.4 + 0.2, 2.4 + 0.75, 2.4 + 0.2 + 1.0) = 3.6,
  // up = 3.0 - 1.8 = 1.2; with M 0.8 G is 2.8: down = 3.36 + 0.2 + 1.0 = 4.56, up = 3.0 - 2.52 = 0.48.
  // W35 external, not BS: 0.0006 * 35^2 = 0.735.
  EXPECT_EQ(wall_group("W35", kCombinedGroup, "E", loading_set("AS/NZS 4600:1996")),
            "0 0 0 2.0 0.5 3.0 1.0 0 0.8 0 0 0.735000 3.600000 1.200000 4.560000 0.480000 ");
  // BS: down = max(2.8 + 0.8, 2.8 + 0.4, 2.8 + 0.8, 2.8 + 0.4 + 1.0) = 4.2, up = 3.0 - 2.0 = 1.0;
  // with mass G 2.8: 3.92 + 0.4 + 1.0 = 5.32, up 3.0 - 2.8 = 0.2. q = 0.000613 * 1225 = 0.750925.
  EXPECT_EQ(wall_group("W35", kCombinedGroup, "E", loading_set("BS5950-5:1998-D")),
            "0 0 0 2.0 0.5 3.0 1.0 0 0.8 0 0 0.750925 4.200000 1.000000 5.320000 0.200000 ");
}

TEST_F(LoadCombinations, MissingGroupValuesAreWrittenAsZeroSoTheResultsKeepTheirPlaces) {
  // Only G0..G3 given: G4..G10 read and are written as 0, so the wind pressure stays G11.
  // down = 1.2 * 2.0 = 2.4 in every combination, up = max(0 - 1.8, 0) = 0.
  EXPECT_EQ(wall_group("W35", "0 0 0 2.0 ", "E", loading_set("AS/NZS 4600:1996")),
            "0 0 0 2.0 0 0 0 0 0 0 0 0.735000 2.400000 0.000000 2.400000 0.000000 ");
}

TEST_F(LoadCombinations, HorizontalWindPressure) {
  const struct {
    const char* wind;
    const char* location;
    const char* code;
    const char* switch15;
    double kpa;
  } cases[] = {
      {"W35", "E", "AS/NZS 4600:1996", "0", 0.735},     // 0.0006 * 1225
      {"W35", "I", "AS/NZS 4600:1996", "0", 0.2205},    // 0.3 * 0.735
      {"W35", "E", "BS5950-5:1998-D", "0", 0.750925},   // 0.000613 * 1225
      {"W35", "E", "XBS", "0", 0.735},                  // only the first two characters choose BS
      {"C2", "E", "AS/NZS 4600:1996", "0.9", 3.01401},  // 61 m/s: 0.0006 * 3721 = 2.2326, * 1.35
      {"C2", "I", "AS/NZS 4600:1996", "0.9", 1.56282},  // 2.2326 * 0.7
      {"C2", "E", "AS/NZS 4600:1996", "1", 2.2326},     // cyclonic factors off: * 1.0
      {"C2", "I", "AS/NZS 4600:1996", "1", 0.66978},    // * 0.3
      {"C2", "I", "", "", 1.56282},                     // empty loading set: cyclonic factors on
  };
  for (const auto& c : cases) {
    const std::string set = *c.code ? loading_set(c.code, c.switch15) : std::string();
    EXPECT_NEAR(horizontal_wind_pressure(sheet_panel_load(c.wind, kCombinedGroup), panel_code(c.location), set), c.kpa,
                1e-9)
        << c.wind << " " << c.location << " " << c.code << " " << c.switch15;
  }
}

TEST_F(LoadCombinations, RuleSetsChosenByTheFirstTwoCharactersOfTheCode) {
  const combination_case cases[] = {
      // Snow and floor live load: general, G 2, Q 0.5, S 1, Qf 2: max(2.4 + 1.5 * 2 = 5.4,
      // 2.4 + 1.5 + 0.2 = 4.1, 2.4 + 0.75 + 1.5 = 4.65, 2.4 + 0.4 * 2 = 3.2) = 5.4; up 0 (Wu 0).
      {"AS/NZS 4600:1996", "2 0.5 0 0 1 2", 0, 5.4},
      // EU, G 2, Q 0.5, Wu 3, Wd 1: max(2.7 + 0.75, 2.7 + 0.4, 2.7 + 0.75, 2.7 + 0.4 + 1) = 4.1;
      // up 3 - 1.6 = 1.4.
      {"EUROCODE 3", "2 0.5 3 1 0 0", 1.4, 4.1},
      // SA adds Q and Qf and has no live load with wind: G 2, Q 0.5, Qf 0.4, Wu 3, Wd 2:
      // max(2.4 + 1.6 * 0.9 = 3.84, 2.4 + 0.2, 2.4 + 0.8, 2.4 + 1.3 * 2 = 5.0) = 5.0; up 3.9 - 1.8 = 2.1.
      {"SASFA", "2 0.5 3 2 0 0.4", 2.1, 5.0},
      // The same loads under the general set: max(3.15, 2.6, 3.15, 2.4 + 0.2 + 2 = 4.6); up 1.2.
      {"AS/NZS 4600:1996", "2 0.5 3 2 0 0.4", 1.2, 4.6},
      // Case as written: "bs" is not BS.
      {"bs5950", "2 0.5 3 1 0 0", 1.2, 3.6},
      // Wu smaller than 0.9G: up is 0, not 1.0 - 1.8.
      {"AS/NZS 4600:1996", "2 0 1 0 0 0", 0, 2.4},
  };
  const load_positions at{0, 1, 2, 3, 4, 5, 8};
  for (const auto& c : cases) {
    double up = -1, down = -1;
    evaluate_combination(c.code, c.record, at, 0, up, down);
    EXPECT_NEAR(up, c.up, 1e-9) << c.code << " " << c.record;
    EXPECT_NEAR(down, c.down, 1e-9) << c.code << " " << c.record;
  }
}

TEST_F(LoadCombinations, CodeSetsLeaveOtherCodesAlone) {
  double up = 7, down = 8;
  combine_loads_bs("AS/NZS 4600:1996", "2 0.5 3 1 0 0", {0, 1, 2, 3, 4, 5, 8}, 0, up, down);
  combine_loads_eu("BS5950", "2 0.5 3 1 0 0", {0, 1, 2, 3, 4, 5, 8}, 0, up, down);
  combine_loads_sa("", "2 0.5 3 1 0 0", {0, 1, 2, 3, 4, 5, 8}, 0, up, down);
  EXPECT_EQ(up, 7);
  EXPECT_EQ(down, 8);
}

TEST_F(LoadCombinations, OpeningRecordsGainUpThenDownAndLoseTheKind) {
  std::vector<std::string> records{"0 0 0 0 0 0 N", "2.0 0.5 3.0 1.0 0 0 E", "2.0 0 1.0 0 0 0 E"};
  std::vector<std::string> bs = records;
  combine_opening_loads(records, loading_set("AS/NZS 4600:1996"));
  // 2.0 0.5 3.0 1.0: up 3.0 - 1.8 = 1.2, down 2.4 + 0.2 + 1.0 = 3.6 (BS: 1.0 and 2.8 + 0.4 + 1.0).
  // 2.0 0 1.0 0: up max(1.0 - 1.8, 0) = 0, down 2.4.
  EXPECT_EQ(records,
            (std::vector<std::string>{"0 0 0 0 0 0 0.000000 0.000000 ", "2.0 0.5 3.0 1.0 0 0 1.200000 3.600000 ",
                                      "2.0 0 1.0 0 0 0 0.000000 2.400000 "}));
  combine_opening_loads(bs, loading_set("BS5950-5:1998-D"));
  EXPECT_EQ(bs[1], "2.0 0.5 3.0 1.0 0 0 1.000000 4.200000 ");
}

// A member's roof live load is AS/NZS 1170.1's for non-trafficable roofs at the plan area it
// carries: 0.12 + 1.8/A kPa, at least 0.25 and at least the set's. The tile set's 0.25 kPa over the
// 4.6 m of roof an 8 m span and a 600 eave put on a wall is a line load of 1.15 kN/m.
TEST_F(LoadCombinations, AMembersRoofLiveLoadIsTheClausesAtTheAreaItCarries) {
  const std::string tile = "\"AS/NZS 4600:2005-N\" TILE 0.25 0 0.9 0 0.14 600 0 0 0.9 0 0.0 0 1 0 0 1.0 1.0 0.3 1.0";
  const double line = 0.25 * 4.6;
  // A 1.24 m head: A = 1.24 x 4.6 = 5.704 m2, Q = 0.12 + 1.8 / 5.704 = 0.4356 kPa, 2.004 kN/m.
  EXPECT_NEAR(member_roof_live(tile, line, 1240), (0.12 + 1.8 / 5.704) * 4.6, 1e-9);
  // A stud at 300: A = 1.38 m2, Q = 1.424 kPa.
  EXPECT_NEAR(member_roof_live(tile, line, 300), (0.12 + 1.8 / 1.38) * 4.6, 1e-9);
  // From A = 1.8 / 0.13 = 13.85 m2 (3010 mm of wall) the set's 0.25 stands.
  EXPECT_EQ(member_roof_live(tile, line, 3100), line);
  EXPECT_EQ(member_roof_live(tile, line, 1e7), line);
  // Swept across the floor in 1 mm steps: the load falls steadily, never jumps, and meets the
  // set's at the floor.
  double last = member_roof_live(tile, line, 2900);
  for (double s = 2901; s <= 3100; s += 1) {
    const double q = member_roof_live(tile, line, s);
    EXPECT_LE(q, last) << s;
    EXPECT_LT(last - q, 2.5e-4) << s;  // 1800 / s^2 kN/m a millimetre
    last = q;
  }
  EXPECT_NEAR(member_roof_live(tile, line, 1800 / 0.13 / 4.6), line, 1e-12);
  // A set of 0.5 kPa (the built-in) is its own floor, reached at A = 1.8 / 0.38 = 4.74 m2; a
  // ceiling live load widens nothing: the width is the line load over both live loads.
  const std::string built_in =
      "\"AS/NZS 4600:1996\" TILE 0.50 0.00 0.70 0.00 0.10 2000 10 20 0.9 1.0 0.0 0.2 1.0 0.9 0.2 0.3 2.0 0.0 0.0";
  EXPECT_EQ(member_roof_live(built_in, 0.5 * 4.6, 1100), 0.5 * 4.6);
  EXPECT_NEAR(member_roof_live(built_in, 0.5 * 4.6, 900), (0.12 + 1.8 / 4.14) * 4.6, 1e-9);
  std::string ceiling = tile;
  set_record_field(ceiling, "0.1", 3);
  EXPECT_NEAR(member_roof_live(ceiling, 0.35 * 4.6, 1240), 0.35 * 4.6 + (0.12 + 1.8 / 5.704 - 0.25) * 4.6, 1e-9);
  // Not an AS/NZS set, no live load, no length: the wall's line load.
  std::string bs = tile;
  set_record_field(bs, "\"BS 5950\"", 0);
  EXPECT_EQ(member_roof_live(bs, line, 300), line);
  EXPECT_EQ(member_roof_live(tile, 0, 300), 0);
  std::string none = tile;
  set_record_field(none, "0", 2);
  EXPECT_EQ(member_roof_live(none, line, 300), line);
  EXPECT_EQ(member_roof_live(tile, line, 0), line);
}

// A 4.8 m garage door under eight trusses at 600, each bringing 0.5145 kN of the set's 0.25 kPa
// roof live load (2.058 m2 of roof each): the head carries 8 x 2.058 = 16.46 m2, past the 13.85 m2
// where the set's 0.25 kPa stands, so each truss stays 0.5145 kN (by its own area alone it would
// be 0.5145 + 2.058 x (0.12 + 1.8 / 2.058 - 0.25) = 2.047 kN). Two of them on a 1.2 m window with
// 1.15 kN/m along it: A = 2 x 2.058 + 1.2 x 4.6 = 9.636 m2, Q = 0.12 + 1.8 / 9.636 = 0.3068 kPa.
TEST_F(LoadCombinations, AHeadsRoofLiveLoadIsTheClausesAtAllTheRoofItCarries) {
  const std::string tile = "\"AS/NZS 4600:2005-N\" TILE 0.25 0 0.9 0 0.14 600 0 0 0.9 0 0.0 0 1 0 0 1.0 1.0 0.3 1.0";
  const head_roof_live_loads door = head_roof_live(tile, 0, 4800, std::vector<double>(8, 0.5145));
  EXPECT_EQ(door.line, 0);
  ASSERT_EQ(door.points.size(), 8u);
  for (const double q : door.points) EXPECT_NEAR(q, 0.5145, 1e-12);
  const head_roof_live_loads window = head_roof_live(tile, 1.15, 1200, {0.5145, 0.5145});
  const double q = 0.12 + 1.8 / 9.636;
  EXPECT_NEAR(window.line, q * 4.6, 1e-9);
  EXPECT_NEAR(window.points[0], q * 2.058, 1e-9);
  // Without trusses the head's own rule is the member's.
  EXPECT_NEAR(head_roof_live(tile, 1.15, 1240, {}).line, member_roof_live(tile, 1.15, 1240), 1e-12);
  std::string bs = tile;
  set_record_field(bs, "\"BS 5950\"", 0);
  EXPECT_EQ(head_roof_live(bs, 1.15, 1200, {0.5145}).points, (std::vector<double>{0.5145}));
}
