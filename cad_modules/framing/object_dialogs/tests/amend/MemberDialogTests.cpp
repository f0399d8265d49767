// The member dialog on two detailed panel sheets written by ezdxf, the view centre on the second:
// member rewrite with a library material, the stud mark, the label of the picked members' own
// panel, the kinds asked about, the drawing name tool and the listing mode.
#include <gtest/gtest.h>

#include "AmendTestSupport.h"
#include "common/tests/output_records.h"
#include "framing/object_dialogs/zf_list_member.h"

using gui::TFormDriver;

namespace {

class MemberDialog : public AmendSession {
 protected:
  void SetUp() override {
    AmendSession::SetUp();
    const std::string path = dir_ + "job42.dxf";
    ASSERT_EQ(python("make_member_panels.py", "'" + path + "'"), "");
    h().open_drawing(path);
  }
  // The member of the kind in the panel starting at x0.
  ent member(const std::string& kind, double x0 = 0) {
    for (const ent& e : entities_of_type<ent>("TRACE")) {
      sds_point c;
      get_entity_point(e.name, c, 10);
      if (get_record_field(e.record("detail material"), 0) == kind && c[0] >= x0 && c[0] < x0 + 5000) return e;
    }
    ADD_FAILURE() << "no " << kind;
    return {};
  }
};

// One CSTUD of the left panel picked while the screen shows the right one: the new name's
// 35 mm section moves corners 2 and 4, the record takes the library material with the member's
// own kind and last two fields, the stud mark is drawn under the left panel's bottom plate
// (P = (600, 0 - 2 x 50), d0 64, d1 35, d2 6 towards +x), the left panel's label is rewritten
// and its cutting list drawn; no question is asked for a single pick.
TEST_F(MemberDialog, OnePickedStudTakesTheLibraryMaterialAndRelabelsItsOwnPanel) {
  std::string usage, length, colour;
  driver_.OnModal("zf_list_member", [&](TFormDriver& u) {
    usage = u["1052"].Text();
    length = u["1009"].Text();
    colour = u["1010"].Text();
    EXPECT_TRUE(u["21"].Enabled());
    u.Choose("1051", "C6435").Type("1007", "9").Click(1);
  });
  zf_list_member::run(pick({member("CSTUD")}), 0);
  EXPECT_EQ(usage + "|" + length + "|" + colour, "Common Stud|2318|3");
  EXPECT_EQ(saved("ownCSTUD"),
            "TRACE panel_member 4 (600.000,41.000)(635.000,41.000)(600.000,2359.000)(635.000,2359.000) | detail "
            "material=CSTUD X 35 0 0 0 4 C6435 X 1.0 X \"64 35 6 0 0.75 450 500\" X ownCSTUD tailCSTUD ; detail "
            "tdata=TestSystem X EOL\n"
            "TRACE panel_member 3 (10600.000,41.000)(10641.000,41.000)(10600.000,2359.000)(10641.000,2359.000) | "
            "detail material=CSTUD X 41 0 0 0 3 C7541 X 1.5 X \"20 10 5\" X ownCSTUD tailCSTUD ; detail "
            "tdata=TestSystem X EOL\n");
  EXPECT_EQ(saved("Panel_mark"),
            "LWPOLYLINE Panel_mark 256 (635.000,-106.000)(635.000,-100.000)(600.000,-100.000)(600.000,-164.000)"
            "(635.000,-164.000)(635.000,-158.000) | \n");
  const std::string labels = saved("detail label");
  EXPECT_NE(labels.find("\"Wall W9\""), std::string::npos) << labels;
  EXPECT_NE(labels.find("detail cdata=0 0 0 0 0 W 9 EOL"), std::string::npos) << labels;
  EXPECT_NE(labels.find("\"Wall W2\""), std::string::npos) << labels;
  // The cutting list is the left sheet's.
  const std::string list = saved("panel_list");
  EXPECT_NE(list, "");
  EXPECT_EQ(list.find("(1"), std::string::npos) << list;
  EXPECT_EQ(said().find("Amend This"), std::string::npos);
  EXPECT_EQ(driver_.Report(), "");
}

// Four members of the left panel picked, a CSTUD first: only the JSTUD is asked about besides
// it (a STUD compares as "TUD", a noggin is another kind); "N" keeps the CSTUD, "Y" rewrites the
// JSTUD with the library material, whose keyword the shown usage replaces.
TEST_F(MemberDialog, SeveralPickedMembersAskForEachOfTheFirstMembersKind) {
  script("N\nY\n");
  driver_.OnModal("zf_list_member", [](TFormDriver& u) { u.Choose("1051", "C6435").Click(1); });
  zf_list_member::run(pick({member("CSTUD"), member("STUD"), member("JSTUD"), member("N_NOGGIN")}), 0);
  EXPECT_EQ(saved("X 35 0"),
            "TRACE panel_member 4 (1200.000,41.000)(1235.000,41.000)(1200.000,2359.000)(1235.000,2359.000) | detail "
            "material=CSTUD X 35 0 0 0 4 C6435 X 1.0 X \"64 35 6 0 0.75 450 500\" X ownJSTUD tailJSTUD ; detail "
            "tdata=TestSystem X EOL\n");
  const std::string asked = said();
  std::size_t questions = 0;
  for (std::size_t at = 0; (at = asked.find("Amend This Opening", at)) != std::string::npos; ++at) ++questions;
  EXPECT_EQ(questions, 2u) << asked;
  EXPECT_EQ(driver_.Report(), "");
}

// Editing only the label leaves every member's record and outline alone.
TEST_F(MemberDialog, ALabelChangeRewritesNoMember) {
  const std::string before = saved("detail material");
  script("Y\nY\n");
  driver_.OnModal("zf_list_member", [](TFormDriver& u) { u.Type("1007", "5").Click(1); });
  zf_list_member::run(pick({member("CSTUD"), member("JSTUD")}), 0);
  EXPECT_EQ(saved("detail material"), before);
  EXPECT_NE(saved("detail label").find("\"Wall W5\""), std::string::npos);
  EXPECT_EQ(driver_.Report(), "");
}

// "Update Dwg" closes the dialog and names the border text after the drawing; in listing mode
// the member controls and the stud tools are disabled and the tools still run.
TEST_F(MemberDialog, UpdateDwgInListingMode) {
  std::vector<bool> enabled;
  driver_.OnModal("zf_list_member", [&](TFormDriver& u) {
    for (const char* id : {"1050", "1051", "1052", "1008", "1007", "1016", "21", "22", "1"})
      enabled.push_back(u[id].Enabled());
    u.Click(15);
  });
  zf_list_member::run(pick({member("CSTUD"), member("N_NOGGIN", 10000)}), 1);
  EXPECT_EQ(enabled, std::vector<bool>(9, false));
  EXPECT_EQ(saved("bor7_dwg"), "TEXT border 256 \"Dwg job42\" | bor7_dwg=1\n");
  EXPECT_EQ(driver_.Report(), "");
}

TEST(MemberUsage, UsageTextsTurnBackIntoKeywords) {
  const std::pair<const char*, const char*> cases[] = {{"Top Plate", "T_PLATE"}, {"Std Noggin", "N_NOGGIN"},
                                                       {"Joist Stud", "FSTUD"},  {"Boxed Stud", "YSTUD"},
                                                       {"Head Beam", "PHEAD"},   {"Something", "Something"}};
  for (auto [usage, keyword] : cases) EXPECT_EQ(zf_list_member::usage_to_keyword(usage), keyword) << usage;
}

}  // namespace
