#pragma once

// Small helpers that several model files use, defined once so they can compile together.

#include "gui/DialogUnits.h"

namespace zeltroof::model_helpers {

// The dialogs' layout units: those of the dialogs' own font.
inline gui::TDialogUnits dialog_units() {
  gui::TFont font;
  font.Name = "MS Sans Serif";
  font.SetSize(8);
  return gui::TDialogUnits(font);
}

}  // namespace zeltroof::model_helpers
