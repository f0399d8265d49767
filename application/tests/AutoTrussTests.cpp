// Automatic trusses: the template cut from the roof and ceiling faces above a truss, checked
// against outlines worked out by hand from the faces' pitches.
#include "RoofFixture.h"

#include "Roof/AutoTruss.h"
#include "Roof/AutoTrussTemplate.h"
#include "Roof/RoofFace.h"
#include "automation/SafeArray.h"
#include "config/EnvironmentOptions.h"
#include "framing/Frame.h"
#include "framing/PlatesStuds.h"
#include "framing/Stick.h"
#include "framing/WallObject.h"
#include "scripting/ScriptInterface.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <optional>

namespace {

const double kTan30 = std::tan(std::numbers::pi / 6);
// The height the roof faces stand above the walls' lines (their pitching elevation): room for a
// truss's heel over the wall plate.
constexpr double kHeel = 150;

// A stick as the tests read it: its name and the two ends of its middle line.
struct RStick {
  std::string Name;
  RPoint2D A, B;
};

}  // namespace

namespace {

using TPoints = std::vector<RPoint2D>;

double Cross(const RPoint2D& O, const RPoint2D& A, const RPoint2D& B) {
  return (A.X - O.X) * (B.Y - O.Y) - (A.Y - O.Y) * (B.X - O.X);
}
double SignedArea(const TPoints& P) {
  double a = 0;
  for (std::size_t i = 0; i < P.size(); ++i) a += Cross({0, 0}, P[i], P[(i + 1) % P.size()]);
  return a / 2;
}
TPoints CounterClockwise(TPoints P) {
  if (SignedArea(P) < 0) std::reverse(P.begin(), P.end());
  return P;
}
// The part of the convex polygon S inside the convex polygon C (both counter-clockwise).
TPoints ClipConvex(TPoints S, const TPoints& C) {
  for (std::size_t i = 0; i < C.size() && !S.empty(); ++i) {
    const RPoint2D &a = C[i], &b = C[(i + 1) % C.size()];
    TPoints out;
    for (std::size_t j = 0; j < S.size(); ++j) {
      const RPoint2D &p = S[j], &q = S[(j + 1) % S.size()];
      const double dp = Cross(a, b, p), dq = Cross(a, b, q);
      if (dp >= 0) out.push_back(p);
      if ((dp >= 0) != (dq >= 0)) out.push_back(p + (q - p) * (dp / (dp - dq)));
    }
    S = out;
  }
  return S;
}
// How far P lies outside the convex outline C (0 inside).
double Outside(const RPoint2D& P, const TPoints& C) {
  double worst = 0;
  for (std::size_t i = 0; i < C.size(); ++i)
    worst = std::max(worst, -Cross(C[i], C[(i + 1) % C.size()], P) / C[i].DistanceTo(C[(i + 1) % C.size()]));
  return worst;
}
bool SegmentsCross(const RPoint2D& a, const RPoint2D& b, const RPoint2D& c, const RPoint2D& d) {
  return Cross(a, b, c) * Cross(a, b, d) < 0 && Cross(c, d, a) * Cross(c, d, b) < 0;
}

struct RJointStick {
  const TFrameObject* Stick;
  TPoints Corners;  // counter-clockwise
};

}  // namespace

