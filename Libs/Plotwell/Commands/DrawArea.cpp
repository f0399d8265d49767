/*
 * Turns the control's events into calls on the view and paints the area in two layers. TDrawArea
 * hooks the events in its constructor; the mouse handlers change state held in the view (panning,
 * mouse inside, cross hair position) and ask for a repaint, and Paint reads that state later.
 * Paint plays back the recorded drawing calls first and then draws the changing parts over them on
 * the same canvas. The cross hairs keep a world position and convert it to pixels only when drawn.
 * A middle press waits inside its own handler to learn whether it means zoom or pan.
 */
#include "DrawArea.h"

#include "CmdCADView.h"
#include "Plotwell/CADDraw.h"
#include "Plotwell/Coord2D.h"
#include "Plotwell/Entities.h"
#include "Plotwell/Layer.h"
#include "gui/Dialogs.h"
#include "gui/Timers.h"
#include "gui/Translation.h"
#include "imperial/Imperial.h"
#include "parser/MorvantaTypes.h"
#include "utf8ini/Utf8Ini.h"

#include <algorithm>
#include <cmath>

using namespace gui;

namespace {

constexpr const char* CrosshairsSection = "Crosshairs";

// Without an ini file the default is returned, so a view with no settings gets an aperture of 10
// and a target of 3.
std::uint8_t ByteSetting(const TUtf8Ini* Ini, const char* Key, int Default) {
  const int v = Ini ? Ini->ReadInteger(CrosshairsSection, Key, Default) : Default;
  return static_cast<std::uint8_t>(v);
}

// A position relative to the datum for the status line.
std::string StatusText(const RPoint2D& P) {
  // Positions are held in millimetres; unless imperial text is active they show two decimals, so
  // (12.5, 3) reads "12.50 : 3.00".
  if (ImperialText().Active()) return FormatText("%s : %s", {MMToImpStr(P.X), MMToImpStr(P.Y)});
  return FormatText("%s : %s", {FormatFixed(P.X, 2), FormatFixed(P.Y, 2)});
}

}  // namespace

// ---- TCrossHairs ---------------------------------------------------------------------

TCrossHairs::TCrossHairs(TCADDraw& aCAD, TCmdCADView& aParent, const TUtf8Ini* Ini) : FDrawer(aCAD), FParent(aParent) {
  AperturePixels = ByteSetting(Ini, "Aperture", 10);
  TargetSize = ByteSetting(Ini, "Target", 3);
  Short = Ini ? Ini->ReadBool(CrosshairsSection, "Short", true) : true;
  Length = Ini ? Ini->ReadInteger(CrosshairsSection, "Length", 50) : 50;
  const std::string color = Ini ? Ini->ReadString(CrosshairsSection, "Color", "clBlack") : "clBlack";
  // A colour text that StringToColor does not recognise falls back to black.
  Color = StringToColor(color).value_or(clBlack);
  // The sizes are copied here once: a later change to AperturePixels or TargetSize does not reach
  // CrosshairSizes by itself.
  CrosshairSizes().Aperture = AperturePixels;
  CrosshairSizes().Target = TargetSize;
}

// The scale factor is pixels per world unit: 10 pixels at a scale of 0.5 are 20 world units. A
// scale of 0 returns the pixel count instead of dividing by zero.
double TCrossHairs::Aperture() const {
  return FDrawer.ScaleFactor != 0 ? AperturePixels / FDrawer.ScaleFactor : AperturePixels;
}

int TCrossHairs::TargetPixels() const { return Mode == TCrossHairMode::cmSnap ? AperturePixels : TargetSize; }

// Dividing by the scale keeps the tolerance the same size on the screen at each zoom: 3 pixels are
// 6 world units at a scale of 0.5.
double TCrossHairs::Target() const {
  const double pixels = TargetPixels();
  return FDrawer.ScaleFactor != 0 ? pixels / FDrawer.ScaleFactor : pixels;
}

void TCrossHairs::Move(const TPoint& P, const RPoint2D& Datum, double Grid) {
  RPoint2D w = FDrawer.WindowToWorld(P);
  if (Grid != 0) {
    // Truncation pulls the position towards the datum on both sides of it. With a datum of 5 and a
    // grid of 10, 38 gives 5 + 10 * 3 = 35, and -38 gives 5 + 10 * -4 = -35.
    const RPoint2D snapped{Datum.X + Grid * std::trunc((w.X - Datum.X) / Grid),
                           Datum.Y + Grid * std::trunc((w.Y - Datum.Y) / Grid)};
    // A tiny grid can make the division overflow; the unsnapped position is then used, so Position
    // does not become infinite or NaN through the grid.
    if (std::isfinite(snapped.X) && std::isfinite(snapped.Y)) w = snapped;
  }
  if (w.X != Position.X || w.Y != Position.Y) Position = w;
}

