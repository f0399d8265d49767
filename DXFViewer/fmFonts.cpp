// The font options dialog.
#include "fmFonts.h"

#include "FontOptions.h"
#include "fmPaths.h"
#include "gui/Controls.h"
#include "gui/Dialogs.h"
#include "gui/Translation.h"

using gui::TControlKind;

TfmFonts::TfmFonts() : TInternationalForm("fmFonts", "Fonts options") {
  SetBorderStyle(gui::TBorderStyle::bsDialog);
  SetPosition(gui::TFormPosition::poOwnerFormCenter);
  // The names given to the controls here are the keys that the handlers, UpdateEnabled and
  // FontsOptionsExecute pass to Find, so a control must be renamed in all of them together.
  Add(TControlKind::CheckBox, "cbUseSHX").SetCaption("Use SHX fonts");
  auto& pnl = Add(TControlKind::Panel, "pnlSHX").SetLayout(gui::TLayoutStyle::lsGrid, 2);
  pnl.Add(TControlKind::Label, "lblSearch").SetCaption("Search path:").SetGridPosition(0, 0);
  auto& search = pnl.Add(TControlKind::Panel, "pnlSearch").SetLayout(gui::TLayoutStyle::lsHorizontal);
  search.SetGridPosition(0, 1);
  search.Add(TControlKind::Edit, "edSearch").SetWidth(260);
  search.Add(TControlKind::SpeedButton, "sbSearch").SetCaption("...");
  pnl.Add(TControlKind::Label, "lblPath").SetCaption("Default path:").SetGridPosition(1, 0);
  auto& path = pnl.Add(TControlKind::Panel, "pnlPath").SetLayout(gui::TLayoutStyle::lsHorizontal);
  path.SetGridPosition(1, 1);
  path.Add(TControlKind::Edit, "edPath").SetWidth(260);
  path.Add(TControlKind::SpeedButton, "sbPath").SetCaption("...");
  pnl.Add(TControlKind::Label, "lblFont").SetCaption("Default font:").SetGridPosition(2, 0);
  pnl.Add(TControlKind::Edit, "edFont").SetWidth(260).SetGridPosition(2, 1);
  auto& row = Add(TControlKind::ButtonRow, "pnlButtons");
  row.Add(TControlKind::Button, "btnOK").SetCaption("OK").SetModalResult(gui::mrOk).SetDefault();
  row.Add(TControlKind::Button, "btnCancel").SetCaption("Cancel").SetModalResult(gui::mrCancel).SetCancel();

  Find("cbUseSHX").OnClick = [this](gui::TControl&) { UpdateEnabled(); };
  Find("sbSearch").OnClick = [this](gui::TControl&) {
    // The folder list dialog works on this copy, and the edit takes it back only when that dialog
    // ends with OK.
    std::string paths = Find("edSearch").Text();
    if (TfmPaths::GetPathsExcute(paths, true)) Find("edSearch").SetText(paths);
  };
  Find("sbPath").OnClick = [this](gui::TControl&) {
    std::string folder = Find("edPath").Text();
    if (gui::SelectFolder(gui::Translate("Default path:"), folder)) Find("edPath").SetText(folder);
  };
}

// Labels, edits and browse buttons follow the check box together. Their texts are kept while
// disabled, so switching SHX off still stores the paths and the font on OK.
void TfmFonts::UpdateEnabled() {
  const bool on = Find("cbUseSHX").Checked();
  for (const char* c : {"lblSearch", "edSearch", "sbSearch", "lblPath", "edPath", "sbPath", "lblFont", "edFont"})
    Find(c).SetEnabled(on);
}

bool TfmFonts::FontsOptionsExecute(TUtf8Ini& Options) {
  auto dlg = gui::CreateForm<TfmFonts>();
  // A reference to the options themselves, not a copy: nothing may be written through it before
  // OK, or Cancel would no longer leave them as they were.
  TSHXFontOptions& o = SHXFontOptions();
  dlg->Find("cbUseSHX").SetChecked(o.UseSHX);
  dlg->Find("edSearch").SetText(o.SearchPaths);
  dlg->Find("edPath").SetText(o.DefaultPath);
  dlg->Find("edFont").SetText(o.DefaultFont);
  // Brings the controls in line with the option just loaded, before the user has clicked anything.
  dlg->UpdateEnabled();
  // Any other result leaves both the options in memory and the settings file untouched.
  if (dlg->ShowModal() != gui::mrOk) return false;
  o.UseSHX = dlg->Find("cbUseSHX").Checked();
  o.SearchPaths = dlg->Find("edSearch").Text();
  o.DefaultPath = dlg->Find("edPath").Text();
  o.DefaultFont = dlg->Find("edFont").Text();
  // SaveOptions is handed only the settings file, not the values, so the four fields have to be
  // set before this call.
  SaveOptions(Options);
  return true;
}
