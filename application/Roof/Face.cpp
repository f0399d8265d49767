#include "Face.h"

#include "Plotwell/CADDraw.h"
#include "Plotwell/Coord2D.h"
#include "Plotwell/Coord3D.h"
#include "Plotwell/Entities.h"
#include "Plotwell/Layer.h"
#include "Plotwell/Line2D.h"
#include "Plotwell/Line3D.h"
#include "Plotwell/Plane.h"
#include "Plotwell/Text.h"
#include "RoofAngles.h"
#include "collections/StreamTypeIds.h"
#include "config/EnvironmentOptions.h"
#include "parser/MorvantaTypes.h"

#include <charconv>
#include <cmath>
#include <numbers>

namespace {

// A typed pitch: a finite number, held to the allowed range.
bool PitchFromText(std::string_view Text, double& Degs) {
  double v = 0;
  if (!TextToFloat(Text, v) || !std::isfinite(v)) return false;
  Degs = TFace::ClampPitch(v);
  return true;
}

// The reference arrow, pointing along +x from its first point.
constexpr RPoint2D kRefArrow[] = {{0, 0}, {75, 0}, {75, -15}, {150, 0}, {75, 15}, {75, 0}};

// The shortest text that reads back as the same number.
std::string Num(double V) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, V);
  return std::string(buf, r.ptr);
}
}  // namespace

double TFace::RoofEdgeHeightDegs(double PitchInDegs, double Eave, double PitchingElevation) {
  return RoofEdgeHeight(ClampPitch(PitchInDegs) * kDegToRad, Eave, PitchingElevation);
}

double TFace::ClampPitch(double Degs) {
  if (Degs < MinPitch) return 0;
  if (Degs > MaxPitch) return MaxPitch;
  return Degs;
}

TFace::TFace(const TCoord2D& aCoord, double aPitchInDegs, double aLocalElevation)
    : TPolygon(TranslateText("Face"), true, std::make_unique<TCoord2D>(aCoord)) {
  MakeLabel();
  InitFace(aPitchInDegs, aLocalElevation);
}

TFace::TFace(const TObject2D& aPoly, double aPitchInDegs, double aLocalElevation)
    : TPolygon(aPoly.Name(), true, std::make_unique<TCoord2D>(aPoly.PointCount() > 0 ? *aPoly.Point(0) : TCoord2D())) {
  for (int i = 1; i < aPoly.PointCount(); ++i) AddVertex(std::make_unique<TCoord2D>(*aPoly.Point(i)));
  SetLayer(aPoly.Layer());
  MakeLabel();
  InitFace(aPitchInDegs, aLocalElevation);
  UpdateElevationView();
}

TFace::TFace(TDStream& S) : TFace(S, S.GetOwnedAs<TText>()) {}

TFace::TFace(TDStream& S, std::unique_ptr<TText> Label) : TPolygon(S), FIDLabel(std::move(Label)) {
  const double pitch = S.ReadValue<double>();
  const double elevation = S.ReadValue<double>();
  if (!std::isfinite(pitch) || !std::isfinite(elevation))
    throw EGetPutError("Face with a pitch or height that is not a number");
  if (!FIDLabel) MakeLabel();
  FAsPolygon = true;
  FIncludeInside = true;
  FRefEdge = std::make_unique<TLine2D>(0.0, 0.0, 0.0, 0.0);
  FLocalElevationOffset = elevation;
  SetDegsPitch(pitch);
  CalculateParameters();
  FIsNewObject = false;
  FDrawRefArrow = true;
}

TFace::TFace(TEmpty) : TPolygon(0, 0) { FRefEdge = std::make_unique<TLine2D>(0.0, 0.0, 0.0, 0.0); }

TFace::~TFace() = default;

void TFace::Store(TDStream& S) const {
  S.Put(FIDLabel.get());
  TObject2D::Store(S);
  S.WriteValue(FPitchInDegs);
  S.WriteValue(FLocalElevationOffset);
}

void TFace::MakeLabel() {
  FIDLabel = std::make_unique<TText>(std::make_unique<TCoord2D>(0, 0), GetText(), EnvironmentOptions().PlanFontSize, 0);
  if (TLayer* l = Layers().LayerByName("Text")) FIDLabel->SetLayer(l);
}

// The label is centred on its text's length, which changes with the text and once a drawing
// measures it; placing it again keeps the stored box where the label is.
void TFace::RefreshLabelText() {
  if (FIDLabel) FIDLabel->SetText(GetText());
  PlaceLabel();
  FIDSet = false;
}

void TFace::SetName(std::string_view Value) {
  TPolygon::SetName(Value);
  RefreshLabelText();
}

void TFace::SetRefNum(std::int16_t Value) {
  TPolygon::SetRefNum(Value);
  RefreshLabelText();
}

