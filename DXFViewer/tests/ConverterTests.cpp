// Drawing entities read from a drawing made by ezdxf (data/make_fixtures.py) and converted into a
// plan or a frame through a recording automation object.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "DXFConverter.h"
#include "Recorder.h"
#include "cadfiles/DxfReader.h"

namespace {

// The converter is one object shared by the whole process, so the fixture resets it before and
// after each test. All points into Entities, which therefore must not grow or be reassigned once
// the constructor has run.
class Converter : public ::testing::Test {
 protected:
  Converter() {
    ResetDXFConverter();
    Entities = ReadDXFEntities(cadfiles::read_dxf(MV_TEST_DATA_DIR "/entities.dxf"));
    for (const auto& e : Entities) All.push_back(&e);
    // Hands out the same recorder each time, so a test can read its log afterwards, and Made tells
    // how often the converter asked for one.
    DXFConverter().CADFactory = [this] {
      ++Made;
      return CAD;
    };
  }
  // The factory set above captures this fixture, so it must not stay in the shared converter once
  // the fixture is gone.
  ~Converter() override { ResetDXFConverter(); }
  std::vector<const TDXFEntity*> Only(const std::string& Name) const {
    std::vector<const TDXFEntity*> out;
    for (const auto* e : All)
      if (e->EntName == Name) out.push_back(e);
    return out;
  }
  std::vector<TDXFEntity> Entities;
  std::vector<const TDXFEntity*> All;
  std::shared_ptr<TRecorder> CAD = std::make_shared<TRecorder>();
  int Made = 0;
};

// The order checked first gives the indices used below their meaning: 0 is the LINE, 3 the MTEXT,
// 4 the TEXT, 9 the LWPOLYLINE and 10 the POLYLINE.
TEST_F(Converter, ReadsTheDrawingsEntitiesWithTheirGeometry) {
  std::vector<std::string> names;
  for (const auto& e : Entities) names.push_back(e.EntName);
  EXPECT_EQ(names, (std::vector<std::string>{"LINE", "3DFACE", "3DFACE", "MTEXT", "TEXT", "ARC", "SPLINE", "INSERT",
                                             "CIRCLE", "LWPOLYLINE", "POLYLINE"}));
  EXPECT_EQ(Entities[0].Points, (std::vector<TDXFPoint>{{0, 0, 5}, {10, 0, 5}}));
  // The paragraph mark, a backslash and a P, stays in the text as read; splitting into lines is
  // left to later steps.
  EXPECT_EQ(Entities[3].Text, "A\\PB");
  EXPECT_EQ(Entities[4].Rotation, 90);
  EXPECT_TRUE(Entities[9].Closed);
  // The vertices of an old-style polyline come from the VERTEX records that follow it.
  EXPECT_EQ(Entities[10].Points, (std::vector<TDXFPoint>{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}));
  EXPECT_FALSE(Entities[10].Closed);
}

TEST(AxisMapping, EachMappingPicksItsAxes) {
  // Three different coordinates, so each result shows which axis it came from: 2 can only be Y.
  const TDXFPoint p{1, 2, 3};
  const struct {
    TAxisMapping M;
    double X, Y;
  } cases[] = {{amX_X_Y_Y, 1, 2}, {amX_X_Y_Z, 1, 3}, {amX_Y_Y_X, 2, 1},
               {amX_Y_Y_Z, 2, 3}, {amX_Z_Y_Y, 3, 2}, {amX_Z_Y_X, 3, 1}};
  for (const auto& c : cases) {
    const TCADPoint m = MapAxis(p, c.M);
    EXPECT_EQ(m.X, c.X) << int(c.M);
    EXPECT_EQ(m.Y, c.Y) << int(c.M);
  }
  // 5 is the last valid number. Those outside 0 to 5, here 6 and -1, fall back to amX_X_Y_Y.
  EXPECT_EQ(AxisMappingOf(5), amX_Z_Y_X);
  EXPECT_EQ(AxisMappingOf(6), amX_X_Y_Y);
  EXPECT_EQ(AxisMappingOf(-1), amX_X_Y_Y);
}

TEST_F(Converter, PlacesEachKindIntoThePlanAndSkipsTheRest) {
  std::vector<std::pair<TConvertMode, std::uint32_t>> refreshed;
  DXFConverter().PostRefresh = [&](TConvertMode m, std::uint32_t t) { refreshed.emplace_back(m, t); };
  DXFConverter().ProcessIntoPlan(7, &All, amX_X_Y_Y);
  std::vector<std::string> calls;
  // Label calls are cut to one word here, which still checks their place in the order. Their
  // positions come from sines and cosines and are compared with a tolerance below.
  for (const auto& c : CAD->Log) calls.push_back(c.starts_with("PlaceLabelEx") ? "label" : c);
  EXPECT_EQ(calls, (std::vector<std::string>{
                       "Set_AutoExtend(true)",
                       "OpenPlan(7)",
                       "PlaceLineEx(0, 0, 10, 0, DXFImport, true)",
                       // A fourth corner repeating the third makes a triangle.
                       "PlaceFaceEx(Dxf, DXFImport, [0 0; 10 0; 10 10], true, true)",
                       "PlaceFaceEx(Dxf, DXFImport, [0 0; 10 0; 10 10; 0 10], true, true)",
                       "label",
                       "label",
                       "label",
                       // ARC, SPLINE and INSERT give nothing.
                       "PlaceCircle(20, 30, 4, DXFImport, true)",
                       "PlaceFaceEx(Dxf, DXFImport, [0 0; 40 0; 40 20], true, true)",
                       "PlaceFaceEx(Dxf, DXFImport, [1 2; 4 5; 7 8], true, false)",
                   }));
  // Two labels from the two lines of the MTEXT and one from the TEXT. An ASSERT, because the loop
  // below indexes the labels.
  ASSERT_EQ(CAD->Labels.size(), 3u);
  // Texts hang from their top corner: the baseline point moved by the height across the text.
  const struct {
    const char* Text;
    // "A" stands at 0 + 10. The next baseline is 1.5 times the height lower, at -15, so "B" hangs
    // from -5. "T1" is turned 90 degrees, so its height of 2.5 moves it left, from 100 to 97.5.
    double X, Y, Size, Angle;
  } labels[] = {{"A", 0, 10, 10, 0}, {"B", 0, -5, 10, 0}, {"T1", 97.5, 50, 2.5, 90}};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(CAD->Labels[i].Text, labels[i].Text);
    EXPECT_NEAR(CAD->Labels[i].X, labels[i].X, 1e-9) << labels[i].Text;
    EXPECT_NEAR(CAD->Labels[i].Y, labels[i].Y, 1e-9) << labels[i].Text;
    EXPECT_EQ(CAD->Labels[i].Size, labels[i].Size);
    EXPECT_EQ(CAD->Labels[i].Angle, labels[i].Angle);
    EXPECT_TRUE(CAD->Labels[i].InPlan);
  }
  // One refresh for the whole list, not one for each entity, carrying the plan number given to
  // ProcessIntoPlan.
  EXPECT_EQ(refreshed, (std::vector<std::pair<TConvertMode, std::uint32_t>>{{cmPlan, 7}}));
}

