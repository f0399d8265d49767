/*
 * Keeps a stick as a rectangle of four shared corners, with two sides and two ends as line
 * entities over them, two centre grips and a label hung on a third grip. Side 1 runs from corner 0
 * to 1, side 2 from corner 3 to 2, and side 1 lies to the left of the direction from start to end.
 * An edit moves a corner, a side or a centre grip, derives the remaining corners from the width,
 * then calls CalculateParameters so that lines, extent and label follow. The choice of left,
 * middle or right reference is one value shared by the sticks, changed by modifier keys during a
 * snap and by building a stick from a line.
 */
#include "Stick.h"

#include "FrameStream.h"
#include "Plotwell/CADDraw.h"
#include "Plotwell/Entities.h"
#include "Plotwell/Layer.h"
#include "Plotwell/Rect2D.h"
#include "Plotwell/Text.h"
#include "Segment2D.h"
#include "config/EnvironmentOptions.h"
#include "gui/Controls.h"
#include "gui/canvas/Canvas.h"
#include "parser/FlagManager.h"
#include "parser/MorvantaTypes.h"
#include "project/FileVersion.h"
#include "version/Version.h"

#include <cmath>

namespace {

// A point list that refers to coordinates it does not own: the side and end lines over the
// stick's corners. A line's point list is an owning collection, so this one lets go of every
// corner it would free and never hands one out for someone else to free.
class TCoordRefs : public TDCollection {
 public:
  TCoordRefs() : TDCollection(2, 2) {}
  // Emptied here and not left to the base: once the base destructor runs, virtual calls no longer
  // reach this class's FreeItem, and the stick's corners would be deleted with the line.
  ~TCoordRefs() override { FreeAll(); }
  // Insert takes an owning pointer, so the corner is wrapped for the call only; AtRemove and
  // FreeItem release it again without deleting it.
  void Refer(TCoord2D* Corner) { Insert(std::unique_ptr<TObject>(Corner)); }
  std::unique_ptr<TObject> AtRemove(int Index) override {
    static_cast<void>(TDCollection::AtRemove(Index).release());
    return nullptr;
  }

 protected:
  void FreeItem(std::unique_ptr<TObject> Corner) override { static_cast<void>(Corner.release()); }
};

// The line works on the stick's own coordinates, so putting a corner moves every line that meets
// there, and trimming a line moves the stick's corners. It has to be built anew when corner
// objects are exchanged or copied.
std::unique_ptr<TLine2D> LineOver(TCoord2D* A, TCoord2D* B) {
  auto refs = std::make_unique<TCoordRefs>();
  refs->Refer(A);
  refs->Refer(B);
  return std::make_unique<TLine2D>(std::move(refs));
}

// A line's grips do not move with the shared corners, so they are put back on them before the line
// works out its parameters.
void PutGripsOnPoints(TLine2D& L) {
  L.Grip(0)->Put(*L.Point(0));
  L.Grip(1)->Put(*L.Point(1));
  L.CalculateParameters();
}

struct TModifierKeys {
  std::function<std::uint16_t()> Query;
};
TModifierKeys& ModifierKeys() {
  static TModifierKeys k;
  return k;
}

// Older files hold a five byte record of which the last byte is the reference. All five must be
// consumed or the following reads would start in the wrong place. The range is tested before the
// cast, so an unknown value never becomes a TDragRef.
TDragRef ReadDragRef(TDStream& S) {
  std::uint8_t v = 0;
  if (FileVersion().GreaterThan_Equal("4.7.1.?")) {
    v = S.ReadValue<std::uint8_t>();
  } else {
    std::uint8_t rec[5];
    S.ReadBuffer(rec, sizeof rec);
    v = rec[4];
  }
  if (v > std::uint8_t(TDragRef::drDefault)) throw EGetPutError("Stick with an unknown drag reference");
  return TDragRef(v);
}

}  // namespace

TDragRef& StickyDragRef() {
  static TDragRef r = TDragRef::drMid;
  return r;
}

void SetModifierKeysQuery(std::function<std::uint16_t()> Query) { ModifierKeys().Query = std::move(Query); }

