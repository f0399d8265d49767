// The program options dialog driven headless on a scratch settings folder: units switched at once
// and taken back on Cancel, restore defaults, folders checked, frame name prefixes, and the byte
// sized crosshair values.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "Commands/FrameFactory.h"
#include "Roof/Panel.h"
#include "config/AppSettings.h"
#include "config/EnvironmentOptions.h"
#include "dialogs/EditReal.h"
#include "dialogs/MorvantaOptions.h"
#include "gui/Headless.h"
#include "imperial/Imperial.h"
#include "scripting/ApplicationState.h"
#include "scripting/ScriptManager.h"
#include "tests/ScratchSettings.h"
#include "utf8ini/Utf8Ini.h"

using gui::TFormDriver;

namespace {

// Runs the options dialog modally and follows a change to the places where it can land: the
// controls, the options in memory and the settings file. A test first registers with OnModal what
// to do in the dialog, and with AnswerMessage the reply to a message, and only then calls Execute,
// which plays these steps until a button closes the dialog. Units, frame names and environment
// options are shared by the whole program, so TearDown resets them for the next test.
std::string FileText(const std::filesystem::path& Path) {
  // Binary mode keeps the bytes as they are on disk. A file that does not exist reads as empty
  // text, so a comparison also notices one that was created meanwhile.
  std::ifstream In(Path, std::ios::binary);
  std::ostringstream S;
  S << In.rdbuf();
  return S.str();
}

// Each name serves twice, to find the control through the driver and to get its number field from
// the dialog, so it must match the control's name exactly.
constexpr const char* kToolingFields[] = {"erMinTagLength",
                                          "erToolClearance",
                                          "erEndClearance",
                                          "erBraceToDimple",
                                          "erBraceToWebHole",
                                          "erEndToTabDist",
                                          "erMaxBoxToBoxHoleDelta",
                                          "erTabToTabDist",
                                          "erBoxedEndLength",
                                          "erBoxDimpleSpacing",
                                          "erReinforcingDimpleSpacing",
                                          "erDimpleToEnd",
                                          "erBoltHoleToEnd",
                                          "erWebholeToEnd"};

class OptionsDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetEnvironmentOptions();
    ResetFrameNames();
    ResetPanelFrameNames();
    SystemIni().WriteString("Directories", "Scripts", (Scratch.Dir() / "Scripts").string());
    // The dialog turns down a configurations folder that does not exist, so the one it starts with
    // is created here.
    std::filesystem::create_directories(UserConfigDir());
  }
  void TearDown() override {
    // The scripts folder test leaves a script manager in the application state, which must not
    // reach the next test.
    AppState().Reset();
    SetUseImperial(false);
    ResetEnvironmentOptions();
    ResetFrameNames();
    ResetPanelFrameNames();
    EXPECT_EQ(Gui.Report(), "");
  }
  std::filesystem::path IniPath() const { return UserDataDir() + "Settings.ini"; }

  // Built before SetUp runs, because SetUp already writes to the settings.
  TScratchSettings Scratch{"options-dialog"};
  gui::THeadlessDriver Gui;
};

}  // namespace