// At 90 degrees the height of 2 moves each label to x = -2. The step between lines ignores the
// angle: 1.5 times 2 is 3 down in Y, giving 0, -3 and -6, while x stays the same.
TEST_F(Converter, LinesOfAnAngledMultiLineTextStepStraightDown) {
  TDXFEntity t;
  t.EntName = "MTEXT";
  t.Points = {{0, 0, 0}};
  t.Height = 2;
  t.Rotation = 90;
  t.Text = "L1\\PL2\\P";
  std::vector<const TDXFEntity*> list{&t};
  DXFConverter().ProcessIntoPlan(1, &list, amX_X_Y_Y);
  ASSERT_EQ(CAD->Labels.size(), 3u);  // a closing mark leaves an empty last line
  const double x[] = {-2, -2, -2}, y[] = {0, -3, -6};
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(CAD->Labels[i].X, x[i], 1e-9);
    EXPECT_NEAR(CAD->Labels[i].Y, y[i], 1e-9);
  }
  EXPECT_EQ(CAD->Labels[2].Text, "");
}

TEST_F(Converter, FrameModePlacesIntoTheFramesDrawingWithTheMapping) {
  // Only the LINE is passed, so the log shows the frame's opening calls and one placement. Its
  // ends (0,0,5) and (10,0,5) become (0,5) and (10,5), as CAD Y is taken from Z, and the last
  // argument is false where a plan gets true.
  const auto lines = Only("LINE");
  DXFConverter().ProcessIntoFrame(9, &lines, amX_X_Y_Z);
  EXPECT_EQ(CAD->Log, (std::vector<std::string>{"Set_AutoExtend(true)", "Set_CurrentFrame(9)",
                                                "PlaceLineEx(0, 5, 10, 5, DXFImport, false)"}));
  EXPECT_EQ(DXFConverter().Mode, cmFrame);
  EXPECT_EQ(DXFConverter().FAxisMapping, amX_X_Y_Z);
}

TEST_F(Converter, NoListDoesNothingAndAFailedCallStopsThere) {
  DXFConverter().ProcessIntoPlan(7, nullptr, amX_X_Y_Y);
  DXFConverter().ProcessIntoFrame(7, nullptr, amX_X_Y_Y);
  // A null list is turned away before the factory is asked for an automation object.
  EXPECT_EQ(Made, 0);
  EXPECT_TRUE(CAD->Log.empty());

  CAD->FailOn.insert("PlaceFaceEx");
  EXPECT_THROW(DXFConverter().ProcessIntoPlan(7, &All, amX_X_Y_Y), EAutomationFailure);
  // The four entries are Set_AutoExtend, OpenPlan, the line and the face: the recorder logs a call
  // before failing it.
  ASSERT_EQ(CAD->Log.size(), 4u);  // the line stays; nothing after the failed face
  EXPECT_EQ(CAD->Log[2], "PlaceLineEx(0, 0, 10, 0, DXFImport, true)");
}

}  // namespace

