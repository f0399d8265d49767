// The entity container's selection, hit tests, extents and whole-drawing edits.
#include "CADDraw.h"
#include "Coord2D.h"
#include "Entities.h"
#include "Include2D.h"
#include "Layer.h"
#include "Line2D.h"
#include "Object2D.h"
#include "Polygon.h"
#include "Rect2D.h"

#include <algorithm>
#include <cmath>

namespace {

// An entity without a layer counts as visible here and as unlocked in OnLockedLayer, so both tests
// can be asked of any entity.
bool OnVisibleLayer(const TObject2D& e) { return !e.Layer() || e.Layer()->GetVisible(); }

bool OnLockedLayer(const TObject2D& e) { return e.Layer() && e.Layer()->GetLocked(); }

// A box that can widen the extents: finite and not inverted.
bool UsableBox(const TBox& b) {
  // NaN and infinite sides fail here; one infinite side would otherwise stretch the whole
  // drawing's box. Equal sides pass, so a horizontal line, with Bottom equal to Top, still counts.
  return std::isfinite(b.Left) && std::isfinite(b.Right) && std::isfinite(b.Top) && std::isfinite(b.Bottom) &&
         b.Left <= b.Right && b.Bottom <= b.Top;
}

// Create takes left, top, right, bottom.
TBox DefaultExtents() { return TBox::Create(-1000, 1000, 1000, -1000); }

// The hit kinds that are taken whatever their distance.
bool AlwaysTaken(THitType h) { return h == THitType::htInside || h == THitType::htGrip || h == THitType::htIntGrip; }

// Restores the segment cursor of an entity when it goes out of scope.
class TCursorKeeper {
 public:
  // GetFirstLine and GetNextLine step through a cursor kept in the entity itself. Saving it lets a
  // walk already in progress over the same entity go on where it was.
  explicit TCursorKeeper(TObject2D& E) : FEntity(E), FNext(E.Next()) {}
  ~TCursorKeeper() { FEntity.SetNext(FNext); }
  // A copy would put the cursor back a second time, at its own end of scope.
  TCursorKeeper(const TCursorKeeper&) = delete;
  TCursorKeeper& operator=(const TCursorKeeper&) = delete;

 private:
  TObject2D& FEntity;
  std::int32_t FNext;
};

}  // namespace

// ---- selection and highlighting ---------------------------------------------------------------

bool TEntities::Select(const TCoord2D& P, double Dist, bool SelFlag, bool BypassMessage) {
  // EntityHit has already passed over hidden and unselectable layers. A locked entity ends the
  // click: nothing beneath it is tried.
  TObject2D* e = EntityHit(P, Dist, nullptr);
  if (!e || OnLockedLayer(*e)) return false;
  // Recorded before OnSelect and the change below, so that it holds the state the click found.
  e->SetSelectedBeforeClick(e->Selected());
  bool flag = true;
  if (OnSelect) OnSelect(*e, P, flag);
  // SelFlag makes the click a toggle: a selected entity becomes unselected. Without it the entity
  // ends up selected, whatever it was. If OnSelect clears the flag, the selection stays, yet the
  // message is still sent and the result is still true.
  if (flag) e->SetSelected(!(SelFlag && e->Selected()));
  if (!BypassMessage) Send(wmSelectionChanged, 1, reinterpret_cast<std::intptr_t>(e));
  return true;
}

// Adds to the selection: other entities keep theirs, OnSelect is not asked and the state before a
// click is not recorded.
void TEntities::SelectByID(std::int32_t ID) {
  TObject2D* e = EntityByID(ID);
  if (!e || OnLockedLayer(*e)) return;
  e->SetSelected(true);
  Send(wmSelectionChanged, 1, reinterpret_cast<std::intptr_t>(e));
}

