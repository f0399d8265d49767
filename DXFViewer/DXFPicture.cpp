// The viewer's picture of a drawing.
#include "DXFPicture.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "gui/canvas/Canvas.h"

namespace {

// Holds a drawing's entities and layers and shows them through a movable, scalable view. Project
// reduces a point to the screen's right and up directions; FOrigin, the projected point at the top
// left of the window, and FScale, in pixels per drawing unit, then give the pixel, with Y turned
// downwards. A new drawing, view direction or box calls Extents and then Fit, in that order,
// because Fit reads the bounds that Extents leaves. Painting, picking and area selection share the
// layer test in Shown and the pixel lines of Outline.
struct TAxes {
  double Right[3], Up[3];
};

// The screen's right and up directions in the drawing for each view: the side and corner views
// look at the origin with the drawing's Z up, the bottom view from below.
TAxes AxesOf(TDXFView V) {
  // These factors bring the corner views' axes to length 1, as in (1, 1, 2) / sqrt(6), so that
  // lengths along the screen axes keep their scale.
  const double r2 = 1 / std::sqrt(2.0), r6 = 1 / std::sqrt(6.0);
  switch (V) {
    case vTop: return {{1, 0, 0}, {0, 1, 0}};
    case vBottom: return {{1, 0, 0}, {0, -1, 0}};
    case vLeft: return {{0, -1, 0}, {0, 0, 1}};
    case vRight: return {{0, 1, 0}, {0, 0, 1}};
    case vFront: return {{1, 0, 0}, {0, 0, 1}};
    case vBack: return {{-1, 0, 0}, {0, 0, 1}};
    case vSW: return {{r2, -r2, 0}, {r6, r6, 2 * r6}};
    case vSE: return {{r2, r2, 0}, {-r6, r6, 2 * r6}};
    case vNW: return {{-r2, -r2, 0}, {r6, -r6, 2 * r6}};
    case vNE: return {{-r2, r2, 0}, {-r6, -r6, 2 * r6}};
  }
  return {{1, 0, 0}, {0, 1, 0}};
}

// The axes of an eye looking at the origin from the azimuth and elevation (degrees), Z up.
TAxes AxesOf(double Azimuth, double Elevation) {
  const double a = Azimuth * std::numbers::pi / 180, e = Elevation * std::numbers::pi / 180;
  const double eye[3] = {std::cos(e) * std::cos(a), std::cos(e) * std::sin(a), std::sin(e)};
  // Right depends on the azimuth alone, so it stays defined when the eye looks straight down. Up
  // is the cross product of eye and right: azimuth -90 with elevation 90 gives right (1, 0, 0) and
  // up (0, 1, 0), the top view.
  const double right[3] = {-std::sin(a), std::cos(a), 0};
  return {{right[0], right[1], right[2]},
          {eye[1] * right[2] - eye[2] * right[1], eye[2] * right[0] - eye[0] * right[2],
           eye[0] * right[1] - eye[1] * right[0]}};
}

int Round(double V) {
  constexpr double limit = 1e8;  // far outside any screen; keeps the cast defined
  return int(std::lround(std::clamp(V, -limit, limit)));
}

double DistanceToSegment(gui::TPoint P, gui::TPoint A, gui::TPoint B) {
  const double dx = B.X - A.X, dy = B.Y - A.Y, len2 = dx * dx + dy * dy;
  // The foot of the perpendicular, held within the segment so that points beyond an end measure to
  // that end. A segment of no length is treated as a point.
  double t = len2 > 0 ? ((P.X - A.X) * dx + (P.Y - A.Y) * dy) / len2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(P.X - (A.X + t * dx), P.Y - (A.Y + t * dy));
}

gui::TColor Gray(gui::TColor C) {
  const int r = C & 0xFF, g = (C >> 8) & 0xFF, b = (C >> 16) & 0xFF;
  // The weights add up to 100, so white stays 255, while pure red becomes 76.
  const int y = (r * 30 + g * 59 + b * 11) / 100;
  return gui::TColor(y | (y << 8) | (y << 16));
}

// The lines of a text: a multi-line text's paragraphs end at "\P".
std::vector<std::string> TextLines(const TDXFEntity& E) {
  std::vector<std::string> lines;
  if (E.EntName != "MTEXT") return {E.Text};
  // "A\PB" gives two lines, and a text that ends in the mark gives an empty last line.
  std::string rest = E.Text;
  for (std::size_t at; (at = rest.find("\\P")) != std::string::npos; rest.erase(0, at + 2))
    lines.push_back(rest.substr(0, at));
  lines.push_back(rest);
  return lines;
}

}  // namespace

