// The roof layout commands driven through the CAD view: roof lines from an outline, panels and
// faces drawn vertex by vertex, and panels and faces filling a boundary.
#include "Commands/RoofCommands.h"
#include "CommandsFixture.h"
#include "Plotwell/Line2D.h"
#include "Plotwell/Polygon.h"
#include "Plotwell/Rect2D.h"
#include "Roof/Panel.h"
#include "Roof/RoofFace.h"
#include "tests/ScratchSettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

using Pts = std::vector<RPoint2D>;

struct Seg {
  RPoint2D A, B;
};

// A rounded key of a point list, the same whichever corner it starts at and whichever way it runs.
std::string ShapeKey(Pts P) {
  for (RPoint2D& p : P) p = {std::round(p.X * 1000) / 1000, std::round(p.Y * 1000) / 1000};
  auto text = [](const Pts& Q) {
    std::string t;
    for (const RPoint2D& p : Q) t += std::to_string(p.X) + "," + std::to_string(p.Y) + ";";
    return t;
  };
  std::string best;
  for (int dir = 0; dir < 2; ++dir) {
    for (std::size_t k = 0; k < P.size(); ++k) {
      Pts r(P.begin() + long(k), P.end());
      r.insert(r.end(), P.begin(), P.begin() + long(k));
      const std::string t = text(r);
      if (best.empty() || t < best) best = t;
    }
    std::reverse(P.begin(), P.end());
  }
  return best;
}

Pts PointsOf(const TObject2D& O) {
  Pts r;
  for (int i = 0; i < O.PointCount(); ++i) r.push_back(O.Point(i)->CoordToPoint());
  return r;
}

class RoofCommandsTest : public PlanViewTest {
 protected:
  void SetUp() override {
    PlanViewTest::SetUp();
    Layers().AddLayer("Face", gui::clBlack, gui::TPenStyle::psSolid, gui::clWhite, gui::TBrushStyle::bsClear, false,
                      true);
  }

  template <class T>
  std::vector<T*> All() const {
    std::vector<T*> r;
    for (int i = 0; i < Plan->Drawing().Count(); ++i)
      if (typeid(*Plan->Drawing().Entity(i)) == typeid(T)) r.push_back(static_cast<T*>(Plan->Drawing().Entity(i)));
    return r;
  }
  std::vector<Seg> Lines() const {
    std::vector<Seg> r;
    for (TLine2D* l : All<TLine2D>()) r.push_back({l->StartPoint()->CoordToPoint(), l->EndPoint()->CoordToPoint()});
    return r;
  }
  // The lines that are not edges of the outline.
  std::vector<Seg> RoofLines() const {
    std::vector<Seg> r;
    for (const Seg& s : Lines())
      if (!((s.A.Y == s.B.Y && (s.A.Y == 100 || s.A.Y == 400)) || (s.A.X == s.B.X && (s.A.X == 100 || s.A.X == 600))))
        r.push_back(s);
    return r;
  }
  void AddLine(const RPoint2D& A, const RPoint2D& B) { InsertEntity(Plan->Drawing(), std::make_unique<TLine2D>(A, B)); }
  void AddPolygon(const Pts& P) {
    auto poly = std::make_unique<TPolygon>("", false, std::make_unique<TCoord2D>(P[0]));
    for (std::size_t i = 1; i < P.size(); ++i) poly->AddVertex(std::make_unique<TCoord2D>(P[i]));
    poly->CalculateParameters();
    InsertEntity(Plan->Drawing(), std::move(poly));
  }
  void ClickAll(const Pts& P) {
    for (const RPoint2D& p : P) ClickAt(p.X, p.Y);
  }

  TScratchSettings Settings{"roofcommands"};
};

// The 500 x 300 outline from (100, 100): its roof has hips from the corners, 150 in, and a ridge
// at y = 250 from x = 250 to 450.
const Pts kOutline = {{100, 100}, {600, 100}, {600, 400}, {100, 400}};
const std::vector<Seg> kRoof = {{{100, 400}, {250, 250}},
                                {{100, 100}, {250, 250}},
                                {{600, 400}, {450, 250}},
                                {{250, 250}, {450, 250}},
                                {{600, 100}, {450, 250}}};

