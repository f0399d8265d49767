// The floor's option records: defaults, the saved forms and reading them back.
#include <gtest/gtest.h>

#include "FloorLibrarySession.h"
#include "common/data_records.h"
#include "common/record_error.h"
#include "common/registry_key.h"
#include "common/tests/output_records.h"
#include "floor/library/option_records.h"

TEST_F(FloorLibrary, OptionRecordsStartFromTheirDefaults) {
  bool is_default = false;
  EXPECT_EQ(cutting_list_text(cutting_list_options_of(read_option_record(kCuttingListOptions, &is_default))),
            "\"T\" \"B\" \"W\" 1");
  EXPECT_TRUE(is_default);
  EXPECT_EQ(member_colours_of(read_option_record(kMemberColours)), (std::array<int, 4>{256, 256, 256, 256}));
  std::string refusal;
  EXPECT_EQ(label_prefixes_text(label_prefixes_of(read_option_record(kLabelPrefixes)), refusal),
            "E S I J 1 1 1 1 1 1 180 1 0");
  EXPECT_EQ(bracket_options_of(read_option_record(kBracketOptions)), (std::array<bool, 4>{true, true, true, true}));
  // An empty value is no value.
  write_setting("Zeltfloor", "Zf_colours", "");
  EXPECT_EQ(read_option_record(kMemberColours, &is_default), "256 256 256 256");
  EXPECT_TRUE(is_default);
}

TEST_F(FloorLibrary, OptionRecordsAreSavedInTheirForms) {
  cutting_list_options c;
  c.top = " TC ";
  c.bottom = "BC";
  c.continuous = false;
  ASSERT_TRUE(write_option_record(kCuttingListOptions, cutting_list_text(c)));
  EXPECT_EQ(read_option_record(kCuttingListOptions), "\"TC\" \"BC\" \"W\" 0");
  EXPECT_FALSE(cutting_list_options_of("T B W x").continuous);  // not a number clears the box

  EXPECT_EQ(member_colours_text({1, 2, 3, 256}), "1 2 3 256");

  label_prefixes l;
  l.distinguish.fill(false);
  l.continuous = l.no_common_collection = false;
  l.prefixes[0] = "EB";
  std::string refusal;
  const std::string labels = label_prefixes_text(l, refusal);
  EXPECT_EQ(labels, "EB S I J 0 0 0 0 0 0 180 0 0");
  EXPECT_EQ(get_record_field(labels, 10), "180");
  EXPECT_EQ(label_prefixes_text(label_prefixes_of("E S I J 1 1 1 1 1 1 90 1 0"), refusal),
            "E S I J 1 1 1 1 1 1 180 1 0");
  l.prefixes[3] = "J 1";
  EXPECT_EQ(label_prefixes_text(l, refusal), "");
  EXPECT_EQ(refusal, "Joist Prefix");

  EXPECT_EQ(bracket_options_text({false, true, false, false}), "0100 150");
  EXPECT_EQ(bracket_options_of("01"), (std::array<bool, 4>{false, true, false, false}));
}

// Under-floor and rough-in entries: only a whole number text can be stored, so no field drops out
// or splits when the record is read by position.
TEST(UnderFloorEntries, OnlyNumbersCanBeStored) {
  const struct {
    const char* typed;
    const char* refusal;
  } cases[] = {{"230", ""},
               {" 250 ", ""},
               {"-1.5", ""},
               {"1e3", ""},
               {"", "is empty"},
               {"  ", "is empty"},
               {"2 30", "is not a number"},
               {"abc", "is not a number"},
               {"75mm", "is not a number"},
               {"inf", "is not a number"}};
  for (const auto& c : cases) {
    double value = -99;
    EXPECT_EQ(number_entry_refusal(c.typed, &value), c.refusal) << c.typed;
    if (!*c.refusal) {
      EXPECT_NE(value, -99) << c.typed;
    }
  }
  EXPECT_EQ(read_under_floor_settings(), "230 3000 230 110 1800 75 3000");
}

