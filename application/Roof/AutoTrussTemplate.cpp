// The automatic truss template. Cut points are split into top faces (roof faces and roof panels)
// and bottom faces (all others), ordered along the reference edge, clipped to the span between
// the truss's end lines and joined bottom first, then top backwards.
#include "AutoTrussTemplate.h"

#include "Face.h"
#include "Panel.h"
#include "Plotwell/Coord3D.h"
#include "Plotwell/Layer.h"
#include "Plotwell/Line2D.h"
#include "Plotwell/Polygon.h"
#include "RoofFace.h"
#include "automation/SafeArray.h"
#include "automation/VariantConvert.h"
#include "framing/Frame.h"
#include "framing/FrameDisplay.h"
#include "framing/Stick.h"
#include "parser/MorvantaTypes.h"
#include "project/ProjectObject.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <typeinfo>

namespace {

struct RCut {
  TFace* Face;  // not owned
  RPoint2D P;   // plan position
  double Z;     // height
};
using TCuts = std::vector<RCut>;

double HeightAt(TFace& F, const RPoint2D& P) {
  const TCoord2D c(P);
  return F.PlanViewHeight(&c);
}

bool SamePlan(const RPoint2D& A, const RPoint2D& B) {
  return DecimalRounder(3, A.X) == DecimalRounder(3, B.X) && DecimalRounder(3, A.Y) == DecimalRounder(3, B.Y);
}

class TTemplateBuilder {
 public:
  TTemplateBuilder(double L, double R, const std::vector<double>& Ignore, TStick& Entity, TFrameEntities& Drawing,
                   std::uint8_t Kind)
      : FLeftEave(L), FRightEave(R), FIgnore(Ignore), FEntity(Entity), FDrawing(Drawing), FKind(Kind) {}

  void Run() {
    // A truss stands on its own line, the middle of its plan outline: cut on a side line, its top
    // would follow the roof half a chord's width off the truss, above the roof plane where the
    // roof rises across it. A wall is cut along its reference side.
    const std::unique_ptr<TLine2D> middle = FKind == pkRoof ? FEntity.GetMiddle() : nullptr;
    const TLine2D& ref = middle ? *middle : *FEntity.Side2();
    P0 = ref.StartPoint()->CoordToPoint();
    P1 = ref.EndPoint()->CoordToPoint();
    if (const double len = P0.DistanceTo(P1); len > 0) {
      FU = (P1 - P0) * (1 / len);
      FN = {-FU.Y, FU.X};
      for (const TLine2D* side : {FEntity.Side1(), FEntity.Side2()}) {
        if (!side) continue;
        const double s = (side->StartPoint()->CoordToPoint() - P0).DotProduct(FN);
        FSideLo = std::min(FSideLo, s);
        FSideHi = std::max(FSideHi, s);
      }
    }
    const RPoint2D o3 = FEntity.Point(3)->CoordToPoint(), o0 = FEntity.Point(0)->CoordToPoint();
    const double endAngle = std::atan2(o0.Y - o3.Y, o0.X - o3.X) * 180 / std::numbers::pi;
    S0 = std::make_unique<TLine2D>(P0, endAngle, 100);
    S1 = std::make_unique<TLine2D>(P1, endAngle, 100);
    if (auto* plan = dynamic_cast<TEntities*>(FEntity.Owner())) CutFaces(*plan);
    for (TCuts* l : {&Bot, &Top}) Sort(*l);
    const bool haveTop = Clip(Top), haveBot = Clip(Bot);
    if (!haveTop) return;
    for (TCuts* l : {&Bot, &Top}) RemoveDuplicates(*l);
    if (!haveBot) Bot.clear();
    MakeTemplate();
  }