void TCrossHairs::Draw(TCanvas& aCanvas) const {
  // Two separate conditions hide the cross hairs: Visible is cleared while panning, and
  // MouseInDrawArea when the mouse leaves.
  if (!Visible || !FParent.MouseInDrawArea) return;
  const TPoint c = FDrawer.WorldToScreen(Position);
  aCanvas.Pen = TPen{Color, TPenStyle::psSolid, TPenMode::pmCopy, 1};
  // The clear brush lets the drawing show through the square drawn below.
  aCanvas.Brush.Style = TBrushStyle::bsClear;
  // Long cross hairs reach only to the edges of the clip rectangle, so a partial repaint draws
  // just the piece it needs.
  const TRect clip = aCanvas.ClipRect();
  if (Short) {
    aCanvas.MoveTo(c.X - Length, c.Y);
    aCanvas.LineTo(c.X + Length, c.Y);
    aCanvas.MoveTo(c.X, c.Y - Length);
    aCanvas.LineTo(c.X, c.Y + Length);
  } else {
    aCanvas.MoveTo(clip.Left, c.Y);
    aCanvas.LineTo(clip.Right, c.Y);
    aCanvas.MoveTo(c.X, clip.Top);
    aCanvas.LineTo(c.X, clip.Bottom);
  }
  if (Mode == TCrossHairMode::cmNormal) return;
  const int h = Mode == TCrossHairMode::cmSnap ? AperturePixels : TargetSize;
  // Rectangle leaves out its right and bottom edge, so the extra 1 centres the square on c: h = 3
  // covers c - 3 to c + 3.
  aCanvas.Rectangle(c.X - h, c.Y - h, c.X + h + 1, c.Y + h + 1);
}

// ---- TStaticPicture and TMeasuringCanvas ----------------------------------------------------

TStaticPicture::TStaticPicture() : TRecordingCanvas({0, 0, 1000, 1000}, InstalledFontMeasurer()) {}

// The base class records the call, and the picture itself is kept here in the same order. Replay
// depends on that order to give each Image operation its picture.
void TStaticPicture::DoImage(const TRect& target, const TRasterImage& image, TColor transparent) {
  TRecordingCanvas::DoImage(target, image, transparent);
  FImages.push_back(image);
}

// Plays the recorded operations onto Target in their original order, so later ones cover earlier
// ones as they did when recorded.
void TStaticPicture::Replay(TCanvas& Target) const {
  std::size_t image = 0;
  bool clipped = false;
  for (const RCanvasOp& op : Ops()) {
    // Each operation carries its own pen, brush and font, so none depends on what the one before
    // it left on the canvas.
    Target.Pen = op.Pen;
    Target.Brush = op.Brush;
    Target.Font = op.Font;
    const TRect& r = op.Rect;
    switch (op.Kind) {
      case TCanvasOpKind::Line:
        Target.MoveTo(op.Points[0].X, op.Points[0].Y);
        Target.LineTo(op.Points[1].X, op.Points[1].Y);
        break;
      case TCanvasOpKind::Polyline: Target.Polyline(op.Points); break;
      case TCanvasOpKind::Polygon: Target.Polygon(op.Points); break;
      case TCanvasOpKind::Bezier: Target.PolyBezier(op.Points); break;
      case TCanvasOpKind::Rectangle:
        if (op.CornerW > 0 || op.CornerH > 0)
          Target.RoundRect(r.Left, r.Top, r.Right, r.Bottom, op.CornerW, op.CornerH);
        else
          Target.Rectangle(r);
        break;
      case TCanvasOpKind::FillRect: Target.FillRect(r); break;
      case TCanvasOpKind::FrameRect: Target.FrameRect(r); break;
      case TCanvasOpKind::Ellipse: Target.Ellipse(r.Left, r.Top, r.Right, r.Bottom); break;
      case TCanvasOpKind::Arc:
      case TCanvasOpKind::Pie:
      case TCanvasOpKind::Chord: {
        // The two points give the directions in which the curve starts and ends; the rectangle
        // bounds the full ellipse.
        const TPoint a = op.Points[0], b = op.Points[1];
        if (op.Kind == TCanvasOpKind::Arc) Target.Arc(r.Left, r.Top, r.Right, r.Bottom, a.X, a.Y, b.X, b.Y);
        if (op.Kind == TCanvasOpKind::Pie) Target.Pie(r.Left, r.Top, r.Right, r.Bottom, a.X, a.Y, b.X, b.Y);
        if (op.Kind == TCanvasOpKind::Chord) Target.Chord(r.Left, r.Top, r.Right, r.Bottom, a.X, a.Y, b.X, b.Y);
        break;
      }
      case TCanvasOpKind::Pixel: Target.SetPixel(op.Points[0].X, op.Points[0].Y, op.Color); break;
      case TCanvasOpKind::Text:
        if (op.HasClip)
          Target.TextRect(r, op.Points[0].X, op.Points[0].Y, op.Text);
        else
          Target.TextOut(op.Points[0].X, op.Points[0].Y, op.Text);
        break;
      case TCanvasOpKind::Image:
        // The counter moves on once per Image operation and pairs it with the picture stored by
        // DoImage; an operation without a stored picture is skipped.
        if (image < FImages.size()) {
          const TRasterImage& pic = FImages[image++];
          // A picture at its own size is drawn with the recorded colour; another size goes through
          // StretchDraw, which is given no colour.
          if (pic.Width == r.Width() && pic.Height == r.Height())
            Target.Draw(r.Left, r.Top, pic, op.Color);
          else
            Target.StretchDraw(r, pic);
        }
        break;
      case TCanvasOpKind::Clip:
        clipped = true;
        if (op.HasClip)
          Target.SetClipRect(r);
        else
          Target.ResetClip();
        break;
    }
  }
  // A clip left over from the recording would cut off the graphics that Paint draws next on this
  // canvas.
  if (clipped) Target.ResetClip();
}

