// The opening dialog: differing values, the boxes that recompute each other, the changed fields
// written to each confirmed opening (and nothing else), resizing about the middle, and "Find".
#include <gtest/gtest.h>

#include "ObjectDialogTestSupport.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/tests/output_records.h"
#include "framing/object_dialogs/zf_list_opening.h"

using gui::TFormDriver;
using O = zf_list_opening;

namespace {

class OpeningDialog : public ObjectDialogSession {
 protected:
  // An opening along x from x1 to x2 with its code text; fields 0-5 as given, loads in field 8 and
  // "EOL" at 13 unless told.
  object opening(double x1, double x2, const std::string& code, const std::string& head, const std::string& height,
                 const std::string& clearance = "10", const char* tail = "X X X X EOL") {
    sds_point at = {x1, 0, 0};
    sds_resbuf* l = sds_buildlist(RTDXF0, "TEXT", 8, "walls", 10, at, 40, 100.0, 1, code.c_str(), 0);
    EXPECT_EQ(sds_entmake(l), RTNORM);
    sds_relrb(l);
    object text;
    sds_entlast(text.name.data());
    texts_.push_back(text);
    const std::string record = "LIB " + code + " " + head + " " + height + " " + clearance + " 0 " + text.handle() +
                               " X (1 2 3 4 5 6) " + tail;
    return trace(x1, 0, x2, 0, 90, {{"panel opening", record}});
  }
  static std::string field(const object& o, int n) { return get_record_field(o.record("panel opening"), n); }
  std::string code_text(int i) const {
    std::string s;
    get_entity_string(texts_.at(i).n(), s, 1);
    return s;
  }
  void run(const std::vector<object>& openings, std::function<void(TFormDriver&)> act) {
    driver_.OnModal("zf_list_opening", std::move(act));
    zf_list_opening::run(pick(openings));
    EXPECT_EQ(driver_.Report(), "");
  }
  static std::string text(TFormDriver& u, int id) { return u[std::to_string(id)].Text(); }
  std::vector<object> texts_;
};

TEST_F(OpeningDialog, ShowsTheFirstOpeningAndFlagsWhereOthersDiffer) {
  std::vector<object> openings = {opening(0, 900, "W1", "2100", "1200"), opening(2000, 2900, "W1", "2100", "1500")};
  run(openings, [](TFormDriver& u) {
    EXPECT_EQ(text(u, O::kLibrary), "LIB");
    EXPECT_EQ(text(u, O::kCode), "W1");
    EXPECT_EQ(text(u, O::kHead), "2100");
    EXPECT_EQ(text(u, O::kHeight), "1200");
    EXPECT_EQ(text(u, O::kSill), "900");
    EXPECT_EQ(text(u, O::kWidth), "900");
    EXPECT_EQ(u["1002"].Font().Color, zf_object_dialog::pink_red());
    EXPECT_EQ(u["1006"].Font().Color, zf_object_dialog::pink_red());
    EXPECT_NE(u["1001"].Font().Color, zf_object_dialog::pink_red());
    EXPECT_NE(u["1003"].Font().Color, zf_object_dialog::pink_red());
    EXPECT_EQ(u["1044"].Caption(), "Not Fitted to Brick Work");
    EXPECT_FALSE(u["1032"].Visible());
    u.ChangeWindowState(gui::TWindowState::wsMaximized);
    EXPECT_TRUE(u["1032"].Visible());
    EXPECT_TRUE(u["1022"].Visible());
    EXPECT_FALSE(u["1032"].Enabled());
    u.ChangeWindowState(gui::TWindowState::wsMinimized);
    EXPECT_FALSE(u["1022"].Visible());
    u.Click("2");
  });
}

// A new sill height gives the overall height (head minus sill); the head stays.
TEST_F(OpeningDialog, SillChangeWritesTheHeight) {
  object o = opening(0, 900, "W1", "2100", "1200");
  run({o}, [](TFormDriver& u) {
    u.Type("1006", "1000");
    EXPECT_EQ(text(u, O::kHeight), "1100");
    u.Click("1");
  });
  EXPECT_EQ(field(o, 3), "1100");
  EXPECT_EQ(field(o, 2), "2100");
  EXPECT_EQ(questions(), 0);
  EXPECT_NE(said().find("\nMarked Item Amended...\n"), std::string::npos);
}

// A typed head recomputes the sill; the head calculator ("C") gives a head of 2186 for the window
// settings below (the calculator's own tests work it out), which is written with the height kept.
TEST_F(OpeningDialog, HeadFromTheBoxAndFromTheCalculator) {
  set_layer_zero_text("window settings", "WINDOW BORAL 2160 25 25 25 25 0 25 2160 5 5 5 5 5 5 0 66");
  object o = opening(0, 900, "W1", "2100", "1200");
  driver_.OnModal("zf_list_opening", [](TFormDriver& u) {
    u.Type("1001", "2200");
    EXPECT_EQ(text(u, O::kSill), "1000");
    EXPECT_EQ(u["1006"].Font().Color, 0x0000FF);  // recomputed: red
    u.Click("1023");
    EXPECT_EQ(text(u, O::kHead), "2186");
    EXPECT_EQ(text(u, O::kSill), "986");
    u.Click("1");
  });
  driver_.OnModal("zf_calc_head", [](TFormDriver& u) { u.Click(1); });
  zf_list_opening::run(pick({o}));
  EXPECT_EQ(driver_.Report(), "");
  EXPECT_EQ(field(o, 2), "2186");
  EXPECT_EQ(field(o, 3), "1200");
}

// 200 wider: each end moves 100 outwards along the opening, on a slanted wall too.
TEST_F(OpeningDialog, NewWidthMovesEachEndHalfOfIt) {
  object o = opening(1000, 1900, "W1", "2100", "1200");
  run({o}, [](TFormDriver& u) { u.Type("1003", "1100").Click("1"); });
  EXPECT_EQ(o.points(), "(900.000,45.000)(900.000,-45.000)(2000.000,45.000)(2000.000,-45.000)");
  EXPECT_EQ(field(o, 2), "2100");
}

// Only the changed code is written: every opening keeps its own head, height, clearance and
// width, also where the drawing shows them rounded (no places) or in inches.
TEST_F(OpeningDialog, UnchangedFieldsKeepEachOpeningsOwnValues) {
  for (int lunits : {2, 4}) {
    set_sysvar_integer("lunits", lunits);
    const double f = lunits == 2 ? 1 : 1 / 25.4;
    std::vector<object> openings = {opening(0, 900.4 * f, "W1", "2100.5", "1200.4", "12.5"),
                                    opening(3000 * f, 3000 * f + 1210 * f, "W2", "2057", "1010", "7")};
    script("A\n");
    run(openings, [](TFormDriver& u) { u.Type("1004", "W9").Click("1"); });
    EXPECT_EQ(fields_of(openings[0].record("panel opening")).substr(0, 26), "LIB W9 2100.5 1200.4 12.5 ");
    EXPECT_EQ(fields_of(openings[1].record("panel opening")).substr(0, 19), "LIB W9 2057 1010 7 ");
    EXPECT_NEAR(get_member_length(openings[0].n()), 900.4 * f, 1e-9);
    EXPECT_NEAR(get_member_length(openings[1].n()), 1210 * f, 1e-9);
    EXPECT_EQ(code_text(static_cast<int>(texts_.size()) - 2), "W9");
    EXPECT_EQ(code_text(static_cast<int>(texts_.size()) - 1), "W9");
  }
}

// "N" leaves an opening alone, "A" amends it and every later one without asking.
TEST_F(OpeningDialog, AnswersPerOpening) {
  std::vector<object> openings = {opening(0, 900, "W1", "2100", "1200"), opening(2000, 2900, "W1", "2100", "1200"),
                                  opening(4000, 4900, "W1", "2100", "1200")};
  script("N\nA\n");
  run(openings, [](TFormDriver& u) { u.Type("1005", "20").Click("1"); });
  EXPECT_EQ(field(openings[0], 4), "10");
  EXPECT_EQ(field(openings[1], 4), "20");
  EXPECT_EQ(field(openings[2], 4), "20");
  EXPECT_EQ(questions(), 2);
}

// A record without "EOL" at field 13 or 14 is reported and not written; a typed height that is no
// length changes nothing at all.
TEST_F(OpeningDialog, DamagedRecordsAndBadLengths) {
  object damaged = opening(0, 900, "W1", "2100", "1200", "10", "X X X X X X X X");
  run({damaged}, [](TFormDriver& u) { u.Type("1005", "20").Click("1"); });
  EXPECT_EQ(field(damaged, 4), "10");
  EXPECT_NE(log().find("alert Error With Openings Data..."), std::string::npos);
  object o = opening(2000, 2900, "W1", "2100", "1200");
  run({o}, [](TFormDriver& u) { u.Type("1005", "20").Type("1001", "high").Click("1"); });
  EXPECT_EQ(field(o, 4), "10");
  EXPECT_EQ(field(o, 2), "2100");
  EXPECT_NE(log().find("\"high\" is no length for the head location."), std::string::npos);
}

// "Find" with the code match marks and counts every opening of the drawing with the shown code,
// picked or not, and closes the dialog without writing.
TEST_F(OpeningDialog, FindCountsOpeningsOfTheCode) {
  std::vector<object> openings = {opening(0, 900, "W1", "2100", "1200"), opening(2000, 2900, "W2", "2100", "1200")};
  opening(4000, 4900, "W1", "2000", "1200");
  opening(6000, 6900, "W3", "2100", "1200");
  run(openings, [](TFormDriver& u) {
    u.ChangeWindowState(gui::TWindowState::wsMaximized).Check("1022", true);
    EXPECT_TRUE(u["1032"].Enabled());
    u.Click("1032");
  });
  EXPECT_NE(said().find("\nFound a Total of 2 items..."), std::string::npos) << said();
  EXPECT_EQ(field(openings[1], 1), "W2");
}

}  // namespace
