/*
 * Works out where one stick, the connector, meets another stick or a route, and records each kind
 * of crossing in an RClassification. ClassifyIntersection turns away pairs that cannot meet and
 * hands the rest to a TCalculator, whose steps share that result. For two sticks the order of the
 * steps matters: side crossings and plain end lines decide the chamfer, the chamfer changes the
 * end outlines, and the outlines settle the end points. A TFrameShapes passed in keeps stick
 * shapes between calls.
 */
#include "ToolingCalculator.h"

#include "FrameObject.h"
#include "Routes.h"
#include "Segment2D.h"
#include "config/Configuration.h"

#include <cmath>
#include <unordered_map>

namespace {

using IT = TIntersectionType;

// Where a stick's sides and ends lie, from its corner points, and which side is the web.
struct TStickShape {
  int Sign = -1;
  RSeg Web, Lip, Side1, Side2, End1, End2;

  TStickShape(const TFrameObject& S, const TConfiguration& C)
      : Sign(TFrameObject::SignOf(S.FlippedWith(&C))),
        Web(RSeg::Of(*S.WebSideWith(&C))),
        Lip(RSeg::Of(*S.LipSideWith(&C))),
        Side1(RSeg::Of(*S.Side1())),
        Side2(RSeg::Of(*S.Side2())),
        End1(RSeg::Of(*S.End1())),
        End2(RSeg::Of(*S.End2())) {}
};

}  // namespace

struct TFrameShapes::TImpl {
  // The kept shapes belong to this one configuration, since it decides which side is the web.
  const TConfiguration* Config = nullptr;
  // Keyed by the stick's address and never refreshed here, so an entry holds good only while its
  // stick exists and neither moves nor flips.
  std::unordered_map<const TFrameObject*, TStickShape> Shapes;
};

TFrameShapes::TFrameShapes() : F(std::make_unique<TImpl>()) {}

// Defaulted here, where TImpl is complete, because unique_ptr needs the whole type to delete it.
TFrameShapes::~TFrameShapes() = default;

namespace {

// The shape of S, from Shapes when it holds S's for this configuration.
TStickShape ShapeOf(const TFrameObject& S, const TConfiguration& C, TFrameShapes::TImpl* Shapes) {
  if (!Shapes) return TStickShape(S, C);
  // The first configuration used claims the store. A call with another one gets a shape made
  // afresh that is not kept.
  if (!Shapes->Config) Shapes->Config = &C;
  if (Shapes->Config != &C) return TStickShape(S, C);
  auto I = Shapes->Shapes.find(&S);
  if (I == Shapes->Shapes.end()) I = Shapes->Shapes.emplace(&S, TStickShape(S, C)).first;
  return I->second;
}

// What the rules need of one framing stick, taken once per pair (its shape may come from the
// frame's kept shapes; its length and chamfers are read each time).
struct TStickFacts {
  TFrameObject* Stick = nullptr;
  int Sign = -1;
  RSeg Web, Lip, Side1, Side2, End1, End2;
  double Length = 0;
  bool ChamferStart = false, ChamferEnd = false;