// Layers play no part: entities on hidden or locked layers lose their selection too. Included
// drawings run the same method, so each of them reports through its own Send before this one does.
void TEntities::DeSelect() {
  for (TObject* o : *this) {
    auto* e = static_cast<TObject2D*>(o);
    if (auto* inc = dynamic_cast<IInclude2D*>(e))
      if (TEntities* inner = inc->GetEntities()) inner->DeSelect();
    e->SetSelectedBeforeClick(e->Selected());
    e->SetSelected(false);
  }
  Send(wmSelectionChanged, 1, 0);
}

std::unique_ptr<TDCollectionView> TEntities::BuildSelectedCollection() const {
  auto list = std::make_unique<TDCollectionView>(Count(), 100);
  // A separate pass, so that everything selected inside included drawings comes before this
  // drawing's own entities. The included entity need not be selected itself for its contents to
  // count.
  for (TObject* o : *this)
    if (auto* inc = dynamic_cast<IInclude2D*>(static_cast<TObject2D*>(o)))
      if (TEntities* inner = inc->GetEntities()) {
        auto innerList = inner->BuildSelectedCollection();
        for (TObject* s : *innerList) list->Insert(s);
      }
  for (TObject* o : *this) {
    auto* e = static_cast<TObject2D*>(o);
    if (e->Selected() && OnVisibleLayer(*e)) list->Insert(e);
  }
  return list;
}

void TEntities::SetHighlightedEntity(TObject2D* Value) {
  if (Value == FHighlightedEntity) return;
  // Refusing an entity on a hidden layer leaves the previous highlight as it was.
  if (Value && !OnVisibleLayer(*Value)) return;
  // The old entity is cleared and announced before the new one is stored. As the message is
  // handled at once, its receiver still gets the old entity from HighlightedEntity, with its flag
  // already off.
  if (TObject2D* old = FHighlightedEntity) {
    old->SetHighLighted(false);
    Send(wmHighlightChanged, 1, reinterpret_cast<std::intptr_t>(old));
  }
  FHighlightedEntity = Value;
  if (Value) {
    Value->SetHighLighted(true);
    Send(wmHighlightChanged, 1, reinterpret_cast<std::intptr_t>(Value));
  }
}

void TEntities::UnhighlightAll() {
  for (TObject* o : *this) static_cast<TObject2D*>(o)->SetHighLighted(false);
}

TObject2D* TEntities::SetOver(const RPoint2D& aPoint) {
  // Stops at the first entity that answers true, so Over is not called on the ones after it.
  for (TObject* o : *this)
    if (static_cast<TObject2D*>(o)->Over(aPoint)) return static_cast<TObject2D*>(o);
  return nullptr;
}

// ---- hit tests ------------------------------------------------------------------------------------

void TEntities::OfferCandidate(std::vector<std::pair<double, TObject2D*>>& List, TObject2D* Entity, double Key,
                               double aDist, const TCoord2D& Where) {
  // A cheap test first: only entities whose box, widened by aDist on its sides, holds the point
  // are measured and listed.
  TBox box = Entity->Extent();
  box.Grow(aDist);
  if (!box.InBox(Where.CoordToPoint())) return;
  // Sorted by each element's own distance; the key places the newcomer.
  const double own = Entity->ClosestDistanceTo(Where);
  // Stops at the first greater distance, so equal ones keep their order of arrival. With distances
  // 2 and 7 listed, key 5 goes between them and key 7 goes after the 7.
  auto at = std::find_if(List.begin(), List.end(), [Key](const auto& c) { return c.first > Key; });
  List.insert(at, {own, Entity});
}

void TEntities::CollectCandidates(std::vector<std::pair<double, TObject2D*>>& List, double aDist, const TCoord2D& Where,
                                  const TClassArray& OfType, const void* Exempt) {
  for (TObject* o : *this) {
    auto* e = static_cast<TObject2D*>(o);
    // Skipping an included drawing on a hidden layer skips its contents with it. The class filter
    // below works likewise: it is put to the included drawing before its contents are searched.
    if (e == Exempt || !OnVisibleLayer(*e)) continue;
    if (!IsOfExactClass(*e, OfType)) continue;
    const double key = e->ClosestDistanceTo(Where);
    if (auto* inc = dynamic_cast<IInclude2D*>(e)) {
      // Contents are placed by the distance of the included drawing as a whole (key), which keeps
      // them near it in the list. The drawing itself is offered only when it has extents.
      if (TEntities* inner = inc->GetEntities())
        for (TObject2D* c : inner->FindHitCandidates(aDist, Where, OfType, Exempt))
          OfferCandidate(List, c, key, aDist, Where);
      if (inc->GetHasExtents()) OfferCandidate(List, e, key, aDist, Where);
    } else {
      OfferCandidate(List, e, key, aDist, Where);
    }
  }
}

