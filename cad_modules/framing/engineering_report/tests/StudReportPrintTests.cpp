// The stud design sheets printed to PDF files, read back by pdftotext and pdfinfo.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "common/printing/print_surfaces.h"
#include "framing/engineering_report/tests/StudReportFixture.h"
#include "gui/Backend.h"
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

int pdf_pages(const std::string& path) {
  const std::string info = run("pdfinfo '" + path + "'");
  const std::size_t at = info.find("Pages:");
  return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
}

// The words of the first line of the text that starts with `first`.
std::vector<std::string> line_starting(const std::string& text, const std::string& first) {
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string s; words >> s;) w.push_back(s);
    if (!w.empty() && w[0] == first) return w;
  }
  return {};
}

class StudSheets : public StudReport {
 protected:
  void SetUp() override {
    StudReport::SetUp();
    path_ = ::testing::TempDir() + "/stud-sheets-" + ::testing::UnitTest::GetInstance()->current_test_info()->name() +
            ".pdf";
    std::remove(path_.c_str());
    // Letter paper at 600 dots per inch: R = ceil((6600 - 1750) / 100) = 49 rows a page.
    // Painting starts Qt, which makes its own back-end current: the driver is put back.
    set_page_output([this](const std::string&) {
      auto surface = make_pdf_surface(path_, 215.9, 279.4, 600);
      gui::SetBackend(&driver_);
      return surface;
    });
  }
  void TearDown() override {
    set_page_output({});
    // MV_KEEP_PDF keeps the sheets to look at.
    if (!HasFailure() && !std::getenv("MV_KEEP_PDF")) std::remove(path_.c_str());
    StudReport::TearDown();
  }
  std::string print(zf_stud_eng& r, int mode) {
    driver_.AnswerPrint(1);
    r.print_report(mode);
    EXPECT_EQ(driver_.Report(), "");
    return run("pdftotext -layout '" + path_ + "' -");
  }
  std::string path_;
};

}  // namespace

TEST_F(StudSheets, BriefPrintsSheetAAndThePagesOfSheetB) {
  auto r = report(60);  // 60 rows over 49 a page: two pages of sheet B
  r->OnInitDialog();
  const std::string text = print(*r, 0);
  EXPECT_EQ(pdf_pages(path_), 7);  // A, B over two pages, and E over four (60 studs in two tables)
  EXPECT_NE(text.find("Common Stud Design Sheet E cont."), std::string::npos);
  EXPECT_NE(text.find("Common Stud Design Sheet A"), std::string::npos) << text;
  EXPECT_NE(text.find("Common Stud Design Sheet B cont."), std::string::npos);
  EXPECT_NE(text.find("Design Results cont."), std::string::npos);
  // Sheet A: LC1 to LC8, the last two serviceability checks.
  EXPECT_EQ(line_starting(text, "LC7").back(), "Check");
  EXPECT_NE(text.find("Serviceability Check"), std::string::npos);
  EXPECT_EQ(line_starting(text, "LC9"), std::vector<std::string>{});
  // Two sections: the material tables list each once (three panels share two sections).
  EXPECT_EQ(line_starting(text, "C15").size(), line_starting(text, "C20").size());
  const std::size_t dims = text.find("Material Dimensions"), props = text.find("Material Properties");
  ASSERT_NE(dims, std::string::npos);
  ASSERT_NE(props, std::string::npos);
  const std::string dimension_table = text.substr(dims, props - dims);
  // One line for C15 and c15 alike, one for C20.
  std::istringstream lines(dimension_table);
  std::vector<std::string> sections;
  for (std::string line; std::getline(lines, line);)
    if (line.find(" LC ") != std::string::npos) sections.push_back(line.substr(line.find_first_not_of(' '), 3));
  EXPECT_EQ(sections, (std::vector<std::string>{"C15", "C20"})) << dimension_table;
  // Sheet B rows carry the design results; page 2 starts at row 50.
  EXPECT_EQ(line_starting(text, "W50")[1], "C15");
  EXPECT_NE(text.find("not a substitute for professional judgement"), std::string::npos);
}

