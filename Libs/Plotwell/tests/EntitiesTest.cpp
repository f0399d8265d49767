// The entity container: IDs, the owner window's messages, the undo hook,
// selection, hit tests, extents, deletions, whole-drawing edits and the
// stored form with every entity kind.
#include "ModelFixture.h"
#include "Plotwell/CADDraw.h"
#include "Plotwell/Circle.h"
#include "Plotwell/Dimension.h"
#include "Plotwell/Entities.h"
#include "Plotwell/Include2D.h"
#include "Plotwell/Line3D.h"
#include "Plotwell/PolyLine.h"
#include "Plotwell/Polygon.h"
#include "Plotwell/Rect2D.h"
#include "Plotwell/Text.h"
#include "StreamFixture.h"
#include "gui/Actions.h"
#include "gui/canvas/RecordingCanvas.h"

#include <cmath>
#include <deque>
#include <functional>
#include <limits>
#include <random>

namespace {

// Entities taken out of a drawing are the caller's to free.
struct RMessage {
  bool Sent;
  std::uint32_t Msg;
  std::intptr_t W, L;
  bool operator==(const RMessage&) const = default;
};

// A window that handles sent messages at once and posted ones when pumped.
class TRecordingWindow : public IMessageWindow {
 public:
  std::vector<RMessage> Handled;
  std::deque<RMessage> Queue;
  void SendMessage(std::uint32_t Msg, std::intptr_t W, std::intptr_t L) override {
    Handled.push_back({true, Msg, W, L});
  }
  void PostMessage(std::uint32_t Msg, std::intptr_t W, std::intptr_t L) override {
    Queue.push_back({false, Msg, W, L});
  }
  void Pump() {
    for (; !Queue.empty(); Queue.pop_front()) Handled.push_back(Queue.front());
  }
  void Clear() {
    Handled.clear();
    Queue.clear();
  }
};

class TOwner : public IOwnsEntities {
 public:
  explicit TOwner(TCADDraw* D) : Drawer(D) {}
  TCADDraw* Drawer;
  TRecordingWindow Window;
  gui::TAction Undo{"Undo"}, Redo{"Redo"};
  TCADDraw* GetDrawer() override { return Drawer; }
  IMessageWindow* GetHandle() override { return &Window; }
  gui::TAction* GetRedoAction() override { return &Redo; }
  gui::TAction* GetUndoAction() override { return &Undo; }
};

class TFakeHistory : public TUndoRedoManagerBase {
 public:
  gui::TAction* UndoAction = nullptr;
  gui::TAction* RedoAction = nullptr;
  void SetUndoAction(gui::TAction* Value) override { UndoAction = Value; }
  void SetRedoAction(gui::TAction* Value) override { RedoAction = Value; }
};

std::intptr_t L(const void* P) { return reinterpret_cast<std::intptr_t>(P); }

class Container : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    Drawer.SetWorld(TBox::Create(0, 100, 100, 0));  // aperture 1
  }
  void TearDown() override {
    SetUndoRedoManagerFactory(nullptr);
    ModelTest::TearDown();
  }
  TObject2D* Line(TEntities& E, double x0, double y0, double x1, double y1, const char* Layer = "0") {
    TObject2D* l = InsertEntity(E, std::make_unique<TLine2D>(x0, y0, x1, y1));
    l->SetLayer(Layers().LayerByName(Layer));
    return l;
  }
  TObject2D* Square(TEntities& E, double x, double y, double size, const char* Layer = "0") {
    auto p = std::make_unique<TPolygon>("", false, std::make_unique<TCoord2D>(x, y));
    p->AddVertex(std::make_unique<TCoord2D>(x + size, y));
    p->AddVertex(std::make_unique<TCoord2D>(x + size, y + size));
    p->AddVertex(std::make_unique<TCoord2D>(x, y + size));
    p->SetIncludeInside(true);
    p->SetLayer(Layers().LayerByName(Layer));
    return InsertEntity(E, std::move(p));
  }
  gui::TRecordingCanvas Canvas;
  TCADDraw Drawer{&Canvas};
};

TEST_F(Container, IdentifiersAndOwners) {
  TEntities drawing(10, 10, nullptr);
  EXPECT_EQ(Line(drawing, 0, 0, 1, 1)->ID(), 1);
  EXPECT_EQ(Line(drawing, 5, 0, 1, 1)->ID(), 2);
  auto kept = std::make_unique<TLine2D>(2, 0, 3, 3);
  kept->SetOwner(&drawing);
  kept->SetID(42);
  TObject2D* k = InsertEntity(drawing, std::move(kept));
  EXPECT_EQ(k->ID(), 42);
  auto renumbered = std::make_unique<TLine2D>(3, 0, 3, 3);
  renumbered->SetOwner(&drawing);  // an owner, but no ID yet
  EXPECT_EQ(InsertEntity(drawing, std::move(renumbered))->ID(), 3);
  EXPECT_EQ(drawing.Entity(0)->Point(0)->X, 0);  // kept in order of the first point
  EXPECT_EQ(drawing.Entity(3)->Point(0)->X, 5);
  EXPECT_EQ(drawing.EntityByID(42), k);
  EXPECT_EQ(drawing.EntityByID(7), nullptr);
  for (TObject* o : drawing) EXPECT_EQ(static_cast<TObject2D*>(o)->Owner(), &drawing);

  EXPECT_EQ(drawing.GetNextRefnum("W"), 1);
  drawing.Entity(0)->SetName("W");
  drawing.Entity(0)->SetRefNum(4);
  drawing.Entity(1)->SetName("w");
  drawing.Entity(1)->SetRefNum(9);
  EXPECT_EQ(drawing.GetNextRefnum("W"), 5);
}

