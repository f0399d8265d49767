#include "Panel.h"

#include "Plotwell/CADDraw.h"
#include "Plotwell/Coord2D.h"
#include "Plotwell/Layer.h"
#include "Plotwell/Line2D.h"
#include "RoofAngles.h"
#include "collections/StreamTypeIds.h"
#include "config/Configuration.h"
#include "framing/Frame.h"
#include "framing/FrameObject.h"
#include "parser/MorvantaTypes.h"
#include "utf8ini/Utf8Ini.h"

#include <cmath>
#include <numbers>

namespace {

// The height of the plane on the reference edge of a roof plane given by its pitching line.
double Dist(const TCoord2D& A, const TCoord2D& B) { return std::hypot(A.X - B.X, A.Y - B.Y); }

}  // namespace

TPanelFrameNames& PanelFrameNames() {
  static TPanelFrameNames Names;
  return Names;
}

void LoadPanelFrameNames(const TUtf8Ini& Ini) {
  TPanelFrameNames& n = PanelFrameNames();
  const TPanelFrameNames d;
  n.RoofPanel = Ini.ReadString("FrameNames", "RoofPanel", d.RoofPanel);
  n.CeilingPanel = Ini.ReadString("FrameNames", "CeilingPanel", d.CeilingPanel);
  n.FloorPanel = Ini.ReadString("FrameNames", "FloorPanel", d.FloorPanel);
}

void ResetPanelFrameNames() { PanelFrameNames() = TPanelFrameNames(); }

// ---- creation -------------------------------------------------------------------------------------

TPanelObject::TPanelObject(const TCoord2D& aCoord, std::uint8_t aKind, double aPitchInDegs, double aLocalElevation)
    : TFace(aCoord, aPitchInDegs, aLocalElevation) {
  InitPanel(aKind);
}

TPanelObject::TPanelObject(const TObject2D& aPoly, std::uint8_t aKind, double aPitchInDegs, double aLocalElevation)
    : TFace(aPoly, aPitchInDegs, aLocalElevation) {
  // Before the frame is attached, so that only the face's own elevation view is built now.
  UpdateBoundedElevationView();
  InitPanel(aKind);
}

TPanelObject::TPanelObject(TDStream& S) : TFace(S) {
  FIsNewObject = false;
  HookEvents();
}

TPanelObject::TPanelObject(TEmptyPanel) : TFace(TEmpty{}) {}

void TPanelObject::InitPanel(std::uint8_t aKind) {
  SetName(TranslateText("Panel"));
  if (!Layers().UseCurrentLayer)
    if (TLayer* l = Layers().LayerByName("Panels")) SetLayer(l);
  CalculateParameters();
  FIsNewObject = true;
  SetFrame(std::make_unique<TFrame>(this, aKind));
  // The parameters were computed before the frame existed: give it the pitch now.
  SetFramePitch();
  HookEvents();
}

void TPanelObject::HookEvents() {
  FOnDrag = [this](TObject2D&) { SelfEndDrag(); };
  FOnGripAddedRemoved = [this](TObject2D&) { SelfGripAddedRemoved(); };
}

TPanelObject::~TPanelObject() = default;

void TPanelObject::SetOnSelect(std::function<void(TObject2D&)> Event) {
  if (!Event) return TObject2D::SetOnSelect(nullptr);
  TObject2D::SetOnSelect([Event = std::move(Event)](TObject2D& Sender, int) { Event(Sender); });
}

std::unique_ptr<TFrame> TPanelObject::TakeFrame() { return std::move(FFrame); }

std::unique_ptr<TObject2D> TPanelObject::CreateClone() const {
  return std::unique_ptr<TObject2D>(new TPanelObject(TEmptyPanel{}));
}

std::unique_ptr<TObject2D> TPanelObject::Clone() const {
  std::unique_ptr<TObject2D> c = TFace::Clone();
  auto* p = static_cast<TPanelObject*>(c.get());
  if (FFrame) p->FFrame = FFrame->Clone(p);
  p->FIsNewObject = true;
  p->HookEvents();
  return c;
}

