// The CAD view driven by replayed input: typed points, snaps, the command
// line, cancel, right clicks and waits for a point.
#include "ViewFixture.h"

#include "Plotwell/Commands/CommandLine.h"

#include <cmath>
#include <numbers>

using namespace gui;

namespace {

class TypedPoints : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    Recorder = &Register<TRecorderCommand>("acRecord");
    Start(*Recorder);
  }
  // The point the last click reached the command with.
  RPoint2D Last() const { return Recorder->Steps.back().Data.Where; }
  TRecorderCommand* Recorder = nullptr;
};

}  // namespace

TEST_F(TypedPoints, AbsoluteRelativeAndPolarFormsLandWhereTyped) {
  struct TCase {
    const char* Text;
    double X, Y;
  };
  // Each line runs after the ones above it: relative points build on them.
  const TCase cases[] = {
      {"10,20", 10, 20},
      {"@5,0", 15, 20},
      {"@", 15, 20},
      {"100<90", 0, 100},
      {"@10<180", -10, 100},
      {"7.5,-2.25", 7.5, -2.25},
      {"50<-45", 50 * std::cos(-std::numbers::pi / 4), 50 * std::sin(-std::numbers::pi / 4)},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Text);
    const std::size_t before = Recorder->Steps.size();
    Type(std::string(c.Text) + "\r");
    ASSERT_EQ(Recorder->Steps.size(), before + 1);
    EXPECT_EQ(Recorder->Steps.back().Info, TInfoType::itMouseClick);
    EXPECT_TRUE(Recorder->Steps.back().Data.Snapped);
    EXPECT_EQ(Recorder->Steps.back().Data.SnapType, TAids::daUser);
    ExpectPoint(Last(), c.X, c.Y, 1e-9);
    EXPECT_EQ(View->CommandLine().GetText(), "");  // the typed text is used up
  }
}

TEST_F(TypedPoints, TextThatIsNoPointIsAnInputErrorForACommandThatWantsClicks) {
  for (const char* text : {"100<abc", "1,2,3", "abc", "10,", "<5", "1<2<3", "@@1,2"}) {
    SCOPED_TRACE(text);
    Type(std::string(text) + "\r");
    EXPECT_TRUE(Recorder->Steps.empty());
    EXPECT_EQ(History(), std::string("Error: \"") + text + "\" is not valid input");
  }
}

TEST_F(TypedPoints, AreRelativeToTheDatum) {
  View->Datum = {100, 50};
  Type("10,20\r");
  ExpectPoint(Last(), 110, 70);
  Type("@5,0\r");
  ExpectPoint(Last(), 115, 70);
  // A click sets the base of the next relative point too.
  ClickAt(200, 100);
  ExpectPoint(Last(), 200, 100);
  Type("@5,0\r");
  ExpectPoint(Last(), 205, 100);
}

TEST_F(TypedPoints, AreFeetAndInchesInImperialMode) {
  struct TImperial {
    TImperial() {
      ImperialText().UseImperial = [] { return true; };
    }
    ~TImperial() { ImperialText().UseImperial = nullptr; }
  } imperial;
  Type("1',6\"\r");
  ExpectPoint(Last(), 304.8, 152.4, 1e-6);
  Type("2'<90\r");
  ExpectPoint(Last(), 0, 609.6, 1e-6);
  Type("10,20\r");  // numbers without marks are no lengths here
  EXPECT_EQ(Recorder->Steps.size(), 2u);
}

TEST_F(TypedPoints, LongerThan255CharactersIsNoPoint) {
  RPoint2D p;
  EXPECT_FALSE(View->StringToPoint(std::string(251, ' ') + "10,20", p));
  EXPECT_TRUE(View->StringToPoint(std::string(250, ' ') + "10,20", p));
}

TEST_F(ViewTest, TypedPointWithoutCommandSelectsWhatIsThere) {
  TLine2D* line = AddLine(0, 20, 100, 20);
  Type("10,20\r");
  EXPECT_TRUE(line->Selected());
  ExpectPoint(View->LastPoint, 10, 20);
}

TEST_F(ViewTest, TypedCommandNamesStartCommandsAndUnknownTextIsReported) {
  Type("zw\r");
  ASSERT_NE(View->ActiveCommand(), nullptr);
  EXPECT_EQ(View->ActiveCommand()->GetKey(), "ZOOM_WINDOW");
  EXPECT_EQ(Prompt(), "Start coordinate: ");
  EXPECT_EQ(History(), "Command: ZOOM_WINDOW");
  Escape();
  Type("NONSENSE\r");
  EXPECT_EQ(History(), "Error: \"NONSENSE\" is not valid input");
  EXPECT_EQ(View->ActiveCommand(), nullptr);
}