namespace {

bool InsideConvex(const RPoint2D& P, const TPoints& C) {
  for (std::size_t i = 0; i < C.size(); ++i)
    if (Cross(C[i], C[(i + 1) % C.size()], P) < 0) return false;
  return true;
}

// Two sticks cross when their middle lines cross and neither ends inside the other: one runs
// through the other along its length. A stick whose end sits in another (a vertical in the apex
// tie, a web in a chord) is a joint. The builder makes no tooled crossing joint, so no crossing is
// allowed, between any two sticks, the chords and ties among them.
bool RunsThrough(const TFrameObject& A, const TPoints& CA, const TFrameObject& B, const TPoints& CB) {
  const auto ma = A.GetMiddle(), mb = B.GetMiddle();
  const RPoint2D a0 = ma->StartPoint()->CoordToPoint(), a1 = ma->EndPoint()->CoordToPoint();
  const RPoint2D b0 = mb->StartPoint()->CoordToPoint(), b1 = mb->EndPoint()->CoordToPoint();
  if (!SegmentsCross(a0, a1, b0, b1)) return false;
  return !InsideConvex(a0, CB) && !InsideConvex(a1, CB) && !InsideConvex(b0, CA) && !InsideConvex(b1, CA);
}

// A joint's screw: 4.8 across (10 gauge), its centre at least its edge distance from every end and
// edge of both sticks it joins, 1.5 d by AS/NZS 4600 (5.4.2.3): 7.2 mm.
constexpr double kScrewEdge = 1.5 * 4.8;
// The least bearing of a heel on its wall plate, and the plate: 89 wide, centred on the wall's line.
constexpr double kBearing = 40, kPlate = 89;

// The joints of a built truss standing on walls whose lines lie at x = WallA and WallB, as a
// detailer checks them:
// - each heel bears on its wall's plate: the bottom chord runs over the plate by the least bearing
//   or more, and a sloping top chord laps it as far;
// - every corner of the top chord inside the span (its breaks: an apex, a hip end's slope meeting
//   its flat top, a valley) has a vertical or a web's end within half a stud width across, and,
//   where no tie hangs under it, that vertical laps both chords meeting there by a screw;
// - every web and vertical laps a chord or tie at each end by a screw, and every tie both chords of
//   its apex;
// each screw with its centre its edge distance clear of both sticks' ends and edges.
void ExpectSoundJoints(const std::vector<RJointStick>& Sticks, const TPoints& Template, double WallA, double WallB,
                       double StudWidth) {
  const auto isChord = [](const TFrameObject& S) { return dynamic_cast<const TPlate*>(&S) != nullptr; };
  const auto xRange = [](const TPoints& C) {
    double lo = 1e9, hi = -1e9;
    for (const RPoint2D& p : C) lo = std::min(lo, p.X), hi = std::max(hi, p.X);
    return std::pair{lo, hi};
  };
  for (const double wall : {WallA, WallB}) {
    SCOPED_TRACE("the heel over the wall at " + std::to_string(int(wall)));
    const double p0 = wall - kPlate / 2, p1 = wall + kPlate / 2;
    double bottom = 0, top = 0;
    for (const RJointStick& s : Sticks) {
      if (!isChord(*s.Stick) || s.Stick->Name() != "Envelope" || s.Stick->IsVertical(5)) continue;
      const auto [lo, hi] = xRange(s.Corners);
      const double over = std::max(0.0, std::min(hi, p1) - std::max(lo, p0));
      const auto m = s.Stick->GetMiddle();
      const bool flat = std::abs(m->StartPoint()->Y - m->EndPoint()->Y) < 1e-6;
      if (flat && std::min(m->StartPoint()->Y, m->EndPoint()->Y) < StudWidth)
        bottom = std::max(bottom, over);
      else if (!flat)
        top = std::max(top, over);
    }
    EXPECT_GE(bottom, kBearing) << "the bottom chord bears " << bottom << " on the plate";
    EXPECT_GE(top, kBearing) << "the top chord laps the plate by " << top;
  }
  // The screw room of each end of S in the chords it reaches into: the best lap at its start and at
  // its end, and the chords lapped.
  const auto laps = [&](const RJointStick& S) {
    const auto m = S.Stick->GetMiddle();
    const RPoint2D a = m->StartPoint()->CoordToPoint(), b = m->EndPoint()->CoordToPoint();
    std::pair<double, double> best{0, 0};
    std::vector<const TFrameObject*> chords;
    for (const RJointStick& c : Sticks) {
      if (!isChord(*c.Stick)) continue;
      const TPoints common = ClipConvex(S.Corners, c.Corners);
      const double room = common.size() < 3 ? 0 : RoomIn(CounterClockwise(common));
      if (room < kScrewEdge) continue;
      RPoint2D centre{0, 0};
      for (const RPoint2D& p : common) centre = centre + p * (1.0 / double(common.size()));
      double& end = centre.DistanceTo(a) < centre.DistanceTo(b) ? best.first : best.second;
      end = std::max(end, room);
      chords.push_back(c.Stick);
    }
    return std::pair{best, chords};
  };
  // A tie rod hangs from the two chords of its apex, screwed to each.
  for (const RJointStick& t : Sticks) {
    if (t.Stick->Name() != "Tie Rod") continue;
    int held = 0;
    for (const RJointStick& c : Sticks) {
      if (c.Stick == t.Stick || c.Stick->Name() != "Envelope") continue;
      const TPoints common = ClipConvex(t.Corners, c.Corners);
      held += common.size() >= 3 && RoomIn(CounterClockwise(common)) >= kScrewEdge;
    }
    EXPECT_EQ(held, 2) << "the tie rod#" << t.Stick->ID() << " is screwed to " << held << " chords";
  }
  for (const RJointStick& s : Sticks) {
    if (isChord(*s.Stick)) continue;
    const auto [best, chords] = laps(s);
    EXPECT_GE(best.first, kScrewEdge) << s.Stick->Name() << "#" << s.Stick->ID() << " laps no chord at its start";
    EXPECT_GE(best.second, kScrewEdge) << s.Stick->Name() << "#" << s.Stick->ID() << " laps no chord at its end";
  }
  const std::size_t n = Template.size();
  for (std::size_t i = 0; i < n; ++i) {
    const RPoint2D &prev = Template[(i + n - 1) % n], &c = Template[i], &next = Template[(i + 1) % n];
    // A top corner inside the span: the outline runs leftwards over it (counter-clockwise).
    if (!(c.X > WallA + 1 && c.X < WallB - 1) || !(prev.X > c.X && next.X < c.X) || c.Y < 1) continue;
    SCOPED_TRACE("the top chord's corner at " + std::to_string(c.X) + "," + std::to_string(c.Y));
    const RJointStick* on = nullptr;
    bool tie = false;
    for (const RJointStick& s : Sticks) {
      const auto m = s.Stick->GetMiddle();
      tie = tie || (s.Stick->Name() == "Tie Rod" && xRange(s.Corners).first < c.X && xRange(s.Corners).second > c.X);
      if (isChord(*s.Stick)) continue;
      for (const RPoint2D& e : {m->StartPoint()->CoordToPoint(), m->EndPoint()->CoordToPoint()})
        if (std::abs(e.X - c.X) <= StudWidth / 2 + 1e-6 && e.Y > c.Y - 3 * StudWidth &&
            (!on || s.Stick->Name() == "Vertical"))
          on = &s;
    }
    ASSERT_NE(on, nullptr) << "no vertical or web stands under it";
    if (tie || on->Stick->Name() != "Vertical") continue;
    // The chords meeting there, both lapped by the vertical's top.
    std::vector<const TFrameObject*> meeting;
    for (const RJointStick& s : Sticks)
      if (isChord(*s.Stick) && s.Stick->Name() == "Envelope" && !s.Stick->IsVertical(5)) {
        const auto [lo, hi] = xRange(s.Corners);
        if (lo < c.X + StudWidth && hi > c.X - StudWidth &&
            std::max(s.Corners[0].Y, s.Corners[2].Y) > c.Y - 2 * StudWidth)
          meeting.push_back(s.Stick);
      }
    const auto lapped = laps(*on).second;
    for (const TFrameObject* chord : meeting)
      EXPECT_NE(std::find(lapped.begin(), lapped.end(), chord), lapped.end())
          << "the vertical there does not lap " << chord->Name() << "#" << chord->ID();
    EXPECT_GE(meeting.size(), 2u);
  }
}

}  // namespace

