// Listing and amending members in-process: loads and lengths in the drawing's units, and what a
// change of section writes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/host_sysvars.h"
#include "common/tests/CommonTestSupport.h"
#include "common/tests/output_records.h"
#include "floor/library/tests/floor_test_entity.h"
#include "floor/members/floor_member.h"
#include "floor/members/member_list.h"

namespace {

const std::string kFloor =
    "Set \"Generic\" \"B\" \"B\" \"J\" \"B\" 450 3300 1 1 1 1 0 2400 X 0.200 1.500 0.110 0.000 1.500  x x x ENDDV";
const std::string kJ75 = "MEMBER \"J75\" \"Lipped Cee\" 75 10000 10 5 10 5 0 2 200 J 0000 \"NA\" 4.44 75 1 x ENDMV";
const std::string kJ90 = "MEMBER \"J90\" \"Open Cee\" 90 12000 12 6 12 6 0 3 250 J 0000 \"P9\" 5.1 90 1 x ENDMV";

class MemberList : public HostSession {
 protected:
  Entity joist(double y) {
    sds_point a = {0, y, 0}, b = {3000, y, 0};
    EXPECT_TRUE(make_member(a, b, 75, member_usage::joist, kJ75, kFloor, 2400, "Continuous"));
    Entity e;
    sds_entlast(e.name);
    return e;
  }
  double width(const Entity& e) {
    sds_point c10, c11;
    get_entity_point(e.name, c10, 10);
    get_entity_point(e.name, c11, 11);
    return std::hypot(c11[0] - c10[0], c11[1] - c10[1]);
  }
};

}  // namespace

// With LUNITS 4 a dead load of 0.200 kPa shows as 4.177 psf, and 10.000 psf is stored as 0.479;
// lengths show without zero feet.
TEST_F(MemberList, ImperialLoadsAndLengths) {
  set_sysvar_integer("LUNITS", 4);
  const Entity a = joist(0);
  const listed_member listed = read_listed_member(a.name);
  member_list_values v = list_values_of(listed);
  EXPECT_EQ(v.dead, "4.177");
  EXPECT_EQ(shown_length(3, 0), "3\"");
  v.dead = "10.000";
  EXPECT_TRUE(amend_member(a.name, listed, v, listed.record));
  std::string floor;
  get_xdata_text(a.name, floor, 1000, "zeltfloor");
  EXPECT_EQ(get_record_field(floor, 15), "0.479");
}

// A new section writes the chosen MEMBER line whole with the member's usage layer and redraws
// the member at its width; a member whose only change is its level keeps its width.
TEST_F(MemberList, ANewSectionIsWrittenWholeAndRedrawsTheMember) {
  const Entity a = joist(0), b = joist(500);
  const listed_member listed = read_listed_member(a.name);
  member_list_values v = list_values_of(listed);
  v.type = "J90";
  EXPECT_TRUE(amend_member(b.name, listed, v, kJ90));
  std::string record;
  get_xdata_text(b.name, record, 1000, "zf_member");
  EXPECT_EQ(record, kJ90 + " zf_joist");
  EXPECT_NEAR(width(b), 90, 1e-9);

  member_list_values level = list_values_of(listed);
  level.rl = "2500";
  EXPECT_TRUE(amend_member(a.name, listed, level, listed.record));
  EXPECT_NEAR(width(a), 75, 1e-9);
  std::string rl;
  get_xdata_text(a.name, rl, 1000, "zf_rl");
  EXPECT_EQ(rl, "2500");
  // Already at the new level: nothing written.
  EXPECT_FALSE(amend_member(a.name, listed, level, listed.record));
}

// An amended member keeps its records as they were written, names quoted: only the fields that
// changed are new, a name with a blank quoted whole, the others untouched.
TEST_F(MemberList, AmendedRecordsKeepTheirQuotedNames) {
  const Entity a = joist(0);
  const listed_member listed = read_listed_member(a.name);
  member_list_values v = list_values_of(listed);
  v.system = "Vandrel Two";
  v.dead = "0.300";
  v.category = "Open Cee";
  EXPECT_TRUE(amend_member(a.name, listed, v, listed.record));
  std::string floor, member;
  get_xdata_text(a.name, floor, 1000, "zeltfloor");
  get_xdata_text(a.name, member, 1000, "zf_member");
  EXPECT_EQ(floor,
            "Set \"Vandrel Two\" \"B\" \"B\" \"J\" \"B\" 450 3300 1 1 1 1 0 2400 X 0.300 1.500 0.110 0.000 1.500 x x x "
            "ENDDV");
  EXPECT_EQ(member, "MEMBER \"J75\" \"Open Cee\" 75 10000 10 5 10 5 0 2 200 J 0000 \"NA\" 4.44 75 1 x ENDMV zf_joist");
}
