// Tools of a roll-forming machine, the tool action sets that say what the machine punches at
// each kind of stick intersection, and the fasteners.
//
// Action definition text (one column of a row section of a tool action file):
//   definition := record { "|" record }
//   record     := [ kind [ "&" kind ] ":" ] action { "," action }
//   action     := tool "@" kind "-" kind
// Without conditions both are "at". Kind names compare without letter case; an unknown kind
// becomes itInvalid. Tool "Lip" means "LipNotch", "Notch" means "WebNotch"; a tool that the
// configuration does not use becomes "Bad".
#pragma once

#include "ConfigTypes.h"
#include "collections/Collections.h"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class TDStream;
class TVersionEx;
class TUtf8Ini;

enum class TToolDrawStyle : std::uint8_t {
  dsUnknown,
  dsDimpleHole,
  dsCenterLine,
  dsBoltLine,
  dsCutout,
  dsLipcut,
  dsSmallHole,
  dsLargeHole,
  dsSwage,
  dsCruciform,
  dsLeftFlange,
  dsRightFlange,
  dsShear,
  dsTripleHole,
  dsBad,
  dsNull,
  dsHole_13_5,
  dsScrewHoles,
  dsTab,
  dsLeftBolt,
  dsRightBolt,
  dsLargeService,
  dsFiveHole,
  dsSmallService,
  dsInvalid = 255  // a name that is none of the above
};
inline constexpr int ToolDrawStyleCount = 24;

// "dsUnknown", ...; "" for a value outside the list.
std::string ToolDrawStyleName(TToolDrawStyle Style);
// Compared without letter case; dsInvalid when the text names no style.
TToolDrawStyle ToolDrawStyleFromName(std::string_view Name);

// A tool's number as a machine file gives it under Key of Section: -1 (none) when the key is
// missing. The roll-former is sent 1 to 200 (codes above 200 are never punched, 0 is no tool of a
// machine), and -1 or 255 mark a tool with no number; any other value is refused with
// std::runtime_error naming the section, the key and the value.
int ConfigToolNumber(const TUtf8Ini& Ini, std::string_view Section, std::string_view Key);
// The most tools are punched under: a higher number never reaches the roll-former.
constexpr int MaxToolNumber = 200;

// Whether a tool so drawn cuts along the stick (a notch, a lip cut, a swage, a flange cut, a
// service slot): its length is the length it punches at a hit, and 0 would punch it once where
// it begins.
bool CutsAlongTheStick(TToolDrawStyle Style);

class TToolData : public TObject {
 public:
  TToolDrawStyle DrawStyle = TToolDrawStyle::dsUnknown;
  std::uint8_t ID = 255;  // the machine's number for the tool; 255 for none
  double Length = 0;      // mm

  // From the configuration file: ID from TOOLS, TOOLS_OPTIONAL_ON or TOOLS_OPTIONAL_OFF (none:
  // 255), Length from TOOL_LENGTHS (0), DrawStyle from TOOL_DRAW_STYLE ("dsUnknown").
  TToolData(const TUtf8Ini& IFile, const std::string& aName);
  TToolData(const std::string& aName, std::uint8_t aID, double aLength, TToolDrawStyle aDrawStyle);
  static std::unique_ptr<TToolData> Clone(const TToolData& aClonee);
  explicit TToolData(TDStream& S);
  void Store(TDStream& S) const;

  const std::string& Name() const { return FName; }
  const std::string& DisplayName() const { return FDisplayName; }
  // Sets the name and its translation.
  void SetName(const std::string& Value);

  bool IsTab() const;
  bool IsTrussOp() const;
  bool IsWebLipCut() const;
  // Tools that are not shown in tool choices: "Dummy", "Bad", "Chamfer".
  bool ShouldDisplay() const;

 private:
  TToolData(const TToolData&) = default;
  std::string FDisplayName;
  std::string FName;
};

// Raised when a tool name is added to a tool list that already holds it.
class EDuplicateToolError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Raised when a machine's tool actions name tools that the machine neither has nor can mark as
// "Bad" (its tool list is damaged): no joint that needs them could be tooled.
class EMachineLacksTools : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Tool name to tool, names compared without letter case, in the order they were added. A name
// may be present before its tool is made.
class TToolList {
 public:
  struct TEntry {
    std::string Name;
    std::unique_ptr<TToolData> Tool;
  };

