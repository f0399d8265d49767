// The ceiling panel and stud array settings page: "Panel Ceiling" and "Panel Array".
#include <gtest/gtest.h>

#include "SheetSession.h"
#include "common/data_records.h"
#include "common/registry_key.h"
#include "common/tests/output_records.h"

namespace {

using Page6 = zf_qset6;

class CeilingPage : public SheetSession {
 protected:
  static std::string c(int id) { return at(6, id); }
  static std::string setting(const std::string& name) {
    std::string text;
    read_setting("Zeltwall", name, text);
    return text;
  }
};

}  // namespace

TEST_F(CeilingPage, DefaultsGoQuietlyOntoTheDrawingAndSaveAsTheyShow) {
  write_setting("Zeltwall", "Panel Array", "\"C89 Stud\" 100 450 \"Back to Back\" X 1 EOL");
  open(6, [&](gui::TFormDriver& u, zf_qset& sheet) {
    Page6& p = sheet.page6;
    EXPECT_EQ(layer_zero_text("Panel Ceiling"), Page6::kDefaultCeiling);
    // The registry's array settings reach the drawing with the material the system sets.
    EXPECT_EQ(layer_zero_text("Panel Array"), "Auto 100 450 \"Back to Back\" X 1 EOL");
    EXPECT_EQ(p.material_type, "Auto");
    EXPECT_EQ(p.insert_type, "By Points");
    EXPECT_NE(p.colour(Page6::kMaximumLength), qset_page::kRed);
    EXPECT_FALSE(sheet.changed(6));
    u.Choose(c(Page6::kInsertType), "Single Insert");
    EXPECT_FALSE(p.control(Page6::kStartingPosition).Enabled());
    EXPECT_FALSE(p.control(Page6::kStudSpacing).Enabled());
    u.Choose(c(Page6::kInsertType), "By Entities");
    EXPECT_FALSE(p.control(Page6::kStartingPosition).Enabled());
    EXPECT_TRUE(p.control(Page6::kStudSpacing).Enabled());
    EXPECT_TRUE(sheet.changed(6));
    u.Click(1);
  });
  const std::string ceiling =
      "\"Generic\" \"X\" 7500 2700 1350 2440 50 C 600 1 1 0  X ? X X 0 0 X X X X X X \"Ceiling Panel\" EOL";
  EXPECT_EQ(setting("Panel Ceiling"), ceiling);
  EXPECT_EQ(layer_zero_text("Panel Ceiling"), ceiling);
  EXPECT_EQ(setting("Panel Array"), "\"Auto\" 100 450 \"Back to Back\" X 0 EOL");
  EXPECT_EQ(driver_.Report(), "");
}

TEST_F(CeilingPage, ModelsMatchTheirCodeExactlyAndStudMaterialsComeFromTheWallSystem) {
  write_file("Ceil", "MODEL-M1 First\r\nMODEL-M12 Second\r\n");
  write_file("S89",
             "BUILD_SETTINGS 1 2 3 4 5 6 7 8 9 10 11 1 13\r\n"
             "MATERIAL 1 STUD 3 4 5 6 7 8 C89\r\nMATERIAL 2 STUD 3 4 5 6 7 8 c89\r\n"
             "MATERIAL 1 PLATE 3 4 5 6 7 8 P89\r\nMATERIAL 1 STUD 3 4 5 6 7 8 C150\r\n");
  write_setting("Zeltwall", "panel trace", "S89 S89 89 89 6000 0 1 1 1 1 1 10 X 100 100 EOL");
  set_layer_zero_text("Panel Ceiling",
                      "Ceil M1 7500 2700 1350 2440 50 C 600 2 3 0 X ? X X X X X X X X X X \"Ceiling Panel\" EOL");
  open(6, [&](gui::TFormDriver& u, zf_qset& sheet) {
    Page6& p = sheet.page6;
    EXPECT_EQ(p.model, "First");  // not M12's name
    EXPECT_EQ(p.ceiling_stud_type, "Boxed Absolute");
    EXPECT_EQ(p.layout_type, "Hatched Even");
    const gui::TControl& materials = p.control(Page6::kMaterialType);
    ASSERT_EQ(materials.ItemCount(), 3);  // "Auto", C89, C150
    EXPECT_EQ(materials.Item(2).Caption, "C150");
    EXPECT_EQ(p.control(Page6::kArrayStudType).ItemCount(), 3);  // boxed studs allowed
    u.Choose(c(Page6::kMaterialType), "C89");
    u.Choose(c(Page6::kCeilingSystem), "Ceil");
    EXPECT_EQ(p.model, "Default");
    EXPECT_EQ(p.colour(Page6::kModel), qset_page::kRed);
    u.Choose(c(Page6::kModel), "Second");
    script("7\n");
    u.Click(c(Page6::kColourLabel));
    EXPECT_EQ(p.layout_colour, "7");
    EXPECT_EQ(p.colour(Page6::kLayoutColour), qset_page::kBlue);
    u.Click(1);
  });
  EXPECT_EQ(get_record_field(setting("Panel Ceiling"), 1), "M12");
  EXPECT_EQ(get_record_field(setting("Panel Ceiling"), 6), "7");
  EXPECT_EQ(get_record_field(setting("Panel Array"), 0), "C89");
  EXPECT_EQ(driver_.Report(), "");
}
