// The program Morvanta itself, run as a user or a screenshot script runs it.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "BuildFixture.h"
#include "cipher/EZCrypt.h"
#include "config/AppSettings.h"
#include "config/ConfigFiles.h"
#include "config/EnvironmentOptions.h"
#include "framing/FrameObject.h"
#include "project/Project.h"
#include "tests/ScratchSettings.h"
#include "utf8ini/Utf8Ini.h"

namespace fs = std::filesystem;

namespace {

const std::string Program = std::string(MV_BINARY_DIR) + "/bin/Morvanta";

// Runs the program with the scratch settings folder; its exit code and what it printed.
int RunProgram(const TScratchSettings& Scratch, const std::string& Args, std::string* Output = nullptr) {
  const std::string Out = (Scratch.Dir() / "out.txt").string();
  const std::string Command = "cd '" + Scratch.Dir().string() + "' && XDG_CONFIG_HOME='" +
                              (Scratch.Dir() / "config").string() + "' QT_QPA_PLATFORM=offscreen timeout 120 '" +
                              Program + "' " + Args + " >'" + Out + "' 2>&1";
  const int Status = std::system(Command.c_str());
  if (Output) {
    std::ifstream In(Out);
    Output->assign(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
  }
  return WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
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
  // The program in a folder of its own (a hard link: the program finds its folder through its
  // own file), beside the build's run-time files and configuration folders of the test's own.
  const fs::path Bin = fs::path(Program).parent_path(), Own = Scratch.Dir() / "program";
  fs::create_directories(Own);
  for (const auto& Entry : fs::directory_iterator(Bin)) {
    const std::string Name = Entry.path().filename().string();
    if (Name == "Morvanta")
      fs::create_hard_link(Entry.path(), Own / Name);
    else if (Name != "Configurations")
      fs::create_symlink(Entry.path(), Own / Name);
  }
  const auto Configurations = [&] {
    fs::remove_all(Own / "Configurations");
    fs::copy(Bin / "Configurations", Own / "Configurations", fs::copy_options::recursive);
  };
  const auto Text =
      FileDecryptText((Bin / "Configurations/Template Machines/Standard 89.tmcfgx").string(), ConfigurationKey());
  ASSERT_TRUE(Text);
  const auto Changed = [&](const std::string& From, const std::string& To) {
    std::string T = *Text;
    const auto At = T.find(From);
    EXPECT_NE(At, std::string::npos) << From;
    return At == std::string::npos ? T : T.replace(At, From.size(), To);
  };
  const std::string UserDir = UserDataDir() + "User Defined Configurations/";
  fs::create_directories(UserDir);
  {
    TUtf8Ini Ini(UserDataDir() + "Settings.ini");
    for (int Kind = 1; Kind <= 5; ++Kind) Ini.WriteString("DefaultMachineFiles", std::to_string(Kind), "Line 1.mcfgx");
  }
  CloseSystemIni();
  const std::string Run = "-NoSplash -NoWhatsNew -CloseWhenIdle";
  const auto RunOwn = [&](std::string* Out) {
    const std::string Command = "cd '" + Scratch.Dir().string() + "' && XDG_CONFIG_HOME='" +
                                (Scratch.Dir() / "config").string() + "' QT_QPA_PLATFORM=offscreen timeout 120 '" +
                                (Own / "Morvanta").string() + "' " + Run + " >'" +
                                (Scratch.Dir() / "out.txt").string() + "' 2>&1";
    const int Status = std::system(Command.c_str());
    std::ifstream In(Scratch.Dir() / "out.txt");
    Out->assign(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
    return WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
  };
  Configurations();
  WriteEncipheredText(UserDir + "Line 1.mcfgx", *Text);
  std::string Out;
  ASSERT_EQ(RunOwn(&Out), 0) << Out;
  const std::string Machine = "Morvanta: Error: The machine file \"Line 1.mcfgx\" cannot be used: ";
  const struct {
    const char* Name;
    std::string Machine;
    bool WithoutToolActions, WithoutConfigurations;
    std::string Told;
  } Cases[] = {
      {"a kerf no shear can have", Changed("Kerf=3", "Kerf=-5"), false, false,
       Machine + "the value \"-5\" of \"Kerf\" in [GENERAL] is not a length a roll-former can have (0 to 20 mm)"},
      {"its plates' section header lost", Changed("[PLATE]", ""), false, false,
       Machine + "\"BoxingPieceType\" is no key of [GENERAL_OPTIONAL]"},
      {"its tool action file deleted", *Text, true, false,
       Machine +
           "the tool action file \"Standard.tax\" that \"1\" in [TOOL_ACTION_FILES] names is not in the "
           "folder \"" +
           (Own / "Configurations/Tool Actions/").string() + "\""},
      {"no configuration folders", *Text, false, true,
       "Morvanta: Error: The program's configuration folder \"" + (Own / "Configurations/Tool Actions/").string() +
           "\" is missing: no machine can be read"},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    Configurations();
    if (C.WithoutToolActions) fs::remove(Own / "Configurations/Tool Actions/Standard.tax");
    if (C.WithoutConfigurations) fs::remove_all(Own / "Configurations");
    WriteEncipheredText(UserDir + "Line 1.mcfgx", C.Machine);
    EXPECT_EQ(RunOwn(&Out), 1) << Out;
    EXPECT_NE(Out.find(C.Told), std::string::npos) << Out;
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
