// What the plan units' in-process tests share.
#pragma once

#include "host/sds.h"

// Deletes every entity of the drawing.
inline void clear_drawing() {
  sds_name all, ent;
  if (sds_ssget("X", nullptr, nullptr, nullptr, all) != RTNORM) return;
  for (long i = 0; sds_ssname(all, i, ent) == RTNORM; ++i) sds_entdel(ent);
  sds_ssfree(all);
}
