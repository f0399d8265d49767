// Truss holes: on machines whose sticks stand on edge or are joined back to back, two crossing
// sticks are fastened by one hole punched into both at the same point, kept clear of both sticks'
// ends. The second stick's hole is made at once, or left as a request that it fulfils when its
// own operations are made.
#include "FrameObject.h"
#include "ToolOperations.h"
#include "config/Configuration.h"
#include "config/EnvironmentOptions.h"

#include <cmath>

namespace {

struct TCandidate {
  RPoint2D Coord;
  double DistanceToEnd = 0;
};

void Insert(TDCollection& Ops, std::unique_ptr<TOperation> Op) {
  if (!Op) return;
  Ops.Insert(std::move(Op));
}

RIntersection HolePoint(const RPoint2D& P) {
  RIntersection I;
  I.Coord = P;
  I.Valid = true;
  return I;
}

// The hole rows of S: its centre line, then copies TripleHoleSpacing to either side, the first away
// from the other stick when that lies beyond S's web side.
void Rows(const TFrameObject& S, const TConfiguration& C, const RPoint2D& OtherCentre, int SignA, RSeg Out[3]) {
  const int sign = TFrameObject::SignOf(S.FlippedWith(&C));
  Out[0] = RSeg::Of(*S.WebSideWith(&C)).Offset(sign * S.Width() / 2);
  const bool fartherFromWeb =
      RSeg::Of(*S.WebSideWith(&C)).LineDistance(OtherCentre) > RSeg::Of(*S.LipSideWith(&C)).LineDistance(OtherCentre);
  const double step = SignA * C.TripleHoleSpacing * (fartherFromWeb ? -1 : 1);
  Out[1] = Out[0].Offset(step);
  Out[2] = Out[0].Offset(-step);
}

// The point of the stick's centre axis at the distance of P from its start.
RPoint2D OnAxis(const TFrameObject& S, const RPoint2D& P) {
  const double d = S.PointFromStart(P), a = S.Side1()->Angle();
  const RPoint2D m = S.End1()->Middle();
  return {m.X + d * std::cos(a), m.Y + d * std::sin(a)};
}

}  // namespace

bool TFrameObject::GetTrussHolePosition(TFrameObject& Connectee, RPoint2D& P) {
  const TConfiguration* config = Configuration();
  if (!config) return false;
  const int sigma = SignOf(FlippedWith(config));
  RSeg a[3], b[3];
  Rows(*this, *config, Connectee.CenterPoint(), sigma, a);
  Rows(Connectee, *config, CenterPoint(), sigma, b);
  std::vector<TCandidate> candidates;
  for (const RSeg& ra : a)
    for (const RSeg& rb : b) {
      RPoint2D x;
      if (ra.Intersect(rb, x)) candidates.push_back({x, MinimumPointFromEnd(x)});
    }
  if (candidates.empty()) return false;
  const double clear = EnvironmentOptions().WebHoleToEnd;
  for (const TCandidate& c : candidates)
    if (c.DistanceToEnd >= clear && Connectee.MinimumPointFromEnd(c.Coord) >= clear) {
      P = c.Coord;
      return true;
    }
  if (Side1()->Is90Degrees(*Connectee.Side1())) {
    P = candidates.front().Coord;
    return true;
  }
  const TCandidate* best = &candidates.front();
  for (const TCandidate& c : candidates)
    if (c.DistanceToEnd > best->DistanceToEnd) best = &c;
  P = best->Coord;
  return true;
}

const TFastener* TFrameObject::TrussHoleFastener(const TConfiguration& Config, const TFrameObject& A,
                                                 const RPoint2D& P) const {
  const TFastener* f = Config.FastenerByType(TIntersectionType::bt);
  if (Config.TripleWebHoleWithBolt && std::fabs(Side1()->PointToLineDistance(P) - Config.Web(A.Kind()) / 2) < 1)
    f = Config.FastenerByType(TIntersectionType::cc);
  return f && f->Action ? f : nullptr;
}

void TFrameObject::CreateTrussHoles(TFrameObject& Connectee) {
  RPoint2D P;
  if (!GetTrussHolePosition(Connectee, P)) return;
  TConfiguration& config = *Configuration();
  if (const TFastener* f = TrussHoleFastener(config, *this, P)) {
    const RIntersection h = HolePoint(OnAxis(*this, P));
    Insert(*FOperations, TOperation::TryCreate(*f->Action, h, h, *this, config, nullptr));
  }
  const TFastener* fastener = Connectee.TrussHoleFastener(config, *this, P);
  if (!fastener) return;
  const RPoint2D H = OnAxis(Connectee, P);
  if (!Connectee.FOperationsValid) {
    auto request = std::make_unique<RMatingConnection>();
    request->Connectee = this;
    request->Coord = H;
    request->Fastener = const_cast<TFastener*>(fastener);
    Connectee.FMatingConnections.push_back(std::move(request));
    return;
  }
  const RIntersection h = HolePoint(H);
  auto op = TOperation::TryCreate(*fastener->Action, h, h, Connectee, config, nullptr);
  if (!op) return;
  for (TFrameObject* piece : {Connectee.FBoxed ? Connectee.FBoxing.get() : nullptr,
                              Connectee.FReinforced ? Connectee.FReinforcing.get() : nullptr, Connectee.FStartBox.get(),
                              Connectee.FEndBox.get()})
    if (piece) Connectee.CopyOperation(op.get(), *piece);
  Insert(*Connectee.FOperations, std::move(op));
  Connectee.SetLabelGrip();
}

bool TFrameObject::CreateMatingTrussHoles(TFrameObject& Connectee) {
  for (const auto& request : FMatingConnections) {
    if (request->Connectee != &Connectee) continue;
    if (request->Fastener && request->Fastener->Action) {
      const TConfiguration& config = *Configuration();
      const RIntersection h = HolePoint(request->Coord);
      Insert(*FOperations, TOperation::TryCreate(*request->Fastener->Action, h, h, *this, config, nullptr));
    }
    return true;
  }
  return false;
}
