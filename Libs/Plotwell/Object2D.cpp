/*
 * Implements the base drawing entity, which is an ordered list of points with a list of grips
 * beside it, and works out the rest from those: segments, extent, hit tests, snapping, area,
 * overlap and trimming. Segments are made on demand by GetFirstLine and GetNextLine, which share
 * the cursor FNext, and the Segments helper collects them and puts the cursor back. An edit
 * changes the coordinates first and then calls CalculateParameters, which rebuilds the extent,
 * refiles the entity where it is filed and remakes the intermediate grips. Loading reads fields in
 * the order Store writes them, with TFlagManager choosing the layout. User prompts, translation
 * and the property display go through optional callbacks in ModelServices.
 */
#include "Object2D.h"

#include "CADDraw.h"
#include "Circle.h"
#include "Coord2D.h"
#include "Entities.h"
#include "ExtentGrid.h"
#include "Layer.h"
#include "Line2D.h"
#include "Rect2D.h"
#include "automation/SafeArray.h"
#include "automation/Variant.h"
#include "gui/canvas/Canvas.h"
#include "imperial/Imperial.h"
#include "parser/FlagManager.h"
#include "parser/MorvantaTypes.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <typeindex>
#include <unordered_map>
#include <vector>

IObjectProperties::~IObjectProperties() = default;

// The one shared set of callbacks, built on first use. A callback may be left empty, so the
// helpers below test it before calling and fall back to the plain text, to silence or to the given
// default.
TModelServices& ModelServices() {
  static TModelServices services;
  return services;
}

std::string TranslateText(std::string_view Text) {
  const auto& t = ModelServices().Translate;
  return t ? t(Text) : std::string(Text);
}

void ShowUserMessage(std::string_view Text, TMessageKind Kind) {
  if (const auto& show = ModelServices().ShowMessage) show(Text, Kind);
}

bool ConfirmWithUser(std::string_view Question, bool Default) {
  const auto& ask = ModelServices().Confirm;
  return ask ? ask(Question, Default) : Default;
}

namespace {

// Holding the map in a function means it is built on first call, so classes can register from
// static initialisers in other source files whatever order those run in.
std::unordered_map<std::type_index, std::string>& EntityClassNames() {
  static std::unordered_map<std::type_index, std::string> names;
  return names;
}

}  // namespace

// Looks up the exact dynamic type. A class derived from a registered one but not registered itself
// yields an empty string, not its parent's name.
std::string EntityClassName(const TObject2D& E) {
  const auto& names = EntityClassNames();
  const auto it = names.find(std::type_index(typeid(E)));
  return it == names.end() ? std::string() : it->second;
}

void RegisterEntityClassName(const std::type_info& Class, std::string_view Name) {
  EntityClassNames()[std::type_index(Class)] = std::string(Name);
}

namespace {

[[noreturn]] void AbstractError() { throw std::logic_error("Abstract Error"); }

// Restores the segment cursor of an entity when it goes out of scope.
class TConstCursorKeeper {
 public:
  // GetFirstLine and GetNextLine move the cursor even on a const entity. Saving it here lets a
  // query run in the middle of a caller's own walk over the same entity.
  explicit TConstCursorKeeper(const TObject2D& E) : FEntity(E), FNext(E.Next()) {}
  ~TConstCursorKeeper() { FEntity.SetNext(FNext); }

 private:
  const TObject2D& FEntity;
  std::int32_t FNext;
};

// All segments of an entity, in iteration order.
std::vector<std::unique_ptr<TLine2D>> Segments(const TObject2D& E) {
  TConstCursorKeeper keep(E);
  std::vector<std::unique_ptr<TLine2D>> list;
  for (auto s = E.GetFirstLine(); s; s = E.GetNextLine()) list.push_back(std::move(s));
  return list;
}

TBox PickBox(const TCoord2D& P, double Aperture) {
  TBox b = TBox::Create(P.X - Aperture, P.Y + Aperture, P.X + Aperture, P.Y - Aperture);
  b.ReOrder();
  return b;
}

// The text encoding depends on the layout being loaded, so the flag must be set before any entity
// is read.
bool ReadEntityText(TDStream& S, std::string& Text) {
  Text = TFlagManager::UseUnicode() ? S.ReadUnicodeStr() : S.AnsiReadStr();
  return true;
}

void DrawGripSquare(gui::TCanvas& C, const gui::TPoint& p, int t) {
  C.MoveTo(p.X - t, p.Y + t);
  C.LineTo(p.X + t, p.Y + t);
  C.LineTo(p.X + t, p.Y - t);
  C.LineTo(p.X - t, p.Y - t);
  C.LineTo(p.X - t, p.Y + t);
}

}  // namespace

// The raw pointer is taken before the move because Entity is empty afterwards. The list owns the
// object, and the returned pointer is only for use while the list holds it.
TObject2D* InsertEntity(TDCollection& List, std::unique_ptr<TObject2D> Entity) {
  TObject2D* Added = Entity.get();
  List.Insert(std::move(Entity));
  return Added;
}

// The stream constructor does not work out the extent, so it is done here. The unique_ptr frees
// the entity if that step throws, and after release the caller owns it.
TObject* LoadPlainObject2D(TDStream& S) {
  std::unique_ptr<TObject2D> obj(new TObject2D(S));
  obj->CalculateParameters();
  return obj.release();
}

// ---- construction and stream -------------------------------------------------

TObject2D::TObject2D(int numPoints, int numGrips)
    : FGrips(std::make_unique<TDCollection>(std::max(numGrips, 0), 10)),
      FPoints(std::make_unique<TDCollection>(std::max(numPoints, 0), 10)) {
  TObject2D::SetLayer(Layers().Current());
}

TObject2D::TObject2D(std::unique_ptr<TDCollection> Points, int numGrips)
    : FGrips(std::make_unique<TDCollection>(std::max(numGrips, 0), 10)), FPoints(std::move(Points)) {
  TObject2D::SetLayer(Layers().Current());
}

// The counts only size the new lists; CopyTo then appends clones of the coordinates, so the copy
// shares no points or grips with the original. Its ID becomes -1.
TObject2D::TObject2D(TCreateFrom, const TObject2D& aOriginal)
    : TObject2D(aOriginal.PointCount(), aOriginal.GripCount()) {
  aOriginal.CopyTo(*this);
  SetName(aOriginal.FName);
}

