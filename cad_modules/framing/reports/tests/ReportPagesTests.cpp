// Report pages: the 1/600-inch geometry on a recorded canvas, pagination, and a run to a PDF file
// read back by pdftotext and pdfinfo.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>

#include "common/printing/print_surfaces.h"
#include "framing/reports/report_pages.h"
#include "gui/Headless.h"
#include "gui/canvas/RecordingCanvas.h"
#include "gui/qt/QtBackend.h"

namespace {

// A letter-sized page of a printer at the given resolution, recorded.
class recorded_page : public print_surface {
 public:
  explicit recorded_page(int dpi) : dpi_(dpi), recording({0, 0, dpi * 17 / 2, dpi * 11}) {}
  int dpi_;
  gui::TRecordingCanvas recording;
  int pages = 0;
  int* ended = nullptr;  // outlives the surface, which the run frees
  gui::TCanvas& canvas() override { return recording; }
  int pixels_per_inch() const override { return dpi_; }
  int page_width() const override { return dpi_ * 17 / 2; }
  int page_height() const override { return dpi_ * 11; }
  bool start_page() override { return ++pages, true; }
  void end_page() override {}
  void end_document() override { ++*ended; }
};

std::string run(const std::string& command) {
  std::string out;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return out;
  std::array<char, 4096> buffer;
  while (std::size_t n = fread(buffer.data(), 1, buffer.size(), pipe.get())) out.append(buffer.data(), n);
  return out;
}

}  // namespace

TEST(ReportPages, DistancesAreSixHundredthsOfAnInchTruncated) {
  for (int dpi : {600, 300, 203}) {
    auto owned = std::make_unique<recorded_page>(dpi);
    recorded_page* page = owned.get();
    int ended = 0;
    page->ended = &ended;
    report_pages pages;
    ASSERT_TRUE(pages.open_on(std::move(owned)));
    const int title = pages.add_font(130);
    pages.start_page();
    pages.title_banner("Applied Top Plate Loads", title);
    pages.disclaimer(title);
    auto rects = page->recording.OpsOf(gui::TCanvasOpKind::Rectangle);
    ASSERT_EQ(rects.size(), 2u) << dpi;
    const double s = dpi / 600.0;
    const int w = page->page_width(), h = page->page_height();
    // [n] = trunc(n x s), each term by itself.
    EXPECT_EQ(rects[0].Rect.Left, static_cast<int>(200 * s)) << dpi;
    EXPECT_EQ(rects[0].Rect.Right, w - static_cast<int>(300 * s)) << dpi;
    EXPECT_EQ(rects[0].Rect.Bottom, static_cast<int>(200 * s) + static_cast<int>(150 * s)) << dpi;
    EXPECT_EQ(rects[1].Rect.Top, h - static_cast<int>(600 * s)) << dpi;
    EXPECT_EQ(rects[1].Rect.Bottom, h - static_cast<int>(450 * s)) << dpi;
    EXPECT_EQ(rects[0].Pen.Width, static_cast<int>(6 * s)) << dpi;
    EXPECT_EQ(rects[0].Brush.Color, gui::clSilver);
    // The banner text starts at [250] and sits inside the banner.
    auto texts = page->recording.OpsOf(gui::TCanvasOpKind::Text);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].Points[0].X, static_cast<int>(250 * s));
    EXPECT_GE(texts[0].Points[0].Y, rects[0].Rect.Top);
    EXPECT_NE(texts[0].Text.find(" Applied Top Plate Loads"), std::string::npos);
    EXPECT_EQ(texts[1].Text, report_pages::kDisclaimer);
    pages.close();
    EXPECT_EQ(ended, 1);
  }
}

TEST(ReportPages, RowsSplitOverPagesAndRefuseAPageWithoutRoom) {
  struct split {
    int rows, first, later;
    std::vector<int> counts;
  };
  const split cases[] = {
      {29, 28, 40, {28, 1}},  // R 40 less 10 job-detail rows and 2
      {28, 28, 40, {28}},     // exactly one page
      {0, 28, 40, {0}},       // an empty table still has its page
      {100, 28, 40, {28, 40, 32}},
      {5, -3, 4, {0, 4, 1}},  // a first page too short for any row
  };
  for (const split& c : cases) {
    std::vector<page_rows> pages;
    ASSERT_TRUE(paginate_rows(c.rows, c.first, c.later, pages)) << c.rows;
    std::vector<int> counts;
    int next = 0;
    for (const page_rows& p : pages) {
      EXPECT_EQ(p.first, next);
      next += p.count;
      counts.push_back(p.count);
    }
    EXPECT_EQ(counts, c.counts) << c.rows << " rows";
  }
  std::vector<page_rows> pages;
  EXPECT_FALSE(paginate_rows(3, 2, 0, pages));
  EXPECT_FALSE(paginate_rows(3, 5, -1, pages));
  EXPECT_TRUE(pages.empty());
  EXPECT_EQ(continued_title("Applied Top Plate Loads", 1, " Cont."), "Applied Top Plate Loads");
  EXPECT_EQ(continued_title("Applied Top Plate Loads", 3, " Cont."), "Applied Top Plate Loads Cont.");
}

TEST(ReportPages, CancelledOrRefusedPrintRunsPrintNothing) {
  gui::THeadlessDriver driver;
  int asked = 0;
  set_page_output([&](const std::string&) {
    ++asked;
    return std::unique_ptr<print_surface>();
  });
  report_pages pages;
  driver.AnswerPrint(std::nullopt);  // cancelled
  EXPECT_FALSE(pages.open("Stud Design Report"));
  EXPECT_EQ(asked, 0);
  driver.AnswerPrint(1);  // confirmed, but the printer refuses the job
  EXPECT_FALSE(pages.open("Stud Design Report"));
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(pages.is_open());
  set_page_output({});
  EXPECT_EQ(driver.Report(), "");
}

TEST(ReportPages, PagesReachAPdfWithTheirContinuationTitles) {
  gui::qt::Initialise();
  const std::string path = ::testing::TempDir() + "/report-pages.pdf";
  std::remove(path.c_str());
  report_pages pages;
  ASSERT_TRUE(pages.open_on(make_pdf_surface(path, 215.9, 279.4, 300)));
  const int title = pages.add_font(130), text = pages.add_font(100);
  for (int p = 1; p <= 3; ++p) {
    pages.start_page();
    pages.title_banner(continued_title("Applied Top Plate Loads", p, " Cont."), title);
    pages.draw_box({pages.u(200), pages.u(600), pages.page_width() - pages.u(300), pages.u(1000)});
    pages.caption("Job Details", text, 120);
    pages.disclaimer(text);
    pages.end_page();
  }
  pages.close();
  EXPECT_NE(run("pdfinfo '" + path + "'").find("Pages:           3"), std::string::npos);
  const std::string all = run("pdftotext -layout '" + path + "' -");
  EXPECT_NE(all.find("Applied Top Plate Loads\n"), std::string::npos) << all;
  EXPECT_NE(all.find("Applied Top Plate Loads Cont."), std::string::npos) << all;
  EXPECT_NE(all.find("Job Details"), std::string::npos);
  EXPECT_NE(all.find("not a substitute for professional judgement"), std::string::npos);
  if (!HasFailure()) std::remove(path.c_str());
}