 private:
  void CutFaces(TEntities& Plan) {
    const TCoord3D a(P0, 1), b(P0, 0), c(P1, 0);
    for (TObject* o : Plan) {
      auto* face = dynamic_cast<TFace*>(o);
      if (!face || Ignored(face->ID())) continue;
      TFace* cutFace = face;
      if (auto* ceiling = dynamic_cast<TCeilingPanel*>(face)) {
        auto copy = std::make_unique<TFace>(*ceiling, ceiling->PitchInDegs(), ceiling->LocalElevationOffset());
        copy->SetLocalElevationOffset(ceiling->VerticalOffsetDist() + copy->LocalElevationOffset());
        FTemporary.push_back(std::move(copy));
        cutFace = FTemporary.back().get();
      }
      const std::type_info& t = typeid(*face);
      TCuts& list = (t == typeid(TRoofFace) || t == typeid(TRoofPanel)) ? Top : Bot;
      if (&list == &Top) FTopFaces.push_back(cutFace);
      const auto found = cutFace->GetIntersections(a, b, c);
      for (const auto& p : found) list.push_back({cutFace, RPoint2D{p->X, p->Y}, p->Z});
      if (found.empty() && cutFace != face) FTemporary.pop_back();
    }
  }

  bool Ignored(std::int32_t ID) const {
    for (double i : FIgnore)
      if (i == ID) return true;
    return false;
  }

  // Order along the edge: points before its start first, the farthest before the nearer, then
  // points past its start, nearest first.
  int Compare(const RCut& p, const RCut& q) const {
    const TPointSide sp = S0->SideOfPoint(p.P), sq = S0->SideOfPoint(q.P);
    using enum TPointSide;
    if (sp == psOnLine && sq == psOnLine) return 0;
    if (sp == psNegative && sq == psPositive) return -1;
    if (sp == psPositive && sq == psNegative) return 1;
    const double dp = p.P.DistanceTo(P0), dq = q.P.DistanceTo(P0);
    if (dp == dq) return 0;
    const bool nearerFirst = sp != psNegative && sq != psNegative;
    return (dp < dq) == nearerFirst ? -1 : 1;
  }

  void Sort(TCuts& L) const {
    // Insertion sort: stable, and safe with a comparison that is not a strict order.
    for (std::size_t i = 1; i < L.size(); ++i)
      for (std::size_t j = i; j > 0 && Compare(L[j], L[j - 1]) < 0; --j) std::swap(L[j], L[j - 1]);
    // Two faces meeting over the same point: keep the face order of the walk.
    const std::size_t n = L.size();
    for (std::size_t i = 0; i < n && n > 1; ++i) {
      RCut& item = L[i];
      RCut& next = L[(i + 1) % n];
      const RCut& prev = L[(i + n - 1) % n];
      if (SamePlan(item.P, next.P) && prev.Face != item.Face) std::swap(item, next);
    }
  }

  // Keeps a list that reaches into the span and clips it to the end lines; false when it drops.
  bool Clip(TCuts& L) const {
    using enum TPointSide;
    bool beforeEnd = false, afterStart = false;
    for (const RCut& c : L) {
      beforeEnd |= S1->SideOfPoint(c.P) == psNegative;
      afterStart |= S0->SideOfPoint(c.P) == psPositive;
    }
    if (!beforeEnd || !afterStart) {
      L.clear();
      return false;
    }
    // Items before the start go until one reaches into the span; a face that runs past both
    // ends has its only points outside, and is cut at both end lines rather than lost.
    while (!L.empty()) {
      const TPointSide s = S0->SideOfPoint(L.front().P);
      if (s == psPositive) {
        L.insert(L.begin(), RCut{L.front().Face, P0, HeightAt(*L.front().Face, P0)});
        break;
      }
      if (s == psOnLine) break;
      L.erase(L.begin());
    }
    while (!L.empty()) {
      const TPointSide s = S1->SideOfPoint(L.back().P);
      if (s == psNegative) {
        L.push_back(RCut{L.back().Face, P1, HeightAt(*L.back().Face, P1)});
        break;
      }
      if (s == psOnLine) break;
      L.pop_back();
    }
    return !L.empty();
  }

