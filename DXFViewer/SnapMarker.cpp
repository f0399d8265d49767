// The snap point marker.
#include "SnapMarker.h"

#include <cmath>

#include "gui/canvas/Canvas.h"

TSnapMarker::TSnapMarker(ISnapPicture* Picture) { SetDXFImage(Picture); }

void TSnapMarker::SetDXFImage(ISnapPicture* Picture) {
  FDXFImage = Picture;
  if (FDXFImage) FImageScale = FDXFImage->Scale();
  FHasPoint = false;
  FSnapped = false;
  FSnap = osNone;
}

void TSnapMarker::Snap(const TDXFPoint& P, TObjectSnapMode Kind) {
  if (!FDXFImage) return;
  const gui::TPoint s = FDXFImage->ToScreen(P);
  if (FHasPoint && s.X == FPoint.X && s.Y == FPoint.Y && Kind == FSnap) return;
  if (FSnapped) Draw();  // erase
  FPoint = s;
  FHasPoint = true;
  FRealPoint = P;
  FSnap = Kind;
  FSnapped = true;
  Draw();
}

void TSnapMarker::ClearSnap() {
  if (!FSnapped) return;
  Draw();  // erase
  FSnapped = false;
  FSnap = osNone;
}

void TSnapMarker::Repaint() {
  if (FDXFImage && std::fabs(FDXFImage->Scale() - FImageScale) > 1e-6) {
    // The drawing moved under the marker: its place is no longer known.
    FImageScale = FDXFImage->Scale();
    FHasPoint = false;
  }
  if (!FRepaint) Draw();
  FRepaint = false;
  FRescaling = false;
}

void TSnapMarker::Draw() {
  if (!FDXFImage || !FHasPoint) return;
  gui::TCanvas& c = FDXFImage->Canvas();
  const gui::TPen saved = c.Pen;
  c.Pen.Width = 1;
  c.Pen.Style = gui::TPenStyle::psSolid;
  c.Pen.Color = gui::clWhite;
  c.Pen.Mode = gui::TPenMode::pmNot;
  const int x = FPoint.X, y = FPoint.Y, s = FDrawAreaSize, r = int(std::lround(s * 0.2));
  switch (FSnap) {
    case osEndPt: c.Rectangle(x - s, y - s, x + s, y + s); break;
    case osCenter: {
      const gui::TBrush brush = c.Brush;
      c.Brush.Style = gui::TBrushStyle::bsClear;
      c.Ellipse(x - s, y - s, x + s, y + s);
      c.Brush = brush;
      break;
    }
    case osInsert: {
      const gui::TPoint flag[] = {{x - s, y - s}, {x - s, y + r}, {x, y + r}, {x, y + s},    {x + s, y + s},
                                  {x + s, y - r}, {x, y - r},     {x, y - s}, {x - s, y - s}};
      c.Polyline(flag);
      break;
    }
    default: break;
  }
  c.Pen = saved;
}
