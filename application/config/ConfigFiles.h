// Where machine configuration files live and how they are found, the process-wide machine
// series lists, and the helpers that read enciphered configuration files.
//
//   ".tmcfgx"  template machine configuration, enciphered   TemplateMachinesDir
//   ".mcfgx"   saved configuration, enciphered              UserConfigDir (or where the user saves)
//   ".tax"     tool action file, enciphered                 ToolActionsDir
//   ".cfg"     old plain configuration                      BackedUpOldConfigDir, then OldConfigDir
//
// Deciphered text is parsed in memory and never written to the disk. Names that come from
// project files are joined to these folders only when they are plain file names (no path
// separator), so that no name reaches a file outside its folder; any other name is treated as
// a file that does not exist.
#pragma once

#include <cstddef>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

enum class TMessageKind;

class TUtf8Ini;
class TMultiSectionUtf8Ini;

// A name without "/" or "\" (and without a NUL), which stays inside any folder it is joined to.
bool IsPlainFileName(std::string_view Name);
// The name without its folder: the part after the last "/" or "\".
std::string ExtractFileName(std::string_view Path);
// The extension from the last "." of the last path part on (".mcfgx"), or "".
std::string ExtractFileExt(std::string_view Path);
// The name with its extension removed where it ends the name (".cfg" of "a.cfg").
std::string WithoutExt(const std::string& Name);

// The existing file Folder + Name + Ext, or else one of the folder whose name differs from that
// only in letter case (these names compare without it); "" when there is none or when Name is
// not a plain file name.
std::string ExistingConfigFile(const std::string& Folder, const std::string& Name, const std::string& Ext);
// The tool action file of that name in ToolActionsDir, as ExistingConfigFile finds it.
std::string ToolActionFileName(const std::string& Name);

// Lines joined with line ends, as an ini reads them.
std::string JoinLines(const std::vector<std::string>& Lines);
// Deciphers a configuration or tool action file with the configuration key and parses it in
// memory. Raises std::runtime_error with FailureText and the file's name when nothing comes back,
// EFOpenError when the file cannot be read.
std::unique_ptr<TMultiSectionUtf8Ini> ReadEncipheredIni(const std::string& FileName, const std::string& FailureText);
// The deciphered text of a configuration or tool action file that is to be used whole. Raises
// std::runtime_error with FailureText and the file's name when nothing comes back, and, naming
// the file, when it is empty or ends inside a line: its writer ends every line, so such a file
// was cut short or is not a configuration at all (the cipher carries no check value of its own).
std::string ReadWholeEncipheredText(const std::string& FileName, const std::string& FailureText);
// Text with its line ends as an ini reads them: CR LF and a lone CR each become LF.
std::string IniLineEnds(std::string_view Text);
// The longest line a machine or tool action file may hold; a longer one is no line a writer made.
constexpr std::size_t MaxConfigLineLength = 4096;
// A text of a file as a message shows it: control bytes and bytes that are no UTF-8 written as
// \xNN, cut after about Most bytes at a whole character, "..." where it was cut.
std::string ShownText(std::string_view Text, std::size_t Most = 40);

// What a machine or tool action file's deciphered text must be before anything is read from it:
// UTF-8 text without control characters (a tab aside), each line no longer than
// MaxConfigLineLength and a section header, a "key=value" line, a comment or empty. A changed byte
// of an enciphered file garbles the text after it, and such a line must stop the reading rather
// than lose a key and let its default stand in. Its structure as well: every key=value line stands
// under a section header, no section header stands twice and no key twice in one section (the
// reader would take one copy without a word). Raises std::runtime_error naming the line (both
// lines of what is given twice) and the section and key it stands in (the caller adds the file).
void CheckConfigurationText(std::string_view Text);

// Typed values of a machine or tool action file. A missing key gives the default; a key that is
// there holds a number as a whole (finite, "." as the decimal point) and, for an integer, one
// of decimal digits within Least to Most, or std::runtime_error names the section, the key and the value. A
// Boolean is 0 (false) or 1 (true). The list forms read the first section that holds the key.
double ConfigFloat(const TUtf8Ini& Ini, std::string_view Section, std::string_view Key, double Default);
double ConfigFloat(const TMultiSectionUtf8Ini& Ini, const std::vector<std::string>& Sections, std::string_view Key,
                   double Default);
