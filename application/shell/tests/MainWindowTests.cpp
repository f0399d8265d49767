// The main window on the headless back-end: the close question and the save offer, the window
// settings it keeps, messages from the model, dropped files and menu hints.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>

#include "Plotwell/Commands/CmdCADView.h"
#include "Plotwell/Commands/CommandLine.h"
#include "Plotwell/Line2D.h"
#include "TestPlugin.h"
#include "config/AppSettings.h"
#include "config/ConfigFiles.h"
#include "config/Configuration.h"
#include "framing/FrameDisplay.h"
#include "framing/PlatesStuds.h"
#include "framing/Script.h"
#include "framing/WallObject.h"
#include "gui/Headless.h"
#include "gui/PrintDialogs.h"
#include "gui/Timers.h"
#include "project/Plan.h"
#include "project/Project.h"
#include "scripting/ApplicationState.h"
#include "shell/BuildWindow.h"
#include "shell/LayerBar.h"
#include "shell/MainWindow.h"
#include "shell/PluginManager.h"
#include "tests/SavedMachine.h"
#include "tests/ScratchSettings.h"
#include "tests/TestProject.h"
#include "utf8ini/Utf8Ini.h"
#include "version/Version.h"

using namespace gui;

namespace {

class MainWindowTest : public ::testing::Test {
 protected:
  // A saved machine of a series besides "Any": the configuration wizard has no reason to start.
  // New projects get the standard layers, as at start-up.
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(SaveMachineOfSeries("F300"));
    Layers().OnLoadingDefaults = [](TLayers& L) { AddStandardLayers(L); };
    KnowThisVersion();
  }
  // The running version has run before: no release notes at the first activation.
  static void KnowThisVersion() {
    SystemIni().WriteString("frmMain", "Previously Installed Version", TVersionEx().GetVersionS());
    CloseSystemIni();
  }
  std::string MachineFile() const { return SavedMachineFile("F300"); }
  void TearDown() override {
    ClearMachineSeries();
    TLayers::ReleaseInstance();
    AppState().Reset();
    // The window's project leaves the new-project defaults behind; the next test starts without them.
    NewProjectDefaults().Clear();
    ProjectConfigs().Clear();
  }
  std::unique_ptr<TfrmMain> Make() { return CreateForm<TfrmMain>(); }
  std::string SettingsPath() const { return UserDataDir() + "Settings.ini"; }
  std::string Path(const char* Name) const { return (Scratch.Dir() / Name).string(); }
  void Seed(const std::string& Text) {
    const std::string Path = SettingsPath();
    std::filesystem::create_directories(UserDataDir());
    std::ofstream(Path, std::ios::binary) << Text;
    CloseSystemIni();
    KnowThisVersion();
  }
  // An empty project saved under the name.
  std::string SavedProject(const char* Name) {
    TProject P;
    P.Build(nullptr, nullptr);
    P.SaveAll(Path(Name));
    return Path(Name);
  }
  TScratchSettings Scratch{"mainwindow"};
  THeadlessDriver Driver;
};

}  // namespace

TEST_F(MainWindowTest, ClosingAsksAndOffersToSaveAChangedProject) {
  struct TCase {
    bool Changed;
    const char* Question;
    int Answer;
    bool SaveAsConfirmed;  // the Save As dialog of the untitled project
    bool Closes;
  };
  const TCase Cases[] = {
      {false, "Close Morvanta?", mrNo, false, false},
      {false, "Close Morvanta?", mrYes, false, true},
      {true, "Save file \"untitled.mvp\"?", mrCancel, false, false},
      {true, "Save file \"untitled.mvp\"?", mrNo, false, true},
      {true, "Save file \"untitled.mvp\"?", mrYes, true, true},
      {true, "Save file \"untitled.mvp\"?", mrYes, false, false},
  };
  for (const TCase& c : Cases) {
    SCOPED_TRACE(std::string(c.Question) + " answered " + std::to_string(c.Answer));
    std::filesystem::remove(SettingsPath());
    std::filesystem::remove(Path("saved.mvp"));
    CloseSystemIni();
    KnowThisVersion();
    auto M = Make();
    M->Show();
    if (c.Changed) M->CADChange();
    Driver.AnswerMessage(c.Question, c.Answer);
    if (c.Answer == mrYes && c.Changed)
      Driver.AnswerFile(c.SaveAsConfirmed ? std::optional<std::string>(Path("saved.mvp")) : std::nullopt);
    Driver.Drive(*M).CloseWindow();
    EXPECT_EQ(M->IsShowing(), !c.Closes);
    EXPECT_EQ(std::filesystem::exists(Path("saved.mvp")), c.SaveAsConfirmed);
    // Closing frees the project; staying keeps it.
    EXPECT_EQ(M->Files().Project() != nullptr, !c.Closes);
    // Staying writes nothing; closing writes the window's keys.
    EXPECT_EQ(TUtf8Ini(SettingsPath()).ValueExists("Main Window", "State"), c.Closes);
    EXPECT_EQ(Driver.Report(), "");
  }
}

