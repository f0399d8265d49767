#include "RoofSkeleton.h"

#include "Coord2D.h"
#include "Line2D.h"
#include "Polygon.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <numbers>
#include <string>
#include <vector>

TVertex::TVertex() = default;
TVertex::~TVertex() = default;
TIntersection::TIntersection() = default;
TIntersection::~TIntersection() = default;
TRoofSkeletonVertex::TRoofSkeletonVertex() = default;
TRoofSkeletonVertex::~TRoofSkeletonVertex() = default;

namespace {

using TSV = TRoofSkeletonVertex;

constexpr double kNone = 1.7e308;
constexpr double kSameDistance = 1e-6;
// A bad outline must not keep the event loop going for ever: every event that is not skipped
// retires at least one vertex, so a sane outline needs far fewer.
constexpr long kMaxEvents = 200000;

double Deg(double Rad) { return Rad * 180.0 / std::numbers::pi; }
double Round(int Decimals, double V) { return DecimalRounder(static_cast<std::uint8_t>(Decimals), V); }
double Dist(const RPoint2D& A, const RPoint2D& B) { return std::hypot(A.X - B.X, A.Y - B.Y); }
RPoint2D Pt(const TCoord2D& C) { return C.CoordToPoint(); }
RPoint2D Along(const RPoint2D& P, double AngleRad, double Len) {
  return {P.X + Len * std::cos(AngleRad), P.Y + Len * std::sin(AngleRad)};
}
double AngleOf(const RPoint2D& From, const RPoint2D& To) {
  double a = std::atan2(To.Y - From.Y, To.X - From.X);
  if (a < 0) a += 2 * std::numbers::pi;
  return a;
}
// The difference of two directions brought into (-Range/2, Range/2], so that directions either
// side of zero compare as close.
double AngleDiff(double A, double B, double Range) {
  double d = std::fmod(A - B, Range);
  if (d > Range / 2) d -= Range;
  if (d <= -Range / 2) d += Range;
  return d;
}
RLine2D Infinite(const TLine2D& L) { return {Pt(*L.StartPoint()), Pt(*L.EndPoint())}; }
bool Meet(const TLine2D& A, const TLine2D& B, RPoint2D& X) { return Infinite(A).TryGetIntersection(Infinite(B), X); }
double PerpDistance(const RPoint2D& P, const TLine2D& L) {
  const double n = std::sqrt(L.FA * L.FA + L.FB * L.FB);
  return n == 0 ? 0 : std::fabs(L.FA * P.X + L.FB * P.Y + L.FC) / n;
}
bool SamePoint(const RPoint2D& A, const RPoint2D& B, int Decimals) {
  return Round(Decimals, A.X - B.X) == 0 && Round(Decimals, A.Y - B.Y) == 0;
}
bool InRegion(const std::vector<RPoint2D>& Ring, const RPoint2D& P) {
  TPolygon poly("", false, std::make_unique<TCoord2D>(Ring[0]));
  for (std::size_t i = 1; i < Ring.size(); ++i) poly.AddVertex(std::make_unique<TCoord2D>(Ring[i]));
  poly.CalculateParameters();
  return poly.PointInPolygon(P);
}

}  // namespace

struct TRoofSkeletonMaker::TWork {
  std::unique_ptr<TDoubleLinkedList> LAV;
  std::unique_ptr<TDoubleLinkedList> PriorityQ;
  double ClosestCandidateDistance = 0;
  std::unique_ptr<TPolygon> Poly;
  TBox Box{0, 0, 0, 0};
  double D = 0;
  TSV* ReflexVertex = nullptr;
  bool CalcEdges = true;
  std::unique_ptr<TDCollection> ReturnLines;
  std::vector<std::unique_ptr<TSV>> Vertices;

  void Report(const char* Msg) {
    if (ModelServices().NotifyUser) ModelServices().NotifyUser(Msg);
  }

  TSV* NewVertex(const RPoint2D& P) {
    Vertices.push_back(std::make_unique<TSV>());
    TSV* v = Vertices.back().get();
    v->Point = std::make_unique<TCoord2D>(P);
    v->Owner = this;
    return v;
  }

