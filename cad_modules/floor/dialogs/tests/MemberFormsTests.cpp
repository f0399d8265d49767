// The add member and member listing forms as the designer drives them.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>
#include <vector>

#include "common/controls/tests/TestColours.h"
#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/host_sysvars.h"
#include "common/registry_key.h"
#include "common/tests/output_records.h"
#include "floor/dialogs/zf_add.h"
#include "floor/dialogs/zj_list.h"
#include "floor/library/floor_settings.h"
#include "floor/library/tests/FloorLibrarySession.h"
#include "floor/members/floor_member.h"
#include "gui/Headless.h"

using gui::TFormDriver;

namespace {

const std::string kJ75 = "MEMBER \"J75\" \"Lipped Cee\" 75 10000 0 0 0 0 0 2 200 J 0000 \"NA\" 4.44 75 1 x ENDMV";
const std::string kJ90 = "MEMBER \"J90\" \"Open Cee\" 90 12000 0 0 0 0 0 3 250 J 0000 \"P9\" 5.1 90 1 x ENDMV";
// A member's floor record as the layout writes it, its loads in fields 15 to 19.
const std::string kFloor =
    "Set \"Generic\" \"C20019\" \"C20019\" \"C20015\" \"C20015\" 450 3300 1 1 1 1 0 2450 X 0.200 1.500 0.110 "
    "0.000 1.500  x x x ENDDV";

class MemberForms : public FloorLibrary {
 protected:
  void SetUp() override {
    FloorLibrary::SetUp();
    set_sysvar_integer("dimzin", 0);
    write_file("Generic", "[MEMBER]\r\n" + kJ75 + "\r\n" + kJ90 + "\r\n");
  }
  void TearDown() override {
    EXPECT_EQ(driver_.Report(), "");
    FloorLibrary::TearDown();
  }
  gui::THeadlessDriver driver_;
};

}  // namespace

// Ticking "Show as Line" after "Cut In Member" leaves only "Show as Line"; Cancel saves nothing.
TEST_F(MemberForms, ShowAsLineAndCutInExcludeEachOther) {
  driver_.OnModal("zf_add", [](TFormDriver& u) {
    u.Click("1013");
    u.Click("1012");
    EXPECT_TRUE(u["1012"].Checked());
    EXPECT_FALSE(u["1013"].Checked());
    u.Click("1013");
    EXPECT_FALSE(u["1012"].Checked());
    u.Click(2);
  });
  zf_add::run_jim();
  std::string stored;
  EXPECT_EQ(read_setting("Zeltfloor", "Zf_add_in", stored), 0);
}

// A level typed into the listing turns blue; a section chosen from the list is written whole on
// the member, which is redrawn 90 wide about its centre line.
TEST_F(MemberForms, TheListingWritesTheChosenSection) {
  sds_point a = {0, 0, 0}, b = {3000, 0, 0};
  ASSERT_TRUE(make_member(a, b, 75, member_usage::joist, kJ75, kFloor, 2400, "Continuous"));
  sds_name m;
  sds_entlast(m);
  driver_.OnModal("zj_list", [](TFormDriver& u) {
    auto& form = static_cast<zj_list&>(u.Form());
    EXPECT_NE(form.coloured[zj_list::kRl].text_colour(), kBlue);
    u.Type("1004", "2500");
    EXPECT_EQ(form.coloured[zj_list::kRl].text_colour(), kBlue);
    u.DropDown("1044");
    u.Choose("1044", "J90");
    EXPECT_EQ(u["1003"].Text(), "250h x 90w");
    u.Click(1);
  });
  script("all\n\n");
  zj_list::run_jli();
  std::string record, rl;
  get_xdata_text(m, record, 1000, "zf_member");
  get_xdata_text(m, rl, 1000, "zf_rl");
  EXPECT_EQ(record, kJ90 + " zf_joist");
  EXPECT_EQ(rl, "2500");
  sds_point c10, c11;
  get_entity_point(m, c10, 10);
  get_entity_point(m, c11, 11);
  EXPECT_NEAR(std::hypot(c11[0] - c10[0], c11[1] - c10[1]), 90, 1e-9);
}

// Members A, B and C with A listed: the level changed from 2400 to 2500 and the answers Y for B,
// N for C and Y for A, asked last, mark A and B blue and leave C.
TEST_F(MemberForms, TheMembersAmendedAreMarkedBlue) {
  for (double y : {0.0, 500.0, 1000.0}) {
    sds_point a = {0, y, 0}, b = {3000, y, 0};
    ASSERT_TRUE(make_member(a, b, 75, member_usage::joist, kJ75, kFloor, 2400, "Continuous"));
  }
  driver_.OnModal("zj_list", [](TFormDriver& u) { u.Type("1004", "2500").Click(1); });
  script("all\n\nY\nN\nY\n");
  zj_list::run_jli();
  std::set<long> blue;
  for (const host::MarkerVector& m : h().markers)
    if (m.colour == 5) blue.insert(std::lround(m.from.y / 500.0) * 500);
  EXPECT_EQ(blue, (std::set<long>{0, 500}));
}

// The loads the listing shows are the member's own (the point load is its floor record's design
// point load) and each one typed is written on every member taken and shown by the next listing.
// A load that is no number and a services load, which no member keeps, are refused with the form
// left open and what was typed kept.
TEST_F(MemberForms, EveryLoadTypedIsWrittenOnEveryMemberOrRefused) {
  const std::string floor =
      "Set \"Generic\" \"C20019\" \"C20019\" \"C20015\" \"C20015\" 450 3300 1 1 1 1 0 2450 X 0.200 1.500 0.110 "
      "0.000 4.500  x x x ENDDV";
  std::vector<std::array<long, 2>> members;
  for (double y : {0.0, 500.0}) {
    sds_point a = {0, y, 0}, b = {3000, y, 0};
    ASSERT_TRUE(make_member(a, b, 75, member_usage::joist, kJ75, floor, 2400, "Continuous"));
    sds_name m;
    sds_entlast(m);
    members.push_back({m[0], m[1]});
  }
  driver_.OnModal("zj_list", [this](TFormDriver& u) {
    EXPECT_EQ(u["1011"].Text() + " " + u["1015"].Text() + "|" + u["1016"].Text(), "1.500 4.500|");
    u.Type("1011", "3.000").Type("1015", "9.000").Type("1016", "0.750").Click(1);
    EXPECT_NE(transcript().find("\nSorry...The \"Services Load (kPa)\" is kept on no floor member"), std::string::npos);
    EXPECT_EQ(u["1011"].Text() + " " + u["1015"].Text(), "3.000 9.000");
    u.Type("1016", "").Type("1013", "0.1l0").Click(1);
    EXPECT_NE(transcript().find("\nSorry...The \"Ceiling Load (kPa)\" is not a number to amend..."), std::string::npos);
    u.Type("1013", "0.110").Click(1);
  });
  script("all\n\nA\n");
  zj_list::run_jli();
  for (const auto& e : members) {
    sds_name m = {e[0], e[1]};
    std::string record;
    get_xdata_text(m, record, 1000, "zeltfloor");
    EXPECT_EQ(get_record_field(record, 15) + " " + get_record_field(record, 16) + " " + get_record_field(record, 17) +
                  " " + get_record_field(record, 19),
              "0.200 3.000 0.110 9.000")
        << record;
  }
  driver_.OnModal("zj_list", [](TFormDriver& u) {
    EXPECT_EQ(u["1011"].Text() + " " + u["1015"].Text() + "|" + u["1016"].Text(), "3.000 9.000|");
    u.Click(2);
  });
  script("all\n\n");
  zj_list::run_jli();
}
