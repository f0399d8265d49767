// The painter canvas on pictures and PDF files.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <vector>

#include "gui/qt/PaintCanvas.h"
#include "gui/qt/QtBackend.h"

using namespace gui;
using namespace gui::qt;

namespace {
std::uint32_t Rgb(std::uint32_t argb) { return argb & 0xFFFFFF; }

// Each page's "<w> x <h>" in points as pdfinfo reads the file.
std::vector<std::string> PdfPageSizes(const std::string& path, int pages) {
  std::string out;
  const std::string command = "pdfinfo -f 1 -l " + std::to_string(pages) + " '" + path + "'";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  char buffer[4096];
  while (pipe && fgets(buffer, sizeof buffer, pipe.get())) out += buffer;
  std::istringstream info(out);
  std::vector<std::string> sizes;
  for (std::string line; std::getline(info, line);)
    if (const auto at = line.find(" size: "); line.rfind("Page", 0) == 0 && at != std::string::npos) {
      const auto from = line.find_first_not_of(' ', at + 7);
      sizes.push_back(line.substr(from, line.find(" pts") - from));
    }
  return sizes;
}
}  // namespace

TEST(ImageSurface, DrawsShapesWithPenAndBrush) {
  TImageSurface s(40, 30);
  TCanvas& c = s.Canvas();
  c.Brush.Color = clRed;
  c.Pen.Style = TPenStyle::psClear;
  c.Rectangle(0, 0, 10, 10);
  c.Pen = TPen{};
  c.Pen.Color = clBlue;
  c.MoveTo(0, 20);
  c.LineTo(39, 20);
  c.Brush.Style = TBrushStyle::bsClear;
  c.Pen.Color = clLime;
  c.Ellipse(20, 0, 30, 10);
  const TRasterImage img = s.Image();
  EXPECT_EQ(Rgb(img.At(4, 4)), 0xFF0000u);
  EXPECT_EQ(Rgb(img.At(15, 20)), 0x0000FFu);
  EXPECT_EQ(Rgb(img.At(25, 5)), 0xFFFFFFu);  // clear brush: the inside stays white
  EXPECT_EQ(Rgb(img.At(15, 25)), 0xFFFFFFu);
}

TEST(ImageSurface, ClipKeepsDrawingInside) {
  TImageSurface s(20, 20);
  TCanvas& c = s.Canvas();
  c.SetClipRect({0, 0, 10, 20});
  c.Brush.Color = clBlack;
  c.FillRect({0, 0, 20, 20});
  c.ResetClip();
  const TRasterImage img = s.Image();
  EXPECT_EQ(Rgb(img.At(5, 5)), 0u);
  EXPECT_EQ(Rgb(img.At(15, 5)), 0xFFFFFFu);
}

TEST(ImageSurface, TextUsesInstalledFontsAndRotates) {
  TImageSurface s(200, 200);
  TCanvas& c = s.Canvas();
  c.Font.Name = "Arial";
  c.Font.Height = -20;
  c.Font.Color = clBlack;
  const TSize wide = c.TextExtent("WWWW"), narrow = c.TextExtent("iiii");
  EXPECT_GT(wide.cx, 2 * narrow.cx);
  EXPECT_GE(wide.cy, 20);
  const TTextMetric m = c.GetTextMetrics();
  EXPECT_EQ(m.Ascent + m.Descent, m.Height);
  c.Brush.Style = TBrushStyle::bsClear;
  c.Font.Orientation = 900;  // upwards
  c.TextOut(100, 150, "HHHH");
  const TRasterImage img = s.Image();
  int dark = 0, minY = 200, maxX = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 200; ++x)
      if (Rgb(img.At(x, y)) < 0x808080) {
        ++dark;
        minY = std::min(minY, y);
        maxX = std::max(maxX, x);
      }
  EXPECT_GT(dark, 20);
  EXPECT_LT(minY, 150 - wide.cx / 2);  // the text runs up from its start point
  EXPECT_LT(maxX, 100 + 30);
}

TEST(PdfSurface, WritesAVectorFileOnlyWhenFinished) {
  const std::string path = std::string(MV_BINARY_DIR) + "/gui_canvas_test.pdf";
  std::remove(path.c_str());
  {
    TPdfSurface pdf(path, 210, 297, 300);
    EXPECT_EQ(pdf.PixelsPerInch(), 300);
    pdf.Canvas().MoveTo(100, 100);
    pdf.Canvas().LineTo(2000, 2000);
    pdf.Canvas().TextOut(100, 200, "Frame W1");
    pdf.NewPage();
    pdf.Canvas().Rectangle(10, 10, 500, 500);
    ASSERT_TRUE(pdf.Finish());
  }
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(bytes.rfind("%PDF", 0), 0u);
  EXPECT_NE(bytes.find("/Count 2"), std::string::npos);
  const std::string abandoned = std::string(MV_BINARY_DIR) + "/gui_canvas_abandoned.pdf";
  { TPdfSurface pdf(abandoned, 100, 100); }
  EXPECT_FALSE(std::ifstream(abandoned).good());
  EXPECT_FALSE(std::ifstream(abandoned + ".tmp").good());
}

// One print job turning its pages; the printer is set up as before once the job ends.
TEST(PrinterSurface, OneJobHoldsPortraitAndLandscapePages) {
  const std::string path = std::string(MV_BINARY_DIR) + "/gui_canvas_turned.pdf";
  std::remove(path.c_str());
  UsePdfPrinter(path);
  {
    TPrinterSurface job("turned", TPageOrientation::Landscape);
    ASSERT_TRUE(job.Active());
    const TRect wide = job.Canvas().Bounds();
    EXPECT_GT(wide.Width(), wide.Height());
    job.Canvas().TextOut(10, 10, "wide");
    job.NewPage(TPageOrientation::Portrait);
    EXPECT_EQ(job.Canvas().Bounds().Width(), wide.Height());
    EXPECT_EQ(job.Canvas().Bounds().Height(), wide.Width());
    job.NewPage();  // lies as the page before
    job.NewPage(TPageOrientation::Landscape);
    EXPECT_EQ(job.Canvas().Bounds().Width(), wide.Width());
    job.EndDoc();
  }
  const std::vector<std::string> sizes = PdfPageSizes(path, 4);
  ASSERT_EQ(sizes.size(), 4u);
  EXPECT_EQ(sizes[0], sizes[3]);
  EXPECT_EQ(sizes[1], sizes[2]);
  EXPECT_NE(sizes[0], sizes[1]);
  {
    TPrinterSurface job("as set up");
    ASSERT_TRUE(job.Active());
    EXPECT_LT(job.Canvas().Bounds().Width(), job.Canvas().Bounds().Height());
  }
  UsePdfPrinter("");
  std::remove(path.c_str());
}

TEST(PrinterSurface, NoPrinterMeansNoJob) {
  TPrinterSurface job("test");
  if (job.Active()) GTEST_SKIP() << "a printer is installed";
  job.Canvas().LineTo(10, 10);  // harmless
  job.NewPage();
  job.EndDoc();
}
