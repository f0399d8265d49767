// The program Morvanta itself, run as a user or a screenshot script runs it.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "config/AppSettings.h"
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
  CloseSystemIni();
  std::string Out;
  EXPECT_EQ(RunProgram(Scratch, "-NoSplash -NoWhatsNew -CloseWhenIdle '" + Project.string() + "'", &Out), 0) << Out;
  const TUtf8Ini Back(Settings);
  for (const char* Key : {"State", "Width", "Height", "Left", "Top"})
    EXPECT_TRUE(Back.ValueExists("Main Window", Key)) << Key << "\n" << Back.Text();
  // The project opened goes on top of the recent files; the earlier one is kept below it.
  EXPECT_EQ(Back.ReadString("MRU", "0", ""), Project.string());
  EXPECT_EQ(Back.ReadString("MRU", "1", ""), (Scratch.Dir() / "earlier.mvp").string());
  EXPECT_EQ(Back.ReadString("FileComp", "LastFile", ""), Project.string());
  EXPECT_TRUE(Back.ValueExists("Windows", "Treeview"));
  EXPECT_TRUE(Back.ValueExists("Environment Options", "TabToTabDist"));
  EXPECT_FALSE(Back.ValueExists("Environment Options", "Boxed_End_Length"));
}
