// The layer bar of the main tool bar: a one-row list of the current layer which, clicked, drops
// down the list of all layers; clicking a column of either list makes the layer current or
// switches its visibility, lock, pen and brush. Also the standard layers every drawing has.
#pragma once

#include <functional>
#include <memory>

#include "Plotwell/Layer.h"
#include "gui/Controls.h"

class TLayerBar {
 public:
  // The columns of both lists, in order.
  enum TColumn { colName, colVisible, colLocked, colPenColor, colPenStyle, colBrushColor, colBrushStyle };

  // Puts the current-layer list on Parent and the drop-down list, hidden, on Parent's form, and
  // hooks the layer list: its current-layer change refreshes the bar, a layer may be deleted
  // when ObjectOnLayer says no object lies on it, and loading defaults adds the standard layers.
  // A press anywhere on the form outside the open drop-down closes it and goes no further.
  // RedrawView repaints the drawing after a layer changed.
  TLayerBar(gui::TControl& Parent, TLayers& Layers, std::function<bool(int LayerIndex)> ObjectOnLayer,
            std::function<void()> RedrawView);
  ~TLayerBar();
  TLayerBar(const TLayerBar&) = delete;
  TLayerBar& operator=(const TLayerBar&) = delete;

  gui::TControl& CurrentList() const { return FCurrent; }
  gui::TControl& DropDown() const { return FDropDown; }
  bool DropDownOpen() const { return FNeedsExit; }

  // Shows the current layer as the bar's one row.
  void OnCurrentLayerChange();
  // Whether the layer may be deleted: no object of the drawing lies on it.
  bool ObjectsOnLayer(int LayerIndex) const;
  void ShowDropDown();
  void CloseDropDown();
  // The layer dialog on the settings file, then the bar and the drawing show its outcome.
  void LayerManagement(const TLayers::TSettingsAccessor& Settings);

 private:
  void DeclareColumns(gui::TControl& List);
  void DrawCell(const gui::TControl& List, int Column, int Row, gui::TCanvas& Canvas, const gui::TRect& Rect) const;
  void ListClicked(gui::TControl& List);
  void ActOn(TLayer& Layer, int Column);
  void Redraw();
  bool PressPreview(gui::TControl& Target, gui::TMouseButton Button);

  TLayers& FLayers;
  gui::TControl& FCurrent;
  gui::TControl& FDropDown;
  std::function<bool(int)> FObjectOnLayer;
  std::function<void()> FRedrawView;
  std::function<bool(gui::TControl&, gui::TMouseButton)> FPreviousPreview;
  int FLastX = -1;
  bool FNeedsExit = false;
};

// Adds the layers of the detailing application that every drawing has; a layer already there
// keeps its settings and is only marked a standard layer.
void AddStandardLayers(TLayers& Layers);
