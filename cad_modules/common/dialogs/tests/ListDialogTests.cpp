#include <gtest/gtest.h>

#include "common/dialogs/list_dialog.h"
#include "common/registry_key.h"
#include "common/tests/CommonTestSupport.h"
#include "gui/Headless.h"

using gui::TFormDriver;

namespace {

class ListDialog : public HostSession {
 protected:
  gui::THeadlessDriver driver;
  const std::vector<std::string> items{"C150", "", "C200", "c250", ""};
  int run(std::function<void(TFormDriver&)> user, std::string& out, const std::string& preselected = "") {
    driver.OnModal("zj_options", std::move(user));
    int answer = choose_from_list(items, out, preselected);
    EXPECT_EQ(driver.Report(), "");
    return answer;
  }
};

}  // namespace

TEST_F(ListDialog, ShowsTheNonEmptyItemsUnderTheDialogTitle) {
  std::string out = "before";
  EXPECT_EQ(run(
                [](TFormDriver& d) {
                  gui::TControl& list = d.Form().Item(zj_options::kList);
                  ASSERT_EQ(list.ItemCount(), 3);
                  EXPECT_EQ(list.Item(2).Caption, "c250");
                  EXPECT_EQ(list.ItemIndex(), 1);  // "C2" begins "C200"
                  EXPECT_EQ(d.Form().Caption(), get_dialog_title());
                  d.Click(zj_options::kOk);
                },
                out, "c2"),
            1);
  EXPECT_EQ(out, "C200");
}

TEST_F(ListDialog, AnswersAndCancels) {
  struct Case {
    const char* what;
    std::function<void(TFormDriver&)> user;
    const char* preselected;
    int answer;
    const char* out;
  } cases[] = {
      {"double click answers at once",
       [](TFormDriver& d) {
         d.Choose(std::to_string(zj_options::kList), 2);
         d.DblClick(std::to_string(zj_options::kList));
       },
       "", 1, "c250"},
      {"cancel keeps the output", [](TFormDriver& d) { d.Click(zj_options::kCancel); }, "C200", 0, "before"},
      {"closing keeps the output", [](TFormDriver& d) { d.CloseWindow(); }, "C200", 0, "before"},
      {"nothing preselected, OK", [](TFormDriver& d) { d.Click(zj_options::kOk); }, "X", 1, ""},
  };
  for (Case& k : cases) {
    std::string out = "before";
    EXPECT_EQ(run(k.user, out, k.preselected), k.answer) << k.what;
    EXPECT_EQ(out, k.out) << k.what;
  }
}
