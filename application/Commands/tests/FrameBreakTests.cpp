// The frame break command: the cursor preview, breaking by cursor and by reference line, undo and
// redo, the refused reference lines, the remembered mode and the life of the broken wall.
#include "CommandsFixture.h"

#include "Commands/FrameBreakCommand.h"
#include "Plotwell/Circle.h"
#include "Plotwell/Commands/DrawCommands.h"
#include "Plotwell/Line2D.h"
#include "config/EnvironmentOptions.h"

#include <algorithm>

namespace {

class FrameBreakTest : public PlanViewTest {
 protected:
  void SetUp() override {
    PlanViewTest::SetUp();
    Layers().AddLayer("FrameBreak", gui::clRed, gui::TPenStyle::psSolid, gui::clWhite, gui::TBrushStyle::bsClear, false,
                      true);
    Break = &Register<TFrameBreakCommand>(*View);
    Target = Wall({100, 500}, {700, 500});
  }
  // Starts the command in the given mode (chosen with "M" then "R" or "C") and accepts it.
  void StartIn(const char* Mode) {
    Start(*Break);
    Type("M\r");
    Type(std::string(Mode) + "\r");
    Type("\r");
  }
  // The X ranges of the walls, left to right.
  std::vector<std::pair<double, double>> Spans() const {
    std::vector<std::pair<double, double>> r;
    for (TWallObject* w : Walls()) {
      double low = 1e9, high = -1e9;
      for (int i = 0; i < 4; ++i) {
        low = std::min(low, w->Point(i)->X);
        high = std::max(high, w->Point(i)->X);
      }
      r.emplace_back(low, high);
    }
    std::sort(r.begin(), r.end());
    return r;
  }
  TFrameBreakCommand* Break = nullptr;
  TWallObject* Target = nullptr;
};

using TSpans = std::vector<std::pair<double, double>>;

TEST_F(FrameBreakTest, CursorPreviewFollowsTheMouseWithinFourWallWidths) {
  StartIn("C");
  EXPECT_EQ(Break->State(), TFrameBreakStates::fbsCursorMode);
  EXPECT_EQ(Prompt(), "Break Location: ");
  MoveTo(300, 150);  // within four widths (356) of the wall's sides
  ASSERT_NE(Break->BreakLine(), nullptr);
  EXPECT_EQ(Break->BreakLine()->Layer()->GetName(), "FrameBreak");
  EXPECT_NEAR(Break->BreakLine()->StartPoint()->X, 300, 1e-9);
  EXPECT_NEAR(Break->BreakLine()->EndPoint()->X, 300, 1e-9);
  ASSERT_NE(Break->Side1Circ(), nullptr);
  EXPECT_NEAR(Break->Side1Circ()->Radius(), 15, 1e-9);
  // The markers sit where the line crosses the wall's two sides.
  const double y1 = Break->Side1Circ()->Centre().Y, y2 = Break->Side2Circ()->Centre().Y;
  EXPECT_NEAR(std::fabs(y1 - y2), 89, 1e-9);
  EXPECT_NEAR(std::min(y1, y2), std::min(Target->Side1()->StartPoint()->Y, Target->Side2()->StartPoint()->Y), 1e-9);
  EXPECT_FALSE(View->CrossHairs->Visible);

  MoveTo(300, 40);  // 371 below the lower side
  EXPECT_EQ(Break->BreakLine(), nullptr);
  EXPECT_EQ(Break->Side1Circ(), nullptr);
  EXPECT_TRUE(View->CrossHairs->Visible);
  ClickAt(300, 40);
  EXPECT_EQ(Walls().size(), 1u);
  EXPECT_EQ(Undos().UndoCount(), 0);
}

TEST_F(FrameBreakTest, CursorBreakIsOneStepThatUndoesToTheWholeWallWithItsFrame) {
  TFrame* frame = Target->GetFrame();
  SetAutoExtendEnabled(true);
  StartIn("C");
  ClickAt(400, 470);
  ASSERT_EQ(Walls().size(), 2u);
  EXPECT_EQ(Spans(), (TSpans{{100, 400}, {400, 700}}));
  for (TWallObject* w : Walls()) {
    EXPECT_NE(w, Target);
    EXPECT_EQ(w->Name(), Target->Name());
    ASSERT_NE(w->GetFrame(), nullptr);
  }
  EXPECT_EQ(Plan->PlanFrames().size(), 2u);
  EXPECT_EQ(Undos().UndoCount(), 1);
  EXPECT_TRUE(AutoExtendEnabled());  // switched off for the break only
  EXPECT_EQ(Break->BreakLine(), nullptr);
  EXPECT_EQ(View->ActiveCommand(), Break);  // ready for the next break

  Undo();
  EXPECT_EQ(Walls(), std::vector<TWallObject*>{Target});
  EXPECT_EQ(Target->GetFrame(), frame);
  EXPECT_EQ(Plan->PlanFrames(), std::vector<TFrame*>{frame});
  Redo();
  EXPECT_EQ(Spans(), (TSpans{{100, 400}, {400, 700}}));
  EXPECT_EQ(Plan->PlanFrames().size(), 2u);
  Type("\r");  // Enter ends the command
  EXPECT_EQ(View->ActiveCommand(), nullptr);
}

// By reference: the wall, then a line crossing it. A line crossing too near an end, a click on
// nothing or on the wall itself are refused and change nothing.
TEST_F(FrameBreakTest, ReferenceLinesThatCannotBreakAreRefused) {
  auto line = [&](double X) {
    return static_cast<TLine2D*>(
        InsertEntity(Plan->Drawing(), std::make_unique<TLine2D>(RPoint2D{X, 300}, RPoint2D{X, 700})));
  };
  line(108);  // 8 from the start grip
  line(250);
  StartIn("R");
  EXPECT_EQ(Break->State(), TFrameBreakStates::fbsRefMode);
  EXPECT_EQ(Prompt(), "Select frame to break: ");
  ClickAt(400, 200);
  EXPECT_EQ(History(), "Select frame to break: No object selected");
  ClickAt(400, 470);
  EXPECT_EQ(History(), "Select frame to break: Frame \"W1\" selected");
  EXPECT_EQ(Prompt(), "Select break reference line: ");
  for (const auto& [x, y] : {std::pair{400.0, 200.0}, std::pair{400.0, 470.0}}) {
    ClickAt(x, y);
    EXPECT_EQ(History(), "Select break reference line: No object selected");
  }
  ClickAt(108, 350);
  EXPECT_EQ(History(), "Select break reference line: Couldn't obtain break reference line");
  EXPECT_EQ(Walls().size(), 1u);
  EXPECT_EQ(Undos().UndoCount(), 0);

  ClickAt(250, 350);
  EXPECT_EQ(Spans(), (TSpans{{100, 250}, {250, 700}}));
  EXPECT_EQ(Undos().UndoCount(), 1);
  EXPECT_EQ(Break->State(), TFrameBreakStates::fbsRefMode);
  EXPECT_EQ(Prompt(), "Select frame to break: ");
}

TEST_F(FrameBreakTest, TheChosenModeIsRememberedForTheNextStart) {
  Start(*Break);
  EXPECT_EQ(Prompt(), "Parameters: Mode (M) = Reference: <Accept>: ");
  Type("M\r");
  Type("X\r");
  EXPECT_EQ(History(), "Error: \"X\" is not valid input");
  Type("c\r");
  EXPECT_TRUE(Ini->ReadBool("Command Parameter Defaults", "FrameBreak - Cursor Mode", false));
  Type("\r");
  EXPECT_EQ(Break->State(), TFrameBreakStates::fbsCursorMode);
  View->Cancel(false);

  Start(*Break);
  EXPECT_EQ(Prompt(), "Parameters: Mode (M) = Cursor: <Accept>: ");
  Type("\r");
  EXPECT_EQ(Break->State(), TFrameBreakStates::fbsCursorMode);
}

// The broken wall belongs to the undo record while it is out of the drawing: dropping the record
// frees it once; a wall put back by undo stays in the drawing when the record goes.
TEST_F(FrameBreakTest, TheBrokenWallIsFreedOnceWhenItsRecordIsDropped) {
  StartIn("C");
  ClickAt(400, 470);
  ASSERT_EQ(Walls().size(), 2u);
  Undos().Clear();  // the record owned the unbroken wall
  EXPECT_EQ(Walls().size(), 2u);

  TWallObject* half = Walls()[0];
  ClickAt(250, 470);
  ASSERT_EQ(Walls().size(), 3u);
  Undo();
  const std::vector<TWallObject*> back = Walls();
  EXPECT_NE(std::ranges::find(back, half), back.end());
  Undos().Clear();  // the record only referred to the wall back in the drawing
  EXPECT_EQ(Walls().size(), 2u);
  EXPECT_NE(half->GetFrame(), nullptr);

  // Dropped from the far end of a full history.
  ClickAt(250, 470);
  for (int i = 0; i < UndoLimit; ++i) Undos().Add(std::make_unique<TMultiObjMemento>("FRAME_BREAK"));
  EXPECT_EQ(Undos().UndoCount(), UndoLimit);
  EXPECT_EQ(Walls().size(), 3u);
}

}  // namespace
