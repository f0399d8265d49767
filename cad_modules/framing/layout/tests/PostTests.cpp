// Runs of posts along a 7000 line, read back from the drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "LayoutTestSupport.h"
#include "common/tests/HelperTestSupport.h"
#include "common/tests/output_records.h"
#include "framing/layout/zf_draw_post.h"

namespace {

class Posts : public LayoutSession {
 protected:
  // The corner of each post nearest the run's start, along the run (x), in drawing order.
  std::vector<double> start_corners() {
    std::vector<double> out;
    for (const ent& e : all("TRACE")) {
      auto p = e.points();
      double x = p.at(0).first;
      for (auto [px, py] : p) x = std::min(x, px);
      out.push_back(std::round(x * 1000) / 1000);
    }
    std::sort(out.begin(), out.end());
    return out;
  }
  static std::vector<double> point(const ent& e, const char* app) {
    sds_point p = {0, 0, 0};
    get_xdata_point(e.name, p, 1011, app);
    return {std::round(p[0] * 1000) / 1000, std::round(p[1] * 1000) / 1000};
  }
  void post_settings(const std::string& width, const std::string& spacing, const std::string& depth,
                     const std::string& profile) {
    set_layer_zero_text(
        "panel post", width + " " + spacing + " " + depth + " " + profile + " \"P\" NA 5.566 0 3000 0 X X X X 0 X EOL");
  }
};

TEST_F(Posts, RunIsDividedIntoEqualClearSpaces) {
  struct Case {
    const char* end;
    const char* first;
    const char* last;
    std::vector<double> corners;
  };
  const Case cases[] = {
      {"7000,0", "", "", {0, 2308.333, 4616.667, 6925}},
      {"7000,0", "N", "", {2258.333, 4591.667, 6925}},
      {"7000,0", "N", "N", {2283.333, 4641.667}},
      {"3000,0", "", "", {0, 2925}},
  };
  for (const Case& c : cases) {
    for (const ent& e : all("TRACE")) sds_entdel(e.name);
    for (int run = 0; run < 2; ++run) {  // the second run over the same line finds every post there
      script(std::string("0,0\n") + c.end + "\n3500,500\n" + c.first + "\n" + c.last + "\n");
      zf_draw_post::run_pdp();
      EXPECT_EQ(start_corners(), c.corners) << c.end << " " << c.first << c.last << " run " << run;
    }
  }
  EXPECT_EQ(fields_of(layer_zero_text("panel post")),
            "75 3000 75 S \"75x75x2.5 SHS\" NA 5.566 0 3000 0 X X X X 0 X EOL");
}

// Return at the side prompt centres the posts on the line; a picked side puts them wholly on it.
TEST_F(Posts, CentreLineOrSideWithPositionCodesAndReferencePoints) {
  script("0,0\n3000,0\n\n\n\n");
  zf_draw_post::run_pdp();
  std::vector<ent> posts = all("TRACE");
  ASSERT_EQ(posts.size(), 2u);
  EXPECT_EQ(posts[0].points(),
            (std::vector<std::pair<double, double>>{{0, 37.5}, {0, -37.5}, {75, 37.5}, {75, -37.5}}));
  EXPECT_EQ(get_record_field(posts[0].record("panel post"), 13), "EC");
  EXPECT_EQ(posts[0].text(8), "Post");
  EXPECT_EQ(posts[0].integer(62), 160);
  EXPECT_EQ(point(posts[1], "post start"), (std::vector<double>{3000, -37.5}));
  EXPECT_EQ(point(posts[1], "post width"), (std::vector<double>{2925, -37.5}));
  EXPECT_EQ(point(posts[1], "post depth"), (std::vector<double>{3000, 37.5}));

  for (const ent& e : all("TRACE")) sds_entdel(e.name);
  script("0,0\n7000,0\n3500,-500\n\n\n");
  zf_draw_post::run_pdp();
  posts = all("TRACE");
  ASSERT_EQ(posts.size(), 4u);
  EXPECT_EQ(posts[0].points(), (std::vector<std::pair<double, double>>{{0, -75}, {0, 0}, {75, -75}, {75, 0}}));
  EXPECT_EQ(get_record_field(posts[0].record("panel post"), 13), "ES");
  EXPECT_EQ(get_record_field(posts[2].record("panel post"), 13), "MS");
}

TEST_F(Posts, RoundPostsTouchTheRunAndTheEndPerpendicular) {
  post_settings("100", "3000", "100", "R");
  script("0,0\n3000,0\n0,500\n\n\n");
  zf_draw_post::run_pdp();
  std::vector<ent> circles = all("CIRCLE");
  ASSERT_EQ(circles.size(), 2u);
  EXPECT_EQ(circles[0].points(), (std::vector<std::pair<double, double>>{{50, 50}}));
  double radius = 0;
  get_entity_real(circles[0].name, radius, 40);
  EXPECT_DOUBLE_EQ(radius, 50);
  EXPECT_EQ(point(circles[0], "post width"), (std::vector<double>{3000, 0}));
  EXPECT_EQ(point(circles[0], "post depth"), (std::vector<double>{0, 1000}));
  EXPECT_EQ(point(circles[1], "post width"), (std::vector<double>{0, 0}));
  EXPECT_EQ(circles[1].points(), (std::vector<std::pair<double, double>>{{2950, 50}}));
}

TEST_F(Posts, ShortRunsZeroSpacingAndCancelsDrawNothing) {
  script("0,0\n50,0\n0,500\n");
  zf_draw_post::run_pdp();
  EXPECT_NE(said().find("Sorry...Starting and Ending Points Were Identical..."), std::string::npos);
  script("0,0\n7000,0\n0,500\n<esc>\n");
  zf_draw_post::run_pdp();
  post_settings("75", "0", "75", "S");
  script("0,0\n7000,0\n0,500\n\n\n");
  zf_draw_post::run_pdp();
  EXPECT_NE(log().find("alert Sorry...The Post Spacing Must Be Greater Than 0..."), std::string::npos);
  EXPECT_TRUE(all("TRACE").empty());
}

TEST_F(Posts, ImperialDrawingScalesTheRecordLengths) {
  sds_resbuf units;
  units.restype = RTSHORT;
  units.resval.rint = 4;
  units.rbnext = nullptr;
  sds_setvar("LUNITS", &units);
  script("0,0\n300,0\n0,500\n\n\n");
  zf_draw_post::run_pdp();
  std::vector<ent> posts = all("TRACE");
  ASSERT_EQ(posts.size(), 4u);  // 7620 mm over a 3000 mm spacing: three spaces
  EXPECT_NEAR(posts[0].points().at(2).first, 75 / 25.4, 1e-6);
}

}  // namespace
