#include "output/DXFExport.h"

#include "Plotwell/Entities.h"
#include "Plotwell/Line2D.h"
#include "Plotwell/Text.h"
#include "forms/FileNameUtils.h"
#include "framing/Frame.h"
#include "framing/Stick.h"
#include "output/DXFOut.h"
#include "project/Plan.h"

namespace {

void TextToDXF(const TText& T) { Text2DXF(*T.Point(0), T.Text(), T.Angle(), T.Size()); }

void StickToDXF(const TStick& S) {
  for (int i = 0; i < 4; ++i) Line2DXF(*S.Point(i), *S.Point((i + 1) % 4));
  if (const TText* label = S.IDLabel()) TextToDXF(*label);
}

}  // namespace

std::string DXFExportName(TProject_Object& Selected) {
  std::string name;
  if (auto* plan = dynamic_cast<TPlan*>(&Selected))
    name = plan->ProjectName() + " - " + plan->PlanName();
  else if (auto* frame = dynamic_cast<TFrame*>(&Selected)) {
    IFrameOwner* owner = frame->Owner();
    const std::string planName = owner ? owner->PlanName() : std::string();
    name = (owner ? owner->ProjectName() : std::string()) + " - " + (planName + " - " + frame->FullName());
  }
  return ReplaceInvalidFileNameChars(name);
}

void DrawingToDXF(const TEntities& Drawing) {
  for (int i = 0; i < Drawing.Count(); ++i) {
    TObject2D* e = Drawing.Entity(i);
    if (auto* line = dynamic_cast<TLine2D*>(e))
      Line2DXF(*line->Point(0), *line->Point(1));
    else if (auto* text = dynamic_cast<TText*>(e))
      TextToDXF(*text);
    else if (auto* stick = dynamic_cast<TStick*>(e))
      StickToDXF(*stick);
  }
}

bool ExportDXF(const std::string& Folder, TProject_Object& Selected) {
  const TEntities* drawing = nullptr;
  if (auto* plan = dynamic_cast<TPlan*>(&Selected))
    drawing = &plan->Drawing();
  else if (auto* frame = dynamic_cast<TFrame*>(&Selected))
    drawing = &frame->Drawing();
  if (!drawing) return true;
  CreateDXF(Folder + "/" + DXFExportName(Selected));
  DrawingToDXF(*drawing);
  CloseDXF();
  return true;
}
