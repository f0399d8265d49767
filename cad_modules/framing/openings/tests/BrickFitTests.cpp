// Fitting openings to the brick gauge from a setout point.
#include <gtest/gtest.h>

#include "OpeningsTestSupport.h"
#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/record_error.h"
#include "framing/openings/leaf_door.h"
#include "framing/openings/zf_fit_brick.h"

namespace {

class BrickFit : public OpeningSession {
 protected:
  // A door (clearance 5) whose nearer end lies 1000 from the setout point (0,0).
  void door() {
    panel(-500, 6000);
    script("820\nS\n1000,0\n3000,0\n0\n<esc>\n");
    zf_pdoor::run(zf_pdoor::kPd);
    ASSERT_EQ(openings().size(), 1u) << said();
  }
  std::string pick() {
    std::string handle;
    get_entity_string(openings()[0].name, handle, 5);
    return "<handle " + handle + ">\n\n0,0\n";
  }
};

TEST_F(BrickFit, ExternalAndInternalCornersMoveTheDoorOntoTheGauge) {
  door();
  script(pick());
  zf_fit_brick::fit(zf_fit_brick::rule::external);
  EXPECT_EQ(openings()[0].x0, 1035) << said();  // 1165 / 120 rounds to 10 modules
  EXPECT_NE(said().find("Opening Moved 35...."), std::string::npos);
  EXPECT_EQ(openings()[0].field(5), "1");
  EXPECT_EQ(openings()[0].field(1), "820Pd");

  script(pick());
  zf_fit_brick::fit(zf_fit_brick::rule::external);
  EXPECT_EQ(openings()[0].x0, 1035);
  EXPECT_NE(said().find("Opening Moved 0...."), std::string::npos);

  script(pick());
  zf_fit_brick::fit(zf_fit_brick::rule::internal);  // 1035 + 215 = 1250: 10 modules less 50
  EXPECT_EQ(openings()[0].x0, 985);
  script(pick());
  zf_fit_brick::fit(zf_fit_brick::rule::internal);
  EXPECT_EQ(openings()[0].x0, 985);
}

TEST_F(BrickFit, InternalCornerFromTheFirstPosition) {
  door();
  script(pick());
  zf_fit_brick::fit(zf_fit_brick::rule::internal);
  EXPECT_EQ(openings()[0].x0, 985);  // 1215 / 120 rounds to 10 modules: 15 towards the setout point
  EXPECT_EQ(openings()[0].field(5), "1");
}

TEST_F(BrickFit, ModuleFollowsTheBondType) {
  struct Case {
    const char* settings;
    zf_fit_brick::rule rule;
    double distance, clearance;
    bool usable;
    double move;
  };
  const Case cases[] = {
      {"BRICK 230 110 76 10 40 2", zf_fit_brick::rule::external, 1000, 5, true, 35},
      {"BRICK 230 110 76 10 40 2", zf_fit_brick::rule::internal, 1000, 5, true, -15},
      {"BRICK 230 110 76 10 40 1", zf_fit_brick::rule::external, 1000, 0, true, 40},  // module 240
      {"BRICK 230 110 76 10 40 3", zf_fit_brick::rule::external, 1000, 5, true, 35},  // module 80
      {"BRICK 230 110 76 10 40 0", zf_fit_brick::rule::external, 1000, 0, false, 0},
      {"BRICK 0 110 76 0 40 2", zf_fit_brick::rule::external, 1000, 0, false, 0},
  };
  for (const Case& c : cases) {
    double move = 0;
    EXPECT_EQ(zf_fit_brick::gauge_move(c.settings, c.rule, c.distance, c.clearance, move), c.usable) << c.settings;
    EXPECT_NEAR(move, c.move, 1e-9) << c.settings;
  }
}

// The brick settings and the opening's clearance are read whole: a joint "1O" or a bond "2,0" is
// refused naming the settings, never taken as its leading digits; "X" for a value the settings do
// not set is none.
TEST_F(BrickFit, ADamagedBrickSettingIsRefused) {
  const struct {
    const char* settings;
    bool refused;
  } cases[] = {{"BRICK 230 110 76 1O 40 2", true},
               {"BRICK 230 110 76 10 40 2,0", true},
               {"BRICK 23O 110 76 10 40 2", true},
               {"BRICK 230 110 76 10 X 2", false}};
  for (const auto& c : cases) {
    double move = 0;
    bool refused = false;
    try {
      zf_fit_brick::gauge_move(c.settings, zf_fit_brick::rule::external, 1000, 5, move);
    } catch (const record_error&) {
      refused = true;
    }
    EXPECT_EQ(refused, c.refused) << c.settings;
  }
}

// A door whose clearance was damaged in the drawing is refused naming it, and does not move.
TEST_F(BrickFit, ADamagedClearanceIsRefusedAndTheDoorStays) {
  door();
  std::string record = openings()[0].record;
  set_record_field(record, "5O", 4);
  set_xdata_text(openings()[0].name, "panel opening", record);
  const double before = openings()[0].x0;
  script(pick());
  std::string said;
  try {
    zf_fit_brick::fit(zf_fit_brick::rule::external);
  } catch (const record_error& e) {
    said = e.what();
  }
  EXPECT_NE(said.find("the \"panel opening\" record has a field 4 (clearance, \"5O\") that is no number"),
            std::string::npos)
      << said;
  EXPECT_EQ(openings()[0].x0, before);
}

}  // namespace
