#include "Configuration.h"

#include "AppSettings.h"
#include "ConfigFiles.h"
#include "Plotwell/Object2D.h"
#include "framing/Routes.h"
#include "gui/Translation.h"
#include "parser/MorvantaTypes.h"
#include "sections/Sections.h"
#include "system/Folders.h"
#include "utf8ini/Utf8Ini.h"
#include "version/Version.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

// Smallest stored sizes, for checking counts against what is left of a stream.
constexpr std::int64_t MinToolDataBytes = 2 + 1 + 8 + 4;
constexpr std::int64_t MinFastenerBytes = MinToolDataBytes + 4;
constexpr std::int64_t MinActionRowBytes = 4;
constexpr std::int64_t MinMappingBytes = 4 + 4;
constexpr std::int64_t MinPointBytes = 8 + 8;

const std::vector<std::string> GeneralSections = {"GENERAL", "GENERAL_OPTIONAL"};
const char* const DefaultToolNames[] = {"Dimple1", "Service", "WebNotch", "LipNotch", "Swage", "Bad"};

std::vector<RPoint2D> DefaultChamfer() { return {{10, 0}, {0, 10}}; }

// The name without an extension of at least two characters (the dot and one more).
std::string WithoutLongExt(const std::string& Name) {
  const std::string Ext = ExtractFileExt(Name);
  return Ext.size() >= 2 ? Name.substr(0, Name.size() - Ext.size()) : Name;
}

// One coordinate of a chamfer point: blanks before the number are accepted, nothing after it.
bool PointPart(std::string_view Text, double& Value) {
  while (!Text.empty() && (Text.front() == ' ' || Text.front() == '\t')) Text.remove_prefix(1);
  return !Text.empty() && Text.back() != ' ' && Text.back() != '\t' && IniTextToFloat(Text, Value);
}

// "x,y" (a point without its ",y" lies on the x axis); a part that is no number refuses the file,
// since the chamfer it would leave out shapes the end of every stick.
RPoint2D ChamferPoint(const std::string& Key, const std::string& Text) {
  RPoint2D P;
  const auto Comma = Text.find(',');
  const std::string_view V(Text);
  if (!PointPart(V.substr(0, Comma), P.X) || !std::isfinite(P.X) ||
      (Comma != std::string::npos && (!PointPart(V.substr(Comma + 1), P.Y) || !std::isfinite(P.Y))))
    throw std::runtime_error(FormatText(gui::Translate("the value \"%s\" of \"%s\" in [CHAMFER] is not a point x, y"),
                                        {Text.substr(0, 40), Key.substr(0, 40)}));
  return P;
}

std::string SixDecimals(double Value) {
  char Buf[400];
  const auto R = std::to_chars(Buf, Buf + sizeof Buf, Value, std::chars_format::fixed, 6);
  return std::string(Buf, R.ptr);
}

void ReadValues(const TUtf8Ini& Ini, const std::string& Section, std::vector<std::string>& List,
                const std::string& Default) {
  for (std::string& Item : List) Item = Ini.ReadString(Section, Item, Default);
}

void WriteList(TUtf8Ini& Ini, const std::string& Section, const std::vector<std::string>& List) {
  for (std::size_t I = 0; I < List.size(); ++I) Ini.WriteString(Section, std::to_string(I + 1), List[I]);
}

// The keys of the sections whose keys are fixed. A key of one of them met in another is no
// setting of its own there: a lost section header has put it under the section before, where it
// is never read and its default would stand in.
const std::vector<std::string> GeneralKeys = {"OnFlySwage",
                                              "DualSection",
                                              "TripleHoleSpacing",
                                              "Kerf",
                                              "TripleWebHoleWithBolt",
                                              "BoxingOffset",
                                              "TabHeight",
                                              "Bolt_Web2Center",
                                              "FlangeHoleHeight",
                                              "MachineSeries",
                                              "Frame_Mode"};
const std::vector<std::string> GeneralOptionalKeys = {
    "OnFlySwage",      "TripleHoleSpacing", "Kerf",         "TripleWebHoleWithBolt", "BoxingOffset", "TabHeight",
    "Bolt_Web2Center", "FlangeHoleHeight",  "ExtraChamfers"};

void CheckFixedKeys(const TMultiSectionUtf8Ini& Ini) {
  const std::pair<const char*, const std::vector<std::string>*> Fixed[] = {
      {"GENERAL", &GeneralKeys},           {"GENERAL_OPTIONAL", &GeneralOptionalKeys},
      {"PLATE", &TSectionInfo::IniKeys()}, {"PLATE_OPTIONAL", &TSectionInfo::IniKeys()},
      {"STUD", &TSectionInfo::IniKeys()},  {"STUD_OPTIONAL", &TSectionInfo::IniKeys()}};
  std::vector<std::string> Keys;
  for (const auto& [Section, Known] : Fixed) {
    Ini.ReadSection(Section, Keys);
    for (const std::string& Key : Keys)
      if (IndexOfText(*Known, Key) < 0)
        throw std::runtime_error(FormatText(gui::Translate("\"%s\" is no key of [%s]"), {ShownText(Key), Section}));
  }
}

// The sections of a machine file. A header of another name is no section the reader knows: a
// damaged header has taken the lines under it away from the section they belong to.
const std::vector<std::string> MachineSections = {"GENERAL",
                                                  "GENERAL_OPTIONAL",
                                                  "PLATE",
                                                  "PLATE_OPTIONAL",
                                                  "STUD",
                                                  "STUD_OPTIONAL",
                                                  "PLATE_TYPES",
                                                  "STUD_TYPES",
                                                  "EXPLICIT_TOOL_MAPPING",
                                                  "CHAMFER",
                                                  "TOOL_ACTION_FILES",
                                                  "TOOLS",
                                                  "TOOLS_OPTIONAL_ON",
                                                  "TOOLS_OPTIONAL_OFF",
                                                  "TOOL_LENGTHS",
                                                  "TOOL_DRAW_STYLE",
                                                  "FASTENER_ACTIONS"};

void CheckMachineSections(const TMultiSectionUtf8Ini& Ini) {
  std::vector<std::string> Present;
  Ini.ReadSections(Present);
  for (const std::string& Section : Present)
    if (IndexOfText(MachineSections, Section) < 0)
      throw std::runtime_error(
          FormatText(gui::Translate("[%s] is no section of a machine file"), {ShownText(Section)}));
}

