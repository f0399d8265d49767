// The wall load group rebuild from entered spans and the first opening load records, against
// numbers worked by hand (the arithmetic is written beside each case; 1 / cos 22.5° = 1.0823922,
// tan 22.5° = 0.4142136).
#include <gtest/gtest.h>

#include <fstream>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/record_error.h"
#include "common/registry_key.h"
#include "common/tests/CommonTestSupport.h"
#include "common/tests/output_records.h"
#include "framing/regeneration/opening_load_records.h"
#include "framing/regeneration/tests/wall_strip.h"
#include "framing/regeneration/wall_load_group_rebuild.h"
#include "framing/settings/tests/SettingsTestSupport.h"

// Numbers are written by the host's formatter. The truss system the loading sets come from is the
// test's own, in a library folder of its own: the one shipped beside the programs is shared with
// every other test of the build, which may be writing it while this one reads.
class WallLoadGroups : public LibrarySession {
 protected:
  void SetUp() override {
    LibrarySession::SetUp();
    // The TILE line of the shipped truss system, as it stands there.
    std::ofstream(library_ + "Generic.da6", std::ios::binary)
        << "AVAILABLE_LOAD TILE \"AS/NZS 4600:2005-N\" TILE 0.25 0 0.9 0 0.14 600 0 0 0 0 0.0 0 1 0 0 1.0 1.0 0.3 "
           "1.0\r\n";
  }
};

namespace {

// A "panel load" record: loading set name, kind, wind class, snow, group, external and internal mass.
// The roof type SLATE is one no truss system lists: without a loading set of the job's own it takes
// the built-in default set (roof 0.7 kPa, ceiling 0.1, live 0.5).
std::string roof_panel_load(const std::string& kind, const std::string& group, const std::string& wind = "W35",
                            const std::string& snow = "0", const std::string& external = "0.3",
                            const std::string& internal = "0.22", const std::string& roof = "SLATE") {
  return roof + " " + kind + " " + wind + " " + snow + " \"" + group + "\" 0 600 0 900 1200 1 " + external + " " +
         internal + " 0 EOL";
}

// The rebuilt group of one external wall 2400 high.
std::string rebuilt(const std::string& load, std::string& set) {
  std::vector<std::string> loads{load};
  rebuild_wall_load_groups(loads, {panel_code("E")}, {{0, 2400}}, set);
  EXPECT_EQ(get_record_field(loads[0], 14), "EOL");
  return get_record_field(loads[0], 4);
}

std::string rebuilt(const std::string& load) {
  std::string set = "kept";
  return rebuilt(load, set);
}

}  // namespace

TEST_F(WallLoadGroups, WallMassFromTheHeightAndTheMassOfItsLocation) {
  const struct {
    const char* location;
    double base, top;
    const char* mass;
  } cases[] = {
      {"E", 0, 2400, "0.816000"},     // (0.3 + 0.04) * 2.4
      {"I", 0, 2400, "0.624000"},     // (0.22 + 0.04) * 2.4
      {"", 0, 2400, "0.624000"},      // no location: internal
      {"E", 2700, 5100, "0.816000"},  // the height, not the top
  };
  for (const auto& c : cases)
    EXPECT_EQ(wall_mass(roof_panel_load("L", "0"), panel_code(c.location), c.base, c.top), c.mass) << c.location;
}

