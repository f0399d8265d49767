// The raked-panel heights of the "panel code" record: the moved end follows the rake over the new
// length, checked against tan() worked by hand (tan 10 deg = 0.176327, tan 5 deg = 0.087489).
#include <gtest/gtest.h>

#include "common/data_records.h"
#include "common/record_error.h"
#include "common/tests/HelperTestSupport.h"
#include "common/tests/output_records.h"
#include "tools/panels/panel_trace.h"

namespace {

// Fields 0 to 16 and the end marker.
const std::string kRecord = "P 2400 2400 0 10 W 12 a b c d e f g h i j EOL";

class Panels : public HostSession {};

TEST_F(Panels, RakedHeightsFollowTheNewLength) {
  const struct {
    std::string record;
    bool start;
    double length;
    int field;
    std::string height;
  } cases[] = {
      {kRecord, false, 1000, 2, "2576"},                                         // 2400 + 176.33
      {kRecord, true, 1000, 1, "2224"},                                          // 2400 - 176.33
      {"P 2400 2700 0 0 W 12 a b c d e f g h i j EOL", false, 1000, 2, "2400"},  // no rake: the other end's height
  };
  for (const auto& c : cases) {
    const std::string r = c.start ? panels::raked_start(c.record, c.length) : panels::raked_finish(c.record, c.length);
    EXPECT_EQ(get_record_field(r, c.field), c.height) << c.record;
    EXPECT_EQ(get_record_field(r, 17), "EOL");
  }
  std::string first, second;
  panels::raked_split("P 2400 2400 0 5 W 12 a b c d e f g h i j EOL", 3000, 2000, first, second);
  EXPECT_EQ(get_record_field(first, 1) + " " + get_record_field(first, 2), "2400 2662");    // 2400 + 262.47
  EXPECT_EQ(get_record_field(second, 1) + " " + get_record_field(second, 2), "2662 2837");  // + 174.98 unrounded
}

// A height or rake that is no number is refused naming the panel and the field, where "1O" was
// read as a rake of 1 degree and "2,400" as a height of 2 mm.
TEST_F(Panels, ADamagedHeightOrRakeIsRefusedNamingTheField) {
  const struct {
    std::string record;
    bool start;
    const char* refusal;
  } cases[] = {
      {"P 2400 2400 0 1O W 12 a b c d e f g h i j EOL", false, "has a field 4 (rake, \"1O\") that is no number"},
      {"P 2,400 2400 0 10 W 12 a b c d e f g h i j EOL", false,
       "has a field 1 (start height, \"2,400\") that is no number"},
      {"P 2400 nan 0 10 W 12 a b c d e f g h i j EOL", true,
       "has a field 2 (finish height, \"nan\") that is no number"},
  };
  for (const auto& c : cases) {
    std::string refusal;
    try {
      c.start ? panels::raked_start(c.record, 1000, "the panel P7")
              : panels::raked_finish(c.record, 1000, "the panel P7");
    } catch (const record_error& e) {
      refusal = e.what();
    }
    EXPECT_EQ(refusal.find("the panel P7: the \"panel code\" record "), 0u) << refusal;
    EXPECT_NE(refusal.find(c.refusal), std::string::npos) << refusal;
  }
}

TEST_F(Panels, LineIntersectionsAndFeet) {
  sds_point x, f;
  const sds_point a1 = {0, 0, 0}, a2 = {10, 0, 0}, b1 = {5, -5, 0}, b2 = {5, 5, 0}, c1 = {0, 1, 0}, c2 = {10, 1, 0};
  ASSERT_TRUE(panels::line_intersection(a1, a2, b1, b2, x));
  EXPECT_DOUBLE_EQ(x[0], 5);
  EXPECT_DOUBLE_EQ(x[1], 0);
  EXPECT_FALSE(panels::line_intersection(a1, a2, c1, c2, x));  // parallel
  const sds_point far1 = {20, -5, 0}, far2 = {20, 5, 0};
  EXPECT_FALSE(panels::segment_intersection(a1, a2, far1, far2));
  EXPECT_TRUE(panels::segment_intersection(a1, a2, b1, b2));
  const sds_point p = {3, 7, 0};
  panels::foot(p, a1, a2, f);
  EXPECT_DOUBLE_EQ(f[0], 3);
  EXPECT_DOUBLE_EQ(f[1], 0);
}

}  // namespace