TEST_F(ViewTest, EscapeCancelsTheRunningCommandAndItsUnfinishedEntity) {
  auto& line = Register<TTestLineCommand>("acTestLine");
  Start(line);
  ClickAt(100, 100);
  MoveTo(300, 200);
  ASSERT_EQ(Drawing->Count(), 1);
  ExpectPoint(line.NewLine->EndPoint()->CoordToPoint(), 300, 200);
  Type("12");
  Escape();
  EXPECT_EQ(View->ActiveCommand(), nullptr);
  EXPECT_EQ(Drawing->Count(), 0);
  EXPECT_EQ(TProbeLine::Live, 0);
  EXPECT_EQ(View->Mode, TDrawMode::dmPick);
  EXPECT_EQ(Prompt(), "Command: ");
  EXPECT_EQ(History(), "Command: CANCEL ACTIVE COMMAND");
  EXPECT_EQ(View->CommandLine().GetText(), "");
  EXPECT_FALSE(Manager().CanUndo());  // nothing finished, nothing recorded
  EXPECT_FALSE(View->acCancel->Enabled());
}

TEST_F(ViewTest, RightClickRepeatsTheLastCommandOrDeselects) {
  auto& line = Register<TTestLineCommand>("acTestLine");
  Start(line);
  ClickAt(100, 100);
  ClickAt(200, 100);
  RightClick();  // ends the command
  EXPECT_EQ(View->ActiveCommand(), nullptr);
  MoveTo(500, 500);
  RightClick();  // nothing to cancel, nothing selected: the line command again
  EXPECT_EQ(View->ActiveCommand(), &line);
  Escape();
  ClickAt(150, 100);  // selects the line
  ASSERT_TRUE(Drawing->Entity(0)->Selected());
  MoveTo(500, 500);
  RightClick();
  EXPECT_FALSE(Drawing->Entity(0)->Selected());
  EXPECT_EQ(View->ActiveCommand(), nullptr);
}

TEST_F(ViewTest, BackspaceNeverEatsThePromptAndSpaceIsActionInput) {
  auto& recorder = Register<TRecorderCommand>("acRecord");
  Start(recorder);
  Type("ab");
  Area().InputKeyPress(U'\b');
  Area().InputKeyPress(U'\b');
  Area().InputKeyPress(U'\b');
  EXPECT_EQ(View->CommandLine().GetText(), "");
  EXPECT_EQ(View->CommandLineControl().Caption(), "Point: ");
  Type("5,5 ");  // the space ends the input like Enter
  ASSERT_EQ(recorder.Steps.size(), 1u);
  ExpectPoint(recorder.Steps[0].Data.Where, 5, 5);
  recorder.NeedSpaceChar = true;
  Type("a b");
  EXPECT_EQ(View->CommandLine().GetText(), "a b");
}

TEST_F(ViewTest, WaitingForAPointTakesTheNextClickOrTypedPoint) {
  View->Datum = {100, 50};
  RPoint2D got;
  Driver.OnWait([this] { ClickAt(40, 60); });
  ASSERT_TRUE(View->GetPoint(got));
  ExpectPoint(got, 40, 60);
  EXPECT_EQ(View->Mode, TDrawMode::dmPick);
  // Relative to the point clicked last, whatever the datum.
  Driver.OnWait([this] { Type("@5,0\r"); });
  ASSERT_TRUE(View->GetPoint(got));
  ExpectPoint(got, 45, 60);
  Driver.OnWait([this] { Escape(); });
  EXPECT_FALSE(View->GetPoint(got));
}

TEST_F(ViewTest, CommandLineHistoryKeepsThirtyEnteredLines) {
  TCommandLine& line = View->CommandLine();
  line.OnCommandToHistory = nullptr;
  line.ClearAllHistory();
  line.SetHistoryTop("added");
  for (int i = 0; i < 31; ++i) Type("x" + std::to_string(i) + "\r");
  EXPECT_EQ(line.HistoryCount(), 30);
  EXPECT_EQ(History(), "Command: x30");
  std::string raised;
  line.OnCommandToHistory = [&](TCommandLine&, const std::string& c) { raised = c; };
  Type("L\r");
  EXPECT_EQ(raised, "L");
  EXPECT_EQ(History(), "Command: L");
}

