// The add member and member listing forms as the designer drives them.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "common/controls/tests/TestColours.h"
#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/host_sysvars.h"
#include "common/registry_key.h"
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
  ASSERT_TRUE(make_member(a, b, 75, member_usage::joist, kJ75, "Set \"Generic\" x ENDDV", 2400, "Continuous"));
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
    ASSERT_TRUE(make_member(a, b, 75, member_usage::joist, kJ75, "Set \"Generic\" x ENDDV", 2400, "Continuous"));
  }
  driver_.OnModal("zj_list", [](TFormDriver& u) { u.Type("1004", "2500").Click(1); });
  script("all\n\nY\nN\nY\n");
  zj_list::run_jli();
  std::set<long> blue;
  for (const host::MarkerVector& m : h().markers)
    if (m.colour == 5) blue.insert(std::lround(m.from.y / 500.0) * 500);
  EXPECT_EQ(blue, (std::set<long>{0, 500}));
}
