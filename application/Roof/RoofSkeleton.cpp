#include "RoofSkeleton.h"

#include "Plotwell/Coord2D.h"
#include "Plotwell/Line2D.h"
#include "Plotwell/Polygon.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <numbers>
#include <vector>

TVertex::TVertex() = default;
TVertex::~TVertex() = default;
TIntersection::TIntersection() = default;
TIntersection::~TIntersection() = default;
TRoofSkeletonVertex::TRoofSkeletonVertex() = default;
TRoofSkeletonVertex::~TRoofSkeletonVertex() = default;

namespace {

using TSV = TRoofSkeletonVertex;

// A bad outline must not keep the wavefront going for ever: every meeting retires a vertex or
// parts a ring into smaller ones, and every move of the wavefront ends at a meeting, so a sane
// outline of n corners needs a few times n of each.
constexpr long kEventsPerCorner = 20;
constexpr double kNever = std::numeric_limits<double>::infinity();

RPoint2D operator*(double K, const RPoint2D& A) { return {K * A.X, K * A.Y}; }
double Dot(const RPoint2D& A, const RPoint2D& B) { return A.X * B.X + A.Y * B.Y; }
double Cross(const RPoint2D& A, const RPoint2D& B) { return A.X * B.Y - A.Y * B.X; }
double Dist(const RPoint2D& A, const RPoint2D& B) { return std::hypot(A.X - B.X, A.Y - B.Y); }
double Deg(double Rad) { return Rad * 180.0 / std::numbers::pi; }
RPoint2D Mid(const RPoint2D& A, const RPoint2D& B) { return 0.5 * (A + B); }
bool SamePoint(const RPoint2D& A, const RPoint2D& B) {
  return DecimalRounder(10, A.X - B.X) == 0 && DecimalRounder(10, A.Y - B.Y) == 0;
}

// An edge of the outline. Its wavefront edge at offset t lies on the line N·x = C + t: the edge
// moved inwards by t.
struct TEdge {
  RPoint2D Dir;  // unit, along the outline
  RPoint2D N;    // unit, inwards
  double C = 0;
  std::shared_ptr<TLine2D> Forward, Backward;
};

// How a vertex of the wavefront moves: it stays where the offset lines of its two edges meet,
// so it leaves Point (reached at offset T0) along the bisector at the speed that keeps it there.
struct TMotion {
  int PrevEdge = 0, NextEdge = 0;
  double T0 = 0;
  RPoint2D Vel{0, 0};
  RPoint2D Pos{0, 0};  // where it is at the present offset
  // The two edges run back along one line: a sliver of roof with no width, which closes at once.
  bool Spike = false;
};

std::vector<RPoint2D> CornersOf(const TPolygon& Outline, double Tol) {
  std::vector<RPoint2D> pts;
  for (int i = 0; i < Outline.PointCount(); ++i) {
    const RPoint2D p = Outline.Point(i)->CoordToPoint();
    if (pts.empty() || Dist(pts.back(), p) > Tol) pts.push_back(p);
  }
  while (pts.size() > 1 && Dist(pts.front(), pts.back()) <= Tol) pts.pop_back();
  return pts;
}

double SignedArea(const std::vector<RPoint2D>& Pts) {
  double a = 0;
  for (std::size_t i = 0; i < Pts.size(); ++i) a += Cross(Pts[i], Pts[(i + 1) % Pts.size()]);
  return a / 2;
}

}  // namespace

// The wavefront: rings of active vertices, each ring bounding a part of the outline not yet
// roofed. It is moved from one offset to the next at which anything meets; there every meeting
// is taken, in ring order, until the rings are sound again. Each vertex that ends adds the roof
// line from where it started to where it ended.
struct TRoofSkeletonMaker::TWork {
  std::unique_ptr<TDoubleLinkedList> LAV;
  std::unique_ptr<TDCollection> ReturnLines;
  std::vector<std::unique_ptr<TSV>> Vertices;
  std::vector<TMotion> Motion;  // by VertexListIndex
  std::vector<TEdge> Edges;
  std::vector<TSV*> Rings;  // a vertex of each ring; nil once the ring has closed
  double Now = 0;
  double Tol = 0;  // points closer than this are one point
  double D = 0;
  long Events = 0;
  long MaxEvents = 0;

  void Report(const char* Msg) {
    if (ModelServices().NotifyUser) ModelServices().NotifyUser(Msg);
  }

  TMotion& M(const TSV* v) { return Motion[std::size_t(v->VertexListIndex)]; }
  RPoint2D Origin(const TSV* v) const { return v->Point->CoordToPoint(); }

