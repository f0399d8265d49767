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

// The one text the application keeps on the entity, in `out`; false (and `out` empty) when it
// keeps none. A record given twice is refused (record_error naming the entity as `what` and the
// record), never read as whichever copy comes first.
inline bool kept_text(const sds_name ent, const char* app, const char* what, std::string& out) {
  const kept_record record = read_kept_record(ent, app, describe_entity(ent, what), record_need::optional);
  out = record.present ? record.text : std::string();
  return record.present;
}

// The same, as the text (empty when the entity keeps none).
inline std::string kept_text(const sds_name ent, const char* app, const char* what) {
  std::string out;
  kept_text(ent, app, what, out);
  return out;
}

}  // namespace command_helpers