// Without a key the last choice stays in force, because r refers to the shared value and not to a
// copy. Shift goes before Ctrl and Ctrl before Alt when several are held. The keys are not asked
// for without snap data, with UseDefault set or when no query has been installed.
TDragRef SnapRef(const RSnapResult* SnapData) {
  TDragRef& r = StickyDragRef();
  if (SnapData && !SnapData->UseDefault && ModifierKeys().Query) {
    const std::uint16_t keys = ModifierKeys().Query();
    if (keys & gui::ssShift)
      r = TDragRef::drMid;
    else if (keys & gui::ssCtrl)
      r = TDragRef::drLeft;
    else if (keys & gui::ssAlt)
      r = TDragRef::drRight;
  }
  return r;
}

// Returns null for files from before labels were stored; AfterLoadStick then makes and places one.
std::unique_ptr<TText> ReadStickLabel(TDStream& S) {
  if (!FileVersion().GreaterThan_Equal("2.4.?.?")) return nullptr;
  std::unique_ptr<TText> Label = S.GetOwnedAs<TText>();
  // The label is placed by its grip, which every stick's label was written with.
  if (Label && Label->GripCount() < 1) throw EGetPutError("Stick label without its grip");
  return Label;
}

// ---- construction -------------------------------------------------------------------------

TStick::TStick(const RPoint2D& sP, const RPoint2D& eP, double aWidth, const RSnapResult* snapData, int aIDSize)
    : TObject2D(4, 3), FLabelSize(aIDSize) {
  MakeLabel(aIDSize);
  FClosed = FAsPolygon = FIncludeInside = true;
  FWidth = aWidth;
  FEnd1DragRef = FEnd2DragRef = SnapRef(snapData);
  // Start, end, end, start: side 1 out and side 2 back. Both sides lie on the same line until
  // FinishCreate spreads them to the width.
  for (const RPoint2D& p : {sP, eP, eP, sP}) AddPoint(p.X, p.Y, false);
  for (const RPoint2D& g : {sP, eP, sP}) AppendCoord(*FGrips, std::make_unique<TCoord2D>(g));
  BuildLines();
  FinishCreate(eP);
}

// With P the line becomes one side of the stick, without P its centre. For a line from (0,0) to
// (1000,0) and width 90, drRight makes it side 2 and side 1 comes to y = 90; drLeft makes it side
// 1 and side 2 comes to y = -90. The choice also becomes the shared reference for later snaps.
TStick::TStick(TFromLine, const TLine2D& aLine, double aWidth, const TCoord2D* P, int aIDSize)
    : TObject2D(4, 3), FLabelSize(aIDSize) {
  MakeLabel(aIDSize);
  FClosed = FAsPolygon = FIncludeInside = true;
  FWidth = aWidth;
  TDragRef r = TDragRef::drMid;
  if (P) r = aLine.SideOfPoint(*P) == TPointSide::psPositive ? TDragRef::drRight : TDragRef::drLeft;
  StickyDragRef() = FEnd1DragRef = FEnd2DragRef = r;
  const RPoint2D sP = aLine.StartPoint()->CoordToPoint(), eP = aLine.EndPoint()->CoordToPoint();
  for (const RPoint2D& p : {sP, eP, eP, sP}) AddPoint(p.X, p.Y, false);
  for (const RPoint2D& g : {sP, eP, sP}) AppendCoord(*FGrips, std::make_unique<TCoord2D>(g));
  BuildLines();
  FinishCreate(eP);
}

// The label precedes the entity in the stream, so it has to be read before the base constructor
// runs. Delegating with the label as an argument forces that order.
TStick::TStick(TDStream& S, int aIDSize) : TStick(S, ReadStickLabel(S), aIDSize) {}

