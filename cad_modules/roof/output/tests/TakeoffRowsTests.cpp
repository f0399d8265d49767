// The take-off rows of the builders, the end contacts, the merging, rounding and totalling
// against quantities worked by hand, and the options dialog under the headless driver. A small
// roof system's lines stand in for the file.
#include <gtest/gtest.h>

#include <cmath>

#include "common/data_records.h"
#include "common/record_error.h"
#include "common/registry_key.h"
#include "common/tests/CommonTestSupport.h"
#include "common/tests/output_records.h"
#include "gui/Headless.h"
#include "roof/model/roof_model.h"
#include "roof/model/roof_settings.h"
#include "roof/output/item_properties.h"
#include "roof/output/material_report.h"
#include "roof/output/order_files.h"
#include "roof/output/report_options.h"
#include "roof/output/roof_xml.h"
#include "roof/output/takeoff_rows.h"

using namespace zeltroof;

namespace {

// The lines as a file holds them, each ended by CR LF.
std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines) text += l + "\r\n";
  return text;
}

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

// The ordering multiple is the code's first word read whole: "20 pack" orders by twenties, a code
// that begins with no whole number ("RSC35", a damaged "2O pack", "2.5 pack") by ones, never by
// the leading digits of its text.
TEST_F(Takeoff, TheOrderingMultipleIsTheCodesFirstWordReadWhole) {
  const struct {
    const char* code;
    const char* rounded;
  } cases[] = {{"20 pack", "20"}, {"RSC35", "7"}, {"2O pack", "7"}, {"2.5 pack", "7"}, {"3", "9"}, {" ", "7"}};
  for (const auto& c : cases) {
    std::vector<std::string> merged = {"\"Rivet\" \"1\" \"7\" \"" + std::string(c.code) + "\" \"\" \"\" \"ea\" \"\""};
    round_quantities(merged);
    EXPECT_EQ(fields(merged, 2), (std::vector<std::string>{c.rounded})) << c.code;
  }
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

namespace {

class Builders : public Takeoff {
 protected:
  void SetUp() override {
    Takeoff::SetUp();
    roof_settings_lines() = {
        "GU \"Quad\" a b c d e GLS GLT HCS HCT VCS VCT H2S H2T V2S V2T GEP GEF GJ",
        "GLS Bracket 0 1 ea C x \"\"",
        "GLT Hanger 0 1 ea C x \"\"",
        "HCS \"Hip Corner S\" 0 1 ea C x \"\"",
        "HCT \"Hip Corner T\" 0 1 ea C x \"\"",
        "V2S \"Valley Corner\" 0 3 ea C x \"\"",
        "GEP Stopend 0 1 ea C x \"\"",
        "GEF Rivet 0 4 ea NC x \"\"",
        "GJ Joiner 0 1 ea C x \"\"",
        "FC \"Pine\" a b c d PT FH FV FB FR FJ FE FJF FEF FTS FTT NONE NONE NONE NONE",
        "PT Bracket 0 7 ea C x \"\"",
        "FJ Joint 0 1 ea C x \"\"",
        "FB \"Barge End\" 0 1 ea C x \"\"",
        "FR \"Ridge End\" 0 1 ea C x \"\"",
        "FE \"Free End\" 0 1 ea C x \"\"",
        "FTS Nail 0 3 ea NC x \"\"",
        "FTT Screw 0 2 ea NC x \"\"",
        "SO \"Soffit\" a b c d e f JS 0.25 LF 4",
        "JS Strip 0 2 ea C x \"\"",
        "LF Tack 0 1 ea C x \"\"",
        "BC \"Barge Roll\" a b c d e f BR NONE",
        "DP \"DP 90\" a b c d e f g h i DPP DPF",
        "DPP Pop 0 2 ea C x \"\"",
        "DPF Clip 0 3 ea C x \"\"",
        "BR \"Barge Ridge End\" 0 1 ea C x \"\"",
    };
  }
  // "<name> <quantity>" of each row the builder adds.
  template <class F>
  std::string built(F builder, const takeoff_component& c, const std::string& record) {
    std::vector<std::string> rows;
    builder(c, record, rows);
    std::string out;
    for (const auto& r : rows) out += get_record_field(r, 1) + " " + get_record_field(r, 5) + ";";
    return out;
  }
  takeoff_component component(const char* construction = "Steel", const char* word = "Steel") {
    takeoff_component c;
    c.basics = basics(construction, word);
    c.colours = "Red|R1|";
    return c;
  }
};

}  // namespace

TEST_F(Builders, GuttersAndDownpipes) {
  const std::string two = "|zr_gutter|Quad|Q| |mm|2|6000|GU|", three = "|zr_gutter|Quad|Q| |mm|3|6000|GU|";
  takeoff_component c = component();
  // Along the run 2 x (6000 - 1000) x 1 x 0.001; "steel" in lower case is not steel.
  EXPECT_EQ(built(add_gutter_length_rows, c, two), "Bracket 10.000;");
  EXPECT_EQ(built(add_gutter_length_rows, component("Steel", "steel"), two), "Hanger 10.000;");
  // Free ends: parts and fixings, none when both ends meet other gutters.
  c.contacts.free_ends = 1;
  EXPECT_EQ(built(add_gutter_end_rows, c, two), "Stopend 1.000;Rivet 4.000;");
  c.contacts.free_ends = 0;
  EXPECT_EQ(built(add_gutter_end_rows, c, two), "");
  // Joints: 3 lengths give 2, 1 length none.
  EXPECT_EQ(built(add_gutter_joint_rows, c, three), "Joiner 2.000;");
  EXPECT_EQ(built(add_gutter_joint_rows, c, "|zr_gutter|Quad|Q| |mm|1|6000|GU|"), "");
  // A length below 1000, or none, is named and orders nothing rather than a negative quantity.
  std::vector<std::string> problems;
  c.problems = &problems;
  EXPECT_EQ(built(add_gutter_length_rows, c, "|zr_gutter|Quad|Q| |mm|2|800|GU|"), "");
  EXPECT_EQ(built(add_gutter_length_rows, c, "|zr_gutter|Quad|Q| |mm|2||GU|"), "");
  EXPECT_EQ(problems.size(), 2u);
  EXPECT_EQ(built(add_gutter_length_rows, c, "|zr_gutter|Quad|Q| |mm|2|1000|GU|"), "Bracket 0.000;");
  // A downpipe's parts per downpipe whatever its quantity, its fixings per piece.
  EXPECT_EQ(built(add_downpipe_rows, c, "zr_downpipe \"DP 90\" \"90 dia\" \" \" ea 4 2400 DP"),
            "Pop 2.000;Clip 12.000;");
  // Gutter parts off, fixings on: only the end fixings and the joints.
  c.settings = "11111111111011111111111";
  c.contacts.free_ends = 2;
  EXPECT_EQ(built(add_gutter_length_rows, c, three) + built(add_gutter_end_rows, c, three) +
                built(add_gutter_joint_rows, c, three),
            "Rivet 8.000;Joiner 2.000;");
}

// The numbers an order is counted from are read whole: a component's quantity or size, its truss
// spacing and a parts list's quantity per unit that are no number are refused naming where they
// were, where "2,5" gutters ordered 2 lengths' brackets and a spacing "9OO" counted trusses at 9 mm.
TEST_F(Builders, ADamagedNumberOfTheTakeOffIsRefusedNamingIt) {
  const struct {
    void (*builder)(const takeoff_component&, const std::string&, std::vector<std::string>&);
    std::string record, basics_spacing, parts_line;
    const char* refusal;
  } cases[] = {
      {add_gutter_length_rows, "|zr_gutter|Quad|Q| |mm|2,5|6000|GU|", "900", "",
       "the gutter G1: the \"zr_gutter\" record has a field 5 (quantity, \"2,5\") that is no number"},
      {add_gutter_length_rows, "|zr_gutter|Quad|Q| |mm|2|6OOO|GU|", "900", "",
       "the gutter G1: the \"zr_gutter\" record has a field 6 (size, \"6OOO\") that is no number"},
      {add_gutter_joint_rows, "|zr_gutter|Quad|Q| |mm|nan|6000|GU|", "900", "",
       "the gutter G1: the \"zr_gutter\" record has a field 5 (quantity, \"nan\") that is no number"},
      {add_fascia_per_truss_rows, "|zr_fascia|Quad|Q| |mm|2|6000|FA|", "9OO", "",
       "the gutter G1: the \"zr_basics\" record has a field 4 (truss spacing, \"9OO\") that is no number"},
      {add_gutter_length_rows, "|zr_gutter|Quad|Q| |mm|2|6000|GU|", "900", "GLS Bracket 0 1.O ea C x \"\"",
       ": the \"GLS Bracket\" record has a field 3 (quantity, \"1.O\") that is no number"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.refusal);
    if (!k.parts_line.empty()) roof_settings_lines()[1] = k.parts_line;
    takeoff_component c = component();
    c.entity = "the gutter G1";
    set_record_field(c.basics, k.basics_spacing, 4);
    std::string refusal;
    try {
      built(k.builder, c, k.record);
    } catch (const record_error& e) {
      refusal = e.what();
    }
    EXPECT_NE(refusal.find(k.refusal), std::string::npos) << refusal;
  }
}

TEST_F(Builders, GutterCornersByAngleClassAndConstruction) {
  const std::string gutter = "|zr_gutter|Quad|Q| |mm|2|6000|GU|";
  takeoff_component steel = component(), timber = component("Timber", "Timber");
  steel.contacts.hip = timber.contacts.hip = 1;
  steel.contacts.hip_class = timber.contacts.hip_class = 7;
  EXPECT_EQ(built(add_gutter_hip_rows, steel, gutter), "Hip Corner S 0.500;");
  EXPECT_EQ(built(add_gutter_hip_rows, timber, gutter), "Hip Corner T 0.500;");
  steel.contacts.hip = 2;
  EXPECT_EQ(built(add_gutter_hip_rows, steel, gutter), "Hip Corner S 1.000;");
  // A meeting at an unrecognised angle adds no corner (fields 0 and 1 name no parts list).
  steel.contacts.hip_class = 0;
  EXPECT_EQ(built(add_gutter_hip_rows, steel, gutter), "");
  steel.contacts.valley = 1;
  steel.contacts.valley_class = 13;
  EXPECT_EQ(built(add_gutter_valley_rows, steel, gutter), "Valley Corner 1.500;");
  // Hip classes from the geometry: 45 degrees 7, 22.5 degrees 11.
  const double s[3] = {0, 0, 0}, e[3] = {5000, 0, 0};
  EXPECT_EQ(classify_hip_contacts(s, e, {{{0, 0, 0}, {3000, 3000, 0}}}).angle_class, 7);
  EXPECT_EQ(classify_hip_contacts(s, e, {{{0, 0, 0}, {2771.6, 1148.0, 0}}}).angle_class, 11);
}

TEST_F(Builders, FasciasBargeCappingsAndEaveLinings) {
  const std::string fascia = "|zr_fascia|Pine|P| |mm|2|4500|FC|";
  takeoff_component c = component();
  c.contacts.free_ends = 2;
  EXPECT_EQ(built(add_fascia_free_end_rows, c, fascia), "Free End 2.000;");
  EXPECT_EQ(built(add_fascia_joint_rows, c, "|zr_fascia|Pine|P| |mm|3|4500|FC|"), "Joint 2.000;");
  EXPECT_EQ(built(add_fascia_joint_rows, c, "|zr_fascia|Pine|P| |mm|1|4500|FC|"), "");
  // 2 x 4500 / 900 = 10 trusses: the parts rows carry 10 whatever field 3 says; steel fixings 3 a truss.
  EXPECT_EQ(built(add_fascia_per_truss_rows, c, fascia), "Bracket 10.000;Nail 30.000;");
  EXPECT_EQ(built(add_fascia_per_truss_rows, component("Timber", "Timber"), fascia), "Bracket 10.000;Screw 20.000;");
  c.contacts.barge = 1;
  c.contacts.ridge = 1;
  EXPECT_EQ(built(add_fascia_barge_end_rows, c, fascia), "Barge End 0.250;");
  EXPECT_EQ(built(add_fascia_ridge_end_rows, c, fascia), "Ridge End 0.500;");
  c.contacts.barge = 2;
  EXPECT_EQ(built(add_fascia_barge_end_rows, c, fascia), "Barge End 0.500;");
  // Only a barge capping gets ridge-end rows in its group.
  EXPECT_EQ(built(add_barge_capping_ridge_end_rows, c, "|zr_barge|Barge Roll|B| |mm|1|3000|BC|"),
            "Barge Ridge End 0.500;");
  EXPECT_EQ(built(add_barge_capping_ridge_end_rows, c, "|zr_hip|Barge Roll|B| |mm|1|3000|HC|"), "");
  // Fascia parts off, fixings on.
  c.settings = "11111111111110111111111";
  EXPECT_EQ(built(add_fascia_per_truss_rows, c, fascia), "Nail 30.000;");

  // Eave lining 12.5 x 0.25 strips a unit x 2 = 6.250, fixings 12.5 x 4 x 1; never coloured;
  // a lining of 0 adds nothing.
  const std::string lining = "|zr_soffit|Soffit|S| |m2|12.5|450|SO|";
  std::vector<std::string> rows;
  add_joining_strip_rows(component(), lining, rows);
  add_lining_fixing_rows(component(), lining, rows);
  EXPECT_EQ(fields(rows, 5), (std::vector<std::string>{"6.250", "50.000"}));
  EXPECT_EQ(fields(rows, 9), (std::vector<std::string>{" ", " "}));
  EXPECT_EQ(built(add_joining_strip_rows, component(), "|zr_soffit|Soffit|S| |m2|0.0|450|SO|"), "");
}

TEST(Contacts, FreeEndsPerMeetingLine) {
  const double s[3] = {0, 0, 0}, e[3] = {5000, 0, 0};
  const struct {
    std::vector<roof_segment> others;
    double free;
  } cases[] = {
      {{}, 2},
      {{{{5000, 0, 0}, {5000, 5000, 0}}}, 1},
      {{{{5010, 0, 0}, {5000, 5000, 0}}}, 2},                                                      // 10 apart: free
      {{{{-5000, 0, 0}, {0, 0, 0}}, {{5000, 0, 0}, {9000, 0, 0}}}, 0},                             // both ends met
      {{{{0, 0, 0}, {0, 5000, 0}}, {{0, 0, 0}, {0, -5000, 0}}}, 0},                                // start met twice
      {{{{0, 0, 0}, {0, 5000, 0}}, {{0, 0, 0}, {0, -5000, 0}}, {{5000, 0, 0}, {5000, 1, 0}}}, 0},  // never below 0
  };
  for (const auto& c : cases) EXPECT_EQ(count_free_ends(s, e, c.others), c.free);
}

namespace {

class OptionsDialog : public HostSession {
 protected:
  gui::THeadlessDriver driver;
};

std::string stored_settings() {
  std::string s;
  read_setting(kRoofSection, kReportSettings, s);
  return s;
}

}  // namespace

TEST_F(OptionsDialog, MainBoxesLeadTheirDependantsAndDoReportStores) {
  // Clearing "Roof Sheeting" clears its four; clearing "Roof Battens" leaves the ceiling batten fixings.
  driver.OnModal("zr_report_options", [](gui::TFormDriver& d) {
    d.Click(zr_report_options::kRoofSheeting);
    for (int id : {zr_report_options::kRoofFixings, zr_report_options::kInsulation, zr_report_options::kRoofBattens,
                   zr_report_options::kBattenFixings})
      EXPECT_FALSE(d.Form().Item(id).Checked()) << id;
    EXPECT_TRUE(d.Form().Item(zr_report_options::kCeilingBattenFixings).Checked());
    d.Click(zr_report_options::kRoofSheeting);
    EXPECT_TRUE(d.Form().Item(zr_report_options::kBattenFixings).Checked());
    d.Click(zr_report_options::kRoofBattens);
    EXPECT_FALSE(d.Form().Item(zr_report_options::kBattenFixings).Checked());
    EXPECT_TRUE(d.Form().Item(zr_report_options::kCeilingBattenFixings).Checked());
    d.Click(zr_report_options::kRoofBattens).Click(1);
  });
  zr_report_options from_rot(default_report_settings(), 2);
  EXPECT_EQ(from_rot.DoModal(), module_dialog::kOk);
  EXPECT_EQ(stored_settings(), "111111111111111111211111111");
  EXPECT_EQ(stored_settings().size(), 27u);

  // Every box cleared: eighteen "0", the mode, four "0" and "1111". A short stored text clears
  // the boxes of its missing positions.
  zr_report_options cleared("1", 1);
  EXPECT_TRUE(cleared.flags[0]);
  EXPECT_FALSE(cleared.flags[1]);
  cleared.flags[0] = false;
  EXPECT_EQ(cleared.settings_text(), "000000000000000000100001111");

  // Cancel stores nothing.
  driver.OnModal("zr_report_options", [](gui::TFormDriver& d) { d.Click(zr_report_options::kGutters).Click(2); });
  zr_report_options cancelled(default_report_settings(), 1);
  EXPECT_EQ(cancelled.DoModal(), module_dialog::kCancel);
  EXPECT_EQ(stored_settings(), "111111111111111111211111111");
}

TEST_F(Takeoff, RoofPlaneXmlTextsAndEdgeLines) {
  xml_roof_plane p;
  p.pitch = "22.5";
  p.x = {0, 4000, 0};
  p.y = {0, 0, 3000};
  p.z = {0, 0, 1200};
  const std::vector<std::string> lines = roof_plane_xml("job.1", "J<1>", " Smith & \"Sons\" ", {p});
  // Full stops of the name become underscores, the client's "&" stays an underscore, and every
  // other character XML gives a meaning is escaped.
  EXPECT_EQ(lines[1], "<ZELTSERIES_IMPORT Name=\"job_1\">");
  EXPECT_EQ(lines[2], "<JOBNUM Name=\"J&lt;1&gt;\"></JOBNUM>");
  EXPECT_EQ(lines[3], "<CLIENT Name=\"Smith _ &quot;Sons&quot;\"></CLIENT>");
  // Read back (with a byte order mark, as editors save it): three edges closing at the first
  // corner, each by its attributes' names wherever they stand; an element in lower case, an edge
  // in a comment and other elements are no edges.
  std::vector<std::string> file = lines;
  file.insert(file.end() - 2, {"<edge X1=\"1\" Y1=\"2\" Z1=\"0\" X2=\"3\" Y2=\"4\" Z2=\"0\"/>",
                               "<!-- <Edge X1=\"1\" Y1=\"2\" Z1=\"0\" X2=\"3\" Y2=\"4\" Z2=\"0\"/> -->",
                               "\t  <Edge Z2=\"6\" Y2=\"5\" X2=\"4\"\r\n Z1=\"3\" Y1=\"2\" X1=\"1\"></Edge>   "});
  std::vector<roof_xml_edge> edges;
  ASSERT_EQ(read_roof_plane_edges("\xEF\xBB\xBF" + joined(file), edges), "");
  ASSERT_EQ(edges.size(), 4u);
  const roof_xml_edge& third = edges[2];
  EXPECT_EQ(std::vector<double>({third.x1, third.y1, third.z1, third.x2, third.y2, third.z2}),
            std::vector<double>({0, 3000, 1200, 0, 0, 0}));
  EXPECT_EQ(third.plane, 1u);
  EXPECT_EQ(third.line, 14);
  const roof_xml_edge& outside = edges[3];  // after the Block: of no plane
  EXPECT_EQ(std::vector<double>({outside.x1, outside.y1, outside.z1, outside.x2, outside.y2, outside.z2}),
            std::vector<double>({1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(outside.plane, 0u);
}

// A file the reader would read only in part, or with values it would take as 0, is damaged: the
// line that shows it is named. libxml2 judges the markup, as it does for the XML import: what it
// does not take as a well-formed document (damage that a line scanner drew: an element named
// "<=", a stray "-0" among an edge's attributes, a 0xFF or NUL byte) is named with libxml2's own
// words. A whole file written by c:rxmlout is not damaged, nor one edge alone.
TEST(RoofXml, ADamagedRoofPlaneFileIsNamedByItsLine) {
  xml_roof_plane p;
  p.x = {0, 4000, 0};
  p.y = {0, 0, 3000};
  p.z = {0, 0, 1200};
  const std::vector<std::string> whole = roof_plane_xml("job", "J1", "Smith", {p});
  std::vector<roof_xml_edge> edges;
  EXPECT_EQ(read_roof_plane_edges(joined(whole), edges), "");
  EXPECT_EQ(read_roof_plane_edges(joined(roof_plane_xml("job", "J1", "Smith", {p, p})), edges), "");
  EXPECT_EQ(edges.size(), 6u);
  EXPECT_EQ(edges.back().plane, 2u);
  EXPECT_EQ(read_roof_plane_edges("<Edge X1=\"1\" Y1=\"2\" Z1=\"0\" X2=\"3\" Y2=\"4\" Z2=\"0\"/>", edges), "");
  auto changed = [&](std::size_t line, const std::string& text) {
    std::vector<std::string> file = whole;
    file[line] = text;
    return joined(file);
  };
  std::size_t first_edge = 0;
  while (whole[first_edge].find("<Edge") == std::string::npos) ++first_edge;
  const std::string at = "line " + std::to_string(first_edge + 1);
  const std::string edge = whole[first_edge];
  auto edge_with = [&](const std::string& from, const std::string& to) {
    std::string text = edge;
    return changed(first_edge, text.replace(text.find(from), from.size(), to));
  };
  std::vector<std::string> no_edges = whole;
  std::erase_if(no_edges, [](const std::string& l) { return l.find("<Edge") != std::string::npos; });
  const struct {
    std::string bytes;
    std::string why;
  } cases[] = {
      {joined({whole.begin(), whole.begin() + static_cast<long>(first_edge) + 2}),
       "the file ends at line " + std::to_string(first_edge + 2) + " before its roof planes do"},
      {joined(whole).substr(0, joined(whole).find("Z1=", joined(whole).find("<Edge")) + 3),
       "the file ends at line " + std::to_string(first_edge + 1) + " before its roof planes do"},
      {edge_with("Y2=\"0.0\"", "Y2=\"\""), at + " holds an edge whose Y2 (\"\") is no number"},
      {edge_with("X2=\"4000.0\"", "X2=\"4,000\""), at + " holds an edge whose X2 (\"4,000\") is no number"},
      {edge_with(" Z2=\"0.0\"", ""), at + " holds an edge without its Z2"},
      {edge_with("X1=\"0.000\"", "X1=\"nan\""), at + " holds an edge whose X1 (\"nan\") is no number"},
      {edge_with("Y1=\"0.0\"", "Y1=\"0x10\""), at + " holds an edge whose Y1 (\"0x10\") is no number"},
      {edge_with("X2=\"4000.0\"", "X2=\"1e999\""), at + " holds an edge whose X2 (\"1e999\") is no number"},
      {edge_with("X1=\"0.000\"", "X1=\"1e300\""), at + " holds an edge whose X1 (\"1e300\") lies beyond 100 km"},
      {changed(first_edge, std::string(1510, ' ')), at + " is longer than 1509 characters"},
      {"<note>no roof here</note>", "it holds no edges"},
      {joined(no_edges), "line 9 holds a Block without edges"},
      {"<!DOCTYPE ZELTSERIES_IMPORT [<!ENTITY x \"1\">]>\n" + joined({whole.begin() + 1, whole.end()}),
       "it declares entities, which the reader does not take"},
  };
  for (const auto& c : cases) EXPECT_EQ(read_roof_plane_edges(c.bytes, edges), c.why) << c.bytes;
  EXPECT_TRUE(edges.empty());

  // Not well formed: libxml2's words, the line they name and what that means.
  std::vector<std::string> joined_files = whole;
  joined_files.insert(joined_files.end(), whole.begin(), whole.end());
  std::vector<std::string> lost = roof_plane_xml("job", "J1", "Smith", {p, p});
  const std::size_t envelope_end = std::find(lost.rbegin(), lost.rend(), " </Envelope>").base() - lost.begin() - 1;
  lost.erase(lost.begin() + static_cast<long>(envelope_end));
  const struct {
    std::string bytes;
    std::size_t line;
  } unformed[] = {
      {joined(joined_files), whole.size() + 1},                 // two files run together
      {joined(lost), envelope_end + 1},                         // a closing tag lost
      {changed(first_edge - 1, " <Envelope"), first_edge + 1},  // where the tag was to end
      {changed(1, "Roof <ZELTSERIES_IMPORT Name=\"job\">"), 2},
      {changed(first_edge - 3, "<= Name=\"0\">"), first_edge - 2},
      {edge_with(" Y1=", " -0 Y1="), first_edge + 1},
      {edge_with("0.000", "0.0\xFF"), first_edge + 1},
      {edge_with("Z1=", std::string("\0", 1) + "Z1="), first_edge + 1},
      {joined(whole) + std::string(3, '\0'), whole.size() + 1},  // NULs after the closing tag
  };
  for (const auto& c : unformed) {
    const std::string why = read_roof_plane_edges(c.bytes, edges);
    EXPECT_EQ(why.rfind("line " + std::to_string(c.line) + ": ", 0), 0u) << c.line << " " << why;
    EXPECT_TRUE(why.ends_with(": the file is not well formed")) << why;
    EXPECT_GT(why.size(), std::string("line 12: : the file is not well formed").size()) << why;
    EXPECT_TRUE(edges.empty());
  }
}

// The roof-plane file as UTF-16 with its byte order mark (either way round) reads the edges its
// UTF-8 form does; a NUL character is refused in UTF-16 as in UTF-8, by its line.
TEST(RoofXml, AUtf16RoofPlaneFileReads) {
  xml_roof_plane p;
  p.x = {0, 4000, 0};
  p.y = {0, 0, 3000};
  p.z = {0, 0, 1200};
  const std::string utf8 = joined(roof_plane_xml("job", "J1", "Smith", {p, p}));
  std::string text = utf8;
  const std::size_t declared = text.find("encoding=\"");
  if (declared != std::string::npos)
    text.replace(declared + 10, text.find('"', declared + 10) - declared - 10, "UTF-16");
  auto utf16 = [](const std::string& ascii, bool little) {
    std::string out = little ? "\xFF\xFE" : "\xFE\xFF";
    for (char c : ascii) out += little ? std::string{c, '\0'} : std::string{'\0', c};
    return out;
  };
  std::vector<roof_xml_edge> utf8_edges, edges;
  ASSERT_EQ(read_roof_plane_edges(utf8, utf8_edges), "");
  ASSERT_NE(declared, std::string::npos);
  for (bool little : {true, false}) {
    ASSERT_EQ(read_roof_plane_edges(utf16(text, little), edges), "") << little;
    ASSERT_EQ(edges.size(), utf8_edges.size());
    for (std::size_t i = 0; i < edges.size(); ++i) {
      EXPECT_EQ(edges[i].line, utf8_edges[i].line);
      EXPECT_EQ(edges[i].plane, utf8_edges[i].plane);
      EXPECT_DOUBLE_EQ(edges[i].x2, utf8_edges[i].x2);
      EXPECT_DOUBLE_EQ(edges[i].z2, utf8_edges[i].z2);
    }
    const std::size_t edge = text.find("<Edge");
    const std::string at = "line " + std::to_string(std::count(text.begin(), text.begin() + edge, '\n') + 1) + ": ";
    std::string with_nul = text;
    with_nul.insert(edge, 1, '\0');
    EXPECT_EQ(read_roof_plane_edges(utf16(with_nul, little), edges).rfind(at, 0), 0u);
    EXPECT_TRUE(edges.empty());
    EXPECT_EQ(read_roof_plane_edges(utf16(text, little) + "x", edges).rfind("line ", 0), 0u);
  }
}

TEST(OrderFiles, WriterKeysAndStateCodes) {
  const struct {
    const char* system;
    bool rof, job;
  } systems[] = {{"sandle roofing 2024", true, false},
                 {"SANDL", false, false},
                 {"Gorsen", true, false},
                 {"Vandrel Steel", false, true},
                 {"zeltroo", false, false},
                 {"ZELTROOF", false, true},
                 {"Generic", false, false},
                 {"", false, false}};
  for (const auto& s : systems) {
    EXPECT_EQ(writers_for_system(s.system).gutters_and_fascias, s.rof) << s.system;
    EXPECT_EQ(writers_for_system(s.system).job_and_pick, s.job) << s.system;
  }
  const struct {
    const char* details;
    const char* code;
  } states[] = {{"\"Acme\" \"Perth WA\" \"Sydney NSW\"", "NSW"},
                {"\"Acme\" \"NZ Builders\"", "NZ"},
                {"\"Acme\" \"Adelaide\"", "SA"},
                {"WA only at the start", "SA"}};
  for (const auto& s : states) EXPECT_EQ(state_code(s.details), s.code) << s.details;
}

TEST(OrderFiles, GutterAndFasciaItems) {
  std::vector<std::string> gutters, fascias;
  add_order_entries("|zr_gutter|Quad|Q| |mm|1|9000|GU|", "Red", gutters);
  add_order_entries("|zr_gutter|Quad|Q| |mm|2.5|10000|GU|", "Red", gutters);
  add_order_entries("|zr_gutter|Quad|Q| |mm|0|5000|GU|", "Red", gutters);
  add_order_entries("|zr_gutter|Quad|Q| |mm|-1|5000|GU|", "Red", gutters);
  EXPECT_EQ(gutters.size(), 4u);
  EXPECT_EQ(rof_lines("a.dwg", {}, gutters),
            (std::vector<std::string>{"Job Name a.dwg", " Gutter", "  Quad Red", "   10000 1", "  Quad Red",
                                      "   10000 1", "  Quad Red", "   10000 1", "  Quad Red", "   9000 1"}));
  add_order_entries("|zr_fascia|Pine|P| |mm|1|4500|FC|", "", fascias);
  EXPECT_EQ(rof_lines("a.dwg", fascias, {}),
            (std::vector<std::string>{"Job Name a.dwg", " Fascia", "  Pine  ", "   4500 1"}));
  EXPECT_EQ(rof_lines("a.dwg", {}, {}), (std::vector<std::string>{"Job Name a.dwg"}));
  // A quantity that is no number is refused, where "2,5" ordered 2 lengths and "x" none.
  for (const char* damaged : {"|zr_gutter|Quad|Q| |mm|2,5|10000|GU|", "|zr_gutter|Quad|Q| |mm|x|10000|GU|"}) {
    std::vector<std::string> none;
    EXPECT_THROW(add_order_entries(damaged, "Red", none), record_error) << damaged;
    EXPECT_TRUE(none.empty());
  }
}

TEST(ItemProperties, LabelAndRecordKeepTheComponentCode) {
  EXPECT_EQ(relabelled("W 2/4500 whatever", "4", "6000"), "W 4/6000");
  EXPECT_EQ(relabelled("W", "4", "6000"), "W 4/6000");
  zr_listing l;
  l.application = "zr_gutter";
  l.item = "Quad";
  l.part = "Q1";
  l.unit = "mm";
  l.quantity = "4";
  l.length = "6000";
  l.code = "GU";
  // An emptied appended text is stored as one blank; the component code stays in field 7.
  EXPECT_EQ(l.record(), "|zr_gutter|Quad|Q1| |mm|4|6000|GU|");
}

TEST(MaterialReport, ColumnsAndCsvFields) {
  const std::string name33(33, 'N'), name35(35, 'M');
  const std::vector<std::string> rows = {"\"" + name33 + "\" \"1\" \"12\" \"100\" \"Red\" \"R1\" \"ea\" \" \"",
                                         "\"" + name35 + "\" \"6500\" \"3\" \"\" \"Red\" \"\" \"lm\" \"\"",
                                         "\"Screw, hex\" \"1\" \"200\" \"\" \"\" \"\" \"ea\" \"\""};
  const std::vector<std::string> lines =
      report_lines("Zelt", "\"Acme \" \"Smith \" \"J1 \" \"roof.dwg\" 18-12-2026", rows);
  ASSERT_EQ(lines.size(), 15u);
  EXPECT_EQ(lines[0], "Zelt Roof Material Report");
  EXPECT_EQ(lines[3], "Client Name         Smith");
  EXPECT_EQ(lines[6], "Current Date        18-12-2026");
  EXPECT_EQ(lines[10], "Material                      Color              Qty       Length     Units");
  // A 33-character name keeps the colour's last two characters and ends at column 35; no length for size 1.
  EXPECT_EQ(lines[11], name33 + "ed" + std::string(15, ' ') + "12" + std::string(18, ' ') + "ea");
  EXPECT_EQ(lines[11].find("ea"), 70u);
  // 35 characters drop the colour.
  EXPECT_EQ(lines[12].substr(0, 36), name35 + " ");
  EXPECT_EQ(lines[12].substr(61, 4), "6500");
  EXPECT_EQ(lines[14], "");
  // CSV: the size "1" written, a comma in a name quoted.
  EXPECT_EQ(report_csv_lines(rows)[0], name33 + ",Red,12,1,ea");
  EXPECT_EQ(report_csv_lines(rows)[2], "\"Screw, hex\",,200,1,ea");
}

// The report window: "Add to Project" greyed, the lines listed, and the list following the window
// only once it has had the focus.
TEST_F(OptionsDialog, ReportWindowListAndSizing) {
  driver.OnModal("zr_report", [](gui::TFormDriver& d) {
    gui::TForm& form = d.Form();
    EXPECT_FALSE(form.Item(zr_report::kAddToProject).Enabled());
    gui::TControl& list = form.Item(zr_report::kList);
    EXPECT_EQ(list.ItemCount(), 13);  // header, heading, one row, last empty line
    const int width = list.Width();
    form.InputResized(form.Width() + 200, form.Height() + 100);
    EXPECT_EQ(list.Width(), width);
    d.Focus("1089");
    form.InputResized(form.Width() + 100, form.Height() + 50);
    EXPECT_EQ(list.Width(), form.ClientWidth() - 25);
    d.ClickMenu("32785");
  });
  zr_report report({"\"Corro\" \"6500\" \"20\" \"RS01\" \"Red\" \"R1\" \"lm\" \" \""});
  EXPECT_EQ(report.DoModal(), module_dialog::kCancel);
}