TEST_F(ViewTest, DisplayLocationShowsTwoDecimalsRelativeToTheDatum) {
  View->CommandLine().SetFixedText("Start coordinate:");
  View->CommandLine().DisplayLocation(RPoint2D{2.5, -1});
  EXPECT_EQ(History(), "Start coordinate: 2.50, -1.00");
  View->Datum = {0, 1};
  View->CommandLine().DisplayLocation(RPoint2D{2.5, -1});
  EXPECT_EQ(History(), "Start coordinate: 2.50, -2.00");
  View->CommandLine().DisplayValue(1.0 / 3);
  EXPECT_EQ(History(), "Start coordinate: 0.33");
}

// ---- snaps --------------------------------------------------------------------------------------

namespace {

class Snaps : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    // Two lines crossing at (200, 200); the target is 10 pixels = 10 units in snap mode.
    AddLine(100, 200, 300, 200);
    AddLine(200, 100, 200, 400);
    Recorder = &Register<TRecorderCommand>("acRecord");
    Start(*Recorder);
  }
  void Toggle(const char* Action) { View->ToolAction(Action).Execute(); }
  RSnapResult ClickResult(double X, double Y) {
    ClickAt(X, Y);
    return Recorder->Steps.back().Data;
  }
  TRecorderCommand* Recorder = nullptr;
};

}  // namespace

TEST_F(Snaps, EachAidCatchesItsOwnPoint) {
  struct TCase {
    const char* Action;
    double X, Y;
    bool Snapped;
    double WX, WY;
    TAids Kind;
  };
  const TCase cases[] = {
      {"acSnapEnd", 295, 205, true, 300, 200, TAids::daSnapEnd},
      {"acSnapEnd", 250, 205, false, 250, 205, TAids::daSnapEnd},  // no end within the square
      {"acSnapEnd", 291, 209, true, 300, 200, TAids::daSnapEnd},   // inside the square's corner
      {"acSnapEnd", 289, 208, false, 289, 208, TAids::daSnapEnd},  // 13.6 away, but beyond the square
      {"acSnapInter", 207, 193, true, 200, 200, TAids::daSnapIntersection},
      {"acSnapMidd", 240, 203, true, 200, 200, TAids::daSnapMiddle},  // near a segment: its middle
      {"acSnapMidd", 195, 255, true, 200, 250, TAids::daSnapMiddle},
      {"acSnapMidd", 250, 215, false, 250, 215, TAids::daSnapMiddle},
      {"acSnapNear", 250, 207, true, 250, 200, TAids::daSnapNearest},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Action) + " at " + std::to_string(int(c.X)) + "," + std::to_string(int(c.Y)));
    Toggle(c.Action);
    ASSERT_TRUE(View->ToolAction(c.Action).Checked());
    const RSnapResult r = ClickResult(c.X, c.Y);
    EXPECT_EQ(r.Snapped, c.Snapped);
    ExpectPoint(r.Where, c.WX, c.WY);
    if (c.Snapped) {
      EXPECT_EQ(r.SnapType, c.Kind);
      EXPECT_NE(r.Who, nullptr);
    }
    Toggle(c.Action);
  }
}

TEST_F(Snaps, EndWinsOverNearestAndNoAidGivesTheCursor) {
  Toggle("acSnapEnd");
  Toggle("acSnapNear");
  RSnapResult r = ClickResult(297, 201);  // 1 from the line, 3.2 from its end
  EXPECT_EQ(r.SnapType, TAids::daSnapEnd);
  ExpectPoint(r.Where, 300, 200);
  Toggle("acSnapEnd");
  Toggle("acSnapNear");
  EXPECT_EQ(View->Aids, 0);
  r = ClickResult(297, 201);
  EXPECT_FALSE(r.Snapped);
  ExpectPoint(r.Where, 297, 201);
}

TEST_F(Snaps, TheDraggedEntityNeverSnapsToItself) {
  Escape();
  auto& line = Register<TTestLineCommand>("acTestLine");
  Toggle("acSnapEnd");
  Start(line);
  ClickAt(500, 500);
  ClickAt(503, 498);  // beside its own start point: not caught by it
  ClickAt(500, 300);
  ClickAt(306, 203);  // near the end of the first line
  ASSERT_EQ(line.EntityCollection->Count(), 2);
  auto end = [&](int i) { return static_cast<TLine2D*>(line.EntityCollection->At(i))->EndPoint()->CoordToPoint(); };
  ExpectPoint(end(0), 503, 498);
  ExpectPoint(end(1), 300, 200);
}