TStick::TStick(TDStream& S, std::unique_ptr<TText> Label, int aIDSize)
    : TObject2D(S), FIDLabel(std::move(Label)), FLabelSize(aIDSize) {
  // BuildLines takes corners 0 to 3 without asking, so the counts are checked first. Two grips are
  // accepted, since AfterLoadStick adds the third.
  if (PointCount() != 4 || GripCount() < 2 || GripCount() > 3)
    throw EGetPutError("Stick without its four corners and its grips");
  FWidth = TFlagManager::UseSingles() ? LoadSingleAsDouble(S) : S.ReadValue<double>();
  // The width goes into every offset, so a value that is not finite would spread to the corners at
  // the next edit.
  if (!std::isfinite(FWidth)) throw EGetPutError("Stick with a width that is not a number");
  FEnd1DragRef = ReadDragRef(S);
  FEnd2DragRef = ReadDragRef(S);
  if (FileVersion().GreaterThan_Equal("2.4.0.0")) FIDMoved = S.ReadBool();
  AfterLoadStick(FIDLabel != nullptr);
}

TStick::TStick(TEmpty) : TObject2D(4, 3) {}

TStick::~TStick() = default;

void TStick::MakeLabel(int aIDSize) {
  FIDLabel = std::make_unique<TText>(std::make_unique<TCoord2D>(0, 0), GetText(), aIDSize, 0);
  if (TLayer* l = Layers().LayerByName("Text")) FIDLabel->SetLayer(l);
}

void TStick::AfterLoadStick(bool HadLabel) {
  BuildLines();
  // A stick stored with only its centre grips gets a label grip, at corner 0 until the label is
  // placed.
  if (GripCount() == 2) AppendCoord(*FGrips, Point(0)->Clone());
  FClosed = FAsPolygon = FIncludeInside = true;
  if (!HadLabel) {
    MakeLabel(FLabelSize);
    TStick::SetLabelGrip();
  }
  CalculateParameters();
}

// Finishes a new stick as if its end grip had been dropped on eP: SetGrip gives it its width, its
// parameters and the label's place. The references, width and lines must be set before this.
void TStick::FinishCreate(const RPoint2D& eP) {
  FOnGrip = 1;
  TStick::SetGrip(eP.X, eP.Y);
}

void TStick::BuildLines() {
  FCornersKept = false;  // new lines: their parameters are made by the next CalculateParameters
  TCoord2D* p0 = Point(0);
  TCoord2D* p1 = Point(1);
  TCoord2D* p2 = Point(2);
  TCoord2D* p3 = Point(3);
  FSide1 = LineOver(p0, p1);
  FSide2 = LineOver(p3, p2);
  FEnd1 = LineOver(p0, p3);
  FEnd2 = LineOver(p1, p2);
}

// The order must match the reading constructors: label, base entity, width, start reference, end
// reference, moved flag.
void TStick::Store(TDStream& S) const {
  S.Put(FIDLabel.get());
  TObject2D::Store(S);
  S.WriteValue(FWidth);
  S.WriteValue(std::uint8_t(FEnd1DragRef));
  S.WriteValue(std::uint8_t(FEnd2DragRef));
  S.WriteBool(FIDMoved);
}

std::unique_ptr<TObject2D> TStick::Clone() const {
  auto r = TObject2D::Clone();
  auto& s = static_cast<TStick&>(*r);
  s.FIDLabel.reset(static_cast<TText*>(FIDLabel->Clone().release()));
  // The lines refer to corners by address, so the copy needs lines over its own corners before its
  // parameters are calculated.
  s.BuildLines();
  s.FWidth = FWidth;
  s.FEnd1DragRef = FEnd1DragRef;
  s.FEnd2DragRef = FEnd2DragRef;
  s.FLabelSize = FLabelSize;
  s.CalculateParameters();
  return r;
}

// ---- the geometry -----------------------------------------------------------------------------

void TStick::Side2FromSide1() {
  const RSeg s2 = RSeg::Of(*FSide1).Offset(-FWidth);
  Point(3)->Put(s2.S);
  Point(2)->Put(s2.E);
}

void TStick::Side1FromSide2() {
  const RSeg s1 = RSeg::Of(*FSide2).Offset(FWidth);
  Point(0)->Put(s1.S);
  Point(1)->Put(s1.E);
}

void TStick::CentreGripsHalfway() {
  Grip(0)->Put(Point(0)->GetMiddleTo(*Point(3))->CoordToPoint());
  Grip(1)->Put(Point(1)->GetMiddleTo(*Point(2))->CoordToPoint());
}

