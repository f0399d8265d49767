// The kept "Insert Settings" of the detail insertion, as each module's form opens on them.
#include <gtest/gtest.h>

#include "common/dialogs/detail_insert_dialog.h"
#include "common/registry_key.h"
#include "common/tests/CommonTestSupport.h"

namespace {

class DetailInsert : public HostSession {};

// The kind and the scale are read whole: a kept setting whose flag or scale is no number ("2,5"
// once read as 2, "x" as 0) or that is cut short is told and the built-in "1 0 1.0" is used, so
// that the next insertion keeps sound settings again.
TEST_F(DetailInsert, DamagedKeptSettingsAreToldAndTheBuiltInOnesUsed) {
  const struct {
    const char* stored;
    bool construction, fabrication;
    const char *scale, *told;
  } cases[] = {
      {"0 1 2.5", false, true, "2.5", ""},
      {"1 0 2,5", true, false, "1.0", "field 2 (scale, \"2,5\") that is no number"},
      {"x 1 2.5", true, false, "1.0", "field 0 (construction details, \"x\") that is no number"},
      {"1 0", true, false, "1.0", "is cut short: its field 2 (scale) is missing"},
      {"1 0 -2", true, false, "1.0", "is less than 0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    h().transcript.clear();
    ASSERT_TRUE(write_setting("ZeltTest", "Insert Settings", c.stored));
    detail_insert_dialog dialog("detail_test", {"ZeltTest", "zelttest", "\nPick a point\n"});
    dialog.read_insert_settings();
    EXPECT_EQ(dialog.construction, c.construction);
    EXPECT_EQ(dialog.fabrication, c.fabrication);
    EXPECT_EQ(dialog.scale_text, c.scale);
    const std::string transcript = h().transcript.text();
    if (*c.told) {
      EXPECT_NE(transcript.find("the registry's detail insertion settings (\"Insert Settings\" of \"ZeltTest\")"),
                std::string::npos)
          << transcript;
      EXPECT_NE(transcript.find(c.told), std::string::npos) << transcript;
      EXPECT_NE(transcript.find("the built-in settings are used"), std::string::npos) << transcript;
    } else {
      EXPECT_EQ(transcript.find("built-in"), std::string::npos) << transcript;
    }
  }
}

}  // namespace