TObject2D::TObject2D(TDStream& S) {
  FPoints = S.GetOwnedAs<TDCollection>();
  FGrips = S.GetOwnedAs<TDCollection>();
  // Must come before any use of the lists: the rest of the class casts their items to TCoord2D
  // with static_cast, which checks nothing.
  ValidateCoordinates();
  FClosed = S.ReadBool();
  FAsPolygon = S.ReadBool();
  // Older layouts hold the ID in 16 bits, newer ones in 32. Reading the wrong width would shift
  // each field after it.
  FID = TFlagManager::UseIDAsInt() ? S.ReadValue<std::int32_t>() : S.ReadValue<std::uint16_t>();
  FRefNum = S.ReadValue<std::int16_t>();
  std::string name;
  ReadEntityText(S, name);
  TObject2D::SetName(name);
  SetLayerFromStream(S);
  if (TFlagManager::UseAsVRMLObject()) {
    FVRMLElevation = S.ReadValue<double>();
    FVRMLExtrusion = S.ReadValue<double>();
    FAsVRMLObject = S.ReadBool();
    // FIncludeInside is not in the stream. It is switched on here so that Hit also answers for a
    // point inside the solid's outline.
    if (FAsVRMLObject) FIncludeInside = true;
  }
  if (TFlagManager::UseIntermediateGrips()) FUseIntermediateGrips = S.ReadBool();
  FCanSelect = FCanMirror = FCanMove = FCanOffset = true;
  FSelected = false;
}

// Clearing the shared cell makes each TEntityRef to this entity see null instead of a dangling
// pointer. Unfiling keeps the container it is filed in from holding an entity that is gone.
TObject2D::~TObject2D() {
  if (FLifeCell) *FLifeCell = nullptr;
  if (FFiledIn) FFiledIn->Unfile(*this);
}

void TObject2D::ExtentChanged() {
  if (FFiledIn) FFiledIn->Refile(*this);
}

// While the entity is numbered in a container, that container is told the old name and number
// after the change, so it can find the former entry. SetRefNum does the same with the old number.
void TObject2D::SetName(std::string_view Value) {
  if (!FNumberedIn) {
    FName = Value;
    return;
  }
  const std::string old = FName;
  FName = Value;
  FNumberedIn->NumberingChanged(*this, old, FRefNum);
}

// Only setting the flag informs FMemberOf, through MarkIDSet. Clearing it changes nothing but the
// flag.
void TObject2D::SetIDSet(bool Value) {
  if (Value)
    MarkIDSet();
  else
    FIDSet = false;
}

void TObject2D::MarkIDSet() {
  FIDSet = true;
  if (FMemberOf) FMemberOf->ListPlacedLabel(*this);
}

void TObject2D::SetRefNum(std::int16_t Value) {
  const std::int16_t old = FRefNum;
  FRefNum = Value;
  if (FNumberedIn) FNumberedIn->NumberingChanged(*this, FName, old);
}

// All references to one entity share a single cell, created when the first reference is made, so
// entities that are never referenced pay nothing for it. A null entity leaves the reference empty.
TEntityRef::TEntityRef(const TObject2D* Entity) {
  if (!Entity) return;
  if (!Entity->FLifeCell) Entity->FLifeCell = std::make_shared<TObject2D*>(const_cast<TObject2D*>(Entity));
  FCell = Entity->FLifeCell;
}

// The typeid comparison settles the common case of plain 2D coordinates cheaply. The slower
// dynamic_cast is only reached for other types, such as the 3D coordinates of TLine3D.
void TObject2D::ValidateCoordinates() const {
  if (!FPoints || !FGrips) throw EGetPutError("Entity without point or grip list");
  for (const TDCollection* list : {FPoints.get(), FGrips.get()})
    for (TObject* item : *list)
      if (typeid(*item) != typeid(TCoord2D) && !dynamic_cast<TCoord2D*>(item))
        throw EGetPutError("Entity point or grip is not a coordinate");
}

void TObject2D::SetLayerFromStream(TDStream& S) {
  TLayers& layers = Layers();
  if (TFlagManager::UseOldLayers()) {
    // Old layouts: the layer's position, with bit 28 marking an automatically placed entity.
    const std::int32_t v = S.ReadValue<std::int32_t>();
    // For example 0x10000003 means automatically placed on the layer at position 3; the flag bit
    // has to be masked off before the lookup.
    FAutoPlaced = (v & 0x10000000) != 0;
    TObject2D::SetLayer(layers.LayerByIndex(v & ~0x10000000));
    // AfterLoad reads this mark later to decide whether the layer found here is kept.
    FOldLayerLoaded = true;
    if (!FLayer) TObject2D::SetLayer(layers.Current());
    return;
  }
  std::string name;
  ReadEntityText(S, name);
  TLayer* layer = layers.LayerByName(name);
  // An unknown layer name falls back to layer "0". FLayer may still be null if that is absent too,
  // so code using it tests it first.
  if (!layer) layer = layers.LayerByName("0");
  TObject2D::SetLayer(layer);
  FAutoPlaced = S.ReadBool();
}

// This cannot be done in the stream constructor: virtual calls made there do not reach a derived
// class, and TakesCurrentLayerFromOldLayout is overridden, for instance by TLine3D, which keeps
// the layer it loaded.
void TObject2D::AfterLoad() {
  // Lines of old layouts always go on the current layer.
  if (FOldLayerLoaded && TakesCurrentLayerFromOldLayout()) SetLayer(Layers().Current());
  FOldLayerLoaded = false;
}

// Writes only the newest layout: Unicode text, the layer by key, and the VRML and intermediate
// grip fields without condition. The order has to stay in step with the stream constructor and
// SetLayerFromStream, because nothing in the stream names the fields.
void TObject2D::Store(TDStream& S) const {
  S.Put(FPoints.get());
  S.Put(FGrips.get());
  S.WriteBool(FClosed);
  S.WriteBool(FAsPolygon);
  S.WriteValue(FID);
  S.WriteValue(FRefNum);
  S.WriteUnicodeStr(FName);
  S.WriteUnicodeStr(FLayer ? FLayer->Key() : std::string());
  S.WriteBool(FAutoPlaced);
  S.WriteValue(FVRMLElevation);
  S.WriteValue(FVRMLExtrusion);
  S.WriteBool(FAsVRMLObject);
  S.WriteBool(FUseIntermediateGrips);
}

// ---- properties ------------------------------------------------------------------

bool TObject2D::CanSelect() const {
  if (FLayer && (!FLayer->GetVisible() || !FLayer->Selectable)) return false;
  return FCanSelect;
}