void TStick::CalculateParameters() {
  TObject2D::CalculateParameters();
  for (TLine2D* L : {FSide1.get(), FSide2.get(), FEnd1.get(), FEnd2.get()})
    if (L) PutGripsOnPoints(*L);
  // The extent is kept before the label is added to it, and the corners are kept with it, so that
  // PutLabelOnly can move the label later without repeating this work.
  FExtentX = FExtent;
  FCornersKept = PointCount() == 4 && FSide1 && FSide2 && FEnd1 && FEnd2;
  if (FCornersKept)
    for (int i = 0; i < 4; ++i) FKeptCorners[i] = Point(i)->CoordToPoint();
  LabelParameters();
}

void TStick::LabelParameters() {
  if (!FIDLabel) return;
  if (const TCoord2D* g = Grip(2)) {
    FIDLabel->Point(0)->Put(*g);
    FIDLabel->Grip(0)->Put(*g);
  }
  FIDLabel->CalculateParameters();
  if (FIDLabel->Extent().Valid()) FExtent.Combine(FIDLabel->Extent());
  ExtentChanged();
}

// Moves the grip chosen by FOnGrip; numbers other than 0, 1 and 2 do nothing. With a left or right
// reference only one corner is put, and the whole opposite side is derived from it, so the other
// end turns about its corner on the reference side. Otherwise the centre line leads and each side
// lies half the width from it: width 90 gives 45 to the left and 45 to the right.
void TStick::SetGrip(double X, double Y) {
  if (FOnGrip == 2) {
    Grip(2)->Put(X, Y);
    FIDMoved = true;
    CalculateParameters();
    return;
  }
  if (FOnGrip != 0 && FOnGrip != 1) return;
  const int end = FOnGrip;
  const TDragRef r = end == 0 ? FEnd1DragRef : FEnd2DragRef;
  if (r == TDragRef::drLeft) {
    Point(end == 0 ? 0 : 1)->Put(X, Y);
    Side2FromSide1();
    CentreGripsHalfway();
  } else if (r == TDragRef::drRight) {
    Point(end == 0 ? 3 : 2)->Put(X, Y);
    Side1FromSide2();
    CentreGripsHalfway();
  } else {
    Grip(end)->Put(X, Y);
    const RSeg centre{Grip(0)->CoordToPoint(), Grip(1)->CoordToPoint()};
    const RSeg s1 = centre.Offset(FWidth / 2), s2 = centre.Offset(-FWidth / 2);
    Point(0)->Put(s1.S);
    Point(1)->Put(s1.E);
    Point(3)->Put(s2.S);
    Point(2)->Put(s2.E);
  }
  // Parameters come first, because placing the label reads the angle of side 1. A label moved by
  // hand stays where it is.
  CalculateParameters();
  if (!FIDMoved) SetLabelGrip();
}

// The centre line stays and both sides move: from width 90 to 140 each goes from 45 to 70 off the
// centre. The label is not placed anew.
void TStick::ResetWidth(double aWidth) {
  FWidth = aWidth;
  const RSeg centre{Grip(0)->CoordToPoint(), Grip(1)->CoordToPoint()};
  const RSeg s1 = centre.Offset(FWidth / 2), s2 = centre.Offset(-FWidth / 2);
  Point(0)->Put(s1.S);
  Point(1)->Put(s1.E);
  Point(3)->Put(s2.S);
  Point(2)->Put(s2.E);
  CalculateParameters();
}