void ExpectSameSegments(const std::vector<Seg>& Got, std::vector<Seg> Want) {
  ASSERT_EQ(Got.size(), Want.size());
  auto near = [](const RPoint2D& P, const RPoint2D& Q) {
    return std::fabs(P.X - Q.X) < 1e-6 && std::fabs(P.Y - Q.Y) < 1e-6;
  };
  for (const Seg& g : Got) {
    auto it = std::find_if(Want.begin(), Want.end(), [&](const Seg& w) {
      return (near(g.A, w.A) && near(g.B, w.B)) || (near(g.A, w.B) && near(g.B, w.A));
    });
    ASSERT_NE(it, Want.end()) << g.A.X << "," << g.A.Y << " " << g.B.X << "," << g.B.Y;
    Want.erase(it);
  }
}

}  // namespace

// ---- auto roof ----------------------------------------------------------------------------------

TEST_F(RoofCommandsTest, ManualOutlineGivesTheRoofLinesAsOneUndoStepPerRoof) {
  TAutoRoofCommand& c = Register<TAutoRoofCommand>(*View);
  Ini->WriteBool("Command Parameter Defaults", "AutoRoof - Manual Mode", true);
  Start(c);
  EXPECT_TRUE(c.ManualMode);
  Type("\r");
  EXPECT_EQ(Prompt(), "Add vertex: ");
  ClickAll(kOutline);
  ClickAt(100, 100);  // the first point again closes the outline
  // The drawing keeps its own order; the skeleton's order is the skeleton maker's.
  ExpectSameSegments(Lines(), kRoof);
  EXPECT_EQ(c.RoofOutline, nullptr);  // the outline itself is not drawn
  EXPECT_EQ(Prompt(), "Add vertex: ");
  // The same outline clicked clockwise: made counter-clockwise, the same roof; a second step.
  ClickAll({{100, 100}, {100, 400}, {600, 400}, {600, 100}, {100, 100}});
  EXPECT_EQ(Plan->Drawing().Count(), 10);
  Undo();
  ExpectSameSegments(Lines(), kRoof);
  Undo();
  EXPECT_EQ(Plan->Drawing().Count(), 0);
  Redo();
  EXPECT_EQ(Plan->Drawing().Count(), 5);
}

TEST_F(RoofCommandsTest, PickedOutlineOfLinesGivesItsRoof) {
  for (std::size_t i = 0; i < kOutline.size(); ++i) AddLine(kOutline[i], kOutline[(i + 1) % kOutline.size()]);
  TAutoRoofCommand& c = Register<TAutoRoofCommand>(*View);
  Start(c);
  EXPECT_FALSE(c.ManualMode);
  Type("\r");
  EXPECT_EQ(Prompt(), "Select boundary: ");
  ClickAt(300, 300);  // nothing there
  EXPECT_EQ(History(1), "Boundary entity and side: No object selected");
  EXPECT_EQ(Plan->Drawing().Count(), 4);
  ClickAt(300, 103);  // on the lower edge, from inside
  EXPECT_EQ(History(1), "Boundary entity and side: Object selected");
  ExpectSameSegments(RoofLines(), kRoof);
  // From outside: the outline is reversed, the roof is the same.
  ClickAt(300, 97);
  std::vector<Seg> twice = kRoof;
  twice.insert(twice.end(), kRoof.begin(), kRoof.end());
  ExpectSameSegments(RoofLines(), twice);
  Type("\r");  // Enter ends the command
  EXPECT_EQ(View->ActiveCommand(), nullptr);
}

