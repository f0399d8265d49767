// The truncated, frame and rafter generators and the support, eave, rail, soldier and
// parallel-chord parts, one case each.
#include <gtest/gtest.h>

#include <cmath>

#include "GenerationTestSupport.h"
#include "common/tests/output_records.h"
#include "common/text/text_functions.h"
#include "truss/generation/truss_support.h"

namespace {

int count_code(const member_table& bearings, const std::string& code) {
  int n = 0;
  for (const std::string& name : bearings.name1) n += name == code;
  return n;
}

}  // namespace

TEST_F(GenerationSession, TruncatedTrusses) {
  // A left slope shorter than the web depth (heel 1190 under a plateau at 1200): the horizontal
  // chord starts at A.x.
  std::vector<std::string> f = standard_takeoff();
  f[4] = "TRUNC", f[11] = "1200", f[16] = "\"1190 100\"";
  ASSERT_EQ(build(f), 1);
  ASSERT_EQ(t.horizontal_chord_members.count(), 1);
  const member_table::member h = t.horizontal_chord_members.get_member(0);
  EXPECT_NEAR(h.end.x, 0, 1e-6);
  EXPECT_NEAR(h.end.y, 1200, 1e-6);

  // Option 4 "6": both truncation-end flags, no offsets (the chords end at E and F).
  f = standard_takeoff();
  f[4] = "TRUNC", f[11] = "1200";
  load({record_of(f)});
  set_geometry(29, "000060");
  ASSERT_EQ(build_loaded(), 1);
  ASSERT_EQ(t.top_chord_members.count(), 2);
  const member_table::member left = t.top_chord_members.get_member(0), right = t.top_chord_members.get_member(1);
  EXPECT_EQ(left.flag1, 1);
  EXPECT_EQ(right.flag2, 1);
  EXPECT_EQ(left.start, t.plateau_left);
  EXPECT_EQ(right.end, t.plateau_right);
  // The plateau end of a top chord under option "0": E moved on by 90 / tan 20 along the slope.
  load({record_of(f)});
  ASSERT_EQ(build_loaded(), 1);
  const member_table::member l0 = t.top_chord_members.get_member(0);
  EXPECT_NEAR(distance_2d(l0.start, t.plateau_left), 90 / std::tan(20 * kDeg), 1e-6);
  EXPECT_GT(l0.start.x, t.plateau_left.x);
}

// The bottom chord's cutting segment reaches each top chord's underside line (90 / cos(pitch)
// below its top face), so that the heels are joints of both chords: it starts (heel - 90 /
// cos(pitch)) / tan(pitch) beyond A, outside A for a heel taller than that, inside it for a lower
// one. The member itself runs from A to B.
TEST_F(GenerationSession, TruncatedBottomChordReachesTheTopChords) {
  const struct {
    const char *pitches, *heels;
    double left_pitch, right_pitch, left_heel, right_heel;
  } rows[] = {{"\"20 20\"", "\"100 100\"", 20, 20, 100, 100}, {"\"20 30\"", "\"300 60\"", 20, 30, 300, 60}};
  for (const auto& r : rows) {
    std::vector<std::string> f = standard_takeoff();
    f[4] = "TRUNC", f[6] = r.pitches, f[11] = "1400", f[16] = r.heels;
    ASSERT_EQ(build(f), 1) << r.heels;
    ASSERT_EQ(t.top_chord_members.count(), 2) << r.heels;
    ASSERT_EQ(t.bottom_chord_segments.count(), 1) << r.heels;
    const double s = -(r.left_heel - 90 / std::cos(r.left_pitch * kDeg)) / std::tan(r.left_pitch * kDeg);
    const double e = 8000 + (r.right_heel - 90 / std::cos(r.right_pitch * kDeg)) / std::tan(r.right_pitch * kDeg);
    EXPECT_NEAR(t.bottom_chord_segments.x1[0], s, 1e-6) << r.heels;
    EXPECT_NEAR(t.bottom_chord_segments.x2[0], e, 1e-6) << r.heels;
    EXPECT_NEAR(t.bottom_chord_segments.y1[0], 0, 1e-9);
    const member_table::member chord = t.bottom_chord_members.get_member(0);
    EXPECT_EQ(chord.start, t.bottom_left);
    EXPECT_EQ(chord.end, t.bottom_right);
  }
}

