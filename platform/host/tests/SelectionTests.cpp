#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>

#include "HostTestSupport.h"
#include "host/EntitySet.h"
#include "host/Geometry.h"

namespace {

class Selection : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    sds_point c1 = {0, 0, 0}, c2 = {0, 100, 0}, c3 = {1000, 0, 0}, c4 = {1000, 100, 0};
    ids["trace"] = make(sds_buildlist(RTDXF0, "TRACE", 8, "walls", 10, c1, 11, c2, 12, c3, 13, c4, 0));
    attach(ids["trace"], "panel code", sds_buildlist(1000, "A EOL", 0));
    ids["line"] = make(line_list(2000, 0, 3000, 0));
    attach(ids["line"], "r_line", sds_buildlist(1000, "1", 0));
    sds_point cc = {500, 500, 0};
    ids["circle"] = make(sds_buildlist(RTDXF0, "CIRCLE", 10, cc, 40, 50.0, 0));
    attach(ids["circle"], "panel lap", sds_buildlist(1000, "1", 0));
    sds_point tp = {0, 1000, 0};
    ids["text"] = make(sds_buildlist(RTDXF0, "TEXT", 10, tp, 40, 100.0, 1, "Label", 0));
    attach(ids["text"], "zt_data", sds_buildlist(1000, "x", 0));
    // A block "bor7" holding one line, inserted at (5000, 0).
    sds_point o = {0, 0, 0}, d = {100, 100, 0}, at = {5000, 0, 0};
    ASSERT_EQ(sds_entmake(keep(sds_buildlist(RTDXF0, "BLOCK", 2, "bor7", 10, o, 70, 0, 0))), RTNORM);
    ASSERT_EQ(sds_entmake(keep(sds_buildlist(RTDXF0, "LINE", 10, o, 11, d, 0))), RTNORM);
    ASSERT_EQ(sds_entmake(keep(sds_buildlist(RTDXF0, "ENDBLK", 0))), RTNORM);
    ids["insert"] = make(sds_buildlist(RTDXF0, "INSERT", 2, "bor7", 10, at, 0));
    sds_point p1 = {0, 2000, 0}, p2 = {1000, 2000, 0}, p3 = {1000, 3000, 0};
    ids["pline"] = make(sds_buildlist(RTDXF0, "LWPOLYLINE", 8, "Panel_mark", 90, 3, 10, p1, 10, p2, 10, p3, 0));
    ids["hidden"] = make(line_list(0, 0, 10, 10, "hidden"));
    sds_command(RTSTR, "layer", RTSTR, "f", RTSTR, "hidden", RTSTR, "", 0);
    std::vector<long> gone = make(line_list(0, 0, 5, 5));
    sds_entdel(gone.data());
    for (auto& [k, v] : ids) names[v[0]] = k;
  }
  sds_resbuf* keep(sds_resbuf* l) {
    lists.push_back(l);
    return l;
  }
  void TearDown() override {
    for (sds_resbuf* l : lists) sds_relrb(l);
    HostTest::TearDown();
  }
  // The names of the entities a selection holds, in its order ("" when nothing was selected).
  std::string select(const char* mode, const void* p1, const void* p2, sds_resbuf* filter) {
    sds_name ss;
    int r = sds_ssget(mode, p1, p2, filter, ss);
    sds_relrb(filter);
    if (r != RTNORM) return r == RTERROR ? "" : "status " + std::to_string(r);
    long n = 0;
    sds_sslength(ss, &n);
    std::string out;
    for (long i = 0; i < n; ++i) {
      sds_name e;
      sds_ssname(ss, i, e);
      out += (out.empty() ? "" : " ") + names[e[0]];
    }
    sds_ssfree(ss);
    return out;
  }
  std::map<std::string, std::vector<long>> ids;
  std::map<long, std::string> names;
  std::vector<sds_resbuf*> lists;
};

sds_resbuf* points(std::initializer_list<std::pair<double, double>> pts) {
  sds_resbuf* head = nullptr;
  sds_resbuf** tail = &head;
  for (auto [x, y] : pts) {
    *tail = sds_newrb(RTPOINT);
    (*tail)->resval.rpoint[0] = x;
    (*tail)->resval.rpoint[1] = y;
    tail = &(*tail)->rbnext;
  }
  return head;
}

}  // namespace

