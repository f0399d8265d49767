#pragma once

// Constants and small helpers that several component commands use, defined once so the commands
// can compile together.

#include <string>

#include "gui/DialogUnits.h"
#include "host/sds.h"
#include "roof/model/roof_settings.h"

namespace zeltroof::component_helpers {

inline constexpr double kPi = 3.14159265358979323846;

// The dialogs' layout units: those of the dialogs' own font.
inline gui::TDialogUnits dialog_units() {
  gui::TFont font;
  font.Name = "MS Sans Serif";
  font.SetSize(8);
  return gui::TDialogUnits(font);
}

// Tells the user why the command stops.
inline void refuse(const std::string& why) { sds_alert(("Sorry..." + why + "...").c_str()); }

// The settings line `tag "name"` (empty when there is none).
inline std::string product_line(const zr_roof_settings& s, const char* tag, const std::string& name) {
  std::string line;
  s.find_line_from(std::string(tag) + " \"" + name + "\"", line, 2);
  return line;
}

}  // namespace zeltroof::component_helpers
