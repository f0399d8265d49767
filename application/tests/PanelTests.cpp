// Panels: the frame they own follows their plane; the bounded elevation view; clones, mirror,
// trims and the stored forms of roof, ceiling and floor panels.
#include "RoofFixture.h"

#include "Plotwell/CADDraw.h"
#include "Plotwell/Line2D.h"
#include "Roof/Panel.h"
#include "dialogs/ProjectTreeView.h"
#include "framing/Frame.h"
#include "framing/WallObject.h"
#include "gui/Controls.h"
#include "gui/canvas/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

class PanelTest : public RoofTest {
 protected:
  void TearDown() override {
    ResetPanelFrameNames();
    RoofTest::TearDown();
  }
  // A roof panel over a W x D rectangle with the reference edge along +x, the inside above it
  // (counter-clockwise) or below it; its frame has its own configuration.
  std::unique_ptr<TRoofPanel> RoofPanel(double W, double D, double Pitch, bool Clockwise = false) {
    const double y = Clockwise ? -D : D;
    auto p = std::make_unique<TRoofPanel>(*Outline({{0, 0}, {W, 0}, {W, y}, {0, y}}), Pitch, 0, 100);
    p->GetFrame()->SetConfiguration(MakeConfig(TFrameOrientation::foOnFlat));
    p->FrameLinked();
    p->UpdateBoundedElevationView();
    return p;
  }
  double Web() { return Config->Web(TSectionType::stPlate); }
};

TBox Bounds(const TPolygon& P) {
  TBox b{1e300, -1e300, -1e300, 1e300};
  for (int i = 0; i < P.PointCount(); ++i) {
    b.Left = std::min(b.Left, P.Point(i)->X);
    b.Right = std::max(b.Right, P.Point(i)->X);
    b.Bottom = std::min(b.Bottom, P.Point(i)->Y);
    b.Top = std::max(b.Top, P.Point(i)->Y);
  }
  return b;
}

}  // namespace

TEST_F(PanelTest, KindsNamesAndFramesOfNewPanels) {
  PanelFrameNames().RoofPanel = "Roofy";
  auto r = std::make_unique<TRoofPanel>(TCoord2D(0, 0), 20, 0, 0);
  auto c = std::make_unique<TCeilingPanel>(TCoord2D(0, 0), 0, 2400);
  auto f = std::make_unique<TFloorPanel>(TCoord2D(0, 0), 0, 0);
  EXPECT_EQ(r->Name(), "Roofy");
  EXPECT_EQ(c->Name(), "CPanel");
  EXPECT_EQ(f->Name(), "FPanel");
  EXPECT_EQ(r->GetFrame()->Kind(), TPanelObject::pkRoofPanel);
  EXPECT_EQ(c->GetFrame()->Kind(), TPanelObject::pkCeilingPanel);
  EXPECT_EQ(f->GetFrame()->Kind(), TPanelObject::pkFloorPanel);
  EXPECT_EQ(r->GetFrame()->Entity(), r.get());
  EXPECT_EQ(r->LayerName(), "Panels");
  EXPECT_TRUE(r->DrawRefArrow());
  EXPECT_FALSE(f->DrawRefArrow());
  EXPECT_TRUE(r->GetIsNewObject());
  r->SetIsNewObject(false);
  EXPECT_FALSE(r->GetIsNewObject());
  EXPECT_TRUE(r->IsNewObject());  // the face's own flag is separate
}

TEST_F(PanelTest, FrameFollowsThePlaneOfThePanel) {
  for (bool clockwise : {false, true}) {
    SCOPED_TRACE(clockwise);
    auto p = RoofPanel(4000, 2000, 30, clockwise);
    TFrame* f = p->GetFrame();
    // The frame's pitch turns to the side of the first edge the panel lies on.
    EXPECT_DOUBLE_EQ(f->Pitch, clockwise ? 120 : -60);
    EXPECT_NEAR(p->VerticalOffsetDist(), Web() / std::cos(30 * kDegToRad), 1e-9);
    EXPECT_NEAR(f->Elevation, Web() / std::cos(30 * kDegToRad) + p->LocalElevationOffset(), 1e-9);
    EXPECT_DOUBLE_EQ(p->BaseLength(), 4000);
    // A new pitch moves the frame's pitch and its elevation with it.
    p->SetDegsPitch(45);
    EXPECT_DOUBLE_EQ(f->Pitch, clockwise ? 135 : -45);
    EXPECT_NEAR(f->Elevation, Web() / std::cos(45 * kDegToRad) + p->LocalElevationOffset(), 1e-9);
  }
}

