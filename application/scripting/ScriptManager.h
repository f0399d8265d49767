// The host of builder scripts: the catalogue of the scripts in the program's and the user's script
// folders with the object kinds each serves, loading one script text (deciphered, include files
// expanded), parsing it in the script engine with the named items, and calling routines and
// properties of the running script.
#pragma once

#include "ActiveScriptSite.h"
#include "automation/Dispatch.h"
#include "project/ProjectObject.h"

#include <exception>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vbscript {
class ScriptEngine;
class TimeLimit;
}  // namespace vbscript
class TScript;

// A member of a script object: its name and member number.
struct TScriptMember {
  std::string Name;
  automation::DispId Id;
};
using TMemberList = std::vector<TScriptMember>;
// Whether the list holds the name (letter case ignored, as the language does).
bool HasMember(const TMemberList& List, std::string_view Name);

// A refusal of the model that a member raised under a script, handed over as the member raises
// its automation error with the same text: when the script's call fails with that error, the call
// raises the refusal itself, for the build that ran the script to tell as it stands rather than
// as the script's failure at a line of its text.
void HandOverRefusal(std::exception_ptr Refusal, std::string Text);

// Sorts text lines (ordinal order of their bytes).
void SortTStrings(std::vector<std::string>& Lines);

class TScriptManager {
 public:
  // The folders with a trailing separator; the catalogue is filled and the engine started.
  TScriptManager(std::string ProgramFolder, std::string UserFolder);
  ~TScriptManager();
  TScriptManager(const TScriptManager&) = delete;
  TScriptManager& operator=(const TScriptManager&) = delete;

  // "ScriptsX" beside the program, and the setting "Directories"/"Scripts" (default
  // "UserDefinedScripts" in the user's data folder; made when missing).
  static std::string DefaultProgramFolder();
  static std::string DefaultUserFolder();

  void FillScripts();
  void AddScriptFor(const std::string& FileName);
  static bool IsValidType(TProjectObjectKindSet Required, TProjectObjectKindSet Kinds);
  // Sorted names of the scripts for the kinds, each with a new record "<new>".
  std::vector<std::pair<std::string, std::unique_ptr<TScript>>> CreateFilteredList(
      TProjectObjectKindSet Required) const;
  // Appends the names of the scripts for the kinds and sorts the whole list.
  void CopyScriptsTo(std::vector<std::string>& Lines, TProjectObjectKindSet Required) const;
  bool HasScript(std::string_view Name) const { return FScripts.count(std::string(Name)) != 0; }
  const std::map<std::string, TProjectObjectKindSet>& Scripts() const { return FScripts; }

  bool LoadText(std::string_view Name);
  const std::vector<std::string>& ScriptText() const { return FScriptText; }
  const std::string& ActiveScriptPath() const { return FActiveScriptPath; }
  bool ParseScript(std::string_view Name);
  void CloseScript();
  automation::Ref<automation::Dispatch> GetIDispatch();
  automation::DispId GetDispID(automation::Dispatch& Disp, std::string_view Name);

  automation::Variant Call(automation::Dispatch& Disp, std::string_view Name, std::span<automation::Variant> Args = {});
  automation::Variant Get(automation::Dispatch& Disp, std::string_view Name);
  void Put(automation::Dispatch& Disp, std::string_view Name, const automation::Variant& Value);
  void PutArray(automation::Dispatch& Disp, std::string_view Name, automation::Variant& Value);
  void GetMembers(automation::Dispatch& Disp, TMemberList* Functions, TMemberList* Variables);
  void WriteScriptPropertiesToLog();

  const TActiveScriptSite& Site() const { return FSite; }

  // The setting "Scripting"/"Time Limit": the seconds one run of script code (its global code, or
  // one routine the program calls) may take before it is stopped; 0 (the default) is no limit.
  // Read when a script is parsed.
  static int ReadTimeLimit();

 private:
  void InitEngine();
  std::vector<std::string> ReadScriptFile(const std::string& Path) const;
  void ExpandIncludes(std::vector<std::string>& Lines, std::vector<std::string>& Chain) const;
  std::string FindIncludeFile(const std::string& Quoted) const;
  [[noreturn]] void ScriptFailed(const std::exception& E);
  [[noreturn]] void ScriptStopped();

  std::string FProgramFolder;
  std::string FUserFolder;
  std::string FActiveScriptPath;
  TActiveScriptSite FSite;
  std::map<std::string, TProjectObjectKindSet> FScripts;
  std::vector<std::string> FScriptText;
  std::unique_ptr<vbscript::ScriptEngine> FEngine;
  int FTimeLimit = 0;
  const vbscript::TimeLimit* FParseLimit = nullptr;  // while a script's global code runs
};

// The frame-script manager of the application (null until the main window makes it).
TScriptManager* FrameScriptManager();

// Installs the runner through which a frame's build runs its builder script: the settings scripts
// share are reset, the script is opened on the frame-script manager, the builder's AutoConfigure
// and PreBuild run, then the script's Build.
void InstallFrameScriptRunner();
