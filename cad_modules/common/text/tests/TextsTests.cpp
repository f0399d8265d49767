// Length and wind texts in drawing units, record and list texts, and the member vocabularies.
#include <gtest/gtest.h>

#include <ctime>

#include "common/record_error.h"
#include "common/records/member_vocabulary.h"
#include "common/tests/HelperTestSupport.h"
#include "common/text/number_text.h"
#include "common/text/record_texts.h"
#include "common/text/unit_texts.h"
#include "host/SysVars.h"

using UnitTexts = HostSession;
using CommandLine = HostSession;

TEST_F(UnitTexts, LengthsShowInTheDrawingsUnits) {
  EXPECT_EQ(format_length_text("300", 4, 0), "11 13/16\"");  // 11.811 inches, no zero feet
  EXPECT_EQ(format_length_text("300", 2, 0), "300");
  EXPECT_EQ(format_length_text("299.6", 2, 1), "299.6");
  for (int mode : {2, 4})  // a length that is no number is shown as it stands, never as 0 or 9
    for (const char* damaged : {"9OO", "1,5", "X"}) EXPECT_EQ(format_length_text(damaged, mode, 0), damaged);
  EXPECT_EQ(metric_to_unit_text(3048, 4, 6), "10'");    // the feet stay
  EXPECT_EQ(metric_to_unit_text(12.7, 4, 6), "1/2\"");  // "0'-0 1/2"" loses its zero feet
  EXPECT_EQ(metric_to_unit_text(1234.5, 2, 1), "1234.5");
  EXPECT_EQ(length_to_metric_text(10, 4), "254");
  EXPECT_EQ(length_to_metric_text(299.6, 2), "300");
  EXPECT_EQ(imperial_text_to_metric(4, "1'-0\"", 1), "304.8");
  EXPECT_EQ(imperial_text_to_metric(2, "12 mm", 1), "12 mm");  // metric texts pass unchanged
  EXPECT_EQ(imperial_text_to_metric(4, "a foot", 2), "0.00");  // unreadable: zero
}

TEST_F(UnitTexts, UnitFactorAndArchitecturalUnits) {
  double factor = 0;
  get_drawing_unit_factor(factor);
  EXPECT_EQ(factor, 1);
  EXPECT_EQ(set_architectural_units(20), RTNORM);
  EXPECT_EQ(h().sysvars().integer("LUNITS"), 4);
  EXPECT_EQ(h().sysvars().integer("LUPREC"), 6);
  EXPECT_EQ(h().sysvars().real("LTSCALE"), 20);
  get_drawing_unit_factor(factor);
  EXPECT_DOUBLE_EQ(factor, 1 / 25.4);
  EXPECT_EQ(set_decimal_units(250), RTNORM);
  EXPECT_EQ(h().sysvars().integer("LUNITS"), 2);
  EXPECT_EQ(h().sysvars().integer("LUPREC"), 0);
  EXPECT_EQ(h().sysvars().real("LTSCALE"), 250);
}

TEST(WindTexts, DesignSpeedOfAClass) {
  struct Case {
    const char* wind_class;
    double speed;
  };
  const Case cases[] = {{"W41", 41},
                        {"W100", 100},
                        {"W25", 30},
                        {"N1", 34},
                        {"N1.5", 37},
                        {"N3.5", 55},
                        {"N6", 86},
                        {"C1.5", 55},
                        {"C3", 74},
                        {"C4", 86},
                        {"C4X", 86},
                        {"Z9", 50},
                        {"", 50},
                        {"W41N", 41},
                        {"W41C-TILE", 41},  // a cyclonic site
                        // Wind load names: the class before the loading set.
                        {"W35N-SHEET", 35},
                        {"W20-SHEET", 30},
                        {"N1.5-TILE", 37},
                        {"C2.5-SHEET", 68}};
  for (const Case& c : cases) EXPECT_EQ(wind_speed_of_class(c.wind_class), c.speed) << c.wind_class;
}

