// Walls: automatic extension at corners, junctions and collinear joints, with the frame contents
// kept in place and the changed walls handed to the command's undo.
#include "FramingFixture.h"

#include "Plotwell/CADDraw.h"
#include "Plotwell/Line2D.h"
#include "Plotwell/Polygon.h"
#include "framing/Frame.h"
#include "framing/Script.h"
#include "framing/WallObject.h"
#include "gui/canvas/RecordingCanvas.h"
#include "system/ByteStream.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace {

class TUndoRecorder : public IDragUndo {
 public:
  std::vector<std::pair<TObject2D*, int>> Items;
  void AddPotentialDragItem(TObject2D& Entity, int GripIndex) override { Items.push_back({&Entity, GripIndex}); }
};

// The neighbours of W found by looking at every wall of Plan, in the plan's order, with no box to
// pass first: each wall one of whose ends lies in W's outline grown by Dist is a guest, one in
// whose grown outline an end of W lies a host, both a corner at the end of W that lies in it
// (not counted when both ends of one lie in the other).
TWallExtendData ScanNeighbours(TWallObject& W, const TEntities& Plan, double Dist) {
  TWallExtendData d;
  auto mine = W.GetGrownPolygon(Dist);
  for (TObject* o : Plan) {
    auto* other = dynamic_cast<TWallObject*>(o);
    if (!other || other == &W) continue;
    auto theirs = other->GetGrownPolygon(Dist);
    const bool a = other->End1()->InObject(*mine), b = other->End2()->InObject(*mine);
    const bool c = W.End1()->InObject(*theirs), e = W.End2()->InObject(*theirs);
    if (!(a || b) && !(c || e)) continue;
    if ((a || b) && (c || e) && ((c && e) || (a && b))) continue;
    if ((a || b) && (c || e))
      (c ? d.End1Shared : d.End2Shared).push_back(other);
    else
      (a || b ? d.Guests : d.Hosts).push_back(other);
  }
  return d;
}

void ExpectSameNeighbours(TWallObject& W, const TEntities& Plan) {
  const TWallExtendData scanned = ScanNeighbours(W, Plan, TWallObject::Margin);
  const std::unique_ptr<TWallExtendData> found = W.GetWallExtendData(TWallObject::Margin);
  const TWallExtendData none;
  const TWallExtendData& f = found ? *found : none;
  EXPECT_EQ(f.Guests, scanned.Guests);
  EXPECT_EQ(f.Hosts, scanned.Hosts);
  EXPECT_EQ(f.End1Shared, scanned.End1Shared);
  EXPECT_EQ(f.End2Shared, scanned.End2Shared);
  const bool any =
      !scanned.Guests.empty() || !scanned.Hosts.empty() || !scanned.End1Shared.empty() || !scanned.End2Shared.empty();
  EXPECT_EQ(found != nullptr, any);
}

}  // namespace

class WallTest : public FramingTest {
 protected:
  void SetUp() override {
    FramingTest::SetUp();
    Plan = std::make_unique<TPlanEntities>(10, nullptr, 10);
    SetAutoExtendEnabled(true);
  }
  void TearDown() override {
    ActiveDragUndo() = nullptr;
    Plan.reset();
    FramingTest::TearDown();
  }
  // A wall along its centre line, 89 thick (the default section's web).
  TWallObject* Wall(const RPoint2D& S, const RPoint2D& E, const char* Name = "W") {
    return static_cast<TWallObject*>(
        InsertEntity(*Plan, std::make_unique<TWallObject>(Name, 1, Config.get(), nullptr, E, S)));
  }
  static void ExpectCorners(const TWallObject& W, std::initializer_list<RPoint2D> P, double Tol = 1e-6) {
    int i = 0;
    for (const RPoint2D& p : P) {
      SCOPED_TRACE(i);
      ExpectPoint(W.Point(i++)->CoordToPoint(), p.X, p.Y, Tol);
    }
  }
  std::unique_ptr<TPlanEntities> Plan;
};

