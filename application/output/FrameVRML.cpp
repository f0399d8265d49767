// The 3D model of a frame's sticks: each stick an extrusion of a unit C-profile scaled to its
// flange and web, with a line set of rings marking its dimples.
#include "ModelVRML.h"
#include "Plotwell/Line2D.h"
#include "Plotwell/Primitives.h"
#include "VrmlText.h"
#include "config/Configuration.h"
#include "framing/FrameEntities.h"
#include "framing/FrameObject.h"
#include "framing/ToolOperations.h"

#include <cmath>
#include <numbers>
#include <ostream>
#include <string>

namespace {

using namespace vrml;

void Material(std::ostream& o, bool Dimples) {
  o << Sp(5) << "Shape\n"
    << Sp(5) << "{\n"
    << Sp(10) << "appearance Appearance\n"
    << Sp(10) << "{\n"
    << Sp(15) << "material Material\n"
    << Sp(15) << "{\n"
    << Sp(20) << "ambientIntensity  0.8\n";
  if (Dimples)
    o << Sp(20) << "diffuseColor      0 0 0\n"
      << Sp(20) << "emissiveColor     0 0 0\n"
      << Sp(20) << "shininess         1\n"
      << Sp(20) << "specularColor     1 0 0\n";
  else
    o << Sp(20) << "diffuseColor      0.5 0.5 0.6\n"
      << Sp(20) << "emissiveColor     0.4 0.4 0.4\n"
      << Sp(20) << "shininess         0.4\n"
      << Sp(20) << "specularColor     0.3 0.3 0.4\n";
  o << Sp(20) << "transparency      0\n" << Sp(15) << "}\n" << Sp(10) << "}\n";
}

void StickShape(std::ostream& o, const TFrameObject& s, double f, double w) {
  Material(o, false);
  o << Sp(10) << "geometry DEF " << VRMLName(s.GetText()) << " Extrusion\n"
    << Sp(10) << "{\n"
    << Sp(15) << "beginCap               FALSE\n"
    << Sp(15) << "endCap                 FALSE\n"
    << Sp(15) << "solid               FALSE\n"
    << Sp(15) << "scale               " << F(f, 3) << " " << F(w, 3) << "\n"
    << Sp(15) << "crossSection           [1 0, 0 0, 0 -1, 1 -1, 1 -0.999,\n"
    << Sp(39) << "0.001 -0.999, 0.001 -0.001, 1 -0.001, 1 0  ]\n"
    << Sp(15) << "spine                  [0 0 0, 0 1 0]\n"
    << Sp(10) << "}\n"
    << Sp(5) << "}\n\n";
}

void DimpleShape(std::ostream& o, const TFrameObject& s, double f, double w, double lengthM) {
  Material(o, true);
  o << "geometry IndexedLineSet {\ncoord Coordinate {\npoint [\n";
  int rings = 0;
  const double radius = std::fabs(f) / 8, c = f / 2;
  for (TObject* item : s.Operations()) {
    const auto* op = static_cast<const TOperation*>(item);
    if (!op->IsDimple()) continue;
    ++rings;
    const double y0 = op->StartOffset / 1000;
    for (int k = 0; k < 32; ++k) {
      const double t = k * 2 * std::numbers::pi / 32;
      const double x = c + radius * std::cos(t), y = (y0 + radius * std::sin(t)) / lengthM;
      o << F(x, 10) << " " << F(y, 10) << " 0,\n" << F(x, 10) << " " << F(y, 10) << " " << F(-w, 10) << ",\n";
    }
  }
  o << "]\n}\ncoordIndex [\n";
  for (int i = 0; i < rings; ++i) {
    o << "\n";
    for (int j = 0; j < 64; ++j) {
      const int v = j < 32 ? 64 * i + 2 * j : 64 * i + 2 * (j - 32) + 1;
      if (j == 31)
        o << v << "," << 64 * i << ",-1,";
      else if (j == 63)
        o << v << "," << 64 * i + 1 << (i == rings - 1 ? ",-1" : ",-1,");
      else
        o << v << ",";
    }
  }
  o << "]\n}\n}\n";
}

void StickNodes(std::ostream& o, const TFrameObject& s, const TConfiguration* Config) {
  const bool flipped = s.GetFlipped();
  double f = Config ? Config->Flange(s) / 1000 : 0;
  const double w = Config ? Config->Web(s) / 1000 : 0;
  double r = w;
  double a = (!Config || Config->OnFlat()) ? 0 : -std::numbers::pi / 2;
  if (flipped) {
    f = -f;
    r = -r;
    a = -a;
  }
  const RPoint2D P = s.Point(flipped ? 3 : 0)->CoordToPoint();
  const double lengthM = s.Length() / 1000;
  for (int k = 0; k < 2; ++k)
    o << Sp(10) << "Transform\n" << Sp(10) << "{\n" << Sp(15) << "children\n" << Sp(15) << "[\n";
  StickShape(o, s, f, w);
  DimpleShape(o, s, f, w, lengthM);
  o << Sp(15) << "]\n";
  if (Config && Config->BackToBack() && s.IsPlate())
    o << Sp(15) << "rotation 0 1 0 " << F(-a, 3) << "\n"
      << Sp(15) << "translation " << F(r, 6) << " 0 " << F(f, 6) << "\n";
  else if (Config && Config->BackToBack())
    o << Sp(15) << "rotation 0 1 0 " << F(a, 3) << "\n" << Sp(15) << "translation 0 0 " << F(-f, 6) << "\n";
  else
    o << Sp(15) << "rotation 0 1 0 " << F(-a, 3) << "\n" << Sp(15) << "translation " << F(r, 6) << " 0 0\n";
  o << Sp(10) << "}\n"
    << Sp(15) << "]\n"
    << Sp(15) << "scale 1 " << F(lengthM, 3) << " 1\n"
    << Sp(15) << "translation " << F(P.X / 1000, 3) << " " << F(P.Y / 1000, 3) << " 0\n"
    << Sp(15) << "rotation 0 0 1 " << F(s.Side1()->Angle() - std::numbers::pi / 2, 3) << "\n"
    << Sp(10) << "}\n\n";
}

}  // namespace

void TFrameEntities::VRML(std::ostream& F) const {
  TConfiguration* config = OwnerFrame ? OwnerFrame->GetConfiguration() : nullptr;
  for (int i = 0; i < Count(); ++i)
    if (const auto* s = dynamic_cast<const TFrameObject*>(At(i))) StickNodes(F, *s, config);
}