// Texts are measured with the measurer that TStaticPicture also uses, so sizes computed outside
// painting agree with the recorded ones.
TSize TMeasuringCanvas::DoTextExtent(std::string_view text) { return InstalledFontMeasurer().Extent(Font, text); }

TTextMetric TMeasuringCanvas::DoTextMetrics() { return InstalledFontMeasurer().Metrics(Font); }

// ---- TDrawArea ---------------------------------------------------------------------------------

TDrawArea::TDrawArea(TControl& Control, TCmdCADView& aView) : FControl(Control), FView(aView) {
  // The handlers capture this, so the area must stay at the same address for as long as the
  // control can raise events.
  FControl.OnPaint = [this](TControl&, TCanvas& c) { Paint(c); };
  FControl.OnMouseDown = [this](TControl&, TMouseButton b, TShiftState s, int x, int y) { MouseDown(b, s, x, y); };
  FControl.OnMouseMove = [this](TControl&, TShiftState s, int x, int y) { MouseMove(s, x, y); };
  FControl.OnMouseUp = [this](TControl&, TMouseButton b, TShiftState s, int x, int y) { MouseUp(b, s, x, y); };
  FControl.OnDblClick = [this](TControl&) { DblClick(); };
  FControl.OnMouseLeave = [this](TControl&) { MouseLeave(); };
  // The cross hairs are the pointer over the drawing.
  FControl.SetCursor(crNone);
}

void TDrawArea::Paint(TCanvas& Canvas) {
  TEntities* drawing = FView.Entities();
  // While the view is being destroyed, may not draw, or lacks a drawing or a drawer, only the
  // background is filled. The code below relies on both pointers being set.
  if (FView.FDestroying || !FView.AllowDraw() || !drawing || !FView.Drawer) {
    Canvas.Brush = TBrush{FView.BackgroundColor(), TBrushStyle::bsSolid};
    Canvas.FillRect(Canvas.ClipRect());
    return;
  }
  // The picture must be brought up to date before it is replayed.
  FView.RenderStaticPicture();
  FView.StaticBMP.Replay(Canvas);
  TCADDraw& drawer = *FView.Drawer;
  TCanvas* previous = drawer.Canvas;
  // The drawer is lent the control's canvas for the transient graphics only. It gets its former
  // canvas back on both ways out, since this one must not be used after the paint event.
  drawer.Canvas = &Canvas;
  try {
    PaintTransient(Canvas);
  } catch (...) {
    drawer.Canvas = previous;
    throw;
  }
  drawer.Canvas = previous;
}

