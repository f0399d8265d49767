#include "RoofSkeleton.h"

#include "Plotwell/Coord2D.h"
#include "Plotwell/Line2D.h"
#include "Plotwell/Polygon.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <map>
#include <numbers>
#include <stdexcept>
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
    if (pts.empty() || pts.back().DistanceTo(p) > Tol) pts.push_back(p);
  }
  while (pts.size() > 1 && pts.front().DistanceTo(pts.back()) <= Tol) pts.pop_back();
  return pts;
}

double SignedArea(const std::vector<RPoint2D>& Pts) {
  double a = 0;
  for (std::size_t i = 0; i < Pts.size(); ++i) a += Cross(Pts[i], Pts[(i + 1) % Pts.size()]);
  return a / 2;
}

}  // namespace

// What may happen next: the edge from vertex A to its successor B shrinks to nothing, or the
// reflex vertex A reaches the line of an edge (its earliest candidate not yet ruled out).
struct TEvent {
  double T = 0;
  bool Split = false;
  int A = 0, B = 0;
  // Earlier offsets first; at one offset, meetings before splits, then in the order the vertices
  // were made (round each ring from its first vertex).
  bool operator>(const TEvent& O) const {
    if (T != O.T) return T > O.T;
    if (Split != O.Split) return Split;
    return B != O.B ? B > O.B : A > O.A;
  }
};

// A line of an edge that a reflex vertex reaches, and when.
struct TCandidate {
  double T = 0;
  int Edge = 0;
  bool operator>(const TCandidate& O) const { return T != O.T ? T > O.T : Edge > O.Edge; }
};

// The wavefront: rings of active vertices, each ring bounding a part of the outline not yet
// roofed. Every vertex moves on a straight line from where it was made until it meets something,
// so the offset of each possible meeting is known when the vertex is made: the meetings wait in
// one queue, earliest first, and a meeting whose vertices have gone since it was queued is
// dropped when it comes up. A reflex vertex queues the lines of all edges it closes on, earliest
// first; whether it lands on the edge between its ends is only known at that offset, so each
// line is tried when its turn comes. Each vertex that ends adds the roof line from where it
// started to where it ended.
struct TRoofSkeletonMaker::TWork {
  std::unique_ptr<TDoubleLinkedList> LAV;
  std::unique_ptr<TDCollection> ReturnLines;
  std::vector<std::unique_ptr<TSV>> Vertices;
  std::vector<TMotion> Motion;  // by VertexListIndex
  std::vector<TEdge> Edges;
  std::vector<std::vector<TSV*>> Pieces;            // by edge: the active vertices it leaves
  std::vector<std::vector<TCandidate>> Candidates;  // by VertexListIndex: a heap, earliest on top
  std::vector<TEvent> Queue;                        // a heap, earliest on top
  long Active = 0;
  double Now = 0;
  double Tol = 0;  // points closer than this are one point
  double D = 0;
  long Events = 0;
  long MaxEvents = 0;

  // An error box with OK through the program around the model; a script run or a tool without
  // one shows nothing and keeps the lines found so far.
  static void Report(const char* Msg) { ShowUserMessage(TranslateText(Msg), TMessageKind::Error); }

  TMotion& M(const TSV* v) { return Motion[std::size_t(v->VertexListIndex)]; }
  TSV* V(int Index) const { return Vertices[std::size_t(Index)].get(); }
  RPoint2D Origin(const TSV* v) const { return v->Point->CoordToPoint(); }
  // Where the vertex is at the present offset.
  RPoint2D Pos(const TSV* v) {
    const TMotion& m = M(v);
    return m.Spike ? Origin(v) : Origin(v) + (Now - m.T0) * m.Vel;
  }

