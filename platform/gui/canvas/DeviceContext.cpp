// Device context over a canvas: window/viewport mapping, clipping, aligned text and device caps.
#include "DeviceContext.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <utility>

namespace gui {

namespace {

int Round(double v) { return static_cast<int>(std::floor(v + 0.5)); }

// Logical units per inch of the fixed modes; the isotropic mode starts as the low metric one.
int UnitsPerInch(TMapMode mode) {
  switch (mode) {
    case TMapMode::LoMetric:
    case TMapMode::Isotropic: return 254;  // 0.1 mm
    case TMapMode::HiMetric: return 2540;
    case TMapMode::LoEnglish: return 100;
    case TMapMode::HiEnglish: return 1000;
    case TMapMode::Twips: return 1440;
    default: return 0;
  }
}

int MillimetresOf(int pixels, int ppi) { return Round(pixels * 25.4 / ppi); }

}  // namespace

TDeviceContext::TDeviceContext(TCanvas& canvas, int pixelsPerInch, bool printer)
    : FCanvas(canvas), FPixelsPerInch(pixelsPerInch > 0 ? pixelsPerInch : ScreenPixelsPerInch), FPrinter(printer) {}

int TDeviceContext::GetDeviceCaps(TDeviceCap cap) const {
  const TRect b = FCanvas.Bounds();
  switch (cap) {
    case TDeviceCap::HorzRes: return b.Width();
    case TDeviceCap::VertRes: return b.Height();
    case TDeviceCap::HorzSize: return MillimetresOf(b.Width(), FPixelsPerInch);
    case TDeviceCap::VertSize: return MillimetresOf(b.Height(), FPixelsPerInch);
    case TDeviceCap::LogPixelsX:
    case TDeviceCap::LogPixelsY: return FPixelsPerInch;
    case TDeviceCap::BitsPixel: return 32;
    case TDeviceCap::Planes: return 1;
    case TDeviceCap::NumColors: return -1;
    case TDeviceCap::Technology: return FPrinter ? DT_RASPRINTER : DT_RASDISPLAY;
  }
  return 0;
}

TMapMode TDeviceContext::SetMapMode(TMapMode mode) {
  const TMapMode previous = FMode;
  FMode = mode;
  if (mode == TMapMode::Text) {
    FWindowExt = FViewportExt = {1, 1};
  } else if (mode != TMapMode::Anisotropic) {
    const int units = UnitsPerInch(mode);
    FWindowExt = {units, units};
    FViewportExt = {FPixelsPerInch, -FPixelsPerInch};
  }
  return previous;
}

TPoint TDeviceContext::SetWindowOrg(int x, int y) { return std::exchange(FWindowOrg, TPoint{x, y}); }

TPoint TDeviceContext::SetViewportOrg(int x, int y) { return std::exchange(FViewportOrg, TPoint{x, y}); }

TSize TDeviceContext::SetWindowExt(int cx, int cy) {
  const TSize previous = FWindowExt;
  if (!Scalable() || cx == 0 || cy == 0) return previous;
  FWindowExt = {cx, cy};
  if (FMode == TMapMode::Isotropic) FixIsotropic();
  return previous;
}

TSize TDeviceContext::SetViewportExt(int cx, int cy) {
  const TSize previous = FViewportExt;
  if (!Scalable() || cx == 0 || cy == 0) return previous;
  FViewportExt = {cx, cy};
  if (FMode == TMapMode::Isotropic) FixIsotropic();
  return previous;
}

// Pixels are square here, so a logical unit is equally long on both axes when the pixels per
// unit agree; the axis with more is shrunk, keeping its direction.
void TDeviceContext::FixIsotropic() {
  const double xdim = std::fabs(ScaleX()), ydim = std::fabs(ScaleY());
  if (xdim > ydim) {
    const int sign = FViewportExt.cx >= 0 ? 1 : -1;
    FViewportExt.cx = Round(FViewportExt.cx * (ydim / xdim));
    if (FViewportExt.cx == 0) FViewportExt.cx = sign;
  } else if (ydim > xdim) {
    const int sign = FViewportExt.cy >= 0 ? 1 : -1;
    FViewportExt.cy = Round(FViewportExt.cy * (xdim / ydim));
    if (FViewportExt.cy == 0) FViewportExt.cy = sign;
  }
}

TPoint TDeviceContext::LPtoDP(TPoint p) const {
  return {Round((p.X - FWindowOrg.X) * ScaleX()) + FViewportOrg.X,
          Round((p.Y - FWindowOrg.Y) * ScaleY()) + FViewportOrg.Y};
}

TPoint TDeviceContext::DPtoLP(TPoint p) const {
  return {Round((p.X - FViewportOrg.X) / ScaleX()) + FWindowOrg.X,
          Round((p.Y - FViewportOrg.Y) / ScaleY()) + FWindowOrg.Y};
}

TRect TDeviceContext::LPtoDP(const TRect& r) const {
  const TPoint a = LPtoDP(TPoint{r.Left, r.Top}), b = LPtoDP(TPoint{r.Right, r.Bottom});
  return {std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X), std::max(a.Y, b.Y)};
}

