// The automatic truss builder. The template's corners are walked counter-clockwise; a corner
// whose inside lies below it belongs to the top chord. The ends of every vertical are kept in the
// walk: an end at a corner hangs on the corner, any other end is inserted where it meets the
// outline, so that the stretches still to be split and the panels between verticals (where the
// webs go) are read off the one list.
#include "AutoTruss.h"

#include "Plotwell/Layer.h"
#include "Plotwell/Line2D.h"
#include "Plotwell/Polygon.h"
#include "config/Configuration.h"
#include "config/EnvironmentOptions.h"
#include "framing/Frame.h"
#include "framing/FrameDisplay.h"
#include "framing/PlatesStuds.h"
#include "framing/Stick.h"
#include "framing/ToolOperations.h"
#include "project/ProjectObject.h"

#include "ZeltCodes.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr double kDeg = 180 / std::numbers::pi;
// How far past End Clearance a heel's chord may stop and the heel still bear whole.
constexpr double kBearingSlack = 0.5;
// Where a roof's height over the walls is set: on the faces there, and for faces still to come.
constexpr const char* kRaiseThePitchingElevation =
    " above the wall: raise the Pitching Elevation in the properties of the roof faces over it (Set "
    "Defaults there sets it for the faces made next).";

double DirDeg(const RPoint2D& From, const RPoint2D& To) {
  double a = std::atan2(To.Y - From.Y, To.X - From.X) * kDeg;
  return a < 0 ? a + 360 : a;
}

double Norm360(double A) {
  A = std::fmod(A, 360);
  return A < 0 ? A + 360 : A;
}

RPoint2D Unit(const RPoint2D& V) {
  const double l = std::hypot(V.X, V.Y);
  return l > 0 ? RPoint2D{V.X / l, V.Y / l} : RPoint2D{0, 0};
}

// The unit normal of the line A-B on the side of P.
RPoint2D NormalToward(const RPoint2D& A, const RPoint2D& B, const RPoint2D& P) {
  const RPoint2D d = Unit(B - A);
  const RPoint2D n{-d.Y, d.X};
  return n.DotProduct(P - A) < 0 ? -n : n;
}

double SegmentDistance(const RPoint2D& A, const RPoint2D& B, const RPoint2D& P) {
  const RPoint2D d = B - A;
  const double l2 = d.DotProduct(d);
  const double t = l2 > 0 ? std::clamp((P - A).DotProduct(d) / l2, 0.0, 1.0) : 0.0;
  return P.DistanceTo(A + d * t);
}

// One item of the outline walk: a corner of the template, or the end of a placed vertical lying
// on an edge between corners.
struct RItem {
  bool Corner = true;
  RPoint2D P;
  bool AsTop = false;
  // A corner: its angles (degrees), chords and what hangs on it.
  double Interior = 0, Bisector = 0;
  bool Reflex = false;
  TFrameObject* PrevStick = nullptr;
  TFrameObject* NextStick = nullptr;
  TFrameObject* Tie = nullptr;
  RItem* VerticalEnd = nullptr;
  // A vertical's end: the vertical, the chords it joins and the item at its other end.
  TFrameObject* Vertical = nullptr;
  TFrameObject* TopMember = nullptr;
  TFrameObject* BotMember = nullptr;
  RItem* Opposite = nullptr;
};

bool IsVertical(const TFrameObject* S) { return S && S->IsVertical(5); }

// ---- the room for a joint's screw --------------------------------------------------------------

using TPolygonPoints = std::vector<RPoint2D>;

TPolygonPoints CounterClockwiseCorners(const TFrameObject& S) {
  TPolygonPoints q;
  for (int k = 0; k < 4; ++k) q.push_back(S.Point(k)->CoordToPoint());
  double a2 = 0;
  for (std::size_t i = 0; i < q.size(); ++i) a2 += q[i].X * q[(i + 1) % 4].Y - q[(i + 1) % 4].X * q[i].Y;
  if (a2 < 0) std::reverse(q.begin(), q.end());
  return q;
}

double CrossOf(const RPoint2D& O, const RPoint2D& A, const RPoint2D& B) {
  return (A.X - O.X) * (B.Y - O.Y) - (A.Y - O.Y) * (B.X - O.X);
}

// The part of the convex polygon S inside the convex polygon C (both counter-clockwise): the lap
// of two sticks.
TPolygonPoints LapOf(TPolygonPoints S, const TPolygonPoints& C) {
  for (std::size_t i = 0; i < C.size() && !S.empty(); ++i) {
    const RPoint2D &a = C[i], &b = C[(i + 1) % C.size()];
    TPolygonPoints out;
    for (std::size_t j = 0; j < S.size(); ++j) {
      const RPoint2D &p = S[j], &q = S[(j + 1) % S.size()];
      const double dp = CrossOf(a, b, p), dq = CrossOf(a, b, q);
      if (dp >= 0) out.push_back(p);
      if ((dp >= 0) != (dq >= 0)) out.push_back(p + (q - p) * (dp / (dp - dq)));
    }
    S = std::move(out);
  }
  return S;
}

// How far apart two convex polygons stand: 0 where they overlap.
double Separation(const TPolygonPoints& A, const TPolygonPoints& B) {
  const TPolygonPoints common = LapOf(A, B);
  if (common.size() >= 3) {
    double a2 = 0;
    for (std::size_t i = 0; i < common.size(); ++i) a2 += CrossOf({0, 0}, common[i], common[(i + 1) % common.size()]);
    if (a2 > 1e-9) return 0;
  }
  double d = std::numeric_limits<double>::max();
  for (const auto& [from, to] : {std::pair{&A, &B}, std::pair{&B, &A}})
    for (const RPoint2D& p : *from)
      for (std::size_t i = 0; i < to->size(); ++i)
        d = std::min(d, SegmentDistance((*to)[i], (*to)[(i + 1) % to->size()], p));
  return d;
}

// The screw the trusses' joints are made with, 4.8 mm (10 gauge), and the least distance its centre
// keeps from every end and edge of the sticks it joins, as the design code's screw clause gives it
// (AS/NZS 4600: 1.5 d). Raises when the section calculator gives none.
constexpr const char* kJointScrew = "4.8 1 1 550 550 1";
constexpr const char* kJointCode = "AS/NZS 4600:2005";

double JointScrewEdgeDistance() {
  VdText out = VD_TEXT_INIT;
  const int status = VdScrewJoint(kJointCode, kJointScrew, &out);
  double edge = 0;
  const std::string words(out.text ? out.text : "", out.length);
  VdTextFree(&out);
  const std::size_t end = words.find(' ');
  const std::string first = words.substr(0, end);
  const auto [ptr, ec] = std::from_chars(first.data(), first.data() + first.size(), edge);
  if (status != VD_OK || ec != std::errc() || ptr != first.data() + first.size() || !(edge > 0))
    throw std::runtime_error(
        std::string("The section calculator gives no edge distance for the trusses' joint screw (") + kJointCode +
        ", " + kJointScrew + ")");
  return edge;
}

// The restorer of a value of the automation object's state.
template <class T>
class TKeep {
 public:
  explicit TKeep(T& V) : FRef(V), FOld(V) {}
  ~TKeep() { FRef = FOld; }
  TKeep(const TKeep&) = delete;
  TKeep& operator=(const TKeep&) = delete;

 private:
  T& FRef;
  T FOld;
};

// The application's auto-extend switch, set for a while and put back on every path.
class TAutoExtendAs {
 public:
  explicit TAutoExtendAs(bool On) : FOld(AutoExtendEnabled()) { SetAutoExtendEnabled(On); }
  ~TAutoExtendAs() { SetAutoExtendEnabled(FOld); }
  TAutoExtendAs(const TAutoExtendAs&) = delete;
  TAutoExtendAs& operator=(const TAutoExtendAs&) = delete;

 private:
  bool FOld;
};

std::string StickName(const char* Name) {
  return EnvironmentOptions().UseUnicodeMachineFiles ? TranslateText(Name) : std::string(Name);
}