// An entity on a locked layer cannot be selected but can still be deselected, which Draw relies on
// when it drops the selection. FOnSelect fires only on a real change.
void TObject2D::SetSelected(bool Value) {
  if (Value == FSelected) return;
  if (Value && FLayer && FLayer->GetLocked()) return;
  FSelected = Value;
  if (FOnSelect) FOnSelect(*this, FID);
}

std::string TObject2D::LayerName() const { return FLayer ? FLayer->GetName() : std::string(); }

// With name "P" and number 12 this gives "P12", or just "P" when the owner suppresses IDs. An
// entity whose owner is not a TEntities shows its number.
std::string TObject2D::GetText() const {
  const auto* owner = dynamic_cast<const TEntities*>(FOwner);
  if (owner && (owner->Flags & flgSuppressID)) return FName;
  return FName + std::to_string(FRefNum);
}

TCADDraw* TObject2D::OwnerDrawer() const {
  const auto* owner = dynamic_cast<const TEntities*>(FOwner);
  return owner ? owner->CAD() : nullptr;
}

// ---- points and grips ------------------------------------------------------------

TCoord2D* TObject2D::Point(int Index) const {
  // An index out of range gives null instead of an error. The coordinate belongs to the list, so
  // the pointer must not be deleted or kept beyond a change to the list.
  if (Index < 0 || Index >= FPoints->Count()) return nullptr;
  return CoordAt(*FPoints, Index);
}

TCoord2D* TObject2D::Grip(int Index) const {
  if (Index < 0 || Index >= FGrips->Count()) return nullptr;
  return CoordAt(*FGrips, Index);
}

TCoord2D* TObject2D::IntermediateGrip(int Index) const {
  if (!FIntermediateGrips || Index < 0 || Index >= FIntermediateGrips->Count()) return nullptr;
  return CoordAt(*FIntermediateGrips, Index);
}

// Point and grip are separate objects with equal values, so whatever moves one must move the
// other. The extent is not updated here; call CalculateParameters after the last point.
void TObject2D::AddPoint(double X, double Y, bool WithGrip) {
  AppendCoord(*FPoints, std::make_unique<TCoord2D>(X, Y));
  if (WithGrip) AppendCoord(*FGrips, std::make_unique<TCoord2D>(X, Y));
}

int TObject2D::AnyPointEqual(const TCoord2D& aCoord) const {
  for (int i = 0; i < PointCount(); ++i)
    if (Point(i)->Equals(&aCoord, 3)) return i;
  return -1;
}

// Intermediate grips need one grip per point. If the counts differ, asking to switch them on
// switches them off, so points and grips have to be in place before this is called.
void TObject2D::SetUseIntermediateGrips(bool Value) {
  if (PointCount() == GripCount() && Value) {
    if (!FUseIntermediateGrips) {
      FUseIntermediateGrips = true;
      MakeIntermediateGrips();
    }
    return;
  }
  FIntermediateGrips.reset();
  FUseIntermediateGrips = false;
}

// Makes one grip at the middle of each segment: four points give three grips when open and four
// when closed. Pointers to earlier intermediate grips are invalid afterwards, since the old ones
// are freed.
void TObject2D::MakeIntermediateGrips() {
  if (!FUseIntermediateGrips) return;
  if (FIntermediateGrips) {
    FIntermediateGrips->FreeAll();
  } else {
    const int n = PointCount();
    FIntermediateGrips = std::make_unique<TDCollection>(std::max(FClosed ? n : n - 1, 0), 10);
  }
  for (auto& s : Segments(*this)) AppendCoord(*FIntermediateGrips, s->GetMiddle());
}

// Index is the position the new point will take. Intermediate grip i lies between points i and i +
// 1, so inserting at 2 in the middle of an outline uses grip 1, and the former point 2 becomes
// point 3.
void TObject2D::GripCreateAt(int Index) {
  if (!FUseIntermediateGrips || !FIntermediateGrips) return;
  if (Index < 0 || Index > PointCount()) return;
  const int last = FIntermediateGrips->Count() - 1;
  int source = Index - 1;
  if (Index == 0)
    source = FClosed ? last : std::min(1, last);
  else if (!FClosed && Index == GripCount())
    source = last;
  const TCoord2D* ig = IntermediateGrip(source);
  if (!ig) return;
  // Both clones are made before MakeIntermediateGrips runs, because that call frees the grip ig
  // points to.
  auto p = ig->Clone();
  auto g = ig->Clone();
  FPoints->AtInsert(Index, std::move(p));
  FGrips->AtInsert(std::min(Index, FGrips->Count()), std::move(g));
  MakeIntermediateGrips();
  // Makes the new point the active grip, so DragStartRef returns it and a drag can carry on from
  // there.
  FOnGrip = std::int16_t(Index);
}

// Removing a vertex can shrink the extent, so everything derived is recalculated. The active grip
// becomes the one before it; after removing index 0 that is -1, for which Grip returns null.
void TObject2D::GripDestroyAt(int Index) {
  if (!FUseIntermediateGrips) return;
  if (Index < 0 || Index >= PointCount()) return;
  FPoints->AtFree(Index);
  if (Index < GripCount()) FGrips->AtFree(Index);
  CalculateParameters();
  FOnGrip = std::int16_t(Index - 1);
}

static void ReverseCollection(TDCollection& C) {
  for (int i = 0, j = C.Count() - 1; i < j; ++i, --j) C.Exchange(i, j);
}

void TObject2D::ReversePointsAndGrips() {
  ReverseCollection(*FPoints);
  ReverseCollection(*FGrips);
  if (FUseIntermediateGrips && FIntermediateGrips) ReverseCollection(*FIntermediateGrips);
}

// Rotates both lists so that SP comes first, and reverses the walk if the outline turns the wrong
// way. With four points and SP at 2 the order becomes 2, 3, 0, 1 or, reversed, 2, 1, 0, 3. Nothing
// happens when SP is not in the list or the grips do not match the points in number.
void TObject2D::OrganisePointsAndGrips(const TCoord2D* SP, bool MakeClockwise) {
  const int start = FPoints->IndexOf(SP);
  if (!SP || start < 0 || GripCount() != PointCount()) return;
  const int n = PointCount();
  const bool forward = MakeClockwise == Clockwise();
  auto rewrite = [&](TDCollection& C) {
    std::vector<std::unique_ptr<TObject>> items;
    while (C.Count() > 0) items.push_back(C.AtRemove(0));
    for (int k = 0; k < n; ++k) {
      // In C++ the remainder of a negative number is negative: with start 0, k 1 and n 4 the inner
      // part is -1, and adding n brings it to 3.
      const int i = forward ? (start + k) % n : ((start - k) % n + n) % n;
      C.Insert(std::move(items[size_t(i)]));
    }
  };
  rewrite(*FPoints);
  rewrite(*FGrips);
  CalculateParameters();
}

