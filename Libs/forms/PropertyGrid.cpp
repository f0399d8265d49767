#include "PropertyGrid.h"

using namespace gui;

TInspectorGrid::TInspectorGrid(TControl& parent, std::string name)
    : FControl(parent.Add(TControlKind::Inspector, std::move(name))) {
  FControl.SetAlign(TAlign::alNone);
  FControl.SetColor(clBtnFace);
  FControl.SetDefaultRowHeight(16);
  FControl.SetShowColumnHeaders(false);
  TFont heading;
  heading.Name = "MS Sans Serif";
  heading.Height = -11;
  FControl.HeadingFont() = heading;
}

int TInspectorGrid::AddRow(std::string name, std::string value, bool checkBox, bool button) {
  TInspectorRow row;
  row.Name = std::move(name);
  row.Value = std::move(value);
  row.IsCheckBox = checkBox;
  row.HasButton = button;
  FControl.InspectorRows().push_back(std::move(row));
  FControl.InspectorChanged();
  return FControl.RowCount() - 1;
}

void TInspectorGrid::Clear() {
  FControl.InspectorRows().clear();
  FControl.InspectorChanged();
}
