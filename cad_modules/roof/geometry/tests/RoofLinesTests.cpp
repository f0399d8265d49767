// Roof sections of c:rcl, the chords of c:tr, the shapes of c:rrs and the legs of c:sth, against
// values worked by hand (a 6000 wide, 8000 long section: P1 (0,0), P2 (6000,0), the third point
// at y 8000) or by shapely.
#include <gtest/gtest.h>

#include <cmath>

#include "roof/geometry/roof_lines.h"
#include "roof/geometry/roof_planes.h"
#include "roof/geometry/roof_shapes.h"
#include "roof/geometry/wall_display.h"

using zeltroof::plan_point;
using zeltroof::roof_section;
using zeltroof::typed_line;

namespace {

roof_section section(const char* t1, const char* t2, double third_y = 8000) {
  roof_section s;
  s.p1 = {0, 0};
  s.p2 = {6000, 0};
  s.p3 = {5000, third_y};  // squared onto x 6000
  s.t1 = t1;
  s.t2 = t2;
  return s;
}

std::string text(const std::vector<typed_line>& lines) {
  std::string out;
  char buf[160];
  for (const typed_line& l : lines) {
    std::snprintf(buf, sizeof buf, "%s %.2f,%.2f-%.2f,%.2f\n", l.type.c_str(), l.from.x, l.from.y, l.to.x, l.to.y);
    out += buf;
  }
  return out;
}

}  // namespace

TEST(RoofSection, EndTreatmentsPlaceTheirLinesAndTheRidge) {
  struct example {
    roof_section s;
    const char* lines;
  };
  roof_section dutch = section("D", "G");
  // Two Dutch ends, each with the setback and overhang answered for it.
  roof_section dutch_both = section("D", "D");
  dutch_both.setback[1] = 1000;
  dutch_both.overhang[1] = 300;
  roof_section dropped = section("G", "DR");
  dropped.pitch = 45;  // the valleys run back 300 / tan 45 = 300
  const example cases[] = {
      {section("G", "G"), "RIDGE 3000.00,0.00-3000.00,8000.00\n"},
      // k = 0.29289322 x 6000 = 1757.36 from each corner; M2 half the end width inside the end.
      {section("G", "R"),
       "HIP 6000.00,6242.64-3000.00,5000.00\nHIP 4242.64,8000.00-3000.00,5000.00\n"
       "HIP 1757.36,8000.00-3000.00,5000.00\nHIP 0.00,6242.64-3000.00,5000.00\n"
       "RIDGE 3000.00,0.00-3000.00,5000.00\n"},
      // Setback 1800, overhang 200: the ridge end 1600 in, the Dutch line 1800 in.
      {dutch,
       "HIP 0.00,0.00-1800.00,1800.00\nHIP 6000.00,0.00-4200.00,1800.00\n"
       "BARGE 3000.00,1600.00-1600.00,1600.00\nBARGE 3000.00,1600.00-4400.00,1600.00\n"
       "DUTCH 1800.00,1800.00-4200.00,1800.00\nRIDGE 3000.00,1600.00-3000.00,8000.00\n"},
      // The second end 1000 back less 300: its ridge end 700 in, its Dutch line 1000 in.
      {dutch_both,
       "HIP 0.00,0.00-1800.00,1800.00\nHIP 6000.00,0.00-4200.00,1800.00\n"
       "BARGE 3000.00,1600.00-1600.00,1600.00\nBARGE 3000.00,1600.00-4400.00,1600.00\n"
       "DUTCH 1800.00,1800.00-4200.00,1800.00\n"
       "HIP 6000.00,8000.00-5000.00,7000.00\nHIP 0.00,8000.00-1000.00,7000.00\n"
       "BARGE 3000.00,7300.00-5300.00,7300.00\nBARGE 3000.00,7300.00-700.00,7300.00\n"
       "DUTCH 5000.00,7000.00-1000.00,7000.00\nRIDGE 3000.00,1600.00-3000.00,7300.00\n"},
      // Saddles run from the corners to the ridge end half the width outside the end.
      {section("S", "G"),
       "SADDLE 0.00,0.00-3000.00,-3000.00\nSADDLE 6000.00,0.00-3000.00,-3000.00\n"
       "RIDGE 3000.00,-3000.00-3000.00,8000.00\n"},
      {dropped,
       "VALLEY 300.00,8000.00-3000.00,10700.00\nVALLEY 5700.00,8000.00-3000.00,10700.00\n"
       "RIDGE 3000.00,0.00-3000.00,10700.00\n"},
      // A side as long as the end: no turn.
      {section("H", "H", 6000),
       "HIP 0.00,0.00-3000.00,3000.00\nHIP 6000.00,0.00-3000.00,3000.00\n"
       "HIP 6000.00,6000.00-3000.00,3000.00\nHIP 0.00,6000.00-3000.00,3000.00\n"
       "RIDGE 3000.00,3000.00-3000.00,3000.00\n"},
      // A side shorter than the end: the corners turn so that the ridge runs along the longer side.
      {section("H", "H", 4000),
       "HIP 0.00,4000.00-2000.00,2000.00\nHIP 0.00,0.00-2000.00,2000.00\n"
       "HIP 6000.00,0.00-4000.00,2000.00\nHIP 6000.00,4000.00-4000.00,2000.00\n"
       "RIDGE 2000.00,2000.00-4000.00,2000.00\n"},
  };
  for (const example& e : cases) {
    std::vector<typed_line> lines;
    EXPECT_EQ(zeltroof::section_lines(e.s, lines), "");
    EXPECT_EQ(text(lines), e.lines) << e.s.t1 << " " << e.s.t2;
  }
}

