// The geometry queries of a detailed wall panel and the plate noggin allowance, on panels laid out
// by hand. Slopes are worked by hand: tan 10 deg = 0.17633, 1 / cos 10 deg = 1.01543.
#include <gtest/gtest.h>

#include "DetailTestSupport.h"

using FrameGeometry = DetailSession;

namespace {
constexpr double kRise10 = 0.176327;  // tan 10 deg
}

TEST_F(FrameGeometry, TopLineHeightMeasuresUnderTheTopSquareToItsSlope) {
  shape(6000, 2400, 2400);
  double y = 0;
  EXPECT_EQ(panel.top_line_height_at(y, 3000, 0), 5100);
  EXPECT_DOUBLE_EQ(y, 2400);
  EXPECT_EQ(panel.top_line_height_at(y, 3000, 40), 5100);
  EXPECT_DOUBLE_EQ(y, 2360);
  y = -1;
  EXPECT_EQ(panel.top_line_height_at(y, 7000, 0), -5002);  // beyond the panel: no height, y kept
  EXPECT_EQ(y, -1);

  shape(3000, 2400, 2400 + 3000 * kRise10);
  EXPECT_EQ(panel.top_line_height_at(y, 1000, 40), 5100);
  EXPECT_NEAR(y, 2576.33 - 40.62, 0.01);  // crossing at 2400 + 176.33, depth 40 / cos 10 deg
}

TEST_F(FrameGeometry, MemberTopStaysUnderTheSlopingPlate) {
  standard_materials();  // top plate field 3 is 35
  shape(6000, 2400, 2400);
  double y = 0;
  EXPECT_EQ(panel.member_top_under_plate("", y, 1000, 1041), 5100);
  EXPECT_DOUBLE_EQ(y, 2365);
  shape(3000, 2400, 2400 + 3000 * kRise10);
  EXPECT_EQ(panel.member_top_under_plate("", y, 1000, 1041), 5100);
  // Crossing at the middle 1020.5: 2579.94; less 35 / cos 10 = 35.54 and 20.5 x tan 10 = 3.61.
  EXPECT_NEAR(y, 2579.94 - 35.54 - 3.61, 0.01);
  EXPECT_EQ(panel.member_top_under_plate("", y, 3100, 3141), -5002);
}

TEST_F(FrameGeometry, ExtendedTopHeightFollowsTheSegmentOverTheMiddle) {
  shape(4000, 2400, 2400);
  panel.top_outline.clear();
  panel.top_outline.add_coords(0, 2400, 2000, 2400);
  panel.top_outline.add_coords(2000, 2000, 4000, 3000);
  double y = 0;
  // The middle 2500 lies under the rising segment; its line is met at 1800 and at 3200.
  EXPECT_EQ(panel.extended_top_height_at(y, 2000, 3000, 1800), 5100);
  EXPECT_DOUBLE_EQ(y, 1900);
  EXPECT_EQ(panel.extended_top_height_at(y, 2000, 3000, 3200), 5100);
  EXPECT_DOUBLE_EQ(y, 2600);
  EXPECT_EQ(panel.extended_top_height_at(y, 5000, 6000, 3200), -5002);
}

TEST_F(FrameGeometry, NearestStudsEachSideWithTheirFaceLetters) {
  shape(6000, 2400, 2400);
  add_stud(600, 641);          // opens to the right
  add_stud(1241, 1200);        // opens to the left
  add_stud(2000, 2041, "LE");  // an end stud faces its neighbours whichever way it was drawn
  struct Case {
    bool right;
    double x;
    int result;
    double out;
    const char* face;
  } cases[] = {
      {true, 100, 5100, 600, "W"},     // farther right of x than x itself: still found
      {true, 400, 5100, 600, "W"},     //
      {true, 1100, 5100, 1200, "F"},   // its first edge is the larger
      {true, 1900, 5100, 2000, "W"},   // end stud
      {true, 2100, -5002, 2100, ""},   // nothing to the right: x kept
      {false, 641, 5100, 641, "F"},    // exactly on the right edge: distance 0
      {false, 1300, 5100, 1241, "W"},  //
      {false, 2500, 5100, 2041, "W"},  // end stud
      {false, 500, -5002, 0, ""},      // nothing to the left: 0
  };
  for (const Case& c : cases) {
    double out = -1;
    std::string face;
    const int r = c.right ? panel.find_stud_right_of(out, face, c.x) : panel.find_stud_left_of(out, face, c.x);
    EXPECT_EQ(r, c.result) << c.right << " " << c.x;
    EXPECT_DOUBLE_EQ(out, c.out) << c.right << " " << c.x;
    EXPECT_EQ(face, c.face) << c.right << " " << c.x;
  }
}

