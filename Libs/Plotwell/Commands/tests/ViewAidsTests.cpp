// The CAD view's viewing and drawing aids driven by replayed input: zooming
// by command, window, wheel and middle button, panning, the snap toggles, the
// orthogonal and 45 degree aids, the grid and the datum.
#include "ViewFixture.h"

#include "Plotwell/Commands/DrawingAids.h"
#include "Plotwell/Commands/ZoomCommands.h"
#include "Plotwell/Rect2D.h"

#include <cmath>

using namespace gui;

namespace {

void ExpectWorld(const TCADDraw& D, double L, double T, double R, double B, double Tol = 1e-6) {
  EXPECT_NEAR(D.World.Left, L, Tol);
  EXPECT_NEAR(D.World.Top, T, Tol);
  EXPECT_NEAR(D.World.Right, R, Tol);
  EXPECT_NEAR(D.World.Bottom, B, Tol);
}

RPoint2D Centre(const TBox& B) { return {(B.Left + B.Right) / 2, (B.Top + B.Bottom) / 2}; }

}  // namespace

TEST_F(ViewTest, ZoomInThenOutShowsTheSameWindow) {
  Type("ZI\r");
  ExpectWorld(*View->Drawer, 200, 450, 600, 150);
  EXPECT_EQ(History(), "Command: ZOOM_IN");
  EXPECT_EQ(View->ActiveCommand(), nullptr);
  Type("ZO\r");
  ExpectWorld(*View->Drawer, 0, 600, 800, 0);
}

TEST_F(ViewTest, ZoomAllShowsTheExtentsGrownByTenPercent) {
  Type("ZA\r");  // an empty drawing: the default box
  EXPECT_NEAR(View->Drawer->World.Top, 1100, 1e-6);
  EXPECT_NEAR(View->Drawer->World.Bottom, -1100, 1e-6);
  EXPECT_LE(View->Drawer->World.Left, -1100);
  ExpectPoint(Centre(View->Drawer->World), 0, 0, 1e-6);
  AddLine(0, 0, 400, 0);
  AddLine(0, 0, 0, 300);
  Type("ZA\r");
  EXPECT_NEAR(View->Drawer->World.Right - View->Drawer->World.Left, 440, 1e-6);
  ExpectPoint(Centre(View->Drawer->World), 200, 150, 1e-6);
}

TEST_F(ViewTest, ZoomWindowShowsTheDraggedWindow) {
  Start(static_cast<TCADCommand&>(View->Command("ZOOM_WINDOW")->AsObject()));
  ClickAt(100, 100);
  EXPECT_EQ(Prompt(), "End coordinate: ");
  EXPECT_EQ(History(), "Start coordinate: 100.00, 100.00");
  MoveTo(300, 250);
  auto& zw = static_cast<TZoomWindowCommand&>(View->Command("ZOOM_WINDOW")->AsObject());
  EXPECT_TRUE(zw.DrawIt);
  ExpectPoint(zw.ZoomWindowRect->RectToBox().TopRight(), 300, 250);
  ClickAt(300, 250);
  // 200 x 150 fits the 800 x 600 area exactly.
  ExpectWorld(*View->Drawer, 100, 250, 300, 100);
  EXPECT_EQ(View->ActiveCommand(), nullptr);
  EXPECT_EQ(History(), "End coordinate: 300.00, 250.00");
  EXPECT_FALSE(zw.DrawIt);
}

TEST_F(ViewTest, ZoomWindowDuringADragResumesTheDrag) {
  auto& line = Register<TTestLineCommand>("acTestLine");
  Start(line);
  ClickAt(100, 100);
  MoveTo(150, 120);
  View->acZoomWindow->Execute();  // the tool button: suspends the line
  EXPECT_EQ(View->Mode, TDrawMode::dmPick);
  ClickAt(0, 0);
  ClickAt(400, 300);
  ExpectWorld(*View->Drawer, 0, 300, 400, 0);
  EXPECT_EQ(View->ActiveCommand(), &line);
  EXPECT_EQ(View->Mode, TDrawMode::dmDrag);
  EXPECT_EQ(View->DragObject, line.NewLine);
  EXPECT_EQ(Prompt(), "End coordinate: ");
  EXPECT_TRUE(View->Inserting);
  // The drag goes on from where it was: the end follows the cursor again.
  Area().InputMouseMove(0, 400, 300);  // world (200, 150) at the new scale
  ExpectPoint(line.NewLine->EndPoint()->CoordToPoint(), 200, 150);
  ClickAt(100, 200);  // pixel (100, 400): world (50, 100)
  ASSERT_EQ(line.EntityCollection->Count(), 1);
  const auto* done = static_cast<TLine2D*>(line.EntityCollection->At(0));
  ExpectPoint(done->StartPoint()->CoordToPoint(), 100, 100);
  ExpectPoint(done->EndPoint()->CoordToPoint(), 50, 100);
}

