// The tabbed report list: tables built afresh with widths from the list's width, tab clicks and
// size messages, under the headless driver.
#include <gtest/gtest.h>

#include "framing/reports/report_list_dialog.h"
#include "gui/Headless.h"

namespace {

class two_tables : public report_list_dialog {
 public:
  two_tables() : report_list_dialog("two_tables", 500, 206, 174, 12) {
    add_tab("Wide");
    add_tab("Narrow");
    gui::TControl& print = add_menu("Print");
    add_menu_item(print, 32775, "Print Wide", [this] { ++printed; });
  }
  std::vector<int> filled;
  std::vector<int> widths;
  int printed = 0;

 protected:
  void fill_tab(int index) override {
    filled.push_back(index);
    const int w = start_table();
    widths.push_back(w);
    const int columns = index == 0 ? 10 : 3;
    for (int c = 0; c < columns; ++c) add_column("C" + std::to_string(c), w / columns, c > 0);
    add_rows(2);
    set_cell(1, columns - 1, "last");
  }
};

}  // namespace

TEST(ReportListDialog, TablesAreRebuiltFromTheListWidthOnTabsAndResizes) {
  gui::THeadlessDriver driver;
  two_tables d;
  const int list_width = d.control(report_list_dialog::kList).Width();
  d.show_tab();
  ASSERT_EQ(d.filled, std::vector<int>{0});
  EXPECT_EQ(d.widths[0], list_width - 20);
  const gui::TControl& list = d.control(report_list_dialog::kList);
  EXPECT_EQ(list.ListColumns().size(), 10u);
  EXPECT_EQ(list.Item(1).SubItems.at(8), "last");

  // A narrower table leaves none of the wider one's columns or rows behind.
  d.control(report_list_dialog::kTabs).SetActivePageIndex(1);
  ASSERT_EQ(d.filled.back(), 1);
  EXPECT_EQ(list.ListColumns().size(), 3u);
  EXPECT_EQ(list.ItemCount(), 2);
  EXPECT_EQ(list.Item(1).SubItems, (std::vector<std::string>{"", "last"}));
  // Clicking the tab already chosen fills it again.
  d.control(report_list_dialog::kTabs).OnClick(d.control(report_list_dialog::kTabs));
  EXPECT_EQ(d.filled.size(), 3u);

  // The first size message is the one sent while the dialog is made: it changes nothing.
  d.on_size(900, 500);
  EXPECT_EQ(d.filled.size(), 3u);
  EXPECT_EQ(list.Width(), list_width);
  d.on_size(900, 500);
  EXPECT_EQ(list.Width(), 900 - 25);
  EXPECT_EQ(list.Height(), 500 - list.Top() - 12);
  EXPECT_EQ(d.control(report_list_dialog::kTabs).Width(), 900 - 25);
  EXPECT_EQ(d.filled.back(), 1);
  EXPECT_EQ(d.widths.back(), 900 - 25 - 20);
  EXPECT_EQ(driver.Report(), "");
}

TEST(ReportListDialog, MenuCommandsRunTheirHandlers) {
  gui::THeadlessDriver driver;
  two_tables d;
  driver.OnModal("two_tables", [](gui::TFormDriver& u) { u.ClickMenu("32775").CloseWindow(); });
  d.DoModal();
  EXPECT_EQ(d.printed, 1);
}
