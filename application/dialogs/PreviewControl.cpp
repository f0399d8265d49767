/*
 * Builds a small modal question with a check box and turns the way it was closed into a code for
 * the caller. Execute makes a new form for each question, so the box starts afresh and no state
 * outlives the call.
 */
#include "dialogs/PreviewControl.h"

using namespace gui;

TPreviewControl::TPreviewControl() : TInternationalForm("PreviewControl", "Confirmation") {
  SetBorderStyle(TBorderStyle::bsDialog).SetClientSize(260, 150).SetLayout(TLayoutStyle::lsAbsolute);
  SetPosition(TFormPosition::poScreenCenter);
  TControl& text = Add(TControlKind::Memo, "mmText").SetBounds(8, 8, 244, 60);
  text.SetReadOnly(true);
  text.SetText("Continue previews ?\n\nYes to continue or Cancel to quit");
  Add(TControlKind::CheckBox, "cbDontAskAgain").SetCaption("Dont ask again").SetBounds(8, 80, 244, 20);
  Add(TControlKind::Button, "btnYes").SetCaption("Yes").SetModalResult(mrYes).SetDefault().SetBounds(92, 114, 75, 26);
  Add(TControlKind::Button, "btnCancel")
      .SetCaption("Cancel")
      .SetModalResult(mrCancel)
      .SetCancel()
      .SetBounds(177, 114, 75, 26);
}

std::uint8_t TPreviewControl::Execute() {
  TPreviewControl form;
  // Closing the window by other means counts as Cancel too, and the check box is then not read.
  if (form.ShowModal() != mrYes) return 2;
  return form.Find("cbDontAskAgain").Checked() ? 1 : 0;
}
