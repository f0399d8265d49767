// A clean world for machine configuration tests: private per-user folders, a small section list,
// the headless GUI driver answering message boxes, and the program's configuration folders
// (which live beside the test program) held by one test at a time.
#pragma once

#include "RecorderServices.h"
#include "cipher/EZCrypt.h"
#include "config/AppSettings.h"
#include "config/ConfigFiles.h"
#include "config/Configuration.h"
#include "gui/Headless.h"
#include "parser/FlagManager.h"
#include "sections/Sections.h"
#include "system/Folders.h"
#include "utf8ini/Utf8Ini.h"
#include "version/Version.h"

#include <gtest/gtest.h>

#include <sys/file.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

class ConfigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The program's folders are shared by every test process of this program.
    lockFd = ::open((sys::ProgramDir() + "config-tests.lock").c_str(), O_CREAT | O_RDWR, 0600);
    ASSERT_GE(lockFd, 0);
    ASSERT_EQ(::flock(lockFd, LOCK_EX), 0);
    std::string t = (fs::temp_directory_path() / "configtest-XXXXXX").string();
    ASSERT_NE(mkdtemp(t.data()), nullptr);
    dir = t;
    if (const char* old = std::getenv("XDG_CONFIG_HOME")) oldConfig = old;
    setenv("XDG_CONFIG_HOME", (dir / "home").c_str(), 1);
    ResetAppSettings();
    SetStarterDataAside();
    // Folders beside the program that these tests did not make are never touched.
    for (const std::string& d : ProgramFolders())
      ASSERT_TRUE(!fs::exists(d) || fs::exists(d + Marker)) << d << " exists: these tests would replace it";
    RemoveProgramFolders();
    for (const std::string& d : ProgramFolders()) {
      fs::create_directories(d);
      WritePlain(d + Marker, "");
    }
    for (const std::string& d : {TemplateMachinesDir(), ToolActionsDir(), BackedUpOldConfigDir(), UserConfigDir()})
      fs::create_directories(d);
    WriteSections();
    ProjectConfigs().Clear();
    ClearMachineSeries();
    OldConfigReading() = {};
    TFlagManager::Reset();
  }

  void TearDown() override {
    EXPECT_EQ(gui.Report(), "");
    ProjectConfigs().Clear();
    ClearMachineSeries();
    OldConfigReading() = {};
    RemoveProgramFolders();
    PutStarterDataBack();
    ResetAppSettings();
    oldConfig.empty() ? unsetenv("XDG_CONFIG_HOME") : setenv("XDG_CONFIG_HOME", oldConfig.c_str(), 1);
    fs::remove_all(dir);
    ::flock(lockFd, LOCK_UN);
    ::close(lockFd);
  }

  static constexpr const char* Marker = "made-by-config-tests";
  static std::vector<std::string> ProgramFolders() { return {AppDir() + "Configurations/", OldConfigDir()}; }
  static void RemoveProgramFolders() {
    for (const std::string& d : ProgramFolders())
      if (fs::exists(d + Marker)) fs::remove_all(d);
  }
  // The build writes the starter data's configuration folder beside the program: a test moves it
  // aside (under the lock) and puts it back afterwards.
  static std::string StarterAside() { return AppDir() + "Configurations.starter-set-aside"; }
  static void SetStarterDataAside() {
    const std::string d = AppDir() + "Configurations/";
    if (!fs::exists(d) || fs::exists(d + Marker)) return;
    fs::remove_all(StarterAside());
    fs::rename(AppDir() + "Configurations", StarterAside());
  }
  static void PutStarterDataBack() {
    if (fs::exists(StarterAside()) && !fs::exists(AppDir() + "Configurations"))
      fs::rename(StarterAside(), AppDir() + "Configurations");
  }

  // Sections 5 to 8 beside the default section 0.
  void WriteSections() {
    TDCollection sections(10, 10);
    sections.Insert(std::make_unique<TCSection>(41, 41, 92, 12, 5, false));   // "92 S 41"
    sections.Insert(std::make_unique<TCSection>(38, 38, 75, 10, 6, true));    // "75 S 38", dual
    sections.Insert(std::make_unique<TUSection>(41, 41, 89, 7, false));       // "89 U 41"
    sections.Insert(std::make_unique<TCSection>(35, 35, 150, 15, 8, false));  // "150 S 35"
    RegisterSectionTypes();
    WriteSectionsFile((dir / "Sections.mvs").string(), sections);
    LoadSectionCollection(dir.string());
  }

  // A scrambled file holding the text, made with the library's own transform.
  static void WriteScrambled(const std::string& path, const std::string& text) {
    std::string out(text.size(), '\0');
    ASSERT_TRUE(MemoryEncrypt(text.data(), text.size(), out.data(), ConfigurationKey(), out.size()));
    std::ofstream(path, std::ios::binary) << out;
  }
  static void WritePlain(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  }
  static std::string Deciphered(const std::string& path) {
    const auto lines = FileDecrypt(path, ConfigurationKey());
    return lines ? JoinLines(*lines) : std::string();
  }
  static std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  int lockFd = -1;
  fs::path dir;
  std::string oldConfig;
  gui::THeadlessDriver gui;
  TRecorderServices services;
};

// A tool action file with two rows: row 0 present, row 1 absent.
inline const char* const TaxText =
    "[GENERAL]\n"
    "Orientation=2\n"
    "[TOOL_ACTIONS]\n"
    "first=RowA\n"
    "second=\n"
    "[RowA]\n"
    "0=d1d1&d2d2:Dimple1@d1d1-d1d1,Service@sh-sh|WebNotch@ww-wl\n"
    "1=lip@ww-wl\n"
    "2=Chamfer@ww-wl\n";

// A saved configuration that exercises every section the reader knows.
inline const char* const MachineText =
    "[GENERAL]\n"
    "DualSection=0\n"
    "Kerf=2.5\n"
    "TabHeight=45\n"
    "MachineSeries=Series A\n"
    "Frame_Mode=Dual\n"
    "[GENERAL_OPTIONAL]\n"
    "Kerf=3.2\n"
    "ExtraChamfers=1\n"
    "[PLATE]\n"
    "Boxable=1\n"
    "[PLATE_OPTIONAL]\n"
    "Dimple2=12.5\n"
    "[STUD]\n"
    "DoubleDimples=1\n"
    "Dimple1=15\n"
    "[PLATE_TYPES]\n"
    "a=TCSection\n"
    "[STUD_TYPES]\n"
    "a=TCSection\n"
    "b=TUSection\n"
    "[TOOL_ACTION_FILES]\n"
    "1=Standard\n"
    "2=Other\n"
    "[TOOLS]\n"
    "Dimple1=1\n"
    "Service=2\n"
    "[TOOLS_OPTIONAL_ON]\n"
    "WebNotch=3\n"
    "LipNotch=4\n"
    "[TOOLS_OPTIONAL_OFF]\n"
    "Bolt=9\n"
    "[TOOL_LENGTHS]\n"
    "WebNotch=42.5\n"
    "Dimple1=12\n"
    "[TOOL_DRAW_STYLE]\n"
    "Dimple1=dsdimplehole\n"
    "Bolt=dsBoltLine\n"
    "[FASTENER_ACTIONS]\n"
    "d1d1=Dimple1\n"
    "bt=Bolt\n"
    "sh=NoSuchTool\n"
    "[EXPLICIT_TOOL_MAPPING]\n"
    "Anchor=Service\n"
    "[CHAMFER]\n"
    "1=12, 0\n"
    "2= 0.5,x\n";
