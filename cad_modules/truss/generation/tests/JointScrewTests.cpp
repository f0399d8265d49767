// The joint screws set where they can be made, on members laid out by hand: a bottom chord from
// (0, 0) to (1000, 0), 90 deep (its outline up to y = 90), and webs rising from y = 45, 40 wide to
// the left of their lines; 10g screws (4.8 mm, drawn radius 5), whose edge distance to AS/NZS
// 4600 is 1.5 d = 7.2.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "truss/generation/joint_screws.h"

namespace {

const std::string kScrew = "SUB SCREW SCREW 6 6 M 4 5 0 4 \"10g x 16\" 4.8 16 \"10g x 16\" 4.8 16 B";

truss_globals chord_and_webs(const std::vector<double>& web_lines) {
  truss_globals t;
  t.load_name = "AS/NZS 4600:2005-N";
  t.bottom_chord_members.add_member({0, 0}, {1000, 0}, "MATERIAL_C9010 90", "", 0, 0);
  for (double x : web_lines) t.web_members.add_member({x, 45}, {x, 1000}, "MATERIAL_W4010 40", "", 0, 0);
  return t;
}

}  // namespace

TEST(JointScrews, EachStandsWholeInItsMembersClearOfTheirEnds) {
  const struct {
    const char* what;
    std::vector<double> webs;  // the webs' lines (a web spans x - 40 to x)
    truss_point placed, settled;
  } cases[] = {
      {"inside both, 15 from the web's end: it stays", {500}, {480, 60}, {480, 60}},
      // 4 from the web's end: up the web to 7.2 from it.
      {"short of the web's end", {500}, {480, 49}, {480, 52.2}},
      // 3 from the web's side: into the web to its radius from the side.
      {"against the web's side", {500}, {463, 60}, {465, 60}},
      // Its circle reaches 1 into the web beside it (x 422 to 462): away from it, the least way.
      {"clipping the next web", {500, 462}, {466, 60}, {467, 60}},
      // Across the chord's end the web and the chord meet too little: it stays where it was.
      {"no place in both", {1036}, {998, 60}, {998, 60}},
  };
  for (const auto& c : cases) {
    truss_globals t = chord_and_webs(c.webs);
    t.joint_nodes.add_node(c.placed, kScrew);
    const std::vector<std::string> unplaced = joint_screws::settle(t);
    EXPECT_NEAR(t.joint_nodes.x1[0], c.settled.x, 0.01) << c.what;
    EXPECT_NEAR(t.joint_nodes.y1[0], c.settled.y, 0.01) << c.what;
    EXPECT_EQ(unplaced.empty(), std::string(c.what) != "no place in both") << c.what;
  }
  // A box fixing and a joint without a drawn circle are not joint screws.
  EXPECT_FALSE(joint_screws::is_joint_screw("BOX SCREW SCREW 6 6 M 4 5 0 4"));
  EXPECT_FALSE(joint_screws::is_joint_screw("SUB SCREW SCREW 6 6 M 4 0 0 4"));
  EXPECT_TRUE(joint_screws::is_joint_screw("MAIN SCREW SCREW 6 6 M 4 5 0 4"));
}