TEST_F(PanelTest, RoofPanelKeepsItsPitchingLineAndTheFrameFollows) {
  auto p = RoofPanel(4000, 2000, 45, false);
  EXPECT_NEAR(p->LocalElevationOffset(), 100, 1e-9);  // eave 0
  p->SetEave(600);
  p->SetPitchingElevation(2400);
  EXPECT_NEAR(p->LocalElevationOffset(), 1800, 1e-9);
  EXPECT_NEAR(p->GetFrame()->Elevation, Web() / std::cos(45 * kDegToRad) + 1800, 1e-9);
  auto made = std::make_unique<TRoofPanel>(TCoord2D(0, 0), 95, 100, 1000);  // pitch held at 89
  EXPECT_NEAR(made->LocalElevationOffset(), 1000 - std::tan(89 * kDegToRad) * 100, 1e-6);
}

TEST_F(PanelTest, BoundedElevationViewLeavesRoomForThePlateDepth) {
  // Flat: the face's own elevation view of the whole panel.
  auto flat = RoofPanel(4000, 2000, 0);
  ASSERT_NE(flat->BoundedElevationView(), nullptr);
  const TBox fb = Bounds(*flat->BoundedElevationView());
  const TBox ev = Bounds(*flat->ElevationView());
  EXPECT_NEAR(fb.Left, ev.Left, 1e-9);
  EXPECT_NEAR(fb.Right, ev.Right, 1e-9);
  EXPECT_NEAR(fb.Top, 2000, 1e-9);
  EXPECT_NEAR(fb.Bottom, 0, 1e-9);
  // At 30 degrees the back face lies sin(30) * web across the reference edge: the members fit in
  // what is left of the depth, measured on the slope.
  auto p = RoofPanel(4000, 2000, 30);
  const double shift = std::sin(30 * kDegToRad) * Web();
  auto back = p->MakeBackFace();
  EXPECT_NEAR(back->Point(0)->Y, shift, 1e-9);
  EXPECT_NEAR(back->Point(0)->X, 0, 1e-9);
  ASSERT_NE(p->BoundedElevationView(), nullptr);
  const TBox b = Bounds(*p->BoundedElevationView());
  EXPECT_NEAR(b.Left, 0, 1e-9);
  EXPECT_NEAR(b.Right, 4000, 1e-9);
  EXPECT_NEAR(b.Top - b.Bottom, (2000 - shift) / std::cos(30 * kDegToRad), 1e-6);
  // Without a frame there is no configuration: no offset and no bounded view.
  std::unique_ptr<TFrame> f = p->TakeFrame();
  EXPECT_DOUBLE_EQ(p->VerticalOffsetDist(), 0);
  EXPECT_THROW(p->Configuration(), EMorvantaException);
  p->SetFrame(std::move(f));
}

TEST_F(PanelTest, MirrorKeepsTheFrameContentsWithinTheReferenceEdge) {
  auto p = RoofPanel(4000, 2000, 30);
  TLine2D* l = static_cast<TLine2D*>(
      InsertEntity(p->GetFrame()->Drawing(), std::make_unique<TLine2D>(100.0, 50.0, 300.0, 50.0)));
  p->Mirror(TLine2D(5000.0, 0.0, 5000.0, 100.0));
  EXPECT_FALSE(p->Clockwise());  // reordered to run counter-clockwise again
  EXPECT_NEAR(p->BaseLength(), 4000, 1e-9);
  const double x0 = l->StartPoint()->X, x1 = l->EndPoint()->X;
  EXPECT_NEAR(std::min(x0, x1), 3700, 1e-9);
  EXPECT_NEAR(std::max(x0, x1), 3900, 1e-9);
  EXPECT_NEAR(l->StartPoint()->Y, 50, 1e-9);
}

