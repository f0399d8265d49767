// The bracing command: a brace stud between two picked sticks, each end a clearance beyond the
// fastening hole nearest the click.
#include "StickCommandsFixture.h"

#include "Commands/BracingCommand.h"
#include "Plotwell/Line2D.h"
#include "config/AppSettings.h"

#include <cmath>

namespace {

// The point of a stick's centre line at a distance from its start.
RPoint2D Along(const TFrameObject& S, double FromStart) {
  const RPoint2D a = S.End1()->Middle(), b = S.End2()->Middle();
  const double len = a.DistanceTo(b);
  return {a.X + (b.X - a.X) * FromStart / len, a.Y + (b.Y - a.Y) * FromStart / len};
}

// Where a stick's first dimple line runs across X: that far in from its web side.
double DimpleLineY(const TFrameObject& S, double Dimple1) {
  const double web = S.GetWebSide()->StartPoint()->Y, middle = S.End1()->Middle().Y;
  return web + (middle > web ? Dimple1 : -Dimple1);
}

}  // namespace

class BracingTest : public StickViewTest {
 protected:
  void SetUp() override {
    StickViewTest::SetUp();
    Brace = &Register<TPlaceBracingCommand>(*Flipped, *View);
  }
  // Two plates 1000 long, starting at X -100, with studs across both at X 200 and 800: each plate
  // has dimples 300 and 900 from its start.
  void Framing() {
    AddTool("Dimple1", 1, 0, TToolDrawStyle::dsDimpleHole);
    AddFastener(TIntersectionType::d1d1, "Dimple1");
    Bottom = FramePlate({-100, 100}, {900, 100});
    Top = FramePlate({-100, 500}, {900, 500});
    FrameStud({200, 50}, {200, 550});
    FrameStud({800, 50}, {800, 550});
    Frame2D->GenerateOperations();
  }
  void Click(const RPoint2D& P) { ClickAt(std::round(P.X), std::round(P.Y)); }
  std::vector<TStud*> Braces() const {
    std::vector<TStud*> r;
    for (TStud* s : All<TStud>())
      if (s->Name() == "Br") r.push_back(s);
    return r;
  }
  // The brace's first dimple line runs through P.
  void ExpectOnDimpleLine(const TStud& B, const RPoint2D& P) {
    const double d1 = Config->Dimple1(B);
    EXPECT_NEAR(B.GetWebSide()->PointToLineDistance(P), d1, 1e-6);
    EXPECT_NEAR(B.GetLipSide()->PointToLineDistance(P), B.Width() - d1, 1e-6);
  }
  TPlaceBracingCommand* Brace = nullptr;
  TPlate* Bottom = nullptr;
  TPlate* Top = nullptr;
};

// On the flat each brace end lies 50 beyond the nearest dimple, towards the click, on that stick's
// first dimple line; the brace's own first dimple line runs through both ends.
TEST_F(BracingTest, BraceEndsBeyondTheNearestDimpleOnTheFirstDimpleLine) {
  Framing();
  const double d1 = Config->Dimple1(*Bottom);
  for (bool flipped : {false, true}) {
    SCOPED_TRACE(flipped);
    Flipped->SetChecked(flipped);
    Start(*Brace);
    EXPECT_EQ(Prompt(), "Start bracing stick: ");
    Click(Along(*Bottom, 850));
    EXPECT_EQ(Brace->PlaceBracingState, TPlaceBracingStates::pbsGetEnd);
    EXPECT_TRUE(Bottom->HighLighted());
    EXPECT_EQ(Prompt(), "End bracing stick: ");
    Click(Along(*Top, 360));
    EXPECT_EQ(Prompt(), "Start bracing stick: ");
    EXPECT_FALSE(Bottom->HighLighted());
    ASSERT_EQ(Braces().size(), 1u);
    TStud& b = *Braces()[0];
    EXPECT_EQ(b.StoredFlip(), flipped);
    ExpectOnDimpleLine(b, {750, DimpleLineY(*Bottom, d1)});
    ExpectOnDimpleLine(b, {250, DimpleLineY(*Top, d1)});
    Escape();
    EXPECT_EQ(FrameUndos().UndoCount(), 1);
    UndoFrame();
    EXPECT_TRUE(Braces().empty());
    FrameUndos().Clear();
  }
}

// A stick without holes is braced from its end nearer the click, by the same clearance: on the
// flat on its first dimple line, otherwise in its middle.
TEST_F(BracingTest, StickWithoutHolesIsBracedFromItsNearerEnd) {
  TPlate* p = FramePlate({0, 100}, {1000, 100});
  const double middleY = p->End1()->Middle().Y;
  EXPECT_EQ(p->Operations().Count(), 0);
  const struct {
    TFrameOrientation Orientation;
    double ClickX, X;
    bool OnDimpleLine;
  } cases[] = {{TFrameOrientation::foOnFlat, 700, 950, true},
               {TFrameOrientation::foOnFlat, 300, 50, true},
               {TFrameOrientation::foOnEdge, 700, 900, false},
               {TFrameOrientation::foOnEdge, 500, 100, false}};  // half way counts as the start
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ClickX);
    Config->FFrameOrientation = c.Orientation;
    const RPoint2D end = TPlaceBracingCommand::BraceEnd(*p, {c.ClickX, middleY});
    EXPECT_NEAR(end.X, c.X, 1e-9);
    EXPECT_NEAR(end.Y, c.OnDimpleLine ? DimpleLineY(*p, Config->Dimple1(*p)) : middleY, 1e-9);
  }
}

// A miss is answered and the command waits for a stick still; the same stick may be picked for
// both ends.
TEST_F(BracingTest, MissesAreAnsweredAndOneStickMayTakeBothEnds) {
  Framing();
  Start(*Brace);
  ClickAt(400, 300);
  EXPECT_EQ(History(), "No object selected");
  EXPECT_EQ(Brace->PlaceBracingState, TPlaceBracingStates::pbsGetStart);
  Click(Along(*Bottom, 850));
  ClickAt(400, 300);
  EXPECT_EQ(History(), "No object selected");
  EXPECT_EQ(Brace->PlaceBracingState, TPlaceBracingStates::pbsGetEnd);
  EXPECT_EQ(Prompt(), "End bracing stick: ");
  Click(Along(*Bottom, 100));
  ASSERT_EQ(Braces().size(), 1u);
  const double y = DimpleLineY(*Bottom, Config->Dimple1(*Bottom));
  ExpectOnDimpleLine(*Braces()[0], {750, y});
  ExpectOnDimpleLine(*Braces()[0], {250, y});
  Type("\r");
  EXPECT_EQ(View->ActiveCommand(), nullptr);
  EXPECT_EQ(FrameUndos().UndoCount(), 1);
}

// The brace is made in millimetres with automatic extension on; the user's settings come back
// afterwards, whatever they were.
TEST_F(BracingTest, ImperialUnitsAndAutoExtendComeBack) {
  Framing();
  for (bool imperial : {false, true})
    for (bool extend : {false, true}) {
      SCOPED_TRACE(imperial);
      SCOPED_TRACE(extend);
      SetUseImperial(imperial);
      SetAutoExtendEnabled(extend);
      Start(*Brace);
      Click(Along(*Bottom, 850));
      Click(Along(*Top, 360));
      Escape();
      EXPECT_EQ(UseImperial(), imperial);
      EXPECT_EQ(AutoExtendEnabled(), extend);
    }
  EXPECT_EQ(Braces().size(), 4u);
  SetUseImperial(false);
}
