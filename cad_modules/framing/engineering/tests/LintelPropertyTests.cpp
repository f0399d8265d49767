#include <gtest/gtest.h>

#include <cmath>

#include "common/data_records.h"
#include "common/tests/CommonTestSupport.h"
#include "common/tests/output_records.h"
#include "framing/engineering/zf_lintel_property.h"

using LintelProperties = HostSession;

namespace {

double word(const std::string& record, int n) { return text_to_real(get_record_field(record, n)); }

}  // namespace

// One plate 200 deep, 1 thick: Ixx = t D^3 / 12; Iyy = D t^3 / 12, the self term taking the
// thickness where the extent across the axis is nil.
TEST_F(LintelProperties, LonePlate) {
  zf_lintel_property lintel;
  std::string record = lintel.compute_properties("LP 200 0 0 0 1", "", "", "", "");
  ASSERT_EQ(lintel.segments().count(), 1u);
  const double want[8] = {200, 200, 0, 0, 100, 100, 1 * 200.0 * 200 * 200 / 12, 200 * 1.0 / 12};
  for (int n = 0; n < 8; ++n) EXPECT_NEAR(word(record, n), want[n], 1e-6) << n;
  EXPECT_EQ(get_record_field(record, 6), "666666.66666667");
  EXPECT_EQ(get_record_field(record, 7), "16.66666667");
  for (int n = 8; n < 25; ++n) EXPECT_EQ(get_record_field(record, n), "0.00000000") << n;
  EXPECT_TRUE(get_record_field(record, 25).empty());
  EXPECT_EQ(record.back(), ' ');
}

// An empty top place puts the right piece at x = a, half the left plate's thickness: the two
// plates' centre lines 1 mm apart. Ixx doubles; Iyy = 2 x 200 x (0.5^2 + 1/12).
TEST_F(LintelProperties, TwoPlatesAcrossAnEmptyTop) {
  zf_lintel_property lintel;
  std::string record = lintel.compute_properties("LP 200 0 0 0 1", "", "", "LP 200 0 0 0 1", "");
  const double want[8] = {400, 400, 0.5, 0.5, 100, 100, 2 * 200.0 * 200 * 200 / 12, 400 * (0.25 + 1.0 / 12)};
  for (int n = 0; n < 8; ++n) EXPECT_NEAR(word(record, n), want[n], 1e-6) << n;
}

TEST_F(LintelProperties, PiecesAddTheirSegmentsOnlyInTheirPlaces) {
  struct Case {
    const char *left, *top, *bottom, *right, *inset;
    std::size_t segments;
  } cases[] = {
      {"LN 100 40 0 2 1", "", "", "", "", 4},
      {"LP 100 0 0 0 1", "", "", "", "", 1},
      {"", "OE 100 40 0 2 1", "", "", "", 7},
      {"", "LE 100 40 12 2 1", "", "", "", 13},
      {"", "", "OE 100 40 0 2 1", "", "", 7},
      {"", "", "", "LN 100 40 0 2 1", "", 4},
      {"", "", "", "", "LE 100 40 12 2 1 0 0 30", 13},
      {"OE 100 40 0 2 1", "LP 100 0 0 0 1", "LN 100 40 0 2 1", "OE 100 40 0 2 1", "LP 100 0 0 0 1", 0},
      {"LP 1", "", "", "", "", 0},  // five characters or fewer: no piece
      {"LN 100 40 0 2 1", "OE 100 40 0 2 1", "LE 100 40 12 2 1", "LP 100 0 0 0 1", "OE 60 30 0 2 1 0 0 30", 32},
  };
  for (const Case& c : cases) {
    zf_lintel_property lintel;
    std::string record = lintel.compute_properties(c.left, c.top, c.bottom, c.right, c.inset);
    EXPECT_EQ(lintel.segments().count(), c.segments) << c.left << "|" << c.top << "|" << c.inset;
    EXPECT_EQ(lintel.piece_thickness().size(), c.segments);
    if (c.segments == 0) {  // nothing to weigh: zeros, not the non-numbers of a zero area
      for (int n = 0; n < 25; ++n) EXPECT_EQ(get_record_field(record, n), "0.00000000") << n;
    }
  }
}

// The bend chords of an angle with inside radius 1.5 and t 1 (centre-line radius rm 2): the
// arc's tangent points lie rm from the corner along each leg and the middle chord point lies on
// the arc about (rm, -rm).
TEST_F(LintelProperties, BendsFollowTheCentreLineArc) {
  zf_lintel_property lintel;
  lintel.compute_properties("LN 50 40 0 1.5 1", "", "", "", "");
  ASSERT_EQ(lintel.segments().count(), 4u);
  sds_point s, e;
  lintel.segments().get_segment(0, s, e);
  EXPECT_NEAR(s[0], 0, 1e-12);
  EXPECT_NEAR(s[1], -49.5, 1e-12);
  EXPECT_NEAR(e[1], -2, 1e-12);
  lintel.segments().get_segment(1, s, e);
  EXPECT_NEAR(std::hypot(e[0] - 2, e[1] + 2), 2, 1e-12);
  EXPECT_NEAR(e[0], -e[1], 1e-12);
  lintel.segments().get_segment(2, s, e);
  EXPECT_NEAR(e[0], 2, 1e-12);
  EXPECT_NEAR(e[1], 0, 1e-12);
  lintel.segments().get_segment(3, s, e);
  EXPECT_NEAR(e[0], 39.5, 1e-12);
}

// The top channel's web lies at y = -h below a left plate and half the left thickness lower
// below a left angle; the right piece sits past the top channel's depth.
TEST_F(LintelProperties, PlacesFollowTheLeftAndTopPieces) {
  auto web_y = [](const char* left) {
    zf_lintel_property lintel;
    lintel.compute_properties(left, "OE 100 40 0 0 2", "", "LP 150 0 0 0 2", "");
    sds_point s, e;
    lintel.segments().get_segment(lintel.segments().count() - 1 - 4, s, e);  // the web, before its last bend
    return s[1];
  };
  EXPECT_NEAR(web_y("LP 150 0 0 0 2"), -1, 1e-12);
  EXPECT_NEAR(web_y("LN 150 40 0 0 2"), -2, 1e-12);

  zf_lintel_property lintel;
  lintel.compute_properties("LP 150 0 0 0 2", "OE 100 40 0 0 2", "", "LP 150 0 0 0 2", "");
  sds_point s, e;
  lintel.segments().get_segment(lintel.segments().count() - 1, s, e);
  EXPECT_NEAR(s[0], 1 + 100 + 1, 1e-12);  // e = a + D, plus the right plate's own h
}