TEST_F(WallTest, WidthFromTheConfiguration) {
  TWallObject* w = Wall({0, 0}, {1000, 0});
  EXPECT_DOUBLE_EQ(w->Width(), 89);
  ExpectCorners(*w, {{0, 44.5}, {1000, 44.5}, {1000, -44.5}, {0, -44.5}});
  TWallObject bare("X", 1, nullptr, nullptr, {100, 0}, {0, 0});
  EXPECT_EQ(bare.Configuration(), nullptr);  // a frame without a plan has none
  const std::unique_ptr<TFrame> detached = bare.TakeFrame();
  EXPECT_THROW(bare.Configuration(), EMorvantaException);
  EXPECT_EQ(bare.GetWallExtendData(50), nullptr);  // no drawing, no neighbours
}

TEST_F(WallTest, LCornerOneRunsThroughTheOtherStopsAtItsFace) {
  TWallObject* a = Wall({0, 0}, {1000, 0});
  TWallObject* b = Wall({1000, 20}, {1000, 1000});
  a->DoAutoExtend(nullptr);
  ExpectCorners(*a, {{0, 44.5}, {1044.5, 44.5}, {1044.5, -44.5}, {0, -44.5}});        // to b's outer face
  ExpectCorners(*b, {{955.5, 44.5}, {955.5, 1000}, {1044.5, 1000}, {1044.5, 44.5}});  // at a's inner face
}

TEST_F(WallTest, GuestStopsAtTheHostsFace) {
  TWallObject* a = Wall({0, 0}, {2000, 0});
  TWallObject* b = Wall({1000, 30}, {1000, 1000});
  a->DoAutoExtend(nullptr);
  ExpectCorners(*a, {{0, 44.5}, {2000, 44.5}, {2000, -44.5}, {0, -44.5}});
  ExpectCorners(*b, {{955.5, 44.5}, {955.5, 1000}, {1044.5, 1000}, {1044.5, 44.5}});
}

TEST_F(WallTest, CollinearWallBroughtToTheFacingEnd) {
  TWallObject* a = Wall({0, 0}, {1000, 0});
  TWallObject* b = Wall({1030, 0}, {2000, 0});
  TObject2D* inFrame = InsertEntity(b->GetFrame()->Drawing(), std::make_unique<TLine2D>(100, 0, 100, 50));
  a->DoAutoExtend(nullptr);
  ExpectCorners(*a, {{0, 44.5}, {1000, 44.5}, {1000, -44.5}, {0, -44.5}});
  ExpectCorners(*b, {{1000, 44.5}, {2000, 44.5}, {2000, -44.5}, {1000, -44.5}});
  // b's start moved back by 30: its frame's contents keep their place on the wall.
  EXPECT_DOUBLE_EQ(inFrame->Point(0)->X, 130);
  EXPECT_TRUE(std::isnan(a->ClipDeltaX()));
}

TEST_F(WallTest, FortyFiveDegreesMeetAtTheInnerCorner) {
  TWallObject* a = Wall({0, 0}, {1000, 0});
  TWallObject* b = Wall({1020, 20}, {1720, 720});
  a->DoAutoExtend(nullptr);
  // The inner corner lies on a's side y = 44.5 and on b's side through (1020, 20) + 44.5 x (-1, 1)/sqrt(2).
  const double x = 1020 - 44.5 / std::sqrt(2.0) + (44.5 - 20 - 44.5 / std::sqrt(2.0));
  ExpectCorners(*a, {{0, 44.5}, {x, 44.5}, {x, -44.5}, {0, -44.5}});
  ExpectPoint(b->Point(0)->CoordToPoint(), x, 44.5);
  // b's start end is square to its own axis.
  const RPoint2D p0 = b->Point(0)->CoordToPoint(), p3 = b->Point(3)->CoordToPoint();
  EXPECT_NEAR((p3.X - p0.X) + (p3.Y - p0.Y), 0, 1e-9);
  EXPECT_NEAR(std::hypot(p3.X - p0.X, p3.Y - p0.Y), 89, 1e-9);
}

