// A plan: one layout drawing of a project (external walls, internal walls, trusses, sub floors or
// miscellaneous frames). Every plan entity that stands for a frame owns one; the plan keeps the
// frames in its item list, links them to their entities, chooses the machine configuration its
// frames use unless they have their own, keeps the per-user default builder scripts and answers
// where other walls meet a wall.
#pragma once

#include "PlanEntities.h"
#include "ProjectObject.h"
#include "framing/Frame.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class TConfiguration;
class TScript;
class TUtf8Ini;
class TWallObject;

// What a plan asks of its project.
class IPlanProject {
 public:
  virtual std::string ProjectName() = 0;
  // The project's configuration for a plan kind (0 external walls ... 4 miscellaneous).
  virtual TConfiguration* ProjectConfiguration(int Kind) = 0;
  // The project as tree, storage and ID owner; null for a project that has none of these.
  virtual TProject_Object* ProjectObject() { return nullptr; }

 protected:
  ~IPlanProject() = default;
};

struct RFrameIntersection {
  double Width = 0;
  double Offset = 0;
};
using TFrameIntersectionArray = std::vector<RFrameIntersection>;

// One frame stream of a plan storage, handed to the plan loader; NewName is set when the loader
// renames the stream (a negative name becomes the frame's ID).
struct RStoredFrame {
  std::string StreamName;
  std::unique_ptr<TDStream> Stream;
  std::string NewName;
};

// What "Export Data" wrote: the files (full paths, in order) and the frames it left out because
// they are not built ("<plan's folder>-<frame>": the plan named as its folder is, so that two plans
// of one name tell their frames apart).
struct RExportReport {
  std::vector<std::string> Files;
  std::vector<std::string> NotBuilt;
};

// A frame that "Export Data" writes: built or pre-processed (a clone as its source is). Frames
// to be built or rebuilt are left out of the export and of the reports' counts alike.
bool FrameIsBuilt(TFrame& Frame);

// The folder name of a plan's export under the project's folder: the plan name made safe, with
// " (2)", " (3)", ... when Taken holds it already (letter case ignored); the name is added to Taken.
std::string ExportFolderName(const std::string& PlanName, std::vector<std::string>& Taken);

class TPlan : public TProject_Object, public IFrameOwner, public IPlanData {
 public:
  double Elevation = 0;
  bool Loaded = false;

  // A new plan of the kind: an empty drawing and the trailing item "NULL".
  TPlan(IPlanProject* aProject, std::uint8_t aKind);
  ~TPlan() override;

  // A plan read from its information stream and its frame streams (the current file version
  // says which fields are present); each frame is linked to the plan entity of its ID.
  static std::unique_ptr<TPlan> Load(IPlanProject* aProject, TDStream& Info, std::vector<RStoredFrame>& Frames);
  // The plan information stream in the current layout.
  void SaveInfo(TDStream& S);

  // With aKind 255 the plan stored in the project's storage Source; otherwise a new plan of the
  // kind in a new storage named by the project's next ID. Either way the plan gets its tree node
  // under the project's node, selected.
  static std::unique_ptr<TPlan> Create(IPlanProject* anOwner, std::uint8_t aKind, const std::string& Source = "");
  // Writes the plan information stream and every frame stream into the plan's storage (streams
  // whose content did not change are left as they are).
  void Save() override;
  // Removes the plan's storage from the project's storage (the plan is being deleted).
  void DeleteStorage();
  void Activate() override;
  void Deactivate() override;
  // Selects the plan's node (the CAD view's cancel without a running command).
  void Cancel();
  // A frame entity's selection changed: the tree shows it.
  void StickSelect();
  void FocusSpecCoord();
  RPlanData PlanData() override;

  std::uint8_t Kind() const { return FKind; }
  TPlanEntities& Drawing() const { return *FDrawing; }