  static void RemoveDuplicates(TCuts& L) {
    auto same = [](const RCut& a, const RCut& b) {
      return SamePlan(a.P, b.P) && DecimalRounder(3, a.Z) == DecimalRounder(3, b.Z);
    };
    for (std::size_t i = 0; i < L.size();) {
      bool later = false;
      for (std::size_t j = i + 1; j < L.size() && !later; ++j) later = same(L[i], L[j]);
      if (later)
        L.erase(L.begin() + std::ptrdiff_t(i));
      else
        ++i;
    }
  }

  // Moves a cut point along the edge to E, at its face's height there.
  static void MoveTo(RCut& C, const RPoint2D& E) {
    C.P = E;
    C.Z = HeightAt(*C.Face, E);
  }

  RPointArray ToTemplate(const TCuts& L) const {
    RPointArray r;
    for (const RCut& c : L) r.push_back({c.P.DistanceTo(P0), c.Z});
    return r;
  }

  static bool Cross(const RPoint2D& a, const RPoint2D& b, const RPoint2D& c, const RPoint2D& d) {
    auto side = [](const RPoint2D& p, const RPoint2D& q, const RPoint2D& r) {
      const double v = (q.X - p.X) * (r.Y - p.Y) - (q.Y - p.Y) * (r.X - p.X);
      return std::abs(v) < 1e-6 ? 0 : (v > 0 ? 1 : -1);
    };
    // Proper crossings only: chords that share the heel points touch there without crossing.
    return side(a, b, c) * side(a, b, d) < 0 && side(c, d, a) * side(c, d, b) < 0;
  }

  // ---- the roof over the truss's whole thickness ----------------------------------------------

  // The plan point T along the line and S across it (positive on the line's left).
  RPoint2D At(double T, double S) const { return P0 + FU * T + FN * S; }

  // The lowest the roof stands over the truss's thickness T along its line. Over one face the
  // height runs straight across, so the lowest lies at a side of the truss or where two faces
  // meet (a valley). Nothing where no roof face lies over it.
  std::optional<double> LowestAcross(double T) const {
    const RPoint2D a = At(T, FSideLo), b = At(T, FSideHi);
    std::optional<double> lowest;
    for (TFace* f : FTopFaces) {
      const RPointArray poly = f->PointsToArray();
      const std::size_t n = poly.size();
      if (n < 3) continue;
      std::vector<double> us{0, 1};
      for (std::size_t i = 0; i < n; ++i) {
        const RPoint2D &p = poly[i], &q = poly[(i + 1) % n];
        const RPoint2D d = b - a, e = q - p;
        const double den = d.X * e.Y - d.Y * e.X;
        if (std::abs(den) < 1e-12) continue;
        const RPoint2D w = p - a;
        const double u = (w.X * e.Y - w.Y * e.X) / den, v = (w.X * d.Y - w.Y * d.X) / den;
        if (u > 0 && u < 1 && v >= -1e-9 && v <= 1 + 1e-9) us.push_back(u);
      }
      std::sort(us.begin(), us.end());
      for (std::size_t i = 0; i + 1 < us.size(); ++i) {
        if (us[i + 1] - us[i] < 1e-12) continue;
        if (!InPolygon(poly, a + (b - a) * ((us[i] + us[i + 1]) / 2))) continue;
        for (const double u : {us[i], us[i + 1]}) {
          const double h = HeightAt(*f, a + (b - a) * u);
          if (!lowest || h < *lowest) lowest = h;
        }
      }
    }
    return lowest;
  }

