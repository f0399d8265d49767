// The applied loads report over walls and openings drawn in the host in-process.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "common/data_records.h"
#include "common/host_sysvars.h"
#include "common/printing/print_surfaces.h"
#include "common/tests/CommonTestSupport.h"
#include "common/tests/output_records.h"
#include "framing/reports/zf_load_report.h"
#include "gui/Backend.h"
#include "gui/Headless.h"
#include "gui/qt/QtBackend.h"

namespace {

std::string run(const std::string& command) {
  std::string out;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return out;
  std::array<char, 4096> buffer;
  while (std::size_t n = fread(buffer.data(), 1, buffer.size(), pipe.get())) out.append(buffer.data(), n);
  return out;
}

// The sixteen-item load list of a wall: items 3 dead, 4 live, 5 uplift, 6 down, 7 snow, 8 self
// weight, 10 floor live, 11 wind pressure, 12-15 reactions.
std::string load_list(double dead, double self_weight = 0.3, double uplift = 0.8, double pressure = 0.5) {
  char t[256];
  std::snprintf(t, sizeof t, "\"0 0 0 %g 0.25 %g 0.6 0.1 %g 0 0.7 %g 2.1 1.4 2.4 1.6\"", dead, uplift, self_weight,
                pressure);
  return t;
}

class LoadReport : public HostSession {
 protected:
  // Before the fixture's driver takes the back-end over: the PDF files are painted by Qt.
  static void SetUpTestSuite() { gui::qt::Initialise(); }
  // A wall trace from x0 to x1 along y = 0, 90 thick, with its code and load records.
  void wall(const std::string& prefix, const std::string& number, double x0, double x1, const std::string& loads) {
    trace(x0, x1, 0, 90);
    set_xdata_on_last_entity("panel code", "Sys 0 0 0 0 " + prefix + " " + number + " EOL");
    if (!loads.empty()) set_xdata_on_last_entity("panel load", "SHEET L N2 C15 " + loads + " EOL");
  }
  void opening(const std::string& type, double x0, double x1, double y, const std::string& loads) {
    trace(x0, x1, y, 90);
    set_xdata_on_last_entity("panel opening", "Library " + type + " 2100 2100 10 0 0 0 " + loads + " X X X X X EOL");
  }
  static void trace(double x0, double x1, double y, double thickness) {
    const double h = thickness / 2;
    sds_point c1 = {x0, y + h, 0}, c2 = {x0, y - h, 0}, c3 = {x1, y + h, 0}, c4 = {x1, y - h, 0};
    sds_resbuf* list = sds_buildlist(RTDXF0, "TRACE", 8, "walls", 10, c1, 11, c2, 12, c3, 13, c4, 0);
    ASSERT_EQ(sds_entmake(list), RTNORM);
    sds_relrb(list);
  }
  // The report as it opens on the drawing.
  std::unique_ptr<zf_load_report> open_report() {
    auto report = std::make_unique<zf_load_report>();
    EXPECT_EQ(report->select_panels(), RTNORM);
    report->OnInitDialog();
    return report;
  }
  static std::vector<std::string> row(const gui::TControl& list, int r) {
    std::vector<std::string> cells{list.Item(r).Caption};
    for (const std::string& s : list.Item(r).SubItems) cells.push_back(s);
    return cells;
  }
  // A PDF file as the printer. Painting starts Qt, which makes its own back-end current again:
  // the test's driver is put back so that it keeps answering the print dialog and messages.
  page_output pdf(const std::string& path, double height_mm, int dpi) {
    return [this, path, height_mm, dpi](const std::string&) {
      auto surface = make_pdf_surface(path, 215.9, height_mm, dpi);
      gui::SetBackend(&driver_);
      return surface;
    };
  }
  gui::THeadlessDriver driver_;
};

}  // namespace

