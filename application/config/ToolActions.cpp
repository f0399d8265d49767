#include "ToolActions.h"

#include "AppSettings.h"
#include "ConfigFiles.h"
#include "Configuration.h"
#include "SectionInfo.h"
#include "cipher/EZCrypt.h"
#include "collections/StreamTypeIds.h"
#include "gui/Translation.h"
#include "parser/MorvantaTypes.h"
#include "parser/QckParse.h"
#include "system/Folders.h"
#include "utf8ini/Utf8Ini.h"
#include "version/Version.h"

#include "Plotwell/Object2D.h"

#include <algorithm>

namespace {

constexpr const char* DrawStyleNames[ToolDrawStyleCount] = {
    "dsUnknown",   "dsDimpleHole", "dsCenterLine", "dsBoltLine",     "dsCutout",     "dsLipcut",
    "dsSmallHole", "dsLargeHole",  "dsSwage",      "dsCruciform",    "dsLeftFlange", "dsRightFlange",
    "dsShear",     "dsTripleHole", "dsBad",        "dsNull",         "dsHole_13_5",  "dsScrewHoles",
    "dsTab",       "dsLeftBolt",   "dsRightBolt",  "dsLargeService", "dsFiveHole",   "dsSmallService"};

// The smallest stored sizes, for checking counts against what is left of a stream.
constexpr std::int64_t MinActionRecBytes = 2 + 2 + 2;
constexpr std::int64_t MinOldActionBytes = 1 + 2 + 2;
constexpr std::int64_t MinActionBytes = 4 + 2 + 2;

// A tool ID as the files give it: 0 to 255, anything else (the default -1 included) is 255.
std::uint8_t ToolID(int Value) { return Value >= 0 && Value <= 255 ? std::uint8_t(Value) : 255; }

// An action naming a tool that the machine has not at all.
struct EToolNotOfTheMachine : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A tool the machine does not have in use is punched as "Bad", which marks the joint; a machine
// without "Bad" cannot stand in for it either, and the name goes to Missing.
std::string ToolOfAction(const std::string& Text, const TToolList& Tools, std::vector<std::string>* Missing,
                         const TToolList* Machine) {
  std::string Name = Text;
  if (SameText(Name, "Lip"))
    Name = "LipNotch";
  else if (SameText(Name, "Notch"))
    Name = "WebNotch";
  if (Tools.Contains(Name)) return Name;
  // A tool switched off is marked; one the machine has not at all is no tool of it.
  if (Machine && !Machine->Contains(Name)) throw EToolNotOfTheMachine(Name);
  if (Missing && !Tools.Contains("Bad") && IndexOfText(*Missing, Name) < 0) Missing->push_back(Name);
  return "Bad";
}

[[noreturn]] void BadAction(int ID, const std::string& Definition) {
  throw EMorvantaException::CreateFmt("Bad action definition in configuration file %d-%s",
                                      {std::to_string(ID), Definition});
}

RAction ParseAction(const std::string& Text, int ID, const std::string& Definition, const TToolList& Tools,
                    std::vector<std::string>* Missing, const TToolList* Machine) {
  const auto At = Text.find('@');
  if (At == std::string::npos) BadAction(ID, Definition);
  const auto Dash = Text.find('-', At + 1);
  if (Dash == std::string::npos) BadAction(ID, Definition);
  RAction A;
  A.Action = ToolOfAction(Text.substr(0, At), Tools, Missing, Machine);
  A.Ref1 = IntersectionTypeFromName(std::string_view(Text).substr(At + 1, Dash - At - 1));
  A.Ref2 = IntersectionTypeFromName(std::string_view(Text).substr(Dash + 1));
  return A;
}

RActionRecs ParseRecord(const std::string& Record, int ID, const std::string& Definition, const TToolList& Tools,
                        std::vector<std::string>* Missing, const TToolList* Machine) {
  RActionRecs R;
  std::string ActionList = Record;
  if (const auto Colon = Record.find(':'); Colon != std::string::npos) {
    std::vector<std::string> Conditions;
    Parse(Record.substr(0, Colon), "&", Conditions);
    R.Condition = IntersectionTypeFromName(Conditions[0]);
    if (Conditions.size() > 1) R.AndCondition = IntersectionTypeFromName(Conditions[1]);
    ActionList = Record.substr(Colon + 1);
  }
  std::vector<std::string> Actions;
  Parse(ActionList, ",", Actions);
  for (const std::string& Text : Actions)
    R.Actions.push_back(ParseAction(Text, ID, Definition, Tools, Missing, Machine));
  return R;
}

}  // namespace

