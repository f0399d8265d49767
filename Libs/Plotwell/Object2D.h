// The base of every drawable entity of the 2D CAD engine: an ordered list of
// vertices with a parallel list of grips, its layer, owner container,
// selection state and identity. The base treats the vertices as a polyline
// (open) or polygon (Closed) for extents, drawing, hit tests, grips, snapping
// queries, mirroring, rotation, translation and trimming, and writes the
// stream body every entity starts with (type id 5001).
#pragma once

#include "Primitives.h"
#include "collections/Collections.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

class TCADDraw;
class TCoord2D;
class TEntities;
class TExtentGrid;
class TLayer;
class TLine2D;
class TObject2D;
class TRect2D;

// Entities that belong to the list holding them (trim replacements, entities
// taken out of a drawing).
using TOwnedEntities = std::vector<std::unique_ptr<TObject2D>>;

namespace gui {
class TCanvas;
}
namespace automation {
class Variant;
}

// Drawing aids; a set holds bit n for element n.
enum class TAids : std::uint8_t { daSnapEnd, daSnapMiddle, daSnapIntersection, daSnapNearest, daOrtho, da45, daUser };
using TAidsSet = std::uint8_t;
constexpr TAidsSet AidBit(TAids a) { return TAidsSet(1u << unsigned(a)); }

// Which end a trim or extend moves when no pick point decides.
enum class TExtendCode : std::uint8_t { ecNull, ecStart, ecEnd };

// The located point of the snap locator handed to commands and to EndSnap.
struct RSnapResult {
  bool Snapped = false;
  RPoint2D Where;
  TObject2D* Who = nullptr;
  TAids SnapType = TAids::daSnapEnd;
  bool UseDefault = false;
  void* Data = nullptr;
};

// The fields of the object property dialog that entity classes fill and read.
class IObjectProperties {
 public:
  virtual ~IObjectProperties();
  virtual void AddButton(std::string_view Caption, std::function<void()> OnClick) = 0;
  virtual void AddField(std::string_view Key, std::string_view Caption, bool Watch, std::string_view Value) = 0;
  virtual void AddLabel(std::string_view Key, std::string_view Caption, std::string_view Value) = 0;
  virtual std::string GetFieldValue(std::string_view Key) = 0;
  virtual std::string GetLabelValue(std::string_view Key) = 0;
  virtual void InvalidateFields() = 0;
  virtual void SetFieldValue(std::string_view Key, std::string_view Value) = 0;
  virtual void SetLabelValue(std::string_view Key, std::string_view Value) = 0;
  virtual void SetOnPropertyChanged(
      std::function<void(IObjectProperties& Sender, std::string_view PropertyName)> Handler) = 0;
};

// The kind of a message for the user (its box's icon and caption).
enum class TMessageKind { Plain, Information, Warning, Error };

// What the model asks of the application around it.
struct TModelServices {
  // A message for the user that must not stop the operation.
  std::function<void(std::string_view)> NotifyUser;
  // Shows the object property dialog for the entity (filled by its
  // CreatePropertyDialog, applied by its ApplyProperties).
  std::function<void(TObject2D&)> ShowObjectProperties;
  // Translation of resource texts ("Elevation: %s"); identity when unset.
  std::function<std::string(std::string_view)> Translate;
  // The one-line input query (caption, prompt, value in and out): true when
  // the user confirmed. Unset: nothing is asked and the answer is false.
  std::function<bool(std::string_view Caption, std::string_view Prompt, std::string& Value)> InputQuery;
  // A message the user acknowledges before the operation goes on (a message
  // box with OK). Unset: nothing is shown.
  std::function<void(std::string_view Text, TMessageKind Kind)> ShowMessage;
  // A question answered Yes (true) or No. Unset (a script run, a tool): the
  // caller's default answer stands.
  std::function<bool(std::string_view Question, bool Default)> Confirm;
};
TModelServices& ModelServices();
std::string TranslateText(std::string_view Text);
// Through the services: shows Text, or asks Question (Default when nobody answers).
void ShowUserMessage(std::string_view Text, TMessageKind Kind);
bool ConfirmWithUser(std::string_view Question, bool Default);