// The highest number of each name is kept between calls: every way an entity's name or number
// changes, or an entity comes or goes, must give what looking through the drawing gives.
TEST_F(Container, NextRefnumFollowsEveryChange) {
  TEntities drawing(10, 10, nullptr);
  const char* names[] = {"W", "w", "P", ""};
  auto scanned = [&](const std::string& name) {
    int highest = 0;
    bool found = false;
    for (TObject* o : drawing) {
      auto* e = static_cast<TObject2D*>(o);
      if (e->Name() != name) continue;
      highest = found ? std::max<int>(highest, e->RefNum()) : e->RefNum();
      found = true;
    }
    return found ? std::int16_t(highest + 1) : std::int16_t(1);
  };
  std::mt19937 random(174);
  auto pick = [&](int n) { return int(random() % unsigned(n)); };
  TRemovedEntities away;
  for (int step = 0; step < 3000; ++step) {
    const int what = drawing.Count() < 3 ? 0 : pick(7);
    TObject2D* e = drawing.Count() ? drawing.Entity(pick(drawing.Count())) : nullptr;
    switch (what) {
      case 0: {  // a new entity, numbered or not
        TObject2D* added = Line(drawing, pick(50), pick(50), pick(50), pick(50));
        added->SetName(names[pick(4)]);
        if (pick(2)) added->SetRefNum(drawing.GetNextRefnum(added->Name()));
        break;
      }
      case 1: e->SetRefNum(std::int16_t(pick(40) - 5)); break;
      case 2: e->SetName(names[pick(4)]); break;
      case 3: away.push_back(drawing.DeleteItem(e)); break;  // kept, as an undo step keeps it
      case 4: drawing.Release(e); break;
      case 5:  // one taken out before comes back, renumbered while it was away
        if (!away.empty()) {
          std::unique_ptr<TObject2D> back = std::move(away.back());
          away.pop_back();
          back->SetRefNum(std::int16_t(pick(60)));
          InsertEntity(drawing, std::move(back));
        }
        break;
      case 6:  // one away changes: the drawing no longer counts it
        if (!away.empty()) away.front()->SetRefNum(std::int16_t(100 + pick(50)));
        break;
    }
    for (const char* name : names) ASSERT_EQ(drawing.GetNextRefnum(name), scanned(name)) << "step " << step;
  }
}

// Each insert or delete asks every entity of the drawing to place its label again; one taken out
// keeps what it had, one that comes in is asked too, however its label stood before.
TEST_F(Container, InsertsAndDeletesAskEveryLabelToBePlacedAgain) {
  TEntities drawing(10, 10, nullptr);
  std::vector<TObject2D*> in;
  for (int k = 0; k < 6; ++k) in.push_back(Line(drawing, k, 0, k, 5));
  auto allCleared = [&] {
    for (TObject* o : drawing)
      if (static_cast<TObject2D*>(o)->IDSet()) return false;
    return true;
  };
  for (TObject2D* e : in) e->SetIDSet(true);
  in[2]->SetIDSet(false);
  in[2]->SetIDSet(true);  // placed twice between two resets
  std::unique_ptr<TObject2D> out = drawing.DeleteItem(in[4]);
  EXPECT_TRUE(allCleared());
  out->SetIDSet(true);
  in[0]->SetIDSet(true);
  std::unique_ptr<TObject2D> freed = drawing.DeleteItem(in[0]);
  EXPECT_TRUE(out->IDSet()) << "a label away from the drawing is its own";
  freed.reset();
  in[1]->SetIDSet(true);
  TObject2D* back = InsertEntity(drawing, std::move(out));
  EXPECT_FALSE(back->IDSet());
  EXPECT_TRUE(allCleared());
  drawing.Release(in[1]);  // listed, then freed: the next reset must not reach it
  in[3]->SetIDSet(true);
  Line(drawing, 9, 0, 9, 5);
  EXPECT_TRUE(allCleared());
}

// A line whose drawing files its extent, as a plan files its walls.
class TFiledLine : public TLine2D {
 public:
  using TLine2D::TLine2D;
  bool FiledByExtent() const override { return true; }
};

bool BoxesMeet(const TBox& A, const TBox& B) {
  return A.Left <= B.Right && B.Left <= A.Right && A.Bottom <= B.Top && B.Bottom <= A.Top;
}

