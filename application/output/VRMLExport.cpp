/*
 * Builds a VRML 97 scene as one string and writes it to disk. The text starts with the sky colour,
 * then an optional ground slab sized from the selected objects' points. Each selected plan follows
 * with the selected frames that belong to it, and the frames left over share one Transform at the
 * end. The options are plain data, so the text depends on the settings only through the struct
 * passed in.
 */
#include "output/VRMLExport.h"

#include "Plotwell/Coord2D.h"
#include "Plotwell/Primitives.h"
#include "Roof/Panel.h"
#include "config/AppSettings.h"
#include "forms/FileNameUtils.h"
#include "framing/Frame.h"
#include "framing/WallObject.h"
#include "gui/canvas/Graphics.h"
#include "output/ModelVRML.h"
#include "project/Plan.h"
#include "system/AtomicFile.h"
#include "utf8ini/Utf8Ini.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

namespace {

// Starts inside out, so the first point merged sets all four sides. With no points it stays that
// way, which WriteGround recognises by the huge values.
struct TGroundBox {
  double MinX = 1.7e308, MinY = 1.7e308, MaxX = -1.7e308, MaxY = -1.7e308;
  void Merge(const TObject2D* E) {
    if (!E) return;
    for (int i = 0; i < E->PointCount(); ++i) {
      const TCoord2D* p = E->Point(i);
      MinX = std::min(MinX, p->X), MaxX = std::max(MaxX, p->X);
      MinY = std::min(MinY, p->Y), MaxY = std::max(MaxY, p->Y);
    }
  }
};

// One colour channel scaled to 0..1: shift 0 is red, 8 green, 16 blue. A channel of 0x80 gives 128
// / 255, about 0.502.
double Byte(std::uint32_t Color, int Shift) { return double((Color >> Shift) & 0xFF) / 255; }

void WriteHeader(std::ostream& F, std::uint32_t Sky) {
  F << "#VRML V2.0 utf8\n\nBackground\n{\n     skyColor [" << FormatFixed(Byte(Sky, 0), 2) << ' '
    << FormatFixed(Byte(Sky, 8), 2) << ' ' << FormatFixed(Byte(Sky, 16), 2) << "] \n}\n\n";
}

// The slab's outline in metres, 1 m wider than the box on every side; sides with nothing to
// measure lie at 0.
void WriteGround(std::ostream& F, TGroundBox B, std::uint32_t Color) {
  // Coordinates are in thousandths of a metre here. On an untouched side the 1000 is lost in the
  // precision of 1.7e308, so the tests below still detect it.
  B.MinX -= 1000, B.MinY -= 1000, B.MaxX += 1000, B.MaxY += 1000;
  for (double* v : {&B.MinX, &B.MinY})
    if (*v >= 1e308) *v = 0;
  for (double* v : {&B.MaxX, &B.MaxY})
    if (*v <= -1e308) *v = 0;
  const std::string pad(23, ' ');
  // Turns plan Y into VRML's opposite Z and converts to metres: Y = 2500 gives -2.5. Adding 0.0
  // turns a negative zero into a plain 0.
  auto corner = [&](double X, double Y, const char* End) {
    F << pad << FloatToStr(X / 1000 + 0.0) << ' ' << FloatToStr(-Y / 1000 + 0.0) << End << "\n";
  };
  F << "\n# Ground plane\n\nShape {\n      appearance Appearance {\n                 material Material {\n"
    << "                          diffuseColor " << FloatToStr(Byte(Color, 0)) << ' ' << FloatToStr(Byte(Color, 8))
    << ' ' << FloatToStr(Byte(Color, 16)) << "\n"
    << "                          transparency 0.5\n                 }\n      }\n"
    << "      geometry DEF " << VRMLName("Ground Reference") << " Extrusion\n      {\n"
    << "          beginCap         TRUE\n          endCap           TRUE\n          solid            TRUE\n"
    << "          crossSection [\n";
  corner(B.MinX, B.MinY, ",");
  corner(B.MaxX, B.MinY, ",");
  corner(B.MaxX, B.MaxY, ",");
  corner(B.MinX, B.MaxY, ",");
  // The first corner again, which closes the outline.
  corner(B.MinX, B.MinY, "");
  // The spine runs upwards from -0.3 to 0, so the slab is 0.3 m thick with its top at height 0.
  F << pad << "]\n\n          spine        [\n" << pad << "0 -0.3 0,\n" << pad << "0 0 0\n" << pad << "]\n      }\n}\n";
}

// Null when the frame has no owner or the owner's plan object is no TPlan.
TPlan* PlanOf(TFrame* F) { return F->Owner() ? dynamic_cast<TPlan*>(F->Owner()->PlanObject()) : nullptr; }

}  // namespace