  void AddLine(const RPoint2D& A, const RPoint2D& B) {
    if (SamePoint(A, B, 10)) return;
    ReturnLines->Insert(new TLine2D(A, B));
  }

  // Visits the ring of active vertices that holds Start, once round.
  template <class F>
  void ForRing(TSV* Start, F&& Visit) {
    TSV* v = Start;
    for (std::size_t n = 0; v && n <= Vertices.size(); ++n) {
      TSV* next = v->NextV();
      Visit(v);
      if (!next || next == Start) break;
      v = next;
    }
  }

  // ---- the passes over a new ring -------------------------------------------------------------------
  void Edges(TSV* v) {
    try {
      TSV* p = v->PrevV();
      if (!p) return;
      auto prev = std::make_shared<TLine2D>(Pt(*v->Point), Pt(*p->Point));
      auto next = std::make_shared<TLine2D>(Pt(*p->Point), Pt(*v->Point));
      if (CalcEdges) {
        v->Prev_Edge = prev;
        p->Next_Edge = next;
      } else {
        v->Temp_Prev_edge = prev;
        p->Temp_Next_Edge = next;
      }
    } catch (const std::exception&) {
      Report("Unable to calculate next and previous edges");
    }
  }

  void Angles(TSV* v) {
    if (!v->Prev_Edge || !v->Next_Edge) return Report("Unable to calculate angles for bisector and between edges");
    double a = Deg(v->Prev_Edge->Angle) - Deg(v->Next_Edge->Angle);
    if (a < 0) a += 360;
    v->Reflex = a > 180;
    v->AngleBetweenEdges = a;
    v->BisectorAngle = a / 2 + Deg(v->Next_Edge->Angle);
    if (v->BisectorAngle > 360) v->BisectorAngle -= 360;
  }

  void MakeBisector(TSV* v) {
    try {
      v->Bisector = std::make_unique<TLine2D>(Pt(*v->Point), v->BisectorAngle, D + 10);
    } catch (const std::exception&) {
      Report("Unable to create bisector line");
    }
  }

  // The bisector of a vertex made by an edge event: through the meeting point of its two edge
  // lines, or parallel to them when they are parallel.
  void EdgeEventBisector(TSV* v) {
    const RPoint2D p = Pt(*v->Point);
    RPoint2D s;
    if (Meet(*v->Prev_Edge, *v->Next_Edge, s) && !SamePoint(s, p, 10)) {
      v->Bisector = std::make_unique<TLine2D>(s, Deg(AngleOf(s, p)), D + Dist(s, p));
    } else {
      double back = Deg(v->Prev_Edge->Angle) - 180;
      if (back < 0) back += 360;
      v->Bisector = std::make_unique<TLine2D>(Along(p, v->Prev_Edge->Angle, D + 10), back, 2 * (D + 10));
    }
  }

  // ---- events ----------------------------------------------------------------------------------------
  // Where the bisectors of two vertices meet inside the outline, and how far from v that is.
  double BisectorMeet(TSV* v, TSV* other, RPoint2D& X) {
    if (!other || other == v || !v->Bisector || !other->Bisector) return kNone;
    if (!v->Bisector->TryGetIntersection(*other->Bisector, X) || !Poly->PointInPolygon(X)) return kNone;
    return Round(1, Dist(Pt(*v->Point), X));
  }

  // The queue position of an event at distance X: behind an equal head or tail, in front of an
  // equal item in between; -1 appends. Distances within 1e-6 are equal: events that happen at the
  // same offset must keep this order whatever the rounding of their points.
  int QueuePos(double X) {
    int pos = -1;
    const int n = PriorityQ->Count();
    int i = 1;
    for (TListItem* it = PriorityQ->Head(); it && i <= n; it = it->Next, ++i) {
      const double d = static_cast<TIntersection*>(it)->NextEdgeDistance;
      if (i == 1 || i == n) {
        if (X < d - kSameDistance) return i - 1;
        pos = i;
      } else if (d >= X - kSameDistance) {
        return i - 1;
      }
    }
    return pos;
  }