// A tool that places fasteners: a dimple (by its name or its draw style) or screw holes; and the
// service and bolt holes where the tool action rows do not punch them, as then only a fastener
// of the service or bolt crossings places them.
bool IsFastenerTool(const std::string& Name, const TToolData* Tool, const std::vector<TActionRow>& Rows) {
  if (Name.size() >= 6 && SameText(Name.substr(0, 6), "Dimple")) return true;
  if ((SameText(Name, "Service") || SameText(Name, "BoltHole")) && !ActionRowsPlace(Rows, Name)) return true;
  return Tool && (Tool->DrawStyle == TToolDrawStyle::dsDimpleHole || Tool->DrawStyle == TToolDrawStyle::dsScrewHoles);
}

const char* ToolSection(const TMultiSectionUtf8Ini& Ini, const std::string& Name) {
  for (const char* S : {"TOOLS", "TOOLS_OPTIONAL_ON", "TOOLS_OPTIONAL_OFF"})
    if (Ini.ValueExists(S, Name)) return S;
  return "TOOLS";
}

// The dimples and screw holes of the joints are placed by a fastener or by a tool action (an
// imported frame's own tools may name a second dimple tool as well): a machine that has such a
// tool and whose section names none of them, nor any row punches one, had its rows lost with the
// section kept, and every joint would go without its screws. (Service and bolt holes may come
// from an imported frame's own tools, and a machine without a bolt fastener joins centre to
// centre; a tool switched off places nothing by intent.)
void CheckFastenerRows(const TMultiSectionUtf8Ini& Ini, const TToolList& Tools, const std::vector<TActionRow>& Rows) {
  std::vector<std::string> Keys;
  Ini.ReadSection("FASTENER_ACTIONS", Keys);
  std::vector<std::string> Named;
  for (const std::string& Key : Keys) Named.push_back(Ini.ReadString("FASTENER_ACTIONS", Key, ""));
  const std::string* Unplaced = nullptr;
  for (const auto& E : Tools) {
    if (SameText(E.Name, "Service") || SameText(E.Name, "BoltHole")) continue;
    if (Ini.ValueExists("TOOLS_OPTIONAL_OFF", E.Name) || !IsFastenerTool(E.Name, E.Tool.get(), Rows)) continue;
    if (IndexOfText(Named, E.Name) >= 0 || ActionRowsPlace(Rows, E.Name)) return;
    if (!Unplaced) Unplaced = &E.Name;
  }
  if (Unplaced)
    throw std::runtime_error(
        FormatText(gui::Translate("the machine's tool \"%s\" in [%s] places fasteners, but no key of "
                                  "[FASTENER_ACTIONS] names it"),
                   {ShownText(*Unplaced), ToolSection(Ini, *Unplaced)}));
}

// The fasteners tool every joint. The writer writes their section even when there is none; an
// older writer left it out when there were none, and such a machine, with no tool to place a
// fastener and nothing asking for one, reads as it always did. Where the machine has a fastener
// tool or a section asks for double dimples, a missing section was lost (in a cut, say) and
// would leave every joint without its screws, or every service route without its holes.
// The tool action rows are those the machine was read with.
}  // namespace

void CheckFastenerSection(const TMultiSectionUtf8Ini& Ini, const TToolList& Tools,
                          const std::vector<TActionRow>& Rows) {
  std::vector<std::string> Present;
  Ini.ReadSections(Present);
  if (IndexOfText(Present, "FASTENER_ACTIONS") >= 0) return CheckFastenerRows(Ini, Tools, Rows);
  for (const auto& E : Tools) {
    if (!IsFastenerTool(E.Name, E.Tool.get(), Rows)) continue;
    const char* Section = ToolSection(Ini, E.Name);
    throw std::runtime_error(
        FormatText(gui::Translate("the section [FASTENER_ACTIONS] is missing, though the machine's tool \"%s\" in "
                                  "[%s] places fasteners"),
                   {ShownText(E.Name), Section}));
  }
  for (const char* Section : {"PLATE", "PLATE_OPTIONAL", "STUD", "STUD_OPTIONAL"})
    if (Ini.ValueExists(Section, "DoubleDimples") && ConfigBool(Ini, Section, "DoubleDimples", false))
      throw std::runtime_error(FormatText(
          gui::Translate("the section [FASTENER_ACTIONS] is missing, though \"DoubleDimples\" in [%s] asks for "
                         "fasteners"),
          {Section}));
}

namespace {

// What names a tool of the machine names one it has: a tool's length or draw style under a name
// it lacks is lost, and a mapping to a tool it lacks sends the explicit tool's holes nowhere. A
// draw style is one of the styles' names.
void CheckToolNames(const TMultiSectionUtf8Ini& Ini, const TToolList& Tools) {
  std::vector<std::string> Keys;
  for (const char* Section : {"TOOL_LENGTHS", "TOOL_DRAW_STYLE"}) {
    Ini.ReadSection(Section, Keys);
    for (const std::string& Key : Keys)
      if (!Tools.Contains(Key))
        throw std::runtime_error(
            FormatText(gui::Translate("\"%s\" in [%s] is not one of the machine's tools"), {ShownText(Key), Section}));
  }
  Ini.ReadSection("TOOL_DRAW_STYLE", Keys);
  for (const std::string& Key : Keys) {
    const std::string Style = Ini.ReadString("TOOL_DRAW_STYLE", Key, "");
    if (ToolDrawStyleFromName(Style) == TToolDrawStyle::dsInvalid)
      throw std::runtime_error(
          FormatText(gui::Translate("the value \"%s\" of \"%s\" in [TOOL_DRAW_STYLE] is no draw style"),
                     {ShownText(Style), ShownText(Key)}));
  }
  Ini.ReadSection("EXPLICIT_TOOL_MAPPING", Keys);
  for (const std::string& Key : Keys) {
    const std::string Tool = Ini.ReadString("EXPLICIT_TOOL_MAPPING", Key, "");
    // "Bad" marks the joints the machine cannot tool; the holes of a mapping to it would all go to
    // its number.
    if (SameText(Tool, "Bad"))
      throw std::runtime_error(FormatText(
          gui::Translate("the value \"%s\" of \"%s\" in [EXPLICIT_TOOL_MAPPING] is the tool that marks what the "
                         "machine cannot tool"),
          {ShownText(Tool), ShownText(Key)}));
    if (Tool != "Unmapped" && !Tools.Contains(Tool))
      throw std::runtime_error(FormatText(
          gui::Translate("the value \"%s\" of \"%s\" in [EXPLICIT_TOOL_MAPPING] is not one of the machine's tools"),
          {ShownText(Tool), ShownText(Key)}));
  }
}

// Each tool in use punches with a number of its own: a tool given another's number would send
// its operations to that tool (web notches to the lip notcher, service holes to the number "Bad"
// marks with). Tools switched off are left aside, as they punch nothing, and so is a machine whose
// tools are not numbered yet (the built-in default written as it is: every tool at 255).
}  // namespace