  void MakeEdges(const std::vector<RPoint2D>& Pts) {
    for (std::size_t i = 0; i < Pts.size(); ++i) {
      const RPoint2D p = Pts[i], q = Pts[(i + 1) % Pts.size()];
      TEdge e;
      e.Dir = (1 / p.DistanceTo(q)) * (q - p);
      e.N = {-e.Dir.Y, e.Dir.X};
      e.C = Dot(e.N, p);
      e.Forward = std::make_shared<TLine2D>(p, q);
      e.Backward = std::make_shared<TLine2D>(q, p);
      Edges.push_back(std::move(e));
    }
    Pieces.resize(Edges.size());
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
    const TEdge& a = Edges[std::size_t(PrevEdge)];
    const TEdge& b = Edges[std::size_t(NextEdge)];
    const double c = 1 + Dot(a.N, b.N);
    m.Spike = c < 1e-12;
    if (!m.Spike) m.Vel = (1 / c) * (a.N + b.N);
    Motion.push_back(m);
    Candidates.emplace_back();
    Pieces[std::size_t(NextEdge)].push_back(v);
    ++Active;
    v->Prev_Edge = a.Backward;
    v->Next_Edge = b.Forward;
    double angle = Deg(a.Backward->Angle()) - Deg(b.Forward->Angle());
    if (angle < 0) angle += 360;
    v->AngleBetweenEdges = angle;
    v->BisectorAngle = angle / 2 + Deg(b.Forward->Angle());
    if (v->BisectorAngle > 360) v->BisectorAngle -= 360;
    v->Reflex = IsReflex(v);
    if (!m.Spike) v->Bisector = std::make_unique<TLine2D>(P, Deg(std::atan2(m.Vel.Y, m.Vel.X)), D + 10);
    return v;
  }

  // ---- the roof lines ---------------------------------------------------------------------------
  // Points apart by less than the tolerance are one point: the ends of a meeting computed from
  // either side differ in the last bits.
  void AddLine(const RPoint2D& A, const RPoint2D& B) {
    if (!SamePoint(A, B) && A.DistanceTo(B) > Tol) ReturnLines->Insert(std::make_unique<TLine2D>(A, B));
  }

  // Whether the vertex runs between two pieces of one eave line: where a wing's valleys meet
  // short of the main ridge, the eave it interrupts closes up again there. The faces on either
  // side lie in one plane, and no roof line parts them.
  bool BetweenOneEave(TSV* v) {
    const TMotion& m = M(v);
    if (m.PrevEdge == m.NextEdge) return false;
    const TEdge& a = Edges[std::size_t(m.PrevEdge)];
    const TEdge& b = Edges[std::size_t(m.NextEdge)];
    return Dot(a.N, b.N) > 1 - 1e-12 && std::fabs(a.C - b.C) <= Tol;
  }

