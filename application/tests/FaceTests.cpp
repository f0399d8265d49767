// Faces: the plane through the reference edge, heights of plan points, the
// unfolded elevation view and the pitch limits.
#include "FramingFixture.h"

#include "FakeProperties.h"
#include "Plotwell/CADDraw.h"
#include "Plotwell/Coord2D.h"
#include "Plotwell/Coord3D.h"
#include "Plotwell/Layer.h"
#include "Plotwell/Text.h"
#include "Roof/Face.h"
#include "gui/canvas/RecordingCanvas.h"
#include "system/ByteStream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>

namespace {

using TBytes = std::vector<std::uint8_t>;

// A rectangle with its reference edge along the x axis and its inside above
// it (counter-clockwise) or below it (clockwise).
std::unique_ptr<TFace> Rectangle(double W, double D, double Pitch, double Elev, bool Clockwise = false) {
  auto f = std::make_unique<TFace>(TCoord2D(0, 0), Pitch, Elev);
  const double y = Clockwise ? -D : D;
  f->AddVertex(std::make_unique<TCoord2D>(W, 0));
  f->AddVertex(std::make_unique<TCoord2D>(W, y));
  f->AddVertex(std::make_unique<TCoord2D>(0, y));
  f->CalculateParameters();
  f->SetDegsPitch(f->PitchInDegs());
  return f;
}

class FaceTest : public FramingTest {
 protected:
  void SetUp() override {
    FramingTest::SetUp();
    RegisterFaceTypes();
  }
};

TBytes StoreFace(const TFace& F) {
  TDStream S(std::make_unique<TMemoryStream>(), false);
  S.Put(&F);
  return static_cast<TMemoryStream&>(S.Stream()).Bytes();
}

std::unique_ptr<TFace> LoadFace(const TBytes& Bytes) {
  TDStream S(std::make_unique<TMemoryStream>(Bytes), false);
  auto f = S.GetOwnedAs<TFace>();
  if (S.Remaining() != 0) throw std::runtime_error("bytes left after the face");
  return f;
}

}  // namespace

TEST_F(FaceTest, PitchIsClampedAndKeptInBothUnits) {
  struct {
    double In, Out;
  } cases[] = {{0.05, 0}, {0.1, 0.1}, {30, 30}, {89, 89}, {95, 89}, {-5, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.In);
    TFace f(TCoord2D(0, 0), c.In, 0);
    EXPECT_DOUBLE_EQ(f.PitchInDegs(), c.Out);
    EXPECT_DOUBLE_EQ(f.PitchInRads(), c.Out * M_PI / 180);
  }
  TFace f(TCoord2D(0, 0), 10, 0);
  f.SetRadsPitch(M_PI / 4);
  EXPECT_DOUBLE_EQ(f.PitchInDegs(), 45);
  EXPECT_TRUE(f.AsPolygon());
  EXPECT_TRUE(f.IncludeInside());
  EXPECT_TRUE(f.IsNewObject());
  EXPECT_TRUE(f.DrawRefArrow());
}

