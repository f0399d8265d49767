// Hints of menu items: the short hint of the item under the pointer, shown beside the pointer
// after the hint pause while the user browses a menu, and hidden again after the hide pause.
#pragma once

#include <memory>
#include <string>

#include "gui/Forms.h"
#include "gui/Timers.h"

class TMenuItemHint {
 public:
  static constexpr int HintPause = 500;       // ms before a hint shows
  static constexpr int HintHidePause = 2500;  // ms a hint stays

  TMenuItemHint();
  ~TMenuItemHint();
  TMenuItemHint(const TMenuItemHint&) = delete;
  TMenuItemHint& operator=(const TMenuItemHint&) = delete;

  // The pointer came over a menu item (nullptr: over none): hides the hint shown now and, when
  // the item has a hint, arms the timers for it.
  void DoActivateHint(gui::TControl* MenuItem);
  void ShowTime();
  void HideTime();

  gui::TControl* ActiveMenuItem() const { return activeMenuItem; }
  bool Showing() const;
  // The text and place (screen) of the hint shown last.
  const std::string& Text() const { return FText; }
  gui::TRect HintRect() const { return FRect; }
  gui::TForm& Window() const { return *FWindow; }

  gui::TTimer hideTimer;
  gui::TTimer showTimer;

 private:
  gui::TControl* activeMenuItem = nullptr;
  std::unique_ptr<gui::TForm> FWindow;
  std::string FText;
  gui::TRect FRect{};
};