// The project replaced while the build window shows one of its frames (File > New reached past
// the window): the window lets go of the frame and closes before the project is freed, and the
// base reference line it put in the frame's drawing goes with the drawing still there.
TEST_F(MainWindowTest, ReplacingTheProjectClosesTheBuildWindowFirst) {
  auto M = Make();
  M->Show();
  TProject& p = *M->Files().Project();
  TPlan* plan = p.AddPlan(pkWallExt);
  auto* wall = static_cast<TWallObject*>(
      InsertEntity(plan->Drawing(), std::make_unique<TWallObject>("W", 1, p.ProjectConfiguration(pkWallExt), nullptr,
                                                                  RPoint2D{3000.0, 0.0}, RPoint2D{0.0, 0.0})));
  TFrame& f = *wall->GetFrame();
  f.Script = std::make_unique<TScript>("<new>");
  bool shown = false;
  Driver.OnModal("frmBuild", [&](TFormDriver& u) {
    shown = true;
    EXPECT_EQ(ActiveBuildFrame(), &f);
    EXPECT_NE(static_cast<TfrmBuild&>(u.Form()).ReferenceLine(), nullptr);
    Driver.AnswerMessage("Save file", mrNo);
    Driver.Drive(*M).ClickMenu("miNew");
  });
  M->OpenBuildWindow(f);
  EXPECT_TRUE(shown);
  EXPECT_EQ(ActiveBuildWindow(), nullptr);
  EXPECT_EQ(ActiveBuildFrame(), nullptr);
  EXPECT_EQ(CurrentFrameDisplay(), nullptr);
  ASSERT_NE(M->Files().Project(), nullptr);
  EXPECT_TRUE(M->Files().Project()->Plans().empty());
  EXPECT_EQ(Driver.Report(), "");
}

