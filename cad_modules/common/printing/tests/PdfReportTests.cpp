// A report printed to a PDF file, read back by pdftotext.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>

#include "common/printing/print_surfaces.h"
#include "gui/qt/QtBackend.h"

namespace {

std::string pdftotext(const std::string& pdf) {
  std::string text;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(("pdftotext -layout '" + pdf + "' -").c_str(), "r"), pclose);
  if (!pipe) return text;
  std::array<char, 4096> buffer;
  while (std::size_t n = fread(buffer.data(), 1, buffer.size(), pipe.get())) text.append(buffer.data(), n);
  return text;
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
