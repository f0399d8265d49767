// The drawing area of the CAD view and its cross hairs. The area paints the
// view's static picture of the drawing and, over it, what changes as the mouse
// moves (highlighted entities, the active command's graphics, the fence, the
// dragged entity, the snap marker, the cross hairs); it turns mouse buttons
// into the view's click, action-input, panning and zoom calls. The cross hairs
// are the drawn cursor: they follow the mouse on a grid, show the pick or snap
// square and give the view its pick and snap tolerances.
#pragma once

#include "Plotwell/Primitives.h"
#include "gui/Controls.h"
#include "gui/canvas/Canvas.h"
#include "gui/canvas/RecordingCanvas.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TCADDraw;
class TCmdCADView;
class TUtf8Ini;

enum class TCrossHairMode : std::uint8_t { cmNormal, cmPick, cmSnap };

class TCrossHairs {
 public:
  // Reads the "Crosshairs" settings (Ini may be nil: the defaults) and makes
  // the aperture and target the drawer's.
  TCrossHairs(TCADDraw& aCAD, TCmdCADView& aParent, const TUtf8Ini* Ini);

  // Snap square half-size in world units.
  double Aperture() const;
  // The pick and snap tolerance: the aperture in snap mode, else the target size.
  double Target() const;
  // The square half-size in pixels that Target measures.
  int TargetPixels() const;
  // Moves to the window point P, on the grid (from Datum) when Grid is not 0.
  void Move(const gui::TPoint& P, const RPoint2D& Datum, double Grid);
  void Draw(gui::TCanvas& aCanvas) const;

  TCrossHairMode Mode = TCrossHairMode::cmPick;
  RPoint2D Position;
  bool Visible = true;

  std::uint8_t AperturePixels = 10;
  std::uint8_t TargetSize = 3;
  bool Short = true;
  int Length = 50;
  gui::TColor Color = gui::clBlack;

 private:
  TCADDraw& FDrawer;
  TCmdCADView& FParent;
};

// The static picture: the drawing as drawn once after each change, zoom or
// pan, kept as the list of drawing calls and played onto the area on every paint.
class TStaticPicture : public gui::TRecordingCanvas {
 public:
  TStaticPicture();
  void Replay(gui::TCanvas& Target) const;

 protected:
  void DoImage(const gui::TRect& target, const gui::TRasterImage& image, gui::TColor transparent) override;

 private:
  std::vector<gui::TRasterImage> FImages;
};

// A surface that draws nothing and measures texts as the screen does: the
// drawer's canvas while nothing is being painted.
class TMeasuringCanvas : public gui::TBlankCanvas {
 public:
  gui::TRect Bounds() const override { return FBounds; }
  gui::TRect FBounds{0, 0, 1000, 1000};

 protected:
  gui::TSize DoTextExtent(std::string_view text) override;
  gui::TTextMetric DoTextMetrics() override;
};

class TDrawArea {
 public:
  static constexpr int PanDelayMs = 400;

  // Control: the view's canvas control; its events are taken over.
  TDrawArea(gui::TControl& Control, TCmdCADView& aView);

  gui::TControl& Control() const { return FControl; }
  int Width() const { return FControl.ClientRect().Width(); }
  int Height() const { return FControl.ClientRect().Height(); }
  void Invalidate() { FControl.Invalidate(); }

  void Paint(gui::TCanvas& Canvas);
  void MouseDown(gui::TMouseButton Button, gui::TShiftState Shift, int X, int Y);
  void MouseMove(gui::TShiftState Shift, int X, int Y);
  void MouseUp(gui::TMouseButton Button, gui::TShiftState Shift, int X, int Y);
  void DblClick();
  // The mouse left the area: the cross hairs go until it comes back.
  void MouseLeave();

  bool FromDblClick = false;
  gui::TCursor crOpenHandCursor = gui::crOpenHand;  // the screen cursor while panning
  gui::TColor AllInFenceColor = gui::clBlue;
  gui::TColor AnyInFenceColor = gui::clGreen;
  int FenceTransparency = 50;
  gui::TPoint CurrentMousePos;
  std::int64_t MiddMouseCurrentTick = 0;
  std::uint32_t MiddMouseDownTick = 0;
  bool MiddMouseUp = false;

 private:
  void MiddleButtonDown(int X, int Y);
  void EndPanning();
  void PaintTransient(gui::TCanvas& Canvas);
  void PaintSnapMarker(gui::TCanvas& Canvas);
  void PaintInvalidCross(gui::TCanvas& Canvas);

  gui::TControl& FControl;
  TCmdCADView& FView;
  bool FLeftDown = false;
};

// Blends Color into the rectangle of a 32-bit picture from TopLeft to TopLeft
// + (Columns, Rows), both ends included: every blue, green and red byte moves
// towards the colour by the weight (100 - Percent) / 100 (255/256 for 0). A
// rectangle that does not lie inside the picture is not blended and the user
// is told "Unable to Alpha Blend bitmap".
void BlendColor(gui::TRasterImage& Bitmap, gui::TColor Color, int Percent, int Rows, int Columns, gui::TPoint TopLeft);