std::string ToolDrawStyleName(TToolDrawStyle Style) {
  const auto I = static_cast<std::size_t>(Style);
  return I < std::size_t(ToolDrawStyleCount) ? DrawStyleNames[I] : "";
}

TToolDrawStyle ToolDrawStyleFromName(std::string_view Name) {
  for (int I = 0; I < ToolDrawStyleCount; ++I)
    if (SameText(Name, DrawStyleNames[I])) return static_cast<TToolDrawStyle>(I);
  return TToolDrawStyle::dsInvalid;
}

int ConfigToolNumber(const TUtf8Ini& Ini, std::string_view Section, std::string_view Key) {
  const int Value = ConfigInteger(Ini, Section, Key, -1);
  if (Value == -1 || Value == 255 || (Value >= 1 && Value <= MaxToolNumber)) return Value;
  throw std::runtime_error(FormatText(gui::Translate("the value \"%s\" of \"%s\" in [%s] is no tool number a machine "
                                                     "has (1 to %s; -1 or 255 for a tool without one)"),
                                      {ShownText(Ini.ReadString(Section, Key, "")), ShownText(Key), ShownText(Section),
                                       std::to_string(MaxToolNumber)}));
}

bool CutsAlongTheStick(TToolDrawStyle Style) {
  using enum TToolDrawStyle;
  return Style == dsCutout || Style == dsLipcut || Style == dsSwage || Style == dsLeftFlange ||
         Style == dsRightFlange || Style == dsLargeService || Style == dsSmallService;
}

// ---- TToolData --------------------------------------------------------------------------------

TToolData::TToolData(const TUtf8Ini& IFile, const std::string& aName) {
  SetName(aName);
  int Value = -1;
  for (const char* Section : {"TOOLS", "TOOLS_OPTIONAL_ON", "TOOLS_OPTIONAL_OFF"})
    if (IFile.ValueExists(Section, aName)) {
      // The machine's number for the tool, or none: any other would reach the roll-former as a
      // tool it does not have.
      Value = ConfigToolNumber(IFile, Section, aName);
      break;
    }
  ID = ToolID(Value);
  Length = ConfigLength(IFile, "TOOL_LENGTHS", aName, 0);
  DrawStyle = ToolDrawStyleFromName(IFile.ReadString("TOOL_DRAW_STYLE", aName, "dsUnknown"));
}

TToolData::TToolData(const std::string& aName, std::uint8_t aID, double aLength, TToolDrawStyle aDrawStyle)
    : DrawStyle(aDrawStyle), ID(aID), Length(aLength) {
  SetName(aName);
}

std::unique_ptr<TToolData> TToolData::Clone(const TToolData& aClonee) {
  return std::unique_ptr<TToolData>(new TToolData(aClonee));
}

TToolData::TToolData(TDStream& S) {
  DrawStyle = static_cast<TToolDrawStyle>(S.ReadValue<std::uint16_t>() & 0xFF);
  ID = S.ReadValue<std::uint8_t>();
  Length = S.ReadValue<double>();
  SetName(S.ReadUnicodeStr());
}

void TToolData::Store(TDStream& S) const {
  S.WriteValue(static_cast<std::uint16_t>(DrawStyle));
  S.WriteValue(ID);
  S.WriteValue(Length);
  S.WriteUnicodeStr(FName);
}

void TToolData::SetName(const std::string& Value) {
  FName = Value;
  FDisplayName = gui::Translate(Value);
}