void CheckToolLengths(const TMultiSectionUtf8Ini& Ini, const TToolList& Tools, const char* Section) {
  for (const std::string& Name : Tools.Names()) {
    const TToolData* Tool = Tools.Find(Name);
    if (!Tool || Tool->Length > 0 || !CutsAlongTheStick(Tool->DrawStyle)) continue;
    // An old file names its tools by their old names ("Notch" for "WebNotch").
    std::string Key = Name;
    std::vector<std::string> Keys;
    Ini.ReadSection(Section, Keys);
    for (const std::string& K : Keys)
      if (SameText(TExplicitRoute::UpdateToolName(K), Name)) Key = K;
    throw std::runtime_error(FormatText(
        gui::Translate("the value \"%s\" of \"%s\" in [%s] is no length for a tool drawn as %s: it cuts along the "
                       "stick, and a length of 0 would punch it once where the cut begins"),
        {ShownText(Ini.ReadString(Section, Key, "")), ShownText(Key), Section, ToolDrawStyleName(Tool->DrawStyle)}));
  }
}

void CheckToolNumbers(const TMultiSectionUtf8Ini& Ini) {
  struct RInUse {
    std::string Name;
    const char* Section;
    int ID;
  };
  std::vector<RInUse> InUse;
  bool Numbered = false;
  for (const char* Section : {"TOOLS", "TOOLS_OPTIONAL_ON"}) {
    std::vector<std::string> Keys;
    Ini.ReadSection(Section, Keys);
    for (const std::string& Key : Keys) {
      const int Read = ConfigToolNumber(Ini, Section, Key);
      const int ID = Read < 0 ? 255 : Read;  // no number is stored as 255
      InUse.push_back({Key, Section, ID});
      Numbered = Numbered || ID != 255;
    }
  }
  if (!Numbered) return;
  for (std::size_t I = 0; I < InUse.size(); ++I)
    for (std::size_t J = 0; J < I; ++J)
      if (InUse[I].ID == InUse[J].ID)
        throw std::runtime_error(
            FormatText(gui::Translate("the value \"%s\" of \"%s\" in [%s] is the number of the tool \"%s\" in [%s]"),
                       {std::to_string(InUse[I].ID), ShownText(InUse[I].Name), InUse[I].Section,
                        ShownText(InUse[J].Name), InUse[J].Section}));
}

namespace {

// The keys whose values shape every stick: a machine that tools its sticks states each of them,
// as its writer does. A key lost with its line would leave its default in the machine's place.
const std::vector<std::string> NeededGeneralKeys = {"OnFlySwage",   "TripleWebHoleWithBolt", "TripleHoleSpacing",
                                                    "TabHeight",    "Bolt_Web2Center",       "Kerf",
                                                    "BoxingOffset", "FlangeHoleHeight",      "Frame_Mode"};

void CheckNeededKeys(const TMultiSectionUtf8Ini& Ini) {
  const auto Check = [&](const std::vector<std::string>& Keys, const char* Section, const char* Optional) {
    for (const std::string& Key : Keys)
      if (!Ini.ValueExists(Section, Key) && !Ini.ValueExists(Optional, Key))
        throw std::runtime_error(FormatText(gui::Translate("the key \"%s\" is missing from [%s]"), {Key, Section}));
  };
  Check(NeededGeneralKeys, "GENERAL", "GENERAL_OPTIONAL");
  Check(TSectionInfo::IniKeys(), "PLATE", "PLATE_OPTIONAL");
  Check(TSectionInfo::IniKeys(), "STUD", "STUD_OPTIONAL");
}

std::int32_t StoredCount(std::size_t Count) {
  if (Count > 0x7FFFFFFF) throw EGetPutError("A list of the configuration is too large to be stored");
  return std::int32_t(Count);
}

}  // namespace

// ---- construction -----------------------------------------------------------------------------

TConfiguration::TConfiguration() { CreateCollections(); }

TConfiguration::TConfiguration(const std::string& aName, TConfigType aConfigType, std::int32_t PlateSectionID,
                               std::int32_t StudSectionID) {
  CreateCollections();
  Initialise(aName, aConfigType, PlateSectionID, StudSectionID);
}

TConfiguration::~TConfiguration() = default;

void TConfiguration::CreateCollections() {
  Fasteners.clear();
  ActionDefs.clear();
  GeneralEnabledOptions.clear();
  PlateEnabledOptions.clear();
  StudEnabledOptions.clear();
  AllowedPlateTypes.clear();
  AllowedStudTypes.clear();
  ToolActionFiles.clear();
  ToolList_Active.Clear();
  ToolList_All.Clear();
  ToolList_Fixed.clear();
  ExplicitToolMapping.clear();
  ChamferDetail.clear();
}

std::unique_ptr<TConfiguration> TConfiguration::Clone(const TConfiguration& aClonee) {
  std::unique_ptr<TConfiguration> C(new TConfiguration());
  C->FCurrentToolActions = aClonee.FCurrentToolActions;
  C->FFrameOrientation = aClonee.FFrameOrientation;
  C->FDefaultToolActions = aClonee.FDefaultToolActions;
  C->FOldConfigFile = aClonee.FOldConfigFile;
  C->FMachineSeries = aClonee.FMachineSeries;
  C->FName = aClonee.FName;
  for (const TActionRow& Row : aClonee.ActionDefs) {
    TActionRow& Copy = C->ActionDefs.emplace_back();
    for (std::size_t I = 0; I < Row.size(); ++I)
      if (Row[I]) Copy[I] = TToolActions::Clone(*Row[I]);
  }
  C->AllowedPlateTypes = aClonee.AllowedPlateTypes;
  C->AllowedStudTypes = aClonee.AllowedStudTypes;
  C->Bolt_Web2Center = aClonee.Bolt_Web2Center;
  C->Boxing_Offset = aClonee.Boxing_Offset;
  C->ChamferDetail = aClonee.ChamferDetail;
  C->ConfigType = aClonee.ConfigType;
  C->DualSection = aClonee.DualSection;
  C->ExplicitToolMapping = aClonee.ExplicitToolMapping;
  C->ExtraChamfers = aClonee.ExtraChamfers;
  C->FlangeHoleHeight = aClonee.FlangeHoleHeight;
  C->FrameMode = aClonee.FrameMode;
  C->GeneralEnabledOptions = aClonee.GeneralEnabledOptions;
  C->PlateEnabledOptions = aClonee.PlateEnabledOptions;
  C->StudEnabledOptions = aClonee.StudEnabledOptions;
  C->Kerf = aClonee.Kerf;
  C->OnFlySwage = aClonee.OnFlySwage;
  if (aClonee.Plate) C->Plate = TSectionInfo::Clone(*aClonee.Plate);
  if (aClonee.Stud) C->Stud = TSectionInfo::Clone(*aClonee.Stud);
  C->TabHeight = aClonee.TabHeight;
  C->ToolActionFiles = aClonee.ToolActionFiles;
  for (const auto& E : aClonee.ToolList_Active)
    C->ToolList_Active.Add(E.Name, E.Tool ? TToolData::Clone(*E.Tool) : nullptr);
  for (const auto& E : aClonee.ToolList_All) C->ToolList_All.Add(E.Name, E.Tool ? TToolData::Clone(*E.Tool) : nullptr);
  C->ToolList_Fixed = aClonee.ToolList_Fixed;
  C->TripleHoleSpacing = aClonee.TripleHoleSpacing;
  C->TripleWebHoleWithBolt = aClonee.TripleWebHoleWithBolt;
  for (const auto& F : aClonee.Fasteners) {
    auto Copy = TFastener::Clone(*F);
    TToolData* Own = F->Action ? C->ToolList_All.Find(F->Action->Name()) : nullptr;
    if (Own)
      Copy->UseTool(Own);
    else
      Copy->OwnToolCopy();  // never left pointing at the clonee's tool
    C->Fasteners.push_back(std::move(Copy));
  }
  return C;
}

