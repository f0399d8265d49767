// The floor module's forms are laid out as their resources, in dialog units of 8-point
// "MS Sans Serif"; the resources' caption is replaced by the dialog title when they open.
#pragma once

#include "gui/DialogUnits.h"

inline const gui::TDialogUnits& floor_dialog_units() {
  static const gui::TDialogUnits units = [] {
    gui::TFont font;
    font.Name = "MS Sans Serif";
    font.SetSize(8);
    return gui::TDialogUnits(font);
  }();
  return units;
}