// ---- IFrameDisplay --------------------------------------------------------------------------------

double TPanelObject::BaseLength() {
  if (PointCount() < 2) return 0;
  return Dist(*Point(0), *Point(1));
}

TConfiguration* TPanelObject::Configuration() {
  if (!FFrame) throw EMorvantaException("*** No configuration found ***");
  return FFrame->GetConfiguration();
}

void TPanelObject::SetFrame(std::unique_ptr<TFrame> Frame) {
  FFrame = std::move(Frame);
  SetFrameElevation();
}

void TPanelObject::SetRebuildFrameStatus() {
  if (FFrame) FFrame->SetRebuildFrameStatus();
}

void TPanelObject::SetSuppressID(bool Value) {
  if (FFrame) FFrame->SetSuppressID(Value);
}

// ---- plane and frame --------------------------------------------------------------------------------

// The frame's elevation depends on the pitch through the plate's vertical depth, so it follows
// every change of pitch together with the frame's pitch.
void TPanelObject::SetDegsPitch(double Value) {
  TFace::SetDegsPitch(Value);
  SetFramePitch();
  SetFrameElevation();
}

void TPanelObject::SetRadsPitch(double Value) {
  TFace::SetRadsPitch(Value);
  SetFramePitch();
  SetFrameElevation();
}

void TPanelObject::CalculateParameters() {
  TFace::CalculateParameters();
  SetFramePitch();
}

void TPanelObject::SetFramePitch() {
  if (!FFrame || PointCount() < 2) return;
  std::unique_ptr<TCoord2D> pos = GetRefEdge()->CreateSideCoord(TPointSide::psPositive);
  const bool inside = pos && PointInPolygon(pos->CoordToPoint());
  FFrame->Pitch = inside ? PitchInDegs() + 90 : PitchInDegs() - 90;
}

void TPanelObject::SetFrameElevation() {
  if (FFrame) FFrame->Elevation = VerticalOffsetDist() + LocalElevationOffset();
}

double TPanelObject::PlateWeb() {
  TConfiguration* c = FFrame ? FFrame->GetConfiguration() : nullptr;
  return c ? c->Web(TSectionType::stPlate) : 0;
}

double TPanelObject::VerticalOffsetDist() {
  if (!FFrame || !FFrame->GetConfiguration()) return 0;
  return PlateWeb() / std::sin((90 - PitchInDegs()) * kDegToRad);
}

RPoint2D TPanelObject::BackFaceShift() {
  if (!(PitchInDegs() > 0) || PointCount() < 2) return {0, 0};
  const double s = std::cos((PitchInDegs() - 90) * kDegToRad) * PlateWeb();
  double a = GetRefEdge()->Angle() + std::numbers::pi / 2;
  if (a >= 2 * std::numbers::pi) a -= 2 * std::numbers::pi;
  return {s * std::cos(a), s * std::sin(a)};
}

std::unique_ptr<TPolygon> TPanelObject::MakeBackFace() {
  std::unique_ptr<TPolygon> back = TPolygon::FromCorners(*this);
  const RPoint2D d = BackFaceShift();
  back->Translate(d.X, d.Y);
  back->CalculateParameters();
  return back;
}