// A project file damaged where only its showing reads (a plate's end point is no number: the
// project's material summary cannot add it up): the open fails with its message once the project
// is already current, and a new project takes its place, current and usable.
TEST_F(MainWindowTest, ADamagedProjectThatFailsAsItShowsLeavesANewProject) {
  auto M = Make();
  M->Show();
  TProject& p = *M->Files().Project();
  TPlan* plan = p.AddPlan(pkWallExt);
  plan->SetText("Ground");
  TConfiguration* c = p.ProjectConfiguration(pkWallExt);
  auto* wall = static_cast<TWallObject*>(InsertEntity(
      plan->Drawing(),
      std::make_unique<TWallObject>("W", pkWallExt, c, nullptr, RPoint2D{3000.0, 0.0}, RPoint2D{0.0, 0.0})));
  TFrame& f = *wall->GetFrame();
  constexpr double End = 2718.28125;  // a number met nowhere else in the file
  InsertEntity(f.Drawing(), std::make_unique<TPlate>("P", RPoint2D{0, 0}, RPoint2D{End, 0}, nullptr, c));
  f.SetStatus(TBuildStatus::bsBuilt);
  const std::string file = Path("damaged.mvp");
  M->Files().SaveProjectAs(file);
  {
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    char end[sizeof End], nan[sizeof End];
    const double notANumber = std::numeric_limits<double>::quiet_NaN();
    std::memcpy(end, &End, sizeof End);
    std::memcpy(nan, &notANumber, sizeof nan);
    int damaged = 0;
    for (std::size_t at = bytes.find(std::string(end, sizeof end)); at != std::string::npos;
         at = bytes.find(std::string(end, sizeof end), at + 1), ++damaged)
      bytes.replace(at, sizeof nan, nan, sizeof nan);
    ASSERT_GT(damaged, 0) << "the plate's end point is not in the file as a double";
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
  }
  Driver.AnswerMessage("", mrOk);
  M->Files().LoadJob(file);
  // The property page trips over the damaged length inside the standard library: the message
  // names the file as damaged, in the program's words, not the library's.
  ASSERT_EQ(Driver.Messages().size(), 1u);
  EXPECT_EQ(Driver.Messages()[0], DamagedProjectMessage(file));
  EXPECT_EQ(Driver.Messages()[0].find("basic_string"), std::string::npos) << Driver.Messages()[0];
  ASSERT_NE(M->Files().Project(), nullptr);
  TProject& fresh = *M->Files().Project();
  EXPECT_TRUE(fresh.Plans().empty());
  EXPECT_EQ(M->Files().FileName(), "untitled.mvp");
  EXPECT_EQ(M->Tree().CurrentPlan(), &fresh);
  EXPECT_EQ(AppState().ActiveProject, &fresh);
  // Usable: the tree adds a plan to it.
  M->Tree().Action("acNewPlanFloor").Execute();
  ASSERT_EQ(fresh.Plans().size(), 1u);
  EXPECT_EQ(Driver.Report(), "");
}

TEST_F(MainWindowTest, WithoutQuestionsItClosesAtOnce) {
  auto M = Make();
  M->SetCloseWithoutQuestions(true);
  M->Show();
  M->CADChange();
  M->Close();
  EXPECT_FALSE(M->IsShowing());
  EXPECT_TRUE(Driver.Messages().empty());
}

TEST_F(MainWindowTest, WindowAndRecentFilesSettingsComeBackAndGoBack) {
  const std::string A = SavedProject("a.mvp"), B = SavedProject("b.mvp"), C = SavedProject("c.mvp");
  Seed("[Main Window]\r\nState=1\r\n[MRU]\r\n0=" + A + "\r\n1=" + B + "\r\n2=" + Path("gone.mvp") + "\r\n3=" + C +
       "\r\n[FileComp]\r\nLastFile=" + B +
       "\r\n[Windows]\r\nTreeview=260\r\n[frmMain]\r\nSnap End=1\r\nSnap Grid=0\r\n");
  auto M = Make();
  // A minimised window comes back maximised, and the file says so at once.
  EXPECT_EQ(M->WindowState(), TWindowState::wsMaximized);
  EXPECT_EQ(TUtf8Ini(SettingsPath()).ReadInteger("Main Window", "State", 0), 2);
  EXPECT_EQ(M->Find("pnlTreeview").Width(), 260);
  M->Show();
  // The last file is reopened and goes on top; a recent file that is gone is dropped.
  EXPECT_EQ(M->Files().FileName(), B);
  EXPECT_TRUE(M->Caption().ends_with(" - " + B)) << M->Caption();
  EXPECT_EQ(M->Files().RecentFiles().Items(), (std::vector<std::string>{B, A, C}));
  // File > Reopen and the Reopen button's menu list them; choosing one opens it.
  ASSERT_EQ(M->Find("miReopen").ChildCount(), 3u);
  ASSERT_EQ(M->Find("puReopen").ChildCount(), 3u);
  Driver.Drive(*M).ClickMenu(M->Find("miReopen").Child(2).Name());
  EXPECT_EQ(M->Files().FileName(), C);
  EXPECT_EQ(M->Files().RecentFiles().Items().front(), C);
  Driver.AnswerMessage("Close Morvanta?", mrYes);
  Driver.Drive(*M).CloseWindow();
  const TUtf8Ini Back(SettingsPath());
  EXPECT_EQ(Back.ReadString("MRU", "0", ""), C);
  EXPECT_EQ(Back.ReadString("MRU", "1", ""), B);
  EXPECT_EQ(Back.ReadString("MRU", "2", ""), A);
  EXPECT_EQ(Back.ReadString("FileComp", "LastFile", ""), C);
  EXPECT_EQ(Back.ReadString("frmMain", "Snap End", ""), "1");
  EXPECT_EQ(Back.ReadString("frmMain", "Snap Grid", ""), "0");
  EXPECT_EQ(Back.ReadInteger("Windows", "FramePropertiesHeight", 0), 445);
  EXPECT_EQ(Driver.Report(), "");
}

