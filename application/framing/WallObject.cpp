/*
 * A wall of the plan that owns a frame, fits its ends to the walls around it and keeps the frame
 * in step with its own length. GetWallExtendData sorts the neighbours by whose end stands in whose
 * grown outline, KeepOwnCorners thins that result, and DoAutoExtend trims the walls from it. When
 * a trim moves a wall's start, ApplyShift either moves that wall's frame drawing or, for the wall
 * in RunningWall, stores the shift in FClipDeltaX. Drawing goes through Draw, which shows the
 * source's frame when the wall's own frame is a clone. TrimExtendWithFrame also cuts the entities
 * of the frame drawing.
 */
#include "WallObject.h"

#include "Frame.h"
#include "FrameObject.h"
#include "PlatesStuds.h"
#include "Plotwell/CADDraw.h"
#include "Plotwell/Entities.h"
#include "Plotwell/Include2D.h"
#include "Plotwell/Layer.h"
#include "Plotwell/Polygon.h"
#include "Plotwell/Text.h"
#include "Script.h"
#include "collections/StreamTypeIds.h"
#include "config/Configuration.h"
#include "config/EnvironmentOptions.h"
#include "parser/FlagManager.h"
#include "parser/MorvantaTypes.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

// The function returned by reference is empty until someone assigns it, so it has to be tested
// before it is called, as EndSnap does.
std::function<IDragUndo*()>& ActiveDragUndo() {
  static std::function<IDragUndo*()> Query;
  return Query;
}

