#include "Entities.h"

#include "CADDraw.h"
#include "Coord2D.h"
#include "Include2D.h"
#include "Layer.h"
#include "Object2D.h"
#include "gui/canvas/Canvas.h"
#include "parser/FlagManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

TUndoRedoManagerFactory& UndoRedoFactory() {
  static TUndoRedoManagerFactory factory;
  return factory;
}

}  // namespace

TUndoRedoManagerBase::~TUndoRedoManagerBase() = default;

void SetUndoRedoManagerFactory(TUndoRedoManagerFactory Factory) { UndoRedoFactory() = std::move(Factory); }

bool IsOfExactClass(const TObject2D& E, const TClassArray& Classes) {
  if (Classes.empty()) return true;
  const std::type_index mine(typeid(E));
  return std::find(Classes.begin(), Classes.end(), mine) != Classes.end();
}

// ---- TCustomEntities --------------------------------------------------------------

int TCustomEntities::Compare(const void* Key1, const void* Key2) const {
  auto first = [](const void* key) {
    const TCoord2D* p = static_cast<const TObject2D*>(static_cast<const TObject*>(key))->Point(0);
    return p ? p->CoordToPoint() : RPoint2D::Zero;
  };
  const RPoint2D a = first(Key1), b = first(Key2);
  if (std::fabs(a.X - b.X) >= 1e-4) return a.X < b.X ? -1 : 1;
  if (std::fabs(a.Y - b.Y) >= 1e-4) return a.Y < b.Y ? -1 : 1;
  return 0;
}

int TCustomEntities::IndexOf(const TObject* Item) const { return InheritedIndexOf(Item); }

// ---- creation, storage, owner ----------------------------------------------------------

TEntities::TEntities(int ALimit, int ADelta, TCADDraw* aCAD) : TCustomEntities(ALimit, ADelta), FCAD(aCAD) {
  Duplicates = true;
  CreateUndoRedoManager();
}

TEntities::TEntities(TDStream& S) : TCustomEntities(0, 0) {
  LoadFrom(S);
  for (TObject* o : *this) {
    auto* e = static_cast<TObject2D*>(o);
    e->SetOwner(this);
    Joins(*e);
    if (e->FiledByExtent()) FGrid.File(*e, 0);
  }
  NumberFiled();
  Flags = S.ReadValue<std::uint8_t>();
  FID = S.ReadValue<std::int32_t>();
  // A damaged count must not hand out an ID that an entity already has.
  for (TObject* e : *this) FID = std::max(FID, static_cast<TObject2D*>(e)->ID());
  if (TFlagManager::UseOldLayers()) {
    // The layer table of old files: read and dropped.
    if (auto table = S.GetOwned()) S.Forget(table.get());
  }
  AllowedToSendInsertMessage = false;
  CreateUndoRedoManager();
}

TEntities::~TEntities() {
  if (FWorldCandidates) FWorldCandidates->DeleteAll();
  FUndoRedoManager.reset();
  FSuppressEvents = true;
  FreeAll();
}

void TEntities::CreateUndoRedoManager() {
  if (const auto& factory = UndoRedoFactory()) FUndoRedoManager = factory();
}

std::unique_ptr<TObject> TEntities::GetItem(TDStream& S) {
  auto e = S.GetOwnedAs<TObject2D>();
  if (!e) throw EGetPutError("Drawing holds an empty entity record");
  return e;
}

void TEntities::Store(TDStream& S) const {
  TSortedCollection::Store(S);
  S.WriteValue(Flags);
  S.WriteValue(FID);
}

TObject2D* TEntities::Entity(int Index) const { return static_cast<TObject2D*>(At(Index)); }

void TEntities::SetOwner(IOwnsEntities* Value) {
  FOwner = Value;
  FCAD = Value ? Value->GetDrawer() : nullptr;
  if (FUndoRedoManager) {
    FUndoRedoManager->SetUndoAction(Value ? Value->GetUndoAction() : nullptr);
    FUndoRedoManager->SetRedoAction(Value ? Value->GetRedoAction() : nullptr);
  }
}

void TEntities::Send(std::uint32_t Msg, std::intptr_t WParam, std::intptr_t LParam) const {
  if (!FOwner) return;
  if (IMessageWindow* w = FOwner->GetHandle()) w->SendMessage(Msg, WParam, LParam);
}

void TEntities::Post(std::uint32_t Msg, std::intptr_t WParam, std::intptr_t LParam) const {
  if (!FOwner) return;
  if (IMessageWindow* w = FOwner->GetHandle()) w->PostMessage(Msg, WParam, LParam);
}

// ---- change notices --------------------------------------------------------------------------

void TEntities::Changed() {
  if (!FOwner || FBuilding) return;
  Flags |= flgModified;
  FDirty = true;
  Post(wmEntityChanged, 0, reinterpret_cast<std::intptr_t>(this));
}

void TEntities::SetBuilding(bool Value) {
  FBuilding = Value;
  if (Value || !FOwner) return;
  Flags &= TEntitiesFlags(~flgModified);
  FDirty = true;
  Post(wmEntityChanged, 1, reinterpret_cast<std::intptr_t>(this));
}

