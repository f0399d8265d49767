// The drop-down tool bar: press, drag over a tool, release.
#include <gtest/gtest.h>

#include "forms/DropDownToolbar.h"
#include "gui/Actions.h"
#include "gui/Headless.h"

using namespace gui;

namespace {
TRasterImage Solid(std::uint32_t argb) { return TRasterImage(16, 16, argb); }

struct TFixture {
  TForm Form{"frmMain"};
  TImageList MainImages, BarImages;
  TControl& Main;
  TControl& Owner;
  TControl& Bar;
  std::vector<std::string> Ran;
  TFixture()
      : Main(Form.Add(TControlKind::ToolBar, "tbMain").SetBounds(0, 0, 200, 24)),
        Owner(Main.Add(TControlKind::ToolButton, "tbLines").SetBounds(23, 0, 23, 22)),
        Bar(Form.Add(TControlKind::ToolBar, "tbLineTools")) {
    Main.SetImages(&MainImages);
    MainImages.Add(Solid(0xFFFFFFFF));
    Bar.SetImages(&BarImages);
    for (int i = 0; i < 3; ++i) {
      BarImages.Add(Solid(0xFF00FF00u + static_cast<std::uint32_t>(i)));
      auto& tool = Bar.Add(TControlKind::ToolButton, "tbTool" + std::to_string(i));
      tool.SetImageIndex(i);
      tool.SetHint("Tool " + std::to_string(i));
      tool.SetTag(10 + i);
      tool.OnClick = [this, i](TControl& sender) { Ran.push_back(std::to_string(i) + ":" + sender.Name()); };
    }
  }
};
}  // namespace

TEST(DropDownToolbar, DragAndReleaseClicksTheToolUnderTheCursor) {
  THeadlessDriver d;
  TFixture f;
  TDropDownToolbar dd(f.Bar);
  dd.SetOwnerButton(&f.Owner);
  dd.Loaded();
  EXPECT_FALSE(f.Bar.Visible());
  EXPECT_EQ(f.Bar.Color(), clMoneyGreen);
  EXPECT_EQ(f.Bar.Width(), 3 * TDropDownToolbar::ButtonWidth);
  EXPECT_EQ(dd.Last(), &f.Form["tbTool0"]);
  EXPECT_EQ(f.Owner.ShortHint(), "Tool 0");
  ASSERT_EQ(dd.OwnerButtonImageIndex, 1);
  TFormDriver u = d.Drive(f.Form);
  u.Mouse("tbLines", TMouseButton::mbLeft, true, 5, 5);
  EXPECT_TRUE(f.Bar.Visible());
  EXPECT_EQ(f.Bar.Left(), 23);  // below the owner, overlapping it by two pixels
  EXPECT_EQ(f.Bar.Top(), 20);
  // Over the third tool (x 46..68 of the bar): owner x = bar x - 23 + 23.
  f.Owner.InputMouseMove(ssLeft, 50, 25);
  EXPECT_TRUE(f.Form["tbTool2"].Down());
  EXPECT_FALSE(f.Form["tbTool0"].Down());
  u.Mouse("tbLines", TMouseButton::mbLeft, false, 50, 25);
  EXPECT_FALSE(f.Bar.Visible());
  EXPECT_FALSE(f.Form["tbTool2"].Down());
  // The tool ran once through the owner, with the tool as sender.
  EXPECT_EQ(f.Ran, (std::vector<std::string>{"2:tbTool2"}));
  EXPECT_EQ(dd.Last(), &f.Form["tbTool2"]);
  EXPECT_EQ(f.Owner.Tag(), 12);
  // The owner shows the tool's picture with the drop-down mark; clicking it runs the last tool.
  const TRasterImage& mark = f.MainImages.Get(dd.OwnerButtonImageIndex);
  EXPECT_EQ(mark.At(11, 11), 0xFF000000u);
  EXPECT_EQ(mark.At(2, 2), 0xFF00FF02u);
  u.Click("tbLines");
  EXPECT_EQ(f.Ran.back(), "2:tbLines");
  dd.HookOwnerByTag(11);
  EXPECT_EQ(f.Owner.ShortHint(), "Tool 1");
  dd.OwnerButtonRemoved();
  EXPECT_EQ(f.MainImages.Count(), 1);
  EXPECT_EQ(dd.OwnerButton(), nullptr);
}

TEST(DropDownToolbar, ReleasingOverNothingRunsNothing) {
  THeadlessDriver d;
  TFixture f;
  TDropDownToolbar dd(f.Bar);
  dd.SetOwnerButton(&f.Owner);
  dd.Loaded();
  f.Owner.InputMouseDown(TMouseButton::mbLeft, ssLeft, 5, 5);
  f.Owner.InputMouseMove(ssLeft, 300, 300);
  f.Owner.InputMouseUp(TMouseButton::mbLeft, 0, 300, 300);
  EXPECT_TRUE(f.Ran.empty());
  EXPECT_FALSE(f.Bar.Visible());
}

TEST(DropDownToolbar, WithoutImagesTheUserIsTold) {
  THeadlessDriver d;
  TFixture f;
  f.Bar.SetImages(nullptr);
  d.AnswerMessage("You need to assign images to TDropDownToolbar: 'tbLineTools '", mrOk);
  TDropDownToolbar dd(f.Bar);
  dd.Loaded();
  EXPECT_EQ(d.Report(), "");
}
