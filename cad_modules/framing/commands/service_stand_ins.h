// Stand-ins for the framing settings and library editors that the edit commands
// call, with the contracts those commands rely on, until their own units land.
#pragma once

#include <string>

#include "host/sds.h"

struct af_add_dwg {
  static void run_paneladddetail();
};

struct zf_add_snx {
  static void run_paneladdsnx();
};
