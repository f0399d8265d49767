#include "PolyLine.h"

#include "CADDraw.h"
#include "Coord2D.h"
#include "Line2D.h"

#include <vector>

TPolyLine::TPolyLine(bool aUseIntermediateGrips) : TObject2D(0, 0), FLines(std::make_unique<TDCollection>(10, 10)) {
  if (aUseIntermediateGrips) SetUseIntermediateGrips(true);
}

TPolyLine::TPolyLine(int numPoints, int numGrips)
    : TObject2D(numPoints, numGrips), FLines(std::make_unique<TDCollection>(10, 10)) {}

TPolyLine::TPolyLine(TDStream& S) : TObject2D(S) {
  FLines = S.GetOwnedAs<TDCollection>();
  if (!FLines) FLines = std::make_unique<TDCollection>(10, 10);
  for (TObject* l : *FLines)
    if (!dynamic_cast<TLine2D*>(l)) throw EGetPutError("Polyline segment is not a line");
  CalculateParameters();
}

TPolyLine::~TPolyLine() = default;

void TPolyLine::Store(TDStream& S) const {
  TObject2D::Store(S);
  if (FLines) {
    S.Put(FLines.get());
  } else {
    const TDCollection empty(10, 10);
    S.Put(&empty);
  }
}

void TPolyLine::AddLine(std::unique_ptr<TLine2D> aLine) {
  if (FLines->Count() == 0) {
    const TCoord2D& s = *aLine->Point(0);
    AddPoint(s.X, s.Y);
  }
  const TCoord2D& e = *aLine->Point(1);
  AddPoint(e.X, e.Y);
  InsertEntity(*FLines, std::move(aLine));
  CalculateParameters();
}

std::unique_ptr<TObject2D> TPolyLine::CreateClone() const {
  return std::unique_ptr<TObject2D>(new TPolyLine(PointCount(), GripCount()));
}

std::unique_ptr<TObject2D> TPolyLine::Clone() const {
  auto r = TObject2D::Clone();
  auto& p = static_cast<TPolyLine&>(*r);
  p.FLines = std::make_unique<TDCollection>(10, 10);
  for (TObject* l : *FLines) InsertEntity(*p.FLines, static_cast<TLine2D*>(l)->Clone());
  return r;
}

void TPolyLine::SetGrip(double X, double Y) {
  TCoord2D* g = Grip(FOnGrip);
  if (!g) return;
  g->Put(X, Y);
  if (TCoord2D* p = Point(FOnGrip)) p->Put(X, Y);
  CalculateParameters();
}

void TPolyLine::Offset(double aDist, const TCoord2D* P) {
  std::vector<std::unique_ptr<TLine2D>> segs;
  for (auto s = GetFirstLine(); s; s = GetNextLine()) segs.push_back(std::move(s));
  if (segs.empty()) return;
  double d = aDist;
  if (P) {
    const TLine2D* decider = nullptr;
    if (const TCADDraw* cad = OwnerDrawer()) {
      const double aperture = cad->Aperture();
      for (auto& s : segs)
        if (s->HitLine(*P, aperture, false)) {
          decider = s.get();
          break;
        }
    } else {
      double best = MaxDistance;
      for (auto& s : segs) {
        double dist = 0;
        if (s->PointDistance(*P, dist) && dist < best) {
          best = dist;
          decider = s.get();
        }
      }
    }
    if (decider && decider->SideValue(P->CoordToPoint()) > 0) d = -aDist;
  }
  for (auto& s : segs) s->Offset(d, nullptr);
  const size_t n = segs.size();
  for (size_t i = 0; i <= n; ++i) {
    RPoint2D v;
    if (i == 0) {
      v = segs[0]->Point(0)->CoordToPoint();
    } else if (i == n) {
      v = segs[n - 1]->Point(1)->CoordToPoint();
    } else if (!segs[i - 1]->AsInfiniteLine().TryGetIntersection(segs[i]->AsInfiniteLine(), v)) {
      // Parallel neighbours: the end they share.
      v = segs[i - 1]->Point(1)->CoordToPoint();
    }
    if (TCoord2D* p = Point(int(i))) p->Put(v);
    if (TCoord2D* g = Grip(int(i))) g->Put(v);
  }
  CalculateParameters();
}
