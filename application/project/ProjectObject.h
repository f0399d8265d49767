// The common base of the project, its plans and its frames: each is tied to a node of the project
// tree view, to a storage of the project's working compound file and to an ID counter, and keeps
// its children in a sorted list of names.
#pragma once

#include "collections/Collections.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class TStorage;
namespace gui {
class TControl;
class TTreeNode;
}  // namespace gui

// The kind byte of plans, frames and the other project objects.
enum TProjectObjectKind : std::uint8_t {
  pkWallExt = 0, pkWall = 1, pkRoof = 2, pkSubFloor = 3, pkMisc = 4, pkPlan = 5, pkProject = 6, pkPanel = 7,
  pkWallObject = 8, pkCeilingPanel = 9, pkRoofPanel = 10, pkFloorPanel = 11
};
// A set of kinds: bit 1 << kind.
using TProjectObjectKindSet = std::uint16_t;
constexpr TProjectObjectKindSet KindBit(std::uint8_t aKind) { return TProjectObjectKindSet(1u << (aKind & 15)); }

// The translated display text of a kind; "<Unknown>" for kinds without one.
std::string PlanKindToStr(std::uint8_t aKind);

class TProject_Object;
// What the selection tree calls with a selected project object.
using TSelectionTreeCallbackProc = std::function<void(TProject_Object& aObject)>;

class TProject_Object : public TObject {
 public:
  using TItem = std::pair<std::string, TProject_Object*>;

  bool Dirty = false;
  std::int32_t ID = 0;
  gui::TTreeNode* Node = nullptr;  // the node's data is this object
  std::string Text;

  ~TProject_Object() override;

  virtual void Save() = 0;
  // Set and clear Active.
  virtual void Activate() { FActive = true; }
  virtual void Deactivate() { FActive = false; }
  virtual int TallyFasteners(std::uint8_t aKind) = 0;
  virtual double TallyMaterial(std::uint8_t aKind, bool Plate) = 0;
  virtual int TallySticks() = 0;

  // Tells the main window that the project changed (message 5024).
  void Changed();
  // Hands out the next ID (the counter keeps the last one handed out).
  std::int32_t ReadNextID() { return ++FNextID; }
  void WriteNextID(std::int32_t Value) { FNextID = Value; }
  // Detaches the tree node from this object (its data becomes nil) and forgets it.
  void Destroy();

  bool Active() const { return FActive; }
  const std::vector<TItem>& Items() const { return FItems; }
  std::int32_t NextID() const { return FNextID; }
  TProject_Object* Owner() const { return FOwner; }
  TStorage* Storage() const { return FStorage; }
  gui::TControl* Tree() const { return FTree; }

  // Removes Node from the tree (the tree's selection moves off it first) and forgets it.
  void DeleteNode();

  // The object of a tree node, or null.
  static TProject_Object* OfNode(const gui::TTreeNode* aNode);

 protected:
  // Inserts after the entries of the same or a smaller name (duplicates accepted).
  void AddItem(std::string Name, TProject_Object* Object);
  void RemoveItem(const TProject_Object* Object);
  void SortItems();

  bool FActive = false;
  std::vector<TItem> FItems;
  std::int32_t FNextID = 0;
  TProject_Object* FOwner = nullptr;
  TStorage* FStorage = nullptr;
  gui::TControl* FTree = nullptr;
};