// The region whose front and back faces (a plate's web depth laid on the slope) both lie within
// the panel, unfolded into the panel's plane: the envelope of the frame's members.
void TPanelObject::UpdateBoundedElevationView() {
  UpdateElevationView();
  if (!ElevationView() || !FFrame) return;
  const RPoint2D d = BackFaceShift();
  std::unique_ptr<TPolygon> back = TPolygon::FromCorners(*this);
  back->Translate(d.X, d.Y);
  back->CalculateParameters();
  FBoundedElevationView.reset();
  std::unique_ptr<TPolygon> c;
  if (PitchInDegs() != 0) {
    c = back->Clip(*this);
    if (c) {
      TCoord2D* nearest = nullptr;
      double best = 0;
      for (int i = 0; i < c->PointCount(); ++i) {
        const double dd = Dist(*c->Point(i), *Point(0));
        if (!nearest || dd < best) nearest = c->Point(i), best = dd;
      }
      c->OrganisePointsAndGrips(nearest, c->Clockwise());
      c->Translate(-d.X, -d.Y);
      c->CalculateParameters();
    }
  } else {
    c = TPolygon::FromCorners(*this);
  }
  if (!c || c->PointCount() < 2) return;
  TFace temp(*c, PitchInDegs(), LocalElevationOffset());
  if (TPolygon* ev = temp.ElevationView()) {
    ev->Translate(Dist(*c->Point(0), *Point(0)), 0);
    FBoundedElevationView = TPolygon::FromCorners(*ev);
    FBoundedElevationView->CalculateParameters();
  }
}

// ---- shape ----------------------------------------------------------------------------------------------

void TPanelObject::ReorderPoints() {
  if (Clockwise() && PointCount() > 1) {
    OrganisePointsAndGrips(Point(1), false);
    UpdateBoundedElevationView();
  }
  CalculateParameters();
}

void TPanelObject::Mirror(const TLine2D& Axis) {
  TFace::Mirror(Axis);
  ReorderPoints();
  if (!FFrame) return;
  const TLine2D flip(0.0, 0.0, 0.0, 50.0);
  const double length = BaseLength();
  TFrameEntities& drawing = FFrame->Drawing();
  for (int i = 0; i < drawing.Count(); ++i) {
    TObject2D* e = drawing.Entity(i);
    e->Mirror(flip);
    e->Translate(length, 0);
    e->CalculateParameters();
  }
}

void TPanelObject::SetPoints(const TObject2D& aPolygon) {
  const int r = FOnGrip == 0 ? 1 : 0;
  if (aPolygon.PointCount() <= r || PointCount() <= r) return;
  const double dx = Point(r)->X - aPolygon.Point(r)->X;
  const double dy = Point(r)->Y - aPolygon.Point(r)->Y;
  FPoints->FreeAll();
  FGrips->FreeAll();
  for (int i = 0; i < aPolygon.PointCount(); ++i) {
    const TCoord2D* p = aPolygon.Point(i);
    FPoints->Insert(std::make_unique<TCoord2D>(p->X, p->Y));
    FGrips->Insert(std::make_unique<TCoord2D>(p->X, p->Y));
  }
  Translate(dx, dy);
  CalculateParameters();
}

void TPanelObject::UpdateCloneShapes() {
  if (!FFrame || !FFrame->Owner()) return;
  for (TFrame* f : FFrame->Owner()->PlanFrames())
    if (f != FFrame.get() && f->GetCloner() == FFrame.get())
      if (auto* p = dynamic_cast<TPanelObject*>(f->Entity())) p->SetPoints(*this);
}

bool TPanelObject::EndSnap(const RSnapResult& SnapData, bool isNew) {
  if (FFrame)
    if (TFrame* master = FFrame->GetCloner()) {
      if (auto* p = dynamic_cast<TPanelObject*>(master->Entity())) SetPoints(*p);
      return true;
    }
  return TPolygon::EndSnap(SnapData, isNew);
}

void TPanelObject::SelfEndDrag() {
  UpdateBoundedElevationView();
  SetRebuildFrameStatus();
  CalculateParameters();
  UpdateCloneShapes();
}

void TPanelObject::SelfGripAddedRemoved() {
  if (Dragging()) return;
  UpdateBoundedElevationView();
  SetRebuildFrameStatus();
  UpdateCloneShapes();
}

bool TPanelObject::TrimExtend(const TLine2D&, const TCoord2D*, bool, TExtendCode, TOwnedEntities*) { return false; }

