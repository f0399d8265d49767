// A clean world for machine configuration tests: private per-user folders, a small section list,
// the headless GUI driver answering message boxes, and program configuration folders of the
// test's own (the shipped ones beside the test program are never changed).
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

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

class ConfigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string t = (fs::temp_directory_path() / "configtest-XXXXXX").string();
    ASSERT_NE(mkdtemp(t.data()), nullptr);
    dir = t;
    if (const char* old = std::getenv("XDG_CONFIG_HOME")) oldConfig = old;
    setenv("XDG_CONFIG_HOME", (dir / "home").c_str(), 1);
    // The program's configuration folders are the test's own: the shipped ones beside the program
    // stay as they are for every other program run from the build meanwhile.
    SetProgramConfigRoot((dir / "program").string());
    ResetAppSettings();
    for (const std::string& d :
         {TemplateMachinesDir(), ToolActionsDir(), OldConfigDir(), BackedUpOldConfigDir(), UserConfigDir()})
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
    SetProgramConfigRoot("");
    ResetAppSettings();
    oldConfig.empty() ? unsetenv("XDG_CONFIG_HOME") : setenv("XDG_CONFIG_HOME", oldConfig.c_str(), 1);
    fs::remove_all(dir);
  }

  // The starter data the build writes beside the program, only read.
  static std::string ShippedConfigurations() { return AppDir() + "Configurations"; }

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
    "PlatePlate=RowA\n"
    "PlateStud=\n"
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
    // The keys that shape every stick, at the reader's defaults.
    "OnFlySwage=0\n"
    "TripleWebHoleWithBolt=0\n"
    "TripleHoleSpacing=24.5\n"
    "Bolt_Web2Center=22.175\n"
    "BoxingOffset=2\n"
    "FlangeHoleHeight=29.5\n"
    "[GENERAL_OPTIONAL]\n"
    "Kerf=3.2\n"
    "ExtraChamfers=1\n"
    "[PLATE]\n"
    "Boxable=1\n"
    "BoxingPieceType=0\n"
    "UseCruciform=0\n"
    "DoubleDimples=0\n"
    "UseChamfer=0\n"
    "Dimple1=20.5\n"
    "[PLATE_OPTIONAL]\n"
    "Dimple2=12.5\n"
    "[STUD]\n"
    "DoubleDimples=1\n"
    "Dimple1=15\n"
    "BoxingPieceType=0\n"
    "Boxable=0\n"
    "UseCruciform=0\n"
    "UseChamfer=0\n"
    "Dimple2=20.5\n"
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
    "Bad=255\n"
    "[TOOLS_OPTIONAL_ON]\n"
    "WebNotch=3\n"
    "LipNotch=4\n"
    "[TOOLS_OPTIONAL_OFF]\n"
    "Bolt=9\n"
    "Chamfer=12\n"
    "[TOOL_LENGTHS]\n"
    "WebNotch=42.5\n"
    "Dimple1=12\n"
    "Service=0\n"
    "Bad=0\n"
    "LipNotch=0\n"
    "Bolt=0\n"
    "Chamfer=0\n"
    "[TOOL_DRAW_STYLE]\n"
    "Dimple1=dsdimplehole\n"
    "Bolt=dsBoltLine\n"
    "[FASTENER_ACTIONS]\n"
    "d1d1=Dimple1\n"
    "bt=Bolt\n"
    "[EXPLICIT_TOOL_MAPPING]\n"
    "Anchor=Service\n"
    "[CHAMFER]\n"
    "1=12, 0\n"
    "2= 0.5,0\n";