void TFace::SetOwner(TDCollection* Value) {
  TPolygon::SetOwner(Value);
  if (FIDLabel) FIDLabel->SetOwner(Value);
  PlaceLabel();
}

std::unique_ptr<TObject2D> TFace::CreateClone() const { return std::unique_ptr<TObject2D>(new TFace(TEmpty{})); }

std::unique_ptr<TObject2D> TFace::Clone() const {
  auto r = TPolygon::Clone();
  auto& f = static_cast<TFace&>(*r);
  f.FIDLabel.reset(FIDLabel ? static_cast<TText*>(FIDLabel->Clone().release()) : nullptr);
  f.SetName(Name());
  f.SetClosed(true);
  f.SetAsPolygon(true);
  f.SetIncludeInside(true);
  f.SetOnGrip(1);
  f.FLocalElevationOffset = FLocalElevationOffset;
  f.SetDegsPitch(FPitchInDegs);
  f.CalculateParameters();
  f.FIsNewObject = true;
  f.FDrawRefArrow = true;
  return r;
}

void TFace::CalculateParameters() {
  TPolygon::CalculateParameters();
  PlaceLabel();
}

// The identification text sits along the first edge, reading upright,
// centred on its middle and kept off the edge on the inside.
void TFace::PlaceLabel() {
  if (!FIDLabel || PointCount() < 2 || !FRefEdge) return;
  auto first = std::make_unique<TLine2D>(Point(0)->CoordToPoint(), Point(1)->CoordToPoint());
  if (auto pos = first->CreateSideCoord(TPointSide::psPositive); pos && PointInPolygon(pos->CoordToPoint()))
    first = std::make_unique<TLine2D>(Point(1)->CoordToPoint(), Point(0)->CoordToPoint());
  const TLine2D& line = *first;
  FIDLabel->SetText(GetText());
  const RPoint2D s = line.StartPoint()->CoordToPoint();
  const RPoint2D e = line.EndPoint()->CoordToPoint();
  RPoint2D anchor{(s.X + e.X) / 2, (s.Y + e.Y) / 2};
  const double a = line.Angle();
  const double half = FIDLabel->GetTextLen() / 2;
  if (a <= std::numbers::pi / 2 || a >= 3 * std::numbers::pi / 2) {
    FIDLabel->SetAngle(a);
    anchor.X -= half * std::cos(a);
    anchor.Y -= half * std::sin(a);
  } else {
    FIDLabel->SetAngle(std::atan2(s.Y - e.Y, s.X - e.X));
    anchor.X += half * std::cos(a);
    anchor.Y += half * std::sin(a);
    const double off = EnvironmentOptions().PlanFontSize + 60;
    anchor.X += off * std::cos(a - std::numbers::pi / 2);
    anchor.Y += off * std::sin(a - std::numbers::pi / 2);
  }
  FIDLabel->Point(0)->X = anchor.X;
  FIDLabel->Point(0)->Y = anchor.Y;
  if (TCoord2D* g = FIDLabel->Grip(0)) {
    g->X = anchor.X;
    g->Y = anchor.Y;
  }
  FIDLabel->CalculateParameters();
  FExtentX = FExtent;
  if (FIDLabel->Extent().Valid()) FExtent.Combine(FIDLabel->Extent());
}

void TFace::InitFace(double aPitchInDegs, double aLocalElevation) {
  FAsPolygon = true;
  FIncludeInside = true;
  FRefEdge = std::make_unique<TLine2D>(0.0, 0.0, 0.0, 0.0);
  if (!Layers().UseCurrentLayer)
    if (TLayer* l = Layers().LayerByName("Face")) SetLayer(l);
  SetDegsPitch(ClampPitch(aPitchInDegs));
  FLocalElevationOffset = aLocalElevation;
  FIsNewObject = true;
  FDrawRefArrow = true;
}

void TFace::SetDegsPitch(double Value) {
  FPitchInDegs = Value;
  FPitchInRads = Value * kDegToRad;
  UpdateFaceInfo();
}

void TFace::SetRadsPitch(double Value) {
  FPitchInRads = Value;
  FPitchInDegs = Value / kDegToRad;
  UpdateFaceInfo();
}

TLine2D* TFace::GetRefEdge() {
  const TCoord2D* a = Point(0);
  const TCoord2D* b = Point(1);
  if (a == nullptr) return FRefEdge.get();
  if (b == nullptr) b = a;
  FRefEdge->StartPoint()->X = a->X;
  FRefEdge->StartPoint()->Y = a->Y;
  FRefEdge->EndPoint()->X = b->X;
  FRefEdge->EndPoint()->Y = b->Y;
  FRefEdge->CalculateParameters();
  return FRefEdge.get();
}

