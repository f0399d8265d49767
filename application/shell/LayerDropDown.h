// The current-layer list of the build window and the layer drop-down under it: one row showing
// the current layer; a click opens the full layer list, in which a click on a column of the
// chosen row makes the layer current, toggles its visibility or lock, picks its pen or brush
// colour, or steps its pen or brush style. The drop-down stays open until the focus leaves it.
#pragma once

#include <functional>

namespace gui {
class TCanvas;
class TControl;
struct TRect;
}  // namespace gui

class TLayerDropDown {
 public:
  // Current: a one-row list view; DropDown: a hidden list view beside it. Changed runs after a
  // layer was changed (the view redraws its picture).
  TLayerDropDown(gui::TControl& Current, gui::TControl& DropDown, std::function<void()> Changed);
  TLayerDropDown(const TLayerDropDown&) = delete;
  TLayerDropDown& operator=(const TLayerDropDown&) = delete;

  // The current-layer row shows the current layer (empty without one).
  void Refresh();
  void Open();
  void Close();
  bool IsOpen() const;
  // The column whose edges lie strictly either side of X, or -1 (on a border, or outside).
  static int ColumnAt(const gui::TControl& List, int X);
  // A click at X on the chosen row of the drop-down.
  void ClickAt(int X);

 private:
  void Fill(gui::TControl& List, bool All);
  void DrawCell(gui::TControl& List, int Column, int Row, gui::TCanvas& Canvas, const gui::TRect& Rect);

  gui::TControl& FCurrent;
  gui::TControl& FDropDown;
  std::function<void()> FChanged;
  int FPressedX = -1;
};