// The pivot at the other end and the sideways offset of the reference lines, for a dragged end
// whose reference R differs from the other end's Q; the snapped point moves so that the stick's
// sides still run through it. A point closer to the pivot than that offset cannot be reached by
// a turn: it is taken as it is.
RPoint2D TStick::CorrectedSnapPoint(const RPoint2D& X, TDragRef R, TDragRef Q) const {
  const bool startDragged = FOnGrip == 0;
  const int other = startDragged ? 1 : 0;
  const RPoint2D side1 = Point(other == 0 ? 0 : 1)->CoordToPoint();
  const RPoint2D side2 = Point(other == 0 ? 3 : 2)->CoordToPoint();
  const RPoint2D centre = Grip(other)->CoordToPoint();
  const double W = FWidth;
  RPoint2D pivot;
  double a = 0;
  using enum TDragRef;
  if (R == drLeft && Q == drRight)
    pivot = side2, a = -W;
  else if (R == drLeft && Q == drMid)
    pivot = centre, a = -W / 2;
  else if (R == drRight && Q == drLeft)
    pivot = side1, a = W;
  else if (R == drRight && Q == drMid)
    pivot = centre, a = W / 2;
  else if (R == drMid && Q == drLeft)
    pivot = side1, a = W / 2;
  else if (R == drMid && Q == drRight)
    pivot = side2, a = -W / 2;
  else
    return X;
  // Seen from the end, the direction back to the start is reversed, so left and right change
  // places.
  if (startDragged) a = -a;
  const RPoint2D v = X - pivot;
  const double L = v.Magnitude();
  // Written as a negation so that a distance that is not a number also returns X. It keeps the
  // argument of asin within its range and L above zero for the divisions.
  if (!(L > std::fabs(a))) return X;
  // Pivot, result and X form a right triangle with its right angle at the result, so the result
  // lies exactly the offset away from X. With width 120, the end dragged, R drRight and Q drMid, a
  // is 60; for the pivot at (0,0) and X at (100,0), c and k are 0.8 and s is 0.6, giving (64,48),
  // which is 60 from X and 80 from the pivot.
  const double turn = std::asin(a / L), shortened = std::sqrt(L * L - a * a);
  const double c = std::cos(turn), s = std::sin(turn), k = shortened / L;
  return {pivot.X + (v.X * c - v.Y * s) * k, pivot.Y + (v.X * s + v.Y * c) * k};
}

bool TStick::EndSnap(const RSnapResult& SnapData, bool) {
  if (FOnGrip == 2) {
    FIDMoved = true;
    return true;
  }
  if (FOnGrip != 0 && FOnGrip != 1) throw EMorvantaException("Impossible situation in TStick.EndSnap.");
  TDragRef& mine = FOnGrip == 0 ? FEnd1DragRef : FEnd2DragRef;
  const TDragRef other = FOnGrip == 0 ? FEnd2DragRef : FEnd1DragRef;
  TDragRef r = SnapRef(&SnapData);
  if (r == TDragRef::drDefault) r = other;
  // Stored before SetGrip, which reads the end's reference to decide which corner or grip to put.
  mine = r;
  RPoint2D X = SnapData.Where;
  if (r != other) X = CorrectedSnapPoint(X, r, other);
  // Dropping an end gives up a label place chosen by hand, so SetGrip places the label again.
  FIDMoved = false;
  SetGrip(X.X, X.Y);
  if (FOnEndSnap) FOnEndSnap(*this);
  return true;
}

// Returns the stick's own coordinate, not a copy: the corner or centre grip that the end's
// reference names, or the label grip. The caller must not free it.
TCoord2D* TStick::DragStartRef(int GripIndex) {
  if (GripIndex < 0 || GripIndex > 2) throw EMorvantaException("Impossible situation in TStick.DragStartRef");
  if (GripIndex == 2) return Grip(2);
  const TDragRef r = GripIndex == 0 ? FEnd1DragRef : FEnd2DragRef;
  if (r == TDragRef::drLeft) return Point(GripIndex == 0 ? 0 : 1);
  if (r == TDragRef::drRight) return Point(GripIndex == 0 ? 3 : 2);
  return Grip(GripIndex);
}

TCoord2D* TStick::DragStartRef() {
  FAutoPlaced = false;
  return DragStartRef(FOnGrip);
}

// The new end point lies L from the start's reference point in the direction of side 1. FOnGrip is
// left at 1 afterwards, and a label moved by hand is placed anew.
void TStick::SetNewLength(double L) {
  const TCoord2D* from = nullptr;
  switch (FEnd1DragRef) {
    case TDragRef::drLeft: from = Point(0); break;
    case TDragRef::drRight: from = Point(3); break;
    case TDragRef::drMid:
    case TDragRef::drDefault: from = Grip(0); break;
    default: throw EMorvantaException("Invalid End1DragRef in TStick.SetNewLength");
  }
  const RPoint2D to = Along(from->CoordToPoint(), FSide1->Angle(), L);
  FIDMoved = false;
  FOnGrip = 1;
  SetGrip(to.X, to.Y);
}