class TObject2D : public TObject {
 public:
  using TNotifyEvent = std::function<void(TObject2D& Sender)>;
  using TTranslateEvent = std::function<void(TObject2D& Sender, double DX, double DY)>;
  using TEntityEvent = std::function<void(TObject2D& Sender, int anID)>;

  TObject2D(int numPoints, int numGrips);
  // An entity over a vertex list built by the caller (which may refer to
  // another entity's coordinates), with room for numGrips grips.
  TObject2D(std::unique_ptr<TDCollection> Points, int numGrips);
  // CreateFrom: an entity of the class being constructed as a copy of
  // aOriginal (the copy steps of Clone, the name through SetName).
  struct TCreateFrom {};
  TObject2D(TCreateFrom, const TObject2D& aOriginal);
  // Loading constructor: the stream body below.
  explicit TObject2D(TDStream& S);
  ~TObject2D() override;
  TObject2D(const TObject2D&) = delete;
  TObject2D& operator=(const TObject2D&) = delete;

  // Points, grips, Closed, AsPolygon, ID, RefNum, name, layer name, AutoPlaced,
  // VRML elevation and extrusion, AsVRMLObject, UseIntermediateGrips.
  void Store(TDStream& S) const;

  // ---- virtual operations -----------------------------------------------
  virtual void ApplyProperties(IObjectProperties& Properties);
  // A new, empty entity of the same class.
  virtual std::unique_ptr<TObject2D> CreateClone() const;
  virtual void CreatePropertyDialog(IObjectProperties& Properties);
  virtual void SetDragging(bool Value) { FDragging = Value; }
  virtual void SetID(std::int32_t Value) { FID = Value; }
  virtual void SetLayer(TLayer* Value) { FLayer = Value; }
  // Both tell the drawing that counts this entity's number (see TEntities::GetNextRefnum).
  virtual void SetName(std::string_view Value);
  virtual void SetOwner(TDCollection* Value) { FOwner = Value; }
  virtual void SetPropertyValue(std::string_view Key, std::string_view Value);
  virtual void SetRefNum(std::int16_t Value);
  virtual void SetSelected(bool Value);
  virtual bool AllPointIn(const TRect2D& aRect) const;
  virtual bool AnyPartIn(const TRect2D& aRect) const;
  virtual bool AnyPointIn(const TRect2D& aRect) const;
  virtual void CalculateParameters();
  virtual std::unique_ptr<TObject2D> Clone() const;
  virtual void DisplayObjectProperties();
  virtual TCoord2D* DragStartRef();
  virtual void Draw();
  virtual void Draw(TCADDraw& aCAD);
  virtual void DrawID(TCADDraw& aCAD);
  virtual void DrawSnapMarker(gui::TCanvas& aCanvas, int Size, TCADDraw& aDrawer);
  virtual bool EndSnap(const RSnapResult& SnapData, bool isNew);
  // The segments one by one (the cursor is iteration state, not the entity's).
  virtual std::unique_ptr<TLine2D> GetFirstLine() const;
  virtual std::unique_ptr<TLine2D> GetNextLine() const;
  virtual std::string GetText() const;
  virtual THitType Hit(const TCoord2D& P, double& Aperture, int& aIndex) const;
  virtual std::unique_ptr<TLine2D> HitLine(const TCoord2D& P, double Aperture, bool Ray) const;
  virtual void Mirror(const TLine2D& Axis);
  virtual void Offset(double aDist, const TCoord2D* P);
  virtual bool Over(const RPoint2D& aPoint);
  virtual void SetGrip(double X, double Y);
  virtual void Translate(double aDX, double aDY);
  // Entities read from an old layout that go on the current layer (plain lines).
  virtual bool TakesCurrentLayerFromOldLayout() const { return false; }
  // Cuts this entity back or lengthens it to Axis (P on the side to cut away).
  // A trim that this entity's kind cannot take in place (a cut circle or
  // rectangle becomes a polygon, a polygon may fall in pieces) leaves the
  // entity as it is and hands the entities that replace it to Replacements;
  // the caller puts them in its place (ReplaceInOwner) and keeps or frees it.
  // Without Replacements such a trim changes nothing (a polygon keeps its
  // largest piece in place instead).
  virtual bool TrimExtend(const TLine2D& Axis, const TCoord2D* P, bool Ray, TExtendCode ExtendCode,
                          TOwnedEntities* Replacements);

