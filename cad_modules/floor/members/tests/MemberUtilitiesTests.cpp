// Floor members and the member utilities, run in-process on members drawn by make_member.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/record_error.h"
#include "common/registry_key.h"
#include "common/tests/CommonTestSupport.h"
#include "common/tests/output_records.h"
#include "floor/members/floor_member.h"
#include "floor/members/member_utilities.h"

namespace {

// A MEMBER record with the drafting width, maximum length, colour and section width given.
std::string member_record(const char* drafting, const char* max_length, const char* colour, const char* actual) {
  return std::string("MEMBER \"C20015\" \"Lipped Cee\" ") + drafting + " " + max_length + " 0 0 0 0 0 " + colour +
         " 200 ESIJ 0000 \"NA\" 4.44 " + actual + " 1 x ENDMV";
}

struct Member {
  sds_name name;
};

class FloorMembers : public HostSession {
 protected:
  // A member along x from (x0, y) to (x1, y).
  void add(double x0, double x1, double y, double width, member_usage usage, const std::string& record) {
    sds_point a = {x0, y, 0}, b = {x1, y, 0};
    ASSERT_TRUE(make_member(a, b, width, usage, record, "FLOOR_DEFAULT x ENDDV", 2450, "Continuous"));
  }
  std::vector<Member> members() { return entities_of_type<Member>("TRACE"); }
  double width_of(const sds_name e) {
    sds_point c10, c11, c12, c13;
    get_entity_corners(e, c10, c11, c12, c13);
    return std::hypot(c11[0] - c10[0], c11[1] - c10[1]);
  }
  std::vector<host::MarkerVector> markers_in(int colour) {
    std::vector<host::MarkerVector> out;
    for (const host::MarkerVector& m : h().markers)
      if (m.colour == colour) out.push_back(m);
    return out;
  }
};

}  // namespace

TEST_F(FloorMembers, AMemberCarriesItsApplicationsAndItsUsagesColour) {
  write_setting("Zeltfloor", "Zf_colours", "256 256 3 256");
  const std::string record = member_record("75", "10000", "255", "75");
  add(0, 1000, 0, 75, member_usage::internal_bearer, record);
  add(0, 1000, 500, 75, member_usage::joist, record);
  std::vector<Member> m = members();
  ASSERT_EQ(m.size(), 2u);
  int colour = 0;
  get_entity_integer(m[0].name, colour, 62);
  EXPECT_EQ(colour, 3);
  get_entity_integer(m[1].name, colour, 62);
  EXPECT_EQ(colour, 255);  // the section's own
  std::string layer;
  get_entity_string(m[1].name, layer, 8);
  EXPECT_EQ(layer, "zf_joist");
  EXPECT_EQ(member_record_of(m[1].name), record + " zf_joist");
  std::string rl;
  get_xdata_text(m[1].name, rl, 1000, "zf_rl");
  EXPECT_EQ(rl, "2450");
  EXPECT_NEAR(width_of(m[1].name), 75, 1e-9);
  EXPECT_NEAR(get_member_length(m[1].name), 1000, 1e-9);
  // A second marker: the last of end, side, internal over joist wins.
  set_xdata_text(m[1].name, "zf_ibearer", "1");
  EXPECT_EQ(member_usage_of(m[1].name), member_usage::internal_bearer);
  // A colour setting cut short, or a colour that is no number, is refused naming the setting; a
  // member record cut before its colour is refused naming the member.
  write_setting("Zeltfloor", "Zf_colours", "256 256");
  EXPECT_EQ(member_colour(record, member_usage::side_bearer), 255);
  for (const char* colours : {"256 256", "256 256 256 1,5", "256 256 256 nan", "256 256 256 9O"}) {
    write_setting("Zeltfloor", "Zf_colours", colours);
    try {
      member_colour(record, member_usage::joist);
      ADD_FAILURE() << colours;
    } catch (const record_error& e) {
      EXPECT_NE(std::string(e.what()).find("\"Zf_colours\" record"), std::string::npos) << e.what();
    }
  }
  write_setting("Zeltfloor", "Zf_colours", "256 256 256 256");
  EXPECT_THROW(member_colour("MEMBER \"C20015\" \"Lipped Cee\" 75", member_usage::joist), record_error);
}

