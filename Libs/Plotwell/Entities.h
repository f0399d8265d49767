// The entity container: the ordered collection of the entities of one
// drawing. It hands out entity IDs, becomes each entity's owner, keeps the
// selection and the highlighted entity, answers hit tests and extents,
// deletes by selection, layer or template rule, draws its entities layer by
// layer through its drawer, tells its owner window about every change and has
// a stream form (type id 3000).
#pragma once

#include "ExtentGrid.h"
#include "Primitives.h"
#include "collections/Collections.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

class TCADDraw;
class TCoord2D;
class TLine2D;
class TObject2D;

namespace gui {
class TAction;
}

enum TEntitiesFlag : std::uint8_t {
  flgModified = 1,
  flgSuppressID = 2,
  flgPreserveTemplate = 4,
};
using TEntitiesFlags = std::uint8_t;

// Messages of a drawing to its owner windows (user message base 1024 + 4000 + n).
enum TDrawingMessage : std::uint32_t {
  wmEntityChanged = 5024,      // posted: (0 change | 1 building ended, the container)
  wmProjectLoaded = 5027,      // posted to the main window: (0, 0)
  wmZoomExtents = 5032,        // posted by drawing import: (0, the import object)
  wmSelectionChanged = 5033,   // sent: (1, the entity or 0)
  wmEntitiesDeleted = 5034,    // posted: (1, 1)
  wmHighlightChanged = 5035,   // sent: (1, the entity)
  wmEntityInserted = 5036,     // sent: (0, 0)
  wmPlanConfigChanged = 5037,  // posted by a plan: (0, 0)
};

// The window that receives a drawing's messages (what a window handle stands
// for): a sent message is handled before SendMessage returns, a posted one
// later, by the window's own message loop.
class IMessageWindow {
 public:
  virtual void SendMessage(std::uint32_t Msg, std::intptr_t WParam, std::intptr_t LParam) = 0;
  virtual void PostMessage(std::uint32_t Msg, std::intptr_t WParam, std::intptr_t LParam) = 0;

 protected:
  ~IMessageWindow() = default;
};

// The owner window of a drawing, normally its CAD view.
class IOwnsEntities {
 public:
  virtual TCADDraw* GetDrawer() = 0;
  virtual IMessageWindow* GetHandle() = 0;
  virtual gui::TAction* GetRedoAction() = 0;
  virtual gui::TAction* GetUndoAction() = 0;

 protected:
  ~IOwnsEntities() = default;
};

// The drawing's undo and redo history. The command framework provides the
// class and installs its factory; each container made afterwards (new or read
// from a stream) owns one and hands it its owner's undo and redo actions.
class TUndoRedoManagerBase {
 public:
  virtual ~TUndoRedoManagerBase();
  virtual void SetUndoAction(gui::TAction* Value) = 0;
  virtual void SetRedoAction(gui::TAction* Value) = 0;
  // Forgets every undo and redo step (a history that keeps none has nothing to forget).
  virtual void Clear() {}
};
using TUndoRedoManagerFactory = std::function<std::unique_ptr<TUndoRedoManagerBase>()>;
void SetUndoRedoManagerFactory(TUndoRedoManagerFactory Factory);

// Exact classes an operation is limited to; empty means every class.
using TClassArray = std::vector<std::type_index>;

// Entities taken out of a drawing, owned by whoever asked for them (an undo
// record, a command until it records its step).
using TRemovedEntities = std::vector<std::unique_ptr<TObject2D>>;

// Keeps the entities ordered by the X, then the Y coordinate of their first
// point (closer than 1e-4 counts as equal); finding an entity's index is a
// search for the object itself.
class TCustomEntities : public TSortedCollection {
 public:
  using TSortedCollection::TSortedCollection;
  int Compare(const void* Key1, const void* Key2) const override;
  int IndexOf(const TObject* Item) const override;
};