TEST_F(FrameGeometry, EqualDistancesTakeTheFirstStudListed) {
  shape(6000, 2400, 2400);
  add_stud(600, 641);
  add_stud(641, 600);
  double out = 0;
  std::string face;
  EXPECT_EQ(panel.find_stud_left_of(out, face, 700), 5100);
  EXPECT_EQ(face, "F");  // the second stud would give "W"
}

TEST_F(FrameGeometry, GapsBetweenJambFacesAreNotClear) {
  shape(6000, 2400, 2400);
  EXPECT_EQ(panel.is_clear_of_gaps(3000), 5100);  // 0 and L only
  panel.spans = {0, 1000, 1900, 6000};
  EXPECT_EQ(panel.is_clear_of_gaps(1500), -5002);
  EXPECT_EQ(panel.is_clear_of_gaps(1000), 5100);  // the faces themselves are clear
  EXPECT_EQ(panel.is_clear_of_gaps(3000), 5100);
  panel.spans = {0, 1000, 6000};
  EXPECT_EQ(panel.is_clear_of_gaps(500), 5100);
}

TEST_F(FrameGeometry, SpansAndStudPositionsAreHeldInsideThePanel) {
  standard_materials();
  shape(6000, 2400, 2400);
  double a = 6200, b = -50;
  panel.clamp_span_to_panel(a, b);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 6000);
  EXPECT_EQ(panel.clamp_stud_position(10), 0);  // within a quarter stud width of the start
  EXPECT_EQ(panel.clamp_stud_position(6100), 6000);
  panel.left_x_offset = -20;
  EXPECT_EQ(panel.clamp_stud_position(50), 30);
  EXPECT_EQ(panel.span_inside_outline(100, 5900, 1200), 5100);
  EXPECT_EQ(panel.span_inside_outline(100, 6100, 1200), -5002);
}

TEST_F(FrameGeometry, PlateNogginAllowanceByFlagAndLoadKind) {
  standard_materials();
  panel.materials[kTopPlate] = material("T_PLATE", 35, 35, 0, 5);  // allowance 35 + 5
  struct Case {
    const char* flag;
    const char* kind;
    double lowered;
  } cases[] = {
      {"0102", "S", 40},  // last character 2, the S position switched on
      {"1002", "L", 40},  //
      {"1002", "N", 0},   // N position off
      {"0101", "S", 0},   // a second top plate instead
      {"1112", "X", 0},   // unknown load kind
      {"", "S", 0},       // no flags
  };
  for (const Case& c : cases) {
    shape(6000, 2400, 2400);
    panel.trace_record = std::string("SYS X 90 90 6000 X X ") + (*c.flag ? c.flag : "\"\"") + " X X EOL";
    panel.load_record = std::string("5 ") + c.kind + " X EOL";
    double y = 2400;
    panel.lower_by_plate_noggin(y);
    EXPECT_DOUBLE_EQ(y, 2400 - c.lowered) << c.flag << " " << c.kind;
  }
  shape(3000, 2400, 2400 + 3000 * kRise10);
  panel.trace_record = "SYS X 90 90 6000 X X 1002 X X EOL";
  panel.load_record = "5 L X EOL";
  double y = 2400;
  panel.lower_by_plate_noggin(y);
  EXPECT_NEAR(y, 2400 - 40.62, 0.01);  // 40 / cos 10 deg
}