  void MakeEdges(const std::vector<RPoint2D>& Pts) {
    for (std::size_t i = 0; i < Pts.size(); ++i) {
      const RPoint2D p = Pts[i], q = Pts[(i + 1) % Pts.size()];
      TEdge e;
      e.Dir = (1 / Dist(p, q)) * (q - p);
      e.N = {-e.Dir.Y, e.Dir.X};
      e.C = Dot(e.N, p);
      e.Forward = std::make_shared<TLine2D>(p, q);
      e.Backward = std::make_shared<TLine2D>(q, p);
      Edges.push_back(std::move(e));
    }
  }

  bool IsReflex(const TSV* v) {
    const TMotion& m = Motion[std::size_t(v->VertexListIndex)];
    return Cross(Edges[std::size_t(m.PrevEdge)].Dir, Edges[std::size_t(m.NextEdge)].Dir) < -1e-12;
  }

  // A vertex at P, now, between two edges; its angles and bisector kept as the data classes show.
  TSV* NewVertex(RPoint2D P, int PrevEdge, int NextEdge) {
    Vertices.push_back(std::make_unique<TSV>());
    TSV* v = Vertices.back().get();
    v->Point = std::make_unique<TCoord2D>(P);
    v->Owner = this;
    v->VertexListIndex = int(Motion.size());
    TMotion m;
    m.PrevEdge = PrevEdge;
    m.NextEdge = NextEdge;
    m.T0 = Now;
    m.Pos = P;
    const TEdge& a = Edges[std::size_t(PrevEdge)];
    const TEdge& b = Edges[std::size_t(NextEdge)];
    const double c = 1 + Dot(a.N, b.N);
    m.Spike = c < 1e-12;
    if (!m.Spike) m.Vel = (1 / c) * (a.N + b.N);
    Motion.push_back(m);
    v->Prev_Edge = a.Backward;
    v->Next_Edge = b.Forward;
    double angle = Deg(a.Backward->Angle) - Deg(b.Forward->Angle);
    if (angle < 0) angle += 360;
    v->AngleBetweenEdges = angle;
    v->BisectorAngle = angle / 2 + Deg(b.Forward->Angle);
    if (v->BisectorAngle > 360) v->BisectorAngle -= 360;
    v->Reflex = IsReflex(v);
    if (!m.Spike) v->Bisector = std::make_unique<TLine2D>(P, Deg(std::atan2(m.Vel.Y, m.Vel.X)), D + 10);
    return v;
  }

  // Visits the ring that holds Start once round until Visit returns true; whether it did.
  template <class F>
  bool FindInRing(TSV* Start, F&& Visit) {
    TSV* v = Start;
    for (std::size_t n = 0; v && n <= Vertices.size(); ++n) {
      if (Visit(v)) return true;
      TSV* next = v->NextV();
      if (!next || next == Start) break;
      v = next;
    }
    return false;
  }

  template <class F>
  void ForRing(TSV* Start, F&& Visit) {
    FindInRing(Start, [&](TSV* v) {
      Visit(v);
      return false;
    });
  }

  std::size_t RingSize(TSV* Start) {
    std::size_t n = 0;
    ForRing(Start, [&](TSV*) { ++n; });
    return n;
  }

  // ---- the roof lines ---------------------------------------------------------------------------
  // Points apart by less than the tolerance are one point: the ends of a meeting computed from
  // either side differ in the last bits.
  void AddLine(const RPoint2D& A, const RPoint2D& B) {
    if (!SamePoint(A, B) && Dist(A, B) > Tol) ReturnLines->Insert(new TLine2D(A, B));
  }

  void Finish(TSV* v, RPoint2D At) {
    AddLine(Origin(v), At);
    v->Processed = true;
  }

  static void Unlink(TSV* v) { v->Next = v->Prev = nullptr; }

  // ---- what happens at one offset ---------------------------------------------------------------
  // A and B, neighbours in that order, meet at At: one vertex between A's previous edge and B's
  // next edge goes on from there.
  void Merge(std::size_t R, TSV* A, TSV* B, RPoint2D At) {
    TSV* p = A->PrevV();
    TSV* n = B->NextV();
    Finish(A, At);
    Finish(B, At);
    TSV* v = NewVertex(At, M(A).PrevEdge, M(B).NextEdge);
    v->Prev = p;
    p->Next = v;
    v->Next = n;
    n->Prev = v;
    if (Rings[R] == A || Rings[R] == B) Rings[R] = v;
    Unlink(A);
    Unlink(B);
  }

