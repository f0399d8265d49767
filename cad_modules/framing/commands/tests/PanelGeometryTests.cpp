// Automatic breaking, wall dimensions, guide erasing and 3D panels on drawings made in the host.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <tuple>

#include "PanelEditSupport.h"
#include "common/data_records.h"
#include "common/geometry/member_geometry.h"
#include "common/record_error.h"
#include "common/tests/output_records.h"
#include "framing/commands/zf_3d.h"
#include "framing/commands/zf_auto_break.h"
#include "framing/commands/zf_dimensions.h"
#include "framing/commands/zf_erase_guides.h"
#include "framing/engineering/wall_plan.h"

namespace {

PanelEdit::records wall_records(double maximum) {
  return {{"panel trace", "S89 S89 89 89 " + std::to_string(static_cast<int>(maximum)) + " 0 EOL"},
          {"panel code", "0 2700 2700 0 0 L 1 E EOL"},
          {"panel load", "x L 0 0 \"1 0 0 5\" EOL"}};
}

class Breaking : public PanelEdit {
 protected:
  void SetUp() override {
    PanelEdit::SetUp();
    view("A", 10000, 15000, 40000);
    centre_view(10000, 15000);
  }
  // The lengths of the horizontal panels along the row at y, from left to right.
  std::vector<double> row(double y) {
    std::vector<std::pair<double, double>> pieces;
    for (const ent& e : all("TRACE")) {
      sds_point c1, c2, c3, c4;
      get_entity_corners(e.name, c1, c2, c3, c4);
      if (has_xdata(e.name, "panel trace") && std::abs(c1[1] - c3[1]) < 1e-6 &&
          std::abs((c1[1] + c2[1]) / 2 - y) < 1e-6)
        pieces.push_back({c1[0], std::round(get_member_length(e.name) * 1000) / 1000});
    }
    std::sort(pieces.begin(), pieces.end());
    std::vector<double> out;
    for (const auto& p : pieces) out.push_back(p.second);
    return out;
  }
  // A wall standing on the panel's first side from x0 to x0 + 90.
  void junction(double x0, double y) { panel(x0 + 45, y + 45, x0 + 45, y + 2000, 90, wall_records(6000)); }
};

}  // namespace

TEST_F(Breaking, OverLengthPanelsSplitAtJunctionsOrClearOfOpenings) {
  ent first = panel(0, 0, 9000, 0, 90, wall_records(6000));
  junction(4910, 0);  // a junction at 5000
  panel(0, 3000, 14000, 3000, 90, wall_records(6000));
  junction(3910, 3000);
  junction(8910, 3000);
  panel(0, 6000, 7000, 6000, 90, wall_records(6000));
  panel(0, 9000, 10000, 9000, 90, wall_records(6000));
  panel(0, 12000, 9000, 12000, 90, wall_records(6000));
  sds_point o1 = {4000, 12040, 0}, o2 = {4000, 11960, 0}, o3 = {5000, 12040, 0}, o4 = {5000, 11960, 0};
  trace(o1, o2, o3, o4, {{"panel opening", "W 1 2100 2100 EOL"}});
  zf_auto_break::run_pab();

  EXPECT_EQ(row(0), (std::vector<double>{5000, 4000}));
  EXPECT_EQ(row(3000), (std::vector<double>{4000, 5000, 5000}));
  EXPECT_EQ(row(6000), (std::vector<double>{5250, 1750}));  // at 3L/4
  // 3L/4 is too long and L/4 would leave a remainder to break again: L/2, two pieces make it.
  EXPECT_EQ(row(9000), (std::vector<double>{5000, 5000}));
  EXPECT_EQ(row(12000), (std::vector<double>{6000, 3000}));  // 2w clear of the opening
  EXPECT_EQ(said().find("Remain Over Length"), std::string::npos);
  // The remainder carries every framing record of the panel it came from.
  std::vector<ent> traces = all("TRACE");
  const ent& remainder = traces.back();
  for (const char* app : {"panel trace", "panel code", "panel load"})
    EXPECT_EQ(remainder.record(app), first.record(app)) << app;
}

