// The bath dialog, and through it the conventions every object dialog shares: differing values in
// pink-red, the question per object ("Y", "N", "A"; Return is "N"; none for a single pick), and a
// field written only when the designer changed its box.
#include <gtest/gtest.h>

#include "ObjectDialogTestSupport.h"
#include "common/host_sysvars.h"
#include "framing/object_dialogs/zf_list_bath.h"

using gui::TFormDriver;

namespace {

class BathDialog : public ObjectDialogSession {
 protected:
  object rail(const std::string& record, double y = 0) { return trace(0, y, 1600, y, 50, {{"panel bath", record}}); }
  void run(const std::vector<object>& rails, std::function<void(TFormDriver&)> act) {
    driver_.OnModal("zf_list_bath", std::move(act));
    zf_list_bath::run(pick(rails));
    EXPECT_EQ(driver_.Report(), "");
  }
};

TEST_F(BathDialog, DifferingHeightsShowPinkAndAllAnswerWritesEveryRail) {
  std::vector<object> rails = {rail("900"), rail("900 EOL", 100), rail("1000", 200)};
  script("A\n");
  run(rails, [](TFormDriver& u) {
    EXPECT_EQ(u["1000"].Text(), "900");
    EXPECT_EQ(u["1000"].Font().Color, zf_object_dialog::pink_red());
    EXPECT_FALSE(u["1"].Enabled());
    u.Type("1000", "950");
    EXPECT_TRUE(u["1"].Enabled());
    u.Click("1");
  });
  for (const object& r : rails) EXPECT_EQ(r.record("panel bath"), "950 EOL");
  EXPECT_EQ(questions(), 1);
  EXPECT_NE(said().find("\nMarked Item Amended...\n"), std::string::npos);
}

TEST_F(BathDialog, EqualHeightsAreNotFlagged) {
  run({rail("900"), rail("900", 100)}, [](TFormDriver& u) {
    EXPECT_NE(u["1000"].Font().Color, zf_object_dialog::pink_red());
    u.Click("2");
  });
}

// Each rail is asked for; "N" and Return leave a rail alone, "Y" writes it.
TEST_F(BathDialog, AnswersPerRail) {
  std::vector<object> rails = {rail("900"), rail("910", 100), rail("920", 200), rail("930", 300)};
  script("N\n\nY\n<esc>\n");
  run(rails, [](TFormDriver& u) { u.Type("1000", "950").Click("1"); });
  EXPECT_EQ(rails[0].record("panel bath"), "900");
  EXPECT_EQ(rails[1].record("panel bath"), "910");
  EXPECT_EQ(rails[2].record("panel bath"), "950 EOL");
  EXPECT_EQ(rails[3].record("panel bath"), "930");
  EXPECT_EQ(questions(), 4);
}

TEST_F(BathDialog, SingleRailIsWrittenWithoutAQuestion) {
  object r = rail("900");
  run({r}, [](TFormDriver& u) { u.Type("1000", "1200").Click("1"); });
  EXPECT_EQ(r.record("panel bath"), "1200 EOL");
  EXPECT_EQ(questions(), 0);
}

// A change typed back to the shown value, or a change to another rail's own value, is no change:
// nothing is written and nobody is asked.
TEST_F(BathDialog, ChangedBackWritesNothing) {
  std::vector<object> rails = {rail("900"), rail("1000", 100)};
  run(rails, [](TFormDriver& u) { u.Type("1000", "950").Type("1000", "900").Click("1"); });
  EXPECT_EQ(rails[0].record("panel bath"), "900");
  EXPECT_EQ(rails[1].record("panel bath"), "1000");
  EXPECT_EQ(questions(), 0);
}

TEST_F(BathDialog, CloseWritesNothing) {
  object r = rail("900");
  run({r}, [](TFormDriver& u) { u.Type("1000", "950").Click("2"); });
  EXPECT_EQ(r.record("panel bath"), "900");
}

// In an inch drawing the height shows in inches and goes back as whole millimetres: 36" is 914.4 mm.
TEST_F(BathDialog, InchDrawingShowsInchesAndWritesMillimetres) {
  set_sysvar_integer("lunits", 4);
  object r = rail("254");
  run({r}, [](TFormDriver& u) {
    EXPECT_EQ(u["1000"].Text(), "10\"");
    u.Type("1000", "36\"").Click("1");
  });
  EXPECT_EQ(r.record("panel bath"), "914 EOL");
}

// A height that is no length is refused with a message and nothing is written.
TEST_F(BathDialog, NoLengthIsRefused) {
  object r = rail("900");
  run({r}, [](TFormDriver& u) { u.Type("1000", "9OO").Click("1"); });
  EXPECT_NE(log().find("alert \"9OO\" is no length for the bath rail height."), std::string::npos) << log();
  EXPECT_EQ(r.record("panel bath"), "900");
}

}  // namespace
