// The webbed beam form (c:jwb) as the designer drives it: its opening record, the length and
// end-type controls, Create (refused records clear nothing), the record it keeps and Inherit.
#include <gtest/gtest.h>

#include <algorithm>

#include "common/data_records.h"
#include "common/host_sysvars.h"
#include "common/registry_key.h"
#include "common/tests/output_records.h"
#include "floor/dialogs/zj_wbeam.h"
#include "floor/webbed/tests/WebbedSession.h"
#include "gui/Headless.h"

using gui::TFormDriver;

namespace {

class WbeamForm : public WebbedSession {
 protected:
  void SetUp() override {
    WebbedSession::SetUp();
    set_sysvar_real("DIMTXT", 50);
    make_border_at_view();
  }
  void TearDown() override {
    EXPECT_EQ(driver_.Report(), "");
    WebbedSession::TearDown();
  }
  std::string last_beam() {
    std::string record;
    read_setting("Zeltfloor", "Last Wbeam", record);
    return record;
  }
  gui::THeadlessDriver driver_;
};

}  // namespace

// With an empty registry the form opens on the built-in record: both end types "0" with their
// pictures and read-only extensions. Typing a length sets the supports to its two ends; five
// presses of an end type come back to the start, and what was typed before a press stays.
TEST_F(WbeamForm, OpensOnTheDefaultAndStepsTheEndTypes) {
  driver_.OnModal("zj_wbeam", [](TFormDriver& u) {
    auto& form = static_cast<zj_wbeam&>(u.Form());
    const std::pair<const char*, const char*> shown[] = {{"1006", "Pelmorn_CJoist"},
                                                         {"1005", "RA2515"},
                                                         {"1017", "4000"},
                                                         {"1003", "J1"},
                                                         {"1002", "???"},
                                                         {"1004", "???"},
                                                         {"1012", "0 4000"},
                                                         {"1010", "0.0"},
                                                         {"1018", "1"},
                                                         {"1019", "0"}};
    for (const auto& [id, text] : shown) EXPECT_EQ(u[id].Text(), text) << id;
    EXPECT_EQ(form.left_picture, 259);
    EXPECT_EQ(form.right_picture, 265);
    EXPECT_TRUE(u["1019"].ReadOnly());
    EXPECT_TRUE(u["1015"].ReadOnly());
    u.Type("1012", "0 1000 2500");
    u.Type("1017", "2500");
    EXPECT_EQ(u["1012"].Text(), "0 2500");
    u.Type("1003", "J9");
    const int pictures[] = {261, 262, 263, 264, 259};
    for (int picture : pictures) {
      u.Click("1023");
      EXPECT_EQ(form.left_picture, picture);
      EXPECT_EQ(u["1019"].ReadOnly(), picture == 261 || picture == 259) << picture;
    }
    EXPECT_EQ(form.left_end, "0");
    EXPECT_EQ(u["1003"].Text(), "J9");
    u.Click(2);
  });
  zj_wbeam::run_jwb();
  EXPECT_EQ(last_beam(), "");  // Close keeps nothing
}

// An end type outside "0" to "4", as a stored record may hold, becomes empty after one press and
// the picture keeps its last bitmap.
TEST_F(WbeamForm, AnUnknownEndTypeBecomesEmpty) {
  write_setting("Zeltfloor", "Last Wbeam",
                "Pelmorn_CJoist \"Webbed Joist\" RA2515 4000 J1 ??? ??? (0 4000) () 0.0 7 1 0 0 x x x x x x 1");
  driver_.OnModal("zj_wbeam", [](TFormDriver& u) {
    auto& form = static_cast<zj_wbeam&>(u.Form());
    EXPECT_EQ(form.left_picture, 0);  // never set
    EXPECT_EQ(form.right_picture, 267);
    EXPECT_FALSE(u["1019"].ReadOnly());
    u.Click("1025");  // right: 1 to 2
    EXPECT_EQ(form.right_picture, 269);
    u.Click("1023");
    EXPECT_EQ(form.left_end, "");
    EXPECT_EQ(form.left_picture, 0);
    u.Click(2);
  });
  zj_wbeam::run_jwb();
}

