#pragma once

// Constants and small helpers that several geometry commands use, defined once so the commands
// can compile together.

#include "host/sds.h"
#include "roof/geometry/roof_lines.h"
#include "roof/model/model_helpers.h"

namespace zeltroof::geometry_helpers {

using model_helpers::kPi;
inline constexpr const char* kLongOptions = "90 75 125 100 90 75 75 75 4 Dot 30 8 8";

using model_helpers::dialog_units;

inline void to_sds(plan_point p, sds_point out) {
  out[0] = p.x;
  out[1] = p.y;
  out[2] = 0;
}

}  // namespace zeltroof::geometry_helpers
