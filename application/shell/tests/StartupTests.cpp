// Start-up and stop of the program on the headless back-end: the settings file a new user gets,
// what is written back, the branding file, the command line, and the three ways to start.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "Plotwell/Layer.h"
#include "Plotwell/Object2D.h"
#include "config/AppSettings.h"
#include "config/EnvironmentOptions.h"
#include "dialogs/PrintSelect.h"
#include "gui/Headless.h"
#include "gui/Timers.h"
#include "shell/Branding.h"
#include "shell/CommandLine.h"
#include "shell/Splash.h"
#include "shell/Startup.h"
#include "shell/Unattended.h"
#include "tests/ScratchSettings.h"
#include "utf8ini/Utf8Ini.h"

namespace fs = std::filesystem;

namespace {

std::string SettingsPath() { return UserDataDir() + "Settings.ini"; }

void WriteFile(const fs::path& Path, const std::string& Text) {
  fs::create_directories(Path.parent_path());
  std::ofstream(Path, std::ios::binary) << Text;
  CloseSystemIni();  // read afresh
}

class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TLayers::ReleaseInstance();
    ResetEnvironmentOptions();
    // The layer bar adds its standard layers when the defaults load.
    Layers().OnLoadingDefaults = [](TLayers& L) {
      L.AddStandardLayer("Construction", gui::clBlack, gui::TPenStyle::psSolid, gui::clWhite, gui::TBrushStyle::bsClear,
                         true);
    };
  }
  void TearDown() override {
    TLayers::ReleaseInstance();
    ResetEnvironmentOptions();
  }
  TScratchSettings Scratch{"startup"};
};

// A main window that counts its close requests.
struct TFakeMain : gui::TForm {
  TFakeMain() : gui::TForm("frmMain", "Main") {
    OnCloseQuery = [this](gui::TForm&, bool& Can) {
      ++Questions;
      Can = true;
    };
  }
  int Questions = 0;
};

std::unique_ptr<gui::TForm> MakeMain() { return gui::CreateForm<TFakeMain>(); }

}  // namespace

TEST_F(StartupTest, ANewUserGetsDefaultsAndTheLayerDefaultsAtOnce) {
  ASSERT_FALSE(fs::exists(SettingsPath()));
  {
    TStartup Start({});
    ASSERT_TRUE(fs::exists(SettingsPath()));
    const TUtf8Ini Written(SettingsPath());
    EXPECT_TRUE(Written.ValueExists("Layers", "Construction"));
    EXPECT_EQ(ApplicationName(), "Morvanta Plandry");
    EXPECT_EQ(ProgramSettings().ExternalFrameName, "Ex");
    EXPECT_EQ(ProgramSettings().CADBackground, "clWhite");
    EXPECT_EQ(EnvironmentOptions().TabToTabDist, 295);
    EXPECT_EQ(UserScriptsDir(), UserDataDir() + "UserDefinedScripts/");
    EXPECT_TRUE(fs::is_directory(UserScriptsDir()));
    // The wizard of the first start saves the first machine there.
    EXPECT_TRUE(fs::is_directory(UserDataDir() + "User Defined Configurations"));
    EXPECT_FALSE(UseImperial());
    PrintSelection() = psMaterial;  // the report choice made while running
  }
  // Stop writes every value back, but never the boxed end length.
  const TUtf8Ini Back(SettingsPath());
  EXPECT_EQ(Back.ReadString("FrameNames", "Truss", ""), "Ts");
  EXPECT_EQ(Back.ReadString("FrameNames", "FloorPanel", ""), "FPanel");
  EXPECT_EQ(Back.ReadFloat("Environment Options", "TabToTabDist", 0), 295);
  EXPECT_EQ(Back.ReadString("Colors", "VRML Background", ""), "$002a4d7d");
  EXPECT_FALSE(Back.ValueExists("Environment Options", "Boxed_End_Length"));
  EXPECT_FALSE(Back.ValueExists("Misc", "UseUnicodeMachineFiles"));
  EXPECT_EQ(Back.ReadString("LayerManagement", "UseCurrent", ""), "0");
  EXPECT_TRUE(Back.ReadBool("Print Options", "psMaterial", false));
  EXPECT_FALSE(Back.ReadBool("Print Options", "psFrames", true));
  PrintSelection() = 0;
}