class AutoTrussTest : public RoofTest {
 protected:
  void SetUp() override {
    RoofTest::SetUp();
    Layers().AddLayer("Auto Template", gui::clBlack, gui::TPenStyle::psSolid, gui::clWhite, gui::TBrushStyle::bsClear,
                      false, true);
    Plan = std::make_unique<TPlanEntities>(10, nullptr, 10);
    // A 6000 span truss along x; its reference edge is its lower side line.
    Truss = static_cast<TWallObject*>(InsertEntity(
        *Plan, std::make_unique<TWallObject>("T", 2, Config.get(), nullptr, RPoint2D{6000, 0}, RPoint2D{0, 0})));
    // A machine that dimples where centre lines cross: the webs sit by the chords' dimples.
    auto config = MakeConfig(TFrameOrientation::foOnFlat);
    for (TToolList* list : {&config->ToolList_Active, &config->ToolList_All})
      list->Add("Dimple1", std::make_unique<TToolData>("Dimple1", 1, 0, TToolDrawStyle::dsDimpleHole));
    config->Fasteners.push_back(
        std::make_unique<TFastener>(TIntersectionType::d1d1, config->ToolList_All.Find("Dimple1")));
    Truss->GetFrame()->SetConfiguration(std::move(config));
  }
  void TearDown() override {
    Object = {};
    Plan.reset();
    RoofTest::TearDown();
  }
  // A 30 degree roof face rising from its reference edge (its first two vertices) at Heel.
  TFace* Roof(const std::vector<RPoint2D>& Pts, double Heel = 0) {
    return static_cast<TFace*>(InsertEntity(*Plan, std::make_unique<TRoofFace>(*Outline(Pts), 30, 0, Heel)));
  }
  // The two faces of a gable with its ridge over x = 3000.
  std::pair<TFace*, TFace*> Gable(double Heel = 0) {
    TFace* a = Roof({{0, -1000}, {0, 1000}, {3000, 1000}, {3000, -1000}}, Heel);
    TFace* b = Roof({{6000, 1000}, {6000, -1000}, {3000, -1000}, {3000, 1000}}, Heel);
    return {a, b};
  }
  void Ceiling(double Height) {
    InsertEntity(*Plan, std::make_unique<TCeilingFace>(
                            *Outline({{-500, -1000}, {6500, -1000}, {6500, 1000}, {-500, 1000}}), 0, Height));
  }
  TFrameEntities& Drawing() { return Truss->GetFrame()->Drawing(); }
  // The vertices of the templates on "Auto Template" (one expected).
  RPointArray Template() {
    RPointArray r;
    int n = 0;
    for (TObject* o : Drawing()) {
      auto* e = static_cast<TObject2D*>(o);
      if (e->LayerName() != "Auto Template") continue;
      ++n;
      r = e->PointsToArray();
    }
    EXPECT_LE(n, 1);
    return r;
  }
  void ExpectTemplate(const RPointArray& Want) {
    const RPointArray got = Template();
    ASSERT_EQ(got.size(), Want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      SCOPED_TRACE(i);
      ExpectPoint(got[i], Want[i].X, Want[i].Y, 1e-3);
    }
  }
  // The builder run the way a script's AutoTruss runs it: through the automation object.
  void Build(double MaxTopDist, double MaxBotDist, double LeftEave = 0, double RightEave = 0) {
    Ctx.ScriptEntities = &Drawing();
    Ctx.CurrentFrameDisplay = Truss;
    if (!Object) Object = automation::Ref<automation::Dispatch>(Iface = new TScriptInterface(Ctx));
    Iface->AutoTruss(MaxTopDist, MaxBotDist, LeftEave, RightEave);
  }
  std::vector<RStick> Sticks(const std::string& Name = {}) {
    std::vector<RStick> r;
    for (TObject* o : Drawing())
      if (auto* s = dynamic_cast<TFrameObject*>(o); s && (Name.empty() || s->Name() == Name)) {
        const auto m = s->GetMiddle();
        r.push_back({s->Name(), m->StartPoint()->CoordToPoint(), m->EndPoint()->CoordToPoint()});
      }
    return r;
  }
  // The frame's sticks, their corners counter-clockwise.
  std::vector<RJointStick> Joints() {
    std::vector<RJointStick> r;
    for (TObject* o : Drawing())
      if (auto* s = dynamic_cast<TFrameObject*>(o)) {
        std::vector<RPoint2D> q;
        for (int k = 0; k < 4; ++k) q.push_back(s->Point(k)->CoordToPoint());
        r.push_back({s, CounterClockwise(q)});
      }
    return r;
  }
  std::map<std::string, int> Names() {
    std::map<std::string, int> r;
    for (const RStick& s : Sticks()) ++r[s.Name];
    return r;
  }
  // A template drawn straight onto "Auto Template".
  void DrawTemplate(const std::vector<RPoint2D>& Pts) {
    auto t = Outline(Pts);
    t->SetLayer(Layers().LayerByName("Auto Template"));
    InsertEntity(Drawing(), std::move(t));
  }
  // The frame's sticks gone, its template kept.
  void ClearSticks() {
    for (int i = Drawing().Count() - 1; i >= 0; --i)
      if (dynamic_cast<TFrameObject*>(Drawing().Entity(i))) Drawing().AtFree(i);
  }
  std::unique_ptr<TPlanEntities> Plan;
  TWallObject* Truss = nullptr;
  TScriptInterfaceContext Ctx;
  TScriptInterface* Iface = nullptr;
  automation::Ref<automation::Dispatch> Object;
};

TEST_F(AutoTrussTest, GableTemplateWithAndWithoutEaves) {
  Gable();
  const double ridge = 3000 * kTan30;
  TAutoTrussTemplateBuilder::Execute(0, 0, {}, Truss);
  // Its first point already sits at (0, 0): no extra start or end point.
  ExpectTemplate({{0, 0}, {3000, ridge}, {6000, 0}});
  EXPECT_TRUE(Drawing().Flags & flgPreserveTemplate);
  // A second run replaces the first template.
  TAutoTrussTemplateBuilder::Execute(300, 450, {}, Truss);
  ExpectTemplate({{300, 0}, {300, 300 * kTan30}, {3000, ridge}, {5550, 450 * kTan30}, {5550, 0}});
}

TEST_F(AutoTrussTest, IgnoredFaceContributesNothing) {
  auto [a, b] = Gable();
  (void)a;
  automation::Variant ids = automation::Variant::array(
      automation::SafeArray::fromValues(std::vector<automation::Variant>{automation::Variant(b->ID())}));
  UpdateAutoTrussTemplate(automation::Variant(0.0), automation::Variant(0.0), ids, Truss);
  // Only the first face: it runs on to the far end of the span.
  ExpectTemplate({{0, 0}, {6000, 6000 * kTan30}, {6000, 0}});
}

TEST_F(AutoTrussTest, CeilingUnderTheRoof) {
  Gable();
  Ceiling(0);
  TAutoTrussTemplateBuilder::Execute(0, 0, {}, Truss);
  ExpectTemplate({{0, 0}, {6000, 0}, {3000, 3000 * kTan30}});
}

TEST_F(AutoTrussTest, BottomFaceCrossingTheRoofIsRefused) {
  Gable();
  Ceiling(500);
  services.Expect("An invalid set of face intersections has been");
  TAutoTrussTemplateBuilder::Execute(0, 0, {}, Truss);
  EXPECT_TRUE(Template().empty());
  EXPECT_FALSE(Drawing().Flags & flgPreserveTemplate);
}

// A truss is as thick as its plan outline: its top follows the lowest the roof stands across it.
// Here two faces rise 30 degrees away from a valley 20 off the truss's line along its length, at
// 500: on the line the roof stands 20 tan 30 higher, but the valley lies inside the truss.
TEST_F(AutoTrussTest, TopFollowsAValleyInsideTheTrussThickness) {
  ASSERT_GT(Truss->Width(), 40);
  for (const std::vector<RPoint2D>& f : {std::vector<RPoint2D>{{-500, 20}, {6500, 20}, {6500, -1000}, {-500, -1000}},
                                         std::vector<RPoint2D>{{6500, 20}, {-500, 20}, {-500, 1000}, {6500, 1000}}}) {
    TFace* face = Roof(f);
    face->SetLocalElevationOffset(500);
  }
  TAutoTrussTemplateBuilder::Execute(0, 0, {}, Truss);
  ExpectTemplate({{0, 0}, {0, 500}, {6000, 500}, {6000, 0}});
}

TEST_F(AutoTrussTest, NoRoofNoTemplate) {
  Ceiling(0);
  TAutoTrussTemplateBuilder::Execute(0, 0, {}, Truss);
  TAutoTrussTemplateBuilder::Execute(0, 0, {}, nullptr);
  EXPECT_TRUE(Template().empty());
}

TEST(AutoTrussGeometry, SplitCounts) {
  struct Case {
    double L, Limit;
    int Parts;
  } cases[] = {{600, 600, 1}, {600.5, 600, 2}, {1500, 600, 3},          {1200, 600, 3},
               {0, 600, 1},   {900, 0, 1},     {6000, 1e-300, INT_MAX}, {1e9, 1, 1000000001}};
  for (const Case& c : cases) EXPECT_EQ(TAutoTrussBuilder::SplitCount(c.L, c.Limit), c.Parts) << c.L << " " << c.Limit;
}