std::vector<TObject2D*> TEntities::FindHitCandidates(double aDist, const TCoord2D& Where, const TClassArray& OfType,
                                                     const void* Exempt) {
  std::vector<std::pair<double, TObject2D*>> list;
  CollectCandidates(list, aDist, Where, OfType, Exempt);
  std::vector<TObject2D*> result;
  result.reserve(list.size());
  for (const auto& c : list) result.push_back(c.second);
  return result;
}

TObject2D* TEntities::EntityHit(const TCoord2D& P, double Dist, const TObject2D* Exclude) {
  const std::vector<TObject2D*> candidates = FindHitCandidates(Dist, P, {}, nullptr);
  TLayers& layers = Layers();
  double best = Dist;
  TObject2D* result = nullptr;
  // Layers are tried from index 0, which Draw paints last and so on top. The first layer with a
  // hit ends the search, even if a higher index holds something nearer. An entity without a layer
  // matches none and is not found.
  for (int li = 0; li < layers.Count() && !result; ++li) {
    const TLayer* layer = layers.LayerByIndex(li);
    if (!layer->Selectable) continue;
    for (TObject2D* c : candidates) {
      if (c == Exclude || c->Layer() != layer) continue;
      // Passed in as the tolerance; afterwards it is read as the distance of the hit. It is set
      // anew for each candidate so that one result does not narrow the next test.
      double aperture = Dist;
      int index = -1;
      const THitType h = c->Hit(P, aperture, index);
      // With Dist 5, an edge at 3 is taken, a later one at 4 is not, and one at 2 replaces the
      // first. An edge at exactly 5 is not taken. Inside and grip hits replace whatever was found
      // before on the layer.
      if (AlwaysTaken(h) || (h == THitType::htEdge && aperture < best)) {
        result = c;
        best = aperture;
      }
    }
  }
  return result;
}

TObject2D* TEntities::EntityHit(const TCoord2D& P, THitType aHitType) {
  // Without a drawer the tolerance is 0. Only selected entities are asked, and the first in the
  // drawing's order with exactly this kind of hit wins.
  const double aperture = FCAD ? FCAD->Aperture() / 2 : 0;
  for (TObject* o : *this) {
    auto* e = static_cast<TObject2D*>(o);
    if (!e->Selected()) continue;
    double ap = aperture;
    int index = -1;
    if (e->Hit(P, ap, index) == aHitType) return e;
  }
  return nullptr;
}

std::unique_ptr<TDCollectionView> TEntities::EntitiesWithinDistFrom(const TCoord2D& P, double Dist,
                                                                    const TClassArray& OfType,
                                                                    const TObject2D* Exclude) {
  const std::vector<TObject2D*> candidates = FindHitCandidates(Dist, P, OfType, nullptr);
  std::unique_ptr<TDCollectionView> result;
  TLayers& layers = Layers();
  // Carried from layer to layer, unlike a search that stops at the first hit. An edge joins only
  // when nearer than the last hit taken: with Dist 10, edges met at 6, 8 and 4 list the first and
  // the third. Unselectable layers are searched too.
  double best = Dist;
  for (int li = 0; li < layers.Count(); ++li) {
    const TLayer* layer = layers.LayerByIndex(li);
    for (TObject2D* c : candidates) {
      if (c == Exclude || c->Layer() != layer) continue;
      double aperture = Dist;
      int index = -1;
      const THitType h = c->Hit(P, aperture, index);
      if (AlwaysTaken(h) || (h == THitType::htEdge && aperture < best)) {
        best = aperture;
        if (!result) result = std::make_unique<TDCollectionView>(10, 10);
        result->Insert(c);
      }
    }
  }
  return result;
}