  // The reflex vertex V reaches the wavefront edge from U to its successor: the ring parts in two,
  // each with a vertex at the meeting point between V's edge on its side and the edge reached.
  void Split(std::size_t R, TSV* V, TSV* U) {
    const RPoint2D at = M(V).Pos;
    TSV* p = V->PrevV();
    TSV* s = V->NextV();
    TSV* w = U->NextV();
    const int e = M(U).NextEdge;
    Finish(V, at);
    TSV* v1 = NewVertex(at, M(V).PrevEdge, e);
    TSV* v2 = NewVertex(at, e, M(V).NextEdge);
    p->Next = v1;
    v1->Prev = p;
    v1->Next = w;
    w->Prev = v1;
    U->Next = v2;
    v2->Prev = U;
    v2->Next = s;
    s->Prev = v2;
    Unlink(V);
    Rings[R] = v1;
    Rings.push_back(v2);
  }

  // A ring of one or two vertices has no inside left: its vertices end where they are, joined by
  // the ridge between them when they stand apart.
  void CloseRing(std::size_t R) {
    TSV* a = Rings[R];
    TSV* b = a->NextV();
    if (!b || b == a) {
      Finish(a, M(a).Pos);
    } else if (Dist(M(a).Pos, M(b).Pos) <= Tol) {
      const RPoint2D at = Mid(M(a).Pos, M(b).Pos);
      Finish(a, at);
      Finish(b, at);
      Unlink(b);
    } else {
      Finish(a, M(a).Pos);
      Finish(b, M(b).Pos);
      AddLine(M(a).Pos, M(b).Pos);
      Unlink(b);
    }
    Unlink(a);
    Rings[R] = nullptr;
  }

  // Whether the reflex vertex V, now, stands on the wavefront edge from U to its successor while
  // closing on it (and not on the edge's line beyond its ends).
  bool OnEdge(TSV* V, TSV* U) {
    const TEdge& e = Edges[std::size_t(M(U).NextEdge)];
    const RPoint2D pv = M(V).Pos, pu = M(U).Pos, pw = M(U->NextV()).Pos;
    if (std::fabs(Dot(e.N, pv) - e.C - Now) > Tol) return false;
    const double along = Dot(e.Dir, pv - pu);
    if (along < -Tol || along > Dot(e.Dir, pw - pu) + Tol) return false;
    return Dot(e.N, M(V).Vel) - 1 < 1e-9;
  }

  // One meeting at V, if there is one: a neighbour at the same point, a sliver closing onto its
  // nearer neighbour, or a reflex vertex on an edge of its ring.
  bool TakeEvent(std::size_t R, TSV* V) {
    TSV* p = V->PrevV();
    TSV* s = V->NextV();
    const TMotion& m = M(V);
    if (Dist(M(p).Pos, m.Pos) <= Tol) {
      Merge(R, p, V, Mid(M(p).Pos, m.Pos));
      return true;
    }
    if (Dist(m.Pos, M(s).Pos) <= Tol) {
      Merge(R, V, s, Mid(m.Pos, M(s).Pos));
      return true;
    }
    if (m.Spike) {
      // The ridge of the sliver runs from here to the nearer neighbour, on the line of both edges.
      if (Dist(m.Pos, M(p).Pos) <= Dist(m.Pos, M(s).Pos))
        Merge(R, p, V, M(p).Pos);
      else
        Merge(R, V, s, M(s).Pos);
      return true;
    }
    if (!IsReflex(V)) return false;
    return FindInRing(s, [&](TSV* u) {
      if (u == V || u == p || !OnEdge(V, u)) return false;
      Split(R, V, u);
      return true;
    });
  }

  // Takes every meeting at the present offset, ring by ring, until none is left.
  bool TakeEvents() {
    for (std::size_t r = 0; r < Rings.size(); ++r) {
      while (Rings[r]) {
        if (++Events > MaxEvents) return false;
        if (RingSize(Rings[r]) <= 2) {
          CloseRing(r);
          break;
        }
        if (!FindInRing(Rings[r], [&](TSV* v) { return TakeEvent(r, v); })) {
          --Events;
          break;
        }
      }
    }
    return true;
  }

  // ---- the next offset at which anything meets --------------------------------------------------
  // The edge from U to its successor shrinks to nothing.
  double EdgeCollapse(TSV* U) {
    TSV* w = U->NextV();
    const RPoint2D dir = Edges[std::size_t(M(U).NextEdge)].Dir;
    const double len = Dot(dir, M(w).Pos - M(U).Pos);
    const double rate = Dot(dir, M(w).Vel - M(U).Vel);
    if (rate >= -1e-12 || len <= 0) return kNever;
    return Now + len / -rate;
  }

