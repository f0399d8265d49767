#include "AutoPolygon.h"

#include "Coord2D.h"
#include "Entities.h"
#include "Line2D.h"
#include "PlotwellTypes.h"
#include "Polygon.h"
#include "collections/Collections.h"

#include <algorithm>
#include <cctype>
#include <numbers>

namespace {

bool SameTextNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

bool Same(const TCoord2D& a, const TCoord2D& b) { return a.Equals(&b, CoordDecimals); }

// The crossings of one segment, ordered by their distance from its start; a
// crossing at a distance already present is not taken again.
class TSortedIntersectionCollection : public TSortedCollection {
 public:
  std::unique_ptr<TCoord2D> ReferenceCoord;

  explicit TSortedIntersectionCollection(std::unique_ptr<TCoord2D> Reference)
      : TSortedCollection(10, 10), ReferenceCoord(std::move(Reference)) {}
  ~TSortedIntersectionCollection() override { FreeAll(); }

  int Compare(const void* Key1, const void* Key2) const override {
    const double a = static_cast<const TCoord2D*>(static_cast<const TObject*>(Key1))->VectorLen(*ReferenceCoord);
    const double b = static_cast<const TCoord2D*>(static_cast<const TObject*>(Key2))->VectorLen(*ReferenceCoord);
    return a < b ? -1 : a > b ? 1 : 0;
  }

  void Add(const RPoint2D& P) {
    auto c = std::make_unique<TCoord2D>(P);
    int at = 0;
    if (Search(c.get(), at)) return;
    AtInsert(at, std::move(c));
  }

  const TCoord2D& Item(int Index) const { return *static_cast<TCoord2D*>(At(Index)); }
};

// The end of Line opposite to Joint.
const TCoord2D& FarEnd(const TLine2D& Line, const TCoord2D& Joint) {
  return Same(Joint, *Line.Point(0)) ? *Line.Point(1) : *Line.Point(0);
}

struct TWalk {
  RLineInfoArray& Infos;
  std::vector<TLine2D*> Chain;

  RLineInfo& InfoOf(const TLine2D* Line) {
    return *std::find_if(Infos.begin(), Infos.end(), [Line](const RLineInfo& i) { return i.Line == Line; });
  }

  // At joint J, coming from C along Current: the next segment of the region.
  void GetPolygonLine(TCoord2D& J, const TCoord2D& C, RLineInfo& Current) {
    const auto& connects = Same(J, *Current.Line->Point(0)) ? Current.P0Connects : Current.P1Connects;
    std::vector<TLine2D*> candidates;
    for (TLine2D* l : connects)
      if (l != Current.Line && !InfoOf(l).Excluded) candidates.push_back(l);
    if (candidates.size() == 1) {
      Chain.push_back(candidates[0]);
    } else if (candidates.size() > 1) {
      TLine2D* best = nullptr;
      double bestTurn = 0;
      const double b = TLine2D(J.CoordToPoint(), C.CoordToPoint()).Angle() * 180 / std::numbers::pi;
      for (TLine2D* l : candidates) {
        const TCoord2D& a = FarEnd(*l, J);
        if (Same(a, C)) continue;
        const double angle = TLine2D(J.CoordToPoint(), a.CoordToPoint()).Angle() * 180 / std::numbers::pi;
        const double turn = angle <= b ? b - angle : b + 360 - angle;
        if (!best || turn < bestTurn) {
          best = l;
          bestTurn = turn;
        }
      }
      if (best) Chain.push_back(best);
    } else if (Chain.size() > 1) {
      // A dead end: back up and try another branch.
      Chain.pop_back();
      J.Put(FarEnd(*Chain.back(), C));
    }
    Current.Excluded = true;
  }
};

// The vertices of the closed chain: the joints between its segments.
std::unique_ptr<TPolygon> PolygonOfChain(const std::vector<TLine2D*>& Chain) {
  std::vector<TLine2D*> segs;
  for (TLine2D* l : Chain)
    if (!Same(*l->Point(0), *l->Point(1))) segs.push_back(l);
  if (segs.size() < 3) return nullptr;
  const TLine2D& first = *segs[0];
  const TLine2D& second = *segs[1];
  const bool startShared = Same(*first.Point(0), *second.Point(0)) || Same(*first.Point(0), *second.Point(1));
  auto polygon = std::make_unique<TPolygon>("", false, (startShared ? first.Point(0) : first.Point(1))->Clone());
  for (size_t i = 1; i < segs.size(); ++i) {
    const TCoord2D& last = *polygon->Point(polygon->PointCount() - 1);
    const TLine2D& s = *segs[i];
    polygon->AddVertex((Same(*s.Point(0), last) ? s.Point(1) : s.Point(0))->Clone());
  }
  return polygon;
}

void RemoveCollinearVertices(TPolygon& Polygon) {
  for (int k = 0; k < Polygon.PointCount() && Polygon.PointCount() > 3;) {
    const int n = Polygon.PointCount();
    const TCoord2D& v = *Polygon.Point(k);
    const auto back = TLine2D::CreateCopy(v, *Polygon.Point((k + n - 1) % n));
    const auto ahead = TLine2D::CreateCopy(*Polygon.Point((k + 1) % n), v);
    if (back->IsParallel(*ahead))
      Polygon.DeleteVertex(&v);
    else
      ++k;
  }
}

}  // namespace

