// The plan area of picked outlines against areas worked by hand, and the area dialog's unit
// switches, which convert from the worked-out area and not from the text shown.
#include <gtest/gtest.h>

#include "common/registry_key.h"
#include "common/tests/HelperTestSupport.h"
#include "gui/Headless.h"
#include "roof/components/roof_area.h"

using zeltroof::plan_area;
using zeltroof::zr_area;

TEST(PlanArea, OutlinesEitherWayRoundAndClosedOrNot) {
  struct outline {
    std::vector<double> x, y;
    double m2;
  };
  const outline cases[] = {
      {{0, 10000, 10000, 0}, {0, 0, 10000, 10000}, 100.0},                     // anticlockwise
      {{0, 0, 10000, 10000, 0}, {0, 10000, 10000, 0, 0}, 100.0},               // clockwise, first point repeated
      {{0, 6000, 6000, 2000, 2000, 0}, {0, 0, 3000, 3000, 5000, 5000}, 22.0},  // L: 6 x 3 + 2 x 2
      {{0, 4000, 0}, {0, 0, 3000}, 6.0},                                       // right triangle, half of 4 x 3
      {{0, 10000}, {0, 0}, 0.0},                                               // too few points
  };
  for (const outline& c : cases) EXPECT_NEAR(plan_area(c.x, c.y), c.m2, 1e-9) << c.m2;
}

class AreaDialog : public HostSession {
 protected:
  gui::THeadlessDriver driver;
};

TEST_F(AreaDialog, UnitSwitchesConvertTheWorkedOutArea) {
  driver.OnModal("zr_area", [](gui::TFormDriver& d) {
    d.Type("1000", "99").Click(zr_area::kImperial);
    EXPECT_EQ(d.Form().Item(zr_area::kArea).Text(), "1076.391");
    EXPECT_FALSE(d.Form().Item(zr_area::kMetric).Checked());
    d.Click(zr_area::kMetric);
    EXPECT_EQ(d.Form().Item(zr_area::kArea).Text(), "100.000");
    d.Type("1002", "90").Click(1);  // refused: no run at 90 degrees
    d.Click(2);
  });
  zr_area a;
  a.area_m2 = 100;
  a.area = "100.000";
  a.pitch = "30";
  a.DoModal();
  EXPECT_EQ(driver.Report(), "");
  EXPECT_NE(h().transcript.text().find("Sorry...Base Roof Pitch is Incorrect..."), std::string::npos);
  std::string stored;
  read_setting("Zeltroof", "area_setting", stored);
  EXPECT_EQ(stored, "0");
}
