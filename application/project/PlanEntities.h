// The drawing of a plan: the entity container of plan entities (walls, panels, faces and plain
// CAD entities) that also hands out reference numbers per entity name.
#pragma once

#include "Plotwell/Entities.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// One entity name and how many entities of that name were numbered so far.
class TID : public TObject {
 public:
  std::uint32_t IDNumber = 0;
  std::string Text;
  explicit TID(std::string aText) : Text(std::move(aText)) {}
  // Ordinal, case-sensitive order of the texts.
  static int Compare(const TID& a, const TID& b);
};

class TEntityData : public TSortedCollection {
 public:
  TEntityData() : TSortedCollection(20, 20) {}
  int Compare(const void* Key1, const void* Key2) const override;
  // The entry of a name, or nil.
  TID* Find(const std::string& Text) const;
};

class TPlanEntities : public TEntities {
 public:
  std::unique_ptr<TEntityData> EntityData;
  // Called with the container after entities were deleted or numbered.
  std::function<void(TPlanEntities&)> FOnGenerateIDs;

  TPlanEntities(int ALimit, TCADDraw* aCAD, int ADelta);
  explicit TPlanEntities(TDStream& S);

  std::unique_ptr<TObject2D> DeleteItem(TObject2D* Item) override;
  void DeleteSelected(TRemovedEntities* deletedItems) override;
  void DeleteObjectsOnLayer(int aLayer, TRemovedEntities* deletedItems) override;

  // Numbers the entities of each name 1, 2, 3 ... in the container's order.
  void GenerateIDs();
  // False, after a warning, when another entity of P's name (compared without letter case)
  // already has the reference number aNum.
  bool CheckRefnum(const TObject2D& P, int aNum) const;
};

// Registers the plan drawing (5010) and the frame drawing (5008).
void RegisterPlanEntitiesTypes();