class TBuilder {
 public:
  TBuilder(IAutoTrussHost& Host, const RAutoTrussBuilderData& Data, TFrameEntities& Drawing, TConfiguration* Config,
           bool OnWalls, std::string Name)
      : FHost(Host),
        FData(Data),
        FDrawing(Drawing),
        FEntities(Data.ScriptEntities ? *Data.ScriptEntities : Drawing),
        FConfig(Config),
        FWidth(Config->OnFlat() ? Config->Flange(TSectionType::stStud) : Config->Web(TSectionType::stStud)),
        FOnWalls(OnWalls),
        FName(std::move(Name)) {}

  void Run() {
    if (!SetUpCorners()) return;
    const std::vector<TFrameObject*> before = Sticks();
    FrameEdges(before);
    PlaceAllVerticals();
    HeelWebs();
    InnerWebs();
    KeepInsideOutline(before);
    ExtendEaves();
    ScrewTheBreaks();
    if (FOnWalls) BearOnTheWalls();
  }

 private:
  // ---- the outline ---------------------------------------------------------------------------

  bool SetUpCorners() {
    auto* env = dynamic_cast<TPolygon*>(FDrawing.FindEnvelope(true));
    if (!env || env->PointCount() < 3) return false;
    RPointArray pts = env->PointsToArray();
    double area2 = 0;  // twice the signed area: negative runs clockwise (y up)
    for (std::size_t i = 0; i < pts.size(); ++i) {
      const RPoint2D &a = pts[i], &b = pts[(i + 1) % pts.size()];
      area2 += a.X * b.Y - b.X * a.Y;
    }
    if (area2 < 0) std::reverse(pts.begin(), pts.end());
    // A corner drawn twice over makes an edge without direction: it counts once.
    for (std::size_t i = pts.size(); i-- > 0 && pts.size() > 1;)
      if (pts[i].DistanceTo(pts[(i + 1) % pts.size()]) < 1e-6) pts.erase(pts.begin() + std::ptrdiff_t(i));
    if (pts.size() < 3 || !(std::abs(area2) > 0)) return false;
    const std::size_t n = pts.size();
    const auto [lo, hi] = std::minmax_element(pts.begin(), pts.end(), [](auto& A, auto& B) { return A.X < B.X; });
    FMiddleX = (lo->X + hi->X) / 2;
    for (std::size_t i = 0; i < n; ++i) {
      RItem& c = NewItem();
      c.P = pts[i];
      const double next = DirDeg(c.P, pts[(i + 1) % n]), prev = DirDeg(c.P, pts[(i + n - 1) % n]);
      c.Interior = Norm360(prev - next);
      c.Bisector = Norm360(next + c.Interior / 2);
      c.Reflex = c.Interior > 180;
      c.AsTop = c.Bisector > 180;
      FCorners.push_back(&c);
    }
    FList = FCorners;
    // The first top corner after a bottom one starts the top chord, the corner before it ends the
    // bottom chord; the first bottom corner after a top one starts the bottom chord.
    bool seenTop = false, seenBot = false;
    for (std::size_t i = 0; i < n; ++i) {
      if (FCorners[i]->AsTop) {
        if (seenBot && !FStartTop) {
          FStartTop = FCorners[i];
          FEndBot = FCorners[(i + n - 1) % n];
        }
        seenTop = true;
      } else {
        if (seenTop && !FStartBot) FStartBot = FCorners[i];
        seenBot = true;
      }
    }
    if (!FStartTop) {
      FStartTop = FCorners[0];
      FEndBot = FCorners[n - 1];
    }
    if (!FStartBot) FStartBot = FCorners[0];
    return true;
  }

  RItem& NewItem() {
    FItems.push_back(std::make_unique<RItem>());
    return *FItems.back();
  }

  std::size_t IndexOf(const RItem* I) const {
    return std::size_t(std::find(FList.begin(), FList.end(), I) - FList.begin());
  }
  RItem* Next(const RItem* I) const { return FList[(IndexOf(I) + 1) % FList.size()]; }
  RItem* Prev(const RItem* I) const { return FList[(IndexOf(I) + FList.size() - 1) % FList.size()]; }
  RItem* NextCorner(const RItem* C) const {
    const auto i = std::size_t(std::find(FCorners.begin(), FCorners.end(), C) - FCorners.begin());
    return FCorners[(i + 1) % FCorners.size()];
  }
  RItem* PrevCorner(const RItem* C) const {
    const auto i = std::size_t(std::find(FCorners.begin(), FCorners.end(), C) - FCorners.begin());
    return FCorners[(i + FCorners.size() - 1) % FCorners.size()];
  }

  TFrameObject* Insert(std::unique_ptr<TFrameObject> S, bool Snap) {
    S->SetAutoPlaced(true);
    auto* s = static_cast<TFrameObject*>(InsertEntity(FDrawing, std::move(S)));
    if (Snap) {
      s->AutoSnap(TWhichEnd::etStart);
      s->AutoSnap(TWhichEnd::etEnd);
    }
    return s;
  }

  // A plate along A-B with its body on the line's left. A stick made from a line lies on the far
  // side of the side point it is given, and remembers that side as the clip reference of the
  // next stick; the script's own clip reference is kept.
  TFrameObject* PlateLeftOf(const char* Name, const RPoint2D& A, const RPoint2D& B, bool Snap = true) {
    const double len = std::hypot(B.X - A.X, B.Y - A.Y);
    const TCoord2D side((A.X + B.X) / 2 + 2 * (B.Y - A.Y) / len, (A.Y + B.Y) / 2 - 2 * (B.X - A.X) / len);
    const TKeep keepClipRef(StickyDragRef());
    return Insert(TPlate::CreateFromLine(StickName(Name), TLine2D(A, B), &side, FConfig, false), Snap);
  }

  // Every chord runs its whole edge, square at both corners; where its inner corner then lies
  // outside the outline (at an acute heel or apex) it is cut back inside. Snapped to one another
  // as they are made, each chord's ends would depend on which of its neighbours came first, and
  // a symmetric truss would not come out symmetric.
  void FrameEdges(const std::vector<TFrameObject*>& Before) {
    for (std::size_t i = 0; i < FCorners.size(); ++i) {
      RItem* c = FCorners[i];
      RItem* n = FCorners[(i + 1) % FCorners.size()];
      TFrameObject* s = PlateLeftOf("Envelope", c->P, n->P, false);
      c->NextStick = s;
      n->PrevStick = s;
    }
    KeepInsideOutline(Before);
  }

  // ---- extensions through the automation object -----------------------------------------------

  // The end code the extension of a new stick moves by, on the object, for one call.
  void ExtendToWeb(TFrameObject& Stick, TFrameObject* Target, TExtendCode Code) {
    if (!Target) return;
    const TKeep keep(FHost.ExtendCode());
    FHost.ExtendCode() = Code;
    FHost.ExtendToWeb(Stick, *Target);
  }

  // A stud from P to Q run to the web of Bottom (the member below it) and then of Top. A vertical
  // runs up from P, so its start moves to Bottom; a heel web runs down to Q, so its end does.
  TFrameObject* PlaceStud(const char* Name, const RPoint2D& P, const RPoint2D& Q, TFrameObject* Bottom,
                          TFrameObject* Top, bool Flipped) {
    TFrameObject* s = FHost.PlaceStud(Name, P, Q, Flipped);
    if (!s) return nullptr;
    const bool up = Q.Y >= P.Y;
    ExtendToWeb(*s, Bottom, up ? TExtendCode::ecStart : TExtendCode::ecEnd);
    ExtendToWeb(*s, Top, up ? TExtendCode::ecEnd : TExtendCode::ecStart);
    return s;
  }

  // Studs that come out shorter than 100 are taken out again: a panel that small needs none.
  bool KeepLong(TFrameObject*& S) {
    if (S && S->Length() < 100) {
      FHost.DeleteStick(*S);
      S = nullptr;
    }
    return S != nullptr;
  }