TEST_F(WallLoadGroups, TrussSpanLoadsFromTheBuiltInLoadingSetAndASecondRunGivesTheSame) {
  // Half span a = 3 m. Dead 0.7 * 1.0823922 + 0.1 + 0.0 + 0.06 = 0.9176746, * 3 = 2.7530237;
  // live (0.5 + 0.0) * 3 = 1.5; rise 3000 * 0.4142136 = 1242.6 -> 1243.
  // W35: q = 0.0006 * 35^2 = 0.735; up (0.9 * 1.0823922 + 0.2) * 0.735 * 3 = 1.1741530 * 2.205
  // = 2.5890073; down (0.4 * 1.0823922 + 0.3) * 2.205 = 0.7329569 * 2.205 = 1.6161699. Snow 0.
  const std::string first = "6000 1243 22.5 2.753024 1.500000 2.589007 1.616170 0.000000 0.816000 0 0 0 0 0 9 ";
  std::string set;
  std::vector<std::string> loads{roof_panel_load("L", "6000 0 22.5 9 9 9 9 9 9 0 9 9 9 9 9")};
  rebuild_wall_load_groups(loads, {panel_code("E")}, {{0, 2400}}, set);
  EXPECT_EQ(get_record_field(loads[0], 4), first);
  EXPECT_EQ(get_record_field(set, 0), "AS/NZS 4600:1996");  // the loading set the later steps use
  rebuild_wall_load_groups(loads, {panel_code("E")}, {{0, 2400}}, set);
  EXPECT_EQ(get_record_field(loads[0], 4), first);
}

// The trusses overhang the wall by a 600 eave: the roof, the trusses, the live load, the wind and
// the snow over 3 + 0.6 m, the ceiling (0.1) over the half span alone. Dead (0.7 x 1.0823922 +
// 0.06) x 3.6 + 0.1 x 3 = 3.2436283; live 0.5 x 3.6 = 1.8; up 1.1741530 x 0.735 x 3.6 = 3.1068089;
// down 0.7329569 x 0.735 x 3.6 = 1.9394040.
TEST_F(WallLoadGroups, ATypedTrussSpanCarriesTheEave) {
  std::string set;
  std::vector<std::string> loads{roof_panel_load("L", "6000 0 22.5 9 9 9 9 9 9 0 9 9 9 9 9")};
  rebuild_wall_load_groups(loads, {panel_code("E")}, {{0, 2400}}, set, 600);
  EXPECT_EQ(get_record_field(loads[0], 4),
            "6000 1243 22.5 3.243628 1.800000 3.106809 1.939404 0.000000 0.816000 0 0 0 0 0 9 ");
}

// A tile roof without a loading set of the job's own takes the truss system's TILE line, the one
// the suite ships: roof 0.9 kPa, ceiling 0.14, live 0.25, AS/NZS 4600:2005-N. Dead (0.9 x
// 1.0823922 + 0.06) x 3.6 + 0.14 x 3 = 4.1429507; live 0.25 x 3.6 = 0.9; the wind as above.
TEST_F(WallLoadGroups, ATileRoofTakesTheTrussSystemsTileLoadingSet) {
  std::string set;
  std::vector<std::string> loads{
      roof_panel_load("L", "6000 0 22.5 9 9 9 9 9 9 0 9 9 9 9 9", "W35", "0", "0.3", "0.22", "Tile")};
  rebuild_wall_load_groups(loads, {panel_code("E")}, {{0, 2400}}, set, 600);
  EXPECT_EQ(get_record_field(loads[0], 4),
            "6000 1243 22.5 4.142951 0.900000 3.106809 1.939404 0.000000 0.816000 0 0 0 0 0 9 ");
  EXPECT_EQ(get_record_field(set, 0), "AS/NZS 4600:2005-N");
  EXPECT_NE(h().transcript.text().find("\nLoading Set TILE from the Truss System "), std::string::npos);
}