TEST(AutoTrussGeometry, TieRodUnderAnApex) {
  const double r3 = std::sqrt(3.0);
  // A flat apex (120 degrees inside): 200 long would sit 57.7 below, so it goes to 80 and is longer.
  const auto flat = TAutoTrussBuilder::TieRod({3000, 1000 * r3}, {6000, 0}, {0, 0}, 2);
  EXPECT_DOUBLE_EQ(flat.H, 80);
  EXPECT_NEAR(flat.A.Y, 1000 * r3 - 2 / std::sin(std::numbers::pi / 3), 1e-9);
  ExpectPoint(flat.Start, 3000 + 80 * r3, flat.A.Y - 80, 1e-9);
  ExpectPoint(flat.End, 3000 - 80 * r3, flat.A.Y - 80, 1e-9);
  // A steep apex (60 degrees inside): a tie 200 long, 100 * sqrt(3) below.
  const auto steep = TAutoTrussBuilder::TieRod({3000, 3000 * r3}, {6000, 0}, {0, 0}, 2);
  EXPECT_NEAR(steep.H, 100 * r3, 1e-9);
  EXPECT_NEAR(steep.Start.X - steep.End.X, 200, 1e-9);
}

// The middle line's distance from the line through A and B, signed: positive on its left.
double SideDistance(const RPoint2D& P, const RPoint2D& A, const RPoint2D& B) {
  return ((B.X - A.X) * (P.Y - A.Y) - (B.Y - A.Y) * (P.X - A.X)) / A.DistanceTo(B);
}

double MinX(const TFrameObject& S) {
  double x = S.Point(0)->X;
  for (int k = 1; k < 4; ++k) x = std::min(x, S.Point(k)->X);
  return x;
}
double MaxX(const TFrameObject& S) {
  double x = S.Point(0)->X;
  for (int k = 1; k < 4; ++k) x = std::max(x, S.Point(k)->X);
  return x;
}

// The gable without splits, its roof standing kHeel above the walls' lines: five chords (two of
// them up the heels), a tie under the flat apex, one vertical from the tie down to the bottom
// chord and a web at each heel. Studs are 41 wide (the flange, on the flat); every vertical's end
// stands End Clearance (2) off the web face it is run to. Each heel bears on its wall.
TEST_F(AutoTrussTest, GableChordsTieVerticalAndHeelWebs) {
  Gable(kHeel);
  TAutoTrussTemplateBuilder::Execute(0, 0, {}, Truss);
  Build(10000, 10000);
  EXPECT_EQ(Names(), (std::map<std::string, int>{{"Envelope", 5}, {"Tie Rod", 1}, {"Vertical", 1}, {"Web", 2}}));
  ExpectSoundJoints(Joints(), CounterClockwise(Template()), 0, 6000, 41);
  // The chords lie inside the outline: the bottom one's middle is half a width above y = 0.
  for (const RStick& s : Sticks("Envelope")) {
    if (std::abs(s.A.Y - s.B.Y) < 1e-9) {
      EXPECT_NEAR(s.A.Y, 20.5, 1e-9);
    }
  }
  // The 120 degree apex is flat enough for its tie to hang 80 below where the chords' inner faces
  // meet, 2 / sin 60 under the apex; the tie's top face is its web.
  const double tieTop = kHeel + 3000 * kTan30 - 2 / std::sin(std::numbers::pi / 3) - 80;
  const RStick tie = Sticks("Tie Rod").at(0);
  EXPECT_NEAR(tie.A.Y, tieTop - 20.5, 1e-6);
  EXPECT_NEAR((tie.A.X + tie.B.X) / 2, 3000, 1e-6);
  // The vertical stands under the tie's middle, from the bottom chord to the tie.
  const RStick v = Sticks("Vertical").at(0);
  ExpectPoint(v.A, 3000, 2);
  ExpectPoint(v.B, 3000, tieTop - 2);
  // The heel webs run from the middle of each top chord down to two stud widths beside the
  // vertical's foot; placed by their left (right) side, their middles lie half a stud off that line.
  const RPoint2D leftTop{1500, kHeel + 1500 * kTan30}, rightTop{4500, kHeel + 1500 * kTan30};
  const RPoint2D leftFoot{3000 - 82, 0}, rightFoot{3000 + 82, 0};
  int webs = 0;
  for (const RStick& w : Sticks("Web")) {
    const bool left = w.A.X < 3000;
    const RPoint2D& top = left ? leftTop : rightTop;
    const RPoint2D& foot = left ? leftFoot : rightFoot;
    SCOPED_TRACE(left ? "left heel" : "right heel");
    EXPECT_NEAR(SideDistance(w.A, top, foot), left ? -20.5 : 20.5, 1e-6);
    EXPECT_NEAR(SideDistance(w.B, top, foot), left ? -20.5 : 20.5, 1e-6);
    // It starts in the top chord and ends in the bottom chord's body.
    EXPECT_GT(w.A.Y, 700 + kHeel);
    EXPECT_GT(w.B.Y, 0);
    EXPECT_LT(w.B.Y, 41);
    ++webs;
  }
  EXPECT_EQ(webs, 2);
}

// A parallel-chord truss 6000 x 600: the bottom chord alone is split, the verticals' middles at
// exact fractions of the span, from 2 above the bottom chord's web to 2 under the top chord's.
TEST_F(AutoTrussTest, SplitVerticalsAlongTheBottomChord) {
  DrawTemplate({{0, 0}, {6000, 0}, {6000, 600}, {0, 600}});
  struct Case {
    double MaxBotDist;
    std::vector<double> Xs;
  } cases[] = {{6000, {}}, {5999, {3000}}, {2400, {2000, 4000}}};  // exactly the limit: none; 2.5 times: two
  for (const Case& c : cases) {
    SCOPED_TRACE(c.MaxBotDist);
    ClearSticks();
    Build(10000, c.MaxBotDist);
    std::vector<double> xs;
    for (const RStick& s : Sticks("Vertical")) {
      xs.push_back(s.A.X);
      ExpectPoint(s.A, s.A.X, 2);
      ExpectPoint(s.B, s.A.X, 598);
    }
    std::sort(xs.begin(), xs.end());
    ASSERT_EQ(xs.size(), c.Xs.size());
    for (std::size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], c.Xs[i], 1e-9);
  }
  // Between the verticals at 2000 and 4000 one crossing web is kept (the two are equally long).
  // Its ends sit 50 (Brace To Dimple) past the verticals' dimples, on the chords' dimple lines
  // (20.5 in from their webs), 1 longer at each end; that brings each end's outer corner within
  // End Clearance of the outline, so each end is cut back along the web until that corner stands
  // 2 inside the edge (half the web's width, across it, is 20.5 * 1900 / L high).
  std::vector<RStick> inner;
  for (const RStick& w : Sticks("Web"))
    if (std::min(w.A.X, w.B.X) > 2000 && std::max(w.A.X, w.B.X) < 4000) inner.push_back(w);
  ASSERT_EQ(inner.size(), 1u);
  const double L = std::hypot(1900.0, 559.0), h = 20.5 * 1900 / L;
  const RPoint2D a0{3950 + 1900 / L, 579.5 + 559 / L}, b0{2050 - 1900 / L, 20.5 - 559 / L};
  ExpectPoint(inner[0].A, a0.X - (a0.Y - (598 - h)) * 1900 / 559, 598 - h);
  ExpectPoint(inner[0].B, b0.X + (2 + h - b0.Y) * 1900 / 559, 2 + h);
}

