// Picking closed polygons on snapped points, the snap marker over a recording canvas and the
// search for snap points in a drawing made by ezdxf.
#include <gtest/gtest.h>

#include "ObjectSnap.h"
#include "PolygonPicker.h"
#include "SnapMarker.h"
#include "cadfiles/DxfReader.h"
#include "gui/Headless.h"
#include "gui/canvas/RecordingCanvas.h"

namespace {

const TDXFPoint A{1, 0, 0}, B{2, 0, 0}, C{2, 3, 0};

TEST(PolygonPicking, APolygonClosesOnItsFirstPointPickedAgain) {
  const struct {
    std::vector<TDXFPoint> Picks;
    std::size_t Closed;  // points of the closed polygon; 0: still open
  } cases[] = {
      {{A, B, C, A}, 3},
      {{A, B, A}, 2},
      {{A, A}, 1},
      {{A, B, C}, 0},
      // Equal to the first only to about 1e-7: a different single-precision value.
      {{A, B, C, {1 + 1e-7, 0, 0}}, 0},
  };
  for (const auto& c : cases) {
    gui::THeadlessDriver d;
    TPolygonPicker p;
    for (const auto& pt : c.Picks) p.AddToPolygon(pt);
    if (c.Closed) {
      ASSERT_EQ(p.FPolygons.size(), 1u) << c.Picks.size();
      EXPECT_EQ(p.FPolygons[0]->Vertices.size(), c.Closed);
      EXPECT_FALSE(p.FGettingPoints);
      EXPECT_EQ(p.FPolygonIndex, 0);
      EXPECT_TRUE(p.FPolygon.empty());
      EXPECT_EQ(d.Beeps(), 1);
    } else {
      EXPECT_TRUE(p.FPolygons.empty());
      EXPECT_TRUE(p.FGettingPoints);
      EXPECT_EQ(p.FPolygonIndex, int(c.Picks.size()));
      EXPECT_EQ(d.Beeps(), 0);
    }
  }
}

TEST(PolygonPicking, TheExactFirstPointStillClosesAfterANearMiss) {
  gui::THeadlessDriver d;
  TPolygonPicker p;
  for (const auto& pt : {A, B, C, TDXFPoint{1 + 1e-7, 0, 0}, A}) p.AddToPolygon(pt);
  ASSERT_EQ(p.FPolygons.size(), 1u);
  EXPECT_EQ(p.FPolygons[0]->Vertices.size(), 4u);
  EXPECT_EQ(p.FPolygons[0]->Vertices[1].x, 2.0f);
}

TEST(PolygonPicking, IncompletePolygonIsDroppedWithAWarningAndClosedOnesStay) {
  gui::THeadlessDriver d;
  TPolygonPicker p;
  p.DiscardIncomplete();  // nothing being picked: no word
  for (const auto& pt : {A, B, A, C}) p.AddToPolygon(pt);
  d.AnswerMessage("The last polygon selected is incomplete. It will be ignored.", gui::mrOk);
  p.DiscardIncomplete();
  EXPECT_EQ(p.FPolygons.size(), 1u);
  EXPECT_TRUE(p.FPolygon.empty());
  EXPECT_FALSE(p.FGettingPoints);
  EXPECT_EQ(p.FPolygonIndex, 0);
  EXPECT_EQ(d.Messages().size(), 1u);
  EXPECT_EQ(d.Report(), "");
}

// A picture at scale 1 with Y up: screen (X, -Y) offset by (100, 100).
class TPicture : public ISnapPicture {
 public:
  gui::TPoint ToScreen(const TDXFPoint& P) const override { return {int(P.X) + 100, 100 - int(P.Y)}; }
  double Scale() const override { return FScale; }
  gui::TCanvas& Canvas() override { return FCanvas; }
  double FScale = 1;
  gui::TRecordingCanvas FCanvas;
};

TEST(SnapMarker, DrawsEachKindInNotModeAndErasesByDrawingAgain) {
  TPicture pic;
  pic.FCanvas.Pen.Color = gui::clRed;
  TSnapMarker m(&pic);
  m.Snap({10, 20, 0}, osEndPt);  // screen (110, 80)
  m.Snap({10, 20, 0}, osEndPt);  // the same: nothing drawn
  ASSERT_EQ(pic.FCanvas.Ops().size(), 1u);
  const gui::RCanvasOp sq = pic.FCanvas.Ops()[0];
  EXPECT_EQ(sq.Kind, gui::TCanvasOpKind::Rectangle);
  EXPECT_EQ(sq.Rect, (gui::TRect{102, 72, 118, 88}));
  EXPECT_EQ(sq.Pen.Mode, gui::TPenMode::pmNot);
  EXPECT_EQ(sq.Pen.Color, gui::clWhite);
  EXPECT_EQ(sq.Pen.Width, 1);
  EXPECT_EQ(pic.FCanvas.Pen.Color, gui::clRed);  // the pen is given back

  m.Snap({0, 0, 0}, osInsert);  // erase the square, then the flag at (100, 100)
  ASSERT_EQ(pic.FCanvas.Ops().size(), 3u);
  EXPECT_EQ(pic.FCanvas.Ops()[1].Rect, sq.Rect);
  EXPECT_EQ(pic.FCanvas.Ops()[2].Points,
            (std::vector<gui::TPoint>{
                {92, 92}, {92, 102}, {100, 102}, {100, 108}, {108, 108}, {108, 98}, {100, 98}, {100, 92}, {92, 92}}));
  m.Snap({0, 0, 0}, osCenter);
  ASSERT_EQ(pic.FCanvas.Ops().size(), 5u);
  EXPECT_EQ(pic.FCanvas.Ops()[4].Kind, gui::TCanvasOpKind::Ellipse);
  EXPECT_EQ(pic.FCanvas.Ops()[4].Brush.Style, gui::TBrushStyle::bsClear);
  m.ClearSnap();
  EXPECT_EQ(pic.FCanvas.Ops().size(), 6u);
  EXPECT_FALSE(m.Snapped());
  EXPECT_EQ(m.SnapKind(), osNone);
}

TEST(SnapMarker, ZoomingForgetsTheMarkerUntilTheNextSnap) {
  TPicture pic;
  TSnapMarker m(&pic);
  m.Snap({10, 20, 0}, osEndPt);
  m.Repaint();  // same scale: drawn again over the fresh picture
  EXPECT_EQ(pic.FCanvas.Ops().size(), 2u);
  pic.FScale = 2;
  m.Repaint();
  EXPECT_EQ(pic.FCanvas.Ops().size(), 2u);
  EXPECT_FALSE(m.HasPosition());
  m.Snap({10, 20, 0}, osEndPt);  // back on a snap point: drawn without erasing a stale figure
  EXPECT_EQ(pic.FCanvas.Ops().size(), 3u);
}

TEST(PolygonPicking, AClickAddsTheMarkedPointOnlyWithSnapOn) {
  TPicture pic;
  TSnapMarker m(&pic);
  TPolygonPicker p;
  EXPECT_FALSE(p.Click(&m, true, false));  // nothing marked
  m.Snap({10, 20, 5}, osEndPt);
  EXPECT_FALSE(p.Click(&m, false, false));  // "Snap" unchecked, marker still shown
  EXPECT_FALSE(p.Click(&m, true, true));    // a zoom rectangle
  EXPECT_FALSE(p.Click(nullptr, true, false));
  EXPECT_TRUE(p.FPolygon.empty());
  EXPECT_TRUE(p.Click(&m, true, false));
  ASSERT_EQ(p.FPolygon.size(), 1u);
  EXPECT_EQ(p.FPolygon[0].z, 5.0f);
}

TEST(ObjectSnap, FindsTheNearestPointOfTheKindAsked) {
  const auto entities = ReadDXFEntities(cadfiles::read_dxf(MV_TEST_DATA_DIR "/entities.dxf"));
  const auto screen = [](const TDXFPoint& p) { return gui::TPoint{int(p.X), -int(p.Y)}; };
  const struct {
    TObjectSnapMode Mode;
    gui::TPoint Mouse;
    TObjectSnapMode Kind;
    TDXFPoint Point;
    const char* Entity;
  } cases[] = {
      {osAll, {12, 1}, osEndPt, {10, 0, 5}, "LINE"},  // the line's end comes before the faces' equal one
      {osAll, {21, -29}, osCenter, {20, 30, 7}, "CIRCLE"},
      {osInsert, {52, -49}, osInsert, {50, 50, 0}, "INSERT"},
      {osAll, {99, -51}, osInsert, {100, 50, 0}, "TEXT"},
      {osCenter, {12, 1}, osCenter, {0, 0, 0}, "ARC"},  // the arc's centre at the origin is within reach
      {osAll, {300, 300}, osNone, {}, ""},
      {osNone, {10, 0}, osNone, {}, ""},
  };
  for (const auto& c : cases) {
    const TSnapResult r = FindSnap(entities, c.Mode, c.Mouse, 12, screen);
    EXPECT_EQ(r.Kind, c.Kind) << c.Mouse.X << "," << c.Mouse.Y;
    if (c.Kind == osNone) continue;
    EXPECT_EQ(r.Point, c.Point) << c.Mouse.X << "," << c.Mouse.Y;
    ASSERT_NE(r.Entity, nullptr);
    EXPECT_EQ(r.Entity->EntName, c.Entity);
  }
}

TEST(ObjectSnap, FindsCrossingsOfEdgesOfDifferentEntities) {
  TDXFEntity a, b, face;
  a.EntName = b.EntName = "LINE";
  a.Points = {{0, 0, 0}, {100, 100, 10}};
  b.Points = {{0, 100, 0}, {100, 0, 0}};
  face.EntName = "3DFACE";  // its own corners are end points, not crossings
  face.Points = {{200, 0, 0}, {260, 0, 0}, {260, 60, 0}, {200, 60, 0}};
  const std::vector<TDXFEntity> d{a, b, face};
  const auto screen = [](const TDXFPoint& p) { return gui::TPoint{int(p.X), -int(p.Y)}; };
  const TSnapResult r = FindSnap(d, osIntersection, {52, -49}, 8, screen);
  ASSERT_EQ(r.Kind, osIntersection);
  EXPECT_NEAR(r.Point.X, 50, 1e-9);
  EXPECT_NEAR(r.Point.Y, 50, 1e-9);
  EXPECT_NEAR(r.Point.Z, 5, 1e-9);  // at the height of the first edge there
  EXPECT_EQ(FindSnap(d, osIntersection, {201, -1}, 8, screen).Kind, osNone);
  EXPECT_EQ(FindSnap(d, osAll, {201, -1}, 8, screen).Kind, osEndPt);
  // Parallel edges and edges that stop short of each other do not cross.
  b.Points = {{0, 10, 0}, {100, 110, 0}};
  TDXFEntity c = a;
  c.Points = {{60, 0, 0}, {100, 0, 0}};
  EXPECT_EQ(FindSnap({a, b, c}, osIntersection, {50, -50}, 20, screen).Kind, osNone);
}

}  // namespace