  void Queue(std::unique_ptr<TIntersection> I) {
    const int pos = QueuePos(I->NextEdgeDistance);
    TIntersection* item = I.release();
    if (pos < 0 || pos >= PriorityQ->Count())
      PriorityQ->Append(item);
    else if (pos == 0)
      PriorityQ->Insert(item, PriorityQ->Head(), true);
    else
      PriorityQ->Insert(item, PriorityQ->Seek(pos), false);
  }

  void QueueEdgeEvent(TSV* v, const RPoint2D& X, TSV* A, TSV* B) {
    auto I = std::make_unique<TIntersection>();
    I->Point = std::make_unique<TCoord2D>(X);
    I->OriginA = A;
    I->OriginB = B;
    I->NextEdgeDistance = v->Next_Edge ? PerpDistance(X, *v->Next_Edge) : 0;
    Queue(std::move(I));
  }

  // The nearest event of a vertex: a meeting with either neighbour, or for a reflex vertex the
  // split event at its best candidate; ties go to the predecessor, then the successor.
  void IntersectCalc(TSV* v) {
    try {
      RPoint2D x1, x2;
      const double d1 = BisectorMeet(v, v->PrevV(), x1);
      const double d2 = BisectorMeet(v, v->NextV(), x2);
      double d3 = kNone;
      if (v->Reflex) {
        SplitCandidate(v);
        // Only a candidate that passed the split test can be taken; any other would be skipped and
        // cost the vertex its edge event.
        if (v->Candidate && v->Candidate->SplitEvent && ClosestCandidateDistance > 0)
          d3 = Round(1, ClosestCandidateDistance);
      }
      const double m = std::min({d1, d2, d3});
      if (m == kNone) return;
      if (m == d1)
        QueueEdgeEvent(v, x1, v->PrevV() ? v->PrevV() : v, v);
      else if (m == d2)
        QueueEdgeEvent(v, x2, v, v->NextV() ? v->NextV() : v);
      else
        Queue(std::move(v->Candidate));
    } catch (const std::exception&) {
      Report("Unable to calculate intersection points");
    }
  }

  // ---- split candidates -----------------------------------------------------------------------------
  void SplitCandidate(TSV* R) {
    ClosestCandidateDistance = 0;
    ReflexVertex = R;
    ForRing(R, [&](TSV* v) { FarDistance(v); });
    ForRing(R, [&](TSV* v) { CandidateStep(v); });
  }

  // The farthest edge line that the reflex vertex's bisector reaches inside the outline.
  void FarDistance(TSV* v) {
    try {
      TSV* R = ReflexVertex;
      const TLine2D* e = CalcEdges ? v->Next_Edge.get() : v->Temp_Next_Edge.get();
      RPoint2D X;
      if (!e || !R->Bisector || !Meet(*R->Bisector, *e, X)) return;
      const RPoint2D r = Pt(*R->Point);
      if (Round(2, AngleDiff(AngleOf(r, X), R->Bisector->Angle, 2 * std::numbers::pi)) != 0) return;
      // A hit on the outline itself counts: the far edges of the outline are where the bisector
      // ends, and rounding puts such a hit a hair either side of the edge.
      if (SamePoint(r, X, 2) || !Poly->PointInPolygon(TCoord2D(X), true)) return;
      const double d = Dist(r, X);
      if (R->MaxDistance == 0 || R->MaxDistance < d) {
        R->MaxDistance = d;
        if (!CalcEdges) {
          R->V2sPrev = v;
          R->V1sNext = v->NextV();
        }
      }
    } catch (const std::exception&) {
      Report("Unable to calculate max distance");
    }
  }