// The longest panel the wall system allows is read whole: "6OOO" or "6,0e3" is refused naming the
// wall and nothing is broken, never broken at 6 mm; a trace record given twice is refused too.
TEST_F(Breaking, ADamagedLongestPanelIsRefusedAndNothingBreaks) {
  const struct {
    const char* longest;
    bool twice;
    const char* said;
  } cases[] = {
      {"6OOO", false, "the \"panel trace\" record has a field 4 (longest panel, \"6OOO\") that is no number"},
      {"6,0e3", false, "the \"panel trace\" record has a field 4 (longest panel, \"6,0e3\") that is no number"},
      {"6000", true, "the \"panel trace\" record is given twice"}};
  for (const auto& c : cases) {
    for (const ent& e : all("TRACE")) sds_entdel(e.name);
    PanelEdit::records records = wall_records(6000);
    records[0].second = std::string("S89 S89 89 89 ") + c.longest + " 0 EOL";
    ent wall = panel(0, 0, 9000, 0, 90, records);
    if (c.twice) set_xdata_texts(wall.name, "panel trace", {records[0].second, records[0].second});
    std::string said;
    try {
      zf_auto_break breaker;
      breaker.break_over_length_panels();
    } catch (const record_error& e) {
      said = e.what();
    }
    EXPECT_NE(said.find(c.said), std::string::npos) << c.longest << ": " << said;
    EXPECT_EQ(row(0), (std::vector<double>{9000})) << c.longest;
  }
}

// A 13,925 wall with a wall butting in at 3,160-3,250 and a longest panel of 7,500: a break at
// the T would leave 10,675, to be broken again; at the middle two pieces make the wall.
TEST_F(Breaking, AWallBreaksWhereTwoPiecesMakeIt) {
  panel(0, 0, 13925, 0, 90, wall_records(7500));
  junction(3160, 0);
  zf_auto_break breaker;
  breaker.break_over_length_panels();
  EXPECT_EQ(breaker.remaining_over_length(), 0);
  EXPECT_EQ(row(0), (std::vector<double>{6962.5, 6962.5}));
}

// No break in an opening: a 14 m wall whose wall butting in at 7000 meets it inside a 6 m door
// (4000-10000) is left whole, the command naming the door and both walls; with the wall butting
// in beside a window instead, the break keeps two stud places clear of the window (today it
// breaks at the wall's far face, 7045).
TEST_F(Breaking, ABreakNeverFallsInAnOpeningAndAWallButtingInAcrossADoorIsRefused) {
  PanelEdit::records door_wall = wall_records(7500), window_wall = wall_records(7500);
  door_wall[1].second = "0 2700 2700 0 0 L 4 E EOL";
  panel(0, 0, 14000, 0, 90, door_wall);
  panel(7000, 45, 7000, 3000, 90, wall_records(7500));  // L1, faces 6955-7045
  sds_point d1 = {4000, 40, 0}, d2 = {4000, -40, 0}, d3 = {10000, 40, 0}, d4 = {10000, -40, 0};
  trace(d1, d2, d3, d4, {{"panel opening", "D 2100x6000UD 2100 2100 EOL"}});
  zf_auto_break breaker;
  breaker.break_over_length_panels();
  EXPECT_EQ(breaker.remaining_over_length(), 1);
  EXPECT_EQ(row(0), (std::vector<double>{14000}));
  EXPECT_NE(said().find("Panel L4: the opening 2100x6000UD stands across the wall L1, which butts into it at "),
            std::string::npos)
      << said();
  // A window 7100-7600 beside the wall butting in at 6955-7045, the break's only junction within
  // the longest panel: the break keeps two stud places (180) clear of the window.
  panel(0, 20000, 14000, 20000, 90, window_wall);
  panel(7000, 20045, 7000, 23000, 90, wall_records(7500));
  sds_point w1 = {7100, 20040, 0}, w2 = {7100, 19960, 0}, w3 = {7600, 20040, 0}, w4 = {7600, 19960, 0};
  trace(w1, w2, w3, w4, {{"panel opening", "W 1200x500 2100 1200 EOL"}});
  centre_view(10000, 20000);
  zf_auto_break again;
  again.break_over_length_panels();
  const std::vector<double> pieces = row(20000);
  ASSERT_GE(pieces.size(), 2u);
  double at = 0;
  for (std::size_t k = 0; k + 1 < pieces.size(); ++k) {
    at += pieces[k];
    EXPECT_TRUE(at <= 7100 - 180 || at >= 7600 + 180) << at;
  }
}