TEST(RoofSection, SectionsThatCannotBeDrawnAreRefused) {
  std::vector<typed_line> lines;
  roof_section flat = section("G", "G");
  flat.p3 = {9000, 0};  // on the line of the first end
  EXPECT_EQ(zeltroof::section_lines(flat, lines), "Sorry...The Roof Section Has No Width...");
  roof_section same = section("G", "G");
  same.p2 = same.p1;
  EXPECT_EQ(zeltroof::section_lines(same, lines), "Sorry...The Roof Section Has No Width...");
  for (double pitch : {0.0, 90.0, -5.0, std::nan("")}) {
    roof_section s = section("G", "DR");
    s.pitch = pitch;
    EXPECT_EQ(zeltroof::section_lines(s, lines), "Sorry...Current Roof Pitch is Incorrect...") << pitch;
    EXPECT_TRUE(lines.empty());
  }
}

TEST(ArcChords, EqualChordsAlongTheArcAcrossZero) {
  const double pi = 3.14159265358979323846;
  // 90 degrees of radius 1000 at text height 100: ceil(1570.8 / 200) = 8 chords of 11.25 degrees.
  std::vector<typed_line> c = zeltroof::arc_chords({0, 0}, 1000, 0, pi / 2, 100);
  ASSERT_EQ(c.size(), 8u);
  EXPECT_NEAR(c[0].to.x, 1000 * std::cos(11.25 * pi / 180), 1e-9);
  EXPECT_NEAR(c[7].to.y, 1000, 1e-9);
  // 350 to 10 degrees sweeps 20 through 0, not 340 the other way: ceil(349.07 / 200) = 2.
  c = zeltroof::arc_chords({0, 0}, 1000, 350 * pi / 180, 10 * pi / 180, 100);
  ASSERT_EQ(c.size(), 2u);
  EXPECT_NEAR(c[0].to.x, 1000, 1e-9);
  EXPECT_NEAR(c[0].to.y, 0, 1e-9);
  EXPECT_TRUE(zeltroof::arc_chords({0, 0}, 1000, 0, 1, 0).empty());
}

TEST(ChamferLeg, ThreeEqualFacetsOfAnEnd) {
  // 3000 tan 22.5 cos 45 = 878.68; the cut 878.68 x sqrt 2 equals the middle 3000 - 2 x 878.68.
  const double leg = zeltroof::zr_to_hex::chamfer_leg(3000);
  EXPECT_NEAR(leg, 878.68, 0.005);
  EXPECT_NEAR(leg * std::sqrt(2.0), 3000 - 2 * leg, 1e-9);
}

namespace {

double area_of(const std::vector<plan_point>& c) {
  double s = 0;
  for (std::size_t i = 0; i < c.size(); ++i) s += c[i].x * c[(i + 1) % c.size()].y - c[(i + 1) % c.size()].x * c[i].y;
  return std::fabs(s / 2);
}

}  // namespace