TEST_F(Snaps, TheMarkerShowsWhereAClickWouldSnapWithoutMovingTheLastPoint) {
  Toggle("acSnapEnd");
  View->LastPoint = {1, 2};
  MoveTo(296, 203);
  EXPECT_TRUE(View->FDrawSnapMarker);
  EXPECT_EQ(View->SnapMarkerCenter, Px(300, 200));
  ExpectPoint(View->LastPoint, 1, 2);
  TRecordingCanvas canvas({0, 0, Width, Height});
  Area().PaintTo(canvas);
  bool marker = false;
  for (const auto& op : canvas.OpsOf(TCanvasOpKind::Rectangle))
    marker |= op.Pen.Color == clRed && op.Rect == TRect{300 - 10, 400 - 10, 300 + 11, 400 + 11};
  EXPECT_TRUE(marker) << canvas.Dump();
  MoveTo(600, 500);
  EXPECT_FALSE(View->FDrawSnapMarker);
}

// ---- the view's own commands, double clicks and messages ------------------------------------------

namespace {

// The fence as the view drives it.
class TStubFence : public TCADCommand, public IFenceCommand {
 public:
  TStubFence(TAction& a, TCmdCADView& v) : TCADCommand("", &v, &a, false) {}
  std::string GetKey() override { return "FENCE"; }
  bool GetUsableFromCommandLine() override { return false; }
  void StartFencing() override {
    Calls += "start ";
    CmdCAD->Mode = TDrawMode::dmFence;
  }
  void UpdateFence(TCanvas&) override { Calls += "update "; }
  void EndFencing() override {
    Calls += "end ";
    CmdCAD->Mode = TDrawMode::dmPick;
  }
  void CancelFencing() override {
    Calls += "cancel-fencing ";
    CmdCAD->Mode = TDrawMode::dmPick;
  }
  void Cancel() override {
    Calls += "cancel ";
    CmdCAD->Mode = TDrawMode::dmPick;
  }
  std::string Calls;
};

}  // namespace

TEST_F(ViewTest, AClickOnEmptySpaceStartsTheFenceAndTheNextEndsIt) {
  View->Tools().Delete("FENCE");  // the view's own fence gives way to the stub
  auto& fence = Register<TStubFence>("acStubFence");
  AddLine(0, 0, 100, 0);
  ClickAt(300, 300);
  EXPECT_EQ(View->Mode, TDrawMode::dmFence);
  TRecordingCanvas canvas({0, 0, Width, Height});
  Area().PaintTo(canvas);
  ClickAt(400, 400);
  EXPECT_EQ(fence.Calls, "start update end ");
  ClickAt(300, 300);
  Escape();
  EXPECT_EQ(fence.Calls, "start update end start cancel ");
  EXPECT_EQ(View->Mode, TDrawMode::dmPick);
  ClickAt(50, 0);  // on the line: a selection click, no fence
  EXPECT_TRUE(Drawing->Entity(0)->Selected());
  EXPECT_EQ(fence.Calls, "start update end start cancel ");
}

TEST_F(ViewTest, ADoubleClickRaisesItsEventButNoSecondSelectionClick) {
  TLine2D* line = AddLine(0, 100, 200, 100);
  int raised = 0;
  View->OnCADDblClick = [&](TCmdCADView&, TObject2D& e) { raised += &e == line; };
  const TPoint p = Px(100, 100);
  // The desktop order: press, release, double click, second press.
  ClickAt(100, 100, ssShift);
  Area().InputDblClick();
  Area().InputMouseDown(TMouseButton::mbLeft, ssShift | ssLeft, p.X, p.Y);
  Area().InputMouseUp(TMouseButton::mbLeft, ssShift, p.X, p.Y);
  EXPECT_EQ(raised, 1);
  EXPECT_TRUE(line->Selected());  // a second shift click would have toggled it off
  // A back-end that reports the second press, marked as double, before the double click.
  ClickAt(100, 100, ssShift);
  ASSERT_FALSE(line->Selected());
  Area().InputMouseDown(TMouseButton::mbLeft, ssShift | ssLeft | ssDouble, p.X, p.Y);
  Area().InputDblClick();
  Area().InputMouseUp(TMouseButton::mbLeft, ssShift, p.X, p.Y);
  EXPECT_EQ(raised, 2);
  EXPECT_FALSE(line->Selected());
  ClickAt(100, 100, ssShift);  // the next click is an ordinary one again
  EXPECT_TRUE(line->Selected());
}

TEST_F(ViewTest, DrawingMessagesReachTheView) {
  int changes = 0;
  View->OnChange = [&](TCmdCADView&) { ++changes; };
  AddLine(0, 0, 4000, 3000);  // insertion is posted as a change
  EXPECT_EQ(changes, 0);
  DoIdle();
  EXPECT_EQ(changes, 1);
  View->PostMessage(wmZoomExtents, 0, 0);
  View->ProcessPostedMessages();
  EXPECT_NEAR(View->Drawer->World.Top - View->Drawer->World.Bottom, 3300, 1e-6);
}