  // ---- properties ----------------------------------------------------------
  bool CanSelect() const;
  bool Dragging() const { return FDragging; }
  bool HighLighted() const { return FHighLighted; }
  void SetHighLighted(bool Value) { FHighLighted = Value; }
  std::int32_t ID() const { return FID; }
  TLayer* Layer() const { return FLayer; }
  const std::string& Name() const { return FName; }
  TDCollection* Owner() const { return FOwner; }
  std::int16_t RefNum() const { return FRefNum; }
  bool Selected() const { return FSelected; }
  bool UseIntermediateGrips() const { return FUseIntermediateGrips; }
  void SetUseIntermediateGrips(bool Value);

  // ---- state -------------------------------------------------------------------
  bool AsPolygon() const { return FAsPolygon; }
  void SetAsPolygon(bool Value) { FAsPolygon = Value; }
  bool AsVRMLObject() const { return FAsVRMLObject; }
  void SetAsVRMLObject(bool Value) { FAsVRMLObject = Value; }
  bool AutoPlaced() const { return FAutoPlaced; }
  void SetAutoPlaced(bool Value) { FAutoPlaced = Value; }
  bool CanMirror() const { return FCanMirror; }
  void SetCanMirror(bool Value) { FCanMirror = Value; }
  bool CanMove() const { return FCanMove; }
  void SetCanMove(bool Value) { FCanMove = Value; }
  bool CanOffset() const { return FCanOffset; }
  void SetCanOffset(bool Value) { FCanOffset = Value; }
  void SetCanSelect(bool Value) { FCanSelect = Value; }
  bool Closed() const { return FClosed; }
  void SetClosed(bool Value) { FClosed = Value; }
  bool Creating() const { return FCreating; }
  void SetCreating(bool Value) { FCreating = Value; }
  bool DontDraw() const { return FDontDraw; }
  void SetDontDraw(bool Value) { FDontDraw = Value; }
  // The world extent; ExtentX the extent grown by what is drawn beyond the points.
  const TBox& Extent() const { return FExtent; }
  void SetExtent(const TBox& Value) {
    FExtent = Value;
    ExtentChanged();
  }
  // Whether a drawing files this entity's extent on its grid (TEntities::FiledNear): a class
  // that says so calls ExtentChanged wherever it writes FExtent.
  virtual bool FiledByExtent() const { return false; }
  const TBox& ExtentX() const { return FExtentX; }
  void SetExtentX(const TBox& Value) { FExtentX = Value; }
  TAidsSet ExcludedAids() const { return FExcludedAids; }
  void SetExcludedAids(TAidsSet Value) { FExcludedAids = Value; }
  bool FirstDrag() const { return FFirstDrag; }
  void SetFirstDrag(bool Value) { FFirstDrag = Value; }
  bool IDSet() const { return FIDSet; }
  void SetIDSet(bool Value);
  bool IncludeInside() const { return FIncludeInside; }
  void SetIncludeInside(bool Value) { FIncludeInside = Value; }
  bool JustShowGrips() const { return FJustShowGrips; }
  void SetJustShowGrips(bool Value) { FJustShowGrips = Value; }
  // The segment cursor of GetFirstLine and GetNextLine.
  std::int32_t Next() const { return FNext; }
  void SetNext(std::int32_t Value) const { FNext = Value; }
  // The grip the last hit test or grip drag picked.
  std::int16_t OnGrip() const { return FOnGrip; }
  void SetOnGrip(std::int16_t Value) { FOnGrip = Value; }
  bool OwnPen() const { return FOwnPen; }
  void SetOwnPen(bool Value) { FOwnPen = Value; }
  bool SelectedBeforeClick() const { return FSelectedBeforeClick; }
  void SetSelectedBeforeClick(bool Value) { FSelectedBeforeClick = Value; }
  double VRMLElevation() const { return FVRMLElevation; }
  void SetVRMLElevation(double Value) { FVRMLElevation = Value; }
  double VRMLExtrusion() const { return FVRMLExtrusion; }
  void SetVRMLExtrusion(double Value) { FVRMLExtrusion = Value; }
  const TDCollection* ExtraSnapLines() const { return FExtraSnapLines.get(); }
  const TDCollection* IntermediateGrips() const { return FIntermediateGrips.get(); }