// ---- text and drawing ---------------------------------------------------------------------------------

std::string TPanelObject::GetText() const {
  std::string t = TFace::GetText();
  if (FFrame)
    if (TFrame* source = FFrame->GetCloner()) t += " (" + source->FullName() + ")";
  return t;
}

void TPanelObject::SetRefNum(std::int16_t Value) {
  TFace::SetRefNum(Value);
  if (FFrame) FFrame->UpdateNodeText();
}

// The frame's members are drawn onto the plan as their centre lines.
void TPanelObject::Draw(TCADDraw& aCAD) {
  TFace::Draw(aCAD);
  if (!FFrame || Dragging()) return;
  const TBuildStatus st = FFrame->Status();
  if (st != TBuildStatus::bsBuilt && st != TBuildStatus::bsPreProcessed) return;
  TFrameEntities* drawing = &FFrame->Drawing();
  if (drawing->Count() == 0)
    if (TFrame* master = FFrame->GetCloner()) drawing = &master->Drawing();
  TLayer* construction = Layers().LayerByName("Construction");
  for (int i = 0; i < drawing->Count(); ++i) {
    auto* s = dynamic_cast<TFrameObject*>(drawing->Entity(i));
    if (!s || s->PointCount() < 4) continue;
    const TCoord2D a((s->Point(0)->X + s->Point(3)->X) / 2, (s->Point(0)->Y + s->Point(3)->Y) / 2);
    const TCoord2D b((s->Point(1)->X + s->Point(2)->X) / 2, (s->Point(1)->Y + s->Point(2)->Y) / 2);
    std::unique_ptr<TCoord2D> pa = ElevationToPlan(a), pb = ElevationToPlan(b);
    TLine2D line(pa->CoordToPoint(), pb->CoordToPoint());
    if (construction) line.SetLayer(construction);
    line.Draw(aCAD);
  }
}

// ---- roof, ceiling and floor panels ------------------------------------------------------------------

TRoofPanel::TRoofPanel(const TCoord2D& aCoord, double aPitchInDegs, double aEave, double aPitchingElevation)
    : TPanelObject(aCoord, pkRoofPanel, aPitchInDegs, RoofEdgeHeightDegs(aPitchInDegs, aEave, aPitchingElevation)),
      FEave(aEave),
      FPitchingElevation(aPitchingElevation) {
  SetName(PanelFrameNames().RoofPanel);
  if (GetFrame()) GetFrame()->Text = GetText();
}

TRoofPanel::TRoofPanel(const TObject2D& aPoly, double aPitchInDegs, double aEave, double aPitchingElevation)
    : TPanelObject(aPoly, pkRoofPanel, aPitchInDegs, RoofEdgeHeightDegs(aPitchInDegs, aEave, aPitchingElevation)),
      FEave(aEave),
      FPitchingElevation(aPitchingElevation) {
  SetName(PanelFrameNames().RoofPanel);
  if (GetFrame()) GetFrame()->Text = GetText();
}

TRoofPanel::TRoofPanel(TDStream& S) : TPanelObject(S) {
  FPitchingElevation = S.ReadValue<double>();
  FEave = S.ReadValue<double>();
  if (!std::isfinite(FPitchingElevation) || !std::isfinite(FEave))
    throw EGetPutError("Roof panel with an eave or pitching elevation that is not a number");
}

TRoofPanel::TRoofPanel(TEmptyPanel E) : TPanelObject(E) {}

void TRoofPanel::Store(TDStream& S) const {
  TPanelObject::Store(S);
  S.WriteValue(FPitchingElevation);
  S.WriteValue(FEave);
}

void TRoofPanel::UpdateLocalElevation() {
  SetLocalElevationOffset(RoofEdgeHeight(PitchInRads(), FEave, FPitchingElevation));
  SetFrameElevation();
}

void TRoofPanel::SetEave(double Value) {
  FEave = Value;
  UpdateLocalElevation();
}

