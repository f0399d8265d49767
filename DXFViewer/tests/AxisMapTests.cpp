// The axis mapping dialog played headless.
#include <gtest/gtest.h>

#include <functional>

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

// OK, Cancel and the close box are all refused while both lists name one axis, and the dialog stays
// open; once they differ, Cancel and the close box close it with the old mapping.
TEST(AxisMapDialog, TheSameAxisTwiceKeepsTheDialogOpenWhateverCloses) {
  gui::THeadlessDriver d;
  const struct {
    const char* Axis;
    std::function<void(TFormDriver&)> Close;
  } cases[] = {{"Z", [](TFormDriver& u) { u.Click("btnOK"); }},
               {"Y", [](TFormDriver& u) { u.Click("btnCancel"); }},
               {"X", [](TFormDriver& u) { u.CloseWindow(); }}};
  for (const auto& c : cases) {
    d.OnModal("dlgAxisMap", [&](TFormDriver& u) {
      u.Choose("cbX", c.Axis).Choose("cbY", c.Axis);
      c.Close(u);
      EXPECT_TRUE(u.Form().Showing()) << c.Axis;
      u.Choose("cbY", std::string(c.Axis) == "X" ? "Y" : "X");
      c.Close(u);
    });
    d.AnswerMessage("Invalid axis mapping", gui::mrOk);
    const TAxisMapping chosen = TdlgAxisMap::Execute(amX_Y_Y_Z);
    EXPECT_EQ(chosen, std::string(c.Axis) == "Z" ? amX_Z_Y_X : amX_Y_Y_Z) << c.Axis;
  }
  EXPECT_EQ(d.Messages().size(), 3u);
  EXPECT_EQ(d.Beeps(), 3);
  EXPECT_EQ(d.Report(), "");
}

}  // namespace