// The order of the steps is the stacking order: the cross hairs lie over the entities and the snap
// marker, and the red cross of an invalid drawing over everything else.
void TDrawArea::PaintTransient(TCanvas& Canvas) {
  TCADDraw& drawer = *FView.Drawer;
  TEntities& drawing = *FView.Entities();
  // An entity without a layer counts as visible.
  auto visible = [](const TObject2D& e) { return !e.Layer() || e.Layer()->GetVisible(); };
  for (TObject* o : drawing) {
    auto* e = static_cast<TObject2D*>(o);
    if (e->HighLighted() && visible(*e)) e->Draw(drawer);
  }
  if (ICADCommand* command = FView.ActiveCommand(); command && command->GetNeedPaint()) {
    // The reference holds the command while it paints, even if the view lets go of it meanwhile.
    ICADCommandRef keep(command);
    command->Paint();
  }
  if (FView.Mode == TDrawMode::dmFence)
    if (IFenceCommand* fence = FView.FenceCommand()) fence->UpdateFence(Canvas);
  if (FView.DragObject) FView.DragObject->Draw(drawer);
  if (FView.Mode == TDrawMode::dmMove)
    for (TObject* o : drawing) {
      auto* e = static_cast<TObject2D*>(o);
      if (e->Selected() && visible(*e)) e->Draw(drawer);
    }
  PaintSnapMarker(Canvas);
  if (FView.CrossHairs) FView.CrossHairs->Draw(Canvas);
  if (!drawing.Valid()) PaintInvalidCross(Canvas);
}

void TDrawArea::PaintSnapMarker(TCanvas& Canvas) {
  if (!FView.FDrawSnapMarker || !FView.CrossHairs) return;
  // The marker takes its half-size from the cross hairs, so it grows and shrinks with their mode.
  const int h = FView.CrossHairs->TargetPixels();
  Layers().UseLayer("SnapMarker", Canvas);
  const TPoint c = FView.SnapMarkerCenter;
  Canvas.Rectangle(c.X - h, c.Y - h, c.X + h + 1, c.Y + h + 1);
  if (FView.DragObject) FView.DragObject->DrawSnapMarker(Canvas, h, *FView.Drawer);
}

void TDrawArea::PaintInvalidCross(TCanvas& Canvas) {
  const TRect v = FView.Drawer->View;
  Canvas.Pen = TPen{clRed, TPenStyle::psSolid, TPenMode::pmCopy, 3};
  Canvas.MoveTo(v.Left, v.Top);
  Canvas.LineTo(v.Right, v.Bottom);
  Canvas.MoveTo(v.Right, v.Top);
  Canvas.LineTo(v.Left, v.Bottom);
  // The wide pen is for the cross only; what is drawn next on this canvas starts from a width of
  // 1.
  Canvas.Pen.Width = 1;
}

void TDrawArea::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  FView.SetShiftState(Shift);
  if (Button == TMouseButton::mbLeft) FLeftDown = true;
  // The second press of a double click: the double click is the user's action.
  if (Button == TMouseButton::mbLeft && (Shift & ssDouble)) {
    FromDblClick = false;
    return;
  }
  // DblClick sets the flag when it arrives before its press; that one press is swallowed here and
  // the flag is cleared.
  if (FromDblClick) {
    FromDblClick = false;
    return;
  }
  // Click receives no coordinates and works from the cross hairs, so they are first brought to the
  // pressed point if no move has reported it.
  if (!FView.Panning && (CurrentMousePos.X != X || CurrentMousePos.Y != Y || !FView.MouseInDrawArea))
    MouseMove(Shift, X, Y);
  switch (Button) {
    case TMouseButton::mbLeft: FView.Click(nullptr); break;
    case TMouseButton::mbRight: FView.OnActionInput(TActionInput::aiRightClick); break;
    case TMouseButton::mbMiddle: MiddleButtonDown(X, Y); break;
  }
}

// A middle press released within PanDelayMs zooms to the whole drawing; one held longer starts
// panning. The handler stays here until that is decided.
void TDrawArea::MiddleButtonDown(int X, int Y) {
  MiddMouseUp = false;
  const std::int64_t start = TickCount();
  MiddMouseDownTick = static_cast<std::uint32_t>(start);
  MiddMouseCurrentTick = 0;
  while (!MiddMouseUp && MiddMouseCurrentTick < PanDelayMs) {
    // MouseUp runs while events are processed here and sets MiddMouseUp, which ends the loop. Each
    // wait covers only the time left: after 150 ms, at most 250 more.
    WaitForEvents(int(PanDelayMs - MiddMouseCurrentTick));
    MiddMouseCurrentTick = TickCount() - start;
  }
  if (MiddMouseUp) {
    FView.ZoomAll();
    return;
  }
  FView.Panning = true;
  SetScreenCursor(crOpenHandCursor);
  // PanStart holds window pixels, not world coordinates.
  FView.PanStart = RPoint2D{double(X), double(Y)};
  if (FView.CrossHairs) FView.CrossHairs->Visible = false;
  Invalidate();
}

