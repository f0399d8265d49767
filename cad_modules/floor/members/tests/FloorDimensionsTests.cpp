// Floor dimensions and the erasing of guide lines, in-process on members drawn by make_member.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/host_sysvars.h"
#include "common/tests/CommonTestSupport.h"
#include "floor/library/tests/floor_test_entity.h"
#include "floor/members/floor_dimensions.h"
#include "floor/members/floor_member.h"

namespace {

class FloorDimensions : public HostSession {
 protected:
  void SetUp() override {
    HostSession::SetUp();
    set_sysvar_integer("LUPREC", 0);
    // Joists along y whose points 10 lie at x 100, 700 and 1300.
    for (double x : {100.0, 700.0, 1300.0}) {
      sds_point a = {x + 37.5, 0, 0}, b = {x + 37.5, 3000, 0};
      ASSERT_TRUE(make_member(a, b, 75, member_usage::joist, kDefaultMember, "Set x ENDDV", 2450, "Continuous"));
    }
  }
  double offset() {
    double txt = 0, exo = 0;
    get_sysvar_real("DIMTXT", txt);
    get_sysvar_real("DIMEXO", exo);
    return 2 * txt + exo;
  }
  // Each text entity as "text x,y justification".
  std::vector<std::string> texts() {
    std::vector<std::string> out;
    for (const Entity& e : entities_of_type<Entity>("TEXT")) {
      std::string text, layer;
      sds_point at;
      get_entity_string(e.name, text, 1);
      get_entity_string(e.name, layer, 8);
      get_entity_point(e.name, at, 11);
      out.push_back(text + " " + std::to_string(std::lround(at[0])) + "," + std::to_string(std::lround(at[1])) + " " +
                    layer);
    }
    return out;
  }
};

}  // namespace

// Three joists at x 100, 700 and 1300, the location below them: two 600 dimensions whose
// origins lie o above the location's line, towards the joists, on layer "dim". A fourth member
// at 700 but for the arithmetic that placed it adds no dimension of 0.
TEST_F(FloorDimensions, AChainOfDimensionsBetweenTheJoists) {
  sds_point a = {700 + 37.5 + 1e-9, 0, 0}, b = {700 + 37.5 + 1e-9, 3000, 0};
  ASSERT_TRUE(make_member(a, b, 75, member_usage::joist, kDefaultMember, "Set x ENDDV", 2450, "Continuous"));
  script("0,-500\nall\n\n");
  zj_dims::run_djh();
  const std::vector<Entity> dims = entities_of_type<Entity>("DIMENSION");
  ASSERT_EQ(dims.size(), 2u);
  std::vector<double> origins;
  for (const Entity& d : dims) {
    double measured = 0;
    std::string layer;
    sds_point o1, o2;
    get_entity_real(d.name, measured, 42);
    get_entity_string(d.name, layer, 8);
    get_entity_point(d.name, o1, 13);
    get_entity_point(d.name, o2, 14);
    EXPECT_NEAR(measured, 600, 1e-9);
    EXPECT_EQ(layer, "dim");
    EXPECT_NEAR(o1[1], -500 + offset(), 1e-9);
    origins.push_back(o1[0]);
  }
  std::sort(origins.begin(), origins.end());
  EXPECT_NEAR(origins[0], 100, 1e-6);
  EXPECT_NEAR(origins[1], 700, 1e-6);
}

// The location nearer the last member: the ordinates count from it, at the members' centre-line
// starts (x 137.5, 737.5, 1337.5).
TEST_F(FloorDimensions, OrdinatesCountFromTheMemberNearerTheLocation) {
  script("1400,-500\nall\n\n");
  zj_dims::run_doh();
  EXPECT_EQ(texts(), (std::vector<std::string>{"0-- 1338,-500 dim", "600-- 738,-500 dim", "1200-- 138,-500 dim"}));
}

// c:jeg erases dimensions, texts, circles and plain lines on any layer, keeps what carries one
// of the floor's applications, whatever the case of its name.
TEST_F(FloorDimensions, ErasingGuideLinesKeepsTheFloorsEntities) {
  sds_point a = {0, -100, 0}, b = {1000, -100, 0};
  auto line = [&](const char* layer, const char* app) {
    sds_resbuf* l = sds_buildlist(RTDXF0, "LINE", 8, layer, 10, a, 11, b, 0);
    sds_entmake(l);
    sds_relrb(l);
    if (app) set_xdata_on_last_entity(app, "1");
  };
  line("zf_joist", nullptr);
  line("0", "Support_Line");
  line("guides", "other_app");
  sds_command(RTSTR, "text", RTSTR, "ml", RTPOINT, a, RTREAL, 50.0, RTSTR, "0", RTSTR, "guide", 0);
  sds_command(RTSTR, "text", RTSTR, "ml", RTPOINT, b, RTREAL, 50.0, RTSTR, "0", RTSTR, "J1", 0);
  set_xdata_on_last_entity("zf_label_text", "J1");
  sds_command(RTSTR, "circle", RTPOINT, a, RTREAL, 100.0, 0);
  script("0,-500\nall\n\n");
  zj_dims::run_djh();
  script("all\n\n");
  zj_erase::run_jeg();
  EXPECT_EQ(entities_of_type<Entity>("TRACE").size(), 3u);
  EXPECT_EQ(entities_of_type<Entity>("LINE").size(), 1u);
  EXPECT_EQ(entities_of_type<Entity>("TEXT").size(), 1u);
  EXPECT_TRUE(entities_of_type<Entity>("CIRCLE").empty());
  EXPECT_TRUE(entities_of_type<Entity>("DIMENSION").empty());
}