class TEntities : public TCustomEntities {
 public:
  using TEntityEvent = std::function<void(TObject2D& Sender, int anID)>;
  using TNotifyEvent = std::function<void(TObject2D& Sender)>;
  using TEntitySelected = std::function<void(TObject2D& Item, const TCoord2D& P, bool& Flag)>;

  TEntitiesFlags Flags = 0;
  bool DontDrawHighlighted = false;
  bool IDNoDraw = false;
  bool AllowedToSendInsertMessage = true;
  TObject2D* LastEntity = nullptr;  // the last entity added by a mirrored copy
  TEntityEvent OnDelete;            // before an entity leaves the container
  TNotifyEvent OnInsert;            // after an entity was inserted
  TEntitySelected OnSelect;         // before a click changes an entity's selection

  TEntities(int ALimit, int ADelta, TCADDraw* aCAD);
  // Load: the sorted collection's body (entities only), the flags and the last
  // ID handed out; old layouts follow with a layer table, read and dropped.
  explicit TEntities(TDStream& S);
  // Frees the entities without firing OnDelete: closing a drawing deletes
  // nothing from the document.
  ~TEntities() override;

  void Store(TDStream& S) const override;

  TObject2D* Entity(int Index) const;
  TCADDraw* CAD() const { return FCAD; }
  void SetCAD(TCADDraw* aCAD) { FCAD = aCAD; }
  bool Dragging() const { return FDragging; }
  void SetDragging(bool Value);
  bool Valid() const { return FValid; }
  void SetValid(bool Value) { FValid = Value; }
  bool Dirty() const { return FDirty; }
  void SetDirty(bool Value) { FDirty = Value; }
  std::int32_t LastID() const { return FID; }
  std::int32_t NextID() { return ++FID; }
  IOwnsEntities* Owner() const { return FOwner; }
  // Takes the drawer from the owner and hands its undo and redo actions to
  // the undo manager; nil clears all three.
  void SetOwner(IOwnsEntities* Value);
  TUndoRedoManagerBase* UndoRedoManager() const { return FUndoRedoManager.get(); }
  bool Building() const { return FBuilding; }
  void SetBuilding(bool Value);

  // ---- insertion and removal ------------------------------------------------------
  // Sorted insertion; then message 5036 to the owner when allowed.
  void Insert(std::unique_ptr<TObject> Item) override;
  // Every insertion passes here: an entity without an owner or without an ID
  // gets the next ID and the container as its owner.
  void AtInsert(int Index, std::unique_ptr<TObject> Item) override;
  std::unique_ptr<TObject> AtRemove(int Index) override;
  void AtFree(int Index) override;
  std::unique_ptr<TObject> GetItem(TDStream& S) override;

  // Takes the entity out of the drawing after its OnPreDelete and hands it
  // to the caller (an undo record keeps it; Insert puts it back). Nil for an
  // entity of another container.
  virtual std::unique_ptr<TObject2D> DeleteItem(TObject2D* Item);
  // The selected entities on visible, unlocked layers (of included drawings
  // first). They move to deletedItems, in the order they leave; without a
  // list they are freed (through AtFree).
  virtual void DeleteSelected(TRemovedEntities* deletedItems);
  // Every entity on the layer, as DeleteSelected.
  virtual void DeleteObjectsOnLayer(int aLayer, TRemovedEntities* deletedItems);
  // Frees every auto-placed entity (through AtFree).
  void DeleteAutoPlaced();
  // Frees (through AtFree) every entity that is not on a template,
  // construction, import or build-reference layer.
  void DeletePreserveTemplate();

  // ---- selection and highlighting -------------------------------------------------------
  bool Select(const TCoord2D& P, double Dist, bool SelFlag, bool BypassMessage);
  void SelectByID(std::int32_t ID);
  void DeSelect();
  // The selected entities on visible layers, those of included drawings first.
  std::unique_ptr<TDCollectionView> BuildSelectedCollection() const;
  TObject2D* HighlightedEntity() const { return FHighlightedEntity; }
  void SetHighlightedEntity(TObject2D* Value);
  void UnhighlightAll();
  TObject2D* SetOver(const RPoint2D& aPoint);