TEST_F(RoofCommandsTest, PickThatClosesNoOutlineAddsNothingAndWaits) {
  AddLine({100, 100}, {600, 100});
  TAutoRoofCommand& c = Register<TAutoRoofCommand>(*View);
  Start(c);
  Type("\r");
  ClickAt(300, 103);
  EXPECT_EQ(History(1),
            "Boundary entity and side: Unable to create roof outline, check included entites and that a complete "
            "polygon can be made.");
  EXPECT_EQ(Prompt(), "Boundary entity and side: ");
  EXPECT_EQ(c.AutoRoofState, TAutoRoofStates::arsAutoMode);
  EXPECT_EQ(Plan->Drawing().Count(), 1);
  EXPECT_FALSE(Undos().CanUndo());
}

TEST_F(RoofCommandsTest, ModeIsStoredAtOnceAndCancelDropsAnOpenOutline) {
  TAutoRoofCommand& c = Register<TAutoRoofCommand>(*View);
  Start(c);
  Type("M\r");
  Type("X\r");  // no such option: stays
  Type("M\r");
  EXPECT_TRUE(Ini->ReadBool("Command Parameter Defaults", "AutoRoof - Manual Mode", false));
  Type("\r");
  ClickAll({{100, 100}, {600, 100}, {600, 400}});
  ASSERT_NE(c.RoofOutline, nullptr);
  Escape();
  EXPECT_EQ(c.RoofOutline, nullptr);
  EXPECT_EQ(Plan->Drawing().Count(), 0);
  EXPECT_FALSE(Undos().CanUndo());
  Start(c);
  EXPECT_TRUE(c.ManualMode);
  // An outline closed on its second point has no inside: no roof, nothing recorded, and the next
  // click starts a new outline.
  Type("\r");
  ClickAll({{100, 100}, {600, 100}, {100, 100}});
  EXPECT_EQ(Plan->Drawing().Count(), 0);
  EXPECT_FALSE(Undos().CanUndo());
  EXPECT_EQ(Prompt(), "Add vertex: ");
  ClickAll({{100, 100}, {600, 100}, {600, 400}, {100, 400}, {100, 100}});
  EXPECT_EQ(Plan->Drawing().Count(), 5);
}

// ---- panels and faces drawn vertex by vertex ----------------------------------------------------

TEST_F(RoofCommandsTest, ClockwisePanelStartsAtItsSecondPointWithTheDefaultPitches) {
  TPanelCommand& c = Register<TPanelCommand>(*View);
  Start(c);
  Type("\r");
  EXPECT_EQ(Prompt(), "Vertex location: ");
  ClickAll({{100, 100}, {100, 400}, {600, 400}, {600, 100}});
  Type("\r");
  std::vector<TRoofPanel*> panels = All<TRoofPanel>();
  ASSERT_EQ(panels.size(), 1u);
  const Pts want = {{100, 400}, {100, 100}, {600, 100}, {600, 400}};
  const Pts got = PointsOf(*panels[0]);
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) ExpectPoint(got[i], want[i].X, want[i].Y);
  EXPECT_DOUBLE_EQ(panels[0]->PitchInDegs(), 20);
  EXPECT_EQ(panels[0]->LayerName(), "WallsTrusses");
  Escape();
  // Ceiling style, remembered; ceiling panels and floor panels are flat without settings.
  Start(c);
  Type("S\r");
  Type("C\r");
  EXPECT_EQ(Ini->ReadInteger("Command Parameter Defaults", "Panel - Style", 0), 1);
  Type("\r");
  ClickAll({{100, 100}, {300, 100}, {300, 300}});
  Type("\r");
  ASSERT_EQ(All<TCeilingPanel>().size(), 1u);
  EXPECT_DOUBLE_EQ(All<TCeilingPanel>()[0]->PitchInDegs(), 0);
  Escape();
  TFloorPanelCommand& f = Register<TFloorPanelCommand>(*View);
  Start(f);
  ClickAll({{100, 100}, {300, 100}, {300, 300}});
  Type("\r");
  ASSERT_EQ(All<TFloorPanel>().size(), 1u);
  EXPECT_DOUBLE_EQ(All<TFloorPanel>()[0]->PitchInDegs(), 0);
  EXPECT_FALSE(All<TFloorPanel>()[0]->Clockwise());
}