// Create on the unchanged form keeps the record with the settings' fields 14 to 18 and builds the
// joist; a mark with a blank is quoted so that every later field keeps its place.
TEST_F(WbeamForm, CreateKeepsTheRecordAndBuilds) {
  driver_.OnModal("zj_wbeam", [](TFormDriver& u) { u.Click(1); });
  zj_wbeam::run_jwb();
  EXPECT_EQ(last_beam(),
            "\"Pelmorn_CJoist\" \"Webbed Joist\" \"RA2515\" 4000 J1 ??? ??? (0 4000) () 0.0 0 0 0 0 \"1\" \"0.200\" "
            "1.500 0.110 0.000 600 1");
  EXPECT_EQ(texts_with("zf_bdata"), std::vector<std::string>{"Quantity Required = 1"});

  driver_.OnModal("zj_wbeam", [](TFormDriver& u) {
    u.Type("1003", "J 1");
    u.Type("1002", "");
    u.Click(1);
  });
  zj_wbeam::run_jwb();
  const std::string record = last_beam();
  EXPECT_EQ(get_record_field(record, 4), "J 1");
  EXPECT_EQ(get_record_field(record, 6), "???");
  EXPECT_EQ(get_record_field(record, 9), "0.0");
  EXPECT_EQ(get_record_field(record, 20), "1");
  // One joist on the sheet: the clearing took the first; its marks read the new mark and no left join.
  EXPECT_EQ(texts_with("zf_bdata").size(), 1u);
  std::vector<std::string> texts;
  for (const found_entity& t : entities_with("TEXT", "")) texts.push_back(text_of(t.name));
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Mark as J 1"), texts.end());
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "Joins"), 1);
}

// A record the build refuses (a beam type the system lacks) says what is missing and leaves the
// sheet as it was.
TEST_F(WbeamForm, ARefusedCreateLeavesTheSheet) {
  driver_.OnModal("zj_wbeam", [](TFormDriver& u) { u.Click(1); });
  zj_wbeam::run_jwb();
  const std::size_t before = entities_with("*", "").size();
  write_setting("Zeltfloor", "Last Wbeam",
                "Pelmorn_CJoist \"Webbed Joist\" RB99 4000 J2 ??? ??? (0 4000) () 0.0 0 0 0 0 x x x x x x 1");
  driver_.OnModal("zj_wbeam", [](TFormDriver& u) { u.Click(1); });
  zj_wbeam::run_jwb();
  EXPECT_EQ(entities_with("*", "").size(), before);
  EXPECT_NE(transcript().find("Webbed Joist J2 cannot be built: the beam type \"RB99\" is not in the floor system "
                              "\"Pelmorn_CJoist\""),
            std::string::npos)
      << transcript();
}

// Inherit takes the record of the joist on the sheet, what was typed since going.
TEST_F(WbeamForm, InheritTakesTheJoistOnTheSheet) {
  write_setting("Zeltfloor", "Last Wbeam",
                "Pelmorn_CJoist \"Webbed Joist\" RA2515 3000 J7 A B (0 3000) () 0.0 2 3 150 250 x x x x x x 4");
  driver_.OnModal("zj_wbeam", [](TFormDriver& u) { u.Click(1); });
  zj_wbeam::run_jwb();
  write_setting("Zeltfloor", "Last Wbeam", "");
  driver_.OnModal("zj_wbeam", [](TFormDriver& u) {
    auto& form = static_cast<zj_wbeam&>(u.Form());
    EXPECT_EQ(u["1003"].Text(), "J1");
    u.Type("1018", "9");
    u.Click("1007");
    const std::pair<const char*, const char*> shown[] = {{"1003", "J7"}, {"1017", "3000"}, {"1018", "4"},
                                                         {"1002", "A"},  {"1019", "150"},  {"1015", "250"}};
    for (const auto& [id, text] : shown) EXPECT_EQ(u[id].Text(), text) << id;
    EXPECT_EQ(form.left_picture, 262);
    EXPECT_EQ(form.right_picture, 271);
    u.Click(2);
  });
  zj_wbeam::run_jwb();
}