TEST_F(LoadReport, WallsSortByTheirPaddedNumberAndOpeningsFindTheirWall) {
  wall("W", "10", 0, 3000, load_list(1.0));
  wall("W", "2", 0, 3000, load_list(1.2));  // drawn on top of wall 10: the first wall in the selection wins
  wall("E", "3", 0, 1000, "");              // a code record without loads: no row
  opening("WIN", 500, 1500, 0, "\"0.5 0.1 0.2 0.3 0.4 0.6 1.1 -2\"");
  opening("DOOR", 5000, 6000, 0, "\"1 1 1 1 1 1 1 1\"");  // outside every wall
  auto report = open_report();
  ASSERT_EQ(report->wall_rows.size(), 2u);
  EXPECT_EQ(get_record_field(report->wall_rows[0], 0), "000002");
  EXPECT_EQ(get_record_field(report->wall_rows[0], 1), "W2");
  EXPECT_EQ(get_record_field(report->wall_rows[1], 1), "W10");
  ASSERT_EQ(report->opening_rows.size(), 2u);
  // "000010" (or "000002") sorts before "0000??".
  EXPECT_EQ(get_record_field(report->opening_rows[0], 1).substr(0, 1), "W");
  EXPECT_EQ(get_record_field(report->opening_rows[1], 0), "0000??");
  EXPECT_EQ(get_record_field(report->opening_rows[1], 1), "????");
  EXPECT_EQ(report->design_code_line, "Design Code = " + report->design_code);
  EXPECT_FALSE(report->design_code.empty());

  const gui::TControl& list = report->control(zf_load_report::kList);
  ASSERT_EQ(list.ItemCount(), 3);  // the unit row and two walls
  EXPECT_EQ(row(list, 0),
            (std::vector<std::string>{" ", "kN/m", "kN/m", "kN/m", "kN/m", "kN/m", "kN/m", "kN/m2", "kN/m", "kN/m"}));
  EXPECT_EQ(row(list, 1), (std::vector<std::string>{"W2", "1.200", "0.250", "0.800", "0.600", "0.100", "0.700", "0.500",
                                                    "1.400", "2.100"}));
  // Bottom plate: the dead load carries the wall's weight; the reactions are the bottom ones.
  report->control(zf_load_report::kTabs).SetActivePageIndex(1);
  EXPECT_EQ(row(list, 1)[1], "1.500");
  EXPECT_EQ(row(list, 1)[8], "1.600");
  EXPECT_EQ(row(list, 1)[9], "2.400");
  report->control(zf_load_report::kTabs).SetActivePageIndex(2);
  EXPECT_EQ(list.ListColumns().size(), 10u);
  EXPECT_EQ(row(list, 2), (std::vector<std::string>{"????", "DOOR", "1.000", "1.000", "1.000", "1.000", "1.000",
                                                    "1.000", "1.000", "1.000"}));
  // A negative load shows as zero.
  EXPECT_EQ(row(list, 1)[9], "0.000");
}

TEST_F(LoadReport, ImperialDrawingsShowPoundsPerFootAndPerSquareFoot) {
  set_sysvar_integer("LUNITS", 4);
  wall("W", "1", 0, 3000, load_list(1.5, 0.3, -0.8, 0.5));
  auto report = open_report();
  const gui::TControl& list = report->control(zf_load_report::kList);
  // 1.5 x 68.52178 = 102.78267; 0.5 x 20.88555 = 10.442775.
  EXPECT_EQ(row(list, 0)[1], "plf");
  EXPECT_EQ(row(list, 0)[7], "psf");
  EXPECT_EQ(row(list, 1)[1], "102.783");
  EXPECT_EQ(row(list, 1)[7], "10.443");
  EXPECT_EQ(row(list, 1)[3], "0.000");
  // The column widths: one unit of W / 20 and nine of 19/9 units.
  const int w = list.Width() - 20, unit = w / 20;
  EXPECT_EQ(list.ListColumns()[0].Width, unit);
  EXPECT_EQ(list.ListColumns()[9].Width, unit * 19 / 9);
}