// The heel of a 6000 x 600 truss swept across square, a hundredth of a degree at a time: the
// bottom chord's end (its corner nearest the heel) moves with the heel's edge and never jumps by
// the clearance; square, it stands End Clearance (2) off the end edge.
TEST_F(AutoTrussTest, ChordEndMovesSmoothlyAsTheHeelPassesSquare) {
  std::optional<double> last;
  for (int k = -3; k <= 3; ++k) {
    const double lean = 600 * std::tan(k * 0.01 * std::numbers::pi / 180);
    SCOPED_TRACE(k);
    for (int i = Drawing().Count() - 1; i >= 0; --i) Drawing().AtFree(i);
    DrawTemplate({{0, 0}, {6000, 0}, {6000, 600}, {lean, 600}});
    Build(10000, 10000);
    double end = 1e9;
    for (TObject* o : Drawing())
      if (auto* s = dynamic_cast<TFrameObject*>(o); s && s->Name() == "Envelope") {
        const auto m = s->GetMiddle();
        if (std::abs(m->StartPoint()->Y - 20.5) < 1e-9 && std::abs(m->EndPoint()->Y - 20.5) < 1e-9)
          end = std::min(end, MinX(*s));
      }
    ASSERT_LT(end, 100);
    if (k == 0) {
      EXPECT_NEAR(end, 2, 1e-6);
    }
    if (last) {
      EXPECT_NEAR(end, *last, 0.05);
    }
    last = end;
  }
}

TEST_F(AutoTrussTest, NothingWithoutATemplateOrAFrame) {
  Build(600, 600);
  EXPECT_TRUE(Sticks().empty());
  Gable();
  TAutoTrussTemplateBuilder::Execute(0, 0, {}, Truss);
  Ctx.CurrentFrameDisplay = nullptr;
  Iface->AutoTruss(600, 600, 0, 0);
  EXPECT_TRUE(Sticks().empty());
}

// Eaves: the heel chords run out to the eave lines (their outer corners on them), a zero eave
// leaves its heel; the object's end code, ray flag, the clip reference and the auto-extend switch
// are the script's again afterwards.
TEST_F(AutoTrussTest, EavesAndTheObjectsSettingsPutBack) {
  Gable();
  TAutoTrussTemplateBuilder::Execute(300, 450, {}, Truss);
  Ctx.ScriptEntities = &Drawing();
  Ctx.CurrentFrameDisplay = Truss;
  Object = automation::Ref<automation::Dispatch>(Iface = new TScriptInterface(Ctx));
  Iface->ExtendCode = TExtendCode::ecNull;
  Iface->ExtendToRay = false;
  StickyDragRef() = TDragRef::drMid;
  SetAutoExtendEnabled(true);
  Build(1500, 1500, 0, 450);
  EXPECT_EQ(Iface->ExtendCode, TExtendCode::ecNull);
  EXPECT_FALSE(Iface->ExtendToRay);
  EXPECT_EQ(StickyDragRef(), TDragRef::drMid);
  EXPECT_TRUE(AutoExtendEnabled());
  const auto topChord = [](const TFrameObject& S) { return !S.IsVertical(5) && S.GetMiddle()->Angle() != 0; };
  double left = 1e9, right = -1e9;
  for (TObject* o : Drawing())
    if (auto* s = dynamic_cast<TFrameObject*>(o); s && s->Name() == "Envelope" && topChord(*s)) {
      left = std::min(left, MinX(*s));
      right = std::max(right, MaxX(*s));
    }
  EXPECT_GE(left, 300 - 1e-6);  // no left eave: the heel stays inside the template
  EXPECT_NEAR(right, 6000, 1e-6);
  ClearSticks();
  Build(1500, 1500, 300, 450);
  left = 1e9;
  for (TObject* o : Drawing())
    if (auto* s = dynamic_cast<TFrameObject*>(o); s && s->Name() == "Envelope" && topChord(*s))
      left = std::min(left, MinX(*s));
  EXPECT_NEAR(left, 0, 1e-6);
  // Split verticals under both top chords, a vertical under the apex; a web per panel.
  EXPECT_EQ(Names(), (std::map<std::string, int>{{"Envelope", 5}, {"Tie Rod", 1}, {"Vertical", 4}, {"Web", 5}}));
  // The walls stand the eaves in from the truss's ends, the roof over them high enough for the
  // heels: each bears on its wall, its top chord running on over it to the eave.
  ExpectSoundJoints(Joints(), CounterClockwise(Template()), 300, 5550, 41);
}

// Two pitches with a valley between: the valley is a reflex top corner. Its vertical stands
// centred under it (a flipped stud, hanging from the chord before it), its top lapping both
// chords, which meet over it: the break stands on its vertical. The heels bear on their walls.
TEST_F(AutoTrussTest, ValleyStandsOnItsVertical) {
  DrawTemplate({{0, 0},
                {8000, 0},
                {8000, kHeel},
                {6000, kHeel + 1154.7},
                {4000, kHeel + 577.35},
                {2000, kHeel + 1154.7},
                {0, kHeel}});
  Build(10000, 10000);
  EXPECT_EQ(Names(), (std::map<std::string, int>{{"Envelope", 7}, {"Tie Rod", 2}, {"Vertical", 3}, {"Web", 4}}));
  TFrameObject* valley = nullptr;
  for (TObject* o : Drawing())
    if (auto* s = dynamic_cast<TFrameObject*>(o);
        s && s->Name() == "Vertical" && std::abs(s->CenterPoint().X - 4000) < 1e-6)
      valley = s;
  ASSERT_NE(valley, nullptr);
  EXPECT_TRUE(valley->GetFlipped());
  ExpectSoundJoints(Joints(), CounterClockwise(Template()), 0, 8000, 41);
}

// A roof standing on the walls' lines leaves a truss no room for a heel: its chords would stop
// short of the walls, bearing on nothing. The truss is refused, naming the heel the roof needs;
// the object's settings are the script's again.
TEST_F(AutoTrussTest, TrussThatCannotBearIsRefused) {
  Gable();
  TAutoTrussTemplateBuilder::Execute(0, 0, {}, Truss);
  Ctx.ScriptEntities = &Drawing();
  Ctx.CurrentFrameDisplay = Truss;
  Object = automation::Ref<automation::Dispatch>(Iface = new TScriptInterface(Ctx));
  Iface->ExtendCode = TExtendCode::ecNull;
  try {
    Iface->AutoTruss(10000, 10000, 0, 0);
    ADD_FAILURE() << "no error";
  } catch (const ETrussCannotBear& E) {
    EXPECT_EQ(E.FrameName, Truss->GetFrame()->FullName());
    EXPECT_EQ(E.HeelNeeded, 93);
    // At 30 degrees a 41 chord fits under the roof 41 / tan 30 in, and End Clearance more.
    EXPECT_EQ(std::string(E.what()), Truss->GetFrame()->FullName() +
                                         ": the truss does not bear on the wall at its start: its chords stop 75.0 "
                                         "short of its end, as the roof stands 0.0 above the wall there. A heel "
                                         "needs the roof at least 93 above the wall: raise the Pitching "
                                         "Elevation in the properties of the roof faces over it (Set Defaults "
                                         "there sets it for the faces made next).");
  }
  EXPECT_EQ(Iface->ExtendCode, TExtendCode::ecNull);
  // Given the heel it names, it bears.
  ClearSticks();
  for (int i = Plan->Count() - 1; i >= 0; --i)
    if (auto* f = dynamic_cast<TRoofFace*>(Plan->Entity(i))) f->SetPitchingElevation(93);
  TAutoTrussTemplateBuilder::Execute(0, 0, {}, Truss);
  Iface->AutoTruss(10000, 10000, 0, 0);
  ExpectSoundJoints(Joints(), CounterClockwise(Template()), 0, 6000, 41);
}