  // ---- events ------------------------------------------------------------------
  const TTranslateEvent& OnEndMove() const { return FOnEndMove; }
  void SetOnEndMove(TTranslateEvent Value) { FOnEndMove = std::move(Value); }
  const TNotifyEvent& OnEndSnap() const { return FOnEndSnap; }
  void SetOnEndSnap(TNotifyEvent Value) { FOnEndSnap = std::move(Value); }
  const TNotifyEvent& OnGripAddedRemoved() const { return FOnGripAddedRemoved; }
  void SetOnGripAddedRemoved(TNotifyEvent Value) { FOnGripAddedRemoved = std::move(Value); }
  const TNotifyEvent& OnPreDelete() const { return FOnPreDelete; }
  void SetOnPreDelete(TNotifyEvent Value) { FOnPreDelete = std::move(Value); }
  const TNotifyEvent& OnDrag() const { return FOnDrag; }
  void SetOnDrag(TNotifyEvent Value) { FOnDrag = std::move(Value); }
  const TEntityEvent& OnSelect() const { return FOnSelect; }
  void SetOnSelect(TEntityEvent Value) { FOnSelect = std::move(Value); }
  const TNotifyEvent& OnStartDrag() const { return FOnStartDrag; }
  void SetOnStartDrag(TNotifyEvent Value) { FOnStartDrag = std::move(Value); }
  const TNotifyEvent& OnStartMove() const { return FOnStartMove; }
  void SetOnStartMove(TNotifyEvent Value) { FOnStartMove = std::move(Value); }

  // ---- points and grips ------------------------------------------------------
  // The vertex and grip lists (of TCoord2D), owned by the entity.
  TDCollection* Points() const { return FPoints.get(); }
  TDCollection* Grips() const { return FGrips.get(); }
  int PointCount() const { return FPoints->Count(); }
  int GripCount() const { return FGrips->Count(); }
  // nil outside 0..Count - 1.
  TCoord2D* Point(int Index) const;
  // nil for an empty grip list or an index outside it.
  TCoord2D* Grip(int Index) const;
  TCoord2D* IntermediateGrip(int Index) const;
  bool PointsEqualGrips() const { return PointCount() == GripCount(); }
  int AnyPointEqual(const TCoord2D& aCoord) const;
  void GripCreateAt(int Index);
  void GripDestroyAt(int Index);
  void MakeIntermediateGrips();
  void ReversePointsAndGrips();
  void OrganisePointsAndGrips(const TCoord2D* SP, bool MakeClockwise);
  void RemoveSameEdgeCoords(std::uint8_t Decimals);
  RPointArray PointsToArray() const;
  // For automation clients: a two-dimensional array (point index by 0..1)
  // holding X in [i, 0] and Y in [i, 1] as doubles.
  automation::Variant PointsToVarArray() const;
  std::string LayerName() const;
  // Appends a copy of the position to the points (and to the grips).
  void AddPoint(double X, double Y, bool WithGrip = true);