void TEntities::ResetIDSet() {
  for (TObject2D* e : FPlacedLabels) {
    e->FIDSet = false;
    e->FPlacedSlot = -1;
  }
  FPlacedLabels.clear();
}

void TEntities::ListPlacedLabel(TObject2D& Entity) {
  if (Entity.FMemberOf != this || Entity.FPlacedSlot >= 0) return;
  Entity.FPlacedSlot = int(FPlacedLabels.size());
  FPlacedLabels.push_back(&Entity);
}

void TEntities::Joins(TObject2D& Entity) {
  Entity.FMemberOf = this;
  Entity.FPlacedSlot = -1;
  if (Entity.FIDSet) ListPlacedLabel(Entity);
  CountNumber(Entity);
}

void TEntities::Leaves(TObject2D& Entity) {
  if (Entity.FMemberOf == this) {
    if (const int slot = Entity.FPlacedSlot; slot >= 0) {
      FPlacedLabels[std::size_t(slot)] = FPlacedLabels.back();
      FPlacedLabels[std::size_t(slot)]->FPlacedSlot = slot;
      FPlacedLabels.pop_back();
    }
    Entity.FMemberOf = nullptr;
    Entity.FPlacedSlot = -1;
  }
  UncountNumber(Entity);
  if (FGrid.Filed(Entity)) FGrid.Unfile(Entity);
}

void TEntities::FileAt(int Index) {
  TObject2D& e = *Entity(Index);
  if (!e.FiledByExtent()) return;
  std::uint64_t before = 0, after = std::numeric_limits<std::uint64_t>::max();
  for (int i = Index - 1; i >= 0; --i)
    if (FGrid.Filed(*Entity(i))) {
      before = FGrid.Order(*Entity(i));
      break;
    }
  for (int i = Index + 1; i < Count(); ++i)
    if (FGrid.Filed(*Entity(i))) {
      after = FGrid.Order(*Entity(i));
      break;
    }
  FGrid.File(e, before + (after - before) / 2);
  // No number left between the two: all are numbered again, room between every two.
  if (after - before < 2) NumberFiled();
}

void TEntities::NumberFiled() {
  const std::uint64_t step = std::numeric_limits<std::uint64_t>::max() / std::uint64_t(FGrid.Count() + 1);
  std::uint64_t order = 0;
  for (TObject* o : *this)
    if (auto* e = static_cast<TObject2D*>(o); FGrid.Filed(*e)) FGrid.SetOrder(*e, order += step);
}

// ---- insertion and removal -------------------------------------------------------------------

void TEntities::Insert(std::unique_ptr<TObject> Item) {
  TCustomEntities::Insert(std::move(Item));
  if (AllowedToSendInsertMessage) Send(wmEntityInserted, 0, 0);
}

void TEntities::AtInsert(int Index, std::unique_ptr<TObject> Item) {
  auto* e = static_cast<TObject2D*>(Item.get());
  TCustomEntities::AtInsert(Index, std::move(Item));
  if (!e->Owner() || e->ID() == -1) {
    e->SetID(NextID());
    e->SetOwner(this);
  }
  Joins(*e);
  FileAt(Index);
  if (OnInsert) OnInsert(*e);
  ResetIDSet();
  Changed();
}

std::unique_ptr<TObject> TEntities::AtRemove(int Index) {
  auto* e = static_cast<TObject2D*>(At(Index));
  if (!FSuppressEvents && OnDelete) OnDelete(*e, e->ID());
  if (e == FHighlightedEntity) FHighlightedEntity = nullptr;
  if (e == LastEntity) LastEntity = nullptr;
  // A removed entity may be freed by whoever takes it; the world list, rebuilt
  // by every draw, must not keep it.
  if (FWorldCandidates) FWorldCandidates->DeleteAll();
  Leaves(*e);
  return TCustomEntities::AtRemove(Index);
}

void TEntities::AtFree(int Index) {
  auto* e = static_cast<TObject2D*>(At(Index));
  if (OnDelete) OnDelete(*e, e->ID());
  e->SetOwner(nullptr);
  FSuppressEvents = true;
  try {
    TCustomEntities::AtFree(Index);
  } catch (...) {
    FSuppressEvents = false;
    throw;
  }
  FSuppressEvents = false;
}

void TEntities::FreeItem(std::unique_ptr<TObject> Item) {
  auto* e = static_cast<TObject2D*>(Item.get());
  if (!FSuppressEvents && OnDelete) OnDelete(*e, e->ID());
  if (e == FHighlightedEntity) FHighlightedEntity = nullptr;
  if (e == LastEntity) LastEntity = nullptr;
  // The world list is rebuilt by every draw; it must not keep a freed entity.
  if (FWorldCandidates) FWorldCandidates->DeleteAll();
  Leaves(*e);
}

