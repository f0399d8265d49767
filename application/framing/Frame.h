// A frame: the detailed steel assembly behind one plan entity (a wall or a panel). It holds its
// drawing of sticks, the builder script that makes that drawing, an optional machine
// configuration of its own, a quantity and a build status. A frame may be a clone of another
// frame of its plan: it then shows and exports the source's drawing and follows its status.
#pragma once

#include "FrameEntities.h"
#include "Plotwell/Primitives.h"
#include "output/PluginRecords.h"
#include "project/ProjectObject.h"

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

class IFrameDisplay;
class TFrame;
class TLayer;
class TObject2D;
class TPolyLine;
class TScript;
class TVersionEx;

enum class TBuildStatus : std::uint8_t { bsUnbuilt, bsBuilt, bsRebuild, bsPreProcessed };

// What a frame asks of the plan that owns it.
class IFrameOwner {
 public:
  virtual TConfiguration* PlanConfiguration() = 0;
  virtual TConfiguration* PlanExtConfiguration() = 0;
  virtual std::string PlanName() = 0;
  virtual std::string ProjectName() = 0;
  virtual bool PlanLoaded() = 0;
  // The plan's elevation, mm (the 3D model places frames on it).
  virtual double PlanElevation() { return 0; }
  virtual std::vector<TFrame*> PlanFrames() = 0;
  // Whether one of the plan's frames may be a clone of Source (TFrame::MayBeCloneOf).
  virtual bool AnyMayBeCloneOf(const TFrame& Source);
  // The per-user default builder script for frames of an entity class ("Manual" when none).
  virtual std::string ReadDefaultScript(const std::string& aClassName) = 0;
  // The plan's storage (which holds the frame streams), the project tree and the plan's node;
  // null for a plan outside a project.
  virtual TStorage* PlanStorage() { return nullptr; }
  virtual IProjectTreeObserver* PlanTree() { return nullptr; }
  virtual TProject_Object* PlanObject() { return nullptr; }
  virtual std::uint8_t PlanKind() { return 0; }

 protected:
  ~IFrameOwner() = default;
};

// The frame drawing being built and the frame-display interface of its entity, read by the
// script objects while a builder script runs; and the application's current frame display.
TFrameEntities*& BuildingFrameEntities();
IFrameDisplay*& BuildingFrameDisplay();
IFrameDisplay*& CurrentFrameDisplay();

void ReplaceConfiguration(std::unique_ptr<TConfiguration>& Slot, const TConfiguration& aNewConfig);

class TFrame : public TProject_Object, public IFrame, public IFrameData {
 public:
  std::int32_t CloneID = -1;
  double Elevation = 0;
  double Pitch = 0;
  std::int32_t Quantity = 1;
  std::unique_ptr<TScript> Script;

  // A new frame for a plan entity: ID and text from the entity, unbuilt, a new script "<new>".
  TFrame(TObject2D* aEntity, std::uint8_t aKind);
  // The object-stream form (type id 5013).
  explicit TFrame(TDStream& S);
  // A frame stream of a plan storage as a file of the current file version holds it; aPlanKind is
  // the owning plan's kind (old files only say whether the frame is an external wall).
  static std::unique_ptr<TFrame> LoadStored(TDStream& S, std::uint8_t aPlanKind);
  // The frame stored in the stream StreamName of the owner plan's storage, as the file being read
  // holds it; its operations are made and its tree node is not yet made.
  static std::unique_ptr<TFrame> Load(IFrameOwner& aOwner, const std::string& StreamName);
  ~TFrame() override;
  void SaveToStream(TDStream& S);
  // Puts the frame back as SaveToStream wrote it (a cancelled edit): its fields, drawing, script
  // and own configuration; owner, entity and tree node stay.
  void RestoreFrom(TDStream& S);
  void Store(TDStream& S) const { const_cast<TFrame*>(this)->SaveToStream(S); }
  // Writes the frame into the stream named by its ID in the plan's storage (nothing without one;
  // an unchanged stream is left as it is).
  void Save() override;

