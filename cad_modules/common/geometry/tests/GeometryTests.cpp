// Geometry and section arithmetic, views, markers and free places on a drawing, and the
// segment list with the section properties of line elements.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "common/data_records.h"
#include "common/geometry/geometry_arithmetic.h"
#include "common/geometry/segment_list.h"
#include "common/record_error.h"
#include "common/tests/HelperTestSupport.h"
#include "common/views/view_helpers.h"

namespace {

constexpr double kDegree = std::numbers::pi / 180;

void save_view(const char* name, double x, double y, double height) {
  sds_point centre = {x, y, 0};
  sds_command(RTSTR, "zoom", RTSTR, "c", RTPOINT, centre, RTREAL, height, 0);
  sds_command(RTSTR, "view", RTSTR, "s", RTSTR, name, 0);
}

void zoom_to(double x, double y) {
  sds_point centre = {x, y, 0};
  sds_command(RTSTR, "zoom", RTSTR, "c", RTPOINT, centre, RTREAL, 100.0, 0);
}

long selection_length(const sds_name ss) {
  long n = 0;
  sds_sslength(ss, &n);
  return n;
}

long drawing_entities() {
  sds_name all;
  if (sds_ssget("X", nullptr, nullptr, nullptr, all) != RTNORM) return 0;
  long n = selection_length(all);
  sds_ssfree(all);
  return n;
}

}  // namespace

using Geometry = HostSession;
using Views = HostSession;

TEST(Arithmetic, LinesParallelToTheWholeDegree) {
  struct Case {
    double first, second;  // degrees
    int parallel;
  };
  const Case cases[] = {{0, 180, 1}, {10, 190.4, 1}, {10, 11, 0}, {359.6, 0, 1}, {90, 270.6, 0}, {45, 45.4, 1}};
  sds_point o = {0, 0, 0};
  for (const Case& c : cases) {
    sds_point a, b;
    sds_polar(o, c.first * kDegree, 100, a);
    sds_polar(o, c.second * kDegree, 100, b);
    EXPECT_EQ(lines_parallel(o, a, o, b), c.parallel) << c.first << " / " << c.second;
  }
}

TEST(Arithmetic, PointsRectanglesAndFields) {
  sds_point a = {0, 0, 0}, b = {10, 0, 0}, on = {20, 0, 0}, left = {5, 1, 0}, right = {5, -1, 0};
  EXPECT_EQ(points_anticlockwise(a, b, on), 1);
  EXPECT_EQ(points_anticlockwise(a, b, left), 1);
  EXPECT_EQ(points_anticlockwise(a, b, right), 0);

  double total = 0;
  add_rectangle_inertia(total, 0, 100, 2);
  EXPECT_DOUBLE_EQ(total, 100 * 8 / 12.0);
  total = 0;
  add_rectangle_inertia(total, 50, 100, 2);
  add_rectangle_inertia(total, 50, 100, 2);
  EXPECT_DOUBLE_EQ(total, 2 * (100 * 8 / 12.0 + 2500 * 200));

  double mean = 0;
  EXPECT_EQ(average_three_fields("BEAM 3 6 9", mean), RTNORM);
  EXPECT_DOUBLE_EQ(mean, 5);
  // The wall's heights read whole: a damaged or missing height is refused naming the field, never
  // read as 0 (a mean a third or two thirds low) or its leading digits.
  const struct {
    const char* record;
    const char* refusal;
  } damaged[] = {
      {"BEAM 27OO 2700", "has a field 1 (wall height, \"27OO\") that is no number"},
      {"BEAM 2700 2,7", "has a field 2 (wall height at its middle, \"2,7\") that is no number"},
      {"BEAM nan 2700", "has a field 1 (wall height, \"nan\") that is no number"},
      {"BEAM 2700", "is cut short: its field 2 (wall height at its middle) is missing"},
  };
  for (const auto& d : damaged) {
    mean = 7;
    try {
      average_three_fields(d.record, mean);
      ADD_FAILURE() << d.record << " was read: " << mean;
    } catch (const record_error& e) {
      EXPECT_EQ(std::string(e.what()), std::string("the wall: the \"panel code\" record ") + d.refusal) << d.record;
    }
  }

  sds_point p = {2, 4, 6}, q = {1, 1, 1};
  divide_point(p, 2);
  EXPECT_EQ(p[2], 3);
  swap_points(p, q);
  EXPECT_EQ(q[0], 1);
  EXPECT_EQ(p[0], 1);
  EXPECT_EQ(sqr(-3), 9);
}

