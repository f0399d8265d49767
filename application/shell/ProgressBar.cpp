#include "ProgressBar.h"

#include "gui/Backend.h"

using namespace gui;

TfrmProgressBar::TfrmProgressBar() : TInternationalForm("frmProgressBar", "Progress") {
  SetBorderStyle(TBorderStyle::bsDialog);
  SetPosition(TFormPosition::poScreenCenter);
  SetClientSize(256, 70);
  SetLayout(TLayoutStyle::lsAbsolute);
  auto& hint = Add(TControlKind::Label, "lblProgressHint").SetBounds(8, 10, 240, 18);
  TFont f = hint.Font();
  f.Name = "Tahoma";
  f.Height = -13;
  hint.SetFont(f);
  Add(TControlKind::ProgressBar, "pbProgress").SetBounds(8, 38, 240, 20).SetRange(0, 100, 1);
}

void TfrmProgressBar::SetRange(int Count) { Find("pbProgress").SetRange(0, Count > 0 ? Count : 0, 1); }

void TfrmProgressBar::Step(const std::string& Hint, int Position) {
  Find("lblProgressHint").SetCaption(Hint);
  Find("pbProgress").SetValue(Position);
  if (IsShowing()) Show();
  Backend().ProcessMessages();
}

int TfrmProgressBar::Position() const { return static_cast<int>(Find("pbProgress").Value()); }
const std::string& TfrmProgressBar::Hint() const { return Find("lblProgressHint").Caption(); }