  static bool InPolygon(const RPointArray& Poly, const RPoint2D& P) {
    bool in = false;
    for (std::size_t i = 0, j = Poly.size() - 1; i < Poly.size(); j = i++) {
      const RPoint2D &a = Poly[i], &b = Poly[j];
      if ((a.Y > P.Y) != (b.Y > P.Y) && P.X < (b.X - a.X) * (P.Y - a.Y) / (b.Y - a.Y) + a.X) in = !in;
    }
    return in;
  }

  // Where along the line the lowest across can bend: at a face's corner within the truss's
  // thickness and where a face's edge crosses one of its sides.
  std::vector<double> Bends(double From, double To) const {
    std::vector<double> r;
    const auto keep = [&](double T) {
      if (T > From && T < To) r.push_back(T);
    };
    for (TFace* f : FTopFaces) {
      const RPointArray poly = f->PointsToArray();
      for (std::size_t i = 0; i < poly.size(); ++i) {
        const RPoint2D p = poly[i] - P0, q = poly[(i + 1) % poly.size()] - P0;
        const double sp = p.DotProduct(FN), sq = q.DotProduct(FN);
        if (sp >= FSideLo && sp <= FSideHi) keep(p.DotProduct(FU));
        for (const double side : {FSideLo, FSideHi})
          if ((sp - side) * (sq - side) < 0) {
            const double l = (side - sp) / (sq - sp);
            keep(p.DotProduct(FU) + (q - p).DotProduct(FU) * l);
          }
      }
    }
    std::sort(r.begin(), r.end());
    return r;
  }

  // Between two bends the lowest across is the lowest of a few straight runs (the sides, the
  // valleys): it bends where two of them cross, found where the runs from both ends meet.
  void Refine(double A, double B, double MA, double MB, int Depth, RPointArray& Out) const {
    const double d = std::min(1e-3, (B - A) / 4);
    if (Depth > 24 || !(d > 1e-9)) return;
    const auto ma = LowestAcross(A + d), mb = LowestAcross(B - d);
    if (!ma || !mb) return;
    const double sa = (*ma - MA) / d, sb = (MB - *mb) / d;
    if (std::abs(sa - sb) < 1e-9) return;
    const double t = (MB - MA + sa * A - sb * B) / (sa - sb);
    if (!(t > A + d && t < B - d)) return;
    const auto mt = LowestAcross(t);
    if (!mt) return;
    const double line = MA + sa * (t - A);
    if (std::abs(*mt - line) < 1e-6) {
      Out.push_back({t, *mt});
      return;
    }
    Refine(A, t, MA, *mt, Depth + 1, Out);
    Out.push_back({t, *mt});
    Refine(t, B, *mt, MB, Depth + 1, Out);
  }

  // A truss is as thick as its plan outline and stands centred on its line: cut on the line, the
  // side nearer a hip end's eave would stand above that face. The top follows the lowest the roof
  // stands across the truss instead, so that no part of it reaches above a roof plane.
  RPointArray UnderTheRoofAcross(const RPointArray& Top) const {
    if (Top.size() < 2 || !(FSideHi > FSideLo)) return Top;
    RPointArray r;
    const auto lower = [this](double T, double Z) {
      const auto m = LowestAcross(T);
      return m ? std::min(Z, *m) : Z;
    };
    for (std::size_t i = 0; i < Top.size(); ++i) {
      const RPoint2D& p = Top[i];
      r.push_back({p.X, lower(p.X, p.Y)});
      if (i + 1 == Top.size()) break;
      const RPoint2D& q = Top[i + 1];
      const double lo = std::min(p.X, q.X), hi = std::max(p.X, q.X);
      std::vector<double> ts = Bends(lo, hi);
      if (p.X > q.X) std::reverse(ts.begin(), ts.end());
      const auto along = [&](double T) { return p.Y + (q.Y - p.Y) * (T - p.X) / (q.X - p.X); };
      ts.insert(ts.begin(), p.X);
      ts.push_back(q.X);
      for (std::size_t k = 0; k + 1 < ts.size(); ++k) {
        const double a = ts[k], b = ts[k + 1];
        if (k > 0) r.push_back({a, lower(a, along(a))});
        RPointArray inner;
        const auto ma = LowestAcross(a), mb = LowestAcross(b);
        if (ma && mb && std::abs(b - a) > 1e-9)
          Refine(std::min(a, b), std::max(a, b), a < b ? *ma : *mb, a < b ? *mb : *ma, 0, inner);
        if (a > b) std::reverse(inner.begin(), inner.end());
        for (const RPoint2D& x : inner) r.push_back({x.X, std::min(x.Y, along(x.X))});
      }
    }
    return ShortTopsToApexes(r);
  }