TEST_F(WallLoadGroups, SpansApplyOnlyToWallsThatCarryThem) {
  const struct {
    const char* kind;
    const char* group;
    const char* rebuilt;
  } cases[] = {
      // Old loads go back to 0, rise and pitch stay; mass (0.3 + 0.04) * 2.4.
      {"L", "0 900 20 5 5 5 5 5 5 0 5 5 5 5 5", "0 900 20 0 0 0 0 0 0.816000 0 0 0 0 0 9"},
      // A non-load-bearing wall carries no truss span.
      {"N", "6000 0 22.5", "6000 0 22.5 0 0 0 0 0 0.816000 0 0 0 0 0 9"},
      // "0.0" is no span.
      {"L", "0.0 0 22.5", "0.0 0 22.5 0 0 0 0 0 0.816000 0 0 0 0 0 9"},
      // Joist span 4000, half 2 m, built-in floor settings: dead (0.2 + 0.11) * 2 = 0.62,
      // live 1.5 * 2 = 3.0, snow 0 * 2.
      {"S", "0 0 0 0 0 0 0 0 0 4000", "0 0 0 0.620000 0 0 0 0.000000 0.816000 4000 3.000000 0 0 0 9 "},
      {"N", "0 0 0 0 0 0 0 0 0 4000", "0 0 0 0 0 0 0 0 0.816000 4000 0 0 0 0 9"},
      // Pitch 0: cos 1, rise 0; dead (0.7 + 0.1 + 0.06) * 2 = 1.72, live 0.5 * 2 = 1.0, W35 up
      // 1.1 * 0.735 * 2 = 1.617, down 0.7 * 0.735 * 2 = 1.029.
      {"L", "4000 0 0", "4000 0 0 1.720000 1.000000 1.617000 1.029000 0.000000 0.816000 0 0 0 0 0 9 "},
  };
  for (const auto& c : cases) EXPECT_EQ(rebuilt(roof_panel_load(c.kind, c.group)), c.rebuilt) << c.kind << c.group;
}

TEST_F(WallLoadGroups, MissingOldValuesAreWrittenAsZeroSoLaterValuesKeepTheirPlaces) {
  // A new panel's group "0 0 23" has no G9: written as 0, the literal zeros stay G10 to G13 and
  // 9 stays G14. Mass (0.11 + 0.04) * 2.4 = 0.36.
  const std::string group = rebuilt(roof_panel_load("L", "0 0 23", "W35", "0", "0.11"));
  EXPECT_EQ(group, "0 0 23 0 0 0 0 0 0.360000 0 0 0 0 0 9");
  EXPECT_EQ(get_record_field(group, 14), "9");
  // An empty group: every kept value is 0.
  EXPECT_EQ(rebuilt(roof_panel_load("L", "")), "0 0 0 0 0 0 0 0 0.816000 0 0 0 0 0 9");
}

TEST_F(WallLoadGroups, RoofWindPressures) {
  const struct {
    const char* wind;
    const char* code;
    const char* switch15;
    double up, down;
  } cases[] = {
      // W35: q 0.735; up (0.9741530 + 0.2) * q, down (0.4329569 + 0.3) * q.
      {"W35", "AS/NZS 4600:1996", "0.9", 0.8630025, 0.5387233},
      // BS code names by their first two letters: q = 0.000613 * 1225 = 0.750925.
      {"W35", "BS5950-5:1998-D", "0.9", 0.8817008, 0.5503956},
      // C2, 61 m/s: q = 0.0006 * 3721 = 2.2326; cyclonic up (0.9741530 + 0.7) * q, down
      // (0.4329569 + 0.65) * q.
      {"C2", "AS/NZS 4600:1996", "0.9", 3.7377139, 2.4178095},
      // Field 15 "1" turns the cyclonic factors off: 0.2 and 0.3.
      {"C2", "AS/NZS 4600:1996", "1", 2.6214139, 1.6363995},
  };
  for (const auto& c : cases) {
    std::string set = "\"" + std::string(c.code) + "\"";
    for (int n = 1; n < 15; ++n) set += " X";
    set += " " + std::string(c.switch15) + " EOL";
    double up = 0, down = 0;
    roof_wind_pressures(roof_panel_load("L", "0", c.wind), set, 22.5, up, down);
    EXPECT_NEAR(up, c.up, 1e-6) << c.wind << " " << c.code << " " << c.switch15;
    EXPECT_NEAR(down, c.down, 1e-6) << c.wind << " " << c.code << " " << c.switch15;
  }
}

