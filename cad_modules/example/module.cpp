// The example module's command table: the commands it registers with the host and the handler of
// each. Nothing else lives here; handlers are in commands/.
#include "common/module_frame.h"
#include "example/commands/label_commands.h"

namespace {

const command_entry kRows[] = {
    {"c:exlabel", example::place_label},
    {"c:exprefix", example::choose_prefix},
};

}  // namespace

const module_definition& this_module() {
  static const module_definition d{kRows, sizeof kRows / sizeof kRows[0], " Example Module Loaded...\n",
                                   frame_variant::standard, nullptr};
  return d;
}
