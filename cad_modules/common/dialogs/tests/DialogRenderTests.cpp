// The list dialog and the read-only edit rendered by the Qt back-end offscreen, saved as PNGs in
// the build folder for people to look at.
#include <gtest/gtest.h>

#include "common/dialogs/list_dialog.h"
#include "common/dialogs/read_only_edit.h"
#include "common/registry_key.h"
#include "common/tests/CommonTestSupport.h"
#include "gui/DialogUnits.h"
#include "gui/qt/QtBackend.h"

using gui::TControlKind;

namespace {

class DialogRender : public HostSession {
 protected:
  static void SetUpTestSuite() { gui::qt::Initialise(); }
  static std::string png(const std::string& name) { return std::string(MV_BINARY_DIR) + "/common_" + name + ".png"; }
  // Counts the pixels of a colour (0x00BBGGRR) in the image.
  static int count(const gui::TRasterImage& image, gui::TColor colour) {
    const std::uint32_t argb = gui::ColorToArgb(colour);
    int n = 0;
    for (std::uint32_t p : image.Pixels) n += p == argb;
    return n;
  }
};

class result_dialog : public module_dialog {
 public:
  CReadOnlyEdit result;
  std::string text = "Capacity 0.87";
  result_dialog() : module_dialog("result_dialog") {
    add_control(TControlKind::Edit, 1001).SetReadOnly(true);
    add_control(TControlKind::Button, kOk, "OK");
    bind_text(1001, text);
    bind_control(1001, [this](gui::TControl& c) { result.attach(c); });
  }
};

}  // namespace

TEST_F(DialogRender, ListDialogShowsItsItems) {
  zj_options d;
  d.prepare({"C150", "", "C200", "C250"}, "C2");
  d.OnInitDialog();
  ASSERT_TRUE(gui::qt::SaveFormImage(d, png("list_dialog")));
  const gui::TRasterImage image = gui::qt::GrabForm(d);
  // Laid out in dialog units of 8-point "MS Sans Serif": the list at 17,18 139x126, the buttons
  // below it, everything inside the group box and the window, the captions fitting.
  const gui::TDialogUnits du(d.Font());
  EXPECT_EQ(image.Width, du.X(175));
  EXPECT_EQ(image.Height, du.Y(181));
  const auto screen = [&d](const gui::TControl& c) {
    const gui::TPoint p = c.ClientToScreen({0, 0}), o = d.ClientToScreen({0, 0});
    const gui::TRect r = c.ClientRect();
    return gui::TRect{p.X - o.X, p.Y - o.Y, p.X - o.X + r.Width(), p.Y - o.Y + r.Height()};
  };
  const gui::TRect list = screen(d.control(zj_options::kList)), ok = screen(d.control(1)),
                   cancel = screen(d.control(2));
  // (the list's client area lies inside its one-pixel frame)
  EXPECT_NEAR(list.Left, du.X(17), 1);
  EXPECT_NEAR(list.Top, du.Y(18), 1);
  EXPECT_NEAR(list.Width(), du.X(139), 2);
  EXPECT_NEAR(list.Height(), du.Y(126), 2);
  EXPECT_GT(ok.Top, list.Bottom);
  EXPECT_LT(ok.Right, cancel.Left);
  EXPECT_LE(cancel.Bottom, image.Height);
  gui::ITextMeasurer& m = gui::InstalledFontMeasurer();
  EXPECT_LT(m.Extent(d.control(2).Font(), "Cancel").cx + 8, cancel.Width());
  EXPECT_EQ(d.Caption(), get_dialog_title());
}

// The ground and the text colour are checked in the picture.
TEST_F(DialogRender, ReadOnlyEditRepaintsItsGround) {
  result_dialog d;
  d.OnInitDialog();
  const gui::TColor grey = 0xC8D0D4, white = 0xFFFFFF;
  d.result.show_grey_red();
  ASSERT_TRUE(gui::qt::SaveFormImage(d, png("read_only_grey_red")));
  gui::TRasterImage image = gui::qt::GrabForm(d);
  const int grey_area = count(image, grey), white_grey = count(image, white);
  EXPECT_GT(grey_area, 1000);
  d.result.show_white_blue();
  ASSERT_TRUE(gui::qt::SaveFormImage(d, png("read_only_white_blue")));
  image = gui::qt::GrabForm(d);
  EXPECT_EQ(count(image, grey), 0);
  EXPECT_GT(count(image, white), white_grey + grey_area / 2);
  EXPECT_EQ(d.control(1001).Font().Color, 0xFF0000);
  EXPECT_GT(count(image, 0xFF0000), 5);  // the blue text drawn
}
