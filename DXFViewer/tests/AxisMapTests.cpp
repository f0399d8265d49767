// The axis mapping dialog played headless.
#include <gtest/gtest.h>

#include "dlgAxisMap.h"
#include "gui/Headless.h"

namespace {

using gui::TFormDriver;

TEST(AxisMapDialog, PresetsEachMappingAndGivesItBack) {
  gui::THeadlessDriver d;
  for (int m = 0; m < 6; ++m) {
    d.OnModal("dlgAxisMap", [](TFormDriver& u) { u.Click("btnOK"); });
    EXPECT_EQ(TdlgAxisMap::Execute(TAxisMapping(m)), TAxisMapping(m));
  }
  EXPECT_EQ(d.Beeps(), 6);
  EXPECT_EQ(d.Report(), "");
}

TEST(AxisMapDialog, TheChosenPairGivesTheMappingNumber) {
  const struct {
    const char *X, *Y;
    TAxisMapping M;
  } cases[] = {{"X", "Y", amX_X_Y_Y}, {"X", "Z", amX_X_Y_Z}, {"Y", "X", amX_Y_Y_X},
               {"Y", "Z", amX_Y_Y_Z}, {"Z", "Y", amX_Z_Y_Y}, {"Z", "X", amX_Z_Y_X}};
  gui::THeadlessDriver d;
  for (const auto& c : cases) {
    d.OnModal("dlgAxisMap", [&](TFormDriver& u) { u.Choose("cbX", c.X).Choose("cbY", c.Y).Click("btnOK"); });
    EXPECT_EQ(TdlgAxisMap::Execute(amX_Y_Y_Z == c.M ? amX_X_Y_Y : amX_Y_Y_Z), c.M) << c.X << c.Y;
  }
  EXPECT_EQ(d.Report(), "");
}

TEST(AxisMapDialog, OnlyOKIsRefusedForTheSameAxisTwice) {
  gui::THeadlessDriver d;
  // OK is refused and the dialog stays open; Cancel then closes it with the old mapping.
  d.OnModal("dlgAxisMap", [](TFormDriver& u) {
    u.Choose("cbX", "Z").Choose("cbY", "Z").Click("btnOK");
    EXPECT_TRUE(u.Form().Showing());
    u.Click("btnCancel");
  });
  d.AnswerMessage("Invalid axis mapping", gui::mrOk);
  EXPECT_EQ(TdlgAxisMap::Execute(amX_Y_Y_X), amX_Y_Y_X);
  // The close box with an invalid pair closes without a word.
  d.OnModal("dlgAxisMap", [](TFormDriver& u) { u.Choose("cbX", "Y").Choose("cbY", "Y").CloseWindow(); });
  EXPECT_EQ(TdlgAxisMap::Execute(amX_Z_Y_Y), amX_Z_Y_Y);
  EXPECT_EQ(d.Messages(), (std::vector<std::string>{"Invalid axis mapping"}));
  EXPECT_EQ(d.Beeps(), 2);
  EXPECT_EQ(d.Report(), "");
}

}  // namespace