  // Two lines that go straight on through a point where no other line ends are one line: with
  // no line between the pieces of an eave, the ridge they reach runs on through where it was.
  // Lines are taken in order, each joined on with the first later line that goes straight on
  // from one of its ends, again from its new end, until none does. The lines' ends are found by
  // where they lie (a grid of cells far wider than the points' tolerance), so each line looks only
  // at the ends near its own, not at every other line.
  void JoinStraightOn() {
    std::vector<std::pair<RPoint2D, RPoint2D>> l;
    for (TObject* o : *ReturnLines) {
      auto* line = static_cast<TLine2D*>(o);
      l.push_back({line->StartPoint()->CoordToPoint(), line->EndPoint()->CoordToPoint()});
    }
    // Every end once; a joined line takes over the far end of the line it swallows, whose point
    // stays where it was, so the grid never changes, only who owns an end.
    struct TEnd {
      RPoint2D P;
      std::size_t Line;
      bool Alive = true;
    };
    std::vector<TEnd> ends;
    std::vector<std::array<std::size_t, 2>> endOf(l.size());  // a line's first and second end
    for (std::size_t i = 0; i < l.size(); ++i) {
      endOf[i] = {ends.size(), ends.size() + 1};
      ends.push_back({l[i].first, i});
      ends.push_back({l[i].second, i});
    }
    // The cells: points one apart (under 1e-10) lie in one cell or in neighbouring ones. Where the
    // ends lie too far apart (or not at all) for cells, they all share one.
    constexpr double kCell = 1e-6;
    double ox = kNever, oy = kNever, ex = -kNever, ey = -kNever;
    for (const TEnd& e : ends) {
      ox = std::min(ox, e.P.X), ex = std::max(ex, e.P.X);
      oy = std::min(oy, e.P.Y), ey = std::max(ey, e.P.Y);
    }
    const bool cells =
        std::isfinite(ex - ox) && std::isfinite(ey - oy) && (ex - ox) / kCell < 1e15 && (ey - oy) / kCell < 1e15;
    const auto cellOf = [&](const RPoint2D& P) -> std::pair<std::int64_t, std::int64_t> {
      if (!cells || !std::isfinite(P.X) || !std::isfinite(P.Y)) return {0, 0};
      return {std::int64_t(std::floor((P.X - ox) / kCell)), std::int64_t(std::floor((P.Y - oy) / kCell))};
    };
    std::map<std::pair<std::int64_t, std::int64_t>, std::vector<std::size_t>> grid;
    for (std::size_t k = 0; k < ends.size(); ++k) grid[cellOf(ends[k].P)].push_back(k);
    // The live ends in the cells around P.
    const auto near = [&](const RPoint2D& P, auto&& Each) {
      const auto [cx, cy] = cellOf(P);
      const int reach = cells ? 1 : 0;
      for (std::int64_t x = cx - reach; x <= cx + reach; ++x)
        for (std::int64_t y = cy - reach; y <= cy + reach; ++y)
          if (auto it = grid.find({x, y}); it != grid.end())
            for (std::size_t k : it->second)
              if (ends[k].Alive) Each(k);
    };
    std::vector<bool> gone(l.size(), false);
    bool joined = false;
    std::vector<std::size_t> later;
    for (std::size_t i = 0; i < l.size(); ++i) {
      if (gone[i]) continue;
      for (bool again = true; again;) {
        again = false;
        // The later lines with an end at one of i's, in order.
        later.clear();
        for (const RPoint2D& p : {l[i].first, l[i].second})
          near(p, [&](std::size_t k) {
            if (ends[k].Line > i) later.push_back(ends[k].Line);
          });
        std::sort(later.begin(), later.end());
        later.erase(std::unique(later.begin(), later.end()), later.end());
        for (std::size_t j : later) {
          for (int flip = 0; flip < 4 && !again; ++flip) {
            RPoint2D& a = flip & 1 ? l[i].first : l[i].second;  // i's end at the meeting
            RPoint2D& b = flip & 2 ? l[j].second : l[j].first;  // j's end at the meeting
            if (!SamePoint(a, b)) continue;
            const RPoint2D& ai = flip & 1 ? l[i].second : l[i].first;
            const RPoint2D& bj = flip & 2 ? l[j].first : l[j].second;
            const RPoint2D u = a - ai, v = bj - b;
            if (std::fabs(Cross(u, v)) > 1e-9 * std::hypot(u.X, u.Y) * std::hypot(v.X, v.Y) || Dot(u, v) <= 0) continue;
            int count = 0;
            near(a, [&](std::size_t k) { count += SamePoint(ends[k].P, a); });
            if (count != 2) continue;
            // i now runs on to j's far end.
            const std::size_t ia = endOf[i][flip & 1 ? 0 : 1];
            const std::size_t jb = endOf[j][flip & 2 ? 1 : 0], jfar = endOf[j][flip & 2 ? 0 : 1];
            ends[ia].Alive = ends[jb].Alive = false;
            ends[jfar].Line = i;
            endOf[i][flip & 1 ? 0 : 1] = jfar;
            a = bj;
            gone[j] = true;
            joined = again = true;
          }
          if (again) break;
        }
      }
    }
    if (!joined) return;
    ReturnLines = std::make_unique<TDCollection>(10, 10);
    for (std::size_t i = 0; i < l.size(); ++i)
      if (!gone[i]) ReturnLines->Insert(std::make_unique<TLine2D>(l[i].first, l[i].second));
  }

  // The vertex ends at At and leaves the wavefront.
  void Finish(TSV* v, RPoint2D At) {
    if (!BetweenOneEave(v)) AddLine(Origin(v), At);
    v->Processed = true;
    std::vector<TSV*>& pieces = Pieces[std::size_t(M(v).NextEdge)];
    pieces.erase(std::find(pieces.begin(), pieces.end(), v));
    std::vector<TCandidate>().swap(Candidates[std::size_t(v->VertexListIndex)]);
    --Active;
  }

