// The truss layout colour.
#include "zt_truss_colour.h"
#include "common/module_frame.h"

#include <charconv>
#include <string>

#include "common/drawing/entity_helpers.h"
#include "common/registry_key.h"
#include "common/text/text_functions.h"
#include "truss/settings/truss_settings.h"

namespace {
constexpr const char* kColourValue = "truss layout colour";

// The leading whole number of a text (0 for none); one too long for an int keeps its sign.
long leading_integer(const std::string& text) {
  std::size_t i = text.find_first_not_of(" \t");
  if (i == std::string::npos) return 0;
  if (text[i] == '+') ++i;
  long value = 0;
  const auto [end, error] = std::from_chars(text.data() + i, text.data() + text.size(), value);
  if (error == std::errc::result_out_of_range) return text[i] == '-' ? -1 : 1L << 30;
  (void)end;
  return value;
}

}  // namespace

namespace zelttruss {

int read_layout_colour() {
  std::string stored;
  if (read_setting(kSettingsSection, kColourValue, stored) != 1) return 256;
  const long colour = leading_integer(stored);
  return colour > 255 ? 256 : colour < 1 ? 1 : static_cast<int>(colour);
}

}  // namespace zelttruss

void zt_truss_colour::choose_colour() {
  int colour = zelttruss::read_layout_colour();
  if (cancel_fails(choose_colour_index(colour)) == RTNORM)
    write_setting(zelttruss::kSettingsSection, kColourValue, format_integer(colour, 2, 0));
}
