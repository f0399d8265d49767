// The colour and font boxes, driven headless: what they list, what they select, and the custom
// colour entry's dialog.
#include <gtest/gtest.h>

#include <algorithm>

#include "gui/Forms.h"
#include "gui/Headless.h"
#include "gui/StandardBoxes.h"

using namespace gui;

namespace {

class StandardBoxes : public ::testing::Test {
 protected:
  void SetUp() override {
    Form.Add(TControlKind::ComboBox, "cbColor");
    Form.Add(TControlKind::ComboBox, "cbFont");
    Form.Add(TControlKind::Label, "lblPreview");
    Form.Create();
    Form.Show();
  }
  void TearDown() override {
    Form.Hide();
    EXPECT_EQ(Driver.Report(), "");
  }
  THeadlessDriver Driver;
  TForm Form{"frmBoxes", "Boxes"};
};

TEST_F(StandardBoxes, ColorBoxNamesStandardColorsAndKeepsOthersAsCustom) {
  TColorBox Box(Form["cbColor"]);
  EXPECT_EQ(Box.Control().ItemCount(), 17);
  EXPECT_EQ(Box.Control().Item(0).Caption, "Custom...");
  Box.SetSelected(clRed);
  EXPECT_EQ(Box.Control().Text(), "Red");
  EXPECT_EQ(Box.Selected(), clRed);
  Box.SetSelected(0x2a4d7d);
  EXPECT_EQ(Box.Control().ItemIndex(), 0);
  EXPECT_EQ(Box.Selected(), 0x2a4d7d);
}

TEST_F(StandardBoxes, CustomEntryTakesTheDialogsColourOrKeepsTheShownOne) {
  TColorBox Box(Form["cbColor"]);
  int Changes = 0;
  Box.OnChange = [&](TControl&) { ++Changes; };
  Box.SetSelected(clBlue);
  Driver.AnswerColor(std::nullopt);
  Driver.Drive(Form).Choose("cbColor", 0);
  EXPECT_EQ(Box.Selected(), clBlue);
  EXPECT_EQ(Changes, 0);
  Driver.AnswerColor(TColor{0x123456});
  Driver.Drive(Form).Choose("cbColor", 0);
  EXPECT_EQ(Box.Selected(), 0x123456);
  Driver.Drive(Form).Choose("cbColor", "Lime");
  EXPECT_EQ(Box.Selected(), clLime);
  EXPECT_EQ(Changes, 2);
}

TEST_F(StandardBoxes, FontBoxListsScalableFontsAndPreviewsTheChoice) {
  TFontBox Box(Form["cbFont"], &Form["lblPreview"]);
  const auto& Items = Box.Control().Items();
  ASSERT_FALSE(Items.empty());
  EXPECT_EQ(Box.Control().ItemCount(), static_cast<int>(ScalableFontFamilies().size()));
  const std::string Last = Items.back().Caption;
  Driver.Drive(Form).Choose("cbFont", Box.Control().ItemCount() - 1);
  EXPECT_EQ(Box.FontName(), Last);
  EXPECT_EQ(Form["lblPreview"].Caption(), Last);
  EXPECT_EQ(Form["lblPreview"].Font().Name, Last);
  // A font the settings name that is not installed here still shows.
  Box.SetFontName("Microsoft Sans Serif");
  EXPECT_EQ(Box.FontName(), "Microsoft Sans Serif");
  EXPECT_EQ(Form["lblPreview"].Caption(), "Microsoft Sans Serif");
}

}  // namespace