TEST_F(ViewTest, ZoomWindowWhileWaitingForAPointWaitsAgainAfterwards) {
  RPoint2D got;
  int step = 0;
  Driver.OnWait([&] {
    ++step;
    View->acZoomWindow->Execute();
    ClickAt(0, 0);
    ClickAt(400, 300);
  });
  Driver.OnWait([&] {
    ++step;
    EXPECT_EQ(View->Mode, TDrawMode::dmGetPoint);
    Area().InputMouseMove(0, 200, 200);
    Area().InputMouseDown(TMouseButton::mbLeft, ssLeft, 200, 200);
  });
  ASSERT_TRUE(View->GetPoint(got));
  EXPECT_EQ(step, 2);
  ExpectPoint(got, 100, 200);  // 2 pixels a unit after the zoom
}

TEST_F(ViewTest, AnyTimeCommandsRunWithoutEndingTheActiveOneButZoomWindowIsRefused) {
  auto& line = Register<TTestLineCommand>("acTestLine");
  Start(line);
  ClickAt(100, 100);
  Type("ZI\r");
  EXPECT_EQ(View->ActiveCommand(), &line);
  EXPECT_EQ(View->Mode, TDrawMode::dmDrag);
  Type("SE\r");
  EXPECT_TRUE(View->Aids & AidBit(TAids::daSnapEnd));
  EXPECT_EQ(View->ActiveCommand(), &line);
  Type("ZW\r");
  EXPECT_EQ(History(), "Error: \"ZW\" is not valid input");
  EXPECT_EQ(View->ActiveCommand(), &line);
}

TEST_F(ViewTest, WheelStepZoomsTenPercentAboutTheCursor) {
  Wheel(120, 200, 150);
  EXPECT_NEAR(View->Drawer->World.Right - View->Drawer->World.Left, 720, 1e-6);
  ExpectPoint(Centre(View->Drawer->World), 200, 150, 1e-6);
  ExpectPoint(View->CrossHairs->Position, 200, 150, 1e-6);
  Wheel(-120, 400, 300);
  EXPECT_NEAR(View->Drawer->World.Right - View->Drawer->World.Left, 792, 1e-6);
  const TBox before = View->Drawer->World;
  EXPECT_FALSE(Area().InputMouseWheel(0, 360, {10, 10}));
  EXPECT_FALSE(Area().InputMouseWheel(0, 0, {10, 10}));
  ExpectWorld(*View->Drawer, before.Left, before.Top, before.Right, before.Bottom);
}

TEST_F(ViewTest, MiddleClickZoomsToExtentsAndAMiddlePressPans) {
  AddLine(0, 0, 400, 0);
  AddLine(0, 0, 0, 300);
  MoveTo(100, 100);
  // Released within 400 ms: zoom all.
  Driver.OnWait([this] {
    Driver.AdvanceTime(150);
    Area().InputMouseUp(TMouseButton::mbMiddle, 0, 100, 500);
  });
  Area().InputMouseDown(TMouseButton::mbMiddle, ssMiddle, 100, 500);
  EXPECT_FALSE(View->Panning);
  ExpectPoint(Centre(View->Drawer->World), 200, 150, 1e-6);
  // Held: after 400 ms the view pans with the mouse.
  ShowWorld(TBox::Create(0, Height, Width, 0));
  const std::int64_t start = Driver.TickCount();
  Area().InputMouseDown(TMouseButton::mbMiddle, ssMiddle, 100, 500);
  EXPECT_GE(Driver.TickCount() - start, 400);
  EXPECT_TRUE(View->Panning);
  EXPECT_FALSE(View->CrossHairs->Visible);
  Area().InputMouseMove(ssMiddle, 130, 480);  // 30 right, 20 up
  ExpectWorld(*View->Drawer, -30, 580, 770, -20);
  Area().InputMouseUp(TMouseButton::mbMiddle, 0, 130, 480);
  EXPECT_FALSE(View->Panning);
  EXPECT_TRUE(View->CrossHairs->Visible);
  Area().InputMouseMove(0, 200, 200);
  ExpectWorld(*View->Drawer, -30, 580, 770, -20);
}

TEST_F(ViewTest, ArrowKeysPanFortyPixels) {
  MoveTo(100, 100);
  Key(VK_LEFT);
  ExpectWorld(*View->Drawer, -40, 600, 760, 0);
  Key(VK_UP);
  ExpectWorld(*View->Drawer, -40, 640, 760, 40);
}

