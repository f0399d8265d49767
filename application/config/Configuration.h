// A machine configuration: one roll-forming machine as the detailing program uses it — the tools
// it carries and uses, what it punches at each kind of stick intersection (the tool action sets,
// read from the selected tool action file), its fasteners, the stud and plate sections with
// their options, and its general dimensions.
//
// A configuration is read from an enciphered configuration file (Create), from an old plain
// file (CreateFromOldFormat), from a project's stream (the loading constructor), copied (Clone)
// or made as the built-in default (MakeAsDefault; also whenever the named file is missing).
// WriteToFile saves it as an enciphered file that Create reads back.
#pragma once

#include "ConfigTypes.h"
#include "SectionInfo.h"
#include "ToolActions.h"
#include "collections/Collections.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class TDStream;
class TVersionEx;
class TUtf8Ini;
class TMultiSectionUtf8Ini;
class TSection;
class TObject2D;

// The 16 action sets of one row, by intersection class; a row that is absent holds none.
using TActionRow = std::array<std::unique_ptr<TToolActions>, 16>;
// Whether an action of the rows punches the tool (its name compared without letter case).
bool ActionRowsPlace(const std::vector<TActionRow>& Rows, const std::string& Tool);
// Refuses (std::runtime_error naming the section and the tool) a machine whose fastener section was
// lost, or whose dimple or screw tool no fastener names and no row punches, so that its joints
// would go without their screws.
void CheckFastenerSection(const TMultiSectionUtf8Ini& Ini, const TToolList& Tools, const std::vector<TActionRow>& Rows);
// Refuses a tool in use ([TOOLS], [TOOLS_OPTIONAL_ON]) given the number of another, naming both.
void CheckToolNumbers(const TMultiSectionUtf8Ini& Ini);
// Refuses a tool that cuts along the stick (CutsAlongTheStick) whose length in Section is 0,
// naming its key.
void CheckToolLengths(const TMultiSectionUtf8Ini& Ini, const TToolList& Tools, const char* Section);

class TConfiguration : public TObject {
 public:
  // Reads the configuration aName of the given kind from its file (a name with an extension of
  // at least one character after the dot loses it). "Unassigned" or ctDefault give the built-in
  // default; a missing file gives the default under the name (a missing template: under
  // "Unassigned"). A section ID of -1 leaves that section on the default section.
  TConfiguration(const std::string& aName, TConfigType aConfigType, std::int32_t PlateSectionID = -1,
                 std::int32_t StudSectionID = -1);
  // The stream form, as a project file of FileVersion holds it. The one-argument form reads
  // the running program's own layout.
  TConfiguration(TDStream& S, const TVersionEx& FileVersion);
  explicit TConfiguration(TDStream& S);
  ~TConfiguration() override;
  // A deep copy; its fasteners use its own tools.
  static std::unique_ptr<TConfiguration> Clone(const TConfiguration& aClonee);
  // Reads an old plain ".cfg" configuration (see ConfigFiles.h).
  static std::unique_ptr<TConfiguration> CreateFromOldFormat(const std::string& aFileName);

  void Store(TDStream& S) const;

  void Initialise(const std::string& aName, TConfigType aConfigType, std::int32_t PlateSectionID,
                  std::int32_t StudSectionID);
  void MakeAsDefault(const std::string& aName = "");
  // Writes an enciphered configuration file: aFileName as it stands when it names a folder,
  // else in UserConfigDir. The configuration becomes ctSaved under the file's name.
  void WriteToFile(const std::string& aFileName);
  // The deciphered text that WriteToFile enciphers.
  std::string FileText() const;

  // Tools, action sets and fasteners.
  void SetCurrentToolActions(const std::string& Value);
  void BuildToolArray(const TMultiSectionUtf8Ini& IFile);
  // An empty name takes the first tool action file of the configuration. A file that is damaged,
  // or that names tools the machine cannot punch nor mark "Bad" (EMachineLacksTools), is refused
  // and the configuration keeps the sets it has.
  void BuildActions(const std::string& ToolingActions = "");
  void BuildFastenerArray(const TUtf8Ini& IFile);
  void MakeDefaultToolActions(const std::string& aName = "");
  const TFastener* FastenerByType(TIntersectionType IType) const;
  bool CentreToCentreOnly() const;

