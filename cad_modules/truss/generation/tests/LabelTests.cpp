// Member labels, the other shapes and the girder hole marks.
#include <gtest/gtest.h>

#include "GenerationTestSupport.h"
#include "common/data_records.h"
#include "common/registry_key.h"
#include "common/tests/output_records.h"
#include "common/text/text_functions.h"

namespace {

std::string label_of(const member_table& m, int i) {
  return get_record_field(m.name1.at(static_cast<std::size_t>(i)), 18);
}

}  // namespace

TEST_F(GenerationSession, DefaultLabelsRestartPerTable) {
  ASSERT_EQ(build(standard_takeoff()), 1);
  EXPECT_EQ(label_of(t.bottom_chord_members, 0), "000001-B1");
  // Top chords by their left ends: the left one (from x -450) first.
  EXPECT_EQ(label_of(t.top_chord_members, 0), "000001-T1");
  EXPECT_EQ(label_of(t.top_chord_members, 1), "000002-T2");
  // Webs numbered left to right.
  double last = -1e9;
  for (int n = 1; n <= t.web_members.count(); ++n)
    for (int i = 0; i < t.web_members.count(); ++i)
      if (label_of(t.web_members, i) == format_real_zero_padded(n, 6, 0) + "-W" + std::to_string(n)) {
        EXPECT_GE(t.web_members.min_x(i), last);
        last = t.web_members.min_x(i);
      }
}

TEST_F(GenerationSession, LabelOptions) {
  // Field 6 "1" with field 5 "0": numbers run on across the tables.
  write_setting("Zelttruss", "on_page_options", "T B H W R 0 1 1 2 3 4 5 0 1 ENDCL");
  ASSERT_EQ(build(standard_takeoff()), 1);
  EXPECT_EQ(label_of(t.bottom_chord_members, 0), "000001-B1");
  EXPECT_EQ(label_of(t.top_chord_members, 0), "000002-T2");
  EXPECT_EQ(label_of(t.top_chord_members, 1), "000003-T3");
  // Field 12 "1": numbered from the shortest member to the longest.
  write_setting("Zelttruss", "on_page_options", "T B H W R 1 1 1 2 3 4 5 1 1 ENDCL");
  truss_label by_length;
  member_table lengths;
  for (double l : {900.0, 300.0, 600.0})
    lengths.add_member({0, 0}, {l, 0}, "MATERIAL_X 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 S", "", 0, 0);
  by_length.read_options();
  by_length.label_table(lengths, "B");
  EXPECT_EQ(label_of(lengths, 0), "000003-B3");
  EXPECT_EQ(label_of(lengths, 1), "000001-B1");
  EXPECT_EQ(label_of(lengths, 2), "000002-B2");
  // A doubled member takes two numbers.
  truss_label labels;
  member_table m;
  m.add_member({0, 0}, {100, 0}, "MATERIAL_X 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 D", "", 0, 0);
  m.add_member({200, 0}, {300, 0}, "MATERIAL_X 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 S", "", 0, 0);
  labels.read_options();
  labels.label_table(m, "W");
  EXPECT_EQ(label_of(m, 0), "000001-W1");
  EXPECT_EQ(label_of(m, 1), "000003-W3");
  // Webs 0.6 apart in length share a label in their second names; 1.0 apart do not.
  member_table w;
  w.add_member({0, 0}, {0, 500}, "MATERIAL_X 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 S", "", 0, 0);
  w.add_member({100, 0}, {100, 500.6}, "MATERIAL_X 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 S", "", 0, 0);
  w.add_member({200, 0}, {200, 501.6}, "MATERIAL_X 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 S", "", 0, 0);
  labels.options = truss_label::kDefaultOptions;
  labels.counter = 1;
  labels.label_table(w, "W");
  labels.share_equal_length_labels(w);
  EXPECT_EQ(get_record_field(w.name2[1], 18), "000001-W1");
  EXPECT_EQ(w.name2[2], "");  // 1.6 and 1.0 longer than the other two
  EXPECT_EQ(w.name2[0], "");
  // An options text that does not end with "ENDCL" gives way to the default.
  labels.options = "T B H W R 0 0 1 2 3";
  labels.read_options();
  EXPECT_EQ(labels.options, truss_label::kDefaultOptions);
}

TEST_F(GenerationSession, OtherShapes) {
  std::vector<std::string> f = standard_takeoff();
  f[4] = "BEAM", f[8] = "4200";
  ASSERT_EQ(build(f), 1);
  ASSERT_EQ(t.bottom_chord_members.count(), 1);
  EXPECT_EQ(t.bottom_chord_members.get_member(0).start, (truss_point{0, 0}));
  EXPECT_EQ(t.bottom_chord_members.get_member(0).end, (truss_point{4200, 0}));
  EXPECT_EQ(labels_of(t.dimension_tables[0]), (std::vector<std::string>{"0,-200:0", "4200,-200:4200"}));
  EXPECT_EQ(labels_of(t.dimension_tables[1]), (std::vector<std::string>{"0,240:0", "4200,240:4200"}));
  EXPECT_EQ(t.bearing_members.count(), 0);

  f[4] = "POST", f[12] = "300";
  ASSERT_EQ(build(f), 1);
  EXPECT_NEAR(t.bottom_chord_members.get_member(0).start.x, -300, 1e-9);
  EXPECT_NEAR(t.bottom_chord_members.get_member(0).start.y, 0, 1e-9);
  EXPECT_EQ(labels_of(t.dimension_tables[0]), (std::vector<std::string>{"-300,-200:0", "4200,-200:4500"}));
  EXPECT_EQ(t.bearing_members.count(), 0);
  // The post: 300 below B to the chord's depth (90) above it, with its joint screw the edge
  // distance of its 4.8 mm screw (1.5 d, 7.2) below the post's end, inside the chord.
  ASSERT_EQ(t.web_members.count(), 1);
  EXPECT_EQ(t.web_members.get_member(0).start, (truss_point{4200, -300}));
  EXPECT_EQ(t.web_members.get_member(0).end, (truss_point{4200, 90}));
  ASSERT_EQ(t.joint_nodes.node_count(), 1);
  EXPECT_NEAR(t.joint_nodes.x1[0], 4180, 1e-9);
  EXPECT_NEAR(t.joint_nodes.y1[0], 90 - 1.5 * 4.8, 1e-9);
}

TEST_F(GenerationSession, GirderHoleMarks) {
  std::vector<std::string> f = standard_takeoff();
  f[20] = "\"1500 1501 3000\"";
  ASSERT_EQ(build(f), 1);
  ASSERT_EQ(t.marked_holes.node_count(), 2);
  EXPECT_NEAR(t.marked_holes.x1[0], 1500, 1e-9);
  EXPECT_NEAR(t.marked_holes.x1[1], 3000, 1e-9);
  EXPECT_NEAR(t.marked_holes.y1[0], 90, 1e-9);  // the chord's inner face
  EXPECT_EQ(t.marked_holes.name1[0], "Hole");
  f[20] = "0";
  ASSERT_EQ(build(f), 1);
  EXPECT_EQ(t.marked_holes.node_count(), 0);
}