TVRMLExportOptions VRMLExportOptionsFromSettings() {
  TVRMLExportOptions o;
  // A sky colour that cannot be parsed leaves the struct's default in place.
  if (auto sky = gui::StringToColor(ProgramSettings().VRMLBackground)) o.SkyColor = std::uint32_t(*sky);
  o.GroundVisible = SystemIni().ReadBool("Misc", "VRML Ground Visible", true);
  const auto ground = gui::StringToColor(SystemIni().ReadString("Colors", "VRML Ground", "clGray"));
  o.GroundColor = std::uint32_t(gui::ColorToRGB(ground ? *ground : gui::clGray));
  return o;
}

std::string VRMLExportFileName(const std::string& Folder, const std::string& ProjectName) {
  return (std::filesystem::path(Folder) / (ReplaceInvalidFileNameChars(ProjectName) + ".wrl")).string();
}

std::string VRMLExportText(const std::vector<TProject_Object*>& Selected, const std::string& ProjectName,
                           const TVRMLExportOptions& Options) {
  std::vector<TPlan*> plans;
  std::vector<TFrame*> frames;
  // The last plan or frame selected. If no plan was selected it must be a frame, which the
  // static_cast further down relies on.
  TProject_Object* last = nullptr;
  for (TProject_Object* o : Selected) {
    if (auto* p = dynamic_cast<TPlan*>(o))
      plans.push_back(p), last = o;
    else if (auto* f = dynamic_cast<TFrame*>(o))
      frames.push_back(f), last = o;
  }
  std::ostringstream F;
  WriteHeader(F, Options.SkyColor);
  if (Options.GroundVisible) {
    TGroundBox box;
    for (TPlan* p : plans) {
      TPlanEntities& d = p->Drawing();
      for (int i = 0; i < d.Count(); ++i) {
        const TObject2D* e = d.Entity(i);
        // Other entities do not widen the slab; a null entity fails all three tests.
        if (dynamic_cast<const TWallObject*>(e) || dynamic_cast<const TPanelObject*>(e) || (e && e->AsVRMLObject()))
          box.Merge(e);
      }
    }
    for (TFrame* f : frames) box.Merge(f->Entity());
    WriteGround(F, box, Options.GroundColor);
  }
  for (TPlan* p : plans) {
    std::vector<TFrame*> own;
    // Moves this plan's frames from the common list to its own, so what remains after the loop
    // belongs to no selected plan.
    std::erase_if(frames, [&](TFrame* f) { return PlanOf(f) == p && (own.push_back(f), true); });
    p->VRML(F, &own);
  }
  if (!frames.empty()) {
    std::string name = ProjectName;
    if (plans.empty()) {
      TPlan* p = PlanOf(static_cast<TFrame*>(last));
      name = p ? p->PlanName() : std::string();
    }
    // The frames go into the node's children, as in a plan's block: a Transform holds no bare nodes.
    F << "DEF " << VRMLName(name) << "\nTransform{\n\n     children\n     [\n";
    for (TFrame* f : frames) f->VRML(F);
    F << "     ]\n}\n";
  }
  return F.str();
}

void WriteVRMLExport(const std::string& Path, const std::vector<TProject_Object*>& Selected,
                     const std::string& ProjectName, const TVRMLExportOptions& Options) {
  // A failure here is not reported; a folder still missing shows up when the file is written.
  std::error_code ignored;
  std::filesystem::create_directories(std::filesystem::path(Path).parent_path(), ignored);
  std::string text;
  // Every line feed gains a carriage return, so the text has to arrive with bare line feeds.
  for (char c : VRMLExportText(Selected, ProjectName, Options)) c == '\n' ? text += "\r\n" : text += c;
  sys::WriteFileOrThrow(Path, text.data(), text.size());
}
