// The show point dialog.
#include "ShowPoint.h"

#include <charconv>
#include <cmath>
#include <string>

#include "gui/Controls.h"
#include "gui/Dialogs.h"
#include "gui/Translation.h"

using gui::TControlKind;

std::optional<double> ReadDialogNumber(std::string_view Text) {
  while (!Text.empty() && Text.front() == ' ') Text.remove_prefix(1);
  while (!Text.empty() && Text.back() == ' ') Text.remove_suffix(1);
  std::string s(Text);
  if (const auto comma = s.find(','); comma != std::string::npos) s[comma] = '.';
  if (!s.empty() && s.front() == '+') s.erase(0, 1);
  double v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (s.empty() || ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

TForm2::TForm2(IPointView& View) : TInternationalForm("Form2", "Show point"), FView(View) {
  SetBorderStyle(gui::TBorderStyle::bsDialog);
  SetPosition(gui::TFormPosition::poOwnerFormCenter);
  Add(TControlKind::Edit, "edX").SetLabel("X coordinate");
  Add(TControlKind::Edit, "edY").SetLabel("Y coordinate");
  Add(TControlKind::Edit, "edScale").SetLabel("Scale");
  auto& row = Add(TControlKind::ButtonRow, "pnlButtons");
  row.Add(TControlKind::Button, "btnOK").SetCaption("OK").SetModalResult(gui::mrOk).SetDefault();
  row.Add(TControlKind::Button, "btnCancel").SetCaption("Cancel").SetModalResult(gui::mrCancel).SetCancel();
  OnShow = [this](gui::TControl&) { Find("edScale").SetText(std::to_string(std::lround(FView.Scale() * 100)) + "%"); };
  OnCloseQuery = [this](gui::TForm&, bool& CanClose) { CloseQuery(CanClose); };
}

void TForm2::CloseQuery(bool& CanClose) {
  if (ModalResult() != gui::mrOk) return;
  std::string scaleText = Find("edScale").Text();
  if (scaleText.find('%') != std::string::npos) scaleText.pop_back();
  const auto x = ReadDialogNumber(Find("edX").Text()), y = ReadDialogNumber(Find("edY").Text());
  const auto scale = ReadDialogNumber(scaleText);
  // A scale of nothing or less cannot be shown.
  if (!x || !y || !scale || *scale <= 0) {
    gui::MessageDlg(gui::Translate("Please enter valid numbers for the point and a scale above 0."),
                    gui::TMsgDlgType::mtError, gui::mbOK);
    CanClose = false;
    return;
  }
  if (*x < FView.Left() || *x > FView.Right() || *y > FView.Top() || *y < FView.Bottom()) {
    gui::MessageDlg(gui::Translate("This point not in drawing extents."), gui::TMsgDlgType::mtWarning, gui::mbOK);
    CanClose = false;
    return;
  }
  FView.ShowPoint({*x, *y, 0}, *scale);
}

bool TForm2::Execute(IPointView& View) {
  auto dlg = gui::CreateForm<TForm2>(View);
  return dlg->ShowModal() == gui::mrOk;
}
