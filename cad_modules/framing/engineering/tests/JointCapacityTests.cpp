#include <gtest/gtest.h>

#include <cmath>

#include "common/record_error.h"
#include "framing/engineering/zf_joint_capacity.h"

namespace {

// A material record whose field 11 holds the section dimensions D B lip ri t fy fu.
std::string material(const std::string& dimensions) {
  return "C7575 f1 f2 f3 f4 f5 f6 C75 f8 f9 LC (" + dimensions + ") f12";
}

const std::string kThin = material("75 35 10 1 0.75 550 550");   // t 0.75 G550: at 0.75 fu = 412.5 (AS)
const std::string kG450 = material("75 35 10 1 1 450 500");      // fy 450, fu 500
const std::string kThick = material("75 35 10 1 3 550 550");     // 3 mm: the fastener governs
const std::string kSoft2 = material("75 35 10 1 2 250 300");     // 2 mm, fu 300: AS bearing governs
const std::string kSoft25 = material("75 35 10 1 2.5 150 150");  // 2.5 mm, fu 150: BS bearing governs

}  // namespace

// Hand-worked values of the screw and rivet rules. AS/NZS: bearing 0.5 x 2.7 t d fu, tilting
// 0.5 x 4.2 sqrt(t^3 d) fu for every screw, the rivets bearing alone, G550 under 0.9 mm at the
// code's 0.75 fu = 412.5 MPa; BS: min(2.1 t d fu, 3.2 sqrt(t^3 d) fu, 0.8 Vf) at the fu given.
TEST(JointCapacity, ScrewsAndRivetsUnderBothCodes) {
  // t^3 d for 5.5 mm screws in 0.75 mm steel: 0.421875 x 5.5 = 2.3203125, root 1.5232571...
  const double root = 1.52325;
  struct Case {
    const char *code, *fastener;
    const std::string* member;
    double want, tolerance;
  } cases[] = {
      {"AS/NZS 4600:2005", "SC12", &kThin, 1319.52, 0.05},  // tilting 2.1 x 412.5 x root
      {"AS/NZS 4600:1996", "SC12", &kThin, 1319.52, 0.05},  // the same in the older edition
      {"AS/NZS 4600:2005", "SJ12", &kThin, 1319.52, 0.05},  // tilts too, below the bearing 2297.1
      {"AS/NZS 4600:2005", "SC12-3", &kThin, 3 * 1319.52, 0.15},
      {"AS/NZS 4600:2005", "SC12-0", &kThin, 1319.52, 0.05},
      {"AS/NZS 4600:2005", "SC12-2.5", &kThin, 2.5 * 1319.52, 0.15},
      {"bs5950", "SC12", &kThin, 1319.52, 0.05},     // lower case: not the BS rules
      {"BS5950", "SC12", &kThin, 1760 * root, 0.1},  // 3.2 x 550 x root = 2680.9
      {"BS5950", "SJ10", &kThin, 3.2 * 550 * std::sqrt(0.421875 * 4.8), 1e-6},
      {"AS/NZS 4600:2005", "RV48", &kThin, 2004.75, 1e-9},  // 0.5 x 2.7 x 0.75 x 4.8 x 412.5
      {"BS5950", "RV48", &kThin, 2673, 1e-9},               // at 550
      {"AS/NZS 4600:2005", "SJ14", &kThin, 0.5 * 4.2 * std::sqrt(0.421875 * 6.2) * 412.5, 0.05},  // 1401.0
      {"AS/NZS 4600:2005", "SJ10", &kG450, 2.1 * std::sqrt(4.8) * 500, 0.05},  // tilting 2300.4 < bearing 3240
      // The strap brace's fixing into a 0.75 G550 plate: 2.1 x sqrt(0.421875 x 4.8) x 412.5 =
      // 1232.7 a screw (1643.6 at the nominal 550), four of them 4930.8.
      {"AS/NZS 4600:2005", "SJ10-4", &kThin, 4930.8, 0.05},
      // Bearing 0.5 x 2.7 x 3 x 5.5 x 550 = 12251.25 is above the screw's own 8800 N.
      {"AS/NZS 4600:2005", "SJ12", &kThick, 8800, 1e-9},
      {"BS5950", "SJ12", &kThick, 7040, 1e-9},
      // Bearing 0.5 x 2.7 x 2 x 4.8 x 300 = 3888 below tilting 0.5 x 4.2 x sqrt(8 x 4.8) x 300 = 3903.9.
      {"AS/NZS 4600:2005", "SJ10", &kSoft2, 3888, 1e-6},
      // Bearing 2.1 x 2.5 x 4.8 x 150 = 3780 below tilting 3.2 x sqrt(15.625 x 4.8) x 150 = 4156.9
      // and 0.8 x 6200.
      {"BS5950", "SJ10", &kSoft25, 3780, 1e-6},
  };
  for (const Case& c : cases) {
    zf_joint_capacity joint;
    EXPECT_NEAR(joint.compute_capacity(c.code, c.fastener, *c.member), c.want, c.tolerance)
        << c.code << " " << c.fastener;
  }
}