  // ---- hit tests (non-owning lists: the caller empties and frees them) ---------------------
  std::vector<TObject2D*> FindHitCandidates(double aDist, const TCoord2D& Where, const TClassArray& OfType,
                                            const void* Exempt);
  TObject2D* EntityHit(const TCoord2D& P, double Dist, const TObject2D* Exclude);
  TObject2D* EntityHit(const TCoord2D& P, THitType aHitType);
  // Nil when nothing qualifies.
  std::unique_ptr<TDCollectionView> EntitiesWithinDistFrom(const TCoord2D& P, double Dist, const TClassArray& OfType,
                                                           const TObject2D* Exclude);
  std::unique_ptr<TDCollectionView> BuildHitCollection(const TCoord2D& P, double aDist, bool Moving,
                                                       const std::vector<TObject2D*>* someCandidates);
  std::unique_ptr<TLine2D> GetLine(const TCoord2D& P, double Dist);
  std::unique_ptr<TLine2D> GetNearestLine(const TCoord2D& P, double Dist, bool Ray);
  // Among the entities accepted by IsOfClass, the nearest to aCoord.
  TObject2D* ClosestToType(const TCoord2D& aCoord, const std::function<bool(const TObject2D&)>& IsOfClass);
  template <class T>
  T* ClosestToType(const TCoord2D& aCoord) {
    return static_cast<T*>(ClosestToType(aCoord, [](const TObject2D& e) { return IsA<T>(e); }));
  }
  TObject2D* ClosestIntersection(const TCoord2D& ReferenceCoord, const TLine2D& TestLine, double& Distance,
                                 const TClassArray& OfType);
  TObject2D* EntityByID(std::int32_t ID) const;
  // The entities that file their extent (TObject2D::FiledByExtent) whose extent meets Box, in
  // the drawing's order, with perhaps some others near it: the caller tests each. False when the
  // grid cannot answer for Box (TExtentGrid::Near): the caller then looks at every entity.
  bool FiledNear(const TBox& Box, std::vector<TObject2D*>& Out) const { return FGrid.Near(Box, Out); }

  // ---- geometry and editing ----------------------------------------------------------------
  // The box around every entity; entities without a usable box (empty, NaN,
  // inverted) and included drawings without extents do not count; nothing
  // counting gives (-1000, 1000)-(1000, -1000).
  TBox Extents() const;
  TBox SpecificExtents(const std::function<bool(const TObject2D&)>& IsOfClass, bool UseExtentX) const;
  template <class T>
  TBox SpecificExtents(bool UseExtentX) const {
    return SpecificExtents([](const TObject2D& e) { return IsA<T>(e); }, UseExtentX);
  }
  // The polygon or rectangle of the largest area (on "Auto Template" only, or
  // on every other layer).
  TObject2D* FindEnvelope(bool AutoTemplateOnly) const;
  std::vector<TObject2D*> BuildPolygonList(int ExcludeLayer) const;
  void MoveSelected(double X, double Y);
  void Translate(double aDX, double aDY);
  void MirrorSelected(const TLine2D& Axis, bool Copy, TDCollectionView* addedItems);
  void ExportAsLines(TDCollection& Dest, int aLayer);
  bool ObjectOnLayer(int aLayerIndex) const;
  // One above the highest reference number of the entities named aName (names compare
  // exactly), 1 when none is. The highest number of each name is kept from one call to the next,
  // so that numbering each wall of a large import does not look through every wall again; an
  // entity counted in it tells the drawing when its name or number changes.
  std::int16_t GetNextRefnum(std::string_view aName) const;
  // From an entity this drawing counts: its name or number was OldName, OldRefNum.
  void NumberingChanged(TObject2D& Entity, const std::string& OldName, std::int16_t OldRefNum);
  // Every entity's label is to be placed again (IDSet false). Only those whose label was placed
  // since the last call are visited: each insert asks for it, and a pass over every entity made
  // an import grow with its walls squared.
  void ResetIDSet();
  // From an entity of this drawing whose label was placed.
  void ListPlacedLabel(TObject2D& Entity);

