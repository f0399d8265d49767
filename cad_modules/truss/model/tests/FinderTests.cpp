// The truss finder's markers on label texts and the member under a point of the truss picture.
#include <gtest/gtest.h>

#include <set>

#include "common/data_records.h"
#include "common/tests/HelperTestSupport.h"
#include "truss/model/truss_find.h"
#include "truss/model/truss_list.h"

namespace {

void label_text(const char* text, double x, bool labelled) {
  const sds_point at = {x, 0, 0};
  sds_resbuf* list = sds_buildlist(RTDXF0, "TEXT", 10, at, 11, at, 72, 4, 40, 50.0, 1, text, 0);
  ASSERT_EQ(sds_entmake(list), RTNORM);
  sds_relrb(list);
  sds_name last;
  sds_entlast(last);
  if (labelled) set_xdata_text(last, "zt_label", "1");
}

}  // namespace

// Both label texts of "T1" get a yellow marker at their middle; the text without "zt_label" and
// the one of another letter case do not.
TEST_F(HostSession, TheFinderMarksEveryLabelOfTheTruss) {
  label_text("T1", 1000, true);
  label_text("T1", 5000, true);
  label_text("T1", 9000, false);
  label_text("t1", 13000, true);
  EXPECT_EQ(truss_find().locate("T1"), 2);
  std::set<double> centres;
  for (const auto& m : h().markers) {
    EXPECT_EQ(m.colour, 2);
    centres.insert(m.from.x);
  }
  EXPECT_EQ(centres, (std::set<double>{1000, 5000}));
  EXPECT_EQ(h().markers.size(), 24u);
}

// A bottom chord of depth 90 from (0,0) to (1000,0), a web of depth 40 standing at x 500 (its
// outline to its left, x 460 to 500) and a second web over the first's upper part.
TEST(MemberAtAPoint, GroupAndIndexUnderThePoint) {
  truss_globals t;
  t.bottom_chord_members.add_member({0, 0}, {1000, 0}, "MATERIAL_C9010 90 40", "", 0, 0);
  t.web_members.add_member({500, 0}, {500, 800}, "MATERIAL_W4010 40 40", "", 0, 0);
  t.web_members.add_member({500, 400}, {500, 800}, "MATERIAL_W4010 40 40", "", 0, 0);
  const struct {
    truss_point p;
    const char* letter;
    int index;
  } rows[] = {
      {{480, 45}, "B", 0},    // in the chord and the web: the chord
      {{480, 300}, "W", 0},   // the web alone
      {{480, 600}, "W", 1},   // both webs: the later one
      {{520, 300}, "R", -1},  // beside the web, on the side its outline does not reach
      {{2000, 45}, "R", -1},
  };
  for (const auto& r : rows) {
    std::string letter;
    int index = 5;
    EXPECT_EQ(truss_list().find_member(t, r.p, letter, index), r.index) << r.p.x << "," << r.p.y;
    EXPECT_EQ(letter, r.letter) << r.p.x << "," << r.p.y;
    EXPECT_EQ(index, r.index);
  }
}
