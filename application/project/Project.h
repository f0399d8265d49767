// The project: the root of the framing model, a named job for a client holding plans, each plan
// holding frames. It owns the working copy of the project file (a temporary compound file that
// plans and frames write into and that a save copies to the chosen file), the machine
// configurations of the project (one per plan kind) and its property form, and answers the
// whole-project questions of reports, exports and dialogs.
#pragma once

#include "Plan.h"
#include "ProjectObject.h"
#include "output/PluginRecords.h"

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

class TConfiguration;
class TRootStorage;
class TSection;
class TVersionEx;

// What the new-project dialog chooses for each configuration of a new project; the length of
// ConfigFiles is the number of configurations (shorter arrays give empty or 0 entries).
struct TNewProjectDefaults {
  std::vector<std::string> ConfigFiles;
  std::vector<std::int32_t> StudSectionIDs, PlateSectionIDs;
  std::vector<std::string> ToolActionFiles;
  std::vector<std::string> StudBMT, PlateBMT, StudStrength, PlateStrength;
  std::size_t Count() const { return ConfigFiles.size(); }
  void Clear() { *this = {}; }
};
TNewProjectDefaults& NewProjectDefaults();

class TProject : public TProject_Object, public IPlanProject, public IProject {
 public:
  std::string Client;
  std::vector<std::unique_ptr<TConfiguration>> Configurations;
  double CreateDate = 0;  // days since 30 December 1899
  std::string JobNum;
  bool MakeDirtyOnActivate = false;
  std::vector<const TSection*> Sections;

  TProject();
  ~TProject() override;

  // Makes the project from an open project file, or a new one when Source is null, telling aTree
  // (may be null) about the project, its plans and frames. A file the reader refuses raises its
  // exception; the project then leaves the tree without plans.
  void Build(TRootStorage* Source, IProjectTreeObserver* aTree);
  // Reads the project information stream of the working storage and creates the plans.
  void Load();
  // Writes the project information stream and every plan into the working storage.
  void Save() override;
  // Saves, then copies the working storage into the compound file Dest, which is replaced as a
  // whole only when everything has been written.
  void SaveAll(const std::string& Dest);

  void Activate() override;
  void Deactivate() override;
  // Brings the main window's property page of the project up to date while the project is active.
  void UpdateForm();

  TPlan* AddPlan(std::uint8_t aKind);
  // Deletes Selected (the tree view's selection) when it is one of the plans; otherwise nothing.
  void DeletePlan(const TProject_Object* Selected);
  std::vector<TPlan*> Plans() const;
  TProject_Object* CurrentPlan() const { return FCurrentPlan; }
  void SetCurrentPlan(TProject_Object* Value) { FCurrentPlan = Value; }
  bool UsingOldConfigs() const { return FUsingOldConfigs; }

  // ---- configurations --------------------------------------------------------------------------
  void ReloadConfigurations();
  void UpdateConfigs(const TConfiguration& aNewConfig);
  bool UsingConfig(const std::string& aConfigFileName) const;
  void UpdateMappedExplicits();
  // The distinct explicit tool names of all plans in first-seen order; empty when none.
  std::vector<std::string> GetExplicitToolNames();
  bool ValidExport(std::string& aMessage) override;
  // "Export Data": when ValidExport refuses, or a frame it would write holds no stick (its file
  // would cut nothing), false with the reasons (every such frame named) in aMessage and nothing
  // written; otherwise every plan's built frames into a folder of Root named after the plan
  // (TPlan::Export, ExportFolderName), with what was written and left out in Report.
  bool Export(const std::string& Root, RExportReport& Report, std::string& aMessage);
  bool ObjectOnLayer(int aLayerIndex);

  int TallyFasteners(std::uint8_t aKind) override;
  double TallyMaterial(std::uint8_t aKind, bool Plate) override;
  int TallySticks() override;
  RProjectData ProjectData() override;
  // The project's 3D model: every plan's node in item order.
  void VRML(std::ostream& File);

  // ---- IPlanProject ----------------------------------------------------------------------------
  std::string ProjectName() override { return Text; }
  TConfiguration* ProjectConfiguration(int Kind) override;
  TProject_Object* ProjectObject() override { return this; }
  // The plans whose frames the tallies of aKind count: those of that kind, and for external
  // walls (pkWallExt) the wall plans too.
  bool MatchesKind(const TPlan& P, std::uint8_t aKind) const;

 private:
  void NewProject();
  void ReadInfo(TDStream& S, const TVersionEx& Version);
  void WriteInfo(TDStream& S);
  void ReadConfigurations(TDStream& S, const TVersionEx& Version, std::int32_t Count);
  void ReadPlans();
  void FreePlans();

  TProject_Object* FCurrentPlan = nullptr;
  bool FUsingOldConfigs = false;
  std::unique_ptr<TRootStorage> FWorking;
  std::vector<std::unique_ptr<TPlan>> FPlans;
};