TEST_F(RoofCommandsTest, StyleChangedWhileDrawingRenamesButKeepsTheClass) {
  TPanelCommand& p = Register<TPanelCommand>(*View);
  Start(p);
  Type("\r");
  ClickAll({{100, 100}, {300, 100}});
  ASSERT_NE(p.FNewPolygon, nullptr);
  p.State = TStyledPolygonCommand::TState::CheckOptions;
  ASSERT_TRUE(p.SetCurrentParam("S"));
  p.StateExecute(RSnapResult{}, TCoord2D(0, 0), "C", TInfoType::itKeyboard);
  EXPECT_EQ(p.FNewPolygon->Name(), "CPanel");
  EXPECT_EQ(typeid(*p.FNewPolygon), typeid(TRoofPanel));
  Escape();

  TFaceCommand& f = Register<TFaceCommand>(*View);
  Start(f);
  Type("\r");
  ClickAll({{100, 100}, {300, 100}});
  ASSERT_NE(f.FPolygon, nullptr);
  EXPECT_EQ(f.FPolygon->Name(), "RFace");
  f.State = TStyledPolygonCommand::TState::CheckOptions;
  ASSERT_TRUE(f.SetCurrentParam("S"));
  f.StateExecute(RSnapResult{}, TCoord2D(0, 0), "C", TInfoType::itKeyboard);
  EXPECT_EQ(f.FPolygon->Name(), "CFace");
  EXPECT_EQ(typeid(*f.FPolygon), typeid(TRoofFace));
  EXPECT_EQ(f.FPolygon->LayerName(), "Face");
  Escape();
  EXPECT_EQ(f.FPolygon, nullptr);
}

// ---- auto panel and auto face ---------------------------------------------------------------------

// The roof lines inside the outline: one region per roof plane.
TEST_F(RoofCommandsTest, AutoFaceAndPanelMakeOnePerRoofPlaneWhicheverWayTheBoundaryRuns) {
  const std::set<std::string> planes = {
      ShapeKey({{100, 100}, {600, 100}, {450, 250}, {250, 250}}), ShapeKey({{600, 100}, {600, 400}, {450, 250}}),
      ShapeKey({{600, 400}, {100, 400}, {250, 250}, {450, 250}}), ShapeKey({{100, 400}, {100, 100}, {250, 250}})};
  struct Case {
    const char* Name;
    bool Face;
    bool Rect;
    bool Clockwise;
  };
  for (const Case& k : {Case{"face, polygon", true, false, false}, Case{"face, clockwise", true, false, true},
                        Case{"face, rectangle", true, true, false}, Case{"panel, polygon", false, false, false},
                        Case{"panel, clockwise", false, false, true}}) {
    SCOPED_TRACE(k.Name);
    Plan->Drawing().FreeAll();
    for (const Seg& s : kRoof) AddLine(s.A, s.B);
    if (k.Rect)
      InsertEntity(Plan->Drawing(), std::make_unique<TRect2D>(RPoint2D{100, 100}, RPoint2D{600, 400}));
    else
      AddPolygon(k.Clockwise ? Pts{{100, 100}, {100, 400}, {600, 400}, {600, 100}} : kOutline);
    TAutoFillCommand& c =
        k.Face ? static_cast<TAutoFillCommand&>(Register<TAutoFaceCommand>(*View)) : Register<TAutoPanelCommand>(*View);
    Start(c);
    Type("\r");
    EXPECT_EQ(Prompt(), "Select bounding polygon or rectangle: ");
    ClickAt(350, 100);
    EXPECT_EQ(History(0), "Select bounding polygon or rectangle: Object selected");
    std::set<std::string> made;
    std::set<int> numbers;
    for (int i = 0; i < Plan->Drawing().Count(); ++i) {
      TObject2D* e = Plan->Drawing().Entity(i);
      auto* face = dynamic_cast<TFace*>(e);
      if (!face) continue;
      EXPECT_EQ(typeid(*e) == typeid(TRoofFace), k.Face);
      EXPECT_EQ(typeid(*e) == typeid(TRoofPanel), !k.Face);
      EXPECT_DOUBLE_EQ(face->PitchInDegs(), 20);
      made.insert(ShapeKey(PointsOf(*e)));
      numbers.insert(e->RefNum());
    }
    EXPECT_EQ(made, planes);
    if (k.Face) {
      EXPECT_EQ(numbers, (std::set<int>{1, 2, 3, 4}));
    }
    Undo();  // the pick is one step
    EXPECT_EQ(Plan->Drawing().Count(), 6);
    Escape();
  }
}

