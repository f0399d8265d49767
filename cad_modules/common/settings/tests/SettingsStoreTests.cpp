// The settings store: which source wins, what is copied onto the drawing, and saving.
#include <gtest/gtest.h>

#include "common/data_records.h"
#include "common/record_error.h"
#include "common/registry_key.h"
#include "common/settings/settings_store.h"
#include "common/tests/HelperTestSupport.h"

using SettingsStore = HostSession;

namespace {
const std::string kBuiltIn = "\"Single Strap\" 1 1 EOL";
}

TEST_F(SettingsStore, DrawingThenRegistryThenBuiltInWithTheRecordsTest) {
  struct Case {
    const char* what;
    const char* drawing;   // nullptr: none
    const char* registry;  // nullptr: none
    std::string text;
    settings_origin origin;
    std::string drawing_after;
  };
  const Case cases[] = {
      {"nothing stored", nullptr, nullptr, kBuiltIn, settings_origin::built_in, kBuiltIn},
      {"registry", nullptr, "\"K Brace\" 1 3 EOL", "\"K Brace\" 1 3 EOL", settings_origin::registry,
       "\"K Brace\" 1 3 EOL"},
      {"damaged registry", nullptr, "\"K Brace\" 1 3", kBuiltIn, settings_origin::built_in, kBuiltIn},
      {"drawing wins", "\"X Brace\" 1 2 EOL", "\"K Brace\" 1 3 EOL", "\"X Brace\" 1 2 EOL", settings_origin::drawing,
       "\"X Brace\" 1 2 EOL"},
      // A damaged drawing record gives the built-in text but stays on the drawing.
      {"damaged drawing", "\"X Brace\" 1", "\"K Brace\" 1 3 EOL", kBuiltIn, settings_origin::built_in, "\"X Brace\" 1"},
  };
  for (const Case& c : cases) {
    host::Host::reset();
    write_setting("Zeltwall", "Brace Options", c.registry ? c.registry : "");
    if (c.drawing) set_layer_zero_text("Brace Options", c.drawing);
    settings_record r = load_settings_record("Brace Options", kBuiltIn, eol_at_field(3));
    EXPECT_EQ(r.text, c.text) << c.what;
    EXPECT_EQ(r.origin, c.origin) << c.what;
    EXPECT_EQ(r.defaulted(), c.origin == settings_origin::built_in) << c.what;
    EXPECT_EQ(layer_zero_text("Brace Options"), c.drawing_after) << c.what;
  }
  EXPECT_EQ(load_settings_record("panel earthquake", "None C 1 6 0.12 0.12 0", any_record).text,
            "None C 1 6 0.12 0.12 0");
}

// A settings record the drawing gives twice is refused naming it, never read as its first copy
// (which of the two the page showed and the commands took would be chance).
TEST_F(SettingsStore, ARecordTheDrawingGivesTwiceIsRefused) {
  sds_name layer;
  ASSERT_EQ(sds_tblobjname("LAYER", "0", layer), RTNORM);
  set_xdata_texts(layer, "Brace Options", {"\"X Brace\" 1 2 EOL", "\"K Brace\" 1 3 EOL"});
  try {
    load_settings_record("Brace Options", kBuiltIn, eol_at_field(3));
    ADD_FAILURE() << "the first copy was read";
  } catch (const record_error& e) {
    EXPECT_EQ(std::string(e.what()), "the drawing's layer \"0\": the \"Brace Options\" record is given twice");
  }
}

TEST_F(SettingsStore, SavingWritesTheDrawingAndTheRegistry) {
  EXPECT_TRUE(save_settings_record("brick settings", "BRICK 230 110 76 10 40 2"));
  EXPECT_EQ(layer_zero_text("brick settings"), "BRICK 230 110 76 10 40 2");
  std::string stored;
  EXPECT_EQ(read_setting("Zeltwall", "brick settings", stored), 1);
  EXPECT_EQ(stored, "BRICK 230 110 76 10 40 2");
  EXPECT_EQ(read_zeltwall_value("Panel Integrity", "111111111111"), "111111111111");
  write_setting("Zeltwall", "Panel Integrity", "1111111111");
  EXPECT_EQ(read_zeltwall_value("Panel Integrity", "111111111111"), "1111111111");
}

TEST_F(SettingsStore, AModuleKeepsItsRecordsInItsOwnSection) {
  write_setting("Zeltwall", "joist options", "WALL EOL");
  write_setting("Zeltfloor", "joist options", "FLOOR EOL");
  EXPECT_EQ(load_settings_record("joist options", "BUILT EOL", eol_at_field(1), "Zeltfloor").text, "FLOOR EOL");
  EXPECT_TRUE(save_settings_record("roof options", "R EOL", "Zeltroof"));
  std::string stored;
  EXPECT_EQ(read_setting("Zeltroof", "roof options", stored), 1);
  EXPECT_EQ(stored, "R EOL");
  EXPECT_EQ(read_setting("Zeltwall", "roof options", stored), 0);
}