  // The reflex vertex V reaches the wavefront edge from U to its successor, between its ends.
  double SplitAt(TSV* V, TSV* U, double Before) {
    const TEdge& e = Edges[std::size_t(M(U).NextEdge)];
    const TMotion& mv = M(V);
    const double gap = Dot(e.N, mv.Pos) - e.C - Now;
    const double rate = Dot(e.N, mv.Vel) - 1;
    if (rate >= -1e-12 || gap < -Tol) return kNever;
    const double dt = std::max(0.0, gap) / -rate;
    if (Now + dt >= Before) return kNever;
    const TMotion& mu = M(U);
    const TMotion& mw = M(U->NextV());
    const RPoint2D pv = mv.Pos + dt * mv.Vel, pu = mu.Pos + dt * mu.Vel, pw = mw.Pos + dt * mw.Vel;
    const double along = Dot(e.Dir, pv - pu);
    if (along < -Tol || along > Dot(e.Dir, pw - pu) + Tol) return kNever;
    return Now + dt;
  }

  double NextOffset() {
    double best = kNever;
    for (TSV* head : Rings) {
      if (!head) continue;
      ForRing(head, [&](TSV* u) {
        const double t = EdgeCollapse(u);
        if (t > Now && t < best) best = t;
      });
      ForRing(head, [&](TSV* v) {
        if (!IsReflex(v)) return;
        TSV* p = v->PrevV();
        ForRing(head, [&](TSV* u) {
          if (u == v || u == p) return;
          const double t = SplitAt(v, u, best);
          if (t > Now && t < best) best = t;
        });
      });
    }
    return best;
  }

  void MoveTo(double T) {
    Now = T;
    for (TSV* head : Rings)
      if (head)
        ForRing(head, [&](TSV* v) {
          TMotion& m = M(v);
          if (!m.Spike) m.Pos = Origin(v) + (T - m.T0) * m.Vel;
        });
  }

  bool AnyRing() const {
    return std::any_of(Rings.begin(), Rings.end(), [](const TSV* r) { return r != nullptr; });
  }

  void Run() {
    if (!TakeEvents()) return Report("Unable to complete the roof lines of this outline");
    while (AnyRing()) {
      const double t = NextOffset();
      if (t == kNever) {
        // Nothing meets any more (only a broken outline gets here): end the vertices where they are.
        Report("Unable to complete the roof lines of this outline");
        for (TSV*& head : Rings)
          if (head) ForRing(head, [&](TSV* v) { Finish(v, M(v).Pos); });
        return;
      }
      MoveTo(t);
      if (++Events > MaxEvents || !TakeEvents()) return Report("Unable to complete the roof lines of this outline");
    }
  }
};

TRoofSkeletonMaker::TRoofSkeletonMaker() = default;
TRoofSkeletonMaker::~TRoofSkeletonMaker() = default;

std::unique_ptr<TDCollection> TRoofSkeletonMaker::MakeSkeleton(const TPolygon& anOutLine) {
  W = std::make_unique<TWork>();
  TWork& w = *W;
  w.ReturnLines = std::make_unique<TDCollection>(10, 10);
  double minX = kNever, minY = kNever, maxX = -kNever, maxY = -kNever;
  for (int i = 0; i < anOutLine.PointCount(); ++i) {
    const RPoint2D p = anOutLine.Point(i)->CoordToPoint();
    minX = std::min(minX, p.X), maxX = std::max(maxX, p.X);
    minY = std::min(minY, p.Y), maxY = std::max(maxY, p.Y);
  }
  const double size = anOutLine.PointCount() > 0 ? std::hypot(maxX - minX, maxY - minY) : 0;
  w.Tol = 1e-9 * size;
  w.D = 1.1 * size;
  // The working copy runs counter-clockwise, the inside on the left of every edge, whichever way
  // the outline was drawn; an outline with no inside has no roof.
  std::vector<RPoint2D> pts = CornersOf(anOutLine, w.Tol);
  const double area = pts.size() >= 3 ? SignedArea(pts) : 0;
  if (!(std::isfinite(area) && std::fabs(area) > w.Tol * size)) {
    std::unique_ptr<TDCollection> none = std::move(w.ReturnLines);
    W.reset();
    return none;
  }
  if (area < 0) std::reverse(pts.begin(), pts.end());
  w.MakeEdges(pts);
  w.LAV = std::make_unique<TDoubleLinkedList>(true);
  const int n = int(pts.size());
  w.MaxEvents = kEventsPerCorner * n + 1000;
  for (int i = 0; i < n; ++i) w.LAV->Append(w.NewVertex(pts[std::size_t(i)], (i + n - 1) % n, i));
  w.Rings.push_back(static_cast<TSV*>(w.LAV->Head()));
  try {
    w.Run();
  } catch (const std::exception&) {
    w.Report("Unable to complete the roof lines of this outline");
  }
  std::unique_ptr<TDCollection> result = std::move(w.ReturnLines);
  W.reset();
  return result;
}