double TFace::SignedRefDistance(const TCoord2D& P) {
  TLine2D* edge = GetRefEdge();
  const RPoint2D s = edge->StartPoint()->CoordToPoint();
  const RPoint2D e = edge->EndPoint()->CoordToPoint();
  const double len = std::hypot(e.X - s.X, e.Y - s.Y);
  if (len == 0) return 0;
  double d = std::fabs((e.X - s.X) * (P.Y - s.Y) - (e.Y - s.Y) * (P.X - s.X)) / len;
  std::unique_ptr<TCoord2D> pos = edge->CreateSideCoord(TPointSide::psPositive);
  const bool posInside = pos != nullptr && PointInPolygon(pos->CoordToPoint());
  const TPointSide side = edge->SideOfPoint(P);
  if ((posInside && side == TPointSide::psNegative) || (!posInside && side == TPointSide::psPositive)) d = -d;
  return d;
}

double TFace::PlanViewHeight(const TCoord2D* P) {
  if (P == nullptr) return -1;
  return std::tan(FPitchInRads) * SignedRefDistance(*P) + FLocalElevationOffset;
}

double TFace::ElevationViewHeight(const TCoord2D* P) {
  if (P == nullptr) return -1;
  return SignedRefDistance(*P) / std::cos(FPitchInRads);
}

std::unique_ptr<TCoord2D> TFace::ElevationToPlan(const TCoord2D& E) {
  const TCoord2D* v0 = Point(0);
  const TCoord2D origin = v0 != nullptr ? *v0 : TCoord2D();
  auto r = std::make_unique<TCoord2D>(origin.X + E.X, origin.Y + std::cos(FPitchInRads) * E.Y);
  r->RotateAbout(origin, GetRefEdge()->Angle());
  return r;
}

void TFace::UpdateFaceInfo() {
  std::vector<TFaceInfo> info;
  info.reserve(static_cast<std::size_t>(PointCount()));
  for (int i = 0; i < PointCount(); ++i) {
    const TCoord2D* p = Point(i);
    info.push_back({static_cast<std::uint32_t>(i), PlanViewHeight(p), ElevationViewHeight(p)});
  }
  FPointInfo = std::move(info);
}

void TFace::UpdateElevationView() {
  FElevationView.reset();
  UpdateFaceInfo();
  if (PointCount() < 2) return;
  TLine2D* edge = GetRefEdge();
  const TCoord2D v0 = *Point(0);
  const TCoord2D v1 = *Point(1);
  std::unique_ptr<TCoord2D> neg = edge->CreateSideCoord(TPointSide::psNegative);
  const double a = (neg != nullptr && PointInPolygon(neg->CoordToPoint())) ? v0.AngleTo(v1) : v1.AngleTo(v0);
  // Work on copies so that the face itself never moves.
  for (const TFaceInfo& fi : FPointInfo) {
    TCoord2D p = *Point(static_cast<int>(fi.PointIndex));
    p.RotateAbout(v0, 2 * std::numbers::pi - a);
    auto q = std::make_unique<TCoord2D>(p.X - v0.X, fi.ElevationHeight);
    if (!FElevationView)
      FElevationView = std::make_unique<TPolygon>(Name(), false, std::move(q));
    else
      FElevationView->AddVertex(std::move(q));
  }
}

std::string TFace::GetText() const { return Name() + std::to_string(RefNum()); }

std::vector<std::unique_ptr<TCoord3D>> TFace::GetIntersections(const TPlane& aPlane) {
  std::vector<std::unique_ptr<TCoord3D>> found;
  const int n = PointCount();
  for (int i = 0; i < n && n > 1; ++i) {
    const TCoord2D* s = Point(i);
    const TCoord2D* e = Point((i + 1) % n);
    // A segment's own ends do not cut it: a corner on the plane is a cut point of its own (once,
    // as the start of its edge), or a plane through a hip's end would miss the face there.
    auto start = std::make_unique<TCoord3D>(s->X, s->Y, PlanViewHeight(s));
    if (aPlane.Contains(*start)) found.push_back(std::move(start));
    TLine3D seg(s->X, s->Y, PlanViewHeight(s), e->X, e->Y, PlanViewHeight(e));
    if (auto p = aPlane.Intersection(seg)) found.push_back(std::move(p));
  }
  return found;
}

std::vector<std::unique_ptr<TCoord3D>> TFace::GetIntersections(const TCoord3D& PlanePos1, const TCoord3D& PlanePos2,
                                                               const TCoord3D& PlanePos3) {
  const TPlane plane(PlanePos1, PlanePos2, PlanePos3);
  return GetIntersections(plane);
}