TEST_F(Geometry, CentreAndVerticesOfEntities) {
  sds_name line;
  add_line(0, 0, 100, 50, line);
  sds_point centre;
  EXPECT_EQ(get_entity_centre(line, centre), RTNORM);
  EXPECT_NEAR(centre[0], 50, 1e-9);
  EXPECT_NEAR(centre[1], 25, 1e-9);

  sds_point v[4] = {{0, 0, 0}, {10, 0, 0}, {10, 5, 0}, {0, 5, 0}};
  sds_resbuf* pl = sds_buildlist(RTDXF0, "LWPOLYLINE", 100, "AcDbEntity", 100, "AcDbPolyline", 90, 4, 70, 0, 10, v[0],
                                 10, v[1], 10, v[2], 10, v[3], 0);
  ASSERT_EQ(sds_entmake(pl), RTNORM);
  sds_relrb(pl);
  sds_name poly;
  sds_entlast(poly);
  // Room for two points only: the other two are not written past it.
  sds_point points[3] = {{-1, -1, -1}, {-1, -1, -1}, {-1, -1, -1}};
  int count = 0;
  EXPECT_EQ(get_entity_points(poly, points, 2, count), RTNORM);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(points[1][0], 10);
  EXPECT_EQ(points[2][0], -1);
  EXPECT_EQ(get_entity_points(poly, points, 3, count), RTNORM);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(points[2][1], 5);
}

TEST_F(Views, TheFirstViewHoldingTheCentreStrictlyInside) {
  save_view("A", 500, 500, 400);  // window 233.3 .. 766.7 by 300 .. 700
  save_view("B", 600, 500, 200);
  save_view("C", 0, 0, 300);  // window -200 .. 200 by -150 .. 150
  sds_point ll, ur;
  std::string name;
  zoom_to(620, 510);
  EXPECT_EQ(find_named_view_name_at_centre(ll, ur, name), RTNORM);
  EXPECT_EQ(name, "A");
  EXPECT_NEAR(ll[0], 500 - 400 * 1000.0 / 750 / 2, 1e-6);
  EXPECT_NEAR(ur[1], 700, 1e-6);
  zoom_to(200, 0);  // on the right edge of "C"
  EXPECT_EQ(find_named_view_at_centre(ll, ur), -5002);
  zoom_to(199.9, 0);
  EXPECT_EQ(find_named_view_name_at_centre(ll, ur, name), RTNORM);
  EXPECT_EQ(name, "C");
}

TEST_F(Views, AFreePlaceForATextAlongItsDirection) {
  sds_point p = {0, 0, 0};
  find_free_text_position(p, "AB", 0, 10, 1);  // nothing drawn: offset 0 is free
  EXPECT_EQ(p[0], 0);
  sds_name line;
  add_line(0, -1, 0, 1, line);    // takes offset 0
  add_line(50, -1, 50, 1, line);  // takes offset 50
  find_free_text_position(p, "AB", 0, 10, 1);
  EXPECT_NEAR(p[0], -50, 1e-9);
  EXPECT_NEAR(p[1], 0, 1e-9);
  // Along 90 degrees at scale 2 the offsets are 100 apart: the first is free.
  sds_point q = {0, 0, 0};
  find_free_text_position(q, "AB", 90 * kDegree, 10, 2);
  EXPECT_NEAR(q[0], 0, 1e-9);
  // A wall through every offset up to 500: the point stays.
  add_line(-600, 0, 600, 0, line);
  sds_point r = {0, 0, 0};
  find_free_text_position(r, "AB", 0, 10, 1);
  EXPECT_EQ(r[0], 0);
}