  static void Unlink(TSV* v) { v->Next = v->Prev = nullptr; }

  // ---- what happens at one offset ---------------------------------------------------------------
  // A and B, neighbours in that order, meet at At: one vertex between A's previous edge and B's
  // next edge goes on from there.
  TSV* Merge(TSV* A, TSV* B, RPoint2D At) {
    TSV* p = A->PrevV();
    TSV* n = B->NextV();
    Finish(A, At);
    Finish(B, At);
    TSV* v = NewVertex(At, M(A).PrevEdge, M(B).NextEdge);
    v->Prev = p;
    p->Next = v;
    v->Next = n;
    n->Prev = v;
    Unlink(A);
    Unlink(B);
    return v;
  }

  // The reflex vertex V reaches the wavefront edge from U to its successor: the ring parts in two,
  // each with a vertex at the meeting point between V's edge on its side and the edge reached.
  void Split(TSV* V, TSV* U) {
    if (++Events > MaxEvents) throw std::runtime_error("too many events");
    const RPoint2D at = Pos(V);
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
    Settle(v1);
    Settle(v2);
  }

  // A ring of one or two vertices has no inside left: its vertices end where they are, joined by
  // the ridge between them when they stand apart.
  void CloseRing(TSV* a) {
    TSV* b = a->NextV();
    const RPoint2D pa = Pos(a);
    if (b == a) {
      Finish(a, pa);
    } else if (pa.DistanceTo(Pos(b)) <= Tol) {
      const RPoint2D at = Mid(pa, Pos(b));
      Finish(a, at);
      Finish(b, at);
      Unlink(b);
    } else {
      const RPoint2D pb = Pos(b);
      Finish(a, pa);
      Finish(b, pb);
      AddLine(pa, pb);
      Unlink(b);
    }
    Unlink(a);
  }

  // Takes what happens at once at the new vertex V: a ring too small to hold anything, a
  // neighbour at the same point, a sliver closing onto its nearer neighbour. Then queues what
  // may happen to V later.
  void Settle(TSV* V) {
    for (;;) {
      if (++Events > MaxEvents) throw std::runtime_error("too many events");
      TSV* p = V->PrevV();
      TSV* s = V->NextV();
      if (s == V || s->NextV() == V) return CloseRing(V);
      const RPoint2D pv = Pos(V), pp = Pos(p), ps = Pos(s);
      if (pp.DistanceTo(pv) <= Tol)
        V = Merge(p, V, Mid(pp, pv));
      else if (pv.DistanceTo(ps) <= Tol)
        V = Merge(V, s, Mid(pv, ps));
      else if (M(V).Spike)
        // The ridge of the sliver runs from here to the nearer neighbour, on the line of both edges.
        V = pv.DistanceTo(pp) <= pv.DistanceTo(ps) ? Merge(p, V, pp) : Merge(V, s, ps);
      else
        break;
    }
    --Events;
    QueueCollapse(V->PrevV());
    QueueCollapse(V);
    if (IsReflex(V)) QueueSplits(V);
  }

  // ---- the offsets at which things may meet -----------------------------------------------------
  void Push(const TEvent& E) {
    Queue.push_back(E);
    std::push_heap(Queue.begin(), Queue.end(), std::greater<>());
  }

  // The edge from U to its successor shrinks to nothing.
  void QueueCollapse(TSV* U) {
    TSV* w = U->NextV();
    const RPoint2D dir = Edges[std::size_t(M(U).NextEdge)].Dir;
    const double len = Dot(dir, Pos(w) - Pos(U));
    const double rate = Dot(dir, M(w).Vel - M(U).Vel);
    if (rate >= -1e-12 || len <= 0) return;
    Push({Now + len / -rate, false, U->VertexListIndex, w->VertexListIndex});
  }

