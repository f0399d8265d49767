#pragma once

// Small helpers that several machine output files use, defined once so the output files can
// compile together.

#include <string>

#include "common/text/text_functions.h"
#include "host/sds.h"

namespace truss_output {

// Where the lines a1-a2 and b1-b2 cross, both bounded.
inline bool crosses(const sds_point a1, const sds_point a2, const sds_point b1, const sds_point b2, sds_point at) {
  return sds_inters(a1, a2, b1, b2, 1, at) == RTNORM;
}

inline std::string one_decimal(double v) { return format_real(v, 2, 1); }

}  // namespace truss_output