TEST_F(Views, WindowCleanUpKeepsTheSheetMarks) {
  sds_name a, b, c, outside;
  add_line(0, 0, 10, 10, a);
  add_line(5, 0, 5, 50, b);
  set_xdata_text(b, "vd_sheet", "sheet");
  add_line(0, 5, 20, 5, c);
  set_xdata_text(c, "vd_bsize", "A1");
  add_line(500, 500, 510, 510, outside);
  sds_point c1 = {-1, -1, 0}, c2 = {12, 12, 0};
  erase_window_except_sheet(c1, c2);
  EXPECT_EQ(drawing_entities(), 3);
  EXPECT_TRUE(has_xdata(b, "vd_sheet"));
  sds_point e1 = {1000, 1000, 0}, e2 = {1001, 1001, 0};
  erase_window_except_sheet(e1, e2);  // selects nothing
  EXPECT_EQ(drawing_entities(), 3);

  set_xdata_text(outside, "panel code", "A 1 EOL");
  clear_xdata(outside, "panel code");
  EXPECT_FALSE(has_xdata(outside, "panel code"));
}

TEST_F(Views, SelectionSetSteps) {
  sds_name ss = {0, 0};
  sds_name none;
  EXPECT_NE(append_last_entity(ss), RTNORM) << "an empty drawing has no newest entity";
  sds_name a, b;
  add_line(0, 0, 1, 1, a);
  add_line(0, 0, 2, 2, b);
  ASSERT_EQ(sds_ssadd(nullptr, nullptr, ss), RTNORM);
  sds_ssadd(a, ss, ss);
  EXPECT_EQ(append_last_entity(ss), RTNORM);
  EXPECT_EQ(selection_length(ss), 2);
  int index = 1, count = 2;
  remove_selection_member(a, ss, index, count);
  EXPECT_EQ(index, 0);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(selection_length(ss), 1);
  ASSERT_EQ(sds_ssname(ss, 0, none), RTNORM);
  EXPECT_EQ(none[0], b[0]);
  sds_ssfree(ss);
}

TEST(Colours, CodesAndTheirColours) {
  struct Case {
    const char* code;
    int index;
    unsigned rgb;  // 0xBBGGRR
  };
  const Case cases[] = {{"C", 140, 0},      {"7", 7, 0xFFFFFF},     {"", 0, 0x0000FF},      {"A", 256, 0xD6D6D6},
                        {"0", 0, 0x0000FF}, {"300", 300, 0xD6D6D6}, {"1", 1, 0x0000FF},     {"2", 2, 0x00FFFF},
                        {"8", 8, 0x80807D}, {"9", 9, 0xC081C0},     {"252", 252, 0x333333}, {"255", 255, 0xADADAD},
                        {"B", 60, 0},       {"F", 31, 0},           {"x", 0, 0x0000FF},     {"-", 0, 0x0000FF}};
  for (const Case& c : cases) {
    EXPECT_EQ(colour_code_to_index(c.code), c.index) << c.code;
    if (c.rgb) {
      EXPECT_EQ(colour_index_to_rgb(c.code), c.rgb) << c.code;
    }
  }
  // A code that is neither a letter of the table nor a number is refused, never drawn as colour 0
  // or its leading digits; a preview only paints it red.
  for (const char* damaged : {"c", "AA", "9x", "1,5", "nan"}) {
    EXPECT_THROW(colour_code_to_index(damaged), record_error) << damaged;
    EXPECT_EQ(colour_index_to_rgb(damaged), 0x0000FFu) << damaged;
  }
  EXPECT_EQ(colour_index_to_rgb("10"), 0x0000FFu);  // the first hue row starts at red
}

