// The take-off rows of the fixing builders, the end contacts, and the merging, rounding and
// totalling, against quantities worked by hand. A small roof system's lines stand in for the file.
#include <gtest/gtest.h>

#include <cmath>

#include "common/data_records.h"
#include "common/tests/CommonTestSupport.h"
#include "roof/model/roof_settings.h"
#include "roof/output/takeoff_rows.h"

using namespace zeltroof;

namespace {

class Takeoff : public HostSession {
 protected:
  void SetUp() override {
    HostSession::SetUp();
    sds_command(RTSTR, "dimzin", RTSHORT, 0, 0);
    roof_settings_lines() = {
        // sheet: fields 7/8 the steel/timber fixing lists, 5/6 fixings per sheet at the ends and between
        "RS \"Corro\" 1 2 3 4 5 4 2 SFS SFT",
        "SFS Screw 100 1 ea NC x \"hex head\"",
        "SFT Nail 1 1 ea C x \"\"",
        // capping: fields 4/5 steel/timber
        "HC \"Hip Roll\" 1 2 3 4 CFS NONE",
        "CFS Rivet 5 2 ea C x \"\"",
        // batten: 7/8 steel/timber
        "RB \"Top Hat\" 1 2 3 4 5 6 7 BFS BFT",
        "BFS Tek 0 1 ea C x \"\"",
        "BFT Bolt 0 1 ea NC x \"\"",
        // ceiling batten: 4/5 steel/timber
        "CB \"Furring\" 1 2 3 4 CBS CBT",
        "CBS Clip 0 1 ea NC x \"\"",
        "CBT Strap 0 1 ea NC x \"\"",
    };
  }
  void TearDown() override {
    roof_settings_lines().clear();
    HostSession::TearDown();
  }
  static std::string basics(const char* construction, const char* word) {
    return std::string("\"22.5\" \"15\" \"0\" \"0\" \"900\" \"600\" \"") + construction + "\" \"0\" \"0\" \"" + word +
           "\" \"" + word + "\"";
  }
};

// Field n of each row.
std::vector<std::string> fields(const std::vector<std::string>& rows, int n) {
  std::vector<std::string> out;
  for (const auto& r : rows) out.push_back(get_record_field(r, n));
  return out;
}

}  // namespace

TEST_F(Takeoff, SheetFixingsOverTheBattenRuns) {
  // 10 sheets, 4 fixings at each end run and 2 on each run between: 1 x 10 x (2 x 4 + (runs - 2) x 2).
  const std::string sheet = "|zr_roof_sheet|Corro|C1| |mm|10|6500|RS|";
  const struct {
    const char* runs;
    const char* quantity;
  } cases[] = {{"5.00", "140.000"}, {"2.00", "80.000"}, {"1", "80.000"}, {"", "80.000"}, {"2.5", "90.000"}};
  for (const auto& c : cases) {
    takeoff_component k;
    k.basics = basics("Steel", "Steel");
    k.runs = c.runs;
    k.colours = "Red|R1|";
    std::vector<std::string> rows;
    add_sheet_fixing_rows(k, sheet, rows);
    ASSERT_EQ(rows.size(), 1u) << c.runs;
    // The steel list; "NC" takes no colour whatever the sheet's.
    EXPECT_EQ(rows[0], std::string("| |Screw|100| |ea|") + c.quantity + "|1| |hex head| | |") << c.runs;
  }
  // Timber takes field 8, whose part takes the sheet's colour.
  takeoff_component k;
  k.basics = basics("Timber", "Timber");
  k.runs = "5";
  k.colours = "Red|R1|";
  std::vector<std::string> rows;
  add_sheet_fixing_rows(k, sheet, rows);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(fields(rows, 1)[0], "Nail");
  EXPECT_EQ(fields(rows, 9)[0], "Red");
  EXPECT_EQ(fields(rows, 10)[0], "R1");
  // Position 8 off: no fixings.
  k.settings = "11111111011";
  rows.clear();
  add_sheet_fixing_rows(k, sheet, rows);
  EXPECT_TRUE(rows.empty());
}

TEST_F(Takeoff, BattenAndCappingFixings) {
  std::vector<std::string> rows;
  takeoff_component k;
  k.basics = basics("Steel", "Steel");
  k.colours = "Blue|??|";
  // 4 ceiling battens of 6000 over trusses 900 apart: 4 x (6000 / 900 + 1) = 30.667.
  add_ceiling_batten_fixing_rows(k, "|zr_cbatten|Furring|F| |mm|4|6000|CB|", rows);
  // 3 lengths of 4000 at 2 a metre: 24.000; coloured part takes the capping's colour.
  add_capping_fixing_rows(k, "|zr_hip|Hip Roll|H| |mm|3|4000|HC|", rows);
  // Roof battens on steel: field 7 list, and the colour rule of the part rows (no field 7 in the
  // colour column).
  add_roof_batten_fixing_rows(k, "|zr_roof_batten|Top Hat|T| |lm|2.00|4500|RB|", rows);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(fields(rows, 5), (std::vector<std::string>{"30.667", "24.000", "12.000"}));
  EXPECT_EQ(fields(rows, 1), (std::vector<std::string>{"Clip", "Rivet", "Tek"}));
  EXPECT_EQ(fields(rows, 9), (std::vector<std::string>{" ", "Blue", "Blue"}));
  EXPECT_EQ(fields(rows, 10), (std::vector<std::string>{" ", "??", "??"}));

  // "steel" in lower case is not steel; a timber capping's key is "NONE"; a settings line that is
  // not found and a spacing of 0 add nothing.
  rows.clear();
  k.basics = basics("steel", "Timber");
  add_roof_batten_fixing_rows(k, "|zr_roof_batten|Top Hat|T| |lm|2.00|4500|RB|", rows);
  add_capping_fixing_rows(k, "|zr_hip|Hip Roll|H| |mm|3|4000|HC|", rows);
  add_capping_fixing_rows(k, "|zr_hip|Unknown|H| |mm|3|4000|HC|", rows);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(get_record_field(rows[0], 1), "Bolt");
  k.basics = basics("Steel", "Steel");
  k.basics.replace(k.basics.find("\"900\""), 5, "\"0\"");
  rows.clear();
  add_ceiling_batten_fixing_rows(k, "|zr_cbatten|Furring|F| |mm|4|6000|CB|", rows);
  EXPECT_TRUE(rows.empty());
}