  // Section informations.
  void UpdateSectionProfiles(std::int32_t PlateSectionID, std::int32_t StudSectionID);
  // By caption; "Unassigned" is the default section; an absent name changes nothing.
  void UpdateSectionProfiles(const std::optional<std::string>& PlateSectionName,
                             const std::optional<std::string>& StudSectionName);
  void UpdateSectionIniData(const TMultiSectionUtf8Ini& IFile, std::int32_t PlateSectionID, std::int32_t StudSectionID);

  void ConvertToProjectConfig();
  std::string FileName(bool IncludePath) const;
  std::string ConfigTypeString() const;
  // The machine series; "Unassigned" translated.
  std::string GetMachineSeries() const;
  bool IsDefault() const { return ConfigType == TConfigType::ctDefault; }
  bool IsDifferentTo(const TConfiguration& aConfig) const;
  bool OnFlat() const { return FFrameOrientation == TFrameOrientation::foOnFlat; }
  bool OnEdge() const { return FFrameOrientation == TFrameOrientation::foOnEdge; }
  bool BackToBack() const { return FFrameOrientation == TFrameOrientation::foBackToBack; }

  // Queries for a stick, by its kind: plates use Plate, every other kind Stud.
  const TSectionInfo& SectionInfoFor(TSectionType Kind) const;
  bool Boxable(TSectionType Kind) const { return SectionInfoFor(Kind).Boxable; }
  bool CruciformUsed(TSectionType Kind) const { return SectionInfoFor(Kind).UseCruciform; }
  bool HasChamfer(TSectionType Kind) const { return SectionInfoFor(Kind).UseChamfer; }
  double Dimple1(TSectionType Kind) const { return SectionInfoFor(Kind).Fastener1; }
  double Dimple2(TSectionType Kind) const { return SectionInfoFor(Kind).Fastener2; }
  double Flange(TSectionType Kind) const;
  double Web(TSectionType Kind) const;
  bool Lipped(TSectionType Kind) const;
  // False for a stick that is not a framing stick or whose second fastener is not below the
  // flange; otherwise the section's or the stick's own double-dimple flag.
  bool DoubleDimples(TSectionType Kind, bool IsFramingStick, bool StickDoubleDimples) const;

  // The same queries for a stick (Item): a plate's section information for plates, the stud's for
  // every other stick. KindOf and the stick's DoubleDimples are defined with the framing sticks.
  static TSectionType KindOf(const TObject2D& Item);
  const TSectionInfo& SectionInfoFor(const TObject2D& Item) const { return SectionInfoFor(KindOf(Item)); }
  bool Boxable(const TObject2D& Item) const { return Boxable(KindOf(Item)); }
  bool CruciformUsed(const TObject2D& Item) const { return CruciformUsed(KindOf(Item)); }
  bool HasChamfer(const TObject2D& Item) const { return HasChamfer(KindOf(Item)); }
  double Dimple1(const TObject2D& Item) const { return Dimple1(KindOf(Item)); }
  double Dimple2(const TObject2D& Item) const { return Dimple2(KindOf(Item)); }
  double Flange(const TObject2D& Item) const { return Flange(KindOf(Item)); }
  double Web(const TObject2D& Item) const { return Web(KindOf(Item)); }
  bool Lipped(const TObject2D& Item) const { return Lipped(KindOf(Item)); }
  bool DoubleDimples(const TObject2D& Item) const;

  bool PlateTypeAllowed(const TSection& aSection) const;
  bool StudTypeAllowed(const TSection& aSection) const;
  TToolData* ToolByID(std::uint8_t ID) const;
  // Letter case counts.
  TToolData* ToolByName(const std::string& Name) const;
  double ChamferLength() const;