bool TToolData::IsTab() const { return SameText(FName, "Tab"); }
bool TToolData::IsTrussOp() const { return SameText(FName, "LeftFlange") || SameText(FName, "RightFlange"); }
bool TToolData::IsWebLipCut() const { return SameText(FName, "WebNotch") || SameText(FName, "LipNotch"); }
bool TToolData::ShouldDisplay() const { return FName != "Dummy" && FName != "Bad" && FName != "Chamfer"; }

// ---- TToolList --------------------------------------------------------------------------------

int TToolList::IndexOf(std::string_view Name) const {
  for (std::size_t I = 0; I < FEntries.size(); ++I)
    if (SameText(FEntries[I].Name, Name)) return int(I);
  return -1;
}

TToolData* TToolList::Find(std::string_view Name) const {
  const int I = IndexOf(Name);
  return I < 0 ? nullptr : FEntries[std::size_t(I)].Tool.get();
}

void TToolList::Add(const std::string& Name) { Add(Name, nullptr); }

void TToolList::Add(const std::string& Name, std::unique_ptr<TToolData> Tool) {
  if (Contains(Name)) throw EDuplicateToolError("Duplicates not allowed: the tool \"" + Name + "\" is listed twice");
  FEntries.push_back({Name, std::move(Tool)});
}

void TToolList::SetTool(int Index, std::unique_ptr<TToolData> Tool) {
  FEntries.at(std::size_t(Index)).Tool = std::move(Tool);
}

void TToolList::Remove(std::string_view Name) {
  if (const int I = IndexOf(Name); I >= 0) FEntries.erase(FEntries.begin() + I);
}

std::vector<std::string> TToolList::Names() const {
  std::vector<std::string> Result;
  for (const TEntry& E : FEntries) Result.push_back(E.Name);
  return Result;
}

// ---- TToolActions -----------------------------------------------------------------------------

std::vector<RActionRecs> TToolActions::ParseDefinition(const std::string& Definition, int ID, const TToolList& Tools,
                                                       std::vector<std::string>* Missing, const TToolList* Machine) {
  std::vector<RActionRecs> Result;
  if (Definition.empty()) return Result;
  std::vector<std::string> Records;
  Parse(Definition, "|", Records);
  for (const std::string& Record : Records)
    Result.push_back(ParseRecord(Record, ID, Definition, Tools, Missing, Machine));
  return Result;
}

TToolActions::TToolActions(const TUtf8Ini& IFile, const std::string& aName, int ID, const TToolList& Tools,
                           std::vector<std::string>* Missing, const TToolList* Machine)
    : ActionArray(ParseDefinition(IFile.ReadString(aName, std::to_string(ID), ""), ID, Tools, Missing, Machine)) {}

std::unique_ptr<TToolActions> TToolActions::CreateBlank() { return std::unique_ptr<TToolActions>(new TToolActions()); }

std::unique_ptr<TToolActions> TToolActions::Clone(const TToolActions& aClonee) {
  return std::unique_ptr<TToolActions>(new TToolActions(aClonee));
}

TToolActions::TToolActions(TDStream& S) : TToolActions(S, TVersionEx()) {}

TToolActions::TToolActions(TDStream& S, const TVersionEx& FileVersion) {
  const bool OldActions = FileVersion.LessThan("4.8.2.2");
  const std::int16_t Count = S.ReadValue<std::int16_t>();
  if (Count < 1) return;
  S.CheckCount(Count, MinActionRecBytes);
  ActionArray.resize(std::size_t(Count));
  for (RActionRecs& R : ActionArray) {
    R.Condition = IntersectionTypeFromOrdinal(S.ReadValue<std::uint16_t>());
    R.AndCondition = IntersectionTypeFromOrdinal(S.ReadValue<std::uint16_t>());
    const std::int16_t Actions = S.ReadValue<std::int16_t>();
    if (Actions < 1) continue;
    S.CheckCount(Actions, OldActions ? MinOldActionBytes : MinActionBytes);
    R.Actions.resize(std::size_t(Actions));
    for (RAction& A : R.Actions) {
      if (OldActions)
        A.ActionIndex = S.ReadValue<std::uint8_t>();
      else
        A.Action = S.ReadUnicodeStr();
      A.Ref1 = IntersectionTypeFromOrdinal(S.ReadValue<std::uint16_t>());
      A.Ref2 = IntersectionTypeFromOrdinal(S.ReadValue<std::uint16_t>());
    }
  }
}

