#pragma once
// The mouse pointer: its shape over a control (TControl::SetCursor) and over
// the whole application (the screen cursor), custom shapes made from a
// picture and a mask, and its place on the screen.
#include "gui/canvas/Canvas.h"

namespace gui {

// Pointer shapes, numbered as the desktop platform numbers its screen
// cursors; positive numbers are custom shapes (RegisterCursor).
using TCursor = int;
inline constexpr TCursor crDefault = 0;  // a control: the usual arrow; the screen: each control's own
inline constexpr TCursor crNone = -1;    // no pointer shown
inline constexpr TCursor crArrow = -2;
inline constexpr TCursor crCross = -3;
inline constexpr TCursor crIBeam = -4;
inline constexpr TCursor crHourGlass = -11;
inline constexpr TCursor crHandPoint = -21;
inline constexpr TCursor crSizeAll = -22;
inline constexpr TCursor crOpenHand = -23;  // the open hand that drags a picture around

// A custom shape: the picture, a mask of the same size (white where the
// screen shows through) and the pixel that points.
struct TCursorShape {
  TRasterImage Color;
  TRasterImage Mask;
  TPoint HotSpot;
};

// Registers (or replaces) the custom shape under Id. Throws
// std::invalid_argument for an id that is not positive, an empty picture, a
// mask of another size or a hot spot outside the picture. Controls take a
// shape when their cursor is set, so register shapes before using them.
void RegisterCursor(TCursor Id, TCursorShape Shape);
// The custom shape under Id, or nullptr.
const TCursorShape* CustomCursor(TCursor Id);

// The shape shown over the whole application in place of each control's own
// (crDefault: each control's own again), as while a picture is being panned.
TCursor ScreenCursor();
void SetScreenCursor(TCursor Cursor);

// The shape over the whole application while the scope lives (the hourglass during a long
// step); the one before comes back however the scope ends.
class TScreenCursorScope {
 public:
  explicit TScreenCursorScope(TCursor Cursor) : FBefore(ScreenCursor()) { SetScreenCursor(Cursor); }
  ~TScreenCursorScope() { SetScreenCursor(FBefore); }
  TScreenCursorScope(const TScreenCursorScope&) = delete;
  TScreenCursorScope& operator=(const TScreenCursorScope&) = delete;

 private:
  TCursor FBefore;
};

// The pointer's place in screen coordinates. Moving it does not report a
// mouse move by itself; the window system may report one.
TPoint CursorPos();
void SetCursorPos(TPoint Screen);

}  // namespace gui