std::unique_ptr<TDCollectionView> TEntities::BuildHitCollection(const TCoord2D& P, double aDist, bool Moving,
                                                                const std::vector<TObject2D*>* someCandidates) {
  auto list = std::make_unique<TDCollectionView>(10, 10);
  auto test = [&](TObject2D* e) {
    // While moving, the selected entities are left out, so that they do not find themselves as
    // targets.
    if (Moving && e->Selected()) return;
    // Hit may change the entity's current grip; it is put back so that this query leaves no trace
    // on it.
    const std::int16_t grip = e->OnGrip();
    double aperture = aDist;
    int index = -1;
    const THitType h = e->Hit(P, aperture, index);
    e->SetOnGrip(grip);
    if (h != THitType::htMiss) list->Insert(e);
  };
  // A null list means the whole container; an empty one means nothing is tested. The result is a
  // list in either case, possibly empty.
  if (someCandidates)
    for (TObject2D* e : *someCandidates) test(e);
  else
    for (TObject* o : *this) test(static_cast<TObject2D*>(o));
  return list;
}

std::unique_ptr<TLine2D> TEntities::GetLine(const TCoord2D& P, double Dist) {
  // Takes the first line hit in the drawing's order, not the nearest; GetNearestLine compares them
  // all.
  for (TObject* o : *this)
    if (auto line = static_cast<TObject2D*>(o)->HitLine(P, Dist, false)) return line;
  return nullptr;
}

std::unique_ptr<TLine2D> TEntities::GetNearestLine(const TCoord2D& P, double Dist, bool Ray) {
  std::unique_ptr<TLine2D> best;
  double bestDist = Dist;
  for (TObject* o : *this) {
    auto line = static_cast<TObject2D*>(o)->HitLine(P, Dist, Ray);
    if (!line) continue;
    double d = MaxDistance;
    line->PointDistance(P, d);
    // Strictly nearer: a line at exactly Dist is not returned, and of equally near lines the first
    // stays.
    if (d < bestDist) {
      bestDist = d;
      best = std::move(line);
    }
  }
  return best;
}

TObject2D* TEntities::ClosestToType(const TCoord2D& aCoord, const std::function<bool(const TObject2D&)>& IsOfClass) {
  TObject2D* best = nullptr;
  double bestDist = MaxDistance;
  for (TObject* o : *this) {
    auto* e = static_cast<TObject2D*>(o);
    if (!IsOfClass(*e)) continue;
    const double d = e->ClosestDistanceTo(aCoord);
    // The first accepted entity is taken whatever its distance, so null means that none was
    // accepted.
    if (!best || d < bestDist) {
      best = e;
      bestDist = d;
    }
  }
  return best;
}

TObject2D* TEntities::ClosestIntersection(const TCoord2D& ReferenceCoord, const TLine2D& TestLine, double& Distance,
                                          const TClassArray& OfType) {
  // Stays at MaxDistance when nothing crosses, together with a null result.
  Distance = MaxDistance;
  TObject2D* result = nullptr;
  for (TObject* o : *this) {
    auto* e = static_cast<TObject2D*>(o);
    if (!IsOfExactClass(*e, OfType)) continue;
    // Made anew for each entity, so its cursor is restored before the next one is walked.
    TCursorKeeper keep(*e);
    for (auto s = e->GetFirstLine(); s; s = e->GetNextLine()) {
      RPoint2D x;
      if (!s->TryGetIntersection(TestLine, x)) continue;
      const double d = ReferenceCoord.DistanceTo(x);
      if (d < Distance) {
        Distance = d;
        result = e;
      }
    }
  }
  return result;
}

