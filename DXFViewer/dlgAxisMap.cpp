// The axis mapping dialog.
#include "dlgAxisMap.h"

#include "gui/Controls.h"
#include "gui/Dialogs.h"
#include "gui/Translation.h"

using gui::TControlKind;

namespace {

// The drawing axis (0 X, 1 Y, 2 Z) that becomes CAD Y, per mapping.
constexpr int SourceOfY[6] = {1, 2, 0, 2, 1, 0};

}  // namespace

TdlgAxisMap::TdlgAxisMap() : TInternationalForm("dlgAxisMap", "Set Axis Mapping") {
  SetBorderStyle(gui::TBorderStyle::bsDialog);
  SetPosition(gui::TFormPosition::poOwnerFormCenter);
  auto& grid = Add(TControlKind::Panel, "pnlAxes").SetLayout(gui::TLayoutStyle::lsGrid, 2);
  grid.Add(TControlKind::Label, "lblCAD").SetCaption("CAD axis").SetGridPosition(0, 0);
  grid.Add(TControlKind::Label, "lblDXF").SetCaption("DXF axis").SetGridPosition(0, 1);
  grid.Add(TControlKind::Label, "lblX").SetCaption("X    =").SetGridPosition(1, 0);
  grid.Add(TControlKind::ComboBox, "cbX").SetComboStyle(gui::TComboStyle::csDropDownList).SetGridPosition(1, 1);
  grid.Add(TControlKind::Label, "lblY").SetCaption("Y    =").SetGridPosition(2, 0);
  grid.Add(TControlKind::ComboBox, "cbY").SetComboStyle(gui::TComboStyle::csDropDownList).SetGridPosition(2, 1);
  for (const char* c : {"cbX", "cbY"}) Find(c).SetItems({"X", "Y", "Z"});
  auto& row = Add(TControlKind::ButtonRow, "pnlButtons");
  row.Add(TControlKind::Button, "btnOK").SetCaption("OK").SetModalResult(gui::mrOk).SetDefault();
  row.Add(TControlKind::Button, "btnCancel").SetCaption("Cancel").SetModalResult(gui::mrCancel).SetCancel();
  OnCloseQuery = [this](gui::TForm&, bool& CanClose) { CloseQuery(CanClose); };
}

void TdlgAxisMap::SetMapping(TAxisMapping Map) {
  Find("cbX").SetItemIndex(int(Map) / 2);
  Find("cbY").SetItemIndex(SourceOfY[Map]);
}

bool TdlgAxisMap::Mapping(TAxisMapping& Map) const {
  const int x = Find("cbX").ItemIndex(), y = Find("cbY").ItemIndex();
  if (x < 0 || x > 2 || y < 0 || y > 2 || x == y) return false;
  // Of the two axes left for CAD Y, the one of the even mapping comes first in SourceOfY.
  const int k = SourceOfY[2 * x] == y ? 0 : 1;
  Map = TAxisMapping(2 * x + k);
  return true;
}

// The dialog closes only on two different axes, by OK, Cancel or the close box alike; Cancel and
// the close box then keep the old mapping.
void TdlgAxisMap::CloseQuery(bool& CanClose) {
  TAxisMapping m;
  if (Mapping(m)) return;
  gui::MessageDlg(gui::Translate("Invalid axis mapping"), gui::TMsgDlgType::mtError, gui::mbOK);
  CanClose = false;
}

TAxisMapping TdlgAxisMap::Execute(TAxisMapping Map) {
  auto dlg = gui::CreateForm<TdlgAxisMap>();
  dlg->SetMapping(Map);
  TAxisMapping chosen = Map;
  if (dlg->ShowModal() != gui::mrOk || !dlg->Mapping(chosen)) chosen = Map;
  gui::Beep();
  return chosen;
}