void TRoofPanel::SetPitchingElevation(double Value) {
  FPitchingElevation = Value;
  UpdateLocalElevation();
}

std::unique_ptr<TObject2D> TRoofPanel::CreateClone() const {
  return std::unique_ptr<TObject2D>(new TRoofPanel(TEmptyPanel{}));
}

std::unique_ptr<TObject2D> TRoofPanel::Clone() const {
  std::unique_ptr<TObject2D> c = TPanelObject::Clone();
  auto* p = static_cast<TRoofPanel*>(c.get());
  p->FEave = FEave;
  p->FPitchingElevation = FPitchingElevation;
  return c;
}

TCeilingPanel::TCeilingPanel(const TCoord2D& aCoord, double aPitchInDegs, double aLocalElevation)
    : TPanelObject(aCoord, pkCeilingPanel, aPitchInDegs, aLocalElevation) {
  SetName(PanelFrameNames().CeilingPanel);
  if (GetFrame()) GetFrame()->Text = GetText();
}

TCeilingPanel::TCeilingPanel(const TObject2D& aPoly, double aPitchInDegs, double aLocalElevation)
    : TPanelObject(aPoly, pkCeilingPanel, aPitchInDegs, aLocalElevation) {
  SetName(PanelFrameNames().CeilingPanel);
  if (GetFrame()) GetFrame()->Text = GetText();
}

std::unique_ptr<TObject2D> TCeilingPanel::CreateClone() const {
  return std::unique_ptr<TObject2D>(new TCeilingPanel(TEmptyPanel{}));
}

TFloorPanel::TFloorPanel(const TCoord2D& aCoord, double aPitchInDegs, double aLocalElevation)
    : TPanelObject(aCoord, pkFloorPanel, aPitchInDegs, aLocalElevation) {
  SetName(PanelFrameNames().FloorPanel);
  if (GetFrame()) GetFrame()->Text = GetText();
  SetDrawRefArrow(false);
}

TFloorPanel::TFloorPanel(const TObject2D& aPoly, double aPitchInDegs, double aLocalElevation)
    : TPanelObject(aPoly, pkFloorPanel, aPitchInDegs, aLocalElevation) {
  SetName(PanelFrameNames().FloorPanel);
  if (GetFrame()) GetFrame()->Text = GetText();
  SetDrawRefArrow(false);
}

TFloorPanel::TFloorPanel(TDStream& S) : TPanelObject(S) { SetDrawRefArrow(false); }

TFloorPanel::TFloorPanel(TEmptyPanel E) : TPanelObject(E) {}

std::unique_ptr<TObject2D> TFloorPanel::CreateClone() const {
  return std::unique_ptr<TObject2D>(new TFloorPanel(TEmptyPanel{}));
}

void RegisterPanelTypes() {
  static bool Done = false;
  if (Done) return;
  Done = true;
  RegisterFaceTypes();
  static const TStreamRec RRoof{StreamId::RoofPanel, &typeid(TRoofPanel), &LoadEntity<TRoofPanel>,
                                &StoreObject<TRoofPanel>};
  static const TStreamRec RCeiling{StreamId::CeilingPanel, &typeid(TCeilingPanel), &LoadEntity<TCeilingPanel>,
                                   &StoreObject<TCeilingPanel>};
  static const TStreamRec RFloor{StreamId::FloorPanel, &typeid(TFloorPanel), &LoadEntity<TFloorPanel>,
                                 &StoreObject<TFloorPanel>};
  RegisterType(RRoof);
  RegisterType(RCeiling);
  RegisterType(RFloor);
  RegisterEntityClassName(typeid(TPanelObject), "TPanelObject");
  RegisterEntityClassName(typeid(TRoofPanel), "TRoofPanel");
  RegisterEntityClassName(typeid(TCeilingPanel), "TCeilingPanel");
  RegisterEntityClassName(typeid(TFloorPanel), "TFloorPanel");
}
