#pragma once

// Constants and small helpers that several component commands use, defined once so the commands
// can compile together.

#include <string>

#include "host/sds.h"
#include "roof/model/model_helpers.h"
#include "roof/model/roof_settings.h"

namespace zeltroof::component_helpers {

using model_helpers::dialog_units;
using model_helpers::kPi;

// Tells the user why the command stops.
inline void refuse(const std::string& why) { sds_alert(("Sorry..." + why + "...").c_str()); }

// The settings line `tag "name"` (empty when there is none).
inline std::string product_line(const zr_roof_settings& s, const char* tag, const std::string& name) {
  std::string line;
  s.find_line_from(std::string(tag) + " \"" + name + "\"", line, 2);
  return line;
}

}  // namespace zeltroof::component_helpers