TEST_F(ViewTest, CrossHairsFollowTheGridFromTheDatum) {
  ShowWorld(TBox::Create(-400, 300, 400, -300));
  View->GridSize = 100;
  View->CrossHairs->Move(View->Drawer->WorldToScreen({149, -149}), {0, 0}, 100);
  ExpectPoint(View->CrossHairs->Position, 100, -100);
  View->CrossHairs->Move(View->Drawer->WorldToScreen({149, -149}), {20, 20}, 100);
  ExpectPoint(View->CrossHairs->Position, 120, -80);
}

// ---- snap toggles, aids and the datum --------------------------------------------------------------

TEST_F(ViewTest, MiddleAndNearestExcludeEachOtherAndSoDoOrthogonalAnd45) {
  TControl& middle = *View->FindToolButton("btnSnapMiddle");
  TControl& nearest = *View->FindToolButton("btnSnapNearest");
  nearest.InputClick();
  EXPECT_TRUE(View->Aids & AidBit(TAids::daSnapNearest));
  middle.InputClick();
  EXPECT_TRUE(middle.Down());
  EXPECT_FALSE(nearest.Down());
  EXPECT_EQ(View->Aids, AidBit(TAids::daSnapMiddle));
  View->FindToolButton("btnOrtho")->InputClick();
  View->FindToolButton("btn45")->InputClick();
  EXPECT_FALSE(View->FindToolButton("btnOrtho")->Down());
  EXPECT_FALSE(View->UseOrthagonalAid());
  EXPECT_TRUE(View->Use45Aid());
  EXPECT_EQ(View->Aids, AidBit(TAids::daSnapMiddle) | AidBit(TAids::da45));
  middle.InputClick();
  EXPECT_EQ(View->Aids, AidBit(TAids::da45));
}

TEST_F(ViewTest, SnapGridOffClearsTheGridAndOnRestoresTheSnapValue) {
  View->SnapValue = 25;
  Type("SG\r");
  EXPECT_EQ(View->GridSize, 25);
  EXPECT_TRUE(View->FindToolButton("btnSnapGrid")->Down());
  Type("SG\r");
  EXPECT_EQ(View->GridSize, 0);
}

TEST_F(ViewTest, SnapButtonsAreSavedAndRestored) {
  View->FindToolButton("btnSnapEnd")->InputClick();
  View->FindToolButton("btnOrtho")->InputClick();
  TUtf8Ini reg(TUtf8Ini::TFromText{""});
  View->SaveSnaps(reg, "PlanView");
  EXPECT_TRUE(reg.ReadBool("PlanView", "btnSnapEnd", false));
  EXPECT_FALSE(reg.ReadBool("PlanView", "btnSnapMiddle", true));
  View->FindToolButton("btnSnapEnd")->InputClick();
  View->FindToolButton("btnOrtho")->InputClick();
  ASSERT_EQ(View->Aids, 0);
  View->RestoreSnaps(reg, "PlanView");
  EXPECT_EQ(View->Aids, AidBit(TAids::daSnapEnd) | AidBit(TAids::daOrtho));
  EXPECT_TRUE(View->FindToolButton("btnOrtho")->Down());
}

TEST_F(ViewTest, OrthogonalDragIsHeldToAnAxisAndATypedDistanceGoesAlongIt) {
  auto& line = Register<TTestLineCommand>("acTestLine");
  Type("ORT\r");
  Start(line);
  ClickAt(300, 300);
  MoveTo(310, 200);  // mostly down: vertical
  EXPECT_TRUE(View->Vertical);
  ExpectPoint(line.NewLine->EndPoint()->CoordToPoint(), 300, 200);
  Type("50\r");
  ASSERT_EQ(line.EntityCollection->Count(), 1);
  ExpectPoint(static_cast<TLine2D*>(line.EntityCollection->At(0))->EndPoint()->CoordToPoint(), 300, 250);
  // Held Ctrl frees the drag.
  ClickAt(100, 100);
  MoveTo(180, 130, ssCtrl);
  ExpectPoint(line.NewLine->EndPoint()->CoordToPoint(), 180, 130);
  MoveTo(180, 130);
  ExpectPoint(line.NewLine->EndPoint()->CoordToPoint(), 180, 100);
}

TEST_F(ViewTest, FortyFiveDegreeDragFollowsTheDiagonalOfTheCursorsQuadrant) {
  auto& line = Register<TTestLineCommand>("acTestLine");
  Type("45A\r");
  Start(line);
  ClickAt(300, 300);
  struct TCase {
    double X, Y, EX, EY;
  };
  for (const TCase& c : {TCase{350, 320, 350, 350}, TCase{250, 320, 250, 350}, TCase{250, 280, 250, 250},
                         TCase{350, 280, 350, 250}, TCase{340, 300, 340, 340}}) {
    MoveTo(c.X, c.Y);
    ExpectPoint(line.NewLine->EndPoint()->CoordToPoint(), c.EX, c.EY);
  }
  Type("10\r");  // north-east at 45 degrees
  ExpectPoint(static_cast<TLine2D*>(line.EntityCollection->At(0))->EndPoint()->CoordToPoint(),
              300 + 10 / std::sqrt(2.0), 300 + 10 / std::sqrt(2.0), 1e-9);
}

