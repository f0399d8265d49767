// Measuring replayed with clicks: the information box's text, the angle
// between arms, and that the drawing and the undo stack stay untouched.
#include "ViewFixture.h"

#include "Plotwell/Commands/MeasureCommands.h"

namespace {

class Measure : public ViewTest {};

TEST_F(Measure, DistanceBoxListsThePartsLengthAndDirection) {
  AddLine(0, 0, 300, 400);
  View->ToolAction("acMeasureDistance").Execute();
  EXPECT_EQ(Prompt(), "Start coordinate: ");
  Driver.AnswerMessage("Delta X = 300.00 mm\r\nDelta Y = 400.00 mm\r\nLength = 500.00 mm\r\nAngle = 53.13\u00B0",
                       gui::mrOk);
  ClickAt(0, 0);
  EXPECT_EQ(Prompt(), "End coordinate: ");
  ClickAt(300, 400);
  EXPECT_EQ(Prompt(), "Start coordinate: ");  // ready for the next one
  Driver.AnswerMessage("Angle = 225.00\u00B0", gui::mrOk);
  ClickAt(10, 10);
  ClickAt(0, 0);
  EXPECT_EQ(Manager().UndoCount(), 0);
  ClickAt(100, 100);
  Type("\r");  // ends without a box
  EXPECT_EQ(View->ActiveCommand(), nullptr);
}

TEST_F(Measure, AngleIsCountedCounterClockwiseFromTheFirstArm) {
  struct {
    RPoint2D First, Centre, End;
    double Degrees;
  } cases[] = {{{10, 0}, {0, 0}, {0, 10}, 90},
               {{0, 10}, {0, 0}, {10, 0}, 270},
               {{10, 0}, {0, 0}, {-10, 0}, 180},
               {{10, 10}, {0, 0}, {10, 10}, 0}};
  for (const auto& c : cases)
    EXPECT_NEAR(TMeasureAngleCommand::AngleDegrees(c.First, c.Centre, c.End), c.Degrees, 1e-9) << c.Degrees;
  View->ToolAction("acMeasureAngle").Execute();
  Driver.AnswerMessage("90.00 Degrees", gui::mrOk);
  ClickAt(110, 100);
  EXPECT_EQ(Prompt(), "Centre coordinate: ");
  ClickAt(100, 100);
  ClickAt(100, 110);
  EXPECT_EQ(Prompt(), "Start coordinate: ");
}

}  // namespace