TEST_F(WallTest, TJunctionOfThreeWalls) {
  TWallObject* m = Wall({1000, 60}, {1000, 1000});
  TWallObject* p1 = Wall({0, 0}, {980, 0});
  TWallObject* p2 = Wall({1020, 0}, {2000, 0});
  m->DoAutoExtend(nullptr);
  ExpectCorners(*m, {{955.5, 44.5}, {955.5, 1000}, {1044.5, 1000}, {1044.5, 44.5}});   // stops at p1's face
  ExpectCorners(*p1, {{0, 44.5}, {1044.5, 44.5}, {1044.5, -44.5}, {0, -44.5}});        // runs through m
  ExpectCorners(*p2, {{1044.5, 44.5}, {2000, 44.5}, {2000, -44.5}, {1044.5, -44.5}});  // meets p1's end
}

TEST_F(WallTest, SwitchedOffNothingMoves) {
  TWallObject* a = Wall({0, 0}, {1000, 0});
  TWallObject* b = Wall({1000, 20}, {1000, 1000});
  SetAutoExtendEnabled(false);
  a->DoAutoExtend(nullptr);
  ExpectCorners(*a, {{0, 44.5}, {1000, 44.5}, {1000, -44.5}, {0, -44.5}});
  ExpectCorners(*b, {{955.5, 20}, {955.5, 1000}, {1044.5, 1000}, {1044.5, 20}});
}

TEST_F(WallTest, DragEndHandsTheChangedWallsToTheCommandsUndo) {
  TWallObject* a = Wall({0, 0}, {1000, 0});
  TWallObject* b = Wall({1000, 20}, {1000, 1000});
  TWallObject* far = Wall({5000, 0}, {6000, 0});
  TUndoRecorder undo;
  ActiveDragUndo() = [&] { return static_cast<IDragUndo*>(&undo); };
  a->SetOnGrip(1);
  RSnapResult at;
  at.Where = {1000, 0};
  a->EndSnap(at, false);
  EXPECT_EQ(undo.Items, (std::vector<std::pair<TObject2D*, int>>{{b, 0}, {b, 1}}));
  ExpectCorners(*b, {{955.5, 44.5}, {955.5, 1000}, {1044.5, 1000}, {1044.5, 44.5}});
  ExpectCorners(*far, {{5000, 44.5}, {6000, 44.5}, {6000, -44.5}, {5000, -44.5}});
}

TEST_F(WallTest, StartGripDragShiftsTheFrameContents) {
  SetAutoExtendEnabled(false);
  TWallObject* a = Wall({0, 0}, {1000, 0});
  TObject2D* inFrame = InsertEntity(a->GetFrame()->Drawing(), std::make_unique<TLine2D>(100, 0, 100, 50));
  a->SetOnGrip(0);
  a->SetFirstDrag(true);  // the drag's first step records the length it started from
  a->SetGrip(-200, 0);
  a->SetFirstDrag(false);
  EXPECT_EQ(a->StartDragLength, 1000);
  RSnapResult at;
  at.Where = {-200, 0};
  a->EndSnap(at, false);
  EXPECT_DOUBLE_EQ(a->Length(), 1200);
  EXPECT_DOUBLE_EQ(inFrame->Point(0)->X, 300);
  EXPECT_EQ(a->StartDragLength, -1);
}

TEST_F(WallTest, StreamAndCloneKeepTheWall) {
  RegisterWallTypes();
  TWallObject* a = Wall({0, 0}, {1000, 0}, "EW");
  InsertEntity(a->GetFrame()->Drawing(), std::make_unique<TLine2D>(100, 0, 100, 50));
  auto copy = a->Clone();
  auto* c = dynamic_cast<TWallObject*>(copy.get());
  ASSERT_TRUE(c);
  ASSERT_TRUE(c->GetFrame());
  EXPECT_NE(c->GetFrame(), a->GetFrame());
  EXPECT_EQ(c->GetFrame()->Drawing().Count(), 1);
  EXPECT_TRUE(c->GetIsNewObject());

  TDStream out(std::make_unique<TMemoryStream>(), false);
  out.Put(a);
  const std::vector<std::uint8_t> bytes = static_cast<TMemoryStream&>(out.Stream()).Bytes();
  ASSERT_GE(bytes.size(), 2u);
  EXPECT_EQ(bytes[0] | (bytes[1] << 8), 5011);
  for (std::uint16_t id : {std::uint16_t(5011), std::uint16_t(5018)}) {
    std::vector<std::uint8_t> b = bytes;
    b[0] = std::uint8_t(id & 0xFF);
    b[1] = std::uint8_t(id >> 8);
    TDStream in(std::make_unique<TMemoryStream>(b), false);
    auto back = in.GetOwnedAs<TWallObject>();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Name(), "EW");
    EXPECT_DOUBLE_EQ(back->Length(), 1000);
    EXPECT_EQ(back->GetFrame(), nullptr);  // the plan attaches the frame
  }
}

