// The post dialog on posts made in-process: outlines re-made from each post's own shape and
// anchor, fields the designer left alone kept per post, a label "0" kept, the mass in plf.
#include <gtest/gtest.h>

#include "AmendTestSupport.h"
#include "framing/object_dialogs/zf_list_post.h"

using gui::TFormDriver;

namespace {

class PostDialog : public AmendSession {
 protected:
  void points(const ent& e, sds_point start, sds_point width, sds_point depth) {
    set_xdata_point(e.name, "post start", start);
    set_xdata_point(e.name, "post width", width);
    set_xdata_point(e.name, "post depth", depth);
  }
  // A 90 square post from (x, 0): width along +x, depth along +y.
  ent square(double x, const std::string& anchor, const std::string& label = "0") {
    sds_point a = {x, 90, 0}, b = {x, 0, 0}, c = {x + 90, 90, 0}, d = {x + 90, 0, 0};
    ent e = make(sds_buildlist(RTDXF0, "TRACE", 8, "Post", 10, a, 11, b, 12, c, 13, d, 0),
                 {{"panel post", "90 3000 90 S P90 NA 6.704 0 3000 0 X X X " + anchor + " " + label + " X EOL"}});
    points(e, b, d, a);
    return e;
  }
  // A round post 150 across centred at (x, 0).
  ent round(double x, const std::string& anchor) {
    sds_point c = {x, 0, 0}, s = {x - 75, -75, 0}, w = {x + 75, -75, 0}, d = {x - 75, 75, 0};
    ent e = make(sds_buildlist(RTDXF0, "CIRCLE", 8, "Post", 10, c, 40, 75.0, 0),
                 {{"panel post", "150 2600 150 R R150 PR1 8.1 100 2700 7 X X X " + anchor + " 4 X EOL"}});
    points(e, s, w, d);
    return e;
  }
};

// A square post given a round type is re-made as a CIRCLE round its middle (anchor "MC"):
// centre (45, 45), radius 150 / 2; its own spacing (3000, not the type's 2500) stays.
TEST_F(PostDialog, ASquarePostGivenARoundTypeBecomesACircleAtItsAnchor) {
  const ent p = square(0, "MC");
  driver_.OnModal("zf_list_post", [](TFormDriver& u) { u.Choose("1051", "R150").Click(1); });
  zf_list_post::run(pick({p}));
  EXPECT_EQ(saved("Post"),
            "CIRCLE Post 160 (45.000,45.000) r75.000 | post start= ; post width= ; post depth= ; panel post=150 3000 "
            "150 R R150 PR1 8.1 0 3000 0 X X X MC 0 X EOL\n");
  EXPECT_EQ(driver_.Report(), "");
}

// A square and a round post given a 100 x 50 rectangular type: each is re-made from its own old
// outline and anchor (the square from its start corner, "ES"; the round one about its centre,
// "MC": start corner (1000 - 50, 0 - 25)), and each keeps its own spacing, base, height, suffix,
// anchor and label.
TEST_F(PostDialog, EachPostIsReMadeFromItsOwnShape) {
  const ent a = square(0, "ES"), b = round(1000, "MC");
  script("A\n");
  driver_.OnModal("zf_list_post", [](TFormDriver& u) { u.Choose("1051", "RE100").Click(1); });
  zf_list_post::run(pick({a, b}));
  EXPECT_EQ(saved("Post"),
            "TRACE Post 160 (0.000,50.000)(0.000,0.000)(100.000,50.000)(100.000,0.000) | post start= ; post width= ; "
            "post depth= ; panel post=100 3000 50 RE RE100 NA 4.2 0 3000 0 X X X ES 0 X EOL\n"
            "TRACE Post 160 (950.000,25.000)(950.000,-25.000)(1050.000,25.000)(1050.000,-25.000) | post start= ; "
            "post width= ; post depth= ; panel post=100 2600 50 RE RE100 NA 4.2 100 2700 7 X X X MC 4 X EOL\n");
  EXPECT_EQ(driver_.Report(), "");
}

// A round post 100 across at (1000, 0) (width along +x, depth along +y) given the 150 round type
// keeps the point its anchor fixes: an "E" end keeps its start edge (centre 25 further along the
// width), an "S" side its start side (25 further along the depth), "M" and "C" the middle.
TEST_F(PostDialog, ARoundPostGrowsAwayFromItsAnchor) {
  const std::pair<const char*, const char*> cases[] = {
      {"EC", "(1025.000,0.000)"}, {"ES", "(1025.000,25.000)"}, {"MS", "(1000.000,25.000)"}, {"MC", "(1000.000,0.000)"}};
  for (auto [anchor, centre] : cases) {
    sds_point c = {1000, 0, 0}, s = {950, -50, 0}, w = {1050, -50, 0}, d = {950, 50, 0};
    const ent p =
        make(sds_buildlist(RTDXF0, "CIRCLE", 8, "Post", 10, c, 40, 50.0, 0),
             {{"panel post", std::string("100 2600 100 R R100 PR0 6.1 0 2700 0 X X X ") + anchor + " 0 X EOL"}});
    points(p, s, w, d);
    driver_.OnModal("zf_list_post", [](TFormDriver& u) { u.Choose("1051", "R150").Click(1); });
    zf_list_post::run(pick({p}));
    const std::string circles = saved("CIRCLE");
    EXPECT_NE(circles.find(std::string("CIRCLE Post 160 ") + centre + " r75.000"), std::string::npos) << anchor << "\n"
                                                                                                      << circles;
    sds_entdel(entities_of_type<ent>("CIRCLE").back().name);
  }
  EXPECT_EQ(driver_.Report(), "");
}

// A post without a label shows "NA" and cannot edit it; a new height alone is written into the
// record in place (the outline stays the same entity) and the label stays "0".
TEST_F(PostDialog, AHeightAloneKeepsTheOutlineAndTheEmptyLabel) {
  const ent p = square(0, "MC");
  std::string label;
  bool read_only = false;
  driver_.OnModal("zf_list_post", [&](TFormDriver& u) {
    label = u["1011"].Text();
    read_only = u["1011"].ReadOnly();
    u.Type("1006", "2700").Click(1);
  });
  zf_list_post::run(pick({p}));
  EXPECT_EQ(label, "NA");
  EXPECT_TRUE(read_only);
  EXPECT_EQ(p.record("panel post"), "90 3000 90 S P90 NA 6.704 0 2700 0 X X X MC 0 X EOL");
  EXPECT_EQ(driver_.Report(), "");
}

// In an inch drawing the mass is shown in plf: 6.704 x 0.672 = 4.505.
TEST_F(PostDialog, MassInPlfInAnInchDrawing) {
  set_sysvar_integer("lunits", 4);
  const ent p = square(0, "MC");
  std::string mass, caption;
  driver_.OnModal("zf_list_post", [&](TFormDriver& u) {
    mass = u["1009"].Text();
    caption = u["1066"].Caption();
    u.Click(2);
  });
  zf_list_post::run(pick({p}));
  EXPECT_EQ(mass + " " + caption, "4.505 Mass (plf)");
  EXPECT_EQ(driver_.Report(), "");
}

}  // namespace