int TEntities::RemoveWhere(const std::function<bool(TObject2D&)>& Test, TRemovedEntities* deletedItems) {
  int removed = 0;
  int i = 0;
  while (i < Count()) {
    TObject2D* e = Entity(i);
    if (!Test(*e)) {
      ++i;
      continue;
    }
    const int before = Count();
    if (e->OnPreDelete()) e->OnPreDelete()(*e);
    if (i >= Count() || Entity(i) != e || Count() != before) {
      // The handler changed the drawing: start again from the first entity.
      i = 0;
      continue;
    }
    ++removed;
    if (deletedItems)
      deletedItems->push_back(OwnedAs<TObject2D>(AtRemove(i)));
    else
      AtFree(i);
  }
  return removed;
}

std::unique_ptr<TObject2D> TEntities::DeleteItem(TObject2D* Item) {
  if (!Item || IndexOf(Item) < 0) return nullptr;
  if (Item->OnPreDelete()) Item->OnPreDelete()(*Item);
  const int at = IndexOf(Item);
  std::unique_ptr<TObject2D> removed = at >= 0 ? OwnedAs<TObject2D>(AtRemove(at)) : nullptr;
  Changed();
  ResetIDSet();
  Post(wmEntitiesDeleted, 1, 1);
  return removed;
}

void TEntities::DeleteSelected(TRemovedEntities* deletedItems) {
  for (TObject* o : *this)
    if (auto* inc = dynamic_cast<IInclude2D*>(static_cast<TObject2D*>(o)))
      if (TEntities* inner = inc->GetEntities()) inner->DeleteSelected(deletedItems);
  RemoveWhere(
      [](TObject2D& e) { return e.Selected() && (!e.Layer() || (e.Layer()->GetVisible() && !e.Layer()->GetLocked())); },
      deletedItems);
  Changed();
  ResetIDSet();
  Post(wmEntitiesDeleted, 1, 1);
}

void TEntities::DeleteObjectsOnLayer(int aLayer, TRemovedEntities* deletedItems) {
  const TLayer* layer = Layers().LayerByIndex(aLayer);
  const int removed = layer ? RemoveWhere([layer](TObject2D& e) { return e.Layer() == layer; }, deletedItems) : 0;
  if (removed > 0) Post(wmEntitiesDeleted, 1, 1);
  Changed();
}

void TEntities::DeleteAutoPlaced() {
  RemoveWhere([](TObject2D& e) { return e.AutoPlaced(); }, nullptr);
  Changed();
}

void TEntities::DeletePreserveTemplate() {
  // The kept layers are compared by identity, so a layer at any position of
  // the list is kept.
  std::vector<const TLayer*> kept;
  for (const char* name : {"Template", "Auto Template", "Construction", "DXFImport", "BuildRefLine"})
    if (const TLayer* l = Layers().LayerByName(name)) kept.push_back(l);
  RemoveWhere([&](TObject2D& e) { return std::find(kept.begin(), kept.end(), e.Layer()) == kept.end(); }, nullptr);
  Changed();
}

// ---- drawing ------------------------------------------------------------------------------------

void TEntities::SetDragging(bool Value) {
  if (Value == FDragging) return;
  FDragging = Value;
  for (TObject* o : *this) {
    auto* e = static_cast<TObject2D*>(o);
    if (!Value || e->Selected() || e->Creating()) e->SetDragging(Value);
  }
}

const TDCollectionView& TEntities::BuildWorldCollection() {
  if (!FWorldCandidates) FWorldCandidates = std::make_unique<TDCollectionView>(10, 10);
  FWorldCandidates->DeleteAll();
  for (TObject* o : *this) {
    auto* e = static_cast<TObject2D*>(o);
    const bool inWorld = !e->Extent().Valid() || !FCAD || !e->Extent().IsOutsideOf(FCAD->World);
    const bool visible = !e->Layer() || e->Layer()->GetVisible();
    if (inWorld && visible) FWorldCandidates->Insert(e);
  }
  return *FWorldCandidates;
}

void TEntities::DrawSelected(const TDCollectionView* List) {
  if (!FCAD) return;
  auto draw = [this](TObject* o) {
    auto* e = static_cast<TObject2D*>(o);
    if (e->Selected() && !e->DontDraw() && (!e->Layer() || e->Layer()->GetVisible())) e->Draw(*FCAD);
  };
  if (List)
    List->ForEach(draw);
  else
    ForEach(draw);
}

void TEntities::Draw() {
  if (!FCAD || !FCAD->Canvas) return;
  const TDCollectionView& world = BuildWorldCollection();
  const gui::TPen pen = FCAD->Canvas->Pen;
  TLayers& layers = Layers();
  // Every layer of the list is drawn, however many there are.
  for (int li = layers.Count() - 1; li >= 0; --li) {
    const TLayer* layer = layers.LayerByIndex(li);
    if (!layer->GetVisible()) continue;
    for (TObject* o : world) {
      auto* e = static_cast<TObject2D*>(o);
      if (e->Layer() == layer && !e->Selected() && !e->HighLighted() && !e->DontDraw()) e->Draw();
    }
  }
  DrawSelected(&world);
  for (TObject* o : *this) {
    auto* e = static_cast<TObject2D*>(o);
    if (e->HighLighted() && !e->DontDraw() && (!e->Layer() || e->Layer()->GetVisible())) e->Draw(*FCAD);
  }
  FCAD->Canvas->Pen = pen;
}
