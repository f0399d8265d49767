#pragma once
// A canvas that draws nothing and records every call with the tools in force,
// so tests can check exactly what a model draws.
#include <string>
#include <vector>

#include "Canvas.h"

namespace gui {

enum class TCanvasOpKind : std::uint8_t {
  Line,
  Polyline,
  Polygon,
  Bezier,
  Rectangle,
  FillRect,
  FrameRect,
  Ellipse,
  Arc,
  Pie,
  Chord,
  Pixel,
  Text,
  Image,
  Clip
};

struct RCanvasOp {
  TCanvasOpKind Kind = TCanvasOpKind::Line;
  std::vector<TPoint> Points;  // Line: 2; Arc/Pie/Chord: start and end ray points
  TRect Rect;                  // rectangles, ellipses, arc boxes, text clip, image target, clip
  int CornerW = 0, CornerH = 0;
  TColor Color = clNone;  // Pixel
  std::string Text;
  bool HasClip = false;  // Text: clipped to Rect; Clip: false means clip removed
  TPen Pen;
  TBrush Brush;
  TFont Font;
};

class TRecordingCanvas : public TCanvas {
 public:
  explicit TRecordingCanvas(TRect bounds = {0, 0, 1000, 1000}, ITextMeasurer& measurer = FixedTextMeasurer());
  TRect Bounds() const override { return FBounds; }
  void SetBounds(const TRect& r) { FBounds = r; }

  const std::vector<RCanvasOp>& Ops() const { return FOps; }
  std::vector<RCanvasOp> OpsOf(TCanvasOpKind kind) const;
  void Clear() { FOps.clear(); }
  // One line per call, for readable test failures.
  std::string Dump() const;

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
  RCanvasOp& Add(TCanvasOpKind kind);
  TRect FBounds;
  ITextMeasurer& FMeasurer;
  std::vector<RCanvasOp> FOps;
};

std::string_view CanvasOpName(TCanvasOpKind kind);

}  // namespace gui