TEST_F(RoofCommandsTest, AutoFaceMakesNothingWithoutTouchingLinesOrWithoutABoundary) {
  AddPolygon(kOutline);
  AddLine({300, 200}, {400, 300});  // inside, touching no corner
  TAutoFaceCommand& c = Register<TAutoFaceCommand>(*View);
  Start(c);
  Type("S\r");
  Type("C\r");
  EXPECT_EQ(Ini->ReadInteger("Command Parameter Defaults", "AutoFace - Style", 0), 1);
  Type("\r");
  ClickAt(350, 100);
  EXPECT_EQ(Plan->Drawing().Count(), 2);
  ClickAt(350, 250);  // picks the line: not a boundary
  EXPECT_EQ(History(0), "Select bounding polygon or rectangle: No object selected");
  EXPECT_EQ(Plan->Drawing().Count(), 2);
  EXPECT_FALSE(Undos().CanUndo());
}

// The roof road: the outline drawn as a polygon, its roof lines made by the auto roof, then one
// roof face per plane by the auto face on the same outline.
TEST_F(RoofCommandsTest, AutoRoofThenAutoFaceGivesOneFacePerPlane) {
  AddPolygon(kOutline);
  TAutoRoofCommand& roof = Register<TAutoRoofCommand>(*View);
  Start(roof);
  Type("\r");
  ClickAt(300, 103);
  ExpectSameSegments(Lines(), kRoof);
  Escape();
  TAutoFaceCommand& faces = Register<TAutoFaceCommand>(*View);
  Start(faces);
  Type("\r");
  ClickAt(350, 100);
  const std::vector<TRoofFace*> made = All<TRoofFace>();
  ASSERT_EQ(made.size(), 4u);
  double area = 0;
  for (TRoofFace* f : made) {
    EXPECT_DOUBLE_EQ(f->PitchInDegs(), 20);
    area += std::fabs(f->Area());
  }
  EXPECT_NEAR(area, 500.0 * 300.0, 1e-6);  // the planes cover the outline
  // Undone: the faces first, then the roof lines.
  Undo();
  EXPECT_TRUE(All<TRoofFace>().empty());
  Undo();
  EXPECT_TRUE(Lines().empty());
}

// Each panel drawn is one frame of the plan, listed once: the drawing puts a closed panel back in
// its place, which brings it in again.
TEST_F(RoofCommandsTest, EveryPanelDrawnIsOneFrameOfThePlan) {
  TPanelCommand& c = Register<TPanelCommand>(*View);
  Start(c);
  Type("\r");
  ClickAll({{100, 100}, {600, 100}, {600, 300}, {100, 300}});
  Type("\r");
  ClickAll({{600, 500}, {100, 500}, {100, 300}, {600, 300}});
  Type("\r");
  Escape();
  const std::vector<TRoofPanel*> panels = All<TRoofPanel>();
  ASSERT_EQ(panels.size(), 2u);
  const std::vector<TFrame*> frames = Plan->PlanFrames();
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_NE(frames[0], frames[1]);
  for (TRoofPanel* p : panels) EXPECT_EQ(std::count(frames.begin(), frames.end(), p->GetFrame()), 1);
}