void TToolActions::Store(TDStream& S) const {
  if (ActionArray.size() > 32767 || std::any_of(ActionArray.begin(), ActionArray.end(),
                                                [](const RActionRecs& R) { return R.Actions.size() > 32767; }))
    throw EGetPutError("A tool action set is too large to be stored");
  S.WriteValue(static_cast<std::int16_t>(ActionArray.size()));
  for (const RActionRecs& R : ActionArray) {
    S.WriteValue(static_cast<std::uint16_t>(R.Condition));
    S.WriteValue(static_cast<std::uint16_t>(R.AndCondition));
    S.WriteValue(static_cast<std::int16_t>(R.Actions.size()));
    for (const RAction& A : R.Actions) {
      S.WriteUnicodeStr(A.Action);
      S.WriteValue(static_cast<std::uint16_t>(A.Ref1));
      S.WriteValue(static_cast<std::uint16_t>(A.Ref2));
    }
  }
}

// ---- TFastener --------------------------------------------------------------------------------

TFastener::TFastener(const std::string& aCondition, TToolData* aTool)
    : Action(aTool), Condition(IntersectionTypeFromName(aCondition)) {
  if (Condition == TIntersectionType::itInvalid) throw EMorvantaException("Invalid intersection in fastener actions.");
}

TFastener::TFastener(TIntersectionType aCondition, TToolData* aTool) : Action(aTool), Condition(aCondition) {}

std::unique_ptr<TFastener> TFastener::Clone(const TFastener& aClonee) {
  auto Copy = std::make_unique<TFastener>(aClonee.Condition, aClonee.Action);
  if (aClonee.FOwnTool) Copy->OwnToolCopy();
  return Copy;
}

TFastener::TFastener(TDStream& S) : FOwnTool(new TToolData(S)) {
  Action = FOwnTool.get();
  Condition = IntersectionTypeFromOrdinal(S.ReadValue<std::int32_t>());
}

void TFastener::Store(TDStream& S) const {
  if (!Action) throw EGetPutError("A fastener without a tool cannot be stored");
  Action->Store(S);
  S.WriteValue(static_cast<std::int32_t>(Condition));
}

void TFastener::UseTool(TToolData* Tool) {
  if (!Tool) return;
  Action = Tool;
  FOwnTool.reset();
}

void TFastener::OwnToolCopy() {
  if (!Action) return;
  FOwnTool = TToolData::Clone(*Action);
  Action = FOwnTool.get();
}

// ---- the configuration's tools, action sets and fasteners --------------------------------------

void TConfiguration::BuildToolArray(const TMultiSectionUtf8Ini& IFile) {
  std::vector<std::string> Names;
  IFile.ReadSection(std::vector<std::string>{"TOOLS", "TOOLS_OPTIONAL_ON"}, Names);
  for (const std::string& Name : Names) ToolList_Active.Add(Name);
  IFile.ReadSection("TOOLS", Names);
  for (const std::string& Name : Names) ToolList_Fixed.push_back(Name);
  for (int I = 0; I < ToolList_Active.Count(); ++I)
    ToolList_Active.SetTool(I, std::make_unique<TToolData>(IFile, ToolList_Active[I].Name));
  IFile.ReadSection("TOOLS_OPTIONAL_OFF", Names);
  for (const std::string& Name : Names) ToolList_All.Add(Name);
  for (const std::string& Name : ToolList_Active.Names()) ToolList_All.Add(Name);
  for (int I = 0; I < ToolList_All.Count(); ++I)
    ToolList_All.SetTool(I, std::make_unique<TToolData>(IFile, ToolList_All[I].Name));
}

void TConfiguration::SetCurrentToolActions(const std::string& Value) { BuildActions(Value); }

