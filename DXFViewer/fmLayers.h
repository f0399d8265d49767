// The layers dialog: turns a drawing's layers on or off, freezes them, recolours them and sets
// whether they plot. Cancel gives every layer back the state it had when the dialog opened.
#pragma once

#include <functional>
#include <vector>

#include "DXFLayers.h"
#include "forms/InternationalForm.h"

class TfmLayers : public TInternationalForm {
 public:
  // Changed runs after each change so that the drawing is shown again.
  TfmLayers(std::vector<TDXFLayer>& Layers, std::function<void()> Changed);

  // Columns of the list.
  enum { colName, colOn, colFreeze, colColor, colPlot };
  void Toggle(int Row, int Column);

 private:
  void Fill();
  void AllLayers();
  void Restore();
  std::vector<TDXFLayer>& FLayers;
  std::vector<TDXFLayer> FSaved;
  std::function<void()> FChanged;
  int FMouseX = 0;
  bool FAllHidden = false;  // "Deselect All" was pressed last: the button reads "Select All"
};

// Shows the layers (nothing for none); true on OK.
bool LayersDialogExecute(std::vector<TDXFLayer>* Layers, const std::function<void()>& Changed);
