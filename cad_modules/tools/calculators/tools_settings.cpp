#include "tools_settings.h"

#include "common/data_records.h"
#include "common/registry_key.h"
#include "common/settings/module_settings.h"
#include "common/text/number_text.h"

namespace tools_settings {

std::string read_text(const value& v) {
  std::string text;
  if (read_setting(kSection, v.name, text) != 1) text = v.fallback;
  return text;
}

// Read whole: a kept value that is no number is refused naming it, never read as its leading digits.
double read_number(const value& v) {
  return number_or_refuse(
      read_text(v), std::string("the registry's tools settings (\"") + v.name + "\" of \"" + kSection + "\")", "value");
}

}  // namespace tools_settings
