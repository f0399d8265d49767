// The list records of a detailed frame and the frame geometry.
#include <gtest/gtest.h>

#include <stdexcept>

#include "common/record_error.h"
#include "common/tests/CommonTestSupport.h"
#include "framing/panel_detailing/detail_helpers.h"
#include "framing/panel_detailing/frame_lists.h"

using FrameGeometry = HostSession;

TEST(FrameLists, MemberFormsStoreTheirSegmentAndTexts) {
  member_segment_list list;
  list.add_member_with_flag("A", 0, 0, 10, 100, 20);  // flag 0 swaps the heights
  list.add_member_with_flag("A", 1, 0, 10, 100, 20);
  list.add_member_coords(1, 2, 90, 270, "r", 599.6);  // the value as a whole number
  list.add_member_directed("V", -1, 50, 300, 40);     // listed bottom first
  sds_point s, e;
  std::string a, b;
  const struct {
    double sx, sy, ex, ey;
    const char *a, *b;
  } want[] = {
      {0, 20, 100, 10, "A", "X"}, {0, 10, 100, 20, "A", "X"}, {1, 2, 90, 270, "r", "600"}, {50, 40, 50, 300, "V", "X"}};
  ASSERT_EQ(list.count(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    list.get_member_texts(i, s, e, a, b);
    EXPECT_EQ(std::vector<double>({s[0], s[1], e[0], e[1]}),
              std::vector<double>({want[i].sx, want[i].sy, want[i].ex, want[i].ey}))
        << i;
    EXPECT_EQ(a + "|" + b, std::string(want[i].a) + "|" + want[i].b) << i;
  }
}

TEST(FrameLists, EveryIndexIsChecked) {
  member_segment_list members;
  labelled_point_list points;
  stud_list studs;
  std::vector<std::string> entries{"STUD X 35"};
  sds_point p, q;
  std::string t;
  members.add_member(0, 0, 1, 1, "A", "B");
  EXPECT_THROW(members.get_member(1, p, q, t), std::out_of_range);
  EXPECT_THROW(members.text_b_at(5), std::out_of_range);
  EXPECT_THROW(members.set_member(1, p, q, t, t), std::out_of_range);
  EXPECT_THROW(points.get_point(0, p), std::out_of_range);
  EXPECT_THROW(studs.centre_at(0), std::out_of_range);
  EXPECT_THROW(field_value_at(entries, 6), std::out_of_range);
  EXPECT_EQ(field_value_at(entries, 0), 35);
}

TEST(FrameLists, StudSenseAndRangeTest) {
  stud_list studs;
  studs.add(250, 215, "LE");
  studs.add(100, 135);
  double a, b;
  int sense = 0;
  EXPECT_EQ(studs.edges_and_sense_at(0, a, b, sense), RTNORM);
  EXPECT_EQ(sense, -1);
  EXPECT_EQ(studs.centre_at(0), 232.5);
  EXPECT_EQ(studs.code_at(0), "LE");
  EXPECT_EQ(studs.lies_between(1, 90, 130), RTERROR);  // its second edge is beyond 130
  EXPECT_EQ(studs.lies_between(1, 90, 136), RTNORM);
  EXPECT_EQ(studs.lies_between(1, 100, 136), RTERROR);  // strictly inside only
}

TEST(FrameLists, EntryValuesReadNaAsZero) {
  std::vector<std::string> entries{"NA", "", "T_PLATE XXXX 75 40 12"};
  EXPECT_EQ(field_value_at(entries, 0), 0);
  EXPECT_EQ(field3_value_at(entries, 1), 0);
  EXPECT_EQ(field_value_at(entries, 2), 75);
  EXPECT_EQ(field3_value_at(entries, 2), 40);
  EXPECT_EQ(field4_value_at(entries, 2), 12);
}

// A material's sizes, a connection's fixing count and the numbers of the frame's own lists are read
// whole: "7S", "1,5", "nan" or a field cut short is refused naming the material or the record, a
// placeholder "X" (and a connection naming no count) sets none.
TEST(FrameLists, EntryValuesAndCountsAreReadWholeOrRefused) {
  const std::vector<std::string> entries{"T_PLATE 1 7S 40 12 X X TP75", "STUD 1 41", "STUD 1 nan 0 0 X X ST75"};
  EXPECT_THROW(field_value_at(entries, 0), record_error);
  EXPECT_THROW(field3_value_at(entries, 1), record_error);  // cut short before its depth
  EXPECT_THROW(field_value_at(entries, 2), record_error);
  EXPECT_EQ(field3_value_at(entries, 0), 40);
  try {
    field_value_at(entries, 0);
  } catch (const record_error& e) {
    EXPECT_EQ(std::string(e.what()), "the T_PLATE material \"TP75\" has a field 2 (\"7S\") that is no number");
  }

  const struct {
    const char* connection;
    double count;  // -1: refused
  } counts[] = {{"TEK-4", 4},   {"TEK", 1},      {"TEK-X", 1},    {"TEK-0", 1}, {"SCR-2.5", 2.5},
                {"TEK-4O", -1}, {"TEK-1,5", -1}, {"TEK-nan", -1}, {"TEK-", -1}};
  for (const auto& c : counts) {
    if (c.count < 0)
      EXPECT_THROW(fixing_count(c.connection, "the frame"), record_error) << c.connection;
    else
      EXPECT_EQ(fixing_count(c.connection, "the frame"), c.count) << c.connection;
  }

  EXPECT_EQ(listed_number("P 0 0 Bolt 0 4 0 12 C EOL", 7, "the part"), 12);
  EXPECT_EQ(listed_number("P 0 0 Bolt 0 4 0 X C EOL", 7, "the part"), 0);
  EXPECT_EQ(listed_number("P 0 0 Bolt", 7, "the part"), 0);
  EXPECT_THROW(listed_number("P 0 0 Bolt 0 4 0 1O C EOL", 7, "the part"), record_error);
}

TEST(FrameLists, RowByNumber) {
  EXPECT_EQ(find_row_by_number("3", {}), 99999u);
  EXPECT_EQ(find_row_by_number("3", {"1 a", "03 b", "3 c"}), 1u);  // "03" reads as 3
  EXPECT_EQ(find_row_by_number("7", {"1 a", "3 c"}), 99999u);
  EXPECT_EQ(find_row_by_number("3", {"3a x", "3,0 y"}), 99999u);  // never its leading digits
}

// A frame 3000 long and 90 deep along x from (100, 50).
four_point_outline frame() {
  sds_point f0 = {100, 50, 0}, f1 = {100, 140, 0}, f2 = {3100, 50, 0}, f3 = {3100, 140, 0};
  return make_outline(f0, f1, f2, f3);
}

TEST_F(FrameGeometry, SpanOnFrameAndDistanceAlongIt) {
  const four_point_outline f = frame();
  sds_point p = {1300, 95, 0}, q = {700, 95, 0}, outside_p = {1300, 500, 0}, outside_q = {700, 500, 0};
  double start = -1, end = -1;
  EXPECT_EQ(span_on_frame(f, p, q, 1, start, end), 1);
  EXPECT_EQ(start, 600);
  EXPECT_EQ(end, 1200);
  // Inch drawing: a drawing length divided by 1/25.4 is millimetres.
  EXPECT_NEAR(distance_along_frame(f, p, 1 / 25.4), 1200 * 25.4, 1e-9);
  // Before the start the distance is negative: an opening drawn 20 past the start reaches past it.
  sds_point before = {80, 95, 0}, inside = {880, 95, 0};
  EXPECT_EQ(distance_along_frame(f, before, 1), -20);
  EXPECT_EQ(span_on_frame(f, inside, before, 1, start, end), 1);
  EXPECT_EQ(start, -20);
  EXPECT_EQ(end, 780);
  start = end = -7;
  EXPECT_EQ(span_on_frame(f, outside_p, outside_q, 1, start, end), 0);
  EXPECT_EQ(start, -7);
  EXPECT_EQ(end, -7);
  EXPECT_EQ(is_inside_outline_at(f, 1000, 2000, 95), 1);
  EXPECT_EQ(is_inside_outline_at(f, 1000, 2000, 141), 0);
}

TEST_F(FrameGeometry, SideDistanceFindsTheCutSide) {
  const four_point_outline f = frame();
  std::string side = "earlier";
  sds_point far = {600, 51, 0}, near = {900, 139, 0}, neither = {600, 95, 0};
  const double up = 3.14159265358979323846 / 2;
  EXPECT_DOUBLE_EQ(side_distance(f, far, up, 1, side), 500);
  EXPECT_EQ(side, "Far Side");
  EXPECT_DOUBLE_EQ(side_distance(f, near, up, 1, side), 800);
  EXPECT_EQ(side, "Near Side");
  side = "earlier";
  EXPECT_EQ(side_distance(f, neither, up, 1, side), 0);  // the probe reaches neither long side
  EXPECT_EQ(side, "earlier");
}

TEST_F(FrameGeometry, HalfWidthShiftAndEndExtension) {
  std::vector<std::string> entries{"KBRACE XXXX 40 10 25"};
  sds_point a = {0, 0, 0}, b = {0, 1000, 0};
  extend_segment_by_field4(a, b, entries, 0);
  EXPECT_NEAR(a[1], -25, 1e-9);
  EXPECT_NEAR(b[1], 1025, 1e-9);
  shift_segment_by_half_width(a, b, entries, 0);  // to the right of upward is +x
  EXPECT_NEAR(a[0], 20, 1e-9);
  EXPECT_NEAR(b[0], 20, 1e-9);
}