TEST_F(ViewTest, ASnapToggleInTheMiddleOfDrawingKeepsTheCommand) {
  auto& line = Register<TTestLineCommand>("acTestLine");
  AddLine(0, 0, 100, 0);
  Start(line);
  ClickAt(300, 300);
  View->FindToolButton("btnSnapEnd")->InputClick();
  EXPECT_EQ(View->ActiveCommand(), &line);
  EXPECT_EQ(View->CrossHairs->Mode, TCrossHairMode::cmSnap);
  ClickAt(97, 4);
  ExpectPoint(static_cast<TLine2D*>(line.EntityCollection->At(0))->EndPoint()->CoordToPoint(), 100, 0);
}

TEST_F(ViewTest, DatumMovesToAClickedOrTypedPointAndResetsByItsWord) {
  View->Datum = {200, 100};
  Type("DAT\r");
  EXPECT_EQ(Prompt(), "New Datum ('Reset Datum Shortcut' to reset): ");
  ClickAt(700, 500);
  ExpectPoint(View->Datum, 700, 500);
  EXPECT_EQ(History(), "Location: 500.00, 400.00");
  EXPECT_EQ(View->ActiveCommand(), nullptr);
  Type("DAT\r");
  Type("nonsense\r");
  EXPECT_EQ(History(), "Location: \"nonsense\" is not valid input");
  EXPECT_NE(View->ActiveCommand(), nullptr);
  Type("10,20\r");  // typed relative to the old datum
  ExpectPoint(View->Datum, 710, 520);
  EXPECT_EQ(History(), "Location: 10.00, 20.00");
  Type("DAT\r");
  Type("rEsEt dAtUm ShOrTcUt\r");
  ExpectPoint(View->Datum, 0, 0);
  EXPECT_EQ(History(), "Location: DATUM RESET");
  EXPECT_EQ(View->ActiveCommand(), nullptr);
}

// ---- painting ---------------------------------------------------------------------------------------

TEST_F(ViewTest, PaintComposesTheDrawingTheCommandAndTheCrossHairs) {
  AddLine(100, 100, 300, 100);
  MoveTo(400, 300);
  TRecordingCanvas canvas({0, 0, Width, Height});
  Area().PaintTo(canvas);
  const auto lines = canvas.OpsOf(TCanvasOpKind::Line);
  auto has = [&](TPoint a, TPoint b) {
    for (const auto& op : lines)
      if (op.Points[0] == a && op.Points[1] == b) return true;
    return false;
  };
  EXPECT_TRUE(has(Px(100, 100), Px(300, 100))) << canvas.Dump();
  EXPECT_TRUE(has({350, 300}, {450, 300}));  // the cross hairs' short arms
  EXPECT_EQ(canvas.Ops().front().Kind, TCanvasOpKind::FillRect);
  // A drawing marked not valid gets the red cross over everything.
  Drawing->SetValid(false);
  canvas.Clear();
  Area().PaintTo(canvas);
  const RCanvasOp& last = canvas.Ops().back();
  EXPECT_EQ(last.Pen.Color, clRed);
  EXPECT_EQ(last.Pen.Width, 3);
  EXPECT_EQ(canvas.Ops()[canvas.Ops().size() - 2].Points[0], (TPoint{0, 0}));
}

TEST_F(ViewTest, BlendColorMovesEachByteTowardsTheColour) {
  struct TCase {
    int Percent;
    std::uint32_t Expected;
  };
  // From white: red channel stays, green and blue move towards 0.
  for (const TCase& c :
       {TCase{100, 0xFFFFFFFFu}, TCase{0, 0xFFFF0000u | (0xFFu - 254) << 8 | (0xFFu - 254)}, TCase{50, 0xFFFF8080u}}) {
    SCOPED_TRACE(c.Percent);
    TRasterImage image(4, 3, 0xFFFFFFFFu);
    BlendColor(image, clRed, c.Percent, 1, 2, {1, 1});
    EXPECT_EQ(image.At(1, 1), c.Expected);
    EXPECT_EQ(image.At(3, 2), c.Expected);  // both ends included
    EXPECT_EQ(image.At(0, 0), 0xFFFFFFFFu);
  }
  TRasterImage small(2, 2);
  Driver.AnswerMessage("Unable to Alpha Blend bitmap", mrOk);
  BlendColor(small, clRed, 50, 5, 5, {0, 0});
  EXPECT_EQ(small.At(1, 1), 0xFFFFFFFFu);
}