TEST_F(GenerationSession, Supports) {
  struct row {
    const char* supports;
    int bearings;
    double first;
    int ffr;
  };
  const row rows[] = {
      {"\"0 1000 1100 8000\"", 3, 0, 1},   // 100 apart: merged at 1050
      {"\"0 1000 1120 8000\"", 4, 0, 1},   // 120 apart: two
      {"\"-900 4000 8000\"", 2, 4000, 0},  // the first position lies outside the outline
      {"\"-300 8000\"", 2, -300, 1},       // under the overhang: on the top chord's underside
  };
  for (const row& r : rows) {
    std::vector<std::string> f = standard_takeoff();
    f[18] = r.supports;
    ASSERT_EQ(build(f), 1) << r.supports;
    EXPECT_EQ(t.bearing_members.count(), r.bearings) << r.supports;
    if (t.bearing_members.count() == 0) continue;
    EXPECT_NEAR(t.bearing_members.x1[0], r.first, 1e-6) << r.supports;
    EXPECT_EQ(count_code(t.bearing_members, "FFR"), r.ffr) << r.supports;
  }
  std::vector<std::string> f = standard_takeoff();
  f[18] = "\"0 1000 1100 8000\"";
  ASSERT_EQ(build(f), 1);
  EXPECT_NEAR(t.support_positions[1], 1050, 1e-9);
  f[18] = "\"-300 8000\"";
  ASSERT_EQ(build(f), 1);
  // The top chord's top face at x = -300 is 100 - 300 tan 20; its underside 90 / cos 20 below.
  EXPECT_NEAR(t.bearing_members.y1[0], 100 - 300 * std::tan(20 * kDeg) - 90 / std::cos(20 * kDeg), 1e-6);
}

TEST_F(GenerationSession, Eaves) {
  std::vector<std::string> f = standard_takeoff();
  f[14] = "\"0 0 0 0\"";
  ASSERT_EQ(build(f), 1);
  const int bottoms = t.bottom_chord_members.count();
  const int bearings = t.bearing_members.count();
  EXPECT_EQ(bottoms, 1);
  // Drop 100, set back 50, inner web 30 further, supported.
  f[14] = "\"100 50 30 1\"";
  ASSERT_EQ(build(f), 1);
  ASSERT_EQ(t.bottom_chord_members.count(), 2);
  const member_table::member m = t.bottom_chord_members.get_member(1);
  EXPECT_NEAR(m.end.x, -50, 1e-6);
  EXPECT_NEAR(m.end.y, -100, 1e-6);
  // Cut back at the line through A parallel to the top chord: y = x tan 20 meets y = -100.
  EXPECT_NEAR(m.start.x, -100 / std::tan(20 * kDeg), 1e-6);
  EXPECT_NEAR(m.start.y, -100, 1e-6);
  EXPECT_EQ(t.bearing_members.count(), bearings + 1);
  EXPECT_EQ(count_code(t.bearing_members, "RFR"), 3);
  EXPECT_NEAR(t.bearing_members.x1[0], -50, 1e-6);  // made with the shape, before the supports
  EXPECT_NEAR(t.bearing_members.y1[0], -100, 1e-6);
  f[14] = "\"100 50 30 0\"";
  ASSERT_EQ(build(f), 1);
  EXPECT_EQ(t.bearing_members.count(), bearings);
}

