// The web patterns on standard trusses of system G (web depth w 40, end offset e 40, greatest
// panel 1200, least web length 150): panel points, zig-zags and the thresholds, with the expected
// positions worked out by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "GenerationTestSupport.h"
#include "common/tests/output_records.h"
#include "common/text/text_functions.h"

namespace {

bool has_label(const member_table& table, const std::string& entry) {
  const std::vector<std::string> all = labels_of(table);
  return std::find(all.begin(), all.end(), entry) != all.end();
}

}  // namespace

// A left slope panel from the support at a = 1000 to b = E.x = 4000 (d 3000, pitch 20, a vertical
// at a): 3 top panels, 5 bottom panels, J = 4.5, so 5 webs.
TEST_F(GenerationSession, WorkedSlopePanel) {
  ASSERT_EQ(build(standard_takeoff()), 1);
  ASSERT_NEAR(t.plateau_left.x, 4000, 1e-6);
  const std::vector<web_line> webs = webs_between(t, 1001, 3999.5);
  const double expected[][2] = {{3420, 3960}, {3380, 3020}, {2220, 2980}, {2180, 2020}, {1040, 1980}};
  ASSERT_EQ(webs.size(), 5u);
  for (std::size_t k = 0; k < 5; ++k) {
    EXPECT_NEAR(webs[k].bottom.x, expected[k][0], 1e-6) << k;
    EXPECT_NEAR(webs[k].top.x, expected[k][1], 1e-6) << k;
    EXPECT_NEAR(webs[k].bottom.y, 0, 1e-6) << k;
  }
  const double ymin = t.extents.y_min - 200, ymax = t.extents.y_max + 200;
  const std::string below = "," + format_real(ymin, 2, 0) + ":", above = "," + format_real(ymax, 2, 0) + ":";
  for (const char* x : {"3400", "2200", "1020"})
    EXPECT_TRUE(has_label(t.dimension_tables[0], std::string(x) + below + x)) << x;
  EXPECT_TRUE(has_label(t.dimension_tables[1], "3000" + above + "1000"));
  EXPECT_TRUE(has_label(t.dimension_tables[1], "2000" + above + "2000"));
  // The vertical at the support.
  const std::vector<web_line> all = web_lines(t);
  EXPECT_EQ(
      std::count_if(all.begin(), all.end(),
                    [](const web_line& w) { return std::fabs(w.bottom.x - 1000) < 1e-6 && w.top.x == w.bottom.x; }),
      1);
}

// The thresholds of pattern 1, one truss each: a panel from a support at `support` to the apex.
TEST_F(GenerationSession, SlopePanelBoundaries) {
  struct row {
    const char* what;
    const char* pitch;
    const char* span;
    const char* supports;
    double from, to;  // the panel
    std::size_t webs;
    double first_bottom;  // x of the first web's bottom end, or -1
  };
  const row rows[] = {
      // pitch 65, d 550: n_top 2, n_bot 1; a vertical at a gives 1 + 1 webs (J = 2), the first
      // from a + e/2, the second ending at a - e/2.
      {"n_top 2, n_bot 1, vertical", "\"65 65\"", "3000", "\"0 950 3000\"", 901, 1499.5, 2, 950 + 20},
      // the same panel first in the slope, without an end vertical: 1 + 0 webs.
      {"n_top 2, n_bot 1, no vertical", "\"65 65\"", "1140", "\"0 1140\"", 21, 569.5, 1, -1},
      // d 2000: n_bot 4 raised to 5, the first bottom end at b - 2000/5 + e/2.
      {"even n_bot raised", "\"20 20\"", "8000", "\"0 2000 8000\"", 2001, 3999.5, 4, 4000 - 400 + 20},
      // d 200 = 5w: no zig-zag, one diagonal from a + e to b - e.
      {"5w panel", "\"20 20\"", "8000", "\"0 3800 8000\"", 3801, 3999.5, 1, 3840},
  };
  for (const row& r : rows) {
    std::vector<std::string> f = standard_takeoff();
    f[6] = r.pitch, f[8] = r.span, f[18] = r.supports;
    ASSERT_EQ(build(f), 1) << r.what;
    std::vector<web_line> webs;
    for (const web_line& w : webs_between(t, r.from, r.to))
      if (w.bottom.x != w.top.x) webs.push_back(w);  // the diagonals
    EXPECT_EQ(webs.size(), r.webs) << r.what;
    if (r.first_bottom >= 0 && !webs.empty()) {
      EXPECT_NEAR(webs[0].bottom.x, r.first_bottom, 1e-6) << r.what;
    }
  }
}

