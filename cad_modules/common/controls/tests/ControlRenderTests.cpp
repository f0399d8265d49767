// The coloured controls, the message log and the balloon drawn by the Qt back-end offscreen, saved
// as PNGs in the build folder for people to look at.
#include <gtest/gtest.h>

#include "TestColours.h"
#include "common/controls/hmx_controls.h"
#include "common/controls/info_tip.h"
#include "common/controls/x_list_box.h"
#include "gui/qt/QtBackend.h"

using gui::TControlKind;

namespace {

std::string png(const std::string& name) { return std::string(MV_BINARY_DIR) + "/zeltseries_" + name + ".png"; }

// Pixels of the colour inside a rectangle of the picture.
int count(const gui::TRasterImage& image, gui::TColor colour, gui::TRect r) {
  const std::uint32_t argb = gui::ColorToArgb(colour);
  int n = 0;
  for (int y = std::max(r.Top, 0); y < std::min(r.Bottom, image.Height); ++y)
    for (int x = std::max(r.Left, 0); x < std::min(r.Right, image.Width); ++x) n += image.At(x, y) == argb;
  return n;
}

// Near a colour: anti-aliased text is blended into the ground at its edges.
int count_near(const gui::TRasterImage& image, gui::TColor colour, gui::TRect r) {
  int n = 0;
  for (int y = std::max(r.Top, 0); y < std::min(r.Bottom, image.Height); ++y)
    for (int x = std::max(r.Left, 0); x < std::min(r.Right, image.Width); ++x) {
      const std::uint32_t p = image.At(x, y);
      const int dr = int((p >> 16) & 0xFF) - gui::GetRValue(colour), dg = int((p >> 8) & 0xFF) - gui::GetGValue(colour),
                db = int(p & 0xFF) - gui::GetBValue(colour);
      n += dr * dr + dg * dg + db * db < 60 * 60;
    }
  return n;
}

// Dark pixels (outline and text, anti-aliased or not).
int count_dark(const gui::TRasterImage& image, gui::TRect r) {
  int n = 0;
  for (int y = std::max(r.Top, 0); y < std::min(r.Bottom, image.Height); ++y)
    for (int x = std::max(r.Left, 0); x < std::min(r.Right, image.Width); ++x) {
      const std::uint32_t p = image.At(x, y);
      n += (p >> 24) != 0 && ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) < 384;  // drawn and dark
    }
  return n;
}

struct coloured_form : gui::TForm {
  CHMXCheckBox check;
  CHMXStatic label;
  CHMXComboBox combo;
  CHMXEdit edit;
  CXListBox log;
  coloured_form() : TForm("coloured_form") {
    SetLayout(gui::TLayoutStyle::lsAbsolute);
    SetClientSize(320, 260);
    Add(TControlKind::CheckBox, "check").SetCaption("Braced wall").SetBounds(10, 10, 140, 22);
    Add(TControlKind::Label, "static").SetCaption("Stud spacing").SetBounds(10, 40, 140, 22);
    gui::TControl& list = Add(TControlKind::ComboBox, "combo").SetBounds(10, 70, 140, 26);
    list.SetComboStyle(gui::TComboStyle::csDropDownList).SetItems({"C150", "C200"});
    list.SetItemIndex(0);
    Add(TControlKind::Edit, "edit").SetBounds(10, 104, 140, 24).SetText("600 600 600");
    Add(TControlKind::ListBox, "log").SetBounds(10, 136, 300, 110);
    check.attach(Find("check"));
    label.attach(Find("static"));
    combo.attach(Find("combo"));
    edit.attach(Find("edit"));
    log.attach(Find("log"));
  }
};

}  // namespace

TEST(ControlRender, ColouredTextAndGroundsShowWhereTheyBelong) {
  gui::qt::Initialise();
  auto f = gui::CreateForm<coloured_form>();
  for (hmx_control* c : {static_cast<hmx_control*>(&f->check), static_cast<hmx_control*>(&f->label),
                         static_cast<hmx_control*>(&f->combo), static_cast<hmx_control*>(&f->edit)})
    c->set_text_colour(kBlue);
  f->edit.set_back_colour(kYellow);
  f->log.add_line("Panel W1 too long", 10);
  f->log.add_line("Panel W2\tchecked", 0);
  ASSERT_TRUE(gui::qt::SaveFormImage(*f, png("coloured_controls")));
  const gui::TRasterImage image = gui::qt::GrabForm(*f);
  ASSERT_EQ(image.Width, 320);
  // Blue text in each control's own area; the yellow ground only in the edit.
  for (const char* name : {"check", "static", "combo", "edit"})
    EXPECT_GT(count_near(image, kBlue, f->Find(name).BoundsRect()), 5) << name;
  EXPECT_GT(count(image, kYellow, f->Find("edit").BoundsRect()), 500);
  EXPECT_EQ(count(image, kYellow, {0, 0, 320, 100}), 0);
  // The log: a red line above a black one.
  const gui::TRect log = f->Find("log").BoundsRect();
  EXPECT_GT(count_near(image, kRed, log), 5);
  EXPECT_EQ(count_near(image, kRed, {log.Left, log.Top + 20, log.Right, log.Bottom}), 0);
}

TEST(ControlRender, BalloonDrawsItsTextInsideTheOutline) {
  gui::qt::Initialise();
  auto tip = gui::CreateForm<CXInfoTip>();
  tip->create_tip(nullptr);
  tip->show_tip("Weight 12.5 kg\nLength 2400 mm", gui::TPoint{400, 300});
  const CXInfoTip::balloon b = tip->layout_balloon();
  ASSERT_TRUE(gui::qt::SaveFormImage(*tip, png("balloon")));
  const gui::TRasterImage image = gui::qt::GrabForm(*tip);
  ASSERT_GE(image.Width, b.w);
  ASSERT_GE(image.Height, b.h + 25);
  // Text inside the body, the outline along its top, the stem down to its point.
  EXPECT_GT(count_dark(image, {12, 10, b.w - 12, b.h - 10}), 20);
  EXPECT_GT(count_dark(image, {10, 0, b.w - 10, 3}), b.w / 2);
  const gui::TPoint stem = b.stem_point();
  EXPECT_GT(count_dark(image, {stem.X - 3, stem.Y - 6, stem.X + 3, stem.Y + 1}), 0);
  EXPECT_EQ(count_dark(image, {0, b.h + 2, b.w - 40, b.h + 25}), 0);                // left of the stem: nothing
  EXPECT_EQ(count_dark(image, {b.w - 11, b.h + 2, image.Width, image.Height}), 0);  // right of and below it: nothing
  EXPECT_EQ(count_dark(image, {b.w, 0, image.Width, image.Height}), 0);
  // The window has the balloon's shape: its corners and the room beside the stem are transparent.
  const auto alpha = [&image](int x, int y) { return image.At(x, y) >> 24; };
  EXPECT_EQ(alpha(0, 0), 0u);
  EXPECT_EQ(alpha(b.w - 1, 0), 0u);
  EXPECT_EQ(alpha(0, b.h - 1), 0u);
  EXPECT_EQ(alpha(5, b.h + 10), 0u);
  EXPECT_EQ(alpha(b.w / 2, b.h / 2), 255u);
  EXPECT_EQ(alpha(b.w - 14, b.h + 5), 255u);  // inside the stem
}
