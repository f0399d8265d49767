// The main window on the headless back-end: the close question and the save offer, the window
// settings it keeps, messages from the model, dropped files and menu hints.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Plotwell/Commands/CmdCADView.h"
#include "Plotwell/Commands/CommandLine.h"
#include "config/AppSettings.h"
#include "config/ConfigFiles.h"
#include "gui/Headless.h"
#include "gui/Timers.h"
#include "project/Plan.h"
#include "scripting/ApplicationState.h"
#include "shell/MainWindow.h"
#include "tests/ScratchSettings.h"
#include "tests/TestProject.h"
#include "utf8ini/Utf8Ini.h"

using namespace gui;

namespace {

// The project file manager as the main window sees it.
struct TFakeFiles : IProjectFiles {
  bool Changed = false;
  bool SaveWorks = true;
  int Saves = 0, Closes = 0;
  std::vector<std::string> Opened;
  bool Modified() const override { return Changed; }
  void SetModified() override { Changed = true; }
  std::string FileName() const override { return "house.mvp"; }
  bool Save() override {
    ++Saves;
    if (SaveWorks) Changed = false;
    return SaveWorks;
  }
  void OpenFile(const std::string& FileName) override { Opened.push_back(FileName); }
  void CloseProject() override { ++Closes; }
  void WriteSettings(TUtf8Ini& Ini) override { Ini.WriteString("FileComp", "LastFile", "house.mvp"); }
};

class MainWindowTest : public ::testing::Test {
 protected:
  // A machine series besides "Any": the configuration wizard has no reason to start.
  void SetUp() override { MachineSeriesNames() = {"Any", "F300"}; }
  void TearDown() override { ClearMachineSeries(); }
  std::unique_ptr<TfrmMain> Make() {
    auto M = CreateForm<TfrmMain>();
    M->SetProjectFiles(&Files);
    return M;
  }
  std::string SettingsPath() const { return UserDataDir() + "Settings.ini"; }
  void Seed(const std::string& Text) {
    const std::string Path = SettingsPath();
    std::filesystem::create_directories(UserDataDir());
    std::ofstream(Path, std::ios::binary) << Text;
    CloseSystemIni();
  }
  TScratchSettings Scratch{"mainwindow"};
  THeadlessDriver Driver;
  TFakeFiles Files;
};

}  // namespace

TEST_F(MainWindowTest, ClosingAsksAndOffersToSaveAChangedProject) {
  struct TCase {
    bool Changed;
    bool SaveWorks;
    const char* Question;
    int Answer;
    bool Closes;
    int Saves;
  };
  const TCase Cases[] = {
      {false, true, "Close Morvanta?", mrNo, false, 0},
      {false, true, "Close Morvanta?", mrYes, true, 0},
      {true, true, "Save file \"house.mvp\"?", mrCancel, false, 0},
      {true, true, "Save file \"house.mvp\"?", mrNo, true, 0},
      {true, true, "Save file \"house.mvp\"?", mrYes, true, 1},
      {true, false, "Save file \"house.mvp\"?", mrYes, false, 1},
  };
  for (const TCase& c : Cases) {
    SCOPED_TRACE(std::string(c.Question) + " answered " + std::to_string(c.Answer));
    Files = {};
    Files.Changed = c.Changed;
    Files.SaveWorks = c.SaveWorks;
    std::filesystem::remove(SettingsPath());
    CloseSystemIni();
    auto M = Make();
    M->Show();
    Driver.AnswerMessage(c.Question, c.Answer);
    Driver.Drive(*M).CloseWindow();
    EXPECT_EQ(M->IsShowing(), !c.Closes);
    EXPECT_EQ(Files.Saves, c.Saves);
    EXPECT_EQ(Files.Closes, c.Closes ? 1 : 0);
    // Staying writes nothing; closing writes the window's keys.
    EXPECT_EQ(TUtf8Ini(SettingsPath()).ValueExists("Main Window", "State"), c.Closes);
    EXPECT_EQ(Driver.Report(), "");
  }
}

TEST_F(MainWindowTest, WithoutQuestionsItClosesAtOnce) {
  Files.Changed = true;
  auto M = Make();
  M->SetCloseWithoutQuestions(true);
  M->Show();
  M->Close();
  EXPECT_FALSE(M->IsShowing());
  EXPECT_EQ(Files.Saves, 0);
  EXPECT_TRUE(Driver.Messages().empty());
}

TEST_F(MainWindowTest, WindowAndRecentFilesSettingsComeBackAndGoBack) {
  Seed(
      "[Main Window]\r\nState=1\r\n[MRU]\r\n0=/p/a.mvp\r\n1=/p/b.mvp\r\n2=/p/c.mvp\r\n3=/p/d.mvp\r\n4=/p/e.mvp\r\n"
      "[Windows]\r\nTreeview=260\r\n[frmMain]\r\nSnap End=1\r\nSnap Grid=0\r\n");
  auto M = Make();
  // A minimised window comes back maximised, and the file says so at once.
  EXPECT_EQ(M->WindowState(), TWindowState::wsMaximized);
  EXPECT_EQ(TUtf8Ini(SettingsPath()).ReadInteger("Main Window", "State", 0), 2);
  EXPECT_EQ(M->Find("pnlTreeview").Width(), 260);
  EXPECT_EQ(M->RecentFiles().size(), 5u);
  M->Show();
  // Without a command-line file the newest recent file is reopened.
  EXPECT_EQ(Files.Opened, std::vector<std::string>{"/p/a.mvp"});
  EXPECT_EQ(M->Find("miReopen").ChildCount(), 5u);
  M->AddRecentFile("/p/c.mvp");
  M->AddRecentFile("/p/f.mvp");
  Driver.Drive(*M).ClickMenu("miRecent2");
  EXPECT_EQ(Files.Opened.back(), "/p/a.mvp");
  Driver.AnswerMessage("Close Morvanta?", mrYes);
  Driver.Drive(*M).CloseWindow();
  const TUtf8Ini Back(SettingsPath());
  EXPECT_EQ(Back.ReadString("MRU", "0", ""), "/p/f.mvp");
  EXPECT_EQ(Back.ReadString("MRU", "1", ""), "/p/c.mvp");
  EXPECT_EQ(Back.ReadString("MRU", "4", ""), "/p/d.mvp");
  EXPECT_EQ(Back.ReadString("FileComp", "LastFile", ""), "house.mvp");
  EXPECT_EQ(Back.ReadString("frmMain", "Snap End", ""), "1");
  EXPECT_EQ(Back.ReadString("frmMain", "Snap Grid", ""), "0");
  EXPECT_EQ(Back.ReadInteger("Windows", "FramePropertiesHeight", 0), 445);
  EXPECT_EQ(Driver.Report(), "");
}

