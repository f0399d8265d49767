#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "common/geometry/member_geometry.h"
#include "common/tests/CommonTestSupport.h"
#include "host/SysVars.h"
#include "host/sds.h"

namespace {

class MemberGeometry : public HostSession {
 protected:
  // A trace with corners in trace order (1, 2 across the start, 3, 4 across the far end).
  void trace(sds_point c1, sds_point c2, sds_point c3, sds_point c4, sds_name out) {
    sds_resbuf* l = sds_buildlist(RTDXF0, "TRACE", 10, c1, 11, c2, 12, c3, 13, c4, 0);
    ASSERT_EQ(sds_entmake(l), RTNORM);
    sds_relrb(l);
    sds_entlast(out);
  }
  void line(sds_point a, sds_point b, sds_name out) {
    sds_resbuf* l = sds_buildlist(RTDXF0, "LINE", 10, a, 11, b, 0);
    ASSERT_EQ(sds_entmake(l), RTNORM);
    sds_relrb(l);
    sds_entlast(out);
  }
};

}  // namespace

TEST_F(MemberGeometry, LengthsAndCornersOfEachMemberKind) {
  sds_point a = {0, 0, 0}, b = {1000, 0, 0};
  sds_name l;
  line(a, b, l);
  EXPECT_DOUBLE_EQ(get_member_length(l), 1000);
  sds_point c1, c2, c3, c4;
  ASSERT_EQ(get_entity_corners(l, c1, c2, c3, c4), RTNORM);
  EXPECT_EQ(c2[0], 0);
  EXPECT_EQ(c3[0], 1000);

  struct Case {
    const char* what;
    sds_point c1, c2, c3, c4;
    double length;
    int anticlockwise;
  } cases[] = {
      {"2000 x 90", {0, 0, 0}, {0, 90, 0}, {2000, 0, 0}, {2000, 90, 0}, 2000, 0},
      {"far end cut at 45 degrees", {0, 0, 0}, {0, 90, 0}, {2000, 0, 0}, {2090, 90, 0}, 2090, 0},
      {"turning the other way", {0, 90, 0}, {0, 0, 0}, {2000, 90, 0}, {2000, 0, 0}, 2000, 1},
      {"collapsed to a point", {5, 5, 0}, {5, 5, 0}, {5, 5, 0}, {5, 5, 0}, 0, 1},
  };
  for (Case& k : cases) {
    sds_name t;
    trace(k.c1, k.c2, k.c3, k.c4, t);
    EXPECT_NEAR(get_member_length(t), k.length, 1e-9) << k.what;
    EXPECT_EQ(is_trace_anticlockwise(t), k.anticlockwise) << k.what;
  }
}

TEST_F(MemberGeometry, EndPointsAndCentreLineOfATrace) {
  sds_point c1 = {0, 0, 0}, c2 = {0, 90, 0}, c3 = {2000, 0, 0}, c4 = {2000, 90, 0};
  sds_name t;
  trace(c1, c2, c3, c4, t);
  sds_point s, e, m;
  EXPECT_EQ(get_member_end_points(t, s, e), RTNORM);
  EXPECT_NEAR(s[1], 45, 1e-9);
  EXPECT_NEAR(e[0], 2000, 1e-9);
  EXPECT_EQ(get_trace_centre_line(t, s, e, m), RTNORM);
  EXPECT_NEAR(m[0], 1000, 1e-9);
  EXPECT_NEAR(m[1], 45, 1e-9);
  sds_point keep = {7, 7, 7};
  sds_name none = {0, 0};
  EXPECT_EQ(get_entity_corners(none, keep, keep, keep, keep), -5002);
  EXPECT_EQ(keep[0], 7);
}

TEST_F(MemberGeometry, PointInsideQuadTurnsSnapsOff) {
  h().sysvars().set("OSMODE", host::Group::integer(RTSHORT, 33));
  struct Case {
    sds_point p;
    int inside;
  } cases[] = {{{1000, 45, 0}, 1}, {{300, 20, 5}, 1}, {{1000, 200, 0}, 0}, {{-1, 45, 0}, 0}};
  for (Case& k : cases) {
    sds_point c1 = {0, 0, 0}, c2 = {0, 90, 0}, c4 = {2000, 90, 0}, c3 = {2000, 0, 0};
    EXPECT_EQ(is_point_inside_quad(c1, c2, c4, c3, k.p), k.inside) << k.p[0] << "," << k.p[1];
  }
  EXPECT_EQ(h().sysvars().integer("OSMODE"), 0);
}

TEST_F(MemberGeometry, AnglesAndFeet) {
  const double pi = std::numbers::pi;
  EXPECT_DOUBLE_EQ(readable_angle(pi), 360);
  EXPECT_DOUBLE_EQ(readable_angle(pi / 2), 90);
  EXPECT_DOUBLE_EQ(readable_angle(3 * pi / 4), 135);
  sds_point a = {0, 0, 0}, b = {-10, 0, 0};
  EXPECT_DOUBLE_EQ(readable_angle_between(a, b), 360);
  EXPECT_DOUBLE_EQ(degrees_to_radians(90), pi / 2);
  sds_point p = {30, 40, 9}, la = {0, 0, 3}, lb = {100, 0, 3}, foot;
  perpendicular_foot(p, la, lb, foot);
  EXPECT_NEAR(foot[0], 30, 1e-9);
  EXPECT_NEAR(foot[1], 0, 1e-9);
  EXPECT_EQ(p[2], 0);
}

TEST_F(MemberGeometry, LabelMovesToTheFirstFreeSpot) {
  sds_point free_spot = {0, 0, 0};
  find_free_label_position(free_spot, 0, "W1", 10);
  EXPECT_EQ(free_spot[0], 0);
  EXPECT_EQ(free_spot[1], 0);
  // A line across the label box at the given place pushes the label 0.8 heights along.
  sds_point a = {-2, -20, 0}, b = {-2, 20, 0};
  sds_name l;
  line(a, b, l);
  sds_point p = {0, 0, 0};
  find_free_label_position(p, 0, "W1", 10);
  EXPECT_NEAR(p[0], 8, 1e-9);
  EXPECT_NEAR(p[1], 0, 1e-9);
}