  // A stud's end run on into the chord it joins, to End Clearance short of the chord's far side:
  // run to the chord's web, a heel web meeting a top chord at a slant can stop with one corner on
  // the chord's near side, touching it at a point. The outline then cuts the end back inside.
  void RunInto(TFrameObject* S, TFrameObject* Chord, TExtendCode Code) {
    if (!S || !Chord) return;
    const RPoint2D other = S->Grip(Code == TExtendCode::ecStart ? 1 : 0)->CoordToPoint();
    const TLine2D* far = Chord->Side1();
    if (Chord->Side2()->PointToLineDistance(other) > far->PointToLineDistance(other)) far = Chord->Side2();
    const TLine2D* near = far == Chord->Side1() ? Chord->Side2() : Chord->Side1();
    const RPoint2D f0 = far->StartPoint()->CoordToPoint(), f1 = far->EndPoint()->CoordToPoint();
    const RPoint2D in = NormalToward(f0, f1, near->StartPoint()->CoordToPoint()) * EnvironmentOptions().End_Clearance;
    const TAutoExtendAs autoExtend(false);
    S->TrimExtend(TLine2D(f0 + in, f1 + in), nullptr, true, Code, nullptr);
  }

  // ---- verticals -----------------------------------------------------------------------------

  void PlaceAllVerticals() {
    RItem* v = FStartTop;
    for (std::size_t seen = 0; seen <= FList.size(); ++seen) {
      SplitVerticals(*Prev(v), *v);
      if (v->Corner) CornerVertical(*v);
      RItem* next = Next(v);
      if (!v->AsTop && next->AsTop) break;
      v = next;
    }
  }

  // Verticals at even spacings along the stretch P-V when it is longer than its limit (the top
  // chord's where either end is on top); a stretch ending in a vertical rise is left.
  void SplitVerticals(const RItem& P, const RItem& V) {
    if (V.Corner && IsVertical(V.PrevStick)) return;
    const RPoint2D from = P.P, to = V.P;
    const double limit = (P.AsTop || V.AsTop) ? FData.MaxTopDist : FData.MaxBotDist;
    const double length = from.DistanceTo(to);
    const int parts = TAutoTrussBuilder::SplitCount(length, limit);
    // More verticals than could stand side by side is a spacing no truss can have.
    if (parts > 1 && (parts - 1) * FWidth > length)
      throw std::runtime_error("The vertical spacing " + FormatFixed(limit, 1) + " is too small for the truss");
    const bool fromBelow = V.AsTop || &V == FStartBot;
    const double w = FWidth;
    // A vertical stands on its mark: centred, whatever clip reference the script has set.
    const TKeep keepClipRef(StickyDragRef());
    StickyDragRef() = TDragRef::drMid;
    for (int k = 1; k < parts; ++k) {
      const RPoint2D q = from + (to - from) * (double(k) / parts);
      RPoint2D ref = fromBelow ? RPoint2D{q.X, q.Y - 4 * w} : RPoint2D{q.X, q.Y + 4 * w};
      // In a truss less than eight widths deep (a hip end's) that would lie in the far chord or
      // past it: the vertical is found from half-way between the chords instead.
      if (const auto mid = MiddleAcross(q.X); mid && (fromBelow ? ref.Y < *mid : ref.Y > *mid)) ref.Y = *mid;
      TFrameObject* bot = FHost.ClosestStick(ref, 270);
      TFrameObject* top = FHost.ClosestStick(ref, 90);
      TFrameObject* s = PlaceStud("Vertical", ref, {ref.X, ref.Y + 200}, bot, top, false);
      if (KeepLong(s)) RecordEnds(*s, bot, top, w);
    }
  }

  // Half-way up the outline where the vertical line at X crosses it (nothing off the outline).
  std::optional<double> MiddleAcross(double X) const {
    std::optional<double> lo, hi;
    for (std::size_t i = 0; i < FCorners.size(); ++i) {
      const RPoint2D a = FCorners[i]->P, b = FCorners[(i + 1) % FCorners.size()]->P;
      if (a.X == b.X || (a.X - X) * (b.X - X) > 0) continue;
      const double y = a.Y + (b.Y - a.Y) * (X - a.X) / (b.X - a.X);
      lo = lo ? std::min(*lo, y) : y;
      hi = hi ? std::max(*hi, y) : y;
    }
    if (!lo) return std::nullopt;
    return (*lo + *hi) / 2;
  }

  void CornerVertical(RItem& C) {
    if (&C == FStartBot || &C == FEndBot || C.VerticalEnd) return;
    if (!C.Reflex && (IsVertical(C.PrevStick) || IsVertical(C.NextStick))) return;
    if (C.AsTop) PlaceTie(C);
    enum { rPrev, rNext, rTie } ref = rPrev;
    TFrameObject* r = C.PrevStick;
    if (C.Tie && C.Tie->IsMoreHorizontal(*r)) r = C.Tie, ref = rTie;
    if (C.NextStick->IsMoreHorizontal(*r)) ref = rNext;
    const double w = FWidth, x = C.P.X, y = C.P.Y;
    const TKeep keepClipRef(StickyDragRef());
    StickyDragRef() = TDragRef::drMid;
    RPoint2D p;
    TFrameObject *bot = nullptr, *top = nullptr;
    // A break of the top chord that carries no tie (a hip end's slope meeting its flat top, a
    // valley) stands on its vertical: centred under the corner, so that its top laps both chords
    // and joins them there. A vertical beside the break would leave the end panel four-sided, with
    // no diagonal: a mechanism.
    if (C.AsTop && ref != rTie) {
      p = {x, y - 4 * w};
      if (const auto mid = MiddleAcross(x); mid && p.Y < *mid) p.Y = *mid;
      top = ref == rNext ? C.NextStick : C.PrevStick;
    } else
      // The vertical stands beside the corner under (over) its reference chord, as far off the
      // corner whichever side that chord is on, so that the corners of a symmetric truss get
      // mirrored verticals.
      switch (ref) {
        case rNext:
          p = C.AsTop ? RPoint2D{x - 2.5 * w, y - 4 * w} : RPoint2D{x + 2.5 * w, y + 4 * w};
          (C.AsTop ? top : bot) = C.NextStick;
          break;
        case rPrev:
          p = C.AsTop ? RPoint2D{x + 2.5 * w, y - 4 * w} : RPoint2D{x - 2.5 * w, y + 4 * w};
          (C.AsTop ? top : bot) = C.PrevStick;
          break;
        case rTie:
          p = C.Tie->CenterPoint() + RPoint2D{0, -2 * w};
          top = C.Tie;
          break;
      }
    if (!bot) bot = FHost.ClosestStick(p, 270);
    if (!top) top = FHost.ClosestStick(p, 90);
    // Every vertical is turned the same way, so that the two of a mirrored pair are alike; at a
    // reflex corner of the bottom chord, which it stands beside, the chord after it is run to its
    // web. The chords of a valley meet over their vertical.
    TFrameObject* s = PlaceStud("Vertical", p, {p.X, p.Y + 200}, bot, top, C.Reflex && ref == rPrev);
    if (!s) return;
    // Run to the chord's web, its top could end on the chords' undersides where they meet at a
    // valley: it is run on into them.
    if (C.AsTop && ref != rTie) RunInto(s, top, TExtendCode::ecEnd);
    if (C.Reflex && !C.AsTop) {
      if (ref == rNext)
        ExtendToWeb(*C.PrevStick, s, TExtendCode::ecEnd);
      else
        ExtendToWeb(*C.NextStick, s, TExtendCode::ecStart);
    }
    if (KeepLong(s)) RecordEnds(*s, bot, top, 4 * w);
  }

  // The corner of the chord (top or bottom) within Tolerance across of P and nearest in height.
  RItem* CornerNear(const RPoint2D& P, bool Top, double Tolerance) const {
    RItem* best = nullptr;
    for (RItem* c : FCorners) {
      if (c->AsTop != Top || std::abs(c->P.X - P.X) > Tolerance) continue;
      if (!best || std::abs(c->P.Y - P.Y) < std::abs(best->P.Y - P.Y)) best = c;
    }
    return best;
  }