// The faces of the walls at a panel's own corners are junctions too, but a break there would
// leave a piece a wall thick: only a junction that leaves room for the end studs either side serves.
TEST_F(Breaking, TheWallsAtAPanelsOwnCornersAreNoPlaceToBreakIt) {
  panel(0, 45, 9000, 45, 90, wall_records(6000));
  for (double x : {45.0, 8955.0}) panel(x, 0, x, 4000, 90, wall_records(6000));  // faces 0-90, 8910-9000
  zf_auto_break().break_over_length_panels();
  // Broken between its ends instead: at L/2, where both pieces fit (3L/4 is too long, and L/4
  // would leave a remainder to break again).
  EXPECT_EQ(row(45), (std::vector<double>{4500, 4500}));
}

// Traced on centre lines between two outer corners, a 7500 wall runs through both to the other
// walls' outer faces (their actual width 89): its frame is 7500 + 2 x 44.5 = 7589 long, which the
// panel detailing refuses under a longest panel of 7500. The break measures the frame too, so the
// first piece's frame (44.5 past its start, up to the break) fits.
TEST_F(Breaking, AWallIsMeasuredByTheFrameItsEndsGiveIt) {
  const ent wall = panel(0, 0, 7500, 0, 90, wall_records(7500));
  for (double x : {0.0, 7500.0}) panel(x, 0, x, 3000, 90, wall_records(7500));
  auto frame_length = [&](const ent& e) {
    std::vector<std::pair<long, long>> entities;
    for (const ent& t : all("TRACE")) entities.emplace_back(t.name[0], t.name[1]);
    return wall_frame_extent(read_wall_plan(entities, 1), e.name, 1).length;
  };
  EXPECT_DOUBLE_EQ(frame_length(wall), 7589);
  zf_auto_break breaker;
  breaker.break_over_length_panels();
  EXPECT_EQ(breaker.remaining_over_length(), 0);
  EXPECT_EQ(row(0), (std::vector<double>{5625, 1875}));
  for (const ent& e : all("TRACE")) EXPECT_LE(frame_length(e), 7500);
}

// A wall with a 4800 sliding door and a 2400 window a short pier apart, 1500 of wall before the
// door and 300 past the window, longer than the 7500 its system allows: the only place to break it
// in two is the pier between the openings, two stud places (180) clear of each. A pier of exactly
// 360 takes the break at its middle, 180 from both; one of 340 has no place, and the wall is left
// whole, no piece of it cut (a break in the first pier would leave a remainder over length, to be
// cut again into pieces that fit no better).
TEST_F(Breaking, AWallThatCannotBreakIsLeftWholeAndABreakMayStandExactlyAtTheClearance) {
  const struct {
    double pier;
    std::vector<double> pieces;
    long over;
  } cases[] = {{360, {6480, 2880}, 0}, {340, {9340}, 1}};
  double y = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pier);
    const double door = 1500, window = door + 4800 + c.pier, end = window + 2400 + 300;
    panel(0, y, end, y, 90, wall_records(7500));
    for (const auto& [a, b, record] : {std::tuple{door, door + 4800, "D 2100x4800UD 2100 2100 EOL"},
                                       std::tuple{window, window + 2400, "W 1200x2400 2100 1200 EOL"}}) {
      sds_point o1 = {a, y + 40, 0}, o2 = {a, y - 40, 0}, o3 = {b, y + 40, 0}, o4 = {b, y - 40, 0};
      trace(o1, o2, o3, o4, {{"panel opening", record}});
    }
    centre_view(end / 2, y);
    zf_auto_break breaker;
    breaker.break_over_length_panels();
    EXPECT_EQ(row(y), c.pieces);
    EXPECT_EQ(breaker.remaining_over_length(), c.over);
    y += 20000;
  }
}

