// 3D polygons into a frame of a plan through the automation interface.
#include "EnvelopeConverter.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "gui/Dialogs.h"
#include "gui/Translation.h"
#include "interface/PluginInterface.h"
#include "parser/MorvantaTypes.h"
#include "vectors/ValidPlaneVertices.h"

namespace {

std::unique_ptr<TEnvelopeConverter>& TheEnvelopeConverter() {
  static std::unique_ptr<TEnvelopeConverter> c;
  return c;
}

bool Same(const TVector3f& a, const TVector3f& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

[[noreturn]] void NoPlane() {
  const std::string text = gui::Translate("Not enough co-linear vertices to calculate 2d transform from polygon");
  gui::MessageDlg(text, gui::TMsgDlgType::mtError, gui::mbOK);
  throw EMorvantaException(text);
}

constexpr double Degrees(double radians) { return radians * 180 / std::numbers::pi; }

}  // namespace

void TEnvelopeConverter::Process(const TEnvelopePlan& Plan, TPolygonResults* Data) {
  if (!Data || Data->empty() || !(*Data)[0]) return;
  CurrentPlan = Plan;
  CADIF = CADFactory ? CADFactory() : nullptr;
  if (!CADIF) throw EAutomationFailure(gui::Translate("No automation object is available"));
  CheckStatus(*CADIF, CADIF->Set_AutoExtend(true));
  CheckStatus(*CADIF, CADIF->OpenPlan(Plan.Handle));
  Polygons = Data;
  MakeElevationTransform((*Data)[0]->Vertices);
  MakeFrame();
  for (const auto& p : *Data)
    if (p) AddPolygon(*p);
  CheckStatus(*CADIF, CADIF->ApplyClipDelta());
  if (PostRefresh) PostRefresh(Plan.Handle);
  for (auto& p : *Data) p.reset();
}

void TEnvelopeConverter::MakeElevationTransform(const TEnvelope& E) {
  NormalisedEnvelope = E;
  // The plane comes from the first edge and the first vertex off its line; a first edge of no
  // length gives no direction to lay the frame along.
  if (E.size() < 3 || Same(E[0], E[1])) NoPlane();
  const std::vector<TVec3f> v = GetValidPlaneVertices(E);
  if (v.size() < 3) NoPlane();
  const TVector3f n = VectorNormalize(VectorCrossProduct(VectorSubtract(v[1], v[0]), VectorSubtract(v[2], v[0])));
  // Rounding may carry the dot product of a level polygon just past 1.
  const float cosine = std::clamp(VectorDotProduct(n, {0, 0, 1}), -1.0f, 1.0f);
  Pitch = Degrees(std::acos(double(cosine))) - 90;

  TMatrix4f m1 = CreateTranslationMatrix({-E[0].x, -E[0].y, -E[0].z});
  const double theta = Degrees(AbsVectorAngle(VectorSubtract(E[1], E[0]), 2));
  m1 = MatrixMultiply(m1, CreateRotationMatrixZ(float(-theta * std::numbers::pi / 180)));
  for (auto& p : NormalisedEnvelope) p = VectorTransform(p, m1);
  // The first edge now runs along +X; turning about it by the pitch lays the plane upright.
  const TVector3f axis = VectorNormalize(NormalisedEnvelope[1]);
  const TMatrix4f m2 = CreateRotationMatrix(axis, float(Pitch * std::numbers::pi / 180));
  for (auto& p : NormalisedEnvelope) p = VectorTransform(p, m2);
  ElevationTransform = MatrixMultiply(m1, m2);
}

void TEnvelopeConverter::MakeFrame() {
  float minX = std::numeric_limits<float>::max(), maxX = std::numeric_limits<float>::lowest();
  for (const auto& p : NormalisedEnvelope) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
  }
  const TMatrix4f back = MatrixInvert(ElevationTransform);
  const TVector3f p = VectorTransform({minX, 0, 0}, back), q = VectorTransform({maxX, 0, 0}, back);
  const double elevation = double((*Polygons)[0]->Vertices[0].z) - CurrentPlan.Elevation;
  CheckStatus(*CADIF, CADIF->Set_ClipRef(2));
  CheckStatus(*CADIF, CADIF->NewFrame(gui::Translate("Dxf"), CurrentPlan.Kind, p.x, p.y, q.x, q.y, -Pitch, elevation,
                                      CurrentFrame));
  CheckStatus(*CADIF, CADIF->Set_ProtectTemplate(true));
}

void TEnvelopeConverter::AddPolygon(const TPolygonResult& P) {
  TPointArray v;
  v.reserve(P.Vertices.size());
  for (const auto& w : P.Vertices) {
    const TVector3f e = VectorTransform(w, ElevationTransform);
    v.push_back({e.x, e.z});  // along the frame, height
  }
  CheckStatus(*CADIF, CADIF->PlaceFaceEx(gui::Translate("Dxf"), "DXFImport", v, false, false));
}

TEnvelopeConverter& EnvelopeConverter() {
  auto& c = TheEnvelopeConverter();
  if (!c) c = std::make_unique<TEnvelopeConverter>();
  return *c;
}

void ResetEnvelopeConverter() { TheEnvelopeConverter().reset(); }