  // ---- owner, entity, kind ----------------------------------------------------------------------
  IFrameOwner* Owner() const { return FOwner; }
  // With an owner: takes its tree and storage, the entity's ID, stores itself and makes its tree
  // node. With null: its stream and tree node go and it forgets owner, tree and storage.
  void SetOwner(IFrameOwner* aOwner);
  // The plan's storage and the project tree (a plan that was read hands them on).
  void SetStorageAndTree(TStorage* aStorage, IProjectTreeObserver* aTree) {
    FStorage = aStorage;
    FTree = aTree;
  }
  // Forgets the plan, its tree and its storage without touching them (the plan is going).
  void Detach();
  // Once, when its plan is in the tree: joins the tree under the plan.
  void CreateNode();
  // The tree shows the full name (for a clone, its source's name too).
  std::string TreeText() override;
  void UpdateNodeText() { NotifyRenamed(); }
  // The entity is highlighted in the plan drawing while the frame's node is selected.
  void Activate() override;
  void Deactivate() override;
  std::string KindString() const { return PlanKindToStr(FKind); }
  RFrameData FrameData() override;
  TObject2D* Entity() const { return FEntity; }
  void SetEntity(TObject2D* aEntity) { FEntity = aEntity; }
  std::uint8_t Kind() const { return FKind; }
  bool ExternalWall() const { return FKind == 0; }
  bool MatchesPlanType(std::uint8_t aKind) const { return ExternalWall() ? aKind == 0 : aKind == FKind; }
  TFrameEntities& Drawing() const { return *FDrawing; }

  // ---- IFrame --------------------------------------------------------------------------------------
  TConfiguration* GetConfiguration() override;
  std::string FullName() override;
  std::string TitleText() override;

  // ---- configuration ------------------------------------------------------------------------------
  TConfiguration* OwnConfiguration() const { return FConfiguration.get(); }
  void SetConfiguration(std::unique_ptr<TConfiguration> Value);
  bool UsingPlansConfig();
  bool UsingConfig(const std::string& aConfigFileName);
  bool ValidExport(std::string& aMessage);
  // Why the frame may not go to the roll-former: its old plain machine could not be used (it
  // stands in as the default machine under the old name), so its sticks would leave without a
  // single operation; or it holds no stick to cut (HoldsNoStick); or it is to be rebuilt (its
  // last build failed, leaving the sticks of the build before, or its machine changed). Empty
  // when nothing stops it.
  std::string RollFormerRefusal();
  // No stick of the frame (of its source, for a clone) goes to the machine: its machine file
  // would cut nothing, as for a frame whose builder script placed none ("Manual").
  bool HoldsNoStick();
  // An edited configuration of the same name and type replaces the own one.
  void UpdateConfigs(const TConfiguration& aNewConfig) { ReplaceConfiguration(FConfiguration, aNewConfig); }

  // ---- clones and status ----------------------------------------------------------------------
  TFrame* GetCloner();
  bool Cloned() { return GetCloner() != nullptr; }
  void SetCloner(TFrame* Value);
  void FindCloner(TFrame& aFrame);
  void ResetClone(TFrame& Item);
  // Refreshes the tree text of Item when it is a clone of this frame.
  void SetCloneeName(TFrame& Item) {
    if (&Item != this && Item.GetCloner() == this) Item.UpdateNodeText();
  }
  std::unique_ptr<TFrame> Clone(TObject2D* newEntity) const;
  TBuildStatus Status() const { return FStatus; }
  // False when this frame is surely no clone of Source (GetCloner cannot give it); cheap.
  bool MayBeCloneOf(const TFrame& Source) const {
    return &Source != this && (FCloner ? FCloner == &Source : CloneID >= 0);
  }
  // Whether the frame may be a clone of any frame.
  bool MayBeClone() const { return FCloner || CloneID >= 0; }
  // Counts what may have made a frame a clone (read, restored, copied, linked, or joining a plan):
  // a plan that held no clone holds none while this stays the same.
  static std::uint64_t CloneLinkChanges() { return FCloneLinkChanges; }
  static void CloneLinkChanged() { ++FCloneLinkChanges; }
  void SetStatus(TBuildStatus Value);
  void SetRebuildFrameStatus();
  bool GetSuppressID() const;
  void SetSuppressID(bool Value);

