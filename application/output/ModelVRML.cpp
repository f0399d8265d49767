// The 3D model (VRML 97) of plans and frames: a plan is a named transform holding its 3D solids
// (extruded prisms of the plan entities marked for the model) and its frames; a frame is placed
// and turned like its wall and holds its built sticks or, before it is built, a flat placeholder
// of the wall's length. Model units are metres and the drawing's y axis is the model's -z axis.
#include "ModelVRML.h"

#include "Plotwell/Coord2D.h"
#include "Plotwell/Layer.h"
#include "Plotwell/Primitives.h"
#include "VrmlText.h"
#include "config/Configuration.h"
#include "config/SectionInfo.h"
#include "framing/Frame.h"
#include "framing/FrameDisplay.h"
#include "framing/WallObject.h"
#include "project/Plan.h"
#include "sections/Sections.h"

#include <array>
#include <cmath>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

namespace {

bool AllowedInName(unsigned char c, bool First) {
  if (c <= 0x20 || c == 0x7F) return false;
  switch (c) {
    case '"':
    case '#':
    case '\'':
    case ',':
    case '.':
    case '[':
    case '\\':
    case ']':
    case '{':
    case '}': return false;
    default: return !First || !((c >= '0' && c <= '9') || c == '+' || c == '-');
  }
}

bool ReservedWord(const std::string& s) {
  static const std::array<const char*, 14> words = {"DEF",     "EXTERNPROTO", "FALSE",        "IS",   "NULL",
                                                    "PROTO",   "ROUTE",       "TO",           "TRUE", "USE",
                                                    "eventIn", "eventOut",    "exposedField", "field"};
  for (const char* w : words)
    if (s == w) return true;
  return false;
}

using namespace vrml;
// Shortest general form; a negative zero (from -y of y = 0) is written as 0.
std::string G(double v) { return FloatToStr(v + 0.0); }

// The fill colour of the entity's layer as VRML components; pure red when it has no plain RGB value.
std::string DiffuseColor(const TObject2D& e) {
  if (const TLayer* layer = e.Layer()) {
    const gui::TColor c = gui::ColorToRGB(layer->BrushColor);
    if ((static_cast<std::uint32_t>(c) & 0xFF000000u) == 0)
      return G(gui::GetRValue(c) / 255.0) + " " + G(gui::GetGValue(c) / 255.0) + " " + G(gui::GetBValue(c) / 255.0);
  }
  return "1 0 0";
}

// An extruded prism from the entity's outline, between its 3D elevation and elevation plus extrusion.
void CADObjectNode(std::ostream& o, const TObject2D& e) {
  double bottom = e.VRMLElevation() / 1000, top = bottom + e.VRMLExtrusion() / 1000;
  if (top < bottom) std::swap(bottom, top);
  o << "\n#  CAD VRML Object \n\nShape {\n"
    << Sp(6) << "appearance Appearance {\n"
    << Sp(17) << "material Material {\n"
    << Sp(26) << "diffuseColor " << DiffuseColor(e) << "\n"
    << Sp(26) << "transparency 0.4\n"
    << Sp(17) << "} \n"
    << Sp(6) << "}\n"
    << Sp(6) << "geometry DEF VRML_Object Extrusion\n"
    << Sp(6) << "{\n"
    << Sp(10) << "beginCap         TRUE\n"
    << Sp(10) << "endCap           TRUE\n"
    << Sp(10) << "solid            TRUE\n"
    << Sp(10) << "crossSection [\n";
  // The outline runs anticlockwise in the model; a clockwise entity is read backwards rather than
  // reversed in the drawing, so an export never changes the point order other data relies on.
  const int n = e.PointCount();
  const bool reverse = e.Clockwise();
  for (int k = 0; k <= n && n > 0; ++k) {
    const TCoord2D* p = e.Point(reverse ? n - 1 - k % n : k % n);
    o << Sp(21) << G(p->X / 1000) << " " << G(-p->Y / 1000) << "\n";
  }
  o << Sp(22) << "]\n\n"
    << Sp(10) << "spine       [\n"
    << Sp(22) << "0 " << G(bottom) << " 0\n"
    << Sp(22) << "0 " << G(top) << " 0,\n"
    << Sp(22) << "]\n"
    << Sp(6) << "}\n}\n";
}

void PlaceholderShape(std::ostream& o, const std::string& Name, double Web) {
  o << Sp(5) << "Shape\n"
    << Sp(5) << "{\n"
    << Sp(10) << "appearance Appearance\n"
    << Sp(10) << "{\n"
    << Sp(15) << "material Material\n"
    << Sp(15) << "{\n"
    << Sp(20) << "ambientIntensity  0.8\n"
    << Sp(20) << "diffuseColor      0.5 0.5 0.6\n"
    << Sp(20) << "emissiveColor     0.4 0.4 0.4\n"
    << Sp(20) << "shininess         0.4\n"
    << Sp(20) << "specularColor     0.3 0.3 0.4\n"
    << Sp(20) << "transparency      0\n"
    << Sp(15) << "}\n"
    << Sp(10) << "}\n"
    << Sp(10) << "geometry DEF " << VRMLName(Name) << " Extrusion\n"
    << Sp(10) << "{\n"
    << Sp(15) << "beginCap               FALSE\n"
    << Sp(15) << "endCap                 FALSE\n"
    << Sp(15) << "solid               FALSE\n"
    << Sp(15) << "scale               " << F(0, 3) << " " << F(Web / 1000, 3) << "\n"
    << Sp(15) << "crossSection           [1 0, 0 0, 0 -1, 1 -1, 1 -0.999,\n"
    << Sp(39) << "0.001 -0.999, 0.001 -0.001, 1 -0.001, 1 0  ]\n"
    << Sp(15) << "spine                  [0 0 0, 0 1 0]\n"
    << Sp(10) << "}\n"
    << Sp(5) << "}\n\n";
}

// A frame without current sticks: its wall's length along the wall, the stud web across it.
void PlaceholderBlock(std::ostream& o, const std::string& Name, double BaseLength, double Web) {
  o << Sp(10) << "{\n" << Sp(15) << "children\n" << Sp(15) << "[\n";
  PlaceholderShape(o, Name, Web);
  o << Sp(15) << "]\n"
    << Sp(15) << "scale 1 " << F(BaseLength / 1000, 6) << " 1\n"
    << Sp(15) << "rotation 0 0 1 -1.571\n"
    << Sp(10) << "}\n";
}

double StudWeb(const TConfiguration* c) {
  return c && c->Stud && c->Stud->SectionProfile ? c->Stud->SectionProfile->Web() : 0;
}

// Where and how the frame's wall stands: the reference corner (point 3 of a wall, where its
// elevation starts, point 0 of any other entity) and the direction of its first side.
struct RPlacement {
  RPoint2D Corner{0, 0};
  double Angle = 0;
  double BaseLength = 0;
};

RPlacement PlacementOf(TObject2D* e) {
  RPlacement r;
  if (!e) return r;
  if (const TCoord2D* c = e->Point(dynamic_cast<TWallObject*>(e) ? 3 : 0)) r.Corner = c->CoordToPoint();
  const TCoord2D* p0 = e->Point(0);
  const TCoord2D* p1 = e->Point(1);
  if (p0 && p1) {
    r.Angle = std::atan2(p1->Y - p0->Y, p1->X - p0->X);
    if (r.Angle < 0) r.Angle += 2 * std::numbers::pi;
  }
  if (auto* d = dynamic_cast<IFrameDisplay*>(e)) r.BaseLength = d->BaseLength();
  return r;
}

}  // namespace

