// The find text dialog.
#include "FindTextDlg.h"

#include "gui/Controls.h"
#include "gui/Dialogs.h"
#include "gui/Translation.h"

using gui::TControlKind;

TForm3::TForm3(TSearch Search) : TInternationalForm("Form3", "Find text"), FSearch(std::move(Search)) {
  SetBorderStyle(gui::TBorderStyle::bsDialog);
  SetPosition(gui::TFormPosition::poOwnerFormCenter);
  Add(TControlKind::Edit, "edText").SetLabel("Input text").SetWidth(220);
  auto& groups = Add(TControlKind::Panel, "pnlGroups").SetLayout(gui::TLayoutStyle::lsHorizontal);
  groups.Add(TControlKind::RadioGroup, "rgSelection").SetCaption("Selection");
  groups.Add(TControlKind::RadioGroup, "rgSearch").SetCaption("Search Mode");
  Find("rgSelection").SetItems({"No selection", "Rectangle around", "Ellipse around"});
  Find("rgSelection").SetItemIndex(smNone);
  Find("rgSearch").SetItems({"Find first", "Find all"});
  Find("rgSearch").SetItemIndex(0);
  auto& row = Add(TControlKind::ButtonRow, "pnlButtons");
  row.Add(TControlKind::Button, "btnFind").SetCaption("Find").SetDefault();
  row.Add(TControlKind::Button, "btnCancel").SetCaption("Cancel").SetModalResult(gui::mrCancel).SetCancel();

  // An ellipse marks one text: it goes with finding the first.
  Find("rgSelection").OnClick = [this](gui::TControl& c) {
    if (c.ItemIndex() == smEllipse) Find("rgSearch").SetItemIndex(0);
  };
  Find("rgSearch").OnClick = [this](gui::TControl& c) {
    gui::TControl& sel = Find("rgSelection");
    if (c.ItemIndex() == 1 && sel.ItemIndex() == smEllipse) sel.SetItemIndex(smRectangle);
  };
  Find("btnFind").OnClick = [this](gui::TControl&) { DoFind(); };
}

void TForm3::DoFind() {
  const std::string text = Find("edText").Text();
  const int sel = Find("rgSelection").ItemIndex();
  const bool all = Find("rgSearch").ItemIndex() == 1;
  if (FSearch && FSearch(text, TSelectionMode(sel < 0 ? 0 : sel), all)) {
    SetModalResult(gui::mrOk);
    return;
  }
  gui::MessageDlg(text + gui::Translate(" not found"), gui::TMsgDlgType::mtInformation, gui::mbOK);
}

bool TForm3::Execute(TSearch Search) {
  auto dlg = gui::CreateForm<TForm3>(std::move(Search));
  return dlg->ShowModal() == gui::mrOk;
}