  // ---- frames --------------------------------------------------------------------------------------
  // The frames in item order (the trailing entry is not a frame).
  std::vector<TFrame*> PlanFrames() override;
  bool AnyMayBeCloneOf(const TFrame& Source) override;
  void ForEachFrame(const std::function<void(TFrame&)>& Proc);
  // The external-wall frames first, each group by full name; numExternal gets the first group's size.
  std::vector<TFrame*> SortedFrames(int& numExternal);
  static bool ContainsFrameType(int aPlanKind, int aFrameKind);
  // The frames a template may be taken from, each under "<plan>-<frame>": not aFrameToExclude, not
  // a clone, not on a selected entity, and of the kind of entity the current frame display is on
  // (any kind when there is none).
  void AddFramesToList(std::vector<std::pair<std::string, TFrame*>>& AList, const TFrame* AFrameToExclude);

  // ---- clipboard ------------------------------------------------------------------------------------
  // Puts the selected plan entities, then the frames of the selected ones; answers how many
  // entities were put.
  int Copy(TDStream& S);
  // Reads what Copy put and inserts the entities (with their frames) into the drawing, selected;
  // they are added to addedItems when given (not owned there). Nothing is inserted when the data
  // cannot be read whole.
  void Paste(TDStream& S, std::vector<TObject2D*>* addedItems);

  // ---- configuration --------------------------------------------------------------------------------
  TConfiguration* GetConfiguration();
  TConfiguration* GetExtConfiguration();
  // The project's configuration for the plan's kind (External: for external walls); none outside
  // a project.
  TConfiguration* ProjectsConfiguration(bool External) const {
    return FProject ? FProject->ProjectConfiguration(External ? 0 : FKind) : nullptr;
  }
  bool UsingProjectsConfig() const { return !FConfiguration; }
  bool UsingProjectsExtConfig() const { return (FKind == 0 || FKind == 1) && !FExtConfiguration; }
  void SetConfiguration(std::unique_ptr<TConfiguration> Value);
  void SetExtConfiguration(std::unique_ptr<TConfiguration> Value);
  // Every frame that uses the plan's configuration (with ExternalWallsOnly the external walls,
  // otherwise the other walls; panels always) takes its width again and must be rebuilt.
  void ApplyPlanConfigToFrames(bool ExternalWallsOnly) { ConfigurationChanged(ExternalWallsOnly); }
  bool ValidExport(std::string& aMessage);
  bool GetSuppressID() const { return FDrawing->Flags & flgSuppressID; }
  void SetSuppressID(bool Value);

  // An entity of the plan drawing, or with IncludeFrameSearch of a frame drawing, on the layer.
  bool ObjectOnLayer(int aLayerIndex, bool IncludeFrameSearch);
  bool UsingConfig(const std::string& aConfigFileName);
  // An edited configuration of the same name and type replaces the plan's and its frames' own.
  void UpdateConfigs(const TConfiguration& aNewConfig);
  void UpdateMappedExplicits();
  // Saved configurations of the plan and its frames become project configurations.
  void ConvertSavedConfigs();
  // The distinct explicit tool names of all frames, in first-seen order.
  std::vector<std::string> GetExplicitToolNames();
  // For every built frame, a copy of the wall's start end at each stud, on the layer aLayer.
  void AddStuds(TDCollection& Dest, int aLayer);

  // ---- tallies ----------------------------------------------------------------------------------------
  int TallyFasteners(std::uint8_t aKind) override;
  double TallyMaterial(std::uint8_t aKind, bool Plate) override;
  int TallySticks() override;
  // The image of plan nodes (and of frames in plans) of a kind; -1 for none.
  static int PlanImage(std::uint8_t aKind);

  // ---- walls ---------------------------------------------------------------------------------------------
  // Where the other walls of the plan end at Subject's sides, within the tolerance of the program
  // setting "frmMain"/"AutoTripDist" (mm, 10 when missing).
  void FindFrameIntersections(TWallObject& Subject, TFrameIntersectionArray& Result);
  void FindFrameIntersections(TWallObject& Subject, TFrameIntersectionArray& Result, double Tolerance);

