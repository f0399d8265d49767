#include "AppSettings.h"

#include "ConfigFiles.h"
#include "Plotwell/Object2D.h"
#include "cipher/EZCrypt.h"
#include "compound/CompDoc.h"
#include "gui/Translation.h"
#include "gui/canvas/Graphics.h"
#include "parser/MorvantaTypes.h"
#include "sections/Sections.h"
#include "system/Folders.h"
#include "utf8ini/Utf8Ini.h"
#include "version/Version.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>

namespace {

struct TFolders {
  std::string App, UserData, TemplateMachines, ToolActions, UserConfig, OldConfig, BackedUpOldConfig, ScriptDefaults;
};

struct TAppState {
  std::optional<TFolders> Folders;
  std::unique_ptr<TUtf8Ini> Ini;
  bool UseImperial = false;
  std::unique_ptr<TDCollection> Sections;
  TSectionTypeLists TypeLists;
  std::string ApplicationName = DefaultApplicationName;
  TProgramSettings Program;
  // The values as read at start: a value the run did not change is not written back over what
  // another writer (the file dialogs keep their folders at once) stored meanwhile.
  TProgramSettings ProgramAsRead;
};

TAppState& State() {
  static TAppState state;
  return state;
}

// Kept over ResetAppSettings: the folder that holds the program's configuration folders.
std::string& ConfigRoot() {
  static std::string root;
  return root;
}

// The folders that do not depend on the settings file.
TFolders BaseFolders() {
  TFolders f;
  f.App = sys::ProgramDir();
  f.UserData = sys::UserConfigHome() + "Morvanta/Plandry/Version " + std::to_string(TVersionEx().Major()) + "/";
  const std::string root = ConfigRoot().empty() ? f.App : ConfigRoot();
  f.TemplateMachines = root + "Configurations/Template Machines/";
  f.ToolActions = root + "Configurations/Tool Actions/";
  f.OldConfig = root + "Old Configurations/";
  f.BackedUpOldConfig = f.UserData + "BackedUp_OldConfigs/";
  f.ScriptDefaults = f.UserData + "Script Defaults/";
  return f;
}

const TFolders& Folders() {
  TAppState& s = State();
  if (!s.Folders) {
    // The settings file lives in UserDataDir, so that one is known before it is read.
    s.Folders = BaseFolders();
    try {
      s.Folders->UserConfig = sys::IncludeTrailingPathDelimiter(SystemIni().ReadString(
          "Directories", "UserDefinedConfigurations", s.Folders->UserData + "User Defined Configurations"));
    } catch (...) {
      s.Folders.reset();
      throw;
    }
  }
  return *s.Folders;
}

// The settings values already warned of in this run, each once: windows read the same keys again.
std::set<std::pair<std::string, std::string>>& WarnedSettings() {
  static std::set<std::pair<std::string, std::string>> warned;
  return warned;
}

void WarnOfBadSetting(const std::string& File, std::string_view Section, std::string_view Ident, std::string_view Value,
                      const char* Type) {
  if (!WarnedSettings().emplace(std::string(Section), std::string(Ident)).second) return;
  ShowUserMessage(
      FormatText(gui::Translate("%s: the value of [%s] \"%s\" is not valid (\"%s\" is no %s); the default "
                                "is used."),
                 {File, ShownText(Section, 60), ShownText(Ident, 60), ShownText(Value, 60), gui::Translate(Type)}),
      TMessageKind::Warning);
}

void ReadKey(TUtf8Ini& ini, const char* ident, void (*set)(const TEZKey&)) {
  TEZKey key{};
  if (TextToEZKey(ini.ReadString("EZCrypt", ident, ""), key)) set(key);
}

}  // namespace

TUtf8Ini& SystemIni() {
  TAppState& s = State();
  if (!s.Ini) {
    const std::string dir = s.Folders ? s.Folders->UserData : BaseFolders().UserData;
    sys::ForceDirectories(dir);
    s.Ini = std::make_unique<TUtf8Ini>(dir + "Settings.ini");
    s.Ini->SetBadValueHandler(
        [File = s.Ini->FileName()](std::string_view Section, std::string_view Ident, std::string_view Value,
                                   const char* Type) { WarnOfBadSetting(File, Section, Ident, Value, Type); });
  }
  return *s.Ini;
}

void CloseSystemIni() { State().Ini.reset(); }