std::vector<std::unique_ptr<TLine2D>> TAutoPolygonMaker::MakeLines(const TDCollection& Objects,
                                                                   const std::vector<std::string>& ClassNames) {
  RegisterPlotwellTypes();  // the class names
  std::vector<std::unique_ptr<TLine2D>> lines;
  for (TObject* o : Objects) {
    auto* e = dynamic_cast<TObject2D*>(o);
    if (!e) continue;
    const std::string name = EntityClassName(*e);
    if (name.empty() || std::none_of(ClassNames.begin(), ClassNames.end(),
                                     [&](const std::string& c) { return SameTextNoCase(c, name); }))
      continue;
    const std::int32_t keep = e->Next();
    for (auto s = e->GetFirstLine(); s; s = e->GetNextLine()) lines.push_back(std::move(s));
    e->SetNext(keep);
  }
  return lines;
}

void TAutoPolygonMaker::BreakLines(std::vector<std::unique_ptr<TLine2D>>& Lines) {
  const size_t n = Lines.size();
  for (size_t i = 0; i < n; ++i) {
    const TLine2D& seg = *Lines[i];
    TSortedIntersectionCollection crossings(seg.Point(0)->Clone());
    for (size_t j = 0; j < n; ++j) {
      if (j == i) continue;
      RPoint2D x;
      if (!seg.TryGetIntersection(*Lines[j], x)) continue;
      const TCoord2D c(x);
      if (c.Equals(seg.Point(0), 0) || c.Equals(seg.Point(1), 0)) continue;
      crossings.Add(x);
    }
    RPoint2D from = seg.Point(0)->CoordToPoint();
    for (int k = 0; k < crossings.Count(); ++k) {
      const RPoint2D to = crossings.Item(k).CoordToPoint();
      Lines.push_back(std::make_unique<TLine2D>(from, to));
      from = to;
    }
    Lines.push_back(std::make_unique<TLine2D>(from, seg.Point(1)->CoordToPoint()));
  }
  // The broken segments replace the first n.
  Lines.erase(Lines.begin(), Lines.begin() + std::ptrdiff_t(n));
}

std::unique_ptr<TPolygon> TAutoPolygonMaker::AutoPolygon(const TCoord2D& SidePoint, const TCoord2D& PickPoint,
                                                         const TDCollection& Objects,
                                                         const std::vector<std::string>& ClassNames, double Dist) {
  std::vector<std::unique_ptr<TLine2D>> net = MakeLines(Objects, ClassNames);
  BreakLines(net);
  std::vector<TLine2D*> all;
  for (auto& l : net) all.push_back(l.get());
  RLineInfoArray infos(all.size());
  for (size_t i = 0; i < all.size(); ++i) {
    infos[i].Line = all[i];
    ConnectedLines(*all[i]->Point(0), infos[i].P0Connects, all);
    ConnectedLines(*all[i]->Point(1), infos[i].P1Connects, all);
  }
  // A drawing of the net finds the segment under the pick; the lines go back to the net after.
  TEntities picking(int(all.size()), 10, nullptr);
  for (auto& l : net) picking.Insert(std::move(l));
  auto* hit = dynamic_cast<TLine2D*>(picking.EntityHit(PickPoint, Dist, nullptr));
  for (size_t i = 0; i < all.size(); ++i) {
    net[i] = OwnedAs<TLine2D>(picking.Remove(all[i]));
    net[i]->SetOwner(nullptr);
  }
  if (!hit) return nullptr;
  const TPointSide side = hit->SideOfPoint(SidePoint);
  if (side == TPointSide::psOnLine) return nullptr;

  TWalk walk{infos, {hit}};
  TCoord2D joint(side == TPointSide::psNegative ? *hit->Point(1) : *hit->Point(0));
  TCoord2D previous(side == TPointSide::psNegative ? *hit->Point(0) : *hit->Point(1));
  const TCoord2D stop(previous);
  RLineInfo* current = &walk.InfoOf(hit);
  // Each step leaves a segment for good; a walk that neither closes nor
  // leaves a new segment is stopped.
  const size_t limit = 4 * all.size() + 8;
  size_t steps = 0;
  do {
    if (++steps > limit) return nullptr;
    walk.GetPolygonLine(joint, previous, *current);
    previous.Put(joint);
    joint.Put(FarEnd(*walk.Chain.back(), joint));
    current = &walk.InfoOf(walk.Chain.back());
  } while (!Same(joint, stop));
  if (walk.Chain.size() <= 2) return nullptr;
  auto polygon = PolygonOfChain(walk.Chain);
  if (polygon) RemoveCollinearVertices(*polygon);
  return polygon;
}
