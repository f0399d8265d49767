#pragma once
// The drawing surface: a 2D context with pen, brush and font that draws in
// integer device coordinates (pixels, y down). Back-ends: the recording
// canvas (RecordingCanvas.h, no toolkit) and the painter canvas of the Qt
// back-end (widget, image, PDF, printer). Texts are UTF-8.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Graphics.h"

namespace gui {

// A plain 32-bit raster picture (0xAARRGGBB per pixel, rows top to bottom).
struct TRasterImage {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint32_t> Pixels;
  TRasterImage() = default;
  TRasterImage(int w, int h, std::uint32_t fill = 0xFFFFFFFF);
  std::uint32_t At(int x, int y) const { return Pixels[static_cast<std::size_t>(y) * Width + x]; }
  void Set(int x, int y, std::uint32_t argb) { Pixels[static_cast<std::size_t>(y) * Width + x] = argb; }
};
std::uint32_t ColorToArgb(TColor c);  // opaque 0xFFRRGGBB of a TColor (system colours resolved)

enum class TArcKind : std::uint8_t { Arc, Pie, Chord };

class TCanvas {
 public:
  TCanvas() = default;
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;
  virtual ~TCanvas();

  // The current drawing tools; set them freely, they take effect on the next call.
  TPen Pen;
  TBrush Brush;
  TFont Font;

  TPoint PenPos() const { return FPenPos; }
  void MoveTo(int x, int y) { FPenPos = {x, y}; }
  // A line from the pen position to (x, y), the end pixel excluded; the pen moves there.
  void LineTo(int x, int y);
  void Polyline(std::span<const TPoint> points);
  // Filled with the brush, outlined with the pen (closed automatically).
  void Polygon(std::span<const TPoint> points);
  void PolyBezier(std::span<const TPoint> points);  // 1 + 3n points
  void Rectangle(int x1, int y1, int x2, int y2);
  void Rectangle(const TRect& r) { Rectangle(r.Left, r.Top, r.Right, r.Bottom); }
  void RoundRect(int x1, int y1, int x2, int y2, int cornerW, int cornerH);
  void FillRect(const TRect& r);   // brush only, no outline
  void FrameRect(const TRect& r);  // a 1-pixel border in the brush colour
  // The focus rectangle of a list's item: a border of every other pixel in the font's colour (the
  // colour of the item's text), inside r; pen and brush stay as they were.
  void DrawFocusRect(const TRect& r);
  void Ellipse(int x1, int y1, int x2, int y2);
  // Elliptic arcs inside the box (x1,y1)-(x2,y2), counter-clockwise from the
  // ray towards (x3,y3) to the ray towards (x4,y4); Pie and Chord are filled.
  void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
  void Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
  void Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
  void SetPixel(int x, int y, TColor c);

  // Text with the top-left corner of its (unrotated) cell at (x, y), rotated by
  // Font.Orientation; the background is filled with the brush unless the brush is clear.
  void TextOut(int x, int y, std::string_view text);
  // TextOut clipped to r.
  void TextRect(const TRect& r, int x, int y, std::string_view text);
  TSize TextExtent(std::string_view text);
  int TextWidth(std::string_view text) { return TextExtent(text).cx; }
  int TextHeight(std::string_view text) { return TextExtent(text).cy; }
  TTextMetric GetTextMetrics();

  // Pictures: pixels with alpha 0 (or equal to the transparent colour) are skipped.
  void Draw(int x, int y, const TRasterImage& image, TColor transparent = clNone);
  void StretchDraw(const TRect& r, const TRasterImage& image);

  // Clipping in device coordinates; the surface's bounds when none is set.
  TRect ClipRect() const;
  void SetClipRect(const TRect& r);
  void IntersectClipRect(const TRect& r);
  void ResetClip();
  virtual TRect Bounds() const = 0;  // the surface's whole area

 protected:
  virtual void DoLine(TPoint from, TPoint to) = 0;
  virtual void DoPolyline(std::span<const TPoint> points) = 0;
  virtual void DoPolygon(std::span<const TPoint> points) = 0;
  virtual void DoBezier(std::span<const TPoint> points) = 0;
  virtual void DoRectangle(const TRect& r, int cornerW, int cornerH) = 0;
  virtual void DoFillRect(const TRect& r, bool frameOnly) = 0;
  virtual void DoEllipse(const TRect& r) = 0;
  virtual void DoArc(TArcKind kind, const TRect& r, TPoint start, TPoint end) = 0;
  virtual void DoPixel(TPoint p, TColor c) = 0;
  virtual void DoText(TPoint at, std::string_view text, const TRect* clip) = 0;
  virtual TSize DoTextExtent(std::string_view text) = 0;
  virtual TTextMetric DoTextMetrics() = 0;
  virtual void DoImage(const TRect& target, const TRasterImage& image, TColor transparent) = 0;
  virtual void DoClipChanged() = 0;  // read HasClip()/ClipRect()

  bool HasClip() const { return FHasClip; }

 private:
  TPoint FPenPos;
  TRect FClip;
  bool FHasClip = false;
};

// A surface that draws nothing: a page is laid out, or a text measured, on it without a mark
// being made. What it is and how it measures are the deriving class's.
class TBlankCanvas : public TCanvas {
 protected:
  void DoLine(TPoint, TPoint) override {}
  void DoPolyline(std::span<const TPoint>) override {}
  void DoPolygon(std::span<const TPoint>) override {}
  void DoBezier(std::span<const TPoint>) override {}
  void DoRectangle(const TRect&, int, int) override {}
  void DoFillRect(const TRect&, bool) override {}
  void DoEllipse(const TRect&) override {}
  void DoArc(TArcKind, const TRect&, TPoint, TPoint) override {}
  void DoPixel(TPoint, TColor) override {}
  void DoText(TPoint, std::string_view, const TRect*) override {}
  void DoImage(const TRect&, const TRasterImage&, TColor) override {}
  void DoClipChanged() override {}
};

// Measures text for surfaces that have no font engine of their own.
class ITextMeasurer {
 public:
  virtual ~ITextMeasurer();
  virtual TSize Extent(const TFont& font, std::string_view text) = 0;
  virtual TTextMetric Metrics(const TFont& font) = 0;
};

// A fixed, font-independent model for repeatable tests: the character height
// h is -Font.Height (Height > 0: h = Height; 0: h = 11); every character
// advances (h + 1) / 2 pixels; ascent h - h / 5, descent h / 5, no leading.
ITextMeasurer& FixedTextMeasurer();

// Measures with the installed fonts (FreeType through fontconfig), matching
// what the screen draws; falls back to the fixed model when no font is found.
ITextMeasurer& InstalledFontMeasurer();

// The family names of the installed scalable fonts (outline fonts only, no bitmap faces), sorted
// without letter case, each once.
std::vector<std::string> ScalableFontFamilies();

std::size_t Utf8Length(std::string_view text);

}  // namespace gui