// Drops points that lie between two edges of the same rounded direction. For (0,0), (5,0), (10,0),
// (10,5) the first two edges agree, so (5,0) goes. In a closed outline the last point is compared
// with the closing edge as well. Point 0 is never removed.
void TObject2D::RemoveSameEdgeCoords(std::uint8_t Decimals) {
  const int n = PointCount();
  if (n < 3) return;
  std::vector<bool> marked(size_t(n), false);
  double previous = 0;
  for (int i = 1; i < n; ++i) {
    const double dir = DecimalRounder(Decimals, Point(i)->AngleTo(*Point(i - 1)));
    if (i >= 2 && dir == previous) marked[size_t(i - 1)] = true;
    previous = dir;
  }
  if (FClosed && DecimalRounder(Decimals, Point(0)->AngleTo(*Point(n - 1))) == previous) marked[size_t(n - 1)] = true;
  // Deleting from the back keeps the lower marked indices valid.
  for (int i = n - 1; i >= 0; --i) {
    if (!marked[size_t(i)]) continue;
    FPoints->AtFree(i);
    if (i < GripCount()) FGrips->AtFree(i);
  }
  CalculateParameters();
}

RPointArray TObject2D::PointsToArray() const {
  RPointArray a;
  a.reserve(size_t(PointCount()));
  for (TObject* p : *FPoints) a.push_back(static_cast<TCoord2D*>(p)->CoordToPoint());
  return a;
}

// Returns a zero-based table with one row per point: X in column 0 and Y in column 1.
automation::Variant TObject2D::PointsToVarArray() const {
  const automation::ArrayBound bounds[2] = {{0, std::uint32_t(PointCount())}, {0, 2}};
  automation::SafeArray* array = automation::SafeArray::create(bounds);
  automation::Variant result = automation::Variant::array(array);
  for (std::int32_t i = 0; i < PointCount(); ++i) {
    const std::int32_t x[2] = {i, 0}, y[2] = {i, 1};
    *array->element(x) = automation::Variant(Point(i)->X);
    *array->element(y) = automation::Variant(Point(i)->Y);
  }
  return result;
}

// Points, grips and intermediate grips must move together or the handles drift away from the
// outline. The extent is left alone, so the caller finishes with CalculateParameters.
void TObject2D::ForEachCoord(const std::function<void(TCoord2D&)>& Action) {
  for (TObject* p : *FPoints) Action(*static_cast<TCoord2D*>(p));
  for (TObject* g : *FGrips) Action(*static_cast<TCoord2D*>(g));
  if (FUseIntermediateGrips && FIntermediateGrips)
    for (TObject* g : *FIntermediateGrips) Action(*static_cast<TCoord2D*>(g));
}

// ---- segment iteration -------------------------------------------------------------

std::unique_ptr<TLine2D> TObject2D::GetFirstLine() const {
  // FNext is the index of the point where the current segment ends, so the segment number is FNext
  // - 1. With fewer than two points it stays 0 and GetNextLine gives null too.
  FNext = 0;
  if (PointCount() < 2) return nullptr;
  FNext = 1;
  return TLine2D::CreateCopy(*Point(0), *Point(1));
}

// For a closed triangle the calls give 0-1, 1-2 and 2-0, leaving FNext at 1, 2 and 3, and then
// null. An open one stops after 1-2.
std::unique_ptr<TLine2D> TObject2D::GetNextLine() const {
  const int n = PointCount();
  if (FNext < 0) return nullptr;
  if (FNext < n - 1) {
    ++FNext;
    return TLine2D::CreateCopy(*Point(FNext - 1), *Point(FNext));
  }
  if (FClosed && n >= 2 && FNext == n - 1) {
    ++FNext;
    return TLine2D::CreateCopy(*Point(n - 1), *Point(0));
  }
  return nullptr;
}

// ---- derived values and copies ---------------------------------------------------------

void TObject2D::CalculateParameters() {
  // The box starts inside out, so the first coordinate sets all four sides. With no points it
  // stays that way.
  FExtent = TBox::Create(MaxDistance, -MaxDistance, -MaxDistance, MaxDistance);
  auto take = [this](const TCoord2D& c) {
    FExtent.Left = std::min(FExtent.Left, c.X);
    FExtent.Right = std::max(FExtent.Right, c.X);
    FExtent.Bottom = std::min(FExtent.Bottom, c.Y);
    FExtent.Top = std::max(FExtent.Top, c.Y);
  };
  for (TObject* p : *FPoints) take(*static_cast<TCoord2D*>(p));
  if (FExtraSnapLines)
    for (TObject* l : *FExtraSnapLines)
      for (TObject* p : *static_cast<TLine2D*>(l)->Points()) take(*static_cast<TCoord2D*>(p));
  // Has to follow the loops, because refiling needs the finished extent.
  ExtentChanged();
  MakeIntermediateGrips();
}

std::unique_ptr<TObject2D> TObject2D::CreateClone() const {
  return std::make_unique<TObject2D>(PointCount(), GripCount());
}

// Appends to the lists of r, so r must come in empty, as CreateClone delivers it. The reference
// number, the selection state and the callbacks are not carried over.
void TObject2D::CopyTo(TObject2D& r) const {
  r.TObject2D::SetName(FName);
  for (TObject* p : *FPoints) AppendCoord(*r.Points(), static_cast<TCoord2D*>(p)->Clone());
  for (TObject* g : *FGrips) AppendCoord(*r.Grips(), static_cast<TCoord2D*>(g)->Clone());
  r.SetClosed(FClosed);
  r.SetAsPolygon(FAsPolygon);
  r.SetAsVRMLObject(FAsVRMLObject);
  r.SetVRMLElevation(FVRMLElevation);
  r.SetVRMLExtrusion(FVRMLExtrusion);
  r.SetIncludeInside(FIncludeInside);
  r.SetLayer(FLayer);
  r.SetAutoPlaced(FAutoPlaced);
  r.SetExtent(FExtent);
  r.SetExcludedAids(FExcludedAids);
  // Must follow the points, grips and closed flag: the setter compares the two counts and builds
  // the intermediate grips from the segments.
  r.SetUseIntermediateGrips(FUseIntermediateGrips);
  r.SetID(-1);
  r.FCanSelect = FCanSelect;
  r.SetCanMirror(FCanMirror);
  r.SetCanMove(FCanMove);
  r.SetCanOffset(FCanOffset);
}