  // ---- tallies and queries ----------------------------------------------------------------------
  int TallyFasteners(std::uint8_t aKind) override;
  double TallyMaterial(std::uint8_t aKind, bool Plate) override;
  int TallySticks() override;
  double DistToNearestDimple(const RPoint2D& Where) override;
  TBox StickExtents() const override;

  // ---- script and plug-in services --------------------------------------------------------------
  void AddObject(std::unique_ptr<TObject2D> aObject) override;
  TObject2D* AddLineEntity(const RPoint2D& startPoint, const RPoint2D& endPoint) override;
  TObject2D* AddRectEntity(const RPoint2D& startPoint, const RPoint2D& endPoint) override;
  TObject2D* AddCircleEntity(const RPoint2D& centrePoint, double aRadius) override;
  TObject2D* AddPolyLineEntity(const TPolyLine& aPolyLine2Clone) override;
  // The drawing's entities on the layer, or empty for none or an unknown layer.
  std::vector<TObject2D*> GetObjectsOnLayer(const std::string& aLayerName) override;
  void DeleteObjectsOnLayer(const std::string& aLayerName) override;

  TObject2D* GetClosestIntersection(const TCoord2D& ReferenceCoord, const TLine2D& TestLine, double& Distance,
                                    const TClassArray& OfType) override;
  // Every explicit route takes the machine tool its tool name maps to, or "Unmapped".
  void UpdateMappedExplicits();
  // The distinct tool names of the explicit routes, in drawing order.
  std::vector<std::string> GetExplicitToolNames() const;
  // The wall (or panel) and every stick take the width of the configuration.
  void ResetWidth();

  // ---- build -------------------------------------------------------------------------------------
  // Runs the builder script to make the drawing anew. When the script fails, the frame keeps its
  // entities and flags, the current layer and the global frame references as they were, but a
  // frame that was built is to be rebuilt (bsRebuild): what it holds was made for inputs that
  // have changed since, and goes to no machine until built again or confirmed.
  void Build();
  void BuildOperations() override { FDrawing->GenerateOperations(); }
  std::string GetDefaultScript();
  // The frame's node of the 3D model (VRML 97): placed and turned like its wall, holding the built
  // sticks or, unbuilt, a placeholder box of the wall's length.
  void VRML(std::ostream& File);
  // "Entity name - <full name>", the script's settings, then an empty line.
  void WriteProperties(std::ostream& File);

 private:
  TFrame();
  TFrameEntities& SourceDrawing();
  void UpdateClonees();
  bool AskKeepChanges();
  void UpdateStateImage() { NotifyStateChanged(); }

  TFrame* FCloner = nullptr;
  static inline std::uint64_t FCloneLinkChanges = 0;
  std::unique_ptr<TConfiguration> FConfiguration;
  std::unique_ptr<TFrameEntities> FDrawing;
  TObject2D* FEntity = nullptr;
  std::uint8_t FKind = 0;
  TBuildStatus FStatus = TBuildStatus::bsUnbuilt;
  IFrameOwner* FOwner = nullptr;
};

// A plan's or frame's own configuration as a project file stores it: a name (empty for none),
// then the configuration's body (older files name a configuration file instead).
std::unique_ptr<TConfiguration> LoadStoredConfiguration(TDStream& S, const TVersionEx& v);

// Replaces the configuration in Slot by a copy of aNewConfig when both have the same name and
// type; the copy keeps Slot's section profiles and tool action file.
void ReplaceConfiguration(std::unique_ptr<TConfiguration>& Slot, const TConfiguration& aNewConfig);

// Registers the frame (5013) with the drawings and scripts it holds.
void RegisterFrameTypes();
