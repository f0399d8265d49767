// The handlers still to be built: each names the command the user ran and changes nothing.
#include "pending_handlers.h"

#include <string>

#include "common/module_frame.h"

void not_built_yet() {
  const module_definition& m = this_module();
  int code = sds_getfuncode();
  std::string name = code >= 0 && code < m.row_count && m.rows[code].name ? m.rows[code].name : "This command";
  if (is_grouped_command(name.c_str())) name.erase(0, 2);
  sds_prompt(("\n" + name + " is not built yet...\n").c_str());
}

#define ZF_PENDING(unit, handler) \
  void unit::handler() { not_built_yet(); }