  TStickFacts(TFrameObject& S, const TStickShape& Shape, bool HasChamferTool)
      : Stick(&S),
        Sign(Shape.Sign),
        Web(Shape.Web),
        Lip(Shape.Lip),
        Side1(Shape.Side1),
        Side2(Shape.Side2),
        End1(Shape.End1),
        End2(Shape.End2),
        Length(S.Side1()->Length()) {
    Chamfers(HasChamferTool);
  }
  // The flags are copies of the stick's state, so this must be called again after a chamfer is set
  // on the stick.
  void Chamfers(bool HasChamferTool) {
    ChamferStart = Stick->ChamferStartWith(HasChamferTool);
    ChamferEnd = Stick->ChamferEndWith(HasChamferTool);
  }
  // The web side moved D towards the lip side.
  RSeg WebMoved(double D) const { return Web.Offset(Sign * D); }
  double FromStart(const RPoint2D& P) const { return End1.LineDistance(P); }
  // Measured from the start end with a tolerance of 0.001 at both ends: on a stick of 2400,
  // distances of 0.0005 and 2400.0004 count, 2399.9 does not.
  bool AtEnd(const RPoint2D& P) const {
    const double d = FromStart(P);
    return d <= 0.001 || std::fabs(d - Length) <= 0.001;
  }
  // The outline depends on the chamfer flag, so outlines taken before and after a chamfer is set
  // can differ.
  const std::vector<RSeg>& Outline(TWhichEnd W, const TConfiguration& C) const {
    return Stick->EndOutline(W, W == TWhichEnd::etStart ? ChamferStart : ChamferEnd, &C);
  }
};

// The first crossing of the line with the outline's segments, in outline order.
bool FirstCrossing(const std::vector<RSeg>& Outline, const RSeg& Line, RPoint2D& X) {
  for (const RSeg& s : Outline)
    if (Line.Intersect(s, X)) return true;
  return false;
}

// The calculation for one pair: C holds the connector's facts for its whole life, while the
// connectee's are passed to each step as E. Results go straight into the caller's RClassification.
class TCalculator {
 public:
  TCalculator(TFrameObject& aConnector, TConfiguration& aConfig, RClassification& aResult, TFrameShapes::TImpl* aShapes)
      : Config(aConfig),
        R(aResult),
        Shapes(aShapes),
        HasChamferTool(aConfig.ToolList_Active.Contains("Chamfer")),
        C(aConnector, ShapeOf(aConnector, aConfig, aShapes), HasChamferTool) {}

  void FrameObject(TFrameObject& Connectee);
  void ServiceRoute(const TLine2D& Route, IT Kind);
  void ExplicitRoute(const TExplicitRoute& Route);

 private:
  // Leaves AtEnd and AtOthersEnd as they were; the steps that need them set them on their own.
  void Set(IT K, const RPoint2D& P, TCoordType T = TCoordType::ctDontCare) {
    RIntersection& I = R[K];
    I.Coord = P;
    I.Valid = true;
    I.CoordType = T;
  }
  // Changes Valid only and keeps the coordinates. The entries mh, nmh and is90 use Valid as a
  // plain yes or no.
  void Flag(IT K, bool Value) { R[K].Valid = Value; }
  // When the segments do not meet, the entry is left untouched, so an earlier valid crossing of
  // that kind survives.
  void Cross(IT K, const RSeg& A, const RSeg& B, TCoordType T = TCoordType::ctDontCare) {
    RPoint2D x;
    if (A.Intersect(B, x)) Set(K, x, T);
  }
  // End is 0 for the start of the side and 1 for its end.
  void SetEndPoint(int End, TCoordType Kind) {
    RIntersection& I = R[Kind == TCoordType::ctLip ? IT::lend : IT::wend];
    I.Coord = (Kind == TCoordType::ctLip ? C.Lip : C.Web).Point(End);
    I.Valid = I.AtEnd = true;
    I.CoordType = Kind;
  }
  void SetEndPoints(int End) {
    SetEndPoint(End, TCoordType::ctLip);
    SetEndPoint(End, TCoordType::ctWeb);
  }
  void CentreLines(const TStickFacts& E);
  void SideCrossings(const TStickFacts& E);
  bool NeedsChamfer() const;
  bool OnSideChamfer(const TStickFacts& S, const RPoint2D& P) const;
  void Chamfers(const TStickFacts& E, bool Is90);
  void EndCrossings(const TStickFacts& E);
  void SideEndPoints(const TStickFacts& E);
  void EndLines(const TStickFacts& E);
  void Dimples(const TStickFacts& E);

