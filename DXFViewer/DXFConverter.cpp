// Drawing entities into the plan or frame through the automation interface.
#include "DXFConverter.h"

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string_view>

#include "gui/Translation.h"
#include "interface/PluginInterface.h"

namespace {

// Places drawing entities in a plan or a frame through the automation interface, all on one fixed
// layer. The two entry points record the destination kind and the axis mapping, then Process makes
// the automation object, opens the target and hands each non-null entity to the method for its
// name. Those methods read mode, mapping and automation object back from the converter, so they
// depend on Process having run first.
constexpr const char* ImportLayer = "DXFImport";

// Returned by reference so that DXFConverter can fill the slot and ResetDXFConverter can empty it.
// A converter reference held by a caller ends with the reset.
std::unique_ptr<TDXFConverter>& TheConverter() {
  static std::unique_ptr<TDXFConverter> c;
  return c;
}

// Drawing texts hang from their baseline corner; the program's labels from their top corner.
TCADPoint TopCorner(TCADPoint P, double Height, double AngleDeg) {
  // The height runs at right angles to the baseline, hence the added 90. With height 50, (100,
  // 200) becomes (100, 250) at angle 0 and (50, 200) at angle 90.
  const double a = (AngleDeg + 90) * std::numbers::pi / 180;
  return {P.X + Height * std::cos(a), P.Y + Height * std::sin(a)};
}

}  // namespace

// The axis that the mapping does not name is dropped: (1, 2, 3) under amX_Z_Y_X gives (3, 1).
TCADPoint MapAxis(const TDXFPoint& P, TAxisMapping Mapping) {
  switch (Mapping) {
    case amX_X_Y_Y: return {P.X, P.Y};
    case amX_X_Y_Z: return {P.X, P.Z};
    case amX_Y_Y_X: return {P.Y, P.X};
    case amX_Y_Y_Z: return {P.Y, P.Z};
    case amX_Z_Y_Y: return {P.Z, P.Y};
    case amX_Z_Y_X: return {P.Z, P.X};
  }
  return {P.X, P.Y};
}

TAxisMapping AxisMappingOf(int Number) {
  // The range is checked before the cast, so a stored 9 falls back instead of becoming a value no
  // case handles.
  return Number >= amX_X_Y_Y && Number <= amX_Z_Y_X ? TAxisMapping(Number) : amX_X_Y_Y;
}

void TDXFConverter::ProcessIntoPlan(std::uint32_t Plan, const std::vector<const TDXFEntity*>* Data,
                                    TAxisMapping AxisMapping) {
  if (!Data) return;
  Mode = cmPlan;
  FAxisMapping = AxisMapping;
  Process(Plan, *Data);
}

void TDXFConverter::ProcessIntoFrame(std::uint32_t Frame, const std::vector<const TDXFEntity*>* Data,
                                     TAxisMapping AxisMapping) {
  if (!Data) return;
  Mode = cmFrame;
  FAxisMapping = AxisMapping;
  Process(Frame, *Data);
}

void TDXFConverter::Process(std::uint32_t Target, const std::vector<const TDXFEntity*>& Data) {
  // An unset factory and one that returns null end in the same exception, before anything is
  // opened.
  CADIF = CADFactory ? CADFactory() : nullptr;
  if (!CADIF) throw EAutomationFailure(gui::Translate("No automation object is available"));
  IMorvanta& cad = *CADIF;
  CheckStatus(cad, cad.Set_AutoExtend(true));
  CheckStatus(cad, ToPlan() ? cad.OpenPlan(Target) : cad.Set_CurrentFrame(Target));
  for (const TDXFEntity* e : Data)
    if (e) Convert(*e);
  if (PostRefresh) PostRefresh(Mode, Target);
}

