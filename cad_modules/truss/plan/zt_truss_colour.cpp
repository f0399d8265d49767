// The truss layout colour.
#include "zt_truss_colour.h"
#include "common/module_frame.h"

#include <string>

#include "common/drawing/entity_helpers.h"
#include "common/registry_key.h"
#include "common/text/number_text.h"
#include "common/text/text_functions.h"
#include "truss/settings/truss_settings.h"

namespace {
constexpr const char* kColourValue = "truss layout colour";
}  // namespace

namespace zelttruss {

int read_layout_colour() {
  std::string stored;
  if (read_setting(kSettingsSection, kColourValue, stored) != 1) return 256;
  // The stored colour read whole: one that is no number is refused naming the setting, never
  // taken as its leading digits.
  const long colour = static_cast<long>(
      number_or_refuse(stored, "the truss setting \"" + std::string(kColourValue) + "\"", "colour", {-1e9, 1e9}));
  return colour > 255 ? 256 : colour < 1 ? 1 : static_cast<int>(colour);
}

}  // namespace zelttruss

void zt_truss_colour::choose_colour() {
  int colour = zelttruss::read_layout_colour();
  if (cancel_fails(choose_colour_index(colour)) == RTNORM)
    write_setting(zelttruss::kSettingsSection, kColourValue, format_integer(colour, 2, 0));
}
