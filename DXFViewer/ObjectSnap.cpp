// Snap points of a drawing.
#include "ObjectSnap.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace {

// The kind of snap point an entity's points are.
TObjectSnapMode KindOf(const std::string& Name) {
  if (Name == "LINE" || Name == "3DFACE" || Name == "LWPOLYLINE" || Name == "POLYLINE" || Name == "SPLINE")
    return osEndPt;
  if (Name == "CIRCLE" || Name == "ARC") return osCenter;
  if (Name == "TEXT" || Name == "MTEXT" || Name == "INSERT") return osInsert;
  return osNone;
}

// The entity's snap points: a spline's are the two ends of its curve (its control points mostly
// lie off it).
std::vector<TDXFPoint> SnapPoints(const TDXFEntity& e) {
  if (e.EntName != "SPLINE") return e.Points;
  std::vector<TDXFPoint> p = SplinePolyline(e, 1);
  if (p.size() > 2) p = {p.front(), p.back()};
  return p;
}

struct TSegment {
  TDXFPoint A, B;
  const TDXFEntity* Entity;
};

// The straight edges of lines, faces and polylines.
void Segments(const TDXFEntity& e, std::vector<TSegment>& out) {
  const auto& p = e.Points;
  // A spline's control polygon is no edge of it.
  if (KindOf(e.EntName) != osEndPt || e.EntName == "SPLINE" || p.size() < 2) return;
  for (std::size_t i = 0; i + 1 < p.size(); ++i) out.push_back({p[i], p[i + 1], &e});
  const bool closed = e.EntName == "3DFACE" || e.Closed;
  if (closed && p.size() > 2) out.push_back({p.back(), p.front(), &e});
}

// Where two edges cross in plan (X, Y), at the height of the first; false for parallel edges or
// edges that do not reach each other.
bool Cross(const TSegment& s, const TSegment& t, TDXFPoint& at) {
  const double dx1 = s.B.X - s.A.X, dy1 = s.B.Y - s.A.Y, dx2 = t.B.X - t.A.X, dy2 = t.B.Y - t.A.Y;
  const double den = dx1 * dy2 - dy1 * dx2;
  if (den == 0) return false;
  const double u = ((t.A.X - s.A.X) * dy2 - (t.A.Y - s.A.Y) * dx2) / den;
  const double v = ((t.A.X - s.A.X) * dy1 - (t.A.Y - s.A.Y) * dx1) / den;
  if (u < 0 || u > 1 || v < 0 || v > 1) return false;
  at = {s.A.X + u * dx1, s.A.Y + u * dy1, s.A.Z + u * (s.B.Z - s.A.Z)};
  return true;
}

}  // namespace

TSnapResult FindSnap(const std::vector<TDXFEntity>& Entities, TObjectSnapMode Mode, gui::TPoint Mouse, int Aperture,
                     const std::function<gui::TPoint(const TDXFPoint&)>& ToScreen) {
  TSnapResult best;
  if (Mode == osNone) return best;
  long bestDist = std::numeric_limits<long>::max();
  for (const TDXFEntity& e : Entities) {
    const TObjectSnapMode kind = KindOf(e.EntName);
    if (kind == osNone || (Mode != osAll && Mode != kind)) continue;
    for (const TDXFPoint& p : SnapPoints(e)) {
      const gui::TPoint s = ToScreen(p);
      const long dx = std::labs(long(s.X) - Mouse.X), dy = std::labs(long(s.Y) - Mouse.Y);
      if (dx > Aperture || dy > Aperture || dx * dx + dy * dy >= bestDist) continue;
      bestDist = dx * dx + dy * dy;
      best = {kind, p, &e};
    }
  }
  if (Mode != osAll && Mode != osIntersection) return best;
  // Crossings of the edges that come near the mouse.
  std::vector<TSegment> near;
  for (const TDXFEntity& e : Entities) {
    std::vector<TSegment> all;
    Segments(e, all);
    for (const auto& s : all) {
      const gui::TPoint a = ToScreen(s.A), b = ToScreen(s.B);
      if (std::min(a.X, b.X) - Aperture <= Mouse.X && Mouse.X <= std::max(a.X, b.X) + Aperture &&
          std::min(a.Y, b.Y) - Aperture <= Mouse.Y && Mouse.Y <= std::max(a.Y, b.Y) + Aperture)
        near.push_back(s);
    }
  }
  for (std::size_t i = 0; i < near.size(); ++i)
    for (std::size_t j = i + 1; j < near.size(); ++j) {
      if (near[i].Entity == near[j].Entity) continue;  // an entity's own corners are end points
      TDXFPoint at;
      if (!Cross(near[i], near[j], at)) continue;
      const gui::TPoint s = ToScreen(at);
      const long dx = std::labs(long(s.X) - Mouse.X), dy = std::labs(long(s.Y) - Mouse.Y);
      if (dx > Aperture || dy > Aperture || dx * dx + dy * dy >= bestDist) continue;
      bestDist = dx * dx + dy * dy;
      best = {osIntersection, at, near[i].Entity};
    }
  return best;
}