void TConfiguration::MakeDefaultToolActions(const std::string& aName) {
  FDefaultToolActions = true;
  FCurrentToolActions = aName.empty() ? "Unassigned" : aName;
  ActionDefs.clear();
  ActionDefs.resize(16);
  for (TActionRow& Row : ActionDefs)
    for (auto& Set : Row) Set = TToolActions::CreateBlank();
}

int ActionRowOfKey(std::string_view Key) {
  if (!Key.empty() && std::all_of(Key.begin(), Key.end(), [](char C) { return C >= '0' && C <= '9'; })) {
    if (Key.size() > 2) return -1;
    // One or two digits, checked above.
    const int Row = Key.size() == 1 ? Key[0] - '0' : (Key[0] - '0') * 10 + (Key[1] - '0');
    return Row < 16 ? Row : -1;
  }
  // One stick: whether it is reinforced and whether it is a stud; false when the text names none.
  const auto Stick = [&Key](bool& Reinforced, bool& Stud) {
    const auto Starts = [&Key](std::string_view Word) {
      if (Key.size() < Word.size() || !SameText(Key.substr(0, Word.size()), Word)) return false;
      Key.remove_prefix(Word.size());
      return true;
    };
    Reinforced = Starts("Reinforced") ||
                 (Key.size() > 1 && (Key[1] == 'P' || Key[1] == 'S' || Key[1] == 'p' || Key[1] == 's') && Starts("R"));
    if (Starts("Plate") || Starts("P")) return Stud = false, true;
    if (Starts("Stud") || Starts("S")) return Stud = true, true;
    return false;
  };
  bool ConnectorReinforced = false, ConnectorStud = false, ConnecteeReinforced = false, ConnecteeStud = false;
  if (!Stick(ConnectorReinforced, ConnectorStud) || !Stick(ConnecteeReinforced, ConnecteeStud) || !Key.empty())
    return -1;
  return (ConnecteeStud ? 1 : 0) + (ConnectorStud ? 2 : 0) + (ConnecteeReinforced ? 4 : 0) +
         (ConnectorReinforced ? 8 : 0);
}