// What the grid hands over, once each is tested, must be what a look at every entity of the
// drawing finds, in the drawing's order, however entities come, go, move and grow; and nothing
// it hands over may be other than a filed entity of the drawing.
TEST_F(Container, FiledExtentsNearABoxAreWhatAScanFinds) {
  TEntities drawing(10, 10, nullptr);
  std::mt19937 random(1744);
  auto pick = [&](int n) { return int(random() % unsigned(n)); };
  auto coord = [&] { return double(pick(40000)) - 20000 + pick(8) / 8.0; };
  TRemovedEntities away;
  auto check = [&](const TBox& box, int step) {
    std::vector<TObject2D*> scanned, found, near;
    for (TObject* o : drawing)
      if (auto* e = static_cast<TObject2D*>(o); e->FiledByExtent() && BoxesMeet(e->Extent(), box)) scanned.push_back(e);
    if (!drawing.FiledNear(box, near)) {
      // Only a box inverted, far out, not a number or very large may go unanswered (and be scanned).
      const double far =
          std::max({std::fabs(box.Left), std::fabs(box.Right), std::fabs(box.Top), std::fabs(box.Bottom)});
      const bool plain =
          box.Left <= box.Right && box.Bottom <= box.Top && far < 1e11 && box.Width() * box.Height() < 1e10;
      ASSERT_FALSE(plain) << "step " << step;
      return;
    }
    for (TObject2D* e : near) {
      ASSERT_NE(drawing.IndexOf(e), -1) << "step " << step;
      ASSERT_TRUE(e->FiledByExtent());
      if (BoxesMeet(e->Extent(), box)) found.push_back(e);
    }
    ASSERT_EQ(found, scanned) << "step " << step;
  };
  auto line = [&](bool filed, double x0, double y0, double x1, double y1) {
    return InsertEntity(
        drawing, filed ? std::make_unique<TFiledLine>(x0, y0, x1, y1) : std::make_unique<TLine2D>(x0, y0, x1, y1));
  };
  for (int step = 0; step < 4000; ++step) {
    const int what = drawing.Count() < 4 ? 0 : pick(10);
    TObject2D* e = drawing.Count() ? drawing.Entity(pick(drawing.Count())) : nullptr;
    const double x = coord(), y = coord();
    switch (what) {
      case 0:
      case 1: line(pick(4) != 0, x, y, x + pick(9000) - 4500, y + pick(9000) - 4500); break;
      case 2:  // at one first point, over and over: no room left between the place numbers
        line(true, 7, 7, 7 + pick(3000), 7 - pick(3000));
        break;
      case 3: e->Translate(pick(5000) - 2500, pick(5000) - 2500); break;
      case 4: e->Translate(0.5, 0); break;
      case 5: {  // boxes no grid cell holds: not a number, inverted, infinite, very wide
        const double nan = std::numeric_limits<double>::quiet_NaN(), inf = HUGE_VAL;
        const TBox odd[] = {TBox::Create(nan, 1, 1, 0),       TBox::Create(10, 0, 5, 100),
                            TBox::Create(-inf, 10, inf, 0),   TBox::Create(-1e7, 1e7, 1e7, -1e7),
                            TBox::Create(x, y + 1, x + 1, y), TBox::Create(1e300, 1e300, 1e300, 1e300)};
        e->SetExtent(odd[pick(6)]);
        break;
      }
      case 6: away.push_back(drawing.DeleteItem(e)); break;  // kept, as an undo step keeps it
      case 7: drawing.Release(e); break;
      case 8:  // one taken out comes back, moved while it was away
        if (!away.empty()) {
          std::unique_ptr<TObject2D> back = std::move(away[std::size_t(pick(int(away.size())))]);
          std::erase(away, nullptr);
          back->Translate(pick(3000), 0);
          InsertEntity(drawing, std::move(back));
        }
        break;
      case 9: e->CalculateParameters(); break;
    }
    const double w = pick(6000), h = pick(6000);
    check(TBox::Create(x, y + h, x + w, y), step);
    check(TBox::Create(x, y, x, y), step);  // a point
    if (e && drawing.IndexOf(e) != -1 && e->Extent().Valid()) check(e->Extent(), step);
  }
  std::vector<TObject2D*> near;
  EXPECT_FALSE(drawing.FiledNear(TBox::Create(std::nan(""), 1, 1, 0), near));
  EXPECT_FALSE(drawing.FiledNear(TBox::Create(-1e12, 1e12, 1e12, -1e12), near));
  EXPECT_TRUE(near.empty());
}

// A stored drawing files its entities again as it is read, in the order it holds them; one taken
// out of a drawing that is then freed forgets it.
TEST_F(Container, ReadDrawingFilesItsEntities) {
  static const TStreamRec Filed{64999, &typeid(TFiledLine), &LoadEntity<TFiledLine>, &StoreObject<TLine2D>};
  static const bool registered = (RegisterType(Filed), true);
  ASSERT_TRUE(registered);
  auto drawing = std::make_unique<TEntities>(10, 10, nullptr);
  for (int k = 0; k < 50; ++k)
    InsertEntity(*drawing, std::make_unique<TFiledLine>(k % 7 * 100, k, k % 7 * 100 + 50, k));
  InsertEntity(*drawing, std::make_unique<TLine2D>(0, 0, 1000, 1000));
  auto back = LoadBytes<TEntities>(StoreBytes(drawing.get()));
  std::vector<TObject2D*> near, expected;
  ASSERT_TRUE(back->FiledNear(TBox::Create(0, 60, 650, 0), near));
  for (TObject* o : *back)
    if (dynamic_cast<TFiledLine*>(o)) expected.push_back(static_cast<TObject2D*>(o));
  EXPECT_EQ(near, expected);
  std::unique_ptr<TObject2D> out = back->DeleteItem(back->Entity(3));
  back.reset();
  out->Translate(10, 10);  // its drawing is gone: nothing to tell
  drawing.reset();
}

TEST_F(Container, MessagesSentAndPosted) {
  TOwner owner(&Drawer);
  TEntities drawing(10, 10, nullptr);
  drawing.SetOwner(&owner);
  EXPECT_EQ(drawing.CAD(), &Drawer);
  TRecordingWindow& w = owner.Window;
  const std::intptr_t self = L(&drawing);

  // Insert: the change is posted, the insertion sent; the window sees the
  // sent one first.
  TObject2D* a = Square(drawing, 10, 10, 10);
  EXPECT_EQ(w.Handled, (std::vector<RMessage>{{true, wmEntityInserted, 0, 0}}));
  w.Pump();
  EXPECT_EQ(w.Handled.back(), (RMessage{false, wmEntityChanged, 0, self}));
  EXPECT_TRUE(drawing.Flags & flgModified);
  EXPECT_TRUE(drawing.Dirty());
  w.Clear();

  EXPECT_TRUE(drawing.Select(TCoord2D(15, 15), 1, false, false));
  EXPECT_TRUE(a->Selected());
  EXPECT_EQ(w.Handled, (std::vector<RMessage>{{true, wmSelectionChanged, 1, L(a)}}));
  EXPECT_TRUE(drawing.Select(TCoord2D(15, 15), 1, true, true));  // toggles off, no message
  EXPECT_FALSE(a->Selected());
  EXPECT_TRUE(a->SelectedBeforeClick());
  drawing.DeSelect();
  EXPECT_EQ(w.Handled.back(), (RMessage{true, wmSelectionChanged, 1, 0}));
  w.Clear();

  TObject2D* b = Line(drawing, 50, 50, 60, 60);
  w.Clear();
  drawing.SetHighlightedEntity(a);
  drawing.SetHighlightedEntity(b);
  EXPECT_EQ(w.Handled, (std::vector<RMessage>{{true, wmHighlightChanged, 1, L(a)},
                                              {true, wmHighlightChanged, 1, L(a)},
                                              {true, wmHighlightChanged, 1, L(b)}}));
  EXPECT_FALSE(a->HighLighted());
  EXPECT_TRUE(b->HighLighted());
  w.Clear();

  std::unique_ptr<TObject2D> removed = drawing.DeleteItem(b);
  EXPECT_TRUE(w.Handled.empty());
  EXPECT_EQ(drawing.HighlightedEntity(), nullptr);
  w.Pump();
  EXPECT_EQ(w.Handled, (std::vector<RMessage>{{false, wmEntityChanged, 0, self}, {false, wmEntitiesDeleted, 1, 1}}));
  EXPECT_EQ(removed.get(), b);
  EXPECT_EQ(drawing.DeleteItem(b), nullptr);  // no longer in the drawing
  w.Clear();

  // While building nothing is posted and the flags stay; the end of building
  // posts once and clears the modified flag.
  drawing.Flags = flgSuppressID;
  drawing.SetBuilding(true);
  Line(drawing, 1, 1, 2, 2);
  EXPECT_EQ(drawing.Flags, flgSuppressID);
  EXPECT_TRUE(w.Queue.empty());
  drawing.SetBuilding(false);
  EXPECT_EQ(w.Queue, (std::deque<RMessage>{{false, wmEntityChanged, 1, self}}));
  EXPECT_EQ(drawing.Flags, flgSuppressID);

  // Without an owner nothing is told.
  drawing.SetOwner(nullptr);
  EXPECT_EQ(drawing.CAD(), nullptr);
  w.Clear();
  Line(drawing, 3, 3, 4, 4);
  drawing.DeleteSelected(nullptr);
  EXPECT_TRUE(w.Handled.empty());
  EXPECT_TRUE(w.Queue.empty());
}