  // An end on no corner joins the walk on the edge it lies on (none: it stays out).
  void InsertOnOutline(RItem& E) {
    for (std::size_t i = 0; i < FList.size(); ++i) {
      const RItem* prev = FList[(i + FList.size() - 1) % FList.size()];
      if (SegmentDistance(prev->P, FList[i]->P, E.P) <= 0.001) {
        FList.insert(FList.begin() + std::ptrdiff_t(i), &E);
        return;
      }
    }
  }

  void RecordEnds(TFrameObject& V, TFrameObject* Bot, TFrameObject* Top, double Tolerance) {
    if (!Bot || !Top) return;
    const RLine2D mid = V.GetMiddle()->AsInfiniteLine();
    RPoint2D bp, tp;
    // On the chords' lines: a vertical under a break of the top chord stands at the end of both.
    if (!Bot->Side2()->AsInfiniteLine().TryGetIntersection(mid, bp) ||
        !Top->Side2()->AsInfiniteLine().TryGetIntersection(mid, tp))
      return;
    RItem& b = NewItem();
    RItem& t = NewItem();
    for (RItem* e : {&b, &t}) {
      e->Corner = false;
      e->Vertical = &V;
      e->TopMember = Top;
      e->BotMember = Bot;
    }
    b.P = bp;
    t.P = tp;
    t.AsTop = true;
    RItem* cb = CornerNear(bp, false, Tolerance);
    RItem* ct = CornerNear(tp, true, Tolerance);
    if (cb)
      cb->VerticalEnd = &b;
    else
      InsertOnOutline(b);
    if (ct)
      ct->VerticalEnd = &t;
    else
      InsertOnOutline(t);
    t.Opposite = cb ? cb : &b;
    b.Opposite = ct ? ct : &t;
  }

  // ---- tie rods ------------------------------------------------------------------------------

  // The tie's line ends End_Clearance in from the edges: it meets a chord when, run on over that
  // gap, it reaches into the chord's body.
  static bool TieMeets(const RPoint2D& A, const RPoint2D& B, const TFrameObject& Chord) {
    const TLine2D tie(A, B);
    const auto chord = Chord.GetMiddle();
    const double s = std::abs(std::sin(tie.Angle() - chord->Angle()));
    if (s < 1e-9 || !(tie.Length() > 0)) return false;
    const double g = EnvironmentOptions().End_Clearance / s + 0.01;
    const double ux = (B.X - A.X) / tie.Length(), uy = (B.Y - A.Y) / tie.Length();
    const TLine2D run({A.X - ux * g, A.Y - uy * g}, {B.X + ux * g, B.Y + uy * g});
    return run.Intersects(*Chord.Side1()) || run.Intersects(*Chord.Side2());
  }

  bool CrossedByVertical(const TFrameObject& Tie) const {
    const auto t = Tie.GetMiddle();
    for (const auto& i : FItems) {
      if (i->Corner || !i->Vertical || !i->AsTop) continue;
      const auto v = i->Vertical->GetMiddle();
      if (MiddlesCross(t->StartPoint()->CoordToPoint(), t->EndPoint()->CoordToPoint(), v->StartPoint()->CoordToPoint(),
                       v->EndPoint()->CoordToPoint()))
        return true;
    }
    return false;
  }

  static bool MiddlesCross(const RPoint2D& A, const RPoint2D& B, const RPoint2D& C, const RPoint2D& D) {
    const auto side = [](const RPoint2D& P, const RPoint2D& Q, const RPoint2D& R) {
      return (Q.X - P.X) * (R.Y - P.Y) - (Q.Y - P.Y) * (R.X - P.X);
    };
    return side(A, B, C) * side(A, B, D) < 0 && side(C, D, A) * side(C, D, B) < 0;
  }

  void PlaceTie(RItem& C) {
    if (C.Reflex || C.Interior <= 1) return;
    const auto t =
        TAutoTrussBuilder::TieRod(C.P, PrevCorner(&C)->P, NextCorner(&C)->P, EnvironmentOptions().End_Clearance);
    // Running from the previous edge to the next one puts the tie's body below its line.
    TFrameObject* tie = PlateLeftOf("Tie Rod", t.Start, t.End);
    // A tie under a very flat corner reaches far along the chords: one that would run past the
    // next corner, beyond its chord, misses that chord (and crosses the tie of that corner).
    const auto within = [&C](const RPoint2D& End, const RItem& Far) {
      const RPoint2D edge = Far.P - C.P;
      const double l2 = edge.DotProduct(edge);
      return l2 > 0 && (End - C.P).DotProduct(edge) <= l2;
    };
    const bool meets = C.PrevStick && C.NextStick && !IsVertical(C.PrevStick) && !IsVertical(C.NextStick) &&
                       within(t.Start, *PrevCorner(&C)) && within(t.End, *NextCorner(&C)) &&
                       TieMeets(t.End, t.Start, *C.PrevStick) && TieMeets(t.End, t.Start, *C.NextStick);
    // Under a pitch break (a hip end's flat top meeting its slope) the tie runs between the two
    // slopes, and the corner's vertical, standing under the flatter chord, would run through it:
    // only a tie flatter than both chords (an apex) carries the corner's vertical. Nor may a
    // vertical already standing pass through it.
    const bool carries =
        meets && tie->IsMoreHorizontal(*C.PrevStick) && tie->IsMoreHorizontal(*C.NextStick) && !CrossedByVertical(*tie);
    if (carries)
      C.Tie = tie;
    else
      FDrawing.Release(tie);
  }

  // ---- webs ----------------------------------------------------------------------------------

  // The point of Stick's middle line under (or over) From moved D along the stick: forward runs
  // the way of its first side.
  static std::optional<RPoint2D> OnStick(const TFrameObject* Stick, const RPoint2D& From, double D, bool Forward) {
    if (!Stick) return std::nullopt;
    RPoint2D dir = Unit(Stick->Side1()->EndPoint()->CoordToPoint() - Stick->Side1()->StartPoint()->CoordToPoint());
    if (!Forward) dir = -dir;
    const RPoint2D s = From + dir * D;
    RPoint2D x;
    if (!RLine2D{s, {s.X, s.Y + 1}}.TryGetIntersection(Stick->GetMiddle()->AsInfiniteLine(), x)) return std::nullopt;
    return x;
  }

  static std::optional<RPoint2D> Crossing(const TFrameObject& A, const TFrameObject& B) {
    RPoint2D x;
    if (!A.GetMiddle()->AsInfiniteLine().TryGetIntersection(B.GetMiddle()->AsInfiniteLine(), x)) return std::nullopt;
    return x;
  }

  // The point D along Stick from where it meets the line across from To (the heel side).
  static RPoint2D Toward(const TFrameObject& Stick, const RPoint2D& From, const RPoint2D& To, double D) {
    RPoint2D dir = Unit(Stick.Side1()->EndPoint()->CoordToPoint() - Stick.Side1()->StartPoint()->CoordToPoint());
    if (dir.DotProduct(To - From) < 0) dir = -dir;
    return From + dir * D;
  }

  void HeelWebs() {
    if (Next(FStartBot) == FEndBot) {
      if (IsVertical(FStartBot->PrevStick))
        RightHeel(*FStartBot);
      else
        LeftHeel(*FEndBot);
      return;
    }
    LeftHeel(*Next(FStartBot));
    RightHeel(*Prev(FEndBot));
  }

  // Where a heel web meets the top chord running from the heel to Far: the middle of the chord
  // between the heel and the first vertical (B's) where that vertical stands on the chord, else
  // the middle of the whole chord. From the middle of a chord with a vertical on it, the web
  // would cross that vertical.
  static RPoint2D HeelTop(const RPoint2D& Heel, const RPoint2D& Far, const RItem& B) {
    const TFrameObject* v = B.Corner ? (B.VerticalEnd ? B.VerticalEnd->Vertical : nullptr) : B.Vertical;
    if (v && std::abs(Far.X - Heel.X) > 1e-9) {
      const double t = (v->CenterPoint().X - Heel.X) / (Far.X - Heel.X);
      if (t > 0 && t < 1) return Heel + (Far - Heel) * (t / 2);
    }
    return (Heel + Far) * 0.5;
  }