namespace {

[[noreturn]] void BadActionFile(const std::string& FileName, const std::string& Why) {
  throw std::runtime_error(
      FormatText(gui::Translate("The tool action file \"%s\" cannot be used: %s"), {FileName, Why}));
}

// A tool action file holds its orientation, its list of rows and the section of each row the list
// names, and nothing else: a section the list does not name is a row whose key was lost (or a
// header written over another's), and a lost [GENERAL] would leave the frames on flat whatever the
// file meant. (Rows may share a section.)
void CheckActionSections(const TUtf8Ini& Ini, const std::string& FileName) {
  // A section's header counts, keys or none (a row may have no actions).
  std::vector<std::string> Present;
  Ini.ReadSections(Present);
  const auto Has = [&](const std::string& Section) { return IndexOfText(Present, Section) >= 0; };
  const auto Lacks = [&](const std::string& Section) {
    throw std::runtime_error(
        FormatText(gui::Translate("The tool action file \"%s\" lacks the section [%s]"), {FileName, Section}));
  };
  if (!Has("TOOL_ACTIONS")) Lacks("TOOL_ACTIONS");
  if (!Has("GENERAL")) Lacks("GENERAL");
  std::vector<std::string> Keys;
  Ini.ReadSection("GENERAL", Keys);
  for (const std::string& Key : Keys)
    if (!SameText(Key, "Orientation"))
      BadActionFile(FileName, FormatText(gui::Translate("\"%s\" is no key of [GENERAL]"), {ShownText(Key)}));
  if (!Ini.ValueExists("GENERAL", "Orientation"))
    BadActionFile(FileName, gui::Translate("the key \"Orientation\" is missing from [GENERAL]"));
  Ini.ReadSection("TOOL_ACTIONS", Keys);
  std::vector<std::string> Named;  // the row sections
  for (const std::string& Key : Keys) {
    const std::string Section = Ini.ReadString("TOOL_ACTIONS", Key, "");
    if (Section.empty()) continue;
    if (!Has(Section)) Lacks(Section);
    if (SameText(Section, "GENERAL") || SameText(Section, "TOOL_ACTIONS"))
      BadActionFile(FileName, FormatText(gui::Translate("the section [%s] that \"%s\" in [TOOL_ACTIONS] names is "
                                                        "no row section"),
                                         {ShownText(Section), ShownText(Key)}));
    Named.push_back(Section);
  }
  for (const std::string& Section : Present)
    if (!SameText(Section, "GENERAL") && !SameText(Section, "TOOL_ACTIONS") && IndexOfText(Named, Section) < 0)
      BadActionFile(FileName, FormatText(gui::Translate("the section [%s] is named by no row of [TOOL_ACTIONS]"),
                                         {ShownText(Section)}));
}

// The rows of sticks that are not reinforced: every frame has each of these joints.
const char* const PlainRowKeys[] = {"PlatePlate", "PlateStud", "StudPlate", "StudStud"};

// Notches and swages are made by tool actions alone. A machine that has them and a file that
// places none of them has lost its rows (a file cut after its [TOOL_ACTIONS] header, say): every
// stick would leave without its notches and swages. The refusal names the rows of plain sticks
// the file does not name; a file naming all of them chose to place none.
void CheckRowsPlaceTools(const TUtf8Ini& Ini, const std::vector<TActionRow>& Rows, const TToolList& Tools) {
  std::string Needed;
  for (const auto& E : Tools) {
    if (!SameText(E.Name, "Swage") && !SameText(E.Name, "WebNotch") && !SameText(E.Name, "LipNotch")) continue;
    if (ActionRowsPlace(Rows, E.Name)) return;
    Needed += (Needed.empty() ? "\"" : ", \"") + E.Name + "\"";
  }
  if (Needed.empty()) return;
  std::vector<std::string> Keys;
  Ini.ReadSection("TOOL_ACTIONS", Keys);
  std::vector<int> Named;
  for (const std::string& Key : Keys)
    if (!Ini.ReadString("TOOL_ACTIONS", Key, "").empty()) Named.push_back(ActionRowOfKey(Key));
  std::string Missing;
  for (const char* Key : PlainRowKeys)
    if (std::find(Named.begin(), Named.end(), ActionRowOfKey(Key)) == Named.end())
      Missing += std::string(Missing.empty() ? "" : ", ") + Key;
  // A file naming every row chose to place none of them.
  if (Missing.empty()) return;
  throw std::runtime_error(
      FormatText(gui::Translate("[TOOL_ACTIONS] names no row that places the machine's tools %s: it lacks the rows %s"),
                 {Needed, Missing}));
}

bool NamesNoKind(const std::vector<RActionRecs>& Records) {
  for (const RActionRecs& R : Records) {
    if (R.Condition == TIntersectionType::itInvalid || R.AndCondition == TIntersectionType::itInvalid) return true;
    for (const RAction& A : R.Actions)
      if (A.Ref1 == TIntersectionType::itInvalid || A.Ref2 == TIntersectionType::itInvalid) return true;
  }
  return false;
}

// A row section's keys are the connection classes 0 to 15, written as the tooling reads them; any
// other key is never read and the actions under it would be lost.
void CheckConnectionKeys(const TUtf8Ini& IFile, const std::string& Section) {
  std::vector<std::string> Keys;
  IFile.ReadSection(Section, Keys);
  for (const std::string& Key : Keys) {
    bool Known = false;
    for (int ID = 0; ID < 16 && !Known; ++ID) Known = Key == std::to_string(ID);
    if (!Known)
      throw std::runtime_error(FormatText(gui::Translate("\"%s\" in [%s] is no connection number (0 to 15)"),
                                          {ShownText(Key), ShownText(Section)}));
  }
}

}  // namespace