TEST_F(Container, UndoHistoryTakesTheOwnersActions) {
  TEntities before(10, 10, nullptr);
  EXPECT_EQ(before.UndoRedoManager(), nullptr);  // no command framework installed
  SetUndoRedoManagerFactory([] { return std::make_unique<TFakeHistory>(); });
  TOwner owner(&Drawer);
  TEntities drawing(10, 10, nullptr);
  auto* history = dynamic_cast<TFakeHistory*>(drawing.UndoRedoManager());
  ASSERT_NE(history, nullptr);
  drawing.SetOwner(&owner);
  EXPECT_EQ(history->UndoAction, &owner.Undo);
  EXPECT_EQ(history->RedoAction, &owner.Redo);
  drawing.SetOwner(nullptr);
  EXPECT_EQ(history->UndoAction, nullptr);
  auto loaded = LoadBytes<TEntities>(StoreBytes(&drawing));
  EXPECT_NE(loaded->UndoRedoManager(), nullptr);
  EXPECT_TRUE(loaded->Valid());
}

TEST_F(Container, ExtentsIgnoreWhatHasNoBox) {
  TEntities drawing(10, 10, nullptr);
  const TBox fallback = TBox::Create(-1000, 1000, 1000, -1000);
  auto same = [](const TBox& a, const TBox& b) {
    return a.Left == b.Left && a.Top == b.Top && a.Right == b.Right && a.Bottom == b.Bottom;
  };
  EXPECT_TRUE(same(drawing.Extents(), fallback));
  auto* include = static_cast<TInclude2D*>(InsertEntity(drawing, std::make_unique<TInclude2D>(false)));
  TEntities empty(10, 10, nullptr);
  include->SetEntities(&empty);
  EXPECT_FALSE(include->GetHasExtents());
  EXPECT_TRUE(same(drawing.Extents(), fallback));
  // Boxes that are empty, not a number, infinite or inverted do not count.
  auto* text =
      static_cast<TText*>(InsertEntity(drawing, std::make_unique<TText>(std::make_unique<TCoord2D>(5, 5), "t", 1, 0)));
  text->SetFixedPixelSize(true);
  text->CalculateParameters();
  TObject2D* broken = Line(drawing, 0, 0, 1, 1);
  broken->SetExtent(TBox::Create(std::numeric_limits<double>::quiet_NaN(), 1, 1, 0));
  InsertEntity(drawing, std::make_unique<TObject2D>(0, 0))->CalculateParameters();  // no points: inverted
  TObject2D* far = Line(drawing, 0, 0, 1, 1);
  far->SetExtent(TBox::Create(0, std::numeric_limits<double>::infinity(), 1, 0));
  EXPECT_TRUE(same(drawing.Extents(), fallback));

  Line(drawing, -5, 2, 7, 3);
  TObject2D* tall = Line(drawing, 1, -4, 2, 9);
  EXPECT_TRUE(same(drawing.Extents(), TBox::Create(-5, 9, 7, -4)));
  Line(empty, 100, 100, 120, 130);
  EXPECT_TRUE(include->GetHasExtents());
  EXPECT_TRUE(same(drawing.Extents(), TBox::Create(-5, 130, 120, -4)));
  empty.FreeAll();
  include->SetEntities(nullptr);

  EXPECT_TRUE(same(drawing.SpecificExtents<TCircle>(false), fallback));
  EXPECT_TRUE(same(drawing.SpecificExtents<TCircle>(false), fallback));
  EXPECT_TRUE(same(drawing.SpecificExtents<TLine2D>(false), TBox::Create(-5, 9, 7, -4)));
  tall->SetExtentX(TBox::Create(-50, 50, 50, -50));
  EXPECT_TRUE(same(drawing.SpecificExtents<TLine2D>(true), TBox::Create(-50, 50, 50, -50)));
  // A drawer zoomed to these extents stays a number.
  Drawer.SetWorld(drawing.Extents());
  EXPECT_TRUE(std::isfinite(Drawer.ScaleFactor));
}