  // ---- geometry --------------------------------------------------------------
  double Area() const;
  bool Clockwise() const;
  RPoint2D Centroid() const;
  // Edge vectors point[i+1] - point[i], the last wrapping; nil with fewer than 2 points.
  std::unique_ptr<TDCollection> GetEdges() const;
  void Project(const TCoord2D& Axis, double& Min, double& Max) const;
  bool Hit(const TCoord2D& P, double& Aperture) const;
  bool Overlaps(const TObject2D& O) const;
  double ClosestDistanceTo(const TCoord2D& aCoord) const;
  double ClosestDistanceTo(const RPoint2D& aPoint) const;
  bool PointInPolygon(const TCoord2D& P, bool IncludeOn) const;
  bool PointInPolygon(const RPoint2D& aPoint) const;
  bool PointInPolygon(double X, double Y) const;
  bool PointOnPolygon(const TCoord2D& P, double Distance) const;
  void Rotate(const TCoord2D& P, double A);

  // Snapping queries: new coordinates owned by the caller (NearestPoint: the
  // vertex itself), nil with Dist = MaxDistance when nothing qualifies.
  TCoord2D* NearestPoint(const TCoord2D& P, double& Dist) const;
  std::unique_ptr<TCoord2D> NearestMiddle(const TCoord2D& P, double& Dist) const;
  std::unique_ptr<TCoord2D> NearestVector(const TCoord2D& P, double& Dist) const;
  std::unique_ptr<TCoord2D> NearestIntersection(const TLine2D& L, const TCoord2D& P, double& Dist) const;
  std::unique_ptr<TCoord2D> LocateClosestIntersection(const TObject2D& Other, const TCoord2D& P, double& Dist) const;
  std::unique_ptr<TCoord2D> LocateFirstIntersection(const TLine2D& Other) const;

  // Trim support.
  bool IsValidTrim(const TLine2D& anAxis, bool asRay) const;
  bool IsValidExtend(const TLine2D& anAxis, bool asRay) const;
  void Trim(const TLine2D& Axis, const TCoord2D* P, bool Ray, bool PointsEqualGrips, TExtendCode ExtendCode);

 protected:
  bool FCanSelect = true;
  std::int32_t FID = -1;
  std::unique_ptr<TDCollection> FIntermediateGrips;  // of TCoord2D, or nil
  TLayer* FLayer = nullptr;                          // not owned
  std::string FName;
  TDCollection* FOwner = nullptr;  // not owned
  bool FUseIntermediateGrips = false;
  std::unique_ptr<TDCollection> FExtraSnapLines;  // of TLine2D, or nil
  bool FAsPolygon = false;
  bool FAsVRMLObject = false;
  bool FAutoPlaced = false;
  bool FCanMirror = true;
  bool FCanMove = true;
  bool FCanOffset = true;
  bool FClosed = false;
  bool FCreating = false;
  bool FDontDraw = false;
  TBox FExtent{0, 0, 0, 0};
  TBox FExtentX{0, 0, 0, 0};
  TAidsSet FExcludedAids = 0;
  bool FDragging = false;
  bool FFirstDrag = false;
  bool FHighLighted = false;
  std::int16_t FRefNum = 0;
  bool FSelected = false;
  std::unique_ptr<TDCollection> FGrips;  // of TCoord2D, owned
  bool FIDSet = false;
  // The drawing whose record of the highest number of each name counts this entity, if any.
  TEntities* FNumberedIn = nullptr;
  // The drawing this entity is in, and its place in that drawing's list of the entities whose
  // label is placed (-1: not listed).
  TEntities* FMemberOf = nullptr;
  int FPlacedSlot = -1;
  // The label is placed (FIDSet): listed in its drawing, whose next ResetIDSet clears it.
  void MarkIDSet();
  // The grid of the drawing that files this entity's extent, if any.
  TExtentGrid* FFiledIn = nullptr;
  friend class TEntities;
  friend class TExtentGrid;
  bool FIncludeInside = false;
  bool FJustShowGrips = false;
  mutable std::int32_t FNext = 0;
  TTranslateEvent FOnEndMove;
  TNotifyEvent FOnEndSnap;
  // The grip being worked on. A hit test that finds a grip records it here for the drag that
  // follows: pick state, not part of the entity's shape, hence written by the const Hit.
  mutable std::int16_t FOnGrip = 0;
  TNotifyEvent FOnGripAddedRemoved;
  TNotifyEvent FOnPreDelete;
  TNotifyEvent FOnDrag;
  TEntityEvent FOnSelect;
  TNotifyEvent FOnStartDrag;
  TNotifyEvent FOnStartMove;
  bool FOwnPen = false;
  std::unique_ptr<TDCollection> FPoints;  // of TCoord2D, owned
  bool FSelectedBeforeClick = false;
  double FVRMLElevation = 0;
  double FVRMLExtrusion = 0;