// A switch of the main window that is no number falls back to its default with a warning naming
// the file, the section and the key, as a layer line does.
TEST_F(MainWindowTest, ASwitchThatIsNoNumberIsToldAndTakesItsDefault) {
  Seed("[frmMain]\r\nSnap Grid=abc\r\n[Windows]\r\nTreeview=wide\r\n");
  std::vector<std::string> warned;
  ModelServices().ShowMessage = [&](std::string_view Text, TMessageKind) { warned.emplace_back(Text); };
  auto M = Make();
  ModelServices().ShowMessage = nullptr;
  EXPECT_EQ(M->Find("pnlTreeview").Width(), 200);
  ASSERT_EQ(warned.size(), 2u);
  EXPECT_NE(
      warned[0].find(SettingsPath() + ": the value of [Windows] \"Treeview\" is not valid (\"wide\" is no integer)"),
      std::string::npos)
      << warned[0];
  EXPECT_NE(warned[1].find("[frmMain] \"Snap Grid\" is not valid (\"abc\" is no Boolean)"), std::string::npos)
      << warned[1];
  EXPECT_EQ(Driver.Report(), "");
}

TEST_F(MainWindowTest, ModelMessagesMarkTheProjectAndEnableOnlyWiredActions) {
  auto M = Make();
  EXPECT_EQ(MainWindowServices(), M.get());
  M->Show();
  EXPECT_FALSE(M->Action("acSave").Enabled());
  MainWindowServices()->PostMessage(wmMainEntityChanged, 0, 0);
  EXPECT_FALSE(M->Files().Dirty());  // posted, not sent
  DoIdle();
  EXPECT_TRUE(M->Files().Dirty());
  EXPECT_TRUE(M->Action("acSave").Enabled());
  // Exports, printing and the other later pieces stay disabled until wired.
  for (const char* Later : {"acDXFIn"}) EXPECT_FALSE(M->Action(Later).Enabled()) << Later;
  for (const char* Wired :
       {"acExport3D", "acView3D", "acPrintReports", "acPrintDrawings", "acPrintThumbnails", "acReportPrintSetup",
        "acDrawingPrintSetup", "acExcelExport", "acSetExcelTemplate", "acWhatsNew"})
    EXPECT_TRUE(M->Action(Wired).Enabled()) << Wired;
  EXPECT_TRUE(M->Action("acQuit").Enabled());
  EXPECT_TRUE(M->Action("acOptions").Enabled());
  M.reset();
  EXPECT_EQ(MainWindowServices(), nullptr);
}

TEST_F(MainWindowTest, PrinterSetUpActionsOpenTheSetUpOfTheirKind) {
  auto M = Make();
  M->Show();
  MainWindowServices()->PostMessage(wmMainLoaded, 0, 0);
  DoIdle();
  std::vector<std::string> shown;
  gui::SetPrinterSetupRoutine([&](const gui::TPrinterSetupRequest& r) {
    shown.push_back(r.Title + (r.Panel ? " +tiles" : ""));
    return false;
  });
  EXPECT_TRUE(M->Action("acReportPrintSetup").Execute());
  EXPECT_TRUE(M->Action("acDrawingPrintSetup").Execute());
  gui::SetPrinterSetupRoutine(nullptr);
  EXPECT_EQ(shown, (std::vector<std::string>{"Report Printer Settings", "Drawing Printer Settings +tiles"}));
  M.reset();
}

