// The common base of the project, its plans and its frames: each tells the project tree's
// observer (the shell's tree view, a test's recorder) when it is added, removed, renamed or changes
// state, is tied to a storage of the project's working compound file and to an ID counter, and
// keeps its children in a sorted list of names.
#pragma once

#include "collections/Collections.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class TStorage;
class TProject_Object;

// The kind byte of plans, frames and the other project objects.
enum TProjectObjectKind : std::uint8_t {
  pkWallExt = 0,
  pkWall = 1,
  pkRoof = 2,
  pkSubFloor = 3,
  pkMisc = 4,
  pkPlan = 5,
  pkProject = 6,
  pkPanel = 7,
  pkWallObject = 8,
  pkCeilingPanel = 9,
  pkRoofPanel = 10,
  pkFloorPanel = 11
};
// A set of kinds: bit 1 << kind.
using TProjectObjectKindSet = std::uint16_t;
constexpr TProjectObjectKindSet KindBit(std::uint8_t aKind) { return TProjectObjectKindSet(1u << (aKind & 15)); }

// The translated display text of a kind; "<Unknown>" for kinds without one.
std::string PlanKindToStr(std::uint8_t aKind);

// What the project tells the views of its tree. Every call names an object that is in the tree
// (Added came and Removed did not yet).
class IProjectTreeObserver {
 public:
  // Object joined the tree under Parent (null for the project itself).
  virtual void Added(TProject_Object& Object, TProject_Object* Parent) = 0;
  // Object left the tree, with everything below it.
  virtual void Removed(TProject_Object& Object) = 0;
  // Object's TreeText changed.
  virtual void Renamed(TProject_Object& Object) = 0;
  // Object's state changed (a frame's build status).
  virtual void StateChanged(TProject_Object& Object) = 0;
  // The model brings Object forward: a new plan, a plan whose command was cancelled, a frame under
  // the pointer. A view may decline (a frame of a collapsed plan).
  virtual void SelectRequested(TProject_Object& Object) = 0;

 protected:
  ~IProjectTreeObserver() = default;
};

class TProject_Object : public TObject {
 public:
  using TItem = std::pair<std::string, TProject_Object*>;

  bool Dirty = false;
  std::int32_t ID = 0;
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
  // Forgets the tree without telling it (the tree goes with its project).
  void Destroy() { FInTree = false; }

  bool Active() const { return FActive; }
  const std::vector<TItem>& Items() const { return FItems; }
  std::int32_t NextID() const { return FNextID; }
  TProject_Object* Owner() const { return FOwner; }
  TStorage* Storage() const { return FStorage; }
  IProjectTreeObserver* Tree() const { return FTree; }
  bool InTree() const { return FInTree; }
  // Renames the object (its property form does) and tells the tree.
  void SetText(std::string Value) {
    Text = std::move(Value);
    NotifyRenamed();
  }
  // What the tree shows for this object.
  virtual std::string TreeText() { return Text; }

  // Tells the tree that this object left it (once).
  void DeleteNode();
  // Tells the tree: this object joined it under Parent (once, and only with a tree), its text or
  // state changed, it asks to be selected.
  void NotifyAdded(TProject_Object* Parent);
  void NotifyRenamed();
  void NotifyStateChanged();
  void NotifySelectRequested();

  // How often an object left its owner's items or was destroyed: an object found in the open
  // project is still there while this stays the same.
  static std::uint64_t Departures() { return FDepartures; }

 protected:
  static void Departed() { ++FDepartures; }
  // Inserts after the entries of the same or a smaller name (duplicates accepted).
  void AddItem(std::string Name, TProject_Object* Object);
  void RemoveItem(const TProject_Object* Object);
  void SortItems();

  bool FActive = false;
  std::vector<TItem> FItems;
  std::int32_t FNextID = 0;
  TProject_Object* FOwner = nullptr;
  TStorage* FStorage = nullptr;
  IProjectTreeObserver* FTree = nullptr;  // not owned
  bool FInTree = false;

 private:
  static inline std::uint64_t FDepartures = 0;
};
