/*
 * Extends the general entity container with reference numbers that count separately for each
 * entity name. GenerateIDs walks the entities in container order and uses EntityData as a scratch
 * table of names and counters, empty again when it returns. The three delete methods let the base
 * class do the removal and then call FOnGenerateIDs, as GenerateIDs does, so a listener can react
 * to the changed drawing. CheckRefnum tests a number typed for one entity against the others.
 */
#include "PlanEntities.h"

#include "Plotwell/Object2D.h"
#include "Plotwell/PlotwellTypes.h"
#include "collections/StreamTypeIds.h"
#include "framing/FrameEntities.h"
#include "gui/Translation.h"
#include "parser/MorvantaTypes.h"

#include <algorithm>
#include <cctype>

int TID::Compare(const TID& a, const TID& b) {
  const int c = a.Text.compare(b.Text);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// The collection passes untyped keys and both are cast to TID, so a search key must be a whole
// TID, as Find builds, and not a bare string.
int TEntityData::Compare(const void* Key1, const void* Key2) const {
  return TID::Compare(*static_cast<const TID*>(Key1), *static_cast<const TID*>(Key2));
}

TID* TEntityData::Find(const std::string& Text) const {
  TID key(Text);
  int index = 0;
  return Search(&key, index) ? static_cast<TID*>(At(index)) : nullptr;
}

TPlanEntities::TPlanEntities(int ALimit, TCADDraw* aCAD, int ADelta)
    : TEntities(ALimit, ADelta, aCAD), EntityData(std::make_unique<TEntityData>()) {}

TPlanEntities::TPlanEntities(TDStream& S) : TEntities(S), EntityData(std::make_unique<TEntityData>()) {}

std::unique_ptr<TObject2D> TPlanEntities::DeleteItem(TObject2D* Item) {
  std::unique_ptr<TObject2D> removed = TEntities::DeleteItem(Item);
  // Called after the removal, so the listener sees the container without the item; the removed
  // entity still goes to the caller, who owns it.
  if (FOnGenerateIDs) FOnGenerateIDs(*this);
  return removed;
}

void TPlanEntities::DeleteSelected(TRemovedEntities* deletedItems) {
  TEntities::DeleteSelected(deletedItems);
  if (FOnGenerateIDs) FOnGenerateIDs(*this);
}

void TPlanEntities::DeleteObjectsOnLayer(int aLayer, TRemovedEntities* deletedItems) {
  TEntities::DeleteObjectsOnLayer(aLayer, deletedItems);
  if (FOnGenerateIDs) FOnGenerateIDs(*this);
}

void TPlanEntities::GenerateIDs() {
  EntityData->FreeAll();
  std::vector<TObject2D*> order;
  order.reserve(std::size_t(Count()));
  for (int i = 0; i < Count(); ++i) order.push_back(Entity(i));
  // First pass: one counter per distinct name, starting at 0. The second pass can then rely on
  // Find giving an entry for each entity.
  for (TObject2D* e : order)
    if (!EntityData->Find(e->Name())) EntityData->Insert(std::make_unique<TID>(e->Name()));
  for (TObject2D* e : order) {
    TID* id = EntityData->Find(e->Name());
    // Raised before use, so numbers start at 1: names A, B, A in this order get 1, 1, 2.
    ++id->IDNumber;
    e->SetRefNum(std::int16_t(id->IDNumber));
  }
  EntityData->FreeAll();
  if (FOnGenerateIDs) FOnGenerateIDs(*this);
}

namespace {
bool SameTextIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}
}  // namespace

bool TPlanEntities::CheckRefnum(const TObject2D& P, int aNum) const {
  for (int i = 0; i < Count(); ++i) {
    const TObject2D* e = Entity(i);
    // P itself is passed over, so an entity may keep the number it already has.
    if (e == &P || e->RefNum() != aNum || !SameTextIgnoringCase(e->Name(), P.Name())) continue;
    ShowUserMessage(FormatText(gui::Translate("The reference number (%d) is already in use. Please select another "
                                              "reference"),
                               {std::to_string(aNum)}),
                    TMessageKind::Warning);
    return false;
  }
  return true;
}

void RegisterPlanEntitiesTypes() {
  static bool Done = false;
  if (Done) return;
  Done = true;
  RegisterPlotwellTypes();
  static const TStreamRec RFrameEntities{StreamId::FrameEntities, &typeid(TFrameEntities), &LoadObject<TFrameEntities>,
                                         &StoreObject<TFrameEntities>};
  static const TStreamRec RPlanEntities{StreamId::PlanEntities, &typeid(TPlanEntities), &LoadObject<TPlanEntities>,
                                        &StoreObject<TPlanEntities>};
  RegisterType(RFrameEntities);
  RegisterType(RPlanEntities);
}
