// Small pieces the framing edit commands share: a point copied, a record read once.
#pragma once

#include <string>

#include "common/data_records.h"
#include "common/records/kept_records.h"
#include "host/sds.h"

namespace command_helpers {

inline void copy(const sds_point from, sds_point to) {
  to[0] = from[0];
  to[1] = from[1];
  to[2] = from[2];
}

// The one text the application keeps on the entity (common/records/kept_records.h).
using ::kept_text;

}  // namespace command_helpers