TEST_F(OptionsDialogTest, ImperialRedisplaysEveryLengthAndCancelTakesItBack) {
  // Differs from the 2 that a reset gives, so a value lost on Cancel would show.
  EnvironmentOptions().Tool_Clearance = 2.5;
  const std::string Before = FileText(IniPath());
  Gui.OnModal("OptionsDialog", [&](TFormDriver& U) {
    auto& D = static_cast<TOptionsDialog&>(U.Form());
    EXPECT_EQ(U["erToolClearance"].Text(), "2.50");
    EXPECT_FALSE(U["btnApply"].Enabled());
    // The choice takes effect at once for the whole program, before OK or Apply, which is why
    // Cancel has to take it back.
    U.ActivatePage("pcPage", 4).Choose("rgUnits", 1);
    EXPECT_TRUE(UseImperial());
    // The expected text is worked out from the field's own millimetres, so this checks the display
    // and not the stored value.
    for (const char* Name : kToolingFields) EXPECT_EQ(U[Name].Text(), MMToImpStr(D.Real(Name).Value())) << Name;
    EXPECT_EQ(U["erToolClearance"].Text(), MMToImpStr(2.5));
    for (const char* Name : {"erPlanFontSize", "erBuildFontSize", "erFeatureFontSize", "erGridSnap"})
      EXPECT_EQ(U[Name].Text(), MMToImpStr(D.Real(Name).Value())) << Name;
    EXPECT_TRUE(U["btnApply"].Enabled());
    U.Click("btnCancel");
  });
  EXPECT_FALSE(TOptionsDialog::Execute(nullptr));
  EXPECT_FALSE(UseImperial());
  EXPECT_EQ(EnvironmentOptions().Tool_Clearance, 2.5);
  // Cancel must leave the settings file the same byte for byte.
  EXPECT_EQ(FileText(IniPath()), Before);
}

TEST_F(OptionsDialogTest, ImperialWithOkIsStoredAndAppliedValuesKeepTheirMillimetres) {
  bool Refreshed = false;
  Gui.OnModal("OptionsDialog", [](TFormDriver& U) {
    U.ActivatePage("pcPage", 4).Choose("rgUnits", 1);
    U.ActivatePage("pcPage", 0).Type("erBraceToDimple", "3\"").Click("btnOK");
  });
  EXPECT_TRUE(TOptionsDialog::Execute(nullptr, [&] { Refreshed = true; }));
  EXPECT_TRUE(UseImperial());
  EXPECT_TRUE(Refreshed);
  EXPECT_TRUE(SystemIni().ReadBool("Units", "Imperial", false));
  // Three inches are 3 x 25.4 = 76.2 mm; options stay in millimetres whatever unit is shown.
  EXPECT_NEAR(EnvironmentOptions().Brace_To_Dimple, 76.2, 1e-4);
  // This field was shown in inches but not edited, and must come back as 2 mm and not as a rounded
  // inch value.
  EXPECT_NEAR(EnvironmentOptions().Tool_Clearance, 2, 1e-4);
}

TEST_F(OptionsDialogTest, RestoreDefaultsOfTheFontsPage) {
  LoadEnvironmentOptions(SystemIni());  // no "FontSizes" keys: the feature size starts at 40
  // A font other than the default, so that the change to Arial can only come from the restore
  // button.
  ProgramSettings().PlanFont = "DejaVu Serif";
  Gui.OnModal("OptionsDialog", [](TFormDriver& U) {
    EXPECT_EQ(U["erFeatureFontSize"].Text(), "40.00");
    EXPECT_EQ(U["cbPlanFont"].Text(), "DejaVu Serif");
    U.ActivatePage("pcPage", 3).Click("btnRestoreFonts");
    EXPECT_EQ(U["erFeatureFontSize"].Text(), "60.00");
    EXPECT_EQ(U["erPlanFontSize"].Text(), "200.00");
    EXPECT_EQ(U["cbPlanFont"].Text(), "Arial");
    EXPECT_EQ(U["lblPlanPreview"].Font().Name, "Arial");
    EXPECT_TRUE(U["btnApply"].Enabled());
    U.Click("btnOK");
  });
  TOptionsDialog::Execute(nullptr);
  EXPECT_EQ(EnvironmentOptions().FeatureFontSize, 60);
  EXPECT_EQ(ProgramSettings().PlanFont, "Arial");
}