TEST_F(WallTest, DrawsFeaturesStudPositionsAndTheViewArrow) {
  TWallObject* a = Wall({0, 0}, {3000, 0}, "EW");
  TFrame& f = *a->GetFrame();
  InsertEntity(f.Drawing(), std::make_unique<TStud>("S", RPoint2D{500, 0}, RPoint2D{500, 2400}, nullptr, Config.get()));
  InsertEntity(f.Drawing(),
               std::make_unique<TStud>("S", RPoint2D{1500, 0}, RPoint2D{1500, 2400}, nullptr, Config.get()));
  auto door = std::make_unique<TVBClass>("Door 1", "Door");
  door->FVisible = true;
  door->FOffset = 1000;
  door->FWidth = 900;
  f.Script->Features->Insert(std::move(door));
  auto hidden = std::make_unique<TVBClass>("Hidden", "Door");
  f.Script->Features->Insert(std::move(hidden));
  gui::TRecordingCanvas canvas{{0, 0, 1000, 1000}};
  TCADDraw drawer{&canvas};
  drawer.SetWorld(TBox::Create(-500, 3500, 3500, -500));

  a->Draw(drawer);
  auto texts = canvas.OpsOf(gui::TCanvasOpKind::Text);
  EXPECT_EQ(std::count_if(texts.begin(), texts.end(), [](const auto& t) { return t.Text == "Door 1"; }), 1);
  EXPECT_EQ(std::count_if(texts.begin(), texts.end(), [](const auto& t) { return t.Text == "Hidden"; }), 0);
  const std::size_t polygons = canvas.OpsOf(gui::TCanvasOpKind::Polygon).size();
  const std::size_t linesUnbuilt = canvas.OpsOf(gui::TCanvasOpKind::Line).size();

  // Built: one mark per stud across the wall.
  f.SetStatus(TBuildStatus::bsBuilt);
  canvas.Clear();
  a->Draw(drawer);
  EXPECT_EQ(canvas.OpsOf(gui::TCanvasOpKind::Line).size(), linesUnbuilt + 2);
  EnvironmentOptions().FrameViewRef = false;
  canvas.Clear();
  a->Draw(drawer);
  EXPECT_EQ(canvas.OpsOf(gui::TCanvasOpKind::Polygon).size(), polygons - 1);  // no view arrow
  f.Script->Features->FreeAll();
  canvas.Clear();
  a->Draw(drawer);
  EXPECT_EQ(canvas.OpsOf(gui::TCanvasOpKind::Polygon).size(), polygons - 2);  // nor feature outline
}

