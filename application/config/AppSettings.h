// The application's settings file, its folders and the process-wide values read from them at
// start-up.
//
// Folders are computed once, on first use, and end in "/":
//   AppDir                the program file's folder
//   UserDataDir           <per-user settings folder>/Morvanta/Plandry/Version <major>/
//   TemplateMachinesDir   ProgramConfigRoot + Configurations/Template Machines/
//   ToolActionsDir        ProgramConfigRoot + Configurations/Tool Actions/
//   UserConfigDir         the setting Directories/UserDefinedConfigurations
//                         (default UserDataDir + User Defined Configurations)
//   OldConfigDir          ProgramConfigRoot + Old Configurations/
//   BackedUpOldConfigDir  UserDataDir + BackedUp_OldConfigs/
//   ScriptDefaultsDir     UserDataDir + Script Defaults/
//   ProgramScriptsDir     AppDir + ScriptsX/
//   UserScriptsDir        the setting Directories/Scripts (default UserDataDir + UserDefinedScripts/)
#pragma once

#include <string>
#include <vector>

class TUtf8Ini;
class TDCollection;
struct TSectionTypeList;

// The settings file "Settings.ini" in UserDataDir (the folder is made when missing), opened on
// first use and kept until CloseSystemIni. Every write reaches the disk at once.
TUtf8Ini& SystemIni();
void CloseSystemIni();

const std::string& AppDir();
// The folder whose "Configurations" and "Old Configurations" the program reads: AppDir unless
// set. Tests set a scratch folder of their own, so that they never change the shipped files
// beside the program while other programs run from it; an empty Dir goes back to AppDir. The
// choice outlasts ResetAppSettings.
void SetProgramConfigRoot(const std::string& Dir);
const std::string& ProgramConfigRoot();
const std::string& UserDataDir();
const std::string& TemplateMachinesDir();
const std::string& ToolActionsDir();
const std::string& UserConfigDir();
// The options dialog's new configurations folder (with a trailing "/"), in use from now on.
void SetUserConfigDir(const std::string& Dir);
const std::string& OldConfigDir();
const std::string& BackedUpOldConfigDir();
const std::string& ScriptDefaultsDir();
std::string ProgramScriptsDir();
// Read afresh from the settings at each call and made when missing. A setting equal to the
// program folder followed by "Scripts" (what older set-ups stored) keeps the default.
std::string UserScriptsDir();

// Lengths shown and typed as feet-inch text (true) or millimetres.
bool UseImperial();
void SetUseImperial(bool Value);

// Reads what these values start from: "Units"/"Imperial" into UseImperial, and the key records
// of the file scrambler from "EZCrypt"/"ConfigurationKey" and "EZCrypt"/"ScriptKey" ("M,A,K0");
// a key that is missing or not readable keeps the build's default.
void LoadStartupSettings();

// The program's steel sections: those of "Sections.mvs" in Folder (AppDir unless given) when it
// exists, after a default C section at position 0; and the file's sections grouped by class.
void LoadSectionCollection(const std::string& Folder = AppDir());
TDCollection* SectionCollection();  // null until loaded
const std::vector<TSectionTypeList>& SectionTypeLists();
void FreeSectionCollection();

// The display name of the program: window title, about box, plug-ins. "Morvanta Plandry" unless
// the branding file names another.
inline constexpr const char* DefaultApplicationName = "Morvanta Plandry";
const std::string& ApplicationName();
void SetApplicationName(std::string Name);

// The settings the shell keeps for the whole run: read at start-up, written back at stop. The
// distances and switches the framing model reads live in EnvironmentOptions, the panel name
// prefixes in PanelFrameNames.
struct TProgramSettings {
  // "Directories": the last folders of exports, the viewers and project saves and opens. Their
  // default is the root folder, as the program's drive was.
  std::string ExportDir = "/", VRMLDir = "/", VRMLViewDir = "/", DXFViewerDir = "/", ExcelExportDir = "/",
              PrevSaveDir = "/", PrevOpenDir = "/";
  std::string ExcelTemplate;  // "FileComp"/"ExcelTemplate"
  // "FrameNames": name prefixes of new frames by kind.
  std::string ExternalFrameName = "Ex", InternalFrameName = "In", TrussFrameName = "Ts", SubfloorFrameName = "Sf",
              MiscFrameName = "Ms";
  bool UsingInternalWalls = true;  // "Misc"/"Using Internal Walls": new walls are internal
  // "FontNames".
  std::string PlanFont = "Arial", FrameFont = "Arial", FeatureFont = "Arial", ApplicationFont = "Microsoft Sans Serif";
  // "Colors", as colour names ("clWhite", "$00BBGGRR"); a name that does not convert keeps the
  // default.
  std::string CADBackground = "clWhite", VRMLBackground = "$002a4d7d";
};
TProgramSettings& ProgramSettings();
// Reads the values above ("FileComp"/"ExcelTemplate" defaults to the program folder's
// "Excel Templates/Sample.xlsx"); a missing key gives its default.
void ReadProgramSettings(const TUtf8Ini& Ini);
// Writes them back, with the units switch and the scripts and configurations folders.
void WriteProgramSettings(TUtf8Ini& Ini);

// Closes the settings file, frees the section list, forgets the folders and resets the values
// above, so that the next use starts afresh (the environment may have changed meanwhile).
void ResetAppSettings();