// Each shape with its default legs: plan area, extent, and the eave outline 600 outside it, whose
// area and perimeter equal shapely's mitred buffer(600) of the support outline.
TEST(RoofShapes, DefaultOutlinesAndTheirEaves) {
  struct example {
    int button;
    double m2, width, depth, eave_m2, eave_length;
  };
  const example cases[] = {
      {1074, 70, 10000, 7000, 91.84, 38800},    {1075, 112, 14000, 9000, 144.64, 56800},
      {1076, 153, 17000, 12000, 192.84, 68800}, {1077, 114.8, 14000, 10000, 145.04, 52800},
      {1078, 86, 11000, 10000, 112.64, 46800},  {1079, 154, 16000, 14000, 191.44, 64800},
      {1080, 112, 14000, 10000, 142.24, 52800}, {1081, 162, 18000, 13000, 200.64, 66800},
      {1082, 70, 10000, 7000, 91.84, 38800},
  };
  const zeltroof::leg_length defaults = [](plan_point, int, double proposed) { return proposed; };
  for (const example& e : cases) {
    const zeltroof::shape_outline o = zeltroof::trace_shape(e.button, {0, 0}, 1, defaults);
    double minx = 1e300, maxx = -1e300, miny = 1e300, maxy = -1e300;
    for (const plan_point& p : o.corners) {
      minx = std::min(minx, p.x), maxx = std::max(maxx, p.x);
      miny = std::min(miny, p.y), maxy = std::max(maxy, p.y);
    }
    EXPECT_NEAR(area_of(o.corners) / 1e6, e.m2, 1e-6) << e.button;
    EXPECT_NEAR(maxx - minx, e.width, 1e-6) << e.button;
    EXPECT_NEAR(maxy - miny, e.depth, 1e-6) << e.button;
    const std::vector<typed_line> eaves = zeltroof::offset_edges(o.corners, 600);
    std::vector<plan_point> ring;
    double length = 0;
    for (const typed_line& l : eaves) {
      ring.push_back(l.from);
      length += std::hypot(l.to.x - l.from.x, l.to.y - l.from.y);
    }
    EXPECT_NEAR(area_of(ring) / 1e6, e.eave_m2, 1e-6) << e.button;
    EXPECT_NEAR(length, e.eave_length, 1e-6) << e.button;
  }
}

TEST(RoofShapes, DerivedLegsFollowTheLengthsDrawnAndTheCentreMovesToTheBase) {
  // The U's second leg answered 12000: the notch is one third of it deep.
  const zeltroof::shape_outline u =
      zeltroof::trace_shape(1075, {0, 0}, 1, [](plan_point, int, double p) { return p == 9000 ? 12000 : p; });
  EXPECT_NEAR(u.corners[3].y - u.corners[4].y, 4000, 1e-9);
  // The rectangle is placed 6100 at 215 degrees from the base; its reference pair (start, end
  // of the second leg) is then 10000 x 7000 apart, which the command centres on the base.
  const zeltroof::shape_outline r =
      zeltroof::trace_shape(1074, {500, 500}, 1 / 25.4, [](plan_point, int, double p) { return p; });
  EXPECT_NEAR(r.ref_b.x - r.ref_a.x, 10000 / 25.4, 1e-9);
  EXPECT_NEAR(r.ref_a.x, 500 + 6100 / 25.4 * std::cos(215 * 3.14159265358979323846 / 180), 1e-9);
  // The inner deck: the outline moved 2400 inwards is 5200 x 2200.
  const std::vector<typed_line> inner = zeltroof::offset_edges(r.corners, -2400 / 25.4);
  EXPECT_NEAR(inner[0].to.x - inner[0].from.x, 5200 / 25.4, 1e-9);
  EXPECT_NEAR(inner[1].to.y - inner[1].from.y, 2200 / 25.4, 1e-9);
  EXPECT_TRUE(zeltroof::trace_shape(1083, {0, 0}, 1, [](plan_point, int, double p) { return p; }).corners.empty());
}

// RL 2400 at 23 degrees: 1000 from the axis on the rising side is 2400 + 1000 tan 23 = 2824.475,
// on the other side 1975.525; a corner on the axis stays at 2400.
TEST(RoofPlanes, CornersRiseOnTheSideOfTheRise) {
  using zeltroof::point3;
  const std::vector<point3> corners = {{0, 0, 0}, {4000, 0, 0}, {4000, 1000, 0}, {0, -1000, 0}, {2000, 0, 0}};
  const std::vector<double> z = zeltroof::plane_elevations(corners, {0, 0, 0}, {4000, 0, 0}, {2000, 500, 0}, 2400, 23);
  const double expected[] = {2400, 2400, 2824.475, 1975.525, 2400};
  ASSERT_EQ(z.size(), 5u);
  for (std::size_t i = 0; i < 5; ++i) EXPECT_NEAR(z[i], expected[i], 5e-4) << i;
  // A rise along the axis puts no corner on the rising side: every corner off it is lowered.
  const std::vector<double> along =
      zeltroof::plane_elevations(corners, {0, 0, 0}, {4000, 0, 0}, {3000, 0, 0}, 2400, 23);
  EXPECT_NEAR(along[2], 1975.525, 5e-4);
}

TEST(RoofPlanes, OneFaceOfAtMostFourCornersEachWithInnerEdgesHidden) {
  using F = std::vector<std::vector<int>>;
  EXPECT_EQ(zeltroof::plane_faces(2), F{});
  EXPECT_EQ(zeltroof::plane_faces(3), (F{{1, 2, 3}}));
  EXPECT_EQ(zeltroof::plane_faces(4), (F{{1, 2, 3, 4}}));
  EXPECT_EQ(zeltroof::plane_faces(5), (F{{1, 2, 3, -4}, {-1, 4, 5}}));
  EXPECT_EQ(zeltroof::plane_faces(8), (F{{1, 2, 3, -4}, {-1, 4, 5, -6}, {-1, 6, 7, 8}}));
}
