// A module for the end-to-end tests that runs the framing module's view helpers inside cadhost
// and prints what they answer.
#include <string>

#include "common/module_frame.h"
#include "common/views/view_helpers.h"

namespace {

void view_at_centre() {
  sds_point lower_left, upper_right;
  std::string name;
  if (find_named_view_name_at_centre(lower_left, upper_right, name) == RTNORM)
    sds_printf("\nView %s %g,%g %g,%g\n", name.c_str(), lower_left[0], lower_left[1], upper_right[0], upper_right[1]);
  else
    sds_printf("\nNo view at the centre\n");
}

void free_place() {
  sds_point p;
  char text[SDS_MAX_INPUT];
  if (sds_getpoint(nullptr, "\nLabel point: ", p) != RTNORM || sds_getstring(1, "\nLabel: ", text) != RTNORM) return;
  find_free_text_position(p, text, 0, 10, 1);
  sds_printf("\nFree at %g,%g\n", p[0], p[1]);
}

const command_entry kRows[] = {{"c:zfview", view_at_centre}, {"c:zffree", free_place}};

}  // namespace

const module_definition& this_module() {
  static const module_definition d{kRows, 2, " View Probe Loaded...\n", frame_variant::standard, nullptr};
  return d;
}
