#pragma once
// The two-column property inspector of the property dialogs: names on the
// left (read-only), values on the right; check-box rows, and a double click
// on a cell works the cell's button.
#include <string>

#include "gui/Controls.h"

class TInspectorGrid {
 public:
  // Declares the inspector control under parent.
  TInspectorGrid(gui::TControl& parent, std::string name);
  gui::TControl& Control() const { return FControl; }

  int AddRow(std::string name, std::string value, bool checkBox = false, bool button = false);
  int RowCount() const { return FControl.RowCount(); }
  const std::string& Name(int row) const { return FControl.Cell(0, row); }
  const std::string& Value(int row) const { return FControl.Cell(1, row); }
  void SetValue(int row, std::string value) { FControl.SetCell(1, row, std::move(value)); }
  void Clear();

 private:
  gui::TControl& FControl;
};