// A spacing no truss can have (more verticals than fit side by side) is refused with a clear
// error, and the object's settings are the script's again.
TEST_F(AutoTrussTest, SpacingTooSmallIsRefused) {
  DrawTemplate({{0, 0}, {6000, 0}, {6000, 600}, {0, 600}});
  Ctx.ScriptEntities = &Drawing();
  Ctx.CurrentFrameDisplay = Truss;
  Object = automation::Ref<automation::Dispatch>(Iface = new TScriptInterface(Ctx));
  Iface->ExtendCode = TExtendCode::ecNull;
  try {
    Iface->AutoTruss(10000, 10, 0, 0);
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& E) {
    EXPECT_STREQ(E.what(), "The vertical spacing 10.0 is too small for the truss");
  }
  EXPECT_EQ(Iface->ExtendCode, TExtendCode::ecNull);
}

// ---- trusses under a hip roof -----------------------------------------------------------------

// A hip roof of 10 x 6 m, its four faces as Auto Face makes them from the roof lines (each from
// its eave), and trusses across it built by the truss script's two calls. The outline of a truss
// is worked out here from the roof's planes over the truss's whole thickness; the sticks are
// checked against it as they lie in the frame's drawing.
class HipRoofTrussTest : public RoofTest {
 protected:
  void SetUp() override {
    RoofTest::SetUp();
    Layers().AddLayer("Auto Template", gui::clBlack, gui::TPenStyle::psSolid, gui::clWhite, gui::TBrushStyle::bsClear,
                      false, true);
    Plan = std::make_unique<TPlanEntities>(10, nullptr, 10);
  }
  // The roof over a W x D house (W the longer side): hips from the corners to a ridge D / 2 in,
  // its planes standing Heel above the walls' lines (the faces' pitching elevation).
  void HipRoof(double W, double D, double Pitch = 20, double Heel = kHeel) {
    FW = W;
    FD = D;
    FTan = std::tan(Pitch * std::numbers::pi / 180);
    const double h = D / 2;
    for (const TPoints& f : std::vector<TPoints>{{{0, 0}, {W, 0}, {W - h, h}, {h, h}},
                                                 {{W, 0}, {W, D}, {W - h, h}},
                                                 {{W, D}, {0, D}, {h, h}, {W - h, h}},
                                                 {{0, D}, {0, 0}, {h, h}}})
      InsertEntity(*Plan, std::make_unique<TRoofFace>(*Outline(f), Pitch, 0, Heel));
    FHeel = Heel;
  }
  void TearDown() override {
    Object = {};
    Plan.reset();
    RoofTest::TearDown();
  }
  // A truss placed on the line x = X from the front wall (its start) to the back one, built by the
  // script's calls (no eaves, verticals at most 1200 apart).
  TWallObject& BuildTruss(double X) {
    auto* t = static_cast<TWallObject*>(InsertEntity(
        *Plan, std::make_unique<TWallObject>("T", 2, Config.get(), nullptr, RPoint2D{X, FD}, RPoint2D{X, 0})));
    BuildOn(*t);
    return *t;
  }
  // The script's two calls on the truss T.
  void BuildOn(TWallObject& T) {
    auto config = MakeConfig(TFrameOrientation::foOnFlat);
    for (TToolList* list : {&config->ToolList_Active, &config->ToolList_All})
      list->Add("Dimple1", std::make_unique<TToolData>("Dimple1", 1, 0, TToolDrawStyle::dsDimpleHole));
    config->Fasteners.push_back(
        std::make_unique<TFastener>(TIntersectionType::d1d1, config->ToolList_All.Find("Dimple1")));
    T.GetFrame()->SetConfiguration(std::move(config));
    UpdateAutoTrussTemplate(automation::Variant(0.0), automation::Variant(0.0), automation::Variant(), &T);
    Ctx.ScriptEntities = &T.GetFrame()->Drawing();
    Ctx.CurrentFrameDisplay = &T;
    Object = automation::Ref<automation::Dispatch>(Iface = new TScriptInterface(Ctx));
    Iface->AutoTruss(1200, 1200, 0, 0);
  }
  // The roof stands at the heel and tan(pitch) times the distance to the nearest eave above it.
  double RoofAt(double X, double Y) const { return FHeel + FTan * std::min({X, FW - X, Y, FD - Y}); }
  // The roof's section over a truss W thick on the line x = X: its side nearer the hip end's eave
  // is the lower, so the flat top of a hip-end truss lies W / 2 nearer that eave than its line. A
  // flat top shorter than 3 W (near the hip's end at the ridge) is an apex at its height.
  TPoints HandOutline(double X, double W) const {
    const double end = std::min(X, FW - X) - W / 2, h = FD / 2, e = FHeel;
    if (end >= h) return {{0, 0}, {FD, 0}, {FD, e}, {h, e + h * FTan}, {0, e}};
    if (FD - 2 * end < 3 * W) return {{0, 0}, {FD, 0}, {FD, e}, {h, e + end * FTan}, {0, e}};
    return {{0, 0}, {FD, 0}, {FD, e}, {FD - end, e + end * FTan}, {end, e + end * FTan}, {0, e}};
  }
  struct RBuilt {
    const TFrameObject* Stick;
    TPoints Corners;  // counter-clockwise
  };
  static std::vector<RBuilt> Built(TWallObject& T) {
    std::vector<RBuilt> r;
    for (TObject* o : T.GetFrame()->Drawing())
      if (auto* s = dynamic_cast<TFrameObject*>(o)) {
        TPoints q;
        for (int k = 0; k < 4; ++k) q.push_back(s->Point(k)->CoordToPoint());
        r.push_back({s, CounterClockwise(q)});
      }
    return r;
  }
  static std::vector<RJointStick> Joints(const std::vector<RBuilt>& Sticks) {
    std::vector<RJointStick> r;
    for (const RBuilt& s : Sticks) r.push_back({s.Stick, s.Corners});
    return r;
  }
  static double StudWidth(TWallObject& T) {
    TConfiguration* c = T.GetFrame()->GetConfiguration();
    return c->OnFlat() ? c->Flange(TSectionType::stStud) : c->Web(TSectionType::stStud);
  }
  static TPoints TemplateOf(TWallObject& T) {
    for (TObject* o : T.GetFrame()->Drawing())
      if (static_cast<TObject2D*>(o)->LayerName() == "Auto Template")
        return CounterClockwise(static_cast<TObject2D*>(o)->PointsToArray());
    return {};
  }
  static bool IsChord(const TFrameObject& S) { return dynamic_cast<const TPlate*>(&S) != nullptr; }
  static std::string Label(const TFrameObject& S) { return S.Name() + "#" + std::to_string(S.ID()); }

