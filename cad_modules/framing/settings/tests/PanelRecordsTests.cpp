// Wall panel records: validity tests, the long material split, and where the code dialogs find
// their records.
#include <gtest/gtest.h>

#include "SettingsTestSupport.h"
#include "common/data_records.h"
#include "common/registry_key.h"
#include "common/tests/output_records.h"
#include "framing/settings/panel_records.h"

using PanelRecords = LibrarySession;
namespace pr = panel_records;

TEST_F(PanelRecords, ValidityIsTheTerminatorInItsPlace) {
  struct Case {
    const char* name;
    std::string text;
    bool valid;
  };
  const Case cases[] = {
      {pr::kTrace, pr::kDefaultTrace, true},
      {pr::kTrace, pr::kDefaultDrawingOptions, true},
      {pr::kTrace, "Generic Generic 75 75 7500 0 1 1 1 1 1 10 20 100 EOL", false},
      {pr::kCode, pr::kDefaultCode, true},
      {pr::kCode, "0 2400 2400 2400 0 \"A B\" X E C X X 0 0 1 X X 20 EOL", true},  // a group is one field
      {pr::kLoad, pr::kDefaultLoad, true},
      {pr::kLoad, "Sheet L W35 0 0 0 23 0 600 0 900 1200 1 0.11 0.22 0 EOL", false},  // group not quoted
      {pr::kMaterial, pr::kDefaultShortMaterial, true},
      {pr::kMaterial, pr::kDefaultLongMaterial, true},
      {pr::kMaterial, "Auto 0 EOL", false},
      {pr::kBeam, pr::kDefaultBeam, true},
      {pr::kBeam, "C20015 C20015 200 75 0 \"Lipped Cee\" X 0 X 5.63 0 256 0 0 0 X X  X X X EOL", true},
      {pr::kBeam, "C20015 EOL ", false},
      {pr::kEarthquake, "", true},
  };
  for (const Case& c : cases) EXPECT_EQ(panel_record_is_valid(c.name, c.text), c.valid) << c.name << ": " << c.text;
  EXPECT_EQ(std::string(pr::kDefaultTrace).size(), 56u);
  EXPECT_EQ(std::string(pr::kDefaultCode).size(), 47u);
  EXPECT_EQ(std::string(pr::kDefaultLoad).size(), 57u);
  EXPECT_EQ(get_record_field(pr::kDefaultBeam, 22), "EOL");
}

TEST_F(PanelRecords, LongMaterialTextsSplitAfter200CharactersAndJoinBack) {
  EXPECT_EQ(make_material_b_text(pr::kDefaultShortMaterial), "     X");
  std::string material;
  for (int i = 0; i < 13; ++i) material += "\"Material number " + std::to_string(i) + "\" ";
  material += "0 \"Junction material\" EOL";
  ASSERT_GT(material.size(), 200u);
  sds_point a = {0, 0, 0}, b = {10, 0, 0};
  sds_command(RTSTR, "line", RTPOINT, a, RTPOINT, b, RTSTR, "", 0);
  sds_name panel;
  sds_entlast(panel);
  set_panel_material(panel, material);
  std::string first;
  get_xdata_text(panel, first, 1000, pr::kMaterial);
  EXPECT_EQ(first, material.substr(0, 200));
  std::string joined = get_panel_material(panel);
  EXPECT_EQ(joined, material + "     X");
  EXPECT_TRUE(panel_record_is_valid(pr::kMaterial, joined));
  EXPECT_EQ(get_record_field(joined, 12), "Material number 12");
}

TEST_F(PanelRecords, CodeFrameRecordsComeFromTheDrawingThenTheRegistryThenDefaults) {
  record_source source;
  EXPECT_EQ(lookup_code_frame_record(pr::kLoad, source), pr::kDefaultLoad);
  EXPECT_STREQ(code_frame_source_label(source), "WARNING...Default Values");

  // A damaged drawing record names the drawing when the registry holds nothing ...
  set_layer_zero_text(pr::kLoad, "Tile L N2 0 EOL");
  EXPECT_EQ(lookup_code_frame_record(pr::kLoad, source), pr::kDefaultLoad);
  EXPECT_STREQ(code_frame_source_label(source), "Settings From Drawing");
  // ... and is replaced by a valid registry record, which names the registry.
  const std::string stored = "Tile N N2 0 0 0 600 0 900 None 1 0.11 0.22 0 EOL";
  write_setting("Zeltwall", pr::kLoad, stored);
  EXPECT_EQ(lookup_code_frame_record(pr::kLoad, source), stored);
  EXPECT_STREQ(code_frame_source_label(source), "Settings From Register");
  EXPECT_EQ(layer_zero_text(pr::kLoad), "Tile L N2 0 EOL");  // nothing written back

  set_layer_zero_text(pr::kTrace, "C150 C150 150 150 9000 0 1 1 1 1 1 10 None 100 100 EOL");
  EXPECT_EQ(get_record_field(lookup_code_frame_record(pr::kTrace, source), 0), "C150");
  EXPECT_EQ(source, record_source::drawing);
  EXPECT_EQ(lookup_code_frame_record(pr::kCode, source), pr::kDefaultCode);
}

TEST_F(PanelRecords, BeamRecordsAndStoredDefaults) {
  record_source source;
  EXPECT_EQ(lookup_beam_record(nullptr, source), pr::kDefaultBeam);
  EXPECT_STREQ(code_beam_source_label(source), "Settings From Defaults");
  write_setting("Zeltwall", pr::kBeam, "damaged");
  EXPECT_EQ(lookup_beam_record(nullptr, source), pr::kDefaultBeam);
  EXPECT_STREQ(code_beam_source_label(source), "Settings From Registers");

  // A record failing its test is refused with its alert; a good one goes to both places.
  EXPECT_FALSE(store_default_record(pr::kCode, "0 2400 EOL"));
  EXPECT_NE(h().transcript.text().find("WARNING...'Panel Code' Data Not Correct..."), std::string::npos)
      << h().transcript.text();
  EXPECT_EQ(layer_zero_text(pr::kCode), "");
  EXPECT_TRUE(store_default_record(pr::kBeam, pr::kDefaultBeam));
  EXPECT_EQ(layer_zero_text(pr::kBeam), pr::kDefaultBeam);
  EXPECT_EQ(lookup_beam_record(nullptr, source), pr::kDefaultBeam);
  EXPECT_STREQ(code_beam_source_label(source), "Settings From Drawing");
}