TEST_F(FaceTest, HeightsGrowTowardsTheInsideOnEitherWinding) {
  for (bool cw : {false, true}) {
    SCOPED_TRACE(cw);
    auto f = Rectangle(4000, 3000, 45, 2400, cw);
    const double in = cw ? -1000 : 1000;
    TCoord2D onEdge(1500, 0), inside(1500, in), outside(1500, -in);
    EXPECT_NEAR(f->PlanViewHeight(&onEdge), 2400, 1e-9);
    EXPECT_NEAR(f->PlanViewHeight(&inside), 3400, 1e-9);
    EXPECT_NEAR(f->PlanViewHeight(&outside), 1400, 1e-9);
    EXPECT_NEAR(f->ElevationViewHeight(&inside), 1000 * std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(f->ElevationViewHeight(&outside), -1000 * std::sqrt(2.0), 1e-9);
  }
  auto f = Rectangle(4000, 3000, 45, 2400);
  EXPECT_EQ(f->PlanViewHeight(nullptr), -1);
  EXPECT_EQ(f->ElevationViewHeight(nullptr), -1);
}

TEST_F(FaceTest, PerVertexHeightsFollowThePitch) {
  auto f = Rectangle(4000, 1000, 45, 100);
  ASSERT_EQ(f->PointInfo().size(), 4u);
  EXPECT_NEAR(f->PointInfo()[0].PlanHeight, 100, 1e-9);
  EXPECT_NEAR(f->PointInfo()[2].PlanHeight, 1100, 1e-9);
  f->SetDegsPitch(0);
  EXPECT_NEAR(f->PointInfo()[2].PlanHeight, 100, 1e-9);
  EXPECT_NEAR(f->PointInfo()[2].ElevationHeight, 1000, 1e-9);
}

TEST_F(FaceTest, ElevationViewUnfoldsTheFaceIntoItsPlane) {
  auto f = Rectangle(4000, 1000, 60, 0);
  f->UpdateElevationView();
  TPolygon* e = f->ElevationView();
  ASSERT_NE(e, nullptr);
  ASSERT_EQ(e->PointCount(), 4);
  const double expect[4][2] = {{0, 0}, {4000, 0}, {4000, 2000}, {0, 2000}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(e->Point(i)->X, expect[i][0], 1e-6);
    EXPECT_NEAR(e->Point(i)->Y, expect[i][1], 1e-6);
  }
  // The face itself stays where it was.
  EXPECT_NEAR(f->Point(2)->X, 4000, 1e-9);
  EXPECT_NEAR(f->Point(2)->Y, 1000, 1e-9);
}

TEST_F(FaceTest, ElevationPointsMapBackToPlan) {
  // Reference edge along +y: the slope runs towards -x.
  TFace f(TCoord2D(1000, 1000), 60, 0);
  f.AddVertex(std::make_unique<TCoord2D>(1000, 5000));
  f.AddVertex(std::make_unique<TCoord2D>(0, 5000));
  f.AddVertex(std::make_unique<TCoord2D>(0, 1000));
  f.CalculateParameters();
  auto p = f.ElevationToPlan(TCoord2D(2000, -2000));
  EXPECT_NEAR(p->X, 1000 + 1000, 1e-6);  // cos(60) * -2000 rotated by 90 degrees
  EXPECT_NEAR(p->Y, 1000 + 2000, 1e-6);
}

TEST_F(FaceTest, FromPolygonKeepsItsNameAndBuildsTheElevation) {
  TPolygon src("Roof", false, std::make_unique<TCoord2D>(0, 0));
  src.AddVertex(std::make_unique<TCoord2D>(2000, 0));
  src.AddVertex(std::make_unique<TCoord2D>(2000, 500));
  TFace f(src, 30, 0);
  EXPECT_EQ(f.Name(), "Roof");
  EXPECT_EQ(f.PointCount(), 3);
  ASSERT_NE(f.ElevationView(), nullptr);
  EXPECT_EQ(f.ElevationView()->PointCount(), 3);
  f.SetRefNum(3);
  EXPECT_EQ(f.GetText(), "Roof3");
}

TEST_F(FaceTest, EdgesCrossAPlaneOnTheFacesSlope) {
  auto f = Rectangle(4000, 2000, 45, 0);
  // The vertical plane x = 1000 crosses the two long edges.
  auto hits = f->GetIntersections(TCoord3D(1000, 0, 0), TCoord3D(1000, 1, 0), TCoord3D(1000, 0, 1));
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_NEAR(hits[0]->Y, 0, 1e-6);
  EXPECT_NEAR(hits[0]->Z, 0, 1e-6);
  EXPECT_NEAR(hits[1]->Y, 2000, 1e-6);
  EXPECT_NEAR(hits[1]->Z, 2000, 1e-6);
  EXPECT_TRUE(f->GetIntersections(TCoord3D(9000, 0, 0), TCoord3D(9000, 1, 0), TCoord3D(9000, 0, 1)).empty());
  // A plane through corners cuts the face at those corners, each once: the plane x = 0 holds the
  // edge from (0, 2000) to (0, 0), and x = 4000 the far one.
  for (const double x : {0.0, 4000.0}) {
    SCOPED_TRACE(x);
    hits = f->GetIntersections(TCoord3D(x, 0, 0), TCoord3D(x, 1, 0), TCoord3D(x, 0, 1));
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_NEAR(std::min(hits[0]->Y, hits[1]->Y), 0, 1e-6);
    EXPECT_NEAR(std::max(hits[0]->Y, hits[1]->Y), 2000, 1e-6);
    EXPECT_NEAR(std::max(hits[0]->Z, hits[1]->Z), 2000, 1e-6);
  }
}

// A triangle whose apex lies on the cutting plane: the apex is a cut point beside the crossing
// of the opposite edge (a truss standing where a hip meets the ridge).
TEST_F(FaceTest, APlaneThroughAVertexCutsTheFaceThere) {
  auto f = std::make_unique<TFace>(TCoord2D(0, 0), 45, 0);
  f->AddVertex(std::make_unique<TCoord2D>(6000, 0));
  f->AddVertex(std::make_unique<TCoord2D>(3000, 3000));
  f->CalculateParameters();
  const auto hits = f->GetIntersections(TCoord3D(3000, 0, 0), TCoord3D(3000, 1, 0), TCoord3D(3000, 0, 1));
  ASSERT_EQ(hits.size(), 2u);
  std::vector<double> ys{hits[0]->Y, hits[1]->Y};
  std::sort(ys.begin(), ys.end());
  EXPECT_NEAR(ys[0], 0, 1e-6);
  EXPECT_NEAR(ys[1], 3000, 1e-6);
}

TEST_F(FaceTest, VRMLShapeListsTheLiftedVerticesInMetres) {
  auto f = Rectangle(1500, 1000, 45, 250);
  const std::string t = f->GetVRMLTxt();
  EXPECT_NE(t.find("diffuseColor 1 0 0"), std::string::npos);
  EXPECT_NE(t.find(std::string(29, ' ') + "1.5 1 1.25\r\n"), std::string::npos);
  EXPECT_NE(t.find(std::string(29, ' ') + "0 0 0.25\r\n"), std::string::npos);
  EXPECT_NE(t.find("                coordIndex [\r\n                    0 1 2 3\r\n"), std::string::npos);
  EXPECT_NE(t.find("                solid FALSE"), std::string::npos);
}

TEST_F(FaceTest, StoredFaceReadsBackTheSameAndStoresTheSameBytes) {
  auto f = Rectangle(4000, 3000, 22.5, 2700);
  f->SetRefNum(7);
  const TBytes b = StoreFace(*f);
  ASSERT_GE(b.size(), 2u);
  EXPECT_EQ(b[0] | (b[1] << 8), 5017);
  auto g = LoadFace(b);
  EXPECT_DOUBLE_EQ(g->PitchInDegs(), 22.5);
  EXPECT_DOUBLE_EQ(g->LocalElevationOffset(), 2700);
  EXPECT_EQ(g->PointCount(), 4);
  EXPECT_EQ(g->GetText(), f->GetText());
  EXPECT_FALSE(g->IsNewObject());
  EXPECT_TRUE(g->DrawRefArrow());
  TCoord2D in(100, 1000);
  EXPECT_NEAR(g->PlanViewHeight(&in), f->PlanViewHeight(&in), 1e-9);
  EXPECT_EQ(StoreFace(*g), b);
  // Cut short anywhere: a clear error, never a face.
  for (std::size_t n : {b.size() - 1, b.size() - 8, std::size_t(3)}) {
    SCOPED_TRACE(n);
    EXPECT_ANY_THROW(LoadFace(TBytes(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(n))));
  }
}

TEST_F(FaceTest, CloneHasItsOwnLabelAndTheSamePlane) {
  auto f = Rectangle(4000, 3000, 30, 500);
  f->SetRefNum(2);
  auto c = std::unique_ptr<TFace>(static_cast<TFace*>(f->Clone().release()));
  ASSERT_NE(c->IDLabel(), nullptr);
  EXPECT_NE(c->IDLabel(), f->IDLabel());
  EXPECT_DOUBLE_EQ(c->PitchInDegs(), 30);
  EXPECT_DOUBLE_EQ(c->LocalElevationOffset(), 500);
  EXPECT_EQ(c->PointCount(), 4);
  EXPECT_TRUE(c->IsNewObject());
  c.reset();
  EXPECT_EQ(f->IDLabel()->Text(), "Face2");
}

TEST_F(FaceTest, LabelReadsUprightAlongTheReferenceEdge) {
  auto f = Rectangle(4000, 3000, 30, 0);
  f->SetName("Roof");
  f->SetRefNum(1);
  f->CalculateParameters();
  TText* t = f->IDLabel();
  EXPECT_EQ(t->Text(), "Roof1");
  const double a = std::remainder(t->Angle(), 2 * M_PI);
  EXPECT_NEAR(std::fabs(a), 0, 1e-9);
  // Centred on the middle of the edge.
  EXPECT_NEAR(t->Point(0)->X + t->GetTextLen() / 2, 2000, 1e-6);
}

TEST_F(FaceTest, TypedPitchIsHeldToItsRangeAndBadTextKeepsIt) {
  struct {
    const char* Typed;
    const char* Shown;
    double Pitch;
  } cases[] = {{"0.05", "0.00", 0},  {"95", "89.00", 89},  {"22.5", "22.50", 22.5},
               {"abc", "30.00", 30}, {"nan", "30.00", 30}, {"", "30.00", 30}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Typed);
    auto f = Rectangle(4000, 3000, 30, 0);
    TFields d;
    f->CreatePropertyDialog(d);
    EXPECT_EQ(d.Values["PITCH"], "30.00");
    EXPECT_EQ(d.Captions["PITCH"], "Pitch: ");
    d.Values["PITCH"] = c.Typed;
    f->ApplyProperties(d);
    EXPECT_EQ(d.Values["PITCH"], c.Shown);
    EXPECT_DOUBLE_EQ(f->PitchInDegs(), c.Pitch);
    EXPECT_GE(d.Invalidated, 1);
    auto g = Rectangle(4000, 3000, 30, 0);
    g->SetPropertyValue("PITCH", c.Typed);
    EXPECT_DOUBLE_EQ(g->PitchInDegs(), c.Pitch);
  }
}

