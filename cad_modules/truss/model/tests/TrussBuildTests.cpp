// The build operations on a loaded standard truss of the fixture system.
#include <gtest/gtest.h>

#include <cmath>

#include "TrussTestSupport.h"
#include "common/record_error.h"
#include "common/tests/output_records.h"
#include "truss/model/truss_points.h"

namespace {

class TrussBuild : public TrussSession {
 protected:
  void SetUp() override {
    TrussSession::SetUp();
    load(t, {record_of(standard_takeoff())});
    truss_points points;
    ASSERT_EQ(points.set_up_truss(t), 1);
  }
  truss_globals t;
};

}  // namespace

TEST_F(TrussBuild, BoxFixingsAlongAMember) {
  t.add_box_nodes({0, 0}, {1000, 0});  // end distance 100, spacing 300
  ASSERT_EQ(t.joint_nodes.node_count(), 4);
  const double expected[] = {100, 366.666666667, 633.333333333, 900};
  for (int k = 0; k < 4; ++k) {
    truss_point p;
    std::string label, label2;
    t.joint_nodes.get_node(k, p, label);
    EXPECT_NEAR(p.x, expected[k], 1e-6);
    EXPECT_EQ(t.joint_nodes.name2.at(static_cast<std::size_t>(k)), label);
  }
  EXPECT_EQ(t.joint_nodes.get_label(0).substr(0, 22), "BOX SCREW SCREW 6 6 M ");

  t.joint_nodes.clear();
  t.add_box_nodes({0, 0}, {299, 0});  // shorter than three end distances
  EXPECT_EQ(t.joint_nodes.node_count(), 0);
  for (const char* spacing : {"0", "-300"}) {
    t.shape_fields[24] = spacing;
    t.add_box_nodes({0, 0}, {1000, 0});
    EXPECT_EQ(t.joint_nodes.node_count(), 0) << spacing;
  }
}

// A fixing the list does not hold: the count found is answered and nothing is added.
TEST_F(TrussBuild, AMissingFixingAddsNothing) {
  std::string text = "old";
  EXPECT_EQ(t.find_fixing("SUB", 19, 15, text, 0), 2);
  EXPECT_EQ(text, "SUB SCREW SCREW 6 6 M 4 5 0 4 \"10g x 16\" 4.8 16 \"10g x 16\" 4.8 16 ");
  t.shape_fields[21] = "RIVET";
  EXPECT_EQ(t.find_fixing("SUB", 19, 15, text, 0), 1);
  EXPECT_EQ(text, "");
  t.fixings.clear();
  EXPECT_EQ(t.find_fixing("BOX", 22, 15, text, 1), 0);
  t.add_joint_node({10, 10}, "B");
  t.add_box_nodes({0, 0}, {1000, 0});
  EXPECT_EQ(t.joint_nodes.node_count(), 0);
}

TEST_F(TrussBuild, WebsStandOnlyWhenTallerThanTheLeastLength) {
  // Bottom chord inner face at y 10; a top chord inner point found at the x of p2.
  truss_point b, top;
  ASSERT_EQ(t.bottom_chord_inner_point_at_x({1000, 0}, b), truss_globals::kFound);
  EXPECT_NEAR(b.y, 10, 1e-9);
  ASSERT_EQ(t.top_chord_inner_point_at_x({1000, 0}, top), truss_globals::kFound);
  t.least_web_length = top.y - b.y;  // exactly the height: not added
  EXPECT_EQ(t.add_web_between_chords({1000, 0}, {1000, 0}, 1, 1), 0);
  EXPECT_EQ(t.web_members.count(), 0);
  EXPECT_EQ(t.joint_nodes.node_count(), 0);
  t.least_web_length = top.y - b.y - 0.001;
  EXPECT_EQ(t.add_web_between_chords({1000, 0}, {1000, 0}, 1, 1), 1);
  ASSERT_EQ(t.web_members.count(), 1);
  EXPECT_EQ(t.joint_nodes.node_count(), 2);  // the bottom and top joint marks
  EXPECT_EQ(t.joint_nodes.get_label(0).back(), 'B');
  EXPECT_EQ(t.web_members.get_member(0).name1.substr(t.web_members.get_member(0).name1.size() - 2), " S");
  ASSERT_EQ(t.web_segments.count(), 1);
  // The cutting segment runs from the bottom chord's line to the top chord's underside; of a
  // plumb segment the second point is stored first.
  truss_point under;
  ASSERT_EQ(t.top_chord_underside_point_at_x({1000, 0}, under), truss_globals::kFound);
  EXPECT_NEAR(t.web_segments.get_segment(0).left.y, under.y, 1e-9);
  EXPECT_NEAR(t.web_segments.get_segment(0).right.y, 0, 1e-9);
}

TEST_F(TrussBuild, ChordsAndRails) {
  t.add_member({0, 0}, {7000, 0}, {0, 0}, {7000, 0}, 0, 1, 1);
  ASSERT_EQ(t.bottom_chord_members.count(), 1);
  EXPECT_EQ(t.bottom_chord_members.get_member(0).name1, t.bottom_chord_material + " S");
  EXPECT_EQ(t.bottom_chord_segments.count(), 1);
  EXPECT_EQ(t.joint_nodes.node_count(), 0);  // a single chord has no box fixings

  // A doubled chord is fixed along both faces.
  t.shape_fields[8] = "2";
  t.add_member({0, 0}, {1000, 0}, {0, 0}, {1000, 0}, 0, 0, 0);
  EXPECT_EQ(t.joint_nodes.node_count(), 8);
  truss_point p;
  std::string label;
  t.joint_nodes.get_node(4, p, label);
  EXPECT_NEAR(p.y, 90, 1e-9);  // the far face, a chord depth to the left of the member

  // A rail gets its cutting segment only when geometry field 24 ends in "1".
  t.add_member({100, 500}, {900, 500}, {100, 500}, {900, 500}, 3, 0, 0);
  EXPECT_EQ(t.rail_segments.count(), 1);
  t.geometry_fields[24] = "10";
  t.add_member({100, 500}, {900, 500}, {100, 500}, {900, 500}, 3, 0, 0);
  EXPECT_EQ(t.rail_members.count(), 2);
  EXPECT_EQ(t.rail_segments.count(), 1);
  t.add_member({0, 0}, {10, 0}, {0, 0}, {10, 0}, 4, 0, 0);  // no such kind
  EXPECT_EQ(t.bottom_chord_members.count(), 2);
}

TEST_F(TrussBuild, TheFlatTopIsAnsweredFromThePlateau) {
  t.plateau_left = {3000, 1500};
  t.plateau_right = {4000, 1500};
  truss_point at;
  // The plateau's ends are first moved 1 further along the slopes that lead to them.
  const double lift = 1400 / std::hypot(1400.0, 3000.0);
  ASSERT_EQ(t.top_chord_inner_point_at_x({3500, 0}, at), truss_globals::kFound);
  EXPECT_NEAR(at.y, 1500 + lift - 14, 1e-9);  // geometry field 6
  t.shape_name = "GABLE_FRAME";
  ASSERT_EQ(t.top_chord_inner_point_at_x({3500, 0}, at), truss_globals::kFound);
  EXPECT_NEAR(at.y, 1500 + lift - 12, 1e-9);  // geometry field 5
  EXPECT_EQ(t.top_chord_inner_point_at_x({9000, 0}, at), truss_globals::kNotFound);
}
