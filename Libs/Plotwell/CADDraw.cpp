#include "CADDraw.h"

#include "Coord2D.h"
#include "gui/canvas/Canvas.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace {

// Nearest integer, halves to even; far-away or undefined values are held to a
// range every surface can take.
int RoundToPixel(double v) {
  if (std::isnan(v)) return 0;
  constexpr double limit = 1 << 30;
  if (v > limit) return int(limit);
  if (v < -limit) return -int(limit);
  return int(std::nearbyint(v));
}

int TruncToInt(double v) {
  if (std::isnan(v)) return 0;
  constexpr double limit = 1 << 30;
  if (v > limit) return int(limit);
  if (v < -limit) return -int(limit);
  return int(std::trunc(v));
}

constexpr int CirclePoints = 32;

}  // namespace

TCrosshairSizes& CrosshairSizes() {
  static TCrosshairSizes sizes;
  return sizes;
}

TCADDraw::TCADDraw(gui::TCanvas* aCanvas) : Canvas(aCanvas) { SetWindowViewPort(); }

void TCADDraw::SetViewPort(const gui::TRect& aView) {
  View = aView;
  SetWindowViewPort();
}

void TCADDraw::SetWorld(const TBox& aWorld) {
  World = aWorld;
  SetWindowViewPort();
  if (ScaleFactor != 0) {
    World.SetTopLeft(WindowToWorld({View.Left, View.Top}));
    World.SetBottomRight(WindowToWorld({View.Right, View.Bottom}));
  }
}

void TCADDraw::SetWindowViewPort() {
  const double ww = World.Right - World.Left, wh = World.Top - World.Bottom;
  const double a = ww != 0 ? (View.Right - View.Left) / ww : MaxDistance;
  const double b = wh != 0 ? (View.Top - View.Bottom) / wh : MaxDistance;
  ScaleFactor = std::fabs(a) >= std::fabs(b) ? -b : a;
  DX = (View.Left + (View.Right - View.Left) / 2) - (World.Left + ww / 2) * ScaleFactor;
  DY = (View.Top + (View.Bottom - View.Top) / 2) + (World.Bottom + wh / 2) * ScaleFactor;
}

void TCADDraw::ZoomBy(double Ratio) {
  World.GrowPercent(Ratio * 100);
  SetWindowViewPort();
}

void TCADDraw::Center(const RPoint2D& aPoint) {
  const double w = World.Right - World.Left, h = World.Top - World.Bottom;
  SetWorld(TBox::Create(aPoint.X - w / 2, aPoint.Y + h / 2, aPoint.X + w / 2, aPoint.Y - h / 2));
}

gui::TPoint TCADDraw::WorldToScreen(const RPoint2D& aPoint) const {
  return {RoundToPixel(ScaleFactor * aPoint.X + DX), RoundToPixel(-ScaleFactor * aPoint.Y + DY)};
}

RPoint2D TCADDraw::WindowToWorld(const gui::TPoint& aPoint) const {
  if (ScaleFactor == 0) return {double(aPoint.X), double(aPoint.Y)};
  return {(aPoint.X - DX) / ScaleFactor, -(aPoint.Y - DY) / ScaleFactor};
}

double TCADDraw::Aperture() const {
  const double pixels = CrosshairSizes().Aperture;
  return ScaleFactor != 0 ? pixels / ScaleFactor : pixels;
}

void TCADDraw::CopyFrom(const TCADDraw& ACADDraw) {
  DX = ACADDraw.DX;
  DY = ACADDraw.DY;
  ScaleFactor = ACADDraw.ScaleFactor;
  View = ACADDraw.View;
  World = ACADDraw.World;
}

void TCADDraw::DrawLine(const RLineSegment2D& L) {
  if (!Canvas) return;
  RLineSegment2D s = L;
  if (!s.Clip(World)) return;
  const gui::TPoint a = WorldToScreen(s.StartPoint), b = WorldToScreen(s.EndPoint);
  Canvas->MoveTo(a.X, a.Y);
  Canvas->LineTo(b.X, b.Y);
}

void TCADDraw::DrawVector(const RPoint2D& aPoint, double aLength, double aAngle) {
  DrawLine({aPoint, {aPoint.X + aLength * std::cos(aAngle), aPoint.Y + aLength * std::sin(aAngle)}});
}

void TCADDraw::PolyLine(const TDCollection& Vertices, bool Closed) {
  const int n = Vertices.Count();
  if (n < 2) return;
  for (int i = 0; i + 1 < n; ++i)
    DrawLine({CoordAt(Vertices, i)->CoordToPoint(), CoordAt(Vertices, i + 1)->CoordToPoint()});
  if (Closed) DrawLine({CoordAt(Vertices, n - 1)->CoordToPoint(), CoordAt(Vertices, 0)->CoordToPoint()});
}