TEST_F(Container, HitsByLayerAndKind) {
  TEntities drawing(10, 10, &Drawer);
  // Same layer: an edge 0.2 away, and a square the point lies inside.
  TObject2D* edge = Line(drawing, 0, 5.2, 20, 5.2);
  TObject2D* square = Square(drawing, 4, 0, 10);
  EXPECT_EQ(drawing.EntityHit(TCoord2D(8, 5), 1, nullptr), square);
  EXPECT_EQ(drawing.EntityHit(TCoord2D(8, 5), 1, square), edge);
  EXPECT_EQ(drawing.EntityHit(TCoord2D(15, 5), 1, nullptr), edge);
  // A lower layer index wins over any hit on a higher one.
  TObject2D* manual = Line(drawing, 0, 4.9, 20, 4.9, "Manual");
  EXPECT_EQ(drawing.EntityHit(TCoord2D(8, 5), 1, nullptr), square);
  Layers().Move(1, 0);  // "Manual" first
  EXPECT_EQ(drawing.EntityHit(TCoord2D(8, 5), 1, nullptr), manual);
  Layers().LayerByName("Manual")->Selectable = false;
  EXPECT_EQ(drawing.EntityHit(TCoord2D(8, 5), 1, nullptr), square);
  Layers().LayerByName("Manual")->SetVisible(false);

  // Candidates by distance; a class filter takes exact classes only.
  const auto candidates = drawing.FindHitCandidates(1, TCoord2D(15, 5.5), {}, nullptr);
  ASSERT_EQ(candidates.size(), 2u);
  EXPECT_EQ(candidates[0], edge);
  EXPECT_EQ(candidates[1], square);
  EXPECT_EQ(drawing.FindHitCandidates(1, TCoord2D(15, 5.5), {typeid(TObject2D)}, nullptr).size(), 0u);
  EXPECT_EQ(drawing.FindHitCandidates(1, TCoord2D(15, 5.5), {typeid(TPolygon)}, nullptr).size(), 1u);
  EXPECT_EQ(drawing.FindHitCandidates(1, TCoord2D(15, 5.5), {}, edge).size(), 1u);

  auto within = drawing.EntitiesWithinDistFrom(TCoord2D(8, 5), 1, {}, nullptr);
  ASSERT_NE(within, nullptr);
  EXPECT_EQ(within->Count(), 2);
  within->DeleteAll();
  EXPECT_EQ(drawing.EntitiesWithinDistFrom(TCoord2D(50, 50), 1, {}, nullptr), nullptr);

  square->SetSelected(true);
  square->SetOnGrip(3);
  auto hits = drawing.BuildHitCollection(TCoord2D(4, 0), 1, false, nullptr);
  EXPECT_EQ(hits->Count(), 1);
  EXPECT_EQ(square->OnGrip(), 3);  // kept
  hits->DeleteAll();
  hits = drawing.BuildHitCollection(TCoord2D(4, 0), 1, true, nullptr);
  EXPECT_EQ(hits->Count(), 0);
  EXPECT_EQ(drawing.EntityHit(TCoord2D(14, 10), THitType::htGrip), square);  // within half the aperture
  EXPECT_EQ(drawing.EntityHit(TCoord2D(14.6, 10), THitType::htGrip), nullptr);

  auto line = drawing.GetNearestLine(TCoord2D(10, 5.5), 1, false);
  ASSERT_NE(line, nullptr);
  ExpectAt(line->Point(0), 0, 5.2);
  EXPECT_EQ(drawing.GetNearestLine(TCoord2D(10, 50), 1, false), nullptr);
  EXPECT_NE(drawing.GetLine(TCoord2D(10, 0.5), 1), nullptr);
  EXPECT_EQ(drawing.ClosestToType<TPolygon>(TCoord2D(30, 30)), square);
  EXPECT_EQ(drawing.ClosestToType<TCircle>(TCoord2D(30, 30)), nullptr);
  double distance = 0;
  EXPECT_EQ(drawing.ClosestIntersection(TCoord2D(10, -10), TLine2D(10, -10, 10, 30), distance, {}), square);
  EXPECT_DOUBLE_EQ(distance, 10);
  // Hidden layers count here too.
  EXPECT_EQ(drawing.ClosestIntersection(TCoord2D(10, -10), TLine2D(10, -10, 10, 30), distance, {typeid(TLine2D)}),
            manual);
  EXPECT_DOUBLE_EQ(distance, 14.9);
}

TEST_F(Container, HitsReachIntoIncludedDrawings) {
  TEntities drawing(10, 10, &Drawer);
  TEntities inner(10, 10, &Drawer);
  TObject2D* innerLine = Line(inner, 0, 0, 10, 0);
  auto* include = static_cast<TInclude2D*>(InsertEntity(drawing, std::make_unique<TInclude2D>(false)));
  include->SetEntities(&inner);
  include->CalculateParameters();
  EXPECT_EQ(drawing.EntityHit(TCoord2D(5, 0.5), 1, nullptr), innerLine);
  const auto candidates = drawing.FindHitCandidates(1, TCoord2D(5, 0.5), {}, nullptr);
  EXPECT_EQ(candidates.size(), 2u);  // the inner line and the include entity
  innerLine->SetSelected(true);
  auto selected = drawing.BuildSelectedCollection();
  ASSERT_EQ(selected->Count(), 1);
  EXPECT_EQ(selected->At(0), innerLine);
  selected->DeleteAll();
  TRemovedEntities removed;
  drawing.DeleteSelected(&removed);
  EXPECT_EQ(inner.Count(), 0);
  ASSERT_EQ(removed.size(), 1u);
  EXPECT_EQ(removed[0].get(), innerLine);
}

