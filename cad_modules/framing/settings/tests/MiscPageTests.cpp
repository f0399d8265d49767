// The labelling and post settings page: "labelling" in the registry and "panel post" with the
// posts of the wall system file.
#include <gtest/gtest.h>

#include "SheetSession.h"
#include "common/data_records.h"
#include "common/record_error.h"
#include "common/registry_key.h"
#include "common/tests/output_records.h"
#include "framing/settings/wall_system_file.h"

namespace {

using Page5 = zf_qset5;

class MiscPage : public SheetSession {
 protected:
  static std::string c(int id) { return at(5, id); }
  static std::string setting(const std::string& name) {
    std::string text;
    read_setting("Zeltwall", name, text);
    return text;
  }
};

}  // namespace

TEST_F(MiscPage, DefaultsAreRedMarkedAndOnTheDrawingAtOnce) {
  write_setting("Zeltwall", "labelling", "L N S C B P E I M 0 0");  // no EOL
  std::vector<gui::TColor> colours;
  open(5, [&](gui::TFormDriver& u, zf_qset& sheet) {
    Page5& p = sheet.page5;
    EXPECT_EQ(layer_zero_text("panel post"), Page5::kDefaultPost);
    EXPECT_EQ(p.post_size, "75 x 75");
    EXPECT_EQ(p.post_profile, "Square");
    EXPECT_EQ(p.post_type, "75x75x2.5 SHS");
    for (int id :
         {Page5::kLoadBearing, Page5::kIntermediate, Page5::kDisableSorting, Page5::kPostType, Page5::kPostHeight})
      colours.push_back(p.colour(id));
    EXPECT_TRUE(sheet.changed(5));
    u.Type(c(Page5::kPost), "P");  // the same text: no change
    EXPECT_NE(p.colour(Page5::kPost), qset_page::kBlue);
    u.Check(c(Page5::kLocationMarker), true);
    u.Click(1);
  });
  for (gui::TColor colour : colours) EXPECT_EQ(colour, qset_page::kRed);
  EXPECT_EQ(setting("labelling"), "L N S C B P E I M 1 0 EOL");
  const std::string post = "75 3000 75 S \"75x75x2.5 SHS\" \"NA\" 5.566 0 3000 0 X X X ES 0 X EOL ";
  EXPECT_EQ(setting("panel post"), post);
  EXPECT_EQ(layer_zero_text("panel post"), post);
  EXPECT_EQ(driver_.Report(), "");
}

TEST_F(MiscPage, ALibraryPostKeepsThePagesLevelsWhereItHasNoNumbers) {
  std::string file;
  for (const std::string& line : kDefaultPostRecords) file += line + "\r\n";
  file += "POST 100 2400 50 RE \"100 x 50 RHS\" \"P-7\" 7.1 150 2800 LABEL BB TB ENDP\r\n";
  write_file("S89", file);
  write_setting("Zeltwall", "panel trace", "S89 S89 89 89 6000 0 1 1 1 1 1 10 X 100 100 EOL");
  write_setting("Zeltwall", "labelling", "L N S C B P E I M 0 0 EOL");
  write_setting("Zeltwall", "panel post", "75 3000 75 S \"75x75x2.5 SHS\" NA 5.566 200 2700 0 X X X X 0 X EOL");
  open(5, [&](gui::TFormDriver& u, zf_qset& sheet) {
    Page5& p = sheet.page5;
    EXPECT_FALSE(sheet.changed(5));
    EXPECT_EQ(p.control(Page5::kPostType).ItemCount(), 4);
    u.Choose(c(Page5::kPostType), "90 x 90 x 2.5 SHS");
    EXPECT_EQ(p.post_size, "90 x 90");
    EXPECT_EQ(p.post_profile, "Square");
    EXPECT_EQ(p.post_spacing, "3000");
    EXPECT_EQ(p.post_base, "200");  // "RL" and "HEIGHT" leave the page's values
    EXPECT_EQ(p.post_height, "2700");
    EXPECT_EQ(p.colour(Page5::kPostSize), qset_page::kRed);
    EXPECT_EQ(p.colour(Page5::kPostType), qset_page::kBlue);
    EXPECT_TRUE(sheet.changed(5));
    u.Click(1);
  });
  EXPECT_EQ(setting("panel post"), "90 3000 90 S \"90 x 90 x 2.5 SHS\" \"NA\" 6.704 200 2700 0 X X X ES 0 X EOL ");
  open(5, [&](gui::TFormDriver& u, zf_qset& sheet) {
    u.Choose(c(Page5::kPostType), "100 x 50 RHS");
    EXPECT_EQ(sheet.page5.post_profile, "Rectangular");
    u.Click(1);
  });
  EXPECT_EQ(setting("panel post"), "100 2400 50 RE \"100 x 50 RHS\" \"P-7\" 7.1 150 2800 0 X X X ES 0 X EOL ");
  EXPECT_EQ(driver_.Report(), "");
}