TEST_F(StudSheets, FullPrintsEverySheetAndTheJambChart) {
  auto r = report(3);
  r->OnInitDialog();
  const std::string text = print(*r, 1);
  EXPECT_EQ(pdf_pages(path_), 6);  // A, B, E, C, D and the jamb chart
  for (const char* title : {"Sheet A", "Sheet B", "Sheet C", "Sheet D", "Sheet E", "Jamb Stud Design Sheet",
                            "Load Case Results", "Case 8", "Wind Design"})
    EXPECT_NE(text.find(title), std::string::npos) << title;
  EXPECT_EQ(text.find("cont."), std::string::npos);
}

// Sheet E prints what the studs were checked with (kN and kNm of the capacities, Ne) and the checks
// at the spacing built, the heads with their demands and capacities, and the tie-downs; whatever
// fails is written out under its table.
TEST_F(StudSheets, SheetEPrintsTheCapacitiesAndChecksAndNamesWhatFails) {
  auto r = report(2);
  r->OnInitDialog();
  const std::string text = print(*r, 0);
  const std::string e = text.substr(text.find("Common Stud Design Sheet E"));
  EXPECT_EQ(line_starting(e, "W1"), (std::vector<std::string>{"W1", "2400", "1200", "1.299", "29.84", "11.41", "1.193",
                                                               "0.636", "42.02"}));
  // (pdftotext reads "fl" as its ligature)
  EXPECT_NE(e.find("W2: Fails LC8 P2: the impact load de"), std::string::npos) << e;
  EXPECT_NE(e.find("W2, opening 2400 wide: Fails the uplift bends it 2.50 kNm"), std::string::npos) << e;
  EXPECT_NE(e.find("W2: a tie-down carries 17.55 kN against its 10.00 kN"), std::string::npos) << e;
  std::istringstream lines(e);
  int passes = 0, fails = 0;
  for (std::string line; std::getline(lines, line);) {
    passes += line.find(" Pass") != std::string::npos;
    fails += line.size() > 4 && line.compare(line.size() - 5, 5, "Fails") == 0;
  }
  EXPECT_EQ(passes, 4);  // W1's stud, head (its bending, its shear and stiffness) and tie-downs
  EXPECT_EQ(fails, 4);
}

TEST_F(StudSheets, JambChartCellsAreTheStudsEachSideOfAnOpening) {
  auto r = report(3);
  r->OnInitDialog();
  const std::string text = print(*r, 2);
  EXPECT_EQ(pdf_pages(path_), 1);
  // Studs = ceil(max(1, (O + 600) / 2 / S)), for S = 400, 600, ..., 2600.
  auto studs = [](int o) {
    std::vector<std::string> row{std::to_string(o)};
    for (int s = 400; s <= 2600; s += 200) {
      const double n = (o + 600) * 0.5 / s;
      row.push_back(std::to_string(n <= 1 ? 1 : static_cast<int>(n) + (n > static_cast<int>(n))));
    }
    return row;
  };
  EXPECT_EQ(line_starting(text, "700"), studs(700));
  EXPECT_EQ(line_starting(text, "700").back(), "1");
  EXPECT_EQ(line_starting(text, "4900"), studs(4900));
  EXPECT_EQ(line_starting(text, "4900")[1], "7");
  EXPECT_EQ(line_starting(text, "2800"), studs(2800));
}

TEST_F(StudSheets, ACancelledPrintDialogPrintsNothing) {
  auto r = report(3);
  r->OnInitDialog();
  driver_.AnswerPrint(std::nullopt);
  r->print_report(1);
  EXPECT_EQ(driver_.Report(), "");
  EXPECT_EQ(pdf_pages(path_), -1);
}