  void LeftHeel(const RItem& B) {
    if (B.AsTop) return;
    const RItem* end = IsVertical(FStartBot->PrevStick) ? PrevCorner(FStartBot) : FStartBot;
    const RPoint2D top = HeelTop(end->P, PrevCorner(end)->P, B);
    TFrameObject* topMember = end->PrevStick;
    if (B.Corner) {
      const RPoint2D bottom = Toward(*B.PrevStick, B.P, FStartBot->P, FWidth);
      // Turned as the right heel's web, its mirror image.
      TFrameObject* web = PlaceStud("Web", top, bottom, B.PrevStick, topMember, false);
      RunInto(web, topMember, TExtendCode::ecStart);
      KeepLong(web);
    } else if (B.BotMember) {
      const RPoint2D bottom = Toward(*B.BotMember, B.P, FStartBot->P, 2 * FWidth);
      const TKeep keepClipRef(StickyDragRef());
      StickyDragRef() = TDragRef::drLeft;
      TFrameObject* web = PlaceStud("Web", top, bottom, B.BotMember, topMember, false);
      RunInto(web, topMember, TExtendCode::ecStart);
      KeepLong(web);
    }
  }

  void RightHeel(const RItem& B) {
    if (B.AsTop) return;
    const RItem* start = IsVertical(FEndBot->NextStick) ? NextCorner(FEndBot) : FEndBot;
    const RPoint2D top = HeelTop(start->P, NextCorner(start)->P, B);
    TFrameObject* topMember = start->NextStick;
    if (B.Corner) {
      const RPoint2D bottom = Toward(*B.NextStick, B.P, FEndBot->P, FWidth);
      TFrameObject* web = PlaceStud("Web", top, bottom, B.NextStick, topMember, false);
      RunInto(web, topMember, TExtendCode::ecStart);
      KeepLong(web);
    } else if (B.BotMember) {
      const RPoint2D bottom = Toward(*B.BotMember, B.P, FEndBot->P, 2 * FWidth);
      const TKeep keepClipRef(StickyDragRef());
      StickyDragRef() = TDragRef::drRight;
      TFrameObject* web = PlaceStud("Web", top, bottom, B.BotMember, topMember, false);
      RunInto(web, topMember, TExtendCode::ecStart);
      KeepLong(web);
    }
  }

  static RItem* TopCounterpart(const RItem& I) {
    if (!I.Corner) return I.Opposite;
    return I.VerticalEnd ? I.VerticalEnd->Opposite : nullptr;
  }

  // Where a web meets the top chord next to the top item T, on the side away from T's vertical
  // (Forward: T's next chord).
  std::optional<RPoint2D> TopPoint(const RItem& T, bool Forward) const {
    const double w2 = 2 * FWidth;
    if (!T.Corner) return OnStick(T.TopMember, T.P, w2, Forward);
    TFrameObject* chord = Forward ? T.NextStick : T.PrevStick;
    if (!chord) return std::nullopt;
    std::optional<RPoint2D> from = T.P;
    if (T.Tie) {
      from = Crossing(*T.Tie, *chord);
    } else if (T.Reflex && T.VerticalEnd) {
      const TFrameObject& v = *T.VerticalEnd->Vertical;
      const double startX = v.GetMiddle()->StartPoint()->X;
      if (Forward ? startX < T.P.X : startX > T.P.X) from = Crossing(v, *chord);
    }
    return from ? OnStick(chord, *from, w2, Forward) : std::nullopt;
  }

  void InnerWebs() {
    const double w2 = 2 * FWidth;
    RItem* e = Next(FStartBot);
    for (std::size_t seen = 0; seen < FList.size() && e != FEndBot; ++seen) {
      RItem* n = Next(e);
      if (n == FEndBot || e->AsTop || n->AsTop) break;
      const RItem* te = TopCounterpart(*e);
      const RItem* tn = TopCounterpart(*n);
      if (te && tn) {
        const auto be = OnStick(e->Corner ? e->NextStick : e->BotMember, e->P, w2, true);
        const auto bn = OnStick(n->Corner ? n->PrevStick : n->BotMember, n->P, w2, false);
        const auto tN = TopPoint(*tn, true);
        const auto tE = TopPoint(*te, false);
        // Both webs are worked out before either is made, so that neither finds the other's
        // dimples: the shorter is made; of two as long, the one whose top is nearer the middle
        // of the truss, as its mirror image is on the other side.
        auto a = tN && be ? PlanWeb(*tN, *be) : std::nullopt;
        auto b = bn && tE ? PlanWeb(*bn, *tE) : std::nullopt;
        // A panel too narrow for a web between its dimples would get one across its vertical.
        for (auto* plan : {&a, &b})
          if (*plan && (CrossesVertical(**plan, *e) || CrossesVertical(**plan, *n))) plan->reset();
        const auto better = [this](const RWebEnds& A, const RWebEnds& B) {
          constexpr double kSame = 1e-6;
          if (std::abs(A.Length() - B.Length()) > kSame) return A.Length() < B.Length();
          return std::abs(A.A.X - FMiddleX) <= std::abs(B.B.X - FMiddleX) + kSame;
        };
        if (a && (!b || better(*a, *b)))
          MakeWeb(*a);
        else if (b)
          MakeWeb(*b);
      }
      e = n;
    }
  }

  // Where a web's end sits on Stick near P: on the stick's dimple line, Brace_To_Dimple past the
  // dimple nearest P.
  std::optional<RPoint2D> WebEnd(TFrameObject& Stick, const RPoint2D& P) const {
    const TOperation* nearest = nullptr;
    double best = 0;
    for (TObject* o : Stick.Operations()) {
      const auto* op = static_cast<const TOperation*>(o);
      if (!op->IsDimple()) continue;
      const double d = P.DistanceTo(op->Start_Position.Coord);
      if (!nearest || d < best) nearest = op, best = d;
    }
    if (!nearest) return std::nullopt;
    const RPoint2D web0 = Stick.GetWebSide()->StartPoint()->CoordToPoint();
    const RPoint2D web1 = Stick.GetWebSide()->EndPoint()->CoordToPoint();
    const RPoint2D lip0 = Stick.GetLipSide()->StartPoint()->CoordToPoint();
    const RPoint2D in = NormalToward(web0, web1, lip0) * FConfig->Dimple1(Stick);
    const RPoint2D e0 = Stick.End1()->StartPoint()->CoordToPoint(), e1 = Stick.End1()->EndPoint()->CoordToPoint();
    RPoint2D along = Unit(Stick.Side1()->EndPoint()->CoordToPoint() - Stick.Side1()->StartPoint()->CoordToPoint());
    if (along.DotProduct(P - e0) < 0) along = -along;
    // Brace To Dimple from the dimple on P's side of it: on the far side the web would reach past
    // the dimple's stick into the next panel.
    const double dimple = Stick.PointFromStart(nearest->Start_Position.Coord), at = Stick.PointFromStart(P);
    const double brace = EnvironmentOptions().Brace_To_Dimple;
    // A chord with no member fixed near P (the corner's vertical stands on the other chord) has
    // its nearest dimple across the panel: the web would end there, beside the panel's vertical,
    // bracing nothing. It ends at P instead.
    const bool near = std::abs(at - dimple) <= 4 * FWidth + brace;
    const RPoint2D shift = along * (near ? dimple + (at < dimple ? -brace : brace) : at);
    RPoint2D x;
    if (!RLine2D{web0 + in, web1 + in}.TryGetIntersection(RLine2D{e0 + shift, e1 + shift}, x)) return std::nullopt;
    return x;
  }