TRect TDeviceContext::DPtoLP(const TRect& r) const {
  const TPoint a = DPtoLP(TPoint{r.Left, r.Top}), b = DPtoLP(TPoint{r.Right, r.Bottom});
  return {a.X, a.Y, b.X, b.Y};
}

int TDeviceContext::DeviceLength(int logical, bool vertical) const {
  return Round(logical * std::fabs(vertical ? ScaleY() : ScaleX()));
}

void TDeviceContext::SelectPen(TColor colour, TPenStyle style, int width) {
  FCanvas.Pen.Color = colour;
  FCanvas.Pen.Style = style;
  FCanvas.Pen.Width = std::max(1, DeviceLength(std::abs(width), false));
}

void TDeviceContext::SelectBrush(TColor colour, TBrushStyle style) {
  FCanvas.Brush.Color = colour;
  FCanvas.Brush.Style = style;
}

void TDeviceContext::SelectFont(std::string_view face, int logicalHeight, TFontStyles style, int escapement) {
  FCanvas.Font.Name = std::string(face);
  const int pixels = DeviceLength(std::abs(logicalHeight), true);
  FCanvas.Font.Height = logicalHeight < 0 ? -std::max(1, pixels) : pixels;
  FCanvas.Font.Style = style;
  FCanvas.Font.Orientation = escapement;
}

void TDeviceContext::SelectPointFont(std::string_view face, int tenthsOfPoint, TFontStyles style) {
  FCanvas.Font.Name = std::string(face);
  FCanvas.Font.Height = -std::max(1, Round(tenthsOfPoint * FPixelsPerInch / 720.0));
  FCanvas.Font.Style = style;
  FCanvas.Font.Orientation = 0;
}

std::vector<TPoint> TDeviceContext::ToDevice(std::span<const TPoint> points) const {
  std::vector<TPoint> out;
  out.reserve(points.size());
  for (TPoint p : points) out.push_back(LPtoDP(p));
  return out;
}

void TDeviceContext::MoveTo(int x, int y) { FPosition = {x, y}; }

void TDeviceContext::LineTo(int x, int y) {
  const TPoint from = LPtoDP(FPosition), to = LPtoDP(TPoint{x, y});
  FCanvas.MoveTo(from.X, from.Y);
  FCanvas.LineTo(to.X, to.Y);
  FPosition = {x, y};
}

void TDeviceContext::Polyline(std::span<const TPoint> points) { FCanvas.Polyline(ToDevice(points)); }

void TDeviceContext::Polygon(std::span<const TPoint> points) { FCanvas.Polygon(ToDevice(points)); }

void TDeviceContext::Rectangle(int x1, int y1, int x2, int y2) { FCanvas.Rectangle(LPtoDP(TRect{x1, y1, x2, y2})); }

void TDeviceContext::Ellipse(int x1, int y1, int x2, int y2) {
  const TRect r = LPtoDP(TRect{x1, y1, x2, y2});
  FCanvas.Ellipse(r.Left, r.Top, r.Right, r.Bottom);
}