const std::string& AppDir() { return Folders().App; }
void SetProgramConfigRoot(const std::string& Dir) {
  ConfigRoot() = Dir.empty() ? std::string() : sys::IncludeTrailingPathDelimiter(Dir);
  State().Folders.reset();
}
const std::string& ProgramConfigRoot() { return ConfigRoot().empty() ? AppDir() : ConfigRoot(); }
const std::string& UserDataDir() { return Folders().UserData; }
const std::string& TemplateMachinesDir() { return Folders().TemplateMachines; }
const std::string& ToolActionsDir() { return Folders().ToolActions; }
const std::string& UserConfigDir() { return Folders().UserConfig; }
void SetUserConfigDir(const std::string& Dir) {
  Folders();
  State().Folders->UserConfig = sys::IncludeTrailingPathDelimiter(Dir);
}
const std::string& OldConfigDir() { return Folders().OldConfig; }
const std::string& BackedUpOldConfigDir() { return Folders().BackedUpOldConfig; }
const std::string& ScriptDefaultsDir() { return Folders().ScriptDefaults; }
std::string ProgramScriptsDir() { return AppDir() + "ScriptsX/"; }

namespace {

// Whether the folder lies inside the user's own data folder, its ".." parts worked out.
bool InsideUserData(const std::string& Dir) {
  const std::string inside = std::filesystem::path(Dir).lexically_normal().string();
  const std::string own = std::filesystem::path(UserDataDir()).lexically_normal().string();
  return inside.size() > own.size() && inside.compare(0, own.size(), own) == 0;
}

}  // namespace

// The folder the settings name is taken when it is a folder that exists (the options dialog takes
// no other) or one to make inside the user's own data folder: a damaged line names no folder the
// program would make anywhere on start. Any other value is told, naming the line, and the
// default is used.
std::string UserScriptsDir() {
  const std::string fallback = UserDataDir() + "UserDefinedScripts/";
  std::string dir = fallback;
  TUtf8Ini& Ini = SystemIni();
  const std::string set = Ini.ReadString("Directories", "Scripts", "");
  if (!set.empty() && set != AppDir() + "Scripts") {
    const bool plain = std::none_of(set.begin(), set.end(),
                                    [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == '\x7F'; });
    const std::string named = sys::IncludeTrailingPathDelimiter(set);
    if (plain && std::filesystem::path(set).is_absolute() && (sys::DirectoryExists(named) || InsideUserData(named)))
      dir = named;
    else
      WarnOfBadSetting(Ini.FileName(), "Directories", "Scripts", set, "folder that exists");
  }
  sys::ForceDirectories(dir);
  return dir;
}

const std::string& ApplicationName() { return State().ApplicationName; }
void SetApplicationName(std::string Name) { State().ApplicationName = std::move(Name); }

TProgramSettings& ProgramSettings() { return State().Program; }

namespace {

// The text settings of TProgramSettings by section and key.
struct TTextKey {
  const char* Section;
  const char* Ident;
  std::string TProgramSettings::*Field;
};
constexpr TTextKey TextKeys[] = {
    {"Directories", "Export", &TProgramSettings::ExportDir},
    {"Directories", "VRML", &TProgramSettings::VRMLDir},
    {"Directories", "VRMLView", &TProgramSettings::VRMLViewDir},
    {"Directories", "DXFViewerDir", &TProgramSettings::DXFViewerDir},
    {"Directories", "ExcelExportDir", &TProgramSettings::ExcelExportDir},
    {"Directories", "PrevSaveDir", &TProgramSettings::PrevSaveDir},
    {"Directories", "PrevOpenDir", &TProgramSettings::PrevOpenDir},
    {"FileComp", "ExcelTemplate", &TProgramSettings::ExcelTemplate},
    {"FrameNames", "External", &TProgramSettings::ExternalFrameName},
    {"FrameNames", "Internal", &TProgramSettings::InternalFrameName},
    {"FrameNames", "Truss", &TProgramSettings::TrussFrameName},
    {"FrameNames", "Subfloor", &TProgramSettings::SubfloorFrameName},
    {"FrameNames", "Misc", &TProgramSettings::MiscFrameName},
    {"FontNames", "Plan", &TProgramSettings::PlanFont},
    {"FontNames", "Frame", &TProgramSettings::FrameFont},
    {"FontNames", "Feature", &TProgramSettings::FeatureFont},
    {"FontNames", "Application", &TProgramSettings::ApplicationFont},
    {"Colors", "CAD Background", &TProgramSettings::CADBackground},
    {"Colors", "VRML Background", &TProgramSettings::VRMLBackground},
};

}  // namespace