  // The point of the reflex vertex's bisector as far from its own edge's line as from e's line.
  bool CandidatePoint(TSV* R, const TLine2D& e, const RPoint2D& X, RPoint2D& B) {
    try {
      RPoint2D s;
      if (!Meet(*R->Next_Edge, e, s) && !Meet(*R->Prev_Edge, e, s)) return false;
      const double a = (Deg(AngleOf(s, Pt(*R->Point))) + Deg(AngleOf(s, X))) / 2;
      const TLine2D l(s, a, D + 10);
      return Meet(l, *R->Bisector, B);
    } catch (const std::exception&) {
      Report("Unable to calculate specific candidate point");
      return false;
    }
  }

  // The candidate is as far from the opposite edge as from the vertex's own two edges, within
  // half a tenth of a millimetre (less on a tiny outline). Compared within that tolerance rather
  // than each rounded to a tenth: distances equal but for the last bit round apart when they end
  // in 5 in the second decimal, as lengths typed to the hundredth do.
  bool IsSplit(TSV* R, const TLine2D& Opposite, const RPoint2D& B) {
    const double a = PerpDistance(B, Opposite), tol = std::min(0.05, D * 1e-5);
    return std::fabs(a - PerpDistance(B, *R->Next_Edge)) < tol && std::fabs(a - PerpDistance(B, *R->Prev_Edge)) < tol;
  }

  // The region that the wavefront edge from v to n sweeps: between the two vertices' bisectors.
  std::vector<RPoint2D> SweptRegion(TSV* v, TSV* n) {
    const RPoint2D pv = Pt(*v->Point), pn = Pt(*n->Point);
    const double far = D + 10;
    RPoint2D y;
    if (Meet(*v->Bisector, *n->Bisector, y)) {
      if (Round(2, AngleOf(pv, y)) == Round(2, v->Bisector->Angle)) return {pv, pn, y};
      return {pv, pn, Along(pn, n->Bisector->Angle, far), Along(pv, v->Bisector->Angle, far)};
    }
    return {pv, pn, Along(pn, v->Bisector->Angle, far), Along(pv, v->Bisector->Angle, far)};
  }

  void CandidateStep(TSV* v) {
    try {
      TSV* R = ReflexVertex;
      TSV* n = v->NextV();
      const std::shared_ptr<TLine2D>& e = v->Next_Edge;
      if (!n || !e || !R->Bisector || !v->Bisector || !n->Bisector || !R->Next_Edge || !R->Prev_Edge) return;
      RPoint2D X;
      if (!Meet(*R->Bisector, *e, X)) return;
      const RPoint2D r = Pt(*R->Point);
      if (!Box.InBox(X) || SamePoint(r, X, 2)) return;
      if (std::lround(AngleDiff(Deg(AngleOf(r, X)), R->BisectorAngle, 360)) != 0) return;
      RPoint2D B;
      if (!CandidatePoint(R, *e, X, B)) return;
      std::vector<RPoint2D> region = SweptRegion(v, n);
      const double d = Dist(r, B);
      if (!InRegion(region, B) || !(d < R->MaxDistance)) return;
      if (!(d < ClosestCandidateDistance || ClosestCandidateDistance == 0)) return;
      // A nearer point that fails the split test would hide the true split of this vertex.
      if (!IsSplit(R, *e, B)) return;
      R->OppositeEdge = e;
      R->OppositeEdgeSP = v;
      R->OppositeEdgeEP = n;
      auto I = std::make_unique<TIntersection>();
      I->Point = std::make_unique<TCoord2D>(B);
      I->SplitEvent = true;
      I->NextEdgeDistance = PerpDistance(B, *R->Next_Edge);
      I->OriginA = R;
      R->Candidate = std::move(I);
      ClosestCandidateDistance = d;
    } catch (const std::exception&) {
      Report("Unable to calculate candidate points");
    }
  }

  // ---- steps ----------------------------------------------------------------------------------------
  static void Unlink(TSV* v) { v->Next = v->Prev = nullptr; }