// Looks through this container only, not into included drawings.
TObject2D* TEntities::EntityByID(std::int32_t ID) const {
  for (TObject* o : *this)
    if (static_cast<TObject2D*>(o)->ID() == ID) return static_cast<TObject2D*>(o);
  return nullptr;
}

// ---- geometry --------------------------------------------------------------------------------------

TBox TEntities::SpecificExtents(const std::function<bool(const TObject2D&)>& IsOfClass, bool UseExtentX) const {
  // Starts inverted, so that the first usable box sets all four sides. If none comes, this box
  // must not get out, hence the any flag.
  TBox r = TBox::Create(MaxDistance, -MaxDistance, -MaxDistance, MaxDistance);
  bool any = false;
  for (TObject* o : *this) {
    auto* e = static_cast<TObject2D*>(o);
    if (IsOfClass && !IsOfClass(*e)) continue;
    TBox b;
    // An included drawing gives its own extents; UseExtentX has no effect on it.
    if (auto* inc = dynamic_cast<IInclude2D*>(e)) {
      if (!inc->GetHasExtents()) continue;
      b = inc->GetExtents();
    } else {
      b = UseExtentX ? e->ExtentX() : e->Extent();
    }
    if (!UsableBox(b)) continue;
    any = true;
    r.Left = std::min(r.Left, b.Left);
    r.Bottom = std::min(r.Bottom, b.Bottom);
    r.Right = std::max(r.Right, b.Right);
    r.Top = std::max(r.Top, b.Top);
  }
  return any ? r : DefaultExtents();
}

TBox TEntities::Extents() const { return SpecificExtents(nullptr, false); }

TObject2D* TEntities::FindEnvelope(bool AutoTemplateOnly) const {
  const TLayer* autoTemplate = Layers().LayerByName("Auto Template");
  TObject2D* best = nullptr;
  double bestArea = 0;
  for (TObject* o : *this) {
    auto* e = static_cast<TObject2D*>(o);
    if (!dynamic_cast<TPolygon*>(e) && !dynamic_cast<TRect2D*>(e)) continue;
    // Without such a layer no entity counts as being on it: asking for the template only finds
    // nothing, and asking for the others considers every polygon and rectangle.
    const bool onAutoTemplate = autoTemplate && e->Layer() == autoTemplate;
    if (onAutoTemplate != AutoTemplateOnly) continue;
    const double area = e->Area();
    // Starting from 0, a shape without area is never the envelope; of equal areas the first stays.
    if (area > bestArea) {
      bestArea = area;
      best = e;
    }
  }
  return best;
}

std::vector<TObject2D*> TEntities::BuildPolygonList(int ExcludeLayer) const {
  const TLayer* excluded = Layers().LayerByIndex(ExcludeLayer);
  std::vector<TObject2D*> list;
  for (TObject* o : *this) {
    auto* e = static_cast<TObject2D*>(o);
    // The test for a null layer matters: without it, entities that have no layer would be taken as
    // excluded.
    if ((dynamic_cast<TPolygon*>(e) || dynamic_cast<TRect2D*>(e)) && !(excluded && e->Layer() == excluded))
      list.push_back(e);
  }
  return list;
}

void TEntities::MoveSelected(double X, double Y) {
  for (TObject* o : *this) {
    auto* e = static_cast<TObject2D*>(o);
    if (!e->Selected()) continue;
    e->Translate(X, Y);
    // Once moved by hand it is no longer auto-placed, so DeleteAutoPlaced leaves it alone.
    e->SetAutoPlaced(false);
  }
  ResetIDSet();
}

void TEntities::Translate(double aDX, double aDY) {
  // A NaN offset would spread into the coordinates of every entity, with no way back.
  if (std::isnan(aDX) || std::isnan(aDY)) return;
  for (TObject* o : *this) static_cast<TObject2D*>(o)->Translate(aDX, aDY);
}