TEST_F(PanelTest, TrimmingChangesNothing) {
  auto p = RoofPanel(4000, 2000, 30);
  const TBytes before = Store(*p);
  TLine2D axis(2000.0, -100.0, 2000.0, 3000.0);
  EXPECT_FALSE(p->TrimExtend(axis, nullptr, true, TExtendCode::ecNull, nullptr));
  EXPECT_EQ(Store(*p), before);
}

TEST_F(PanelTest, PanelOfAClonedFrameSnapsBackToItsMastersShape) {
  auto master = RoofPanel(4000, 2000, 30);
  auto clone = RoofPanel(3000, 1000, 30);
  clone->GetFrame()->SetCloner(master->GetFrame());
  clone->SetOnGrip(2);
  EXPECT_TRUE(clone->EndSnap(RSnapResult{}, false));
  ASSERT_EQ(clone->PointCount(), master->PointCount());
  // Vertex 0 (not the dragged one) keeps its place; the shape is the master's.
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(clone->Point(i)->X, master->Point(i)->X, 1e-9) << i;
    EXPECT_NEAR(clone->Point(i)->Y, master->Point(i)->Y, 1e-9) << i;
  }
  EXPECT_EQ(clone->GripCount(), clone->PointCount());
  EXPECT_NE(clone->GetText().find(" ("), std::string::npos);
}

TEST_F(PanelTest, SetPointsKeepsTheVertexNotBeingDragged) {
  auto p = RoofPanel(4000, 2000, 30);
  auto shape = Outline({{500, 500}, {1500, 500}, {1500, 1500}, {500, 1500}});
  p->SetOnGrip(0);  // vertex 0 is dragged: vertex 1 stays at (4000, 0)
  p->SetPoints(*shape);
  EXPECT_NEAR(p->Point(1)->X, 4000, 1e-9);
  EXPECT_NEAR(p->Point(1)->Y, 0, 1e-9);
  EXPECT_NEAR(p->Point(0)->X, 3000, 1e-9);
  EXPECT_NEAR(p->Point(2)->Y, 1000, 1e-9);
}

TEST_F(PanelTest, CloneHasItsOwnFrameAndTheRoofFields) {
  auto p = RoofPanel(4000, 2000, 30);
  p->SetEave(300);
  auto c = std::unique_ptr<TRoofPanel>(static_cast<TRoofPanel*>(p->Clone().release()));
  ASSERT_NE(c->GetFrame(), nullptr);
  EXPECT_NE(c->GetFrame(), p->GetFrame());
  EXPECT_EQ(c->GetFrame()->Entity(), c.get());
  EXPECT_DOUBLE_EQ(c->Eave(), 300);
  EXPECT_DOUBLE_EQ(c->PitchingElevation(), 100);
  EXPECT_DOUBLE_EQ(c->LocalElevationOffset(), p->LocalElevationOffset());
  EXPECT_TRUE(c->GetIsNewObject());
}

