#pragma once
// A device context over a canvas: the drawing calls of the desktop platform's dialogs and print
// code, in logical coordinates mapped onto the canvas's pixels by a window/viewport mapping
// (fixed metric and English modes, isotropic, anisotropic), with clipping in logical units, text
// aligned on its reference point in a text colour over an opaque or transparent ground, and the
// device's capabilities (size in pixels and millimetres, pixels per inch).
#include <span>
#include <string_view>
#include <vector>

#include "Canvas.h"

namespace gui {

enum class TMapMode : std::uint8_t { Text, LoMetric, HiMetric, LoEnglish, HiEnglish, Twips, Isotropic, Anisotropic };

// Text alignment flags, combined with |: one horizontal and one vertical choice.
inline constexpr unsigned TA_LEFT = 0, TA_RIGHT = 2, TA_CENTER = 6;
inline constexpr unsigned TA_TOP = 0, TA_BOTTOM = 8, TA_BASELINE = 24;
inline constexpr unsigned TA_UPDATECP = 1;  // draw at the current position and move it past the text

enum class TBkMode : std::uint8_t { Transparent = 1, Opaque = 2 };

enum class TDeviceCap : std::uint8_t {
  HorzRes,     // width in pixels
  VertRes,     // height in pixels
  HorzSize,    // width in millimetres
  VertSize,    // height in millimetres
  LogPixelsX,  // pixels per inch
  LogPixelsY,
  BitsPixel,
  Planes,
  NumColors,   // -1: more than a palette holds
  Technology,  // 1 raster display, 2 raster printer
};
inline constexpr int DT_RASDISPLAY = 1, DT_RASPRINTER = 2;

class TDeviceContext {
 public:
  // Pixels per inch of the device (the screen's 96, a printer's resolution).
  explicit TDeviceContext(TCanvas& canvas, int pixelsPerInch = ScreenPixelsPerInch, bool printer = false);
  TCanvas& Canvas() { return FCanvas; }

  int GetDeviceCaps(TDeviceCap cap) const;

  // Mapping. Setting a fixed mode or the isotropic mode sets both extents (y grows upward); the
  // anisotropic mode keeps those in force. Extents change only in the two scalable modes, and the
  // isotropic mode shrinks one viewport extent so that a logical unit is as long on both axes.
  TMapMode SetMapMode(TMapMode mode);  // the previous mode
  TMapMode GetMapMode() const { return FMode; }
  TPoint SetWindowOrg(int x, int y);  // each setter answers the previous value
  TSize SetWindowExt(int cx, int cy);
  TPoint SetViewportOrg(int x, int y);
  TSize SetViewportExt(int cx, int cy);
  TPoint GetWindowOrg() const { return FWindowOrg; }
  TSize GetWindowExt() const { return FWindowExt; }
  TPoint GetViewportOrg() const { return FViewportOrg; }
  TSize GetViewportExt() const { return FViewportExt; }
  TPoint LPtoDP(TPoint p) const;
  TPoint DPtoLP(TPoint p) const;
  TRect LPtoDP(const TRect& r) const;  // normalised: Left < Right, Top < Bottom in pixels
  TRect DPtoLP(const TRect& r) const;  // corners mapped back, in the order of the device rectangle

  // Tools. A pen's width is logical (0 and 1 draw one pixel); a font's height is logical too,
  // negative for the character height, as the platform creates fonts.
  void SelectPen(TColor colour, TPenStyle style = TPenStyle::psSolid, int width = 0);
  void SelectBrush(TColor colour, TBrushStyle style = TBrushStyle::bsSolid);
  void SelectNullBrush() { SelectBrush(clWhite, TBrushStyle::bsClear); }
  void SelectFont(std::string_view face, int logicalHeight, TFontStyles style = 0, int escapement = 0);
  // A font of a size in tenths of a point on this device, whatever the mapping.
  void SelectPointFont(std::string_view face, int tenthsOfPoint, TFontStyles style = 0);

  // Drawing in logical coordinates.
  void MoveTo(int x, int y);
  void LineTo(int x, int y);
  TPoint GetCurrentPosition() const { return FPosition; }
  void Polyline(std::span<const TPoint> points);
  void Polygon(std::span<const TPoint> points);
  void Rectangle(int x1, int y1, int x2, int y2);
  void Ellipse(int x1, int y1, int x2, int y2);
  // Counter-clockwise as seen on the device, from the ray towards (x3,y3) to the ray towards (x4,y4).
  void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
  void FillRect(const TRect& r, TColor colour);
  void FrameRect(const TRect& r, TColor colour);
  void SetPixel(int x, int y, TColor colour);

  // Clipping in logical coordinates (the device's whole area when none is set).
  void IntersectClipRect(int x1, int y1, int x2, int y2);
  void SelectClipNone() { FCanvas.ResetClip(); }
  TRect GetClipBox() const { return DPtoLP(FCanvas.ClipRect()); }

  // Text.
  unsigned SetTextAlign(unsigned align);  // the previous alignment
  unsigned GetTextAlign() const { return FAlign; }
  TColor SetTextColor(TColor colour);
  TColor SetBkColor(TColor colour);
  TBkMode SetBkMode(TBkMode mode);
  void TextOut(int x, int y, std::string_view text);
  TSize GetTextExtent(std::string_view text);  // logical

 private:
  double ScaleX() const { return static_cast<double>(FViewportExt.cx) / FWindowExt.cx; }
  double ScaleY() const { return static_cast<double>(FViewportExt.cy) / FWindowExt.cy; }
  bool Scalable() const { return FMode == TMapMode::Isotropic || FMode == TMapMode::Anisotropic; }
  void FixIsotropic();
  int DeviceLength(int logical, bool vertical) const;
  std::vector<TPoint> ToDevice(std::span<const TPoint> points) const;

  TCanvas& FCanvas;
  int FPixelsPerInch;
  bool FPrinter;
  TMapMode FMode = TMapMode::Text;
  TPoint FWindowOrg, FViewportOrg;
  TSize FWindowExt{1, 1}, FViewportExt{1, 1};
  TPoint FPosition;
  unsigned FAlign = TA_LEFT | TA_TOP;
  TColor FTextColor = clBlack, FBkColor = clWhite;
  TBkMode FBkMode = TBkMode::Opaque;
};

}  // namespace gui