TEST_F(LoadReport, PrintedTablesRunOnUnderContinuationTitles) {
  for (int i = 1; i <= 29; ++i) wall("W", std::to_string(i), 0, 3000, load_list(1.0 + i / 100.0));
  auto report = open_report();
  const std::string path = ::testing::TempDir() + "/load-report.pdf";
  std::remove(path.c_str());
  // 8.5 x 231 mm at 600 dots per inch: 5457 pixels, 40 rows a page.
  set_page_output(pdf(path, 231, 600));
  driver_.AnswerPrint(1);
  report->print_report(0);
  set_page_output({});
  EXPECT_NE(run("pdfinfo '" + path + "'").find("Pages:           2"), std::string::npos);
  const std::string text = run("pdftotext -layout '" + path + "' -");
  const std::size_t second = text.find("\f");
  ASSERT_NE(second, std::string::npos) << text;
  const std::string page1 = text.substr(0, second), page2 = text.substr(second);
  EXPECT_NE(page1.find("Applied Top Plate Loads"), std::string::npos);
  EXPECT_EQ(page1.find("Cont."), std::string::npos);
  EXPECT_NE(page1.find("Job Details"), std::string::npos);
  EXPECT_NE(page1.find("W28 "), std::string::npos);  // 28 rows on the first page
  EXPECT_EQ(page1.find("W29 "), std::string::npos);
  EXPECT_NE(page2.find("Applied Top Plate Loads Cont."), std::string::npos) << page2;
  EXPECT_NE(page2.find("W29 "), std::string::npos);
  EXPECT_NE(page2.find("Applied Loads are NOT Factored...Reactions ARE Factored..."), std::string::npos);
  EXPECT_NE(page2.find("kN/m2"), std::string::npos);
  EXPECT_EQ(driver_.Report(), "");
  if (!HasFailure() && !std::getenv("MV_KEEP_PDF")) std::remove(path.c_str());  // kept to look at
}

TEST_F(LoadReport, PrintAllGivesEachTableItsOwnPagesAndAShortPageIsRefused) {
  wall("W", "1", 0, 3000, load_list(1.0));
  auto report = open_report();
  const std::string path = ::testing::TempDir() + "/load-report-all.pdf";
  std::remove(path.c_str());
  set_page_output(pdf(path, 279.4, 300));
  driver_.AnswerPrint(1);
  report->print_report(zf_load_report::kAllTables);
  EXPECT_NE(run("pdfinfo '" + path + "'").find("Pages:           4"), std::string::npos);
  const std::string text = run("pdftotext -layout '" + path + "' -");
  for (const char* title : {"Applied Top Plate Loads", "Applied Bottom Plate Loads", "Applied Opening Loads",
                            "Reactions", "Top Plate Down", "Bottom Plate Up"})
    EXPECT_NE(text.find(title), std::string::npos) << title;
  std::remove(path.c_str());

  // "Print Current" on the opening tab prints the opening table alone.
  report->control(zf_load_report::kTabs).SetActivePageIndex(2);
  driver_.AnswerPrint(1);
  driver_.Drive(*report).ClickMenu(std::to_string(zf_load_report::kPrintCurrent));
  EXPECT_NE(run("pdfinfo '" + path + "'").find("Pages:           1"), std::string::npos);
  const std::string current = run("pdftotext -layout '" + path + "' -");
  EXPECT_NE(current.find("Applied Opening Loads"), std::string::npos) << current;
  EXPECT_EQ(current.find("Top Plate"), std::string::npos) << current;
  std::remove(path.c_str());

  // A page too short for one row would never finish: nothing is printed and the user is told.
  set_page_output(pdf(path, 50, 300));
  driver_.AnswerPrint(1);
  driver_.AnswerMessage("too short", gui::mrOk);
  report->print_report(0);
  set_page_output({});
  EXPECT_EQ(run("pdfinfo '" + path + "' 2>/dev/null").find("Pages:           1"), std::string::npos);
  EXPECT_EQ(driver_.Report(), "");
  std::remove(path.c_str());
}