TEST_F(GenerationSession, GableFrames) {
  // Pitch 0 keeps the span; a web run of 3000 - 40 - 100 = 2860 with panels of at most 1430
  // gets n = 2 and 3 webs.
  std::vector<std::string> f = standard_takeoff();
  f[4] = "GABLE_FRAME", f[6] = "\"0 0\"", f[8] = "3000", f[11] = "900", f[12] = "0", f[13] = "0";
  load({record_of(f)});
  set_shape(10, "1430");
  ASSERT_EQ(build_loaded(), 1);
  EXPECT_NEAR(t.bottom_right.x, 3000, 1e-9);
  ASSERT_EQ(t.web_members.count(), 3);
  EXPECT_NEAR(t.web_segments.x1[0], 120, 1e-6);
  EXPECT_NEAR(t.web_segments.x1[2], 120 + 2860, 1e-6);
  // No rail height: no rail, whatever the frame's height.
  EXPECT_EQ(t.rail_members.count(), 0);
  f[17] = "\"300 0\"";
  ASSERT_EQ(build(f), 1);
  ASSERT_EQ(t.rail_members.count(), 1);
  EXPECT_NEAR(t.rail_members.y1[0], 600, 1e-9);
  // A pitched frame is laid out along its slope: 3000 / cos 20 - 90 tan 20.
  f[6] = "\"20 20\"";
  ASSERT_EQ(build(f), 1);
  const double length = 3000 / std::cos(20 * kDeg) - 90 * std::tan(20 * kDeg);
  EXPECT_NEAR(t.bottom_right.x, length, 1e-6);
  // Laid flat, the frame's top chord is modelled on its underside, 90 below C-D, and every web,
  // the last one at the far end too, runs from the bottom chord's line up to it: webs at 120 and
  // then every (length - 140) / 3, n = ceil((length - 140) / 1200) = 3.
  EXPECT_EQ(t.top_right_end, t.heel_right);
  EXPECT_EQ(t.plateau_right, t.heel_right);
  ASSERT_EQ(t.top_chord_segments.count(), 1);
  const segment_table::segment top = t.top_chord_segments.get_segment(0);
  EXPECT_NEAR(top.left.x, 0, 1e-9);
  EXPECT_NEAR(top.right.x, length, 1e-6);
  EXPECT_NEAR(top.left.y, 810, 1e-9);
  EXPECT_NEAR(top.right.y, 810, 1e-9);
  ASSERT_EQ(t.web_members.count(), 4);
  ASSERT_EQ(t.web_segments.count(), 4);
  for (int k = 0; k < 4; ++k) {
    const segment_table::segment web = t.web_segments.get_segment(k);
    const double x = 120 + k * (length - 140) / 3;
    EXPECT_NEAR(web.left.x, x, 1e-6) << k;
    EXPECT_NEAR(web.right.x, x, 1e-6) << k;
    EXPECT_NEAR(std::min(web.left.y, web.right.y), 0, 1e-9) << k;
    EXPECT_NEAR(std::max(web.left.y, web.right.y), 810, 1e-9) << k;
  }
}

TEST_F(GenerationSession, Rafters) {
  std::vector<std::string> f = standard_takeoff();
  f[4] = "RAFTER";
  ASSERT_EQ(build(f), 1);
  EXPECT_EQ(t.top_chord_members.count(), 2);
  EXPECT_EQ(t.bottom_chord_members.count(), 2);  // bottom pieces of 600 at both ends
  // A one-pitch rafter (a half truss of type 3) runs from H (over the right heel) to G.
  f[4] = "HALF", f[8] = "4000", f[13] = "0", f[18] = "\"0 4000\"";
  load({record_of(f)});
  set_shape(1, "3");
  ASSERT_EQ(build_loaded(), 1);
  ASSERT_EQ(t.top_chord_members.count(), 1);
  EXPECT_EQ(t.top_chord_members.get_member(0).start, t.top_right_end);
  EXPECT_EQ(t.top_chord_members.get_member(0).end, t.top_left_end);
  // A bottom piece as long as the least web length: only the right one.
  f = standard_takeoff();
  f[4] = "RAFTER";
  load({record_of(f)});
  set_geometry(27, "150");
  ASSERT_EQ(build_loaded(), 1);
  ASSERT_EQ(t.bottom_chord_members.count(), 1);
  EXPECT_NEAR(t.bottom_chord_members.x1[0], 8000 - 150, 1e-9);
  // Rafters bear only on their top chord undersides: the support at 1000 meets the left one.
  EXPECT_EQ(t.bearing_members.count(), 3);
  EXPECT_NEAR(t.bearing_members.y1[1], 100 + 1000 * std::tan(20 * kDeg) - 90 / std::cos(20 * kDeg), 1e-6);
}

