// The material usage report against the host in-process: member and part rows of a detailed
// drawing, their groupings and tables with the lengths, totals and weights worked by hand, the
// dialog under the headless driver, the printed pages in a PDF file read by pdftotext and pdfinfo,
// and the CSV file read by Python's csv module.
#include <cmath>

#include "MaterialReportSupport.h"
#include "common/host_sysvars.h"
#include "common/printing/print_surfaces.h"
#include "common/text/text_functions.h"
#include "framing/reports/report_pages.h"
#include "framing/reports/zf_usage.h"
#include "gui/Backend.h"
#include "gui/Headless.h"
#include "gui/qt/QtBackend.h"

namespace {

class UsageReport : public ReportSession {
 protected:
  // Numbered view n: the window 1000 wide from x = 1000 n, with the panel data text of the label
  // (none when the label is empty).
  void view(int n, const std::string& prefix, const std::string& number) {
    const double x = 1000.0 * n + 500;
    h().drawing().add_record(
        "VIEW", std::to_string(n),
        {host::Group::str(2, std::to_string(n)), host::Group::integer(70, 0), host::Group::real(40, 1000),
         host::Group::point(10, {x, 500, 0}, 2), host::Group::real(41, 1000)});
    if (!prefix.empty())
      text(x, 900, {{"detail label", "1"}, {"detail cdata", "0 2400 0 0 0 " + prefix + " " + number + " EOL"}});
  }
  usage_report from_drawing() {
    usage_report r;
    sds_name all;
    sds_resbuf* filter =
        sds_buildlist(RTDXF0, "trace,text,circle,lwpolyline", -3, 1001, "detail material,detail label,detail part", 0);
    EXPECT_EQ(sds_ssget("X", nullptr, nullptr, filter, all), RTNORM);
    sds_relrb(filter);
    r.read_view_labels(all);
    r.collect_member_rows(all);
    r.collect_part_rows(all);
    r.gather();
    sds_ssfree(all);
    return r;
  }
};

TEST_F(UsageReport, MembersByPanelInLabelOrderAndTheirLabels) {
  view(1, "P", "10");
  view(2, "P", "9");
  view(3, "", "");  // no panel data text: its members are left out
  trace(1100, 100, 2300, 100, 4, {{"detail material", "STUD 0 40 0 0 CNCS 0 C89 0 1.5 EOL"}});
  trace(2100, 100, 3000, 100, 4, {{"detail material", "T_PLATE 0 40 0 0 CNCP 0 C89 0 1.5 EOL"}});
  trace(2100, 200, 2700, 200, 4, {{"detail material", "STUD 0 40 0 0 CNCS 0 C89 0 1.5 EOL"}});
  trace(3100, 100, 3700, 100, 4, {{"detail material", "STUD 0 40 0 0 CNCS 0 C89 0 1.5 EOL"}});
  trace(9100, 100, 9700, 100, 4, {{"detail material", "STUD 0 40 0 0 CNCS 0 C89 0 1.5 EOL"}});
  usage_report r = from_drawing();
  EXPECT_EQ(r.view_labels, (std::vector<std::string>{"P10", "P9", "X"}));
  // P9 sorts before P10 (zero-padded keys; "??" first of all); within a panel, lengths as texts.
  EXPECT_EQ(r.by_panel, (std::vector<std::string>{"?? \"C89\" 600.000000 1.5 1", "P9 \"C89\" 600.000000 1.5 1",
                                                  "P9 \"C89\" 900.000000 1.5 1", "P10 \"C89\" 1200.000000 1.5 1"}));
  EXPECT_EQ(r.by_usage.front(), "STUD \"C89\" 1200.000000 1.5 1");
}

TEST_F(UsageReport, PartsAreSummedAsRealsAndRoundedUpToTheirMultiple) {
  EXPECT_EQ(usage_report::part_totals({"0 0 0 Bolt 0 4 6 EOL", "0 0 0 bolt 0 5 6 EOL", "0 0 0 Tape 0 2.5 1 EOL",
                                       "0 0 0 Tape 0 2.5 1 EOL", "0 0 0 Nut 0 3 0 EOL", "0 0 0 Pin 0 1.5 -2 EOL"}),
            (std::vector<std::string>{"\"Bolt\" 12", "\"Tape\" 5", "\"Nut\" 3", "\"Pin\" 2"}));
}

TEST_F(UsageReport, TablesGroupWithSubtotalsAndTheSummarySumsSectionsWithoutLetterCase) {
  usage_report r;
  // Supplied as the panel builder gives them: key, length, label, material record.
  r.member_rows = {"000000A 1200.000000 A STUD 0 40 0 0 CNCS 0 C89 0 1.5 EOL",
                   "000000A 1200.000000 A STUD 0 40 0 0 CNCS 0 C89 0 1.5 EOL",
                   "000000B 900.000000 B T_PLATE 0 40 0 0 CNCP 0 c89 0 1.5 EOL",
                   "000000B 2000.000000 B STUD 0 40 0 0 CNCS 0 C150 0 2.5 EOL"};
  r.part_records = {"0 0 0 Bolt 0 4 6 1", "0 0 0 Bolt 0 5 6 1"};
  r.luprec = 0;
  r.gather();
  // Sections: C150 2000 x 1 at 2.5 kg/m = 5 kg; C89 1200 x 2 at 1.5 = 3.6 kg; c89 900 at 1.5 = 1.35 kg.
  EXPECT_EQ(r.tab_table(0), (usage_report::table{{"C150", "1", "2000", "2000", "5.000"},
                                                 {"", "", "", "2000", "5.000"},
                                                 {"C89", "2", "1200", "2400", "3.600"},
                                                 {"", "", "", "2400", "3.600"},
                                                 {"c89", "1", "900", "900", "1.350"},
                                                 {"", "", "", "900", "1.350"}}));
  EXPECT_EQ(r.summary, (std::vector<std::string>{"\"C150\" 2000.000000 5.000", "\"C89\" 3300.000000 4.950"}));
  EXPECT_EQ(r.tab_table(2)[0], (std::vector<std::string>{" Stud", "C150", "1", "2000", "2000", "5.000"}));
  EXPECT_EQ(r.tab_table(3), (usage_report::table{{"C150", "", "", "2000", "5.000"},
                                                 {"C89", "", "", "3300", "4.950"},
                                                 {"   "},
                                                 {"Job Summary", "", "", "5300", "9.950"},
                                                 {""},
                                                 {"Parts Summary:"},
                                                 {"Bolt", "", "", "12"}}));
  EXPECT_EQ(usage_report().tab_table(1), (usage_report::table{{"", "", "", "", "0.0000", "0.000"}}));
}

TEST_F(UsageReport, ImperialDrawingsShowInchesAndPounds) {
  usage_report r;
  r.lunits = 4;
  r.luprec = 4;
  r.member_rows = {"000000A 1219.200000 A STUD 0 40 0 0 CNCS 0 C89 0 1 EOL"};
  r.gather();
  // 1219.2 mm is 48 inches, shown by the host as 4 feet; 1 kg/m over 1.2192 m is 1.2192 kg.
  std::vector<std::string> row = r.tab_table(0)[0];
  EXPECT_EQ(row[2], "4'");
  EXPECT_EQ(row[4], format_real(1.2192 / 0.4535924, 2, 3));
  EXPECT_EQ(r.weight_text(1), "2.205");
  EXPECT_EQ(r.weight_heading(), "Weight (lbs)");
}

TEST(UsageCsvName, OnlyTheDrawingExtensionIsReplaced) {
  EXPECT_EQ(usage_csv_default_name("PLAN.DWG"), "PLAN.csv");
  EXPECT_EQ(usage_csv_default_name("dwgplan.dwg"), "dwgplan.csv");
  EXPECT_EQ(usage_csv_default_name("plan"), "plan.csv");
}

class UsageDialog : public UsageReport {
 protected:
  void SetUp() override {
    UsageReport::SetUp();
    holder_ = std::make_unique<zf_usage>();
  }
  void TearDown() override {
    holder_.reset();
    set_page_output({});
    UsageReport::TearDown();
  }
  gui::THeadlessDriver driver_;
  std::unique_ptr<zf_usage> holder_;
};

TEST_F(UsageDialog, TheDrawingModeShowsTheDetailedMembersAndNothingWithoutThem) {
  holder_->run_for_drawing();  // nothing detailed: no dialog
  view(1, "P", "7");
  trace(1100, 100, 2300, 100, 4, {{"detail material", "STUD 0 40 0 0 CNCS 0 C89 0 1.5 EOL"}});
  text(1300, 300, {{"detail part", "0 0 0 Bolt 0 4 6 EOL"}});
  std::vector<std::string> first_row, parts;
  driver_.OnModal("zf_usage", [&](gui::TFormDriver& u) {
    zf_usage& d = dynamic_cast<zf_usage&>(u.Form());
    const gui::TItem& item = d.control(report_list_dialog::kList).Item(0);
    first_row.push_back(item.Caption);
    first_row.insert(first_row.end(), item.SubItems.begin(), item.SubItems.end());
    parts = d.report().part_rows;
    u.ClickMenu("32785");
  });
  holder_->run_for_drawing();
  EXPECT_EQ(first_row, (std::vector<std::string>{"C89", "1", "1200.0000", "1200.0000", "1.800"}));
  EXPECT_EQ(parts, (std::vector<std::string>{"\"Bolt\" 6"}));
  const std::string prompt = "Usage Report In Progress...Please Wait...";
  EXPECT_NE(said().find(prompt, said().find(prompt) + 1), std::string::npos);
  EXPECT_EQ(driver_.Report(), "");
}

TEST_F(UsageDialog, TheCsvFileHoldsMembersAndPartsAndNeverReplacesTheDrawing) {
  h().drawing().path = folder_ + "PLAN.DWG";
  holder_->report().member_rows = {"000000A 1200.000000 A STUD 0 40 0 0 CNCS 0 \"C89,0.75\" 0 1.5 EOL",
                                   "00000?? 600.000000 ?? NOGGIN 0 40 0 0 CNCS 0 C89 0 1.5 EOL"};
  holder_->report().part_records = {"0 0 0 Bolt 0 4 6 1", "0 0 0 Bolt 0 5 6 1"};
  driver_.OnModal("zf_usage", [](gui::TFormDriver& u) { u.ClickMenu("32778").ClickMenu("32778").ClickMenu("32785"); });
  script(folder_ + "PLAN.DWG\n\n");  // first the drawing's own name (refused), then the default
  driver_.AnswerMessage("may not be written over the drawing", 1);
  holder_->run_with_supplied_rows();
  EXPECT_EQ(bytes(cnc("PLAN.csv")),
            "A,STUD,\"C89,0.75\",1,1200.0000,\r\n??,NOGGIN,C89,1,600.0000,\r\nCommon,Part,Bolt,1,12,\r\n");
  EXPECT_EQ(csv_rows(cnc("PLAN.csv")),
            "A|STUD|C89,0.75|1|1200.0000|\n??|NOGGIN|C89|1|600.0000|\nCommon|Part|Bolt|1|12|\n");
  EXPECT_FALSE(std::filesystem::exists(folder_ + "PLAN.DWG"));
  EXPECT_NE(said().find("CSV File Created and Complete"), std::string::npos);
  EXPECT_EQ(driver_.Report(), "");
}

TEST_F(UsageDialog, PrintedPagesSplitTheListAndContinueWithTheirTitle) {
  // L lines per page from the page height in pixels at 300 dpi (s = 0.5): L - 15 items fit page 1,
  // L - 14 move the last to page 2. The Material Summary of k parts lists k + 4 items.
  const int lines = static_cast<int>(std::floor((3300 - 675) / 50.0));
  set_layer_zero_text("vd_company", "Acme Framing");
  for (int items : {lines - 15, lines - 14}) {
    const std::string pdf = folder_ + "usage" + std::to_string(items) + ".pdf";
    int height = 0;
    set_page_output([&](const std::string&) {
      auto surface = make_pdf_surface(pdf, 215.9, 279.4, 300);
      gui::SetBackend(&driver_);  // the PDF surface starts Qt, which takes over the dialogs
      height = surface->page_height();
      return surface;
    });
    zf_usage holder;
    for (int k = 0; k < items - 4; ++k)
      holder.report().part_records.push_back("0 0 0 Part" + std::to_string(100 + k) + " 0 1 1 1");
    driver_.OnModal("zf_usage", [](gui::TFormDriver& u) {
      dynamic_cast<zf_usage&>(u.Form()).control(report_list_dialog::kTabs).SetActivePageIndex(3);
      u.ClickMenu("32775").ClickMenu("32785");
    });
    driver_.AnswerPrint(1);
    holder.run_with_supplied_rows();
    ASSERT_EQ(height, 3300);
    const bool two = items == lines - 14;
    EXPECT_NE(
        testing_support::CommandOutput("pdfinfo '" + pdf + "'").find(two ? "Pages:           2" : "Pages:           1"),
        std::string::npos)
        << items;
    const std::string text = testing_support::CommandOutput("pdftotext -layout '" + pdf + "' -");
    const std::string last = "Part" + std::to_string(100 + items - 5);
    const std::size_t page2 = text.find('\f'), at = text.find(last);
    ASSERT_NE(at, std::string::npos) << text;
    EXPECT_EQ(two, at > page2 && text.find("Panel Usage Report Cont.", page2) < text.size()) << text;
    EXPECT_NE(text.find("Summary Report"), std::string::npos);
    EXPECT_NE(text.find("Job Details"), std::string::npos);
    EXPECT_NE(text.find("Acme Framing"), std::string::npos);
    EXPECT_NE(text.find("Report Date"), std::string::npos);
    EXPECT_NE(text.find("It costs no more to get it right"), std::string::npos);
  }
  EXPECT_EQ(driver_.Report(), "");
}

TEST_F(UsageDialog, APageTooShortForOneRowIsRefused) {
  const std::string pdf = folder_ + "short.pdf";
  set_page_output([&](const std::string&) {
    auto surface = make_pdf_surface(pdf, 215.9, 100, 300);
    gui::SetBackend(&driver_);  // the PDF surface starts Qt, which takes over the dialogs
    return surface;
  });
  driver_.OnModal("zf_usage", [](gui::TFormDriver& u) { u.ClickMenu("32775").ClickMenu("32785"); });
  driver_.AnswerPrint(1);
  driver_.AnswerMessage("too short", 1);
  holder_->run_with_supplied_rows();
  EXPECT_EQ(driver_.Report(), "");
}

// As a person sees it: the tab strip and the list inside the window, the columns filling the
// list's width, one image per tab.
TEST_F(UsageReport, EachTabRendersItsColumnsInsideTheDialog) {
  zf_usage d;
  d.report().member_rows = {"000000A 1200.000000 A STUD 0 40 0 0 CNCS 0 C89 0 1.5 EOL"};
  d.report().part_records = {"0 0 0 Bolt 0 4 6 1"};
  d.OnInitDialog();
  const gui::TControl& list = d.control(report_list_dialog::kList);
  const gui::TControl& tabs = d.control(report_list_dialog::kTabs);
  for (int tab = 0; tab < 4; ++tab) {
    d.control(report_list_dialog::kTabs).SetActivePageIndex(tab);
    d.show_tab();
    int total = 0;
    for (const auto& c : list.ListColumns()) total += c.Width;
    EXPECT_EQ(total, list.Width() - 20) << tab;
    EXPECT_EQ(list.ListColumns().front().Caption, std::string(tab == 1 ? "ID" : tab == 2 ? "Usage" : "Section"));
    EXPECT_TRUE(
        gui::qt::SaveFormImage(d, std::string(MV_BINARY_DIR) + "/zeltseries_usage_tab" + std::to_string(tab) + ".png"));
  }
  EXPECT_LE(list.Left() + list.Width(), d.ClientWidth());
  EXPECT_LE(list.Top() + list.Height(), d.ClientHeight());
  EXPECT_LE(tabs.Top() + tabs.Height(), list.Top());
  EXPECT_EQ(d.Caption(), get_dialog_title());
}

}  // namespace