  int Count() const { return int(FEntries.size()); }
  bool Contains(std::string_view Name) const { return IndexOf(Name) >= 0; }
  int IndexOf(std::string_view Name) const;
  // The tool under the name, or null.
  TToolData* Find(std::string_view Name) const;
  // Adds a name with no tool yet; EDuplicateToolError when it is present.
  void Add(const std::string& Name);
  // Adds a name with its tool; EDuplicateToolError when it is present.
  void Add(const std::string& Name, std::unique_ptr<TToolData> Tool);
  void SetTool(int Index, std::unique_ptr<TToolData> Tool);
  void Remove(std::string_view Name);
  void Clear() { FEntries.clear(); }
  std::vector<std::string> Names() const;
  const TEntry& operator[](int Index) const { return FEntries.at(std::size_t(Index)); }
  auto begin() const { return FEntries.begin(); }
  auto end() const { return FEntries.end(); }

 private:
  std::vector<TEntry> FEntries;
};

struct RAction {
  std::uint8_t ActionIndex = 0;  // only in project files older than 4.8.2.2: index into the old tool names
  std::string Action;            // tool name
  TIntersectionType Ref1 = TIntersectionType::at;
  TIntersectionType Ref2 = TIntersectionType::at;
};

struct RActionRecs {
  TIntersectionType Condition = TIntersectionType::at;
  TIntersectionType AndCondition = TIntersectionType::at;
  std::vector<RAction> Actions;
};

class TToolActions : public TObject {
 public:
  std::vector<RActionRecs> ActionArray;  // empty: a blank set, nothing is punched

  // Parses the definition under key ID of section aName against the tools in use. Empty text is
  // a blank set; an action without "@" or without "-" after it raises EMorvantaException
  // "Bad action definition in configuration file <ID>-<definition>".
  // A tool that Tools lacks is "Bad"; when Tools lacks "Bad" as well, its name is added to
  // Missing (once). With Machine (every tool of the machine), a tool that it lacks altogether
  // raises std::runtime_error naming the tool.
  TToolActions(const TUtf8Ini& IFile, const std::string& aName, int ID, const TToolList& Tools,
               std::vector<std::string>* Missing = nullptr, const TToolList* Machine = nullptr);
  static std::unique_ptr<TToolActions> CreateBlank();
  static std::unique_ptr<TToolActions> Clone(const TToolActions& aClonee);
  // Data of a project file of the given version: before 4.8.2.2 each action names its tool by
  // index (ActionIndex), the configuration reader resolves it. The one-argument form reads the
  // running program's own layout.
  TToolActions(TDStream& S, const TVersionEx& FileVersion);
  explicit TToolActions(TDStream& S);
  void Store(TDStream& S) const;

  // The records of one definition text (see the grammar above).
  static std::vector<RActionRecs> ParseDefinition(const std::string& Definition, int ID, const TToolList& Tools,
                                                  std::vector<std::string>* Missing = nullptr,
                                                  const TToolList* Machine = nullptr);

 private:
  TToolActions() = default;
  TToolActions(const TToolActions&) = default;
};

// The row of the action table a TOOL_ACTIONS key names, or -1 when it names none. The key is the
// row's number, 0 to 15 in decimal, or its sticks: the one tooled (the connector), then the one
// it meets (the connectee), each "Plate" or "Stud" ("P", "S"), "Reinforced" ("R") before one that
// is reinforced where they meet ("PlateStud" and "PS" are row 1, "ReinforcedStudPlate" and "RSP"
// row 10); letter case is ignored.
int ActionRowOfKey(std::string_view Key);

class TFastener : public TObject {
 public:
  TToolData* Action = nullptr;  // the tool, from the configuration's ToolList_All; not owned
  TIntersectionType Condition = TIntersectionType::at;

  // aCondition is a kind name, compared without letter case; an unknown one raises
  // EMorvantaException "Invalid intersection in fastener actions.".
  TFastener(const std::string& aCondition, TToolData* aTool);
  TFastener(TIntersectionType aCondition, TToolData* aTool);
  // The copy keeps the clonee's tool; the configuration points it at its own.
  static std::unique_ptr<TFastener> Clone(const TFastener& aClonee);
  // Reads the tool's body into a tool of the fastener's own, which Action points at until the
  // configuration points it at one of its tools.
  explicit TFastener(TDStream& S);
  void Store(TDStream& S) const;

  // Points Action at Tool (not owned) and drops the fastener's own tool; null keeps it as it is.
  void UseTool(TToolData* Tool);
  // Gives the fastener a copy of its tool of its own, so that it no longer refers to another
  // configuration's tool.
  void OwnToolCopy();

 private:
  std::unique_ptr<TToolData> FOwnTool;
};

// Registers the stream types of the configuration: 5041 to 5045.
void RegisterConfigurationTypes();
