#include "Text.h"

#include "CADDraw.h"
#include "Coord2D.h"
#include "Layer.h"
#include "Line2D.h"
#include "Polygon.h"
#include "Rect2D.h"
#include "parser/FlagManager.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double HalfPi = std::numbers::pi / 2;

RPoint2D Shifted(const RPoint2D& P, double Distance, double Angle) {
  return {P.X + Distance * std::cos(Angle), P.Y + Distance * std::sin(Angle)};
}

// A box of four copies of the anchor, without grips, hit inside too.
std::unique_ptr<TPolygon> MakeBox(const TCoord2D& Anchor) {
  auto box = std::make_unique<TPolygon>("", false, Anchor.Clone());
  AppendCoord(*box->Points(), Anchor.Clone());
  AppendCoord(*box->Points(), Anchor.Clone());
  box->Grips()->FreeAll();
  box->SetIncludeInside(true);
  box->CalculateParameters();
  return box;
}

}  // namespace

TText::TText(int numPoints, int numGrips) : TObject2D(numPoints, numGrips) {}

TText::TText(std::unique_ptr<TCoord2D> P, std::string_view aText, double aSize, double anAngleInDegs)
    : TObject2D(1, 1) {
  const TCoord2D anchor = *P;
  AppendCoord(*FPoints, std::move(P));
  AppendCoord(*FGrips, anchor.Clone());
  FOnGrip = 0;
  FBounds = MakeBox(anchor);
  SetSize(aSize);
  FAngle = anAngleInDegs * std::numbers::pi / 180;
  SetText(aText);
  FCanOffset = false;
}

TText::TText(TDStream& S) : TObject2D(S) {
  if (PointCount() < 1) throw EGetPutError("Text without its anchor point");
  SetSize(S.ReadValue<double>());
  FAngle = S.ReadValue<double>();
  FTextLen = S.ReadValue<double>();
  SetText(TFlagManager::UseUnicode() ? S.ReadUnicodeStr() : S.AnsiReadStr());
  FBounds = std::make_unique<TPolygon>(S);
  if (TFlagManager::UseTextFixedSize()) FFixedPixelSize = S.ReadBool();
  // A damaged box is made again from the anchor; the next layout sizes it.
  if (FBounds->PointCount() != 4) FBounds = MakeBox(*Point(0));
  FBounds->SetIncludeInside(true);
  CalculateParameters();
  FCanOffset = false;
}

TText::~TText() = default;

void TText::Store(TDStream& S) const {
  TObject2D::Store(S);
  S.WriteValue(FSize);
  S.WriteValue(FAngle);
  S.WriteValue(FTextLen);
  S.WriteUnicodeStr(FText);
  if (FBounds)
    FBounds->Store(S);
  else
    MakeBox(*Point(0))->Store(S);
  S.WriteBool(FFixedPixelSize);
}

std::unique_ptr<TObject2D> TText::CreateClone() const {
  return std::unique_ptr<TObject2D>(new TText(PointCount(), GripCount()));
}

// ---- text and size ------------------------------------------------------------------

void TText::SetText(std::string_view Value) {
  FText = Value;
  GotTextLength = false;
  // A text with its box is measured once, as it is laid out: measuring (the font's glyphs) is the
  // dear part of a label, and every stick of a plan has one.
  const bool laidOut = !FFixedPixelSize && FBounds && FBounds->PointCount() >= 4 && PointCount() >= 1;
  if (!laidOut) GetTextLen();
  CalculateParameters();
}

void TText::SetSize(double Value) {
  FSize = Value;
  SetText(std::string(FText));
}

double TText::GetTextLen() {
  TCADDraw* cad = OwnerDrawer();
  if (FFixedPixelSize) {
    if (cad) FTextLen = cad->GetTextWidth(FText, FSize, true);
  } else if (!GotTextLength && cad) {
    GotTextLength = true;
    FTextLen = cad->GetTextWidth(FText, FSize, false);
    CalculateParameters();
  }
  return FTextLen;
}

void TText::SetTextLen(double Value) {
  FTextLen = Value;
  GotTextLength = true;
  CalculateParameters();
}

TPolygon& TText::GetBounds() {
  if (!FBounds) {
    FBounds = MakeBox(PointCount() > 0 ? *Point(0) : TCoord2D());
    FBounds->SetOwner(FOwner);
  }
  return *FBounds;
}

std::unique_ptr<TPolygon> TText::SetBounds(std::unique_ptr<TPolygon> Value) {
  std::swap(FBounds, Value);
  return Value;
}

// ---- derived values -------------------------------------------------------------------