// Support positions as panel points: the window is open, and "SADDLE" or geometry field 32 "1"
// keep them out, with the king post a support at the apex would force.
TEST_F(GenerationSession, SupportsAsPanelPoints) {
  auto verticals_at = [&](double x) {
    int n = 0;
    for (const web_line& w : web_lines(t))
      if (std::fabs(w.bottom.x - x) < 1e-6 && std::fabs(w.top.x - x) < 1e-6) ++n;
    return n;
  };
  std::vector<std::string> f = standard_takeoff();
  f[18] = "\"0 160 3840 8000\"";  // exactly A.x + 4w and E.x - 4w
  ASSERT_EQ(build(f), 1);
  EXPECT_EQ(verticals_at(160), 0);
  EXPECT_EQ(verticals_at(3840), 0);

  f[18] = "\"0 1000 4000 8000\"";  // a support at the apex wants a king post
  ASSERT_EQ(build(f), 1);
  EXPECT_EQ(verticals_at(1000), 1);
  EXPECT_EQ(verticals_at(4000), 1);
  f[4] = "SADDLE";
  ASSERT_EQ(build(f), 1);
  EXPECT_EQ(verticals_at(1000), 0);
  EXPECT_EQ(verticals_at(4000), 0);
  f[4] = "STANDARD";
  load({record_of(f)});
  set_geometry(32, "1");
  ASSERT_EQ(build_loaded(), 1);
  EXPECT_EQ(verticals_at(1000), 0);
  EXPECT_EQ(verticals_at(4000), 0);
}

// A pattern number outside 1 to 8 adds no webs; every pattern fills a standard and a truncated
// truss with webs that stay between the chords.
TEST_F(GenerationSession, PatternNumbers) {
  std::vector<std::string> f = standard_takeoff();
  f[4] = "NOWEB";
  ASSERT_EQ(build(f), 1);
  EXPECT_EQ(t.web_members.count(), 0);
  EXPECT_EQ(t.top_chord_members.count(), 2);
  for (const char* shape : {"STANDARD", "TRUNC"})
    for (int pattern = 1; pattern <= 8; ++pattern) {
      f = standard_takeoff();
      f[4] = shape, f[11] = "1200";
      load({record_of(f)});
      set_shape(2, std::to_string(pattern));
      ASSERT_EQ(build_loaded(), 1);
      EXPECT_GT(t.web_members.count(), 2) << shape << " " << pattern;
      for (const web_line& w : web_lines(t)) {
        EXPECT_NEAR(w.bottom.y, 0, 1e-6) << shape << " " << pattern;
        EXPECT_GT(w.top.y, 150) << shape << " " << pattern;
      }
    }
}

// The plateau zig-zag raises an odd web count to the next even one: at height 1265 the plateau
// is about 1598 long, 1558 after the end offset, which wants ceil(3116 / 1200) = 3 webs and gets 4.
TEST_F(GenerationSession, PlateauZigZagIsEven) {
  std::vector<std::string> f = standard_takeoff();
  f[4] = "TRUNC", f[11] = "1265";
  load({record_of(f)});
  set_geometry(5, "0");  // no truncation offset: the plateau runs from E to F
  ASSERT_EQ(build_loaded(), 1);
  const double e_x = t.plateau_left.x, f_x = t.plateau_right.x;
  ASSERT_GT(f_x - e_x, 1000);
  const std::vector<web_line> webs = webs_between(t, e_x - 0.5, f_x + 0.5);
  // The plateau's offsets run from max(limit, E) to min(limit, F); split here by hand.
  const double length = f_x - e_x, run = length - 40;
  ASSERT_NEAR(run, 1558.4, 0.1);
  const int n = 4;
  ASSERT_EQ(webs.size(), static_cast<std::size_t>(n));
  EXPECT_NEAR(webs[0].top.x, e_x + 40, 1e-6);
  EXPECT_NEAR(webs[0].bottom.x, e_x + run / n, 1e-6);
  EXPECT_NEAR(webs.back().top.x, e_x + run + 0, 1e-6);
}

