#pragma once
// The canvas on a QPainter: widgets, images, PDF files and printers. Only the
// Qt back-end includes this header; everyone else sees TCanvas.
#include <QFont>
#include <QPainter>

#include "gui/canvas/Canvas.h"

namespace gui::qt {

QColor ToQColor(TColor c);
QFont ToQFont(const TFont& f);
QImage ToQImage(const TRasterImage& image);
TRasterImage FromQImage(const QImage& image);

class TQtCanvas : public TCanvas {
 public:
  // The painter must outlive the canvas; bounds is the device area in pixels.
  TQtCanvas(QPainter& painter, TRect bounds);
  TRect Bounds() const override { return FBounds; }
  void SetBounds(TRect bounds) { FBounds = bounds; }  // a page of another size or orientation
  QPainter& Painter() { return FPainter; }

 protected:
  void DoLine(TPoint from, TPoint to) override;
  void DoPolyline(std::span<const TPoint> points) override;
  void DoPolygon(std::span<const TPoint> points) override;
  void DoBezier(std::span<const TPoint> points) override;
  void DoRectangle(const TRect& r, int cornerW, int cornerH) override;
  void DoFillRect(const TRect& r, bool frameOnly) override;
  void DoEllipse(const TRect& r) override;
  void DoArc(TArcKind kind, const TRect& r, TPoint start, TPoint end) override;
  void DoPixel(TPoint p, TColor c) override;
  void DoText(TPoint at, std::string_view text, const TRect* clip) override;
  TSize DoTextExtent(std::string_view text) override;
  TTextMetric DoTextMetrics() override;
  void DoImage(const TRect& target, const TRasterImage& image, TColor transparent) override;
  void DoClipChanged() override;

 private:
  void UsePen();
  void UseBrush();
  void UseTools();
  QFont CurrentFont();
  QPainter& FPainter;
  TRect FBounds;
};

}  // namespace gui::qt