// The points that bound what is drawn of the entity: a spline's drawn points, as its control
// points may lie far off the curve.
std::vector<TDXFPoint> TDXFPicture::ReachPoints(const TDXFEntity& E) const {
  return E.EntName == "SPLINE" ? SplinePolyline(E, std::max(2, Options.SplineParts)) : E.Points;
}

void TDXFPicture::SetDrawing(std::vector<TDXFEntity> Entities, std::vector<TDXFLayer> Layers) {
  FEntities = std::move(Entities);
  FLayers = std::move(Layers);
  FPrevious.reset();
  FBox.reset();  // a box belongs to the entities it was made from
  Extents();
  Fit();
}

void TDXFPicture::Clear() {
  FEntities.clear();
  FLayers.clear();
  FPrevious.reset();
  FBox.reset();
  // Without entities or box this sets the bounds to zero; scale and origin are then set directly
  // instead of by Fit.
  Extents();
  FScale = 1;
  FOrigin = {0, 0};
}

void TDXFPicture::SetView(TDXFView V) {
  // The eye of each standard view, as azimuth and elevation, where the orbit starts from.
  constexpr double iso = 35.264389682754654;  // the elevation of a cube's diagonal
  // Indexed by the view's value, so the rows must stay in the order of TDXFView.
  constexpr double eyes[10][2] = {{-90, 90}, {-90, -90},  {180, 0},   {0, 0},     {-90, 0},
                                  {90, 0},   {-135, iso}, {-45, iso}, {135, iso}, {45, iso}};
  FView = V;
  FAzimuth = eyes[V][0];
  FElevation = eyes[V][1];
  FOrbited = false;
  Extents();
  Fit();
}

void TDXFPicture::Orbit(double DAzimuth, double DElevation) {
  // fmod keeps the sign: 350 + 20 gives 10, and -350 - 20 gives -10. The elevation stops at the
  // poles, so the picture never tips over.
  FAzimuth = std::fmod(FAzimuth + DAzimuth, 360.0);
  FElevation = std::clamp(FElevation + DElevation, -90.0, 90.0);
  // From here on Project and ToDrawing take their axes from the two angles, until SetView returns
  // to a standard view.
  FOrbited = true;
  Extents();
  Fit();
}

void TDXFPicture::SetClientSize(int Width, int Height) {
  // Decided before the stored size is overwritten. Only a fitted view follows the window; one the
  // user has zoomed or scrolled keeps its scale and origin.
  const bool refit = FFitted && (Width != FWidth || Height != FHeight);
  FWidth = std::max(Width, 1);
  FHeight = std::max(Height, 1);
  if (refit) Fit();
}

TDXFPicture::TVec TDXFPicture::Project(const TDXFPoint& P) const {
  const TAxes a = FOrbited ? AxesOf(FAzimuth, FElevation) : AxesOf(FView);
  return {P.X * a.Right[0] + P.Y * a.Right[1] + P.Z * a.Right[2], P.X * a.Up[0] + P.Y * a.Up[1] + P.Z * a.Up[2]};
}

void TDXFPicture::SetBox(bool On) {
  FBox.reset();
  if (On) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    // Starts inside out, so the first point sets both corners. If the box is still inside out
    // after the loop, no point was found.
    TBox b{{inf, inf, inf}, {-inf, -inf, -inf}};
    for (const TDXFEntity& e : FEntities) {
      if (e.EntName == "INSERT") continue;  // its block's entities count
      for (const TDXFPoint& p : ReachPoints(e)) {
        // The radius widens X and Y but not Z, because circles and arcs lie flat in the drawing's
        // XY plane.
        b.Min = {std::min(b.Min.X, p.X - e.Radius), std::min(b.Min.Y, p.Y - e.Radius), std::min(b.Min.Z, p.Z)};
        b.Max = {std::max(b.Max.X, p.X + e.Radius), std::max(b.Max.Y, p.Y + e.Radius), std::max(b.Max.Z, p.Z)};
      }
    }
    if (b.Min.X <= b.Max.X) FBox = b;  // an empty drawing has no box
  }
  Extents();
  Fit();
}