TEST_F(StartupTest, HandEditedValuesAreReadAndTheBoxedEndLengthIsNeverWritten) {
  WriteFile(SettingsPath(),
            "[Environment Options]\r\nBoxed_End_Length=250\r\nTool_Clearance=3.5\r\n"
            "[Colors]\r\nCAD Background=no colour\r\n[Directories]\r\nScripts=" +
                AppDir() + "Scripts\r\n[Units]\r\nImperial=1\r\n");
  {
    TStartup Start({});
    EXPECT_EQ(EnvironmentOptions().Boxed_End_Length, 250);
    EXPECT_EQ(EnvironmentOptions().Tool_Clearance, 3.5);
    EXPECT_TRUE(UseImperial());
    // A colour that does not convert keeps the default; the old program-folder scripts setting
    // gives the user's own folder.
    EXPECT_EQ(ProgramSettings().CADBackground, "clWhite");
    EXPECT_EQ(UserScriptsDir(), UserDataDir() + "UserDefinedScripts/");
    EnvironmentOptions().Boxed_End_Length = 999;
    EnvironmentOptions().Tool_Clearance = 4.25;
  }
  const TUtf8Ini Back(SettingsPath());
  EXPECT_EQ(Back.ReadFloat("Environment Options", "Boxed_End_Length", 0), 250);
  EXPECT_EQ(Back.ReadFloat("Environment Options", "Tool_Clearance", 0), 4.25);
  EXPECT_EQ(Back.ReadString("Directories", "Scripts", ""), UserDataDir() + "UserDefinedScripts/");
}

