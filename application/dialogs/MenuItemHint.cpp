// Hints of menu items.
#include "MenuItemHint.h"

#include "gui/Cursors.h"
#include "gui/canvas/Canvas.h"

using namespace gui;

TMenuItemHint::TMenuItemHint() : hideTimer(HintHidePause), showTimer(HintPause) {
  FWindow = std::make_unique<TForm>("MenuItemHint", "");
  FWindow->SetBorderStyle(TBorderStyle::bsNone).SetPosition(TFormPosition::poDesigned);
  FWindow->SetHintWindow(true);  // the menu it explains stays open
  FWindow->SetColor(clInfoBk);
  FWindow->Add(TControlKind::Label, "lblHint").SetAlign(TAlign::alClient);
  FWindow->Create();
  showTimer.OnTimer = [this](TTimer&) { ShowTime(); };
  hideTimer.OnTimer = [this](TTimer&) { HideTime(); };
}

TMenuItemHint::~TMenuItemHint() {
  // Both timer callbacks capture this, so they are stopped before the window goes.
  showTimer.SetEnabled(false);
  hideTimer.SetEnabled(false);
  if (FWindow->IsShowing()) FWindow->Hide();
}

bool TMenuItemHint::Showing() const { return FWindow->IsShowing(); }

// The item is kept as a bare pointer and read when the show timer fires, so it must live until
// then or until a call with nullptr. Both timers start together: with pauses of 500 and 2500 ms
// the hint is visible for about 2000 ms.
void TMenuItemHint::DoActivateHint(TControl* MenuItem) {
  HideTime();
  showTimer.SetEnabled(false);
  if (MenuItem && !MenuItem->Hint().empty()) {
    activeMenuItem = MenuItem;
    showTimer.SetEnabled(true);
    hideTimer.SetEnabled(true);
  } else {
    activeMenuItem = nullptr;
  }
}

void TMenuItemHint::ShowTime() {
  if (activeMenuItem) {
    FText = activeMenuItem->ShortHint();
    TControl& Label = FWindow->Find("lblHint");
    Label.SetCaption(FText);
    const TSize Size = InstalledFontMeasurer().Extent(Label.Font(), FText);
    const TPoint P = CursorPos();
    const int Left = P.X + 16;
    // The window is the text size plus 6 by 4 pixels. A pointer at (100, 200) and a text of 80 by
    // 13 give {116, 216, 202, 233}, which is 86 by 17.
    FRect = {Left, P.Y + 16, Left + Size.cx + 6, P.Y + Size.cy + 20};
    FWindow->SetBounds(FRect.Left, FRect.Top, FRect.Width(), FRect.Height());
    FWindow->SetClientSize(FRect.Width(), FRect.Height());
    if (!FWindow->IsShowing()) FWindow->Show();
  }
  // Stopping the timer here makes it fire once per activation.
  showTimer.SetEnabled(false);
}

void TMenuItemHint::HideTime() {
  if (FWindow->IsShowing()) FWindow->Hide();
  hideTimer.SetEnabled(false);
}