  std::unique_ptr<TPlanEntities> Plan;
  double FW = 0, FD = 0, FTan = 0, FHeel = 0;
  TScriptInterfaceContext Ctx;
  TScriptInterface* Iface = nullptr;
  automation::Ref<automation::Dispatch> Object;
};

// At two pitches: the outline follows the lowest the roof stands over the truss's thickness,
// also where its line runs through the hip's end at the ridge; no point of any stick's body, the
// truss's whole thickness, stands above a roof plane; every stick lies inside the outline; no two
// webs or verticals on one face of the truss overlap, and no two sticks (ties and chords among
// them) cross; no two lie in one place; and the truss, symmetric like its outline, comes out
// symmetric: the mirror image of every stick is a stick of the truss, turned the same way.
TEST_F(HipRoofTrussTest, SticksStayUnderTheRoofAndComeOutSymmetric) {
  struct Case {
    double W, D, Pitch, X;
  } cases[] = {{10000, 6000, 20, 1200},
               {10000, 6000, 20, 3000},
               {10000, 6000, 20, 5000},
               // The first job's house: 6 x 4, trusses every 1200 from 600.
               {6000, 4000, 20, 600},
               {6000, 4000, 20, 1800},
               {6000, 4000, 20, 3000},
               // 12 x 7.2 at 25 degrees, trusses 900 apart: one stands on the hip's end at the ridge.
               {12000, 7200, 25, 600},
               {12000, 7200, 25, 900},
               {12000, 7200, 25, 1800},
               {12000, 7200, 25, 2700},
               {12000, 7200, 25, 3600},
               {12000, 7200, 25, 4500},
               // 9 x 9 at 12, 15 and 25 degrees, trusses every 1200 from 600: the hip-end trusses'
               // breaks stand on verticals lapping both chords with room for their screws.
               {9000, 9000, 12, 600},
               {9000, 9000, 12, 1800},
               {9000, 9000, 12, 3000},
               {9000, 9000, 12, 4200},
               {9000, 9000, 15, 600},
               {9000, 9000, 15, 1800},
               {9000, 9000, 15, 4200},
               {9000, 9000, 25, 600},
               {9000, 9000, 25, 1800},
               {9000, 9000, 25, 4200}};
  for (const Case& c : cases) {
    const double x = c.X;
    SCOPED_TRACE("truss at x = " + std::to_string(int(x)) + " under a " + std::to_string(int(c.W)) + " x " +
                 std::to_string(int(c.D)) + " hip roof at " + std::to_string(int(c.Pitch)));
    if (FW != c.W || FTan != std::tan(c.Pitch * std::numbers::pi / 180)) {
      Plan = std::make_unique<TPlanEntities>(10, nullptr, 10);
      HipRoof(c.W, c.D, c.Pitch);
    }
    TWallObject& truss = BuildTruss(x);
    const double thick = truss.Width();
    ASSERT_GT(thick, 0);
    const TPoints outline = CounterClockwise(HandOutline(x, thick));
    RPointArray got;
    for (TObject* o : truss.GetFrame()->Drawing())
      if (static_cast<TObject2D*>(o)->LayerName() == "Auto Template") got = static_cast<TObject2D*>(o)->PointsToArray();
    got = CounterClockwise(got);
    ASSERT_EQ(got.size(), outline.size());
    for (const RPoint2D& p : outline) {
      double nearest = 1e9;
      for (const RPoint2D& q : got) nearest = std::min(nearest, p.DistanceTo(q));
      EXPECT_LT(nearest, 0.01) << "the template misses the roof's corner " << p.X << "," << p.Y;
    }
    const std::vector<RBuilt> sticks = Built(truss);
    ASSERT_GT(sticks.size(), 8u);
    ExpectSoundJoints(Joints(sticks), got, 0, FD, StudWidth(truss));
    for (const RBuilt& s : sticks)
      for (const RPoint2D& p : s.Corners) {
        EXPECT_LT(Outside(p, outline), 0.01)
            << Label(*s.Stick) << " reaches " << Outside(p, outline) << " out of the outline at " << p.X << "," << p.Y;
        // The truss runs from y = 0: the body's corner on both sides of its line.
        for (const double side : {-thick / 2, thick / 2})
          EXPECT_LT(p.Y - RoofAt(x + side, p.X), 0.01)
              << Label(*s.Stick) << " stands above the roof at " << x + side << "," << p.X;
      }
    for (std::size_t i = 0; i < sticks.size(); ++i)
      for (std::size_t j = i + 1; j < sticks.size(); ++j) {
        const RBuilt &a = sticks[i], &b = sticks[j];
        const double common = std::abs(SignedArea(ClipConvex(a.Corners, b.Corners)));
        EXPECT_LT(common, 0.5 * std::min(SignedArea(a.Corners), SignedArea(b.Corners)))
            << Label(*a.Stick) << " and " << Label(*b.Stick) << " lie in one place";
        EXPECT_FALSE(RunsThrough(*a.Stick, a.Corners, *b.Stick, b.Corners))
            << Label(*a.Stick) << " crosses " << Label(*b.Stick);
        // Members lap the chords they are fixed to.
        if (!IsChord(*a.Stick) && !IsChord(*b.Stick) && a.Stick->GetFlipped() == b.Stick->GetFlipped()) {
          EXPECT_LT(common, 1) << Label(*a.Stick) << " and " << Label(*b.Stick) << " overlap on one face";
        }
      }
    for (const RBuilt& s : sticks) {
      // A web across the middle panel has its mirror image in the other diagonal, which the
      // panel, braced once, does not get.
      const auto m = s.Stick->GetMiddle();
      if (s.Stick->Name() == "Web" && (m->StartPoint()->X - FD / 2) * (m->EndPoint()->X - FD / 2) < 0) continue;
      const auto mirror = std::find_if(sticks.begin(), sticks.end(), [&](const RBuilt& t) {
        return std::all_of(s.Corners.begin(), s.Corners.end(), [&](const RPoint2D& p) {
          return std::any_of(t.Corners.begin(), t.Corners.end(), [&](const RPoint2D& q) {
            return std::abs(FD - p.X - q.X) < 0.05 && std::abs(p.Y - q.Y) < 0.05;
          });
        });
      });
      if (mirror == sticks.end()) {
        ADD_FAILURE() << Label(*s.Stick) << " has no mirror image";
        continue;
      }
      EXPECT_EQ(mirror->Stick->GetFlipped(), s.Stick->GetFlipped())
          << Label(*s.Stick) << " and its mirror image " << Label(*mirror->Stick) << " are turned differently";
    }
  }
}