  // ---- plan scripts -------------------------------------------------------------------------------
  // The builder scripts offered for plans of this kind (tagged for plans), sorted by name, each
  // with its record: "<new>" until the plan script is first opened under that name. Taken from
  // the frame-script manager the first time they are asked for while one exists.
  using TPlanScripts = std::vector<std::pair<std::string, std::unique_ptr<TScript>>>;
  TPlanScripts& Scripts();
  // The record of the plan script chosen last (one of Scripts), or none.
  TScript* ActiveScript = nullptr;

  // ---- per-user script defaults ----------------------------------------------------------------
  std::string ReadDefaultScript(const std::string& aClassName) override;
  void WriteDefaultScript(const std::string& aValue, const std::string& aClassName);
  // "Scripts.dflt" in the script defaults folder, made (or copied from the folder the settings
  // name) when missing; null when it still does not exist.
  static std::unique_ptr<TUtf8Ini> GetDefaultsFile();

  // Writes "<plan name>_Properties.txt" into Folder (the current folder when empty): the plan's
  // name and every frame's properties. Path separators in the name cannot lead outside Folder.
  void WriteProperties(const std::string& Folder = "");
  // The file name WriteProperties uses.
  std::string PropertiesFileName() const;

  // Writes the machine output of every built frame (built or pre-processed) into Folder, which is
  // made when missing and a file goes into it (a plan with nothing to write makes none): one file "<frame full
  // name>.rfm" per frame, an object stream as the frame's drawing writes it for the frame's quantity. A clone writes
  // its source's sticks under its own name. Names are made safe for the file system, and a name already written gets "
  // (2)", " (3)", ... Raises EFCreateError when a file cannot be written.
  void Export(const std::string& Folder, RExportReport& Report);

  // ---- IFrameOwner ------------------------------------------------------------------------------
  TConfiguration* PlanConfiguration() override { return GetConfiguration(); }
  TConfiguration* PlanExtConfiguration() override { return GetExtConfiguration(); }
  std::string PlanName() override { return Text; }
  std::string ProjectName() override { return FProject ? FProject->ProjectName() : std::string(); }
  bool PlanLoaded() override { return Loaded; }
  double PlanElevation() override { return Elevation; }
  TStorage* PlanStorage() override { return FStorage; }
  IProjectTreeObserver* PlanTree() override { return FTree; }
  TProject_Object* PlanObject() override { return this; }
  std::uint8_t PlanKind() override { return FKind; }

  // The plan's node of the 3D model (VRML 97): its VRML-marked entities as prisms, then its frames
  // (only those of Frames, in that order, when given).
  void VRML(std::ostream& File, const std::vector<TFrame*>* Frames = nullptr);

 private:
  void AddFrame(TObject2D& Sender);
  void DeleteFrame(TObject2D& Sender, int anID);
  void ConfigurationChanged(bool External);
  void HookDrawing();
  void CreateNode();
  void OpenStorage(const std::string& Name, bool CreateNew);
  void LoadFromStorage();

  IPlanProject* FProject = nullptr;
  std::unique_ptr<TConfiguration> FConfiguration;
  std::unique_ptr<TPlanEntities> FDrawing;
  std::unique_ptr<TConfiguration> FExtConfiguration;
  std::uint8_t FKind = 0;
  // The item list holds the frames (not owned: their entities own them), then "NULL" or "Info".
  std::vector<std::unique_ptr<TFrame>> FUnlinked;  // loaded frames without their entity
  std::optional<std::uint64_t> FNoClonesAt;        // the clone-link count when no frame was a clone
  std::unique_ptr<TStorage> FOwnStorage;
  TPlanScripts FScripts;
  bool FScriptsListed = false;
};