// ---- reading a configuration file -------------------------------------------------------------

void TConfiguration::Initialise(const std::string& aName, TConfigType aConfigType, std::int32_t PlateSectionID,
                                std::int32_t StudSectionID) {
  CreateCollections();
  ConfigType = aConfigType;
  FName = WithoutLongExt(aName);
  FMachineSeries = "Any";
  if (FName == "Unassigned" || ConfigType == TConfigType::ctDefault) {
    MakeAsDefault();
    return;
  }
  // A project configuration has no file of its own; a name that is not a plain file name
  // (it may come from a project file) would reach outside the folder and counts as missing.
  std::string File;
  if (ConfigType == TConfigType::ctTemplate)
    File = ExistingConfigFile(TemplateMachinesDir(), FName, ".tmcfgx");
  else if (ConfigType == TConfigType::ctSaved)
    File = ExistingConfigFile(UserConfigDir(), FName, ".mcfgx");
  if (File.empty()) {
    MakeAsDefault(ConfigType == TConfigType::ctTemplate ? "" : FName);
    return;
  }
  const std::string Shown = ExtractFileName(File);
  try {
    const std::string Text = ReadWholeEncipheredText(File, "Unable to unencrypt configuration file");
    CheckConfigurationText(Text);
    const TMultiSectionUtf8Ini Ini(TUtf8Ini::TFromText{Text});
    ReadFile(Ini, PlateSectionID, StudSectionID);
  } catch (const std::exception& E) {
    // A machine that cannot be used is refused under the name of its file.
    if (std::string_view(E.what()).find(Shown) != std::string_view::npos) throw;
    throw std::runtime_error(
        FormatText(gui::Translate("The machine file \"%s\" cannot be used: %s"), {Shown, E.what()}));
  }
}

void TConfiguration::ReadGeneral(const TMultiSectionUtf8Ini& Ini) {
  OnFlySwage = ConfigBool(Ini, GeneralSections, "OnFlySwage", false);
  DualSection = ConfigBool(Ini, "GENERAL", "DualSection", false);
  TripleHoleSpacing = ConfigLength(Ini, GeneralSections, "TripleHoleSpacing", 24.5);
  Kerf = ConfigLength(Ini, GeneralSections, "Kerf", 3, MaxKerf);
  TripleWebHoleWithBolt = ConfigBool(Ini, GeneralSections, "TripleWebHoleWithBolt", false);
  Boxing_Offset = ConfigLength(Ini, GeneralSections, "BoxingOffset", 2);
  ExtraChamfers = ConfigBool(Ini, "GENERAL_OPTIONAL", "ExtraChamfers", false);
  TabHeight = ConfigLength(Ini, GeneralSections, "TabHeight", 50);
  Bolt_Web2Center = ConfigLength(Ini, GeneralSections, "Bolt_Web2Center", 22.175);
  FlangeHoleHeight = ConfigLength(Ini, GeneralSections, "FlangeHoleHeight", 29.5);
  FMachineSeries = Ini.ReadString("GENERAL", "MachineSeries", "Unassigned");
}

void TConfiguration::ReadLists(const TMultiSectionUtf8Ini& Ini) {
  Ini.ReadSection("PLATE_TYPES", AllowedPlateTypes);
  ReadValues(Ini, "PLATE_TYPES", AllowedPlateTypes, "ERROR");
  Ini.ReadSection("STUD_TYPES", AllowedStudTypes);
  ReadValues(Ini, "STUD_TYPES", AllowedStudTypes, "ERROR");
  Ini.ReadSection("TOOL_ACTION_FILES", ToolActionFiles);
}