// Under the ridge the top chords are split in three: the verticals stand centred on the marks
// at thirds of each chord and under the apex.
TEST_F(HipRoofTrussTest, VerticalsStandOnTheirMarks) {
  HipRoof(10000, 6000);
  TWallObject& truss = BuildTruss(5000);
  std::vector<double> xs;
  for (const RBuilt& s : Built(truss))
    if (s.Stick->Name() == "Vertical") xs.push_back(s.Stick->CenterPoint().X);
  std::sort(xs.begin(), xs.end());
  ASSERT_EQ(xs.size(), 5u);
  for (std::size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], 1000.0 * double(i + 1), 1e-6);
}

// An L-shaped hip roof at 20 degrees, its two 6 m wide arms meeting in a valley: the faces and
// their planes as worked out by hand (each rises from its eave). Trusses at hip ends, over the
// valley and across the wing: no corner of any stick's body, on either side of the truss, stands
// above the roof, and no stick runs through another.
TEST_F(HipRoofTrussTest, LShapedRoofKeepsEveryTrussUnderItsPlanes) {
  struct RFace {
    TPoints Outline;
    std::function<double(const RPoint2D&)> Rise;  // the distance from its eave
  };
  const std::vector<RFace> faces{
      {{{0, 0}, {10000, 0}, {7000, 3000}, {3000, 3000}}, [](const RPoint2D& P) { return P.Y; }},
      {{{10000, 0}, {10000, 6000}, {7000, 3000}}, [](const RPoint2D& P) { return 10000 - P.X; }},
      {{{10000, 6000}, {6000, 6000}, {3000, 3000}, {7000, 3000}}, [](const RPoint2D& P) { return 6000 - P.Y; }},
      {{{6000, 6000}, {6000, 12000}, {3000, 9000}, {3000, 3000}}, [](const RPoint2D& P) { return 6000 - P.X; }},
      {{{6000, 12000}, {0, 12000}, {3000, 9000}}, [](const RPoint2D& P) { return 12000 - P.Y; }},
      {{{0, 12000}, {0, 0}, {3000, 3000}, {3000, 9000}}, [](const RPoint2D& P) { return P.X; }}};
  for (const RFace& f : faces) InsertEntity(*Plan, std::make_unique<TRoofFace>(*Outline(f.Outline), 20, 0, kHeel));
  const double tan20 = std::tan(20 * std::numbers::pi / 180);
  // The roof over P: the lowest of the faces whose outline holds it (on a shared edge both agree).
  const auto roofAt = [&](const RPoint2D& P) {
    std::optional<double> h;
    for (const RFace& f : faces) {
      const TPoints c = CounterClockwise(f.Outline);
      if (Outside(P, c) < 1e-6) h = std::min(h.value_or(1e30), kHeel + tan20 * f.Rise(P));
    }
    return h;
  };
  struct RLine {
    RPoint2D Start, End;
  } lines[] = {{{7500, 0}, {7500, 6000}},  {{8700, 0}, {8700, 6000}},   {{4500, 0}, {4500, 12000}},
               {{1800, 0}, {1800, 12000}}, {{0, 10000}, {6000, 10000}}, {{0, 7500}, {6000, 7500}}};
  for (const RLine& l : lines) {
    SCOPED_TRACE("truss from " + std::to_string(int(l.Start.X)) + "," + std::to_string(int(l.Start.Y)) + " to " +
                 std::to_string(int(l.End.X)) + "," + std::to_string(int(l.End.Y)));
    auto* t = static_cast<TWallObject*>(
        InsertEntity(*Plan, std::make_unique<TWallObject>("T", 2, Config.get(), nullptr, l.End, l.Start)));
    BuildOn(*t);
    const RPoint2D u = (l.End - l.Start) * (1 / l.Start.DistanceTo(l.End)), n{-u.Y, u.X};
    const std::vector<RBuilt> sticks = Built(*t);
    ASSERT_GT(sticks.size(), 8u);
    ExpectSoundJoints(Joints(sticks), TemplateOf(*t), 0, l.Start.DistanceTo(l.End), StudWidth(*t));
    for (const RBuilt& s : sticks)
      for (const RPoint2D& p : s.Corners)
        for (const double side : {-t->Width() / 2, t->Width() / 2}) {
          const RPoint2D at = l.Start + u * p.X + n * side;
          const auto roof = roofAt(at);
          ASSERT_TRUE(roof) << at.X << "," << at.Y << " lies under no face";
          EXPECT_LT(p.Y - *roof, 0.01) << Label(*s.Stick) << " stands above the roof at " << at.X << "," << at.Y;
        }
    for (std::size_t i = 0; i < sticks.size(); ++i)
      for (std::size_t j = i + 1; j < sticks.size(); ++j)
        EXPECT_FALSE(RunsThrough(*sticks[i].Stick, sticks[i].Corners, *sticks[j].Stick, sticks[j].Corners))
            << Label(*sticks[i].Stick) << " crosses " << Label(*sticks[j].Stick);
  }
}

// The hip-end truss of a 9 x 9 hip roof, 600 in from the hip's eave, at every whole pitch to 75
// degrees (and the middle truss, under the apex, at every third to 48): its break (the slope meeting the flat top)
// stands on a vertical that laps both chords, and every web and vertical laps its chords, each with room for a screw
// its edge distance clear of the sticks' ends and edges. The vertical, 41 wide and centred under the break, keeps End
// Clearance (2) under the slope at its far side, so its top reaches 41 - 20.5 tan p - 2 / cos p
// into the flat chord; under twice the edge distance (14.4, from 49 degrees) no screw fits
// there, and the truss is refused, naming the break.
TEST_F(HipRoofTrussTest, EveryJointHoldsItsScrewAtEveryPitch) {
  for (int pitch = 1; pitch <= 75; ++pitch) {
    SCOPED_TRACE("at " + std::to_string(pitch) + " degrees");
    Plan = std::make_unique<TPlanEntities>(10, nullptr, 10);
    HipRoof(9000, 9000, pitch);
    const double p = pitch * std::numbers::pi / 180;
    const bool fits = 41 - 20.5 * std::tan(p) - 2 / std::cos(p) >= 2 * kScrewEdge;
    try {
      TWallObject& truss = BuildTruss(600);
      EXPECT_TRUE(fits) << "built";
      ExpectSoundJoints(Joints(Built(truss)), TemplateOf(truss), 0, FD, StudWidth(truss));
    } catch (const ETrussJointHasNoRoom& E) {
      EXPECT_FALSE(fits) << E.what();
      EXPECT_NE(E.Break.find("the break at 8444.5,"), std::string::npos) << E.Break;
    }
    // The middle truss: its apex's tie rod screwed to both chords, at every third pitch the hip ends
    // are built at.
    if (pitch % 3 == 0 && fits) {
      TWallObject& middle = BuildTruss(4500);
      ExpectSoundJoints(Joints(Built(middle)), TemplateOf(middle), 0, FD, StudWidth(middle));
    }
  }
}
