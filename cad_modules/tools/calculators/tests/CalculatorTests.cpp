// The calculators' numbers against values worked by hand (and the worked examples of the
// standards' capacity rules), the wind table against a fixture typed from the class tables.
#include <gtest/gtest.h>

#include <fstream>

#include "common/host_sysvars.h"
#include "common/record_error.h"
#include "common/tests/HelperTestSupport.h"
#include "tools/calculators/connection_capacity.h"
#include "tools/calculators/conversions.h"
#include "tools/calculators/dead_loads.h"
#include "tools/calculators/tools_settings.h"
#include "tools/calculators/wind_classification.h"

namespace {

using namespace conversions;
using namespace connection_capacity;

class Calculators : public HostSession {};

TEST_F(Calculators, TheWindTableHoldsEveryCombinationAsTheFixture) {
  const wind_classification::table t = wind_classification::build_table();
  std::ifstream in(MV_TEST_DATA_DIR "/wind_table.txt");
  std::vector<std::string> expected;
  for (std::string line; std::getline(in, line);) expected.push_back(line);
  ASSERT_EQ(expected.size(), 300u);
  ASSERT_EQ(t.keys.size(), 300u);
  ASSERT_EQ(t.records.size(), 300u);
  for (std::size_t i = 0; i < 300; ++i) EXPECT_EQ(t.keys[i] + "|" + t.records[i], expected[i]) << i;
}

// Each row rises from T1 to T5 (the four corrected cells included), and each class carries its
// own speeds.
TEST_F(Calculators, WindClassesRiseWithTheTopographyAndCarryTheirOwnSpeeds) {
  const wind_classification::table t = wind_classification::build_table();
  auto rank = [](const std::string& record) { return record[0] == 'N' ? record[1] - '0' : record[1] - '0' + 2; };
  for (std::size_t row = 0; row < 60; ++row)
    for (std::size_t to = 1; to < 5; ++to) {
      const std::string& before = t.records[row * 5 + to - 1];
      const std::string& now = t.records[row * 5 + to];
      if (now == "NA NA NA NA") continue;
      EXPECT_LE(rank(before), rank(now)) << t.keys[row * 5 + to];
    }
  EXPECT_EQ(wind_classification::class_record("N4"), "N4 61.2 50.0 39.5");
  EXPECT_EQ(wind_classification::class_record("C3"), "C3 73.5 60.0 47.3");
}

// Speeds with 2 decimals, pressures and masses with 3; DIMZIN 8 drops trailing zeros ("52.7").
TEST_F(Calculators, WindConversionsFollowTheChangedField) {
  set_sysvar_integer("dimzin", 8);
  const wind_fields start = wind_from_record(tools_settings::kWindConvert.fallback);
  EXPECT_EQ(start.standard, "AS1170.0 2002");
  EXPECT_EQ(start.vu + " " + start.vp + " " + start.vs + " " + start.cp, "50.2 41.0 32.4 0.9");

  wind_fields f = start;
  f.vp = "41";
  convert_wind(f, wind_input::vp);
  // Vu = 41 x 1.22474 = 50.214; Vs = 41 / 1.26491 = 32.413; qp = 0.0006 x 41^2 x 0.9 = 0.9077.
  EXPECT_EQ(f.vu + " " + f.vs + " " + f.qp + " " + f.qu + " " + f.qs, "50.21 32.41 0.908 1.361 0.567");
  EXPECT_EQ(f.mp + " " + f.mu + " " + f.ms, "92.559 138.736 57.798");

  f = start;
  f.qp = "1";
  convert_wind(f, wind_input::qp);
  // Vp = sqrt(1 / 0.00054) = 43.033; Vu from the rounded Vp: 43.03 x 1.22474 = 52.7008.
  EXPECT_EQ(f.vp + " " + f.vu + " " + f.vs + " " + f.qu + " " + f.qs + " " + f.mp,
            "43.03 52.7 34.02 1.5 0.625 101.937");
  EXPECT_EQ(f.qp, "1");

  f = start;
  f.vu = "50";
  convert_wind(f, wind_input::vu);
  EXPECT_EQ(f.vp + " " + f.vs, "40.82 32.27");  // 40.82 / 1.26491 = 32.271

  f = start;
  f.mp = "101.937";
  convert_wind(f, wind_input::mp);
  EXPECT_EQ(f.vp + " " + f.mp, "43.03 101.937");

  // No real speed: a coefficient of 0 or a negative pressure give 0; a blank Vp zeroes the rest.
  f = start;
  f.cp = "0";
  f.qp = "1";
  convert_wind(f, wind_input::qp);
  EXPECT_EQ(f.vp + " " + f.vu + " " + f.vs, "0 0 0");
  f = start;
  f.qp = "-1";
  convert_wind(f, wind_input::qp);
  EXPECT_EQ(f.vp, "0");
  f = start;
  f.vp = "";
  convert_wind(f, wind_input::vp);
  EXPECT_EQ(f.vu + " " + f.qu + " " + f.ms, "0 0 0");
}

// DIMZIN 0 keeps trailing zeros ("1000.0").
TEST_F(Calculators, AngleConversionsHoldTheRun) {
  set_sysvar_integer("dimzin", 0);
  angle_fields f = angle_from_record("");
  EXPECT_EQ(f.angle + " " + f.rise + " " + f.run + " " + f.length, "23.000 424.5 1000.0 1086.4");
  EXPECT_EQ(angle_from_record("30.000 60.000 577.4 1000.0 1154.7 y").angle, "23.000");

  const struct {
    angle_input input;
    const char* angle;
    const char* rise;
    const char* length;
    const char* shown;
  } cases[] = {
      // tan 30 = 0.57735, 1 / cos 30 = 1.15470
      {angle_input::angle, "30", "424.5", "1086.4", "30 577.4 1000 1154.7"},
      // atan 0.5 = 26.5651 degrees, sqrt(1000^2 + 500^2) = 1118.03
      {angle_input::rise, "23.000", "500", "1086.4", "26.565 500 1000 1118.0"},
      // acos(1000 / 1200) = 33.5573 degrees, sqrt(1200^2 - 1000^2) = 663.3
      {angle_input::length, "23.000", "424.5", "1200", "33.557 663.3 1000 1200"},
      // shorter than the run: the ratio is capped at 1
      {angle_input::length, "23.000", "424.5", "900", "0.000 0.0 1000 900"},
  };
  for (const auto& c : cases) {
    angle_fields g{c.angle, c.rise, "1000", c.length};
    convert_angle(g, c.input);
    EXPECT_EQ(g.angle + " " + g.rise + " " + g.run + " " + g.length, c.shown);
  }
  angle_fields g{"30", "0", "1000", "0"};
  convert_angle(g, angle_input::angle);
  EXPECT_EQ(angle_record(g), "30.000 60.000 577.4 1000.0 1154.7 x");

  // A run of 0 and an angle of 90 degrees have no finite results: they show 0.
  angle_fields h{"90", "0", "1000", "0"};
  convert_angle(h, angle_input::angle);
  EXPECT_EQ(h.rise + " " + h.length, "0.0 0.0");
  angle_fields k{"23", "500", "0", "0"};
  convert_angle(k, angle_input::run);
  EXPECT_EQ(k.angle + " " + k.rise + " " + k.length, "90.000 0.0 0.0");
}

// The joint's capacity is the least of the sheets' tear-out and bearing and the bolt's own shear
// (grade 4.6, fuf 400 MPa, threads in the shear plane: 0.8 x 0.62 x 400 x core area).
TEST_F(Calculators, BoltCapacityIsTheLeastOfTearOutBearingAndTheBolt) {
  const bolt_fields start = bolt_from_record(tools_settings::kLastBolt.fallback);
  EXPECT_EQ(start.code + "|" + start.d + " " + start.e + " " + start.t1 + " " + start.fy + " " + start.t2 + " " +
                start.fu + " " + start.capacity + " " + start.minimum_edge,
            "AS/NZS 4600:1996|12 35 1.2 520 1.2 500 12600 18");
  const struct {
    const char *d, *e, *t1, *t2, *fy, *fu, *capacity, *bolt, *t1_shown;
  } cases[] = {
      // 0.60 x 35 x 1.2 x 500 = 12600 < 0.6 x 3 x 500 x 12 x 1.2 = 12960 < M12 76.2 mm2: 15118
      {"12", "35", "1.2", "1.2", "520", "500", "12600", "15118", "1.2"},
      {"12", "35", "4", "1.2", "520", "500", "12600", "15118", "3.0"},   // t1 capped, t2 1.2 still the thinner
      {"12", "10", "1.2", "1.2", "300", "340", "2856", "15118", "1.2"},  // 340/300 = 1.13: 0.70 x 10 x 1.2 x 340
      {"12", "10", "1.2", "1.2", "550", "550", "3960", "15118", "1.2"},  // ratio 1.0: 0.60 x 10 x 1.2 x 550
      // bearing 0.6 x 3 x 500 x 10 x 1.2 = 10800, but the M10 (52.3 mm2) shears at 10376.32
      {"10", "40", "1.2", "1.2", "520", "500", "10376", "10376", "1.2"},
      // tear-out 0.70 x 30 x 1.5 x 500 = 15750, bearing 16200: the M12 governs
      {"12", "30", "1.5", "1.5", "300", "500", "15118", "15118", "1.5"},
      // M6 in 3 mm: bearing 0.6 x 3 x 450 x 6 x 3 = 14580, the bolt (17.9 mm2) 3551.36
      {"6", "20", "3", "3", "300", "450", "3551", "3551", "3"},
      {"", "35", "1.2", "1.2", "520", "500", "0", "", "1.2"},   // an empty diameter bears nothing
      {"11", "35", "1.2", "1.2", "520", "500", "", "", "1.2"},  // no M11: not worked out
  };
  for (const auto& c : cases) {
    bolt_fields f = start;
    f.d = c.d, f.e = c.e, f.t1 = c.t1, f.t2 = c.t2, f.fy = c.fy, f.fu = c.fu;
    bolt_capacity(f);
    EXPECT_EQ(f.capacity + "|" + f.bolt_shear, std::string(c.capacity) + "|" + c.bolt)
        << c.d << " " << c.e << " " << c.t1;
    EXPECT_EQ(f.t1, c.t1_shown);
    EXPECT_EQ(f.note.find("No metric coarse bolt of 11 mm") == 0, std::string(c.d) == "11") << f.note;
  }
  bolt_fields f = start;
  f.t1 = "3";
  f.d = "10";
  bolt_minimum_edge(f);
  bolt_capacity(f);
  EXPECT_EQ(f.t1 + " " + f.minimum_edge + " " + f.capacity, "3 15 10376");
  EXPECT_EQ(f.note, kBoltNote);
  f.code = "AS 4100";
  f.e = "10";
  f.d = "20";
  bolt_minimum_edge(f);
  bolt_capacity(f);
  EXPECT_EQ(f.minimum_edge + " " + f.capacity, "30 10376");  // another code: the edge follows, the capacity stays
}

// Capacities worked by hand from the clauses' formulas (AS/NZS 4600 with its factor 0.5 in shear
// and tension alike; BS 5950-5 without), the shear interpolated by t2/t1 between 1.0 and 2.5.
TEST_F(Calculators, ScrewCapacitiesUnderBothCodes) {
  screw_fields start = screw_from_record(tools_settings::kLastScrew.fallback);
  EXPECT_EQ(start.pull_out + "|" + start.pull_over + "|" + start.n, "1122|4455|1");
  // The start record is what its own inputs give.
  screw_fields again = start;
  ASSERT_TRUE(screw_capacity(again));
  EXPECT_EQ(screw_record(again), screw_record(start));
  const struct {
    const char *code, *d, *t1, *t2, *fu1, *fu2, *n, *shown;
  } cases[] = {
      // V1 = 4.2 sqrt(4.8) 550 = 5060.96 < 2.7 x 4.8 x 550 = 7128: 0.5 x 5060.96; pull-out
      // 0.5 x 0.85 x 1 x 4.8 x 550 = 1122; pull-over (dw 2.25 x 4.8) 0.5 x 1.5 x 1 x 10.8 x 550
      {kAsNzs4600, "4.8", "1.00", "1.00", "550", "550", "1", "7.20 14.40 2530 1122 4455"},
      {kAsNzs4600, "4.8", "1.00", "1.00", "550", "550", "3", "7.20 14.40 7591 3366 13365"},
      {kAsNzs4600, "4.8", "1.00", "1.00", "550", "550", "", "7.20 14.40 0 0 0"},
      // r 1.5: A 5071.40 (tilting of t2) and B 5832 (bearing of t2), a third of the way:
      // 0.5 (5071.40 + 760.60 / 3); pull-out 0.5 x 0.85 x 1.5 x 4.8 x 300 = 918
      {kAsNzs4600, "4.8", "1.00", "1.5", "550", "300", "1", "7.20 14.40 2662 918 4455"},
      // r 2.5: B = 7128
      {kAsNzs4600, "4.8", "1.00", "2.5", "550", "300", "1", "7.20 14.40 3564 1530 4455"},
      // r 1.2, two screws: A 7121.40, B 8167.5: 7121.40 + 0.2 / 1.5 x 1046.10 = 7260.88;
      // 0.85 x 1.2 x 5.5 x 550 = 3085.5; dw 12.375: 1.5 x 12.375 x 550 = 10209.4
      {kAsNzs4600, "5.5", "1.0", "1.2", "550", "550", "2", "8.25 16.50 7261 3086 10209"},
      // dw = 2.25 x 6 = 13.5, held at 12.5: 0.5 x 1.5 x 12.5 x 550 = 5156.25
      {kAsNzs4600, "6.0", "1.00", "1.00", "550", "550", "1", "9.00 18.00 2829 1403 5156"},
      // V1 = 3.2 sqrt(4.8) 550 = 3855.97 < 2.1 x 4.8 x 550 = 5544
      {kBs5950, "4.8", "1.00", "1.00", "550", "550", "1", "7.20 14.40 3856 1716 6534"},
      // 3.2 sqrt(6.4) 550 = 4452.49; 0.65 x 6.4 x 550 = 2288; 1.1 x 14.4 x 550 = 8712
      {kBs5950, "6.4", "1.00", "1.00", "550", "550", "1", "9.60 19.20 4452 2288 8712"},
      // A screw outside the clauses' 3.0 to 7.0 mm is no joint in either code
      {kBs5950, "8.0", "1.00", "1.00", "550", "550", "1", "invalid invalid invalid invalid invalid"},
      {kAsNzs4600, "2.5", "1.00", "1.00", "550", "550", "1", "invalid invalid invalid invalid invalid"},
      // r 1.2, two screws: 2 (4127.57 + 0.2 / 1.5 x 2224.93) = 8848.45; 2 x 0.65 x 1.2 x 5.5 x
      // 550 = 4719; 2 x 1.1 x 12.375 x 550 = 14973.75
      {kBs5950, "5.5", "1.0", "1.2", "550", "550", "2", "8.25 16.50 8848 4719 14974"},
      // A negative thickness is no joint
      {kBs5950, "5.5", "-1.0", "1.2", "550", "550", "2", "invalid invalid invalid invalid invalid"},
  };
  for (const auto& c : cases) {
    screw_fields f = start;
    f.code = c.code, f.d = c.d, f.t1 = c.t1, f.t2 = c.t2, f.fu1 = c.fu1, f.fu2 = c.fu2, f.n = c.n;
    ASSERT_TRUE(screw_capacity(f));
    EXPECT_EQ(f.minimum_edge + " " + f.spacing + " " + f.shear + " " + f.pull_out + " " + f.pull_over, c.shown)
        << c.code << " d " << c.d << " t2 " << c.t2 << " n " << c.n;
  }
  screw_fields other = start;
  other.code = "AISI";
  EXPECT_FALSE(screw_capacity(other));
  EXPECT_EQ(other.shear, "2530");
  EXPECT_EQ(screw_record(start), "\"AS/NZS 4600:1996\"  4.8 1.00 1.00 550 7.20 14.40 2530 550 1122 4455 1  ");
}

// A typed value is read whole: "4,8", "1.2mm", "55O" or "nan" is no number and every result worked
// from it shows "invalid", where its leading digits (4.8 -> 4, 550 -> 55) were worked out as a
// joint or a wind speed; the intact values still give their results.
TEST_F(Calculators, ATypedTextThatIsNoNumberGivesNoResult) {
  set_sysvar_integer("dimzin", 8);
  const screw_fields screw = screw_from_record(tools_settings::kLastScrew.fallback);
  const bolt_fields bolt = bolt_from_record(tools_settings::kLastBolt.fallback);
  for (const char* typed : {"4,8", "4.8mm", "nan", "4.8 5"}) {
    SCOPED_TRACE(typed);
    screw_fields f = screw;
    f.d = typed;
    ASSERT_TRUE(screw_capacity(f));
    EXPECT_EQ(f.minimum_edge + " " + f.spacing + " " + f.shear + " " + f.pull_out + " " + f.pull_over,
              "invalid invalid invalid invalid invalid");
  }
  screw_fields count = screw;
  count.n = "1O";
  ASSERT_TRUE(screw_capacity(count));
  EXPECT_EQ(count.shear + " " + count.pull_out, "invalid invalid");
  for (const char* typed : {"1,2", "1.2mm", "inf"}) {
    SCOPED_TRACE(typed);
    bolt_fields f = bolt;
    f.t1 = typed;
    bolt_capacity(f);
    EXPECT_EQ(f.capacity, "invalid");
  }
  bolt_fields intact = bolt;
  bolt_capacity(intact);
  EXPECT_EQ(intact.capacity, "12600");

  wind_fields w = wind_from_record(tools_settings::kWindConvert.fallback);
  w.vp = "41,5";
  convert_wind(w, wind_input::vp);
  EXPECT_EQ(w.vu + " " + w.vs + " " + w.qp + " " + w.mu, "invalid invalid invalid invalid");
  w = wind_from_record(tools_settings::kWindConvert.fallback);
  w.cp = "0.9x";
  convert_wind(w, wind_input::cp);
  EXPECT_EQ(w.vu + " " + w.qp + " " + w.qu, "50.21 invalid invalid");
  angle_fields a{"3O", "424.5", "1000", "1086.4"};
  convert_angle(a, angle_input::angle);
  EXPECT_EQ(a.rise + " " + a.length, "invalid invalid");
}

// A sheet under 0.9 mm of high-strength steel is rated at the code's 0.75 fu under AS/NZS 4600,
// whatever fu is typed, G450 keeping its 480. A record of before the yield stresses (or an empty
// one) takes each sheet's yield as its fu.
TEST_F(Calculators, ScrewsInThinHighStrengthSheet) {
  const screw_fields start = screw_from_record(tools_settings::kLastScrew.fallback);
  const struct {
    const char *code, *d, *t1, *t2, *fu1, *fu2, *fy1, *fy2, *n, *shown;
  } cases[] = {
      // 4 x 5.5 through 0.75 into 1.15 G550, r 1.533: the upper sheet bears at 412.5, 4 x 0.5 x 2.7
      // x 0.75 x 5.5 x 412.5 = 9188.4 (12251 at 550); the 1.15 sheet keeps 550: 4 x 0.5 x 0.85 x
      // 1.15 x 5.5 x 550 = 5913.9; 4 x 0.5 x 1.5 x 0.75 x 12.375 x 412.5 = 11485.5.
      {kAsNzs4600, "5.5", "0.75", "1.15", "550", "550", "550", "550", "4", "9188 5914 11486"},
      {kAsNzs4600, "5.5", "0.75", "1.15", "550", "550", "", "", "4", "9188 5914 11486"},
      // G450 0.75 at its 480: 0.5 x 4.2 sqrt(0.75^3 x 4.8) 480 = 1434.4, with its yield and without
      // it (taken as its fu, 480, below the 500 MPa the thin rule starts at).
      {kAsNzs4600, "4.8", "0.75", "0.75", "480", "480", "450", "450", "1", "1434 734 2916"},
      {kAsNzs4600, "4.8", "0.75", "0.75", "480", "480", "0", "450", "1", "1434 734 2916"},
      // Thin G550 typed without its yield is still held to 0.75 fu.
      {kAsNzs4600, "4.8", "0.75", "0.75", "550", "550", "", "", "1", "1233 631 2506"},
      // BS 5950 takes the sheets as typed: 3.2 sqrt(0.75^3 x 4.8) 550 = 2504.5 (under 2.1 x 0.75 x
      // 4.8 x 550 = 4158); 0.65 x 0.75 x 4.8 x 550 = 1287; 1.1 x 0.75 x 10.8 x 550 = 4900.5.
      {kBs5950, "4.8", "0.75", "0.75", "550", "550", "550", "550", "1", "2505 1287 4901"},
  };
  for (const auto& c : cases) {
    screw_fields f = start;
    f.code = c.code, f.d = c.d, f.t1 = c.t1, f.t2 = c.t2, f.fu1 = c.fu1, f.fu2 = c.fu2, f.fy1 = c.fy1, f.fy2 = c.fy2,
    f.n = c.n;
    ASSERT_TRUE(screw_capacity(f));
    EXPECT_EQ(f.shear + " " + f.pull_out + " " + f.pull_over, c.shown) << c.code << " " << c.t1 << " fy " << c.fy1;
  }
  // A record written before the yield stresses were asked for reads with them empty.
  const screw_fields old = screw_from_record("\"AS/NZS 4600:1996\" 4.8 1.00 1.00 550 7.20 14.40 2530 550 1122 4455 1");
  EXPECT_EQ(old.n + "|" + old.fy1 + "|" + old.fy2, "1||");
}

// The remembered joints the forms open on: a record cut before a field every version holds is
// refused naming the setting and the field, where its thicknesses or strengths were read as empty
// and the capacities worked out for a joint the user never typed.
TEST_F(Calculators, ARememberedJointCutShortIsRefusedNamingTheField) {
  const struct {
    const char* record;
    bool screw;
    const char* refusal;
  } cases[] = {
      {"\"AS/NZS 4600:1996\" 4.8 1.00 1.00 550 7.20 14.40 2530 550 1122 4455", true,
       "the \"Last screw\" record is cut short: its field 11 (count) is missing"},
      {"\"AS/NZS 4600:1996\" 4.8", true,
       "the \"Last screw\" record is cut short: its field 2 (thickness 1) is missing"},
      {"\"AS/NZS 4600:1996\" 12 500 35 1.2 520 1.2", false,
       "the \"Last Bolt\" record is cut short: its field 7 (tensile strength) is missing"},
      {"", false, "the \"Last Bolt\" record is empty"},
  };
  for (const auto& c : cases) {
    try {
      if (c.screw)
        screw_from_record(c.record);
      else
        bolt_from_record(c.record);
      ADD_FAILURE() << c.record;
    } catch (const record_error& e) {
      EXPECT_EQ(std::string(e.what()), std::string("the registry's tools settings: ") + c.refusal);
    }
  }
}

TEST_F(Calculators, LoadRecordsByTabAndName) {
  const std::string path = ::testing::TempDir() + "/loads-" + std::to_string(::getpid()) + ".da1";
  std::ofstream(path, std::ios::binary) << "FWCT \"Roof tiles\" 0.45\r\nfwct Lower 0.3\n12345\n123456\n"
                                        << "T Twice 0.2\nW Twice 0.9\nW Odd abc\n"
                                        << std::string(1510, 'x') << "\nW After 1\n";
  std::vector<std::string> records = dead_loads::read_records(path);
  ASSERT_EQ(records.size(), 7u);  // the long line ends the reading
  EXPECT_EQ(records[0], "FWCT \"Roof tiles\" 0.45");
  // A line cut before its name (which `refusal` keeps from being offered) is refused, never listed
  // as a material without a name.
  EXPECT_THROW(dead_loads::listed_names(records, dead_loads::all), record_error);
  EXPECT_THROW(dead_loads::load_of(records, "Twice"), record_error);
  records.erase(records.begin() + 3);
  using V = std::vector<std::string>;
  EXPECT_EQ(dead_loads::listed_names(records, dead_loads::all), (V{"Roof tiles", "Lower", "Twice", "Twice", "Odd"}));
  EXPECT_EQ(dead_loads::listed_names(records, dead_loads::floor), (V{"Roof tiles"}));
  EXPECT_EQ(dead_loads::listed_names(records, dead_loads::walls), (V{"Roof tiles", "Twice", "Odd"}));
  EXPECT_EQ(dead_loads::listed_names(records, dead_loads::roof), (V{"Roof tiles", "Twice"}));
  EXPECT_DOUBLE_EQ(dead_loads::load_of(records, "Twice"), 0.2);  // the first of the name
  // A load that is no number (which `refusal` keeps from being offered) is refused, never 0.
  EXPECT_THROW(dead_loads::load_of(records, "Odd"), record_error);
  EXPECT_DOUBLE_EQ(dead_loads::load_of(records, "roof tiles"), 0);  // names match exactly
  EXPECT_TRUE(dead_loads::read_records(path + ".none").empty());
  std::remove(path.c_str());
}

// The intact file may be offered; each damage of one line is refused naming the file and that line
// (or both lines of a name given twice), never summed as a load of 0 or of its leading digits.
TEST_F(Calculators, LoadFileWithALoadThatIsNoNumberOrANameTwiceIsRefusedNamingTheLine) {
  const std::vector<std::string> intact{"T \"Concrete Roof Tiles\" 0.53", "12345", "T \"Sarking\" 0.01",
                                        "W \"Steel Wall Frame\" 0 extra fields ignored"};
  EXPECT_EQ(dead_loads::refusal(intact, "vd.da1"), "");
  const struct {
    std::size_t line;  // from 0
    std::string text, refusal;
  } cases[] = {
      {0, "T \"Concrete Roof Tiles\" 0,53", "vd.da1, line 1: field 2 of the T record (\"0,53\") is no number"},
      {0, "T \"Concrete Roof Tiles\" nan", "vd.da1, line 1: field 2 of the T record (\"nan\") is no number"},
      {0, "T \"Concrete Roof Tiles\"", "vd.da1, line 1: field 2 of the T record is missing"},
      {0, "T \"Concrete Roof Tiles\" 0.53kPa", "vd.da1, line 1: field 2 of the T record (\"0.53kPa\") is no number"},
      {2, "T \"Sarking\" -0.01", "vd.da1, line 3: field 2 of the T record (\"-0.01\") is less than 0"},
      {2, "T \"Sarking\" 1e308", "vd.da1, line 3: field 2 of the T record (\"1e308\") is more than 100"},
      {2, "T \"Sarking\" 1e999", "vd.da1, line 3: field 2 of the T record (\"1e999\") is too large"},
      {2, "T \"concrete roof TILES\" 0.53",
       "vd.da1, lines 1 and 3: the material \"concrete roof TILES\" is given twice"},
      {2, "C \"Concrete Roof Tiles \" 0.6",
       "vd.da1, lines 1 and 3: the material \"Concrete Roof Tiles \" is given twice"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> damaged = intact;
    damaged[c.line] = c.text;
    EXPECT_EQ(dead_loads::refusal(damaged, "vd.da1"), c.refusal) << c.text;
  }
}

}  // namespace