  // Every line of an edge still in the wavefront that the reflex vertex V closes on.
  void QueueSplits(TSV* V) {
    std::vector<TCandidate>& c = Candidates[std::size_t(V->VertexListIndex)];
    const TMotion& mv = M(V);
    const RPoint2D pv = Pos(V);
    for (std::size_t i = 0; i < Edges.size(); ++i) {
      if (Pieces[i].empty() || int(i) == mv.PrevEdge || int(i) == mv.NextEdge) continue;
      const TEdge& e = Edges[i];
      const double gap = Dot(e.N, pv) - e.C - Now;
      const double rate = Dot(e.N, mv.Vel) - 1;
      if (rate >= -1e-12 || gap < -Tol) continue;
      c.push_back({Now + std::max(0.0, gap) / -rate, int(i)});
    }
    std::make_heap(c.begin(), c.end(), std::greater<>());
    QueueNextSplit(V);
  }

  void QueueNextSplit(TSV* V) {
    const std::vector<TCandidate>& c = Candidates[std::size_t(V->VertexListIndex)];
    if (!c.empty()) Push({c.front().T, true, V->VertexListIndex, c.front().Edge});
  }

  // Whether the reflex vertex V, now, stands on the wavefront edge from U to its successor while
  // closing on it (and not on the edge's line beyond its ends).
  bool OnEdge(TSV* V, TSV* U) {
    const TEdge& e = Edges[std::size_t(M(U).NextEdge)];
    const RPoint2D pv = Pos(V), pu = Pos(U), pw = Pos(U->NextV());
    if (std::fabs(Dot(e.N, pv) - e.C - Now) > Tol) return false;
    const double along = Dot(e.Dir, pv - pu);
    if (along < -Tol || along > Dot(e.Dir, pw - pu) + Tol) return false;
    return Dot(e.N, M(V).Vel) - 1 < 1e-9;
  }

  // The reflex vertex V is on the line of Edge now: it splits the ring if it lands on a piece of
  // the edge other than its own; otherwise its next line is queued.
  void TrySplit(TSV* V, int Edge) {
    std::vector<TCandidate>& c = Candidates[std::size_t(V->VertexListIndex)];
    std::pop_heap(c.begin(), c.end(), std::greater<>());
    c.pop_back();
    for (TSV* u : Pieces[std::size_t(Edge)])
      if (u != V && u != V->PrevV() && OnEdge(V, u)) return Split(V, u);
    QueueNextSplit(V);
  }

  // Whether the queued event still stands: its vertices are there and, for a meeting, still
  // neighbours; for a split, the line is still the vertex's next.
  bool Current(const TEvent& E) {
    TSV* a = V(E.A);
    if (a->Processed) return false;
    if (!E.Split) return a->NextV() == V(E.B);
    const std::vector<TCandidate>& c = Candidates[std::size_t(E.A)];
    return !c.empty() && c.front().Edge == E.B && c.front().T == E.T;
  }

  void Run() {
    const std::vector<TSV*> first = [&] {
      std::vector<TSV*> r;
      for (auto& v : Vertices) r.push_back(v.get());
      return r;
    }();
    for (TSV* v : first)
      if (!v->Processed) Settle(v);
    while (!Queue.empty()) {
      std::pop_heap(Queue.begin(), Queue.end(), std::greater<>());
      const TEvent e = Queue.back();
      Queue.pop_back();
      if (!Current(e)) continue;
      Now = std::max(Now, e.T);
      if (e.Split) {
        TrySplit(V(e.A), e.B);
        continue;
      }
      if (++Events > MaxEvents) throw std::runtime_error("too many events");
      TSV* a = V(e.A);
      TSV* b = a->NextV();
      Settle(Merge(a, b, Mid(Pos(a), Pos(b))));
    }
    if (Active == 0) return;
    // Nothing meets any more (only a broken outline gets here): end the vertices where they are.
    Report("Unable to complete the roof lines of this outline");
    for (auto& v : Vertices)
      if (!v->Processed) Finish(v.get(), Pos(v.get()));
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
  try {
    w.Run();
  } catch (const std::exception&) {
    w.Report("Unable to complete the roof lines of this outline");
  }
  w.JoinStraightOn();
  std::unique_ptr<TDCollection> result = std::move(w.ReturnLines);
  W.reset();
  return result;
}