  // Whether a web between Ends would cross the middle line of the vertical standing at I.
  static bool CrossesVertical(const auto& Ends, const RItem& I) {
    const TFrameObject* v = I.Corner ? (I.VerticalEnd ? I.VerticalEnd->Vertical : nullptr) : I.Vertical;
    if (!v) return false;
    const auto m = v->GetMiddle();
    const RPoint2D p = m->StartPoint()->CoordToPoint(), q = m->EndPoint()->CoordToPoint();
    const auto side = [](const RPoint2D& A, const RPoint2D& B, const RPoint2D& C) {
      return (B.X - A.X) * (C.Y - A.Y) - (B.Y - A.Y) * (C.X - A.X);
    };
    return side(p, q, Ends.A) * side(p, q, Ends.B) < 0 && side(Ends.A, Ends.B, p) * side(Ends.A, Ends.B, q) < 0;
  }

  // A web's two ends, where it would sit between the framing sticks at P and at Q.
  struct RWebEnds {
    RPoint2D A, B;
    double Length() const { return A.DistanceTo(B); }
  };
  std::optional<RWebEnds> PlanWeb(const RPoint2D& P, const RPoint2D& Q) {
    auto* a = dynamic_cast<TFrameObject*>(FEntities.EntityHit(TCoord2D(P), 3, nullptr));
    auto* b = dynamic_cast<TFrameObject*>(FEntities.EntityHit(TCoord2D(Q), 3, nullptr));
    if (!a || !b) return std::nullopt;
    a->CreateOperations();
    b->CreateOperations();
    const auto ea = WebEnd(*a, P), eb = WebEnd(*b, Q);
    if (!ea || !eb || ea->DistanceTo(*eb) < 1) return std::nullopt;
    return RWebEnds{*ea, *eb};
  }

  TFrameObject* MakeWeb(const RWebEnds& Ends) {
    const RPoint2D &ea = Ends.A, &eb = Ends.B;
    const TAutoExtendAs autoExtend(true);
    auto web = TStud::CreateFlipped(StickName("Web"), ea, eb, nullptr, FConfig);
    web->SetBypassCleanConnection(true);
    for (std::int16_t g : {0, 1}) {
      web->SetOnGrip(g);
      web->SetGrip(g ? eb.X : ea.X, g ? eb.Y : ea.Y);
    }
    // The line between the two ends becomes the web's dimple line.
    // (Not in a drawing yet: its sides by the frame's configuration.)
    const RPoint2D toLip = NormalToward(web->WebSideWith(FConfig)->StartPoint()->CoordToPoint(),
                                        web->WebSideWith(FConfig)->EndPoint()->CoordToPoint(),
                                        web->LipSideWith(FConfig)->StartPoint()->CoordToPoint());
    const double s = web->Width() / 2 - FConfig->Dimple1(*web);
    web->Translate(toLip.X * s, toLip.Y * s);
    web->UpdateLength(TExtendCode::ecStart, 1);
    web->UpdateLength(TExtendCode::ecEnd, 1);
    web->SetBypassCleanConnection(false);
    web->SetAutoPlaced(true);
    auto* placed = static_cast<TFrameObject*>(InsertEntity(FEntities, std::move(web)));
    placed->SetIsNewObject(false);
    return placed;
  }

  // ---- the outline holds every stick ---------------------------------------------------------

  // The framing sticks of the drawing and of the script's entities.
  std::vector<TFrameObject*> Sticks() const {
    std::vector<TFrameObject*> r;
    for (TEntities* e : {static_cast<TEntities*>(&FDrawing), &FEntities})
      for (TObject* o : *e)
        if (auto* s = dynamic_cast<TFrameObject*>(o); s && std::find(r.begin(), r.end(), s) == r.end()) r.push_back(s);
    return r;
  }

  // The outline moved in by Clearance along every edge a stick running along Along can run out
  // through; an edge it lies parallel to (a chord's own edge) stays where it is, since cutting the
  // stick's end could never bring it inside that edge.
  std::vector<RPoint2D> ClearOutline(const RPoint2D& Along, double Clearance) const {
    const std::size_t n = FCorners.size();
    std::vector<RPoint2D> from(n), dir(n);
    for (std::size_t i = 0; i < n; ++i) {
      const RPoint2D a = FCorners[i]->P, b = FCorners[(i + 1) % n]->P;
      const RPoint2D d = Unit(b - a), in{-d.Y, d.X};
      const double off = std::abs(d.X * Along.Y - d.Y * Along.X) < 1e-9 ? 0 : Clearance;
      from[i] = a + in * off;
      dir[i] = d;
    }
    std::vector<RPoint2D> r(n);
    for (std::size_t i = 0; i < n; ++i) {
      const std::size_t p = (i + n - 1) % n;
      const double cross = dir[p].X * dir[i].Y - dir[p].Y * dir[i].X;
      if (std::abs(cross) < 1e-12) {
        r[i] = from[i];
        continue;
      }
      // Where the moved-in line of the edge before the corner meets that of the edge after it.
      const RPoint2D w = from[i] - from[p];
      const double t = (w.X * dir[i].Y - w.Y * dir[i].X) / cross;
      r[i] = from[p] + dir[p] * t;
    }
    return r;
  }

