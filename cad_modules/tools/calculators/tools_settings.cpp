#include "tools_settings.h"

#include "common/data_records.h"
#include "common/registry_key.h"
#include "common/settings/module_settings.h"

namespace tools_settings {

std::string read_text(const value& v) {
  std::string text;
  if (read_setting(kSection, v.name, text) != 1) text = v.fallback;
  return text;
}

double read_number(const value& v) {
  double number = text_to_real(v.fallback);
  read_setting_real(kSection, v.name, number);
  return number;
}

}  // namespace tools_settings
