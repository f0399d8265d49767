// A wall system's defaults, models, design codes and brace types, from the lines of its file.
#include <gtest/gtest.h>

#include "common/data_records.h"
#include "common/tests/output_records.h"
#include "framing/settings/system_choices.h"

namespace {

const std::vector<std::string> kSystem = {
    "DEFAULT",  // too short to count
    "DEFAULT C150 C150 150 150 9000 0 1 1 0 1 0 15 M1 90 80 EOL",
    "MODEL-M12 \"Twelve\" SOM1 C150 C150 150 150 9000 0 1 1 1 1 1 12 M12 100 100 EOL",
    "MODEL-M1 \"One\" SOMx C150 C150 89 89 6000 0 1 1 1 1 1 11 M1 100 100 EOL",
    "MODEL-M3 \"Short\" SOMx C150 C150 89 EOL",
    "MODEL-M4 \"One\" SOMx broken",
    "AVAILABLE_CODE \"NZS 3604\" \"AS 1170.4\" X \"EN 1998\"",
    "AVAILABLE_CODE \"IBC 2018\"",
    "BRACE_MATERIAL XXXX XBRACE 1",
    "BRACE_MATERIAL XXXX STRAP 1",
    "BRACE_MATERIAL XXXX KBRACE 1",
    "BRACE_MATERIAL XXXX XBRACE 2",
    "BRACE_MATERIAL XXXX PLATE 2",
};

}  // namespace

TEST(SystemChoices, DefaultOptionsAndModels) {
  EXPECT_EQ(system_default_options(kSystem), "C150 C150 150 150 9000 0 1 1 0 1 0 15 M1 90 80 EOL");
  EXPECT_EQ(system_default_options({"BUILD_SETTINGS x"}), "");

  std::vector<std::string> models = model_lines(kSystem);
  ASSERT_EQ(models.size(), 4u);
  EXPECT_EQ(model_names(models), (std::vector<std::string>{"Default", "Twelve", "One", "Short", "One"}));
  struct Case {
    const char* code;
    const char* name;
  };
  // M1 is a prefix of M12: only the model whose field 0 is exactly "MODEL-M1" names it.
  for (const Case& c : {Case{"M1", "One"}, Case{"M12", "Twelve"}, Case{"X", "Default"}, Case{"None", "Default"},
                        Case{"M9", "Default"}, Case{"M", "M"}})
    EXPECT_EQ(model_name_of_code(models, c.code), c.name) << c.code;
  EXPECT_EQ(model_code_of_name(models, "One"), "M4");  // the last of the name
  EXPECT_EQ(model_code_of_name(models, "Twelve"), "M12");
  EXPECT_EQ(model_code_of_name(models, "Default"), "X");
  // A line whose field 0 is only "MODEL" gives an empty code rather than failing.
  EXPECT_EQ(model_code_of_name({"MODEL Bare"}, "Bare"), "");

  EXPECT_EQ(get_record_field(model_options(models, "One"), 2), "89");
  EXPECT_EQ(model_options(models, "Short"), "");  // no "EOL" at field 15
  EXPECT_EQ(model_options(models, "Nothing"), "");
}

TEST(SystemChoices, DesignCodesAndEarthquakeDefaults) {
  EXPECT_EQ(design_code_list(kSystem), (std::vector<std::string>{"None", "NZS 3604", "AS 1170.4"}));
  EXPECT_EQ(design_code_list({}), std::vector<std::string>{"None"});
  EXPECT_TRUE(design_code_available(kSystem, "EN 1998"));
  EXPECT_FALSE(design_code_available(kSystem, "IBC 2018"));  // only the first line counts

  struct Case {
    const char* code;
    earthquake_values after;
  };
  const Case cases[] = {
      {"NZS 3604", {"4", "0.18", "s1"}}, {"AS 1170.4", {"6", "0.12", "s1"}}, {"IBC 2018", {"4", "39", "10"}},
      {"EN 1998", {"5", "0.4", "s1"}},   {"None", {"sr", "ga", "s1"}},
  };
  for (const Case& c : cases) {
    earthquake_values v{"sr", "ga", "s1"};
    apply_design_code_defaults(c.code, v);
    EXPECT_EQ(v.structural_response, c.after.structural_response) << c.code;
    EXPECT_EQ(v.ground_acceleration, c.after.ground_acceleration) << c.code;
    EXPECT_EQ(v.spectral_response_1s, c.after.spectral_response_1s) << c.code;
  }

  for (auto [code, typed, after] : {std::tuple{"NZS 3604", "0.1", "0.13"},
                                    {"NZS 3604", "abc", "0.13"},
                                    {"NZS 3604", "0.13", "0.13"},
                                    {"NZS 3604", "0.2", "0.2"},
                                    {"AS 1170.4", "0.1", "0.1"}}) {
    std::string value = typed;
    raise_nz_ground_acceleration(code, value);
    EXPECT_EQ(value, after) << code << " " << typed;
  }
}

TEST(SystemChoices, BraceTypesAndTheFallbackOnASystemChange) {
  EXPECT_EQ(brace_type_list(kSystem), (std::vector<std::string>{"Double Strap", "K Brace", "Single Strap", "X Brace"}));
  EXPECT_EQ(brace_kind_of_type("Double Strap"), "");
  EXPECT_EQ(brace_kind_of_type("K Brace"), "SOLID");

  std::string type = "Single Strap";
  EXPECT_FALSE(fall_back_brace_type(kSystem, type));
  type = "Type A Brace";
  EXPECT_TRUE(fall_back_brace_type(kSystem, type));
  EXPECT_EQ(type, "X Brace");  // the first line's kind
  type = "K Brace";            // SOLID: the system has KBRACE lines only
  EXPECT_TRUE(fall_back_brace_type(kSystem, type));
  EXPECT_EQ(type, "X Brace");
  type = "Double Strap";
  EXPECT_TRUE(fall_back_brace_type({"BRACE_MATERIAL XXXX PLATE"}, type));
  EXPECT_EQ(type, "Double Strap");  // a kind without a type leaves it
}