void ReadProgramSettings(const TUtf8Ini& Ini) {
  TProgramSettings d;
  d.ExcelTemplate = AppDir() + "Excel Templates/Sample.xlsx";
  TProgramSettings& p = ProgramSettings();
  for (const TTextKey& k : TextKeys) p.*k.Field = Ini.ReadString(k.Section, k.Ident, d.*k.Field);
  State().ProgramAsRead = p;
  for (const auto& [Ident, Color] : {std::pair{"CAD Background", &TProgramSettings::CADBackground},
                                     std::pair{"VRML Background", &TProgramSettings::VRMLBackground}})
    if (!gui::StringToColor(p.*Color)) {
      WarnOfBadSetting(Ini.FileName(), "Colors", Ident, p.*Color, "colour");
      p.*Color = d.*Color;
    }
  p.UsingInternalWalls = Ini.ReadBool("Misc", "Using Internal Walls", d.UsingInternalWalls);
}

void WriteProgramSettings(TUtf8Ini& Ini) {
  const TProgramSettings& p = ProgramSettings();
  const TProgramSettings& read = State().ProgramAsRead;
  for (const TTextKey& k : TextKeys) {
    if (p.*k.Field == read.*k.Field) {
      if (Ini.ValueExists(k.Section, k.Ident)) continue;
      // A folder never chosen gets no default written in its place.
      if (std::string_view(k.Section) == "Directories") continue;
    }
    Ini.WriteString(k.Section, k.Ident, p.*k.Field);
  }
  Ini.WriteBool("Misc", "Using Internal Walls", p.UsingInternalWalls);
  Ini.WriteBool("Units", "Imperial", UseImperial());
  Ini.WriteString("Directories", "Scripts", UserScriptsDir());
  Ini.WriteString("Directories", "UserDefinedConfigurations", UserConfigDir());
}

bool UseImperial() { return State().UseImperial; }
void SetUseImperial(bool Value) { State().UseImperial = Value; }

void LoadStartupSettings() {
  TUtf8Ini& ini = SystemIni();
  State().UseImperial = ini.ReadBool("Units", "Imperial", false);
  ResetEZKeys();
  ReadKey(ini, "ConfigurationKey", &SetConfigurationKey);
  ReadKey(ini, "ScriptKey", &SetScriptKey);
}

void LoadSectionCollection(const std::string& Folder) {
  TAppState& s = State();
  FreeSectionCollection();
  TSectionTypeLists lists;
  const std::string file = sys::IncludeTrailingPathDelimiter(Folder) + "Sections.mvs";
  // The readers' words (a stream, a record's type id) mean nothing to the user: the file is named
  // first, and told damaged unless it could not be reached at all (locked, not allowed).
  const auto damaged = [&](const char* Detail) {
    std::fprintf(stderr, "Morvanta: %s: %s\n", file.c_str(), Detail);
    return std::runtime_error(
        FormatText(gui::Translate("The sections file \"%s\" cannot be read: the file is damaged or holds no steel "
                                  "sections."),
                   {file}));
  };
  try {
    s.Sections = MakeSectionCollection(file, &lists);
  } catch (const ECompDocError& e) {
    if (dynamic_cast<const ECDRootOpenError*>(&e) && !e.Damaged())
      throw std::runtime_error(
          FormatText(gui::Translate("The sections file \"%s\" cannot be read: %s"), {file, e.Reason()}));
    throw damaged(e.what());
  } catch (const std::exception& e) {
    throw damaged(e.what());
  }
  s.TypeLists = std::move(lists);
}

TDCollection* SectionCollection() { return State().Sections.get(); }

const std::vector<TSectionTypeList>& SectionTypeLists() { return State().TypeLists; }

void FreeSectionCollection() {
  TAppState& s = State();
  s.TypeLists.clear();
  s.Sections.reset();
}

void ResetAppSettings() {
  TAppState& s = State();
  FreeSectionCollection();
  s.Ini.reset();
  s.Folders.reset();
  s.UseImperial = false;
  WarnedSettings().clear();
  s.ApplicationName = DefaultApplicationName;
  s.Program = TProgramSettings();
  s.ProgramAsRead = TProgramSettings();
  ResetEZKeys();
}