void TStick::UpdateLength(TExtendCode aEnd, double aDelta) {
  // Taken once, before the first TrimExtend recalculates the sides. Each end line is moved
  // outwards by aDelta and the stick is cut or lengthened to it, so a negative aDelta moves it
  // inwards. For a stick from x = 0 to 1000 and aDelta 50 the lines lie at -50 and 1050.
  const double a = FSide1->Angle();
  if (aEnd != TExtendCode::ecEnd) {
    const RSeg e = RSeg::Of(*FEnd1).Translated(-aDelta * std::cos(a), -aDelta * std::sin(a));
    TrimExtend(TLine2D(e.S, e.E), nullptr, true, TExtendCode::ecStart, nullptr);
  }
  if (aEnd != TExtendCode::ecStart) {
    const RSeg e = RSeg::Of(*FEnd2).Translated(aDelta * std::cos(a), aDelta * std::sin(a));
    TrimExtend(TLine2D(e.S, e.E), nullptr, true, TExtendCode::ecEnd, nullptr);
  }
}

bool TStick::TrimExtend(const TLine2D& Axis, const TCoord2D* P, bool Ray, TExtendCode ExtendCode, TOwnedEntities*) {
  const bool s1 = FSide1->TrimExtend(Axis, P, Ray, ExtendCode, nullptr);
  const bool s2 = FSide2->TrimExtend(Axis, P, Ray, ExtendCode, nullptr);
  if (s1 && s2) {
    // A slanting axis leaves the sides unequal. The longer one is kept and the other rebuilt
    // beside it, which makes the ends square again: sides of 1000 and 960 both become 1000.
    if (FSide1->Length() > FSide2->Length())
      Side1FromSide2();
    else
      Side2FromSide1();
  } else if (s1) {
    Side2FromSide1();
  } else if (s2) {
    Side1FromSide2();
  }
  CentreGripsHalfway();
  CalculateParameters();
  if (!FInAutoSnap && AutoExtendEnabled()) {
    AutoSnap(TWhichEnd::etStart);
    AutoSnap(TWhichEnd::etEnd);
  }
  return s1 || s2;
}

void TStick::Translate(double aDX, double aDY) { TObject2D::Translate(aDX, aDY); }

void TStick::Offset(double aDist, const TCoord2D* P) {
  const double a = FSide1->Angle();
  double dx = aDist * -std::sin(a), dy = aDist * std::cos(a);
  if (P && FSide1->SideValue(P->CoordToPoint()) > 0) dx = -dx, dy = -dy;
  Translate(dx, dy);
}

void TStick::Mirror(const TLine2D& Axis) {
  TObject2D::Mirror(Axis);
  // Mirroring swaps left and right. Exchanging the corners across the width puts side 1 back on
  // the left, and since the corner objects themselves change places, the lines must be rebuilt.
  FPoints->Exchange(0, 3);
  FPoints->Exchange(1, 2);
  BuildLines();
  for (TDragRef* r : {&FEnd1DragRef, &FEnd2DragRef}) *r = *r == TDragRef::drLeft ? TDragRef::drRight : TDragRef::drLeft;
  CalculateParameters();
  SetLabelGrip();
}

void TStick::AutoSnap(TWhichEnd) { FInAutoSnap = true; }

// ---- queries --------------------------------------------------------------------------------------

int TStick::IDSize() const { return FLabelSize; }
int TStick::GetFontSize() const { return FLabelSize; }

double TStick::Length() const { return FSide1->Length(); }

std::unique_ptr<TLine2D> TStick::GetMiddle() const { return TLine2D::CreateCopy(*Grip(0), *Grip(1)); }

RPoint2D TStick::CenterPoint() const { return Along(FEnd1->Middle(), FSide1->Angle(), Length() / 2); }

