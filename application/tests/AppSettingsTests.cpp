#include "Plotwell/Object2D.h"
#include "cipher/EZCrypt.h"
#include "compound/CompDoc.h"
#include "config/AppSettings.h"
#include "sections/Sections.h"
#include "system/Folders.h"
#include "utf8ini/Utf8Ini.h"
#include "version/Version.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

namespace fs = std::filesystem;

namespace {

// Every test gets its own per-user folder and a fresh start.
class AppSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string t = (fs::temp_directory_path() / "appsettings-XXXXXX").string();
    ASSERT_NE(mkdtemp(t.data()), nullptr);
    dir = t;
    if (const char* old = std::getenv("XDG_CONFIG_HOME")) oldConfig = old;
    setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
    ResetAppSettings();
  }
  void TearDown() override {
    ResetAppSettings();
    oldConfig.empty() ? unsetenv("XDG_CONFIG_HOME") : setenv("XDG_CONFIG_HOME", oldConfig.c_str(), 1);
    fs::remove_all(dir);
  }
  std::string UserData() const {
    return (dir / "config").string() + "/Morvanta/Plandry/Version " + std::to_string(TVersionEx().Major()) + "/";
  }
  fs::path dir;
  std::string oldConfig;
};

}  // namespace

TEST_F(AppSettingsTest, FoldersAreComputedFromTheProgramAndUserFolders) {
  EXPECT_EQ(UserDataDir(), UserData());
  EXPECT_EQ(AppDir(), sys::ProgramDir());
  const struct {
    const std::string& got;
    std::string want;
  } folders[] = {
      {TemplateMachinesDir(), AppDir() + "Configurations/Template Machines/"},
      {ToolActionsDir(), AppDir() + "Configurations/Tool Actions/"},
      {OldConfigDir(), AppDir() + "Old Configurations/"},
      {BackedUpOldConfigDir(), UserData() + "BackedUp_OldConfigs/"},
      {ScriptDefaultsDir(), UserData() + "Script Defaults/"},
      {UserConfigDir(), UserData() + "User Defined Configurations/"},
  };
  for (const auto& f : folders) EXPECT_EQ(f.got, f.want);

  SystemIni().WriteString("Directories", "UserDefinedConfigurations", "/srv/machines");
  ResetAppSettings();
  EXPECT_EQ(UserConfigDir(), "/srv/machines/");
}

TEST_F(AppSettingsTest, SettingsFileIsMadeAndWrittenAtOnce) {
  EXPECT_FALSE(sys::DirectoryExists(UserData()));
  TUtf8Ini& ini = SystemIni();
  EXPECT_TRUE(sys::DirectoryExists(UserData()));
  EXPECT_EQ(ini.FileName(), UserData() + "Settings.ini");
  EXPECT_EQ(&SystemIni(), &ini);  // kept until closed
  ini.WriteBool("Units", "Imperial", true);
  EXPECT_TRUE(sys::FileExists(UserData() + "Settings.ini"));
  CloseSystemIni();
  EXPECT_TRUE(SystemIni().ReadBool("Units", "Imperial", false));
}

TEST_F(AppSettingsTest, StartupSettingsSetImperialAndScramblerKeys) {
  LoadStartupSettings();
  EXPECT_FALSE(UseImperial());
  EXPECT_EQ(EZKeyToText(ConfigurationKey()), EZKeyToText(DefaultConfigurationKey()));

  SystemIni().WriteString("Units", "Imperial", "1");
  SystemIni().WriteString("EZCrypt", "ConfigurationKey", "1,2,0x10");
  SystemIni().WriteString("EZCrypt", "ScriptKey", "not a key");
  LoadStartupSettings();
  EXPECT_TRUE(UseImperial());
  EXPECT_EQ(EZKeyToText(ConfigurationKey()), "1,2,16");
  EXPECT_EQ(EZKeyToText(ScriptKey()), EZKeyToText(DefaultScriptKey()));
}