// Patterns 2 to 8 on the left half of the standard truss (2 to 6) or on a parallel-chord truss
// (7, 8): verticals and diagonals (bottom end x, top end x) worked out by hand.
TEST_F(GenerationSession, OtherPatterns) {
  struct row {
    int pattern;
    bool parallel;
    std::vector<double> verticals;
    std::vector<std::pair<double, double>> diagonals;
  };
  // Pattern 2: the slope from E (4000) to C split into ceil(3990 / 1200) = 4 panels of 997.5.
  // Patterns 3 to 6: panel points 1000 (a support), then 3000 split into 3 (or 4) panels; the
  // first panel (no end vertical) is not worked; e 40.
  // Patterns 7, 8: one panel from 20 to 3580, D = 3520, 6 webs of s = 586.67.
  const double s = 3520.0 / 6;
  const row rows[] = {
      {2, false, {1007.5, 2005, 3002.5}, {}},
      {3, false, {1000, 2000, 3000}, {{1960, 1040}, {2960, 2040}, {3960, 3040}}},
      {4, false, {1000, 2000, 3000}, {{1040, 1960}, {2040, 2960}, {3040, 3960}}},
      {5, false, {1000, 1750, 2500, 3250}, {{1040, 1710}, {2460, 1790}, {2540, 3210}, {3960, 3290}}},
      {6, false, {1000, 1750, 2500, 3250}, {{1710, 1040}, {1790, 2460}, {3210, 2540}, {3290, 3960}}},
      {7,
       true,
       {},
       {{60, 20 + s},
        {20 + 2 * s, 60 + s},
        {60 + 2 * s, 20 + 3 * s},
        {20 + 4 * s, 60 + 3 * s},
        {60 + 4 * s, 20 + 5 * s},
        {20 + 6 * s, 60 + 5 * s}}},
      {8,
       true,
       {},
       {{20 + s, 60},
        {60 + s, 20 + 2 * s},
        {20 + 3 * s, 60 + 2 * s},
        {60 + 3 * s, 20 + 4 * s},
        {20 + 5 * s, 60 + 4 * s},
        {60 + 5 * s, 20 + 6 * s}}},
  };
  for (const row& r : rows) {
    std::vector<std::string> f = standard_takeoff();
    if (r.parallel)
      f[4] = "PARRALEL", f[6] = "\"5 5\"", f[8] = "3600", f[11] = "700", f[12] = "0", f[13] = "0", f[18] = "\"0 3600\"";
    load({record_of(f)});
    set_shape(2, std::to_string(r.pattern));
    ASSERT_EQ(build_loaded(), 1) << r.pattern;
    std::vector<double> verticals;
    std::vector<std::pair<double, double>> diagonals;
    for (const web_line& w : webs_between(t, 21, r.parallel ? 3579.5 : 3999.5)) {
      if (w.bottom.x == w.top.x)
        verticals.push_back(w.bottom.x);
      else
        diagonals.push_back({w.bottom.x, w.top.x});
    }
    std::sort(verticals.begin(), verticals.end());
    ASSERT_EQ(verticals.size(), r.verticals.size()) << r.pattern;
    for (std::size_t k = 0; k < verticals.size(); ++k) EXPECT_NEAR(verticals[k], r.verticals[k], 1e-6) << r.pattern;
    ASSERT_EQ(diagonals.size(), r.diagonals.size()) << r.pattern;
    for (std::size_t k = 0; k < diagonals.size(); ++k) {
      EXPECT_NEAR(diagonals[k].first, r.diagonals[k].first, 1e-6) << r.pattern << " " << k;
      EXPECT_NEAR(diagonals[k].second, r.diagonals[k].second, 1e-6) << r.pattern << " " << k;
    }
  }
}

// A scissor truss gets pattern 1's king post, its bottom node unmarked, unless the geometry's
// third flag character is "1".
TEST_F(GenerationSession, ScissorKingPost) {
  std::vector<std::string> f = standard_takeoff();
  f[4] = "SCISSOR", f[7] = "\"10 10\"", f[18] = "\"0 8000\"";
  auto king_posts = [&] {
    int n = 0;
    for (const web_line& w : web_lines(t)) n += std::fabs(w.bottom.x - 4000) < 1e-6 && std::fabs(w.top.x - 4000) < 1e-6;
    return n;
  };
  auto nodes_at_apex = [&](char mark) {
    int n = 0;
    for (int i = 0; i < t.joint_nodes.node_count(); ++i) {
      const std::string& label = t.joint_nodes.name1[static_cast<std::size_t>(i)];
      n += std::fabs(t.joint_nodes.x1[static_cast<std::size_t>(i)] - 4000) < 1e-6 && label.rfind("SUB", 0) == 0 &&
           label.back() == mark;
    }
    return n;
  };
  ASSERT_EQ(build(f), 1);
  EXPECT_EQ(king_posts(), 1);
  EXPECT_EQ(nodes_at_apex('B'), 0);
  load({record_of(f)});
  set_geometry(22, "001");
  ASSERT_EQ(build_loaded(), 1);
  EXPECT_EQ(king_posts(), 0);
}