std::string TFace::GetVRMLTxt() {
  const std::string nl = "\r\n";
  std::string t;
  t += "        Shape" + nl + "        {" + nl;
  t += "            appearance Appearance" + nl + "            {" + nl;
  t += "                material Material" + nl + "                {" + nl;
  t += "                    diffuseColor 1 0 0" + nl;
  t += "                }" + nl + "            }" + nl;
  t += "            geometry IndexedFaceSet" + nl + "            {" + nl;
  t += "                coord Coordinate" + nl + "                {" + nl;
  t += "                    point [" + nl;
  const int n = PointCount();
  for (int i = 0; i < n; ++i) {
    const TCoord2D* p = Point(i);
    t += std::string(29, ' ') + Num(p->X / 1000) + " " + Num(p->Y / 1000) + " " + Num(PlanViewHeight(p) / 1000) + nl;
  }
  t += "                    ]" + nl + "                }" + nl;
  t += "                coordIndex [" + nl + "                    ";
  for (int i = 0; i < n; ++i) t += (i ? " " : "") + std::to_string(i);
  t += nl + "                ]" + nl;
  t += "                solid FALSE" + nl;
  t += "            }" + nl + "        }" + nl;
  return t;
}

void RegisterFaceTypes() {
  static bool Done = false;
  if (Done) return;
  Done = true;
  static const TStreamRec RFace{StreamId::Face, &typeid(TFace), &LoadEntity<TFace>, &StoreObject<TFace>};
  RegisterType(RFace);
  RegisterEntityClassName(typeid(TFace), "TFace");
}

void TFace::CreatePropertyDialog(IObjectProperties& Properties) {
  Properties.AddField("PITCH", FormatText(TranslateText("Pitch: %s"), {""}), false, FormatFixed(FPitchInDegs, 2));
}

void TFace::ApplyProperties(IObjectProperties& Properties) {
  TPolygon::ApplyProperties(Properties);
  double v = 0;
  if (PitchFromText(Properties.GetFieldValue("PITCH"), v)) SetDegsPitch(v);
  Properties.SetFieldValue("PITCH", FormatFixed(FPitchInDegs, 2));
  Properties.InvalidateFields();
  CalculateParameters();
  RaiseEntityInsert();
}

void TFace::SetPropertyValue(std::string_view Key, std::string_view Value) {
  TPolygon::SetPropertyValue(Key, Value);
  double v = 0;
  if (Key == "PITCH" && PitchFromText(Value, v)) SetDegsPitch(v);
}

void TFace::RaiseEntityInsert() {
  auto* e = dynamic_cast<TEntities*>(Owner());
  if (e == nullptr || e->Owner() == nullptr) return;
  if (IMessageWindow* w = e->Owner()->GetHandle()) w->SendMessage(wmEntityInserted, 0, 0);
}

void TFace::Draw(TCADDraw& aCAD) {
  TPolygon::Draw(aCAD);
  if (FIDLabel && PointCount() > 2 && !NoLabels()) FIDLabel->Draw(aCAD);
  if (!FDrawRefArrow || PointCount() < 2) return;
  TLine2D* edge = GetRefEdge();
  TPolygon arrow("", false, std::make_unique<TCoord2D>(kRefArrow[0]));
  for (std::size_t i = 1; i < std::size(kRefArrow); ++i) arrow.AddVertex(std::make_unique<TCoord2D>(kRefArrow[i]));
  arrow.SetAsPolygon(true);
  arrow.SetLayer(Layer());
  arrow.Rotate(TCoord2D(kRefArrow[0]), edge->Angle() + (FPointsReversed ? std::numbers::pi : 0));
  const RPoint2D s = edge->StartPoint()->CoordToPoint();
  const RPoint2D e = edge->EndPoint()->CoordToPoint();
  arrow.Translate((s.X + e.X) / 2, (s.Y + e.Y) / 2);
  arrow.CalculateParameters();
  arrow.Draw(aCAD);
}

void TFace::Offset(double aDist, const TCoord2D* P) {
  TCADDraw* drawer = OwnerDrawer();
  if (P == nullptr || drawer == nullptr) return;
  std::unique_ptr<TLine2D> edge = HitLine(*P, drawer->Aperture(), false);
  if (!edge) return;
  const double a = edge->Angle();
  double dx = aDist * -std::sin(a);
  double dy = aDist * std::cos(a);
  if (edge->SideValue(P->CoordToPoint()) > 0) {
    dx = -dx;
    dy = -dy;
  }
  Translate(dx, dy);
  CalculateParameters();
}

TFaceIntersection::TFaceIntersection() = default;
TFaceIntersection::TFaceIntersection(TFace* Face, std::unique_ptr<TCoord3D> aWhere)
    : aFace(Face), Where(std::move(aWhere)) {}
TFaceIntersection::~TFaceIntersection() = default;