std::vector<TActionRow> TConfiguration::ReadActionRows(const TUtf8Ini& IFile, std::vector<std::string>* Missing,
                                                       bool ByKey) const {
  std::vector<std::string> Keys;
  IFile.ReadSection("TOOL_ACTIONS", Keys);
  // Where each key's row goes: the table is filled by what the keys say, so that lines in
  // another order, or a row left out, leave every other row where the tooling looks for it.
  std::vector<std::size_t> Places(Keys.size());
  std::vector<std::string> KeyOfRow;
  for (std::size_t I = 0; I < Keys.size(); ++I) {
    if (!ByKey) {
      Places[I] = I;
      continue;
    }
    const int Row = ActionRowOfKey(Keys[I]);
    if (Row < 0)
      throw std::runtime_error(FormatText(
          gui::Translate("\"%s\" in [TOOL_ACTIONS] names no row: a row is named by its number (0 to 15) or by "
                         "its sticks, such as \"PlateStud\" or \"ReinforcedStudPlate\""),
          {ShownText(Keys[I])}));
    if (KeyOfRow.size() <= std::size_t(Row)) KeyOfRow.resize(std::size_t(Row) + 1);
    if (!KeyOfRow[std::size_t(Row)].empty())
      throw std::runtime_error(FormatText(gui::Translate("\"%s\" and \"%s\" in [TOOL_ACTIONS] name the same row"),
                                          {ShownText(KeyOfRow[std::size_t(Row)]), ShownText(Keys[I])}));
    KeyOfRow[std::size_t(Row)] = Keys[I];
    Places[I] = std::size_t(Row);
  }
  std::vector<TActionRow> Rows(ByKey ? KeyOfRow.size() : Keys.size());
  for (std::size_t I = 0; I < Keys.size(); ++I) {
    const std::string Section = IFile.ReadString("TOOL_ACTIONS", Keys[I], "");
    if (Section.empty()) continue;  // an absent row
    CheckConnectionKeys(IFile, Section);
    TActionRow& Row = Rows[Places[I]];
    for (int ID = 0; ID < 16; ++ID) {
      const std::string Where = "\"" + std::to_string(ID) + "\" in [" + ShownText(Section) + "]";
      try {
        Row[std::size_t(ID)] =
            std::make_unique<TToolActions>(IFile, Section, ID, ToolList_Active, Missing, &ToolList_All);
      } catch (const EToolNotOfTheMachine& E) {
        throw std::runtime_error(FormatText(gui::Translate("%s names the tool \"%s\", which the machine does not have"),
                                            {Where, ShownText(E.what())}));
      }
      // An intersection kind of no name would make the tooling drop the actions it delimits.
      if (NamesNoKind(Row[std::size_t(ID)]->ActionArray))
        throw std::runtime_error(FormatText(gui::Translate("%s names an intersection kind that does not exist: \"%s\""),
                                            {Where, ShownText(IFile.ReadString(Section, std::to_string(ID), ""), 80)}));
    }
  }
  return Rows;
}

void TConfiguration::BuildActions(const std::string& ToolingActions) {
  if (ConfigType == TConfigType::ctDefault) return;
  std::string Name = ToolingActions;
  if (Name.empty()) {
    if (ToolActionFiles.empty()) return;
    Name = ToolActionFiles.front();
  } else if (IndexOfText(ToolActionFiles, Name) < 0) {
    ShowUserMessage(
        WrapText(FormatText(gui::Translate("Configuration file \"%s\" does not contain tooling action \"%s\""),
                            {FName, Name})),
        TMessageKind::Warning);
    return;
  }
  // A file offered but not there leaves blank sets, which the dialogs show as not found and the
  // export refuses; a machine is not read without the file it starts on (Initialise).
  const std::string File = ToolActionFileName(Name);
  if (File.empty()) {
    MakeDefaultToolActions(Name);
    return;
  }
  // The deciphered text is read from memory: its plain form never reaches the disk. A file that is
  // not whole is refused before the configuration lets go of the sets it has.
  const std::string Text = ReadWholeEncipheredText(File, "Unable to unencrypt tooling file");
  const TUtf8Ini Ini(TUtf8Ini::TFromText{Text});
  std::vector<std::string> Missing;
  std::vector<TActionRow> Rows;
  TFrameOrientation Orientation = TFrameOrientation::foOnFlat;
  try {
    CheckConfigurationText(Text);
    CheckActionSections(Ini, ExtractFileName(File));
    Rows = ReadActionRows(Ini, &Missing);
    CheckRowsPlaceTools(Ini, Rows, ToolList_Active);
    Orientation = static_cast<TFrameOrientation>(
        ConfigInteger(Ini, "GENERAL", "Orientation", 0, 0, static_cast<int>(TFrameOrientation::foBackToBack)));
  } catch (const std::exception& E) {
    // Refused under the file's name, once.
    if (std::string_view(E.what()).find(ExtractFileName(File)) != std::string_view::npos) throw;
    throw std::runtime_error(FormatText(gui::Translate("The tool action file \"%s\" cannot be used: %s"),
                                        {ExtractFileName(File), E.what()}));
  }
  // Every joint those tools punch would fail the tooling of every frame built on the machine.
  if (!Missing.empty()) {
    std::string Names;
    for (const std::string& M : Missing) Names += (Names.empty() ? "\"" : ", \"") + M + "\"";
    throw EMachineLacksTools(FormatText(
        gui::Translate("The machine \"%s\" cannot be used: its tool action file \"%s\" names tools it does not "
                       "have (%s), and it has no tool \"Bad\" to mark them"),
        {FileName(false), ExtractFileName(File), Names}));
  }
  FDefaultToolActions = false;
  FCurrentToolActions = Name;
  FFrameOrientation = Orientation;
  ActionDefs = std::move(Rows);
}