// Welds, connectors and codes the rules do not know. Strengths differ (fy 450, fu 500) so that a
// reader taking them in the wrong order gets a different number.
TEST(JointCapacity, WeldsConnectorsAndUnknownCodes) {
  const std::string no_width = material("0 0 0 0 1 300 400");
  const std::string none;
  struct Case {
    const char *code, *fastener;
    const std::string* member;
    double want;
  } cases[] = {
      {"AS/NZS 4600:2005", "WELD", &no_width, 3300},    // 2 x 0.55 x 1 x 10 mm x min(fu, fy) 300
      {"AS/NZS 4600:2005", "WELD-2", &no_width, 3300},  // one weld, whatever the count
      {"BS5950", "WELD", &kThin, 15881.25},             // 2 x 0.55 x 0.75 x width 35 x 550
      {"AS/NZS 4600:2005", "WELD", &kG450, 17325},      // 2 x 0.55 x 1 x 35 x 450
      {"AS/NZS 4600:2005", "HR10", &kG450, 4500},       // min(10 x 1 x fy 450, 13.5 x 1 x 450)
      {"AS/NZS 4600:2005", "HR10-2", &kG450, 9000},
      {"BS5950", "HR10", &kG450, 0},                     // no BS rule: the joint has no capacity
      {"AS/NZS 4600:2005", "RS16", &kG450, 1360},        // min(850 x 1.6, 1.8939 x 1.6 x 450 = 1363.6, 6075)
      {"BS5950", "RS16", &kThin, 1249.974},              // 1.8939 x 1.6 x 0.75 x 550, below 1360
      {"AS/NZS 4600:2005", "SC12", &no_width, 1969.98},  // tilting 2.1 x sqrt(5.5) x fu 400
      {"AS/NZS 4600:2005", "XX12", &kThin, 0},
      {"AS/NZS 4600:2005", "sc12", &kThin, 0},  // codes are case-sensitive
      {"AS/NZS 4600:2005", "SC12", &none, 0},   // no dimensions: no thickness
  };
  for (const Case& c : cases) {
    zf_joint_capacity joint;
    EXPECT_NEAR(joint.compute_capacity(c.code, c.fastener, *c.member), c.want, 0.01) << c.code << " " << c.fastener;
  }
}

TEST(JointCapacity, ParsedInputsStayUntilTheNextJoint) {
  zf_joint_capacity joint;
  joint.compute_capacity("AS/NZS 4600:2005", "WELD", material("0 0 0 0 1 300 400"));
  EXPECT_EQ(joint.weld_length(), 10);
  joint.compute_capacity("AS/NZS 4600:2005", "SC12-4", kThin);
  EXPECT_EQ(joint.fastener(), "SC12");
  EXPECT_EQ(joint.fastener_count(), 4);
  EXPECT_EQ(joint.weld_length(), 35);
  EXPECT_NEAR(joint.capacity(), 4 * 1319.52, 0.2);
}

// The fastener's count after the dash and a rod's size are read whole: "SC12-4x" or "RS3O" is
// refused naming the fastener, where the leading digits were counted.
TEST(JointCapacity, AFastenerCountOrSizeThatIsNoNumberIsRefused) {
  struct Case {
    const char* fastener;
    const char* refused;  // empty: designed
  } cases[] = {
      {"SC12-4", ""},
      {"SC12", ""},
      {"RS35", ""},
      {"SC12-4x", "the joint's fastener \"SC12-4x\": count \"4x\" is no number"},
      {"SC12-1,5", "count \"1,5\" is no number"},
      {"SC12-", "count \"\" is no number"},
      {"SC12-nan", "count \"nan\" is no number"},
      {"RS3O", "the joint's fastener \"RS3O\": size \"3O\" is no number"},
      {"RS", "size \"\" is no number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fastener);
    zf_joint_capacity joint;
    try {
      joint.compute_capacity("AS/NZS 4600:2005", c.fastener, kThin);
      EXPECT_STREQ(c.refused, "");
      EXPECT_GT(joint.capacity(), 0);
    } catch (const record_error& e) {
      EXPECT_NE(*c.refused, '\0') << e.what();
      EXPECT_NE(std::string(e.what()).find(c.refused), std::string::npos) << e.what();
    }
  }
  // A section dimension that is no number is refused too, never designed at its leading digits.
  EXPECT_THROW(zf_joint_capacity().compute_capacity("AS/NZS 4600:2005", "SC12", material("75 35 10 1 0,75 550 550")),
               record_error);
}