// CreateClone is virtual and supplies an empty entity of the right class; CopyTo then fills it. A
// derived class has to override CreateClone or its clones come out as the parent class.
std::unique_ptr<TObject2D> TObject2D::Clone() const {
  auto r = CreateClone();
  CopyTo(*r);
  return r;
}

// ---- 3D solid properties ---------------------------------------------------------------

namespace {

// A length typed in a property field; false when it does not convert.
bool LengthFromText(std::string_view Text, double& Value) {
  // With imperial input active the text is converted to millimetres, and Value is left untouched
  // if that fails.
  if (ImperialText().Active()) {
    bool valid = false;
    const double v = ImpStrToMM(Text, valid);
    if (!valid) return false;
    Value = v;
    return true;
  }
  return TextToFloat(Text, Value);
}

}  // namespace

void TObject2D::CreatePropertyDialog(IObjectProperties& Properties) {
  if (!FAsVRMLObject) return;
  Properties.AddField("ELEVATION", FormatText(TranslateText("Elevation: %s"), {""}), false, FloatToStr(FVRMLElevation));
  Properties.AddField("EXTRUSION", FormatText(TranslateText("Extrusion: %s"), {""}), false, FloatToStr(FVRMLExtrusion));
}

void TObject2D::ApplyProperties(IObjectProperties& Properties) {
  if (FAsVRMLObject) {
    // The keys must match those in CreatePropertyDialog and SetPropertyValue. Text that does not
    // convert leaves the value as it was, and the field is set back to show it.
    for (auto [key, value] : {std::pair{"ELEVATION", &FVRMLElevation}, std::pair{"EXTRUSION", &FVRMLExtrusion}}) {
      double v = 0;
      if (LengthFromText(Properties.GetFieldValue(key), v))
        *value = v;
      else
        Properties.SetFieldValue(key, FloatToStr(*value));
    }
    Properties.InvalidateFields();
  }
  CalculateParameters();
}

// Unknown keys and text that does not convert are ignored. Unlike ApplyProperties, nothing is
// recalculated here.
void TObject2D::SetPropertyValue(std::string_view Key, std::string_view Value) {
  if (!FAsVRMLObject) return;
  double v = 0;
  if (Key == "ELEVATION") {
    if (LengthFromText(Value, v)) FVRMLElevation = v;
  } else if (Key == "EXTRUSION") {
    if (LengthFromText(Value, v)) FVRMLExtrusion = v;
  }
}

void TObject2D::DisplayObjectProperties() {
  if (const auto& show = ModelServices().ShowObjectProperties) show(*this);
}

// ---- drawing ---------------------------------------------------------------------------

void TObject2D::Draw() {
  if (TCADDraw* cad = OwnerDrawer()) Draw(*cad);
}

void TObject2D::Draw(TCADDraw& aCAD) {
  // An entity whose layer was locked or hidden after it was selected loses its selection at the
  // next draw, which also fires FOnSelect.
  if (FLayer && (FLayer->GetLocked() || !FLayer->GetVisible()) && FSelected) SetSelected(false);
  gui::TCanvas* canvas = aCAD.Canvas;
  if (!canvas) return;
  TLayers& layers = Layers();
  const auto* owner = dynamic_cast<const TEntities*>(FOwner);
  if (FSelected) {
    // The entity's own layer is applied first just to learn its brush. The "Selected" layer then
    // supplies the rest of the look, and the saved colour and style go back so that the fill does
    // not change on selection.
    layers.UseLayer(FLayer, *canvas);
    const gui::TBrush brush = canvas->Brush;
    layers.UseLayer("Selected", *canvas);
    canvas->Brush.Color = brush.Color;
    canvas->Brush.Style = brush.Style;
  } else if (FHighLighted && owner && !owner->DontDrawHighlighted) {
    layers.UseLayer("Highlighted", *canvas);
  } else {
    layers.UseLayer(FLayer, *canvas);
  }
  if (!FJustShowGrips) {
    if (FAsPolygon)
      aCAD.Polygon(PointsToArray());
    else
      aCAD.PolyLine(*FPoints, FClosed);
    if (owner && !owner->Dragging() && !owner->IDNoDraw) DrawID(aCAD);
  }
  // An entity with reference number -1 shows no grips even when selected.
  if (FSelected && FRefNum != -1) DrawGrips(aCAD);
}

void TObject2D::DrawGrips(TCADDraw& aCAD) {
  gui::TCanvas& c = *aCAD.Canvas;
  const int t = CrosshairSizes().Target;
  // The layer used for the outline may have a dashed pen, so the grips set a solid one.
  // Intermediate grips take the "Construction" pen if that layer exists and are one pixel smaller
  // on each side, to tell the two kinds apart.
  c.Pen.Style = gui::TPenStyle::psSolid;
  for (TObject* g : *FGrips) DrawGripSquare(c, aCAD.WorldToScreen(static_cast<TCoord2D*>(g)->CoordToPoint()), t);
  if (!FUseIntermediateGrips || !FIntermediateGrips) return;
  if (const TLayer* construction = Layers().LayerByName("Construction")) {
    c.Pen.Color = construction->PenColor;
    c.Pen.Style = construction->PenStyle;
  }
  for (TObject* g : *FIntermediateGrips)
    DrawGripSquare(c, aCAD.WorldToScreen(static_cast<TCoord2D*>(g)->CoordToPoint()), t - 1);
}

void TObject2D::DrawID(TCADDraw&) {}

void TObject2D::DrawSnapMarker(gui::TCanvas&, int, TCADDraw&) {}

// ---- editing -----------------------------------------------------------------------------

TCoord2D* TObject2D::DragStartRef() { return Grip(FOnGrip); }

// The grip is moved before FOnEndSnap runs, so the callback sees the new position. The SetGrip of
// this class throws, so an entity that can be snapped needs its own.
bool TObject2D::EndSnap(const RSnapResult& SnapData, bool) {
  SetGrip(SnapData.Where.X, SnapData.Where.Y);
  if (FOnEndSnap) FOnEndSnap(*this);
  return true;
}

void TObject2D::Offset(double, const TCoord2D*) { AbstractError(); }

void TObject2D::SetGrip(double, double) { AbstractError(); }

bool TObject2D::Over(const RPoint2D&) { return false; }

// The points keep their order, so mirroring turns a clockwise outline into a counter-clockwise one
// and the reverse.
void TObject2D::Mirror(const TLine2D& Axis) {
  ForEachCoord([&](TCoord2D& c) { Axis.MirrorCoord(c); });
  CalculateParameters();
}