void TConfiguration::ReadFile(const TMultiSectionUtf8Ini& Ini, std::int32_t PlateSectionID,
                              std::int32_t StudSectionID) {
  CheckMachineSections(Ini);
  CheckFixedKeys(Ini);
  Ini.ReadSection("GENERAL_OPTIONAL", GeneralEnabledOptions);
  Ini.ReadSection("PLATE_OPTIONAL", PlateEnabledOptions);
  Ini.ReadSection("STUD_OPTIONAL", StudEnabledOptions);
  ReadGeneral(Ini);
  ReadLists(Ini);
  Plate = TSectionInfo::CreateDefault();
  Stud = TSectionInfo::CreateDefault();
  std::vector<std::string> Keys;
  Ini.ReadSection("EXPLICIT_TOOL_MAPPING", Keys);
  for (const std::string& Key : Keys)
    ExplicitToolMapping[Key] = Ini.ReadString("EXPLICIT_TOOL_MAPPING", Key, "Unmapped");
  Ini.ReadSection("CHAMFER", Keys);
  for (const std::string& Key : Keys) ChamferDetail.push_back(ChamferPoint(Key, Ini.ReadString("CHAMFER", Key, "0,0")));
  if (ChamferDetail.empty()) ChamferDetail = DefaultChamfer();

  if (ToolActionFiles.empty()) {
    ShowUserMessage(WrapText(FormatText(gui::Translate("Configuration file \"%s\" does not contain any tool actions"),
                                        {FileName(false)})),
                    TMessageKind::Warning);
    return;
  }
  CheckNeededKeys(Ini);
  const std::vector<std::string> ActionKeys = ToolActionFiles;
  ReadValues(Ini, "TOOL_ACTION_FILES", ToolActionFiles, "ERROR");
  // The file the machine is read with is one of the program's: without it the frames built on
  // the machine would go without a single swage or notch. (Another it offers is looked for when
  // it is chosen.)
  for (std::size_t I = 0; I < 1; ++I)
    if (ToolActionFiles[I] != "Unassigned" && ToolActionFileName(ToolActionFiles[I]).empty())
      throw std::runtime_error(
          FormatText(gui::Translate("the tool action file \"%s.tax\" that \"%s\" in [TOOL_ACTION_FILES] names is "
                                    "not in the folder \"%s\""),
                     {ShownText(ToolActionFiles[I]), ShownText(ActionKeys[I]), ToolActionsDir()}));
  BuildToolArray(Ini);
  CheckToolNames(Ini, ToolList_All);
  CheckToolNumbers(Ini);
  // Each tool's length is stated, as the writer writes it: a lost line would make it 0.
  for (const std::string& Tool : ToolList_All.Names())
    if (!Ini.ValueExists("TOOL_LENGTHS", Tool))
      throw std::runtime_error(
          FormatText(gui::Translate("the key \"%s\" is missing from [%s]"), {ShownText(Tool), "TOOL_LENGTHS"}));
  CheckToolLengths(Ini, ToolList_All, "TOOL_LENGTHS");
  BuildActions();
  UpdateSectionIniData(Ini, PlateSectionID, StudSectionID);
  // A fastener naming a tool the machine lacks is told by its own key first.
  BuildFastenerArray(Ini);
  CheckFastenerSection(Ini, ToolList_All, ActionDefs);
  FrameMode = Ini.ReadString("GENERAL", "Frame_Mode", "Stud");
  if (FrameMode != "Dual" && FrameMode != "Track") FrameMode = "Stud";
}

void TConfiguration::MakeAsDefault(const std::string& aName) {
  ConfigType = TConfigType::ctDefault;
  ExplicitToolMapping.clear();
  ChamferDetail = DefaultChamfer();
  AllowedStudTypes = {"TCSection", "TUSection"};
  AllowedPlateTypes = {"TCSection", "TUSection"};
  FName = aName.empty() ? "Unassigned" : aName;
  FFrameOrientation = TFrameOrientation::foOnFlat;
  FMachineSeries = "Unassigned";
  OnFlySwage = false;
  DualSection = false;
  TripleHoleSpacing = 24.5;
  FlangeHoleHeight = 29.5;
  Kerf = 3;
  TripleWebHoleWithBolt = false;
  Boxing_Offset = 2;
  ExtraChamfers = false;
  Plate = TSectionInfo::CreateDefault();
  Stud = TSectionInfo::CreateDefault();
  ToolActionFiles = {"Unassigned"};
  Fasteners.clear();  // they point at the tools replaced below
  ToolList_Active.Clear();
  ToolList_All.Clear();
  ToolList_Fixed.clear();
  for (const char* Name : DefaultToolNames) {
    ToolList_Active.Add(Name, std::make_unique<TToolData>(Name, 255, 0, TToolDrawStyle::dsUnknown));
    ToolList_Fixed.push_back(Name);
    ToolList_All.Add(Name, std::make_unique<TToolData>(Name, 255, 0, TToolDrawStyle::dsUnknown));
  }
  MakeDefaultToolActions();
  Fasteners.push_back(std::make_unique<TFastener>(TIntersectionType::d1d1, ToolList_Active.Find("Dimple1")));
  Fasteners.push_back(std::make_unique<TFastener>(TIntersectionType::sh, ToolList_Active.Find("Service")));
  FrameMode = "Stud";
}

// ---- writing a configuration file -------------------------------------------------------------

std::string TConfiguration::FileText() const {
  TMultiSectionUtf8Ini Ini(TUtf8Ini::TFromText{""});
  const auto In = [](const std::vector<std::string>& Options, const std::string& Key, const char* Section,
                     const char* Optional) { return IndexOfText(Options, Key) >= 0 ? Optional : Section; };
  const auto G = [&](const std::string& Key) { return In(GeneralEnabledOptions, Key, "GENERAL", "GENERAL_OPTIONAL"); };
  Ini.WriteBool(G("OnFlySwage"), "OnFlySwage", OnFlySwage);
  Ini.WriteBool("GENERAL", "DualSection", DualSection);
  Ini.WriteBool(G("TripleWebHoleWithBolt"), "TripleWebHoleWithBolt", TripleWebHoleWithBolt);
  Ini.WriteFloat(G("TripleHoleSpacing"), "TripleHoleSpacing", TripleHoleSpacing);
  Ini.WriteFloat(G("TabHeight"), "TabHeight", TabHeight);
  // Stored as read, never translated, and where the reader looks for it.
  Ini.WriteString("GENERAL", "MachineSeries", FMachineSeries);
  Ini.WriteFloat(G("Bolt_Web2Center"), "Bolt_Web2Center", Bolt_Web2Center);
  Ini.WriteFloat(G("Kerf"), "Kerf", Kerf);
  Ini.WriteFloat(G("BoxingOffset"), "BoxingOffset", Boxing_Offset);
  Ini.WriteBool("GENERAL_OPTIONAL", "ExtraChamfers", ExtraChamfers);
  Ini.WriteFloat(G("FlangeHoleHeight"), "FlangeHoleHeight", FlangeHoleHeight);
  if (!FrameMode.empty()) Ini.WriteString("GENERAL", "Frame_Mode", FrameMode);

  const auto WriteSection = [&](const TSectionInfo& Info, const std::vector<std::string>& Options, const char* Section,
                                const char* Optional) {
    const auto S = [&](const std::string& Key) { return In(Options, Key, Section, Optional); };
    Ini.WriteInteger(S("BoxingPieceType"), "BoxingPieceType", static_cast<int>(Info.BoxingPieceType));
    Ini.WriteBool(S("Boxable"), "Boxable", Info.Boxable);
    Ini.WriteBool(S("UseCruciform"), "UseCruciform", Info.UseCruciform);
    Ini.WriteBool(S("UseChamfer"), "UseChamfer", Info.UseChamfer);
    Ini.WriteBool(S("DoubleDimples"), "DoubleDimples", Info.DoubleDimples);
    Ini.WriteFloat(S("Dimple1"), "Dimple1", Info.Fastener1);
    Ini.WriteFloat(S("Dimple2"), "Dimple2", Info.Fastener2);
  };
  if (Plate) WriteSection(*Plate, PlateEnabledOptions, "PLATE", "PLATE_OPTIONAL");
  if (Stud) WriteSection(*Stud, StudEnabledOptions, "STUD", "STUD_OPTIONAL");

  for (const auto& E : ToolList_All) {
    const char* Section = IndexOfText(ToolList_Fixed, E.Name) >= 0 ? "TOOLS"
                          : ToolList_Active.Contains(E.Name)       ? "TOOLS_OPTIONAL_ON"
                                                                   : "TOOLS_OPTIONAL_OFF";
    Ini.WriteInteger(Section, E.Name, E.Tool ? E.Tool->ID : 255);
  }
  // Every tool's length is kept, not only those the options dialog edits.
  for (const auto& E : ToolList_All)
    if (E.Tool) Ini.WriteFloat("TOOL_LENGTHS", E.Name, E.Tool->Length);
  for (const auto& E : ToolList_All)
    if (E.Tool && E.Tool->DrawStyle != TToolDrawStyle::dsUnknown && !ToolDrawStyleName(E.Tool->DrawStyle).empty())
      Ini.WriteString("TOOL_DRAW_STYLE", E.Name, ToolDrawStyleName(E.Tool->DrawStyle));
  // A fastener of a kind without a name could not be read back: it is left out.
  for (const auto& F : Fasteners)
    if (F->Action && F->Condition != TIntersectionType::itInvalid)
      Ini.WriteString("FASTENER_ACTIONS", IntersectionTypeName(F->Condition), F->Action->Name());
  // The section stands even without a fastener, so that the reader can tell it from one lost.
  if (!Ini.SectionExists("FASTENER_ACTIONS")) {
    Ini.WriteString("FASTENER_ACTIONS", "-", "");
    Ini.DeleteKey("FASTENER_ACTIONS", "-");
  }

  WriteList(Ini, "TOOL_ACTION_FILES", ToolActionFiles);
  WriteList(Ini, "PLATE_TYPES", AllowedPlateTypes);
  WriteList(Ini, "STUD_TYPES", AllowedStudTypes);
  for (const auto& [Key, Value] : ExplicitToolMapping) Ini.WriteString("EXPLICIT_TOOL_MAPPING", Key, Value);
  for (std::size_t I = 0; I < ChamferDetail.size(); ++I)
    Ini.WriteString("CHAMFER", std::to_string(I + 1),
                    SixDecimals(ChamferDetail[I].X) + ", " + SixDecimals(ChamferDetail[I].Y));
  return Ini.Text();
}

