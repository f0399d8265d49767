#pragma once

// Constants and small helpers that several component commands use, defined once so the commands
// can compile together.

#include <string>
#include <vector>

#include "common/files/record_file.h"
#include "common/module_frame.h"
#include "common/registry_key.h"
#include "host/sds.h"
#include "roof/model/model_helpers.h"
#include "roof/model/roof_settings.h"

namespace zeltroof::component_helpers {

using model_helpers::dialog_units;
using model_helpers::kPi;

// Tells the user why the command stops, and the command fails.
inline void refuse(const std::string& why) {
  sds_alert(("Sorry..." + why + "...").c_str());
  fail_command();
}

// Why a product cannot be used: `what` ("RS", "Roof Batten") "name" is not in the roof system,
// named with its file, or the file that could not be read at all.
inline std::string not_in_system(const zr_roof_settings& s, const std::string& what, const std::string& name) {
  const std::string file = get_library_path() + s.system + ".da10";
  if (!roof_settings_refusal().empty()) return roof_settings_refusal();
  if (roof_settings_lines().empty()) return "Cannot read the roof system file " + file;
  return what + " \"" + name + "\" is not in the roof system " + s.system + " (" + file + ")";
}

// The settings line `tag "name"` (empty when there is none).
inline std::string product_line(const zr_roof_settings& s, const char* tag, const std::string& name) {
  std::string line;
  s.find_line_from(std::string(tag) + " \"" + name + "\"", line, 2);
  return line;
}

// Field n of the product line `tag "name"` (counted as product_line gives it, the name field 0)
// as a number in the range, or false and the refusal in `why`, naming the roof system file, the
// line and the field, and what the value is (`what`, "Cover Width"): a value that is no number,
// or a line cut short before it, would otherwise be taken as 0. The line is the first one
// product_line finds.
inline bool product_number(const char* tag, const std::string& name, int n, const char* what, number_range range,
                           double& value, std::string& why) {
  const std::string key = std::string(tag) + " \"" + name + "\"";
  const std::vector<std::string>& lines = roof_settings_lines();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].size() <= key.size() || lines[i].compare(0, key.size(), key) != 0) continue;
    if (record_number({roof_settings_path(), i + 1, lines[i]}, n + 1, value, why, range)) return true;
    why += ": the " + std::string(what) + " of \"" + name + "\"";
    return false;
  }
  why = std::string(tag) + " \"" + name + "\" is not in the roof system file " + roof_settings_path();
  return false;
}

}  // namespace zeltroof::component_helpers
