// A stand-in of the tools module for the code frame tests: its wind classification and dead
// load commands as the code frame reaches them through the host. "c:cdl" asks for the total dead
// load and leaves it in the LISP symbol "Dead_load" (kPa, a real); "c:qcw" only says it ran.
#include "common/module_frame.h"

namespace {

void wind_classification() { sds_printf("\nWind classification ran...\n"); }

void dead_load() {
  sds_real load = 0;
  if (sds_getreal("\nTotal dead load (kPa): ", &load) != RTNORM) return;
  sds_resbuf* value = sds_buildlist(RTREAL, load, 0);
  sds_putsym("Dead_load", value);
  sds_relrb(value);
}

const command_entry kRows[] = {{"c:qcw", wind_classification}, {"c:cdl", dead_load}};

}  // namespace

const module_definition& this_module() {
  static const module_definition d{kRows, 2, " Tools Stand-in Loaded...\n", frame_variant::standard, nullptr};
  return d;
}
