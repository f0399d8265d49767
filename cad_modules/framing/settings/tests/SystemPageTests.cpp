// The folder and drawing settings page: the module folders of the registry and "sheet options".
#include <gtest/gtest.h>

#include "SheetSession.h"
#include "common/registry_key.h"

namespace {

using Page7 = zf_qset7;

class SystemPage : public SheetSession {
 protected:
  void SetUp() override {
    SheetSession::SetUp();
    write_setting("Zeltseries", "library path", "");  // an empty registry
  }
  static std::string c(int id) { return at(7, id); }
  static std::vector<std::string> folders(const zf_qset& sheet) {
    std::vector<std::string> shown;
    for (int id : kFolders) shown.push_back(sheet.page7.control(id).Caption());
    return shown;
  }
  static std::string setting(const std::string& section, const std::string& name) {
    std::string text;
    read_setting(section, name, text);
    return text;
  }
  static constexpr int kFolders[] = {Page7::kMainFolder, Page7::kLibraryFolder, Page7::kDataFolder,
                                     Page7::kExeFolder,  Page7::kMenuFolder,    Page7::kManualFolder,
                                     Page7::kCncFolder,  Page7::kBlockFolder,   Page7::kPrintFolder};
  static constexpr const char* kNames[] = {"main path",   "library path", "data path",  "exe path",  "menu path",
                                           "manual path", "cnc path",     "block path", "print path"};
};

}  // namespace

TEST_F(SystemPage, AnEmptyRegistryShowsTheDefaultsAndANewMainFolderRebasesTheOthers) {
  const std::vector<std::string> defaults = {"c:\\zeltwall\\",      "c:\\zeltwall\\library\\", "c:\\zeltwall\\data\\",
                                             "c:\\zeltwall\\exe\\", "c:\\zeltwall\\menu\\",    "c:\\zeltwall\\manual\\",
                                             "c:\\zeltwall\\cnc\\", "c:\\zeltwall\\blocks\\",  "c:\\zeltwall\\menu\\"};
  const std::vector<std::string> rebased = {"d:\\frames\\",      "d:\\frames\\Library\\", "d:\\frames\\Data\\",
                                            "d:\\frames\\Exe\\", "d:\\frames\\Menu\\",    "d:\\frames\\Manual\\",
                                            "d:\\frames\\CNC\\", "d:\\frames\\Blocks\\",  "d:\\frames\\Menu\\"};
  open(7, [&](gui::TFormDriver& u, zf_qset& sheet) {
    Page7& p = sheet.page7;
    EXPECT_EQ(folders(sheet), defaults);
    EXPECT_EQ(p.control(Page7::kRoofColour).Caption(), "4");
    EXPECT_EQ(p.roof_line_type, "Hidden");
    EXPECT_EQ(p.control(Page7::kSupportColour).Caption(), "30");
    EXPECT_EQ(p.aperture, "8");
    EXPECT_EQ(p.pick_box, "8");
    EXPECT_FALSE(sheet.changed(7));  // defaults are not marked here
    driver_.AnswerFolder(" d:\\frames ").AnswerFolder("d:\\frames\\").AnswerFolder(std::nullopt);
    u.Click(c(Page7::kMainFolder));
    EXPECT_EQ(folders(sheet), rebased);
    EXPECT_EQ(p.colour(Page7::kMainFolder), qset_page::kBlue);
    EXPECT_EQ(p.colour(Page7::kPrintFolder), qset_page::kRed);
    EXPECT_TRUE(sheet.changed(7));
    u.Click(c(Page7::kMainFolder));  // the same folder: nothing changes
    EXPECT_EQ(folders(sheet), rebased);
    u.Click(c(Page7::kCncFolder));  // cancelled
    EXPECT_EQ(p.control(Page7::kCncFolder).Caption(), "d:\\frames\\CNC\\");
    u.Type(c(Page7::kAperture), "12");
    u.Choose(c(Page7::kRoofLineType), "Dashed");
    u.Click(1);
  });
  for (std::size_t i = 0; i < rebased.size(); ++i) EXPECT_EQ(setting("Zeltseries", kNames[i]), rebased[i]) << i;
  EXPECT_EQ(setting("Zelttruss", "sheet options"), "x x x x x x x x  4 Dashed 30 12 8");
  EXPECT_EQ(layer_zero_text("sheet options"), "");  // nothing of it in the drawing
  EXPECT_EQ(driver_.Report(), "");
}

TEST_F(SystemPage, AShortSheetOptionsValueLoadsTheDefaultAndSavingWritesXForOtherModules) {
  write_setting("Zelttruss", "sheet options", "x x x x x x x 1 4 Dashed 30 8");  // 12 fields
  open(7, [&](gui::TFormDriver& u, zf_qset& sheet) {
    EXPECT_EQ(sheet.page7.roof_line_type, "Hidden");
    u.Click(2);
  });
  EXPECT_EQ(setting("Zelttruss", "sheet options"), "x x x x x x x 1 4 Dashed 30 8");  // until saved
  write_setting("Zelttruss", "sheet options", "a b c d e f g h 7 Dot 9 5 6");
  open(7, [&](gui::TFormDriver& u, zf_qset&) {
    u.Type(c(Page7::kPickBox), "7");
    u.Click(1);
  });
  EXPECT_EQ(setting("Zelttruss", "sheet options"), "x x x x x x x x  7 Dot 9 5 7");
  EXPECT_EQ(setting("Zeltseries", "main path"), "c:\\zeltwall\\");  // all nine written
  EXPECT_EQ(driver_.Report(), "");
}

TEST_F(SystemPage, ColoursComeFromTheHostsColourDialogAndMarkThePageEvenWhenCancelled) {
  script("5\n<esc>\n");
  open(7, [&](gui::TFormDriver& u, zf_qset& sheet) {
    Page7& p = sheet.page7;
    u.Click(c(Page7::kRoofColour));
    EXPECT_EQ(p.control(Page7::kRoofColour).Caption(), "5");
    u.Click(c(Page7::kSupportColour));
    EXPECT_EQ(p.control(Page7::kSupportColour).Caption(), "30");
    EXPECT_EQ(p.colour(Page7::kSupportColour), qset_page::kBlue);
    EXPECT_TRUE(sheet.changed(7));
    u.Click(1);
  });
  EXPECT_EQ(setting("Zelttruss", "sheet options"), "x x x x x x x x  5 Hidden 30 8 8");
  EXPECT_EQ(driver_.Report(), "");
}
