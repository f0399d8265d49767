#include "Canvas.h"

#include <algorithm>

namespace gui {
namespace {
TRect Normalized(int x1, int y1, int x2, int y2) {
  return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}
}  // namespace

TRasterImage::TRasterImage(int w, int h, std::uint32_t fill)
    : Width(std::max(0, w)),
      Height(std::max(0, h)),
      Pixels(static_cast<std::size_t>(Width) * static_cast<std::size_t>(Height), fill) {}

std::uint32_t ColorToArgb(TColor c) {
  const TColor rgb = ColorToRGB(c);
  return 0xFF000000u | (std::uint32_t(GetRValue(rgb)) << 16) | (std::uint32_t(GetGValue(rgb)) << 8) | GetBValue(rgb);
}

TCanvas::~TCanvas() = default;
ITextMeasurer::~ITextMeasurer() = default;

void TCanvas::LineTo(int x, int y) {
  const TPoint to{x, y};
  DoLine(FPenPos, to);
  FPenPos = to;
}

void TCanvas::Polyline(std::span<const TPoint> points) {
  if (points.size() >= 2) DoPolyline(points);
}

void TCanvas::Polygon(std::span<const TPoint> points) {
  if (points.size() >= 2) DoPolygon(points);
}

void TCanvas::PolyBezier(std::span<const TPoint> points) {
  if (points.size() >= 4 && (points.size() - 1) % 3 == 0) DoBezier(points);
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) { DoRectangle(Normalized(x1, y1, x2, y2), 0, 0); }

void TCanvas::RoundRect(int x1, int y1, int x2, int y2, int cornerW, int cornerH) {
  DoRectangle(Normalized(x1, y1, x2, y2), std::max(0, cornerW), std::max(0, cornerH));
}

void TCanvas::FillRect(const TRect& r) {
  if (!r.IsEmpty()) DoFillRect(r, false);
}

void TCanvas::FrameRect(const TRect& r) {
  if (!r.IsEmpty()) DoFillRect(r, true);
}

void TCanvas::DrawFocusRect(const TRect& r) {
  if (r.IsEmpty()) return;
  const TPen pen = Pen;
  const TBrush brush = Brush;
  Pen.Style = TPenStyle::psAlternate;
  Pen.Width = 1;
  Pen.Color = Font.Color;
  Pen.Mode = TPenMode::pmCopy;
  Brush.Style = TBrushStyle::bsClear;
  DoRectangle(r, 0, 0);
  Pen = pen;
  Brush = brush;
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2) { DoEllipse(Normalized(x1, y1, x2, y2)); }

void TCanvas::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  DoArc(TArcKind::Arc, Normalized(x1, y1, x2, y2), {x3, y3}, {x4, y4});
}

void TCanvas::Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  DoArc(TArcKind::Pie, Normalized(x1, y1, x2, y2), {x3, y3}, {x4, y4});
}

void TCanvas::Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  DoArc(TArcKind::Chord, Normalized(x1, y1, x2, y2), {x3, y3}, {x4, y4});
}

void TCanvas::SetPixel(int x, int y, TColor c) { DoPixel({x, y}, c); }

void TCanvas::TextOut(int x, int y, std::string_view text) {
  if (!text.empty()) DoText({x, y}, text, nullptr);
}

void TCanvas::TextRect(const TRect& r, int x, int y, std::string_view text) {
  if (!text.empty() && !r.IsEmpty()) DoText({x, y}, text, &r);
}

TSize TCanvas::TextExtent(std::string_view text) { return DoTextExtent(text); }

TTextMetric TCanvas::GetTextMetrics() { return DoTextMetrics(); }

void TCanvas::Draw(int x, int y, const TRasterImage& image, TColor transparent) {
  if (image.Width > 0 && image.Height > 0) DoImage({x, y, x + image.Width, y + image.Height}, image, transparent);
}

void TCanvas::StretchDraw(const TRect& r, const TRasterImage& image) {
  if (image.Width > 0 && image.Height > 0 && !r.IsEmpty()) DoImage(r, image, clNone);
}

TRect TCanvas::ClipRect() const { return FHasClip ? FClip : Bounds(); }

void TCanvas::SetClipRect(const TRect& r) {
  FClip = r;
  FHasClip = true;
  DoClipChanged();
}

void TCanvas::IntersectClipRect(const TRect& r) {
  FClip = ClipRect().Intersect(r);
  FHasClip = true;
  DoClipChanged();
}

void TCanvas::ResetClip() {
  FHasClip = false;
  FClip = {};
  DoClipChanged();
}

std::size_t Utf8Length(std::string_view text) {
  std::size_t n = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

namespace {
class TFixedMeasurer final : public ITextMeasurer {
 public:
  static int CharHeight(const TFont& f) { return f.Height < 0 ? -f.Height : (f.Height > 0 ? f.Height : 11); }
  TSize Extent(const TFont& font, std::string_view text) override {
    const int h = CharHeight(font);
    return {static_cast<int>(Utf8Length(text)) * ((h + 1) / 2), h};
  }
  TTextMetric Metrics(const TFont& font) override {
    const int h = CharHeight(font);
    TTextMetric m;
    m.Height = h;
    m.Ascent = h - h / 5;
    m.Descent = h / 5;
    m.AveCharWidth = m.MaxCharWidth = (h + 1) / 2;
    return m;
  }
};
}  // namespace

ITextMeasurer& FixedTextMeasurer() {
  static TFixedMeasurer measurer;
  return measurer;
}

}  // namespace gui
