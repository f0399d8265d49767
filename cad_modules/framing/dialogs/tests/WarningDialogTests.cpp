#include <gtest/gtest.h>

#include "common/registry_key.h"
#include "common/tests/CommonTestSupport.h"
#include "framing/dialogs/zf_warning.h"
#include "gui/DialogUnits.h"
#include "gui/Headless.h"
#include "gui/qt/QtBackend.h"

using WarningDialog = HostSession;

TEST_F(WarningDialog, YesOrEnterAnswersOneAnythingElseZero) {
  gui::THeadlessDriver driver;
  const struct {
    const char* what;
    std::function<void(gui::TFormDriver&)> user;
    int answer;
  } cases[] = {
      {"Yes", [](gui::TFormDriver& u) { u.Click(1); }, 1},
      {"Enter", [](gui::TFormDriver& u) { u.Key(gui::VK_RETURN); }, 1},
      {"No", [](gui::TFormDriver& u) { u.Click(2); }, 0},
      {"Escape", [](gui::TFormDriver& u) { u.Key(gui::VK_ESCAPE); }, 0},
      {"close box", [](gui::TFormDriver& u) { u.CloseWindow(); }, 0},
  };
  for (const auto& c : cases) {
    std::string caption, question;
    driver.OnModal("zf_warning", [&](gui::TFormDriver& u) {
      caption = u.Form().Caption();
      question = u.Form().Item(zf_warning::kQuestion).Caption();
      c.user(u);
    });
    EXPECT_EQ(ask_warning("Update the beam level?"), c.answer) << c.what;
    EXPECT_EQ(question, "Update the beam level?");
    EXPECT_EQ(caption, get_dialog_title());
  }
  EXPECT_EQ(driver.Report(), "");
}

// As a person sees it: everything inside the window and its group, nothing overlapping, the
// captions fitting their buttons, and a long question cut rather than growing the window.
TEST_F(WarningDialog, RendersItsResourceLayout) {
  gui::qt::Initialise();
  auto d = gui::CreateForm<zf_warning>();
  d->question =
      "Wall height 2700\nWall relative level 0\nBeam relative level 150\nUpdate the beam's relative level?\n"
      "A fifth line\nA sixth line\nA seventh line";
  d->OnInitDialog();
  ASSERT_TRUE(gui::qt::SaveFormImage(*d, std::string(MV_BINARY_DIR) + "/zeltseries_warning.png"));
  const gui::TRasterImage image = gui::qt::GrabForm(*d);
  // 201 x 102 dialog units of 8-point "MS Shell Dlg" (its stand-in face): a quarter of the average
  // letter width across, an eighth of the line height down.
  EXPECT_EQ(d->Font().Name, "MS Shell Dlg");
  const gui::TDialogUnits du(d->Font());
  EXPECT_EQ(image.Width, du.X(201));
  EXPECT_EQ(image.Height, du.Y(102));

  const auto screen = [](const gui::TControl& c) {
    const gui::TPoint p = c.ClientToScreen({0, 0});
    const gui::TRect r = c.ClientRect();
    return gui::TRect{p.X, p.Y, p.X + r.Width(), p.Y + r.Height()};
  };
  const gui::TRect window = screen(*d), group = screen(d->control(1).Parent() ? *d->control(1).Parent() : *d);
  const gui::TRect yes = screen(d->control(1)), no = screen(d->control(2)), text = screen(d->control(1032));
  const auto inside = [](const gui::TRect& inner, const gui::TRect& outer) {
    return inner.Intersect(outer) == inner && !inner.IsEmpty();
  };
  EXPECT_TRUE(inside(group, window));
  for (const gui::TRect& r : {yes, no, text}) EXPECT_TRUE(inside(r, group));
  EXPECT_TRUE(yes.Intersect(no).IsEmpty());
  EXPECT_TRUE(yes.Intersect(text).IsEmpty());
  EXPECT_TRUE(no.Intersect(text).IsEmpty());
  EXPECT_LT(yes.Right, no.Left);
  gui::ITextMeasurer& m = gui::InstalledFontMeasurer();
  for (int id : {1, 2})
    EXPECT_LT(m.Extent(d->control(id).Font(), d->control(id).Caption()).cx + 8, screen(d->control(id)).Width());
  EXPECT_EQ(text.Height(), du.Y(52));  // the question's area keeps its size
  EXPECT_NEAR(text.Left - window.Left, du.X(14), 1);
  EXPECT_EQ(d->control(1032).Caption(), d->question);
}