TEST_F(Breaking, PanelsThatCannotSplitAreMarkedAndCounted) {
  for (int i = 0; i < 3; ++i) panel(0, 3000.0 * i, 300, 3000.0 * i, 90, wall_records(200));
  zf_auto_break breaker;
  breaker.break_over_length_panels();
  EXPECT_EQ(breaker.remaining_over_length(), 3);
  EXPECT_NE(said().find("Please Note...A Total of 3 Remain Over Length...\n"), std::string::npos);
  EXPECT_EQ(std::count_if(h().markers.begin(), h().markers.end(), [](const auto& m) { return m.colour == 1; }), 36);
  EXPECT_EQ(all("TRACE").size(), 3u);
}

// A plan just traced has no sheet views: every wall of the drawing is broken.
TEST_F(PanelEdit, APlanWithoutSheetViewsIsBrokenWhole) {
  panel(0, 45, 9000, 45, 90, wall_records(6000));
  panel(0, 3045, 7000, 3045, 90, wall_records(6000));
  zf_auto_break breaker;
  EXPECT_TRUE(breaker.break_over_length_panels());
  EXPECT_EQ(breaker.remaining_over_length(), 0);
  EXPECT_EQ(all("TRACE").size(), 4u);  // 9000 in two at L/2 (3L/4 is too long), 7000 in two
  EXPECT_NE(said().find("2 Over Length Panel Break(s) Made..."), std::string::npos) << said();
}

// With sheet views, the walls are those of the view at the view centre; where no view holds it,
// the command says so and breaks nothing.
TEST_F(PanelEdit, SheetViewsButNoneAtTheViewCentreBreakNothing) {
  panel(0, 0, 9000, 0, 90, wall_records(6000));
  view("A", 50000, 50000, 1000);
  centre_view(0, 0);
  zf_auto_break breaker;
  EXPECT_FALSE(breaker.break_over_length_panels());
  EXPECT_NE(said().find("Sorry...No Sheet View Holds the View Centre...No Panels Broken..."), std::string::npos)
      << said();
  EXPECT_EQ(all("TRACE").size(), 1u);
}

TEST_F(PanelEdit, DimensionsChainTheFirstEndsOfThePickedPanels) {
  sds_command(RTSTR, "setvar", RTSTR, "dimtxt", RTREAL, 100.0, 0);
  sds_command(RTSTR, "setvar", RTSTR, "dimexo", RTREAL, 10.0, 0);
  std::string picks;
  // The third wall stands against the second, its face a rounding off the other's: no dimension
  // of nothing between them.
  for (double x : {0.0, 1000.0, 1090.0 + 1e-9, 2500.0})
    picks += pick(panel(x + 45, 0, x + 45, 3000, 90, wall_records(6000)));
  // Return first: the set-up command runs, then the place is asked again.
  script("\n1000,4000\n" + picks + "\n");
  zf_dimensions::run_dhh();
  EXPECT_NE(log().find("setdim"), std::string::npos);
  EXPECT_LT(log().find("setdim"), log().find("dim1"));
  std::vector<double> measured;
  for (const ent& d : all("DIMENSION")) {
    std::string layer;
    double value = 0;
    sds_point origin;
    get_entity_string(d.name, layer, 8);
    get_entity_real(d.name, value, 42);
    get_entity_point(d.name, origin, 13);
    EXPECT_EQ(layer, "dim");
    EXPECT_DOUBLE_EQ(origin[1], 4000 - 210);  // below the line, by 2 DIMTXT + DIMEXO
    measured.push_back(std::round(value * 1000) / 1000);
  }
  EXPECT_EQ(measured, (std::vector<double>{90, 910, 90, 90, 1320, 90}));
}

