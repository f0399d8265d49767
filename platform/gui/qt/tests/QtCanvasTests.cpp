// The painter canvas on pictures and PDF files.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "gui/qt/PaintCanvas.h"

using namespace gui;
using namespace gui::qt;

namespace {
std::uint32_t Rgb(std::uint32_t argb) { return argb & 0xFFFFFF; }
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

TEST(PrinterSurface, NoPrinterMeansNoJob) {
  TPrinterSurface job("test");
  if (job.Active()) GTEST_SKIP() << "a printer is installed";
  job.Canvas().LineTo(10, 10);  // harmless
  job.NewPage();
  job.EndDoc();
}