TEST_F(PanelTest, StoredPanelsReadBackAsTheyWereWithoutTheirFrames) {
  auto r = RoofPanel(4000, 2000, 30);
  r->SetEave(250);
  auto c = std::make_unique<TCeilingPanel>(*Outline({{0, 0}, {3000, 0}, {3000, 3000}, {0, 3000}}), 5, 2700);
  auto f = std::make_unique<TFloorPanel>(*Outline({{0, 0}, {3000, 0}, {3000, 3000}, {0, 3000}}), 0, 300);
  for (TPanelObject* p : std::initializer_list<TPanelObject*>{r.get(), c.get(), f.get()}) {
    SCOPED_TRACE(p->Name());
    const TBytes bytes = Store(*p);
    auto back = Load<TPanelObject>(bytes);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(typeid(*back), typeid(*p));
    EXPECT_EQ(back->GetFrame(), nullptr);
    EXPECT_FALSE(back->GetIsNewObject());
    EXPECT_DOUBLE_EQ(back->PitchInDegs(), p->PitchInDegs());
    EXPECT_DOUBLE_EQ(back->LocalElevationOffset(), p->LocalElevationOffset());
    EXPECT_EQ(back->DrawRefArrow(), p->DrawRefArrow());
    EXPECT_EQ(Store(*back), bytes);
  }
  // The type ids, and the roof panel's two fields after the face form.
  EXPECT_EQ(Store(*r)[0] | Store(*r)[1] << 8, 5029);
  EXPECT_EQ(Store(*c)[0] | Store(*c)[1] << 8, 5030);
  EXPECT_EQ(Store(*f)[0] | Store(*f)[1] << 8, 5039);
  auto rb = Load<TRoofPanel>(Store(*r));
  EXPECT_DOUBLE_EQ(rb->Eave(), 250);
  EXPECT_DOUBLE_EQ(rb->PitchingElevation(), 100);
}

TEST_F(PanelTest, TruncatedPanelIsRefused) {
  const TBytes bytes = Store(*RoofPanel(4000, 2000, 30));
  for (std::size_t cut : {bytes.size() - 1, bytes.size() - 8, bytes.size() / 2}) {
    TBytes part(bytes.begin(), bytes.begin() + std::ptrdiff_t(cut));
    EXPECT_ANY_THROW(Load<TRoofPanel>(part)) << cut;
  }
}

namespace {
// A plan holding frames, as far as panels ask it, shown in a tree.
class TPlanFrames : public TProject_Object, public IFrameOwner {
 public:
  explicit TPlanFrames(IProjectTreeObserver* aTree = nullptr) {
    FTree = aTree;
    NotifyAdded(nullptr);
  }
  void Save() override {}
  int TallyFasteners(std::uint8_t) override { return 0; }
  double TallyMaterial(std::uint8_t, bool) override { return 0; }
  int TallySticks() override { return 0; }
  std::vector<TFrame*> Frames;
  TConfiguration* PlanConfiguration() override { return nullptr; }
  TConfiguration* PlanExtConfiguration() override { return nullptr; }
  std::string PlanName() override { return "Roof"; }
  std::string ProjectName() override { return "Job"; }
  bool PlanLoaded() override { return true; }
  std::vector<TFrame*> PlanFrames() override { return Frames; }
  std::string ReadDefaultScript(const std::string&) override { return "Manual"; }
  IProjectTreeObserver* PlanTree() override { return FTree; }
  TProject_Object* PlanObject() override { return this; }
};
}  // namespace

TEST_F(PanelTest, TreeNodesFollowRenumberingAndWallsSelectTheirFrame) {
  gui::TControl tree(gui::TControlKind::TreeView, "tree");
  TProjectTreeView view(tree);
  TPlanFrames plan(&view);
  tree.SetSelected(nullptr);
  auto p = RoofPanel(4000, 2000, 30);
  TWallObject w("W", 1, Config.get(), nullptr, {1000, 0}, {0, 0});
  p->GetFrame()->SetOwner(&plan);
  w.GetFrame()->SetOwner(&plan);
  ASSERT_NE(view.NodeOf(p->GetFrame()), nullptr);
  ASSERT_NE(view.NodeOf(w.GetFrame()), nullptr);
  p->SetRefNum(7);
  EXPECT_EQ(view.NodeOf(p->GetFrame())->Text, p->GetFrame()->FullName());
  w.SetRefNum(3);
  EXPECT_EQ(view.NodeOf(w.GetFrame())->Text, w.GetFrame()->FullName());
  // Over the wall's outline its frame's node is selected, while the plan's node is open.
  const RPoint2D inside{(w.Point(0)->X + w.Point(2)->X) / 2, (w.Point(0)->Y + w.Point(2)->Y) / 2}, outside{500, 5000};
  view.NodeOf(&plan)->Expanded = true;
  EXPECT_FALSE(w.Over(outside));
  EXPECT_EQ(tree.Selected(), nullptr);
  EXPECT_TRUE(w.Over(inside));
  EXPECT_EQ(tree.Selected(), view.NodeOf(w.GetFrame()));
  tree.SetSelected(nullptr);
  view.NodeOf(&plan)->Expanded = false;
  EXPECT_TRUE(w.Over(inside));
  EXPECT_EQ(tree.Selected(), nullptr);
  w.SetSelected(true);
  EXPECT_FALSE(w.Over(inside));
  w.SetSelected(false);
  p->GetFrame()->SetOwner(nullptr);
  w.GetFrame()->SetOwner(nullptr);
}

