// The drafting commands the modules run: boundaries, hatches and their explosion under a moved
// UCS, polyline arcs, polyface meshes, dimensions, stretch, break, trim, fillet, offset and
// block. Results are read back with ezdxf.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <set>
#include <sstream>

#include "DraftingSupport.h"
#include "host/DrawingIo.h"
#include "host/Selection.h"
#include "host/SysVars.h"
#include "testing/RunCommand.h"

namespace {

// Distances of hatch lines from a point, in spacings, across 45 degree lines.
std::set<long> offsets_in_spacings(const std::vector<std::array<double, 4>>& lines, double ox, double oy,
                                   double spacing, bool& whole) {
  std::set<long> out;
  whole = true;
  const double s = std::sqrt(0.5);
  for (const auto& l : lines) {
    double d = (-(l[0] - ox) * s + (l[1] - oy) * s) / spacing;
    if (std::abs(d - std::round(d)) > 1e-9) whole = false;
    out.insert(std::lround(d));
  }
  return out;
}

TEST_F(Drafting, BoundaryFindsTheClosedRegionRoundAPointAndFailsCleanlyOutsideIt) {
  square();
  auto loose = make(line_list(200, 500, 400, 500));  // a loose line inside changes nothing
  ASSERT_EQ(sds_command(RTSTR, "-boundary", RTSTR, "500,500", RTSTR, "", 0), RTNORM);
  auto polys = of_type(dump(), "LWPOLYLINE");
  ASSERT_EQ(polys.size(), 1u);
  EXPECT_EQ(polys[0], "1 0.0,0.0,0.0;1000.0,0.0,0.0;1000.0,1000.0,0.0;0.0,1000.0,0.0");

  std::size_t before = live_entities();
  EXPECT_EQ(sds_command(RTSTR, "-boundary", RTSTR, "1500,500", RTSTR, "", 0), RTERROR);
  EXPECT_EQ(live_entities(), before);
  // With the advanced boundary set limited to the loose line, no region exists.
  EXPECT_EQ(sds_command(RTSTR, "-boundary", RTSTR, "a", RTSTR, "b", RTSTR, "n", RTENAME, loose.data(), RTSTR, "", RTSTR,
                        "x", RTSTR, "500,500", RTSTR, "", 0),
            RTERROR);
  EXPECT_EQ(live_entities(), before);
}

TEST_F(Drafting, ExplodedLineHatchLiesOnWholeSpacingsFromTheUcsOrigin) {
  square();
  ASSERT_EQ(
      sds_command(RTSTR, "hatch", RTSTR, "lines", RTSTR, "45", RTSTR, "100", RTSTR, "no", RTSTR, "l", RTSTR, "", 0),
      RTERROR);  // "l" is the last line only: it encloses nothing
  // As the floor module does it: the boundary first, then the hatch of that outline.
  ASSERT_EQ(sds_command(RTSTR, "-boundary", RTSTR, "500,500", RTSTR, "", 0), RTNORM);
  ASSERT_EQ(
      sds_command(RTSTR, "hatch", RTSTR, "lines", RTSTR, "45", RTSTR, "100", RTSTR, "no", RTSTR, "l", RTSTR, "", 0),
      RTNORM);
  auto listed = dump();
  EXPECT_EQ(listed[0], "errors 0") << listed[1];
  EXPECT_EQ(of_type(listed, "HATCH"), std::vector<std::string>{"_USER 1"});

  ASSERT_EQ(sds_command(RTSTR, "explode", RTSTR, "l", RTSTR, "", 0), RTNORM);
  sds_name prev;
  ASSERT_EQ(sds_ssget("P", nullptr, nullptr, nullptr, prev), RTNORM);
  long n = 0;
  sds_sslength(prev, &n);
  sds_ssfree(prev);
  auto all = lines_now();
  std::vector<std::array<double, 4>> hatch(all.begin() + 4, all.end());
  EXPECT_EQ(n, static_cast<long>(hatch.size()));
  bool whole = false;
  // Lines every 100 across the square: -7 .. 7 spacings from the diagonal (the corners lie at 7.07).
  EXPECT_EQ(offsets_in_spacings(hatch, 0, 0, 100, whole).size(), 15u);
  EXPECT_TRUE(whole);

  // Moved UCS: the new hatch's lines are whole spacings from (50,0), not from (0,0).
  ASSERT_EQ(sds_command(RTSTR, "erase", RTSTR, "p", RTSTR, "", 0), RTNORM);
  ASSERT_EQ(sds_command(RTSTR, "ucs", RTSTR, "o", RTSTR, "50,0", 0), RTNORM);
  ASSERT_EQ(
      sds_command(RTSTR, "hatch", RTSTR, "lines", RTSTR, "45", RTSTR, "100", RTSTR, "no", RTSTR, "l", RTSTR, "", 0),
      RTNORM);
  ASSERT_EQ(sds_command(RTSTR, "explode", RTSTR, "l", RTSTR, "", 0), RTNORM);
  all = lines_now();
  hatch.assign(all.begin() + 4, all.end());
  ASSERT_FALSE(hatch.empty());
  offsets_in_spacings(hatch, 50, 0, 100, whole);
  EXPECT_TRUE(whole);
  offsets_in_spacings(hatch, 0, 0, 100, whole);
  EXPECT_FALSE(whole);
  EXPECT_EQ(dump()[0], "errors 0");
}

TEST_F(Drafting, NamedPatternsComeFromThePatternFile) {
  square();
  for (const char* pattern : {"ANSI32", "ANSI36", "SPANTILE", "sqdots"})
    ASSERT_EQ(sds_command(RTSTR, "-bhatch", RTSTR, "P", RTSTR, pattern, RTSTR, "50", RTSTR, "0", RTSTR, "500,500",
                          RTSTR, "", 0),
              RTNORM)
        << pattern;
  auto listed = dump();
  EXPECT_EQ(listed[0], "errors 0") << listed[1];
  EXPECT_EQ(of_type(listed, "HATCH"), (std::vector<std::string>{"ANSI32 1", "ANSI36 1", "SPANTILE 1", "SQDOTS 1"}));
  // Dots explode to points, dashes to lines that stay inside the square.
  ASSERT_EQ(sds_command(RTSTR, "explode", RTSTR, "l", RTSTR, "", 0), RTNORM);
  auto dots = of_type(dump(), "POINT");
  // A dot every 50: on the left and bottom sides, not on the top and right ones (a line along a
  // side is inside on one side only), so 20 by 20.
  EXPECT_EQ(dots.size(), 20u * 20u);
  EXPECT_EQ(sds_command(RTSTR, "-bhatch", RTSTR, "P", RTSTR, "nosuch", RTSTR, "1", RTSTR, "0", RTSTR, "500,500", RTSTR,
                        "", 0),
            RTERROR);
}

// A hatch is found by a fence that runs inside its boundary and not by one just outside it.
TEST_F(Drafting, AFenceInsideAHatchFindsIt) {
  square();
  ASSERT_EQ(sds_command(RTSTR, "-boundary", RTSTR, "500,500", RTSTR, "", 0), RTNORM);
  ASSERT_EQ(
      sds_command(RTSTR, "hatch", RTSTR, "lines", RTSTR, "0", RTSTR, "100", RTSTR, "no", RTSTR, "l", RTSTR, "", 0),
      RTNORM);
  sds_resbuf* filter = sds_buildlist(RTDXF0, "hatch", 0);
  auto found = [&](double y) {
    sds_point a = {300, y, 0}, b = {700, y, 0};
    sds_resbuf* fence = sds_buildlist(RTPOINT, a, RTPOINT, b, 0);
    sds_name ss;
    long n = 0;
    if (sds_ssget("F", fence, nullptr, filter, ss) == RTNORM) {
      sds_sslength(ss, &n);
      sds_ssfree(ss);
    }
    sds_relrb(fence);
    return n;
  };
  EXPECT_EQ(found(2), 1);  // between the hatch lines at 0 and 100
  EXPECT_EQ(found(-2), 0);
  sds_relrb(filter);
}

TEST_F(Drafting, PolylineArcsAreStoredAsBulgesAndPfaceIsAPolyfaceMesh) {
  ASSERT_EQ(sds_command(RTSTR, "polyline", RTSTR, "0,0", RTSTR, "A", RTSTR, "CE", RTSTR, "0,100", RTSTR, "100,100",
                        RTSTR, "", 0),
            RTNORM);
  ASSERT_EQ(sds_command(RTSTR, "polyline", RTSTR, "0,0", RTSTR, "A", RTSTR, "S", RTSTR, "100,100", RTSTR, "200,0",
                        RTSTR, "L", RTSTR, "300,0", RTSTR, "", 0),
            RTNORM);
  sds_point v[4] = {{0, 0, 0}, {100, 0, 0}, {100, 100, 50}, {0, 100, 50}};
  ASSERT_EQ(sds_command(RTSTR, "pface", RT3DPOINT, v[0], RT3DPOINT, v[1], RT3DPOINT, v[2], RT3DPOINT, v[3], RTSTR, "",
                        RTSHORT, 1, RTSHORT, 2, RTSHORT, 3, RTSTR, "", RTSHORT, 1, RTSHORT, 3, RTSHORT, 4, RTSTR, "",
                        RTSTR, "", 0),
            RTNORM);
  auto listed = dump();
  EXPECT_EQ(listed[0], "errors 0") << listed[1];
  auto polys = of_type(listed, "LWPOLYLINE");
  ASSERT_EQ(polys.size(), 2u);
  EXPECT_EQ(polys[0], "0 0.0,0.0,0.414214;100.0,100.0,0.0");
  EXPECT_EQ(polys[1], "0 0.0,0.0,-1.0;200.0,0.0,0.0;300.0,0.0,0.0");  // a half circle clockwise over the top
  EXPECT_EQ(of_type(listed, "PFACE"),
            std::vector<std::string>{"0.0,0.0,0.0;100.0,0.0,0.0;100.0,100.0,50.0;0.0,100.0,50.0 | 1,2,3;1,3,4"});
  EXPECT_EQ(sds_command(RTSTR, "pface", RT3DPOINT, v[0], RT3DPOINT, v[1], RT3DPOINT, v[2], RTSTR, "", RTSHORT, 1,
                        RTSHORT, 2, RTSHORT, 9, 0),
            RTERROR);  // no vertex 9
}

TEST_F(Drafting, Dim1MeasuresPanelsAndWritesTheTextUnderDimzin) {
  // Panels 90 wide at x 0, 1000 and 2500: the dimensions run along their edges.
  const double xs[] = {0, 90, 1000, 1090, 2500, 2590};
  auto dimension_all = [&] {
    for (int i = 0; i + 1 < 6; ++i) {
      sds_point a = {xs[i], 0, 0}, b = {xs[i + 1], 0, 0}, at = {0, -300, 0};
      ASSERT_EQ(sds_command(RTSTR, "dim1", RTSTR, "hor", RTPOINT, a, RTPOINT, b, RTPOINT, at, RTSTR, "", 0), RTNORM);
    }
  };
  dimension_all();
  sds_resbuf v;
  v.restype = RTSHORT;
  v.resval.rint = 8;
  sds_setvar("DIMZIN", &v);
  dimension_all();
  auto listed = dump();
  EXPECT_EQ(listed[0], "errors 0") << listed[1];
  EXPECT_EQ(of_type(listed, "DIMENSION"),
            (std::vector<std::string>{"90.0 | 90.0000", "910.0 | 910.0000", "90.0 | 90.0000", "1410.0 | 1410.0000",
                                      "90.0 | 90.0000", "90.0 | 90", "910.0 | 910", "90.0 | 90", "1410.0 | 1410",
                                      "90.0 | 90"}));
  sds_point a = {0, 0, 0}, b = {0, 250, 0}, at = {-100, 0, 0};
  ASSERT_EQ(sds_command(RTSTR, "dim1", RTSTR, "ver", RTPOINT, a, RTPOINT, b, RTPOINT, at, RTSTR, "", 0), RTNORM);
  EXPECT_EQ(of_type(dump(), "DIMENSION").back(), "250.0 | 250");
  EXPECT_EQ(sds_command(RTSTR, "dim1", RTSTR, "hor", RTPOINT, a, RTPOINT, a, RTPOINT, at, RTSTR, "", 0), RTERROR);
}

TEST_F(Drafting, StretchMovesThePointsInsideTheWindowOnly) {
  sds_point c1 = {0, 950, 0}, c2 = {0, 1050, 0}, c3 = {1000, 950, 0}, c4 = {1000, 1050, 0};
  make(sds_buildlist(RTDXF0, "TRACE", 10, c1, 11, c2, 12, c3, 13, c4, 0));  // the head
  make(line_list(500, 0, 500, 950));                                        // a stud below it
  make(line_list(2000, 0, 2000, 1000));                                     // outside
  ASSERT_EQ(sds_command(RTSTR, "stretch", RTSTR, "c", RTSTR, "-10,900", RTSTR, "1010,1100", RTSTR, "", RTSTR, "0,0",
                        RTSTR, "0,40", 0),
            RTNORM);
  auto listed = dump();
  EXPECT_EQ(of_type(listed, "LINE"), (std::vector<std::string>{"500.0,0.0 500.0,990.0", "2000.0,0.0 2000.0,1000.0"}));
  const host::DbObject& head = h().drawing().obj(h().drawing().entities[0]);
  EXPECT_EQ(head.point(10).y, 990);
  EXPECT_EQ(head.point(13).y, 1090);
}

TEST_F(Drafting, BreakTrimFilletAndOffsetReshapeLines) {
  auto line = make(line_list(0, 0, 1000, 0));
  sds_point b3 = {400, 0, 0}, b2 = {400, 0};
  ASSERT_EQ(sds_command(RTSTR, "break", RTENAME, line.data(), RT3DPOINT, b3, RTPOINT, b2, 0), RTNORM);
  EXPECT_EQ(of_type(dump(), "LINE"), (std::vector<std::string>{"0.0,0.0 400.0,0.0", "400.0,0.0 1000.0,0.0"}));
  sds_command(RTSTR, "erase", RTSTR, "all", RTSTR, "", 0);

  // Two face lines, two jambs as cutting edges, a fence between the jambs.
  make(line_list(0, 0, 1000, 0));
  make(line_list(0, 100, 1000, 100));
  auto j1 = make(line_list(400, -10, 400, 110));
  auto j2 = make(line_list(600, -10, 600, 110));
  ASSERT_EQ(sds_command(RTSTR, "trim", RTENAME, j1.data(), RTENAME, j2.data(), RTSTR, "", RTSTR, "f", RTSTR, "500,-25",
                        RTSTR, "500,125", RTSTR, "", RTSTR, "", 0),
            RTNORM);
  EXPECT_EQ(of_type(dump(), "LINE"),
            (std::vector<std::string>{"0.0,0.0 400.0,0.0", "0.0,100.0 400.0,100.0", "400.0,-10.0 400.0,110.0",
                                      "600.0,-10.0 600.0,110.0", "600.0,0.0 1000.0,0.0", "600.0,100.0 1000.0,100.0"}));
  sds_command(RTSTR, "erase", RTSTR, "all", RTSTR, "", 0);

  // Fillet with radius 0 meets the lines; with 50 it adds the arc.
  auto a = make(line_list(0, 0, 90, 0));
  auto b = make(line_list(100, 10, 100, 100));
  ASSERT_EQ(sds_command(RTSTR, "fillet", RTENAME, a.data(), RTENAME, b.data(), 0), RTNORM);
  EXPECT_EQ(of_type(dump(), "LINE"), (std::vector<std::string>{"0.0,0.0 100.0,0.0", "100.0,100.0 100.0,0.0"}));
  ASSERT_EQ(sds_command(RTSTR, "fillet", RTSTR, "r", RTREAL, 50.0, 0), RTNORM);
  ASSERT_EQ(sds_command(RTSTR, "fillet", RTENAME, a.data(), RTENAME, b.data(), 0), RTNORM);
  auto listed = dump();
  EXPECT_EQ(of_type(listed, "LINE"), (std::vector<std::string>{"0.0,0.0 50.0,0.0", "100.0,100.0 100.0,50.0"}));
  EXPECT_EQ(of_type(listed, "ARC"), std::vector<std::string>{"50.0,50.0 50.0 270.0 0.0"});
  sds_command(RTSTR, "erase", RTSTR, "all", RTSTR, "", 0);

  // Offset of a closed outline towards a point inside sets it in.
  ASSERT_EQ(
      sds_command(RTSTR, "polyline", RTSTR, "0,0", RTSTR, "100,0", RTSTR, "100,100", RTSTR, "0,100", RTSTR, "c", 0),
      RTNORM);
  sds_name outline;
  sds_entlast(outline);
  ASSERT_EQ(sds_command(RTSTR, "offset", RTREAL, 10.0, RTENAME, outline, RTSTR, "50,50", RTSTR, "", 0), RTNORM);
  EXPECT_EQ(of_type(dump(), "LWPOLYLINE").back(), "1 10.0,10.0,0.0;90.0,10.0,0.0;90.0,90.0,0.0;10.0,90.0,0.0");
  // A later object that cannot be offset fails the command, and the first offset goes too.
  std::size_t before = live_entities();
  EXPECT_EQ(sds_command(RTSTR, "offset", RTREAL, 5.0, RTENAME, outline, RTSTR, "50,50", RTSTR, "999,999", RTSTR, "", 0),
            RTERROR);
  EXPECT_EQ(live_entities(), before);
}

TEST_F(Drafting, BlockAsksBeforeRedefiningAndOopsBringsTheEntitiesBack) {
  auto l = make(line_list(0, 0, 10, 0));
  sds_point base = {0, 0, 0};
  ASSERT_EQ(sds_command(RTSTR, "block", RTSTR, "iso", RT3DPOINT, base, RTENAME, l.data(), RTSTR, "", 0), RTNORM);
  EXPECT_EQ(live_entities(), 0u);
  ASSERT_EQ(sds_command(RTSTR, "oops", 0), RTNORM);
  EXPECT_EQ(live_entities(), 1u);
  // Answered No: nothing changes; not answered (straight to the base point): redefined.
  ASSERT_EQ(sds_command(RTSTR, "block", RTSTR, "iso", RTSTR, "n", 0), RTNORM);
  EXPECT_EQ(live_entities(), 1u);
  auto l2 = make(line_list(0, 0, 0, 20));
  ASSERT_EQ(sds_command(RTSTR, "block", RTSTR, "iso", RT3DPOINT, base, RTENAME, l2.data(), RTSTR, "", 0), RTNORM);
  const host::BlockDef& def = h().drawing().blocks[static_cast<std::size_t>(h().drawing().find_block("iso"))];
  int live = 0;
  for (std::uint32_t id : def.entities)
    if (!h().drawing().obj(id).erased) ++live;
  EXPECT_EQ(live, 1);
  EXPECT_EQ(dump()[0], "errors 0");
}

TEST_F(Drafting, TraceChamferAndRotate3dMakeRealGeometry) {
  ASSERT_EQ(sds_command(RTSTR, "trace", RTREAL, 10.0, RTSTR, "0,0", RTSTR, "100,0", RTSTR, "100,50", RTSTR, "", 0),
            RTNORM);
  auto listed = dump();
  EXPECT_EQ(listed[0], "errors 0");
  EXPECT_EQ(of_type(listed, "TRACE").size(), 0u);
  EXPECT_EQ(std::count(listed.begin(), listed.end(), "TRACE"), 2);
  const host::DbObject& first = h().drawing().obj(h().drawing().entities[0]);
  EXPECT_EQ(first.point(10).y, 5);
  EXPECT_EQ(first.point(11).y, -5);
  sds_command(RTSTR, "erase", RTSTR, "all", RTSTR, "", 0);

  auto a = make(line_list(0, 0, 100, 0));
  auto b = make(line_list(100, 0, 100, 100));
  sds_resbuf v;
  v.restype = RTREAL;
  v.resval.rreal = 20;
  sds_setvar("CHAMFERA", &v);
  v.resval.rreal = 30;
  sds_setvar("CHAMFERB", &v);
  ASSERT_EQ(sds_command(RTSTR, "chamfer", RTENAME, a.data(), RTENAME, b.data(), 0), RTNORM);
  EXPECT_EQ(of_type(dump(), "LINE"),
            (std::vector<std::string>{"0.0,0.0 80.0,0.0", "100.0,100.0 100.0,30.0", "80.0,0.0 100.0,30.0"}));
  sds_command(RTSTR, "erase", RTSTR, "all", RTSTR, "", 0);

  // A member outline standing on its end, turned about x to lie along the building.
  ASSERT_EQ(sds_command(RTSTR, "polyline", RTSTR, "0,0", RTSTR, "50,0", RTSTR, "50,100", RTSTR, "", 0), RTNORM);
  sds_point at = {0, 0, 0};
  ASSERT_EQ(sds_command(RTSTR, "rotate3d", RTSTR, "l", RTSTR, "", RTSTR, "x", RT3DPOINT, at, RTSTR, "-90", 0), RTNORM);
  // In the world the outline now runs down the y axis: (50,100,0) went to (50,0,-100).
  const host::DbObject& pl = h().drawing().obj(h().drawing().entities.back());
  host::Point3 n = pl.point(210);
  EXPECT_NEAR(n.y, 1, 1e-12);
  EXPECT_EQ(dump()[0], "errors 0");
  EXPECT_EQ(sds_command(RTSTR, "rotate3d", RTSTR, "l", RTSTR, "", RTSTR, "q", RT3DPOINT, at, RTSTR, "-90", 0), RTERROR);
}

TEST_F(Drafting, LinetypeLoadPurgeSetdimAndFiles) {
  ASSERT_EQ(sds_command(RTSTR, "linetype", RTSTR, "load", RTSTR, "dot,dashed", RTSTR, "icad.lin", RTSTR, "", 0),
            RTNORM);
  sds_resbuf* dot = sds_tblsearch("LTYPE", "DOT", 0);
  ASSERT_NE(dot, nullptr);
  sds_relrb(dot);
  EXPECT_EQ(sds_command(RTSTR, "linetype", RTSTR, "load", RTSTR, "nosuch", RTSTR, "icad.lin", RTSTR, "", 0), RTERROR);

  // Purge all without verifying: DASHED goes, DOT (used by a layer) stays.
  sds_command(RTSTR, "layer", RTSTR, "n", RTSTR, "dotted", RTSTR, "l", RTSTR, "DOT", RTSTR, "dotted", RTSTR, "", 0);
  make(line_list(0, 0, 1, 1, "dotted"));
  ASSERT_EQ(sds_command(RTSTR, "purge", RTSTR, "a", RTSTR, "*", RTSTR, "N", 0), RTNORM);
  sds_resbuf* dashed = sds_tblsearch("LTYPE", "DASHED", 0);
  EXPECT_EQ(dashed, nullptr);
  if (dashed) sds_relrb(dashed);
  dot = sds_tblsearch("LTYPE", "DOT", 0);
  EXPECT_NE(dot, nullptr);
  if (dot) sds_relrb(dot);

  ASSERT_EQ(sds_command(RTSTR, "setdim", RTSTR, "", RTREAL, 3.5, RTSTR, "", RTREAL, 1.0, 0), RTNORM);
  EXPECT_EQ(h().sysvars().real("DIMSCALE"), 1);
  EXPECT_EQ(h().sysvars().real("DIMTXT"), 3.5);
  EXPECT_EQ(h().sysvars().real("DIMEXO"), 1);
  ASSERT_EQ(sds_command(RTSTR, "vpoint", RTSTR, "1,-1,1", 0), RTNORM);
  EXPECT_EQ(h().sysvars().point("VIEWDIR").y, -1);
  EXPECT_EQ(sds_command(RTSTR, "hide", 0), RTNORM);

  // A drawing named ".dwg" is found as its ".dxf".
  char found[SDS_MAX_PATH];
  ASSERT_EQ(sds_findfile("icad.dwg", found), RTNORM);
  EXPECT_EQ(std::string(found), std::string(MV_SUPPORT_DIR) + "/icad.dxf");
  // The template beside the program starts a new drawing.
  ASSERT_EQ(sds_command(RTSTR, "new", RTSTR, "icad.dwg", 0), RTNORM);
  EXPECT_EQ(live_entities(), 0u);
  EXPECT_EQ(dump()[0], "errors 0");
}

}  // namespace
