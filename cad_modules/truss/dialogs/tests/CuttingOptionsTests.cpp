// The on-page cutting list options (dialog 159) under the headless driver, also rendered: the
// defaults of first use, the order numbers and sort boxes that follow each other, the refused
// entries and the stored record.
#include <gtest/gtest.h>

#include <string>

#include "common/registry_key.h"
#include "common/tests/HelperTestSupport.h"
#include "gui/Headless.h"
#include "gui/qt/QtBackend.h"
#include "truss/dialogs/zt_update_parts.h"

namespace {

class CuttingOptions : public HostSession {
 protected:
  std::string stored() {
    std::string v;
    read_setting("Zelttruss", "on_page_options", v);
    return v;
  }
  std::string texts(gui::TFormDriver& u, int first) {
    std::string out;
    for (int i = 0; i < 5; ++i) out += u[std::to_string(first + i)].Text() + (i < 4 ? " " : "");
    return out;
  }
  gui::THeadlessDriver driver_;
};

}  // namespace

// First use shows the defaults; typing 1 into the web order renumbers the others; checking "Sort
// By Length" clears "Sort Left to Right"; "Save" stores the prefixes quoted.
TEST_F(CuttingOptions, DefaultsOrderAndSort) {
  std::string prefixes, orders, renumbered;
  bool continuous = false, left_to_right = false, cleared = true, collect = true;
  driver_.OnModal("zt_update_parts", [&](gui::TFormDriver& u) {
    prefixes = texts(u, 1000);
    orders = texts(u, 1005);
    continuous = u["1035"].Checked();
    left_to_right = u["1037"].Checked();
    collect = u["1034"].Checked();
    u.Type("1008", "1");
    renumbered = texts(u, 1005);
    u.Check("1036", true);
    cleared = u["1037"].Checked();
    u.Click(1);
  });
  zt_update_parts().edit_options();
  EXPECT_EQ(prefixes, "T B H W R");
  EXPECT_EQ(orders, "1 2 3 4 5");
  EXPECT_TRUE(continuous);
  EXPECT_TRUE(left_to_right);
  EXPECT_FALSE(collect);
  EXPECT_EQ(renumbered, "3 2 4 1 5");
  EXPECT_FALSE(cleared);
  EXPECT_EQ(stored(), "\"T\" \"B\" \"H\" \"W\" \"R\" 0 1 3 2 4 1 5 1 0 ENDCL");
  EXPECT_EQ(driver_.Report(), "");
}

// A prefix or an order number holding a blank is refused with the alert and the dialog stays open;
// "TC" is stored in double quotes. A stored record is shown as it was saved.
TEST_F(CuttingOptions, EntriesWithBlanksAreRefused) {
  int alerts_while_open = 0;
  driver_.OnModal("zt_update_parts", [&](gui::TFormDriver& u) {
    u.Type("1000", "T C").Click(1);
    u.Type("1000", "TC").Type("1006", "2 3").Click(1);
    const std::string l = log(), alert = "alert Sorry...Entries Can Not Be of Zero Length or Contain Spaces...";
    for (std::size_t at = l.find(alert); at != std::string::npos; at = l.find(alert, at + 1)) ++alerts_while_open;
    u.Type("1006", "2").Click(1);
  });
  zt_update_parts().edit_options();
  EXPECT_EQ(alerts_while_open, 2);
  EXPECT_EQ(stored(), "\"TC\" \"B\" \"H\" \"W\" \"R\" 0 1 1 2 3 4 5 0 1 ENDCL");
  std::string shown;
  driver_.OnModal("zt_update_parts", [&](gui::TFormDriver& u) {
    shown = texts(u, 1000);
    u.Click(2);
  });
  zt_update_parts().edit_options();
  EXPECT_EQ(shown, "TC B H W R");
}

// "Restore Default" then "Close" stores nothing; a record without its end word loads the defaults.
TEST_F(CuttingOptions, RestoreDefaultAndClose) {
  write_setting("Zelttruss", "on_page_options", "\"X\" B H W R 1 0 5 4 3 2 1 1 0 ENDCL");
  std::string restored;
  driver_.OnModal("zt_update_parts", [&](gui::TFormDriver& u) {
    u.ClickMenu("279");
    restored = texts(u, 1000) + " " + texts(u, 1005);
    u.Click(2);
  });
  zt_update_parts().edit_options();
  EXPECT_EQ(restored, "T B H W R 1 2 3 4 5");
  EXPECT_EQ(stored(), "\"X\" B H W R 1 0 5 4 3 2 1 1 0 ENDCL");
  write_setting("Zelttruss", "on_page_options", "\"X\" B H W R 1 0 5 4 3 2 1 1 0 END");
  zt_update_parts holder;
  holder.load_options();
  EXPECT_EQ(holder.record, zt_update_parts::kDefaultRecord);
  EXPECT_EQ(driver_.Report(), "");
}

TEST_F(CuttingOptions, Render) {
  gui::qt::Initialise();
  auto dialog = gui::CreateForm<zt_update_parts>();
  dialog->set_fields(zt_update_parts::kDefaultRecord);
  dialog->OnInitDialog();
  ASSERT_TRUE(gui::qt::SaveFormImage(*dialog, std::string(MV_BINARY_DIR) + "/zelttruss_cutting_options.png"));
}