void TConfiguration::WriteToFile(const std::string& aFileName) {
  const std::string Name = ExtractFileName(aFileName);
  const std::string Target = Name.size() == aFileName.size() ? UserConfigDir() + aFileName : aFileName;
  WriteEncipheredText(Target, FileText());
  ConfigType = TConfigType::ctSaved;
  FName = WithoutExt(Name);
}

// ---- names and queries ------------------------------------------------------------------------

void TConfiguration::ConvertToProjectConfig() {
  FName = WithoutExt(FName) + " - " + gui::Translate("Template");
  ConfigType = TConfigType::ctProject;
  ProjectConfigs().AddCopy(FName, *this);
}

std::string TConfiguration::FileName(bool IncludePath) const {
  switch (ConfigType) {
    case TConfigType::ctTemplate: return (IncludePath ? TemplateMachinesDir() : std::string()) + FName + ".tmcfgx";
    case TConfigType::ctSaved: return (IncludePath ? UserConfigDir() : std::string()) + FName + ".mcfgx";
    default: return FName;
  }
}

std::string TConfiguration::ConfigTypeString() const {
  switch (ConfigType) {
    case TConfigType::ctTemplate: return gui::Translate("New");
    case TConfigType::ctProject: return gui::Translate("Project");
    case TConfigType::ctSaved: return gui::Translate("Saved");
    default: return gui::Translate("Default");
  }
}

std::string TConfiguration::GetMachineSeries() const {
  return FMachineSeries == "Unassigned" ? gui::Translate("Unassigned") : FMachineSeries;
}

bool TConfiguration::IsDifferentTo(const TConfiguration& aConfig) const {
  return FName != aConfig.FName || FCurrentToolActions != aConfig.FCurrentToolActions ||
         Plate->SectionID() != aConfig.Plate->SectionID() || Stud->SectionID() != aConfig.Stud->SectionID() ||
         ConfigType != aConfig.ConfigType || Plate->BaseMetal.FaLabel != aConfig.Plate->BaseMetal.FaLabel ||
         Plate->Strength.FaLabel != aConfig.Plate->Strength.FaLabel ||
         Stud->BaseMetal.FaLabel != aConfig.Stud->BaseMetal.FaLabel ||
         Stud->Strength.FaLabel != aConfig.Stud->Strength.FaLabel;
}

const TSectionInfo& TConfiguration::SectionInfoFor(TSectionType Kind) const {
  return Kind == TSectionType::stPlate ? *Plate : *Stud;
}

double TConfiguration::Flange(TSectionType Kind) const { return SectionInfoFor(Kind).SectionProfile->GetFlange(); }

double TConfiguration::Web(TSectionType Kind) const { return SectionInfoFor(Kind).SectionProfile->Web(); }

bool TConfiguration::Lipped(TSectionType Kind) const {
  return dynamic_cast<const TCSection*>(SectionInfoFor(Kind).SectionProfile) != nullptr;
}

bool TConfiguration::DoubleDimples(TSectionType Kind, bool IsFramingStick, bool StickDoubleDimples) const {
  if (!IsFramingStick || Dimple2(Kind) >= Flange(Kind)) return false;
  return SectionInfoFor(Kind).DoubleDimples || StickDoubleDimples;
}

bool TConfiguration::PlateTypeAllowed(const TSection& aSection) const {
  return std::find(AllowedPlateTypes.begin(), AllowedPlateTypes.end(), aSection.ClassName()) != AllowedPlateTypes.end();
}

bool TConfiguration::StudTypeAllowed(const TSection& aSection) const {
  return std::find(AllowedStudTypes.begin(), AllowedStudTypes.end(), aSection.ClassName()) != AllowedStudTypes.end();
}

TToolData* TConfiguration::ToolByID(std::uint8_t ID) const {
  for (const auto& E : ToolList_Active)
    if (E.Tool && E.Tool->ID == ID) return E.Tool.get();
  return nullptr;
}

TToolData* TConfiguration::ToolByName(const std::string& Name) const {
  for (const auto& E : ToolList_Active)
    if (E.Tool && E.Tool->Name() == Name) return E.Tool.get();
  return nullptr;
}

double TConfiguration::ChamferLength() const { return ChamferDetail.empty() ? 0 : ChamferDetail.front().X; }

// ---- project configurations -------------------------------------------------------------------

