// The release notes: shown once after an upgrade (or only stored with the switch), the page
// shipped beside the program, a missing page, and the window's placement.
#include "ReleaseLog/WhatsNew.h"
#include "config/AppSettings.h"
#include "gui/Headless.h"
#include "gui/HtmlView.h"
#include "tests/ScratchSettings.h"
#include "utf8ini/Utf8Ini.h"
#include "version/Version.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace gui;

namespace {

class WhatsNewTest : public ::testing::Test {
 protected:
  void TearDown() override { EXPECT_EQ(Driver.Report(), ""); }
  // Expects the window once, on the shipped page, and closes it with OK.
  void ExpectNotes() {
    Driver.OnModal("dlgWhatsNew", [this](TFormDriver& u) {
      ++Shown;
      EXPECT_EQ(LocationName(u["browserLog"]), std::filesystem::absolute(ReleaseLogFileName()).string());
      u.Click("btnOK");
    });
  }
  std::string Stored() { return SystemIni().ReadString("frmMain", "Previously Installed Version", "(none)"); }
  TScratchSettings Scratch{"whatsnew"};
  THeadlessDriver Driver;
  int Shown = 0;
};

}  // namespace

TEST(ReleaseLogPage, ShippedBesideTheProgramAsReadableHtml) {
  const std::string page = ReleaseLogFileName();
  ASSERT_TRUE(std::filesystem::is_regular_file(page)) << page;
  // xmllint reads it as HTML without complaint.
  EXPECT_EQ(std::system(("xmllint --html --noout '" + page + "' 2>/dev/null").c_str()), 0);
  std::stringstream text;
  text << std::ifstream(page).rdbuf();
  EXPECT_NE(text.str().find("What's New"), std::string::npos);
}

TEST_F(WhatsNewTest, ShownOnceAfterAnUpgradeThenNotAgain) {
  ExpectNotes();
  EXPECT_TRUE(ShowWhatsNewAfterUpgrade(TVersionEx(2, 1, 0, 0), true));  // default "1.0.0.0"
  EXPECT_EQ(Shown, 1);
  EXPECT_EQ(Stored(), "2.1.0.0");
  EXPECT_FALSE(ShowWhatsNewAfterUpgrade(TVersionEx(2, 1, 0, 0), true));
  EXPECT_FALSE(ShowWhatsNewAfterUpgrade(TVersionEx(2, 0, 9, 9), true));  // an older program after a newer
  EXPECT_EQ(Stored(), "2.1.0.0");
  ExpectNotes();
  EXPECT_TRUE(ShowWhatsNewAfterUpgrade(TVersionEx(2, 1, 0, 1), true));
  EXPECT_EQ(Shown, 2);
  EXPECT_EQ(Stored(), "2.1.0.1");
}

TEST_F(WhatsNewTest, SwitchStoresTheVersionWithoutShowingSoTheNextStartShowsNothing) {
  SystemIni().WriteString("frmMain", "Previously Installed Version", "2.0.0.0");
  EXPECT_FALSE(ShowWhatsNewAfterUpgrade(TVersionEx(2, 1, 0, 0), false));
  EXPECT_EQ(Stored(), "2.1.0.0");
  EXPECT_FALSE(ShowWhatsNewAfterUpgrade(TVersionEx(2, 1, 0, 0), true));
  EXPECT_EQ(Shown, 0);
}

TEST_F(WhatsNewTest, AStoredValueThatIsNoVersionCountsAsAnUpgrade) {
  SystemIni().WriteString("frmMain", "Previously Installed Version", "latest");
  ExpectNotes();
  EXPECT_TRUE(ShowWhatsNewAfterUpgrade(TVersionEx(2, 1, 0, 0), true));
  EXPECT_EQ(Stored(), "2.1.0.0");
}

TEST_F(WhatsNewTest, MissingPageShowsNoWindow) {
  EXPECT_FALSE(TdlgWhatsNew::Execute((Scratch.Dir() / "none.html").string()));
  EXPECT_FALSE(TdlgWhatsNew::Execute(Scratch.Dir().string()));  // a folder is no page
}

TEST_F(WhatsNewTest, WindowKeepsItsPlaceAndComesBackNormalAfterMinimised) {
  SystemIni().WriteInteger("Whats New Window", "Left", 40);
  SystemIni().WriteInteger("Whats New Window", "Top", 50);
  SystemIni().WriteInteger("Whats New Window", "Width", 700);
  SystemIni().WriteInteger("Whats New Window", "Height", 400);
  Driver.OnModal("dlgWhatsNew", [](TFormDriver& u) {
    EXPECT_EQ(u.Form().WindowBounds(), (TRect{40, 50, 740, 450}));
    u.Form().SetWindowBounds({60, 70, 860, 570});
    u.Click("btnOK");
  });
  ASSERT_TRUE(TdlgWhatsNew::Execute());
  EXPECT_EQ(SystemIni().ReadInteger("Whats New Window", "Left", 0), 60);
  EXPECT_EQ(SystemIni().ReadInteger("Whats New Window", "Width", 0), 800);
  EXPECT_EQ(SystemIni().ReadInteger("Whats New Window", "State", -1), 0);
  Driver.OnModal("dlgWhatsNew", [](TFormDriver& u) {
    u.Form().SetWindowState(TWindowState::wsMinimized);
    u.Click("btnOK");
  });
  ASSERT_TRUE(TdlgWhatsNew::Execute());
  EXPECT_EQ(SystemIni().ReadInteger("Whats New Window", "State", -1), 0);
}