TEST_F(MiscPage, AnImperialDrawingJoinsThePostSizeWithoutBlanksAndSavesMillimetres) {
  set_sysvar_integer("lunits", 4);
  write_setting("Zeltwall", "labelling", "L N S C B P E I M 0 0 EOL");
  write_setting("Zeltwall", "panel post", "75 3000 75 S \"75x75x2.5 SHS\" NA 5.566 0 3000 0 X X X X 0 X EOL");
  std::string size;
  open(5, [&](gui::TFormDriver& u, zf_qset& sheet) {
    size = sheet.page5.post_size;
    u.Type(c(Page5::kPostHeight), "10'");
    u.Click(1);
  });
  EXPECT_EQ(size, "2 61/64\"x2 61/64\"");
  EXPECT_EQ(get_record_field(setting("panel post"), 8), "3048");
  EXPECT_EQ(get_record_field(setting("panel post"), 0), "75");  // shown in inches, stored back whole
  EXPECT_EQ(driver_.Report(), "");
}

// The label opens the post library (the module sets the editor; here a stand-in stores a post),
// and the list then offers what was stored while the fields keep their values.
TEST_F(MiscPage, ThePostTypeLabelOpensThePostLibrary) {
  write_file("S89", "[POST DATA]\r\n");
  write_setting("Zeltwall", "panel trace", "S89 S89 89 89 6000 0 1 1 1 1 1 10 X 100 100 EOL");
  Page5::edit_post_library = [] { append_line("S89", "POST 80 3000 80 S \"Added\" \"NA\" 1 0 3000 LABEL BB TB ENDP"); };
  std::vector<std::string> offered;
  std::string spacing;
  open(5, [&](gui::TFormDriver& u, zf_qset& sheet) {
    EXPECT_EQ(sheet.page5.control(Page5::kPostType).ItemCount(), 0);
    u.Type(c(Page5::kPostSpacing), "2500").Click(c(Page5::kPostTypeLabel));
    for (const gui::TItem& i : sheet.page5.control(Page5::kPostType).Items()) offered.push_back(i.Caption);
    spacing = sheet.page5.post_spacing;
    u.Click(2);
  });
  Page5::edit_post_library = nullptr;
  EXPECT_EQ(offered, std::vector<std::string>{"Added"});
  EXPECT_EQ(spacing, "2500");
  EXPECT_EQ(driver_.Report(), "");
}

// The labelling's flags are "1" or "0" as the page writes them: any other text is refused naming
// the setting and the field, never read as off.
TEST_F(MiscPage, ADamagedLabellingFlagIsRefused) {
  for (const char* flag : {"9OO", "1,5", "nan", "1"}) {
    write_setting("Zeltwall", "labelling", std::string("L N S C B P E I M 0 ") + flag + " EOL");
    const bool damaged = std::string(flag) != "1";
    bool sorting_disabled = false;
    if (!damaged)  // a damaged one must not open the sheet
      open(5, [&](gui::TFormDriver& u, zf_qset& sheet) {
        sorting_disabled = sheet.page5.disable_sorting && !sheet.page5.location_marker;
        u.Click(2);
      });
    std::string refused;
    try {
      if (damaged) zf_qset::show_page(5);
    } catch (const record_error& e) {
      refused = e.what();
    }
    if (damaged)
      EXPECT_EQ(refused,
                std::string("the wall settings: the \"labelling\" record has a field 10 (disable sorting, \"") + flag +
                    "\") that is neither 1 nor 0");
    else
      EXPECT_TRUE(sorting_disabled) << refused;
  }
}