  TConfiguration& Config;
  RClassification& R;
  TFrameShapes::TImpl* Shapes;
  bool HasChamferTool;
  TStickFacts C;
};

void TCalculator::CentreLines(const TStickFacts& E) {
  const RSeg a = C.WebMoved(Config.Web(C.Stick->Kind()) / 2);
  const RSeg b = E.WebMoved(Config.Web(E.Stick->Kind()) / 2);
  Cross(IT::cc, a, b);
}

void TCalculator::SideCrossings(const TStickFacts& E) {
  struct TPair {
    IT Kind;
    const RSeg* A;
    const RSeg* B;
    TCoordType Type;
  };
  const TPair pairs[] = {{IT::ww, &C.Web, &E.Web, TCoordType::ctWeb},
                         {IT::wl, &C.Web, &E.Lip, TCoordType::ctWeb},
                         {IT::lw, &C.Lip, &E.Web, TCoordType::ctLip},
                         {IT::ll, &C.Lip, &E.Lip, TCoordType::ctLip}};
  for (const TPair& p : pairs) {
    RIntersection& I = R[p.Kind];
    // Set even when the two sides do not cross, so the entry carries its type either way.
    I.CoordType = p.Type;
    RPoint2D x;
    if (!p.A->Intersect(*p.B, x)) continue;
    I.Coord = x;
    I.Valid = true;
    // The same point is judged against both sticks: AtEnd is about the connector's length,
    // AtOthersEnd about the connectee's.
    I.AtEnd = C.AtEnd(x);
    I.AtOthersEnd = E.AtEnd(x);
  }
  const bool ww = R[IT::ww].Valid, wl = R[IT::wl].Valid, lw = R[IT::lw].Valid, ll = R[IT::ll].Valid;
  // A stick crosses the other fully when one of its sides crosses both of the other's sides.
  const bool connectorCrosses = (ww && wl) || (lw && ll);
  const bool connecteeCrosses = (ww && lw) || (wl && ll);
  // Both crossings must be valid and lie at an end before the pair is dropped. One of them in
  // mid-stick keeps both.
  auto dropPair = [this](IT A, IT B, bool AtOthers) {
    const RIntersection &a = R[A], &b = R[B];
    const bool atA = AtOthers ? a.AtOthersEnd : a.AtEnd, atB = AtOthers ? b.AtOthersEnd : b.AtEnd;
    if (a.Valid && b.Valid && atA && atB) Flag(A, false), Flag(B, false);
  };
  // Each pair shares one side of the connectee. When both of its crossings lie at a connector end,
  // that end only butts against the side, which does not count as crossing it.
  if (!connectorCrosses) {
    dropPair(IT::ll, IT::wl, false);
    dropPair(IT::ww, IT::lw, false);
  }
  // The same rule with the roles exchanged. The full-crossing tests were taken before anything was
  // dropped, so the first block does not influence this condition.
  if (!connecteeCrosses) {
    dropPair(IT::ll, IT::lw, true);
    dropPair(IT::ww, IT::wl, true);
  }
}

bool TCalculator::NeedsChamfer() const {
  const bool ww = R[IT::ww].Valid, wl = R[IT::wl].Valid, lw = R[IT::lw].Valid, ll = R[IT::ll].Valid;
  // With ExtraChamfers both connector sides must cross the connectee's lip, and then it is enough
  // that neither reaches its web. With wl and ll alone valid this gives a chamfer, while the
  // ordinary rule below also asks for ew.
  if (Config.ExtraChamfers) {
    if (!(wl && ll)) return false;
    return (!ww && !lw) || R[IT::ew].Valid;
  }
  if (!wl && !ll) return false;
  return R[IT::ew].Valid;
}

bool TCalculator::OnSideChamfer(const TStickFacts& S, const RPoint2D& P) const {
  // The 0.001 widens the chamfered zone a little. On a stick of 2400 with a chamfer length of 30
  // it covers distances up to 30.001 or from 2369.999.
  const double d = S.FromStart(P), cl = Config.ChamferLength();
  return (S.ChamferStart && d <= cl + 0.001) || (S.ChamferEnd && d >= S.Length - cl - 0.001);
}

void TCalculator::Chamfers(const TStickFacts& E, bool Is90) {
  if (Config.HasChamfer(C.Stick->Kind()) && !Is90 && NeedsChamfer()) {
    const RPoint2D m1 = C.End1.Middle(), m2 = C.End2.Middle();
    // A valid wl lies on the connector's web, so a distance near 0 from Side1 means that the web
    // is side 1. The connectee's side 2 is then used, otherwise its side 1.
    const RSeg& side = C.Side1.LineDistance(R[IT::wl].Coord) < 0.001 ? E.Side2 : E.Side1;
    RPoint2D x;
    if (RLine2D{m1, m2}.TryGetIntersection(side.Infinite(), x)) {
      // The end whose middle is nearer to the crossing gets the chamfer, and on a tie the far end
      // does. This changes the connector stick itself, not only the result.
      if (x.DistanceTo(m2) > x.DistanceTo(m1))
        C.Stick->SetChamferStart(true);
      else
        C.Stick->SetChamferEnd(true);
      C.Chamfers(HasChamferTool);
    }
  }
  // Runs whether or not a chamfer was just added, since either stick may already have one. A side
  // crossing within a chamfered zone is dropped.
  for (IT k : {IT::ww, IT::wl, IT::lw, IT::ll}) {
    RIntersection& I = R[k];
    if (I.Valid && (OnSideChamfer(C, I.Coord) || OnSideChamfer(E, I.Coord))) I.Valid = false;
  }
}

void TCalculator::EndCrossings(const TStickFacts& E) {
  using enum TWhichEnd;
  RPoint2D x;
  // The connector's sides against the connectee's end outlines.
  for (auto [kind, side, type] :
       {std::tuple{IT::we, &C.Web, TCoordType::ctWeb}, std::tuple{IT::le, &C.Lip, TCoordType::ctLip}}) {
    R[kind].CoordType = type;
    // The end outline is tried only when the start outline gives no crossing, so at most one point
    // is kept for each side.
    if (FirstCrossing(E.Outline(etStart, Config), *side, x) || FirstCrossing(E.Outline(etEnd, Config), *side, x))
      Set(kind, x, type);
  }
  // The connectee's sides against the connector's end outlines: the connector ends there.
  for (auto [kind, side] : {std::pair{IT::ew, &E.Web}, std::pair{IT::el, &E.Lip}}) {
    // Replaces the ew that FrameObject took from the plain end lines. The lip is handled after the
    // web, so if the two pick different ends of the connector, the lip's choice stands.
    if (FirstCrossing(C.Outline(etStart, Config), *side, x)) {
      Set(kind, x);
      SetEndPoints(0);
    } else if (FirstCrossing(C.Outline(etEnd, Config), *side, x)) {
      Set(kind, x);
      SetEndPoints(1);
    } else {
      // Clears an ew left from the plain end lines when neither outline is crossed.
      Flag(kind, false);
    }
  }
}

void TCalculator::SideEndPoints(const TStickFacts& E) {
  // Fills in only what EndCrossings left open: the end of the connector's web nearer to the
  // connectee's web. With 12 to the start and 2300 to the end it is end 0; a tie gives end 1.
  if (!R[IT::wend].Valid) SetEndPoint(E.Web.DistanceTo(C.Web.S) < E.Web.DistanceTo(C.Web.E) ? 0 : 1, TCoordType::ctWeb);
  if (!R[IT::lend].Valid) SetEndPoint(E.Lip.DistanceTo(C.Lip.S) < E.Lip.DistanceTo(C.Lip.E) ? 0 : 1, TCoordType::ctLip);
}

void TCalculator::EndLines(const TStickFacts& E) {
  RPoint2D x;
  // The first of the four end pairs that crosses is taken, beginning with the connector's start.
  for (const RSeg* a : {&C.End1, &C.End2})
    for (const RSeg* b : {&E.End1, &E.End2})
      if (a->Intersect(*b, x)) {
        Set(IT::ee, x);
        return;
      }
}

void TCalculator::Dimples(const TStickFacts& E) {
  const TFrameObject &c = *C.Stick, &e = *E.Stick;
  const TSectionType ck = c.Kind(), ek = e.Kind();
  RSeg cd = C.WebMoved(Config.Dimple1(ck));
  RSeg ed = E.WebMoved(Config.Dimple1(ek));
  // At a right angle a connectee kind with cruciforms gets dn in place of d1d1, never both.
  if (Config.CruciformUsed(ek) && Is90Between(cd.Angle(), ed.Angle()))
    Cross(IT::dn, cd, ed);
  else
    Cross(IT::d1d1, cd, ed);
  const bool eDouble = Config.DoubleDimples(ek, true, e.DoubleDimple());
  const bool cDouble = Config.DoubleDimples(ck, true, c.DoubleDimple());
  // The second rows lie (Dimple2 - Dimple1) further towards the lip side.
  const double cStep = C.Sign * (Config.Dimple2(ck) - Config.Dimple1(ck));
  const double eStep = E.Sign * (Config.Dimple2(ek) - Config.Dimple1(ek));
  // In the result names the first number is the connector's row and the second the connectee's.
  // The lines are moved in turn, so the order counts: ed to its second row for d1d2, cd to its
  // second for d2d2, then ed back to its first for d2d1.
  if (eDouble) {
    ed = ed.Offset(eStep);
    Cross(IT::d1d2, cd, ed);
    if (cDouble) {
      cd = cd.Offset(cStep);
      Cross(IT::d2d2, cd, ed);
      ed = ed.Offset(-eStep);
      Cross(IT::d2d1, cd, ed);
    }
  } else if (cDouble) {
    cd = cd.Offset(cStep);
    Cross(IT::d2d1, cd, ed);
  }
}

void TCalculator::FrameObject(TFrameObject& Connectee) {
  const TStickFacts E(Connectee, ShapeOf(Connectee, Config, Shapes), HasChamferTool);
  const TFrameObject& c = *C.Stick;
  if ((Config.BackToBack() || Config.OnEdge()) && Config.CentreToCentreOnly()) CentreLines(E);
  const bool mh = c.Side1()->MoreHorizontal(*Connectee.Side1());
  const bool is90 = c.Side1()->Is90Degrees(*Connectee.Side1());
  Flag(IT::mh, mh);
  Flag(IT::nmh, !mh);
  Flag(IT::is90, is90);
  SideCrossings(E);
  // The plain end lines decide the chamfer; the end outlines follow below.
  Cross(IT::ew, C.End1, E.Web);
  // The far end is tried only when the start end gave no crossing.
  if (!R[IT::ew].Valid) Cross(IT::ew, C.End2, E.Web);
  // Must come after SideCrossings and the plain ew, which it reads, and before EndCrossings, which
  // overwrites ew and uses the outlines a new chamfer alters.
  if (Config.OnFlat()) Chamfers(E, is90);
  EndCrossings(E);
  SideEndPoints(E);
  EndLines(E);
  if (Config.OnFlat()) Dimples(E);
}

void TCalculator::ServiceRoute(const TLine2D& Route, IT Kind) {
  // On flat the route is met at the web side, otherwise halfway through the web depth.
  const RSeg line = Config.OnFlat() ? C.Web : C.WebMoved(Config.Web(C.Stick->Kind()) / 2);
  Cross(Kind, RSeg::Of(Route), line);
}

// How far across from the web side an explicit tool lies.
double ExplicitDepth(const std::string& Name, const TConfiguration& Config, TSectionType Kind) {
  const bool flat = Config.OnFlat();
  const double web = Config.Web(Kind);
  // Names are compared without regard to case.
  auto is = [&Name](std::initializer_list<const char*> Names) {
    for (const char* n : Names)
      if (SameText(Name, n)) return true;
    return false;
  };
  if (is({"Dimple", "Dimple1"})) return flat ? Config.Dimple1(Kind) : web / 2;
  if (is({"Dimple2"})) return flat ? Config.Dimple2(Kind) : web / 2;
  if (is({"ScrewHoles"})) return flat ? Config.Dimple1(Kind) : 0;
  if (is({"LipNotch"})) return flat ? Config.Flange(Kind) : web;
  if (is({"RightFlange"})) return flat ? 0 : web;
  if (is({"WebHole", "BoltHole", "FlangeHole", "Service"})) return flat ? 0 : web / 2;
  // Any other tool name lies on the web side itself.
  return 0;
}

void TCalculator::ExplicitRoute(const TExplicitRoute& Route) {
  const std::string& name = Route.ToolName();
  TToolData* tool = Config.ToolList_Active.Find(name);
  // An unknown tool is replaced by the one named Bad, so the route still yields an operation to
  // show. The depth below still follows the route's own name.
  if (!tool) tool = Config.ToolList_Active.Find("Bad");
  if (!tool) return;
  // Set before the crossing is tested, so ExplicitTool can be present while explicit_ is not
  // valid.
  R.ExplicitTool = tool;
  const double depth = ExplicitDepth(name, Config, C.Stick->Kind());
  const RSeg line = depth == 0 ? C.Web : C.WebMoved(depth);
  RPoint2D x;
  if (!line.Intersect(RSeg::Of(Route), x)) return;
  if (SameText(name, "LargeService")) {
    const RPoint2D p = C.Web.Projected(x);
    // The hole needs more than 90 to both ends of the web, measured from the point projected onto
    // it. On a web of 2400 a point at 90 is refused and one at 91 is accepted.
    if (!(p.DistanceTo(C.Web.S) > 90 && p.DistanceTo(C.Web.E) > 90)) return;
  }
  Set(IT::explicit_, x);
}

}  // namespace

