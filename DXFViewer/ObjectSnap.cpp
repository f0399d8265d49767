// Snap points of a drawing.
#include "ObjectSnap.h"

#include <cstdlib>
#include <limits>

namespace {

// The kind of snap point an entity's points are.
TObjectSnapMode KindOf(const std::string& Name) {
  if (Name == "LINE" || Name == "3DFACE" || Name == "LWPOLYLINE" || Name == "POLYLINE") return osEndPt;
  if (Name == "CIRCLE" || Name == "ARC") return osCenter;
  if (Name == "TEXT" || Name == "MTEXT" || Name == "INSERT") return osInsert;
  return osNone;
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
    for (const TDXFPoint& p : e.Points) {
      const gui::TPoint s = ToScreen(p);
      const long dx = std::labs(long(s.X) - Mouse.X), dy = std::labs(long(s.Y) - Mouse.Y);
      if (dx > Aperture || dy > Aperture || dx * dx + dy * dy >= bestDist) continue;
      bestDist = dx * dx + dy * dy;
      best = {kind, p, &e};
    }
  }
  return best;
}