int TProjectConfigs::IndexOf(const std::string& Name) const {
  for (std::size_t I = 0; I < FEntries.size(); ++I)
    if (FEntries[I].first == Name) return int(I);
  return -1;
}

TConfiguration* TProjectConfigs::Find(const std::string& Name) const {
  const int I = IndexOf(Name);
  return I < 0 ? nullptr : FEntries[std::size_t(I)].second.get();
}

void TProjectConfigs::Add(const std::string& Name, std::unique_ptr<TConfiguration> Config) {
  FEntries.emplace_back(Name, std::move(Config));
}

void TProjectConfigs::AddCopy(const std::string& Name, const TConfiguration& Config) {
  if (IndexOf(Name) < 0) Add(Name, TConfiguration::Clone(Config));
}

void TProjectConfigs::Replace(int Index, std::unique_ptr<TConfiguration> Config) {
  FEntries.at(std::size_t(Index)).second = std::move(Config);
}

void TProjectConfigs::Delete(int Index) {
  if (Index < 0 || Index >= Count()) throw std::out_of_range("List index out of bounds");
  FEntries.erase(FEntries.begin() + Index);
}

std::vector<std::string> TProjectConfigs::Names() const {
  std::vector<std::string> Result;
  for (const auto& E : FEntries) Result.push_back(E.first);
  return Result;
}

TProjectConfigs& ProjectConfigs() {
  static TProjectConfigs Configs;
  return Configs;
}

// ---- stream form ------------------------------------------------------------------------------

TConfiguration::TConfiguration(TDStream& S) : TConfiguration(S, TVersionEx()) {}

TConfiguration::TConfiguration(TDStream& S, const TVersionEx& FileVersion) {
  CreateCollections();
  const auto Type = S.ReadValue<std::int32_t>();
  if (Type < 0 || Type > static_cast<std::int32_t>(TConfigType::ctDefault))
    throw EGetPutError("Unknown machine configuration type " + std::to_string(Type));
  ConfigType = static_cast<TConfigType>(Type);
  FName = S.ReadUnicodeStr();
  FOldConfigFile = S.ReadBool();
  switch (ConfigType) {
    case TConfigType::ctProject:
    case TConfigType::ctSaved: LoadBody(S, FileVersion); break;
    case TConfigType::ctDefault: MakeAsDefault(FName); break;
    case TConfigType::ctTemplate: LoadTemplate(S); break;
  }
}

void TConfiguration::LoadBody(TDStream& S, const TVersionEx& FileVersion) {
  const bool OldToolNames = FileVersion.LessThan("4.8.2.2");
  S.ReadStringList(GeneralEnabledOptions);
  S.ReadStringList(PlateEnabledOptions);
  S.ReadStringList(StudEnabledOptions);
  Boxing_Offset = S.ReadValue<double>();
  if (FileVersion.GreaterThan_Equal("4.8.5.2")) ExtraChamfers = S.ReadBool();
  S.ReadStringList(AllowedPlateTypes);
  S.ReadStringList(AllowedStudTypes);
  Bolt_Web2Center = S.ReadValue<double>();
  const auto FastenerCount = S.ReadValue<std::int32_t>();
  S.CheckCount(FastenerCount, MinFastenerBytes);
  for (std::int32_t I = 0; I < FastenerCount; ++I) Fasteners.push_back(std::make_unique<TFastener>(S));
  FCurrentToolActions = S.ReadUnicodeStr();
  FDefaultToolActions = S.ReadBool();
  if (FOldConfigFile) LoadOldActionSets(S, FileVersion);
  FFrameOrientation = static_cast<TFrameOrientation>(S.ReadValue<std::int32_t>());
  FMachineSeries = S.ReadUnicodeStr();
  FrameMode = S.ReadUnicodeStr();
  Kerf = S.ReadValue<double>();
  OnFlySwage = S.ReadBool();
  Plate = std::make_unique<TSectionInfo>(S);
  Stud = std::make_unique<TSectionInfo>(S);
  TabHeight = S.ReadValue<double>();
  S.ReadStringList(ToolActionFiles);
  if (OldToolNames) {
    const std::vector<std::string> OldNames = S.ReadStringList();
    S.ReadStringList();
    ResolveOldToolNames(OldNames);
  }
  S.ReadStringList(ToolList_Fixed);
  for (TToolList* List : {&ToolList_Active, &ToolList_All}) {
    const auto Count = S.ReadValue<std::int32_t>();
    S.CheckCount(Count, MinToolDataBytes);
    for (std::int32_t I = 0; I < Count; ++I) {
      auto Tool = std::make_unique<TToolData>(S);
      const std::string Name = Tool->Name();
      List->Add(Name, std::move(Tool));
    }
  }
  RelinkFasteners();
  TripleHoleSpacing = S.ReadValue<double>();
  TripleWebHoleWithBolt = S.ReadBool();
  if (OldToolNames) {
    S.ReadValue<std::uint8_t>();
    S.ReadValue<std::uint8_t>();
  }
  FlangeHoleHeight = S.ReadValue<double>();
  if (!FOldConfigFile) LoadToolActions();
  if (FileVersion.GreaterThan_Equal("4.8.2.0")) {
    const auto Count = S.ReadValue<std::int32_t>();
    S.CheckCount(Count, MinMappingBytes);
    for (std::int32_t I = 0; I < Count; ++I) {
      std::string Key = S.ReadUnicodeStr();
      ExplicitToolMapping[std::move(Key)] = S.ReadUnicodeStr();
    }
  }
  if (FileVersion.GreaterThan_Equal("4.8.4.11")) {
    const auto Count = S.ReadValue<std::int32_t>();
    S.CheckCount(Count, MinPointBytes);
    for (std::int32_t I = 0; I < Count; ++I) {
      const double X = S.ReadValue<double>();
      ChamferDetail.push_back({X, S.ReadValue<double>()});
    }
  } else {
    ChamferDetail = DefaultChamfer();
  }
}

// The action sets of a stored machine come from its tool action file as it is today. A project
// saved with a machine whose tools or tool action file are damaged still opens: the machine keeps
// blank sets, so nothing is punched and the export refuses it until the machine is replaced.
void TConfiguration::LoadToolActions() {
  const auto Warn = [&](const std::string& Refusal) {
    WarnOfUnusableMachine(FormatText(gui::Translate("%s. The project's frames on \"%s\" get no tool actions until "
                                                    "another machine is chosen for them."),
                                     {Refusal, FName}));
  };
  try {
    SetCurrentToolActions(FCurrentToolActions);
  } catch (const std::exception& E) {
    Warn(E.what());
    const std::string Name = FCurrentToolActions;
    MakeDefaultToolActions(Name);
    return;
  }
  // A tool action file the machine names that is gone today leaves the sets blank.
  if (ConfigType != TConfigType::ctDefault && FDefaultToolActions && FCurrentToolActions != "Unassigned" &&
      IndexOfText(ToolActionFiles, FCurrentToolActions) >= 0 && ToolActionFileName(FCurrentToolActions).empty())
    Warn(MissingToolActionFileText(FName, FCurrentToolActions));
}