  // FExtent was written: the grid that files it (if any) follows.
  void ExtentChanged();

  // Applies what can only be decided once the whole entity is loaded (the
  // layer of old layouts); called by LoadEntity.
  void AfterLoad();
  // Moves every coordinate of the three lists.
  void ForEachCoord(const std::function<void(TCoord2D&)>& Action);
  // The owner's drawer, or nil.
  TCADDraw* OwnerDrawer() const;

  template <class T>
  friend TObject* LoadEntity(TDStream& S);

 private:
  void CopyTo(TObject2D& r) const;
  void DrawGrips(TCADDraw& aCAD);
  void SetLayerFromStream(TDStream& S);
  void ValidateCoordinates() const;
  bool FOldLayerLoaded = false;
  // Shared with every TEntityRef to this entity; cleared when the entity is freed.
  mutable std::shared_ptr<TObject2D*> FLifeCell;
  friend class TEntityRef;
};

// A reference to an entity that does not keep it alive: it reads nil once the
// entity is freed. Undo records refer to the entities of a drawing this way.
class TEntityRef {
 public:
  TEntityRef() = default;
  explicit TEntityRef(const TObject2D* Entity);
  TObject2D* Get() const { return FCell ? *FCell : nullptr; }

 private:
  std::shared_ptr<TObject2D*> FCell;
};

// Loading procedure of a registered entity class.
template <class T>
TObject* LoadEntity(TDStream& S) {
  std::unique_ptr<T> obj(new T(S));
  obj->AfterLoad();
  return obj.release();
}

// The class name of an entity's exact class ("TLine2D"), for the operations
// that choose entities by class name; empty for a class nobody named. Each
// library names its entity classes when it registers its stream types.
std::string EntityClassName(const TObject2D& E);
void RegisterEntityClassName(const std::type_info& Class, std::string_view Name);

// Loader of plain TObject2D records: the body, then the derived values.
TObject* LoadPlainObject2D(TDStream& S);

// Appends an entity to an owning collection (the collection owns it once the
// insertion succeeded) and returns it.
TObject2D* InsertEntity(TDCollection& List, std::unique_ptr<TObject2D> Entity);

// Puts the entities a trim handed back in Entity's owner and takes Entity
// out; the caller gets Entity, and Placed (when given) lists the pieces now in
// the owner. An entity that is not in its owner has no place to give: nothing
// changes, the pieces are freed and nil comes back.
std::unique_ptr<TObject2D> ReplaceInOwner(TObject2D& Entity, TOwnedEntities Pieces,
                                          std::vector<TObject2D*>* Placed = nullptr);