// One pass of the polygon clip against the two sides in Sides.
static std::vector<RPoint2D> ClipPass(const std::vector<RPoint2D>& In, const TBox& Box, TOutCode Sides) {
  std::vector<RPoint2D> out;
  out.reserve(In.size() * 2);
  const size_t n = In.size();
  TOutCode p = 0;
  for (size_t visit = 0; visit <= n; ++visit) {
    const RPoint2D& v = In[visit % n];
    const TOutCode c = Box.PositionCode(v) & Sides;
    if (visit > 0 && c != p) {
      const RPoint2D& prev = In[visit - 1];
      RPoint2D x;
      if (p != 0 && ClipSegmentSide(prev, v, p, Box, x)) out.push_back(x);
      if (c != 0 && ClipSegmentSide(prev, v, c, Box, x)) out.push_back(x);
    }
    if (visit < n && c == 0) out.push_back(v);
    p = c;
  }
  return out;
}

RPointArray TCADDraw::ClipPolygon(const RPointArray& Vertices, const TBox& ClipBox, std::uint16_t& Count) {
  const size_t n = std::min<size_t>(Count, Vertices.size());
  if (n == 0) {
    Count = 0;
    return {};
  }
  std::vector<RPoint2D> in(Vertices.begin(), Vertices.begin() + std::ptrdiff_t(n));
  std::vector<RPoint2D> pass1 = ClipPass(in, ClipBox, opTop | opBottom);
  std::vector<RPoint2D> pass2 = pass1.empty() ? pass1 : ClipPass(pass1, ClipBox, opLeft | opRight);
  if (pass2.size() > 0xFFFF) pass2.resize(0xFFFF);
  Count = std::uint16_t(pass2.size());
  return pass2;
}

void TCADDraw::Polygon(const RPointArray& Vertices) {
  if (!Canvas || Vertices.empty()) return;
  std::uint16_t count = std::uint16_t(std::min<size_t>(Vertices.size(), 0xFFFF));
  const RPointArray clipped = ClipPolygon(Vertices, World, count);
  if (clipped.empty()) return;
  std::vector<gui::TPoint> pts;
  pts.reserve(clipped.size());
  for (const RPoint2D& p : clipped) pts.push_back(WorldToScreen(p));
  Canvas->Polygon(pts);
}

void TCADDraw::DrawCircle(const RPoint2D& aPoint, double aRadius) {
  RPointArray pts;
  pts.reserve(CirclePoints);
  for (int k = 0; k < CirclePoints; ++k) {
    const double a = k * 2 * std::numbers::pi / CirclePoints;
    pts.push_back({aPoint.X + aRadius * std::cos(a), aPoint.Y + aRadius * std::sin(a)});
  }
  Polygon(pts);
}

int TCADDraw::FontHeightFor(double Size, bool FixedPixelHeight) const {
  if (FixedPixelHeight) return -RoundToPixel(Size);
  if (Size != 0) return -TruncToInt(Size * ScaleFactor);
  return -TruncToInt(FontSize * ScaleFactor);
}

double TCADDraw::GetTextWidth(std::string_view S, double Size, bool FixedPixelHeight) {
  if (!Canvas || ScaleFactor == 0) return 1;
  const int h = FontHeightFor(Size, FixedPixelHeight);
  if (h == 0) return 1;
  Canvas->Font.Height = h;
  const double w = Canvas->TextWidth(S) / ScaleFactor;
  return std::isfinite(w) ? w : 1;
}

TBox TCADDraw::TextRect(std::string_view S) {
  if (!Canvas || ScaleFactor == 0) return TBox::Create(0, 0, 0, 0);
  Canvas->Font.Height = FontHeightFor(0, false);
  const gui::TSize sz = Canvas->TextExtent(S);
  return TBox::Create(0, sz.cy / ScaleFactor, sz.cx / ScaleFactor, 0);
}

void TCADDraw::TextOut(const RPoint2D& aPoint, std::string_view S) {
  if (!Canvas) return;
  Canvas->Font.Height = FontHeightFor(0, false);
  Canvas->Font.Color = Canvas->Pen.Color;
  Canvas->Font.Name = FontName;
  Canvas->Font.Orientation = 0;
  const gui::TPoint p = WorldToScreen(aPoint);
  Canvas->TextOut(p.X, p.Y, S);
}

void TCADDraw::TextOutAngled(const RPoint2D& aPoint, double aAngle, std::string_view S, double aSize,
                             bool UseFixedSize) {
  if (!Canvas) return;
  const int h = FontHeightFor(aSize, UseFixedSize);
  if (h == 0) return;
  Canvas->Font.Height = h;
  Canvas->Font.Name = FontName;
  Canvas->Font.Orientation = RoundToPixel(aAngle * 180 / std::numbers::pi) * 10;
  Canvas->Font.Color = Canvas->Pen.Color;
  const gui::TPoint p = WorldToScreen(aPoint);
  Canvas->TextOut(p.X, p.Y, S);
}
