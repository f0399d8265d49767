// The program Morvanta itself, run as a user or a screenshot script runs it.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "BuildFixture.h"
#include "cipher/EZCrypt.h"
#include "config/AppSettings.h"
#include "config/ConfigFiles.h"
#include "config/Configuration.h"
#include "config/DefaultConfigs.h"
#include "config/EnvironmentOptions.h"
#include "framing/FrameObject.h"
#include "project/Project.h"
#include "tests/ScratchSettings.h"
#include "utf8ini/Utf8Ini.h"

namespace fs = std::filesystem;

namespace {

const std::string Program = std::string(MV_BINARY_DIR) + "/bin/Morvanta";

// Runs the program (the build's, unless given) with the scratch settings folder; its exit code
// and what it printed.
int RunProgram(const TScratchSettings& Scratch, const std::string& Args, std::string* Output = nullptr,
               const std::string& Binary = Program) {
  const std::string Out = (Scratch.Dir() / "out.txt").string();
  const std::string Command = "cd '" + Scratch.Dir().string() + "' && XDG_CONFIG_HOME='" +
                              (Scratch.Dir() / "config").string() + "' QT_QPA_PLATFORM=offscreen timeout 120 '" +
                              Binary + "' " + Args + " >'" + Out + "' 2>&1";
  const int Status = std::system(Command.c_str());
  if (Output) {
    std::ifstream In(Out);
    Output->assign(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
  }
  return WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
}

// The program in a folder of its own (a hard link: the program finds its folder through its own
// file), beside the build's run-time files and configuration folders of the test's own, which a
// test may damage.
class TOwnProgram {
 public:
  explicit TOwnProgram(const TScratchSettings& Scratch)
      : Bin(fs::path(Program).parent_path()), Dir(Scratch.Dir() / "program") {
    fs::create_directories(Dir);
    for (const auto& Entry : fs::directory_iterator(Bin)) {
      const std::string Name = Entry.path().filename().string();
      if (Name == "Morvanta")
        fs::create_hard_link(Entry.path(), Dir / Name);
      else if (Name != "Configurations")
        fs::create_symlink(Entry.path(), Dir / Name);
    }
    FreshConfigurations();
  }
  // The build's configuration folders, undamaged.
  void FreshConfigurations() const {
    fs::remove_all(Dir / "Configurations");
    fs::copy(Bin / "Configurations", Dir / "Configurations", fs::copy_options::recursive);
  }
  std::string Binary() const { return (Dir / "Morvanta").string(); }

  const fs::path Bin, Dir;
};

// The shipped template machine's text.
std::string ShippedTemplate() {
  const auto Text = FileDecryptText(
      (fs::path(Program).parent_path() / "Configurations/Template Machines/Standard 89.tmcfgx").string(),
      ConfigurationKey());
  EXPECT_TRUE(Text);
  return Text ? *Text : std::string();
}

// The shipped template machine's text with one piece of it replaced.
std::string ChangedTemplate(const std::string& From, const std::string& To) {
  std::string T = ShippedTemplate();
  const auto At = T.find(From);
  EXPECT_NE(At, std::string::npos) << From;
  return At == std::string::npos ? T : T.replace(At, From.size(), To);
}

std::string FileBytes(const fs::path& File) {
  std::ifstream In(File, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
}

}  // namespace

TEST(Program, HelpListsTheSwitches) {
  TScratchSettings Scratch("program");
  std::string Out;
  EXPECT_EQ(RunProgram(Scratch, "-help", &Out), 0);
  for (const char* s : {"-NoLabels", "-NoSplash", "-NoWhatsNew", "-Offscreen", "-CloseWhenIdle"})
    EXPECT_NE(Out.find(s), std::string::npos) << s << "\n" << Out;
  EXPECT_FALSE(fs::exists(Scratch.Dir() / "config")) << "help touches no settings";
}

TEST(Program, ServerSwitchesNeedNoRegistry) {
  TScratchSettings Scratch("program");
  for (const char* s : {"/REGSERVER", "-unregserver"}) {
    std::string Out;
    EXPECT_EQ(RunProgram(Scratch, s, &Out), 0) << s;
    EXPECT_NE(Out.find("no registry is needed"), std::string::npos) << s << "\n" << Out;
  }
  EXPECT_FALSE(fs::exists(Scratch.Dir() / "config")) << "the switches touch no settings";
}

TEST(Program, ClosesWhenIdleLeavingItsSettings) {
  TScratchSettings Scratch("program");
  const fs::path Project = Scratch.Dir() / "x.mvp";
  {
    TProject P;
    P.Build(nullptr, nullptr);
    P.SaveAll(Project.string());
  }
  ASSERT_TRUE(fs::exists(Project));
  const std::string Settings = UserDataDir() + "Settings.ini";
  {
    // A recent file from an earlier session (still there).
    TProject Earlier;
    Earlier.Build(nullptr, nullptr);
    Earlier.SaveAll((Scratch.Dir() / "earlier.mvp").string());
    TUtf8Ini Ini(Settings);
    Ini.WriteString("MRU", "0", (Scratch.Dir() / "earlier.mvp").string());
  }
  {
    // Where the user's window stood, minimised, at the end of the last real session.
    TUtf8Ini Ini(Settings);
    for (const auto& [Key, Value] :
         {std::pair{"State", "1"}, {"Width", "900"}, {"Height", "700"}, {"Left", "40"}, {"Top", "30"}})
      Ini.WriteString("Main Window", Key, Value);
  }
  CloseSystemIni();
  std::string Out;
  EXPECT_EQ(RunProgram(Scratch, "-NoSplash -NoWhatsNew -CloseWhenIdle '" + Project.string() + "'", &Out), 0) << Out;
  const TUtf8Ini Back(Settings);
  // A window nobody saw leaves the placement as it found it, for the next real start.
  for (const auto& [Key, Value] :
       {std::pair{"State", "1"}, {"Width", "900"}, {"Height", "700"}, {"Left", "40"}, {"Top", "30"}})
    EXPECT_EQ(Back.ReadString("Main Window", Key, ""), Value) << Key << "\n" << Back.Text();
  // The project opened goes on top of the recent files; the earlier one is kept below it.
  EXPECT_EQ(Back.ReadString("MRU", "0", ""), Project.string());
  EXPECT_EQ(Back.ReadString("MRU", "1", ""), (Scratch.Dir() / "earlier.mvp").string());
  EXPECT_EQ(Back.ReadString("FileComp", "LastFile", ""), Project.string());
  EXPECT_TRUE(Back.ValueExists("Windows", "Treeview"));
  EXPECT_TRUE(Back.ValueExists("Environment Options", "TabToTabDist"));
  EXPECT_FALSE(Back.ValueExists("Environment Options", "Boxed_End_Length"));
}

// A run with nobody to answer ends on a project it cannot open: the message on standard error in
// the program's words, naming the file, and status 1, rather than waiting for an OK.
TEST(Program, ADamagedProjectWithNobodyToAnswerEndsWithStatusOne) {
  TScratchSettings Scratch("program");
  const fs::path Damaged = Scratch.Dir() / "damaged.mvp";
  std::ofstream(Damaged, std::ios::binary) << std::string(600, '\x7f');
  std::string Out;
  EXPECT_EQ(RunProgram(Scratch, "-NoSplash -NoWhatsNew -CloseWhenIdle '" + Damaged.string() + "'", &Out), 1) << Out;
  EXPECT_NE(Out.find("Morvanta: The project \"" + Damaged.string() +
                     "\" cannot be opened: the file is damaged or is not a project."),
            std::string::npos)
      << Out;
}

// A run with nobody to answer on a default machine that cannot be used, or without the program's
// configuration folders, would frame every new job on blank tool actions: it ends with status 1
// and says why on standard error.
TEST(Program, AnUnattendedRunOnAMachineThatCannotBeUsedEndsWithStatusOne) {
  TScratchSettings Scratch("program");
  const TOwnProgram Own(Scratch);
  const std::string UserDir = UserDataDir() + "User Defined Configurations/";
  fs::create_directories(UserDir);
  {
    TUtf8Ini Ini(UserDataDir() + "Settings.ini");
    for (int Kind = 1; Kind <= 5; ++Kind) Ini.WriteString("DefaultMachineFiles", std::to_string(Kind), "Line 1.mcfgx");
  }
  CloseSystemIni();
  const std::string Run = "-NoSplash -NoWhatsNew -CloseWhenIdle";
  WriteEncipheredText(UserDir + "Line 1.mcfgx", ShippedTemplate());
  std::string Out;
  ASSERT_EQ(RunProgram(Scratch, Run, &Out, Own.Binary()), 0) << Out;
  const std::string Machine = "Morvanta: Error: The machine file \"Line 1.mcfgx\" cannot be used: ";
  const struct {
    const char* Name;
    std::string Machine;
    bool WithoutToolActions, WithoutConfigurations;
    std::string Told;
  } Cases[] = {
      {"a kerf no shear can have", ChangedTemplate("Kerf=3", "Kerf=-5"), false, false,
       Machine +
           "the value \"-5\" of \"Kerf\" in [GENERAL] is not a length a roll-former can have (0, or 0.01 to 20 mm)"},
      {"its plates' section header lost", ChangedTemplate("[PLATE]", ""), false, false,
       Machine + "\"BoxingPieceType\" is no key of [GENERAL_OPTIONAL]"},
      {"its tool action file deleted", ShippedTemplate(), true, false,
       Machine +
           "the tool action file \"Standard.tax\" that \"1\" in [TOOL_ACTION_FILES] names is not in the "
           "folder \"" +
           (Own.Dir / "Configurations/Tool Actions/").string() + "\""},
      {"the user's machine folder gone", "", false, false,
       "Morvanta: Error: The machine file \"Line 1.mcfgx\" is not in the folder \"" + UserDir +
           "\": the frames on it cannot be tooled"},
      {"no configuration folders", ShippedTemplate(), false, true,
       "Morvanta: Error: The program's configuration folder \"" + (Own.Dir / "Configurations/Tool Actions/").string() +
           "\" is missing: no machine can be read"},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    Own.FreshConfigurations();
    if (C.WithoutToolActions) fs::remove(Own.Dir / "Configurations/Tool Actions/Standard.tax");
    if (C.WithoutConfigurations) fs::remove_all(Own.Dir / "Configurations");
    if (C.Machine.empty())
      fs::remove_all(UserDir);
    else
      WriteEncipheredText(UserDir + "Line 1.mcfgx", C.Machine);
    EXPECT_EQ(RunProgram(Scratch, Run, &Out, Own.Binary()), 1) << Out;
    fs::create_directories(UserDir);
    EXPECT_NE(Out.find(C.Told), std::string::npos) << Out;
  }
}

// A project opened with nobody to answer, whose plans are on machines that cannot be used today
// (the default machines are sound): the project opens as a user's session opens it, but the run
// ends with status 1, says which file, section and key on standard error, and leaves the project
// as it was.
TEST(Program, AnUnattendedRunOnAProjectWhoseMachineCannotBeUsedEndsWithStatusOne) {
  TScratchSettings Scratch("program");
  const TOwnProgram Own(Scratch);
  const std::string UserDir = UserDataDir() + "User Defined Configurations/";
  fs::create_directories(UserDir);
  WriteEncipheredText(UserDir + "Line 1.mcfgx", ShippedTemplate());
  // A plan on the user's machine (its copy kept in the project, its tool actions read afresh),
  // one on the shipped template (read afresh from its file).
  const fs::path Project = Scratch.Dir() / "job.mvp";
  {
    LoadSectionCollection();
    TProject P;
    P.Build(nullptr, nullptr);
    P.Configurations.resize(DefaultConfigCount);
    P.Configurations[0] = std::make_unique<TConfiguration>("Line 1.mcfgx", TConfigType::ctSaved, 0, 0);
    P.Configurations[1] = std::make_unique<TConfiguration>("Standard 89.tmcfgx", TConfigType::ctTemplate, 0, 0);
    P.SaveAll(Project.string());
  }
  CloseSystemIni();
  const std::string Saved = FileBytes(Project);
  const std::string Run = "-NoSplash -NoWhatsNew -CloseWhenIdle '" + Project.string() + "'";
  std::string Out;
  ASSERT_EQ(RunProgram(Scratch, Run, &Out, Own.Binary()), 0) << Out;
  const fs::path Actions = Own.Dir / "Configurations/Tool Actions/Standard.tax";
  const fs::path Template = Own.Dir / "Configurations/Template Machines/Standard 89.tmcfgx";
  const struct {
    const char* Name;
    std::function<void()> Damage;
    std::vector<std::string> Told;
  } Cases[] = {
      {"the tool action file both name deleted",
       [&] { fs::remove(Actions); },
       {"Morvanta: Error: The machine \"Line 1",
        "cannot be used: its tool action file \"Standard.tax\" is not in the folder \"" +
            Actions.parent_path().string(),
        "Morvanta: Error: The machine file \"Standard 89.tmcfgx\" cannot be used: the tool action file "
        "\"Standard.tax\" that \"1\" in [TOOL_ACTION_FILES] names is not in the folder"}},
      {"the template's kerf no shear can have",
       [&] { WriteEncipheredText(Template.string(), ChangedTemplate("Kerf=3", "Kerf=-5")); },
       {"Morvanta: Error: The machine file \"Standard 89.tmcfgx\" cannot be used: the value \"-5\" of \"Kerf\" "
        "in [GENERAL] is not a length a roll-former can have (0, or 0.01 to 20 mm)"}},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    Own.FreshConfigurations();
    C.Damage();
    EXPECT_EQ(RunProgram(Scratch, Run, &Out, Own.Binary()), 1) << Out;
    for (const std::string& T : C.Told) EXPECT_NE(Out.find(T), std::string::npos) << T << "\n" << Out;
    EXPECT_TRUE(FileBytes(Project) == Saved) << "the project file was changed";
  }
}

// Two sessions of the program on one user folder, each closed as the user leaves it: what they
// leave in the settings frames a wall as before the first session. (A switch the user never
// touched is not written: the next session would read it as the user's choice.)
class SessionsTest : public BuildTest {
 protected:
  // The lengths of the sticks of a 3000 wall framed by the shipped wall script, with the
  // auto-extend switch as a session of the program starts it from the settings.
  std::vector<double> FramedWall() {
    CloseSystemIni();
    LoadAutoExtendSetting(SystemIni());
    CloseSystemIni();
    TFrame& f = AddWall("W", 3000);
    f.Build();
    std::vector<double> lengths;
    for (int i = 0; i < f.Drawing().Count(); ++i)
      if (auto* s = dynamic_cast<TFrameObject*>(f.Drawing().Entity(i))) lengths.push_back(s->Length());
    std::sort(lengths.begin(), lengths.end());
    return lengths;
  }
};

TEST_F(SessionsTest, EverySessionFramesAWallAsTheFirst) {
  const std::vector<double> before = FramedWall();
  ASSERT_FALSE(before.empty());
  {
    // The switch stored off would frame the wall otherwise: the test can see it.
    TUtf8Ini settings(UserDataDir() + "Settings.ini");
    settings.WriteBool("frmMain", "Auto Extend", false);
  }
  EXPECT_NE(FramedWall(), before);
  fs::remove(UserDataDir() + "Settings.ini");
  for (int session = 1; session <= 2; ++session) {
    SCOPED_TRACE("after session " + std::to_string(session));
    std::string out;
    ASSERT_EQ(RunProgram(Scratch, "-NoSplash -NoWhatsNew -CloseWhenIdle", &out), 0) << out;
    const TUtf8Ini settings(UserDataDir() + "Settings.ini");
    ASSERT_TRUE(settings.ValueExists("Windows", "Treeview")) << "the session did not close as a user closes it";
    for (const char* key : {"Auto Extend", "45 Aid", "Ortho Aid", "Snap Grid", "Snap Nearest", "Snap Middle",
                            "Snap Intersection", "Snap End"})
      EXPECT_FALSE(settings.ValueExists("frmMain", key)) << key << " written although nobody touched it";
    EXPECT_EQ(FramedWall(), before);
  }
}
