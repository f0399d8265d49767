// The automatic polygon maker: regions traced in small line nets, and the
// faces it finds compared with an independent geometry library.
#include "GeometryOracle.h"
#include "ModelFixture.h"
#include "Plotwell/AutoPolygon.h"
#include "Plotwell/Entities.h"
#include "Plotwell/Line3D.h"
#include "Plotwell/Polygon.h"
#include "Plotwell/Rect2D.h"

#include <cmath>

namespace {

class AutoPolygons : public ModelTest {
 protected:
  void Line(double x0, double y0, double x1, double y1) {
    InsertEntity(Drawing, std::make_unique<TLine2D>(x0, y0, x1, y1));
  }
  std::unique_ptr<TPolygon> Trace(RPoint2D Pick, std::vector<std::string> Classes = {"TLine2D"}) {
    const TCoord2D p(Pick);
    return TAutoPolygonMaker::AutoPolygon(p, p, Drawing, Classes, 1);
  }
  TEntities Drawing{10, 10, nullptr};
};

// The same ring, whatever vertex it starts at and whichever way it runs.
void ExpectRing(const TPolygon* P, std::vector<RPoint2D> Ring) {
  ASSERT_NE(P, nullptr);
  ASSERT_EQ(P->PointCount(), int(Ring.size()));
  for (const RPoint2D& v : Ring) {
    bool found = false;
    for (int i = 0; i < P->PointCount(); ++i)
      found = found || (std::fabs(P->Point(i)->X - v.X) < 1e-9 && std::fabs(P->Point(i)->Y - v.Y) < 1e-9);
    EXPECT_TRUE(found) << v.X << ", " << v.Y;
  }
}

TEST_F(AutoPolygons, SquareWithOverhangingEnds) {
  Line(-2, 0, 12, 0);
  Line(10, -2, 10, 12);
  Line(12, 10, -2, 10);
  Line(0, 12, 0, -2);
  auto square = Trace({5, 0.5});
  ExpectRing(square.get(), {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  EXPECT_DOUBLE_EQ(square->Area(), 100);
  EXPECT_EQ(square->GripCount(), 4);
  EXPECT_EQ(Drawing.Count(), 4);  // the drawing is not changed
  EXPECT_EQ(Drawing.Entity(0)->Owner(), &Drawing);
  // Exactly on the line: no side.
  EXPECT_EQ(Trace({5, 0}), nullptr);
}

TEST_F(AutoPolygons, NeighboursOpenNetsAndStraightRuns) {
  Line(0, 0, 20, 0);
  Line(20, 0, 20, 10);
  Line(20, 10, 0, 10);
  Line(0, 10, 0, 0);
  Line(10, 0, 10, 10);
  ExpectRing(Trace({5, 0.5}).get(), {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  ExpectRing(Trace({19.5, 5}).get(), {{10, 0}, {20, 0}, {20, 10}, {10, 10}});

  TEntities open(10, 10, nullptr);
  InsertEntity(open, std::make_unique<TLine2D>(0, 0, 10, 0));
  InsertEntity(open, std::make_unique<TLine2D>(10, 0, 10, 10));
  InsertEntity(open, std::make_unique<TLine2D>(10, 10, 0, 10));
  const TCoord2D p(5, 0.5);
  EXPECT_EQ(TAutoPolygonMaker::AutoPolygon(p, p, open, {"TLine2D"}, 1), nullptr);
  EXPECT_EQ(TAutoPolygonMaker::AutoPolygon(p, p, Drawing, {}, 1), nullptr);  // nothing chosen

  // A line meeting the bottom from below: the walk passes straight through
  // the point where it meets, which is no vertex of the region.
  InsertEntity(open, std::make_unique<TLine2D>(0, 10, 0, 0));
  InsertEntity(open, std::make_unique<TLine2D>(5, -5, 5, 0));
  auto square = TAutoPolygonMaker::AutoPolygon(p, p, open, {"TLine2D"}, 1);
  ExpectRing(square.get(), {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
}

TEST_F(AutoPolygons, OnlyTheChosenClassesBoundRegions) {
  InsertEntity(Drawing, std::make_unique<TRect2D>(RPoint2D{0, 0}, RPoint2D{10, 10}));
  // A line across the rectangle, and a 3D line (a line class of another name).
  Line(5, -5, 5, 15);
  InsertEntity(Drawing, std::make_unique<TLine3D>(RPoint3D{-5, 5, 0}, RPoint3D{15, 5, 0}));
  ExpectRing(Trace({0.5, 2}, {"trect2d"}).get(), {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  ExpectRing(Trace({0.5, 2}, {"TRect2D", "TLine2D"}).get(), {{0, 0}, {5, 0}, {5, 10}, {0, 10}});
  ExpectRing(Trace({0.5, 2}, {"TRect2D", "TLine2D", "TLine3D"}).get(), {{0, 0}, {5, 0}, {5, 5}, {0, 5}});
}

// Faces of a small net with crossings, T-junctions and a diagonal.
TEST_F(AutoPolygons, FacesAgreeWithAnIndependentGeometryLibrary) {
  const double net[][4] = {
      {0, 0, 30, 0},  {30, 0, 30, 20}, {30, 20, 0, 20}, {0, 20, 0, 0},   {10, -3, 10, 23},
      {-3, 8, 33, 8}, {20, 0, 20, 8},  {0, 20, 10, 8},  {20, 8, 30, 20}, {15, 8, 15, 14},
  };
  for (const auto& l : net) Line(l[0], l[1], l[2], l[3]);
  // Each pick lies within the aperture of one line and away from every end
  // (an end within the aperture is a grip hit). The walk of the pick beside
  // the face with the dangling line enters that line and backs out.
  const RPoint2D picks[] = {{5, 0.5},  {9.5, 4},   {12.5, 7.5}, {25, 0.5}, {0.5, 12},
                            {9.5, 12}, {12, 19.5}, {29.5, 12},  {5, 19.5}, {0.5, 4}};
  TGeometryOracle oracle;
  std::map<std::string, bool> found;
  for (size_t i = 0; i < std::size(picks); ++i) {
    auto face = Trace(picks[i]);
    const std::string id = "f" + std::to_string(i);
    found[id] = face != nullptr;
    oracle.Questions << "FACE " << id << " " << std::size(net);
    for (const auto& l : net)
      for (double v : l) oracle.Questions << " " << v;
    oracle.Questions << " " << picks[i].X << " " << picks[i].Y << " "
                     << TGeometryOracle::Points(face ? face->PointsToArray() : RPointArray{}) << "\n";
  }
  const auto answers = oracle.Ask();
  for (size_t i = 0; i < std::size(picks); ++i) {
    const std::string id = "f" + std::to_string(i);
    SCOPED_TRACE(id);
    const auto& a = answers.at(id);
    EXPECT_TRUE(found[id]);
    EXPECT_GT(a.at(0), 0);
    EXPECT_LT(a.at(1), 1e-6) << "face area " << a.at(0);
  }
}

}  // namespace