TEST_F(Selection, WholeDrawingWithFilters) {
  const double above[3] = {0, 500, 0};
  struct Case {
    sds_resbuf* filter;
    const char* expected;
  };
  const Case cases[] = {
      {nullptr, "trace line circle text insert pline hidden"},
      {sds_buildlist(RTDXF0, "trace,LINE", 0), "trace line hidden"},
      {sds_buildlist(-3, 1001, "panel *", 0), "trace circle"},
      {sds_buildlist(RTDXF0, "trace", -3, 1001, "r_line,panel code", 0), "trace"},
      {sds_buildlist(RTDXF0, "trace,line,circle", -3, 1001, "r_line,PANEL CODE", 0), "trace line"},
      {sds_buildlist(8, "panel_MARK", 0), "pline"},
      {sds_buildlist(RTDXF0, "insert", 2, "BOR7", 0), "insert"},
      {sds_buildlist(62, 256, RTDXF0, "circle", 0), "circle"},
      {sds_buildlist(-4, "<OR", RTDXF0, "circle", RTDXF0, "text", -4, "OR>", 0), "circle text"},
      {sds_buildlist(RTDXF0, "circle", -4, "<", 40, 60.0, 0), "circle"},
      {sds_buildlist(RTDXF0, "circle", -4, ">", 40, 60.0, 0), ""},
      {sds_buildlist(-4, "<NOT", RTDXF0, "line", -4, "NOT>", 8, "0", 0), "circle text insert"},
      {sds_buildlist(RTDXF0, "text", -4, "*,>,*", 10, above, 0), "text"},
  };
  for (const Case& c : cases) EXPECT_EQ(select("X", nullptr, nullptr, c.filter), c.expected);
  EXPECT_EQ(select("_x", nullptr, nullptr, sds_buildlist(RTDXF0, "arc", 0)), "");
  EXPECT_EQ(select("X", nullptr, nullptr, sds_buildlist(-4, "<AND", RTDXF0, "line", 0)), "");  // not closed
  EXPECT_EQ(h().live_sets(), 0u);
}

// Angles in a filter are radians, as in every list; the drawing keeps degrees.
TEST_F(Selection, AngleFiltersAreRadians) {
  const double pi = std::acos(-1.0);
  sds_point at = {0, 5000, 0};
  ids["up"] = make(sds_buildlist(RTDXF0, "TEXT", 10, at, 40, 10.0, 1, "Up", 50, pi / 2, 0));
  ids["thirty"] = make(sds_buildlist(RTDXF0, "TEXT", 10, at, 40, 10.0, 1, "Thirty", 50, pi / 6, 0));
  ids["arc"] = make(sds_buildlist(RTDXF0, "ARC", 10, at, 40, 10.0, 50, 0.0, 51, pi / 2, 0));
  ids["turned"] = make(sds_buildlist(RTDXF0, "INSERT", 2, "bor7", 10, at, 50, pi, 0));
  for (auto& [k, v] : ids) names[v[0]] = k;
  struct Case {
    sds_resbuf* filter;
    const char* expected;
  };
  const Case cases[] = {
      {sds_buildlist(RTDXF0, "TEXT", 50, pi / 2, 0), "up"},
      {sds_buildlist(RTDXF0, "TEXT", 50, pi / 6, 0), "thirty"},
      {sds_buildlist(RTDXF0, "TEXT", 50, 90.0, 0), ""},  // not degrees
      // 30 degrees is more than 1 but less than 1 radian.
      {sds_buildlist(RTDXF0, "TEXT", -4, ">", 50, 1.0, 0), "up"},
      {sds_buildlist(RTDXF0, "TEXT", -4, "<", 50, 1.0, 0), "thirty"},
      {sds_buildlist(-4, "<=", 51, pi / 2, 0), "arc"},
      {sds_buildlist(RTDXF0, "INSERT", -4, ">", 50, 3.0, 0), "turned"},
      // A circle's 40 is a length, not an angle: as it stands.
      {sds_buildlist(RTDXF0, "CIRCLE", 40, 50.0, 0), "circle"},
  };
  for (const Case& c : cases) EXPECT_EQ(select("X", nullptr, nullptr, c.filter), c.expected);
}