TEST_F(WallTest, FrameCutToAShortenedWall) {
  SetAutoExtendEnabled(false);
  TWallObject* a = Wall({0, 0}, {3000, 0});
  TFrameEntities& d = a->GetFrame()->Drawing();
  TObject2D* kept = InsertEntity(d, std::make_unique<TLine2D>(500, 0, 500, 50));
  InsertEntity(d, std::make_unique<TLine2D>(2800, 0, 2800, 50));  // beyond the new end
  TObject2D* crossing = InsertEntity(d, std::make_unique<TLine2D>(1500, 10, 2500, 10));
  const TLine2D cut(2000, -100, 2000, 100);
  // A frame without a script keeps everything.
  EXPECT_FALSE(a->TrimFrame({0, 44.5}, 3000));
  EXPECT_EQ(d.Count(), 3);
  a->GetFrame()->Script->Name = "Wall.vbs";
  a->TrimExtendWithFrame(cut, nullptr, true, TExtendCode::ecEnd, nullptr);
  EXPECT_DOUBLE_EQ(a->Length(), 2000);
  ASSERT_EQ(d.Count(), 2);
  EXPECT_TRUE(d.Contains(kept));
  ASSERT_TRUE(d.Contains(crossing));
  EXPECT_DOUBLE_EQ(std::max(crossing->Point(0)->X, crossing->Point(1)->X), 2000);

  // Shortened at its start: what lies before the new start goes, the rest moves back with it.
  TWallObject* b = Wall({0, 5000}, {3000, 5000});
  TFrameEntities& e = b->GetFrame()->Drawing();
  b->GetFrame()->Script->Name = "Wall.vbs";
  InsertEntity(e, std::make_unique<TLine2D>(500, 0, 500, 50));
  TObject2D* later = InsertEntity(e, std::make_unique<TLine2D>(1500, 0, 1500, 50));
  b->TrimExtendWithFrame(TLine2D(1000, 4000, 1000, 6000), nullptr, true, TExtendCode::ecStart, nullptr);
  EXPECT_DOUBLE_EQ(b->Length(), 2000);
  ASSERT_EQ(e.Count(), 1);
  EXPECT_DOUBLE_EQ(later->Point(0)->X, 500);
}

// The walls a wall finds to extend to are those a look at every wall of the plan finds, in the
// same order, for walls meeting at a point, at corners, in line, at angles, side by side, at the
// edge of the margin, far apart, very long, far from the origin; before the trims and after each.
TEST_F(WallTest, NeighboursAreWhatAScanOfEveryWallFinds) {
  using RW = std::pair<RPoint2D, RPoint2D>;
  const double r2 = std::sqrt(0.5);
  struct RCase {
    const char* What;
    std::vector<RW> Walls;
  };
  const std::vector<RCase> cases = {
      {"L corner, centre lines meeting at a point", {{{0, 0}, {1000, 0}}, {{1000, 0}, {1000, 1000}}}},
      {"ends touching at one corner point", {{{0, 0}, {1000, 0}}, {{1044.5, 44.5}, {2044.5, 44.5 + 1000}}}},
      {"T junction", {{{0, 0}, {2000, 0}}, {{1000, 60}, {1000, 1000}}, {{1000, -60}, {1000, -900}}}},
      {"in line, ends touching", {{{0, 0}, {1000, 0}}, {{1000, 0}, {2000, 0}}}},
      {"in line, 30 apart", {{{0, 0}, {1000, 0}}, {{1030, 0}, {2000, 0}}}},
      {"in line, overlapping", {{{0, 0}, {1000, 0}}, {{990, 0}, {2000, 0}}}},
      {"in line, at the margin's edge", {{{0, 0}, {1000, 0}}, {{1100, 0}, {2000, 0}}, {{2099.999, 0}, {3000, 0}}}},
      {"in line, just past it", {{{0, 0}, {1000, 0}}, {{1100.001, 0}, {2000, 0}}, {{2150, 0}, {3000, 0}}}},
      {"at 45 degrees", {{{0, 0}, {1000, 0}}, {{1020, 20}, {1720, 720}}}},
      {"at 30 degrees", {{{0, 0}, {1000, 0}}, {{1000, 0}, {1000 + 866.0254, 500}}}},
      {"at 135 degrees", {{{0, 0}, {1000, 0}}, {{1000, 0}, {1000 - 700 * r2 * 2, 700}}}},
      {"nearly parallel", {{{0, 0}, {3000, 0}}, {{3010, 0}, {6000, 52}}}},
      {"side by side, faces touching", {{{0, 0}, {1000, 0}}, {{0, 89}, {1000, 89}}}},
      {"side by side, apart", {{{0, 0}, {1000, 0}}, {{0, 250}, {1000, 250}}}},
      {"far apart", {{{0, 0}, {1000, 0}}, {{10000, 0}, {10000, 1000}}}},
      {"a long wall and walls along it",
       {{{-100000, 0}, {100000, 0}},
        {{-50000, 40}, {-50000, 900}},
        {{99000, 0}, {99000, -900}},
        {{100000, 0}, {100000, 800}}}},
      {"ends on cell lines",
       {{{1000, 1000}, {2000, 1000}}, {{2000, 1000}, {2000, 3000}}, {{3000, 3000}, {2000, 3000}}}},
      {"below the origin", {{{-3000, -3000}, {-1000, -3000}}, {{-1000, -3000}, {-1000, -1000}}}},
      {"far from the origin", {{{4e11, 4e11}, {4e11 + 1000, 4e11}}, {{4e11 + 1000, 4e11}, {4e11 + 1000, 4e11 + 900}}}},
      {"beyond the grid", {{{3e12, 0}, {3e12 + 1000, 0}}, {{3e12 + 1000, 0}, {3e12 + 1000, 900}}, {{0, 0}, {1000, 0}}}},
  };
  for (const RCase& c : cases) {
    SCOPED_TRACE(c.What);
    Plan = std::make_unique<TPlanEntities>(10, nullptr, 10);
    std::vector<TWallObject*> walls;
    for (const RW& w : c.Walls) walls.push_back(Wall(w.first, w.second));
    for (TWallObject* w : walls) ExpectSameNeighbours(*w, *Plan);
    for (TWallObject* w : walls) {
      w->DoAutoExtend(nullptr);
      for (TWallObject* v : walls) ExpectSameNeighbours(*v, *Plan);
    }
    // Moved away and back again, the walls find each other as before.
    walls.front()->Translate(5000, 3000);
    for (TWallObject* v : walls) ExpectSameNeighbours(*v, *Plan);
    walls.front()->Translate(-5000, -3000);
    for (TWallObject* v : walls) ExpectSameNeighbours(*v, *Plan);
  }
}

