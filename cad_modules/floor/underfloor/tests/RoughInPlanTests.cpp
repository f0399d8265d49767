// The rough-in plan in-process: what it refuses to lay, and the even bearer spacing across an
// area at any bearer angle.
#include <gtest/gtest.h>

#include <cmath>

#include "common/data_records.h"
#include "common/records/job_status.h"
#include "common/registry_key.h"
#include "common/tests/HelperTestSupport.h"
#include "floor/library/record_fields.h"
#include "floor/underfloor/rough_in_plan.h"

namespace {

class RoughIn : public HostSession {
 protected:
  void bearer_spacing(const std::string& value) {
    std::string settings = kBuiltInFloorSettings;
    set_record_field(settings, value, floor_field::bearer_spacing);
    set_layer_zero_text("zf_main", settings);
  }
};

}  // namespace

// A bearer spacing of 0 lays no guide lines; with the internal bearers off it is not needed. A
// largest gap of 0 refuses the plan only when a run of that kind is laid.
TEST_F(RoughIn, SpacingsOfZeroAreRefused) {
  bearer_spacing("0");
  rough_in_plan plan;
  plan.load_records();
  EXPECT_NE(plan.refusal().find("internal bearer spacing"), std::string::npos);
  write_setting("Zeltfloor", "roughin_setting", "1 0 0 1 0 0 150");
  plan.load_records();
  EXPECT_EQ(plan.refusal(), "");
  write_setting("Zeltfloor", "under_floor", "230 3000 230 110 0 75 -5");
  plan.load_records();
  EXPECT_NE(plan.refusal().find("\"Engaged Pier Spacing\""), std::string::npos);
  write_setting("Zeltfloor", "roughin_setting", "0 1 0 0 1 0 150");
  plan.load_records();
  EXPECT_EQ(plan.refusal(), "");  // no internal bearers: no posts inside
  write_setting("Zeltfloor", "roughin_setting", "0 1 0 0 1 1 150");
  bearer_spacing("3300");
  plan.load_records();
  EXPECT_NE(plan.refusal().find("\"Steel Post Spacing\""), std::string::npos);
}

// The extent across the bearers is measured with its sign: at 45 degrees the 10000 x 6000 area
// is 16000 / sqrt 2 = 11314 across, four bays of 2828.4; at 0 degrees 6000, two of 3000. The
// pattern origin is the least X and Y.
TEST_F(RoughIn, TheBearersDivideTheExtentEvenly) {
  sds_name ss = {0, 0}, line;
  const double corners[4][2] = {{500, 200}, {10500, 200}, {10500, 6200}, {500, 6200}};
  for (int i = 0; i < 4; ++i) {
    add_line(corners[i][0], corners[i][1], corners[(i + 1) % 4][0], corners[(i + 1) % 4][1], line);
    sds_name grown = {0, 0};
    sds_ssadd(line, ss[0] || ss[1] ? ss : nullptr, grown);
    ss[0] = grown[0], ss[1] = grown[1];
  }
  sds_point origin;
  EXPECT_NEAR(rough_in_plan::even_spacing(ss, std::atan(1.0), 3300, origin), 16000 / std::sqrt(2.0) / 4, 1e-9);
  EXPECT_EQ(origin[0], 500);
  EXPECT_EQ(origin[1], 200);
  EXPECT_NEAR(rough_in_plan::even_spacing(ss, 0, 3300, origin), 3000, 1e-9);
  EXPECT_NEAR(rough_in_plan::even_spacing(ss, 0, 2000, origin), 2000, 1e-9);
  sds_ssfree(ss);
}