double TStick::PointFromEnd(TWhichEnd anEnd, const RPoint2D& aPoint) const {
  return EndLine(anEnd).PointToLineDistance(aPoint);
}

double TStick::MinimumPointFromEnd(const RPoint2D& aPoint) const {
  return std::min(PointFromEnd(TWhichEnd::etStart, aPoint), PointFromEnd(TWhichEnd::etEnd, aPoint));
}

// True when P is nearer to end 2; a point equally far from both counts as end 2.
bool TStick::EndCode(const RPoint2D& P) const { return P.DistanceTo(FEnd2->Middle()) <= P.DistanceTo(FEnd1->Middle()); }

bool TStick::IsMoreHorizontal(const TStick& aStick) const { return FSide1->MoreHorizontal(*aStick.FSide1); }

// Both limits are excluded, so a fuzz of 0 is never met. With a fuzz of 5 a stick pointing north
// passes between 85 and 95 degrees, others between 265 and 275.
bool TStick::IsVertical(double aFuzzInDegs) const {
  const double d = FSide1->Angle() * 180 / 3.14159265358979323846;
  const double centre = (FSide1->Direction() & dirN) ? 90 : 270;
  return d > centre - aFuzzInDegs && d < centre + aFuzzInDegs;
}

// ---- the label ---------------------------------------------------------------------------------------

double TStick::LabelTextLength() const { return FIDLabel ? FIDLabel->GetTextLen() : 0; }

// Needs a label. The angle and grip are set first, because CalculateParameters carries the label
// to grip 2 and takes its extent there.
void TStick::PutLabel(const RPoint2D& At, double Angle) {
  FIDLabel->SetAngle(Angle);
  Grip(2)->Put(At);
  CalculateParameters();
  MarkIDSet();
}

// The short way for moving just the label, open only while the corners equal those of the last
// CalculateParameters. False means nothing was changed and the caller has to go through PutLabel.
bool TStick::PutLabelOnly(const RPoint2D& At, double Angle) {
  if (!FCornersKept || !FIDLabel || PointCount() != 4 || !Grip(2) || UseIntermediateGrips() || ExtraSnapLines())
    return false;
  for (int i = 0; i < 4; ++i) {
    const TCoord2D& p = *Point(i);
    // Not a number anywhere compares unequal: the whole recalculation then decides.
    if (!(p.X == FKeptCorners[i].X && p.Y == FKeptCorners[i].Y)) return false;
  }
  FIDLabel->SetAngle(Angle);
  Grip(2)->Put(At);
  // Back to the extent without a label; otherwise the box of the label's former place would remain
  // in it.
  FExtent = FExtentX;
  ExtentChanged();
  LabelParameters();
  MarkIDSet();
  return true;
}

void TStick::SetLabelGrip() {
  RPoint2D at;
  double angle = 0;
  PlainLabelPlace(at, angle);
  PutLabel(at, angle);
}

void TStick::PlainLabelPlace(RPoint2D& At, double& Angle) const {
  bool turned = false;
  const double a = FSide1->Angle();
  Angle = ConfineAngle(a, turned);
  // The start end, lengthened at both ends and moved 150 into the stick.
  const double grow = 1.5 * IDSize();
  const RPoint2D across{std::sin(a), -std::cos(a)};
  RPoint2D s = Point(0)->CoordToPoint() - across * grow;
  RPoint2D e = Point(3)->CoordToPoint() + across * grow;
  s = Along(s, a, 150);
  e = Along(e, a, 150);
  // A turned label reads against the stick's direction, so it starts on the other side and one
  // text length further on. For size 20, width 90 and a stick from (0,0) to (1000,0), s is
  // (150,75). For the same stick drawn from (1000,0) to (0,0), e is (850,75), and a turned text of
  // length 200 starts at (650,75).
  At = turned ? Along(e, a, LabelTextLength()) : s;
}

void TStick::SetName(std::string_view Value) {
  TObject2D::SetName(Value);
  // The text is asked for again only after the base has taken the new value.
  if (FIDLabel) FIDLabel->SetText(GetText());
}

