// The tools module's forms are laid out as their resources, in dialog units of 8-point
// "MS Sans Serif"; the resources' caption is replaced by the dialog title at start-up.
#pragma once

#include "gui/DialogUnits.h"

inline const gui::TDialogUnits& tools_dialog_units() {
  static const gui::TDialogUnits units = [] {
    gui::TFont font;
    font.Name = "MS Sans Serif";
    font.SetSize(8);
    return gui::TDialogUnits(font);
  }();
  return units;
}

// Escape and Return close a calculator that has no OK or Cancel button; closing changes nothing.
template <class Dialog>
void close_on_escape_or_return(Dialog& d) {
  d.SetKeyPreview(true);
  d.OnKeyDown = [&d](gui::TControl&, int& key, gui::TShiftState shift) {
    if (shift || (key != gui::VK_ESCAPE && key != gui::VK_RETURN)) return;
    key = 0;
    d.OnCancel();
  };
}
