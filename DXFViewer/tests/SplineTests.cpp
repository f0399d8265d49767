// Splines written by ezdxf, read and evaluated by the viewer, against ezdxf's own B-spline
// evaluation run at test time; the picture's reach and the snap to a spline's ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "DXFPicture.h"
#include "ObjectSnap.h"
#include "cadfiles/DxfReader.h"
#include "testing/RunCommand.h"

namespace {

// Writes the splines with ezdxf and prints, for each, Parts + 1 points of ezdxf's BSpline at
// evenly spaced parameters over the knot range, one "x y z" a line.
const char* const Script = R"PY(
import sys, ezdxf
from ezdxf.math import BSpline
path, parts = sys.argv[1], int(sys.argv[2])
doc = ezdxf.new("R2000")
msp = doc.modelspace()
cases = [
    # degree 3, clamped uniform knots written by ezdxf
    dict(points=[(0, 0, 0), (10, 20, 0), (30, 20, 5), (40, 0, 0), (60, 10, 0)], degree=3),
    # rational degree 2: a quarter circle of radius 10 and more
    dict(points=[(10, 0, 0), (10, 10, 0), (0, 10, 0), (-10, 10, 0)], degree=2, weights=[1, 0.7071067811865476, 1, 2]),
    # degree 2 with uneven inner knots
    dict(points=[(0, 0, 0), (5, 10, 0), (15, -10, 2), (25, 10, 0), (30, 0, 0)], degree=2,
         knots=[0, 0, 0, 0.1, 0.7, 1, 1, 1]),
]
for c in cases:
    s = msp.add_open_spline(c["points"], degree=c["degree"], knots=c.get("knots"))
    if "weights" in c:
        s.weights = c["weights"]
    b = BSpline(c["points"], order=c["degree"] + 1, knots=list(s.knots), weights=c.get("weights"))
    lo, hi = s.knots[c["degree"]], s.knots[len(c["points"])]
    for i in range(parts + 1):
        p = b.point(lo + (hi - lo) * i / parts)
        print(p.x, p.y, p.z)
doc.saveas(path)
)PY";

std::string TempPath(const std::string& Name) {
  return (std::filesystem::temp_directory_path() / ("dxfviewer_" + std::to_string(::getpid()) + "_" + Name)).string();
}

TEST(DXFSpline, EvaluatedPointsMatchEzdxf) {
  constexpr int parts = 8;
  const std::string script = TempPath("spline.py"), dxf = TempPath("spline.dxf");
  std::ofstream(script) << Script;
  const auto run = testing_support::RunCommand("/usr/bin/python3 " + script + " " + dxf + " " + std::to_string(parts));
  ASSERT_EQ(run.exit_code, 0) << run.output;
  const auto entities = ReadDXFEntities(cadfiles::read_dxf(dxf));
  std::filesystem::remove(script);
  std::filesystem::remove(dxf);
  ASSERT_EQ(entities.size(), 3u);
  std::istringstream expected(run.output);
  for (const TDXFEntity& e : entities) {
    ASSERT_EQ(e.EntName, "SPLINE");
    const auto got = SplinePolyline(e, parts);
    ASSERT_EQ(got.size(), std::size_t(parts + 1));
    for (const TDXFPoint& p : got) {
      double x = 0, y = 0, z = 0;
      ASSERT_TRUE(expected >> x >> y >> z);
      EXPECT_NEAR(p.X, x, 1e-9);
      EXPECT_NEAR(p.Y, y, 1e-9);
      EXPECT_NEAR(p.Z, z, 1e-9);
    }
  }
  EXPECT_EQ(entities[1].Weights.size(), 4u);  // the rational one was read as such
  EXPECT_EQ(entities[2].Degree, 2);
}

// A spline record as a file holds it, for the cases ezdxf would not write.
TDXFEntity SplineOf(const std::string& Groups) {
  const std::string text = "0\nSECTION\n2\nENTITIES\n0\nSPLINE\n8\n0\n" + Groups + "0\nENDSEC\n0\nEOF\n";
  const auto entities = ReadDXFEntities(cadfiles::parse_dxf(text));
  return entities.at(0);
}

TEST(DXFSpline, FitPointsAloneAreDrawnThroughAndBrokenKnotsAreReplaced) {
  const TDXFEntity fit = SplineOf("71\n3\n11\n0\n21\n0\n31\n0\n11\n5\n21\n4\n31\n1\n11\n9\n21\n0\n31\n0\n");
  EXPECT_EQ(SplinePolyline(fit, 24), (std::vector<TDXFPoint>{{0, 0, 0}, {5, 4, 1}, {9, 0, 0}}));
  // Two knots for three control points of degree 2: clamped uniform ones stand in, which for
  // three points is the quadratic Bezier curve.
  const TDXFEntity broken = SplineOf("71\n2\n40\n0\n40\n1\n10\n0\n20\n0\n10\n10\n20\n20\n10\n20\n20\n0\n");
  const auto p = SplinePolyline(broken, 2);
  ASSERT_EQ(p.size(), 3u);
  EXPECT_EQ(p[0], (TDXFPoint{0, 0, 0}));
  EXPECT_NEAR(p[1].X, 10, 1e-12);
  EXPECT_NEAR(p[1].Y, 10, 1e-12);  // 0.25 * 0 + 0.5 * 20 + 0.25 * 0
  EXPECT_EQ(p[2], (TDXFPoint{20, 0, 0}));
  EXPECT_THROW(SplineOf("71\n2\n10\nx\n20\n0\n"), cadfiles::DxfError);
}

TEST(DXFSpline, ThePictureReachesTheCurveAndSnapsToItsEnds) {
  // The same quadratic curve: its top is at Y 10, its control point at 20.
  TDXFEntity s = SplineOf("71\n2\n10\n0\n20\n0\n10\n10\n20\n20\n10\n20\n20\n0\n");
  TDXFPicture picture;
  picture.Options.Border = false;
  picture.SetClientSize(200, 100);
  picture.SetDrawing({s}, {});
  const gui::TRect box = picture.ScreenBox();
  EXPECT_EQ(box.Right - box.Left, 200);
  EXPECT_EQ(box.Bottom - box.Top, 100);  // 20 wide by 10 high fills 200 x 100
  const auto screen = [](const TDXFPoint& p) { return gui::TPoint{int(p.X), -int(p.Y)}; };
  const TSnapResult end = FindSnap({s}, osAll, {19, 1}, 4, screen);
  EXPECT_EQ(end.Kind, osEndPt);
  EXPECT_EQ(end.Point, (TDXFPoint{20, 0, 0}));
  EXPECT_EQ(FindSnap({s}, osAll, {10, -20}, 4, screen).Kind, osNone);  // the control point is off the curve
}

}  // namespace