  // A truss standing near the hip's end at the ridge gets a flat top hardly wider than itself,
  // too short to frame: it becomes an apex at its middle at its lower end's height. The chords to
  // the apex run under those to the flat top, so the truss stays under the roof.
  RPointArray ShortTopsToApexes(RPointArray Top) const {
    const auto straight = [](const RPoint2D& A, const RPoint2D& B, const RPoint2D& C) {
      return std::abs((B.X - A.X) * (C.Y - A.Y) - (B.Y - A.Y) * (C.X - A.X)) <=
             1e-9 * (1 + A.DistanceTo(C) * A.DistanceTo(C));
    };
    for (std::size_t i = 1; i + 1 < Top.size();)
      if (straight(Top[i - 1], Top[i], Top[i + 1]) || Top[i].DistanceTo(Top[i - 1]) < 1e-9)
        Top.erase(Top.begin() + std::ptrdiff_t(i));
      else
        ++i;
    const double shortest = 3 * (FSideHi - FSideLo);
    for (std::size_t i = 1; i + 2 < Top.size(); ++i) {
      const RPoint2D &p = Top[i - 1], &a = Top[i], &b = Top[i + 1], &q = Top[i + 2];
      if (a.DistanceTo(b) >= shortest || !(p.Y < a.Y && q.Y < b.Y)) continue;
      Top[i] = {(a.X + b.X) / 2, std::min(a.Y, b.Y)};
      Top.erase(Top.begin() + std::ptrdiff_t(i + 1));
    }
    return Top;
  }

  void MakeTemplate() {
    const double len = P0.DistanceTo(P1);
    const RPoint2D u{(P1.X - P0.X) / len, (P1.Y - P0.Y) / len};
    const RPoint2D e0{P0.X + u.X * FLeftEave, P0.Y + u.Y * FLeftEave};
    const RPoint2D e1{P1.X - u.X * FRightEave, P1.Y - u.Y * FRightEave};
    for (TCuts* l : {&Top, &Bot}) {
      if (l->empty()) continue;
      MoveTo(l->front(), e0);
      MoveTo(l->back(), e1);
    }
    RPointArray top = ToTemplate(Top);
    const RPointArray bot = ToTemplate(Bot);
    if (FKind == pkRoof) top = UnderTheRoofAcross(top);
    RPointArray outline;
    if (!bot.empty()) {
      for (std::size_t i = 0; i + 1 < bot.size(); ++i)
        for (std::size_t j = 0; j + 1 < top.size(); ++j)
          if (Cross(bot[i], bot[i + 1], top[j], top[j + 1])) {
            ShowUserMessage(WrapText("An invalid set of face intersections has been found, as a bottom face "
                                     "intersects with a top face."),
                            TMessageKind::Warning);
            return;
          }
      outline = bot;
      outline.insert(outline.end(), top.rbegin(), top.rend());
    } else {
      auto atGround = [](const RPoint2D& p, double x) {
        return DecimalRounder(1, p.X) == DecimalRounder(1, x) && DecimalRounder(1, p.Y) == 0;
      };
      if (!atGround(top.front(), FLeftEave)) outline.push_back({FLeftEave, 0});
      outline.insert(outline.end(), top.begin(), top.end());
      if (!atGround(top.back(), len - FRightEave)) outline.push_back({len - FRightEave, 0});
    }
    Insert(outline);
  }

