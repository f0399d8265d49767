// The automation object as plug-ins get it, on a main window under the headless driver: every
// member of the interface reaches the automation member of its name with the arguments it takes,
// and the results come back through the out arguments.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "automation/AutomationError.h"
#include "automation/VString.h"
#include "config/AppSettings.h"
#include "config/ConfigFiles.h"
#include "config/Configuration.h"
#include "gui/Headless.h"
#include "project/Project.h"
#include "scripting/ApplicationState.h"
#include "server/PluginMorvanta.h"
#include "shell/LayerBar.h"
#include "shell/MainWindow.h"
#include "tests/SavedMachine.h"
#include "tests/ScratchSettings.h"
#include "utf8ini/Utf8Ini.h"

namespace {

class PluginMorvantaTest : public ::testing::Test {
 protected:
  // A saved machine of a series besides "Any", so that no configuration wizard starts.
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(SaveMachineOfSeries("F300"));
    Layers().OnLoadingDefaults = [](TLayers& L) { AddStandardLayers(L); };
  }
  void TearDown() override {
    ClearMachineSeries();
    TLayers::ReleaseInstance();
    AppState().Reset();
    NewProjectDefaults().Clear();
    ProjectConfigs().Clear();
  }
  std::string Path(const char* Name) const { return (Scratch.Dir() / Name).string(); }

  TScratchSettings Scratch{"pluginmorvanta"};
  gui::THeadlessDriver Driver;
};

// The texts of the errors a call gets when no member answers to its name or arguments.
bool MissedItsMember(const std::string& Description) {
  for (std::int32_t e : {automation::err::NotSupported, automation::err::WrongArgumentCount,
                         automation::err::ArgumentNotOptional, automation::err::TypeMismatch})
    if (Description == automation::utf16ToUtf8(automation::standardErrorText(e))) return true;
  return false;
}

}  // namespace

TEST_F(PluginMorvantaTest, EveryMemberReachesItsAutomationMember) {
  auto M = gui::CreateForm<TfrmMain>();
  M->SetCloseWithoutQuestions(true);
  M->Show();
  const std::shared_ptr<IMorvanta> cad = NewPluginMorvanta(*M);
  IMorvanta& c = *cad;
  double width = -1, textWidth = -1;
  std::uint32_t frame = 0, current = 0;
  bool flag = true, done = true;
  std::string folder;
  const TPointArray rows{{0, 0}, {100, 0}, {100, 100}};
  const std::vector<std::pair<const char*, std::function<TStatus()>>> calls = {
      {"NewProject", [&] { return c.NewProject("Job", "Client", "7"); }},
      {"NewPlan", [&] { return c.NewPlan("Floor", "Ground", 0); }},
      {"Set_ClipRef", [&] { return c.Set_ClipRef(1); }},
      {"NewFrame", [&] { return c.NewFrame("W1", 1, 0, 0, 3000, 0, 0, 0, frame); }},
      {"Get_CurrentFrame", [&] { return c.Get_CurrentFrame(current); }},
      {"Set_CurrentFrame", [&] { return c.Set_CurrentFrame(frame); }},
      {"Get_StickWidth", [&] { return c.Get_StickWidth(width); }},
      {"PlacePlate", [&] { return c.PlacePlate("P", 0, 0, 3000, 0); }},
      {"PlaceFlippedPlate", [&] { return c.PlaceFlippedPlate("FP", 0, 2400, 3000, 2400); }},
      {"PlaceStud", [&] { return c.PlaceStud("S", 0, 0, 0, 2400); }},
      {"PlaceFlippedStud", [&] { return c.PlaceFlippedStud("FS", 600, 0, 600, 2400); }},
      {"Box", [&] { return c.Box(); }},
      {"Reinforce", [&] { return c.Reinforce(5, 200, true); }},
      {"ChamferStart", [&] { return c.ChamferStart(); }},
      {"ChamferEnd", [&] { return c.ChamferEnd(); }},
      {"PlaceServiceHoles", [&] { return c.PlaceServiceHoles(0, 1200, 3000, 1200); }},
      {"PlaceBoltHoles", [&] { return c.PlaceBoltHoles(0, 600, 3000, 600); }},
      {"PlaceExplicitTool", [&] { return c.PlaceExplicitTool("Notch", 100, 0, 200, 0); }},
      {"PlaceLabel", [&] { return c.PlaceLabel("Label", 10, 10, 100, 0); }},
      {"Get_TextWidth", [&] { return c.Get_TextWidth("Label", 100, textWidth); }},
      {"Set_CurrentLayer", [&] { return c.Set_CurrentLayer("0"); }},
      {"PlaceLine", [&] { return c.PlaceLine(0, 0, 10, 10); }},
      {"Set_SuppressID", [&] { return c.Set_SuppressID(true); }},
      {"PlaceFace", [&] { return c.PlaceFace("Face", "default", rows); }},
      {"Set_ProtectTemplate", [&] { return c.Set_ProtectTemplate(true); }},
      {"PlaceLineEx", [&] { return c.PlaceLineEx(0, 0, 10, 0, "default", true); }},
      {"PlaceLabelEx", [&] { return c.PlaceLabelEx("Ex", 0, 0, 100, 0, "default", false); }},
      {"PlaceFaceEx", [&] { return c.PlaceFaceEx("FaceEx", "default", rows, true, false); }},
      {"PlaceCircle", [&] { return c.PlaceCircle(0, 0, 50, "default", true); }},
      {"PlaceLabelCentered", [&] { return c.PlaceLabelCentered("Mid", 0, 0, 100, 0, "default", true); }},
      {"Set_AutoExtend", [&] { return c.Set_AutoExtend(false); }},
      {"Get_AutoExtend", [&] { return c.Get_AutoExtend(flag); }},
      {"ApplyClipDelta", [&] { return c.ApplyClipDelta(); }},
      {"Get_SettingsDir", [&] { return c.Get_SettingsDir(folder); }},
      {"SelectConfiguration", [&] { return c.SelectConfiguration(1, "F300 Line.mcfgx"); }},
      {"Export", [&] { return c.Export(Path("out")); }},
      {"ExportRFD", [&] { return c.ExportRFD(Path("rfd"), done); }},
      {"SaveProject", [&] { return c.SaveProject(Path("job.mvp")); }},
      {"OpenProject", [&] { return c.OpenProject(Path("job.mvp")); }},
      {"OpenPlan", [&] { return c.OpenPlan(0); }},
  };
  for (const auto& [name, call] : calls) {
    const TStatus status = call();
    if (status != S_OK_STATUS) {
      EXPECT_FALSE(MissedItsMember(c.ErrorDescription())) << name << ": " << c.ErrorDescription();
    }
  }
  EXPECT_NE(frame, 0u);
  EXPECT_EQ(current, frame);
  EXPECT_GT(textWidth, 0);
  EXPECT_FALSE(flag);
  EXPECT_EQ(folder, UserDataDir());
  // Failures carry the member's own message: no database export plug-in is loaded here, and
  // handle 0 names no plan.
  EXPECT_TRUE(done);  // a failed call leaves the out argument as passed
  EXPECT_NE(c.ExportRFD(Path("rfd"), done), S_OK_STATUS);
  EXPECT_EQ(c.ErrorDescription(), "No database export plug-in is loaded");
  EXPECT_NE(c.OpenPlan(0), S_OK_STATUS);
  EXPECT_EQ(c.ErrorDescription(), "Unknown handle 0");
  EXPECT_TRUE(std::filesystem::is_regular_file(Path("job.mvp")));
  M->Close();
}