// Rooms meeting at their corners, as an import places them, in a shuffled order, each wall
// extended as it comes, then some moved, taken out and put back, with their neighbours asked again:
// every wall ends where the same work ends with the neighbours a scan of every wall finds.
TEST_F(WallTest, RoomsExtendAsWithNeighboursFromAScan) {
  auto rooms = [](int k) {
    const int room = k / 4, side = k % 4;
    const double x = room % 5 * 8000.0, y = room / 5 * 6000.0;
    const RPoint2D c[4] = {{x, y}, {x + 6000, y}, {x + 6000, y + 4000}, {x, y + 4000}};
    return std::make_pair(c[side], c[(side + 1) % 4]);
  };
  std::vector<int> order(60);
  for (int k = 0; k < 60; ++k) order[std::size_t(k)] = k;
  std::shuffle(order.begin(), order.end(), std::mt19937(174));
  std::unique_ptr<TPlanEntities> plans[2];
  std::vector<TWallObject*> walls[2];
  for (int p = 0; p < 2; ++p) {
    Plan = std::make_unique<TPlanEntities>(10, nullptr, 10);
    auto extend = [&](TWallObject& w) {
      if (p == 0) return w.DoAutoExtend(nullptr);
      TWallExtendData scanned = ScanNeighbours(w, *Plan, TWallObject::Margin);
      w.DoAutoExtend(&scanned);
    };
    for (int k : order) {
      const auto [s, e] = rooms(k);
      walls[p].push_back(Wall(s, e));
      extend(*walls[p].back());
    }
    for (std::size_t i = 0; i < walls[p].size(); i += 7) {
      walls[p][i]->Translate(0, 25);
      extend(*walls[p][i]);
    }
    for (std::size_t i = 5; i < walls[p].size(); i += 13) {  // into the next room's place
      walls[p][i]->Translate(8000, 0);
      extend(*walls[p][i]);
    }
    for (std::size_t i = 3; i < walls[p].size(); i += 11) {
      std::unique_ptr<TObject2D> out = Plan->DeleteItem(walls[p][i]);
      if (i % 2) extend(*walls[p][i - 1]);
      InsertEntity(*Plan, std::move(out));  // as an undone delete puts it back
      extend(*walls[p][i]);
    }
    plans[p] = std::move(Plan);
  }
  for (std::size_t i = 0; i < walls[0].size(); ++i)
    for (int c = 0; c < 4; ++c) {
      EXPECT_EQ(walls[0][i]->Point(c)->X, walls[1][i]->Point(c)->X) << "wall " << i << " corner " << c;
      EXPECT_EQ(walls[0][i]->Point(c)->Y, walls[1][i]->Point(c)->Y) << "wall " << i << " corner " << c;
    }
  for (TWallObject* w : walls[0]) ExpectSameNeighbours(*w, *plans[0]);
  Plan = std::move(plans[0]);
}

