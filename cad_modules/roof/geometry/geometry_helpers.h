#pragma once

// Constants and small helpers that several geometry commands use, defined once so the commands
// can compile together.

#include "gui/DialogUnits.h"
#include "host/sds.h"
#include "roof/geometry/roof_lines.h"

namespace zeltroof::geometry_helpers {

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr const char* kLongOptions = "90 75 125 100 90 75 75 75 4 Dot 30 8 8";

// The dialogs' layout units: those of the dialogs' own font.
inline gui::TDialogUnits dialog_units() {
  gui::TFont font;
  font.Name = "MS Sans Serif";
  font.SetSize(8);
  return gui::TDialogUnits(font);
}

inline void to_sds(plan_point p, sds_point out) {
  out[0] = p.x;
  out[1] = p.y;
  out[2] = 0;
}

}  // namespace zeltroof::geometry_helpers
