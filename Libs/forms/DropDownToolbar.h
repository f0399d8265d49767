#pragma once
// A tool bar that drops down below a button of the main tool bar: pressing the
// owner button shows it, dragging over its tools presses them, releasing
// clicks the pressed ones; the owner button then shows and runs the tool last
// chosen.
#include <cstdint>
#include <functional>
#include <vector>

#include "gui/Controls.h"

namespace gui {
class TImageList;
}

class TDropDownToolbar {
 public:
  static constexpr int ButtonWidth = 23;
  static constexpr int ButtonHeight = 22;

  // bar: a tool bar declared on the form, holding the tools.
  explicit TDropDownToolbar(gui::TControl& bar);
  ~TDropDownToolbar();
  TDropDownToolbar(const TDropDownToolbar&) = delete;
  TDropDownToolbar& operator=(const TDropDownToolbar&) = delete;

  gui::TControl& Bar() const { return FBar; }
  gui::TControl* OwnerButton() const { return FOwnerButton; }
  void SetOwnerButton(gui::TControl* button);
  int OwnerButtonImageIndex = -1;
  gui::TControl* Last() const { return FLast; }

  // Once the tools and images are declared: takes over the tools' clicks and the
  // owner button's mouse, and hooks the owner to the first tool.
  void Loaded();
  void HookOwner(gui::TControl& tool);
  void HookOwnerByTag(std::intptr_t tag);
  // The owner button is going away: forget it and delete its image.
  void OwnerButtonRemoved();

 private:
  std::vector<gui::TControl*> Tools() const;
  gui::TControl* ToolAt(gui::TPoint barPoint) const;
  gui::TPoint OwnerToBar(int x, int y) const;
  void OwnerMouseDown(gui::TMouseButton b, int x, int y);
  void OwnerMouseMove(gui::TShiftState s, int x, int y);
  void OwnerMouseUp(gui::TMouseButton b);
  void ToolClick(gui::TControl& tool);

  gui::TControl& FBar;
  gui::TControl* FOwnerButton = nullptr;
  gui::TImageList* FOwnerImages = nullptr;
  gui::TControl* FLast = nullptr;
  bool FDropped = false;
  std::vector<std::pair<gui::TControl*, gui::TNotifyEvent>> FToolClicks;  // the tools' own handlers
};

// A copy of an image with a small black triangle in its lower-right corner.
gui::TRasterImage WithDropDownMark(const gui::TRasterImage& image);