TEST_F(Selection, WindowsCrossingsFencesAndPicks) {
  auto p = [](double x, double y) { return std::vector<double>{x, y, 0}; };
  struct Case {
    const char* mode;
    std::vector<double> a, b;
    const char* expected;
  };
  const Case windows[] = {
      {"W", p(-10, -10), p(1010, 110), "trace"},  // wholly inside; the frozen layer's line is not selectable
      {"W", p(-10, -10), p(900, 110), ""},
      {"C", p(400, 40), p(600, 60), "trace"},  // inside a trace's area
      {"C", p(440, 440), p(460, 460), ""},     // inside a circle, away from its curve
      {"C", p(540, 490), p(560, 510), "circle"},
      {"C", p(100, 1050), p(120, 1060), "text"},  // inside the text's box
      {"C", p(5040, 40), p(5060, 60), "insert"},  // the block's line
      {"C", p(5080, 10), p(5090, 20), ""},
      {"W", p(-10, -10), p(5200, 3100), "trace line circle text insert pline"},
  };
  for (const Case& c : windows) EXPECT_EQ(select(c.mode, c.a.data(), c.b.data(), nullptr), c.expected) << c.mode;
  EXPECT_EQ(
      select("C", p(-10, -10).data(), p(5200, 3100).data(), sds_buildlist(RTDXF0, "lwpolyline", 8, "panel_mark", 0)),
      "pline");
  sds_resbuf* poly = points({{990, 2400}, {1010, 2400}, {1010, 2600}, {990, 2600}});
  EXPECT_EQ(select("CP", poly, nullptr, nullptr), "pline");
  sds_relrb(poly);
  poly = points({{1100, 2400}, {1200, 2400}, {1200, 2600}});
  EXPECT_EQ(select("WP", poly, nullptr, nullptr), "");
  sds_relrb(poly);
  sds_resbuf* fence = points({{1500, -50}, {2500, 50}});
  EXPECT_EQ(select("F", fence, nullptr, nullptr), "line");
  sds_relrb(fence);
  fence = points({{300, 50}, {400, 50}});  // inside the trace
  EXPECT_EQ(select("F", fence, nullptr, sds_buildlist(RTDXF0, "trace", 0)), "trace");
  sds_relrb(fence);
  EXPECT_EQ(select(nullptr, p(500, 50).data(), nullptr, nullptr), "trace");
  EXPECT_EQ(select(nullptr, p(2500, 1).data(), nullptr, nullptr), "line");  // within the pick distance
  EXPECT_EQ(select(nullptr, p(2500, 500).data(), nullptr, nullptr), "");
  EXPECT_EQ(select("L", nullptr, nullptr, nullptr), "hidden");
  EXPECT_EQ(select("Q", nullptr, nullptr, nullptr), "");
}

TEST_F(Selection, AtThePromptAndInSets) {
  script("<handle " + handle_of(ids["circle"]) + ">\n2500,0\n\n\n<esc>\n");
  EXPECT_EQ(select(nullptr, nullptr, nullptr, nullptr), "line circle");  // the drawing's order
  EXPECT_EQ(select(nullptr, nullptr, nullptr, nullptr), "");             // Return alone: neither normal nor cancel
  sds_name ss;
  EXPECT_EQ(sds_ssget(nullptr, nullptr, nullptr, nullptr, ss), RTCAN);
  EXPECT_EQ(select("P", nullptr, nullptr, nullptr), "line circle");
  // Sets made by hand.
  sds_name s, r;
  ASSERT_EQ(sds_ssadd(nullptr, nullptr, s), RTNORM);
  EXPECT_EQ(sds_ssadd(ids["text"].data(), s, r), RTNORM);
  EXPECT_EQ(sds_ssadd(ids["text"].data(), s, r), RTNORM);  // once only
  long n = 0;
  sds_sslength(s, &n);
  EXPECT_EQ(n, 1);
  sds_name e;
  EXPECT_EQ(sds_ssname(s, 1, e), RTERROR);
  EXPECT_EQ(sds_ssdel(ids["line"].data(), s), RTERROR);
  EXPECT_EQ(sds_ssdel(ids["text"].data(), s), RTNORM);
  EXPECT_EQ(h().live_sets(), 1u);
  EXPECT_EQ(sds_ssfree(s), RTNORM);
  EXPECT_EQ(sds_ssfree(s), RTERROR);
  EXPECT_EQ(sds_sslength(s, &n), RTERROR);
  EXPECT_EQ(h().live_sets(), 0u);
}