// A "W" class whose speed is no number is refused naming it, where reading it as 0 raised to 30 m/s
// would design a W50 job for barely a third of its wind pressure.
TEST(WindTexts, ASpeedThatIsNoNumberIsRefused) {
  for (const char* damaged : {"Wxx", "W", "W5O", "W4,1", "Wnan", "W41NN", "W5O-SHEET", "W41kph"}) {
    try {
      wind_speed_of_class(damaged);
      ADD_FAILURE() << damaged << " was read";
    } catch (const record_error& e) {
      EXPECT_EQ(std::string(e.what()), "the wind class \"" + std::string(damaged) + "\" has a speed that is no number");
    }
  }
  try {  // the caller names where the class was read
    wind_speed_of_class("W5O", "the truss line T7 (handle 2A)");
    ADD_FAILURE() << "W5O was read";
  } catch (const record_error& e) {
    EXPECT_STREQ(e.what(), "the truss line T7 (handle 2A): the wind class \"W5O\" has a speed that is no number");
  }
  EXPECT_EQ(wind_speed_of_class("W41", "the truss line T7"), 41);
}

TEST(WindTexts, SpeedsConvertBetweenMetricAndImperial) {
  EXPECT_EQ(wind_text_to_imperial("W41", 4), "W92");
  EXPECT_EQ(wind_text_to_imperial("W41N", 4), "W92N");
  EXPECT_EQ(wind_text_to_imperial("N2", 4), "N2");
  EXPECT_EQ(wind_text_to_imperial("C2", 1), "C2");
  EXPECT_EQ(wind_text_to_imperial("W41", 2), "W41");
  EXPECT_EQ(wind_text_to_imperial("Wxx", 4), "Wxx");  // no speed: as it stands, never "W0"
  EXPECT_EQ(wind_text_to_imperial("W9O", 4), "W9O");
  EXPECT_EQ(wind_text_to_imperial("", 4), "");
  EXPECT_EQ(wind_text_to_metric("W92", 4), "W41");
  EXPECT_EQ(wind_text_to_metric("W92N", 3), "W41N");
  EXPECT_EQ(wind_text_to_metric("W92", 2), "W92");
  EXPECT_EQ(truncate_to_int(2.9), 2);
  EXPECT_EQ(truncate_to_int(-2.9), -2);
  EXPECT_EQ(truncate_to_int(1e20), 2147483647);
}

TEST(RecordTexts, SplittingARecordLine) {
  struct Case {
    const char* line;
    std::vector<std::string> fields;
  };
  const Case cases[] = {
      {"STUD \"a b c\" (x y)", {"STUD", "a b c", "x y"}},
      {"A \"\" B", {"A", " ", "B"}},
      {"   ", {}},
      {"", {}},
      {"A  B\\C", {"A", "BC"}},
      {"A \"open", {"A", "", "open"}},  // no closing quote: an empty field, then the rest as words
  };
  for (const Case& c : cases) {
    std::vector<std::string> fields{"stale"};
    split_quoted_fields(c.line, fields);
    EXPECT_EQ(fields, c.fields) << c.line;
  }
}

TEST(RecordTexts, ListsSortedCountedAndCut) {
  std::vector<std::string> items{"b", "a", "A", "b", "a"};
  sort_unique_strings(items);
  EXPECT_EQ(items, (std::vector<std::string>{"A", "a", "b"}));
  EXPECT_EQ(text_before_dash("C15015-2400"), "C15015");
  EXPECT_EQ(text_before_dash("C15015"), "");
  EXPECT_EQ(text_after_at("W1-J@2400@x"), "2400");
  EXPECT_EQ(text_after_at("W1-J"), "0");
  EXPECT_EQ(text_after_at("A B"), "B");  // no dash: the whole text

  std::vector<std::string> texts;
  std::vector<double> counts;
  for (const char* t : {"Stud", "STUD", "Plate"}) tally_text(texts, t, counts);
  EXPECT_EQ(texts, (std::vector<std::string>{"Stud", "Plate"}));
  EXPECT_EQ(counts, (std::vector<double>{2, 1}));
  append_counts_to_texts(texts, counts);
  EXPECT_EQ(texts, (std::vector<std::string>{"Stud 2", "Plate 1"}));
  std::vector<double> short_counts{1};
  EXPECT_THROW(append_counts_to_texts(texts, short_counts), std::out_of_range);
}