// A terrace: houses side by side with their party walls 100 apart (faces 11 apart), each house's
// walls placed corner to corner as an import places them, one house after the other and in a
// shuffled order. Each wall's ends meet its own house's corners just as they do with the houses
// a metre apart: an end extends to its own corner wall, never to the next house's wall beside it.
TEST_F(WallTest, TerraceHousesMeetTheirOwnCornersOnly) {
  struct RHouse {
    double X0, Width, Depth;
  };
  const auto build = [&](const std::vector<RHouse>& Houses, std::uint32_t Shuffle) {
    Plan = std::make_unique<TPlanEntities>(10, nullptr, 10);
    std::vector<std::pair<RPoint2D, RPoint2D>> lines;
    for (const RHouse& h : Houses) {
      const RPoint2D c[4] = {{h.X0, 0}, {h.X0 + h.Width, 0}, {h.X0 + h.Width, h.Depth}, {h.X0, h.Depth}};
      for (int s = 0; s < 4; ++s) lines.push_back({c[s], c[(s + 1) % 4]});
    }
    std::vector<std::size_t> order(lines.size());
    for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
    if (Shuffle) std::shuffle(order.begin(), order.end(), std::mt19937(Shuffle));
    std::vector<TWallObject*> walls(lines.size());
    for (std::size_t k : order) {
      walls[k] = Wall(lines[k].first, lines[k].second);
      walls[k]->DoAutoExtend(nullptr);
    }
    return walls;
  };
  const struct {
    const char* What;
    std::vector<RHouse> Terrace;
  } cases[] = {
      {"two houses alike", {{0, 6000, 4000}, {6100, 6000, 4000}}},
      {"the next house deeper", {{0, 6000, 4000}, {6100, 5000, 6318}}},
      {"three houses, the middle one shallower", {{0, 6000, 4000}, {6100, 5000, 3000}, {11200, 6000, 4000}}},
  };
  for (const auto& c : cases)
    for (const std::uint32_t shuffle : {0u, 193u, 7u}) {
      SCOPED_TRACE(std::string(c.What) + ", order " + std::to_string(shuffle));
      // The same houses 1000 further apart each: nothing of one comes near the next.
      std::vector<RHouse> apart = c.Terrace;
      for (std::size_t i = 0; i < apart.size(); ++i) apart[i].X0 += 1000.0 * double(i);
      const std::vector<TWallObject*> alone = build(apart, shuffle);
      std::vector<RPoint2D> expected;
      for (std::size_t k = 0; k < alone.size(); ++k)
        for (int p = 0; p < 4; ++p) {
          const RPoint2D q = alone[k]->Point(p)->CoordToPoint();
          expected.push_back({q.X - 1000.0 * double(k / 4), q.Y});
        }
      const std::vector<TWallObject*> terrace = build(c.Terrace, shuffle);
      for (std::size_t k = 0; k < terrace.size(); ++k)
        for (int p = 0; p < 4; ++p) {
          SCOPED_TRACE("wall " + std::to_string(k) + " corner " + std::to_string(p));
          ExpectPoint(terrace[k]->Point(p)->CoordToPoint(), expected[k * 4 + std::size_t(p)].X,
                      expected[k * 4 + std::size_t(p)].Y, 1e-6);
        }
    }
}
