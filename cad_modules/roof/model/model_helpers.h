#pragma once

// Small helpers that several roof files use, defined once so the files of an area can compile
// together.

#include "gui/DialogUnits.h"

namespace zeltroof::model_helpers {

inline constexpr double kPi = 3.14159265358979323846;

// The dialogs' layout units: those of the dialogs' own font.
inline gui::TDialogUnits dialog_units() {
  gui::TFont font;
  font.Name = "MS Sans Serif";
  font.SetSize(8);
  return gui::TDialogUnits(font);
}

}  // namespace zeltroof::model_helpers
