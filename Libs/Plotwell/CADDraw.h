// The drawer: maps world coordinates (millimetres, y up) onto a drawing
// surface (pixels, y down) with one uniform scale, clips lines and polygons to
// the visible world window and draws texts scaled and rotated.
#pragma once

#include "Primitives.h"
#include "gui/canvas/Graphics.h"

#include <string>
#include <string_view>

class TDCollection;

namespace gui {
class TCanvas;
}

class TCADDraw {
 public:
  gui::TCanvas* Canvas = nullptr;  // not owned
  double DX = 0;
  double DY = 0;
  std::string FontName = "Arial";
  double FontSize = 1.0;
  double ScaleFactor = 0;
  gui::TRect View{0, 0, 1000, 1000};
  TBox World = TBox::Create(-1, 1, 1, -1);

  explicit TCADDraw(gui::TCanvas* aCanvas);

  void SetViewPort(const gui::TRect& aView);
  void SetWorld(const TBox& aWorld);
  void SetWindowViewPort();
  void ZoomBy(double Ratio);
  void Center(const RPoint2D& aPoint);
  gui::TPoint WorldToScreen(const RPoint2D& aPoint) const;
  RPoint2D WindowToWorld(const gui::TPoint& aPoint) const;
  // The pick aperture in world units.
  double Aperture() const;
  void CopyFrom(const TCADDraw& ACADDraw);

  void DrawLine(const RLineSegment2D& L);
  void DrawVector(const RPoint2D& aPoint, double aLength, double aAngle);
  // Vertices: a collection of TCoord2D.
  void PolyLine(const TDCollection& Vertices, bool Closed);
  void Polygon(const RPointArray& Vertices);
  void DrawCircle(const RPoint2D& aPoint, double aRadius);
  static RPointArray ClipPolygon(const RPointArray& Vertices, const TBox& ClipBox, std::uint16_t& Count);

  double GetTextWidth(std::string_view S, double Size, bool FixedPixelHeight);
  TBox TextRect(std::string_view S);
  void TextOut(const RPoint2D& aPoint, std::string_view S);
  void TextOutAngled(const RPoint2D& aPoint, double aAngle, std::string_view S, double aSize, bool UseFixedSize);

 private:
  int FontHeightFor(double Size, bool FixedPixelHeight) const;
};

// The pick aperture of the cross hairs in pixels (setting "Crosshairs"/
// "Aperture", default 10) and the grip marker half-size ("Target", default 3);
// the CAD view sets them from its settings.
struct TCrosshairSizes {
  int Aperture = 10;
  int Target = 3;
};
TCrosshairSizes& CrosshairSizes();