TEST_F(CommandLine, ValuesAndTimesOnTheHostClock) {
  print_named_value("Studs", "12");
  EXPECT_EQ(print_result("ok"), RTNORM);
  EXPECT_NE(h().transcript.text().find("\nStuds = 12\n\nResult = ok\n"), std::string::npos);
  std::tm at{};
  at.tm_year = 126, at.tm_mon = 2, at.tm_mday = 4, at.tm_hour = 10, at.tm_min = 20, at.tm_sec = 30;
  h().clock = [&at] { return at; };
  h().clock_fixed = true;
  double start = 0;
  start_timer(start);
  EXPECT_NEAR(start, 10 * 3600 + 20 * 60 + 30, 0.02);
  at.tm_min = 21, at.tm_sec = 45;
  EXPECT_NEAR(print_elapsed_time(start), 75, 0.02);
  EXPECT_NE(h().transcript.text().find("\nTime = 75"), std::string::npos) << h().transcript.text();
}

TEST(MemberVocabulary, DisplayNamesOfMemberKinds) {
  struct Case {
    const char* record;
    const char* name;
  };
  const Case cases[] = {{"STUD 2400 EOL", "Stud"}, {"stud 2400", "Unknown"},   {"SHEAD", "Head Beam"},
                        {"", "Unknown"},           {"NSTUD", "Junction Stud"}, {"T_PLATE x", "Top Plate"},
                        {"BLOCK", "Blocking"},     {"\"STUD\" 1", "Stud"},     {"STUDS", "Unknown"}};
  for (const Case& c : cases) EXPECT_EQ(member_type_description(c.record), c.name) << c.record;
}

TEST(MemberVocabulary, TrussKindsAlternateWithTheirNames) {
  std::vector<std::string> names;
  fill_member_type_names(names);
  fill_member_type_names(names);
  ASSERT_EQ(names.size(), 98u);  // 49 kinds, not doubled by the second call
  EXPECT_EQ(names[0], "TRIMMER");
  EXPECT_EQ(names[1], "Ceiling Trimmer");
  EXPECT_EQ(names[96], "VSUPPORT");
  EXPECT_EQ(names[97], "Valley Support");
  for (std::size_t i = 0; i < names.size(); i += 2)
    if (names[i] == "LH-HIP" || names[i] == "RH-HIP") {
      EXPECT_EQ(names[i + 1], "Hip Rafter");
    }
}

// A number read without a record to name is read whole or refused naming where it was and what.
TEST(NumberTexts, ANumberOrItsRefusalNamingWhereItWas) {
  EXPECT_DOUBLE_EQ(number_or_refuse("-2.5e1", "the dialog", "spacing"), -25);
  const struct {
    const char* text;
    number_range range;
    const char* refused;
  } cases[] = {
      {"9OO", {}, "the dialog: spacing \"9OO\" is no number"},
      {"1,5", {}, "the dialog: spacing \"1,5\" is no number"},
      {"", {}, "the dialog: spacing \"\" is no number"},
      {"-1", kNotNegative, "the dialog: spacing \"-1\" is less than 0"},
      {"1e999", {}, "the dialog: spacing \"1e999\" is too large"},
  };
  for (const auto& c : cases) {
    try {
      number_or_refuse(c.text, "the dialog", "spacing", c.range);
      ADD_FAILURE() << c.text << " was read";
    } catch (const record_error& e) {
      EXPECT_STREQ(e.what(), c.refused);
    }
  }
}