void TObject2D::Translate(double aDX, double aDY) {
  ForEachCoord([&](TCoord2D& c) { c.Translate(aDX, aDY); });
  CalculateParameters();
  if (FOnEndMove) FOnEndMove(*this, aDX, aDY);
}

void TObject2D::Rotate(const TCoord2D& P, double A) {
  // P may be one of this entity's own points, which would move during the loop; copying the centre
  // keeps it fixed for all coordinates.
  const RPoint2D centre = P.CoordToPoint();
  ForEachCoord([&](TCoord2D& c) { c.RotateAbout(centre, A); });
  CalculateParameters();
}

bool TObject2D::TrimExtend(const TLine2D&, const TCoord2D*, bool, TExtendCode, TOwnedEntities*) { return true; }

// Takes Entity out of its owner and puts the pieces in. The caller receives the removed entity and
// must hold on to it for as long as the reference is used. The pointers in Placed belong to the
// owner.
std::unique_ptr<TObject2D> ReplaceInOwner(TObject2D& Entity, TOwnedEntities Pieces, std::vector<TObject2D*>* Placed) {
  TDCollection* owner = Entity.Owner();
  std::unique_ptr<TObject> self = owner ? owner->Remove(&Entity) : nullptr;
  // Without an owner, or if the owner does not hold the entity, nothing is inserted and the pieces
  // are destroyed with the parameter.
  if (!self) return nullptr;
  // The owner's own insertion puts each piece where its order wants it.
  for (auto& piece : Pieces) {
    TObject2D* p = InsertEntity(*owner, std::move(piece));
    if (Placed) Placed->push_back(p);
  }
  return OwnedAs<TObject2D>(std::move(self));
}

// ---- selection tests ------------------------------------------------------------------------

bool TObject2D::AllPointIn(const TRect2D& aRect) const {
  for (TObject* p : *FPoints)
    if (!aRect.PointInside(*static_cast<TCoord2D*>(p))) return false;
  // An entity without points also gets here and counts as being inside.
  return true;
}

// Finds an outline that crosses the rectangle without having a vertex in it. Clip works on the
// temporary segments, so the entity keeps its shape.
bool TObject2D::AnyPartIn(const TRect2D& aRect) const {
  for (auto& s : Segments(*this))
    if (s->Clip(aRect)) return true;
  return false;
}

bool TObject2D::AnyPointIn(const TRect2D& aRect) const {
  for (TObject* p : *FPoints)
    if (aRect.PointInside(*static_cast<TCoord2D*>(p))) return true;
  return false;
}

// ---- hit tests ---------------------------------------------------------------------------------

THitType TObject2D::Hit(const TCoord2D& P, double& Aperture, int& aIndex) const {
  aIndex = -1;
  if (FLayer && !FLayer->GetVisible()) return THitType::htMiss;
  const TBox pick = PickBox(P, Aperture);
  // Grips are tested before edges because they sit on the outline and would otherwise be hidden by
  // it. A hit also records FOnGrip, which DragStartRef uses later.
  for (int i = 0; i < GripCount(); ++i)
    if (pick.InBox(Grip(i)->CoordToPoint())) {
      aIndex = FOnGrip = std::int16_t(i);
      return THitType::htGrip;
    }
  if (FUseIntermediateGrips && FIntermediateGrips)
    for (int i = 0; i < FIntermediateGrips->Count(); ++i)
      if (pick.InBox(IntermediateGrip(i)->CoordToPoint())) {
        aIndex = FOnGrip = std::int16_t(i);
        return THitType::htIntGrip;
      }
  // Walks with the shared cursor instead of Segments because the index is read from it: after
  // segment k is returned FNext is k + 1. The first edge within the aperture wins, not the
  // nearest, and Aperture is narrowed to its distance.
  for (auto s = GetFirstLine(); s; s = GetNextLine()) {
    double d = 0;
    if (s->PointDistance(P, d) && d <= Aperture) {
      Aperture = d;
      aIndex = FNext - 1;
      return THitType::htEdge;
    }
  }
  if (FIncludeInside && PointInPolygon(P, false)) {
    Aperture = 0;
    return THitType::htInside;
  }
  return THitType::htMiss;
}

bool TObject2D::Hit(const TCoord2D& P, double& Aperture) const {
  int index = 0;
  return Hit(P, Aperture, index) != THitType::htMiss;
}

std::unique_ptr<TLine2D> TObject2D::HitLine(const TCoord2D& P, double Aperture, bool Ray) const {
  if (FLayer && !FLayer->GetVisible()) return nullptr;
  for (auto s = GetFirstLine(); s; s = GetNextLine()) {
    double d = 0;
    const bool projects = s->PointDistance(P, d);
    // With Ray set, a point that PointDistance reports as not falling on the segment is still
    // accepted if it is near enough to the line.
    if (d <= Aperture && (Ray || projects)) return s;
  }
  return nullptr;
}

bool TObject2D::PointInPolygon(double X, double Y) const {
  // The edges GetFirstLine and GetNextLine give, read in place: texts and sticks ask this of
  // their outlines each time they change, and a copy of each edge made loading a project slow.
  const int n = PointCount();
  const int edges = n < 2 ? 0 : FClosed ? n : n - 1;
  int crossings = 0;
  for (int i = 0; i < edges; ++i) {
    const TCoord2D& a = *Point(i);
    const TCoord2D& b = *Point((i + 1) % n);
    // Counts the edges crossed by a ray going right from the point. Taking the lower end and
    // leaving out the upper counts a shared vertex once and skips horizontal edges, so the
    // division is never by zero. For the square (0,0), (4,0), (4,4), (0,4) and point (2,2) only
    // the edge at X = 4 counts; one crossing is odd, so it is inside.
    if (((a.Y <= Y && Y < b.Y) || (b.Y <= Y && Y < a.Y)) && a.X + (b.X - a.X) * (Y - a.Y) / (b.Y - a.Y) > X)
      ++crossings;
  }
  return crossings % 2 == 1;
}

bool TObject2D::PointInPolygon(const RPoint2D& aPoint) const { return PointInPolygon(aPoint.X, aPoint.Y); }

// The crossing count takes points on some edges as inside and on others as outside. IncludeOn
// settles this by accepting anything closer than 0.001 to an edge.
bool TObject2D::PointInPolygon(const TCoord2D& P, bool IncludeOn) const {
  if (PointInPolygon(P.X, P.Y)) return true;
  return IncludeOn && PointOnPolygon(P, 0.001);
}

