// A damaged settings file: the program starts from what it can read (a value that does not convert
// gives its default with a warning, a file cut inside a line is noticed), and a setting it writes
// afterwards loses none of the others.
#include "Plotwell/Layer.h"
#include "Plotwell/Object2D.h"
#include "config/AppSettings.h"
#include "shell/Startup.h"
#include "system/Folders.h"
#include "testing/Fuzz.h"
#include "utf8ini/Utf8Ini.h"
#include "version/Version.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <vector>

namespace fs = std::filesystem;
namespace ts = testing_support;

namespace {

// Every value of every section, as the program reads them.
std::map<std::pair<std::string, std::string>, std::string> Values(const TUtf8Ini& Ini) {
  std::map<std::pair<std::string, std::string>, std::string> v;
  std::vector<std::string> sections;
  Ini.ReadSections(sections);
  for (const std::string& s : sections) {
    std::vector<std::string> keys;
    Ini.ReadSection(s, keys);
    for (const std::string& k : keys) v[{s, k}] = Ini.ReadString(s, k, "");
  }
  return v;
}

// The names in the folders a damaged setting could name outside the test's own: the root, the
// home folder and the folder the test runs in.
std::set<fs::path> NamesOutside() {
  std::set<fs::path> names;
  std::vector<fs::path> folders = {"/", fs::current_path()};
  if (const char* home = std::getenv("HOME")) folders.emplace_back(home);
  for (const fs::path& f : folders) {
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(f, ec)) names.insert(e.path());
  }
  return names;
}

TEST(SettingsFuzz, DamagedSettingsAreReadAndKeptWhenOneIsWritten) {
  const std::set<fs::path> outside = NamesOutside();
  std::string t = (fs::temp_directory_path() / "settingsfuzz-XXXXXX").string();
  ASSERT_NE(mkdtemp(t.data()), nullptr);
  const fs::path dir = t;
  std::string oldConfig;
  if (const char* old = std::getenv("XDG_CONFIG_HOME")) oldConfig = old;
  setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
  ResetAppSettings();
  const std::string file = UserDataDir() + "Settings.ini";

  ts::FuzzPlan plan;
  plan.Reader = "settings";
  plan.Seeds = ts::FuzzFilesOf(fs::path(MV_TEST_DATA_DIR) / "settings");
  plan.Kept = ts::FuzzFilesOf(fs::path(MV_TEST_DATA_DIR) / "fuzz" / "settings");
  plan.Text = true;
  plan.Words = {"[",
                "]",
                "=",
                "[Units]\r\n",
                "[Directories]\r\n",
                "Imperial=",
                "ConfigurationKey=",
                ";",
                "\r\n",
                "[Layers]\r\n",
                "ZoomWindow=",
                ",",
                "$01",
                "-",
                "clRed"};
  plan.Cases = 500;
  ts::RunFuzz(plan, [&](const std::string&, const ts::FuzzBytes& bytes, bool) {
    ResetAppSettings();
    fs::create_directories(UserDataDir());
    std::ofstream(file, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    // As the program starts on it, with a standard layer, whose defaults the start writes at once.
    Layers().OnLoadingDefaults = [](TLayers& L) {
      L.AddStandardLayer("Construction", gui::clBlack, gui::TPenStyle::psSolid, gui::clWhite, gui::TBrushStyle::bsClear,
                         true);
    };
    std::vector<std::string> warned;
    ModelServices().ShowMessage = [&](std::string_view Text, TMessageKind) { warned.emplace_back(Text); };
    try {
      InitialiseSettings();
    } catch (const std::exception& e) {
      ADD_FAILURE() << "the program would not start: " << e.what();
    }
    ModelServices().ShowMessage = nullptr;
    TLayers::ReleaseInstance();
    Layers().OnLoadingDefaults = nullptr;
    // What the start wrote back, when it wrote, is settings only: headers and key=value lines,
    // no control characters.
    std::ifstream in(file, std::ios::binary);
    const std::string back{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (back != bytes) {
      std::string line;
      for (std::size_t i = 0; i <= back.size(); ++i) {
        if (i < back.size() && back[i] != '\r' && back[i] != '\n') {
          line += back[i];
          continue;
        }
        if (line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
        const bool header = line.size() >= 2 && line.front() == '[' && line.back() == ']';
        const bool control = std::any_of(line.begin(), line.end(), [](char c) {
          return (static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == '\x7F';
        });
        EXPECT_TRUE(line.empty() || ((header || line.find('=') != std::string::npos) && !control))
            << "a line that is no setting was written back: " << line;
        line.clear();
      }
    }
    if (!bytes.empty() && bytes.back() != '\n' && bytes.back() != '\r') {
      EXPECT_TRUE(std::any_of(warned.begin(), warned.end(), [](const std::string& w) {
        return w.find("ends inside a line") != std::string::npos;
      })) << "a settings file cut inside a line was read without a word";
    }
    ResetAppSettings();
    std::ofstream(file, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    LoadStartupSettings();
    UserScriptsDir();
    auto before = Values(SystemIni());
    SystemIni().WriteString("Fuzz", "Written", "1");
    CloseSystemIni();
    auto after = Values(SystemIni());
    const std::pair<std::string, std::string> written{"Fuzz", "Written"};
    EXPECT_EQ(after[written], "1");
    after.erase(written);
    before.erase(written);
    EXPECT_EQ(after, before) << "writing one setting changed others";
    ResetAppSettings();
    return ts::FuzzOutcome::Read;
  });
  ResetAppSettings();
  oldConfig.empty() ? unsetenv("XDG_CONFIG_HOME") : setenv("XDG_CONFIG_HOME", oldConfig.c_str(), 1);
  fs::remove_all(dir);
  // Nothing is left outside the test's own folder (the damaged lines' folders made nowhere).
  const std::set<fs::path> after = NamesOutside();
  std::vector<fs::path> made;
  std::set_difference(after.begin(), after.end(), outside.begin(), outside.end(), std::back_inserter(made));
  EXPECT_TRUE(made.empty()) << made.size() << " new, the first " << (made.empty() ? fs::path() : made.front());
}

}  // namespace