TEST_F(OptionsDialogTest, FoldersAreCheckedAndANewScriptsFolderIsScanned) {
  const std::string Configs = UserConfigDir();
  const std::filesystem::path NewScripts = Scratch.Dir() / "Other scripts";
  std::filesystem::create_directories(NewScripts);
  // The temporary stream closes at the end of the statement, so the script is complete on disk
  // before the dialog scans the folder.
  std::ofstream(NewScripts / "Gable.vbs") << "'[MVTA2000-0]\n'[WALL]\n";
  Gui.OnModal("OptionsDialog", [&](TFormDriver& U) {
    // Apply checks and stores but leaves the dialog open, so the corrected texts can be read from
    // the fields before OK.
    U.ActivatePage("pcPage", 2)
        .Type("ebConfigurationsDir", "/no/such/folder")
        .Type("ebScriptsDir", NewScripts.string())
        .Type("ebExcelTemplate", "")
        .Click("btnApply");
    EXPECT_EQ(U["ebConfigurationsDir"].Text(), Configs);
    EXPECT_EQ(U["ebScriptsDir"].Text(), NewScripts.string() + "/");
    U.Click("btnOK");
  });
  Gui.AnswerMessage("The directory \"/no/such/folder\" does not exist. It has been reverted to \"" + Configs + "\"",
                    gui::mrOk);

  TOptionsDialog::Execute(nullptr);
  EXPECT_EQ(UserConfigDir(), Configs);
  EXPECT_EQ(SystemIni().ReadString("Directories", "Scripts", ""), NewScripts.string() + "/");
  ASSERT_TRUE(AppState().ScriptManager);
  // The script may be listed with or without its extension; either shows that the new folder was
  // scanned.
  EXPECT_TRUE(AppState().ScriptManager->Scripts().contains("Gable.vbs") ||
              AppState().ScriptManager->Scripts().contains("Gable"));
  // An empty template is accepted and stored empty.
  EXPECT_TRUE(SystemIni().ValueExists("Directories", "Excel Template"));
  // The default "x" tells a stored empty value from a missing key.
  EXPECT_EQ(SystemIni().ReadString("Directories", "Excel Template", "x"), "");
  EXPECT_EQ(ProgramSettings().ExcelTemplate, "");
}

TEST_F(OptionsDialogTest, PrefixesLeaveTheCodePageWithAWarningWhenMachineFilesAreNotUnicode) {
  Gui.OnModal("OptionsDialog", [](TFormDriver& U) {
    U.ActivatePage("pcPage", 4)
        .Check("cbUseUnicodeMachineFiles", false)
        .Type("ebExternalWall", "Wä")
        .Type("ebRoofPanel", "Дах")
        .Click("btnOK");
  });
  Gui.AnswerMessage("Non-English characters have been detected", gui::mrOk);

  TOptionsDialog::Execute(nullptr);
  EXPECT_EQ(FrameNames().External, "Wä");  // within the code page
  EXPECT_EQ(ProgramSettings().ExternalFrameName, "Wä");
  // None of the three Cyrillic letters is in the code page, so each becomes one question mark,
  // while the ä above is kept.
  EXPECT_EQ(PanelFrameNames().RoofPanel, "???");
  EXPECT_EQ(SystemIni().ReadString("FrameNames", "RoofPanel", ""), "???");
  EXPECT_FALSE(EnvironmentOptions().UseUnicodeMachineFiles);
}

TEST_F(OptionsDialogTest, CrosshairSizesStayWithinTheirByte) {
  Gui.OnModal("OptionsDialog", [](TFormDriver& U) {
    U.ActivatePage("pcPage", 1).SetValue("seApertureSize", 300).SetValue("seTargetSize", 7);
    // 300 is held at the top of the byte range; cut to a byte it would have wrapped to 300 - 256 =
    // 44.
    EXPECT_EQ(U["seApertureSize"].Value(), 255);
    U.Click("btnOK");
  });
  TOptionsDialog::Execute(nullptr);
  EXPECT_EQ(SystemIni().ReadInteger("Crosshairs", "Aperture", 0), 255);
  EXPECT_EQ(SystemIni().ReadInteger("Crosshairs", "Target", 0), 7);
}