TEST(Segments, EditingTheList) {
  segment_list s;
  s.add_coords(1, 2, 3, 4);
  sds_point a = {5, 6, 99}, b = {7, 8, 99};
  s.add(a, b);
  s.set_coords(0, 10, -1, 30, -1);
  sds_point p, q;
  EXPECT_EQ(s.get_segment(0, p, q), RTNORM);
  EXPECT_EQ((std::vector<double>{p[0], p[1], q[0], q[1]}), (std::vector<double>{10, 2, 30, 4}));
  s.get_segment(1, p, q);
  EXPECT_EQ(p[2], 0);
  EXPECT_EQ(q[2], 0);
  segment_list copy;
  segment_list::copy_list(copy, s);
  s.remove_at(0);
  EXPECT_EQ(s.count(), 1u);
  EXPECT_EQ(copy.count(), 2u);
  EXPECT_THROW(s.get_segment(1, p, q), std::out_of_range);
  EXPECT_THROW(s.set_coords(5, 0, 0, 0, 0), std::out_of_range);
  EXPECT_THROW(s.length_and_area({}, p[0], p[1]), std::out_of_range);

  pair_list pairs;
  pairs.add_ordered(300, 100);
  pairs.add_pair(300, 100);
  EXPECT_EQ(pairs.first, (std::vector<double>{100, 300}));
  labelled_pair_list labelled;
  labelled.add_labelled_ordered("W1", 9, 3);
  EXPECT_EQ(labelled.labels[0], "W1");
  EXPECT_EQ(labelled.first[0], 3);
  labelled.clear();
  EXPECT_EQ(labelled.count(), 0u);
}

TEST(Segments, SectionPropertiesOfLineElements) {
  segment_list s;
  s.add_coords(-10, -5, -20, -5);
  double x = 0, y = 0;
  s.centroid(x, y);
  EXPECT_EQ(x, 15);  // signs dropped
  EXPECT_EQ(y, 5);
  s.weighted_centroid({2}, x, y);
  EXPECT_EQ(x, -15);

  segment_list flat;
  flat.add_coords(0, 0, 100, 0);
  second_moments_result m = flat.second_moments(2, 50, 0);
  EXPECT_DOUBLE_EQ(m.ix, 2 * 100 * (4 / 12.0));
  EXPECT_DOUBLE_EQ(m.iy, 2 * 100 * (10000 / 12.0));

  // A plain channel 100 deep with 50 flanges, 2 thick, on its centre lines: the textbook
  // thin-walled Ix = t h^3/12 + 2 b t (h/2)^2, plus the flanges' own t^3 b/12.
  segment_list channel;
  channel.add_coords(0, -50, 0, 50);
  channel.add_coords(0, 50, 50, 50);
  channel.add_coords(0, -50, 50, -50);
  section_moduli_result z = channel.section_moduli(2, 0, 0);
  double ix = 2 * 1e6 / 12 + 2 * 50 * 2 * 2500 + 2 * 8 * 50 / 12.0;
  EXPECT_NEAR(z.ix, ix, 1e-6);
  EXPECT_NEAR(z.zx, ix / 50, 1e-6);
  EXPECT_NEAR(z.zy, z.iy / 50, 1e-6);
  double length = 0, area = 0;
  channel.length_and_area({2, 2, 1}, length, area);
  EXPECT_EQ(length, 200);
  EXPECT_EQ(area, 350);
  EXPECT_EQ(channel.total_length(), 200);

  // Far below the starting maximum, the maximum stays where it started.
  segment_list low;
  low.add_coords(0, -20000000, 10, -20000000);
  section_moduli_result far = low.section_moduli(1, 0, -20000000);
  EXPECT_DOUBLE_EQ(far.zx, far.ix / 10000000);
}