TEST_F(Container, SelectionRules) {
  TEntities drawing(10, 10, &Drawer);
  TObject2D* locked = Square(drawing, 0, 0, 10, "Manual");
  Layers().LayerByName("Manual")->SetLocked(true);
  TOwner owner(&Drawer);
  drawing.SetOwner(&owner);
  EXPECT_FALSE(drawing.Select(TCoord2D(5, 5), 1, false, false));
  EXPECT_FALSE(locked->Selected());
  EXPECT_TRUE(owner.Window.Handled.empty());
  drawing.SelectByID(locked->ID());
  EXPECT_FALSE(locked->Selected());
  Layers().LayerByName("Manual")->SetLocked(false);

  // A handler that clears the flag keeps the selection; the click still counts.
  drawing.OnSelect = [](TObject2D&, const TCoord2D&, bool& Flag) { Flag = false; };
  EXPECT_TRUE(drawing.Select(TCoord2D(5, 5), 1, false, false));
  EXPECT_FALSE(locked->Selected());
  EXPECT_EQ(owner.Window.Handled.size(), 1u);
  drawing.OnSelect = nullptr;
  drawing.SelectByID(locked->ID());
  EXPECT_TRUE(locked->Selected());

  // Dragging reaches the selected entities; ending it reaches every one.
  TObject2D* other = Line(drawing, 20, 20, 30, 30);
  drawing.SetDragging(true);
  EXPECT_TRUE(locked->Dragging());
  EXPECT_FALSE(other->Dragging());
  other->SetDragging(true);
  drawing.SetDragging(false);
  EXPECT_FALSE(other->Dragging());
  // A hidden layer keeps highlighting away.
  Layers().LayerByName("Manual")->SetVisible(false);
  drawing.SetHighlightedEntity(locked);
  EXPECT_EQ(drawing.HighlightedEntity(), nullptr);
  drawing.SetOwner(nullptr);
}

TEST_F(Container, Deletions) {
  TEntities drawing(10, 10, &Drawer);
  std::vector<int> deleted;
  drawing.OnDelete = [&](TObject2D&, int ID) { deleted.push_back(ID); };
  // Selected: with a list they are handed over, without one they are freed.
  TObject2D* s1 = Line(drawing, 0, 0, 1, 1);
  TObject2D* s2 = Line(drawing, 2, 0, 3, 1);
  Line(drawing, 4, 0, 5, 1);
  s1->SetSelected(true);
  s2->SetSelected(true);
  TRemovedEntities removed;
  drawing.DeleteSelected(&removed);
  EXPECT_EQ(removed.size(), 2u);
  EXPECT_EQ(drawing.Count(), 1);
  EXPECT_EQ(deleted, (std::vector<int>{1, 2}));
  removed.clear();
  drawing.Entity(0)->SetSelected(true);
  drawing.DeleteSelected(nullptr);
  EXPECT_EQ(drawing.Count(), 0);
  EXPECT_EQ(deleted.size(), 3u);

  // By layer: handed over to a list, freed without one.
  Line(drawing, 0, 0, 1, 1, "Manual");
  Line(drawing, 1, 0, 1, 1, "Manual");
  Line(drawing, 2, 0, 1, 1);
  drawing.DeleteObjectsOnLayer(1, &removed);
  EXPECT_EQ(removed.size(), 2u);
  EXPECT_EQ(drawing.Count(), 1);
  EXPECT_FALSE(drawing.ObjectOnLayer(1));
  EXPECT_TRUE(drawing.ObjectOnLayer(0));
  EXPECT_FALSE(drawing.ObjectOnLayer(-1));
  for (std::unique_ptr<TObject2D>& e : removed) InsertEntity(drawing, std::move(e));
  removed.clear();
  drawing.DeleteObjectsOnLayer(1, nullptr);
  EXPECT_EQ(drawing.Count(), 1);

  // A handler that deletes another entity restarts the scan.
  TObject2D* a = Line(drawing, 10, 0, 11, 1);
  TObject2D* b = Line(drawing, 12, 0, 13, 1);
  a->SetAutoPlaced(true);
  b->SetAutoPlaced(true);
  a->SetOnPreDelete([&](TObject2D&) {
    if (auto gone = drawing.DeleteItem(b)) removed.push_back(std::move(gone));
  });
  drawing.DeleteAutoPlaced();
  EXPECT_EQ(drawing.Count(), 1);
  ASSERT_EQ(removed.size(), 1u);
  EXPECT_EQ(removed[0].get(), b);
}

// Deletions without a list free the entities; an undo record's reference to
// one reads nil from then on instead of dangling.
TEST_F(Container, FreeingDeletionsClearReferencesToTheFreedEntities) {
  struct RCase {
    const char* Name;
    std::function<void(TEntities&)> Delete;
  };
  const RCase cases[] = {
      {"selected", [](TEntities& d) { d.DeleteSelected(nullptr); }},
      {"auto placed", [](TEntities& d) { d.DeleteAutoPlaced(); }},
      {"not on a template layer", [](TEntities& d) { d.DeletePreserveTemplate(); }},
      {"on a layer", [](TEntities& d) { d.DeleteObjectsOnLayer(0, nullptr); }},
  };
  for (const RCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TEntities drawing(10, 10, &Drawer);
    std::vector<int> deleted;
    drawing.OnDelete = [&](TObject2D&, int ID) { deleted.push_back(ID); };
    TObject2D* referred = Line(drawing, 0, 0, 1, 1);
    TObject2D* loose = Line(drawing, 2, 0, 3, 1);
    for (TObject2D* e : {referred, loose}) {
      e->SetSelected(true);
      e->SetAutoPlaced(true);
    }
    drawing.SetHighlightedEntity(referred);
    const TEntityRef ref(referred);
    ASSERT_EQ(ref.Get(), referred);
    c.Delete(drawing);
    EXPECT_EQ(drawing.Count(), 0);
    EXPECT_EQ(deleted, (std::vector<int>{1, 2}));  // once each
    EXPECT_EQ(drawing.HighlightedEntity(), nullptr);
    EXPECT_EQ(ref.Get(), nullptr);
  }
}