// Runs on each middle release, also when no pan was started; only the screen cursor is left alone
// then.
void TDrawArea::EndPanning() {
  if (FView.Panning) SetScreenCursor(crDefault);
  FView.Panning = false;
  if (FView.CrossHairs && FView.MouseInDrawArea) FView.CrossHairs->Visible = true;
  Invalidate();
}

void TDrawArea::MouseMove(TShiftState Shift, int X, int Y) {
  FView.SetShiftState(Shift);
  FView.MouseInDrawArea = true;
  if (!FControl.Focused()) FControl.SetFocus();
  CurrentMousePos = {X, Y};
  if (!FView.Panning) {
    FView.Move(Shift, X, Y);
  } else if (Shift & ssMiddle) {
    FView.PanDrawArea(X, Y);
  } else {
    // The view still pans but the middle button is up, so the release went unseen and the pan ends
    // here.
    EndPanning();
  }
  TControl& status = FView.StatusLine();
  // Item 0 shows the command and item 1 the position, so both must exist.
  if (status.ItemCount() >= 2 && FView.CrossHairs) {
    status.Item(1).Caption = StatusText(FView.CrossHairs->Position - FView.Datum);
    status.ItemChanged(1);
    ICADCommand* command = FView.ActiveCommand();
    status.Item(0).Caption = command ? FView.CommandText(*command) : std::string();
    status.ItemChanged(0);
  }
  Invalidate();
}

void TDrawArea::MouseLeave() {
  if (!FView.MouseInDrawArea) return;
  FView.MouseInDrawArea = false;
  Invalidate();
}

void TDrawArea::MouseUp(TMouseButton Button, TShiftState Shift, int, int) {
  FView.SetShiftState(Shift);
  switch (Button) {
    case TMouseButton::mbLeft: FLeftDown = false; break;
    case TMouseButton::mbMiddle:
      MiddMouseUp = true;
      EndPanning();
      break;
    case TMouseButton::mbRight:
      // A right release also ends the wait in MiddleButtonDown.
      MiddMouseUp = true;
      if (FView.Panning) EndPanning();
      break;
  }
}

void TDrawArea::DblClick() {
  TEntities* drawing = FView.Entities();
  // A double click opens an entity only when the view is idle: no command active and the mode is
  // picking.
  if (drawing && FView.CrossHairs && !FView.ActiveCommand() && FView.Mode == TDrawMode::dmPick && FView.OnCADDblClick) {
    const TCoord2D at(FView.CrossHairs->Position);
    if (TObject2D* e = drawing->EntityHit(at, FView.CrossHairs->Target(), nullptr)) FView.OnCADDblClick(FView, *e);
  }
  // A back-end that reports the second press before the double click has
  // had that press handled already.
  FromDblClick = !FLeftDown;
}

// ---- BlendColor ------------------------------------------------------------------------------------

void BlendColor(TRasterImage& Bitmap, TColor Color, int Percent, int Rows, int Columns, TPoint TopLeft) {
  const int x0 = TopLeft.X, y0 = TopLeft.Y, x1 = x0 + Columns, y1 = y0 + Rows;
  // The far edges are blended too, so x1 equal to Width is already outside: in a picture 100 wide,
  // the last allowed x1 is 99.
  if (Rows < 0 || Columns < 0 || x0 < 0 || y0 < 0 || x1 >= Bitmap.Width || y1 >= Bitmap.Height) {
    ShowMessage(Translate("Unable to Alpha Blend bitmap"));
    return;
  }
  // Percent is the share of the old colour that stays: 100 gives weight 0 and no change, 50 gives
  // 128.
  const int w = Percent == 0 ? 255 : int((100 - Percent) / 100.0 * 256);
  const TColor rgb = ColorToRGB(Color);
  // Blue comes first because it is the lowest byte of a pixel, the one reached with shift 0.
  const int target[3] = {GetBValue(rgb), GetGValue(rgb), GetRValue(rgb)};
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      std::uint32_t px = Bitmap.At(x, y);
      for (int channel = 0; channel < 3; ++channel) {
        const int shift = 8 * channel;
        const int byte = int((px >> shift) & 0xFF);
        // With weight 128, a byte of 0 moves towards 255 by 128 * 255 / 256 = 127. The fourth byte
        // of the pixel is not touched.
        const int blended = (byte + (w * (target[channel] - byte)) / 256) & 0xFF;
        px = (px & ~(0xFFu << shift)) | (std::uint32_t(blended) << shift);
      }
      Bitmap.Set(x, y, px);
    }
}
