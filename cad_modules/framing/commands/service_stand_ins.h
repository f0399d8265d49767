// Stand-ins for the library editors that the edit commands
// call, with the contracts those commands rely on, until their own units land.
#pragma once

#include "host/sds.h"

struct zf_add_snx {
  static void run_paneladdsnx();
};