int ConfigInteger(const TUtf8Ini& Ini, std::string_view Section, std::string_view Key, int Default,
                  int Least = std::numeric_limits<int>::min(), int Most = std::numeric_limits<int>::max());
int ConfigInteger(const TMultiSectionUtf8Ini& Ini, const std::vector<std::string>& Sections, std::string_view Key,
                  int Default, int Least = std::numeric_limits<int>::min(), int Most = std::numeric_limits<int>::max());
bool ConfigBool(const TUtf8Ini& Ini, std::string_view Section, std::string_view Key, bool Default);
bool ConfigBool(const TMultiSectionUtf8Ini& Ini, const std::vector<std::string>& Sections, std::string_view Key,
                bool Default);
// A length of the machine in millimetres, as ConfigFloat reads it, that a roll-former can have:
// from 0 to Most, or std::runtime_error names the section, the key and the value.
constexpr double MaxMachineLength = 1000;  // tool lengths, hole spacings, dimple and tab positions
constexpr double MaxKerf = 20;             // the shear blade's thickness
double ConfigLength(const TUtf8Ini& Ini, std::string_view Section, std::string_view Key, double Default,
                    double Most = MaxMachineLength);
double ConfigLength(const TMultiSectionUtf8Ini& Ini, const std::vector<std::string>& Sections, std::string_view Key,
                    double Default, double Most = MaxMachineLength);
// Enciphers the ini's text with the configuration key and writes it to FileName whole (never
// half-written).
void WriteEncipheredText(const std::string& FileName, const std::string& Text);

// The names, without extension, of the plain files of aDir whose names end in aExt (letter case
// ignored), sorted by name.
std::vector<std::string> FindConfigFiles(const std::string& aDir, const std::string& aExt);

// ---- machine series lists ----

// One machine series and the configuration names listed under it. A saved configuration is
// listed by its file name with ".mcfgx", a project configuration by its bare name.
struct TMachineSeriesEntry {
  std::string Series;
  std::vector<std::string> Names;
};

// Item 0 is the translated "Any", listing every configuration name. Names and series compare
// without letter case; a name is listed under the first series it was added under only.
std::vector<TMachineSeriesEntry>& MachineSeriesFiles();
// "Any" first, then the series of the saved configurations in order of discovery.
std::vector<std::string>& MachineSeriesNames();
// Empties both lists.
void ClearMachineSeries();

// Both given: adds one configuration. Otherwise rebuilds both lists from the saved
// configurations of UserConfigDir and the project configurations; a saved file that cannot be
// deciphered raises "Unable to unencrypt configuration file" with its name and ends the rebuild
// there.
void UpdateMachineFiles(const std::string& aSeries = "", const std::string& aName = "");

// ---- reading old configurations while a project is read ----

// The project reader sets these while it reads a project and clears them afterwards: the list
// that collects the names of old configuration files that were not found, and what marks the
// open project to become modified when it is next activated.
struct TOldConfigReading {
  std::vector<std::string>* MissingOldConfigs = nullptr;
  std::function<void()> MakeDirtyOnActivate;
  // While a project is read: the warnings about stored machines that cannot be used, each once
  // (every frame keeps a copy of its machine); without a list each is shown at once.
  std::vector<std::string>* UnusableMachines = nullptr;
  // A run with nobody to choose another machine (the program started to close when idle) tells
  // them as errors, which end such a run with status 1; a user reads a warning and goes on.
  bool UnusableMachinesAreErrors = false;
};
TOldConfigReading& OldConfigReading();
// Warning, or Error in a run with nobody to choose another machine.
TMessageKind UnusableMachineMessageKind();
// Every frame of a project keeps a copy of its machine: while a project is read, each warning
// about a machine that cannot be used is collected once; otherwise it is shown at once.
void WarnOfUnusableMachine(const std::string& Text);
// "The machine ... cannot be used: its tool action file ... is not in the folder ...".
std::string MissingToolActionFileText(const std::string& Machine, const std::string& ToolActions);
