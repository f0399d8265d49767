#include "QtCanvas.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainterPath>
#include <QPolygon>

#include <cmath>
#include <numbers>
#include <vector>

namespace gui::qt {
namespace {

Qt::PenStyle ToQtPenStyle(TPenStyle s) {
  switch (s) {
    case TPenStyle::psDash: return Qt::DashLine;
    case TPenStyle::psDot: return Qt::DotLine;
    case TPenStyle::psDashDot: return Qt::DashDotLine;
    case TPenStyle::psDashDotDot: return Qt::DashDotDotLine;
    case TPenStyle::psClear: return Qt::NoPen;
    case TPenStyle::psAlternate: return Qt::DotLine;
    default: return Qt::SolidLine;
  }
}

Qt::BrushStyle ToQtBrushStyle(TBrushStyle s) {
  switch (s) {
    case TBrushStyle::bsClear: return Qt::NoBrush;
    case TBrushStyle::bsHorizontal: return Qt::HorPattern;
    case TBrushStyle::bsVertical: return Qt::VerPattern;
    case TBrushStyle::bsFDiagonal: return Qt::FDiagPattern;
    case TBrushStyle::bsBDiagonal: return Qt::BDiagPattern;
    case TBrushStyle::bsCross: return Qt::CrossPattern;
    case TBrushStyle::bsDiagCross: return Qt::DiagCrossPattern;
    default: return Qt::SolidPattern;
  }
}

QPainter::CompositionMode ToQtMode(TPenMode m) {
  switch (m) {
    case TPenMode::pmXor: return QPainter::RasterOp_SourceXorDestination;
    case TPenMode::pmNotXor: return QPainter::RasterOp_NotSourceXorDestination;
    case TPenMode::pmNot: return QPainter::RasterOp_NotDestination;
    case TPenMode::pmMask: return QPainter::RasterOp_SourceAndDestination;
    case TPenMode::pmMerge: return QPainter::RasterOp_SourceOrDestination;
    case TPenMode::pmNotCopy: return QPainter::RasterOp_NotSource;
    default: return QPainter::CompositionMode_SourceOver;
  }
}

// The angle of the ray from the centre of r towards p, in degrees counter-clockwise (screen y down).
double RayAngle(const TRect& r, TPoint p) {
  const double cx = (r.Left + r.Right) / 2.0, cy = (r.Top + r.Bottom) / 2.0;
  if (p.X == cx && p.Y == cy) return 0;
  return std::atan2(-(p.Y - cy), p.X - cx) * 180.0 / std::numbers::pi;
}

QRect OutlineRect(const TRect& r) {
  return QRect(r.Left, r.Top, std::max(0, r.Width() - 1), std::max(0, r.Height() - 1));
}

QPolygon ToPolygon(std::span<const TPoint> points) {
  QPolygon poly;
  poly.reserve(static_cast<int>(points.size()));
  for (const auto& p : points) poly << QPoint(p.X, p.Y);
  return poly;
}

}  // namespace

QColor ToQColor(TColor c) {
  const TColor rgb = ColorToRGB(c);
  return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

QFont ToQFont(const TFont& f) {
  QFont q(QString::fromStdString(SubstituteFaceName(f.Name)));
  if (f.Height < 0) {
    q.setPixelSize(-f.Height);
  } else if (f.Height > 0) {
    // A positive height is the cell (ascent + descent): scale the character height to it.
    q.setPixelSize(100);
    const QFontMetrics m(q);
    const int cell = std::max(1, m.ascent() + m.descent());
    q.setPixelSize(std::max(1, static_cast<int>(std::lround(f.Height * 100.0 / cell))));
  } else {
    q.setPixelSize(11);
  }
  q.setBold((f.Style & fsBold) != 0);
  q.setItalic((f.Style & fsItalic) != 0);
  q.setUnderline((f.Style & fsUnderline) != 0);
  q.setStrikeOut((f.Style & fsStrikeOut) != 0);
  q.setHintingPreference(QFont::PreferFullHinting);
  return q;
}

QImage ToQImage(const TRasterImage& image) {
  QImage q(image.Width, image.Height, QImage::Format_ARGB32);
  for (int y = 0; y < image.Height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(q.scanLine(y));
    for (int x = 0; x < image.Width; ++x) line[x] = image.At(x, y);
  }
  return q;
}

TRasterImage FromQImage(const QImage& source) {
  const QImage q = source.convertToFormat(QImage::Format_ARGB32);
  TRasterImage out(q.width(), q.height());
  for (int y = 0; y < q.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(q.constScanLine(y));
    for (int x = 0; x < q.width(); ++x) out.Set(x, y, line[x]);
  }
  return out;
}

TQtCanvas::TQtCanvas(QPainter& painter, TRect bounds) : FPainter(painter), FBounds(bounds) {}

void TQtCanvas::UsePen() {
  QPen pen(ToQColor(Pen.Color));
  pen.setStyle(ToQtPenStyle(Pen.Style));
  if (Pen.Style == TPenStyle::psAlternate) pen.setDashPattern({1, 1});  // every other pixel
  pen.setWidth(std::max(1, Pen.Width));
  pen.setCosmetic(Pen.Width <= 1);
  pen.setCapStyle(Qt::FlatCap);
  FPainter.setPen(pen);
  const bool rasterOp = FPainter.device() && FPainter.device()->devType() == QInternal::Image;
  FPainter.setCompositionMode(rasterOp ? ToQtMode(Pen.Mode) : QPainter::CompositionMode_SourceOver);
}

void TQtCanvas::UseBrush() {
  if (Brush.Style == TBrushStyle::bsClear)
    FPainter.setBrush(Qt::NoBrush);
  else
    FPainter.setBrush(QBrush(ToQColor(Brush.Color), ToQtBrushStyle(Brush.Style)));
}

void TQtCanvas::UseTools() {
  UsePen();
  UseBrush();
}

void TQtCanvas::DoLine(TPoint from, TPoint to) {
  UsePen();
  FPainter.drawLine(from.X, from.Y, to.X, to.Y);
}

void TQtCanvas::DoPolyline(std::span<const TPoint> points) {
  UsePen();
  FPainter.drawPolyline(ToPolygon(points));
}

void TQtCanvas::DoPolygon(std::span<const TPoint> points) {
  UseTools();
  FPainter.drawPolygon(ToPolygon(points), Qt::OddEvenFill);
}

void TQtCanvas::DoBezier(std::span<const TPoint> points) {
  UsePen();
  FPainter.setBrush(Qt::NoBrush);
  QPainterPath path(QPointF(points[0].X, points[0].Y));
  for (std::size_t i = 1; i + 2 < points.size(); i += 3)
    path.cubicTo(points[i].X, points[i].Y, points[i + 1].X, points[i + 1].Y, points[i + 2].X, points[i + 2].Y);
  FPainter.drawPath(path);
}

void TQtCanvas::DoRectangle(const TRect& r, int cornerW, int cornerH) {
  UseTools();
  if (cornerW > 0 || cornerH > 0)
    FPainter.drawRoundedRect(OutlineRect(r), cornerW / 2.0, cornerH / 2.0);
  else
    FPainter.drawRect(OutlineRect(r));
}

void TQtCanvas::DoFillRect(const TRect& r, bool frameOnly) {
  const QRect q(r.Left, r.Top, r.Width(), r.Height());
  const QColor c = ToQColor(Brush.Color);
  if (!frameOnly) {
    if (Brush.Style != TBrushStyle::bsClear) FPainter.fillRect(q, QBrush(c, ToQtBrushStyle(Brush.Style)));
    return;
  }
  FPainter.save();
  FPainter.setPen(QPen(c, 1));
  FPainter.setBrush(Qt::NoBrush);
  FPainter.drawRect(OutlineRect(r));
  FPainter.restore();
}

void TQtCanvas::DoEllipse(const TRect& r) {
  UseTools();
  FPainter.drawEllipse(OutlineRect(r));
}

void TQtCanvas::DoArc(TArcKind kind, const TRect& r, TPoint start, TPoint end) {
  UseTools();
  const double a0 = RayAngle(r, start);
  double span = RayAngle(r, end) - a0;
  while (span <= 0) span += 360;
  const int qs = static_cast<int>(std::lround(a0 * 16)), qspan = static_cast<int>(std::lround(span * 16));
  switch (kind) {
    case TArcKind::Arc: FPainter.drawArc(OutlineRect(r), qs, qspan); break;
    case TArcKind::Pie: FPainter.drawPie(OutlineRect(r), qs, qspan); break;
    case TArcKind::Chord: FPainter.drawChord(OutlineRect(r), qs, qspan); break;
  }
}

void TQtCanvas::DoPixel(TPoint p, TColor c) {
  FPainter.save();
  FPainter.setPen(QPen(ToQColor(c), 1));
  FPainter.drawPoint(p.X, p.Y);
  FPainter.restore();
}

QFont TQtCanvas::CurrentFont() { return ToQFont(Font); }

void TQtCanvas::DoText(TPoint at, std::string_view text, const TRect* clip) {
  const QFont font = CurrentFont();
  const QFontMetrics m(font, FPainter.device());
  const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  FPainter.save();
  if (clip) FPainter.setClipRect(QRect(clip->Left, clip->Top, clip->Width(), clip->Height()), Qt::IntersectClip);
  FPainter.translate(at.X, at.Y);
  if (Font.Orientation != 0) FPainter.rotate(-Font.Orientation / 10.0);
  if (Brush.Style != TBrushStyle::bsClear)
    FPainter.fillRect(QRect(0, 0, m.horizontalAdvance(s), m.height()), ToQColor(Brush.Color));
  FPainter.setFont(font);
  FPainter.setPen(ToQColor(Font.Color));
  FPainter.drawText(0, m.ascent(), s);
  FPainter.restore();
}

TSize TQtCanvas::DoTextExtent(std::string_view text) {
  const QFontMetrics m(CurrentFont(), FPainter.device());
  const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  return {m.horizontalAdvance(s), m.height()};
}

TTextMetric TQtCanvas::DoTextMetrics() {
  const QFont f = CurrentFont();
  const QFontMetrics m(f, FPainter.device());
  TTextMetric t;
  t.Ascent = m.ascent();
  t.Descent = m.descent();
  t.Height = m.height();
  t.InternalLeading = std::max(0, t.Height - f.pixelSize());
  t.ExternalLeading = std::max(0, m.leading());
  t.AveCharWidth = m.averageCharWidth();
  t.MaxCharWidth = m.maxWidth();
  return t;
}

void TQtCanvas::DoImage(const TRect& target, const TRasterImage& image, TColor transparent) {
  QImage q = ToQImage(image);
  if (transparent != clNone) {
    const QRgb key = ColorToArgb(transparent);
    for (int y = 0; y < q.height(); ++y) {
      auto* line = reinterpret_cast<QRgb*>(q.scanLine(y));
      for (int x = 0; x < q.width(); ++x)
        if ((line[x] | 0xFF000000u) == key) line[x] = 0;
    }
  }
  FPainter.drawImage(QRect(target.Left, target.Top, target.Width(), target.Height()), q);
}

void TQtCanvas::DoClipChanged() {
  if (!HasClip()) {
    FPainter.setClipping(false);
    return;
  }
  const TRect r = ClipRect();
  FPainter.setClipRect(QRect(r.Left, r.Top, r.Width(), r.Height()));
}

}  // namespace gui::qt