TEST_F(PanelEdit, ErasingGuidesKeepsEveryFramingItem) {
  std::string picks;
  std::vector<std::pair<const char*, bool>> kinds = {
      {"", false},        {"other app", false}, {"panel code", true}, {"panel opening", true},
      {"vd_ref_a", true}, {"vd_text", true},    {"vd_ceiling", true}};
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    sds_point a = {0, 100.0 * i, 0}, b = {1000, 100.0 * i, 0};
    sds_resbuf* l = sds_buildlist(RTDXF0, "LINE", 10, a, 11, b, 0);
    sds_entmake(l);
    sds_relrb(l);
    ent e;
    sds_entlast(e.name);
    if (*kinds[i].first) set_xdata_text(e.name, kinds[i].first, "1");
    picks += pick(e);
  }
  script(picks + "\n");
  zf_erase_guides::run_eg();
  std::vector<ent> left = all("LINE");
  ASSERT_EQ(left.size(), 5u);
  for (const ent& e : left) {
    sds_point a;
    get_entity_point(e.name, a, 10);
    EXPECT_TRUE(kinds.at(static_cast<std::size_t>(a[1] / 100)).second) << a[1];
  }
}

namespace {

struct face_range {
  double lo[3] = {HUGE_VAL, HUGE_VAL, HUGE_VAL}, hi[3] = {-HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
  int faces = 0, colour = 256;  // by layer unless a face has its own
};

class Model : public PanelEdit {
 protected:
  // The extent and count of the faces made from each source handle.
  std::map<std::string, face_range> faces() {
    std::map<std::string, face_range> out;
    for (const ent& f : all("3DFACE")) {
      std::string source;
      get_xdata_text(f.name, source, 1000, "panel 3d");
      face_range& r = out[source];
      ++r.faces;
      get_entity_integer(f.name, r.colour, 62);
      for (int code : {10, 11, 12, 13}) {
        sds_point p;
        get_entity_point(f.name, p, code);
        for (int k = 0; k < 3; ++k) r.lo[k] = std::min(r.lo[k], p[k]), r.hi[k] = std::max(r.hi[k], p[k]);
      }
    }
    return out;
  }
};

}  // namespace

TEST_F(Model, PanelsBeamsCeilingsAndPostsBecomeBoxesAndASecondRunErasesThem) {
  ent raked = panel(0, 0, 3000, 0, 90, {{"panel code", "0 2700 2700 0 10 L 1 E EOL"}}, 1);
  ent plain = panel(0, 2000, 3000, 2000, 90, {{"panel code", "100 2400 2400 0 0 L 2 E EOL"}}, 255);
  ent beam = panel(0, 5000, 3000, 5000, 90, {{"panel beam", "B 0 300 3 4 5 6 7 8 9 2700 11 100 0 EOL"}});
  ent ceiling = panel(5000, 0, 5000, 3000, 1200, {{"panel ceiling", "0 1 2 3 4 2400 EOL"}});
  ent post = panel(8000, 0, 8000, 90, 90, {{"panel post", "0 1 2 S 4 5 6 50 2400 EOL"}});
  std::size_t before = all("TRACE").size();
  zf_3d::run_p3d();
  std::map<std::string, face_range> f = faces();
  const face_range &w = f[raked.handle()], &p = f[plain.handle()], &b = f[beam.handle()], &c = f[ceiling.handle()];
  EXPECT_EQ(w.faces, 5);
  EXPECT_EQ(w.colour, 2);
  EXPECT_NEAR(w.hi[2] - 2700, 3000 * std::tan(10 * std::numbers::pi / 180), 1e-6);  // about 529
  EXPECT_EQ(p.colour, 256);
  EXPECT_EQ(p.lo[2], 100);
  EXPECT_EQ(p.hi[2], 2500);
  EXPECT_EQ(b.faces, 5);
  EXPECT_EQ(b.lo[0], -100);  // the first end only
  EXPECT_EQ(b.hi[0], 3000);
  EXPECT_EQ(b.lo[2], 2400);
  EXPECT_EQ(b.hi[2], 2700);
  EXPECT_EQ(c.lo[2], 2400);
  EXPECT_EQ(c.hi[2], 2490);
  std::vector<ent> traces = all("TRACE");
  ASSERT_EQ(traces.size(), before + 1);
  double thickness = 0;
  int colour = 0;
  sds_point corner;
  get_entity_real(traces.back().name, thickness, 39);
  get_entity_integer(traces.back().name, colour, 62);
  get_entity_point(traces.back().name, corner, 10);
  EXPECT_EQ(thickness, 2400);
  EXPECT_EQ(colour, 161);
  EXPECT_EQ(corner[2], 50);
  EXPECT_NE(said().find("\nCreating 3D Panels Now Complete...\n"), std::string::npos);

  zf_3d::run_p3d();
  EXPECT_TRUE(all("3DFACE").empty());
  EXPECT_EQ(all("TRACE").size(), before);
  EXPECT_NE(said().find("\nErased Existing 3D Panels...\n"), std::string::npos);
  (void)post;
}

TEST_F(Model, InchDrawingsScaleTheRecordsButNotTheBeamExtensions) {
  sds_command(RTSTR, "setvar", RTSTR, "lunits", RTSHORT, 4, 0);
  ent beam = panel(0, 500, 100, 500, 4, {{"panel beam", "B 0 254 3 4 5 6 7 8 9 2540 11 100 0 EOL"}});
  ent ceiling = panel(500, 0, 500, 100, 40, {{"panel ceiling", "0 1 2 3 4 2540 EOL"}});
  zf_3d::run_p3d();
  std::map<std::string, face_range> f = faces();
  EXPECT_NEAR(f[beam.handle()].lo[0], -100, 1e-9);
  EXPECT_NEAR(f[beam.handle()].lo[2], 90, 1e-9);
  EXPECT_NEAR(f[beam.handle()].hi[2], 100, 1e-9);
  EXPECT_NEAR(f[ceiling.handle()].lo[2], 100, 1e-9);
  EXPECT_NEAR(f[ceiling.handle()].hi[2], 100 + 90 / 25.4, 1e-9);
}

TEST_F(Model, APanelInASecondaryViewIsBuiltOverThePrimaryView) {
  using host::Group;
  view("A", 5000, 5000, 10000);
  view("B", 55000, 5000, 10000);
  for (auto [app, x] : {std::pair{"vd_ref_a", 1000.0}, std::pair{"vd_ref_b", 51000.0}}) {
    sds_point p = {x, 1000, 0}, q = {x + 100, 1000, 0};
    sds_resbuf* l = sds_buildlist(RTDXF0, "LWPOLYLINE", 90, 2, 10, p, 10, q, 0);
    sds_entmake(l);
    sds_relrb(l);
    sds_name last;
    sds_entlast(last);
    set_xdata_text(last, app, "R1");
  }
  ent far = panel(51000, 2000, 54000, 2000, 90, {{"panel code", "0 2700 2700 0 0 L 1 E EOL"}});
  zf_3d::run_p3d();
  face_range r = faces()[far.handle()];
  EXPECT_EQ(r.lo[0], 1000);
  EXPECT_EQ(r.hi[0], 4000);
}
