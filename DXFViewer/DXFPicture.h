// The drawing as the viewer shows it: its entities seen from one of ten standard views, at a scale
// and a scroll position, drawn on a canvas with the drawing's layer colours. It maps drawing points
// to the screen and back, and finds the entities under a click or inside a fence.
#pragma once

#include <optional>
#include <vector>

#include "DXFEntities.h"
#include "DXFLayers.h"
#include "ShowPoint.h"
#include "SnapMarker.h"
#include "gui/canvas/RecordingCanvas.h"

// The standard views, numbered as the "Views" menu tags them.
enum TDXFView : std::uint8_t { vTop, vBottom, vLeft, vRight, vFront, vBack, vSW, vSE, vNW, vNE };

enum TDXFDrawMode : std::uint8_t { dmNormal, dmBlack, dmGray };

struct TDXFDrawOptions {
  TDXFDrawMode DrawMode = dmNormal;
  bool BlackBackground = false;
  bool LineWeights = true;
  bool SplitArcs = true;  // arcs and circles as CircleParts segments; else as ellipse arcs
  int CircleParts = 47;
  int SplineParts = 24;  // segments of a spline drawn from its control points
  int NullWidth = 1;     // pixels of a line without a width of its own
  bool Border = true;    // a fitted drawing keeps a margin round it
};

class TDXFPicture : public ISnapPicture, public IPointView {
 public:
  void SetDrawing(std::vector<TDXFEntity> Entities, std::vector<TDXFLayer> Layers);
  void Clear();
  bool Empty() const { return FEntities.empty(); }
  std::vector<TDXFEntity>& Entities() { return FEntities; }
  std::vector<TDXFLayer>& Layers() { return FLayers; }

  TDXFView View() const { return FView; }
  void SetView(TDXFView V);  // also refits
  // Turns the view about the drawing (the orbit): the eye moves round the vertical by DAzimuth
  // and up by DElevation degrees (kept between straight below and straight above); refits.
  void Orbit(double DAzimuth, double DElevation);
  // Looking straight down with X to the right, where texts are drawn turned by their angle.
  bool PlanView() const { return FView == vTop && !FOrbited; }
  // The drawing box, made from the entities' extents: while it is set every view and turn shows
  // all of the box rather than the entities' own reach. Setting or removing it refits.
  void SetBox(bool On);
  bool Boxed() const { return FBox.has_value(); }
  // The size of the control the picture is shown in.
  void SetClientSize(int Width, int Height);
  int ClientWidth() const { return FWidth; }
  int ClientHeight() const { return FHeight; }

  // The whole drawing inside the control, centred; the previous scale is kept for Previous().
  void Fit();
  bool Fitted() const { return FFitted; }
  // Pixels per drawing unit: 1 is 100%. The drawing point under About stays there.
  void SetScale(double S, gui::TPoint About);
  void ZoomBy(double Factor, gui::TPoint About) { SetScale(FScale * Factor, About); }
  gui::TPoint Centre() const { return {FWidth / 2, FHeight / 2}; }
  bool HasPrevious() const { return FPrevious.has_value(); }
  void Previous();
  // Moves the view by pixels (positive: the drawing moves left and up).
  void ScrollBy(int DX, int DY);
  // The drawing's box on the screen, for scrolling to its ends.
  gui::TRect ScreenBox() const;

  // ISnapPicture
  gui::TPoint ToScreen(const TDXFPoint& P) const override;
  double Scale() const override { return FScale; }
  gui::TCanvas& Canvas() override;
  // The drawing point under a screen point, in the plane of the view through the origin.
  TDXFPoint ToDrawing(gui::TPoint P) const;

  // IPointView: the extents in the plane of the view.
  double Left() const override { return FMin[0]; }
  double Right() const override { return FMax[0]; }
  double Top() const override { return FMax[1]; }
  double Bottom() const override { return FMin[1]; }
  void ShowPoint(const TDXFPoint& P, double ScalePercent) override;

  // The size, scale and position, kept while the picture is drawn elsewhere (printing).
  struct TViewState;
  TViewState SaveView() const;
  void RestoreView(const TViewState& S);

  TDXFDrawOptions Options;
  // Draws the drawing (the selected entities dashed); until EndPaint the canvas is the picture's
  // Canvas(), so that the snap marker is drawn over the drawing.
  void Paint(gui::TCanvas& C, const std::vector<const TDXFEntity*>& Selected);
  void EndPaint() { FPainting = nullptr; }
  // The first visible entity drawn within Aperture pixels of P, or null.
  const TDXFEntity* EntityAt(gui::TPoint P, int Aperture) const;
  // The visible entities drawn wholly inside R.
  std::vector<const TDXFEntity*> EntitiesInside(const gui::TRect& R) const;

 private:
  struct TVec {
    double X, Y;
  };
  TVec Project(const TDXFPoint& P) const;
  bool Shown(const TDXFEntity& E) const;
  const TDXFLayer* LayerOf(const TDXFEntity& E) const;
  gui::TColor ColorOf(const TDXFEntity& E) const;
  // The entity's outline as screen polylines (texts: their insertion point).
  std::vector<std::vector<gui::TPoint>> Outline(const TDXFEntity& E) const;
  std::vector<TDXFPoint> ReachPoints(const TDXFEntity& E) const;
  void DrawText(gui::TCanvas& C, const TDXFEntity& E) const;
  void Extents();

  std::vector<TDXFEntity> FEntities;
  std::vector<TDXFLayer> FLayers;
  TDXFView FView = vTop;
  double FAzimuth = -90, FElevation = 90;  // the eye's direction, degrees
  bool FOrbited = false;                   // turned away from the standard view
  double FMin[2] = {0, 0}, FMax[2] = {0, 0};
  int FWidth = 640, FHeight = 480;  // until the control tells its size
  double FScale = 1;
  TVec FOrigin{0, 0};  // the view-plane point at the top left of the control
  bool FFitted = false;
  struct TState {
    double Scale;
    TVec Origin;
  };
  std::optional<TState> FPrevious;
  gui::TCanvas* FPainting = nullptr;
  struct TBox {
    TDXFPoint Min, Max;
  };
  std::optional<TBox> FBox;

 public:
  struct TViewState {
    int Width, Height;
    double Scale;
    TVec Origin;
    bool Fitted;
    std::optional<TState> Previous;
  };

 private:
  gui::TRecordingCanvas FNowhere;  // the marker's strokes between paintings go nowhere
};
