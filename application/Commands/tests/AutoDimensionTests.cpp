// Automatic dimensioning: the crossings each kind of object gives, the chain and its undo step,
// the styles, baseline stacks (also along an oblique reference line) and the typed parameters
// with their remembered defaults.
#include "CommandsFixture.h"

#include "Commands/AutoDimensionCommand.h"
#include "Plotwell/Circle.h"
#include "Plotwell/Line2D.h"
#include "Plotwell/PolyLine.h"
#include "Plotwell/Rect2D.h"

#include <algorithm>
#include <cmath>

namespace {

using TRule = TAutoDimensionIntersectionRule;

// Fixture for the dimension command. A test draws entities, starts the command, types parameters
// with Set, marks entities with SelectAll and lets Run do the rest; Dimensions then reads the
// result back from the drawing.
class AutoDimensionTest : public PlanViewTest {
 protected:
  void SetUp() override {
    PlanViewTest::SetUp();
    // The command's dimensions are expected on this layer, so it has to exist before a run.
    Layers().AddLayer("Dimensions", gui::clBlack, gui::TPenStyle::psSolid, gui::clWhite, gui::TBrushStyle::bsClear,
                      false, true);
    Command = &Register<TAutoDimensionCommand>(*View);
  }
  template <class E, class... A>
  E* Draw(A&&... Args) {
    // InsertEntity takes over the unique_ptr, so the pointer returned here is for looking only.
    // The downcast is sound because the entity was made as an E on the same line.
    return static_cast<E*>(InsertEntity(Plan->Drawing(), std::make_unique<E>(std::forward<A>(Args)...)));
  }
  TLine2D* Line(const RPoint2D& A, const RPoint2D& B) { return Draw<TLine2D>(A, B); }
  TStud* Stud(double X) { return Draw<TStud>("S", RPoint2D{X, 100}, RPoint2D{X, 500}, nullptr, Config.get()); }
  // The X range of an entity's points.
  static std::pair<double, double> XRange(const TObject2D& E) {
    // Start values outside any coordinate used here. An entity without points would give low above
    // high.
    double low = 1e9, high = -1e9;
    for (int i = 0; i < E.PointCount(); ++i) {
      low = std::min(low, E.Point(i)->X);
      high = std::max(high, E.Point(i)->X);
    }
    return {low, high};
  }
  // Typed parameters ("D", "20"), each followed by Enter.
  void Set(const char* Parameter, const char* Value) {
    // Works only while the parameter prompt is up, that is, after Start and before the first Enter
    // of Run.
    Type(std::string(Parameter) + "\r");
    Type(std::string(Value) + "\r");
  }
  // One run on the selected entities: Enter to the selection, Enter to take it, the reference
  // line and the location.
  void Run(const RPoint2D& From, const RPoint2D& To, const RPoint2D& At) {
    // The first Enter accepts the parameters, the second ends the selection. After a run the
    // command waits at the selection, not at the parameters, so a second Run needs Cancel and
    // Start before it.
    Type("\r");
    Type("\r");
    ClickAt(From.X, From.Y);
    ClickAt(To.X, To.Y);
    ClickAt(At.X, At.Y);
  }
  // Takes in dimensions left by an earlier run too; a test that runs twice has to deselect them.
  void SelectAll() {
    for (int i = 0; i < Plan->Drawing().Count(); ++i) Plan->Drawing().Entity(i)->SetSelected(true);
  }
  std::vector<TDimension*> Dimensions() const {
    std::vector<TDimension*> r;
    for (int i = 0; i < Plan->Drawing().Count(); ++i)
      if (auto* d = dynamic_cast<TDimension*>(Plan->Drawing().Entity(i))) r.push_back(d);
    // Drawing order says nothing about place along the chain, so sort by X + Y of the second grip.
    // That suits chains running right, down the Y axis or along both, and puts the shorter
    // baseline dimension first, where the first grips coincide.
    std::sort(r.begin(), r.end(), [](TDimension* A, TDimension* B) {
      return A->Grip(1)->X + A->Grip(1)->Y < B->Grip(1)->X + B->Grip(1)->Y;
    });
    return r;
  }
  // Searches the whole history, since the line wanted may have later ones after it.
  bool InHistory(std::string_view Line) const {
    for (int i = 0; i < View->CommandLine().HistoryCount(); ++i)
      if (History(i) == Line) return true;
    return false;
  }
  // The geometric length of the dimension line, so the precision of the displayed text plays no
  // part.
  static double Measured(const TDimension& D) { return D.DimensionLine()->Length(); }
  TAutoDimensionCommand* Command = nullptr;
};

// Calls the static Crossings directly, with no command started and nothing selected.
TEST_F(AutoDimensionTest, EachKindOfObjectGivesItsCrossings) {
  const TLine2D ref(RPoint2D{100, 300}, RPoint2D{700, 300});
  const TLine2D shortRef(RPoint2D{100, 300}, RPoint2D{215, 300});  // into the stud, not through it
  TStud* stud = Stud(200);
  // Expected faces are read from the stud itself, so the test holds for whatever width the
  // configuration gives it.
  const auto [near, far] = XRange(*stud);
  // The reference line passes through the circle and the polyline, yet both rows below expect no
  // crossing: these kinds give none.
  auto circle = std::make_unique<TCircle>(RPoint2D{400, 300}, 50);
  auto poly = std::make_unique<TPolyLine>(false);
  poly->AddLine(std::make_unique<TLine2D>(RPoint2D{300, 200}, RPoint2D{300, 400}));
  const TRect2D rect(RPoint2D{450, 200}, RPoint2D{550, 400});
  const TLine2D line(RPoint2D{600, 200}, RPoint2D{600, 400});
  // The "crossed once" rows mean something only if X = 215 lies between the stud's faces, so stop
  // here if it does not.
  ASSERT_LT(near, 215);
  ASSERT_GT(far, 215);
  // The rule picks among a stud's two faces. With a single crossing Front still gives it, while
  // Back, Middle and FrontAndBack give nothing. Rectangles and lines ignore the rule: the
  // rectangle gives 450 and 550 under Front, the line its 600 under Back.
  const struct {
    const char* What;
    const TObject2D* Object;
    const TLine2D* Ref;
    TRule Rule;
    std::vector<double> Xs;
  } cases[] = {
      {"stud, front", stud, &ref, TRule::adirFront, {near}},
      {"stud, back", stud, &ref, TRule::adirBack, {far}},
      {"stud, middle", stud, &ref, TRule::adirMiddle, {(near + far) / 2}},
      {"stud, front and back", stud, &ref, TRule::adirFrontAndBack, {near, far}},
      {"stud crossed once, front", stud, &shortRef, TRule::adirFront, {near}},
      {"stud crossed once, back", stud, &shortRef, TRule::adirBack, {}},
      {"stud crossed once, middle", stud, &shortRef, TRule::adirMiddle, {}},
      {"stud crossed once, front and back", stud, &shortRef, TRule::adirFrontAndBack, {}},
      {"circle", circle.get(), &ref, TRule::adirFrontAndBack, {}},
      {"polyline", poly.get(), &ref, TRule::adirFront, {}},
      {"rectangle, every crossing", &rect, &ref, TRule::adirFront, {450, 550}},
      {"line", &line, &ref, TRule::adirBack, {600}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    std::vector<double> xs;
    for (const RPoint2D& p : TAutoDimensionCommand::Crossings(*c.Object, *c.Ref, c.Rule)) {
      EXPECT_NEAR(p.Y, 300, 1e-9);
      xs.push_back(p.X);
    }
    // The order in which Crossings returns its points is not part of the check.
    std::sort(xs.begin(), xs.end());
    // Has to stop on a mismatch, because the loop below indexes both lists by the same i.
    ASSERT_EQ(xs.size(), c.Xs.size());
    for (std::size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], c.Xs[i], 1e-9);
  }
}

// Two studs: front gives one dimension between their near faces, front and back three (near,
// far, near, far faces in turn); each run is one undo step and the chain stands at the location.
TEST_F(AutoDimensionTest, TwoStudsByRuleInOneUndoStepEach) {
  TStud* a = Stud(200);
  TStud* b = Stud(500);
  const auto [a0, a1] = XRange(*a);
  const auto [b0, b1] = XRange(*b);
  Start(*Command);
  Set("I", "F");
  SelectAll();
  Run({100, 300}, {700, 300}, {400, 420});
  EXPECT_TRUE(InHistory("Select objects to dimension <Done>: 2 objects selected"));
  ASSERT_EQ(Dimensions().size(), 1u);
  TDimension& d = *Dimensions()[0];
  EXPECT_NEAR(Measured(d), b0 - a0, 1e-6);
  EXPECT_EQ(d.Layer()->GetName(), "Dimensions");
  EXPECT_NEAR(d.DimensionLine()->StartPoint()->Y, 420, 1e-6);
  EXPECT_NEAR(d.DimensionLine()->EndPoint()->Y, 420, 1e-6);
  // The command stays active for another selection, and the one just dimensioned is cleared.
  EXPECT_EQ(Command->State(), TAutoDimensionStates::adsSelectObjects);
  EXPECT_EQ(Prompt(), "Select objects to dimension <Done>: ");
  EXPECT_FALSE(a->Selected());
  EXPECT_EQ(Undos().UndoCount(), 1);

  // Back to the parameter prompt, where the rule can be changed.
  View->Cancel(false);
  Start(*Command);
  // "F" alone chose Front; the second letter makes it front and back.
  Set("I", "Fr");
  SelectAll();
  // SelectAll also picked the dimension of the first run, which is not to be dimensioned itself.
  for (TDimension* old : Dimensions()) old->SetSelected(false);
  Run({100, 300}, {700, 300}, {400, 420});
  std::vector<TDimension*> dims = Dimensions();
  // Leaves just the second run's dimensions.
  std::erase(dims, &d);
  ASSERT_EQ(dims.size(), 3u);
  // Four faces in turn make three dimensions: the first stud's width, the gap, the second stud's
  // width.
  const double want[] = {a1 - a0, b0 - a1, b1 - b0};
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(Measured(*dims[std::size_t(i)]), want[i], 1e-6) << i;
  EXPECT_NEAR(dims[1]->Grip(0)->X, dims[0]->Grip(1)->X, 1e-6);  // one string
  EXPECT_EQ(Undos().UndoCount(), 2);
  // One undo takes away all three dimensions and leaves the first run's; redo brings them back, 1
  // + 3 = 4.
  Undo();
  EXPECT_EQ(Dimensions(), std::vector<TDimension*>{&d});
  Redo();
  EXPECT_EQ(Dimensions().size(), 4u);
}

TEST_F(AutoDimensionTest, CoincidentCrossingsAreDroppedAndTheChainRunsOn) {
  Line({300, 200}, {300, 400});
  // Crosses at X = 300 like the line before it. The crossings 300, 300, 450, 600 shrink to three
  // points, giving two dimensions of 150; keeping the duplicate would add one of zero length.
  Line({300, 150}, {300, 450});
  Line({450, 200}, {450, 400});
  Line({600, 200}, {600, 400});
  Start(*Command);
  SelectAll();
  Run({100, 300}, {700, 300}, {400, 420});
  const std::vector<TDimension*> dims = Dimensions();
  ASSERT_EQ(dims.size(), 2u);
  EXPECT_NEAR(Measured(*dims[0]), 150, 1e-6);
  EXPECT_NEAR(Measured(*dims[1]), 150, 1e-6);
  EXPECT_NEAR(dims[1]->Grip(0)->X, dims[0]->Grip(1)->X, 1e-6);
}

TEST_F(AutoDimensionTest, VerticalAndHorizontalStylesMoveTheChainAcrossToTheLocation) {
  struct TCase {
    const char* Style;
    std::vector<std::pair<RPoint2D, RPoint2D>> Lines;
    RPoint2D From, To, At;
    bool Vertical;
  };
  const TCase cases[] = {
      {"V",
       {{{200, 100}, {400, 100}}, {{200, 250}, {400, 250}}, {{200, 450}, {400, 450}}},
       {300, 50},
       {300, 550},
       {650, 300},
       true},
      {"H",
       {{{200, 100}, {200, 500}}, {{350, 100}, {350, 500}}, {{600, 100}, {600, 500}}},
       {100, 300},
       {700, 300},
       {400, 540},
       false},
  };
  // The drawing is emptied for each case, so that SelectAll and Dimensions see that case's
  // entities alone.
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Style);
    while (Plan->Drawing().Count() > 0) Plan->Drawing().DeleteItem(Plan->Drawing().Entity(0));
    for (const auto& [s, e] : c.Lines) Line(s, e);
    Start(*Command);
    Set("S", c.Style);
    SelectAll();
    Run(c.From, c.To, c.At);
    const std::vector<TDimension*> dims = Dimensions();
    ASSERT_EQ(dims.size(), 2u);
    // Vertical: crossings at Y 100, 250 and 450 give 150 + 200 = 350. Horizontal: X 200, 350 and
    // 600 give 150 + 250 = 400.
    EXPECT_NEAR(Measured(*dims[0]) + Measured(*dims[1]), c.Vertical ? 350 : 400, 1e-6);
    for (TDimension* d : dims) {
      const TLine2D& l = *d->DimensionLine();
      if (c.Vertical) {
        EXPECT_NEAR(l.StartPoint()->X, 650, 1e-6);
        EXPECT_NEAR(l.EndPoint()->X, 650, 1e-6);
      } else {
        EXPECT_NEAR(l.StartPoint()->Y, 540, 1e-6);
        EXPECT_NEAR(l.EndPoint()->Y, 540, 1e-6);
      }
    }
    // Without this the next case would start from the selection prompt, and its style would not be
    // taken as a parameter.
    View->Cancel(false);
  }
}