void TDXFPicture::Extents() {
  constexpr double inf = std::numeric_limits<double>::infinity();
  double lo[2] = {inf, inf}, hi[2] = {-inf, -inf};
  // The radius is added in both screen directions. For a tilted circle this can be more than its
  // true reach, but not less.
  auto take = [&](const TDXFPoint& p, double r) {
    const TVec v = Project(p);
    lo[0] = std::min(lo[0], v.X - r), hi[0] = std::max(hi[0], v.X + r);
    lo[1] = std::min(lo[1], v.Y - r), hi[1] = std::max(hi[1], v.Y + r);
  };
  if (FBox) {  // the views show all of the box, whatever lies in it
    const TBox& b = *FBox;
    // The three low bits of i choose the corner: 5 is binary 101, which takes the largest X, the
    // smallest Y and the largest Z.
    for (int i = 0; i < 8; ++i)
      take({i & 1 ? b.Max.X : b.Min.X, i & 2 ? b.Max.Y : b.Min.Y, i & 4 ? b.Max.Z : b.Min.Z}, 0);
    FMin[0] = lo[0], FMin[1] = lo[1], FMax[0] = hi[0], FMax[1] = hi[1];
    return;
  }
  for (const TDXFEntity& e : FEntities) {
    if (e.EntName == "INSERT") continue;  // its block's entities count
    for (const TDXFPoint& p : ReachPoints(e)) take(p, e.Radius);
    if (e.Points.empty() || (e.EntName != "TEXT" && e.EntName != "MTEXT")) continue;
    // The text's reach, roughly: up from a text's base line, down from a multi-line text's top.
    const TDXFPoint& p = e.Points[0];
    const double lines = double(TextLines(e).size());
    // A negative value reaches upwards. A TEXT of height 10 with 5 characters reaches 30 to the
    // right, at 0.6 heights each, and 10 up; its rotation is not taken into account.
    const double down = e.EntName == "MTEXT" ? e.Height * 1.5 * lines : -e.Height;
    take({p.X + e.Height * double(e.Text.size()) * 0.6, p.Y - down, p.Z}, 0);
  }
  // Nothing was taken, so the infinities are replaced by an empty extent at the origin, which Fit
  // can work with.
  if (lo[0] > hi[0]) lo[0] = lo[1] = hi[0] = hi[1] = 0;
  FMin[0] = lo[0], FMin[1] = lo[1], FMax[0] = hi[0], FMax[1] = hi[1];
}

void TDXFPicture::Fit() {
  if (FFitted || !FPrevious) FPrevious = TState{FScale, FOrigin};
  // The lower limit keeps a single point, or a line along one axis, from dividing by zero.
  const double w = std::max(FMax[0] - FMin[0], 1e-9), h = std::max(FMax[1] - FMin[1], 1e-9);
  const double margin = Options.Border ? 0.95 : 1.0;
  // The tighter direction decides. An extent of 200 by 100 in a window of 800 by 600 gives min(4,
  // 6) = 4, or 3.8 with the border.
  FScale = std::min(FWidth / w, FHeight / h) * margin;
  if (!std::isfinite(FScale) || FScale <= 0) FScale = 1;
  const double cx = (FMin[0] + FMax[0]) / 2, cy = (FMin[1] + FMax[1]) / 2;
  // Half a window left of and above the middle. For the middle (100, 50) at scale 4 in 800 by 600
  // pixels, the origin is (0, 125).
  FOrigin = {cx - FWidth / 2.0 / FScale, cy + FHeight / 2.0 / FScale};
  FFitted = true;
}