  void EdgeStep(TIntersection& I) {
    TSV* A = I.OriginA;
    TSV* B = I.OriginB;
    if (!A || !B || A->Processed || B->Processed) return;
    TSV* P = A->PrevV();
    TSV* PP = P ? P->PrevV() : nullptr;
    const RPoint2D at = Pt(*I.Point);
    AddLine(Pt(*A->Point), at);
    AddLine(Pt(*B->Point), at);
    A->Processed = B->Processed = true;
    if (!P || !PP || !B->NextV()) return;
    if (B == PP) {
      AddLine(Pt(*P->Point), at);
      P->Processed = true;
      return;
    }
    TSV* V = NewVertex(at);
    V->Prev = P;
    P->Next = V;
    V->Next = B->Next;
    B->Next->Prev = V;
    V->Prev_Edge = std::make_shared<TLine2D>(Pt(*A->Prev_Edge->StartPoint()), Pt(*A->Prev_Edge->EndPoint()));
    V->Next_Edge = std::make_shared<TLine2D>(Pt(*B->Next_Edge->StartPoint()), Pt(*B->Next_Edge->EndPoint()));
    EdgeEventBisector(V);
    Unlink(A);
    Unlink(B);
    IntersectCalc(V);
  }

  // The vertices at the ends of the edge that the reflex vertex T splits.
  void OppositePoints(TSV* T, const RPoint2D& At) {
    CalcEdges = false;
    ReflexVertex = T;
    T->MaxDistance = 0;
    TSV* sp = T->OppositeEdgeSP;
    TSV* ep = T->OppositeEdgeEP;
    if (sp && ep && !sp->Processed && !ep->Processed && !sp->NextEdgeBeenSplit) {
      T->V1sNext = ep;
      T->V2sPrev = sp;
    } else {
      T->V1sNext = T->V2sPrev = nullptr;
      if (!OppositeEdgeNow(T, At)) {
        ForRing(T, [&](TSV* v) { Edges(v); });
        ForRing(T, [&](TSV* v) { FarDistance(v); });
      }
    }
    CalcEdges = true;
  }

  // The edge's ends were replaced by events since the candidate was found: the part of the same
  // edge line that the ring now holds, nearest the split point. The line between the vertices'
  // present points is not the wavefront edge, so the farthest of those lines can be the wrong
  // one and the roof loses lines.
  bool OppositeEdgeNow(TSV* T, const RPoint2D& At) {
    if (!T->OppositeEdge) return false;
    const TLine2D& opposite = *T->OppositeEdge;
    TSV* best = nullptr;
    double bestDist = 0;
    ForRing(T, [&](TSV* v) {
      TSV* n = v->NextV();
      if (!n || v == T || n == T || !v->Next_Edge) return;
      if (PerpDistance(Pt(*v->Next_Edge->StartPoint()), opposite) > 1e-3 ||
          PerpDistance(Pt(*v->Next_Edge->EndPoint()), opposite) > 1e-3)
        return;
      double d = TLine2D(Pt(*v->Point), Pt(*n->Point)).DistanceTo(At);
      if (d < 0) d = Dist(Pt(*v->Point), At);  // the two vertices coincide
      if (!best || d < bestDist) best = v, bestDist = d;
    });
    if (!best) return false;
    T->V2sPrev = best;
    T->V1sNext = best->NextV();
    return true;
  }

  // A vertex left by a split: the two edges that now meet at it. The angle between them is
  // measured from the next edge round to the previous one (0 to 360) on both sides of the split;
  // a negative difference taken as it stands would turn the bisector outwards.
  void SplitVertexAngles(TSV* v, bool First) {
    double a = Deg(v->Prev_Edge->Angle) - Deg(v->Next_Edge->Angle);
    if (a < 0) a += 360;
    if (First && a > 180) {
      v->AngleBetweenEdges = std::fabs(a - 360);
      v->BisectorAngle = Deg(v->Prev_Edge->Angle) + v->AngleBetweenEdges / 2;
    } else {
      v->AngleBetweenEdges = a;
      v->BisectorAngle = Deg(v->Next_Edge->Angle) + a / 2;
    }
    if (v->BisectorAngle > 360) v->BisectorAngle -= 360;
  }

