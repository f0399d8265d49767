// Picking closed polygons.
#include "PolygonPicker.h"

#include "SnapMarker.h"
#include "gui/Dialogs.h"
#include "gui/Translation.h"

bool TPolygonPicker::AddToPolygon(const TDXFPoint& P) {
  FGettingPoints = true;
  const TVector3f v{float(P.X), float(P.Y), float(P.Z)};
  FPolygon.push_back(v);
  ++FPolygonIndex;
  const TVector3f& first = FPolygon.front();
  if (FPolygon.size() < 2 || v.x != first.x || v.y != first.y || v.z != first.z) return false;
  FPolygon.pop_back();
  gui::Beep();
  FPolygons.push_back(std::make_unique<TPolygonResult>(TPolygonResult{FPolygon}));
  FPolygon.clear();
  FPolygonIndex = 0;
  FGettingPoints = false;
  return true;
}

bool TPolygonPicker::Click(const TSnapMarker* Marker, bool SnapChecked, bool ZoomRectangle) {
  if (ZoomRectangle || !Marker || !Marker->Snapped() || !SnapChecked) return false;
  AddToPolygon(Marker->RealPoint());
  return true;
}

void TPolygonPicker::DiscardIncomplete() {
  if (!FGettingPoints) return;
  gui::MessageDlg(gui::Translate("The last polygon selected is incomplete. It will be ignored."),
                  gui::TMsgDlgType::mtWarning, gui::mbOK);
  FPolygon.clear();
  FPolygonIndex = 0;
  FGettingPoints = false;
}