void TDXFPicture::SetScale(double S, gui::TPoint About) {
  // A scale that cannot be used leaves the view and the remembered previous state untouched.
  if (!std::isfinite(S) || S <= 0) return;
  S = std::clamp(S, 1e-9, 1e9);
  FPrevious = TState{FScale, FOrigin};
  // The drawing point under About stays where it is on the screen. From origin (0, 125) at scale
  // 4, pixel (400, 300) is (100, 50); at scale 8 the origin becomes (50, 87.5), which puts the
  // same point under that pixel.
  const TVec at{FOrigin.X + About.X / FScale, FOrigin.Y - About.Y / FScale};
  FScale = S;
  FOrigin = {at.X - About.X / S, at.Y + About.Y / S};
  FFitted = false;
}

void TDXFPicture::Previous() {
  if (!FPrevious) return;
  // The current state takes the place of the one restored, so a second call goes back again.
  const TState now{FScale, FOrigin};
  FScale = FPrevious->Scale;
  FOrigin = FPrevious->Origin;
  FPrevious = now;
  FFitted = false;
}

void TDXFPicture::ScrollBy(int DX, int DY) {
  // The distances are in pixels. Positive values move the window right and down over the drawing,
  // so the drawing itself shifts left and up.
  FOrigin.X += DX / FScale;
  FOrigin.Y -= DY / FScale;
  FFitted = false;
}

gui::TRect TDXFPicture::ScreenBox() const {
  // The largest drawing Y gives the top edge, because screen Y runs downwards.
  return {Round((FMin[0] - FOrigin.X) * FScale), Round((FOrigin.Y - FMax[1]) * FScale),
          Round((FMax[0] - FOrigin.X) * FScale), Round((FOrigin.Y - FMin[1]) * FScale)};
}

gui::TCanvas& TDXFPicture::Canvas() {
  if (FPainting) return *FPainting;
  FNowhere.Clear();
  return FNowhere;
}

// Covers window size, scale, origin, fitted flag and previous state. View direction, orbit, box
// and extents are not part of it, so a restored state fits only while those are unchanged.
TDXFPicture::TViewState TDXFPicture::SaveView() const { return {FWidth, FHeight, FScale, FOrigin, FFitted, FPrevious}; }

void TDXFPicture::RestoreView(const TViewState& S) {
  FWidth = S.Width, FHeight = S.Height, FScale = S.Scale;
  FOrigin = S.Origin;
  FFitted = S.Fitted;
  FPrevious = S.Previous;
}

gui::TPoint TDXFPicture::ToScreen(const TDXFPoint& P) const {
  const TVec v = Project(P);
  return {Round((v.X - FOrigin.X) * FScale), Round((FOrigin.Y - v.Y) * FScale)};
}

TDXFPoint TDXFPicture::ToDrawing(gui::TPoint P) const {
  const double u = FOrigin.X + P.X / FScale, v = FOrigin.Y - P.Y / FScale;
  const TAxes a = FOrbited ? AxesOf(FAzimuth, FElevation) : AxesOf(FView);
  // The inverse of ToScreen, apart from rounding, for points in the plane through the drawing's
  // origin that faces the viewer. The depth is lost in projection, so the top view gives Z = 0 and
  // the front view Y = 0.
  return {u * a.Right[0] + v * a.Up[0], u * a.Right[1] + v * a.Up[1], u * a.Right[2] + v * a.Up[2]};
}

void TDXFPicture::ShowPoint(const TDXFPoint& P, double ScalePercent) {
  FPrevious = TState{FScale, FOrigin};
  // 100 percent is one pixel per drawing unit; zero or less keeps the present scale.
  if (ScalePercent > 0) FScale = ScalePercent / 100;
  const TVec v = Project(P);
  FOrigin = {v.X - FWidth / 2.0 / FScale, v.Y + FHeight / 2.0 / FScale};
  FFitted = false;
}

const TDXFLayer* TDXFPicture::LayerOf(const TDXFEntity& E) const {
  // Names are compared exactly, and the first match wins.
  for (const TDXFLayer& l : FLayers)
    if (l.Name == E.Layer) return &l;
  return nullptr;
}

bool TDXFPicture::Shown(const TDXFEntity& E) const {
  const TDXFLayer* l = LayerOf(E);
  // An entity whose layer is not in the table is shown.
  return !l || (l->Visible && !l->Frozen);
}

