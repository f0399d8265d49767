// What the framing sticks and their operations draw, on the recording canvas.
#include "FramingFixture.h"

#include "Plotwell/CADDraw.h"
#include "Plotwell/Text.h"
#include "gui/canvas/RecordingCanvas.h"

namespace {

using gui::TCanvasOpKind;

class FramingDrawTest : public FramingTest {
 protected:
  void SetUp() override {
    FramingTest::SetUp();
    P = Plate({0, 0}, {1000, 0});
    World(2000);  // 0.5 pixels per mm
  }
  void World(double Size) { Drawer.SetWorld(TBox::Create(-Size / 2, Size / 2, Size / 2, -Size / 2)); }
  std::unique_ptr<TOperation> Op(TToolDrawStyle Style, double From, double To, double Length = 0) {
    const std::uint8_t id = NextID++;
    const TToolData* t = AddTool("T" + std::to_string(id), id, Length, Style);
    RIntersection s, e;
    s.Coord = {From, 20.5};
    e.Coord = {To, 20.5};
    s.Valid = e.Valid = true;
    return TOperation::TryCreate(*t, s, e, *P, *Config, nullptr);
  }
  std::size_t Count(TCanvasOpKind K) const { return Canvas.OpsOf(K).size(); }
  TPlate* P = nullptr;
  std::uint8_t NextID = 100;
  gui::TRecordingCanvas Canvas{{0, 0, 1000, 1000}};
  TCADDraw Drawer{&Canvas};
};

TEST_F(FramingDrawTest, EveryStyleDrawsAndRestoresTheTools) {
  using enum TToolDrawStyle;
  Canvas.Pen.Color = gui::clAqua;
  Canvas.Brush.Style = gui::TBrushStyle::bsCross;
  for (int s = 0; s < ToolDrawStyleCount; ++s) {
    const auto style = TToolDrawStyle(s);
    SCOPED_TRACE(ToolDrawStyleName(style));
    auto op = Op(style, 300, 340, 40);
    ASSERT_TRUE(op);
    Canvas.Clear();
    op->Draw(Drawer);
    const bool nothing = style == dsUnknown || style == dsNull;
    EXPECT_EQ(Canvas.Ops().empty(), nothing);
    EXPECT_EQ(Canvas.Pen.Color, gui::clAqua);
    EXPECT_EQ(Canvas.Brush.Style, gui::TBrushStyle::bsCross);
  }
}

TEST_F(FramingDrawTest, StylesFollowTheMachine) {
  using enum TToolDrawStyle;
  auto cut = Op(dsCutout, 300, 340, 40);
  cut->Draw(Drawer);
  ASSERT_EQ(Count(TCanvasOpKind::Line), 2u);
  EXPECT_EQ(Canvas.OpsOf(TCanvasOpKind::Line)[0].Pen.Color, gui::clRed);
  // On edge the cut shows on both flanges too.
  Config->FFrameOrientation = TFrameOrientation::foOnEdge;
  Canvas.Clear();
  cut->Draw(Drawer);
  EXPECT_EQ(Count(TCanvasOpKind::Line), 4u);
  Config->FFrameOrientation = TFrameOrientation::foOnFlat;
  // Dimples gain rings as the view zooms in.
  auto dimple = Op(dsDimpleHole, 500, 500);
  for (auto [size, rings] :
       {std::pair{10000.0, 0u}, std::pair{2000.0, 1u}, std::pair{1500.0, 2u}, std::pair{1000.0, 3u}}) {
    World(size);
    Canvas.Clear();
    dimple->Draw(Drawer);
    EXPECT_EQ(Canvas.Ops().size(), rings) << size;
  }
  World(2000);
  Canvas.Clear();
  Op(dsBad, 500, 500)->Draw(Drawer);
  ASSERT_EQ(Count(TCanvasOpKind::Ellipse), 1u);
  EXPECT_EQ(Canvas.OpsOf(TCanvasOpKind::Ellipse)[0].Pen.Color, gui::clRed);
}

TEST_F(FramingDrawTest, StickWithItsOperationsAndLabel) {
  AddTool("Dimple1", 1, 0, TToolDrawStyle::dsDimpleHole);
  AddFastener(TIntersectionType::d1d1, "Dimple1");
  Stud({500, -300}, {500, 300});
  Drawing->GenerateOperations();
  P->SetIsNewObject(false);
  P->Draw(Drawer);
  // The outline, the web line of a stick on the flat, the start mark, the dimple and the label.
  EXPECT_EQ(Count(TCanvasOpKind::Text), 1u);
  EXPECT_EQ(Canvas.OpsOf(TCanvasOpKind::Text)[0].Text, P->IDLabel()->Text());
  EXPECT_GE(Count(TCanvasOpKind::Line), 2u);
  const std::size_t withLabel = Canvas.Ops().size();
  // A new stick, a piece and the "NoLabels" switch draw no label.
  Canvas.Clear();
  P->SetIsNewObject(true);
  P->Draw(Drawer);
  EXPECT_EQ(Count(TCanvasOpKind::Text), 0u);
  EXPECT_EQ(Canvas.Ops().size(), withLabel - 1);
  P->SetIsNewObject(false);
  SetNoLabels(true);
  Canvas.Clear();
  P->Draw(Drawer);
  EXPECT_EQ(Count(TCanvasOpKind::Text), 0u);
  // Without a drawing nothing is drawn.
  auto loose = std::make_unique<TPlate>("L", RPoint2D{0, 0}, RPoint2D{100, 0}, nullptr, Config.get());
  Canvas.Clear();
  loose->Draw(Drawer);
  EXPECT_TRUE(Canvas.Ops().empty());
}

}  // namespace