void TDXFConverter::Convert(const TDXFEntity& E) {
  // Names without a branch, such as ARC, SPLINE and INSERT, place nothing.
  const std::string& n = E.EntName;
  if (n == "POLYLINE" || n == "LWPOLYLINE")
    Polyline(E);
  else if (n == "LINE")
    Line(E);
  else if (n == "3DFACE")
    Face(E);
  else if (n == "CIRCLE")
    Circle(E);
  else if (n.starts_with("TEXT"))
    Text(E);
  else if (n.starts_with("MTEXT"))
    MText(E);
}

void TDXFConverter::Line(const TDXFEntity& E) {
  if (E.Points.size() < 2) return;
  const TCADPoint a = MapAxis(E.Points[0], FAxisMapping), b = MapAxis(E.Points[1], FAxisMapping);
  CheckStatus(*CADIF, CADIF->PlaceLineEx(a.X, a.Y, b.X, b.Y, ImportLayer, ToPlan()));
}

void TDXFConverter::Circle(const TDXFEntity& E) {
  if (E.Points.empty()) return;
  const TCADPoint c = MapAxis(E.Points[0], FAxisMapping);
  CheckStatus(*CADIF, CADIF->PlaceCircle(c.X, c.Y, E.Radius, ImportLayer, ToPlan()));
}

void TDXFConverter::Polyline(const TDXFEntity& E) {
  TPointArray v;
  for (const TDXFPoint& p : E.Points) {
    const TCADPoint m = MapAxis(p, FAxisMapping);
    v.push_back({float(m.X), float(m.Y)});
  }
  CheckStatus(*CADIF, CADIF->PlaceFaceEx(gui::Translate("Dxf"), ImportLayer, v, ToPlan(), E.Closed));
}

void TDXFConverter::Face(const TDXFEntity& E) {
  if (E.Points.size() < 3) return;
  // A triangle carries its third corner again as the fourth. The comparison is exact, so corners
  // that differ at all make a quad.
  const bool quad = E.Points.size() > 3 && !(E.Points[3] == E.Points[2]);
  TPointArray v;
  for (std::size_t i = 0; i < (quad ? 4u : 3u); ++i) {
    const TCADPoint m = MapAxis(E.Points[i], FAxisMapping);
    v.push_back({float(m.X), float(m.Y)});
  }
  CheckStatus(*CADIF, CADIF->PlaceFaceEx(gui::Translate("Dxf"), ImportLayer, v, ToPlan(), true));
}

void TDXFConverter::Text(const TDXFEntity& E) {
  if (E.Points.empty()) return;
  const TCADPoint p = TopCorner(MapAxis(E.Points[0], FAxisMapping), E.Height, E.Rotation);
  CheckStatus(*CADIF, CADIF->PlaceLabelEx(E.Text, p.X, p.Y, E.Height, E.Rotation, ImportLayer, ToPlan()));
}

void TDXFConverter::MText(const TDXFEntity& E) {
  if (E.Points.empty()) return;
  TCADPoint p = TopCorner(MapAxis(E.Points[0], FAxisMapping), E.Height, E.Rotation);
  std::string_view rest = E.Text;
  for (;;) {
    const std::size_t mark = rest.find("\\P");
    // Without a further mark the length is npos and the whole rest is taken. "A\PB" gives two
    // labels, and an empty text still places one empty label.
    const std::string line(rest.substr(0, mark));
    CheckStatus(*CADIF, CADIF->PlaceLabelEx(line, p.X, p.Y, E.Height, E.Rotation, ImportLayer, ToPlan()));
    // The next line goes straight down in CAD Y, whatever the text's angle.
    p.Y -= 1.5 * E.Height;
    if (mark == std::string_view::npos) break;
    // Skips the two characters of the mark as well as the line before them.
    rest.remove_prefix(mark + 2);
  }
}

TDXFConverter& DXFConverter() {
  auto& c = TheConverter();
  if (!c) c = std::make_unique<TDXFConverter>();
  return *c;
}

void ResetDXFConverter() { TheConverter().reset(); }