  const std::string& CurrentToolActions() const { return FCurrentToolActions; }
  TFrameOrientation FrameOrientation() const { return FFrameOrientation; }
  bool DefaultToolActions() const { return FDefaultToolActions; }
  bool OldConfigFile() const { return FOldConfigFile; }
  const std::string& MachineSeries() const { return FMachineSeries; }
  const std::string& Name() const { return FName; }

  std::string FCurrentToolActions;
  TFrameOrientation FFrameOrientation = TFrameOrientation::foOnFlat;
  bool FDefaultToolActions = false;
  bool FOldConfigFile = false;
  std::string FMachineSeries;
  std::string FName;

  std::vector<TActionRow> ActionDefs;
  std::vector<std::string> AllowedPlateTypes, AllowedStudTypes;
  double Bolt_Web2Center = 0;
  double Boxing_Offset = 0;
  std::vector<RPoint2D> ChamferDetail;
  TConfigType ConfigType = TConfigType::ctDefault;
  bool DualSection = false;
  std::map<std::string, std::string> ExplicitToolMapping;  // keys compare with letter case
  bool ExtraChamfers = false;
  std::vector<std::unique_ptr<TFastener>> Fasteners;
  double FlangeHoleHeight = 0;
  std::string FrameMode;
  std::vector<std::string> GeneralEnabledOptions, PlateEnabledOptions, StudEnabledOptions;
  double Kerf = 0;
  bool OnFlySwage = false;
  std::unique_ptr<TSectionInfo> Plate, Stud;
  double TabHeight = 0;
  std::vector<std::string> ToolActionFiles;  // compared without letter case
  TToolList ToolList_Active;
  TToolList ToolList_All;
  std::vector<std::string> ToolList_Fixed;  // compared without letter case
  double TripleHoleSpacing = 0;
  bool TripleWebHoleWithBolt = false;

 private:
  TConfiguration();
  void CreateCollections();
  // The rows of TOOL_ACTIONS against the tools in use (see TToolActions for Missing). A tool
  // action file's row goes where its key says (ActionRowOfKey); an old configuration's rows stand
  // in file order (ByKey false).
  std::vector<TActionRow> ReadActionRows(const TUtf8Ini& IFile, std::vector<std::string>* Missing = nullptr,
                                         bool ByKey = true) const;
  void ReadFile(const TMultiSectionUtf8Ini& Ini, std::int32_t PlateSectionID, std::int32_t StudSectionID);
  void ReadGeneral(const TMultiSectionUtf8Ini& Ini);
  void ReadLists(const TMultiSectionUtf8Ini& Ini);
  void LoadBody(TDStream& S, const TVersionEx& FileVersion);
  void LoadToolActions();
  void LoadOldActionSets(TDStream& S, const TVersionEx& FileVersion);
  void ResolveOldToolNames(const std::vector<std::string>& OldNames);
  void LoadTemplate(TDStream& S);
  void StoreBody(TDStream& S) const;
  void StoreTemplate(TDStream& S) const;
  void RelinkFasteners();
  void ReadOldFile(const TMultiSectionUtf8Ini& Ini);
  void ReadOldTools(const TMultiSectionUtf8Ini& Ini);
};

// The project configurations of the open project: configuration name (letter case counts) to
// an owned copy, in the order they were added. Filled and emptied by the project reader.
class TProjectConfigs {
 public:
  int Count() const { return int(FEntries.size()); }
  int IndexOf(const std::string& Name) const;
  const std::string& Name(int Index) const { return FEntries.at(std::size_t(Index)).first; }
  TConfiguration& Config(int Index) const { return *FEntries.at(std::size_t(Index)).second; }
  TConfiguration* Find(const std::string& Name) const;
  void Add(const std::string& Name, std::unique_ptr<TConfiguration> Config);
  // Adds a copy under the name unless the name is listed.
  void AddCopy(const std::string& Name, const TConfiguration& Config);
  void Replace(int Index, std::unique_ptr<TConfiguration> Config);
  void Delete(int Index);
  void Clear() { FEntries.clear(); }
  std::vector<std::string> Names() const;

 private:
  std::vector<std::pair<std::string, std::unique_ptr<TConfiguration>>> FEntries;
};

TProjectConfigs& ProjectConfigs();
