// The standard truss generator: chords, end options, main fixing nodes; positions worked out by
// hand from the outline (span 8000, pitch 20, chords 90 deep, heels 100).
#include <gtest/gtest.h>

#include <cmath>

#include "GenerationTestSupport.h"
#include "common/tests/output_records.h"
#include "truss/model/truss_file.h"

// A scissor truss without overhangs and options "1111": each raked bottom chord keeps its length
// but passes the bottom apex by tan(bottom pitch) x 90; each top chord stops tan(pitch) x 90
// short of the apex.
TEST_F(GenerationSession, ScissorWithEndOptions) {
  std::vector<std::string> f = standard_takeoff();
  f[4] = "SCISSOR", f[7] = "\"10 10\"", f[12] = "0", f[13] = "0";
  load({record_of(f)});
  set_geometry(29, "111100");
  ASSERT_EQ(build_loaded(), 1);
  ASSERT_EQ(t.bottom_chord_members.count(), 2);
  const double rise = 4000 * std::tan(10 * kDeg), shift = std::tan(10 * kDeg) * 90;
  const double half = std::hypot(4000, rise);
  const member_table::member left = t.bottom_chord_members.get_member(0);
  const member_table::member right = t.bottom_chord_members.get_member(1);
  EXPECT_NEAR(distance_2d(left.start, left.end), half, 1e-6);
  EXPECT_NEAR(left.start.x, shift * std::cos(10 * kDeg), 1e-6);
  EXPECT_NEAR(left.end.x, 4000 + shift * std::cos(10 * kDeg), 1e-6);
  EXPECT_NEAR(left.end.y, rise + shift * std::sin(10 * kDeg), 1e-6);
  EXPECT_NEAR(distance_2d(right.start, right.end), half, 1e-6);
  EXPECT_NEAR(right.start.x, 4000 - shift * std::cos(10 * kDeg), 1e-6);
  EXPECT_NEAR(right.end.x, 8000 - shift * std::cos(10 * kDeg), 1e-6);
  // Apex at (4000, 100 + 4000 tan 20); the chords stop 90 tan 20 short along the slope.
  const truss_point apex{4000, 100 + 4000 * std::tan(20 * kDeg)};
  const double cut = std::tan(20 * kDeg) * 90;
  const member_table::member tl = t.top_chord_members.get_member(0), tr = t.top_chord_members.get_member(1);
  EXPECT_NEAR(distance_2d(tl.start, apex), cut, 1e-6);
  EXPECT_NEAR(tl.end.x, 0, 1e-6);
  EXPECT_NEAR(distance_2d(tr.end, apex), cut, 1e-6);
  EXPECT_NEAR(tr.start.x, 8000, 1e-6);
  // The bottom apex node lies where the two raised joint lines (45 square to the chords) meet.
  bool bottom_node = false;
  for (int i = 0; i < t.joint_nodes.node_count(); ++i) {
    truss_point p;
    std::string label;
    t.joint_nodes.get_node(i, p, label);
    if (label.rfind("MAIN", 0) == 0 && label.back() == 'B') {
      bottom_node = true;
      EXPECT_NEAR(p.x, 4000, 1e-6);
      EXPECT_NEAR(p.y, rise + 45 / std::cos(10 * kDeg), 1e-6);
    }
  }
  EXPECT_TRUE(bottom_node);
}

// A mono truss (a half truss: the apex over the right heel) gets only the left top chord, from H
// down to G.
TEST_F(GenerationSession, MonoTruss) {
  std::vector<std::string> f = standard_takeoff();
  f[4] = "HALF", f[8] = "4000", f[13] = "0", f[18] = "\"0 4000\"";
  ASSERT_EQ(build(f), 1);
  ASSERT_NEAR(t.top_right_end.x, 4000, 1e-6);
  ASSERT_NEAR(t.top_right_end.y, 100 + 4000 * std::tan(20 * kDeg), 1e-6);
  ASSERT_NEAR(t.plateau_right.x, t.heel_right.x, 1e-6);
  ASSERT_EQ(t.top_chord_members.count(), 1);
  const member_table::member m = t.top_chord_members.get_member(0);
  EXPECT_NEAR(m.start.x, t.top_right_end.x, 1e-6);
  EXPECT_NEAR(m.start.y, t.top_right_end.y, 1e-6);
  EXPECT_NEAR(m.end.x, -450, 1e-6);
}