TEST_F(Container, TemplateLayersAnywhereInAManyLayeredList) {
  TLayers& layers = Layers();
  for (int i = layers.Count(); i < 300; ++i)
    layers.AddLayer("L" + std::to_string(i), gui::clBlack, gui::TPenStyle::psSolid, gui::clWhite,
                    gui::TBrushStyle::bsClear, true, true);
  for (const char* name : {"Template", "Auto Template", "DXFImport", "BuildRefLine"})
    layers.AddLayer(name, gui::clGray, gui::TPenStyle::psSolid, gui::clWhite, gui::TBrushStyle::bsClear, false, true);
  ASSERT_GT(layers.LayerIndex("Template"), 255);
  TEntities drawing(10, 10, &Drawer);
  Line(drawing, 1, 1, 2, 2, "Template");
  Line(drawing, 1, 2, 2, 3, "Auto Template");
  Line(drawing, 1, 3, 2, 4, "Construction");
  Line(drawing, 1, 4, 2, 5, "DXFImport");
  Line(drawing, 1, 5, 2, 6, "BuildRefLine");
  Line(drawing, 1, 6, 2, 7, "L299");
  Line(drawing, 1, 7, 2, 8, "L44");  // index 300 - 256
  Line(drawing, 1, 8, 2, 9, "0");
  // Entities on layers past 255 are drawn like any other.
  drawing.Draw();
  EXPECT_EQ(Canvas.OpsOf(gui::TCanvasOpKind::Line).size(), 8u);
  drawing.DeletePreserveTemplate();
  std::vector<std::string> left;
  for (TObject* o : drawing) left.push_back(static_cast<TObject2D*>(o)->Layer()->Key());
  EXPECT_EQ(left, (std::vector<std::string>{"Template", "Auto Template", "Construction", "DXFImport", "BuildRefLine"}));
}

TEST_F(Container, WholeDrawingEdits) {
  TEntities drawing(10, 10, &Drawer);
  TObject2D* big = Square(drawing, 0, 0, 20);
  TObject2D* small = Square(drawing, 50, 50, 5);
  TObject2D* rect = InsertEntity(drawing, std::make_unique<TRect2D>(RPoint2D{0, 0}, RPoint2D{30, 30}));
  rect->SetLayer(Layers().LayerByName("Manual"));
  TObject2D* line = Line(drawing, 0, 0, 100, 0);
  EXPECT_EQ(drawing.FindEnvelope(false), rect);
  EXPECT_EQ(drawing.FindEnvelope(true), nullptr);
  EXPECT_EQ(drawing.BuildPolygonList(1), (std::vector<TObject2D*>{big, small}));
  EXPECT_EQ(drawing.BuildPolygonList(-1).size(), 3u);

  big->SetSelected(true);
  big->SetAutoPlaced(true);
  drawing.MoveSelected(1, 2);
  ExpectAt(big->Point(0), 1, 2);
  EXPECT_FALSE(big->AutoPlaced());
  drawing.Translate(std::numeric_limits<double>::quiet_NaN(), 1);
  ExpectAt(line->Point(1), 100, 0);
  drawing.Translate(0, 1);
  ExpectAt(line->Point(1), 100, 1);

  TDCollectionView added;
  drawing.MirrorSelected(TLine2D(-10, 0, 10, 0), true, &added);
  ASSERT_EQ(added.Count(), 1);
  TObject2D* copy = static_cast<TObject2D*>(added.At(0));
  EXPECT_EQ(drawing.LastEntity, copy);
  EXPECT_TRUE(drawing.Contains(copy));
  ExpectAt(copy->Point(0), 1, -3);
  ExpectAt(big->Point(0), 1, 3);
  added.DeleteAll();
  drawing.MirrorSelected(TLine2D(-10, 0, 10, 0), false, nullptr);
  ExpectAt(big->Point(0), 1, -3);

  TDCollection lines(10, 10);
  small->SetSelected(false);
  TEntities only(4, 4, nullptr);
  InsertEntity(only, small->Clone());
  only.ExportAsLines(lines, 1);
  ASSERT_EQ(lines.Count(), 4);
  EXPECT_EQ(static_cast<TObject2D*>(lines.At(0))->Layer(), Layers().LayerByName("Manual"));
}

// Every entity kind in one drawing: stored, read and stored again to the same bytes.
std::unique_ptr<TEntities> EveryKind(TCADDraw* Drawer) {
  auto d = std::make_unique<TEntities>(16, 16, Drawer);
  InsertEntity(*d, std::make_unique<TLine2D>(0, 0, 10, 5));
  InsertEntity(*d, std::make_unique<TRect2D>(RPoint2D{1, 1}, RPoint2D{4, 3}));
  auto poly = std::make_unique<TPolygon>("Poly", true, std::make_unique<TCoord2D>(20, 20));
  poly->AddVertex(std::make_unique<TCoord2D>(30, 20));
  poly->AddVertex(std::make_unique<TCoord2D>(25, 28));
  InsertEntity(*d, std::move(poly));
  auto pl = std::make_unique<TPolyLine>(false);
  pl->AddLine(std::make_unique<TLine2D>(40, 0, 45, 0));
  pl->AddLine(std::make_unique<TLine2D>(45, 0, 45, 5));
  InsertEntity(*d, std::move(pl));
  InsertEntity(*d, std::make_unique<TCircle>(RPoint2D{60, 60}, 4));
  InsertEntity(*d, std::make_unique<TText>(std::make_unique<TCoord2D>(70, 70), "Label", 3, 30));
  auto dim = std::make_unique<TDimension>(std::make_unique<TCoord2D>(0, 80), std::make_unique<TCoord2D>(30, 80),
                                          TDimensionStyle::dsAligned, -2, false, 2);
  dim->SetGrip(30, 80);
  InsertEntity(*d, std::move(dim));
  InsertEntity(*d, std::make_unique<TLine3D>(RPoint3D{5, 5, 1}, RPoint3D{6, 6, 2}));
  auto inner = std::make_unique<TEntities>(4, 4, Drawer);
  InsertEntity(*inner, std::make_unique<TLine2D>(90, 90, 95, 95));
  auto include = std::make_unique<TInclude2D>(true);
  include->SetEntities(inner.release());  // read back, the include entity owns it
  InsertEntity(*d, std::move(include));
  d->Flags = flgSuppressID | flgPreserveTemplate;
  return d;
}

