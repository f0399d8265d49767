// The hole marks on a girder truss's bottom chord where the trusses it carries land, each with a
// position label below the truss.
#pragma once

#include "truss/model/truss_globals.h"

class truss_oncoming {
 public:
  void mark_carried_trusses(truss_globals& t);
};