TEST_F(GenerationSession, ParallelChords) {
  std::vector<std::string> f = standard_takeoff();
  f[4] = "PARRALEL", f[6] = "\"0 0\"", f[8] = "3000", f[11] = "600", f[12] = "0", f[13] = "0";
  load({record_of(f)});
  set_geometry(29, "200300");
  ASSERT_EQ(build_loaded(), 1);
  ASSERT_EQ(t.bottom_chord_members.count(), 1);
  ASSERT_EQ(t.top_chord_members.count(), 1);
  EXPECT_EQ(t.bottom_chord_members.flag1[0], 1);
  EXPECT_EQ(t.bottom_chord_members.flag2[0], 1);
  EXPECT_EQ(t.top_chord_members.flag1[0], 1);
  EXPECT_EQ(t.top_chord_members.flag2[0], 1);
  // The top chord's line is its underside, 90 below the top face at 600.
  EXPECT_NEAR(t.top_chord_members.y1[0], 510, 1e-6);
  EXPECT_GT(t.web_members.count(), 2);
}

TEST_F(GenerationSession, Rails) {
  // A truss 2.5 spacings high: rails tried at H/3 + 100 and 2H/3 + 100.
  std::vector<std::string> f = standard_takeoff();
  load({record_of(f)});
  const double height = 100 + 4000 * std::tan(20 * kDeg);
  set_shape(12, format_real(height / 2.5, 2, 6));
  ASSERT_EQ(build_loaded(), 1);
  ASSERT_EQ(t.rail_members.count(), 2);
  EXPECT_NEAR(t.rail_members.y1[0], height / 3 + 100, 1e-3);
  EXPECT_NEAR(t.rail_members.y1[1], 2 * height / 3 + 100, 1e-3);
  // A spacing of 0 adds no spaced rails (and ends).
  load({record_of(f)});
  set_shape(12, "0");
  ASSERT_EQ(build_loaded(), 1);
  EXPECT_EQ(t.rail_members.count(), 0);
  // The rail at rail height runs between the top chords' undersides.
  f[17] = "\"800 0\"";
  ASSERT_EQ(build(f), 1);
  ASSERT_EQ(t.rail_members.count(), 1);
  EXPECT_NEAR(t.rail_members.y1[0], 800, 1e-9);
  EXPECT_GT(t.rail_members.x2[0], 0);
  EXPECT_LT(t.rail_members.x1[0], 8000);
}

TEST_F(GenerationSession, Soldiers) {
  // Soldier length 2 x 5 + 150 = the least web length: no soldier.
  std::vector<std::string> f = standard_takeoff();
  load({record_of(f)});
  set_geometry(25, "160");
  ASSERT_EQ(build_loaded(), 1);
  const int webs = t.web_members.count();
  load({record_of(f)});
  set_geometry(25, "410");  // a clear height of 400 between the chord faces
  ASSERT_EQ(build_loaded(), 1);
  EXPECT_EQ(t.web_members.count(), webs + 2);
  // The left soldier stands where 90 + 400 = 100 + x tan 20 - 90 / cos 20.
  const double x = (490 - 100 + 90 / std::cos(20 * kDeg)) / std::tan(20 * kDeg);
  bool found = false;
  for (const web_line& w : web_lines(t)) found = found || (std::fabs(w.bottom.x - x) < 1e-6 && w.top.x == w.bottom.x);
  EXPECT_TRUE(found);
}

// The truncation fixing nodes sit symmetrically on a symmetric truncated truss: where the top
// chords' joint lines (45 / cos 20 below the slopes) meet the plateau's joint line (45 below).
TEST_F(GenerationSession, TruncationFixingNodes) {
  std::vector<std::string> f = standard_takeoff();
  f[4] = "TRUNC", f[11] = "1400";
  ASSERT_EQ(build(f), 1);
  std::vector<truss_point> nodes;
  for (int i = 0; i < t.joint_nodes.node_count(); ++i)
    if (t.joint_nodes.name1[static_cast<std::size_t>(i)].rfind("MAIN", 0) == 0)
      nodes.push_back({t.joint_nodes.x1[static_cast<std::size_t>(i)], t.joint_nodes.y1[static_cast<std::size_t>(i)]});
  ASSERT_EQ(nodes.size(), 2u);
  // y = 100 - 45 / cos 20 + x tan 20 meets y = 1355.
  const double x = (1355 - 100 + 45 / std::cos(20 * kDeg)) / std::tan(20 * kDeg);
  EXPECT_NEAR(nodes[0].x, x, 1e-6);
  EXPECT_NEAR(nodes[1].x, 8000 - x, 1e-6);
  EXPECT_NEAR(nodes[0].y, 1355, 1e-6);
  EXPECT_NEAR(nodes[1].y, 1355, 1e-6);
}
