// Frame geometry and the Build operations of the import objects: each drives the automation
// interface to make its object in the open project.
#include <cmath>
#include <cstdio>
#include <numbers>
#include <stdexcept>

#include "ImportObjects.h"
#include "gui/Dialogs.h"
#include "gui/Translation.h"
#include "interface/PluginHelpers.h"
#include "parser/MorvantaTypes.h"

namespace {

constexpr double Pi = std::numbers::pi;

TPointArray PlanPoints(const std::vector<TVector>& pts) {  // (x, z)
  TPointArray out;
  for (const auto& p : pts) out.push_back({float(p.x), float(p.z)});
  return out;
}

TPointArray ElevationPoints(const std::vector<TVector>& pts) {  // (x, y)
  TPointArray out;
  for (const auto& p : pts) out.push_back({float(p.x), float(p.y)});
  return out;
}

// The rotation by an angle about a unit axis, for row vectors.
TMatrix AxisRotation(const TVector& a, double angle) {
  const double c = std::cos(angle), s = std::sin(angle), t = 1 - c;
  TMatrix r = TMatrix::Identity();
  r.m[0] = {t * a.x * a.x + c, t * a.x * a.y - a.z * s, t * a.z * a.x + a.y * s, 0};
  r.m[1] = {t * a.x * a.y + a.z * s, t * a.y * a.y + c, t * a.y * a.z - a.x * s, 0};
  r.m[2] = {t * a.z * a.x - a.y * s, t * a.y * a.z + a.x * s, t * a.z * a.z + c, 0};
  return r;
}

// The configuration category a frame is made in: external walls in every plan have theirs, any
// other frame the one of its plan's type.
int ConfigurationCategory(const std::string& PlanType, TFrameKind Kind) {
  if (Kind == fkExternalWall) return 0;
  if (PlanType == "roof") return 2;
  if (PlanType == "subfloor") return 3;
  if (PlanType == "misc") return 4;
  return 1;
}

// Sections are measured to a tenth of a millimetre.
bool SameSection(double Web, double Flange, double OtherWeb, double OtherFlange) {
  return std::fabs(Web - OtherWeb) < 0.05 && std::fabs(Flange - OtherFlange) < 0.05;
}

std::string SectionText(double Web, double Flange) {
  auto mm = [](double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", std::round(v * 10) / 10);
    return std::string(text);
  };
  return mm(Web) + " x " + mm(Flange);
}

}  // namespace