void TDeviceContext::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  const TRect r = LPtoDP(TRect{x1, y1, x2, y2});
  const TPoint s = LPtoDP(TPoint{x3, y3}), e = LPtoDP(TPoint{x4, y4});
  FCanvas.Arc(r.Left, r.Top, r.Right, r.Bottom, s.X, s.Y, e.X, e.Y);
}

void TDeviceContext::FillRect(const TRect& r, TColor colour) {
  const TBrush kept = FCanvas.Brush;
  SelectBrush(colour);
  FCanvas.FillRect(LPtoDP(r));
  FCanvas.Brush = kept;
}

void TDeviceContext::FrameRect(const TRect& r, TColor colour) {
  const TBrush kept = FCanvas.Brush;
  SelectBrush(colour);
  FCanvas.FrameRect(LPtoDP(r));
  FCanvas.Brush = kept;
}

void TDeviceContext::SetPixel(int x, int y, TColor colour) {
  const TPoint p = LPtoDP(TPoint{x, y});
  FCanvas.SetPixel(p.X, p.Y, colour);
}

void TDeviceContext::IntersectClipRect(int x1, int y1, int x2, int y2) {
  FCanvas.IntersectClipRect(LPtoDP(TRect{x1, y1, x2, y2}));
}

unsigned TDeviceContext::SetTextAlign(unsigned align) { return std::exchange(FAlign, align); }

TColor TDeviceContext::SetTextColor(TColor colour) { return std::exchange(FTextColor, colour); }

TColor TDeviceContext::SetBkColor(TColor colour) { return std::exchange(FBkColor, colour); }

TBkMode TDeviceContext::SetBkMode(TBkMode mode) { return std::exchange(FBkMode, mode); }

// The alignment says which point of the text's cell the reference point is, measured along the
// text's own baseline: a turned font turns the offset of the cell's corner with it, so turned text
// still starts, centres or ends on its point.
void TDeviceContext::TextOut(int x, int y, std::string_view text) {
  const bool update = (FAlign & TA_UPDATECP) != 0;
  TPoint at = LPtoDP(update ? FPosition : TPoint{x, y});
  FCanvas.Font.Color = FTextColor;
  const TSize extent = FCanvas.TextExtent(text);
  const unsigned horizontal = FAlign & TA_CENTER, vertical = FAlign & TA_BASELINE;
  const int dx = horizontal == TA_CENTER ? -extent.cx / 2 : horizontal == TA_RIGHT ? -extent.cx : 0;
  int dy = 0;
  if (vertical == TA_BOTTOM) dy = -extent.cy;
  if (vertical == TA_BASELINE) dy = -FCanvas.GetTextMetrics().Ascent;
  // Counter-clockwise on a device whose y runs down.
  const double turn = FCanvas.Font.Orientation * std::numbers::pi / 1800.0;
  const double c = std::cos(turn), s = std::sin(turn);
  const auto along = [&](double u, double v) {
    return TPoint{at.X + Round(u * c + v * s), at.Y + Round(v * c - u * s)};
  };
  const TPoint corner = along(dx, dy);
  const TBrush kept = FCanvas.Brush;
  if (FBkMode == TBkMode::Transparent)
    FCanvas.Brush.Style = TBrushStyle::bsClear;
  else
    FCanvas.Brush = {FBkColor, TBrushStyle::bsSolid};
  FCanvas.TextOut(corner.X, corner.Y, text);
  FCanvas.Brush = kept;
  if (!update || horizontal == TA_CENTER) return;
  FPosition = DPtoLP(along(horizontal == TA_RIGHT ? -extent.cx : extent.cx, 0));
}

TSize TDeviceContext::GetTextExtent(std::string_view text) {
  const TSize d = FCanvas.TextExtent(text);
  return {Round(d.cx / std::fabs(ScaleX())), Round(d.cy / std::fabs(ScaleY()))};
}

}  // namespace gui