  static bool Inside(const std::vector<RPoint2D>& Outline, const RPoint2D& P) {
    // Within a hair of an edge counts as inside: a cut end lies on the line it was cut to.
    constexpr double kHair = 1e-6;
    bool in = false;
    const std::size_t n = Outline.size();
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
      const RPoint2D &a = Outline[i], &b = Outline[j];
      if (SegmentDistance(a, b, P) <= kHair) return true;
      if ((a.Y > P.Y) != (b.Y > P.Y) && P.X < (b.X - a.X) * (P.Y - a.Y) / (b.Y - a.Y) + a.X) in = !in;
    }
    return in;
  }

  // A stick's end whose corner lies closer than End Clearance to an edge it runs out through (or
  // beyond it) is cut back to End Clearance inside that edge, as far as a stick end stops short of
  // a chord's web. The corner is tested against the same line the cut goes to, so an end moves
  // smoothly as a corner's angle passes square. The sticks' own end rules (a dimple kept clear
  // of the end, a clean connection) may run an end on past the outline, over the roof or below
  // the ceiling; the outline comes first. The script's own sticks, placed before the builder ran,
  // are left as they are; a web cut shorter than a web may be is taken out.
  void KeepInsideOutline(const std::vector<TFrameObject*>& Before) {
    const TAutoExtendAs autoExtend(false);
    const double clearance = EnvironmentOptions().End_Clearance;
    const std::size_t n = FCorners.size();
    for (TFrameObject* s : Sticks()) {
      if (std::find(Before.begin(), Before.end(), s) != Before.end()) continue;
      const RPoint2D along = Unit(s->Side1()->EndPoint()->CoordToPoint() - s->Side1()->StartPoint()->CoordToPoint());
      const std::vector<RPoint2D> clear = ClearOutline(along, clearance);
      bool cut = false;
      for (const bool atStart : {true, false}) {
        // Each cut brings one corner in; an end crossing two edges takes two.
        for (int pass = 0; pass < 4; ++pass) {
          const RPoint2D c1 = s->Point(atStart ? 0 : 1)->CoordToPoint(), c2 = s->Point(atStart ? 3 : 2)->CoordToPoint();
          const RPoint2D o1 = s->Point(atStart ? 1 : 0)->CoordToPoint(), o2 = s->Point(atStart ? 2 : 3)->CoordToPoint();
          // The clearance line the side of an outside corner last crosses on its way out.
          std::optional<std::size_t> edge;
          double nearest = std::numeric_limits<double>::max();
          for (const auto& [from, corner] : {std::pair{o1, c1}, std::pair{o2, c2}}) {
            if (Inside(clear, corner)) continue;
            const TLine2D side(from, corner);
            for (std::size_t i = 0; i < n; ++i) {
              RPoint2D x;
              if (!side.TryGetIntersection(TLine2D(clear[i], clear[(i + 1) % n]), x)) continue;
              if (const double d = x.DistanceTo(corner); d < nearest) nearest = d, edge = i;
            }
          }
          if (!edge) break;
          s->TrimExtend(TLine2D(clear[*edge], clear[(*edge + 1) % n]), nullptr, true,
                        atStart ? TExtendCode::ecStart : TExtendCode::ecEnd, nullptr);
          cut = true;
        }
      }
      if (cut && s->Name() == StickName("Web")) KeepLong(s);
    }
  }

  // ---- eaves ---------------------------------------------------------------------------------

  void ExtendEaves() {
    TFrameObject* left = IsVertical(FStartBot->PrevStick) ? PrevCorner(FStartBot)->PrevStick : FStartBot->PrevStick;
    TFrameObject* right = IsVertical(FEndBot->NextStick) ? NextCorner(FEndBot)->NextStick : FEndBot->NextStick;
    double minX = FCorners[0]->P.X, maxX = minX, minY = FCorners[0]->P.Y;
    for (const RItem* c : FCorners) {
      minX = std::min(minX, c->P.X);
      maxX = std::max(maxX, c->P.X);
      minY = std::min(minY, c->P.Y);
    }
    const TKeep keepCode(FHost.ExtendCode());
    const TKeep keepRay(FHost.ExtendToRay());
    const TAutoExtendAs autoExtend(false);
    auto extend = [&](TFrameObject* Stick, double X, TExtendCode Code) {
      if (!Stick) return;
      auto* line = static_cast<TLine2D*>(
          InsertEntity(FEntities, std::make_unique<TLine2D>(RPoint2D{X, minY}, RPoint2D{X, minY + 1000})));
      FHost.ExtendCode() = Code;
      FHost.ExtendToRay() = true;
      try {
        FHost.Extend(*Stick, *line);
      } catch (...) {
        FEntities.Release(line);
        throw;
      }
      FEntities.Release(line);
    };
    if (FData.LeftEave > 0) extend(left, minX - FData.LeftEave, TExtendCode::ecEnd);
    if (FData.RightEave > 0) extend(right, maxX + FData.RightEave, TExtendCode::ecStart);
  }

  // ---- screws at the breaks ------------------------------------------------------------------

  // A break of the top chord that stands on its vertical (a hip end's slope meeting its flat top)
  // is screwed through the vertical into each chord: each lap must hold a screw its edge distance
  // clear of both sticks' ends and edges. Each chord, square at both ends, stops short of the
  // break to keep clear of the outline beyond it, the further the flatter the break (End
  // Clearance over the sine of the turn: 9.6 at 12 degrees, leaving the flat chord 10.8 over a
  // 41 vertical). Where a lap falls short, the chords' ends are brought to the break as far as
  // they keep End Clearance apart, and the room is shared between them: the steeper chord's end is
  // set where its lap holds as much as the flatter one's, found by halving. Where even that
  // leaves a lap short (a roof so steep that the vertical's top, under the sloping side, no longer
  // reaches into the flat chord) the truss is refused.
  void ScrewTheBreaks() {
    double edge = 0;
    const double clearance = EnvironmentOptions().End_Clearance;
    for (RItem* c : FCorners) {
      if (!c->AsTop || c->Reflex || c->Tie || !c->VerticalEnd || !c->VerticalEnd->Vertical) continue;
      TFrameObject& vertical = *c->VerticalEnd->Vertical;
      if (std::abs(vertical.CenterPoint().X - c->P.X) > 1e-6 || !c->PrevStick || !c->NextStick) continue;
      if (IsVertical(c->PrevStick) || IsVertical(c->NextStick)) continue;
      if (edge == 0) edge = JointScrewEdgeDistance();
      const TPolygonPoints v = CounterClockwiseCorners(vertical);
      // A chord's end at the break: its outer corner T along the chord from the break.
      struct RChordEnd {
        TFrameObject* Stick;
        bool AtStart;   // the chord starts at the break (the one after it)
        RPoint2D Away;  // along the chord, away from the break
        TPolygonPoints At(const RPoint2D& C, double T) const {
          TPolygonPoints q;
          for (int k = 0; k < 4; ++k) {
            RPoint2D p = Stick->Point(k)->CoordToPoint();
            const bool near = AtStart ? (k == 0 || k == 3) : (k == 1 || k == 2);
            if (near) p = p + Away * (T - (p - C).DotProduct(Away));
            q.push_back(p);
          }
          double a2 = 0;
          for (std::size_t i = 0; i < 4; ++i) a2 += CrossOf({0, 0}, q[i], q[(i + 1) % 4]);
          if (a2 < 0) std::reverse(q.begin(), q.end());
          return q;
        }
        double Now(const RPoint2D& C) const {
          return (Stick->Point(AtStart ? 0 : 1)->CoordToPoint() - C).DotProduct(Away);
        }
      };
      const auto endOf = [](TFrameObject* S, bool AtStart) {
        const RPoint2D a = S->Point(0)->CoordToPoint(), b = S->Point(1)->CoordToPoint();
        return RChordEnd{S, AtStart, Unit(AtStart ? b - a : a - b)};
      };
      RChordEnd prev = endOf(c->PrevStick, false), next = endOf(c->NextStick, true);
      const RPoint2D C = c->P;
      const auto room = [&](const RChordEnd& E, double T) {
        const TPolygonPoints lap = LapOf(v, E.At(C, T));
        return lap.size() < 3 ? 0.0 : RoomIn(lap);
      };
      if (room(prev, prev.Now(C)) >= edge && room(next, next.Now(C)) >= edge) continue;
      // The steeper chord's end is the one chosen; the flatter one comes as near as it may.
      const bool prevSteeper = std::abs(prev.Away.Y) > std::abs(next.Away.Y);
      const RChordEnd& steep = prevSteeper ? prev : next;
      const RChordEnd& flat = prevSteeper ? next : prev;
      const double reach = 3 * FWidth;
      const auto nearestFlat = [&](double T) {
        const TPolygonPoints s = steep.At(C, T);
        if (Separation(s, flat.At(C, 0)) >= clearance) return 0.0;
        double lo = 0, hi = reach;
        for (int i = 0; i < 60; ++i) {
          const double mid = (lo + hi) / 2;
          (Separation(s, flat.At(C, mid)) >= clearance ? hi : lo) = mid;
        }
        return hi;
      };
      const auto balance = [&](double T) { return room(steep, T) - room(flat, nearestFlat(T)); };
      double t = 0;
      if (balance(0) > 1e-6) {
        double lo = 0, hi = reach;
        if (balance(hi) > 1e-6) lo = hi;
        for (int i = 0; i < 60 && lo < hi; ++i) {
          const double mid = (lo + hi) / 2, b = balance(mid);
          if (std::abs(b) <= 1e-6) {
            lo = hi = mid;
            break;
          }
          (b > 0 ? lo : hi) = mid;
        }
        t = (lo + hi) / 2;
      }
      const double tFlat = nearestFlat(t);
      const double got = std::min(room(steep, t), room(flat, tFlat));
      if (got < edge) {
        const std::string where = "the break at " + FormatFixed(C.X, 1) + "," + FormatFixed(C.Y, 1) + ", room " +
                                  FormatFixed(got, 1) + " of " + FormatFixed(edge, 1);
        throw ETrussJointHasNoRoom(
            FName, where,
            FName + ": the vertical under the break of the top chord at " + FormatFixed(C.X, 1) + "," +
                FormatFixed(C.Y, 1) + " laps its chords with room for a screw " + FormatFixed(got, 1) +
                " from their ends and edges at the most, short of the " + FormatFixed(edge, 1) +
                " the screw's edge distance takes: the roof is too steep there for such a truss.");
      }
      const TAutoExtendAs autoExtend(false);
      for (const auto& [end, T] : {std::pair{&steep, t}, std::pair{&flat, tFlat}}) {
        const RPoint2D at = C + end->Away * T, across{-end->Away.Y, end->Away.X};
        end->Stick->TrimExtend(TLine2D(at - across * (4 * FWidth), at + across * (4 * FWidth)), nullptr, true,
                               end->AtStart ? TExtendCode::ecStart : TExtendCode::ecEnd, nullptr);
      }
    }
  }

  // ---- bearing -------------------------------------------------------------------------------

  // A truss stands on the walls under its ends: at each heel its bottom chord runs over the wall
  // plate and its top chord laps it there, both out to End Clearance of the heel, so that the heel
  // bears on the plate's whole inner half (42.5 of an 89 plate centred on the wall's line, more
  // than the 40 a truss bears by at the least). Where the roof stands too low over the wall for
  // the chords to get there (a plane meeting the wall's line at the plate), no truss can bear
  // under it: the truss is refused, saying what the roof needs.
  void BearOnTheWalls() {
    struct RHeel {
      const RItem* Corner;
      bool Start;
    };
    for (const RHeel& h : {RHeel{FStartBot, true}, RHeel{FEndBot, false}}) {
      const RItem& c = *h.Corner;
      const bool edge = IsVertical(h.Start ? c.PrevStick : c.NextStick);
      const RItem& up = edge ? *(h.Start ? PrevCorner(&c) : NextCorner(&c)) : c;
      TFrameObject* bottom = h.Start ? c.NextStick : c.PrevStick;
      TFrameObject* top = h.Start ? up.PrevStick : up.NextStick;
      const auto shortOf = [&](const TFrameObject* S) {
        if (!S) return std::numeric_limits<double>::max();
        double d = std::numeric_limits<double>::max();
        for (int k = 0; k < 4; ++k) {
          const double x = S->Point(k)->X;
          d = std::min(d, h.Start ? x - c.P.X : c.P.X - x);
        }
        return d;
      };
      const double clearance = EnvironmentOptions().End_Clearance;
      const double gap = std::max(shortOf(bottom), shortOf(top));
      if (gap <= clearance + kBearingSlack) continue;
      // The heel the chords need: the bottom chord under the top one, each End Clearance clear.
      const RItem& far = *(h.Start ? PrevCorner(&up) : NextCorner(&up));
      const double run = std::abs(far.P.X - up.P.X);
      const double cosPitch = run > 0 ? run / far.P.DistanceTo(up.P) : 1;
      const double need = std::ceil((bottom ? bottom->Width() : FWidth) +
                                    (top ? top->Width() : FWidth) / std::max(cosPitch, 0.01) + 2 * clearance);
      throw ETrussCannotBear(FName, need,
                             FName + ": the truss does not bear on the wall at its " + (h.Start ? "start" : "end") +
                                 ": its chords stop " + FormatFixed(gap, 1) + " short of its end, as the roof stands " +
                                 FormatFixed(up.P.Y - c.P.Y, 1) +
                                 " above the wall there. A heel needs the roof at least " + FormatFixed(need, 0) +
                                 kRaiseThePitchingElevation);
    }
  }

  IAutoTrussHost& FHost;
  const RAutoTrussBuilderData& FData;
  TFrameEntities& FDrawing;
  TEntities& FEntities;
  TConfiguration* FConfig;
  double FWidth;
  std::vector<std::unique_ptr<RItem>> FItems;  // owns every item
  std::vector<RItem*> FCorners;                // the template's corners in order
  std::vector<RItem*> FList;                   // the walk: corners and vertical ends on the outline
  double FMiddleX = 0;                         // half-way across the outline
  bool FOnWalls;                               // a truss, whose heels bear on the walls under its ends
  std::string FName;                           // the frame's name, for its errors
  RItem *FStartTop = nullptr, *FStartBot = nullptr, *FEndBot = nullptr;
};

}  // namespace

