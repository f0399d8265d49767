// The coloured list box under the headless driver, and the point lists of the segment list.
#include <gtest/gtest.h>

#include "common/geometry/segment_list.h"
#include "gui/Forms.h"
#include "gui/Headless.h"
#include "truss/support/hmx_list_box.h"

namespace {

using gui::TControlKind;

struct list_form : gui::TForm {
  list_form() : TForm("truss_list") {
    SetLayout(gui::TLayoutStyle::lsAbsolute);
    Add(TControlKind::ListBox, "trusses").SetBounds(10, 10, 200, 60).SetItems({"T1", "T2", "T3", "T4", "T5", "T6"});
  }
  gui::TControl& list() { return *FindOrNull("trusses"); }
};

}  // namespace

TEST(ColouredList, ShowsTheSystemColoursUntilSet) {
  list_form f;
  CHMXListBox box;
  box.attach(f.list());
  EXPECT_EQ(box.text_colour(), gui::ColorToRGB(gui::clWindowText));
  EXPECT_EQ(box.back_colour(), gui::ColorToRGB(gui::clWindow));
  EXPECT_EQ(box.enabled, 1);
}

TEST(ColouredList, ADisabledListIgnoresClicksAndKeysButScrolls) {
  gui::THeadlessDriver driver;
  list_form f;
  gui::TControl& list = f.list();
  int clicks = 0, keys = 0;
  list.OnClick = [&](gui::TControl&) { ++clicks; };
  list.OnKeyDown = [&](gui::TControl&, int&, gui::TShiftState) { ++keys; };
  list.OnMouseWheel = [](gui::TControl& c, gui::TShiftState, int delta, gui::TPoint) {
    c.SetTopIndex(c.TopIndex() - delta / 120);
    return true;
  };
  CHMXListBox box;
  box.attach(list);

  list.InputItemIndex(1);
  EXPECT_EQ(list.ItemIndex(), 1);
  EXPECT_EQ(clicks, 1);

  box.enabled = 0;
  list.InputItemIndex(4);
  list.InputDblClick();
  list.InputMouseDown(gui::TMouseButton::mbLeft, 0, 5, 5);
  list.InputKeyDown(gui::VK_DOWN, 0);
  EXPECT_EQ(list.ItemIndex(), 1);  // the choice went back
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(keys, 0);
  EXPECT_TRUE(list.InputMouseWheel(0, -240, {5, 5}));
  EXPECT_EQ(list.TopIndex(), 2);

  box.enabled = 1;
  list.InputItemIndex(3);
  EXPECT_EQ(list.ItemIndex(), 3);
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(driver.Report(), "");
}

TEST(PointList, PointsAreKeptInTheStartCoordinates) {
  segment_list points;
  const sds_point a = {1, 2, 9}, b = {30, 40, 7};
  points.add_point(a);
  points.add_point(b);
  sds_point out = {-1, -1, -1};
  EXPECT_EQ(points.get_point(1, out), RTNORM);
  EXPECT_EQ(out[0], 30);
  EXPECT_EQ(out[1], 40);
  EXPECT_EQ(out[2], 0);
  EXPECT_EQ(points.count(), 2u);
  EXPECT_THROW(points.get_point(2, out), std::out_of_range);
}