// A straight bottom chord under heels taller than the top chord's thickness: the cutting segment
// reaches beyond A and B to where the top chords' undersides meet the chord's line.
TEST_F(GenerationSession, StraightChordCuttingSegment) {
  std::vector<std::string> f = standard_takeoff();
  f[16] = "\"300 300\"";
  ASSERT_EQ(build(f), 1);
  truss_point s, e;
  t.bottom_chord_segments.get_line(0, s, e);
  // The underside of the left chord: y = 300 - 90 / cos 20 + x tan 20 meets y = 0.
  const double reach = (300 - 90 / std::cos(20 * kDeg)) / std::tan(20 * kDeg);
  EXPECT_NEAR(s.x, -reach, 1e-6);
  EXPECT_NEAR(e.x, 8000 + reach, 1e-6);
  const member_table::member m = t.bottom_chord_members.get_member(0);
  EXPECT_EQ(m.start, (truss_point{0, 0}));
  EXPECT_EQ(m.end, (truss_point{8000, 0}));
}

// Unequal pitches: the right top chord's cutting segment is the right slope's underside.
TEST_F(GenerationSession, UnequalPitchesUseEachSlopesThickness) {
  std::vector<std::string> f = standard_takeoff();
  f[6] = "\"20 35\"";
  ASSERT_EQ(build(f), 1);
  truss_point s, e;
  t.top_chord_segments.get_line(1, s, e);
  const double dr = 90 / std::cos(35 * kDeg);
  EXPECT_NEAR(s.y, t.plateau_right.y - dr, 1e-6);
  EXPECT_NEAR(e.y, t.top_right_end.y - dr, 1e-6);
  // Its line is parallel to the right slope.
  EXPECT_NEAR(std::atan2(s.y - e.y, e.x - s.x), 35 * kDeg, 1e-9);

  // The bottom chord's cutting segment ends where its line meets the right slope's underside,
  // 90 square to the slope's top face D-F: on the straight chord, and on the right raked chord of
  // a scissor truss of these pitches.
  const auto off_line = [](truss_point p, truss_point a, truss_point b) {
    return ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x)) / std::hypot(b.x - a.x, b.y - a.y);
  };
  for (const char* shape : {"STANDARD", "SCISSOR"}) {
    f[4] = shape, f[7] = std::string(shape) == "SCISSOR" ? "\"10 10\"" : "\"0 0\"";
    ASSERT_EQ(build(f), 1) << shape;
    const int n = t.bottom_chord_segments.count();
    t.bottom_chord_segments.get_line(n - 1, s, e);
    const truss_point T = e.x > s.x ? e : s;
    const truss_point D = t.heel_right, F = t.plateau_right, B = t.bottom_right, M = t.bottom_apex;
    EXPECT_NEAR(std::fabs(off_line(T, D, F)), 90, 1e-6) << shape;
    EXPECT_NEAR(off_line(T, B, M), 0, 1e-6) << shape;
  }
}

// Without a "MAIN" fixing pair no main fixing nodes are made.
TEST_F(GenerationSession, NoMainFixingNoMainNodes) {
  std::vector<std::string> f = standard_takeoff();
  ASSERT_EQ(build(f), 1);
  auto main_nodes = [&] {
    int n = 0;
    for (const std::string& label : t.joint_nodes.name1) n += label.rfind("MAIN", 0) == 0;
    return n;
  };
  EXPECT_EQ(main_nodes(), 1);  // the apex; the heels' joint lines meet outside the chords
  load({record_of(f)});
  set_shape(18, "NAIL");  // a fixing the truss record does not hold
  ASSERT_EQ(build_loaded(), 1);
  EXPECT_EQ(main_nodes(), 0);

  // A shape of the file that names a fixing the file does not hold is refused with the file.
  f[4] = "LOOSE";
  truss_globals loose;
  loose.takeoff_records = {record_of(f)};
  truss_file file;
  EXPECT_EQ(file.load_truss_data(loose), 0);
  EXPECT_NE(file.refusal.find("G.da6, line 24: the SHAPE_LOOSE record names FIXING_NAIL (field 18), and there is no "
                              "FIXING_NAIL record"),
            std::string::npos)
      << file.refusal;
}