// The set against a plain vector kept the slow way: random adds, removes and index reads.
TEST(EntitySet, AgreesWithAPlainOrderedList) {
  std::mt19937 rng(58);
  host::EntitySet set;
  std::vector<std::uint32_t> model;
  for (int step = 0; step < 20000; ++step) {
    std::uint32_t id = rng() % 300;
    auto it = std::find(model.begin(), model.end(), id);
    switch (rng() % 3) {
      case 0:
        ASSERT_EQ(set.add(id), it == model.end());
        if (it == model.end()) model.push_back(id);
        break;
      case 1:
        ASSERT_EQ(set.remove(id), it != model.end());
        if (it != model.end()) model.erase(it);
        break;
      default:
        ASSERT_EQ(set.contains(id), it != model.end());
        if (!model.empty()) {
          std::size_t k = rng() % model.size();
          ASSERT_EQ(set[k], model[k]) << "step " << step;
        }
    }
    ASSERT_EQ(set.size(), model.size());
  }
  EXPECT_EQ(set.list(), model);
  EXPECT_EQ(host::EntitySet({4, 2, 4, 9, 2}).list(), (std::vector<std::uint32_t>{4, 2, 9}));
}

// Selecting everything, removing it again one by one through a set and erasing a large drawing
// take time in proportion to its size (the quadratic way takes minutes here).
TEST_F(HostTest, SetsOfAHundredThousandEntities) {
  constexpr long n = 100000;
  for (long i = 0; i < n; ++i) {
    sds_resbuf* l = line_list(double(i), 0, double(i), 1);
    ASSERT_EQ(sds_entmake(l), RTNORM);
    sds_relrb(l);
  }
  sds_name ss, one;
  ASSERT_EQ(sds_ssget("X", nullptr, nullptr, nullptr, ss), RTNORM);
  long len = 0;
  sds_sslength(ss, &len);
  ASSERT_EQ(len, n);
  sds_name second;
  ASSERT_EQ(sds_ssname(ss, 1, second), RTNORM);
  for (long i = 0; i < n; i += 2) {  // every other one, reading each by its index first
    ASSERT_EQ(sds_ssname(ss, i / 2, one), RTNORM);
    ASSERT_EQ(sds_ssdel(one, ss), RTNORM);
  }
  sds_sslength(ss, &len);
  EXPECT_EQ(len, n / 2);
  ASSERT_EQ(sds_ssname(ss, 0, one), RTNORM);
  EXPECT_EQ(one[0], second[0]);
  sds_ssfree(ss);
  ASSERT_EQ(sds_command(RTSTR, "erase", RTSTR, "all", RTSTR, "r", RTSTR, "all", RTSTR, "a", RTSTR, "all", RTSTR, "", 0),
            RTNORM);
  EXPECT_NE(sds_ssget("X", nullptr, nullptr, nullptr, ss), RTNORM);
}

TEST(Geometry, IntersectionsAndPolar) {
  sds_point a = {0, 0, 0}, b = {10, 0, 0}, c = {5, -5, 0}, d = {5, 5, 0}, r;
  ASSERT_EQ(sds_inters(a, b, c, d, 1, r), RTNORM);
  EXPECT_EQ(r[0], 5);
  EXPECT_EQ(r[1], 0);
  sds_point e = {12, -5, 0}, f = {12, 5, 0};
  EXPECT_EQ(sds_inters(a, b, e, f, 1, r), RTNONE);  // off the first segment
  ASSERT_EQ(sds_inters(a, b, e, f, 0, r), RTNORM);  // the lines meet
  EXPECT_EQ(r[0], 12);
  sds_point g = {0, 1, 0}, k = {10, 1, 0};
  EXPECT_EQ(sds_inters(a, b, g, k, 0, r), RTNONE);  // parallel
  // End points count within a share of 1e-10 of the segment's length.
  sds_point m = {10 + 5e-10, -5, 0}, n = {10 + 5e-10, 5, 0};
  EXPECT_EQ(sds_inters(a, b, m, n, 1, r), RTNORM);
  sds_point m2 = {10 + 2e-9, -5, 0}, n2 = {10 + 2e-9, 5, 0};
  EXPECT_EQ(sds_inters(a, b, m2, n2, 1, r), RTNONE);
  EXPECT_NEAR(sds_angle(a, d), std::atan2(5.0, 5.0), 1e-15);
  EXPECT_EQ(sds_angle(b, a), M_PI);
  EXPECT_EQ(sds_distance(a, b), 10);
  sds_point p;
  sds_polar(a, M_PI / 2, 3, p);
  EXPECT_NEAR(p[0], 0, 1e-15);
  EXPECT_EQ(p[1], 3);
}