std::string VRMLName(std::string_view Text) {
  std::string r;
  r.reserve(Text.size() + 1);
  for (char ch : Text) r += AllowedInName(static_cast<unsigned char>(ch), false) ? ch : '_';
  if (r.empty() || !AllowedInName(static_cast<unsigned char>(r[0]), true) || ReservedWord(r)) r.insert(0, 1, '_');
  return r;
}

void TPlan::VRML(std::ostream& File, const std::vector<TFrame*>* Frames) {
  File << "\n# Adding plan: " << Text << "\n\nDEF " << VRMLName(Text) << "\nTransform{\n"
       << Sp(5) << "children\n"
       << Sp(5) << "[\n\n";
  TPlanEntities& d = Drawing();
  for (int i = 0; i < d.Count(); ++i)
    if (const TObject2D* e = d.Entity(i); e && e->AsVRMLObject()) CADObjectNode(File, *e);
  for (TFrame* f : Frames ? *Frames : PlanFrames())
    if (f) f->VRML(File);
  File << Sp(5) << "]\n}\n";
}

void TFrame::VRML(std::ostream& File) {
  const std::string name = FullName();
  const RPlacement at = PlacementOf(Entity());
  File << "#  Frame - " << name << "\n\nTransform\n{\n"
       << Sp(5) << "translation " << F(at.Corner.X / 1000, 6) << " 0 " << F(-at.Corner.Y / 1000, 6) << "\n"
       << Sp(5) << "rotation 0 1 0 " << F(at.Angle, 6) << "\n"
       << Sp(5) << "children\n"
       << Sp(5) << "[\n";
  const std::string def = "DEF " + VRMLName(name) + "\n";
  switch (Status()) {
    case TBuildStatus::bsBuilt:
    case TBuildStatus::bsPreProcessed: {
      // A clone shows its source's sticks at the source's height and pitch, on its own plan.
      TFrame* source = GetCloner();
      const TFrame& shown = source ? *source : *this;
      const double planElevation = Owner() ? Owner()->PlanElevation() : 0;
      File << def << "Transform\n{\n"
           << Sp(5) << "translation 0 " << F((shown.Elevation + planElevation) / 1000, 6) << " 0\n"
           << Sp(5) << "rotation 1 0 0 " << F(shown.Pitch * std::numbers::pi / 180, 6) << "\n"
           << Sp(5) << "children\n"
           << Sp(5) << "[\n";
      // Operations are derived data: the dimples shown are made from the sticks as they are now.
      TFrameEntities& sticks = SourceDrawing();
      sticks.GenerateIDs();
      sticks.GenerateOperations();
      sticks.VRML(File);
      File << Sp(6) << "]\n}\n";
      break;
    }
    case TBuildStatus::bsUnbuilt:
      File << Sp(7) << def << Sp(7) << "Transform\n";
      PlaceholderBlock(File, Entity() ? Entity()->GetText() : name, at.BaseLength, StudWeb(GetConfiguration()));
      break;
    case TBuildStatus::bsRebuild:
      File << Sp(10) << def << Sp(10) << "Transform\n";
      PlaceholderBlock(File, Entity() ? Entity()->GetText() : name, at.BaseLength, StudWeb(GetConfiguration()));
      break;
  }
  File << "\n" << Sp(6) << "]\n}\n\n";
}