// A damaged settings file starts the program all the same: a value that does not convert gives its
// default with a warning naming file and key, and a file cut inside its last line is noticed.
TEST_F(StartupTest, DamagedValuesFallBackToTheirDefaultsWithAWarning) {
  struct {
    const char* Name;
    std::string Text;
    std::vector<std::string> Warned;  // the parts of the one warning expected
  } cases[] = {
      {"a layer's switch",
       "[Layers]\r\nConstruction=clRed,psSolid,clWhite,bsClear,$01,-\r\n",
       {"[Layers] \"Construction\"", "'-' is not a valid Boolean value"}},
      {"a layer's colour",
       "[Layers]\r\nConstruction=no colour,psSolid,clWhite,bsClear,$01,-1\r\n",
       {"[Layers] \"Construction\"", "colour"}},
      {"cut inside its last line",
       "[Units]\r\nImperial=0\r\n[Windows]\r\nTreeview=2",
       {"ends inside a line", "Treeview=2"}},
      // Values outside [Layers] are told as the layers' are.
      {"a Boolean", "[Units]\r\nImperial=abc\r\n", {"[Units] \"Imperial\"", "\"abc\" is no Boolean"}},
      {"an integer", "[FontSizes]\r\nFrame=$inf\r\n", {"[FontSizes] \"Frame\"", "\"$inf\" is no integer"}},
      {"a distance",
       "[Environment Options]\r\nTool_Clearance=1,5\r\n",
       {"[Environment Options] \"Tool_Clearance\"", "\"1,5\" is no number"}},
      {"a colour", "[Colors]\r\nCAD Background=no colour\r\n", {"[Colors] \"CAD Background\"", "is no colour"}},
      // A long value is cut at a whole character, never inside one.
      {"a long Boolean",
       "[Misc]\r\nSuppress Dimples=" + std::string(59, 'x') + "\xC3\xA9yz\r\n",
       {std::string(59, 'x') + "\xC3\xA9...\" is no Boolean"}},
      {"cut inside a long last line",
       "[Units]\r\nImperial=0\r\n[Windows]\r\nTreeview=" + std::string(50, 'x') + "\xC3\xA9yz",
       {"Treeview=" + std::string(50, 'x') + "\xC3\xA9...\""}},
      {"lines that are no settings",
       "[Units]\r\nImperial=0\r\ngarbage\r\nbad\x01key=1\r\n",
       {"holds lines that are no settings", "[Units] garbage", "[Units] bad?key=1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    WriteFile(SettingsPath(), c.Text);
    std::vector<std::string> shown;
    ModelServices().ShowMessage = [&](std::string_view Text, TMessageKind) { shown.emplace_back(Text); };
    {
      std::unique_ptr<TStartup> start;
      ASSERT_NO_THROW(start = std::make_unique<TStartup>(TProgramArguments{}));
      ASSERT_EQ(shown.size(), 1u);
      EXPECT_NE(shown[0].find(SettingsPath()), std::string::npos) << shown[0];
      for (const std::string& part : c.Warned) EXPECT_NE(shown[0].find(part), std::string::npos) << shown[0];
      // The layer keeps its standard look.
      const TLayer* construction = Layers().LayerByName("Construction");
      ASSERT_NE(construction, nullptr);
      EXPECT_EQ(construction->PenColor, gui::clBlack);
    }
    // What the program writes back is settings only.
    std::ifstream back(SettingsPath(), std::ios::binary);
    const std::string written{std::istreambuf_iterator<char>(back), std::istreambuf_iterator<char>()};
    EXPECT_EQ(written.find("garbage"), std::string::npos);
    EXPECT_EQ(written.find('\x01'), std::string::npos);
    ModelServices().ShowMessage = nullptr;
    TLayers::ReleaseInstance();
    Layers().OnLoadingDefaults = [](TLayers& L) {
      L.AddStandardLayer("Construction", gui::clBlack, gui::TPenStyle::psSolid, gui::clWhite, gui::TBrushStyle::bsClear,
                         true);
    };
  }
}

// The file dialogs keep their folders in the settings as they are chosen: the stop writes back
// only what the run changed, never the default folder over a folder chosen meanwhile.
TEST_F(StartupTest, TheStopKeepsTheFoldersTheFileDialogsKept) {
  WriteFile(SettingsPath(), "[Directories]\r\nPrevOpenDir=/jobs/old/\r\n");
  {
    TStartup Start({});
    SystemIni().WriteString("Directories", "PrevSaveDir", "/jobs/saved/");
    SystemIni().WriteString("Directories", "PrevOpenDir", "/jobs/opened/");
    ProgramSettings().VRMLDir = "/jobs/vrml/";  // chosen in this run
  }
  const TUtf8Ini Back(SettingsPath());
  EXPECT_EQ(Back.ReadString("Directories", "PrevSaveDir", ""), "/jobs/saved/");
  EXPECT_EQ(Back.ReadString("Directories", "PrevOpenDir", ""), "/jobs/opened/");
  EXPECT_EQ(Back.ReadString("Directories", "VRML", ""), "/jobs/vrml/");
  for (const char* Key : {"Export", "VRMLView", "DXFViewerDir", "ExcelExportDir"})
    EXPECT_FALSE(Back.ValueExists("Directories", Key)) << Key << " written although no folder was chosen";
}

// Another scripts folder the user chose (one that exists: the options take no other) is kept; one
// in the user's own data folder is made. A folder elsewhere that is not there is made nowhere.
TEST_F(StartupTest, AnotherScriptsFolderIsKeptAndMadeOnlyInTheUsersData) {
  const std::string Mine = (Scratch.Dir() / "my scripts").string();
  fs::create_directories(Mine);
  WriteFile(SettingsPath(), "[Directories]\r\nScripts=" + Mine + "\r\n");
  {
    TStartup Start({});
    EXPECT_EQ(UserScriptsDir(), Mine + "/");
  }
  const std::string Gone = (Scratch.Dir() / "gone").string();
  WriteFile(SettingsPath(), "[Directories]\r\nScripts=" + Gone + "\r\n");
  {
    TStartup Start({});
    EXPECT_EQ(UserScriptsDir(), UserDataDir() + "UserDefinedScripts/");
    EXPECT_FALSE(fs::exists(Gone));
  }
}

// On a system whose decimal separator is a comma, reals written with a point still read as written.
TEST_F(StartupTest, ACommaLocaleReadsRealsWithAPoint) {
  const fs::path Locales = Scratch.Dir() / "locales";
  fs::create_directories(Locales);
  const std::string Make = "localedef -i de_DE -f UTF-8 '" + (Locales / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
  if (std::system(Make.c_str()) != 0) GTEST_SKIP() << "no locale compiler";
  setenv("LOCPATH", Locales.c_str(), 1);
  ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr);
  ASSERT_EQ(std::string(std::localeconv()->decimal_point), ",");
  WriteFile(SettingsPath(), "[Environment Options]\r\nTool_Clearance=3.5\r\nEndToTabDist=412.25\r\n");
  {
    TStartup Start({});
    EXPECT_EQ(EnvironmentOptions().Tool_Clearance, 3.5);
    EXPECT_EQ(EnvironmentOptions().EndToTabDist, 412.25);
  }
  const std::string Text = TUtf8Ini(SettingsPath()).ReadString("Environment Options", "EndToTabDist", "");
  std::setlocale(LC_ALL, "C");
  unsetenv("LOCPATH");
  EXPECT_EQ(Text, "412.25");
}

TEST_F(StartupTest, BrandingNamesTheApplicationCutTo80Characters) {
  BrandingData() = {};
  GetBrandingData(Scratch.Dir().string());
  EXPECT_FALSE(BrandingData().Loaded);
  EXPECT_EQ(BrandingData().Name, "<no name>");
  const std::string Long(100, 'N');
  WriteFile(
      Scratch.Dir() / "Branding.ini",
      "[Application]\r\nName=" + Long + "\r\n[Splash]\r\nVersionLabelTop=300\r\nNameLabel=1\r\nImage=brand.bmp\r\n");
  GetBrandingData(Scratch.Dir().string());
  EXPECT_TRUE(BrandingData().Loaded);
  EXPECT_EQ(BrandingData().Name, Long.substr(0, 80));
  EXPECT_EQ(BrandingData().VersionLabelTop, 300);
  EXPECT_TRUE(BrandingData().NameLabel);
  EXPECT_EQ(BrandingData().Image, (Scratch.Dir() / "brand.bmp").string());
  // Characters, not bytes: a name in another script is not cut inside a letter.
  EXPECT_EQ(FirstCharacters(std::string(79, 'a') + "\xC3\xA9\xC3\xA9", 80), std::string(79, 'a') + "\xC3\xA9");
  BrandingData() = {};
}

TEST(CommandLine, AnArgumentIsASwitchOrAFileNeverBoth) {
  struct TCase {
    std::vector<std::string> Args;
    bool NoSplash, NoLabels, CloseWhenIdle;
    std::vector<std::string> Files;
    std::vector<std::string> Unknown;
  };
  const TCase Cases[] = {
      {{"-NoSplash"}, true, false, false, {}, {}},
      {{"/nosplash"}, true, false, false, {}, {}},
      {{"-NOLABELS", "x.mvp"}, false, true, false, {"x.mvp"}, {}},
      {{"/home/me/NoSplash"}, false, false, false, {"/home/me/NoSplash"}, {}},
      {{"/home/me/a.mvp", "b.mvp"}, false, false, false, {"/home/me/a.mvp", "b.mvp"}, {}},
      {{"-CloseWhenIdle", "-Bogus", "/Bogus"}, false, false, true, {"/Bogus"}, {"-Bogus"}},
      {{"-", ""}, false, false, false, {}, {"-"}},
  };
  for (const TCase& c : Cases) {
    const TProgramArguments l = ParseCommandLine(c.Args);
    const std::string Args = ::testing::PrintToString(c.Args);
    EXPECT_EQ(l.NoSplash, c.NoSplash) << Args;
    EXPECT_EQ(l.NoLabels, c.NoLabels) << Args;
    EXPECT_EQ(l.CloseWhenIdle, c.CloseWhenIdle) << Args;
    EXPECT_EQ(l.Files, c.Files) << Args;
    EXPECT_EQ(l.Unknown, c.Unknown) << Args;
  }
  EXPECT_EQ(ParseCommandLine({"a.mvp", "-NoSplash", "b.mvp"}).ProjectFile(), "b.mvp");
  const char* Argv[] = {"Morvanta", "-help", "-Offscreen"};
  const TProgramArguments Help = ParseCommandLine(3, Argv);
  EXPECT_TRUE(Help.Help);
  EXPECT_TRUE(Help.Offscreen);
  EXPECT_TRUE(Help.Files.empty());
  for (const char* s : {"-NoLabels", "-NoSplash", "-NoWhatsNew", "-Offscreen", "-CloseWhenIdle", "-help"})
    EXPECT_NE(CommandLineHelp().find(s), std::string::npos) << s;
}

TEST_F(StartupTest, TheInteractiveStartShowsTheSplashForThreeSecondsThenTheMainWindow) {
  gui::THeadlessDriver Driver;
  TStartup Start({});
  int Splashes = 0;
  bool MainShownDuringSplash = true;
  Start.OnSplash = [&](TSplash& S) {
    ++Splashes;
    EXPECT_TRUE(S.IsShowing());
    EXPECT_TRUE(S.Find("lblVersion").Caption().starts_with("Version: 4."));
    MainShownDuringSplash = Start.MainWindow() && Start.MainWindow()->IsShowing();
  };
  const std::int64_t Before = gui::TickCount();
  gui::TForm& Main = Start.Start(MakeMain);
  EXPECT_EQ(Splashes, 1);
  EXPECT_FALSE(MainShownDuringSplash);
  EXPECT_GE(gui::TickCount() - Before, TStartup::SplashTime);
  EXPECT_TRUE(Main.IsShowing());
  EXPECT_FALSE(HideIDLabels());
  EXPECT_EQ(Driver.Report(), "");
  // The model's questions reach the user as a message box, not the caller's default answer.
  Driver.AnswerMessage("Keep the changes?", gui::mrNo);
  EXPECT_FALSE(ConfirmWithUser("Keep the changes?", true));
  EXPECT_EQ(Driver.Report(), "");
  ModelServices() = TModelServices{};
}

TEST_F(StartupTest, NoSplashWaitsForNothingAndCloseWhenIdleClosesThroughTheCloseQuestion) {
  gui::THeadlessDriver Driver;
  TStartup Start(ParseCommandLine({"-NoSplash", "-CloseWhenIdle", "-NoLabels"}));
  Start.OnSplash = [](TSplash&) { ADD_FAILURE() << "a splash"; };
  const std::int64_t Before = gui::TickCount();
  auto& Main = static_cast<TFakeMain&>(Start.Start(MakeMain));
  EXPECT_EQ(gui::TickCount(), Before);
  EXPECT_TRUE(HideIDLabels());
  ASSERT_TRUE(Main.IsShowing());
  gui::DoIdle();
  EXPECT_FALSE(Main.IsShowing());
  EXPECT_EQ(Main.Questions, 1);
  gui::DoIdle();
  EXPECT_EQ(Main.Questions, 1);
}

// A message told while the main window is made keeps its kind: under -CloseWhenIdle a warning
// stays on standard error only, while an error is told again as an error and fails the run.
TEST_F(StartupTest, AnErrorToldWhileTheMainWindowIsMadeFailsAnUnattendedRun) {
  gui::THeadlessDriver Driver;
  std::ostringstream Log;
  TUnattendedBackend Unattended(gui::Backend(), &Log);
  gui::IBackend* Previous = gui::SetBackend(&Unattended);
  {
    TStartup Start(ParseCommandLine({"-NoSplash", "-CloseWhenIdle"}));
    Start.Start([] {
      ShowUserMessage("A setting fell back to its default", TMessageKind::Warning);
      ShowUserMessage("The plug-in cannot be loaded", TMessageKind::Error);
      return MakeMain();
    });
    gui::DoIdle();
  }
  gui::SetBackend(Previous);
  EXPECT_TRUE(Unattended.Failed());
  EXPECT_NE(Log.str().find("The plug-in cannot be loaded"), std::string::npos) << Log.str();
  EXPECT_EQ(Log.str().find("A setting fell back"), std::string::npos) << Log.str();
  ModelServices() = TModelServices{};
}

TEST_F(StartupTest, TheAutomationStartShowsNeitherSplashNorMainWindow) {
  gui::THeadlessDriver Driver;
  TStartup Start(ParseCommandLine({"-Automation"}));
  Start.OnSplash = [](TSplash&) { ADD_FAILURE() << "a splash"; };
  gui::TForm& Main = Start.Start(MakeMain);
  EXPECT_NE(Main.View(), nullptr);
  EXPECT_FALSE(Main.IsShowing());
  gui::DoIdle();
  EXPECT_FALSE(Main.IsShowing());
  EXPECT_EQ(Driver.Report(), "");
}

TEST(Splash, ABitmapFileReplacesThePictureAndABadOneIsRefused) {
  const fs::path Dir = fs::temp_directory_path() / "splash-bmp";
  fs::create_directories(Dir);
  // A 2 x 2 bottom-up 24-bit bitmap: blue, green above red, white (rows padded to 8 bytes).
  std::string Bmp = "BM";
  auto Le = [&](std::uint32_t v, int n) {
    for (int i = 0; i < n; ++i) Bmp += char((v >> (8 * i)) & 0xFF);
  };
  Le(70, 4), Le(0, 4), Le(54, 4), Le(40, 4), Le(2, 4), Le(2, 4), Le(1, 2), Le(24, 2), Le(0, 4), Le(16, 4);
  Le(0, 4), Le(0, 4), Le(0, 4), Le(0, 4);
  Bmp += std::string(
      "\x00\x00\xFF"
      "\xFF\xFF\xFF"
      "\x00\x00",
      8);  // bottom row: red, white
  Bmp += std::string(
      "\xFF\x00\x00"
      "\x00\xFF\x00"
      "\x00\x00",
      8);  // top row: blue, green
  WriteFile(Dir / "brand.bmp", Bmp);
  WriteFile(Dir / "short.bmp", Bmp.substr(0, 60));
  WriteFile(Dir / "picture.png", "\x89PNG....");
  gui::THeadlessDriver Driver;
  auto S = gui::CreateForm<TSplash>();
  EXPECT_EQ(S->ClientWidth(), TSplash::DesignWidth);
  for (const char* Bad : {"short.bmp", "picture.png", "missing.bmp"})
    EXPECT_FALSE(S->SetImage((Dir / Bad).string())) << Bad;
  EXPECT_EQ(S->Picture().Width, 0);
  ASSERT_TRUE(S->SetImage((Dir / "brand.bmp").string()));
  EXPECT_EQ(S->ClientWidth(), 2);
  EXPECT_EQ(S->Picture().At(0, 0), 0xFF0000FFu);
  EXPECT_EQ(S->Picture().At(1, 0), 0xFF00FF00u);
  EXPECT_EQ(S->Picture().At(0, 1), 0xFFFF0000u);
  EXPECT_EQ(S->Picture().At(1, 1), 0xFFFFFFFFu);
  fs::remove_all(Dir);
}