TEST_F(WallLoadGroups, OpeningRecordsTakeTheSpanLoadsOfTheirWall) {
  const struct {
    const char* kind;
    const char* group;
    const char* record;
  } cases[] = {
      {"L", "6000 1243 22.5 2.753024 1.500000 2.589007 1.616170 0.000000 0.816000 0 0 0 0 0 9",
       "2.753024 1.500000 2.589007 1.616170 0.000000 0  L"},
      {"L", "0 0 0 2.0 0.5 0 0 0 0.816000 0 0", "0 0 0 0 0 0 L"},  // loads from trusses come later
      {"N", "6000 1243 22.5 2.753024 1.500000 2.589007", "0 0 0 0 0 0 N"},
      {"L", "0.0 0 0 2.0 0.5 0 0 0 0.816000 0 0", "0 0 0 0 0 0 L"},  // "0.0" is no span
      {"S", "6000 1243 22.5 2.0", "2.0 0 0 0 0 0  S"},               // missing loads are 0
  };
  for (const auto& c : cases)
    EXPECT_EQ(opening_loads_from_wall(roof_panel_load(c.kind, c.group)), c.record) << c.kind << " " << c.group;
}

TEST_F(WallLoadGroups, EachOpeningTakesTheFirstWallHoldingItsCentre) {
  // Wall A 0..5000 (load bearing, truss span), wall B 4000..9000 (non-load-bearing), overlapping
  // from 4000 to 5000.
  const std::vector<std::string> walls{add_strip(0, 5000, 0, 90), add_strip(4000, 9000, 0, 90)};
  const std::vector<std::pair<double, double>> levels{{0, 2400}, {2700, 5100}};
  const std::vector<std::string> loads{
      roof_panel_load("L", "6000 1243 22.5 2.753024 1.500000 2.589007 1.616170 0.000000 0.816000 0 0 0 0 0 9"),
      roof_panel_load("N", "0 0 0 0 0 0 0 0 0.816000 0 0 0 0 0 9")};
  const std::vector<std::string> openings{
      add_strip(1000, 2000, 10, 80),    // centre (1500, 45): A
      add_strip(4200, 4800, 10, 80),    // centre in both: the first, A
      add_strip(6000, 7000, 10, 80),    // B
      add_strip(1000, 2000, 500, 600),  // in no wall
      "FFFFFF",                         // finds nothing
  };
  std::vector<std::string> records;
  std::vector<std::pair<double, double>> opening_levels;
  build_opening_load_records(openings, walls, levels, loads, records, opening_levels);
  const std::string a = "2.753024 1.500000 2.589007 1.616170 0.000000 0  L";
  EXPECT_EQ(records, (std::vector<std::string>{a, a, "0 0 0 0 0 0 N", "0 0 0 0 0 0 N", "0 0 0 0 0 0 N"}));
  EXPECT_EQ(opening_levels,
            (std::vector<std::pair<double, double>>{{0, 2400}, {0, 2400}, {2700, 5100}, {0, 0}, {0, 0}}));
}

// The eave every wall's roof is widened by is read whole from the roof settings: one that is no
// number is refused naming the setting, never read as its leading digits; none kept is 600.
TEST_F(WallLoadGroups, TheEaveWidthSettingIsANumberOrRefusedNamingIt) {
  EXPECT_EQ(job_eave_width(), 600);
  const struct {
    const char* stored;
    double width;  // -1: refused
  } cases[] = {{"450", 450}, {"0", 0}, {"6OO", -1}, {"6,5", -1}, {"nan", -1}, {"-300", -1}};
  for (const auto& c : cases) {
    write_setting("Zeltroof", "zr_eave_width", c.stored);
    if (c.width >= 0) {
      EXPECT_EQ(job_eave_width(), c.width) << c.stored;
      continue;
    }
    try {
      job_eave_width();
      ADD_FAILURE() << c.stored << " was read";
    } catch (const record_error& e) {
      EXPECT_EQ(std::string(e.what()).find("the roof settings (registry value \"zr_eave_width\"): the eave width \"" +
                                           std::string(c.stored) + "\""),
                0u)
          << e.what();
    }
  }
}
