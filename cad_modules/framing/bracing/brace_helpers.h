// Small pieces the bracing units share: a host list freed with its owner, a record value as a
// number, a selection set's length and a point copied.
#pragma once

#include <memory>
#include <string>

#include "common/data_records.h"
#include "host/sds.h"

namespace brace_helpers {

// Field n of a record as a number (0 when missing or not a number).
inline double field(const std::string& record, int n) { return text_to_real(get_record_field(record, n)); }

// The number of entities of a selection set; 0 for an empty or freed one.
inline long set_length(const sds_name ss) {
  long n = 0;
  if (ss[0] == 0 && ss[1] == 0) return 0;
  if (sds_sslength(ss, &n) != RTNORM) return 0;
  return n;
}

inline void copy(const sds_point from, sds_point to) {
  for (int i = 0; i < 3; ++i) to[i] = from[i];
}

}  // namespace brace_helpers
