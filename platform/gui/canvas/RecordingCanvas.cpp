#include "RecordingCanvas.h"

#include <array>

namespace gui {

TRecordingCanvas::TRecordingCanvas(TRect bounds, ITextMeasurer& measurer) : FBounds(bounds), FMeasurer(measurer) {}

RCanvasOp& TRecordingCanvas::Add(TCanvasOpKind kind) {
  RCanvasOp& op = FOps.emplace_back();
  op.Kind = kind;
  op.Pen = Pen;
  op.Brush = Brush;
  op.Font = Font;
  return op;
}

std::vector<RCanvasOp> TRecordingCanvas::OpsOf(TCanvasOpKind kind) const {
  std::vector<RCanvasOp> out;
  for (const auto& op : FOps)
    if (op.Kind == kind) out.push_back(op);
  return out;
}

void TRecordingCanvas::DoLine(TPoint from, TPoint to) { Add(TCanvasOpKind::Line).Points = {from, to}; }

void TRecordingCanvas::DoPolyline(std::span<const TPoint> points) {
  Add(TCanvasOpKind::Polyline).Points.assign(points.begin(), points.end());
}

void TRecordingCanvas::DoPolygon(std::span<const TPoint> points) {
  Add(TCanvasOpKind::Polygon).Points.assign(points.begin(), points.end());
}

void TRecordingCanvas::DoBezier(std::span<const TPoint> points) {
  Add(TCanvasOpKind::Bezier).Points.assign(points.begin(), points.end());
}

void TRecordingCanvas::DoRectangle(const TRect& r, int cornerW, int cornerH) {
  RCanvasOp& op = Add(TCanvasOpKind::Rectangle);
  op.Rect = r;
  op.CornerW = cornerW;
  op.CornerH = cornerH;
}

void TRecordingCanvas::DoFillRect(const TRect& r, bool frameOnly) {
  Add(frameOnly ? TCanvasOpKind::FrameRect : TCanvasOpKind::FillRect).Rect = r;
}

void TRecordingCanvas::DoEllipse(const TRect& r) { Add(TCanvasOpKind::Ellipse).Rect = r; }

void TRecordingCanvas::DoArc(TArcKind kind, const TRect& r, TPoint start, TPoint end) {
  static constexpr std::array<TCanvasOpKind, 3> kinds{TCanvasOpKind::Arc, TCanvasOpKind::Pie, TCanvasOpKind::Chord};
  RCanvasOp& op = Add(kinds[static_cast<std::size_t>(kind)]);
  op.Rect = r;
  op.Points = {start, end};
}

void TRecordingCanvas::DoPixel(TPoint p, TColor c) {
  RCanvasOp& op = Add(TCanvasOpKind::Pixel);
  op.Points = {p};
  op.Color = c;
}

void TRecordingCanvas::DoText(TPoint at, std::string_view text, const TRect* clip) {
  RCanvasOp& op = Add(TCanvasOpKind::Text);
  op.Points = {at};
  op.Text = std::string(text);
  if (clip) {
    op.Rect = *clip;
    op.HasClip = true;
  }
}

TSize TRecordingCanvas::DoTextExtent(std::string_view text) { return FMeasurer.Extent(Font, text); }

TTextMetric TRecordingCanvas::DoTextMetrics() { return FMeasurer.Metrics(Font); }

void TRecordingCanvas::DoImage(const TRect& target, const TRasterImage&, TColor transparent) {
  RCanvasOp& op = Add(TCanvasOpKind::Image);
  op.Rect = target;
  op.Color = transparent;
}

void TRecordingCanvas::DoClipChanged() {
  RCanvasOp& op = Add(TCanvasOpKind::Clip);
  op.HasClip = HasClip();
  op.Rect = ClipRect();
}

std::string_view CanvasOpName(TCanvasOpKind kind) {
  static constexpr std::array<std::string_view, 15> names{"Line",     "Polyline",  "Polygon", "Bezier", "Rectangle",
                                                          "FillRect", "FrameRect", "Ellipse", "Arc",    "Pie",
                                                          "Chord",    "Pixel",     "Text",    "Image",  "Clip"};
  return names[static_cast<std::size_t>(kind)];
}

namespace {
void AppendRect(std::string& s, const TRect& r) {
  s += " [" + std::to_string(r.Left) + "," + std::to_string(r.Top) + "," + std::to_string(r.Right) + "," +
       std::to_string(r.Bottom) + "]";
}
}  // namespace

std::string TRecordingCanvas::Dump() const {
  std::string s;
  for (const auto& op : FOps) {
    s += CanvasOpName(op.Kind);
    for (const auto& p : op.Points) s += " (" + std::to_string(p.X) + "," + std::to_string(p.Y) + ")";
    if (!op.Rect.IsEmpty() || op.Kind == TCanvasOpKind::Rectangle) AppendRect(s, op.Rect);
    if (!op.Text.empty()) s += " \"" + op.Text + "\"";
    s += " pen=" + ColorToString(op.Pen.Color) + "/" + std::string(PenStyleToString(op.Pen.Style));
    s += " brush=" + ColorToString(op.Brush.Color) + "/" + std::string(BrushStyleToString(op.Brush.Style)) + "\n";
  }
  return s;
}

}  // namespace gui
