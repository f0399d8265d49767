// The seven tables of the stud design report: golden cells in metric and imperial drawings, the
// load case columns from the combinations, and the tables with no designed panel.
#include <gtest/gtest.h>

#include "common/host_sysvars.h"
#include "framing/engineering_report/tests/StudReportFixture.h"

namespace {

void show(zf_stud_eng& r, int tab) {
  r.control(zf_stud_eng::kTabs).SetActivePageIndex(tab);
  r.show_tab();
}

}  // namespace

TEST_F(StudReport, MetricTablesShowMillimetresAndTheRecordsUnits) {
  auto r = report();
  r->OnInitDialog();
  const gui::TControl& list = r->control(zf_stud_eng::kList);
  const int w = list.Width() - 20, u = w / 18;
  EXPECT_EQ(headings(list), (std::vector<std::string>{"ID", "Section", "Spacing Type", "Height", "Noggin", "Density",
                                                      "Spacing", "Min Qty", "Altered"}));
  EXPECT_EQ(list.ListColumns()[1].Width, 3 * u);
  EXPECT_EQ(list.ListColumns()[8].Width, w - 16 * u);
  EXPECT_EQ(row(list, 2), (std::vector<std::string>{"W3", "C20", "Double", "2400", "1200", "600", "450", "8", "No"}));

  show(*r, 1);
  EXPECT_EQ(row(list, 0),
            (std::vector<std::string>{"W1", "1.50", "0.25", "0.00", "0.80", "0.60", "0.50", "0.30", "41.00"}));
  const int b = u * 17 / 8;
  EXPECT_EQ(list.ListColumns()[8].Width, w - 7 * b - u);
  show(*r, 2);
  EXPECT_EQ(row(list, 0),
            (std::vector<std::string>{"W1", "C15", "Lipped Cee", "75", "35", "10", "2.0", "1.00", "550"}));
  show(*r, 3);
  EXPECT_EQ(row(list, 0), (std::vector<std::string>{"W1", "C15", "176.0", "1500000", "250000", "40000", "9000", "58.7",
                                                    "250000000"}));
  show(*r, 4);
  const int u4 = w / 20;
  EXPECT_EQ(list.ListColumns()[9].Width, w - 18 * u4);
  EXPECT_EQ(row(list, 0), (std::vector<std::string>{"W1", "C15", "20000", "80000", "60000", "40000", "3000000",
                                                    "2500000", "150.5", "35000"}));
}

TEST_F(StudReport, ImperialTablesShowInchesWithoutAZeroFootPart) {
  set_sysvar_integer("LUNITS", 4);  // architectural
  auto r = report();
  r->OnInitDialog();
  const gui::TControl& list = r->control(zf_stud_eng::kList);
  // 600 mm = 23.622 in, to the nearest 1/64: 23 40/64 = 23 5/8; 2400 mm = 94.488 in = 7'-10 31/64".
  EXPECT_EQ(row(list, 0)[5], "1'-11 5/8\"");
  EXPECT_EQ(row(list, 0)[3], "7'-10 31/64\"");
  show(*r, 2);
  // 75 mm = 2.9528 in = 2 61/64; 1.0 mm = 0.03937 in = 3/64 (below an inch: no "0'-0").
  EXPECT_EQ(row(list, 0)[3], "2 61/64\"");
  EXPECT_EQ(row(list, 0)[7], "3/64\"");
  EXPECT_EQ(row(list, 0)[8], "79.8");  // 550 MPa / 6.895 = 79.77 ksi
  show(*r, 1);
  // 1.5 kN/m / 0.01459 = 102.81 lb/ft; 41 m/s / 0.447 = 91.72 mi/h.
  EXPECT_EQ(row(list, 0)[1], "102.81");
  EXPECT_EQ(row(list, 0)[8], "92");
  show(*r, 4);
  // 20000 N / 4.448 = 4496.4 lbf; 3e6 N.mm / 113 = 26548.7 lbf.in; 150.5 mm2 / 645 = 0.2333 in2.
  EXPECT_EQ(row(list, 0)[2], "4496");
  EXPECT_EQ(row(list, 0)[6], "26549");
  EXPECT_EQ(row(list, 0)[8], "0.2333");
}

TEST_F(StudReport, LoadCaseColumnsFollowTheCombinations) {
  auto r = report();
  r->OnInitDialog();
  show(*r, 5);
  const gui::TControl& list = r->control(zf_stud_eng::kList);
  EXPECT_EQ(headings(list), (std::vector<std::string>{"ID", "Load Case1", "Load Case2", "Load Case3", "Load Case4",
                                                      "Load Case5", "Load Case6", "Load Case7", "Load Case8"}));
  const int w = list.Width() - 20, u = w / 18;
  EXPECT_EQ(list.ListColumns()[0].Width, w - 2 * u * 8);
  EXPECT_EQ(row(list, 1), (std::vector<std::string>{"W2", "601", "602", "603", "604", "605", "606", "607", "608"}));
  show(*r, 6);
  ASSERT_EQ(list.ItemCount(), 10);
  EXPECT_EQ(row(list, 0), (std::vector<std::string>{"G", "Applied Dead Load", "Design Code", "AS/NZS 4600:2005-S"}));
  EXPECT_EQ(row(list, 8), (std::vector<std::string>{"Wd", "Downward Wind Pressure", "LC8", "P2"}));
  EXPECT_EQ(row(list, 9), (std::vector<std::string>{"Wh", "Horizontal Wind Pressure"}));

  // Five combinations head four columns; the cells of columns up to 8 are still written.
  r->combinations.resize(5);
  show(*r, 5);
  EXPECT_EQ(list.ListColumns().size(), 5u);
  EXPECT_EQ(list.Item(0).SubItems.at(7), "608");
}

TEST_F(StudReport, NoDesignedPanelIsShownNotDividedBy) {
  auto r = report(0);
  r->OnInitDialog();
  const gui::TControl& list = r->control(zf_stud_eng::kList);
  EXPECT_EQ(list.ItemCount(), 0);
  show(*r, 5);
  ASSERT_EQ(list.ItemCount(), 1);
  EXPECT_EQ(list.Item(0).Caption, zf_stud_eng::kNoPanel);
  show(*r, 6);
  EXPECT_EQ(list.ItemCount(), 10);
  // The sheets have nothing to print and say so; the fixed jamb chart still prints.
  driver_.AnswerMessage(zf_stud_eng::kNoPanel, gui::mrOk);
  r->print_report(0);
  EXPECT_EQ(driver_.Report(), "");
}

TEST_F(StudReport, ResizingRefillsTheTabWithNewWidthsButNotTheFirstTime) {
  auto r = report();
  r->OnInitDialog();
  show(*r, 5);
  const gui::TControl& list = r->control(zf_stud_eng::kList);
  const int before = list.ListColumns()[1].Width;
  r->on_size(1000, 600);
  EXPECT_EQ(list.ListColumns()[1].Width, before);
  r->on_size(1000, 600);
  EXPECT_EQ(list.Width(), 975);
  EXPECT_EQ(list.ListColumns()[1].Width, 2 * ((975 - 20) / 18));
  EXPECT_EQ(headings(list)[8], "Load Case8");
}