namespace {

// The wall whose own automatic extension is running: its start-end shift is left to the caller.
TWallObject* RunningWall = nullptr;

RPoint2D P0(const TStick& S) { return S.Point(0)->CoordToPoint(); }

bool LineCross(const RPoint2D& A1, const RPoint2D& A2, const RPoint2D& B1, const RPoint2D& B2, RPoint2D& X) {
  return RLine2D{A1, A2}.TryGetIntersection(RLine2D{B1, B2}, X);
}
bool LineCross(const TLine2D& A, const TLine2D& B, RPoint2D& X) {
  return LineCross(A.Point(0)->CoordToPoint(), A.Point(1)->CoordToPoint(), B.Point(0)->CoordToPoint(),
                   B.Point(1)->CoordToPoint(), X);
}

// Twice the signed area of the triangle O, A, B, positive when B lies left of the way from O to A:
// for (0,0), (1,0), (0,1) it is 1.
double Cross(const RPoint2D& O, const RPoint2D& A, const RPoint2D& B) {
  return (A.X - O.X) * (B.Y - O.Y) - (A.Y - O.Y) * (B.X - O.X);
}
// P is outside only when the three areas have mixed signs, so the corners may run either way
// round. Points on an edge, within eps, count as inside.
bool InTriangle(const RPoint2D& P, const RPoint2D& A, const RPoint2D& B, const RPoint2D& C) {
  const double eps = 1e-9;
  const double d1 = Cross(A, B, P), d2 = Cross(B, C, P), d3 = Cross(C, A, P);
  const bool neg = d1 < -eps || d2 < -eps || d3<-eps, pos = d1> eps || d2 > eps || d3 > eps;
  return !(neg && pos);
}

// The exact type is compared, so an object of a class derived from TWallObject is not taken for a
// wall. GetWallExtendData relies on this test before its static cast.
bool IsWall(const TObject* O) { return O && typeid(*O) == typeid(TWallObject); }

// The box around a wall's corners grown by Slack on every side.
struct RCornerBox {
  double X0, Y0, X1, Y1;
};

RCornerBox CornerBox(const TStick& W, double Slack) {
  // The box starts inside out, so the first corner sets all four limits.
  RCornerBox b{HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
  for (int i = 0; i < W.PointCount(); ++i) {
    const TCoord2D& p = *W.Point(i);
    b = {std::min(b.X0, p.X), std::min(b.Y0, p.Y), std::max(b.X1, p.X), std::max(b.Y1, p.Y)};
  }
  return {b.X0 - Slack, b.Y0 - Slack, b.X1 + Slack, b.Y1 + Slack};
}

// The same from the extent the wall keeps of its points (and snap lines, which only grow it):
// no walk through the corners of every other wall for each wall placed.
RCornerBox ExtentBox(const TStick& W, double Slack) {
  const TBox& e = W.Extent();
  const RCornerBox b{e.Left - Slack, e.Bottom - Slack, e.Right + Slack, e.Top + Slack};
  return b;
}

// Boxes that merely touch count as meeting, so the closer test still decides about them.
bool BoxesMeet(const RCornerBox& A, const RCornerBox& B) {
  return A.X0 <= B.X1 && B.X0 <= A.X1 && A.Y0 <= B.Y1 && B.Y0 <= A.Y1;
}

// Walls whose grown outlines lie apart cannot touch: the outline grows a corner by the distance
// along the wall and across it, and the slack covers the tests' tolerances many times over.
double NeighbourSlack(double aDist) { return 2 * std::abs(aDist) + 10; }

}  // namespace

// ---- creation -----------------------------------------------------------------------------------------

TWallObject::TWallObject(std::string_view aName, std::uint8_t aKind, const TConfiguration* aConfig,
                         const RSnapResult* snapData, const RPoint2D& eP, const RPoint2D& sP)
    : TStick(sP, eP, 0, snapData, EnvironmentOptions().PlanFontSize) {
  FFrame = std::make_unique<TFrame>(this, aKind);
  // The frame has to exist by now: with a null aConfig, GetWidth takes the configuration from it
  // and would throw without one.
  ResetWidth(GetWidth(aConfig));
  FinishNew(aName);
}

// The width is known before the stick is laid out: re-centring it afterwards (ResetWidth) would
// move the wall off the side of the line it was put on.
TWallObject::TWallObject(std::string_view aName, std::uint8_t aKind, const TConfiguration* aConfig, const TCoord2D* P,
                         const TLine2D& aLine)
    : TStick(TFromLine{}, aLine, aConfig ? WallWidth(*aConfig) : 0, P, EnvironmentOptions().PlanFontSize) {
  // The base stick is laid out before the frame exists, so the width could only come from aConfig;
  // a null one gives a width of 0.
  FFrame = std::make_unique<TFrame>(this, aKind);
  FinishNew(aName);
}

std::unique_ptr<TWallObject> TWallObject::CreateFromLine(std::string_view aName, std::uint8_t aKind,
                                                         const TConfiguration* aConfig, const TCoord2D* P,
                                                         const TLine2D& aLine) {
  return std::unique_ptr<TWallObject>(new TWallObject(aName, aKind, aConfig, P, aLine));
}

void TWallObject::FinishNew(std::string_view aName) {
  SetName(aName);
  PutOnLayers();
  // The handler holds this wall's own pointer. It must not be carried over to a copy, which is why
  // Clone installs another one.
  FOnDrag = [this](TObject2D&) {
    SetRebuildFrameStatus();
    UpdateCloneLengths();
  };
}

TWallObject::TWallObject(TDStream& S) : TStick(S, EnvironmentOptions().PlanFontSize) {
  // Drawings read under the old layer scheme have their walls and labels put on the named layers;
  // otherwise the layers stay as the stream gave them.
  if (TFlagManager::UseOldLayers()) PutOnLayers();
  FOnDrag = [this](TObject2D&) {
    SetRebuildFrameStatus();
    UpdateCloneLengths();
  };
}

// An empty shell for CreateClone, without a frame or a drag handler; Clone adds both afterwards.
TWallObject::TWallObject(TEmptyWall) : TStick(TEmpty{}) {}

std::unique_ptr<TObject2D> TWallObject::CreateClone() const {
  return std::unique_ptr<TObject2D>(new TWallObject(TEmptyWall{}));
}

std::unique_ptr<TObject2D> TWallObject::Clone() const {
  std::unique_ptr<TObject2D> c = TStick::Clone();
  auto* w = static_cast<TWallObject*>(c.get());
  // The copy gets a frame of its own that is tied to w. Sharing the source's frame would give it
  // two owners.
  if (FFrame) w->FFrame = FFrame->Clone(w);
  w->FIsNewObject = true;
  // The handler captures w and not this; otherwise dragging the copy would mark the source's frame
  // for rebuilding, and would use a dead pointer once the source is gone.
  w->SetOnDrag([w](TObject2D&) {
    w->SetRebuildFrameStatus();
    w->UpdateCloneLengths();
  });
  return c;
}

// A layer that does not exist leaves the entity where it is. The label goes to its layer even when
// new entities are kept on the current one.
void TWallObject::PutOnLayers() {
  if (FIDLabel)
    if (TLayer* l = Layers().LayerByName("PlanID")) FIDLabel->SetLayer(l);
  if (!Layers().UseCurrentLayer)
    if (TLayer* l = Layers().LayerByName("WallsTrusses")) SetLayer(l);
}

// Defined here, where TFrame is a complete type, as deleting the owned frame requires.
TWallObject::~TWallObject() = default;

void TWallObject::SetOnSelect(std::function<void(TObject2D&)> Event) {
  // An empty Event has to be passed on as null: wrapped in the lambda it would look like a set
  // handler and throw when called.
  if (!Event) return TObject2D::SetOnSelect(nullptr);
  TObject2D::SetOnSelect([Event = std::move(Event)](TObject2D& Sender, int) { Event(Sender); });
}

void TWallObject::SetFrame(std::unique_ptr<TFrame> Frame) { FFrame = std::move(Frame); }

// Afterwards the wall has no frame: Configuration throws, and so does GetWidth without a
// configuration, while most other methods just skip their frame work.
std::unique_ptr<TFrame> TWallObject::TakeFrame() { return std::move(FFrame); }

TConfiguration* TWallObject::Configuration() {
  if (!FFrame) throw EMorvantaException("*** No configuration found ***");
  return FFrame->GetConfiguration();
}

void TWallObject::SetRebuildFrameStatus() {
  if (FFrame) FFrame->SetRebuildFrameStatus();
}

void TWallObject::SetSuppressID(bool Value) {
  if (FFrame) FFrame->SetSuppressID(Value);
}

double TWallObject::GetWidth(const TConfiguration* aConfig) const {
  const TConfiguration* c = aConfig;
  if (!c) {
    if (!FFrame) throw EMorvantaException("*** No configuration found ***");
    c = FFrame->GetConfiguration();
  }
  // A frame that has no configuration leaves the wall at its present width.
  if (!c) return Width();
  return WallWidth(*c);
}

// Back to back is tested first and so wins over on edge. With flanges of 40 for studs and 50 for
// plates, back to back gives 90 and on edge 50; otherwise the wider web counts.
double TWallObject::WallWidth(const TConfiguration& C) {
  using enum TSectionType;
  if (C.BackToBack()) return C.Flange(stStud) + C.Flange(stPlate);
  if (C.OnEdge()) return std::max(C.Flange(stPlate), C.Flange(stStud));
  return std::max(C.Web(stPlate), C.Web(stStud));
}

std::string TWallObject::GetText() const {
  std::string t = TObject2D::GetText();
  if (FFrame)
    if (TFrame* source = FFrame->GetCloner()) t += " (" + source->FullName() + ")";
  return t;
}

void TWallObject::SetRefNum(std::int16_t Value) {
  TStick::SetRefNum(Value);
  if (FFrame) FFrame->UpdateNodeText();
}

bool TWallObject::Over(const RPoint2D& aPoint) {
  if (Selected() || !FFrame) return false;
  const bool over = PointInPolygon(aPoint);
  if (over) FFrame->NotifySelectRequested();
  return over;
}

void TWallObject::SetGrip(double X, double Y) {
  // Taken only at the first step of a drag and before the base moves the grip, so EndSnap can
  // compare the final length with the one the drag began with.
  if (FFirstDrag) StartDragLength = Length();
  TStick::SetGrip(X, Y);
}

void TWallObject::Offset(double aDist, const TCoord2D* P) {
  TStick::Offset(aDist, P);
  // In its new place the wall may meet other neighbours, so the ends are fitted again.
  DoAutoExtend(nullptr);
}

bool TWallObject::TrimExtend(const TLine2D& Axis, const TCoord2D* P, bool Ray, TExtendCode ExtendCode,
                             TOwnedEntities* Replacements) {
  // An axis on which one of the wall's ends already lies, both points within 0.001, trims nothing.
  // The frame status and the clones are still brought up to date below, whatever the result.
  auto onAxis = [&](const TLine2D& L) {
    return Axis.PointToLineDistance(L.Point(0)->CoordToPoint()) < 0.001 &&
           Axis.PointToLineDistance(L.Point(1)->CoordToPoint()) < 0.001;
  };
  bool changed = false;
  if (!onAxis(*End1()) && !onAxis(*End2())) changed = TStick::TrimExtend(Axis, P, Ray, ExtendCode, Replacements);
  if (!OnLabelGrip() && FAutoPlaced) SetRebuildFrameStatus();
  UpdateCloneLengths();
  return changed;
}

void TWallObject::UpdateCloneLengths() {
  // Nearly always no frame of the plan is a clone: nothing to look through for each wall trimmed.
  if (!FFrame || !FFrame->Owner() || !FFrame->Owner()->AnyMayBeCloneOf(*FFrame)) return;
  // Each wall whose frame is cloned from this one takes over this length. The wall's own frame is
  // passed over.
  for (TFrame* f : FFrame->Owner()->PlanFrames())
    if (f != FFrame.get() && f->GetCloner() == FFrame.get())
      if (auto* w = dynamic_cast<TStick*>(f->Entity())) w->SetNewLength(Length());
}

// ---- neighbours ---------------------------------------------------------------------------------------------

std::unique_ptr<TPolygon> TWallObject::GetGrownPolygon(double aDist) const {
  // Points 0 to 1 run along the wall and 0 to 3 across it. A wall from (0,0) to (1000,100) grown
  // by 10 gets the corners (-10,-10), (1010,-10), (1010,110) and (-10,110).
  const RPoint2D p0 = P0(*this), p1 = Point(1)->CoordToPoint(), p2 = Point(2)->CoordToPoint(),
                 p3 = Point(3)->CoordToPoint();
  // The lower bound keeps a wall without length or width from dividing by zero; that direction
  // then simply does not grow.
  const double L = std::max(p0.DistanceTo(p1), 1e-12), W = std::max(p0.DistanceTo(p3), 1e-12);
  const RPoint2D u{(p1.X - p0.X) / L * aDist, (p1.Y - p0.Y) / L * aDist};
  const RPoint2D n{(p3.X - p0.X) / W * aDist, (p3.Y - p0.Y) / W * aDist};
  auto at = [](const RPoint2D& p, double X, double Y) { return std::make_unique<TCoord2D>(p.X + X, p.Y + Y); };
  auto poly = std::make_unique<TPolygon>("", false, at(p0, -u.X - n.X, -u.Y - n.Y));
  poly->AddVertex(at(p1, u.X - n.X, u.Y - n.Y));
  poly->AddVertex(at(p2, u.X + n.X, u.Y + n.Y));
  poly->AddVertex(at(p3, -u.X + n.X, -u.Y + n.Y));
  poly->CalculateParameters();
  poly->SetOwner(FOwner);
  return poly;
}

// Returns null without an owner and also when no wall is near, so callers have to test the result.
// The lists hold plain pointers to walls that the owner keeps.
std::unique_ptr<TWallExtendData> TWallObject::GetWallExtendData(double aDist) {
  if (!FOwner) return nullptr;
  std::unique_ptr<TWallExtendData> data;
  auto mine = GetGrownPolygon(aDist);
  // Only the walls near this one are looked at closely: each one's outline for each wall placed
  // made an import grow with the number of walls squared.
  const double slack = NeighbourSlack(aDist);
  const RCornerBox near = CornerBox(*this, slack);
  auto consider = [&](TObject* o) {
    if (o == this || !IsWall(o)) return;
    auto* other = static_cast<TWallObject*>(o);
    if (!BoxesMeet(near, ExtentBox(*other, slack))) return;
    auto theirs = other->GetGrownPolygon(aDist);
    // A guest has an end in this wall's outline, a host has one of this wall's ends in its own.
    // When both hold, the two walls share a corner.
    const bool a = other->End1()->InObject(*mine), b = other->End2()->InObject(*mine);
    const bool c = End1()->InObject(*theirs), d = End2()->InObject(*theirs);
    const bool guest = a || b, host = c || d;
    if (!guest && !host) return;
    // Walls that reach into each other with both ends of one of them overlap along their length
    // and form no corner, so they are left alone.
    if (guest && host && ((c && d) || (a && b))) return;
    if (!data) data = std::make_unique<TWallExtendData>();
    if (guest && host)
      (c ? data->End1Shared : data->End2Shared).push_back(other);
    else if (guest)
      data->Guests.push_back(other);
    else
      data->Hosts.push_back(other);
  };
  // Nor is every wall of the plan visited: the plan's grid of wall extents hands over those whose
  // box may meet this one's, in the plan's order (the order the trims are made in). Every wall is
  // visited only when the grid cannot answer for this box, or the owner keeps no grid.
  std::vector<TObject2D*> nearby;
  const auto* drawing = dynamic_cast<const TEntities*>(FOwner);
  // BoxesMeet grows both boxes, while the grid holds plain extents, so the query box is grown by
  // the slack a second time. With aDist 10 the slack is 30 and the query reaches 60 beyond the
  // corners. A smaller box could miss walls that BoxesMeet would accept.
  if (drawing &&
      drawing->FiledNear(TBox::Create(near.X0 - slack, near.Y1 + slack, near.X1 + slack, near.Y0 - slack), nearby))
    for (TObject2D* o : nearby) consider(o);
  else
    for (TObject* o : *FOwner) consider(o);
  return data;
}

// For the running wall the value replaces an earlier one and is not added to it; the drawing of
// another wall is moved at once.
void TWallObject::ApplyShift(TWallObject& W, double Shift) {
  if (&W == RunningWall)
    W.FClipDeltaX = Shift;
  else if (W.FFrame)
    W.FFrame->Drawing().Translate(Shift, 0);
}

// Trims or extends W to Other where exactly one end of W stands in Other's outline. FarSide
// chooses whether W stops at the face nearer to its free end or runs through to the other face.
void TWallObject::SimpleTrimExtend(TWallObject& W, TWallObject& Other, bool FarSide) {
  const bool parallel = W.Side1()->IsParallel(*Other.Side1());
  auto grown = Other.GetGrownPolygon(Margin);
  const bool in1 = W.End1()->InObject(*grown), in2 = W.End2()->InObject(*grown);
  // With no end inside there is nothing to fit, and with both inside it is open which end to move.
  if (in1 == in2) return;
  const RPoint2D ref = in1 ? W.End2()->Middle() : W.End1()->Middle();
  const RPoint2D oldStart = P0(W);
  const double oldLength = W.Length();
  // Walls in line meet end to end, so a parallel Other offers its ends as targets in place of its
  // sides.
  const TLine2D& c1 = parallel ? *Other.End1() : *Other.Side1();
  const TLine2D& c2 = parallel ? *Other.End2() : *Other.Side2();
  const double d1 = c1.PointToLineDistance(ref), d2 = c2.PointToLineDistance(ref);
  // With the free end 1000 from c1 and 1100 from c2, FarSide false picks c1 and true picks c2.
  const TLine2D& target = (d1 < d2) != FarSide ? c1 : c2;
  W.TrimExtend(target, nullptr, true, TExtendCode::ecNull, nullptr);
  // Moving end 2 leaves the start in place, and distances in the frame drawing, which count from
  // the start, stay right.
  if (!in1) return;
  const double moved = oldStart.DistanceTo(P0(W));
  // A start that moved outwards shifts the content forward by the added length, one that moved
  // inwards shifts it back, so studs keep their place in the plan.
  ApplyShift(W, W.Length() >= oldLength ? moved : -moved);
}

// Joins two walls that meet at neither a right angle nor in parallel. Both are cut at the inner
// corner of their faces, each square to its own length. Walls whose middle lines do not cross are
// left as they are.
void TWallObject::DoShared(TWallObject& A, TWallObject& B) {
  RPoint2D X;
  if (!LineCross(*A.GetMiddle(), *B.GetMiddle(), X)) return;
  TWallObject* walls[2] = {&A, &B};
  RPoint2D start[2];
  double length[2];
  RPoint2D farMid[2];
  for (int i = 0; i < 2; ++i) {
    TWallObject& w = *walls[i];
    // The old start and length are noted for both walls before either is trimmed, as the shifts
    // are worked out from them at the end.
    start[i] = P0(w);
    length[i] = w.Length();
    // The end farther from the crossing is the free one. The two free ends and X form the triangle
    // that lies between the walls.
    const bool end1Far = w.End1()->PointToLineDistance(X) > w.End2()->PointToLineDistance(X);
    farMid[i] = end1Far ? w.End1()->Middle() : w.End2()->Middle();
  }
  const TLine2D* pairs[4][2] = {
      {A.Side1(), B.Side1()}, {A.Side1(), B.Side2()}, {A.Side2(), B.Side1()}, {A.Side2(), B.Side2()}};
  bool found = false;
  RPoint2D corner;
  for (const auto& p : pairs) {
    RPoint2D c;
    // Of the four crossings of the faces, the first one inside that triangle is the inner corner.
    if (LineCross(*p[0], *p[1], c) && InTriangle(c, farMid[0], farMid[1], X)) {
      corner = c;
      found = true;
      break;
    }
  }
  if (!found) return;
  for (int i = 0; i < 2; ++i) {
    TWallObject& w = *walls[i];
    // The cutting line passes through the corner in the direction of the wall's own end, so the
    // end keeps its angle. Angle gives radians and the line takes degrees.
    const TLine2D ray(corner, w.End1()->Angle() * 180 / std::numbers::pi, 100);
    w.TrimExtend(ray, nullptr, true, TExtendCode::ecNull, nullptr);
  }
  for (int i = 0; i < 2; ++i) {
    TWallObject& w = *walls[i];
    double shift = start[i].DistanceTo(P0(w));
    if (w.Length() < length[i]) shift = -shift;
    // Rounding only decides whether there is a shift at all: 0.004 is dropped, while 0.006 is
    // applied in full.
    if (std::round(shift * 100) / 100 != 0) ApplyShift(w, shift);
  }
}

void TWallObject::Process(TWallObject& B) {
  TWallObject& A = *this;
  if (A.Side1()->Is90Degrees(*B.Side1())) {
    const RPoint2D a1 = P0(A), a2 = A.Point(1)->CoordToPoint();
    const RPoint2D b1 = P0(B), b2 = B.Point(3)->CoordToPoint();
    const double d11 = a1.DistanceTo(b1), d12 = a1.DistanceTo(b2), d21 = a2.DistanceTo(b1), d22 = a2.DistanceTo(b2);
    // True when, of B's two start corners, the one nearer to A's near end is also the farther from
    // A's other end, so B stands over A's length. With A from (0,0) to (1000,0) and B's corners at
    // (0,0) and (100,0), the distances are 0, 100, 1000 and 900, and run is true.
    bool run;
    if (std::min(d11, d12) < std::min(d21, d22))
      run = d11 < d12 ? d21 > d22 : d22 > d21;
    else
      run = d21 < d22 ? d11 > d12 : d12 > d11;
    // The two calls get opposite flags, so that one wall runs through the corner and the other
    // stops at its near face; equal flags would leave a gap or an overlap.
    SimpleTrimExtend(A, B, run);
    SimpleTrimExtend(B, A, !run);
  } else if (A.Side1()->IsParallel(*B.Side1())) {
    SimpleTrimExtend(B, A, false);
  } else {
    DoShared(B, A);
  }
}

// Handles the walls sharing one end with this one. A single wall goes to Process; among several, a
// cross wall C and two walls P1 and P2 in the other direction are looked for. Without such a trio
// nothing is trimmed.
void TWallObject::ProcessShared(std::vector<TWallObject*>& List) {
  if (List.empty()) return;
  if (List.size() == 1) {
    Process(*List.front());
    return;
  }
  TWallObject *C = nullptr, *P1 = nullptr, *P2 = nullptr;
  for (TWallObject* w : List) {
    if (Side1()->Is90Degrees(*w->Side1())) {
      if (!C) {
        C = w;
      } else {
        // Two walls at right angles to this one make this wall the cross wall and the two of them
        // the pair.
        P1 = C;
        P2 = w;
        C = this;
        break;
      }
    } else if (Side1()->IsParallel(*w->Side1())) {
      P1 = w;
    }
    if (C && P1) {
      // One wall across and one parallel: this wall is the second of the pair.
      P2 = this;
      break;
    }
  }
  if (!C || !P1 || !P2) return;
  auto nearEnd = [&](TWallObject& P) -> TLine2D& {
    // Picks the end of P that lies nearer to C, measured to the projection of P's start on C's
    // first side.
    const RPoint2D proj = C->Side1()->ProjectedPoint(P0(P));
    return P0(P).DistanceTo(proj) > P.Point(1)->CoordToPoint().DistanceTo(proj) ? *P.End2() : *P.End1();
  };
  TLine2D& n1 = nearEnd(*P1);
  TLine2D& n2 = nearEnd(*P2);
  const RPoint2D s2 = n2.Point(0)->CoordToPoint();
  const bool inLine = s2.DistanceTo(n1.ProjectedPoint(s2)) < 0.001;
  const RPoint2D m2 = n2.Middle();
  const bool onC = C->Side1()->PointToLineDistance(m2) < 0.001 || C->Side2()->PointToLineDistance(m2) < 0.001;
  // A pair already in line with its end on a face of C is left alone. Otherwise C stops at P1, P1
  // runs through to C's far face, and P2, being parallel to P1, stops at P1's end. Each step
  // measures the walls as the step before left them.
  if (!(inLine && onC)) {
    SimpleTrimExtend(*C, *P1, false);
    SimpleTrimExtend(*P1, *C, true);
    SimpleTrimExtend(*P2, *P1, false);
  }
  std::erase_if(List, [&](TWallObject* w) { return w == C || w == P1 || w == P2; });
}

namespace {

// Parallel walls that stand side by side, their bodies apart across (not one wall's continuation).
bool SideBySide(const TWallObject& A, const TWallObject& B) {
  if (!A.Side1()->IsParallel(*B.Side1())) return false;
  const double apart = A.GetMiddle()->PointToLineDistance(B.GetMiddle()->Middle());
  // Two walls 100 wide are side by side from 100 between their middle lines; at 0 one continues
  // the other. The small allowance lets walls that touch face to face count.
  return apart >= (A.Width() + B.Width()) / 2 - 1e-6;
}

// How far P lies outside the body of W across its length (0 when within its faces).
double GapTo(const TWallObject& W, const RPoint2D& P) {
  // For a wall 100 wide, a point 80 from the middle line has a gap of 30, one at 40 has none.
  return std::max(0.0, W.GetMiddle()->PointToLineDistance(P) - W.Width() / 2);
}

// Of walls standing side by side at an end (P its middle), the one nearest to it is the end's own
// corner wall; the others are taken out of Walls.
void KeepNearest(std::vector<TWallObject*>& Walls, const RPoint2D& P, std::vector<TWallObject*>& Dropped) {
  // Walls itself is not changed: the farther walls are only noted in Dropped, each once. With
  // equal gaps neither is dropped.
  for (TWallObject* a : Walls)
    for (TWallObject* b : Walls)
      if (a != b && SideBySide(*a, *b) && GapTo(*b, P) > GapTo(*a, P) &&
          std::find(Dropped.begin(), Dropped.end(), b) == Dropped.end())
        Dropped.push_back(b);
}

}  // namespace

// Keeps walls standing side by side from being trimmed to each other's corners. The choices are
// gathered in dropped and the lists are cut only at the end, so every test sees the full lists.
// Walls side by side with this one go in any case.
void TWallObject::KeepOwnCorners(TWallExtendData& Data) {
  std::vector<TWallObject*> dropped;
  const auto drop = [&](std::vector<TWallObject*>& List) {
    std::erase_if(List, [&](TWallObject* w) {
      return SideBySide(*this, *w) || std::find(dropped.begin(), dropped.end(), w) != dropped.end();
    });
  };
  // This wall's own ends: the walls at each, from the hosts and from the corners there.
  for (int end = 0; end < 2; ++end) {
    const TLine2D& line = end == 0 ? *End1() : *End2();
    std::vector<TWallObject*> at = end == 0 ? Data.End1Shared : Data.End2Shared;
    for (TWallObject* h : Data.Hosts)
      if (line.InObject(*h->GetGrownPolygon(Margin))) at.push_back(h);
    KeepNearest(at, line.Middle(), dropped);
  }
  // A wall whose end stands in this one's outline (a guest, or a corner): that end's own corner
  // wall may be another beside this one, nearer to it.
  const auto ownCornerElsewhere = [&](TWallObject& Other) {
    auto mine = GetGrownPolygon(Margin);
    // The neighbour is asked for its own neighbours. This cannot recurse, since GetWallExtendData
    // only gathers and does not call KeepOwnCorners.
    const std::unique_ptr<TWallExtendData> theirs = Other.GetWallExtendData(Margin);
    if (!theirs) return false;
    for (int end = 0; end < 2; ++end) {
      const TLine2D& line = end == 0 ? *Other.End1() : *Other.End2();
      if (!line.InObject(*mine)) continue;
      std::vector<TWallObject*> at = end == 0 ? theirs->End1Shared : theirs->End2Shared;
      for (TWallObject* h : theirs->Hosts)
        if (line.InObject(*h->GetGrownPolygon(Margin))) at.push_back(h);
      // The other end belongs elsewhere only if a wall beside this one is strictly nearer to it;
      // at equal gaps this wall keeps it.
      for (TWallObject* w : at)
        if (w != this && SideBySide(*this, *w) && GapTo(*w, line.Middle()) < GapTo(*this, line.Middle())) return true;
    }
    return false;
  };
  // Hosts need no such test, because a wall in that list has no end in this wall's outline.
  for (std::vector<TWallObject*>* list : {&Data.Guests, &Data.End1Shared, &Data.End2Shared})
    for (TWallObject* w : *list)
      if (std::find(dropped.begin(), dropped.end(), w) == dropped.end() && ownCornerElsewhere(*w)) dropped.push_back(w);
  for (std::vector<TWallObject*>* list : {&Data.Guests, &Data.Hosts, &Data.End1Shared, &Data.End2Shared}) drop(*list);
}

void TWallObject::DoAutoExtend(TWallExtendData* AWallData) {
  if (!AutoExtendEnabled()) return;
  // NaN stands for no shift reported and remains unless a trim moves this wall's start. It does
  // not equal even itself, so it must be tested with isnan.
  FClipDeltaX = std::numeric_limits<double>::quiet_NaN();
  std::unique_ptr<TWallExtendData> found;
  TWallExtendData* data = AWallData;
  if (!data) {
    found = GetWallExtendData(Margin);
    data = found.get();
  }
  if (!data) return;
  // This also thins data handed in by the caller, so the caller's lists are shorter afterwards.
  KeepOwnCorners(*data);
  // The previous wall is put back at the end and also when a trim throws; a stale pointer would
  // send later shifts to FClipDeltaX in place of the drawing.
  TWallObject* previous = RunningWall;
  RunningWall = this;
  try {
    // Every trim reads the walls as they stand at that moment, so changing the order of these four
    // steps can change the result.
    for (TWallObject* host : data->Hosts) SimpleTrimExtend(*this, *host, false);
    for (TWallObject* guest : data->Guests) SimpleTrimExtend(*guest, *this, false);
    ProcessShared(data->End1Shared);
    ProcessShared(data->End2Shared);
  } catch (...) {
    RunningWall = previous;
    throw;
  }
  RunningWall = previous;
}

bool TWallObject::EndSnap(const RSnapResult& SnapData, bool isNew) {
  // Dragging the start from a length of 1000 to 1200 moves the drawing by 200: a stud 300 from the
  // old start is then 500 from the new one, at the same place in the plan.
  if (FOnGrip == 0 && StartDragLength >= 0 && FFrame) FFrame->Drawing().Translate(Length() - StartDragLength, 0);
  // A negative value means that no drag is being measured.
  StartDragLength = -1;
  TFrame* source = FFrame ? FFrame->GetCloner() : nullptr;
  if (source) {
    if (OnLabelGrip()) return TStick::EndSnap(SnapData, isNew);
    // A clone cannot get a length of its own by dragging: it goes back to that of its source's
    // wall. Only a drag of its label is passed to the base.
    if (auto* w = dynamic_cast<TStick*>(source->Entity())) SetNewLength(w->Length());
    return true;
  }
  TStick::EndSnap(SnapData, isNew);
  if (OnLabelGrip()) return true;
  SetRebuildFrameStatus();
  if (AutoExtendEnabled())
    if (std::unique_ptr<TWallExtendData> data = GetWallExtendData(Margin)) {
      // The neighbours are handed to the undo before DoAutoExtend trims them, while they still
      // have their old shape. Hosts are left out because only this wall is trimmed to them.
      if (IDragUndo* undo = ActiveDragUndo() ? ActiveDragUndo()() : nullptr) {
        auto hand = [&](const std::vector<TWallObject*>& L) {
          for (TWallObject* w : L) {
            undo->AddPotentialDragItem(*w, 0);
            undo->AddPotentialDragItem(*w, 1);
          }
        };
        hand(data->Guests);
        hand(data->End1Shared);
        hand(data->End2Shared);
      }
      DoAutoExtend(data.get());
    }
  UpdateCloneLengths();
  return true;
}

// ---- drawing ------------------------------------------------------------------------------------------------

RPointArray TWallObject::ViewArrowTemplate() const {
  // For a width of 100 the shaft runs from 0 to 50 and the head from 50 to 100, reaching 10 to
  // either side.
  const double W = Width();
  return {{0, 0}, {W / 2, 0}, {W / 2, -W / 10}, {W, 0}, {W / 2, W / 10}, {W / 2, 0}};
}

void TWallObject::Draw(TCADDraw& aCAD) {
  TFrame* shown = FFrame ? (FFrame->GetCloner() ? FFrame->GetCloner() : FFrame.get()) : nullptr;
  // The label is placed automatically only while it has neither been moved nor set.
  if (!FIDMoved && !FIDSet) SetLabelGrip();
  TStick::Draw(aCAD);
  if (!aCAD.Canvas || !shown) return;
  DrawFeatures(aCAD, *shown);
  DrawStudMarks(aCAD, *shown);
  DrawID(aCAD);
  DrawFrameViewRef(aCAD);
}

void TWallObject::DrawFeatures(TCADDraw& aCAD, TFrame& Shown) {
  const double size = EnvironmentOptions().FeatureFontSize;
  const RPoint2D p0 = P0(*this), p1 = Point(1)->CoordToPoint(), p3 = Point(3)->CoordToPoint();
  const double L = std::max(p0.DistanceTo(p1), 1e-12), W = std::max(p0.DistanceTo(p3), 1e-12);
  const RPoint2D u{(p1.X - p0.X) / L, (p1.Y - p0.Y) / L}, n{(p3.X - p0.X) / W, (p3.Y - p0.Y) / W};
  // Maps a distance t from the wall's start and a distance s from its first side to the plan, so
  // openings can be laid out as on a straight wall.
  auto at = [&](double t, double s) { return RPoint2D{p0.X + u.X * t + n.X * s, p0.Y + u.Y * t + n.Y * s}; };
  // Texts read from left to right or from bottom to top.
  double angle = Side1()->Angle() * 180 / std::numbers::pi;
  const bool flipped = (angle > 90.1 && angle < 180) || (angle >= 180 && angle <= 269.9);
  // Half a turn keeps the text upright: 135 becomes 315 and 200 becomes 20. The tenth of a degree
  // in the test keeps nearly vertical walls from flipping.
  if (flipped) angle += angle < 180 ? 180 : -180;
  for (TObject* o : *Shown.Script->Features) {
    const auto* f = static_cast<const TVBClass*>(o);
    if (!f->FVisible) continue;
    const double a = f->FOffset, b = f->FOffset + f->FWidth;
    const RPointArray outline{at(a, -30), at(b, -30), at(b, W + 30), at(a, W + 30)};
    Layers().UseLayer("Features", *aCAD.Canvas);
    const TBox r = aCAD.TextRect(f->FName);
    const double textW = std::fabs(r.Right - r.Left), T = std::fabs(r.Top - r.Bottom) + 30;
    // Centres the text on the opening: 1000 wide with a text of 400 leaves 300 on either side.
    const double along = (std::fabs(b - a) - textW) / 2;
    // Flipped text runs against the wall's direction, so it starts from the far edge of the
    // opening and stands beyond the other face.
    const RPoint2D where = flipped ? at(b - along, W + 30 + T) : at(a + along, -30 - T);
    aCAD.TextOutAngled(where, angle * std::numbers::pi / 180, f->FName, size, false);
    aCAD.Polygon(outline);
  }
}

void TWallObject::DrawStudMarks(TCADDraw& aCAD, TFrame& Shown) {
  if (Shown.Kind() == 2) return;  // trusses
  // Only a built or preprocessed frame has studs worth marking; in the other states nothing is
  // drawn.
  if (Shown.Status() != TBuildStatus::bsBuilt && Shown.Status() != TBuildStatus::bsPreProcessed) return;
  TFrameObject* left = Shown.Drawing().GetLeftMostStick();
  if (!left) return;
  const double minX = std::min(left->Point(0)->X, left->Point(3)->X);
  const double a = Side1()->Angle();
  Layers().UseLayer("Construction", *aCAD.Canvas);
  for (TObject* o : Shown.Drawing()) {
    auto* s = dynamic_cast<TFrameObject*>(o);
    if (!s) continue;
    // The angle is rounded to whole degrees, so a stud that is off by a fraction still counts,
    // while leaning and lying sticks keep c at 0 and are skipped.
    const long deg = std::lround(s->Side1()->Angle() * 180 / std::numbers::pi);
    double c = 0;
    // The distance of the stud's middle from the leftmost edge: with minX 5, a corner at 605 and a
    // width of 40 it is 620. At 270 degrees the stick is turned round, so point 3 takes the place
    // of point 0.
    if (deg == 90) c = s->Point(0)->X - minX + s->Width() / 2;
    if (deg == 270) c = s->Point(3)->X - minX + s->Width() / 2;
    if (c == 0) continue;
    const double d = std::fabs(c);
    const RPoint2D e0 = End1()->Point(0)->CoordToPoint(), e1 = End1()->Point(1)->CoordToPoint();
    // Each mark is the wall's start line moved along the wall by that distance, so it spans the
    // full width.
    aCAD.DrawLine({{e0.X + d * std::cos(a), e0.Y + d * std::sin(a)}, {e1.X + d * std::cos(a), e1.Y + d * std::sin(a)}});
  }
}

void TWallObject::DrawFrameViewRef(TCADDraw& aCAD) {
  if (!EnvironmentOptions().FrameViewRef || !aCAD.Canvas) return;
  const RPoint2D from = Side2()->Middle(), to = Side1()->Middle();
  const double r = std::atan2(to.Y - from.Y, to.X - from.X) - std::numbers::pi / 2;
  // The template's shaft runs along +X; it is turned by the angle less a right angle.
  RPointArray arrow;
  // Each template point is turned by r about the origin and then moved, so the origin lands on the
  // middle of the second side.
  for (const RPoint2D& p : ViewArrowTemplate())
    arrow.push_back({from.X + p.X * std::cos(r) - p.Y * std::sin(r), from.Y + p.X * std::sin(r) + p.Y * std::cos(r)});
  Layers().UseLayer("FrameViewReference", *aCAD.Canvas);
  aCAD.Polygon(arrow);
}

// ---- cutting the frame --------------------------------------------------------------------------------------

bool TWallObject::TrimExtendWithFrame(const TLine2D& Axis, const TCoord2D* P, bool Ray, TExtendCode ExtendCode,
                                      TOwnedEntities* Replacements) {
  // Start and length must be read before the trim, since TrimFrame finds out from them which end
  // moved and by how much.
  const RPoint2D oldStart = End1()->Point(0)->CoordToPoint();
  const double oldLength = Length();
  const bool changed = TrimExtend(Axis, P, Ray, ExtendCode, Replacements);
  TrimFrame(oldStart, oldLength);
  return changed;
}

bool TWallObject::TrimFrame(const RPoint2D& OldStart, double OldLength) {
  if (!FFrame || FFrame->Script->Name == "<new>") return false;
  TFrameEntities& D = FFrame->Drawing();
  const RPoint2D s = End1()->Point(0)->CoordToPoint();
  // An exact comparison: an end that the trim did not touch still holds the same numbers.
  const bool startKept = s.X == OldStart.X && s.Y == OldStart.Y;
  // From 3000 to 2400 with the start kept, the cut lies at 2400. With the start moved it lies at
  // 600, and what remains is moved back by 600 further down. A start extended by 600 gives -600,
  // so the content moves forward.
  const double cut = startKept ? Length() : OldLength - Length();
  // The line runs down or up depending on the end being cut, so the part to be removed is on its
  // negative side in both cases.
  TObject2D* cutLine = InsertEntity(
      D, startKept ? std::make_unique<TLine2D>(cut, 100, cut, -100) : std::make_unique<TLine2D>(cut, -100, cut, 100));
  auto& axis = static_cast<TLine2D&>(*cutLine);
  const std::unique_ptr<TCoord2D> side = axis.CreateSideCoord(TPointSide::psNegative);
  // Shapes traded for their trimmed outlines are swapped after the walk: the drawing keeps its
  // entities sorted, so a piece put in at once could shift entities the walk has yet to visit.
  std::vector<std::pair<TObject2D*, TOwnedEntities>> traded;
  // Walking backwards lets an entity be freed without shifting the places still to be visited.
  for (int i = D.Count() - 1; i >= 0; --i) {
    TObject2D* e = D.Entity(i);
    if (e == cutLine) continue;
    if (e->IsValidTrim(axis, true)) {
      auto* stick = dynamic_cast<TStick*>(e);
      // A stick crossed by the cut at both its ends runs along the cut, like a stud standing on
      // it, and is removed whole instead of being split lengthwise.
      if (stick && stick->End1()->Intersects(axis) && stick->End2()->Intersects(axis))
        D.AtFree(i);
      else {
        TOwnedEntities pieces;
        if (e->TrimExtend(axis, side.get(), true, TExtendCode::ecNull, &pieces) && !pieces.empty())
          traded.emplace_back(e, std::move(pieces));
      }
      continue;
    }
    // An entity that the cut does not trim is judged by its first point off the line. One lying
    // wholly on the line stays, and so does a TInclude2D on the removed side.
    for (TObject* p : *e->Points()) {
      const auto* c = static_cast<const TCoord2D*>(p);
      const TPointSide where = axis.SideOfPoint(*c);
      if (where == TPointSide::psOnLine) continue;
      if (where == TPointSide::psNegative && !dynamic_cast<TInclude2D*>(e)) D.AtFree(i);
      break;
    }
  }
  for (auto& [shape, pieces] : traded) ReplaceInOwner(*shape, std::move(pieces));  // the shape is freed
  if (!startKept)
    for (int i = 0; i < D.Count(); ++i)
      if (D.Entity(i) != cutLine) D.Entity(i)->Translate(-cut, 0);
  // The line is looked up again because removals and swaps may have moved it. Its removal comes
  // last, as the steps above still use it.
  const int at = D.IndexOf(cutLine);
  if (at >= 0) D.AtFree(at);
  return true;
}

void RegisterWallTypes() {
  static bool Done = false;
  // A second call returns at once, so each type is registered a single time.
  if (Done) return;
  Done = true;
  RegisterFramingTypes();
  static const TStreamRec RWall{StreamId::WallObject, &typeid(TWallObject), &LoadEntity<TWallObject>,
                                &StoreObject<TWallObject>};
  // The old id has no store function, so it serves for loading only; both ids create the same
  // class.
  static const TStreamRec RWallOld{StreamId::WallObjectOld, &typeid(TWallObject), &LoadEntity<TWallObject>, nullptr};
  RegisterType(RWall);
  RegisterType(RWallOld);
  // The plan's default builder script of a frame is kept per class of the frame's entity.
  RegisterEntityClassName(typeid(TWallObject), "TWallObject");
}
