// The wind force and racking resistance markers, read back by ezdxf.
#include <gtest/gtest.h>

#include "BraceDrawingSupport.h"
#include "common/host_sysvars.h"
#include "framing/bracing/zf_brace_marker.h"

namespace {

class BraceMarker : public BraceSession {
 protected:
  zf_brace_marker filled() {
    zf_brace_marker m;
    m.wind_force_x = "23.238";
    m.wind_force_y = "31.065";
    m.resistance_x = "40.500";
    m.resistance_y = "";
    m.units = "kN";
    return m;
  }
};

// Text size 10: the circle's radius; the arrows 8 long with 2-long heads at 20 degrees; the Y value
// 9 above, the X value 9 to the right reading upward, the caption 6 below and 1.25 times larger.
// "m" is the middle alignment (4, 0). The arrow points are worked by hand: B + 2 at 250 degrees = (100 - 0.684, 280
// - 1.879) x 10.
TEST_F(BraceMarker, WindForceMarkerIsOneGroupOfFiveEntitiesScaledByTheTextSize) {
  set_sysvar_real("DIMTXT", 10);
  script("100,200\n");
  zf_brace_marker m = filled();
  EXPECT_EQ(m.insert(zf_brace_marker::wind_force), RTNORM);
  EXPECT_NE(said().find("\nSelect Location for Wind Force Marker..."), std::string::npos);
  EXPECT_TRUE(has_lines(saved(),
                        "CIRCLE Brace_Marker 41 100,200 r 10\n"
                        "LWPOLYLINE Brace_Marker 41 100,170 100,280 93.16,261.21 100,280 106.84,261.21 "
                        "100,280 100,200 70,200 180,200 161.21,206.84 180,200 161.21,193.16\n"
                        "TEXT Brace_Marker 41 '31.065kN' at 100,290 h 10 rot 0 align 4 0\n"
                        "TEXT Brace_Marker 41 '23.238kN' at 190,200 h 10 rot 90 align 4 0\n"
                        "TEXT Brace_Marker 41 '%%uApplied Wind Force' at 100,140 h 12.5 rot 0 align 4 0\n"
                        "group 5 Brace_Marker\n"
                        "errors 0\n"));
}

// Both ticked: the wind force marker is asked for first; a cancelled pick draws nothing for that
// marker and the other is still drawn. An empty value shows the units alone.
TEST_F(BraceMarker, CancelledPickDrawsNothingAndTheOtherMarkerStillComes) {
  script("<esc>\n0,0\n");
  zf_brace_marker m = filled();
  EXPECT_NE(m.insert(zf_brace_marker::wind_force), RTNORM);
  EXPECT_EQ(m.insert(zf_brace_marker::racking_resistance), RTNORM);
  const std::string text = said();
  EXPECT_LT(text.find("Wind Force Marker..."), text.find("Racking Resistance Marker..."));
  std::string seen = saved();
  EXPECT_TRUE(has_lines(seen,
                        "TEXT Brace_Marker 41 'kN' at 0,900 h 100 rot 0 align 4 0\n"
                        "TEXT Brace_Marker 41 '40.500kN' at 900,0 h 100 rot 90 align 4 0\n"
                        "TEXT Brace_Marker 41 '%%uRacking Resistance' at 0,-600 h 125 rot 0 align 4 0\n"
                        "group 5 Brace_Marker\n"));
  EXPECT_EQ(seen.find("Applied Wind Force"), std::string::npos);
  EXPECT_EQ(seen.find("CIRCLE Brace_Marker 41 0,0 r 100\n"), seen.rfind("CIRCLE"));
}

TEST_F(BraceMarker, AnotherModeAsksNothingAndDrawsNothing) {
  zf_brace_marker m = filled();
  EXPECT_NE(m.insert(3), RTNORM);
  EXPECT_EQ(said().find("Marker"), std::string::npos);
  EXPECT_EQ(saved(), "errors 0\n");
}

}  // namespace