bool TObject2D::PointOnPolygon(const TCoord2D& P, double Distance) const {
  for (auto& s : Segments(*this)) {
    double d = 0;
    if (s->PointDistance(P, d) && d < Distance) return true;
  }
  return false;
}

// ---- geometry -----------------------------------------------------------------------------------

// Twice the signed area (shoelace), counter-clockwise positive.
static double SignedDoubleArea(const TObject2D& E) {
  const int n = E.PointCount();
  double sum = 0;
  // The last point is joined to the first whether or not the entity is closed. The rectangle
  // (0,0), (4,0), (4,3), (0,3) gives 0 + 12 + 12 + 0 = 24, twice its area of 12.
  for (int i = 0; i < n; ++i) {
    const TCoord2D& a = *E.Point(i);
    const TCoord2D& b = *E.Point((i + 1) % n);
    sum += a.X * b.Y - b.X * a.Y;
  }
  return sum;
}

double TObject2D::Area() const {
  // Fewer than three points give -1, which callers must not take for a real area.
  if (PointCount() < 3) return -1;
  return std::fabs(SignedDoubleArea(*this)) / 2;
}

bool TObject2D::Clockwise() const {
  if (PointCount() < 3) return false;
  return SignedDoubleArea(*this) <= 0;
}

RPoint2D TObject2D::Centroid() const {
  const int n = PointCount();
  if (n == 0) return RPoint2D::Zero;
  const double area = Area();
  // Written as a negated comparison so that it also catches NaN, besides zero and the -1 from
  // Area.
  if (!(area > 0) || !std::isfinite(area)) {
    // No area to weigh by (fewer than three points, or all on one line): the
    // mean of the vertices keeps the answer inside the outline.
    RPoint2D sum{0, 0};
    for (int i = 0; i < n; ++i) sum.Translate(Point(i)->CoordToPoint());
    return sum * (1.0 / n);
  }
  // Counter-clockwise order: a clockwise outline is walked backwards.
  const bool reverse = Clockwise();
  auto at = [&](int i) { return Point(reverse ? (n - 1 - i) : i); };
  double cx = 0, cy = 0;
  for (int i = 0; i < n; ++i) {
    const TCoord2D& a = *at(i);
    const TCoord2D& b = *at((i + 1) % n);
    const double cross = a.X * b.Y - b.X * a.Y;
    cx += (a.X + b.X) * cross;
    cy += (a.Y + b.Y) * cross;
  }
  // Area is positive, so the sums must be too, hence the counter-clockwise walk. For the rectangle
  // (0,0) to (4,3) cx is 8 * 12 + 4 * 12 = 144, and 144 / 72 gives the middle, 2.
  return {cx / (6 * area), cy / (6 * area)};
}

// Gives the edges as vectors, including the one from the last point back to the first even for an
// open entity. The result is null below two points.
std::unique_ptr<TDCollection> TObject2D::GetEdges() const {
  const int n = PointCount();
  if (n < 2) return nullptr;
  auto edges = std::make_unique<TDCollection>(20, 20);
  for (int i = 0; i < n; ++i) AppendCoord(*edges, Point((i + 1) % n)->Subtract(Point(i)));
  return edges;
}

void TObject2D::Project(const TCoord2D& Axis, double& Min, double& Max) const {
  Min = MaxDistance;
  Max = -MaxDistance;
  for (TObject* p : *FPoints) {
    const double d = static_cast<TCoord2D*>(p)->DotProduct(Axis);
    Min = std::min(Min, d);
    Max = std::max(Max, d);
  }
}

// Separating axis test: two convex outlines are apart exactly when their projections on a normal
// of some edge do not overlap. The edges of both must be tried, since the separating one may
// belong to either.
bool TObject2D::Overlaps(const TObject2D& O) const {
  auto separates = [&](const TDCollection* edges) {
    if (!edges) return false;
    for (TObject* e : *edges) {
      const TCoord2D& v = *static_cast<TCoord2D*>(e);
      TCoord2D axis(-v.Y, v.X);
      // A zero-length edge (a repeated vertex) gives no axis to test.
      if (axis.Magnitude() == 0) continue;
      // With unit length the gap is a true distance, so rounding to three decimals means the same
      // for long and short edges. Ranges 0 to 4 and 6 to 9 give a gap of 2 and are apart; 0 to 4
      // and 4 to 9 give 0, so touching is not overlapping.
      axis.Normalize();
      double minA, maxA, minB, maxB;
      Project(axis, minA, maxA);
      O.Project(axis, minB, maxB);
      const double gap = minA < minB ? minB - maxA : minA - maxB;
      if (DecimalRounder(3, gap) >= 0) return true;
    }
    return false;
  };
  const auto mine = GetEdges();
  const auto theirs = O.GetEdges();
  return !separates(mine.get()) && !separates(theirs.get());
}

double TObject2D::ClosestDistanceTo(const TCoord2D& aCoord) const { return ClosestDistanceTo(aCoord.CoordToPoint()); }

double TObject2D::ClosestDistanceTo(const RPoint2D& aPoint) const {
  double best = MaxDistance;
  auto measure = [&](TLine2D& s) {
    double d = 0;
    // When the point does not fall on the segment, the nearer end decides.
    if (!s.PointDistance(aPoint, d)) d = std::min(s.Point(0)->DistanceTo(aPoint), s.Point(1)->DistanceTo(aPoint));
    best = std::min(best, d);
  };
  // A single point has no segments and is measured directly. With no points and no extra snap
  // lines the result stays MaxDistance.
  if (PointCount() == 1) best = Point(0)->DistanceTo(aPoint);
  for (auto& s : Segments(*this)) measure(*s);
  if (FExtraSnapLines)
    for (TObject* l : *FExtraSnapLines) measure(*static_cast<TLine2D*>(l));
  return best;
}

// ---- snapping queries ------------------------------------------------------------------------------

TCoord2D* TObject2D::NearestPoint(const TCoord2D& P, double& Dist) const {
  Dist = MaxDistance;
  TCoord2D* best = nullptr;
  for (TObject* p : *FPoints) {
    auto* c = static_cast<TCoord2D*>(p);
    const double d = c->DistanceTo(P);
    if (d < Dist) {
      Dist = d;
      best = c;
    }
  }
  return best;
}

