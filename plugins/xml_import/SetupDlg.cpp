// The setup dialog of the XML import.
#include "SetupDlg.h"

#include "Main_XML_Meridian.h"
#include "gui/Controls.h"
#include "gui/Dialogs.h"
#include "gui/Translation.h"

using gui::TControlKind;

TSetupDlg::TSetupDlg() : TInternationalForm("SetupDlg", "XML Import Setup") {
  SetBorderStyle(gui::TBorderStyle::bsDialog);
  SetPosition(gui::TFormPosition::poOwnerFormCenter);
  Add(TControlKind::RadioGroup, "rgUnits").SetCaption("Units");
  Find("rgUnits").SetItems({"Metric (mm)", "Decimal Inches"});
  Add(TControlKind::RadioGroup, "rgStickReference").SetCaption("Stick Reference");
  Find("rgStickReference").SetItems({"Center", "Front Left", "Back Left", "Front Right", "Back Right"});
  Add(TControlKind::RadioGroup, "rgEnvelopeReference").SetCaption("Envelope Reference");
  Find("rgEnvelopeReference").SetItems({"Center", "Front", "Back"});
  Add(TControlKind::GroupBox, "gbAutoExtend")
      .SetCaption("Auto Extend")
      .Add(TControlKind::CheckBox, "cbAutoExtend")
      .SetCaption("Auto Extend");
  auto& dtd = Add(TControlKind::Panel, "pnlDTD").SetLayout(gui::TLayoutStyle::lsHorizontal);
  dtd.Add(TControlKind::Edit, "ebDTDName").SetLabel("DTD file");
  Find("ebDTDName").SetReadOnly(true);
  dtd.Add(TControlKind::SpeedButton, "sbDTDName").SetCaption("...").SetHint("Browse ...");
  Find("sbDTDName").OnClick = [this](gui::TControl&) { Browse(); };
  auto& row = Add(TControlKind::ButtonRow, "pnlButtons");
  row.Add(TControlKind::Button, "OKBtn").SetCaption("OK").SetModalResult(gui::mrOk).SetDefault();
  row.Add(TControlKind::Button, "CancelBtn").SetCaption("Cancel").SetModalResult(gui::mrCancel).SetCancel();
}

void TSetupDlg::Browse() {
  gui::TFileRequest r;
  r.DefaultExt = "dtd";
  r.Filter = gui::Translate("dtd files (*.dtd)|*.DTD");
  r.FileName = Find("ebDTDName").Text();
  if (gui::ExecuteFileDialog(r)) Find("ebDTDName").SetText(r.FileName);
}

void TSetupDlg::Execute(THandler& H, const TImporter& I) {
  auto dlg = gui::CreateForm<TSetupDlg>();
  const TDrawingInfo* info = I.Project ? I.Project->DrawingInfo.get() : nullptr;
  const bool fromFile = info != nullptr;
  dlg->Find("rgUnits").SetItemIndex(fromFile ? info->Units : H.Units);
  dlg->Find("rgStickReference").SetItemIndex(fromFile ? info->StickReference : H.StickReference);
  dlg->Find("rgEnvelopeReference").SetItemIndex(fromFile ? info->EnvelopeReference : H.EnvelopeReference);
  for (const char* g : {"rgUnits", "rgStickReference", "rgEnvelopeReference"}) dlg->Find(g).SetEnabled(!fromFile);
  dlg->Find("cbAutoExtend").SetChecked(H.AutoExtend);
  dlg->Find("ebDTDName").SetText(H.DTDName);
  if (dlg->ShowModal() != gui::mrOk) return;
  H.AutoExtend = dlg->Find("cbAutoExtend").Checked();
  H.DTDName = dlg->Find("ebDTDName").Text();
  if (fromFile) return;
  H.Units = TUnits(std::max(0, dlg->Find("rgUnits").ItemIndex()));
  H.StickReference = TStickReference(std::max(0, dlg->Find("rgStickReference").ItemIndex()));
  H.EnvelopeReference = TEnvelopeReference(std::max(0, dlg->Find("rgEnvelopeReference").ItemIndex()));
}
