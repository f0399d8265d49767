// A module loaded before the tools module in its tests. It runs the tools module's "c:cdl"
// through the host as the truss, wall and floor modules do; built with HOLD_CTXT it first holds
// the name "c:ctxt", which the host then refuses to the tools module.
#include "common/module_frame.h"
#include "common/settings/module_settings.h"

namespace {

[[maybe_unused]] void hold() {}
void run_dead_load() { invoke("c:cdl"); }

#ifdef HOLD_CTXT
const command_entry kRows[] = {{"c:ctxt", hold}, {"c:askcdl", run_dead_load}};
#else
const command_entry kRows[] = {{"c:askcdl", run_dead_load}};
#endif

}  // namespace

const module_definition& this_module() {
  static const module_definition d{kRows, sizeof kRows / sizeof kRows[0], " Holder Loaded...\n",
                                   frame_variant::standard, nullptr};
  return d;
}