void TEntities::MirrorSelected(const TLine2D& Axis, bool Copy, TDCollectionView* addedItems) {
  // Gathered first, because the copies go into this same container: inserting during the walk
  // would disturb it and could bring a copy up for mirroring again.
  std::vector<TObject2D*> selected;
  for (TObject* o : *this)
    if (static_cast<TObject2D*>(o)->Selected()) selected.push_back(static_cast<TObject2D*>(o));
  for (TObject2D* e : selected) {
    TObject2D* target = e;
    if (Copy) {
      // The container owns the clone from here on; the original stays where it is.
      target = InsertEntity(*this, e->Clone());
      LastEntity = target;
    }
    target->Mirror(Axis);
    target->SetAutoPlaced(false);
    // Without Copy this receives the mirrored originals, not new entities.
    if (addedItems) addedItems->Insert(target);
  }
  ResetIDSet();
}

void TEntities::ExportAsLines(TDCollection& Dest, int aLayer) {
  TLayer* layer = Layers().LayerByIndex(aLayer);
  for (TObject* o : *this) {
    auto* e = static_cast<TObject2D*>(o);
    TCursorKeeper keep(*e);
    for (auto s = e->GetFirstLine(); s; s = e->GetNextLine()) {
      s->SetLayer(layer);
      // Each segment is an object of its own that passes to Dest, so the entity keeps its
      // geometry; s is filled again by GetNextLine.
      InsertEntity(Dest, std::move(s));
    }
  }
}

bool TEntities::ObjectOnLayer(int aLayerIndex) const {
  if (aLayerIndex == -1) return false;
  const TLayer* layer = Layers().LayerByIndex(aLayerIndex);
  // A null layer would otherwise match the entities that have none.
  if (!layer) return false;
  for (TObject* o : *this)
    if (static_cast<TObject2D*>(o)->Layer() == layer) return true;
  return false;
}

std::int16_t TEntities::GetNextRefnum(std::string_view aName) const {
  if (!FNumbersKnown) {
    FHighestRefnum.clear();
    // Set before the count, since CountNumber does nothing while it is false.
    FNumbersKnown = true;
    for (TObject* o : *this) CountNumber(*static_cast<TObject2D*>(o));
  }
  const auto it = FHighestRefnum.find(std::string(aName));
  // With numbers 1, 2 and 7 under a name the answer is 8; gaps are not filled.
  return it != FHighestRefnum.end() ? std::int16_t(it->second + 1) : 1;
}

void TEntities::CountNumber(TObject2D& Entity) const {
  if (!FNumbersKnown) return;
  // The drawing counts it: const only as far as its contents go.
  Entity.FNumberedIn = const_cast<TEntities*>(this);
  const auto [it, added] = FHighestRefnum.try_emplace(Entity.Name(), Entity.RefNum());
  if (!added && Entity.RefNum() > it->second) it->second = Entity.RefNum();
}

void TEntities::UncountNumber(TObject2D& Entity) {
  if (Entity.FNumberedIn != this) return;
  Entity.FNumberedIn = nullptr;
  if (!FNumbersKnown) return;
  const auto it = FHighestRefnum.find(Entity.Name());
  // With 1, 2 and 7 counted, losing 2 changes nothing, but losing 7 discards the record, since the
  // next highest is not kept. A second entity numbered 7 only makes that recount needless. Name
  // and number must still be the counted ones at this call.
  if (it == FHighestRefnum.end() || it->second == Entity.RefNum()) FNumbersKnown = false;
}

void TEntities::NumberingChanged(TObject2D& Entity, const std::string& OldName, std::int16_t OldRefNum) {
  if (Entity.FNumberedIn != this || !FNumbersKnown) return;
  // What it was leaves the record as if it had left the drawing, what it is comes in.
  const auto it = FHighestRefnum.find(OldName);
  // The entity already has its new name and number. If it held the highest, 7, going to 5 or to
  // another name forces a recount, while going to 9 does not: CountNumber below raises the record.
  if (it == FHighestRefnum.end() ||
      (it->second == OldRefNum && (OldName != Entity.Name() || Entity.RefNum() < OldRefNum))) {
    FNumbersKnown = false;
    return;
  }
  CountNumber(Entity);
}