TEST_F(Takeoff, ColourColumnsFromTheColourTable) {
  const std::vector<std::string> table = {"Red", "R1", "Grey", "NONE"};
  EXPECT_EQ(colour_columns("Red", table), "Red|R1|");
  EXPECT_EQ(colour_columns("Grey", table), "Grey|??|");
  EXPECT_EQ(colour_columns("Green", table), "Green|??|");
  EXPECT_EQ(colour_columns("", table), " | |");
  EXPECT_TRUE(report_on("1", 0));
  EXPECT_FALSE(report_on("1", 1));
  EXPECT_EQ(default_report_settings().size(), 31u);
}

TEST_F(Takeoff, MergeRoundAndTotal) {
  const std::string sheet = "|zr_roof_sheet|Corro|C1| |mm|10|6500|RS|1|Red|R1|";
  const std::vector<std::string> rows = {
      sheet,
      "| |Screw|5| |ea|0.500|1| | |Red|R1|",
      sheet,
      "| |Washer| | |ea|0.500|1| | | | |",
      "| |Screw|5| |ea|0.800|1| | |Red|R1|",
      "| |Washer| | |ea|0.800|1| | | | |",
      "| |Screw|5| |ea|2|1| | |Blue|B1|",  // another colour is another order
      "| |Bolt|100 x 12| |ea|0.000|1| | | | |",
  };
  std::vector<std::string> merged = merge_rows(rows);
  ASSERT_EQ(merged.size(), 5u);
  EXPECT_EQ(merged[0], R"("Corro" "6500" "20" "C1" "Red" "R1" "mm" " ")");
  EXPECT_EQ(merged[1], R"("Screw" "1" "1" "5" "Red" "R1" "ea" " ")");
  round_quantities(merged);
  EXPECT_EQ(fields(merged, 0), (std::vector<std::string>{"Bolt", "Corro", "Screw", "Screw", "Washer"}));
  // 0 stays 0 at a multiple of 100; 1.3 -> "1" -> 5 at a multiple of 5; 2 -> 5; 1.3 -> 1.
  EXPECT_EQ(fields(merged, 2), (std::vector<std::string>{"0", "20", "5", "5", "1"}));
  EXPECT_EQ(fields(merged, 4), (std::vector<std::string>{" ", "Red", "Red", "Blue", " "}));
  EXPECT_EQ(name_column_width(merged), 28);

  // Batten 4.8 x 10 and 3.6 x 5: 66.
  const std::vector<std::string> battens = {R"("Batten" "4.8" "10" "" "" "" "lm" "")",
                                            R"("Batten" "3.6" "5" "" "" "" "lm" "")",
                                            R"("Rivet" "1" "7" "" "" "" "ea" "")"};
  EXPECT_EQ(total_by_name(battens), (std::vector<std::string>{R"("Batten" "66" )", R"("Rivet" "7" )"}));
  EXPECT_EQ(name_column_width({"\"" + std::string(40, 'N') + "\" \"1\""}), 40);
}

TEST(Contacts, EndsWithinTenUnits) {
  const double s[3] = {0, 0, 0}, e[3] = {5000, 0, 0};
  const struct {
    std::vector<roof_segment> lines;
    int count;
  } cases[] = {
      {{{{5009.99, 0, 0}, {8000, 3000, 0}}}, 1},                              // 9.99 counts
      {{{{5010, 0, 0}, {8000, 3000, 0}}}, 0},                                 // 10 does not
      {{{{-3000, 3000, 0}, {0, 0, 0}}, {{0, 0, 0}, {-3000, -3000, 0}}}, 1},   // one end twice
      {{{{-3000, 3000, 0}, {0, 5, 0}}, {{5000, 0, 0}, {8000, 3000, 0}}}, 2},  // both ends
      {{}, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(count_contacts(s, e, c.lines), c.count);
}

TEST_F(Takeoff, ValleyAngleClasses) {
  const double s[3] = {0, 0, 0}, e[3] = {5000, 0, 0};
  const double pi = 3.14159265358979;
  const struct {
    double degrees;
    int angle_class;
  } cases[] = {{45, 9}, {135, 9}, {22.5, 13}, {67.5, 13}, {30, 0}, {90, 0}};
  for (const auto& c : cases) {
    const double a = c.degrees * pi / 180;
    const std::vector<roof_segment> valley = {{{5000, 0, 0}, {5000 + 3000 * std::cos(a), 3000 * std::sin(a), 0}}};
    const valley_contacts v = classify_valley_contacts(s, e, valley);
    EXPECT_EQ(v.angle_class, c.angle_class) << c.degrees;
    EXPECT_EQ(v.count, 1) << c.degrees;
  }
}