gui::TColor TDXFPicture::ColorOf(const TDXFEntity& E) const {
  const gui::TColor ink = Options.BlackBackground ? gui::clWhite : gui::clBlack;
  if (Options.DrawMode == dmBlack) return ink;
  gui::TColor c = ink;
  // 256 takes the layer's colour and 1 to 255 an index colour. Other numbers, and a layer that is
  // not in the table, leave the ink.
  if (E.ColorIndex == 256) {
    if (const TDXFLayer* l = LayerOf(E)) c = l->Color;
  } else if (E.ColorIndex >= 1 && E.ColorIndex <= 255) {
    c = ColorOfIndex(E.ColorIndex);
  }
  // Colour 7 (and a layer of it) is the ink: black on white, white on black.
  if (c == gui::clWhite || c == gui::clBlack) c = ink;
  return Options.DrawMode == dmGray ? Gray(c) : c;
}

std::vector<std::vector<gui::TPoint>> TDXFPicture::Outline(const TDXFEntity& E) const {
  std::vector<std::vector<gui::TPoint>> out;
  const std::string& t = E.EntName;
  // A spline may have fit points only, so its missing control points do not mean there is nothing
  // to draw.
  if (E.Points.empty() && (t != "SPLINE" || E.FitPoints.empty())) return out;
  if (t == "LINE" || t == "LWPOLYLINE" || t == "POLYLINE" || t == "3DFACE") {
    std::vector<gui::TPoint> line;
    for (const TDXFPoint& p : E.Points) line.push_back(ToScreen(p));
    // Drops the repeated corner of a triangle, so that closing the line below does not add an edge
    // of no length.
    if (t == "3DFACE" && E.Points[3] == E.Points[2]) line.pop_back();
    if ((E.Closed || t == "3DFACE") && line.size() > 2) line.push_back(line.front());
    out.push_back(std::move(line));
  } else if (t == "CIRCLE" || t == "ARC") {
    const TDXFPoint& c = E.Points[0];
    double from = 0, sweep = 360;
    if (t == "ARC") {
      from = E.StartAngle;
      sweep = std::fmod(E.EndAngle - E.StartAngle, 360.0);
      // An arc from 350 to 10 has a remainder of -340 and so sweeps 20 degrees. Equal angles give
      // a full circle.
      if (sweep <= 0) sweep += 360;
    }
    const int parts = std::max(2, Options.CircleParts);
    // CircleParts counts for a full circle and an arc takes its share, rounded up: with 36 parts,
    // a quarter arc gets 9.
    const int n = std::max(2, int(std::ceil(parts * sweep / 360)));
    std::vector<gui::TPoint> line;
    for (int i = 0; i <= n; ++i) {
      const double a = (from + sweep * i / n) * std::numbers::pi / 180;
      line.push_back(ToScreen({c.X + E.Radius * std::cos(a), c.Y + E.Radius * std::sin(a), c.Z}));
    }
    out.push_back(std::move(line));
  } else if (t == "SPLINE") {
    std::vector<gui::TPoint> line;
    for (const TDXFPoint& p : SplinePolyline(E, std::max(2, Options.SplineParts))) line.push_back(ToScreen(p));
    out.push_back(std::move(line));
  } else if (t == "TEXT" || t == "MTEXT") {
    // A single point, which EntityAt measures to directly and EntitiesInside tests like any other
    // point.
    out.push_back({ToScreen(E.Points[0])});
  }
  return out;
}

void TDXFPicture::DrawText(gui::TCanvas& C, const TDXFEntity& E) const {
  const int px = Round(E.Height * FScale);
  if (px < 2) return;  // too small to read: left out, as a dot would say nothing
  C.Font.Name = "DejaVu Sans";
  C.Font.Height = -std::min(px, 2000);
  C.Font.Color = ColorOf(E);
  // The font takes tenths of a degree, so 45 degrees becomes 450. Outside the plan view, text is
  // drawn level, and the line offsets below use angle 0 to match.
  C.Font.Orientation = PlanView() ? Round(E.Rotation * 10) : 0;
  C.Brush.Style = gui::TBrushStyle::bsClear;
  const std::vector<std::string> lines = TextLines(E);
  const double a = (PlanView() ? E.Rotation : 0) * std::numbers::pi / 180;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // A text stands on its insertion point; a multi-line text hangs from it, one line per 1.5 heights.
    const double down = E.EntName == "MTEXT" ? E.Height * 1.5 * double(i) : -E.Height;
    const TDXFPoint& p = E.Points[0];
    // Moves at right angles to the baseline. At rotation 0, a TEXT of height 10 starts 10 units
    // above its insertion point, and the second line of an MTEXT starts 15 units below the first.
    const gui::TPoint s = ToScreen({p.X + down * std::sin(a), p.Y - down * std::cos(a), p.Z});
    C.TextOut(s.X, s.Y, lines[i]);
  }
}