  void FinishSplitVertex(TSV* v, const RPoint2D& at, bool First) {
    TSV* n = v->NextV();
    if (n && n == v->PrevV()) {
      AddLine(Pt(*n->Point), at);
      v->Processed = n->Processed = true;
      return;
    }
    if (!v->Prev_Edge || !v->Next_Edge) return;
    SplitVertexAngles(v, First);
    MakeBisector(v);
    IntersectCalc(v);
  }

  void SplitStep(TIntersection& I) {
    TSV* T = I.OriginA;
    if (!T || T->Processed) return;
    const RPoint2D at = Pt(*I.Point);
    AddLine(Pt(*T->Point), at);
    OppositePoints(T, at);
    TSV* sp = T->OppositeEdgeSP;
    TSV* ep = T->OppositeEdgeEP;
    TSV* v1Next = T->V1sNext;
    TSV* v2Prev = T->V2sPrev;
    if (!sp || !ep || !v1Next || !v2Prev || !T->PrevV() || !T->NextV()) {
      // No edge left to split: the vertex ends here.
      T->Processed = true;
      return;
    }
    sp->NextEdgeBeenSplit = true;
    TSV* V1 = NewVertex(at);
    TSV* V2 = NewVertex(at);
    V1->Prev = T->Prev;
    T->Prev->Next = V1;
    V1->Next = v1Next;
    v1Next->Prev = V1;
    V2->Next = T->Next;
    T->Next->Prev = V2;
    V2->Prev = v2Prev;
    v2Prev->Next = V2;
    V1->Next_Edge = sp->Next_Edge;
    V1->Prev_Edge = T->Prev_Edge;
    V2->Prev_Edge = ep->Prev_Edge;
    V2->Next_Edge = T->Next_Edge;
    Unlink(T);
    T->Processed = true;
    FinishSplitVertex(V1, at, true);
    FinishSplitVertex(V2, at, false);
  }
};

TRoofSkeletonMaker::TRoofSkeletonMaker() = default;
TRoofSkeletonMaker::~TRoofSkeletonMaker() = default;

std::unique_ptr<TDCollection> TRoofSkeletonMaker::MakeSkeleton(const TPolygon& anOutLine) {
  W = std::make_unique<TWork>();
  TWork& w = *W;
  w.ReturnLines = std::make_unique<TDCollection>(10, 10);
  w.CalcEdges = true;
  if (anOutLine.PointCount() < 3) {
    W.reset();
    return std::unique_ptr<TDCollection>(new TDCollection(10, 10));
  }
  w.Poly = TPolygon::FromCorners(anOutLine);
  w.Poly->CalculateParameters();
  w.Box = w.Poly->Extent;
  w.Box.GrowPercent(10);
  w.D = std::hypot(w.Box.Width(), w.Box.Height());
  w.LAV = std::make_unique<TDoubleLinkedList>(true);
  w.PriorityQ = std::make_unique<TDoubleLinkedList>(false);
  for (int i = 0; i < anOutLine.PointCount(); ++i) w.LAV->Append(w.NewVertex(Pt(*anOutLine.Point(i))));
  auto* head = static_cast<TSV*>(w.LAV->Head());
  w.ForRing(head, [&](TSV* v) { w.Edges(v); });
  w.ForRing(head, [&](TSV* v) { w.Angles(v); });
  w.ForRing(head, [&](TSV* v) { w.MakeBisector(v); });
  w.ForRing(head, [&](TSV* v) { w.IntersectCalc(v); });
  for (long n = 0; w.PriorityQ->Count() > 0; ++n) {
    auto* I = static_cast<TIntersection*>(w.PriorityQ->Head());
    if (n >= kMaxEvents) {
      w.Report("Unable to complete the roof lines of this outline");
      break;
    }
    if (I->SplitEvent)
      w.SplitStep(*I);
    else
      w.EdgeStep(*I);
    w.PriorityQ->Delete(I);
  }
  w.PriorityQ->Clear();
  std::unique_ptr<TDCollection> result = std::move(w.ReturnLines);
  W.reset();
  return result;
}
