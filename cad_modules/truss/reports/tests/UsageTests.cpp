// The reports of the detailed truss sheets in-process on drawings made by ezdxf (data/make_sheets.py):
// the usage tallies and views, the notching depths, the parts usage file and the material
// optimisation over the sheets, with hand-worked numbers.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/registry_key.h"
#include "common/tests/CommonTestSupport.h"
#include "gui/Headless.h"
#include "testing/RunCommand.h"
#include "truss/reports/tests/ReportsTestSupport.h"
#include "truss/reports/zt_notch.h"
#include "truss/reports/zt_optomize.h"
#include "truss/reports/zt_tur.h"
#include "truss/reports/zt_xlout.h"

namespace {

using reports_tests::read_bytes;

bool holds(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

class SheetReports : public HostSession {
 protected:
  void SetUp() override {
    HostSession::SetUp();
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    folder_ = ::testing::TempDir() + "/truss-sheets-" + test->name() + "-" + std::to_string(::getpid()) + "/";
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    write_setting("Zeltseries", "cnc path", folder_ + "cnc/");
  }
  void TearDown() override {
    std::filesystem::remove_all(folder_);
    HostSession::TearDown();
  }
  void open(const std::string& layout, const std::string& file = "") {
    const std::string path = folder_ + (file.empty() ? layout + ".dxf" : file);
    ASSERT_EQ(testing_support::CommandOutput("/usr/bin/python3 " MV_TEST_DATA_DIR "/make_sheets.py '" + path + "' " +
                                             layout + " 2>&1"),
              "");
    h().open_drawing(path);
  }
  // The work object of c:tur after the tallies, borders chosen with Return.
  void tally(zt_tur& t) {
    script("\n");
    ASSERT_EQ(t.select_usage_borders(), RTNORM);
    ASSERT_EQ(t.gather_border_entities(), RTNORM);
    t.format_and_sort_tallies();
    t.group_uplift_by_truss();
  }
  std::string transcript() { return h().transcript.text(); }
  std::string folder_;
  gui::THeadlessDriver driver_;
};

}  // namespace

// One sheet, T1 of 2: W3 of 2400.4 at 1.2 kg/m is 4801 long and weighs 5.76 (2 x 2400.4 x 1.2 /
// 1000), by length 0002400 twice; a part of capacity 100 counts once a truss, one of 100.5 three
// times; uplifts 950 at x 500 and 12000 at x 300 read left to right.
TEST_F(SheetReports, UsageTalliesOfOneSheet) {
  open("single");
  zt_tur t;
  tally(t);
  EXPECT_EQ(t.material_lines, (std::vector<std::string>{"\"C7510\" 4801 5.76", "\"C9010\" 6000 7.50"}));
  EXPECT_EQ(t.material_length_lines,
            (std::vector<std::string>{"\"C7510\" 0002400 2 5.76", "\"C9010\" 0003000 2 7.50"}));
  EXPECT_EQ(t.part_lines, (std::vector<std::string>{"\"BRACKET\" 2", "\"SCREW\" 6"}));
  EXPECT_EQ(t.uplift_lines, (std::vector<std::string>{"T1        12.000    0.950"}));
  EXPECT_EQ(t.truss_material_lines[0], "\"T1C7510\" \"T1\" \"W3\" \"C7510\" 0002400 2 5.76");
}

// Two sheets labelled T1 (2 and 3 trusses) merge W3 to 5; a sheet without a label counts as "??"
// of 1 at its own scale. The views: the first run opens "ByMaterial", "Parts Only" chosen once
// is reopened next time; the CSV holds the member rows then the part rows with the count in the
// quantity's column, and announces itself only when written.
TEST_F(SheetReports, UsageViewsAndCsv) {
  open("usage");
  {
    zt_tur t;
    tally(t);
    EXPECT_EQ(t.truss_lines, (std::vector<std::string>{"\"??\" \"W9\" \"C7510\" 0000900 1 1.08",
                                                       "\"T1\" \"B1\" \"C9010\" 0003000 2 7.50",
                                                       "\"T1\" \"W3\" \"C7510\" 0002400 5 14.40"}));
    t.job = "\"Pellion\" \"Client\" 17 \"J17.dxf\" \"19/12/2026\"";
    const std::vector<std::string> by_truss = t.view_lines("ByTruss");
    EXPECT_EQ(by_truss[0], "Truss Material Report");
    EXPECT_EQ(by_truss[9], "Material Summary by Truss");
    EXPECT_EQ(by_truss[11], "Truss  ID      Member" + std::string(11, ' ') + "Qty    Length    Weight");
    const std::string w3 = "T1     W3      C7510" + std::string(14, ' ') + "5" + std::string(6, ' ') + "2400" +
                           std::string(5, ' ') + "14.40";
    EXPECT_TRUE(holds(by_truss, w3));
    EXPECT_EQ(by_truss[by_truss.size() - 4], "Parts Summary");
    EXPECT_EQ(by_truss.back(), "SCREW" + std::string(39, ' ') + "6");
    const std::vector<std::string> summary = t.view_lines("BySummary");
    // 1.2 x 12.902 m of C7510 and 1.25 x 6 m of C9010: 15.48 + 7.50, ending at column 55.
    EXPECT_TRUE(holds(summary, std::string(50, ' ') + "22.98"));
    const std::vector<std::string> uplift = t.view_lines("Uplift");
    EXPECT_TRUE(holds(uplift, "T1        12.000    0.950"));
    EXPECT_TRUE(t.view_lines("Unknown").empty());
    EXPECT_EQ(t.csv_lines(),
              (std::vector<std::string>{"?\?-W9,Member,C7510,1,900,", "T1-B1,Member,C9010,2,3000,",
                                        "T1-W3,Member,C7510,5,2400,", "Common,Part,BRACKET,2", "Common,Part,SCREW,6"}));
  }
  const std::string csv = folder_ + "usage.csv";
  std::vector<std::string> first_view, second_view;
  gui::SetBackend(&driver_);
  driver_.OnModal("zt_tur", [&](gui::TFormDriver& u) {
    first_view = static_cast<zt_tur&>(u.Form()).lines();
    u.ClickMenu("32801").ClickMenu("249").ClickMenu("32785");
  });
  script("\n" + csv + "\n");
  zt_tur::run();
  driver_.OnModal("zt_tur", [&](gui::TFormDriver& u) {
    second_view = static_cast<zt_tur&>(u.Form()).lines();
    u.ClickMenu("32785");
  });
  script("\n");
  zt_tur::run();
  EXPECT_EQ(driver_.Report(), "");
  ASSERT_GT(first_view.size(), 10u);
  EXPECT_EQ(first_view[9], "Material Summary");
  ASSERT_GT(second_view.size(), 10u);
  EXPECT_EQ(second_view[9], "Parts Summary");
  std::string stored;
  read_setting("Zelttruss", "Zt_report", stored);
  EXPECT_EQ(stored, "ByPart");
  EXPECT_EQ(read_bytes(csv),
            "?\?-W9,Member,C7510,1,900,\r\nT1-B1,Member,C9010,2,3000,\r\nT1-W3,Member,C7510,5,2400,\r\n"
            "Common,Part,BRACKET,2\r\nCommon,Part,SCREW,6\r\n");
  // Python's csv module reads the member rows with the quantity in column 4 and the parts alike.
  const std::string read = testing_support::CommandOutput(
      "/usr/bin/python3 -c \"import csv,sys; [print(r[3]) for r in csv.reader(open(sys.argv[1]))]\" '" + csv + "'");
  EXPECT_EQ(read, "1\n2\n5\n2\n6\n");
  EXPECT_NE(log().find("CSV File Created and Complete..."), std::string::npos) << log();
}

// Notch depths at c1 c2 c3 c4: a web 60 inside the bottom chord gets 60 at both corners of that end
// and 0 at the other; an overlap of 20 reads 35, of 3 reads 0; where an end lies 60 inside the chord
// and 15 inside another member the smaller wins (15, read as 35); top chords and rails read four
// zeros; each line counts the sheet's 2 trusses. The Notching view lists them under their label.
TEST_F(SheetReports, NotchingDepthsAtTheCorners) {
  open("notch");
  zt_tur t;
  tally(t);
  t.report_kind = "Notching";
  t.gather_notch_lines();
  EXPECT_EQ(
      t.notch_lines,
      (std::vector<std::string>{
          "T1 B1 \"C9010\" 3000 0 0 0 0 2", "T1 H1 \"C9010\" 400 0 0 0 0 2", "T1 R1 \"C9010\" 2000 0 0 0 0 2",
          "T1 T1 \"C9010\" 2000 0 0 0 0 2", "T1 V1 \"C9010\" 3000 0 0 0 0 2", "T1 W1 \"C7510\" 1000 60 60 0 0 2",
          "T1 W2 \"C7510\" 1000 35 35 0 0 2", "T1 W3 \"C7510\" 1000 0 0 0 0 2", "T1 W4 \"C7510\" 1000 35 35 0 0 2"}));
  const std::vector<std::string> view = t.view_lines("Notching");
  EXPECT_TRUE(holds(view, "     |-----------------------------------|"));
  EXPECT_TRUE(holds(view, "T1-W1     C7510" + std::string(19, ' ') + "2      1000   60   60    0    0"));
  // Gathered once only.
  t.notch_lines.clear();
  t.gather_notch_lines();
  EXPECT_TRUE(t.notch_lines.empty());
}

// c:txl: the two T1 sheets add their counts; lengths of one truss in descending text order (900
// before 2400); a drawing-name file of its own, stated in the closing prompt; the header is
// followed by two lines of one blank.
TEST_F(SheetReports, PartsUsageFile) {
  open("usage", "job.12.dxf");
  script("\n");
  zt_xlout::run();
  const std::string path = folder_ + "cnc/job.12-parts.csv";
  const std::string expected =
      "Company Name = Not Available\r\nJob Name = Not Available\r\nJob Number = NA\r\n \r\n \r\n"
      "Section Type = C9010\r\nT1,2,3000\r\nItem Usage,,,6000\r\n \r\nTotal C9010 Usage,,,6000\r\n \r\n"
      "Section Type = C7510\r\nT1,5,2400\r\nItem Usage,,,12000\r\n \r\n??,1,900\r\nItem Usage,,,900\r\n \r\n"
      "Total C7510 Usage,,,12900\r\n \r\nParts Usage\r\n \r\n\"SCREW\",, 6\r\n\"BRACKET\",, 2\r\n";
  EXPECT_EQ(read_bytes(path), expected);
  EXPECT_NE(transcript().find("\nExcel Output Complete: " + path), std::string::npos) << transcript();
}

// c:tor over two sheets: T1 of 3 gives each member three times and leaves out the member of 8;
// C7510 of stock 6000 is cut T2-3000 T1-2400 | T1-2400 T1-2400 T1-1150 | T1-1150 T1-1150 (waste
// 601 + 50 + 3700); the older record's "XX" and the "2007" record's "XX" both stand for 12 m.
TEST_F(SheetReports, OptimisationOverTheSheets) {
  open("cut");
  zt_optomize o;
  script("\n");
  ASSERT_EQ(o.select_borders(), RTNORM);
  ASSERT_EQ(o.collect_pieces(), RTNORM);
  EXPECT_EQ(o.materials, (std::vector<std::string>{"C7510", "OLD90", "NEW07"}));
  EXPECT_EQ(o.stock_lengths, (std::vector<std::string>{"6000", "12000", "12000"}));
  EXPECT_EQ(o.piece_lengths.size(), 3u * 2 + 3);
  o.optimise_all();
  std::vector<std::string> cuts;
  for (const std::string& l : o.report_lines)
    if (!l.empty() && l[0] == ' ') cuts.push_back(l.substr(1));
  EXPECT_EQ(cuts, (std::vector<std::string>{"T2-3000 T1-2400", "T1-2400 T1-2400 T1-1150", "T1-1150 T1-1150", "T2-2400",
                                            "T2-1000"}));
  EXPECT_TRUE(holds(o.report_lines, "Expected Waste for C7510 will be 4351mm"));
  EXPECT_TRUE(holds(o.report_lines, "Lengths Required of C7510 will be 3"));
  EXPECT_TRUE(holds(o.report_lines, "Expected Waste for OLD90 will be 9601mm"));
  EXPECT_TRUE(holds(o.report_lines, "Expected Waste for NEW07 will be 11001mm"));
}

// The usage file's member and part blocks for T2 of 4 (3000, 2400) and T1 of 2 (900, 2400) of one
// section and a part counted 6 times: trusses and lengths in descending text order (900 before
// 2400), a subtotal per truss and one per section type.
TEST_F(SheetReports, PartsUsageLinesOfTwoTrusses) {
  zt_xlout x;
  x.member_usage_lines = {"\"C7510\" \"T1\" 900", "\"C7510\" \"T2\" 3000", "\"C7510\" \"T1\" 2400",
                          "\"C7510\" \"T2\" 2400"};
  x.member_counts = {"2", "4", "2", "4"};
  x.part_usage_lines = {"\"BRACKET\",,"};
  x.part_counts = {"6"};
  x.merge_and_sort_export();
  x.build_member_usage_lines();
  EXPECT_EQ(x.file_lines(),
            (std::vector<std::string>{"Company Name = Not Available", "Job Name = Not Available", "Job Number = NA",
                                      " ", " ", "Section Type = C7510", "T2,4,3000", "T2,4,2400", "Item Usage,,,21600",
                                      " ", "T1,2,900", "T1,2,2400", "Item Usage,,,6600", " ",
                                      "Total C7510 Usage,,,28200", " ", "Parts Usage", " ", "\"BRACKET\",, 6"}));
}