TEST_F(Container, StoredFormOfEveryKind) {
  auto drawing = EveryKind(nullptr);
  // The included drawing made above has no owner but the test.
  std::unique_ptr<TEntities> innerOwner;
  for (TObject* o : *drawing)
    if (auto* inc = dynamic_cast<TInclude2D*>(o)) innerOwner.reset(inc->GetEntities());
  const TBytes bytes = StoreBytes(drawing.get());
  auto back = LoadBytes<TEntities>(bytes);
  ASSERT_EQ(back->Count(), drawing->Count());
  EXPECT_EQ(back->Flags, flgSuppressID | flgPreserveTemplate);
  EXPECT_FALSE(back->AllowedToSendInsertMessage);
  EXPECT_EQ(StoreBytes(back.get()), bytes);
  for (int i = 0; i < back->Count(); ++i) {
    EXPECT_EQ(typeid(*back->Entity(i)), typeid(*drawing->Entity(i)));
    EXPECT_EQ(back->Entity(i)->Owner(), back.get());
  }
  EXPECT_EQ(back->NextID(), drawing->LastID() + 1);

  // A referencing stream (clipboard form) round-trips as well.
  EXPECT_EQ(StoreBytes(LoadBytes<TEntities>(StoreBytes(drawing.get(), true)).get(), true),
            StoreBytes(drawing.get(), true));

  // A loaded drawing sends no insertion message until allowed.
  TOwner owner(&Drawer);
  back->SetOwner(&owner);
  InsertEntity(*back, std::make_unique<TLine2D>(0, 0, 1, 1));
  EXPECT_TRUE(owner.Window.Handled.empty());
  back->AllowedToSendInsertMessage = true;
  InsertEntity(*back, std::make_unique<TLine2D>(0, 0, 1, 1));
  EXPECT_EQ(owner.Window.Handled.size(), 1u);
  back->SetOwner(nullptr);
}

TEST_F(Container, IncludedDrawingMarkers) {
  TEntities inner(4, 4, nullptr);
  InsertEntity(inner, std::make_unique<TLine2D>(1, 1, 2, 2));
  TInclude2D kept(true), dropped(false);
  kept.SetEntities(&inner);
  dropped.SetEntities(&inner);
  const TBytes withDrawing = StoreBytes(&kept);
  const TBytes without = StoreBytes(&dropped);
  auto a = LoadBytes<TInclude2D>(withDrawing);
  ASSERT_NE(a->GetEntities(), nullptr);
  EXPECT_EQ(a->GetEntities()->Count(), 1);
  EXPECT_TRUE(a->SaveEntities());
  auto b = LoadBytes<TInclude2D>(without);
  EXPECT_EQ(b->GetEntities(), nullptr);
  EXPECT_FALSE(b->Extent().Valid());
  EXPECT_FALSE(b->GetHasExtents());
  EXPECT_EQ(without.back(), 0);  // the marker
  // Any marker other than 1 means no drawing.
  TBytes two = without;
  two.back() = 2;
  auto c = LoadBytes<TInclude2D>(two);
  EXPECT_EQ(c->GetEntities(), nullptr);
  // Without a drawing it draws nothing; with one, the drawing's entities.
  c->Draw(Drawer);
  EXPECT_TRUE(Canvas.Ops().empty());
  a->Draw(Drawer);
  EXPECT_EQ(Canvas.OpsOf(gui::TCanvasOpKind::Line).size(), 1u);
  EXPECT_EQ(a->GetEntities()->CAD(), &Drawer);
  // A copy has no drawing of its own.
  auto copy = a->Clone();
  EXPECT_EQ(dynamic_cast<TInclude2D&>(*copy).GetEntities(), nullptr);
}

TEST_F(Container, DamagedRecordsNeverCrash) {
  auto drawing = EveryKind(nullptr);
  std::unique_ptr<TEntities> innerOwner;
  for (TObject* o : *drawing)
    if (auto* inc = dynamic_cast<TInclude2D*>(o)) innerOwner.reset(inc->GetEntities());
  const TBytes sample = StoreBytes(drawing.get());
  // A stored last ID below an entity's own: new IDs stay unique.
  TBytes lowID = sample;
  std::memset(&lowID[lowID.size() - 4], 0, 4);
  auto low = LoadBytes<TEntities>(lowID);
  EXPECT_GT(low->NextID(), drawing->LastID());

  std::mt19937 random(5150);
  int loaded = 0, refused = 0;
  for (int round = 0; round < 600; ++round) {
    TBytes bytes = sample;
    const int flips = 1 + int(random() % 4);
    for (int f = 0; f < flips; ++f) bytes[random() % bytes.size()] = std::uint8_t(random());
    if (round % 5 == 0) bytes.resize(random() % bytes.size());
    try {
      TDStream S(std::make_unique<TMemoryStream>(bytes), false);
      auto d = S.GetOwnedAs<TEntities>();
      if (!d) continue;
      d->SetCAD(&Drawer);
      d->Draw();
      d->Extents();
      d->EntityHit(TCoord2D(5, 5), 1, nullptr);
      for (TObject* o : *d) {
        auto* e = static_cast<TObject2D*>(o);
        e->CalculateParameters();
        if (auto* dim = dynamic_cast<TDimension*>(e)) dim->Translate(1, 1);
        if (auto* text = dynamic_cast<TText*>(e)) text->Mirror(TLine2D(0, 0, 1, 1));
      }
      StoreBytes(d.get());
      ++loaded;
    } catch (const std::exception&) {
      ++refused;
    }
  }
  EXPECT_GT(refused, 0);
  EXPECT_GT(loaded, 0);
}

}  // namespace