// A kept tick is read whole: "1" ticks, another number clears, a field the setting lacks clears,
// and one that is no number is refused naming the setting and the field.
TEST_F(FloorLibrary, KeptTicksAreReadWhole) {
  const std::pair<const char*, bool> read[] = {{"1 0", true}, {"0 1", false}, {"1.0 0", true}, {"2 0", false}};
  for (const auto& [setting, ticked] : read)
    EXPECT_EQ(kept_tick(setting, 0, "Zelt Steel", "rotate"), ticked) << setting;
  EXPECT_FALSE(kept_tick("1 0", 5, "Zelt Steel", "rotate"));  // an older, shorter setting
  for (const char* damaged : {"1x 0", "1,0 0", "nan 0", "\"\" 0"}) {
    try {
      kept_tick(damaged, 0, "Zelt Steel", "rotate");
      ADD_FAILURE() << damaged;
    } catch (const record_error& e) {
      EXPECT_EQ(std::string(e.what()).rfind(
                    "the registry's \"Zeltfloor\" settings: the \"Zelt Steel\" record has a field 0 (rotate, ", 0),
                0u)
          << e.what();
    }
  }
  EXPECT_THROW(kept_tick("", 0, "Zelt Steel", "rotate"), record_error);
}

// The cutting list marks, the member colours and the label prefixes name the pieces the machine
// files and the sheets carry: each setting is read whole, its damage refused naming the setting
// and the field, never read as its leading digits, as 0 or as an empty mark.
TEST_F(FloorLibrary, DamagedOptionRecordsAreRefusedNamingTheSetting) {
  // Intact, as saved.
  const cutting_list_options o = cutting_list_options_of("\"TC\" \"BC\" \"W\" 1");
  EXPECT_EQ(o.top, "TC");
  EXPECT_EQ(o.web, "W");
  EXPECT_TRUE(o.continuous);
  EXPECT_EQ(member_colours_of("1 2 3 256"), (std::array<int, 4>{1, 2, 3, 256}));
  const label_prefixes l = label_prefixes_of("E S I J 1 0 1 1 1 1 180 1 0");
  EXPECT_EQ(l.prefixes[3], "J");
  EXPECT_FALSE(l.distinguish[1]);
  EXPECT_FALSE(l.no_common_collection);

  const struct {
    const char* value_name;
    const char* text;
    const char* refusal;  // how the refusal begins after the setting's name
  } cases[] = {
      {"jus_options", "T B W 9O", "has a field 3 (continuous, \"9O\") that is no number"},
      {"jus_options", "T B W 1,5", "has a field 3 (continuous, \"1,5\") that is no number"},
      {"jus_options", "T B", "is cut short: its field 2 (web mark) is missing"},
      {"Zf_colours", "256 256 nan 256", "has a field 2 (colour, \"nan\") that is no number"},
      {"Zf_colours", "256 256 300 256", "has a field 2 (colour, \"300\") that is more than 256"},
      {"Zf_colours", "256 256 256", "is cut short: its field 3 (colour) is missing"},
      {"Zf_labels", "E S I J 1 1 1 1O 1 1 180 1 0", "has a field 7 (distinguish, \"1O\") that is no number"},
      {"Zf_labels", "E S I J 1 1 1 1 1 1 180", "is cut short: its field 11 (continuous) is missing"},
  };
  for (const auto& c : cases) {
    try {
      const std::string name = c.value_name;
      if (name == "jus_options") cutting_list_options_of(c.text);
      if (name == "Zf_colours") member_colours_of(c.text);
      if (name == "Zf_labels") label_prefixes_of(c.text);
      ADD_FAILURE() << c.text;
    } catch (const record_error& e) {
      EXPECT_EQ(std::string(e.what()),
                "the registry's \"Zeltfloor\" settings: the \"" + std::string(c.value_name) + "\" record " + c.refusal)
          << c.text;
    }
  }
}