// The segment is chosen by its own distance from P, and Dist reports that distance, not the one to
// the returned midpoint.
std::unique_ptr<TCoord2D> TObject2D::NearestMiddle(const TCoord2D& P, double& Dist) const {
  Dist = MaxDistance;
  std::unique_ptr<TCoord2D> best;
  for (auto& s : Segments(*this)) {
    double d = 0;
    if (s->PointDistance(P, d) && d < Dist) {
      Dist = d;
      best = s->GetMiddle();
    }
  }
  return best;
}

std::unique_ptr<TCoord2D> TObject2D::NearestVector(const TCoord2D& P, double& Dist) const {
  Dist = MaxDistance;
  TLine2D* nearest = nullptr;
  // The list has to outlive the loop because nearest points into it.
  auto segments = Segments(*this);
  for (auto& s : segments) {
    double d = 0;
    if (s->PointDistance(P, d) && d < Dist) {
      Dist = d;
      nearest = s.get();
    }
  }
  if (!nearest) return nullptr;
  // Builds the line through P at right angles to the segment, with the angle converted from
  // radians to degrees; a segment at 0 gives a normal at -90. If no foot is found, Dist goes back
  // to MaxDistance so the caller sees a miss.
  const RLine2D normal = RLine2D::Create(P.CoordToPoint(), nearest->Angle() * 180 / std::numbers::pi - 90);
  auto foot = nearest->Intersection(normal);
  if (!foot) Dist = MaxDistance;
  return foot;
}

std::unique_ptr<TCoord2D> TObject2D::NearestIntersection(const TLine2D& L, const TCoord2D& P, double& Dist) const {
  Dist = MaxDistance;
  std::unique_ptr<TCoord2D> best;
  for (auto& s : Segments(*this)) {
    RPoint2D x;
    if (!L.TryGetIntersection(*s, x)) continue;
    const double d = P.DistanceTo(x);
    if (d < Dist) {
      Dist = d;
      best = std::make_unique<TCoord2D>(x);
    }
  }
  return best;
}

std::unique_ptr<TCoord2D> TObject2D::LocateClosestIntersection(const TObject2D& Other, const TCoord2D& P,
                                                               double& Dist) const {
  Dist = MaxDistance;
  std::unique_ptr<TCoord2D> best;
  // For each segment here, Other supplies its intersection nearest to P, and the closest of those
  // is kept.
  for (auto& s : Segments(*this)) {
    double d = MaxDistance;
    auto x = Other.NearestIntersection(*s, P, d);
    if (x && d < Dist) {
      Dist = d;
      best = std::move(x);
    }
  }
  return best;
}

// Returns the first intersection in segment order, which need not be the one nearest to anything.
std::unique_ptr<TCoord2D> TObject2D::LocateFirstIntersection(const TLine2D& Other) const {
  for (auto& s : Segments(*this)) {
    RPoint2D x;
    if (Other.TryGetIntersection(*s, x)) return std::make_unique<TCoord2D>(x);
  }
  return nullptr;
}

// ---- trimming ------------------------------------------------------------------------------------------

bool TObject2D::IsValidTrim(const TLine2D& anAxis, bool asRay) const {
  // As a ray the axis has no ends, so it cuts the entity exactly when points lie on both sides of
  // it. Points on the axis are skipped, so an outline that only touches it is no trim.
  if (asRay) {
    bool haveSide = false;
    TPointSide side = TPointSide::psOnLine;
    for (TObject* p : *FPoints) {
      const TPointSide s = anAxis.SideOfPoint(*static_cast<TCoord2D*>(p));
      if (s == TPointSide::psOnLine) continue;
      if (!haveSide) {
        haveSide = true;
        side = s;
      } else if (s != side) {
        return true;
      }
    }
    return false;
  }
  for (auto& s : Segments(*this))
    if (s->Intersects(anAxis)) return true;
  return false;
}

// Extending is for entities the axis does not already cut. With a bounded axis at least one point
// must fall within its length.
bool TObject2D::IsValidExtend(const TLine2D& anAxis, bool asRay) const {
  if (IsValidTrim(anAxis, asRay)) return false;
  if (asRay) return true;
  for (TObject* p : *FPoints) {
    double d = 0;
    if (anAxis.PointDistance(*static_cast<TCoord2D*>(p), d)) return true;
  }
  return false;
}

void TObject2D::Trim(const TLine2D& Axis, const TCoord2D* P, bool, bool PointsEqualGrips, TExtendCode) {
  // P marks the side to remove. If it is null or lies on the axis there is no side to choose, and
  // the points stay as they are.
  const TPointSide s = P ? Axis.SideOfPoint(*P) : TPointSide::psOnLine;
  if (s == TPointSide::psPositive || s == TPointSide::psNegative) {
    const int n = PointCount();
    const RLine2D axisLine = Axis.AsInfiniteLine();
    std::vector<std::unique_ptr<TCoord2D>> collected;
    std::vector<std::unique_ptr<TCoord2D>> own;
    while (FPoints->Count() > 0) own.push_back(OwnedAs<TCoord2D>(FPoints->AtRemove(0)));
    // Each point moves from own to collected as the loop goes, yet later steps still need it, and
    // the last one needs the first again. These plain pointers stay valid because only the
    // ownership moves.
    std::vector<TCoord2D*> ring;
    for (auto& c : own) ring.push_back(c.get());
    for (int i = 0; i < n; ++i) {
      TCoord2D* a = ring[size_t(i)];
      TCoord2D* b = ring[size_t((i + 1) % n)];
      collected.push_back(std::move(own[size_t(i)]));
      // With two points the second pass would go over the same segment backwards and add the
      // intersection twice.
      if (n == 2 && i == 1) continue;
      const TPointSide sa = Axis.SideOfPoint(*a), sb = Axis.SideOfPoint(*b);
      // An end on the axis is already the cut point, and two ends on one side have no crossing
      // between them.
      if (sa == TPointSide::psOnLine || sb == TPointSide::psOnLine || sa == sb) continue;
      RPoint2D x;
      if (RLine2D::Create(a->CoordToPoint(), b->CoordToPoint()).TryGetIntersection(axisLine, x))
        collected.push_back(std::make_unique<TCoord2D>(x));
    }
    if (PointsEqualGrips) FGrips->FreeAll();
    for (auto& c : collected) {
      // Points on the axis are kept, so the cut becomes the new end. Trimming (0,0)-(10,0) at X =
      // 4 with P at (1,0) collects (0,0), (4,0), (10,0) and keeps the last two.
      if (Axis.SideOfPoint(*c) == s) continue;  // the picked part goes
      if (PointsEqualGrips) AppendCoord(*FGrips, c->Clone());
      AppendCoord(*FPoints, std::move(c));
    }
  }
  CalculateParameters();
}