void TConfiguration::LoadOldActionSets(TDStream& S, const TVersionEx& FileVersion) {
  const auto Rows = S.ReadValue<std::int32_t>();
  S.CheckCount(Rows, MinActionRowBytes);
  ActionDefs.resize(std::size_t(Rows));
  for (TActionRow& Row : ActionDefs) {
    if (S.ReadUnicodeStr() != "Valid") continue;  // an absent row
    for (auto& Set : Row) Set = std::make_unique<TToolActions>(S, FileVersion);
  }
}

// Actions of files older than 4.8.2.2 name their tool by its index in the old tool-name list.
void TConfiguration::ResolveOldToolNames(const std::vector<std::string>& OldNames) {
  for (TActionRow& Row : ActionDefs)
    for (auto& Set : Row)
      if (Set)
        for (RActionRecs& R : Set->ActionArray)
          for (RAction& A : R.Actions) {
            if (A.ActionIndex >= OldNames.size())
              throw EGetPutError("A tool action names tool " + std::to_string(A.ActionIndex) +
                                 ", which the configuration does not list");
            A.Action = OldNames[A.ActionIndex];
          }
}

// Each fastener takes the machine's tool of its name; without one it keeps the tool it read.
void TConfiguration::RelinkFasteners() {
  for (auto& F : Fasteners) {
    if (!F->Action) continue;
    for (const auto& E : ToolList_All)
      if (E.Tool && E.Tool->Name() == F->Action->Name()) {
        F->UseTool(E.Tool.get());
        break;
      }
  }
}

void TConfiguration::LoadTemplate(TDStream& S) {
  const auto PlateSectionID = S.ReadValue<std::int32_t>();
  const auto StudSectionID = S.ReadValue<std::int32_t>();
  const std::string Actions = S.ReadUnicodeStr();
  // The template is read again from its file: one that is damaged today leaves the project
  // openable on the built-in default under the template's name.
  try {
    Initialise(FName, TConfigType::ctTemplate, PlateSectionID, StudSectionID);
    SetCurrentToolActions(Actions);
  } catch (const std::exception& E) {
    WarnOfUnusableMachine(FormatText(gui::Translate("%s. The project's frames on \"%s\" use the default machine "
                                                    "until another machine is chosen for them."),
                                     {E.what(), FName}));
    const std::string Name = FName;
    CreateCollections();
    MakeAsDefault(Name);
  }
  Plate->BaseMetal.Load(S);
  Plate->Strength.Load(S);
  Stud->BaseMetal.Load(S);
  Stud->Strength.Load(S);
  ConvertToProjectConfig();
}

void TConfiguration::Store(TDStream& S) const {
  S.WriteValue(static_cast<std::int32_t>(ConfigType));
  S.WriteUnicodeStr(FName);
  S.WriteBool(FOldConfigFile);
  if (ConfigType == TConfigType::ctTemplate) StoreTemplate(S);
  if (ConfigType != TConfigType::ctProject && ConfigType != TConfigType::ctSaved) return;
  StoreBody(S);
  ProjectConfigs().AddCopy(FName, *this);
}

// What the reader of a template expects: the template is read again from its file and only the
// choices made for the project are stored.
void TConfiguration::StoreTemplate(TDStream& S) const {
  S.WriteValue(Plate->SectionID());
  S.WriteValue(Stud->SectionID());
  S.WriteUnicodeStr(FCurrentToolActions);
  Plate->BaseMetal.Store(S);
  Plate->Strength.Store(S);
  Stud->BaseMetal.Store(S);
  Stud->Strength.Store(S);
}

void TConfiguration::StoreBody(TDStream& S) const {
  S.WriteStringList(GeneralEnabledOptions);
  S.WriteStringList(PlateEnabledOptions);
  S.WriteStringList(StudEnabledOptions);
  S.WriteValue(Boxing_Offset);
  S.WriteBool(ExtraChamfers);
  S.WriteStringList(AllowedPlateTypes);
  S.WriteStringList(AllowedStudTypes);
  S.WriteValue(Bolt_Web2Center);
  S.WriteValue(StoredCount(Fasteners.size()));
  for (const auto& F : Fasteners) F->Store(S);
  S.WriteUnicodeStr(FCurrentToolActions);
  S.WriteBool(FDefaultToolActions);
  if (FOldConfigFile) {
    S.WriteValue(StoredCount(ActionDefs.size()));
    for (const TActionRow& Row : ActionDefs) {
      const bool Present = std::any_of(Row.begin(), Row.end(), [](const auto& Set) { return Set != nullptr; });
      S.WriteUnicodeStr(Present ? "Valid" : "");
      if (!Present) continue;
      for (const auto& Set : Row) (Set ? *Set : *TToolActions::CreateBlank()).Store(S);
    }
  }
  S.WriteValue(static_cast<std::int32_t>(FFrameOrientation));
  S.WriteUnicodeStr(FMachineSeries);
  S.WriteUnicodeStr(FrameMode);
  S.WriteValue(Kerf);
  S.WriteBool(OnFlySwage);
  Plate->Store(S);
  Stud->Store(S);
  S.WriteValue(TabHeight);
  S.WriteStringList(ToolActionFiles);
  S.WriteStringList(ToolList_Fixed);
  for (const TToolList* List : {&ToolList_Active, &ToolList_All}) {
    S.WriteValue(StoredCount(List->Count()));
    for (const auto& E : *List) {
      if (E.Tool)
        E.Tool->Store(S);
      else
        TToolData(E.Name, 255, 0, TToolDrawStyle::dsUnknown).Store(S);
    }
  }
  S.WriteValue(TripleHoleSpacing);
  S.WriteBool(TripleWebHoleWithBolt);
  S.WriteValue(FlangeHoleHeight);
  S.WriteValue(StoredCount(ExplicitToolMapping.size()));
  for (const auto& [Key, Value] : ExplicitToolMapping) {
    S.WriteUnicodeStr(Key);
    S.WriteUnicodeStr(Value);
  }
  S.WriteValue(StoredCount(ChamferDetail.size()));
  for (const RPoint2D& P : ChamferDetail) {
    S.WriteValue(P.X);
    S.WriteValue(P.Y);
  }
}