bool ActionRowsPlace(const std::vector<TActionRow>& Rows, const std::string& Tool) {
  for (const TActionRow& Row : Rows)
    for (const auto& Set : Row)
      if (Set)
        for (const RActionRecs& Rec : Set->ActionArray)
          for (const RAction& A : Rec.Actions)
            if (SameText(A.Action, Tool)) return true;
  return false;
}

void TConfiguration::BuildFastenerArray(const TUtf8Ini& IFile) {
  Fasteners.clear();
  std::vector<std::string> Keys;
  IFile.ReadSection("FASTENER_ACTIONS", Keys);
  // A fastener whose tool the machine does not have would leave every joint of its kind
  // without its screw holes.
  for (const std::string& Key : Keys) {
    const std::string Name = IFile.ReadString("FASTENER_ACTIONS", Key, "");
    TToolData* Tool = ToolList_All.Find(Name);
    if (!Tool)
      throw std::runtime_error(FormatText(
          gui::Translate("the tool \"%s\" of \"%s\" in [FASTENER_ACTIONS] is not one of the machine's tools"),
          {ShownText(Name), ShownText(Key)}));
    Fasteners.push_back(std::make_unique<TFastener>(Key, Tool));
  }
}

const TFastener* TConfiguration::FastenerByType(TIntersectionType IType) const {
  for (const auto& F : Fasteners)
    if (F->Condition == IType && F->Action && ToolList_Active.Contains(F->Action->Name())) return F.get();
  return nullptr;
}

bool TConfiguration::CentreToCentreOnly() const { return FastenerByType(TIntersectionType::bt) == nullptr; }

// ---- stream registration ----------------------------------------------------------------------

void RegisterConfigurationTypes() {
  static bool Done = false;
  if (Done) return;
  Done = true;
  RegisterCollectionsTypes();
  static const TStreamRec RConfiguration{StreamId::Configuration, &typeid(TConfiguration), &LoadObject<TConfiguration>,
                                         &StoreObject<TConfiguration>};
  static const TStreamRec RFastener{StreamId::Fastener, &typeid(TFastener), &LoadObject<TFastener>,
                                    &StoreObject<TFastener>};
  static const TStreamRec RToolData{StreamId::ToolData, &typeid(TToolData), &LoadObject<TToolData>,
                                    &StoreObject<TToolData>};
  static const TStreamRec RSectionInfo{StreamId::SectionInfo, &typeid(TSectionInfo), &LoadObject<TSectionInfo>,
                                       &StoreObject<TSectionInfo>};
  static const TStreamRec RToolActions{StreamId::ToolActions, &typeid(TToolActions), &LoadObject<TToolActions>,
                                       &StoreObject<TToolActions>};
  RegisterType(RConfiguration);
  RegisterType(RFastener);
  RegisterType(RToolData);
  RegisterType(RSectionInfo);
  RegisterType(RToolActions);
}