// Baseline mode: every dimension measures from the first crossing, each dimension line twice the
// text size beyond the one before: above a horizontal reference line, and towards the location
// along an oblique one.
TEST_F(AutoDimensionTest, BaselineStacksStepTwiceTheTextSizeTowardsTheLocation) {
  struct TCase {
    const char* What;
    std::vector<std::pair<RPoint2D, RPoint2D>> Lines;
    RPoint2D From, To, At;
  };
  const TCase cases[] = {
      {"horizontal",
       {{{200, 200}, {200, 400}}, {{350, 200}, {350, 400}}, {{500, 200}, {500, 400}}},
       {100, 300},
       {700, 300},
       {400, 400}},
      {"oblique",
       {{{200, 0}, {200, 600}}, {{300, 0}, {300, 600}}, {{400, 0}, {400, 600}}},
       {100, 100},
       {500, 500},
       {200, 400}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    while (Plan->Drawing().Count() > 0) Plan->Drawing().DeleteItem(Plan->Drawing().Entity(0));
    for (const auto& [s, e] : c.Lines) Line(s, e);
    Start(*Command);
    Set("B", "T");
    // The text size sets the step between the dimension lines: 2 * 20 = 40.
    Set("D", "20");
    SelectAll();
    Run(c.From, c.To, c.At);
    const std::vector<TDimension*> dims = Dimensions();
    ASSERT_EQ(dims.size(), 2u);
    // Both dimensions share their first grip, the first crossing, unlike a chain, where each
    // starts at the end of the one before.
    ExpectPoint(dims[1]->Grip(0)->CoordToPoint(), dims[0]->Grip(0)->X, dims[0]->Grip(0)->Y);
    const TLine2D ref(c.From, c.To);
    const double first = ref.PointToLineDistance(dims[0]->DimensionLine()->Middle());
    const double second = ref.PointToLineDistance(dims[1]->DimensionLine()->Middle());
    // Horizontal case: the location is 100 from the reference line, so the lines stand at 100 and
    // 140. Oblique case: (200, 400) is 200 / sqrt 2, about 141.4, from the line Y = X, so they
    // stand at about 141.4 and 181.4.
    EXPECT_NEAR(first, ref.PointToLineDistance(c.At), 1e-6);
    EXPECT_NEAR(second - first, 40, 1e-6);
    // Both on the location's side of the reference line.
    EXPECT_EQ(ref.SideOfPoint(dims[1]->DimensionLine()->Middle()), ref.SideOfPoint(c.At));
    EXPECT_FALSE(dims[0]->FixedExtensionLengths());
    View->Cancel(false);
  }
}

TEST_F(AutoDimensionTest, ParametersAreCheckedAndRememberedForTheNextRun) {
  Start(*Command);
  EXPECT_EQ(Prompt(),
            "Parameters: Style (S) = Aligned / Intersection Rule (I) = Front / Dimension Size (D) = 200 / BaseLine (B) "
            "= False / Precision (P) = -2: <Accept>: ");
  // One past the upper limit. The value is refused and nothing is stored: the fallback "none"
  // coming back shows that the key is absent.
  Set("P", "38");
  EXPECT_EQ(History(), "Error: Value must be an integer between -37 and 37:");
  EXPECT_EQ(Ini->ReadString("Command Parameter Defaults", "AutoDimension - Precision", "none"), "none");
  Set("P", "-1");
  Set("D", "150");
  Set("S", "H");
  // A refused value leaves the prompt usable and the parameters typed before it intact.
  Set("I", "Q");
  EXPECT_EQ(History(), "Error: \"Q\" is not valid input");
  // Accepts the parameters; the values typed above are then found in the settings.
  Type("\r");
  EXPECT_EQ(Ini->ReadString("Command Parameter Defaults", "AutoDimension - Precision", ""), "-1");
  EXPECT_EQ(Ini->ReadString("Command Parameter Defaults", "AutoDimension - Size", ""), "150");
  // The style is stored as a number; 2 is read back below as dsHorizontal.
  EXPECT_EQ(Ini->ReadInteger("Command Parameter Defaults", "AutoDimension - Style", 0), 2);
  View->Cancel(false);

  // Cancelling after the parameters were accepted does not lose them: the new run begins with
  // them.
  Start(*Command);
  EXPECT_EQ(Command->DimPrecision, -1);
  EXPECT_EQ(Command->DimSize, 150);
  EXPECT_EQ(Command->DimStyle, TDimensionStyle::dsHorizontal);
  EXPECT_NE(Prompt().find("Dimension Size (D) = 150"), std::string::npos);
}

TEST_F(AutoDimensionTest, NothingSelectedEndsTheCommandAndTypedNameStartsIt) {
  Line({300, 200}, {300, 400});
  Type("AD\r");
  ASSERT_EQ(View->ActiveCommand(), Command);
  // Accepts the parameters; the next Enter ends a selection in which the line drawn above was not
  // picked.
  Type("\r");
  Type("\r");
  EXPECT_EQ(History(1), "Select objects to dimension <Done>: 0 objects selected");
  EXPECT_EQ(View->ActiveCommand(), nullptr);
  EXPECT_EQ(Undos().UndoCount(), 0);

  // One crossing makes no dimension; the command waits for the next selection.
  Start(*Command);
  SelectAll();
  Run({100, 300}, {700, 300}, {400, 420});
  EXPECT_TRUE(InHistory("Select objects to dimension <Done>: 1 object selected"));
  EXPECT_TRUE(Dimensions().empty());
  // Unlike an empty selection, one with too few crossings does not end the command.
  EXPECT_EQ(Command->State(), TAutoDimensionStates::adsSelectObjects);
  EXPECT_EQ(Undos().UndoCount(), 0);
}

// Escape while the reference line is drawn or the location is wanted leaves the drawing as it was.
TEST_F(AutoDimensionTest, EscapeMidwayLeavesNoReferenceLine) {
  Line({300, 200}, {300, 400});
  Line({500, 200}, {500, 400});
  // One click leaves the reference line half drawn; two leave it complete with the location still
  // wanted.
  for (int clicks = 1; clicks <= 2; ++clicks) {
    SCOPED_TRACE(clicks);
    Start(*Command);
    SelectAll();
    Type("\r");
    Type("\r");
    ClickAt(100, 300);
    if (clicks == 2) ClickAt(700, 300);
    // Moves the cursor first, so that Escape comes while the command is following it.
    MoveTo(400, 350);
    Escape();
    EXPECT_EQ(View->ActiveCommand(), nullptr);
    // Just the two lines drawn above; a reference line left behind would make three.
    EXPECT_EQ(Plan->Drawing().Count(), 2);
    EXPECT_EQ(Undos().UndoCount(), 0);
  }
}

}  // namespace