namespace {

TEST(DrawingInserts, BlocksArePlacedThroughTheirInsertions) {
  const auto all = ReadDXFDrawing(cadfiles::read_dxf(MV_TEST_DATA_DIR "/blocks.dxf"));
  // An owner below -1 stands for any owner; other values must equal Owner, the index of the
  // insertion in the drawing.
  const auto find = [&](const std::string& name, int owner) {
    std::vector<const TDXFEntity*> out;
    for (const auto& e : all)
      if (e.EntName == name && (owner < -1 || e.Owner == owner)) out.push_back(&e);
    return out;
  };
  // DOOR at (100, 50), scale 2, turned 90 degrees.
  ASSERT_GE(all.size(), 4u);
  ASSERT_EQ(all[0].EntName, "INSERT");
  EXPECT_EQ(all[0].Attributes, (std::vector<std::pair<std::string, std::string>>{{"DOOR", "DOOR 2"}}));
  const auto near = [](const TDXFPoint& p, double x, double y) {
    return std::fabs(p.X - x) < 1e-9 && std::fabs(p.Y - y) < 1e-9;
  };
  const auto lines = find("LINE", 0);
  ASSERT_EQ(lines.size(), 1u);
  // Scale 2 and 90 degrees take a block point (x, y) to (100 - 2y, 50 + 2x). The line's end (10,
  // 0) thus lands on (100, 70), the circle's centre (5, 0) on (100, 60) and the text's point (0,
  // 1) on (98, 50).
  EXPECT_TRUE(near(lines[0]->Points[0], 100, 50) && near(lines[0]->Points[1], 100, 70));
  const auto circles = find("CIRCLE", 0);
  ASSERT_EQ(circles.size(), 1u);
  EXPECT_TRUE(near(circles[0]->Points[0], 100, 60));
  // Scaling reaches sizes as well as points: a radius of 1 in the block becomes 2, as the text
  // height of 2 becomes 4.
  EXPECT_EQ(circles[0]->Radius, 2);
  const auto texts = find("TEXT", 0);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_TRUE(near(texts[0]->Points[0], 98, 50));
  EXPECT_EQ(texts[0]->Height, 4);
  EXPECT_EQ(texts[0]->Rotation, 90);

  // PAIR holds DOOR at (20, 0); BASED draws from its base point (5, 5).
  std::vector<std::pair<double, double>> starts;
  for (const auto* l : find("LINE", -2)) starts.emplace_back(l->Points[0].X, l->Points[0].Y);
  EXPECT_NE(std::find(starts.begin(), starts.end(), std::pair<double, double>{20, 0}), starts.end());
  const auto based = std::find_if(all.begin(), all.end(), [](const TDXFEntity& e) { return e.BlockName == "BASED"; });
  ASSERT_NE(based, all.end());
  // Relies on the order of the expansion, in which an insertion is followed directly by the
  // contents of its block.
  const TDXFEntity& basedLine = *(based + 1);
  EXPECT_EQ(basedLine.Points, (std::vector<TDXFPoint>{{0, 0, 0}, {1, 0, 0}}));
  // LOOP inserts itself: the expansion ends.
  int loopLines = 0;
  // Picks horizontal lines of length 1 at Y 0. The line of BASED, from (0,0) to (1,0), passes this
  // filter too and is part of the count.
  for (const auto& e : all)
    if (e.EntName == "LINE" && e.Points[0].Y == 0 && e.Points[1].X - e.Points[0].X == 1 && e.Points[0].X < 100)
      ++loopLines;
  // More than 2 shows that the self-insertion was followed for some levels, and the upper limit
  // that it was cut off.
  EXPECT_GT(loopLines, 2);
  EXPECT_LE(loopLines, 18);
}

}  // namespace

namespace {

TEST(DrawingLoad, ReadsAsAWholeAndStopsWhenAsked) {
  const std::string path = MV_TEST_DATA_DIR "/blocks.dxf";
  int asked = 0;
  // The callback counts its calls and never returns true, since a count going up from 0 is not
  // negative. The load therefore runs to its end and must match the one made in a single step.
  const auto all = ReadDXFDrawingFile(path, [&] { return ++asked < 0; });
  const auto whole = ReadDXFDrawing(cadfiles::read_dxf(path));
  ASSERT_EQ(all.size(), whole.size());
  for (std::size_t i = 0; i < all.size(); ++i) {
    EXPECT_EQ(all[i].EntName, whole[i].EntName);
    EXPECT_EQ(all[i].Points, whole[i].Points);
  }
  // Also supports the next check, which needs the loader to ask at least six times.
  EXPECT_GT(asked, 10);
  int left = 5;
  // The callback says no five times, while left goes from 4 to 0, and yes on the sixth call, so
  // the load is broken off midway by an exception, not by a partial result.
  EXPECT_THROW(ReadDXFDrawingFile(path, [&] { return --left < 0; }), EDXFLoadBroken);
  // A file that cannot be read raises the reader's own error, distinct from the one for a stopped
  // load. The empty callback means nobody asks to stop.
  EXPECT_THROW(ReadDXFDrawingFile(MV_TEST_DATA_DIR "/missing.dxf", {}), cadfiles::DxfError);
}

}  // namespace
