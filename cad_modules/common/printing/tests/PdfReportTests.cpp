// A report printed to a PDF file, read back by pdftotext.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <sstream>
#include <vector>

#include "common/printing/print_surfaces.h"
#include "gui/qt/QtBackend.h"

namespace {

std::string run(const std::string& command) {
  std::string text;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return text;
  std::array<char, 4096> buffer;
  while (std::size_t n = fread(buffer.data(), 1, buffer.size(), pipe.get())) text.append(buffer.data(), n);
  return text;
}

std::string pdftotext(const std::string& pdf) { return run("pdftotext -layout '" + pdf + "' -"); }

std::string page_text(const std::string& pdf, int page) {
  const std::string n = std::to_string(page);
  return run("pdftotext -layout -f " + n + " -l " + n + " '" + pdf + "' -");
}

// "Page    2 size:       842 x 595 pts (A4)" -> "842 x 595"
std::vector<std::string> page_sizes(const std::string& pdf, int pages) {
  std::istringstream info(run("pdfinfo -f 1 -l " + std::to_string(pages) + " '" + pdf + "'"));
  std::vector<std::string> sizes;
  for (std::string line; std::getline(info, line);)
    if (line.rfind("Page", 0) == 0 && line.find(" size: ") != std::string::npos) {
      const auto from = line.find_first_not_of(' ', line.find(" size: ") + 7);
      sizes.push_back(line.substr(from, line.find(" pts") - from));
    }
  return sizes;
}

}  // namespace

TEST(PdfReport, LinesAndPageFootersReachThePdf) {
  gui::qt::Initialise();
  const std::string path = ::testing::TempDir() + "/common-report.pdf";
  std::remove(path.c_str());
  report_printer printer;
  printer.set_surface(make_pdf_surface(path, 210, 297, 300));
  printer.start_document();
  printer.add_font("Courier New", 10, 8);
  printer.set_margins(36, 36, 36, 36);
  printer.set_page_callback(print_page_footer);
  ASSERT_EQ(printer.start_page(), 0);
  for (int i = 1; i <= 80; ++i) printer.print_line(0, "Stud W1-" + std::to_string(i), report_printer::plain, 0);
  printer.end_page();
  printer.end_document();
  const std::string text = pdftotext(path);
  EXPECT_NE(text.find("Stud W1-1"), std::string::npos) << text;
  EXPECT_NE(text.find("Stud W1-80"), std::string::npos);
  // The footer of a full page shares its band with the page's last lines.
  EXPECT_NE(text.find("Software Page 1"), std::string::npos);
  EXPECT_NE(text.find("Zelt Series Software Page 2"), std::string::npos);
  if (!HasFailure()) std::remove(path.c_str());
}

// One document holding pages of both orientations on the same paper, each page's text on its page;
// the second case turns the first page before it starts.
TEST(PdfReport, OneDocumentHoldsPortraitAndLandscapePages) {
  using gui::TPageOrientation;
  gui::qt::Initialise();
  constexpr auto P = TPageOrientation::Portrait, L = TPageOrientation::Landscape;
  const std::string portrait = "595 x 842", landscape = "842 x 595";  // A4 in points
  const std::vector<std::vector<TPageOrientation>> cases = {{P, L, P}, {L, P, L}};
  for (const auto& pages : cases) {
    const std::string path = ::testing::TempDir() + "/common-orientations.pdf";
    std::remove(path.c_str());
    auto surface = make_pdf_surface(path, 210, 297, 300);
    std::vector<std::string> expected;
    for (std::size_t i = 0; i < pages.size(); ++i) {
      const bool wide = pages[i] == L;
      ASSERT_TRUE(set_page_orientation(*surface, pages[i]));
      ASSERT_TRUE(surface->start_page());
      const int w = surface->page_width(), h = surface->page_height();
      EXPECT_EQ(w > h, wide) << "page " << i + 1;
      EXPECT_NEAR(surface->canvas().Bounds().Width(), w, 1);
      EXPECT_NEAR(surface->canvas().Bounds().Height(), h, 1);
      // Text at the far corner shows the page is drawn over its whole turned area.
      const std::string name = "Part-" + std::to_string(i + 1) + (wide ? "-wide" : "-tall");
      surface->canvas().TextOut(100, 100, name);
      surface->canvas().TextOut(w - 700, h - 200, "End-" + std::to_string(i + 1));
      surface->end_page();
      expected.push_back(wide ? landscape : portrait);
    }
    surface->end_document();
    EXPECT_EQ(page_sizes(path, static_cast<int>(pages.size())), expected);
    for (std::size_t i = 0; i < pages.size(); ++i) {
      const std::string text = page_text(path, static_cast<int>(i + 1));
      const std::string name = "Part-" + std::to_string(i + 1) + (pages[i] == L ? "-wide" : "-tall");
      EXPECT_NE(text.find(name), std::string::npos) << text;
      EXPECT_NE(text.find("End-" + std::to_string(i + 1)), std::string::npos) << text;
      EXPECT_EQ(text.find("Part-" + std::to_string(i == 0 ? 2 : 1)), std::string::npos) << text;
    }
    if (!HasFailure()) std::remove(path.c_str());
  }
}