TEST_F(MainWindowTest, OneDroppedFileOpensTwoDoNothing) {
  const std::string One = SavedProject("one.mvp"), Two = SavedProject("two.mvp");
  auto M = Make();
  M->Show();
  Driver.Drive(*M).DropFiles({One, Two});
  EXPECT_EQ(M->Files().FileName(), "untitled.mvp");
  Driver.Drive(*M).DropFiles({One});
  EXPECT_EQ(M->Files().FileName(), One);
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
  EXPECT_TRUE(M->Caption().ends_with(" - untitled.mvp")) << M->Caption();
}

TEST_F(MainWindowTest, FirstActivationAfterAnUpgradeShowsTheReleaseNotesOnce) {
  SystemIni().WriteString("frmMain", "Previously Installed Version", "1.0.0.0");
  CloseSystemIni();
  int Shown = 0;
  Driver.OnModal("dlgWhatsNew", [&](TFormDriver& W) {
    ++Shown;
    W.Click("btnOK");
  });
  auto M = Make();
  M->Show();
  DoIdle();
  DoIdle();
  EXPECT_EQ(Shown, 1);
  EXPECT_EQ(SystemIni().ReadString("frmMain", "Previously Installed Version", ""), TVersionEx().GetVersionS());
  // About > What's New shows them again at any time.
  Driver.OnModal("dlgWhatsNew", [&](TFormDriver& W) {
    ++Shown;
    W.Click("btnOK");
  });
  M->Action("acWhatsNew").Execute();
  EXPECT_EQ(Shown, 2);
  M->SetCloseWithoutQuestions(true);
  M->Close();
  EXPECT_EQ(Driver.Report(), "");
}