namespace ImportObjects {

void TPlan::CheckMachines(IPluginInterface& Plugin) const {
  for (const auto& e : Entities) {
    const auto* f = dynamic_cast<const TFrame*>(e.get());
    if (!f || !(f->SectionWeb > 0) || !(f->SectionFlange > 0)) continue;
    bool sticks = false;
    for (const auto& s : f->FrameEntities) sticks = sticks || dynamic_cast<const TStick*>(s.get());
    if (!sticks) continue;
    const RMachineData m = Plugin.FrameMachine(ConfigurationCategory(PlanType, f->FrameKind));
    if (m.Fail) continue;
    // The frame's section is its studs'; its plates face them in that section too, unless the
    // machine's plates are a track, which is rolled to take the machine's own studs.
    if (SameSection(f->SectionWeb, f->SectionFlange, m.StudWeb, m.StudFlange) &&
        (m.PlateTrack || SameSection(f->SectionWeb, f->SectionFlange, m.PlateWeb, m.PlateFlange)))
      continue;
    const std::string pattern = gui::Translate(
        "The FRAME %s is designed in the section %s, which the machine \"%s\" does not roll: its "
        "studs are %s and its plates %s.");
    throw std::runtime_error(
        FormatText(pattern, {f->Name, SectionText(f->SectionWeb, f->SectionFlange), m.Name,
                             SectionText(m.StudWeb, m.StudFlange), SectionText(m.PlateWeb, m.PlateFlange)}));
  }
}

double TFrame::AbsVectorAngle(const TVector& V, int Axis) {
  double u, w;
  switch (Axis) {
    case 0:
      u = V.y;
      w = V.z;
      break;
    case 1:
      u = V.x;
      w = V.z;
      break;
    case 2:
      u = V.x;
      w = V.y;
      break;
    default: return 0;
  }
  if (u == 0 && w == 0) return 0;
  if (u == 0) return w > 0 ? Pi / 2 : 3 * Pi / 2;
  if (w == 0) return u >= 0 ? 0 : Pi;
  double a = std::atan(w / u);
  if (u < 0)
    a += Pi;
  else if (w < 0)
    a += 2 * Pi;
  return a;
}

void TFrame::Normalise() {
  Transformed = Envelope;
  // An envelope without three corners off one line (an empty one too) has no plane: refused
  // before its first corner is read.
  const auto V = GetValidPlaneVertices(Envelope);
  if (V.size() != 3) {
    gui::MessageDlg(FormatText(gui::Translate("Not enough non co-linear vertices in envelope of %s"), Name),
                    gui::TMsgDlgType::mtError, gui::mbOK);
    throw std::runtime_error("");
  }
  const TMatrix T = TMatrix::Translation({-Envelope[0].x, -Envelope[0].y, -Envelope[0].z});
  const TVector N = Normalised(
      Cross({V[1].x - V[0].x, V[1].y - V[0].y, V[1].z - V[0].z}, {V[2].x - V[0].x, V[2].y - V[0].y, V[2].z - V[0].z}));
  Pitch = std::acos(N.y) * 180 / Pi - 90;
  const TVector p = Transform(Envelope[1], T);
  const double theta = AbsVectorAngle(p, 1);
  TMatrix R1 = TMatrix::Identity();
  const double c = std::cos(theta), s = std::sin(theta);
  R1.m[0] = {c, 0, -s, 0};
  R1.m[2] = {s, 0, c, 0};
  const TMatrix M = T * R1;
  for (auto& v : Transformed) v = Transform(v, M);
  const TMatrix R2 = AxisRotation(Normalised(Transformed[1]), Pitch * Pi / 180);
  for (auto& v : Transformed) v = Transform(v, R2);
  NormaliseTransform = M * R2;
  const auto W = GetValidPlaneVertices(Transformed);
  BaseStart = W[0];
  BaseEnd = W.size() > 1 ? W[1] : W[0];
}

void TProject::Build(IPluginInterface&, IMorvanta& CAD) { CheckStatus(CAD, CAD.NewProject(Name, Client, JobNumber)); }

void TPlan::Build(IPluginInterface& Plugin, IMorvanta& CAD) {
  CheckStatus(CAD, CAD.NewPlan(PlanType, Name, Elevation));
  CheckStatus(CAD, CAD.Set_SuppressID(true));
  for (auto& e : Entities) e->Build(Plugin, CAD);
  Plugin.ZoomPlanExtents();
}

void TFrame::Build(IPluginInterface& Plugin, IMorvanta& CAD) {
  const TMatrix inv = Inverse(NormaliseTransform);
  const TVector S = Transform(BaseStart, inv), F = Transform(BaseEnd, inv);
  CheckStatus(CAD, CAD.Set_ClipRef(ClipRefOf(EnvelopeReference)));
  std::uint32_t frame = 0;
  CheckStatus(CAD, CAD.NewFrame(Name, std::uint8_t(FrameKind), S.x, S.z, F.x, F.z, -Pitch, Elevation, frame));
  CheckStatus(CAD, CAD.Set_ProtectTemplate(true));
  if (std::nearbyint(Pitch) != 0)
    CheckStatus(CAD, CAD.PlaceFaceEx("Plan", "Template", PlanPoints(Envelope), true, false));
  bool hasStick = false;
  for (const auto& e : FrameEntities) hasStick = hasStick || dynamic_cast<const TStick*>(e.get());
  if (!hasStick) {
    CheckStatus(CAD, CAD.PlaceFace("Elevation", "Template", ElevationPoints(Transformed)));
    CheckStatus(CAD, CAD.ApplyClipDelta());
  }
  for (auto& e : FrameEntities) e->Build(Plugin, CAD);
}

void TStick::Build(IPluginInterface&, IMorvanta& CAD) {
  const TVector S = Transform(Start, Parent->NormaliseTransform), F = Transform(Finish, Parent->NormaliseTransform);
  CheckStatus(CAD, CAD.Set_ClipRef(ClipRefOf(Parent->StickReference)));
  switch (StickKind) {
    case skPlate:
      CheckStatus(CAD,
                  Flipped ? CAD.PlaceFlippedPlate(Name, S.x, S.y, F.x, F.y) : CAD.PlacePlate(Name, S.x, S.y, F.x, F.y));
      break;
    case skStud:
      CheckStatus(CAD,
                  Flipped ? CAD.PlaceFlippedStud(Name, S.x, S.y, F.x, F.y) : CAD.PlaceStud(Name, S.x, S.y, F.x, F.y));
      break;
    case skUnknown: return;  // no stick placed: boxing or reinforcing would act on the previous stick
  }
  if (Boxed)
    CheckStatus(CAD, CAD.Box());
  else if (Reinforced)
    CheckStatus(CAD, CAD.Reinforce(float(ForceOffset), float(ForceLength), ForceTight));
}

void TLine::Build(IPluginInterface&, IMorvanta& CAD) {
  if (Parent) {
    StartP = Transform(StartP, Parent->NormaliseTransform);
    EndP = Transform(EndP, Parent->NormaliseTransform);
    CheckStatus(CAD, CAD.PlaceLineEx(StartP.x, StartP.y, EndP.x, EndP.y, Layer, false));
  } else {
    CheckStatus(CAD, CAD.PlaceLineEx(StartP.x, StartP.z, EndP.x, EndP.z, Layer, true));
  }
}

void TLabel::Build(IPluginInterface&, IMorvanta& CAD) {
  if (Parent) {
    Location = Transform(Location, Parent->NormaliseTransform);
    CheckStatus(CAD, CAD.PlaceLabelEx(Text, Location.x, Location.y, Size, Angle, Layer, false));
  } else {
    CheckStatus(CAD, CAD.PlaceLabelEx(Text, Location.x, Location.z, Size, Angle, Layer, true));
  }
}

void TPolygon::Build(IPluginInterface&, IMorvanta& CAD) {
  if (Parent) {
    for (auto& v : Vertices) v = Transform(v, Parent->NormaliseTransform);
    CheckStatus(CAD, CAD.PlaceFaceEx(Name, Layer, ElevationPoints(Vertices), false, true));
  } else {
    CheckStatus(CAD, CAD.PlaceFaceEx(Name, Layer, PlanPoints(Vertices), true, true));
  }
}

}  // namespace ImportObjects

void TExplicit::Build(IPluginInterface&, IMorvanta& CAD) {
  const TVector S = Transform(Start, Parent->NormaliseTransform), F = Transform(Finish, Parent->NormaliseTransform);
  CheckStatus(CAD, CAD.PlaceExplicitTool(Name, S.x, S.y, F.x, F.y));
}