TEST_F(FloorMembers, ShrinkAndExpandFlipsBetweenDrawnAndSectionWidthFromTheEdge) {
  add(0, 1000, 0, 50, member_usage::joist, member_record("50", "10000", "2", "75"));
  add(0, 1000, 500, 60, member_usage::joist, member_record("75", "10000", "2", "75"));  // equal: stays
  std::vector<Member> m = members();
  sds_point c10, c11, c12, c13;
  get_entity_corners(m[0].name, c10, c11, c12, c13);
  const double widths[] = {75, 50, 75};
  for (double w : widths) {
    script("\n");  // Return: every member
    zf_expand::run_jex();
    EXPECT_NEAR(width_of(m[0].name), w, 1e-9);
    sds_point n10, n11, n12, n13;
    get_entity_corners(m[0].name, n10, n11, n12, n13);
    EXPECT_NEAR(n10[1], c10[1], 1e-9);  // the 10-12 edge stays
    EXPECT_NEAR(n12[1], c12[1], 1e-9);
    EXPECT_NEAR(n11[0], c11[0], 1e-9);
    EXPECT_NEAR(width_of(m[1].name), 60, 1e-9);
  }
  script("<esc>\n");  // a cancelled selection changes nothing
  zf_expand::run_jex();
  EXPECT_NEAR(width_of(m[0].name), 75, 1e-9);
}

TEST_F(FloorMembers, AJointNumberIsFoundWithoutLetterCase) {
  const std::string record = member_record("75", "10000", "2", "75");
  for (int i = 0; i < 3; ++i) add(0, 1000, 500.0 * i, 75, member_usage::joist, record);
  std::vector<Member> m = members();
  set_xdata_text(m[0].name, "zf_label", "J12");
  set_xdata_text(m[1].name, "zf_label", "j12");
  set_xdata_text(m[2].name, "zf_label", "J13");
  script("j12\n");
  zf_find::run_jfj();
  const std::vector<host::MarkerVector> yellow = markers_in(2);
  ASSERT_FALSE(yellow.empty());
  EXPECT_EQ(yellow.size(), h().markers.size());
  // Two stars: one about each of the first two members' middles.
  std::set<long> rows;
  for (const host::MarkerVector& v : yellow) rows.insert(std::lround(v.from.y / 500.0) * 500);
  EXPECT_EQ(rows, (std::set<long>{0, 500}));
}

TEST_F(FloorMembers, MembersOverTheirMaximumLengthAreMarkedAndCounted) {
  add(0, 10500, 0, 75, member_usage::joist, member_record("75", "10000", "2", "75"));
  add(0, 9000, 500, 75, member_usage::joist, member_record("75", "10000", "2", "75"));
  script("\n");
  zj_integrity::run_jic();
  EXPECT_NE(h().transcript.text().find("Found 1 Members Over Maximum Length..."), std::string::npos)
      << h().transcript.text();
  EXPECT_FALSE(markers_in(1).empty());
  for (const host::MarkerVector& v : h().markers) EXPECT_LT(std::abs(v.from.y), 100);
}

TEST_F(FloorMembers, TheServiceHoleIsALineWithItsApplications) {
  script("0,0\n100,50\n");
  zj_service::run_jis();
  std::vector<Member> lines = entities_of_type<Member>("LINE");
  ASSERT_EQ(lines.size(), 1u);
  std::string layer, service, floor;
  int colour = 0;
  get_entity_string(lines[0].name, layer, 8);
  get_entity_integer(lines[0].name, colour, 62);
  get_xdata_text(lines[0].name, service, 1000, "zf_service");
  get_xdata_text(lines[0].name, floor, 1000, "zeltfloor");
  EXPECT_EQ(layer, "Service_hole");
  EXPECT_EQ(colour, 32);
  EXPECT_EQ(service + floor, "11");
  script("<esc>\n");
  zj_service::run_jis();
  EXPECT_EQ(entities_of_type<Member>("LINE").size(), 1u);
}

TEST_F(FloorMembers, TheStartIsMarkedYellowAndTheFinishRed) {
  add(0, 1000, 0, 75, member_usage::joist, member_record("75", "10000", "2", "75"));
  zj_show::run_jss();
  const std::vector<host::MarkerVector> yellow = markers_in(2), red = markers_in(1);
  ASSERT_FALSE(yellow.empty());
  ASSERT_FALSE(red.empty());
  for (const host::MarkerVector& v : yellow) EXPECT_LT(std::max(v.from.x, v.to.x), 500);
  bool vector = false;
  for (const host::MarkerVector& v : red) vector |= std::abs(v.to.x - v.from.x) > 900;
  EXPECT_TRUE(vector);
  EXPECT_NE(h().transcript.text().find("\nYellow Represents Starting End..\n."), std::string::npos);
}