void TStick::SetRefNum(std::int16_t Value) {
  TObject2D::SetRefNum(Value);
  if (FIDLabel) FIDLabel->SetText(GetText());
}

void TStick::SetOwner(TDCollection* Value) {
  TObject2D::SetOwner(Value);
  if (FIDLabel) FIDLabel->SetOwner(Value);
}

void TStick::SetSelected(bool Value) {
  // Selecting is not passed to the label on a locked layer, but deselecting always is, so a label
  // cannot stay selected.
  if (FIDLabel && !(Value && FLayer && FLayer->GetLocked())) FIDLabel->SetSelected(Value);
  TObject2D::SetSelected(Value);
}

THitType TStick::Hit(const TCoord2D& P, double& Aperture, int& aIndex) const {
  const THitType t = TObject2D::Hit(P, Aperture, aIndex);
  if (t != THitType::htMiss || !FIDLabel) return t;
  int labelIndex = -1;
  const THitType l = FIDLabel->Hit(P, Aperture, labelIndex);
  // A hit on the label's grip is reported as the stick's grip 2. FOnGrip changes too, although the
  // method is const, so a following SetGrip or EndSnap acts on the label.
  if (l == THitType::htGrip) aIndex = FOnGrip = 2;
  return l;
}

// The label counts as part of the stick: it must lie inside as well here, while in AnyPartIn
// touching it alone is enough.
bool TStick::AllPointIn(const TRect2D& aRect) const {
  return TObject2D::AllPointIn(aRect) && (!FIDLabel || FIDLabel->AllPointIn(aRect));
}

bool TStick::AnyPartIn(const TRect2D& aRect) const {
  return TObject2D::AnyPartIn(aRect) || (FIDLabel && FIDLabel->AnyPartIn(aRect));
}

// ---- drawing -----------------------------------------------------------------------------------------

void TStick::Draw(TCADDraw& aCAD) {
  TObject2D::Draw(aCAD);
  if (!aCAD.Canvas) return;
  if (FSide1->Length() > 1) {
    const double a = FSide1->Angle();
    // A second line across the stick, 3 units in from end 1, tells the start from the end. Sticks
    // of length 1 or less go without it.
    const RSeg mark = RSeg::Of(*FEnd1).Translated(3 * std::cos(a), 3 * std::sin(a));
    if (FSelected)
      Layers().UseLayer("Selected", *aCAD.Canvas);
    else
      Layers().UseLayer(FLayer, *aCAD.Canvas);
    aCAD.DrawLine({mark.S, mark.E});
  }
  // The entity's drawing already drew the label when it lies in a drawing that is not dragged.
  const auto* owner = dynamic_cast<const TEntities*>(FOwner);
  if (FJustShowGrips || !owner || owner->Dragging() || owner->IDNoDraw) DrawID(aCAD);
}

void TStick::DrawID(TCADDraw& aCAD) {
  if (FIDLabel && !NoLabels()) FIDLabel->Draw(aCAD);
}

void TStick::DrawSnapMarker(gui::TCanvas& aCanvas, int Size, TCADDraw& aDrawer) {
  if (OnLabelGrip()) return;
  TObject2D::DrawSnapMarker(aCanvas, Size, aDrawer);
  if (FOnGrip != 0 && FOnGrip != 1) return;
  const TCoord2D* at = Grip(FOnGrip);
  // The square is drawn around the point named by the shared reference, not the end's stored one,
  // so it follows the choice last made with the keys.
  switch (StickyDragRef()) {
    case TDragRef::drLeft: at = Point(FOnGrip == 0 ? 0 : 1); break;
    case TDragRef::drRight: at = Point(FOnGrip == 0 ? 3 : 2); break;
    default: break;
  }
  const gui::TPoint p = aDrawer.WorldToScreen(at->CoordToPoint());
  aCanvas.MoveTo(p.X - Size, p.Y - Size);
  aCanvas.LineTo(p.X + Size, p.Y - Size);
  aCanvas.LineTo(p.X + Size, p.Y + Size);
  aCanvas.LineTo(p.X - Size, p.Y + Size);
  aCanvas.LineTo(p.X - Size, p.Y - Size);
}
