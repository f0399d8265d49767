// Small pieces the framing edit commands share: a host list freed with its owner, an entity's
// record, and a point copied.
#pragma once

#include <memory>
#include <string>

#include "common/data_records.h"
#include "host/sds.h"

namespace command_helpers {

using resbuf_owner = std::unique_ptr<sds_resbuf, int (*)(sds_resbuf*)>;

// The entity's record under the application; empty when it has none.
inline std::string record_of(const sds_name ent, const char* app) {
  std::string record;
  get_xdata_text(ent, record, 1000, app);
  return record;
}

inline void copy(const sds_point from, sds_point to) {
  to[0] = from[0];
  to[1] = from[1];
  to[2] = from[2];
}

}  // namespace command_helpers
