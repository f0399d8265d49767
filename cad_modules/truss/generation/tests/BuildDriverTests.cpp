// The build driver: one generator per truss type, supports and labels after it, nothing kept
// from the truss built before.
#include <gtest/gtest.h>

#include "GenerationTestSupport.h"
#include "common/record_error.h"

TEST_F(GenerationSession, BuildsAStandardTruss) {
  ASSERT_EQ(build(standard_takeoff()), 1);
  EXPECT_EQ(t.bottom_chord_members.count(), 1);
  EXPECT_EQ(t.top_chord_members.count(), 2);
  EXPECT_GT(t.web_members.count(), 4);
}
