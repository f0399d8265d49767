#pragma once

// Small helpers that several output files use, defined once so the output files can compile
// together.

#include <string>

#include "common/data_records.h"
#include "gui/DialogUnits.h"

namespace zeltroof::output_helpers {

// The dialogs' layout units: those of the dialogs' own font.
inline gui::TDialogUnits dialog_units() {
  gui::TFont font;
  font.Name = "MS Sans Serif";
  font.SetSize(8);
  return gui::TDialogUnits(font);
}

inline std::string field(const std::string& record, int n) { return get_record_field(record, n); }

inline std::string quoted(const std::string& text) { return "\"" + text + "\""; }

}  // namespace zeltroof::output_helpers