TEST_F(AppSettingsTest, SectionCollectionStartsWithTheDefault) {
  LoadSectionCollection(dir.string());
  ASSERT_NE(SectionCollection(), nullptr);
  EXPECT_EQ(SectionCollection()->Count(), 1);
  EXPECT_TRUE(SectionTypeLists().empty());

  TDCollection stored(2, 2);
  stored.Insert(std::make_unique<TUSection>(40, 40, 70, 8, false));
  WriteSectionsFile((dir / "Sections.mvs").string(), stored);
  LoadSectionCollection(dir.string());
  ASSERT_EQ(SectionCollection()->Count(), 2);
  EXPECT_EQ(static_cast<TSection*>(SectionCollection()->At(0))->Caption(), "89 S 41");
  EXPECT_EQ(static_cast<TSection*>(SectionCollection()->At(1))->Caption(), "70 U 40");
  ASSERT_EQ(SectionTypeLists().size(), 1u);
  EXPECT_EQ(SectionTypeLists()[0].Sections[0].second, SectionCollection()->At(1));
  FreeSectionCollection();
  EXPECT_EQ(SectionCollection(), nullptr);
}

// A damaged sections file is refused in a plain sentence that names the file first, whatever the
// readers met in it (the compound file's structure, or the stream of sections).
TEST_F(AppSettingsTest, ADamagedSectionsFileIsRefusedNamingIt) {
  TDCollection stored(2, 2);
  stored.Insert(std::make_unique<TUSection>(40, 40, 70, 8, false));
  const std::string file = (dir / "Sections.mvs").string();
  WriteSectionsFile(file, stored);
  std::string whole;
  {
    std::ifstream in(file, std::ios::binary);
    whole.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  const auto write = [&](const std::string& Bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(Bytes.data(), std::streamsize(Bytes.size()));
  };
  const struct {
    const char* Name;
    std::function<void()> Make;
  } cases[] = {
      {"not a compound file", [&] { write(std::string(4096, 'x')); }},
      {"cut short", [&] { write(whole.substr(0, whole.size() / 2)); }},
      {"a sound compound file whose stream holds a record of no known type",
       [&] {
         std::filesystem::remove(file);
         TRootStorage root(file, amReadWrite, smExclusive, tmTransacted, true);
         {
           TStorageStream info("Info", &root, amReadWrite, true);
           const unsigned char record[] = {3, 0, 0, 0, 0, 0, 0, 0};
           info.Write(record, sizeof record);
         }
         root.Commit();
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    c.Make();
    try {
      LoadSectionCollection(dir.string());
      ADD_FAILURE() << "a damaged sections file was read";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()),
                "The sections file \"" + file + "\" cannot be read: the file is damaged or holds no steel sections.");
    }
  }
}
// The scripts folder of the settings is made only inside the user's own data folder; elsewhere it
// is taken when it exists. A value that is no such folder (a damaged line's fragment, a folder
// that is not there, a relative name) is told, naming the line, and the default is used; nothing
// is made where it names.
TEST_F(AppSettingsTest, TheScriptsFolderOfADamagedLineIsToldAndNeverMade) {
  const std::string fallback = UserData() + "UserDefinedScripts/";
  fs::create_directories(dir / "chosen");
  const struct {
    std::string value, want;
    bool told;
  } cases[] = {
      {"", fallback, false},
      {(dir / "chosen").string(), (dir / "chosen").string() + "/", false},
      {UserData() + "My Scripts", UserData() + "My Scripts/", false},
      {(dir / "nowhere").string(), fallback, true},
      {UserData() + "../../escaped", fallback, true},
      {"uTime Limit=30", fallback, true},
      {"hom[Layers]", fallback, true},
      {(dir / "line\x01").string(), fallback, true},
  };
  const fs::path here = fs::current_path();
  for (const auto& c : cases) {
    ResetAppSettings();
    SystemIni().WriteString("Directories", "Scripts", c.value);
    std::vector<std::string> told;
    ModelServices().ShowMessage = [&](std::string_view Text, TMessageKind) { told.emplace_back(Text); };
    EXPECT_EQ(UserScriptsDir(), c.want) << c.value;
    ModelServices().ShowMessage = nullptr;
    EXPECT_TRUE(fs::is_directory(c.want)) << c.value;
    ASSERT_EQ(told.size(), c.told ? 1u : 0u) << c.value;
    if (c.told) {
      EXPECT_NE(told[0].find("[Directories] \"Scripts\""), std::string::npos) << told[0];
    }
  }
  for (const fs::path& made :
       {dir / "nowhere", fs::path(UserData()).parent_path().parent_path().parent_path() / "escaped",
        here / "uTime Limit=30", here / "hom[Layers]"})
    EXPECT_FALSE(fs::exists(made)) << made;
}
