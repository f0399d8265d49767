// The roofing module's list chooser: items of three characters or more, the preselection found
// by its beginning, OK and Cancel.
#include <gtest/gtest.h>

#include "common/registry_key.h"
#include "common/tests/CommonTestSupport.h"
#include "gui/Headless.h"
#include "roof/model/list_chooser.h"

using gui::TFormDriver;

class ListChooser : public HostSession {
 protected:
  gui::THeadlessDriver driver;
};

TEST_F(ListChooser, ListsLongerItemsAndSelectsThePreselection) {
  std::string out = "before";
  driver.OnModal("zr_options", [](TFormDriver& d) {
    gui::TControl& list = d.Form().Item(zj_options::kList);
    ASSERT_EQ(list.ItemCount(), 2);
    EXPECT_EQ(list.Item(0).Caption, "Red");
    EXPECT_EQ(list.Item(1).Caption, "Blue");
    EXPECT_EQ(list.ItemIndex(), 1);
    EXPECT_EQ(d.Form().Caption(), get_dialog_title());
    d.Click(zj_options::kOk);
  });
  EXPECT_EQ(zeltroof::choose_from_list({"A", "", "Red", "Blue"}, out, "Bl"), 1);
  EXPECT_EQ(out, "Blue");
  driver.OnModal("zr_options", [](TFormDriver& d) { d.Click(zj_options::kCancel); });
  EXPECT_EQ(zeltroof::choose_from_list({"A", "", "Red", "Blue"}, out, "Re"), 0);
  EXPECT_EQ(out, "Blue");
  // A double click answers with the item.
  driver.OnModal("zr_options", [](TFormDriver& d) { d.Choose("1033", "Red").DblClick("1033"); });
  EXPECT_EQ(zeltroof::choose_from_list({"Red", "Blue"}, out, ""), 1);
  EXPECT_EQ(out, "Red");
  EXPECT_EQ(driver.Report(), "");
}