// The plan hears of a frame's entity being selected through its selection event: panels and walls
// fire it on selecting and deselecting, and no more once it is taken away.
TEST_F(PanelTest, SelectingAPanelOrAWallFiresItsSelectionEvent) {
  auto p = RoofPanel(4000, 2000, 30);
  TWallObject w("W", 1, Config.get(), nullptr, {1000, 0}, {0, 0});
  for (auto [display, entity] : {std::pair<IFrameDisplay*, TObject2D*>{p.get(), p.get()}, {&w, &w}}) {
    std::vector<std::pair<TObject2D*, bool>> heard;
    display->SetOnSelect([&](TObject2D& Sender) { heard.emplace_back(&Sender, Sender.Selected()); });
    entity->SetSelected(true);
    entity->SetSelected(false);
    display->SetOnSelect(nullptr);
    entity->SetSelected(true);
    EXPECT_EQ(heard, (std::vector<std::pair<TObject2D*, bool>>{{entity, true}, {entity, false}})) << entity->Name();
  }
}

TEST_F(PanelTest, DraggingAMasterReshapesThePanelsOfItsClones) {
  auto master = RoofPanel(4000, 2000, 30);
  auto clone = RoofPanel(4000, 2000, 30);
  auto other = RoofPanel(1000, 1000, 30);
  TPlanFrames plan;
  plan.Frames = {master->GetFrame(), clone->GetFrame(), other->GetFrame()};
  for (TFrame* f : plan.Frames) f->SetOwner(&plan);
  clone->GetFrame()->SetCloner(master->GetFrame());
  master->GetFrame()->SetStatus(TBuildStatus::bsBuilt);
  master->Point(2)->Y = 2600;
  master->Grip(2)->Y = 2600;
  master->SetOnGrip(2);
  master->OnDrag()(*master);
  EXPECT_EQ(master->GetFrame()->Status(), TBuildStatus::bsRebuild);
  EXPECT_NEAR(clone->Point(2)->Y, 2600, 1e-9);
  EXPECT_NEAR(other->Point(2)->Y, 1000, 1e-9);
  ASSERT_NE(master->BoundedElevationView(), nullptr);
}

TEST_F(PanelTest, BuiltFrameMembersAreDrawnOnThePlanAsCentreLines) {
  auto p = RoofPanel(4000, 2000, 0);
  InsertEntity(p->GetFrame()->Drawing(),
               std::make_unique<TStud>("S", RPoint2D{1000, 0}, RPoint2D{1000, 1800}, nullptr, Config.get()));
  auto drawn = [&](bool Dragging) {
    gui::TRecordingCanvas canvas{{0, 0, 1000, 1000}};
    TCADDraw drawer{&canvas};
    drawer.SetWorld(TBox::Create(-5000, 5000, 5000, -5000));
    p->SetDragging(Dragging);
    p->Draw(drawer);
    const gui::TPoint a = drawer.WorldToScreen({1000, 0}), b = drawer.WorldToScreen({1000, 1800});
    for (const auto& op : canvas.Ops()) {
      const auto& pts = op.Points;
      if (pts.size() == 2 && ((pts[0] == a && pts[1] == b) || (pts[0] == b && pts[1] == a))) return true;
    }
    return false;
  };
  EXPECT_FALSE(drawn(false));  // not built yet
  p->GetFrame()->SetStatus(TBuildStatus::bsBuilt);
  EXPECT_TRUE(drawn(false));
  EXPECT_FALSE(drawn(true));
}
