// Cutting members at a point, along a fence and under an added member, on members drawn by
// make_member in a host session whose floor system file may name the shortest piece kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/data_records.h"
#include "common/geometry/member_geometry.h"
#include "common/record_error.h"
#include "common/tests/output_records.h"
#include "floor/library/floor_settings.h"
#include "floor/library/tests/FloorLibrarySession.h"
#include "floor/library/tests/floor_test_entity.h"
#include "floor/members/floor_member.h"
#include "floor/members/member_cut.h"

namespace {

const std::string kJoist =
    "MEMBER \"C20015\" \"Lipped Cee\" 75 10000 0 0 0 0 0 2 200 ESIJ 0000 \"NA\" 4.44 75 1 x ENDMV";

class MemberCut : public FloorLibrary {
 protected:
  void SetUp() override {
    FloorLibrary::SetUp();
    floor_settings_values v;
    v.system = "Cuts";
    save_floor_settings(v);
    write_file("Cuts", "[MEMBER]\r\n");
  }
  void member(double x0, double y0, double x1, double y1, double width = 75, member_usage usage = member_usage::joist) {
    sds_point a = {x0, y0, 0}, b = {x1, y1, 0};
    ASSERT_TRUE(make_member(a, b, width, usage, kJoist, "Set x ENDDV", 2450, "Continuous"));
  }
  // Each member's length, shortest first.
  std::vector<long> lengths() {
    std::vector<long> out;
    for (const Entity& e : entities_of_type<Entity>("TRACE")) out.push_back(std::lround(get_member_length(e.name)));
    std::sort(out.begin(), out.end());
    return out;
  }
};

}  // namespace

// A 3000 joist cut 150 from its start: the 150 piece is shorter than the 200 default and goes;
// the 2850 piece keeps the joist's data. With FLOOR_LAYOUT field 1 at 100 the 150 piece stays.
TEST_F(MemberCut, APieceShorterThanTheMinimumGoes) {
  member(0, 0, 3000, 0);
  script("1000,37.5\n150,0\n");
  zf_cut::run_jjc();
  ASSERT_EQ(lengths(), std::vector<long>{2850});
  const Entity kept = entities_of_type<Entity>("TRACE").front();
  std::string rl, record;
  EXPECT_TRUE(get_xdata_text(kept.name, rl, 1000, "zf_rl"));
  EXPECT_EQ(rl, "2450");
  EXPECT_TRUE(get_xdata_text(kept.name, record, 1000, "zf_member"));
  EXPECT_EQ(record, kJoist + " zf_joist");

  write_file("Cuts", "[MEMBER]\r\nFLOOR_LAYOUT 100 x\r\n");
  member(0, 1000, 3000, 1000);
  script("1000,1037.5\n150,1000\n");
  zf_cut::run_jjc();
  EXPECT_EQ(lengths(), (std::vector<long>{150, 2850, 2850}));

  // The least piece is read whole: a layout record given twice, or whose field 1 is no number
  // ("1OO" was 1 mm), cuts nothing and names the file and line.
  member(0, 2000, 3000, 2000);
  for (const auto& [bytes, refusal] :
       {std::pair<const char*, const char*>{"[MEMBER]\r\nFLOOR_LAYOUT 300 x\r\nFLOOR_LAYOUT 100 x\r\n",
                                            "Cuts.da7, lines 2 and 3: the FLOOR_LAYOUT record is given twice"},
        {"[MEMBER]\r\nFLOOR_LAYOUT 1OO x\r\n", "Cuts.da7, line 2: field 1 of the FLOOR_LAYOUT record"}}) {
    write_file("Cuts", bytes);
    script("1000,2037.5\n150,2000\n");
    std::string said;
    try {
      zf_cut::run_jjc();
    } catch (const record_error& e) {
      said = e.what();
    }
    EXPECT_NE(said.find(refusal), std::string::npos) << said;
  }
  EXPECT_EQ(lengths(), (std::vector<long>{150, 2850, 2850, 3000}));
}

// A fence at 30.04 degrees counts as parallel to a member at 30.00 (both 30.0 to one decimal)
// and cuts nothing; at 30.06 (30.1) it cuts the member where the lines meet.
TEST_F(MemberCut, AFenceParallelToOneDecimalOfADegreeCutsNothing) {
  const double r = std::acos(-1.0) / 180;
  member(0, 0, 3000 * std::cos(30 * r), 3000 * std::sin(30 * r));
  const double mx = 1500 * std::cos(30 * r), my = 1500 * std::sin(30 * r);
  auto fence = [&](double degrees) {
    char text[128];
    std::snprintf(text, sizeof text, "%.6f,%.6f\n%.6f,%.6f\n", mx - 1000 * std::cos(degrees * r),
                  my - 1000 * std::sin(degrees * r), mx + 1000 * std::cos(degrees * r),
                  my + 1000 * std::sin(degrees * r));
    script(text);
    zf_cut::run_jjm();
  };
  fence(30.04);
  EXPECT_EQ(lengths(), std::vector<long>{3000});
  fence(30.06);
  EXPECT_EQ(lengths(), (std::vector<long>{1500, 1500}));
}

// A 75 bearer added across a joist cuts it at both its edges; the 75 piece under it goes, the
// bearer itself stays whole.
TEST_F(MemberCut, ACutInRemovesThePieceUnderTheAddedMember) {
  member(0, 0, 3000, 0);
  member(1500, -500, 1500, 500, 75, member_usage::internal_bearer);
  sds_name added;
  ASSERT_EQ(sds_entlast(added), RTNORM);
  zf_cut::cut_in(added);
  EXPECT_EQ(lengths(), (std::vector<long>{1000, 1463, 1463}));
  for (const Entity& e : entities_of_type<Entity>("TRACE")) {
    sds_point c10, c11, c12, c13;
    get_entity_corners(e.name, c10, c11, c12, c13);
    if (std::abs(c10[1]) < 100) {  // the joist's pieces end on the bearer's faces
      EXPECT_TRUE(std::abs(std::min(c10[0], c12[0]) - 1537.5) < 1e-6 ||
                  std::abs(std::max(c10[0], c12[0]) - 1462.5) < 1e-6);
    }
  }
}