void TText::CalculateParameters() {
  if (FFixedPixelSize) {
    FExtent = TBox::Empty();
    return;
  }
  if (!FBounds || FBounds->PointCount() < 4 || PointCount() < 1) return;
  if (TCADDraw* cad = OwnerDrawer()) {
    FTextLen = cad->GetTextWidth(FText, FSize, false);
    GotTextLength = true;
  }
  const RPoint2D b0 = Point(0)->CoordToPoint();
  const RPoint2D b1 = Shifted(b0, FSize, FAngle - HalfPi);
  const RPoint2D b2 = Shifted(b1, FTextLen, FAngle);
  const RPoint2D b3 = Shifted(b2, FSize, FAngle + HalfPi);
  FBounds->Point(0)->Put(b0);
  FBounds->Point(1)->Put(b1);
  FBounds->Point(2)->Put(b2);
  FBounds->Point(3)->Put(b3);
  FBounds->CalculateParameters();
  FExtent = FBounds->Extent();
}

RTxtData TText::TextData() const {
  const TCoord2D& p = *Point(0);
  return {FText, FloatToStr(FSize), FloatToStr(FAngle * 180 / std::numbers::pi), LayerName(),
          " " + FormatFixed(p.X, 2) + " , " + FormatFixed(p.Y, 2) + " , " + FormatFixed(0, 2) + " "};
}

bool TText::Edit() {
  const auto& ask = ModelServices().InputQuery;
  std::string value = FText;
  if (!ask || !ask("", TranslateText("Enter new text"), value)) return false;
  SetText(value);
  return true;
}

void TText::Center() {
  if (PointCount() < 1) return;
  const RPoint2D c = GetBounds().Centroid();
  Translate(Point(0)->X - c.X, Point(0)->Y - c.Y);
}

// ---- overrides ------------------------------------------------------------------------------

void TText::SetOwner(TDCollection* Value) {
  TObject2D::SetOwner(Value);
  // The box follows the text, also out of a drawing, so it never names a
  // drawing that is gone.
  if (FBounds) FBounds->SetOwner(Value);
  // A drawing with a drawer measures the text at once.
  if (Value) CalculateParameters();
}

std::unique_ptr<TObject2D> TText::Clone() const {
  auto r = TObject2D::Clone();
  auto& t = static_cast<TText&>(*r);
  if (FBounds) t.FBounds.reset(static_cast<TPolygon*>(FBounds->Clone().release()));
  t.FSize = FSize;
  t.FAngle = FAngle;
  t.FText = FText;
  t.FTextLen = FTextLen;
  t.FFixedPixelSize = FFixedPixelSize;
  t.GotTextLength = true;
  t.SetCanOffset(false);
  return r;
}

void TText::Draw(TCADDraw& aCAD) {
  TObject2D::Draw(aCAD);
  GetTextLen();
  if (PointCount() > 0) aCAD.TextOutAngled(Point(0)->CoordToPoint(), FAngle, FText, FSize, FFixedPixelSize);
}

THitType TText::Hit(const TCoord2D& P, double& Aperture, int& aGripIndex) const {
  const THitType own = TObject2D::Hit(P, Aperture, aGripIndex);
  if (own != THitType::htMiss || !FBounds) return own;
  if (FLayer && !FLayer->GetVisible()) return THitType::htMiss;
  int index = -1;
  const THitType box = FBounds->Hit(P, Aperture, index);
  aGripIndex = index;
  return box;
}

bool TText::AllPointIn(const TRect2D& aRect) const {
  if (PointCount() < 1 || !aRect.PointInside(*Point(0))) return false;
  if (!FBounds) return true;
  for (TObject* c : *FBounds->Points())
    if (!aRect.PointInside(*static_cast<TCoord2D*>(c))) return false;
  return true;
}

bool TText::AnyPartIn(const TRect2D& aRect) const { return FBounds && FBounds->AnyPartIn(aRect); }

void TText::SetGrip(double X, double Y) {
  if (TCoord2D* g = Grip(0)) g->Put(X, Y);
  if (TCoord2D* p = Point(0)) {
    const TCoord2D* active = Grip(FOnGrip);
    if (active)
      p->Put(*active);
    else
      p->Put(X, Y);
  }
  CalculateParameters();
}

void TText::Mirror(const TLine2D& Axis) {
  const TPolygon& box = GetBounds();
  TLine2D side(box.Point(0)->CoordToPoint(), box.Point(1)->CoordToPoint());
  side.Mirror(Axis);
  TObject2D::Mirror(Axis);
  bool flipped = false;
  FAngle = ConfineAngle(side.Angle(), flipped);
  CalculateParameters();
}

void TText::MoveAnchor(double DX, double DY) {
  if (TCoord2D* p = Point(0)) p->Translate(DX, DY);
  if (TCoord2D* g = Grip(0)) g->Translate(DX, DY);
  CalculateParameters();
}

void TText::Offset(double aDist, const TCoord2D* P) {
  const TPolygon& box = GetBounds();
  TLine2D side(box.Point(0)->CoordToPoint(), box.Point(1)->CoordToPoint());
  side.Offset(-(FSize * 1.6 / 2), nullptr);
  double direction = FAngle + HalfPi;
  if (P && side.SideOfPoint(*P) == TPointSide::psPositive) direction += std::numbers::pi;
  MoveAnchor(aDist * std::cos(direction), aDist * std::sin(direction));
}
