// The truss module's forms made from dialog resources are laid out in dialog units of their
// resources' font, 8-point "MS Shell Dlg".
#pragma once

#include "gui/DialogUnits.h"

inline const gui::TDialogUnits& truss_dialog_units() {
  static const gui::TDialogUnits units = [] {
    gui::TFont font;
    font.Name = "MS Shell Dlg";
    font.SetSize(8);
    return gui::TDialogUnits(font);
  }();
  return units;
}