  // ---- change notices ---------------------------------------------------------------------------
  virtual void Changed();

  // ---- drawing ------------------------------------------------------------------------------------
  // Draws the visible entities from the highest layer index down to 0, then
  // the selected ones, then the highlighted one.
  virtual void Draw();
  // The selected entities of List (the whole container when nil) on visible layers.
  void DrawSelected(const TDCollectionView* List);
  // The entities that may show in the drawer's world window (not owned; kept
  // by the container until the next call).
  const TDCollectionView& BuildWorldCollection();

 protected:
  void FreeItem(std::unique_ptr<TObject> Item) override;

 private:
  template <class T>
  static bool IsA(const TObject2D& e) {
    return dynamic_cast<const T*>(&e) != nullptr;
  }
  void Send(std::uint32_t Msg, std::intptr_t WParam, std::intptr_t LParam) const;
  void Post(std::uint32_t Msg, std::intptr_t WParam, std::intptr_t LParam) const;
  // Moves every entity Test accepts to deletedItems (frees it without a list),
  // each after its OnPreDelete; a handler that changes the collection restarts the scan.
  int RemoveWhere(const std::function<bool(TObject2D&)>& Test, TRemovedEntities* deletedItems);
  void CreateUndoRedoManager();
  // Offers Entity to the candidate list sorted by Key.
  static void OfferCandidate(std::vector<std::pair<double, TObject2D*>>& List, TObject2D* Entity, double Key,
                             double aDist, const TCoord2D& Where);
  void CollectCandidates(std::vector<std::pair<double, TObject2D*>>& List, double aDist, const TCoord2D& Where,
                         const TClassArray& OfType, const void* Exempt);

  // Entity comes into (Joins) or leaves this drawing.
  void Joins(TObject2D& Entity);
  void Leaves(TObject2D& Entity);
  // The entity at Index came in: filed on the grid (when its class asks) with a place number
  // between those of the filed entities before and after it.
  void FileAt(int Index);
  // Gives the filed entities place numbers again, evenly spread in the drawing's order.
  void NumberFiled();
  // The extents of the entities that ask for it; cells of 1000 units (a wall's length is a few
  // of them).
  TExtentGrid FGrid{1000};
  // The entities of this drawing whose label was placed since the last ResetIDSet (with, it may
  // be, some whose IDSet was cleared since).
  std::vector<TObject2D*> FPlacedLabels;
  // Counts Entity in the kept highest numbers, when they are known.
  void CountNumber(TObject2D& Entity) const;
  // Entity leaves the drawing: a highest number it held is looked for again at the next call.
  void UncountNumber(TObject2D& Entity);

  // The highest reference number of each name, while FNumbersKnown.
  mutable std::unordered_map<std::string, std::int16_t> FHighestRefnum;
  mutable bool FNumbersKnown = false;
  TCADDraw* FCAD = nullptr;
  bool FDirty = false;
  bool FDragging = false;
  TObject2D* FHighlightedEntity = nullptr;
  std::int32_t FID = 0;
  IOwnsEntities* FOwner = nullptr;
  bool FSuppressEvents = false;
  std::unique_ptr<TUndoRedoManagerBase> FUndoRedoManager;
  bool FValid = true;
  std::unique_ptr<TDCollectionView> FWorldCandidates;
  bool FBuilding = false;
};

// Whether the class of E is exactly one of Classes (every class when empty).
bool IsOfExactClass(const TObject2D& E, const TClassArray& Classes);