RClassification TToolingCalculator::ClassifyIntersection(TFrameObject& Connector, TObject2D& Connectee,
                                                         TConfiguration& Config, TFrameShapes* Shapes) {
  RClassification r;
  // A cheap test ahead of the geometry: without overlapping extents the result goes back empty.
  if (!Connectee.Extent().Valid() || !Connectee.Extent().Overlaps(Connector.Extent())) return r;
  if (Connectee.Dragging() || Connector.Dragging()) return r;
  r.ConnectorType = Connector.Kind();
  r.Connector = &Connector;
  r.Connectee = &Connectee;
  r.ConnecteeID = Connectee.ID();
  TFrameObject* stick = AsFrameObject(&Connectee);
  r.ConnecteeStick = stick;
  // The first type that fits wins: stick, explicit route, service route, then bolt route.
  const auto* explicitRoute = stick ? nullptr : dynamic_cast<const TExplicitRoute*>(&Connectee);
  const bool service = !stick && !explicitRoute && dynamic_cast<const TServiceRoute*>(&Connectee);
  const bool bolt = !stick && !explicitRoute && !service && dynamic_cast<const TBoltHoleRoute*>(&Connectee);
  if (stick)
    r.ConnecteeType = stick->Kind();
  else if (explicitRoute || service || bolt)
    r.ConnecteeType = TSectionType::stNull;
  else
    return r;
  // Marks a pair that was worked through, even if no crossing is found. A connectee of another
  // type returns above with its identity filled in but this entry not valid.
  r[IT::at].Valid = true;
  TCalculator calc(Connector, Config, r, Shapes ? Shapes->Impl() : nullptr);
  if (stick)
    calc.FrameObject(*stick);
  else if (service)
    calc.ServiceRoute(static_cast<const TLine2D&>(Connectee), IT::sh);
  else if (bolt)
    calc.ServiceRoute(static_cast<const TLine2D&>(Connectee), IT::bt);
  else
    calc.ExplicitRoute(*explicitRoute);
  return r;
}
