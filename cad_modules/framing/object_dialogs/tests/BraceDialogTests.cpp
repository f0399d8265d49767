// The brace dialog: design values of the first picked brace in both views, the strap quantity
// toggle, and the quantity written to the picked braces.
#include <gtest/gtest.h>

#include "ObjectDialogTestSupport.h"
#include "common/host_sysvars.h"
#include "framing/object_dialogs/zf_list_brace.h"

using gui::TFormDriver;
using B = zf_list_brace;

namespace {

class BraceDialog : public ObjectDialogSession {
 protected:
  // "panel brace": field 2 the kind, field 12 the force units code.
  object brace(const char* kind, double x2, double y2, const char* data, const char* units = "X") {
    std::string record = std::string("B1 X ") + kind + " X X X X X X X X X " + units + " EOL";
    records recs = {{"panel brace", record}};
    if (data) recs.push_back({"panel bdata", data});
    return trace(0, 0, x2, y2, 40, recs);
  }
  void run(const std::vector<object>& braces, std::function<void(TFormDriver&)> act) {
    driver_.OnModal("zf_list_brace", std::move(act));
    zf_list_brace::run(pick(braces));
    EXPECT_EQ(driver_.Report(), "");
  }
  static std::string text(TFormDriver& u, int id) { return u[std::to_string(id)].Text(); }
};

// A double strap brace: forces times the quantity (5000 N and 8000 N a brace, shown in kN), the
// overall capacity the smaller of racking and overturning, all of it in X on a horizontal brace.
TEST_F(BraceDialog, StrapBraceValuesInBothViewsAndTheToggle) {
  object b = brace("STRAP", 2400, 0, "2 1 X 5000 8000 EOL");
  run({b}, [](TFormDriver& u) {
    EXPECT_EQ(text(u, B::kType), "Strap Brace");
    EXPECT_EQ(text(u, B::kLength), "2400");
    EXPECT_EQ(text(u, B::kQuantity), "Double");
    EXPECT_EQ(text(u, B::kX), "10.000");
    EXPECT_EQ(text(u, B::kY), "0.000");
    EXPECT_FALSE(u["1009"].Visible());
    u.ChangeWindowState(gui::TWindowState::wsMaximized);
    EXPECT_EQ(u.Form().WindowState(), gui::TWindowState::wsNormal);
    EXPECT_TRUE(u["1009"].Visible());
    EXPECT_EQ(u["1"].Top(), 320);
    EXPECT_EQ(text(u, B::kRacking), "10.000");
    EXPECT_EQ(text(u, B::kOverturning), "16.000");
    EXPECT_EQ(text(u, B::kOverall), "10.000");
    for (int id : {B::kCompression, B::kJoint, B::kHolddown}) EXPECT_EQ(text(u, id), "0.000");
    EXPECT_FALSE(u["1"].Enabled());
    u.Click("1031");
    EXPECT_EQ(text(u, B::kQuantity), "Single");
    EXPECT_EQ(text(u, B::kRacking), "5.000");
    EXPECT_EQ(text(u, B::kOverturning), "8.000");
    EXPECT_EQ(text(u, B::kX), "5.000");
    EXPECT_EQ(text(u, B::kOverall), "10.000");
    EXPECT_EQ(u["1003"].Font().Color, 0x0000FF);  // red
    EXPECT_EQ(u["1006"].Font().Color, 0xFF0000);  // blue
    u.ChangeWindowState(gui::TWindowState::wsMinimized);
    EXPECT_FALSE(u["1009"].Visible());
    EXPECT_EQ(u["1"].Top(), 162);
    u.Click("1");
  });
  EXPECT_EQ(fields_of(b.record("panel bdata")), "1 1 X 5000 8000 EOL");
  EXPECT_EQ(b.colour(), 50);
  EXPECT_EQ(questions(), 0);
}

// Toggled back to its old quantity, overturning is again that of two braces.
TEST_F(BraceDialog, ToggledTwiceShowsTheOpeningValuesAndWritesNothing) {
  object b = brace("STRAP", 2400, 0, "2 1 X 5000 8000 EOL");
  run({b}, [](TFormDriver& u) {
    u.Click("1031").Click("1031");
    EXPECT_EQ(text(u, B::kOverturning), "16.000");
    EXPECT_EQ(text(u, B::kRacking), "10.000");
    u.Click("1");
  });
  EXPECT_EQ(fields_of(b.record("panel bdata")), "2 1 X 5000 8000 EOL");
}

// A diagonal brace shares its capacity by the sides of a 3-4-5 triangle; one of no length has no
// direction and contributes nothing.
TEST_F(BraceDialog, ContributionsFollowTheBraceDirection) {
  struct row {
    double x, y;
    const char *cx, *cy;
  };
  for (const row& r : {row{3000, 4000, "6.000", "8.000"}, row{0, 0, "0.000", "0.000"}}) {
    object b = brace("STRAP", r.x, r.y, "2 1 X 5000 8000 EOL");
    run({b}, [&r](TFormDriver& u) {
      EXPECT_EQ(text(u, B::kX), r.cx);
      EXPECT_EQ(text(u, B::kY), r.cy);
      u.Click("2");
    });
  }
}

TEST_F(BraceDialog, UnitsOfTheForces) {
  object bu = brace("STRAP", 2400, 0, "1 1 X 5000 8000 EOL", "BU");
  run({bu}, [](TFormDriver& u) {
    EXPECT_EQ(text(u, B::kRacking), "100.000");
    EXPECT_EQ(u["1048"].Caption(), "X Contribution");
    u.Click("2");
  });
  set_sysvar_integer("lunits", 4);
  object inch = brace("XBRACE", 96, 0, "1 1 X 5000 8000 EOL");
  run({inch}, [](TFormDriver& u) {
    EXPECT_EQ(u["1048"].Caption(), "X Contribution (lbf)");
    EXPECT_EQ(u["1049"].Caption(), "Y Contribution (lbf)");
    EXPECT_EQ(text(u, B::kRacking), "1.124");  // 5000 x 0.00022482014
    u.Click("2");
  });
}

// Only a strap brace's quantity can change; a brace without design values keeps "Unknown".
TEST_F(BraceDialog, SolidBraceAndBraceWithoutDesign) {
  object solid = brace("SOLID", 2400, 0, "1 1 X 5000 8000 EOL");
  run({solid}, [](TFormDriver& u) {
    EXPECT_FALSE(u["1031"].Enabled());
    EXPECT_FALSE(u["1"].Enabled());
    u.Click("2");
  });
  object undesigned = brace("STRAP", 2400, 0, "1 0 X X X EOL");
  run({undesigned}, [](TFormDriver& u) {
    EXPECT_EQ(text(u, B::kX), "Unknown");
    u.Click("1031");
    EXPECT_EQ(text(u, B::kQuantity), "Double");
    EXPECT_EQ(text(u, B::kRacking), "Unknown");
    u.Click("2");
  });
}

// "A" at the first question writes the rest without asking; a brace whose design record is not in
// its five-field form is reported and left alone.
TEST_F(BraceDialog, AmendAllAndDamagedRecords) {
  std::vector<object> braces = {brace("STRAP", 2400, 0, "1 1 X 5000 8000 EOL"),
                                brace("STRAP", 2400, 0, "1 1 X 5000 EOL"), brace("STRAP", 2400, 0, nullptr),
                                brace("STRAP", 2400, 0, "1 1 X 5000 8000 EOL")};
  script("A\n");
  run(braces, [](TFormDriver& u) { u.Click("1031").Click("1"); });
  EXPECT_EQ(fields_of(braces[0].record("panel bdata")), "2 1 X 5000 8000 EOL");
  EXPECT_EQ(braces[0].colour(), 100);
  EXPECT_EQ(fields_of(braces[1].record("panel bdata")), "1 1 X 5000 EOL");
  EXPECT_EQ(braces[2].record("panel bdata"), "");
  EXPECT_EQ(fields_of(braces[3].record("panel bdata")), "2 1 X 5000 8000 EOL");
  EXPECT_EQ(questions(), 1);
  EXPECT_NE(log().find("alert Error in Brace Data..."), std::string::npos);
}

}  // namespace