  void Insert(const RPointArray& Points) {
    // Where the chords meet at the heels their end points coincide: a point on its neighbour's
    // place lies on its neighbours' line too, and goes with the others.
    auto same = [](const RPoint2D& a, const RPoint2D& b) {
      return DecimalRounder(2, a.X) == DecimalRounder(2, b.X) && DecimalRounder(2, a.Y) == DecimalRounder(2, b.Y);
    };
    RPointArray Outline;
    for (const RPoint2D& p : Points)
      if (Outline.empty() || !same(Outline.back(), p)) Outline.push_back(p);
    while (Outline.size() > 1 && same(Outline.back(), Outline.front())) Outline.pop_back();
    if (Outline.size() < 3) return;
    auto poly = std::make_unique<TPolygon>("", false, std::make_unique<TCoord2D>(Outline[0]));
    for (std::size_t i = 1; i < Outline.size(); ++i) poly->AddVertex(std::make_unique<TCoord2D>(Outline[i]));
    poly->RemoveSameEdgeCoords(2);
    TLayer* layer = Layers().LayerByName("Auto Template");
    const int index = Layers().LayerIndex(layer);
    if (index >= 0) FDrawing.DeleteObjectsOnLayer(index, nullptr);
    poly->SetLayer(layer);
    FDrawing.Flags |= flgPreserveTemplate;
    InsertEntity(FDrawing, std::move(poly));
  }

  double FLeftEave, FRightEave;
  const std::vector<double>& FIgnore;
  TStick& FEntity;
  TFrameEntities& FDrawing;
  std::uint8_t FKind;
  RPoint2D P0, P1;
  RPoint2D FU{1, 0}, FN{0, 1};      // along the line and across it, to its left
  double FSideLo = 0, FSideHi = 0;  // the truss's sides across its line
  std::vector<TFace*> FTopFaces;    // the roof faces cut, not owned
  std::unique_ptr<TLine2D> S0, S1;
  TCuts Top, Bot;
  std::vector<std::unique_ptr<TFace>> FTemporary;  // ceiling panels cut as plain faces
};

}  // namespace

void TAutoTrussTemplateBuilder::Execute(double aLeftEave, double aRightEave, const std::vector<double>& IgnoreIDs,
                                        IFrameDisplay* aFrameDisplay) {
  if (!aFrameDisplay) return;
  auto* entity = dynamic_cast<TStick*>(aFrameDisplay->AsObject());
  TFrame* frame = aFrameDisplay->GetFrame();
  if (!entity || !frame || !entity->Side2()) return;
  TTemplateBuilder(aLeftEave, aRightEave, IgnoreIDs, *entity, frame->Drawing(), frame->Kind() & 0x7F).Run();
}

void UpdateAutoTrussTemplate(const automation::Variant& LeftEave, const automation::Variant& RightEave,
                             const automation::Variant& IgnoreIDArray, IFrameDisplay* aFrameDisplay) {
  std::vector<double> ids;
  const automation::Variant& a = IgnoreIDArray.deref();
  if (a.isArray() && a.arrayValue()->dimensions() >= 1) {
    automation::SafeArray& arr = *a.arrayValue();
    // The first dimension up to its high bound (further dimensions at their lower bounds).
    const std::uint32_t n = arr.bound(0).count;
    for (std::uint32_t i = 0; i < n && arr.size() > 0; ++i) {
      const automation::Variant& v = arr.data()[i].deref();
      if (v.isNumeric() || v.isString()) try {
          ids.push_back(automation::toDouble(v));
        } catch (...) {
          // a text that is no number matches no id
        }
    }
  }
  TAutoTrussTemplateBuilder::Execute(automation::toDouble(LeftEave.deref()), automation::toDouble(RightEave.deref()),
                                     ids, aFrameDisplay);
}
