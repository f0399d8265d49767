// The engineering report options: which buttons can be pressed and which report each starts.
#include <gtest/gtest.h>

#include "framing/engineering_report/tests/StudReportFixture.h"
#include "framing/engineering_report/zf_engineering_report.h"

TEST_F(StudReport, OptionsOfferTwoReportsAndStudDesignIsTheDefault) {
  zf_engineering_report options;
  for (int id : {zf_engineering_report::kBracingDesign, zf_engineering_report::kCertificate,
                 zf_engineering_report::kOpeningDesigns})
    EXPECT_FALSE(options.control(id).Enabled()) << id;
  EXPECT_TRUE(options.control(zf_engineering_report::kStudDesign).IsDefault());
  EXPECT_TRUE(options.control(zf_engineering_report::kImposedLoads).Enabled());
}

TEST_F(StudReport, StudDesignOnADrawingWithoutLoadedPanelsSaysSoOnce) {
  driver_.OnModal("zf_engineering_report", [](gui::TFormDriver& u) { u.Click(zf_engineering_report::kStudDesign); });
  zf_engineering_report::run_par();
  EXPECT_NE(said().find("Sorry...No Valid Entities Found..."), std::string::npos) << said() << driver_.Report();
  EXPECT_EQ(said().find("Select Panels for Stud Report"), std::string::npos);
  EXPECT_EQ(driver_.Report(), "");  // the options dialog did not come back
}

TEST_F(StudReport, CloseStartsNoReport) {
  driver_.OnModal("zf_engineering_report", [](gui::TFormDriver& u) { u.Click(zf_engineering_report::kClose); });
  zf_engineering_report::run_par();
  EXPECT_EQ(said().find("Sorry"), std::string::npos);
  EXPECT_EQ(driver_.Report(), "");
}