double RoomIn(const std::vector<RPoint2D>& P) {
  struct REdge {
    RPoint2D N;  // inward unit normal
    double C;    // N . x on the edge
  };
  std::vector<REdge> edges;
  for (std::size_t i = 0; i < P.size(); ++i) {
    const RPoint2D &a = P[i], &b = P[(i + 1) % P.size()];
    const double l = a.DistanceTo(b);
    if (l > 1e-9) edges.push_back({{-(b.Y - a.Y) / l, (b.X - a.X) / l}, (-(b.Y - a.Y) * a.X + (b.X - a.X) * a.Y) / l});
  }
  double best = 0;
  for (std::size_t i = 0; i < edges.size(); ++i)
    for (std::size_t j = i + 1; j < edges.size(); ++j)
      for (std::size_t k = j + 1; k < edges.size(); ++k) {
        const REdge* e[3] = {&edges[i], &edges[j], &edges[k]};
        // N . x - r = C on the three edges, by Cramer's rule; Column -1 is the system's own.
        const auto det = [&](int Column) {
          double m[3][3];
          for (int r = 0; r < 3; ++r) {
            const double row[4] = {e[r]->N.X, e[r]->N.Y, -1, e[r]->C};
            for (int c = 0; c < 3; ++c) m[r][c] = row[c == Column ? 3 : c];
          }
          return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                 m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
        };
        const double d = det(-1);
        if (std::abs(d) < 1e-12) continue;
        const double x = det(0) / d, y = det(1) / d, r = det(2) / d;
        if (r > best && std::all_of(edges.begin(), edges.end(),
                                    [&](const REdge& f) { return f.N.X * x + f.N.Y * y - f.C >= r - 1e-7; }))
          best = r;
      }
  return best;
}

int TAutoTrussBuilder::SplitCount(double L, double Limit) {
  if (!(Limit > 0) || !(L > Limit) || !std::isfinite(L)) return 1;
  // The count is found from the ratio, not by counting up: a tiny limit must not run for ever.
  const double ratio = L / Limit;
  if (!(ratio < double(std::numeric_limits<int>::max()) - 2)) return std::numeric_limits<int>::max();
  int n = std::max(2, int(std::floor(ratio)));
  while (!(L / n < Limit)) ++n;
  while (n > 2 && L / (n - 1) < Limit) --n;
  return n;
}

TAutoTrussBuilder::RTieRod TAutoTrussBuilder::TieRod(const RPoint2D& Apex, const RPoint2D& Prev, const RPoint2D& Next,
                                                     double EndClearance) {
  const double next = DirDeg(Apex, Next), prev = DirDeg(Apex, Prev);
  const double interior = Norm360(prev - next);
  const double bisector = Norm360(next + interior / 2);
  double a1 = bisector - next, a2 = prev - bisector;
  if (a1 < 0) a1 += 360;
  if (a2 < 0) a2 += 360;
  a1 /= kDeg;
  a2 /= kDeg;
  RTieRod t;
  t.H = std::max(200 / (std::abs(std::tan(a1)) + std::abs(std::tan(a2))), 80.0);
  // The chords' inner faces meet on the bisector, EndClearance / sin(half angle) in from the apex.
  const double in = EndClearance / std::sin(interior / 2 / kDeg);
  t.A = {Apex.X + in * std::cos(bisector / kDeg), Apex.Y + in * std::sin(bisector / kDeg)};
  const auto along = [&](double Deg, double D) {
    return RPoint2D{t.A.X + D * std::cos(Deg / kDeg), t.A.Y + D * std::sin(Deg / kDeg)};
  };
  t.Start = along(prev, t.H / std::cos(a2));
  t.End = along(next, t.H / std::cos(a1));
  return t;
}

void TAutoTrussBuilder::AutoTruss(IAutoTrussHost* aHost, const RAutoTrussBuilderData& aData) {
  if (!aHost || !aData.CurrentFrameDisplay) return;
  TFrame* frame = aData.CurrentFrameDisplay->GetFrame();
  if (!frame) return;
  // Without a machine configuration there is no section to size the sticks by.
  TConfiguration* config = frame->GetConfiguration();
  if (!config) return;
  // A truss bears on the walls under its ends; a roof panel framed the same way lies on its own.
  TBuilder(*aHost, aData, frame->Drawing(), config, (frame->Kind() & 0x7F) == pkRoof, frame->FullName()).Run();
}
