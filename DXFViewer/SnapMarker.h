// The marker of the current snap point, drawn over the picture of a drawing: a square on an end
// point, a circle on a centre, a flag on an insertion point. It is drawn in the "not" pen mode, so
// drawing the same figure again erases it.
#pragma once

#include <cstdint>

#include "DXFEntities.h"
#include "gui/canvas/Graphics.h"

namespace gui {
class TCanvas;
}

// Kinds of snap points; osAll asks for any kind.
enum TObjectSnapMode : std::uint8_t { osNone, osAll, osEndPt, osIntersection, osCenter, osInsert };

// What the marker needs of the picture it is drawn over.
class ISnapPicture {
 public:
  virtual ~ISnapPicture() = default;
  virtual gui::TPoint ToScreen(const TDXFPoint& P) const = 0;
  virtual double Scale() const = 0;
  virtual gui::TCanvas& Canvas() = 0;
};

class TSnapMarker {
 public:
  explicit TSnapMarker(ISnapPicture* Picture);

  // Marks a snapped drawing point of that kind (nothing happens when it is already marked).
  void Snap(const TDXFPoint& P, TObjectSnapMode Kind);
  // Unmarks the point, erasing the marker.
  void ClearSnap();
  // The picture of a newly opened drawing.
  void SetDXFImage(ISnapPicture* Picture);
  // The picture was painted (after its own painting): the marker is drawn again, unless the scale
  // changed since it was drawn, which forgets its place until the next snap.
  void Repaint();
  // The picture is being rescaled.
  void Rescaling() { FRescaling = true; }

  bool Snapped() const { return FSnapped; }
  TObjectSnapMode SnapKind() const { return FSnap; }
  const TDXFPoint& RealPoint() const { return FRealPoint; }
  bool HasPosition() const { return FHasPoint; }
  gui::TPoint Position() const { return FPoint; }

 private:
  void Draw();
  int FDrawAreaSize = 8;
  ISnapPicture* FDXFImage = nullptr;
  double FImageScale = 0;
  gui::TPoint FPoint{};
  bool FHasPoint = false;
  TDXFPoint FRealPoint;
  bool FRepaint = false, FRescaling = false;
  TObjectSnapMode FSnap = osNone;
  bool FSnapped = false;
};