TEST_F(MainWindowTest, ModelMessagesMarkTheProjectAndEnableOnlyWiredActions) {
  auto M = Make();
  EXPECT_EQ(MainWindowServices(), M.get());
  M->Action("acSave").OnExecute = [](TAction&) {};
  M->Show();
  EXPECT_FALSE(M->Action("acSave").Enabled());
  MainWindowServices()->PostMessage(wmMainEntityChanged, 0, 0);
  EXPECT_FALSE(Files.Changed);  // posted, not sent
  DoIdle();
  EXPECT_TRUE(Files.Changed);
  EXPECT_TRUE(M->Action("acSave").Enabled());
  // Exports, printing and the other later pieces stay disabled until wired.
  for (const char* Later : {"acExport3D", "acExcelExport", "acPrintReports", "acDXFIn", "acOptions", "acWhatsNew"})
    EXPECT_FALSE(M->Action(Later).Enabled()) << Later;
  EXPECT_TRUE(M->Action("acQuit").Enabled());
  M.reset();
  EXPECT_EQ(MainWindowServices(), nullptr);
}

TEST_F(MainWindowTest, OneDroppedFileOpensTwoDoNothing) {
  auto M = Make();
  M->Show();
  Files.Opened.clear();
  Driver.Drive(*M).DropFiles({"/p/one.mvp", "/p/two.mvp"});
  EXPECT_TRUE(Files.Opened.empty());
  Driver.Drive(*M).DropFiles({"/p/one.mvp"});
  EXPECT_EQ(Files.Opened, std::vector<std::string>{"/p/one.mvp"});
}

TEST_F(MainWindowTest, HoveredMenuItemsShowTheirShortHint) {
  auto M = Make();
  M->Show();
  auto HintWindow = [] {
    for (TForm* F : TForm::LiveForms())
      if (F->Name() == "MenuItemHint") return F;
    return static_cast<TForm*>(nullptr);
  };
  Driver.Drive(*M).HoverMenu("miExportRFM");
  Driver.AdvanceTime(600);
  ASSERT_NE(HintWindow(), nullptr);
  EXPECT_TRUE(HintWindow()->IsShowing());
  EXPECT_EQ(HintWindow()->Find("lblHint").Caption(), "Export data");
  Driver.Drive(*M).HoverMenu("");
  EXPECT_FALSE(HintWindow()->IsShowing());
}

TEST_F(MainWindowTest, TheTitleNamesProgramVersionAndFile) {
  auto M = Make();
  M->Show();
  EXPECT_EQ(M->Caption().rfind("Morvanta Plandry v4.", 0), 0u) << M->Caption();
  EXPECT_TRUE(M->Caption().ends_with(" - house.mvp")) << M->Caption();
}

TEST_F(MainWindowTest, WithoutMachineFilesTheFirstActivationRunsTheWizardOnce) {
  MachineSeriesNames() = {"Any"};
  auto M = Make();
  int Runs = 0;
  Driver.OnModal("dlgConfigWizard", [&](TFormDriver& W) {
    ++Runs;
    W.Click("btnCancel");
  });
  M->Show();  // the window becomes the active one
  DoIdle();
  DoIdle();
  EXPECT_EQ(Runs, 1);
  EXPECT_EQ(Driver.Report(), "");
}

TEST_F(MainWindowTest, WhileAPlanIsCurrentTypingGoesToTheCommandLineAndF10StopsAtTheWindow) {
  auto M = Make();
  M->Show();
  TTestProject Project;
  TPlan Plan(&Project, 1);
  AppState().ActivePlan = &Plan;
  std::vector<int> Reached;  // key releases of function keys that reach the drawing area
  TControl& Area = M->CADView().DrawAreaControl();
  Area.OnKeyUp = [&](TControl&, int& Key, TShiftState) {
    if (Key >= VK_F9) Reached.push_back(Key);
  };
  M->SetActiveControl(&Area);
  M->ShowCAD(Plan.Drawing(), nullptr);
  // Typed characters (the window sees them first) go to the command line.
  for (char32_t C : {U'W', U'A'}) Area.InputKeyPress(C);
  EXPECT_EQ(M->CADView().CommandLine().GetText(), "WA");
  Driver.Drive(*M).Key(VK_F9).Key(VK_F10);
  EXPECT_EQ(Reached, std::vector<int>{VK_F9});
  // With the project node current the window leaves keys alone.
  AppState().ActivePlan = nullptr;
  Driver.Drive(*M).Key(VK_F10);
  EXPECT_EQ(Reached, (std::vector<int>{VK_F9, VK_F10}));
  M->ReleaseCAD();
}