void TDXFPicture::Paint(gui::TCanvas& C, const std::vector<const TDXFEntity*>& Selected) {
  C.Brush.Style = gui::TBrushStyle::bsSolid;
  C.Brush.Color = Options.BlackBackground ? gui::clBlack : gui::clWhite;
  C.FillRect({0, 0, FWidth, FHeight});
  for (const TDXFEntity& e : FEntities) {
    if (!Shown(e)) continue;
    // Selection is by address, so the pointers must refer to this picture's own entities and lose
    // their meaning when SetDrawing replaces them.
    const bool selected = std::find(Selected.begin(), Selected.end(), &e) != Selected.end();
    C.Pen.Color = ColorOf(e);
    C.Pen.Style = selected ? gui::TPenStyle::psDash : gui::TPenStyle::psSolid;
    C.Pen.Width =
        Options.LineWeights && e.LineWeight > 0 ? std::max(1, Round(e.LineWeight * 0.0378)) : Options.NullWidth;
    C.Pen.Mode = gui::TPenMode::pmCopy;
    if (e.EntName == "TEXT" || e.EntName == "MTEXT") {
      DrawText(C, e);
      continue;
    }
    if (!Options.SplitArcs && e.EntName == "CIRCLE" && !e.Points.empty()) {
      const gui::TPoint c = ToScreen(e.Points[0]);
      const int r = Round(e.Radius * FScale);
      // With a solid brush, the ellipse would be filled and cover what was drawn before it.
      C.Brush.Style = gui::TBrushStyle::bsClear;
      C.Ellipse(c.X - r, c.Y - r, c.X + r, c.Y + r);
      continue;
    }
    for (const auto& line : Outline(e))
      if (line.size() > 1) C.Polyline(line);
  }
  FPainting = &C;
}

const TDXFEntity* TDXFPicture::EntityAt(gui::TPoint P, int Aperture) const {
  const TDXFEntity* best = nullptr;
  // The half pixel, together with the strict comparison below, lets a distance equal to the
  // aperture count. At equal distances the entity that comes first is kept.
  double nearest = Aperture + 0.5;
  for (const TDXFEntity& e : FEntities) {
    if (!Shown(e) || e.EntName == "INSERT") continue;
    for (const auto& line : Outline(e)) {
      // Lines start from the best distance so far, so that only a closer segment changes the
      // result.
      double d = line.size() == 1 ? std::hypot(P.X - line[0].X, P.Y - line[0].Y) : nearest;
      for (std::size_t i = 1; i < line.size(); ++i) d = std::min(d, DistanceToSegment(P, line[i - 1], line[i]));
      if (d < nearest) nearest = d, best = &e;
    }
  }
  return best;
}

std::vector<const TDXFEntity*> TDXFPicture::EntitiesInside(const gui::TRect& R) const {
  std::vector<const TDXFEntity*> out;
  // Puts the corners in order, so the rectangle may have been drawn in any direction.
  const int l = std::min(R.Left, R.Right), r = std::max(R.Left, R.Right);
  const int t = std::min(R.Top, R.Bottom), b = std::max(R.Top, R.Bottom);
  for (const TDXFEntity& e : FEntities) {
    if (!Shown(e) || e.EntName == "INSERT") continue;
    const auto lines = Outline(e);
    // Every outline point has to lie inside, edges included. An entity without an outline is never
    // taken, and a text counts by its insertion point alone.
    bool inside = !lines.empty();
    for (const auto& line : lines)
      for (const gui::TPoint& p : line) inside = inside && p.X >= l && p.X <= r && p.Y >= t && p.Y <= b;
    if (inside) out.push_back(&e);
  }
  return out;
}
