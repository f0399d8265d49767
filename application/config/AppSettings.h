// The application's settings file, its folders and the process-wide values read from them at
// start-up.
//
// Folders are computed once, on first use, and end in "/":
//   AppDir                the program file's folder
//   UserDataDir           <per-user settings folder>/Morvanta/Plandry/Version <major>/
//   TemplateMachinesDir   AppDir + Configurations/Template Machines/
//   ToolActionsDir        AppDir + Configurations/Tool Actions/
//   UserConfigDir         the setting Directories/UserDefinedConfigurations
//                         (default UserDataDir + User Defined Configurations)
//   OldConfigDir          AppDir + Old Configurations/
//   BackedUpOldConfigDir  UserDataDir + BackedUp_OldConfigs/
//   ScriptDefaultsDir     UserDataDir + Script Defaults/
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
const std::string& UserDataDir();
const std::string& TemplateMachinesDir();
const std::string& ToolActionsDir();
const std::string& UserConfigDir();
const std::string& OldConfigDir();
const std::string& BackedUpOldConfigDir();
const std::string& ScriptDefaultsDir();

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

// Closes the settings file, frees the section list, forgets the folders and resets the values
// above, so that the next use starts afresh (the environment may have changed meanwhile).
void ResetAppSettings();