TEST_F(FaceTest, LabelIsDrawnOnlyForARealOutline) {
  gui::TRecordingCanvas canvas{{0, 0, 1000, 1000}};
  TCADDraw drawer{&canvas};
  drawer.SetWorld(TBox::Create(-5000, 5000, 5000, -5000));
  auto f = Rectangle(4000, 3000, 30, 0);
  f->Draw(drawer);
  EXPECT_EQ(canvas.OpsOf(gui::TCanvasOpKind::Text).size(), 1u);
  const std::size_t withFace = canvas.Ops().size();
  EXPECT_GT(withFace, 1u);

  gui::TRecordingCanvas canvas2{{0, 0, 1000, 1000}};
  TCADDraw drawer2{&canvas2};
  drawer2.SetWorld(TBox::Create(-5000, 5000, 5000, -5000));
  TFace two(TCoord2D(0, 0), 30, 0);
  two.AddVertex(std::make_unique<TCoord2D>(1000, 0));
  two.Draw(drawer2);
  EXPECT_TRUE(canvas2.OpsOf(gui::TCanvasOpKind::Text).empty());
}

TEST_F(FaceTest, OffsetOutsideADrawingMovesNothing) {
  auto f = Rectangle(4000, 3000, 30, 0);
  TCoord2D onEdge(2000, 0);
  f->Offset(500, &onEdge);
  f->Offset(500, nullptr);
  EXPECT_EQ(f->Point(0)->X, 0);
  EXPECT_EQ(f->Point(0)->Y, 0);
}