TEST_F(MainWindowTest, WithoutMachineFilesTheFirstActivationRunsTheWizardOnce) {
  std::filesystem::remove(MachineFile());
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

// On a roof plan a plan command typed at the command line starts as its tool does, and the Tools
// menu offers the roof tools, Auto Face among them.
TEST_F(MainWindowTest, APlanCommandTypedOnARoofPlanStarts) {
  auto M = Make();
  M->Show();
  TProject* P = M->Project();
  ASSERT_NE(P, nullptr);
  P->AddPlan(2);
  ASSERT_NE(AppState().ActivePlan, nullptr);
  TControl& Area = M->CADView().DrawAreaControl();
  M->SetActiveControl(&Area);
  for (char32_t C : std::u32string(U"AUTO_FACE\r")) Area.InputKeyPress(C);
  ICADCommand* Active = M->CADView().ActiveCommand();
  ASSERT_NE(Active, nullptr) << "the typed command did not start";
  EXPECT_EQ(Active->GetKey(), "AUTO_FACE");
  EXPECT_NE(M->CADView().CommandLine().FixedText().find("Style"), std::string::npos)
      << M->CADView().CommandLine().FixedText();
  // Return takes the style as offered; the command then waits for the boundary.
  Area.InputKeyPress(U'\r');
  EXPECT_NE(M->CADView().CommandLine().FixedText().find("Select bounding polygon"), std::string::npos);
  for (const char* Item : {"miAutoFace", "miAutoPanel", "miAutoRoof", "miAutoBuild"}) {
    const TControl& I = M->Find(Item);
    ASSERT_NE(I.Action(), nullptr) << Item;
    EXPECT_TRUE(I.Action()->Visible()) << Item;
  }
  M->ReleaseCAD();
}

// Every button of the window's tool bars shows a picture, and its tool tip says what it does: a bar
// of captions would not fit the window.
TEST_F(MainWindowTest, EveryToolButtonShowsAPictureAndATip) {
  auto M = Make();
  M->Show();
  int Buttons = 0;
  for (TControl* C : M->AllControls()) {
    if (C->Kind() != TControlKind::ToolButton || C->ButtonStyle() == TToolButtonStyle::tbsSeparator ||
        C->ButtonStyle() == TToolButtonStyle::tbsDivider || !C->Parent() ||
        C->Parent()->Kind() != TControlKind::ToolBar)
      continue;
    ++Buttons;
    const TImageList* Pictures = C->Parent()->Images();
    EXPECT_TRUE(Pictures && C->ImageIndex() >= 0 && C->ImageIndex() < Pictures->Count())
        << C->Parent()->Name() << "/" << C->Name();
    EXPECT_FALSE(C->ShortHint().empty()) << C->Parent()->Name() << "/" << C->Name();
  }
  EXPECT_GT(Buttons, 40);
}

// The plan import of the main tool bar asks for the plan with the plan choice: Cancel adds
// nothing, a chosen plan's drawing comes into the current plan as lines.
TEST_F(MainWindowTest, PlanImportAsksForThePlanWithTheChoiceDialog) {
  auto M = Make();
  M->Show();
  TProject* P = M->Project();
  ASSERT_NE(P, nullptr);
  TPlan* Source = P->AddPlan(1);
  InsertEntity(Source->Drawing(), std::make_unique<TLine2D>(RPoint2D{0, 0}, RPoint2D{1000, 0}));
  TPlan* Target = P->AddPlan(1);
  ASSERT_EQ(AppState().ActivePlan, Target);
  const std::vector<TPlan*> Plans = P->Plans();
  const int At = int(std::find(Plans.begin(), Plans.end(), Source) - Plans.begin());
  const int Before = Target->Drawing().Count();
  Driver.OnModal("dlgSelectPlan", [](TFormDriver& U) { U.Click("btnCancel"); });
  Driver.Drive(*M).Click("tbPlanIn");
  EXPECT_EQ(Target->Drawing().Count(), Before);
  Driver.OnModal("dlgSelectPlan", [At](TFormDriver& U) { U.Choose("lbSelect", At).Click("btnOK"); });
  Driver.Drive(*M).Click("tbPlanIn");
  ASSERT_EQ(Target->Drawing().Count(), Before + 1);
  const TObject2D& Line = *Target->Drawing().Entity(Target->Drawing().Count() - 1);
  EXPECT_EQ(Line.Layer()->GetName(), "Imported Lines");
  M->ReleaseCAD();
}

TEST_F(MainWindowTest, PluginsAreInitialisedForEveryProjectAndAddToTheMenus) {
  const std::filesystem::path Folder = Scratch.Dir() / "program";
  std::filesystem::create_directories(Folder);
  std::filesystem::copy_file(TEST_PLUGIN, Folder / "test.mvl");
  PluginManager().LoadPlugins(Folder.string());
  auto State = reinterpret_cast<TTestPluginStateProc>(PluginManager().FindExport("TestPluginState"));
  ASSERT_NE(State, nullptr);
  TTestPluginState& S = *State();
  S.Menus = {TAddMenuData{"Meridian file", "File,Import", "Imports a Meridian file", {}, false}};
  S.Popups = {{"puExport", TAddMenuData{"Rollformer file", "", "Exports rollformer files", {}, false}}};
  {
    auto M = Make();
    M->SetCloseWithoutQuestions(true);
    M->Show();  // the first project
    EXPECT_EQ(S.InitCount, 1);
    EXPECT_EQ(S.Plugin->GetProjectInterface(), static_cast<IProject*>(M->Files().Project()));
    M->Files().FileAction(TFileManager::cmdNew);
    EXPECT_EQ(S.InitCount, 2);
    EXPECT_EQ(S.Plugin->GetProjectInterface(), static_cast<IProject*>(M->Files().Project()));
    const TControl& Import = M->Find("miImport");
    int Items = 0;
    for (std::size_t i = 0; i < Import.ChildCount(); ++i) Items += Import.Child(i).Caption() == "Meridian file";
    EXPECT_EQ(Items, 1);  // the second project's item replaced the first's
    EXPECT_EQ(Import.Child(Import.ChildCount() - 1).Caption(), "Meridian file");
    // The Export Data button's drop-down: the exports, then the plug-in's one item.
    const TControl& Exports = M->Find("puExport");
    EXPECT_EQ(M->Find("tbExportRFM").DropDownMenu(), &Exports);
    std::string Captions;
    for (std::size_t i = 0; i < Exports.ChildCount(); ++i) Captions += Exports.Child(i).Caption() + "|";
    EXPECT_EQ(Captions, "Export Data|Excel Export|Rollformer file|");
    M->Close();
  }
  S = {};  // nothing of the host stays with the plug-in
  PluginManager().FreePlugins();
  EXPECT_EQ(Driver.Report(), "");
}
